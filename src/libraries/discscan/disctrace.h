#pragma once

#include "discclock.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

/**
 * The activity trace evaluation of one disc: the time strip searched column by column for the
 * lower edge of the trace and the height of the dark band above it, the heights mapped to
 * activity codes, the codes cleaned, restricted to the evaluation sections and stored as rows
 * with their kilometres.
 */
namespace DiscEval {

/** Per-column codes of the evaluation: 0 "LZ", 1 "BZ", 2 "PA", 3 "SO", 4 "NA". */
enum ColumnCode : std::uint8_t {
    ColumnLZ = 0,
    ColumnBZ = 1,
    ColumnPA = 2,
    ColumnSO = 3,
    ColumnNA = 4
};
/** The text of a column code. */
QString ColumnCodeText(int code);

/** Rows of the trace window below its start row r0; r0 is kept within 0 .. 214. */
constexpr int TraceWindowRows = 36;
constexpr int MaxPlotAreaRow = 214;
constexpr int DefaultPlotAreaRow = 105;

/** The dark and thin-line tests on a time strip with the darkness threshold t. */
class TraceTester final
{
public:
    TraceTester(QImage &strip, int threshold);
    /** Rows s + a .. s + b of column e all exist (rows above 0 read as row 0) and are dark. */
    bool TraceDark(int e, int s, int a, int b) const;
    /** The thin-line test with reach a; when marking, the gap found on the left is painted. */
    bool TraceLine(int e, int s, int a) const;
    void SetMarking(bool on) { m_marking = on; }
    int Threshold() const { return m_t; }

private:
    bool BrightPair(int s, int k, int limit) const;

    QImage &m_strip;
    std::vector<std::uint8_t *> m_rows;
    int m_t;
    bool m_marking = false;
};

/** The darkness threshold of a strip: mean of its pixels above 100, less 60, within 176..202. */
int StripThreshold(const QImage &strip);

/** Baseline history of the first pass with its running mean. */
struct BaselineHistory
{
    std::vector<int> Values;
    int Mean = 0;
    int LastColumn = 0;
    /** Appends v at column e (six gap values -2 after more than 300 columns without a push). */
    void PushBaseline(int v, int e);
};

/** What one evaluation needs of the disc and the options. */
struct TraceParameters
{
    int r0 = DefaultPlotAreaRow; ///< plot-area start row; clamped into 0 .. 214
    double ScaleFactor = 1.0;    ///< the disc's scale factor
    double DiscDate = 0.0;       ///< whole day
    double LimitBegin = 0.0;     ///< evaluation limit of the calibration entry
    double LimitEnd = 0.99999999;
    bool FilterTooShortActions = true; ///< forced on while the minimal duration is not 0
    int MinimalDuration = 1;           ///< minutes, 0 .. 10
    bool Precise = false;              ///< four samples a column, no rounding
    QImage *MarkedStrip = nullptr; ///< when set, receives the strip as the height pass marked it
};

/** The per-column state the window keeps between evaluations. */
struct ColumnState
{
    std::array<std::uint8_t, Columns> Codes{};
    std::array<std::uint16_t, Columns> Km{};
    ColumnState() { Codes.fill(ColumnNA); }
};

/**
 * Evaluates a time strip (3600 x 250, 8-bit grey; the gaps found and the baseline are painted
 * into it) with the disc's sections (a temporary section from the evaluation limit is added
 * while there are none, and removed again). Returns the activity rows, rounded, sorted and
 * merged.
 */
std::vector<Activity> EvaluateStrip(QImage &strip, const TraceParameters &parameters,
                                    std::vector<Section> &sections, ColumnState &state);

/** Samples of the precise evaluation: four a column. */
constexpr int PreciseSamples = 4 * Columns;

/**
 * The step filter of the precise evaluation: removes excursions of the positions that return
 * within `tolerance` rows inside `window` samples (the positions wrap around the day).
 */
void StepFilter(std::vector<int> &positions, int window, int tolerance);

/**
 * The precise evaluation: four samples a column, the lower edge of the trace tracked sample by
 * sample, the band height above it classified, unknown stretches probed for rest, short runs
 * bridged around the day and every run stored as a row (without rounding; "NA" rows stay).
 * Without sections a day section is added to `sections` and kept. `baseRow` is r0 + 26 and
 * `threshold` the strip's darkness threshold.
 */
std::vector<Activity> EvaluatePrecise(QImage &strip, int baseRow, int threshold,
                                      const TraceParameters &parameters,
                                      std::vector<Section> &sections, const ColumnState &state);

} // namespace DiscEval
