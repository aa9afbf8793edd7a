/*
 * Turns speed segments into a curve of driving time over distance, both counted backwards from the
 * end of the data, in hundredths of a second and centimetres. Adding segments only marks the list
 * dirty; Compute then works out distances and times once, before a range is shown. Rasterise
 * reduces the range to one time value per pixel column, and Paint draws those columns with axes
 * fitted to the same range. Mouse gestures keep their state between press and release and change
 * the range or the zero position. The free functions hold no state; the class keeps it all.
 */
#include "upcrashviewer_core.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "upspeedviewer_core.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace crashviewer {

namespace {

// Step is in hundredths of a second, so 6000 is one minute; Detail is handed on to FormatSekunden.
// The table has to stay in falling order, because TimeStepRow stops at the first step that gives
// too many labels.
struct StepRow
{
    std::uint32_t Step;
    std::uint8_t Detail;
};
// 1 day, 12 h, 6 h, 3 h, 1 h, 30 min, 15 min, 1 min, 30 s, 15 s, 1 s.
constexpr StepRow StepTable[] = {{8640000, 1}, {4320000, 2}, {2160000, 2}, {1080000, 2},
                                 {360000, 2},  {180000, 3},  {90000, 3},   {6000, 3},
                                 {3000, 0},    {1500, 0},    {100, 0}};

// Interpolates linearly over distance, even within an accelerating segment. With 200 hundredths
// over 1000 cm, 250 cm from the end gives 50 more than TimeEnd. The check for equal ends keeps
// MulDiv's -1 for a zero divisor out of the sum.
std::int64_t SegmentTimeAt(const THCrashViewerClass_SpeedInfo &s, std::int64_t d)
{
    if (s.DistStart == s.DistEnd)
        return s.TimeEnd;
    return s.TimeEnd + MulDiv(s.TimeStart - s.TimeEnd, d - s.DistEnd, s.DistStart - s.DistEnd);
}

// From a step of 1 km on, the label is whole kilometres. Below that it is metres within the
// kilometre: 123400 cm is 1234 m and gives "234", and the kilometres appear separately as KmText.
QString DistanceLabel(std::int64_t v, std::int64_t step)
{
    if (step > 99999)
        return QString::number(v / 100000);
    return QString::number((v / 100) % 1000);
}

} // namespace

// Computes a * b / c with a 128-bit product, so large distances times pixel widths cannot overflow
// on the way. 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. A zero divisor returns -1, which looks
// like a real result, so check it beforehand.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0)
        return -1;
    const __int128 p = __int128(a) * b;
    __int128 q = p / c;
    const __int128 r = p % c;
    // Round half away from zero.
    if (r != 0 && 2 * (r < 0 ? -r : r) >= (c < 0 ? -__int128(c) : __int128(c)))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    return std::int64_t(q);
}

QRect PlotRect(const QRect &page, bool printing)
{
    if (printing)
        return speedviewer::PlotRect(page, true);
    return QRect(QPoint(page.left() + 50, page.top() + 5),
                 QPoint(page.right() - 40, page.bottom() - 30));
}

// Walks from the newest segment to the oldest, with `r` and `s` as the distance and time already
// covered up to the end of the data. The list must therefore be in time order. 36 km/h held for 10
// s is 1000 cm/s over 1000 hundredths, so d is 10000 cm, and the segment before it ends at 10000.
void ComputeDistances(Segments &segments)
{
    std::int64_t r = 0;
    std::int64_t s = 0;
    for (auto i = segments.size(); i-- > 0;) {
        auto &seg = segments[i];
        // A day has 8640000 hundredths of a second; the added 0.5 rounds. The speeds become whole
        // cm/s, cut off: 50 km/h gives 1388. Their difference divided by hundredths of a second
        // comes out directly in m/s².
        const std::int64_t dur = std::int64_t(std::trunc((seg.Ende - seg.Start) * 8640000 + 0.5));
        const std::int64_t vb = std::int64_t(std::trunc(seg.SpeedStart * 100000.0 / 3600));
        const std::int64_t ve = std::int64_t(std::trunc(seg.SpeedEnd * 100000.0 / 3600));
        // A segment of no duration has no acceleration (and covers no distance below).
        seg.Acceleration = dur != 0 ? double(ve - vb) / double(dur) : 0;
        const std::int64_t d = (vb + ve) * dur / 2 / 100;
        if (d != 0 && dur > 0) {
            seg.Distance = std::int32_t(d);
            seg.DistEnd = r;
            seg.DistStart = r + d;
            seg.TimeEnd = std::int32_t(s);
            seg.TimeStart = std::int32_t(s + dur);
            r += d;
            s += dur;
        } else {
            // Standing segments are dropped together with their time, so the time axis counts
            // driving time only. Erasing is fine in this loop because it shifts only entries that
            // were already handled.
            segments.erase(segments.begin() + std::ptrdiff_t(i));
        }
    }
}

