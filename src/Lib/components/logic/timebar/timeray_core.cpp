/*
 * Draws a list of timed events either as a horizontal ray or as a 24-hour disc, and lets the mouse
 * change them. SetSize and Paint supply the size and text height from which Geometry derives the
 * layout, and the mouse code uses the same layout, so hits match the last painted picture. The
 * events live in a list that may be shared with other views; changes go through NotifyChange,
 * which tells the list and asks for a repaint. Pointers to a hovered or dragged event are dropped
 * when the list reports a change. A form edits in two steps, EditStart before it and ApplyEdit
 * after it.
 */
#include "timeray_core.h"

#include "C2000C_core.h"
#include "C2000C_paint.h"
#include "tu_hcomplib_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double OneMinute = 1.0 / 1440.0;
constexpr double OneSecond = 1.0 / 86400.0;
constexpr double FiveMinutes = 5 * OneMinute;
// In days, a little under one second; a shorter or reversed range gets scale 0.
constexpr double MinRange = 0.00001;
constexpr int MaxDrawnDays = 10;
constexpr int EdgeDistance = 3; // pixels from a bar's top edge that grab its kind
constexpr QRgb PanelColor = 0xFFF0F0F0;
constexpr double TwoPi = 2 * std::numbers::pi;

// Bar heights as fractions of the band, indexed by kind. Values above 1 reach over the band and
// rely on the clipping in PaintRay; a 0 gives no bar.
constexpr double BarHeights[13] = {0.3, 0.5, 0.7, 0.9, 0.1, 5.0, 6.0, 7.0, 8.0, 0.0, 0.0, 0.3, 0.2};

// Uses floor, so times before day 0 also give a part in 0 to 1: -0.25 becomes 0.75.
double Frac(double t)
{
    return t - std::floor(t);
}

QRect ToQRect(const TimeRayRect &r)
{
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

/** A rectangle outlined in the line colour and filled inside (exclusive right and bottom). */
void OutlinedRect(QPainter &painter, int left, int top, int right, int bottom, QRgb fill, QRgb line)
{
    if (right <= left || bottom <= top)
        return;
    // The whole rectangle takes the line colour first and the inside is painted over it. With a
    // side of 2 pixels or less there is no inside, and only the line colour shows.
    painter.fillRect(left, top, right - left, bottom - top, QColor::fromRgb(line));
    if (right - left > 2 && bottom - top > 2)
        painter.fillRect(left + 1, top + 1, right - left - 2, bottom - top - 2,
                         QColor::fromRgb(fill));
}

void Frame(QPainter &painter, const TimeRayRect &r, QRgb line)
{
    if (r.Empty())
        return;
    painter.setPen(QColor::fromRgb(line));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the given size, so 1 is taken off
    // to stay inside the exclusive edges.
    painter.drawRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
}

/** The ray's picture of a band (ferry or out of scope), at most as high as the band. */
QImage BandPicture(const char *name, int bandHeight)
{
    QImage image = SymbolImage(QString::fromLatin1(name));
    if (image.isNull() || bandHeight <= 0)
        return {};
    // Pictures are only made smaller, never larger. An empty result tells the caller to draw none.
    if (image.height() > bandHeight)
        image = image.scaledToHeight(bandHeight, Qt::SmoothTransformation);
    return image;
}

/** Ticks per hour and the tick's class (3 hour, 2 half, 1 quarter, 0 five minutes). */
int TicksPerHour(THSLineStyle style)
{
    switch (style) {
    case HSLineHour:
        return 1;
    case HSLine30Min:
        return 2;
    case HSLine15Min:
        return 4;
    case HSLine5Min:
        return 12;
    default:
        return 0;
    }
}

int TickClass(int step, int perHour)
{
    // Evaluated from left to right: step 18 at 12 ticks per hour is 6 * 60 / 12 = 30 minutes,
    // class 2.
    const int minutes = step % perHour * 60 / perHour;
    if (minutes == 0)
        return 3;
    if (minutes % 30 == 0)
        return 2;
    if (minutes % 15 == 0)
        return 1;
    return 0;
}

} // namespace

double TimeRayBarHeight(int kind)
{
    return kind >= 0 && kind <= 12 ? BarHeights[kind] : -1;
}

// Centred on x, y with size s: 0 is a triangle pointing up, 1 one pointing down, 2 a square, 3 a
// diamond. The outline uses the pen set by the caller, and the brush stays changed afterwards. An
// unknown shape draws nothing.
void DrawSignal(QPainter &painter, int shape, int x, int y, int s, QRgb color)
{
    QPolygon polygon;
    switch (shape) {
    case 0:
        polygon << QPoint(x, y - 2 * s) << QPoint(x - s, y + s) << QPoint(x + s, y + s);
        break;
    case 1:
        polygon << QPoint(x, y + 2 * s) << QPoint(x - s, y - s) << QPoint(x + s, y - s);
        break;
    case 2:
        polygon << QPoint(x - s, y - s) << QPoint(x + s, y - s) << QPoint(x + s, y + s)
                << QPoint(x - s, y + s);
        break;
    case 3:
        polygon << QPoint(x, y - s) << QPoint(x - s, y) << QPoint(x, y + s) << QPoint(x + s, y);
        break;
    default:
        return;
    }
    painter.setBrush(QColor::fromRgb(color));
    painter.drawPolygon(polygon);
}

