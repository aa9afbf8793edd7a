/*
 * Speed segments become one byte per pixel column, and those bytes are drawn as a step line over a
 * time axis with a speed scale and a limit line. The free functions keep no state and work on the
 * segments and ranges they are given; SpeedViewerCore holds the samples, the visible range, the
 * gesture state and the column buffer and feeds them. Resize sets the plot rectangle on which
 * rasterising, mouse positions and painting depend. New samples reach the columns only with the
 * next SetRange or Resize, and Paint merely reads the buffer. The first and last samples are taken
 * as the bounds of the data, so samples must arrive in time order.
 */
#include "upspeedviewer_core.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace speedviewer {

namespace {

// Lengths and step of one tick level. The table below is indexed by the integer value of
// TSpeedViewerClass_SkalaTypen, so its rows must keep the enum's order from coarse to fine.
struct LevelRow
{
    // Seconds between two ticks.
    TTimeReal Step;
    int ScreenTick;
    // Thousandths of the plot height, so that ticks grow with the paper resolution.
    int PaperPerMille;
    const char *Caption;
};
// Day, hour, minute, second.
constexpr LevelRow Levels[] = {
    {86400, 8, 10, "Tag"}, {3600, 6, 8, "Std"}, {60, 4, 6, "Min"}, {1, 2, 4, "Sek"}};

// A segment without a valid speed (255) counts as standing, so a gap in the data does not split a
// standstill in two.
bool IsStop(std::int32_t speed)
{
    return speed == 0 || speed == 255;
}

// Row 0 names the tick's own day, hour, minute or second, row 1 the surrounding larger unit. The
// date is formatted in UTC so that it agrees with the plain division of the seconds below: t =
// 45000 gives "12" for Std and "30" for Min.
QString LabelText(TSpeedViewerClass_SkalaTypen chosen, int row, TTimeReal t)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC);
    if (row == 1) {
        switch (chosen) {
        case TSpeedViewerClass_SkalaTypen::Std:
            return when.toString(QStringLiteral("dd.MM"));
        case TSpeedViewerClass_SkalaTypen::Min:
            return when.toString(QStringLiteral("dd.MM HH'h'"));
        case TSpeedViewerClass_SkalaTypen::Sek:
            return when.toString(QStringLiteral("dd.MM HH'h'm''"));
        // Days have no level above them and therefore no second row.
        default:
            return {};
        }
    }
    switch (chosen) {
    case TSpeedViewerClass_SkalaTypen::Tag:
        return when.toString(QStringLiteral("dd.MM"));
    case TSpeedViewerClass_SkalaTypen::Std:
        return QString::asprintf("%2.2u", unsigned(t / 3600 % 24));
    case TSpeedViewerClass_SkalaTypen::Min:
        return QString::asprintf("%2.2u", unsigned(t / 60 % 60));
    case TSpeedViewerClass_SkalaTypen::Sek:
        return QString::asprintf("%2.2u", unsigned(t % 60));
    }
    return {};
}

} // namespace

// QRect's right and bottom are inclusive. An 800 × 600 screen page at the origin gives columns 40
// to 779 and rows 5 to 569, and the code below uses the difference, here 739, as the plot width.
QRect PlotRect(const QRect &page, bool printing)
{
    if (printing) {
        const int dx = page.width() / 10;
        const int dy = page.height() / 10;
        return QRect(QPoint(page.left() + dx, page.top() + dy),
                     QPoint(page.right() - dx, page.bottom() - dy));
    }
    return QRect(QPoint(page.left() + 40, page.top() + 5),
                 QPoint(page.right() - 20, page.bottom() - 30));
}

// The result lies above the highest value even when that is a multiple of 10: speeds up to 87 with
// a limit of 90 give 100. It is capped at 255 to fit the byte.
std::uint8_t ScaleMax(const Segments &segments, std::uint8_t speedLimit)
{
    int m = 0;
    for (const auto &s : segments) {
        // 255 marks a missing speed and must not stretch the scale.
        if (s.Speed != 255)
            m = std::max(m, int(s.Speed));
    }
    m = std::max(m, int(speedLimit));
    return std::uint8_t(std::min(m / 10 * 10 + 10, 255));
}