// Searches from the newest segment, so on a shared boundary the later one decides. A distance
// outside the data gives 0, the same as the end of the data.
std::int64_t TimeAt(const Segments &segments, std::int64_t d)
{
    for (auto i = segments.size(); i-- > 0;) {
        const auto &s = segments[i];
        if (s.DistEnd <= d && d <= s.DistStart)
            return SegmentTimeAt(s, d);
    }
    return 0;
}

// Finds the clock time at distance `d`, unlike TimeAt, which gives driving time. Speed and
// acceleration are taken from the segment, the speed being the one at its start. Outside the data
// the Point keeps its defaults.
Point PointAt(const Segments &segments, std::int64_t d)
{
    Point p;
    for (auto i = segments.size(); i-- > 0;) {
        const auto &s = segments[i];
        if (!(s.DistEnd <= d && d <= s.DistStart))
            continue;
        // Solves h = v*t + a*t²/2 in metres and seconds as t = 2h / (v + sqrt(v² + 2ah)), a form
        // that does not divide by `a`. With v = 10, a = -2 and h = 16 the root is 6 and t is 2 s.
        // The root's argument is held at 0 or above because the rounded inputs can push it
        // slightly below.
        const double h = double(s.DistStart - d) / 100;
        const double vb = s.SpeedStart * 1000.0 / 3600;
        const double a = s.Acceleration;
        const double disc = vb * vb + 2 * a * h;
        const double denom = vb + std::sqrt(std::max(disc, 0.0));
        // Constant speed takes the linear branch. So does the very start of a segment that begins
        // at standstill, where `denom` is 0 and the result is s.Start.
        if (a != 0 && denom > 0) {
            p.Moment = s.Start + 2 * h / denom / 86400;
        } else {
            p.Moment = s.DistStart != s.DistEnd
                           ? s.Start + (s.Ende - s.Start) * double(s.DistStart - d) /
                                           double(s.DistStart - s.DistEnd)
                           : s.Start;
        }
        p.Speed = s.SpeedStart;
        p.Acceleration = a;
        return p;
    }
    return p;
}

