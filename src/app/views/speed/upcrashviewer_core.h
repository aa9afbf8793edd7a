#pragma once

// The accident diagram without a window: speed segments turned into driving time over the
// distance before the end of the data, the distance and time scales, the point under the mouse,
// the zero position, zoom history and panning, and one QPainter routine for screen, QImage and
// printer.

#include "diagram_viewer_core.h"
#include "tu_hlibTy.h"

#include <QFont>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QPainter;
class QPagedPaintDevice;

/** One segment of the accident diagram, with the distances and times computed from its end. */
struct THCrashViewerClass_SpeedInfo
{
    TDateTime Start = 0;
    TDateTime Ende = 0;
    std::int64_t DistEnd = 0;   ///< cm driven from the segment's end to the end of the data
    std::int64_t DistStart = 0; ///< cm driven from the segment's begin to the end of the data
    std::int32_t TimeEnd = 0;   ///< 1/100 s of driving from the segment's end to the end
    std::int32_t TimeStart = 0; ///< 1/100 s of driving from the segment's begin to the end
    std::int32_t SpeedStart = 0;
    std::int32_t SpeedEnd = 0;
    std::int32_t Distance = 0; ///< cm within the segment
    double Acceleration = 0;   ///< m/s²
};

/** What the accident diagram reports: kind 0 the range shown, kind 1 the point under the mouse. */
struct TCrashViewerInfo
{
    std::uint8_t Kind = 0;
    std::int32_t RangeFrom = 0; ///< m
    std::int32_t RangeTo = 0;   ///< m
    std::int32_t Distance = 0;  ///< m from the zero position
    TDateTime Time = 0;
    std::int32_t Speed = 0;
    double Acceleration = 0;
};

namespace crashviewer {

using Segments = std::vector<THCrashViewerClass_SpeedInfo>;
constexpr std::uint32_t NoData = 0xFFFFFFFFu;

/** a × b ÷ c rounded half away from zero in 64 bits; -1 when c is 0. */
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c);

/** The plot inside a page: screen margins 5/30/50/40 px, on paper 10 % of each side. */
QRect PlotRect(const QRect &page, bool printing);

/**
 * Distances and driving times from the end of the data backwards; segments that cover no
 * distance (standstill) are removed, so they add neither distance nor time.
 */
void ComputeDistances(Segments &segments);

/** Driving time (1/100 s) at a distance (cm); 0 outside the data. */
std::int64_t TimeAt(const Segments &segments, std::int64_t d);

struct Point
{
    TDateTime Moment = 0;
    std::int32_t Speed = 0;
    double Acceleration = 0;
};
/** The moment, speed and acceleration at a distance (cm). */
Point PointAt(const Segments &segments, std::int64_t d);

/**
 * Driving time from the zero time per pixel column for the distances [min, max], larger
 * distances to the left; the buffer is as wide as the plot.
 */
void Rasterise(const Segments &segments, std::int64_t min, std::int64_t max, int width,
               std::int64_t zeroTime, std::vector<std::uint32_t> &columns, std::uint32_t &timeMin,
               std::uint32_t &timeMax);

int ColumnHeight(std::uint32_t value, int plotHeight, std::uint32_t timeMin, std::uint32_t timeMax);

/** The row of the time step table for the values [timeMin, timeMax] and the rows that fit. */
int TimeStepRow(std::uint32_t timeMin, std::uint32_t timeMax, int rows);
/** Step (1/100 s) and label detail of a row of the time step table. */
std::pair<std::uint32_t, std::uint8_t> TimeStep(int row);

/** A tick of the distance axis. */
struct DistanceTick
{
    std::int64_t Value = 0; ///< cm from the zero position
    int X = 0;
    QString Text;
    QString KmText; ///< second row at whole kilometres, else empty
};
struct DistanceScale
{
    std::int64_t Step = 100;
    std::vector<DistanceTick> Ticks;
    QString Unit;
};
/**
 * The distance axis of the range [min, max] (cm) with the zero position at `zero` over the
 * plot's columns; `textWidth` measures a label.
 */
DistanceScale MakeDistanceScale(std::int64_t min, std::int64_t max, std::int64_t zero, int plotLeft,
                                int plotRight,
                                const std::function<int(const QString &)> &textWidth);

} // namespace crashviewer

/**
 * State and behaviour of the accident diagram. The window control forwards its events; tests
 * drive it directly.
 */
class CrashViewerCore : public DiagramViewerCore<std::int64_t, TCrashViewerInfo>
{
public:
    void ClearSegments();
    void AddSegment(std::int32_t speedStart, std::int32_t speedEnd, TDateTime begin,
                    TDateTime ende);
    void AddInterpolated(std::int32_t speedStart, std::int32_t speedEnd, TDateTime begin,
                         TDateTime ende, TDateTime interval);
    void ShowAll();
    void SetRange(std::int64_t min, std::int64_t max) override;
    void ZoomToTimes(TDateTime begin, TDateTime ende);

    const crashviewer::Segments &Segments();
    std::int64_t ViewMin() const { return m_viewMin; }
    std::int64_t ViewMax() const { return m_viewMax; }
    std::int64_t ZeroDistance() const { return m_zeroDistance; }
    std::int64_t ZeroTime() const { return m_zeroTime; }
    std::uint32_t TimeMin() const { return m_timeMin; }
    std::uint32_t TimeMax() const { return m_timeMax; }
    const std::vector<std::uint32_t> &Columns() const { return m_columns; }

    void Resize(const QRect &page, bool printing = false) override;
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    void Paint(QPainter &painter, const QColor &background) override;

private:
    void Rasterise(std::int64_t min, std::int64_t max);
    void Compute();
    std::int64_t DistanceAtColumn(int x) const;

    crashviewer::Segments m_segments;
    std::vector<std::uint32_t> m_columns;
    bool m_dirty = false;
    std::int64_t m_viewMin = 0;
    std::int64_t m_viewMax = 0;
    std::int64_t m_panMin = 0;
    std::int64_t m_panMax = 0;
    std::int64_t m_zeroDistance = 0;
    std::int64_t m_tentativeZero = 0;
    std::int64_t m_zeroTime = 0;
    std::uint32_t m_timeMin = 0;
    std::uint32_t m_timeMax = 0xFFFFFFFFu;
    bool m_zeroSetting = false;
};