// Each segment is mapped to its first and last column and clipped to the range. In a range of 10 s
// over 100 columns, a segment from second 2 to second 4 fills roughly columns 20 to 40, both
// included, so neighbours share their border column.
void Rasterise(const Segments &segments, TDateTime s, TDateTime e, int width,
               std::vector<std::uint8_t> &columns)
{
    columns.assign(std::size_t(std::max(width, 0)), NoData);
    // An empty or inverted range has no column to map onto.
    if (width <= 0 || !(e > s))
        return;
    // Columns per day, because TDateTime counts in days.
    const double scale = width / (e - s);
    for (const auto &seg : segments) {
        std::optional<int> a;
        std::optional<int> b;
        if (s <= seg.Start && seg.Start <= e)
            a = int(std::trunc((seg.Start - s) * scale));
        if (s <= seg.Ende && seg.Ende <= e)
            b = int(std::trunc((seg.Ende - s) * scale));
        // Only the begin lies in the range, so the segment runs on to the last column; the next
        // branch is the mirror case.
        if (a && !b) {
            b = width - 1;
        } else if (!a && b) {
            a = 0;
        } else if (!a && !b) {
            // With both ends outside, the segment either encloses the whole range or does not
            // touch it at all.
            if (seg.Start < s && seg.Ende > e) {
                a = 0;
                b = width - 1;
            } else {
                continue;
            }
        }
        const int from = std::max(*a, 0);
        // A time equal to e maps to column `width`, one past the buffer, so the end is clamped; a
        // segment that begins exactly at e then fills nothing.
        const int to = std::min(*b, width - 1);
        const std::uint8_t v = std::uint8_t(std::clamp(seg.Speed, 0, 255));
        for (int c = from; c <= to; ++c) {
            std::uint8_t &col = columns[std::size_t(c)];
            // A slower segment that comes later does not lower a shared column, so a short peak
            // stays visible next to it when many segments fall together.
            if (col == NoData || col < v)
                col = v;
        }
    }
}

// Integer arithmetic that rounds down: value 80 on a scale of 100 in a plot 400 high gives 320.
// Missing data lies on the baseline just like speed 0.
int ColumnHeight(std::uint8_t value, int plotHeight, std::uint8_t scaleMax)
{
    if (value == NoData || scaleMax == 0)
        return 0;
    return plotHeight * value / scaleMax;
}

// Both segment ends are inclusive, so a time on a shared border belongs to the earlier segment.
// From there the run grows both ways while the speed is at least that of the hit: for 50, 80, 90,
// 70 with the hit on 80 it covers the 80 and the 90.
std::optional<Hit> HitTest(const Segments &segments, TDateTime x)
{
    const auto it = std::find_if(segments.begin(), segments.end(),
                                 [x](const auto &s) { return s.Start <= x && x <= s.Ende; });
    if (it == segments.end())
        return std::nullopt;
    Hit hit;
    hit.Speed = it->Speed;
    hit.SegmentDuration = it->Ende - it->Start;
    // Starts at the hit itself and so counts its own duration; the forward loop begins one later
    // to avoid adding it twice. The check for begin() must come before the decrement.
    for (auto b = it;; --b) {
        if (b->Speed < hit.Speed)
            break;
        hit.RunDuration += b->Ende - b->Start;
        if (b == segments.begin())
            break;
    }
    for (auto f = it + 1; f != segments.end() && f->Speed >= hit.Speed; ++f)
        hit.RunDuration += f->Ende - f->Start;
    return hit;
}