TimeRayCore::TimeRayCore() = default;

TimeRayCore::~TimeRayCore()
{
    // The list holds a callback that captures this object, so it must be deregistered before the
    // object goes.
    LeaveList();
}

void TimeRayCore::LeaveList()
{
    m_hover = m_drag = nullptr;
    m_dragMode = TimeRayDrag::None;
    if (m_ownList) {
        // Code 0 tells the clients that the list is going away, so it has to be sent while the
        // list still exists.
        m_ownList->Notify(this, 0);
        m_ownList.reset();
    } else if (m_list) {
        m_list->RemoveClient(this);
    }
    m_list = nullptr;
}

// Creates an own list on first use, so the other methods can rely on a list being there. The same
// happens after a foreign list was freed by its owner, because the callback then sets m_list to
// null.
THEventListClass &TimeRayCore::GetEventList()
{
    if (!m_list) {
        m_ownList = std::make_unique<THEventListClass>(this);
        m_list = m_ownList.get();
        SetEventList(m_list);
    }
    return *m_list;
}

void TimeRayCore::SetEventList(THEventListClass *list)
{
    // GetEventList passes the own list through here to register the callback; leaving at that
    // point would free the list about to be used.
    if (list != m_ownList.get())
        LeaveList();
    m_list = list;
    if (!list)
        return;
    list->AddClient(this, [this](int code) {
        // Events may have been freed by another viewer: forget the ones held.
        m_hover = m_drag = nullptr;
        m_dragMode = TimeRayDrag::None;
        if (code == 0) {
            m_list = nullptr; // the list is being freed by its owner
            return;
        }
        // Repaints directly, because NotifyChange would notify the list again from within its own
        // notification.
        if (OnRepaint)
            OnRepaint();
    });
}

THSEvent *TimeRayCore::AddEvent(int kind, int counter, TDateTime begin, TDateTime end,
                                double kilometers)
{
    THSEvent *e = GetEventList().AddEvent(kind, counter, begin, end, kilometers);
    NotifyChange();
    return e;
}

THSEvent *TimeRayCore::AddEvent(int kind, int counter, TDateTime begin, TDateTime end,
                                double kilometers, const QString &digitMarks,
                                const QString &vehicle, bool team, int specialCode,
                                TDateTime specialTime)
{
    THSEvent *e = GetEventList().AddEvent(kind, counter, begin, end, kilometers, digitMarks,
                                          vehicle, team, specialCode, specialTime);
    NotifyChange();
    return e;
}

void TimeRayCore::DeleteEventAt(TDateTime time)
{
    // The event held by the mouse code may be the one deleted, so both pointers go first.
    m_hover = m_drag = nullptr;
    GetEventList().DeleteEventAt(time);
}

void TimeRayCore::MergeEvents(bool crewRule, double largestGap)
{
    // Merging can remove events, so no pointer is kept across it.
    m_hover = m_drag = nullptr;
    GetEventList().MergeEvents(false, crewRule, largestGap);
    NotifyChange();
}

void TimeRayCore::Clear()
{
    m_hover = m_drag = nullptr;
    GetEventList().Clear();
    NotifyChange();
}

void TimeRayCore::First()
{
    GetEventList().First(this);
}

bool TimeRayCore::Next(THSEvent &event)
{
    return GetEventList().Next(this, event);
}

THSEvent *TimeRayCore::GetCurrentEvent()
{
    return GetEventList().GetCursor(this);
}

THSEvent *TimeRayCore::SetCurrentEvent(THSEvent *event)
{
    return GetEventList().SetCursor(this, event);
}

THSEvent *TimeRayCore::FindEventAt(TDateTime time)
{
    // A disc position gives only a time of day without a date; the flag tells the list which kind
    // of time it gets.
    return GetEventList().FindEventAt(m_drawStyle == HScheibe, time);
}

// Walks with this view's own cursor and resets it at the end, so a First and Next loop in progress
// starts over after this call.
int TimeRayCore::EventCount()
{
    First();
    int n = 0;
    THSEvent e;
    while (Next(e))
        ++n;
    First();
    return n;
}

void TimeRayCore::NotifyChange()
{
    // Code 1 stands for a change, against 0 for a list that is being freed.
    GetEventList().Notify(this, 1);
    if (OnRepaint)
        OnRepaint();
}

void TimeRayCore::Changed()
{
    // Settings take the same way as event changes. A setter called before a list is set therefore
    // creates the own list, which is freed again when a shared one is attached.
    NotifyChange();
}