// Fills one value per pixel column: the time between that place and `zeroTime`. Columns without a
// segment stay NoData. If nothing falls into the range, timeMin stays NoData and timeMax 0, which
// callers recognise by timeMax < timeMin.
void Rasterise(const Segments &segments, std::int64_t min, std::int64_t max, int width,
               std::int64_t zeroTime, std::vector<std::uint32_t> &columns, std::uint32_t &timeMin,
               std::uint32_t &timeMax)
{
    columns.assign(std::size_t(std::max(width, 0)), NoData);
    timeMin = NoData;
    timeMax = 0;
    if (width <= 0 || max <= min)
        return;
    for (const auto &s : segments) {
        std::int64_t p = 0;
        std::int64_t q = 0;
        std::int64_t tp = 0;
        std::int64_t tq = 0;
        // `p` belongs to the segment's end, nearer to the end of the data, and `q` to its start.
        // Both count pixels from the `min` side.
        const bool hasP = min <= s.DistEnd && s.DistEnd <= max;
        const bool hasQ = min <= s.DistStart && s.DistStart <= max;
        if (hasP) {
            p = MulDiv(s.DistEnd - min, width, max - min);
            tp = s.TimeEnd;
        }
        if (hasQ) {
            q = MulDiv(s.DistStart - min, width, max - min);
            tq = s.TimeStart;
        }
        // A segment that sticks out of the range is cut at the border and gets the interpolated
        // time there; using its real end time would bend the slope.
        if (hasP && !hasQ) {
            q = width - 1;
            tq = SegmentTimeAt(s, max);
        } else if (!hasP && hasQ) {
            p = 0;
            tp = SegmentTimeAt(s, min);
        } else if (!hasP && !hasQ) {
            // Both ends outside means either that the segment covers the whole view, as after a
            // deep zoom, or that it misses the view and is skipped.
            if (s.DistEnd < min && s.DistStart > max) {
                p = 0;
                q = width - 1;
                tp = SegmentTimeAt(s, min);
                tq = SegmentTimeAt(s, max);
            } else {
                continue;
            }
        }
        // A distance at the range's maximum maps onto column `width`, one past the plot.
        const std::int64_t from = std::clamp<std::int64_t>(p, 0, width - 1);
        const std::int64_t to = std::clamp<std::int64_t>(q, 0, width - 1);
        for (std::int64_t c = from; c <= to; ++c) {
            std::int64_t v = q == p ? tp : tp + MulDiv(tq - tp, c - p, q - p);
            // Times on both sides of the zero position count as positive, so the curve falls to
            // the zero position and rises again behind it. The cap below NoData keeps a huge value
            // from reading as a gap.
            v = std::llabs(v - zeroTime);
            const std::uint32_t value = std::uint32_t(std::min<std::int64_t>(v, NoData - 1));
            timeMin = std::min(timeMin, value);
            timeMax = std::max(timeMax, value);
            // Mirrored, because distance grows to the left. In a range of 0 to 1000 on 100
            // columns, a segment from 200 to 400 has p = 20 and q = 40 and fills columns 79 down
            // to 59.
            columns[std::size_t(width - 1 - c)] = value;
        }
    }
}

// Scales a value into the plot: 300 between 100 and 500 on a height of 200 gives 100. A gap has
// height 0 and so lies on the base line.
int ColumnHeight(std::uint32_t value, int plotHeight, std::uint32_t timeMin, std::uint32_t timeMax)
{
    if (value == NoData)
        return 0;
    if (value > timeMax)
        return plotHeight;
    if (value >= timeMin && timeMax > timeMin)
        return int(MulDiv(value - timeMin, plotHeight, std::int64_t(timeMax) - timeMin));
    return 0;
}

// Picks the finest step that still gives fewer labels than `rows`. For a span of 20000 and 10
// rows, 3000 gives 6 and fits, 1500 gives 13 and ends the search, so the row is 8. Row 0 is the
// result even when its labels do not fit.
int TimeStepRow(std::uint32_t timeMin, std::uint32_t timeMax, int rows)
{
    int row = 0;
    const std::uint32_t span = timeMax > timeMin ? timeMax - timeMin : 0;
    for (int i = 0; i < int(std::size(StepTable)); ++i) {
        if (std::int64_t(span / StepTable[i].Step) < rows)
            row = i;
        else
            break;
    }
    return row;
}

std::pair<std::uint32_t, std::uint8_t> TimeStep(int row)
{
    const auto &r = StepTable[std::clamp(row, 0, int(std::size(StepTable)) - 1)];
    return {r.Step, r.Detail};
}