// Walks back from the last segment through three states. A range results only once a driving
// segment is found before the standstill, so data that begin with the stop give none, nor does a t
// >= 0 that lies in no segment.
std::optional<std::pair<TDateTime, TDateTime>> LastStopRange(const Segments &segments, TDateTime t)
{
    if (segments.empty())
        return std::nullopt;
    const TDateTime first = segments.front().Start;
    const TDateTime last = segments.back().Ende;
    enum { Seeking, BeforeStop, InStop } state = t >= 0 ? Seeking : BeforeStop;
    TDateTime stopStart = 0;
    for (auto i = segments.size(); i-- > 0;) {
        const auto &s = segments[i];
        switch (state) {
        case Seeking:
            // The segment containing t only ends the search for t; the stop is looked for from the
            // segment before it, which lets repeated calls step further back.
            if (s.Start <= t && t <= s.Ende)
                state = BeforeStop;
            break;
        case BeforeStop:
            if (IsStop(s.Speed)) {
                stopStart = s.Start;
                state = InStop;
            }
            break;
        case InStop:
            if (IsStop(s.Speed)) {
                // Adjoining standing segments belong to one stop, whose begin moves back with each
                // of them.
                stopStart = s.Start;
            } else {
                const TDateTime m = s.Ende;
                // If there is a gap before the stop, the range reaches back to the end of the
                // driving segment. With driving that ended 60 s before the stop, it starts 60 s
                // before instead of 45.
                const TDateTime begin = std::min(stopStart - 45 * OneSecond, m);
                const TDateTime end = stopStart + 5 * OneSecond;
                return std::make_pair(std::max(first, begin), std::min(last, end));
            }
            break;
        }
    }
    return std::nullopt;
}

// The picture follows the mouse: dragging 100 columns to the right in a plot 400 wide that shows 4
// hours moves the range one hour earlier.
std::pair<TDateTime, TDateTime> PanRange(const Segments &segments, TDateTime viewStart,
                                         TDateTime viewEnd, int anchor, int current, int plotWidth)
{
    const TDateTime span = viewEnd - viewStart;
    const TDateTime shift = plotWidth > 0 ? (anchor - current) * span / plotWidth : 0;
    std::pair<TDateTime, TDateTime> r{viewStart + shift, viewEnd + shift};
    if (segments.empty())
        return r;
    // The left bound is tested first and wins when the span is longer than the data.
    if (segments.front().Start > r.first)
        r = {segments.front().Start, segments.front().Start + span};
    else if (segments.back().Ende < r.second)
        r = {segments.back().Ende - span, segments.back().Ende};
    return r;
}

// The limits are one minute, one hour and one day, each belonging to the coarser side: 30 minutes
// give Min, 90 minutes give Std.
TSpeedViewerClass_SkalaTypen TimeLevel(TDateTime span)
{
    if (span < 1.0 / 1440)
        return TSpeedViewerClass_SkalaTypen::Sek;
    if (span < 1.0 / 24)
        return TSpeedViewerClass_SkalaTypen::Min;
    if (span < 1.0)
        return TSpeedViewerClass_SkalaTypen::Std;
    return TSpeedViewerClass_SkalaTypen::Tag;
}

// Runs through all levels from days down to the chosen one, so a midnight gets a tick for each
// level on the same column. Text goes only to the chosen level and the one directly above it.
std::vector<TimeTick> TimeTicks(TDateTime start, TDateTime end, int plotLeft, int plotWidth)
{
    std::vector<TimeTick> ticks;
    const TDateTime d = end - start;
    if (!(d > 0) || plotWidth <= 0)
        return ticks;
    const auto chosen = TimeLevel(d);
    const TTimeReal g = DateTimeToTimeReal(start);
    const TTimeReal h = DateTimeToTimeReal(end);
    const int chosenIndex = int(chosen);
    int skip = 1;
    {
        const std::int64_t q = Levels[chosenIndex].Step;
        // Pixels per step of the chosen level. Twelve hours over 600 columns give 3600 * 600 /
        // 43200 = 50, so every hour is labelled; twenty hours give 30 and every second one. When
        // both ends fall into the same second, 1000 stands in and avoids a division by zero.
        const std::int64_t p = h > g ? q * plotWidth / std::int64_t(h - g) : 1000;
        if (p > 30)
            skip = 1;
        else if (p > 20)
            skip = 2;
        else
            skip = chosen == TSpeedViewerClass_SkalaTypen::Std ? 3 : 5;
    }
    for (int level = 0; level <= chosenIndex; ++level) {
        const TTimeReal q = Levels[level].Step;
        // Begins at the last whole step at or before the range, which keeps ticks on round values
        // however the view is shifted.
        for (std::uint64_t t = g - g % q; t <= h; t += q) {
            if (t < g)
                continue;
            const int x =
                int(std::trunc((TimeRealToDateTime(TTimeReal(t)) - start) * plotWidth / d)) +
                plotLeft;
            if (x < plotLeft)
                continue;
            TimeTick tick;
            tick.Level = TSpeedViewerClass_SkalaTypen(level);
            tick.X = x;
            if (level == chosenIndex) {
                unsigned part = 0;
                switch (chosen) {
                case TSpeedViewerClass_SkalaTypen::Std:
                    part = unsigned(t / 3600 % 24);
                    break;
                case TSpeedViewerClass_SkalaTypen::Min:
                    part = unsigned(t / 60 % 60);
                    break;
                case TSpeedViewerClass_SkalaTypen::Sek:
                    part = unsigned(t % 60);
                    break;
                case TSpeedViewerClass_SkalaTypen::Tag:
                    break;
                }
                // Tests the clock value, not a running index, so labels stay on 0, 5, 10 and do
                // not jump while panning. Days are labelled without gaps.
                if (chosen == TSpeedViewerClass_SkalaTypen::Tag || part % unsigned(skip) == 0) {
                    tick.Row = 0;
                    tick.Text = LabelText(chosen, 0, TTimeReal(t));
                }
            } else if (level == chosenIndex - 1) {
                tick.Row = 1;
                tick.Text = LabelText(chosen, 1, TTimeReal(t));
            }
            ticks.push_back(tick);
        }
    }
    return ticks;
}

