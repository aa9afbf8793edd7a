/*
 * Shows a picture at a scale inside scroll bars and hands pointer, key, scroll and resize events
 * to optional callbacks. Screen painting and Render share one routine, which draws the cached
 * scaled picture, then the preview, then the visible layers in enum order. The cache is rebuilt
 * lazily at the next paint, so changes to the picture, background, scroll position or size clear
 * its valid flag. The scroll bar values determine where the picture's origin lies, so their ranges
 * must be renewed whenever picture, scale or viewport size changes.
 */
#include "discview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

/** The picture is merged over the view's colour by its alpha (the combine mode cmMerge). */
constexpr QPainter::CompositionMode cmMerge = QPainter::CompositionMode_SourceOver;

} // namespace

TDiscView::TDiscView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ImgView"));
    // No size grip (sgNone): the corner between the two scroll bars stays empty.
    setCornerWidget(nullptr);
    // Strong focus lets the view take key events after a click or Tab; mouse tracking delivers
    // move events while no button is held.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
}

void TDiscView::SetPicture(const QImage &picture)
{
    m_picture = picture;
    m_cacheValid = false;
    UpdateScrollBars();
    viewport()->update();
}

void TDiscView::SetScale(double scale)
{
    // Written as a negation so that NaN is rejected along with zero and negative values; the scale
    // is used as a divisor below and in RenderCache.
    if (!(scale > 0.0) || !std::isfinite(scale))
        return;
    const QRect visible = Visible();
    // The middle is taken in picture coordinates while the old scale is still in force. With a
    // view 400 wide, scale 1 and scroll value 100 it is 199 + 100 = 299; at scale 2 the new scroll
    // value is 299 * 2 - 200 = 398.
    const QPointF middle = (QPointF(visible.center()) - Offset()) / m_scale;
    m_scale = scale;
    m_cacheValid = false;
    // The ranges must grow before the values are set, because a scroll bar clamps a value to its
    // current range.
    UpdateScrollBars();
    horizontalScrollBar()->setValue(static_cast<int>(middle.x() * m_scale - visible.width() / 2.0));
    verticalScrollBar()->setValue(static_cast<int>(middle.y() * m_scale - visible.height() / 2.0));
    viewport()->update();
}

QPointF TDiscView::Offset() const
{
    const QSize view = viewport()->size();
    const double w = m_picture.width() * m_scale;
    const double h = m_picture.height() * m_scale;
    // On each axis a picture smaller than the view is centred, otherwise the scroll value shifts
    // it to the left or up. Flooring keeps the origin on whole pixels: 300 in a view of 401 gives
    // 50.5, hence 50.
    const double x = w < view.width() ? (view.width() - w) / 2.0 : -horizontalScrollBar()->value();
    const double y = h < view.height() ? (view.height() - h) / 2.0 : -verticalScrollBar()->value();
    return {std::floor(x), std::floor(y)};
}

void TDiscView::ScrollBy(int dx, int dy)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

QRect TDiscView::Visible() const
{
    return QRect(QPoint(0, 0), viewport()->size());
}

void TDiscView::SetSmooth(bool smooth)
{
    if (smooth == m_smooth)
        return;
    m_smooth = smooth;
    m_cacheValid = false;
    viewport()->update();
}

void TDiscView::SetBackground(const QColor &colour)
{
    m_background = colour;
    m_cacheValid = false;
    viewport()->update();
}

void TDiscView::SetLayerPaint(Layer layer, PaintRoutine paint)
{
    // No repaint is requested here; a new routine for a layer already visible shows at the next
    // paint.
    m_layers[layer].Paint = std::move(paint);
}

void TDiscView::SetLayerVisible(Layer layer, bool visible)
{
    if (m_layers[layer].Visible == visible)
        return;
    m_layers[layer].Visible = visible;
    viewport()->update();
}

void TDiscView::SetPreview(const QImage &preview)
{
    m_preview = preview;
    viewport()->update();
}

void TDiscView::SetPreviewVisible(bool visible)
{
    m_previewVisible = visible;
    viewport()->update();
}

QRectF TDiscView::PreviewRect() const
{
    const QSize view = viewport()->size();
    if (m_preview.isNull() || view.isEmpty())
        return {};
    // The larger ratio decides, so the whole preview fits, and 1.1 leaves a margin. A preview of
    // 1100 x 550 in a view of 500 x 500 has ratios 2.2 and 1.1, so the factor is 2.42 and the
    // width about 454. A small preview gives a factor below 1 and is enlarged.
    const double factor = 1.1 * std::max(static_cast<double>(m_preview.height()) / view.height(),
                                         static_cast<double>(m_preview.width()) / view.width());
    const QSizeF size(m_preview.width() / factor, m_preview.height() / factor);
    return {QPointF((view.width() - size.width()) / 2.0, (view.height() - size.height()) / 2.0),
            size};
}

