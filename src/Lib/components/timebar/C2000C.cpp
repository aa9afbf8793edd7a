/*
 * Puts a drawing core into a Qt window: TTimeBarBase owns the core, registers as its host and
 * keeps one child widget, a tTB_Area, for each area of the core. Areas and controls are matched by
 * id, because an index changes when areas come or go. Painting has two halves, PaintPicture for
 * the images and ShowPicture for the widget; between BeginRedraw and EndRedraw the areas are only
 * collected, then painted in one batch. Mouse events take the opposite way, from the area control
 * to the core first and then out as signals of the bar.
 */
#include "C2000C.h"

#include "tu_hcomplib_text.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Number of steps of the pan gauge, which stands for a position from 0 to 1: 0.25 is gauge value
// 250000.
constexpr int PanMaximum = 1000000;

// Reduces Qt's buttons to the core's bit mask; buttons other than left and right are dropped, so
// the middle button alone gives 0.
std::uint8_t Buttons(Qt::MouseButtons buttons)
{
    std::uint8_t result = 0;
    if (buttons & Qt::LeftButton)
        result |= TBButtonLeft;
    if (buttons & Qt::RightButton)
        result |= TBButtonRight;
    return result;
}

QString HintHtml(const QString &title, const QString &text)
{
    QString html;
    if (!title.isEmpty())
        html = QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b><br>");
    // Escaping comes before the line breaks are replaced; the other way round the inserted tags
    // would be escaped too and appear as text.
    return html + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// tTB_Area
// ---------------------------------------------------------------------------------------------

tTB_Area::tTB_Area(TTimeBarBase *bar, int areaId) : QWidget(bar), m_bar(bar), m_areaId(areaId)
{
    // Without tracking, Qt reports moves only while a button is held, and the core would not learn
    // of a hovering mouse.
    setMouseTracking(true);
    // Qt no longer erases the background before paintEvent, so the pixels come from the composite
    // or the fill colour there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const int index = Index();
    const tTBAreaTyp kind = index < 0 ? ttbGraph : bar->Core().Areas()[std::size_t(index)].Kind;
    // The random part tells areas of the same kind apart by object name.
    setObjectName(QStringLiteral("TBArea_") + AreaKindName(kind) + QLatin1Char('_') +
                  QString::asprintf("%08X", QRandomGenerator::global()->bounded(2147483647)));
}

// Searches by id on every call, as the position in the core's list is not stable. The result is −1
// once the core has dropped the area, which can happen while this control still waits for its
// deletion.
int tTB_Area::Index() const
{
    const auto &areas = m_bar->Core().Areas();
    for (int i = 0; i < int(areas.size()); ++i)
        if (areas[std::size_t(i)].Id == m_areaId)
            return i;
    return -1;
}

tTBAreaTyp tTB_Area::Kind() const
{
    const int index = Index();
    // A dropped area counts as a graph, so that callers can still index AreaProps with the result.
    return index < 0 ? ttbGraph : m_bar->Core().Areas()[std::size_t(index)].Kind;
}

void tTB_Area::Redraw()
{
    PaintPicture();
    ShowPicture();
}

// Changes only the two images and leaves the widget alone, so that EndRedraw can run it for
// several areas inside PaintInBatch. ShowPicture must follow to bring the result to the screen.
void tTB_Area::PaintPicture()
{
    const int index = Index();
    if (index < 0)
        return;
    PaintArea(m_bar->Core(), index, m_picture, m_bar->font());
    m_composite = ComposeArea(m_bar->Core(), index, m_picture);
}

void tTB_Area::ShowPicture()
{
    if (Index() < 0)
        return;
    // The order matters: placing uses the gauges that the first call creates, and following sets
    // their values afterwards.
    if (Kind() == ttbZoomAndPan) {
        CreateZoomAndPanControls();
        PlaceZoomAndPanControls();
        FollowZoomAndPan();
    }
    setToolTip(m_bar->Params().AreaProps[Kind()].ShortCaption);
    update();
    Q_EMIT m_bar->AreaPrepared(this);
}

// Repaints the cursor layer alone and composes it with the layers kept from the last PaintPicture,
// which spares a full painting when only the cursor moves. Without a first layer there is nothing
// to compose yet.
void tTB_Area::RedrawCursorLayer()
{
    const int index = Index();
    if (index < 0 || m_picture.Layers[0].isNull())
        return;
    PaintCursorLayer(m_bar->Core(), index, m_picture);
    m_composite = ComposeArea(m_bar->Core(), index, m_picture);
    update();
}

void tTB_Area::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // Until the first painting there is no composite, and the area shows its plain background
    // colour.
    if (m_composite.isNull())
        g.fillRect(rect(), QColor::fromRgba(m_bar->Params().AreaProps[Kind()].Color));
    else
        g.drawImage(0, 0, m_composite);
}