static int TickLength(TSpeedViewerClass_SkalaTypen level, bool printing, int plotHeight)
{
    const auto &row = Levels[int(level)];
    return printing ? plotHeight * row.PaperPerMille / 1000 : row.ScreenTick;
}

} // namespace speedviewer

using namespace speedviewer;

SpeedViewerCore::SpeedViewerCore() = default;

// Appends without sorting or repainting.
void SpeedViewerCore::AddSample(std::int32_t speed, TDateTime start, TDateTime ende)
{
    m_samples.push_back({start, ende, speed});
}

// Stored zoom ranges refer to the old data and go with it. The view range stays as it was, but
// Paint draws no diagram without samples.
void SpeedViewerCore::ClearSamples()
{
    m_samples.clear();
    m_history.clear();
}

// The width is one less than QRect::width(); TimeAtColumn and Paint use the same difference, so
// curve, mouse and axis agree.
void SpeedViewerCore::Rasterise(TDateTime s, TDateTime e)
{
    speedviewer::Rasterise(m_samples, s, e, m_plot.right() - m_plot.left(), m_columns);
}

// Leaves the zoom history alone; a caller that wants a way back stores the old range first, as
// MouseUp does.
void SpeedViewerCore::SetRange(TDateTime start, TDateTime ende)
{
    Rasterise(start, ende);
    m_viewStart = start;
    m_viewEnd = ende;
    m_scaleMax = ScaleMax(m_samples, m_speedLimit);
    Invalidate();
}

void SpeedViewerCore::ShowAll()
{
    if (m_samples.empty())
        return;
    SetRange(m_samples.front().Start, m_samples.back().Ende);
}

// Without a stop the view stays unchanged.
void SpeedViewerCore::ShowLastStop(TDateTime t)
{
    if (const auto r = LastStopRange(m_samples, t))
        SetRange(r->first, r->second);
}

// The limit takes part in the scale so that its line stays inside the plot: 120 above speeds of at
// most 90 gives a scale of 130. Columns hold speeds, not heights, so they need no new rasterising.
void SpeedViewerCore::SetSpeedLimit(std::uint8_t kmh)
{
    m_speedLimit = kmh;
    m_scaleMax = ScaleMax(m_samples, m_speedLimit);
    Invalidate();
}

// The buffer has one entry per plot column, so a new plot width needs a new buffer for the same
// range.
void SpeedViewerCore::Resize(const QRect &page, bool printing)
{
    m_page = page;
    m_printing = printing;
    m_plot = PlotRect(page, printing);
    Rasterise(m_viewStart, m_viewEnd);
}

// The inverse of the mapping in Rasterise: with one hour over 600 columns, 150 columns from the
// left edge is 15 minutes after the view's begin.
TDateTime SpeedViewerCore::TimeAtColumn(int x) const
{
    const int w = m_plot.right() - m_plot.left();
    return w > 0 ? m_viewStart + (x - m_plot.left()) * (m_viewEnd - m_viewStart) / w : m_viewStart;
}