const QImage &TDiscView::RenderCache()
{
    const QRect area(QPoint(0, 0), viewport()->size());
    // The scroll position is not compared here, so scrollContentsBy has to clear the flag itself.
    if (m_cacheValid && m_cacheArea == area && m_cacheScale == m_scale && m_cacheSmooth == m_smooth)
        return m_cache;
    // At least one pixel, since a painter cannot work on an empty image.
    m_cache = QImage(area.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_cache.fill(m_background);
    if (!m_picture.isNull()) {
        QPainter painter(&m_cache);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
        painter.setCompositionMode(cmMerge);
        const QPointF offset = Offset();
        // Only the visible part of the picture is resampled.
        const QRectF source =
            QRectF((QPointF(0, 0) - offset) / m_scale, QSizeF(area.size()) / m_scale)
                .intersected(QRectF(m_picture.rect()));
        // Mapping the clipped source back keeps it aligned with the origin. At scale 2 and offset
        // 50 the source would start at -25, is clipped to 0, and the target starts at 0 * 2 + 50 =
        // 50.
        const QRectF target(source.topLeft() * m_scale + offset, source.size() * m_scale);
        painter.drawImage(target, m_picture, source);
    }
    m_cacheArea = area;
    m_cacheScale = m_scale;
    m_cacheSmooth = m_smooth;
    m_cacheValid = true;
    return m_cache;
}

void TDiscView::PaintInto(QPainter &painter)
{
    painter.drawImage(0, 0, RenderCache());
    if (m_previewVisible && !m_preview.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(PreviewRect(), m_preview);
        painter.restore();
    }
    const QSize size = viewport()->size();
    for (LayerState &layer : m_layers) {
        if (layer.Visible && layer.Paint) {
            // Saving and restoring around each routine keeps its pen, transform or clipping from
            // reaching the next layer.
            painter.save();
            layer.Paint(painter, size);
            painter.restore();
        }
    }
}

QImage TDiscView::Render()
{
    // A new image has undefined pixels; the opaque cache, which has the same size, overwrites them
    // all.
    QImage image(viewport()->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PaintInto(painter);
    return image;
}

void TDiscView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    PaintInto(painter);
}

void TDiscView::UpdateScrollBars()
{
    const QSize view = viewport()->size();
    // Rounding up keeps a last, partly covered pixel within reach. A picture that fits gets the
    // range 0 to 0.
    const int w = static_cast<int>(std::ceil(m_picture.width() * m_scale));
    const int h = static_cast<int>(std::ceil(m_picture.height() * m_scale));
    horizontalScrollBar()->setRange(0, std::max(0, w - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, h - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void TDiscView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A shrinking range can move a scroll value, so Scrolled may be called before Resized.
    UpdateScrollBars();
    m_cacheValid = false;
    if (Resized)
        Resized();
}

// The distances are ignored and the whole viewport is repainted, because the layers are drawn in
// view coordinates and must not move with the picture.
void TDiscView::scrollContentsBy(int, int)
{
    m_cacheValid = false;
    if (Scrolled)
        Scrolled();
    viewport()->update();
}

void TDiscView::mouseMoveEvent(QMouseEvent *event)
{
    if (MouseMoved)
        MouseMoved(event->position().toPoint());
}

void TDiscView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    if (MousePressed)
        MousePressed(event->button(), event->position().toPoint());
}

void TDiscView::mouseReleaseEvent(QMouseEvent *event)
{
    if (MouseReleased)
        MouseReleased(event->button(), event->position().toPoint());
    // Clicked comes after MouseReleased and needs a press the view has seen before.
    if (m_pressed && event->button() == Qt::LeftButton && Clicked)
        Clicked();
    m_pressed = false;
}

void TDiscView::keyPressEvent(QKeyEvent *event)
{
    // Keys that produce text go to the callback alone; others, such as the arrow keys, reach the
    // base class and scroll.
    if (!event->text().isEmpty() && KeyTyped) {
        KeyTyped(event->text());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TDiscView::leaveEvent(QEvent *event)
{
    if (MouseLeft)
        MouseLeft();
    QAbstractScrollArea::leaveEvent(event);
}

void TDiscView::wheelEvent(QWheelEvent *event)
{
    // A callback returning false leaves the wheel to the base class, which scrolls.
    if (Wheel && Wheel(event->angleDelta().y())) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}