void tTB_Area::CreateZoomAndPanControls()
{
    // The three controls are made together and once; the button stands for all of them in this
    // test.
    if (m_reset)
        return;
    m_reset = new QToolButton(this);
    m_reset->setObjectName(QStringLiteral("Component_Reset"));
    m_reset->setToolTip(TranslateText(QStringLiteral("Standard wiederherstellen")));
    m_reset->setFocusPolicy(Qt::NoFocus);
    m_reset->setAutoRaise(true);
    connect(m_reset, &QToolButton::clicked, this, [this] {
        // Resetting goes through the gauge: its valueChanged leads to ZoomMoved, which informs the
        // core and centres the pan.
        m_zoom->setValue(m_zoom->minimum());
        m_reset->setEnabled(false); // loses the focus
        m_reset->setEnabled(true);
    });
    m_zoom = new QSlider(Qt::Horizontal, this);
    m_zoom->setObjectName(QStringLiteral("Component_Zoom"));
    // Each level doubles the ratio: level 1 is ratio 1, level 5 is 16, level 16 is 32768.
    m_zoom->setRange(1, 16);
    m_zoom->setSingleStep(1);
    m_zoom->setPageStep(1);
    m_zoom->setFocusPolicy(Qt::NoFocus);
    // Connected only after setRange, which lifts the value from 0 to 1 and would otherwise call
    // ZoomMoved before m_pan exists.
    connect(m_zoom, &QSlider::valueChanged, this, &tTB_Area::ZoomMoved);
    m_pan = new QSlider(Qt::Horizontal, this);
    m_pan->setObjectName(QStringLiteral("Component_Pan"));
    m_pan->setRange(0, PanMaximum);
    m_pan->setFocusPolicy(Qt::NoFocus);
    connect(m_pan, &QSlider::valueChanged, this, &tTB_Area::PanMoved);
    // Children added to a parent that is already visible stay hidden until they are shown.
    for (QWidget *w : {static_cast<QWidget *>(m_reset), static_cast<QWidget *>(m_zoom),
                       static_cast<QWidget *>(m_pan)})
        w->show();
}

void tTB_Area::PlaceZoomAndPanControls()
{
    const TZoomAndPanLayout layout = ZoomAndPanLayout(width(), height());
    const double zoom = m_bar->Params().DisplayZoom;
    m_reset->setGeometry(layout.Reset);
    const int side = std::max(layout.Reset.width(), layout.Reset.height());
    // Leaves a margin of 15 percent on both sides: a button of 20 by 20 pixels gets an inset of 6
    // and an icon of 14 by 14.
    const int inset = 2 * int(std::lround(0.15 * side));
    m_reset->setIconSize(QSize(std::max(1, layout.Reset.width() - inset),
                               std::max(1, layout.Reset.height() - inset)));
    // At ratio 1 there is nothing to reset, which the grey symbol shows.
    m_reset->setIcon(QIcon(QPixmap::fromImage(
        SymbolImage(zoom <= 1 ? QStringLiteral("UNDO48GRAY") : QStringLiteral("UNDO48")))));
    m_zoom->setGeometry(layout.ZoomGauge);
    m_zoom->setEnabled(m_zoom->minimum() < m_zoom->maximum());
    m_pan->setGeometry(layout.PanGauge);
    const int panWidth = std::max(1, layout.PanGauge.width());
    // One single step is about one pixel of the gauge: at a width of 200 it is 5000.
    m_pan->setSingleStep(std::max(1, PanMaximum / panWidth));
    // A page step shrinks as the zoom grows: at ratio 4 it is 333333, so about three steps cross
    // the gauge. The test also keeps the divisor above zero.
    if (zoom > 1)
        m_pan->setPageStep(int(std::lround(PanMaximum / (zoom - 1))));
    m_pan->setEnabled(zoom > 1);
}

