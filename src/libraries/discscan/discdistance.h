#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

/**
 * The distance and speed traces of a disc: the strokes of the kilometre zigzag on the time
 * strip (one stroke, 5 km), the speed of a point by its distance from the centre for the four
 * disc types, and the search of the activity plot area and the centre by the darkness of the
 * ring.
 */
namespace DiscEval {

/** Marks of one stroke in the mark row. */
constexpr std::uint8_t KmMark = 5;
/** Sampling row of the automatic km evaluation (radius 292) and of the manual one (308). */
constexpr int AutoKmRow = 202;
constexpr int ManualKmRow = 186;
/** Least grey change of a stroke. */
constexpr int MinimumStrokeAmplitude = 15;
/** Text of a disc type the speed scale does not know (a translation key). */
inline constexpr char UnknownDiscTypeText[] = "Unbekannter Schaublatt-Typ.";

/**
 * Finds the strokes of the km trace along `rows` (one strip row per column): marks[k] = 5 at
 * the end of every stretch where the trace rose and fell by more than half the mean stroke
 * amplitude. The sampled pixels are painted white. `marks` gets one entry per column + 1.
 */
void FindKmMarks(QImage &strip, const std::vector<int> &rows, std::vector<std::uint8_t> &marks,
                 int minimumAmplitude = MinimumStrokeAmplitude);

/**
 * The km counter of the automatic evaluation: a mark counts when it lies within 20 columns of
 * the day's ends or of a driving column (code 0); a counted mark is drawn as a short black line
 * from row 0. Returns the kilometres up to and including each column.
 */
std::vector<std::uint16_t> CountKm(QImage &strip, const std::vector<std::uint8_t> &marks,
                                   const std::vector<std::uint8_t> &codes);

/**
 * Kilometres of an activity in the manual km evaluation: the marks of the columns of begin ..
 * end (every mark, whatever the activity); 0 when the end's column lies before the begin's.
 */
int ManualKm(const std::vector<std::uint8_t> &marks, double begin, double end);

/** Disc types of the speed scale. */
bool IsKnownDiscType(int discType);

/**
 * Speed in km/h of a point at `radius` from the centre on a disc of type 100, 125, 140 or 180
 * whose km line lies at `kmLineRadius`; nothing for another type (UnknownDiscTypeText).
 */
std::optional<float> SpeedFromRadius(int discType, double radius, double kmLineRadius);

/**
 * The plot-area search: the start row r0 (ring 469 - r0 .. 495 - r0) moved by at most 8 rows
 * to the darkest ring. Returns the new r0.
 */
int FindPlotArea(const QImage &picture, QPointF centre, int r0);

/**
 * The centre search of the automatic plot area: the centre moved by at most one pixel in each
 * direction to the largest contrast across the inner edge of the plot area.
 */
QPointF FindPlotCentre(const QImage &picture, QPointF centre, int r0);

/**
 * The automatic plot area and centre: two rounds of the plot-area search and the centre
 * search, so r0 moves by at most 16 rows and the centre by at most 2 pixels each way.
 */
void AutoFindPlotArea(const QImage &picture, QPointF &centre, int &r0);

/**
 * Speed of the point under the pointer in the speed-peak mode: 0 inside the km line, else the
 * scale's speed; nothing for an unknown disc type.
 */
std::optional<float> PendingSpeed(int discType, double radius, double kmLineRadius);

} // namespace DiscEval
