#pragma once

// The activity time bar and the 24-hour circle as controls: the bar base with its areas, the
// horizontal bar with zoom and pan, the circle, and the area control that shows one kind. What
// they decide and draw comes from the window-free engine (C2000C_core.h, C2000C_paint.h).

#include "C2000C_core.h"
#include "C2000C_paint.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class TTimeBarBase;

/**
 * One area of a bar or circle: shows the composed picture of its kind and reports the mouse to
 * its bar. The zoom-and-pan strip owns the reset button and the zoom and pan gauges.
 */
class tTB_Area final : public QWidget
{
    Q_OBJECT
public:
    tTB_Area(TTimeBarBase *bar, int areaId);

    int AreaId() const { return m_areaId; }
    tTBAreaTyp Kind() const;
    /** Draws the kind completely (background and all layers). */
    void Redraw();
    /** Draws the picture only (any thread); ShowPicture() then brings it on screen. */
    void PaintPicture();
    /** Shows the drawn picture and places the child controls (window thread). */
    void ShowPicture();
    /** Draws only the cursor layer anew. */
    void RedrawCursorLayer();
    /** The picture as shown. */
    const QImage &Picture() const { return m_composite; }
    int DrawnCount() const { return m_picture.DrawnCount; }
    /** The zoom-and-pan controls take the bar's zoom and position without notifying it. */
    void FollowZoomAndPan();

    QToolButton *ResetButton() const { return m_reset; }
    QSlider *ZoomGauge() const { return m_zoom; }
    QSlider *PanGauge() const { return m_pan; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    int Index() const;
    void CreateZoomAndPanControls();
    void PlaceZoomAndPanControls();
    void ZoomMoved(int level);
    void PanMoved(int position);

    TTimeBarBase *m_bar;
    int m_areaId;
    TAreaPicture m_picture;
    QImage m_composite;
    QToolButton *m_reset = nullptr;
    QSlider *m_zoom = nullptr;
    QSlider *m_pan = nullptr;
    bool m_notify = true;
    bool m_moved = false;
};

/** Returns the label the bar draws its colour legend into (an external legend). */
using tTBExternalLegendProc = std::function<QLabel *(TTimeBarBase *bar)>;

/**
 * The common base of the time bar and the 24-hour circle: the shared event list, the areas, the
 * settings and the update protocol (all held by the engine, Core()).
 */
class TTimeBarBase : public QWidget, protected TimeViewHost
{
    Q_OBJECT
public:
    ~TTimeBarBase() override;

    TimeViewCore &Core() { return *m_core; }
    const TimeViewCore &Core() const { return *m_core; }
    tTBParameter &Params() { return m_core->Params(); }

    /** The area control at an index of the area list; nullptr outside. */
    tTB_Area *AreaControl(int index) const;
    /** The whole control as shown, for printing and tests. */
    QImage Render();

    // The update protocol and the display range.
    void BeginUpdate() { m_core->BeginUpdate(); }
    void EndUpdate() { m_core->EndUpdate(); }
    void Repaint() { m_core->Repaint(); }
    void RefreshAll() { m_core->RefreshAll(); }
    void SetDisplayFrom(TDateTime t) { m_core->SetDisplayFrom(t); }
    void SetDisplayTo(TDateTime t) { m_core->SetDisplayTo(t); }
    TDateTime DisplayFrom() const { return m_core->Params().DisplayFrom; }
    TDateTime DisplayTo() const { return m_core->Params().DisplayTo; }
    int EventCount() { return m_core->EventCount(); }

    /** Tool-tips of the areas, built when they are about to show. */
    void SetHintsEnabled(bool on);
    bool HintsEnabled() const { return m_hintsEnabled; }
    int HintPause() const { return m_hintPause; }

    /** The labels that show the infos of the event under the mouse (any may be nullptr). */
    void SetInfoLabel(tTBEventInfo info, QLabel *label);
    QLabel *InfoLabel(tTBEventInfo info) const;

    /** The image of the colour legend outside the bar. */
    void SetOnExternalLegend(tTBExternalLegendProc handler);
    void ClearLegendCache() { m_core->ClearLegendCache(); }

Q_SIGNALS:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMoveArea(tTB_Area *area);
    void Clicked();
    void DoubleClicked();
    void ZoomChangedSignal();
    void PositionChangedSignal();
    void AreaPrepared(tTB_Area *area);

protected:
    TTimeBarBase(std::unique_ptr<TimeViewCore> core, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // TimeViewHost
    void AreasChanged() override;
    void RedrawArea(int index) override;
    void BeginRedraw() override;
    void EndRedraw() override;
    void RedrawCursorLayers() override;
    void StartUpdateTimer() override;
    void ZoomAndPanFollow() override;
    void ZoomChanged() override;
    void PositionChanged() override;
    void LabelsChanged() override;
    void ExternalLegend() override;
    void SetCursorShape(TBCursorShape shape) override;

private:
    friend class tTB_Area;
    tTB_Area *ControlOfId(int id) const;

    std::unique_ptr<TimeViewCore> m_core;
    std::map<int, QPointer<tTB_Area>> m_controls;
    QTimer *m_updateTimer = nullptr;
    std::array<QPointer<QLabel>, TBEventInfoCount> m_labels;
    tTBExternalLegendProc m_externalLegend;
    QPointer<QLabel> m_legendLabel;
    bool m_hintsEnabled = true;
    int m_hintPause = 750;
    TBCursorShape m_cursorShape = TBCursorShape::Default;
    int m_redrawDepth = 0;
    std::vector<int> m_redrawIds; // areas to draw at the end of the batch
};

/** The horizontal activity time bar with its stack of areas, zoom and pan. */
class TTimeBar : public TTimeBarBase
{
    Q_OBJECT
public:
    explicit TTimeBar(QWidget *parent = nullptr);

    TimeBarCore &Bar() { return static_cast<TimeBarCore &>(Core()); }
    int AddArea(tTBAreaTyp kind, int height = -1, int index = -1)
    {
        return Bar().AddArea(kind, height, index);
    }
    void SetAreaPos(tTBAreaTyp kind, tTBPosition pos) { Bar().SetAreaPos(kind, pos); }
    void SetLayerPos(int layer, tTBPosition pos) { Bar().SetLayerPos(layer, pos, true); }
    /** The pending redraw of the 1-ms timer runs now (tests; the timer does it otherwise). */
    bool UpdatePending() { return Bar().UpdatePending(); }
};

/** The 24-hour circle: one day of the events as a chart disc, with the legend beside it. */
class TTimeCircle : public TTimeBarBase
{
    Q_OBJECT
public:
    explicit TTimeCircle(QWidget *parent = nullptr);

    TimeCircleCore &Circle() { return static_cast<TimeCircleCore &>(Core()); }
    void FitToEvents(int mode, bool onlyActivities) { Circle().FitToEvents(mode, onlyActivities); }
    void SetLegendAreaVisible(bool visible) { Circle().SetLegendAreaVisible(visible); }
    void SetLegendAreaWidth(int width) { Circle().SetLegendAreaWidth(width); }
};