void tTB_Area::FollowZoomAndPan()
{
    if (!m_zoom)
        return;
    const tTBParameter &p = m_bar->Params();
    // While this is false, ZoomMoved and PanMoved return at once; otherwise setting the gauges
    // from the settings would report the values back to the core as user input.
    m_notify = false;
    m_zoom->setValue(ZoomLevelOfRatio(p.DisplayZoom));
    // The reverse of the division in PanMoved: position 0.5 becomes gauge value 500000.
    m_pan->setValue(m_pan->minimum() +
                    int(std::lround((m_pan->maximum() - m_pan->minimum()) * p.DisplayPosition)));
    m_pan->setEnabled(p.DisplayZoom > 1);
    m_notify = true;
    // The zoom follows the gauge, whose steps are powers of two; without a new redraw request.
    m_bar->Params().DisplayZoom = std::ldexp(1.0, m_zoom->value() - 1);
}

void tTB_Area::ZoomMoved(int level)
{
    if (!m_notify)
        return;
    // Only the bar's core knows zoom and pan; for the circle's core the cast gives null and the
    // gauge has no effect.
    auto *bar = dynamic_cast<TimeBarCore *>(&m_bar->Core());
    if (!bar)
        return;
    bar->ZoomGaugeMoved(level);
    m_pan->setEnabled(bar->Params().DisplayZoom > 1);
    // Back at ratio 1 the pan returns to the middle. Notification is on here, so a changed value
    // also reaches the core through PanMoved, as 0.5.
    if (bar->Params().DisplayZoom <= 1)
        m_pan->setValue((m_pan->minimum() + m_pan->maximum()) / 2);
}

void tTB_Area::PanMoved(int position)
{
    if (!m_notify)
        return;
    // The cast to double keeps the fraction: 250000 of 1000000 gives 0.25, where an integer
    // division would give 0.
    if (auto *bar = dynamic_cast<TimeBarCore *>(&m_bar->Core()))
        bar->PanGaugeMoved(double(position) / (m_pan->maximum() - m_pan->minimum()));
}

void tTB_Area::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Starts the watch for a click: a move before the release sets the flag, and the release is
    // then no click.
    m_moved = false;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    m_bar->Core().AreaMouseDown(Index(), Buttons(event->buttons()), ctrl, at.x(), at.y());
    Q_EMIT m_bar->MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void tTB_Area::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    m_moved = true;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    m_bar->Core().AreaMouseMove(Index(), Buttons(event->buttons()), ctrl, at.x(), at.y());
    // Only a hint already on screen is renewed here; opening one is left to the ToolTip event. The
    // core has been told the new position just before, so the text fits it.
    if (QToolTip::isVisible() && m_bar->HintsEnabled()) {
        QString title;
        const QString text = m_bar->Core().HintText(Index(), title);
        QToolTip::showText(event->globalPosition().toPoint(), HintHtml(title, text), this);
    }
    Q_EMIT m_bar->MouseMove(event->modifiers(), at.x(), at.y());
    Q_EMIT m_bar->MouseMoveArea(this);
}

void tTB_Area::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Here button() is passed, not buttons(): the released button is no longer among those held
    // down.
    m_bar->Core().AreaMouseUp(Index(), Buttons(event->button()), ctrl, at.x(), at.y());
    Q_EMIT m_bar->MouseUp(event->button(), event->modifiers(), at.x(), at.y());
    // Hovering sets m_moved too, so the flag says something only because the press cleared it.
    if (event->button() == Qt::LeftButton && !m_moved)
        Q_EMIT m_bar->Clicked();
}

void tTB_Area::mouseDoubleClickEvent(QMouseEvent *)
{
    // Qt sends the second press of a double click here instead of to mousePressEvent, so the core
    // does not get that press.
    Q_EMIT m_bar->DoubleClicked();
}

void tTB_Area::enterEvent(QEnterEvent *)
{
    m_bar->Core().AreaMouseEnter(Index());
}

