#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPointF>

#include <array>
#include <functional>

/**
 * The disc view of the evaluation window: a picture shown at a scale inside scroll bars, a
 * preview layer for the lines of a running scan, and five layers above it that paint in view
 * coordinates. The scaled picture of the visible area is kept as a render cache, so that the
 * layers can repaint on every pointer move without the picture being resampled again.
 */
class TDiscView final : public QAbstractScrollArea
{
public:
    /** The layers above the picture, in the order they are painted. */
    enum Layer { Overlay = 0, DiscOutline, Pointer, SpeedScale, StatusText, LayerCount };
    using PaintRoutine = std::function<void(QPainter &painter, const QSize &viewport)>;

    explicit TDiscView(QWidget *parent = nullptr);

    void SetPicture(const QImage &picture);
    const QImage &Picture() const { return m_picture; }

    double Scale() const { return m_scale; }
    /** Sets the scale, keeping the middle of the visible area where it was. */
    void SetScale(double scale);
    /** Position of the picture's origin in view coordinates. */
    QPointF Offset() const;
    /** Scrolls the view by the given pixels. */
    void ScrollBy(int dx, int dy);
    /** The visible rectangle of the view, view coordinates. */
    QRect Visible() const;

    void SetSmooth(bool smooth);
    bool Smooth() const { return m_smooth; }
    void SetBackground(const QColor &colour);
    QColor Background() const { return m_background; }

    void SetLayerPaint(Layer layer, PaintRoutine paint);
    void SetLayerVisible(Layer layer, bool visible);
    bool LayerVisible(Layer layer) const { return m_layers[layer].Visible; }

    /** The preview of a running scan, drawn fitted into the view and blended over the picture. */
    void SetPreview(const QImage &preview);
    void SetPreviewVisible(bool visible);
    bool PreviewVisible() const { return m_previewVisible; }
    /** Where the preview is drawn: 1.1 times shrunk below the larger of its two view ratios. */
    QRectF PreviewRect() const;

    /** Renders the picture and the visible layers as the view shows them. */
    QImage Render();

    // What the window does with the pointer and keys on the view.
    std::function<void(QPoint position)> MouseMoved;
    std::function<void(Qt::MouseButton button, QPoint position)> MousePressed;
    std::function<void(Qt::MouseButton button, QPoint position)> MouseReleased;
    std::function<void()> Clicked;
    std::function<void(const QString &text)> KeyTyped;
    std::function<void()> MouseLeft;
    std::function<bool(int delta)> Wheel;
    std::function<void()> Scrolled;
    std::function<void()> Resized;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void UpdateScrollBars();
    void PaintInto(QPainter &painter);
    const QImage &RenderCache();

    struct LayerState
    {
        bool Visible = false;
        PaintRoutine Paint;
    };

    QImage m_picture;
    double m_scale = 1.0;
    bool m_smooth = false;
    QColor m_background = Qt::black;
    std::array<LayerState, LayerCount> m_layers;
    QImage m_preview;
    bool m_previewVisible = false;
    QImage m_cache;
    QRect m_cacheArea;
    double m_cacheScale = 0.0;
    bool m_cacheSmooth = false;
    bool m_cacheValid = false;
    bool m_pressed = false;
};
