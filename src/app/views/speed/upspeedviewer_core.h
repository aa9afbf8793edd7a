#pragma once

// The speed diagram without a window: segments of constant speed rasterised into one value per
// pixel column, the speed scale, the time-axis ticks, the hit test under the mouse, the last
// stop before a standstill, zoom history and panning, and one QPainter routine that draws the
// diagram on the screen, into a QImage or onto a printer page.

#include "diagram_viewer_core.h"
#include "tu_hlibTy.h"

#include <QFont>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QPagedPaintDevice;

/** One segment of constant speed of the speed diagram. */
struct THSpeedViewerClass_SpeedInfo
{
    TDateTime Start = 0;
    TDateTime Ende = 0;
    std::int32_t Speed = 0; ///< km/h; 255 means no valid speed
};

/** What the speed diagram reports: kind 0 the range shown, kind 1 the point under the mouse. */
struct TSpeedViewerInfo
{
    std::uint8_t Kind = 0;
    double Value1 = 0; ///< range begin, or the duration of the run around the point (days)
    double Value2 = 0; ///< range end, or the duration of the segment under the point (days)
    double Value3 = 0; ///< the time under the mouse
    std::int32_t Speed = 0;
};

/** The four tick levels of the time axis. */
enum class TSpeedViewerClass_SkalaTypen { Tag, Std, Min, Sek };

namespace speedviewer {

using Segments = std::vector<THSpeedViewerClass_SpeedInfo>;

constexpr std::uint8_t NoData = 255;
constexpr TDateTime OneSecond = 1.0 / 86400.0;

/** The plot inside a page: screen margins 5/30/40/20 px, on paper 10 % of each side. */
QRect PlotRect(const QRect &page, bool printing);

/** Top of the speed axis: the next multiple of 10 above the highest speed and the limit. */
std::uint8_t ScaleMax(const Segments &segments, std::uint8_t speedLimit);

/**
 * One speed per pixel column of a plot `width` wide for the range [s, e]: the highest speed of
 * the segments touching it, 255 where there is none. The buffer is as wide as the plot.
 */
void Rasterise(const Segments &segments, TDateTime s, TDateTime e, int width,
               std::vector<std::uint8_t> &columns);

/** Height of a column above the plot bottom: 0 without data. */
int ColumnHeight(std::uint8_t value, int plotHeight, std::uint8_t scaleMax);

/** The segment under a time, with its duration and the run that never fell below its speed. */
struct Hit
{
    std::int32_t Speed = 0;
    TDateTime SegmentDuration = 0;
    TDateTime RunDuration = 0;
};
std::optional<Hit> HitTest(const Segments &segments, TDateTime x);

/**
 * The range that shows the standstill before `t` (before the end of the data when t < 0):
 * 45 seconds before the stop to 5 seconds after it, within the data; none without a stop.
 */
std::optional<std::pair<TDateTime, TDateTime>> LastStopRange(const Segments &segments, TDateTime t);

/**
 * The range while dragging from column `anchor` to `current`; it stops at the first segment's
 * begin and the last segment's end and keeps the span.
 */
std::pair<TDateTime, TDateTime> PanRange(const Segments &segments, TDateTime viewStart,
                                         TDateTime viewEnd, int anchor, int current, int plotWidth);

/** The level of the time axis for a span (days). */
TSpeedViewerClass_SkalaTypen TimeLevel(TDateTime span);

/** A tick of the time axis with the label it may carry (row 0 chosen level, row 1 the level above).
 */
struct TimeTick
{
    TSpeedViewerClass_SkalaTypen Level = TSpeedViewerClass_SkalaTypen::Tag;
    int X = 0;
    int Row = -1; ///< -1: no label
    QString Text;
};
/** Ticks and label texts of the time axis of [start, end] over the plot's columns. */
std::vector<TimeTick> TimeTicks(TDateTime start, TDateTime end, int plotLeft, int plotWidth);

} // namespace speedviewer

/**
 * State and behaviour of the speed diagram: samples, range, zoom history, gestures, print
 * header and footer. The window control forwards its events; tests drive it directly.
 */
class SpeedViewerCore : public DiagramViewerCore<TDateTime, TSpeedViewerInfo>
{
public:
    SpeedViewerCore();

    void AddSample(std::int32_t speed, TDateTime start, TDateTime ende);
    void ClearSamples();
    void SetRange(TDateTime start, TDateTime ende) override;
    void ShowAll();
    void ShowLastStop(TDateTime t);
    void SetSpeedLimit(std::uint8_t kmh);
    TDateTime GetViewStart() const { return m_viewStart; }
    TDateTime GetViewEnd() const { return m_viewEnd; }
    std::uint8_t GetScaleMax() const { return m_scaleMax; }
    std::uint8_t GetSpeedLimit() const { return m_speedLimit; }
    const speedviewer::Segments &Samples() const { return m_samples; }
    const std::vector<std::uint8_t> &Columns() const { return m_columns; }
    bool Panning() const { return m_panning; }
    bool ZoomSelecting() const { return m_zoomSelecting; }

    void Resize(const QRect &page, bool printing = false) override;

    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);

    void Paint(QPainter &painter, const QColor &background) override;

private:
    void Rasterise(TDateTime s, TDateTime e);
    TDateTime TimeAtColumn(int x) const;

    speedviewer::Segments m_samples;
    TDateTime m_viewStart = 0;
    TDateTime m_viewEnd = 0;
    std::vector<std::uint8_t> m_columns;
    TDateTime m_panStart = 0;
    TDateTime m_panEnd = 0;
    std::uint8_t m_scaleMax = 150;
    std::uint8_t m_speedLimit = 90;
};