void tTB_Area::leaveEvent(QEvent *)
{
    m_bar->Core().AreaMouseLeave(Index());
}

bool tTB_Area::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        if (!m_bar->HintsEnabled()) {
            QToolTip::hideText();
            e->ignore();
            // Returning true keeps QWidget::event from showing the plain caption that ShowPicture
            // set as tool tip.
            return true;
        }
        // HintText takes no coordinates, so the cursor information is first brought to the point
        // of the hint.
        m_bar->Core().UpdateCursorInfo(Index(), help->pos().x(), help->pos().y());
        QString title;
        const QString text = m_bar->Core().HintText(Index(), title);
        QToolTip::showText(help->globalPos(), HintHtml(title, text), this);
        return true;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------
// TTimeBarBase
// ---------------------------------------------------------------------------------------------

TTimeBarBase::TTimeBarBase(std::unique_ptr<TimeViewCore> core, QWidget *parent)
    : QWidget(parent), m_core(std::move(core))
{
    QFont arial(QStringLiteral("Arial"));
    // Can lead to changeEvent, which uses m_core; the core therefore has to exist already, as it
    // does through the initialiser list.
    setFont(arial);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    m_updateTimer = new QTimer(this);
    // A single shot that each start sets back, so requests in quick succession end in one flush.
    // For the circle's core the timeout does nothing.
    m_updateTimer->setSingleShot(true);
    m_updateTimer->setInterval(1);
    connect(m_updateTimer, &QTimer::timeout, this, [this] {
        if (auto *bar = dynamic_cast<TimeBarCore *>(m_core.get()))
            bar->FlushPendingUpdate();
    });
    // Comes last, when the timer that StartUpdateTimer uses has been made.
    m_core->SetHost(this);
}

TTimeBarBase::~TTimeBarBase()
{
    // The core is a member and outlives this body; without a host it cannot call back into a
    // widget that is being destroyed.
    m_core->SetHost(nullptr);
}

tTB_Area *TTimeBarBase::ControlOfId(int id) const
{
    const auto it = m_controls.find(id);
    // The map holds guarded pointers, so a control that Qt has deleted meanwhile also gives null.
    return it == m_controls.end() ? nullptr : it->second.data();
}

tTB_Area *TTimeBarBase::AreaControl(int index) const
{
    if (index < 0 || index >= m_core->AreaCount())
        return nullptr;
    return ControlOfId(m_core->Areas()[std::size_t(index)].Id);
}

QImage TTimeBarBase::Render()
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter g(&image);
    for (int i = 0; i < m_core->AreaCount(); ++i) {
        const TTimeArea &a = m_core->Areas()[std::size_t(i)];
        if (tTB_Area *control = ControlOfId(a.Id))
            g.drawImage(a.Left, a.Top, control->Picture());
    }
    // The painter must be finished first, because render opens its own on the same image and Qt
    // allows one at a time.
    g.end();
    // The child controls of the zoom-and-pan strip lie over its picture.
    for (int i = 0; i < m_core->AreaCount(); ++i) {
        // A child's position is relative to its area, so the area's own corner is added when it is
        // drawn into the whole picture.
        tTB_Area *control = AreaControl(i);
        if (control && control->Kind() == ttbZoomAndPan)
            for (QWidget *child : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                child->render(&image, control->geometry().topLeft() + child->pos());
    }
    return image;
}

void TTimeBarBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_core->SetSize(width(), height());
}

void TTimeBarBase::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The pictures are painted with the font of the bar and are out of date once it changes.
    if (event->type() == QEvent::FontChange)
        m_core->Repaint();
}

// Matches the controls to the core's areas: controls whose id still exists are kept and moved,
// missing ones are created, and those left over are removed. Calling it again without a change
// creates and deletes nothing.
void TTimeBarBase::AreasChanged()
{
    const auto &areas = m_core->Areas();
    std::map<int, QPointer<tTB_Area>> kept;
    for (const TTimeArea &a : areas) {
        tTB_Area *control = ControlOfId(a.Id);
        if (!control) {
            control = new tTB_Area(this, a.Id);
            control->show();
        }
        kept[a.Id] = control;
        const QRect bounds(a.Left, a.Top, a.Width, a.Height);
        if (control->geometry() != bounds)
            control->setGeometry(bounds);
    }
    for (auto &[id, control] : m_controls) {
        if (!kept.count(id) && control) {
            control->hide();
            // Deletion waits for the event loop, since the call may come from a mouse handler of
            // this very control.
            control->deleteLater();
        }
    }
    m_controls = std::move(kept);
}