// A gesture can start only inside the plot; mode 0 pans, any other mode selects a zoom range.
void SpeedViewerCore::MouseDown(int x, int y)
{
    if (!m_plot.contains(x, y))
        return;
    m_anchorX = m_currentX = x;
    if (m_mouseMode == 0) {
        m_panning = true;
        // Zero means that the mouse has not moved yet; Paint and MouseUp then keep using the view
        // range.
        m_panStart = m_panEnd = 0;
    } else {
        m_zoomSelecting = true;
    }
}

// First reports the segment under the mouse, with or without a gesture, then carries on a running
// zoom or pan.
void SpeedViewerCore::MouseMove(int x, int y)
{
    const bool validRange = m_viewStart > 0 && m_viewEnd > 0;
    if (m_plot.contains(x, y) && validRange) {
        const TDateTime t = TimeAtColumn(x);
        if (const auto hit = HitTest(m_samples, t)) {
            TSpeedViewerInfo info;
            info.Kind = 1;
            info.Value1 = hit->RunDuration;
            info.Value2 = hit->SegmentDuration;
            info.Value3 = t;
            info.Speed = hit->Speed;
            Info(info);
        }
    }
    if (!m_zoomSelecting && !m_panning)
        return;
    // Clamped, so a drag that leaves the plot goes on at its edge.
    m_currentX = std::clamp(x, m_plot.left(), m_plot.right());
    if (m_zoomSelecting && validRange) {
        TSpeedViewerInfo info;
        info.Value1 = TimeAtColumn(std::min(m_anchorX, m_currentX));
        info.Value2 = TimeAtColumn(std::max(m_anchorX, m_currentX));
        Info(info);
    } else if (m_panning && !m_samples.empty()) {
        // Computed from the view range as it was at the mouse press, so successive moves do not
        // add up.
        const auto r = PanRange(m_samples, m_viewStart, m_viewEnd, m_anchorX, m_currentX,
                                m_plot.right() - m_plot.left());
        m_panStart = r.first;
        m_panEnd = r.second;
        Rasterise(m_panStart, m_panEnd);
    }
    Invalidate();
}

void SpeedViewerCore::MouseUp(int /*x*/, int /*y*/)
{
    const bool gesture = m_zoomSelecting || m_panning;
    if (m_zoomSelecting && m_viewStart > 0 && m_viewEnd > 0) {
        const int a = std::min(m_anchorX, m_currentX);
        const int b = std::max(m_anchorX, m_currentX);
        // Less than two columns counts as a click, and a selection of one second or less is
        // ignored too.
        if (b - a >= 2) {
            const TDateTime t1 = TimeAtColumn(a);
            const TDateTime t2 = TimeAtColumn(b);
            if (t2 - t1 > OneSecond) {
                m_history.emplace_back(m_viewStart, m_viewEnd);
                // Cleared before SetRange, so that a repaint it causes no longer draws the
                // selection and reports the new range.
                m_zoomSelecting = false;
                SetRange(t1, t2);
            }
        }
        m_anchorX = m_currentX = 0;
    } else if (m_panning) {
        // Adopts the panned range only if the mouse has moved; panning leaves no entry in the
        // history.
        if (m_panStart > 0 && m_panEnd > 0) {
            m_viewStart = m_panStart;
            m_viewEnd = m_panEnd;
        }
        Rasterise(m_viewStart, m_viewEnd);
        m_panStart = m_panEnd = 0;
    }
    m_zoomSelecting = false;
    m_panning = false;
    if (gesture)
        Invalidate();
}