// Works in distances relative to the zero position, so labels on its near side are negative. A
// range or plot without width returns an empty scale. The text width comes in as a function, so
// the same code serves screen and printer fonts.
DistanceScale MakeDistanceScale(std::int64_t min, std::int64_t max, std::int64_t zero, int plotLeft,
                                int plotRight, const std::function<int(const QString &)> &textWidth)
{
    DistanceScale scale;
    const std::int64_t a = min - zero;
    const std::int64_t b = max - zero;
    const std::int64_t span = max - min;
    const int w = plotRight - plotLeft;
    if (span <= 0 || w <= 0)
        return scale;
    // The factor alternates between 5 and 2, giving 1, 5, 10, 50, 100 m and so on. For 1 km on 500
    // pixels with labels 20 wide, 22 fit; steps of 10 m make 100 labels, steps of 50 m make 20, so
    // 50 m is taken.
    std::int64_t step = 100;
    std::int64_t factor = 5;
    for (;;) {
        const int longest =
            std::max(textWidth(DistanceLabel(a, step)), textWidth(DistanceLabel(b, step)));
        const int fit = w / (longest + 2);
        // The step always grows; once it is wider than the whole span it cannot grow usefully.
        if (span / step < fit || step > span)
            break;
        step *= factor;
        factor = 10 / factor;
    }
    scale.Step = step;
    // Finds the first multiple of the step inside the range. Integer division cuts towards zero,
    // so with a step of 100, -250 already gives -200, while 250 gives 200 and needs one more step.
    std::int64_t v = a / step * step;
    if (v < a)
        v += step;
    for (; v <= b; v += step) {
        const int x = plotRight - int(MulDiv(v - a, w, span));
        if (x < plotLeft)
            continue;
        DistanceTick t;
        t.Value = v;
        t.X = x;
        t.Text = DistanceLabel(v, step);
        if (step <= 50000 && v % 100000 == 0)
            t.KmText = QString::number(v / 100000);
        scale.Ticks.push_back(t);
    }
    // The unit text carries the step size: 500000 cm reads "5km" and 5000 cm reads "50m", while
    // steps of 1 km and 1 m show the bare unit.
    if (step > 99999) {
        const std::int64_t n = step / 100000;
        scale.Unit = n < 2 ? TranslateText(QStringLiteral("km"))
                           : QString::number(n) + TranslateText(QStringLiteral("km"));
    } else if (step < 101) {
        scale.Unit = TranslateText(QStringLiteral("m"));
    } else {
        scale.Unit = QString::number(step / 100) + TranslateText(QStringLiteral("m"));
    }
    return scale;
}

} // namespace crashviewer

using namespace crashviewer;

// The zoom history goes too, since its ranges refer to the old data. The current range stays, but
// Paint draws no diagram while the list is empty.
void CrashViewerCore::ClearSegments()
{
    m_segments.clear();
    m_history.clear();
    m_dirty = false;
}

// Segments have to arrive in time order, since distances are summed from the back of the list. A
// speed of 255 is stored as 0. Nothing is repainted until a range is set, for example by ShowAll.
void CrashViewerCore::AddSegment(std::int32_t speedStart, std::int32_t speedEnd, TDateTime begin,
                                 TDateTime ende)
{
    THCrashViewerClass_SpeedInfo s;
    s.Start = begin;
    s.Ende = ende;
    s.SpeedStart = speedStart == 255 ? 0 : speedStart;
    s.SpeedEnd = speedEnd == 255 ? 0 : speedEnd;
    m_segments.push_back(s);
    m_dirty = true;
}

// Across a gap of more than one and a half intervals the old speed is held and changes only in the
// last interval. With an interval of 1 s, 10 s from 50 to 30 become 9 s at 50 and 1 s of braking;
// one long ramp would give a different distance.
void CrashViewerCore::AddInterpolated(std::int32_t speedStart, std::int32_t speedEnd,
                                      TDateTime begin, TDateTime ende, TDateTime interval)
{
    if (ende - begin > 1.5 * interval) {
        AddSegment(speedStart, speedStart, begin, ende - interval);
        AddSegment(speedStart, speedEnd, ende - interval, ende);
    } else {
        AddSegment(speedStart, speedEnd, begin, ende);
    }
}

void CrashViewerCore::Compute()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    ComputeDistances(m_segments);
}

const crashviewer::Segments &CrashViewerCore::Segments()
{
    Compute();
    return m_segments;
}

void CrashViewerCore::ShowAll()
{
    Compute();
    if (!m_segments.empty())
        SetRange(m_segments.back().DistEnd, m_segments.front().DistStart);
}

// Leaves the view range alone, so panning can preview another range without committing to it.
void CrashViewerCore::Rasterise(std::int64_t min, std::int64_t max)
{
    crashviewer::Rasterise(m_segments, min, max, m_plot.right() - m_plot.left(), m_zeroTime,
                           m_columns, m_timeMin, m_timeMax);
}

void CrashViewerCore::SetRange(std::int64_t min, std::int64_t max)
{
    Compute();
    Rasterise(min, max);
    m_viewMin = min;
    m_viewMax = max;
    // Keeps a time span of at least 2 hundredths even for a nearly flat curve, as Paint draws time
    // labels only for a positive span.
    if (m_timeMax < m_timeMin || m_timeMax - m_timeMin < 2)
        m_timeMax = m_timeMin + 2;
    Invalidate();
}