void TTimeBarBase::BeginRedraw()
{
    // Brackets may be nested; after two calls the first EndRedraw only lowers the depth to 1, and
    // the second one paints.
    ++m_redrawDepth;
}

void TTimeBarBase::EndRedraw()
{
    // An EndRedraw without a matching BeginRedraw is ignored, so the depth cannot fall below zero.
    if (m_redrawDepth == 0 || --m_redrawDepth > 0)
        return;
    std::vector<tTB_Area *> controls;
    // Areas removed since they were collected have no control any more and drop out here.
    for (int id : m_redrawIds)
        if (tTB_Area *control = ControlOfId(id))
            controls.push_back(control);
    m_redrawIds.clear();
    // One batch for all areas: the drawing itself runs away from the window thread.
    PaintInBatch([&] {
        for (tTB_Area *control : controls)
            control->PaintPicture();
    });
    // Showing works on widgets and starts after the batch, when all the pictures are ready.
    for (tTB_Area *control : controls)
        control->ShowPicture();
}

void TTimeBarBase::RedrawArea(int index)
{
    // Inside a bracket the area is only noted, by id because its index may shift before EndRedraw,
    // and once however often it is requested.
    if (m_redrawDepth > 0 && index >= 0 && index < m_core->AreaCount()) {
        AreasChanged();
        const int id = m_core->Areas()[std::size_t(index)].Id;
        if (std::find(m_redrawIds.begin(), m_redrawIds.end(), id) == m_redrawIds.end())
            m_redrawIds.push_back(id);
        return;
    }
    if (tTB_Area *control = AreaControl(index)) {
        const TTimeArea &a = m_core->Areas()[std::size_t(index)];
        // The control gets its new bounds before it is painted and shown, as the zoom strip places
        // its gauges by the control's size.
        const QRect bounds(a.Left, a.Top, a.Width, a.Height);
        if (control->geometry() != bounds)
            control->setGeometry(bounds);
        control->Redraw();
    } else {
        // The core may ask for an area it has just added; its control is made first and then
        // drawn.
        AreasChanged();
        if (tTB_Area *created = AreaControl(index))
            created->Redraw();
    }
}

void TTimeBarBase::RedrawCursorLayers()
{
    for (int i = 0; i < m_core->AreaCount(); ++i)
        if (m_core->IsTimeArea(i))
            if (tTB_Area *control = AreaControl(i))
                control->RedrawCursorLayer();
}

void TTimeBarBase::StartUpdateTimer()
{
    m_updateTimer->start();
}

void TTimeBarBase::ZoomAndPanFollow()
{
    for (int i = 0; i < m_core->AreaCount(); ++i)
        if (m_core->Areas()[std::size_t(i)].Kind == ttbZoomAndPan)
            if (tTB_Area *control = AreaControl(i))
                control->FollowZoomAndPan();
}

void TTimeBarBase::ZoomChanged()
{
    // The host method already has the plain name, so the signal carries a suffix.
    Q_EMIT ZoomChangedSignal();
}

void TTimeBarBase::PositionChanged()
{
    Q_EMIT PositionChangedSignal();
}

void TTimeBarBase::SetInfoLabel(tTBEventInfo info, QLabel *label)
{
    m_labels[std::size_t(info)] = label;
    // Fills the new label at once instead of at the next cursor change.
    LabelsChanged();
}

QLabel *TTimeBarBase::InfoLabel(tTBEventInfo info) const
{
    return m_labels[std::size_t(info)];
}

void TTimeBarBase::LabelsChanged()
{
    const TTBEvent *current = m_core->Params().CursorInfo.CurrentEvent;
    // Entries without a label are skipped, so a window may connect just the ones it shows.
    for (int i = 0; i < TBEventInfoCount; ++i)
        if (QLabel *label = m_labels[std::size_t(i)])
            label->setText(m_core->GetInfoText(tTBEventInfo(i), current));
}