// Needs a range with both ends above 0 and a plot with some area; otherwise at most the background
// is drawn.
void SpeedViewerCore::Paint(QPainter &painter, const QColor &background)
{
    if (!m_printing)
        painter.fillRect(m_page, background);
    if (m_samples.empty() || m_scaleMax == 0 || !(m_viewStart > 0) || !(m_viewEnd > 0))
        return;
    const QRect &plot = m_plot;
    const int w = plot.right() - plot.left();
    const int h = plot.bottom() - plot.top();
    if (w <= 0 || h <= 0)
        return;
    painter.save();
    const int penWidth = m_printing ? 3 : 1;
    const QPen curvePen(Qt::red, penWidth);
    const QPen limitPen(Qt::blue, penWidth);
    const QPen axisPen(Qt::black, penWidth);

    if (m_zoomSelecting)
        PaintZoomSelection(painter, plot, m_anchorX, m_currentX);
    // While panning, the columns already hold the shifted range, so axis and report must use it
    // too.
    const bool panRange = m_panning && m_panStart > 0 && m_panEnd > 0;
    const TDateTime start = panRange ? m_panStart : m_viewStart;
    const TDateTime end = panRange ? m_panEnd : m_viewEnd;

    // Limit line and axes.
    painter.setPen(limitPen);
    const int yLimit = plot.bottom() - h * m_speedLimit / m_scaleMax;
    painter.drawLine(plot.left(), yLimit, plot.right(), yLimit);
    painter.setPen(axisPen);
    painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());

    // Speed scale, from the bottom up; a label that would overlap the one below is left out.
    painter.setFont(LabelFont);
    const QFontMetrics fm(painter.font(), painter.device());
    const int th = fm.height();
    VerticalAxisLabels speeds(painter, plot,
                              m_printing ? plot.left() - w * 4 / 1000 : plot.left() - 3);
    for (int v = 0; v <= m_scaleMax; v += 10)
        speeds.Tick(plot.bottom() - h * v / m_scaleMax, QString::number(v));
    speeds.Caption(TranslateText(QStringLiteral("Geschwindigkeit")));

    // Time axis.
    const auto level = TimeLevel(end - start);
    // Right edge of the last label per level, since the two rows may overlap horizontally; INT_MIN
    // lets the first label through.
    int lastRight[4] = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    for (const TimeTick &tick : TimeTicks(start, end, plot.left(), w)) {
        const int len = TickLength(tick.Level, m_printing, h);
        painter.drawLine(tick.X, plot.bottom(), tick.X, plot.bottom() + len);
        if (tick.Row < 0)
            continue;
        const int tw = fm.horizontalAdvance(tick.Text);
        const int left = tick.X - tw / 2;
        int &right = lastRight[int(tick.Level)];
        if (left <= right)
            continue;
        const int top = plot.bottom() + len + 1 + (tick.Row == 1 ? th - 2 : 0);
        painter.drawText(QRect(left, top, tw, th), Qt::AlignCenter, tick.Text);
        right = left + tw;
    }
    {
        static const char *const captions[] = {"Tag", "Std", "Min", "Sek"};
        const QString unit = TranslateText(QString::fromLatin1(captions[int(level)]));
        painter.drawText(
            QRect(plot.right() + 2, plot.bottom() - th / 2, fm.horizontalAdvance(unit), th),
            Qt::AlignLeft | Qt::AlignVCenter, unit);
    }
    // During a selection MouseMove reports the selected range, which this report would overwrite.
    if (!m_zoomSelecting) {
        TSpeedViewerInfo info;
        info.Value1 = start;
        info.Value2 = end;
        Info(info);
    }

    // The curve: a step line through the columns whose height changes.
    painter.setPen(curvePen);
    if (!m_columns.empty()) {
        const auto height = [&](int i) {
            return ColumnHeight(m_columns[std::size_t(i)], h, m_scaleMax);
        };
        // Draws a horizontal line up to each column where the height changes and then a vertical
        // one. Heights 0, 0, 5, 5 give a line to column 2, a rise of 5 and a line to the right
        // edge. The -1 keeps the curve one pixel above the axis.
        int prev = height(0);
        QPoint at(plot.left(), plot.bottom() - prev - 1);
        const int n = int(m_columns.size());
        for (int i = 1; i <= n - 2; ++i) {
            const int cur = height(i);
            if (cur == prev)
                continue;
            const QPoint corner(plot.left() + i, plot.bottom() - prev - 1);
            const QPoint next(plot.left() + i, plot.bottom() - cur - 1);
            painter.drawLine(at, corner);
            painter.drawLine(corner, next);
            at = next;
            prev = cur;
        }
        const QPoint corner(plot.right(), plot.bottom() - prev - 1);
        painter.drawLine(at, corner);
        // The last column is left out of the loop and joined here, at the plot's right edge.
        const int lastH = height(n - 1);
        if (lastH != prev)
            painter.drawLine(corner, QPoint(plot.right(), plot.bottom() - lastH - 1));
    }
    painter.restore();
}