void CrashViewerCore::ZoomToTimes(TDateTime begin, TDateTime ende)
{
    Compute();
    // Both lookups share `i`, so the search for `ende` continues where `begin` stopped; `begin`
    // must not be the later one. A time in a dropped standstill moves to the start of the next
    // segment, and one after the last segment gives 0.
    std::size_t i = 0;
    const auto distanceAt = [this, &i](TDateTime t) -> std::int64_t {
        for (; i < m_segments.size(); ++i) {
            const auto &s = m_segments[i];
            if (s.Start <= t && t <= s.Ende) {
                if (s.Ende == s.Start)
                    return s.DistEnd;
                return std::int64_t(
                    std::trunc((s.Ende - t) * double(s.DistStart - s.DistEnd) / (s.Ende - s.Start) +
                               double(s.DistEnd)));
            }
            if (s.Start > t)
                return s.DistStart;
        }
        return 0;
    };
    const std::int64_t d1 = distanceAt(begin);
    const std::int64_t d2 = distanceAt(ende);
    if (d1 == d2) {
        ShowAll();
        return;
    }
    // The end of the chosen period becomes the zero position. Its time has to be set before
    // SetRange, which rasterises relative to it.
    m_zeroDistance = d2;
    m_zeroTime = TimeAt(m_segments, d2);
    SetRange(d2, d1);
}

// The number of columns follows the plot width, so the unchanged range has to be rasterised again
// for each new size.
void CrashViewerCore::Resize(const QRect &page, bool printing)
{
    m_page = page;
    m_printing = printing;
    m_plot = PlotRect(page, printing);
    Rasterise(m_viewMin, m_viewMax);
    if (m_timeMax < m_timeMin || m_timeMax - m_timeMin < 2)
        m_timeMax = m_timeMin + 2;
}

// The left edge is the far end: in a view of 0 to 1000 on 100 pixels, 25 pixels from the left is
// 750.
std::int64_t CrashViewerCore::DistanceAtColumn(int x) const
{
    const int w = m_plot.right() - m_plot.left();
    return w > 0 ? m_viewMax - MulDiv(x - m_plot.left(), m_viewMax - m_viewMin, w) : m_viewMax;
}

void CrashViewerCore::MouseDown(int x, int y)
{
    if (!m_plot.contains(x, y))
        return;
    m_anchorX = m_currentX = x;
    switch (m_mouseMode) {
    case 0:
        m_panning = true;
        // A maximum of 0 marks a pan that has not moved yet, so a plain click leaves the view as
        // it is in MouseUp.
        m_panMin = m_panMax = 0;
        break;
    case 3:
        m_zeroSetting = true;
        m_tentativeZero = 0;
        break;
    default:
        m_zoomSelecting = true;
        break;
    }
}

void CrashViewerCore::MouseMove(int x, int y)
{
    const int w = m_plot.right() - m_plot.left();
    // Holding x inside the plot lets a drag go on past the edge; only the values under the mouse
    // depend on y as well.
    x = std::clamp(x, m_plot.left(), m_plot.right());
    const bool validView = m_viewMin >= 0 && m_viewMax > 0 && w > 0;
    if (validView && y >= m_plot.top() && y <= m_plot.bottom()) {
        const std::int64_t d = m_viewMax - (x - m_plot.left()) * (m_viewMax - m_viewMin) / w;
        const Point p = PointAt(m_segments, d);
        TCrashViewerInfo info;
        info.Kind = 1;
        info.Distance = std::int32_t((d - m_zeroDistance) / 100);
        info.Time = p.Moment;
        info.Speed = p.Speed;
        info.Acceleration = p.Acceleration;
        Info(info);
    }
    if (m_zeroSetting && validView) {
        m_tentativeZero = m_viewMin + MulDiv(w - (x - m_plot.left()), m_viewMax - m_viewMin, w);
        m_anchorX = m_currentX = x;
        m_zeroTime = TimeAt(m_segments, m_tentativeZero);
        Rasterise(m_viewMin, m_viewMax);
        Invalidate();
    } else if (m_zoomSelecting) {
        m_currentX = x;
        if (validView) {
            TCrashViewerInfo info;
            info.RangeFrom = std::int32_t(DistanceAtColumn(std::max(m_anchorX, m_currentX)) / 100);
            info.RangeTo = std::int32_t(DistanceAtColumn(std::min(m_anchorX, m_currentX)) / 100);
            Info(info);
        }
        Invalidate();
    } else if (m_panning && !m_segments.empty() && w > 0) {
        m_currentX = x;
        const std::int64_t span = m_viewMax - m_viewMin;
        // Moving right brings larger distances into view, so the curve follows the mouse: 10 of
        // 100 pixels on a view of 200 to 1200 previews 300 to 1300. At either end of the data the
        // preview stops and keeps its span.
        const std::int64_t shift = MulDiv(span, m_currentX - m_anchorX, w);
        m_panMin = m_viewMin + shift;
        m_panMax = m_viewMax + shift;
        const auto &last = m_segments.back();
        const auto &first = m_segments.front();
        if (last.DistEnd >= m_panMin) {
            m_panMin = last.DistEnd;
            m_panMax = last.DistEnd + span;
        } else if (first.DistStart < m_panMax) {
            m_panMin = first.DistStart - span;
            m_panMax = first.DistStart;
        }
        Rasterise(m_panMin, m_panMax);
        Invalidate();
    }
}