void TTimeBarBase::SetHintsEnabled(bool on)
{
    m_hintsEnabled = on;
    // A hint already on screen would otherwise stay there until Qt closes it.
    if (!on)
        QToolTip::hideText();
    m_core->Repaint();
}

void TTimeBarBase::SetOnExternalLegend(tTBExternalLegendProc handler)
{
    // The previous label must stop reporting its events to this bar before the pointer to it is
    // given up.
    if (m_legendLabel)
        m_legendLabel->removeEventFilter(this);
    m_externalLegend = std::move(handler);
    m_legendLabel = nullptr;
    if (m_externalLegend) {
        // Asked here for the label whose size is to be watched; ExternalLegend asks the handler
        // again each time it draws.
        m_legendLabel = m_externalLegend(this);
        if (m_legendLabel)
            m_legendLabel->installEventFilter(this);
    }
    // The cache is checked by size alone, so a new label as large as the old one would otherwise
    // get the old picture.
    m_core->ClearLegendCache();
    ExternalLegend();
}

bool TTimeBarBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_legendLabel && event->type() == QEvent::Resize)
        ExternalLegend();
    // The event is only observed: the label still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void TTimeBarBase::ExternalLegend()
{
    if (!m_externalLegend)
        return;
    QLabel *label = m_externalLegend(this);
    if (!label || label->width() <= 0 || label->height() <= 0)
        return;
    TimeViewCore::LegendCache &cache = m_core->ExternalLegendCache();
    const QRect bounds = label->rect();
    // The picture is painted again only if the cache was cleared or the label has another size.
    if (!cache.Valid || cache.Width != bounds.width() || cache.Height != bounds.height()) {
        tTBParameter &p = m_core->Params();
        const bool vertical = p.LegendVertical;
        // The direction follows the label, so 100 by 300 pixels gives a vertical legend. The
        // setting belongs to the whole bar and is put back after painting.
        p.LegendVertical = bounds.width() < bounds.height();
        auto picture = std::make_shared<QImage>(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        // Filled with the label's own window colour, so that the picture blends into its
        // surroundings.
        picture->fill(label->palette().color(QPalette::Window));
        QPainter g(picture.get());
        PaintColourLegend(g, p, bounds, false, 7, 0, m_core->IsCircle());
        g.end();
        p.LegendVertical = vertical;
        cache.Picture = picture;
        cache.Width = bounds.width();
        cache.Height = bounds.height();
        cache.Valid = true;
    }
    // The cast relies on the cached picture being a QImage, as the one stored above is.
    label->setPixmap(QPixmap::fromImage(*static_cast<const QImage *>(cache.Picture.get())));
}

// Sets the cursor on the bar itself; the area controls set none of their own and so show it too. A
// repeated shape returns early, which spares Qt calls during mouse moves.
void TTimeBarBase::SetCursorShape(TBCursorShape shape)
{
    if (shape == m_cursorShape)
        return;
    m_cursorShape = shape;
    switch (shape) {
    case TBCursorShape::Default:
        unsetCursor();
        break;
    case TBCursorShape::HSplit:
        setCursor(Qt::SplitHCursor);
        break;
    case TBCursorShape::Hand:
        setCursor(Qt::OpenHandCursor);
        break;
    case TBCursorShape::SizeVertical:
        setCursor(Qt::SizeVerCursor);
        break;
    case TBCursorShape::SizeHorizontal:
        setCursor(Qt::SizeHorCursor);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// TTimeBar and TTimeCircle
// ---------------------------------------------------------------------------------------------

TTimeBar::TTimeBar(QWidget *parent) : TTimeBarBase(std::make_unique<TimeBarCore>(), parent)
{
    resize(500, 300);
    Bar().RecomputeZoomEnabled();
}

TTimeCircle::TTimeCircle(QWidget *parent) : TTimeBarBase(std::make_unique<TimeCircleCore>(), parent)
{
    resize(500, 350);
    // The controls are made first, then the areas are arranged and painted, so that each picture
    // has a control to go to.
    AreasChanged();
    Core().ArrangeAreas();
    Core().Repaint(); // the disc and the legend were made before the window could show them
}