// ----- settings -------------------------------------------------------------------------------

void TimeRayCore::SetDrawStyle(THSDrawStyle value)
{
    m_drawStyle = value;
    Changed();
}

void TimeRayCore::SetTextPos(THSTextPos value)
{
    m_textPos = value;
    Changed();
}

void TimeRayCore::SetLineStyle(THSLineStyle value)
{
    m_lineStyle = value;
    Changed();
}

void TimeRayCore::SetLnColor(QRgb value)
{
    m_lnColor = value;
    Changed();
}

void TimeRayCore::SetBgColor(QRgb value)
{
    m_bgColor = value;
    Changed();
}

void TimeRayCore::SetFgColor(QRgb value)
{
    m_fgColor = value;
    Changed();
}

void TimeRayCore::SetAnzVon(TDateTime value)
{
    m_anzVon = value;
    Changed();
}

void TimeRayCore::SetAnzBis(TDateTime value)
{
    m_anzBis = value;
    Changed();
}

void TimeRayCore::SetTxtLeft(const QStringList &lines)
{
    m_txtLeft = lines;
    Changed();
}

void TimeRayCore::SetTxtCenter(const QStringList &lines)
{
    m_txtCenter = lines;
    Changed();
}

void TimeRayCore::SetTxtRight(const QStringList &lines)
{
    m_txtRight = lines;
    Changed();
}

void TimeRayCore::SetSignalSize(int value)
{
    m_signalSize = value;
    Changed();
}

void TimeRayCore::SetNullUhr(int degrees)
{
    m_nullUhr = degrees;
    // The angle is kept in radians for the drawing and for PosToTime. With 0 degrees midnight is
    // at the bottom of the disc; positive values turn it clockwise, so 180 puts midnight at the
    // top.
    m_nullUhrRad = degrees * std::numbers::pi / 180.0;
}

// Kind 7 uses the sixth colour slot. Kinds without a slot give 0, so PaintRay asks only for those
// that have one.
QRgb TimeRayCore::KindColor(int kind) const
{
    if (kind >= 0 && kind <= 4)
        return m_colors[kind];
    return kind == 7 ? m_colors[5] : 0;
}

// A kind without a slot is ignored and causes no repaint.
void TimeRayCore::SetKindColor(int kind, QRgb value)
{
    if (kind >= 0 && kind <= 4)
        m_colors[kind] = value;
    else if (kind == 7)
        m_colors[5] = value;
    else
        return;
    Changed();
}

void TimeRayCore::SetColorScope(QRgb value)
{
    m_colorScope = value;
    Changed();
}

void TimeRayCore::SetColorFerry(QRgb value)
{
    m_colorFerry = value;
    Changed();
}

void TimeRayCore::SetCanEdit(bool value)
{
    m_canEdit = value;
    Changed();
}

void TimeRayCore::SetFormatDatum(const QString &value)
{
    m_formatDatum = value;
    Changed();
}

void TimeRayCore::SetFormatZeit(const QString &value)
{
    m_formatZeit = value;
    Changed();
}

void TimeRayCore::SetStundenModulo(int value)
{
    // Values outside 1 to 24 become 1, which shows every hour and keeps the modulo in the label
    // loops from dividing by zero.
    m_stundenModulo = value <= 0 || value > 24 ? 1 : value;
}

void TimeRayCore::SetShowAsGPSData(bool value)
{
    m_showAsGPSData = value;
    Changed();
}

// The German words are handed to TranslateText. GPS data changes the wording of kinds 0 and 3
// only, and kinds without a text give an empty string.
QString TimeRayCore::StatusText(int kind) const
{
    switch (kind) {
    case 0:
        return TranslateText(m_showAsGPSData ? QStringLiteral("stehen") : QStringLiteral("Pause"));
    case 1:
        return TranslateText(QStringLiteral("Bereit"));
    case 2:
        return TranslateText(QStringLiteral("Arbeit"));
    case 3:
        return TranslateText(m_showAsGPSData ? QStringLiteral("fahren") : QStringLiteral("Fahrt"));
    case 4:
    case 7:
        return TranslateText(QStringLiteral("Unbekannt"));
    default:
        return {};
    }
}

QString TimeRayCore::TimeText(TDateTime t) const
{
    return FormatDelphiDateTime(m_formatZeit.isEmpty() ? QStringLiteral("hh:nn:ss") : m_formatZeit,
                                t);
}

QString TimeRayCore::DateText(TDateTime t) const
{
    return m_formatDatum.isEmpty() ? DatumToStr(t) : FormatDelphiDateTime(m_formatDatum, t);
}

// ----- geometry -------------------------------------------------------------------------------