void CrashViewerCore::MouseUp(int /*x*/, int /*y*/)
{
    // Read before the flags are cleared, so a release without a gesture causes no repaint.
    const bool gesture = m_zoomSelecting || m_panning || m_zeroSetting;
    const int w = m_plot.right() - m_plot.left();
    if (m_zoomSelecting && m_viewMin >= 0 && m_viewMax > 0 && w > 0) {
        const int a = std::min(m_anchorX, m_currentX) - m_plot.left();
        const int b = std::max(m_anchorX, m_currentX) - m_plot.left();
        // A selection under 2 pixels counts as a click, and one of 3 cm or less is ignored. On a
        // view of 0 to 1000 over 100 pixels, dragging from 25 to 75 gives 250 to 750; the old
        // range is saved before SetRange overwrites it.
        if (b - a >= 2) {
            const std::int64_t span = m_viewMax - m_viewMin;
            const std::int64_t newMax = m_viewMax - a * span / w;
            const std::int64_t newMin = m_viewMax - b * span / w;
            if (newMax - newMin > 3) {
                m_history.emplace_back(m_viewMin, m_viewMax);
                SetRange(newMin, newMax);
            }
        }
        m_anchorX = m_currentX = 0;
    } else if (m_panning) {
        if (m_panMin >= 0 && m_panMax > 0) {
            m_viewMin = m_panMin;
            m_viewMax = m_panMax;
        }
        // Replaces the preview columns with those of the range that now applies, also when the pan
        // was not taken over.
        Rasterise(m_viewMin, m_viewMax);
        m_panMin = m_panMax = 0;
    } else if (m_zeroSetting) {
        m_zeroDistance = m_tentativeZero;
    }
    m_zoomSelecting = m_panning = m_zeroSetting = false;
    if (gesture)
        Invalidate();
}