void TimeRayCore::SetSize(int width, int height)
{
    // The layout is computed from these two values, not from the image given to Paint, so they
    // must be set before painting or mouse handling.
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

// Splits the height into a text strip and a bar area, and the bar area into 80% bars, 10% out of
// scope and 10% ferry. Height 100 with text height 12 and ticks, text below: the strip is 80 to
// 100, the bar area 0 to 81, the bars end at 65, the scope band at 73 and the ferry band at 81.
TimeRayGeometry TimeRayCore::Geometry(int textHeight) const
{
    TimeRayGeometry g;
    // The 6 extra pixels hold the longest tick.
    const int strip = textHeight + (m_lineStyle == HSLineNone ? 2 : 8);
    switch (m_textPos) {
    case HSTextDown:
        g.Strip = {0, m_height - strip, m_width, m_height};
        // Strip and bar area overlap by one pixel row so that their frames share a line.
        g.BarArea = {0, 0, m_width, g.Strip.Top + 1};
        break;
    case HSTextTop:
        g.Strip = {0, 0, m_width, strip};
        g.BarArea = {0, g.Strip.Bottom - 1, m_width, m_height};
        break;
    default:
        g.BarArea = {0, 0, m_width, m_height};
        break;
    }
    const int t = g.BarArea.Top;
    const int b = g.BarArea.Bottom;
    g.BandTop = t;
    g.BandBottom = b - (b - t) * 2 / 10;
    g.ScopeBottom = b - (b - t) / 10;
    g.FerryBottom = b;
    const double range = m_anzBis - m_anzVon;
    // Pixels per day. A 0 marks a range too short to draw, and code that divides by the scale has
    // to test for it.
    g.Scale = range < MinRange ? 0 : m_width / range;
    return g;
}

TDateTime TimeRayCore::DrawnEnd() const
{
    // Limits the label and tick loops for very long ranges: at 12 ticks per hour, ten days make
    // 2880 ticks.
    return std::min(m_anzBis, m_anzVon + MaxDrawnDays);
}

int TimeRayCore::TimeToX(TDateTime t, const TimeRayGeometry &g) const
{
    // Far-away times (an open end in 3999) stay far outside without overflowing.
    const double x = std::clamp((t - m_anzVon) * g.Scale, -1.0e6, 1.0e6);
    return int(std::lround(x)) + g.BarArea.Left;
}

TDateTime TimeRayCore::PosToTime(int x, int y) const
{
    if (m_drawStyle == HScheibe) {
        const int dx = x - m_width / 2;
        const int dy = y - m_height / 2;
        if (dx == 0)
            return dy < 0 ? 0.5 : 0.999999;
        // atan covers only half a turn, so the side of the centre picks the quarter to start from.
        // Without rotation, a point straight left gives 0.25 (6:00) and one straight right gives
        // 0.75 (18:00). The distance from the centre plays no part.
        const double f =
            (std::atan(double(dy) / dx) + TwoPi - m_nullUhrRad) / TwoPi + (dx < 0 ? 0.25 : 0.75);
        return std::isfinite(f) ? Frac(f) : 0;
    }
    const TimeRayGeometry g = Geometry(m_textHeight);
    // Without a scale every position means the begin of the range, and the division below is
    // avoided.
    if (g.Scale == 0)
        return m_anzVon;
    return m_anzVon + x / g.Scale;
}

std::vector<std::pair<int, QString>> TimeRayCore::RayHourLabels(const TimeRayGeometry &g) const
{
    std::vector<std::pair<int, QString>> labels;
    if (m_textPos == HSTextNone || g.Scale <= 0)
        return labels;
    // There is no label at AnzVon itself when it is a full hour.
    const TDateTime drawnEnd = DrawnEnd();
    // The small addend makes a begin that was stored a hair below a full hour count as that hour.
    // A begin of 8:00 or 8:30 gives 09 as the first label; a full hour at the drawn end is still
    // included, and hour 24 prints as 00.
    for (double h = std::floor(m_anzVon * 24 + 1e-7) + 1; h / 24 <= drawnEnd + 1e-9; ++h)
        labels.emplace_back(TimeToX(h / 24, g),
                            QString::asprintf("%.2d", int(std::fmod(h, 24.0)))); // "%0.2d"
    return labels;
}

// Follows the rule that PaintDisc uses for its labels: a modulo of 6 gives 06, 12, 18 and 00.
QStringList TimeRayCore::DiscHourLabels() const
{
    QStringList labels;
    for (int i = 1; i <= 24; ++i)
        if (i % m_stundenModulo == 0)
            labels << QString::asprintf("%.2d", i % 24);
    return labels;
}

int TimeRayCore::TextHeight(const QFont &font)
{
    // The line height of the font, as the labels are set in it (leading included).
    return QFontMetrics(font).height();
}

// ----- drawing --------------------------------------------------------------------------------

void TimeRayCore::Paint(QImage &image, const QFont &font)
{
    // Reuses the caller's image when size and format fit. A new one is at least 1 by 1 pixel,
    // because QPainter cannot paint on a null image.
    if (image.width() != m_width || image.height() != m_height ||
        image.format() != QImage::Format_RGB32)
        image = QImage(std::max(1, m_width), std::max(1, m_height), QImage::Format_RGB32);
    image.fill(PanelColor);
    QPainter painter(&image);
    painter.setFont(font);
    // Must be set before PaintRay, which lays out with it; the mouse methods go on using it until
    // the next paint.
    m_textHeight = TextHeight(font);
    if (m_drawStyle == HScheibe)
        PaintDisc(painter, font, m_width, m_height);
    else
        PaintRay(painter, font, m_width, m_height);
}

// Needs a kind from 0 to 12, which the callers check first. The height is cut to whole pixels:
// kind 2 in a band from 0 to 65 is 45 high, so its top is 20.
int TimeRayCore::BarTopOf(const THSEvent &e, const TimeRayGeometry &g) const
{
    const int band = g.BandBottom - g.BandTop;
    return g.BandBottom - int(band * TimeRayBarHeight(e.Kind));
}

void TimeRayCore::PaintRay(QPainter &painter, const QFont &font, int width, int height)
{
    Q_UNUSED(width);
    Q_UNUSED(height);
    const TimeRayGeometry g = Geometry(m_textHeight);
    const TimeRayRect &area = g.BarArea;
    painter.fillRect(ToQRect(area), QColor::fromRgb(m_bgColor));
    if (!g.Strip.Empty())
        painter.fillRect(ToQRect(g.Strip), QColor::fromRgb(m_fgColor));
    const TDateTime drawnEnd = DrawnEnd();
    THEventListClass &list = GetEventList();

    // Bars, in list order; kinds without a colour of their own keep the one before. A bar
    // higher than the band (kinds 5 to 8) stays inside the bar band.
    painter.save();
    painter.setClipRect(
        QRect(area.Left, g.BandTop, area.Right - area.Left, g.BandBottom - g.BandTop));
    QRgb brush = m_fgColor;
    // Left edge of the last bar that was not joined; it starts below any possible pixel.
    int lastX1 = std::numeric_limits<int>::min();
    for (const THSEvent *e = list.Head(); e; e = e->Next) {
        if (e->EndTime < m_anzVon || e->StartTime > drawnEnd)
            continue;
        if (e->Kind < 0 || e->Kind > 12)
            continue;
        if (e->Kind <= 4 || e->Kind == 7)
            brush = KindColor(e->Kind);
        else if (e->Kind == 9)
            brush = 0xFFFFFFFF;
        const int x1 = std::max(TimeToX(e->StartTime, g), area.Left);
        // The end pixel belongs to the bar, so adjoining bars share a border column and a very
        // short event still shows one column.
        const int x2 = std::min(TimeToX(e->EndTime, g) + 1, area.Right);
        const int top = BarTopOf(*e, g);
        if (x2 > x1 && g.BandBottom > top) {
            painter.fillRect(x1, top, x2 - x1, g.BandBottom - top, QColor::fromRgb(m_lnColor));
            // A joined bar leaves out its left border so that it runs on from the bar before. When
            // it starts on the same pixel as the last unjoined bar it keeps the border, or its
            // fill would wipe out that bar's left line.
            const int fillLeft = e->Joined && x1 > lastX1 ? x1 : x1 + 1;
            if (x2 - 1 > fillLeft && g.BandBottom - top > 2)
                painter.fillRect(fillLeft, top + 1, x2 - 1 - fillLeft, g.BandBottom - top - 2,
                                 QColor::fromRgb(brush));
        }
        if (!e->Joined)
            lastX1 = x1;
    }
    painter.restore();
    Frame(painter, {area.Left, g.BandTop, area.Right, g.BandBottom}, m_lnColor);

    // The out-of-scope and ferry/train bands.
    list.BuildSpecialSpans();
    // Draws the spans of one kind in their band, cut to the bar area. The picture comes once, at
    // the left edge over the spans, and only when at least one span lies in view.
    const auto band = [&](int kind, int top, int bottom, QRgb color, const char *picture) {
        bool drawn = false;
        for (const THSSpan &s : list.Spans()) {
            if (s.Kind != kind || s.EndTime < m_anzVon || s.StartTime > drawnEnd)
                continue;
            const int x1 = std::max(TimeToX(s.StartTime, g), area.Left);
            const int x2 = std::min(TimeToX(s.EndTime, g) + 1, area.Right);
            OutlinedRect(painter, x1, top, x2, bottom, color, m_lnColor);
            drawn = true;
        }
        if (!drawn)
            return;
        const QImage image = BandPicture(picture, bottom - top);
        if (!image.isNull())
            painter.drawImage(area.Left + 2, top + (bottom - top - image.height()) / 2, image);
    };
    band(1, g.BandBottom, g.ScopeBottom, m_colorScope, "IDB_BMPOUT");
    band(3, g.ScopeBottom, g.FerryBottom, m_colorFerry, "IDB_BMPFERRY");

    // Ferry markers.
    painter.setPen(QColor::fromRgb(m_lnColor));
    // Markers sit in the middle of the ferry band. One outside the drawn range is left out, not
    // moved to the edge.
    const int ferryMiddle = (g.ScopeBottom + g.FerryBottom) / 2;
    for (const THSEvent *e = list.Head(); e; e = e->Next)
        if (e->SpecialCode == 3 && e->SpecialTime > 0 && e->SpecialTime >= m_anzVon &&
            e->SpecialTime <= drawnEnd)
            DrawSignal(painter, 3, TimeToX(e->SpecialTime, g), ferryMiddle, m_signalSize,
                       m_colorFerry);

    if (m_textPos != HSTextNone && g.Scale > 0) {
        // Hour labels after AnzVon up to the drawn end.
        const QFontMetrics metrics(font);
        painter.setPen(QColor::fromRgb(m_lnColor));
        // The text keeps to the strip's outer edge, which leaves the edge facing the bars to the
        // ticks.
        const int textTop =
            m_textPos == HSTextTop ? g.Strip.Top + 2 : g.Strip.Bottom - 2 - metrics.height();
        for (const auto &[x, text] : RayHourLabels(g)) {
            const int w = metrics.horizontalAdvance(text);
            painter.drawText(QRect(x - w / 2, textTop, w + 1, metrics.height()),
                             Qt::AlignLeft | Qt::AlignTop, text);
        }
        // Ticks on the strip's edge facing the bars.
        const int perHour = TicksPerHour(m_lineStyle);
        if (perHour > 0) {
            static constexpr int Lengths[4] = {1, 2, 4, 6};
            // Counts ticks from day 0, so they fall on round clock times whatever the begin: from
            // 8:10 with 4 ticks per hour, the first is step 33 of the day, 8:15.
            const double firstStep = std::floor(m_anzVon * 24 * perHour + 1e-7) + 1;
            for (double s = firstStep; s / (24.0 * perHour) <= drawnEnd + 1e-9; ++s) {
                const int x = TimeToX(s / (24.0 * perHour), g);
                // Reduced to the step within the day before the class is taken, which keeps the
                // value small enough for an int.
                const int length = Lengths[TickClass(int(std::fmod(s, 24.0 * perHour)), perHour)];
                if (m_textPos == HSTextTop)
                    painter.drawLine(x, g.Strip.Bottom - 2, x, g.Strip.Bottom - 2 - length + 1);
                else
                    painter.drawLine(x, g.Strip.Top + 1, x, g.Strip.Top + length);
            }
        }
    }
    // The frames come last so that bars, bands and ticks cannot cover them. An empty strip gets
    // none.
    Frame(painter, area, m_lnColor);
    Frame(painter, g.Strip, m_lnColor);
}

// Paints three nested circles, the sectors between the inner circle and the ring, and the hours
// outside the ring. With a radius of 80 the ring is 70, the inner circle 40 and the label radius
// 76; a driving sector (kind 3) then reaches 40 + 0.8 * 30 = 64.
void TimeRayCore::PaintDisc(QPainter &painter, const QFont &font, int width, int height)
{
    const int cx = width / 2;
    const int cy = height / 2;
    const int r = std::min(cx, cy);
    const int inner = r / 2;
    const int ring = r * 7 / 8;
    // Turns a part of the day and a radius into a pixel. The minus on the sine makes time run
    // clockwise from the bottom, and PosToTime inverts this mapping.
    const auto point = [&](double f, double rho) {
        const double a = f * TwoPi + m_nullUhrRad;
        return QPoint(int(std::lround(cx - 0.5 - std::sin(a) * rho)),
                      int(std::lround(cy - 0.5 + std::cos(a) * rho)));
    };
    painter.fillRect(0, 0, width, height, QColor::fromRgb(m_bgColor));
    painter.setPen(QColor::fromRgb(m_lnColor));
    painter.setBrush(QColor::fromRgb(m_fgColor));
    // Largest first, since each filled circle covers the middle of the one before.
    for (const int radius : {r, ring, inner})
        painter.drawEllipse(QRect(cx - radius, cy - radius, 2 * radius, 2 * radius));

    // Sectors from the inner circle outwards by kind.
    const auto factor = [](int kind) {
        switch (kind) {
        case 0:
            return 0.05;
        case 1:
            return 0.4;
        case 2:
            return 0.6;
        case 3:
            return 0.8;
        case 4:
            return 0.03;
        case 9:
            return 0.02;
        default:
            return 0.0;
        }
    };
    painter.setBrush(QColor::fromRgb(m_lnColor));
    // Without a pen the many small pieces of a sector join with no lines between them.
    painter.setPen(Qt::NoPen);
    constexpr double Step = 1.0 / 480; // 3 minutes
    for (const THSEvent *e = GetEventList().Head(); e; e = e->Next) {
        const double f = factor(e->Kind);
        const double outer = f == 0 ? 0 : inner + f * (ring - inner);
        const double from = Frac(e->StartTime);
        // The date is ignored; a piece over midnight goes on past midnight, at most one turn.
        const double to = from + std::clamp(e->EndTime - e->StartTime, 0.0, 1.0);
        if (!std::isfinite(from) || !std::isfinite(to))
            continue;
        // Each piece is a four-sided polygon covering 0.75 degrees, short enough to look like an
        // arc; the last one is cut at the end. An 8-hour period takes about 160 pieces.
        for (double a = from; a < to; a += Step) {
            const double b = std::min(a + Step, to);
            const QPoint quad[4] = {point(a, inner), point(a, outer), point(b, outer),
                                    point(b, inner)};
            painter.drawPolygon(quad, 4);
        }
    }

    // Hour labels and ticks.
    const QFontMetrics metrics(font);
    painter.setPen(QColor::fromRgb(m_lnColor));
    const int labelRadius = (ring + 2 * r) / 3;
    for (int i = 1; i <= 24; ++i) {
        if (i % m_stundenModulo != 0)
            continue;
        const QString text = QString::asprintf("%.2d", i % 24);
        const QPoint p = point(i / 24.0, labelRadius);
        const int w = metrics.horizontalAdvance(text);
        painter.drawText(
            QRect(p.x() - w / 2, p.y() - metrics.height() / 2, w + 1, metrics.height()),
            Qt::AlignLeft | Qt::AlignTop, text);
    }
    const int perHour = TicksPerHour(m_lineStyle);
    if (perHour > 0) {
        static constexpr int Lengths[4] = {2, 3, 5, 7};
        for (int s = 0; s < 24 * perHour; ++s) {
            const double f = double(s) / (24 * perHour);
            const int length = Lengths[TickClass(s, perHour)];
            painter.drawLine(point(f, ring), point(f, ring + length));
        }
    }

    // Text lines in the middle.
    const int n = int(std::max({m_txtLeft.size(), m_txtCenter.size(), m_txtRight.size()}));
    const int lineHeight = metrics.boundingRect(QStringLiteral("Mg")).height();
    // Centres the block on the disc: 3 lines of 10 pixels start at cy - 15, cy - 5 and cy + 5.
    // drawText takes the baseline, which is why the ascent is added below.
    const auto lineTop = [&](int j) { return cy + j * lineHeight - n * lineHeight / 2; };
    for (int j = 0; j < m_txtCenter.size(); ++j) {
        const int w = metrics.horizontalAdvance(m_txtCenter[j]);
        painter.drawText(cx - w / 2, lineTop(j) + metrics.ascent(), m_txtCenter[j]);
    }
    for (int j = 0; j < m_txtLeft.size(); ++j)
        painter.drawText(cx - r / 3, lineTop(j) + metrics.ascent(), m_txtLeft[j]);
    for (int j = 0; j < m_txtRight.size(); ++j) {
        const int w = metrics.horizontalAdvance(m_txtRight[j]);
        painter.drawText(cx + r / 3 - w, lineTop(j) + metrics.ascent(), m_txtRight[j]);
    }
}

// ----- mouse ----------------------------------------------------------------------------------

void TimeRayCore::MouseMove(int x, int y, bool leftDown)
{
    const TDateTime t = PosToTime(x, y);
    m_mouseTime = t;
    // Looked up again on every move, so the hovered event is never older than the last mouse
    // position.
    m_hover = FindEventAt(t);
    m_cursor = TimeRayCursor::Default;
    // The cursor shows what a press would change: near the bar's top edge the kind, elsewhere a
    // begin or end. Kind 7 keeps the default cursor.
    if (m_hover && m_hover->Kind >= 0 && m_hover->Kind <= 12 && m_canEdit && m_hover->Kind != 7) {
        const TimeRayGeometry g = Geometry(m_textHeight);
        m_cursor = std::abs(y - BarTopOf(*m_hover, g)) <= EdgeDistance
                       ? TimeRayCursor::SizeVertical
                       : TimeRayCursor::SizeHorizontal;
    }
    if (leftDown && m_canEdit && m_drag)
        DragTo(x, y);
}

void TimeRayCore::MouseDown(int x, int y)
{
    m_drag = nullptr;
    m_dragMode = TimeRayDrag::None;
    const TDateTime t = PosToTime(x, y);
    THSEvent *e = FindEventAt(t);
    if (!e || !m_canEdit || e->Kind < 0 || e->Kind > 12)
        return;
    m_drag = e;
    const TimeRayGeometry g = Geometry(m_textHeight);
    // The kind has priority over the times within 3 pixels of the top edge: with the edge at y =
    // 20, that is 17 to 23.
    if (std::abs(y - BarTopOf(*e, g)) <= EdgeDistance) {
        m_dragMode = TimeRayDrag::Kind;
        return;
    }
    // On the disc the time of day counts on the event's own day.
    const TDateTime at = m_drawStyle == HScheibe ? std::floor(e->StartTime) + t : t;
    // The half of the event that was pressed decides which end moves: in an event from 8:00 to
    // 10:00, 9:30 takes the end and 8:30 the begin.
    if (at >= (e->StartTime + e->EndTime) / 2) {
        m_dragMode = TimeRayDrag::End;
        // The neighbour's time, or the shown range where there is no neighbour, is read once at
        // the press and bounds the whole drag.
        m_dragLimit = e->Next ? e->Next->StartTime : m_anzBis;
    } else {
        m_dragMode = TimeRayDrag::Begin;
        m_dragLimit = e->Prior ? e->Prior->EndTime : m_anzVon;
    }
}

void TimeRayCore::MouseUp()
{
    m_drag = nullptr;
    m_dragMode = TimeRayDrag::None;
}

void TimeRayCore::DragTo(int x, int y)
{
    THSEvent *e = m_drag;
    TDateTime t = PosToTime(x, y);
    // A disc position has no date, so the day of the event's begin is added.
    if (m_drawStyle == HScheibe)
        t += std::floor(e->StartTime);
    const bool special = e->SpecialCode != 0 && e->SpecialTime > 0;
    switch (m_dragMode) {
    case TimeRayDrag::Begin:
        t = std::max(t, m_dragLimit);
        // Applied after the limit, so that the event keeps at least one minute.
        t = std::min(t, e->EndTime - OneMinute);
        // The special time has to stay inside the event: with a special time of 9:00, dragging the
        // begin to 9:20 sets it to 8:59. The end is treated the same way below.
        if (special && e->SpecialTime < t)
            t = e->SpecialTime - OneMinute;
        e->StartTime = t;
        GetEventList().TimesChanged();
        break;
    case TimeRayDrag::End:
        t = std::min(t, m_dragLimit);
        t = std::max(t, e->StartTime + OneMinute);
        if (special && e->SpecialTime > t)
            t = e->SpecialTime + OneMinute;
        e->EndTime = t;
        break;
    case TimeRayDrag::Kind: {
        const TimeRayGeometry g = Geometry(m_textHeight);
        const int band = g.BandBottom - g.BandTop;
        if (band <= 0)
            return;
        // Four equal zones from the bottom stand for kinds 0 to 3. In a band from 0 to 80, y = 70
        // gives 0 and y = 30 gives 2; y = 0 gives 4, which leaves the kind as it is.
        const int k = (g.BandBottom - y) * 4 / band;
        if (k >= 0 && k <= 3)
            e->Kind = k;
        break;
    }
    default:
        return;
    }
    NotifyChange();
}

// Returns a copy for the form to work on, while under receives the event itself, which ApplyEdit
// needs later. On a free spot the copy is a new 5-minute event of kind 0 and under is null.
THSEvent TimeRayCore::EditStart(int x, int y, THSEvent **under)
{
    const TDateTime t = PosToTime(x, y);
    THSEvent *e = FindEventAt(t);
    if (under)
        *under = e;
    if (e)
        return *e;
    THSEvent fresh;
    fresh.StartTime = t;
    fresh.EndTime = t + FiveMinutes;
    fresh.Kind = 0;
    return fresh;
}

// Kind -1 deletes; any other kind changes the event, or adds a new one when there is none. The
// result is false only when there was nothing to delete.
bool TimeRayCore::ApplyEdit(THSEvent *under, const THSEvent &edited, int kind)
{
    m_hover = m_drag = nullptr;
    // The form ran modally: the event may have left the list meanwhile.
    bool present = false;
    for (const THSEvent *e = GetEventList().Head(); e && !present; e = e->Next)
        present = e == under;
    // The pointer was only compared so far, never followed. For an event that has gone, a deletion
    // does nothing and an edit becomes a new event.
    if (!present)
        under = nullptr;
    if (kind == -1) {
        if (!under)
            return false;
        // The event itself, not the first one that contains its begin + 1 second.
        GetEventList().DeleteEvent(under);
        NotifyChange();
        return true;
    }
    const TDateTime begin = edited.StartTime;
    // Lifts a short or reversed range to five minutes: 8:00 to 7:00 becomes 8:00 to 8:05.
    const TDateTime end = std::max(edited.EndTime, begin + FiveMinutes);
    if (under) {
        // The reset below clears every field, the links included, so these are saved and put back
        // to keep the chain whole. Of the edited copy only the times, the kilometres and the kind
        // are taken over.
        THSEvent *next = under->Next;
        THSEvent *prior = under->Prior;
        *under = THSEvent();
        under->Next = next;
        under->Prior = prior;
        under->StartTime = begin;
        under->EndTime = end;
        under->Kilometers = edited.Kilometers;
        under->Kind = kind;
        GetEventList().TimesChanged();
        NotifyChange();
    } else {
        // AddEvent notifies by itself, so this branch needs no call of its own.
        AddEvent(kind, 0, begin, end, edited.Kilometers);
    }
    return true;
}