void CrashViewerCore::Paint(QPainter &painter, const QColor &background)
{
    if (!m_printing)
        painter.fillRect(m_page, background);
    if (m_segments.empty() || m_timeMax == 0 || m_viewMin < 0 || m_viewMax <= 0)
        return;
    const QRect &plot = m_plot;
    const int w = plot.right() - plot.left();
    const int h = plot.bottom() - plot.top();
    if (w < 1 || h < 1)
        return;
    painter.save();
    const int penWidth = m_printing ? 3 : 1;
    const QPen curvePen(Qt::red, penWidth);
    const QPen axisPen(Qt::black, penWidth);
    const QPen zeroPen(Qt::cyan, penWidth);
    if (m_zoomSelecting)
        PaintZoomSelection(painter, plot, m_anchorX, m_currentX);
    // While panning, m_columns already holds the preview, so the distance axis has to use the same
    // range to match the curve.
    const bool pan = m_panning && m_panMin >= 0 && m_panMax > 0;
    const std::int64_t rangeMin = pan ? m_panMin : m_viewMin;
    const std::int64_t rangeMax = pan ? m_panMax : m_viewMax;
    const std::int64_t zero = m_zeroSetting ? m_tentativeZero : m_zeroDistance;

    painter.setPen(axisPen);
    painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());

    painter.setFont(LabelFont);
    const QFontMetrics fm(painter.font(), painter.device());
    const int th = fm.height();
    // Time labels on the vertical axis.
    const int rowHeight = fm.height() + 2;
    const int rows = h / std::max(rowHeight, 1);
    VerticalAxisLabels times(painter, plot,
                             m_printing ? plot.left() - int(MulDiv(w, 4, 1000)) : plot.left() - 3);
    if (m_timeMax > m_timeMin) {
        const auto [step, detail] = TimeStep(TimeStepRow(m_timeMin, m_timeMax, rows));
        // Rounds up to the first full step, 250 with a step of 100 giving 300. The 64-bit counter
        // can run past the largest 32-bit time without wrapping, so the loop ends.
        std::uint64_t v = (std::uint64_t(m_timeMin) + step - 1) / step * step;
        for (; v <= m_timeMax; v += step)
            times.Tick(plot.bottom() - int(MulDiv(h, std::int64_t(v) - m_timeMin,
                                                  std::int64_t(m_timeMax) - m_timeMin)),
                       FormatSekunden(std::uint32_t(v / 100), detail));
    }
    times.Caption(TranslateText(QStringLiteral("Zeit")));
    // Distance axis.
    const auto scale =
        MakeDistanceScale(rangeMin, rangeMax, zero, plot.left(), plot.right(),
                          [&fm](const QString &t) { return fm.horizontalAdvance(t); });
    const int tick = m_printing ? int(MulDiv(h, 4, 1000)) : 3;
    int zeroColumn = -1;
    for (const auto &t : scale.Ticks) {
        painter.drawLine(t.X, plot.bottom(), t.X, plot.bottom() + tick);
        if (t.Value == 0)
            zeroColumn = t.X;
        const int tw = fm.horizontalAdvance(t.Text);
        painter.drawText(QRect(t.X - tw / 2, plot.bottom() + tick, tw, th), Qt::AlignCenter,
                         t.Text);
        if (!t.KmText.isEmpty()) {
            const int kw = fm.horizontalAdvance(t.KmText);
            painter.drawText(QRect(t.X - kw / 2, plot.bottom() + tick + th + 2, kw, th),
                             Qt::AlignCenter, t.KmText);
        }
    }
    painter.drawText(
        QRect(plot.right() + 2, plot.bottom() - th / 2, fm.horizontalAdvance(scale.Unit), th),
        Qt::AlignLeft | Qt::AlignVCenter, scale.Unit);
    // Ticks are multiples of the step counted from the zero position, so one of them has the value
    // 0 whenever that position is in view.
    if (m_zeroSetting && zeroColumn >= 0) {
        painter.setPen(zeroPen);
        painter.drawLine(zeroColumn, plot.top(), zeroColumn, plot.bottom());
    }
    if (m_panning && m_panMin > 0 && m_panMax > 0) {
        TCrashViewerInfo info;
        info.RangeFrom = std::int32_t(m_panMin / 100);
        info.RangeTo = std::int32_t(m_panMax / 100);
        Info(info);
    } else if (!m_zoomSelecting) {
        TCrashViewerInfo info;
        info.RangeFrom = std::int32_t(m_viewMin / 100);
        info.RangeTo = std::int32_t(m_viewMax / 100);
        Info(info);
    }
    // The curve, from the right.
    painter.setPen(curvePen);
    const int n = int(m_columns.size());
    if (n > 0) {
        const auto height = [&](int c) {
            return ColumnHeight(m_columns[std::size_t(c)], h, m_timeMin, m_timeMax);
        };
        // Draws from right to left and adds a point only where the height changes, which saves a
        // line per pixel on flat stretches. The last line runs to column 0 at the left edge.
        QPoint at(plot.right(), plot.bottom() - height(n - 1) - 1);
        int prev = height(n - 1);
        for (int c = n - 2; c >= 1; --c) {
            const int cur = height(c);
            if (cur == prev)
                continue;
            const QPoint next(plot.left() + c, plot.bottom() - cur - 1);
            painter.drawLine(at, next);
            at = next;
            prev = cur;
        }
        painter.drawLine(at, QPoint(plot.left(), plot.bottom() - height(0) - 1));
    }
    painter.restore();
}
