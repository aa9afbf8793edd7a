// Feeds arbitrary bytes to the trace evaluation: the first 301 bytes are the options record,
// the next 20 the plot-area row (int16), the scale factor (float32), the evaluation limit
// begin and end (float64 each, as the caller's calibration entry may hold anything) and one
// byte of switches; the rest is tiled over a 3600 x 250 time strip.
#include "DiscReader.h"
#include "discevaluate.h"
#include "disctables.h"
#include "disctrace.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t head = sizeof(TRecDiscOptions) + 2 + 4 + 8 + 8 + 1;
    if (size <= head)
        return 0;
    TRecDiscOptions options;
    std::memcpy(&options, data, sizeof options);
    std::size_t at = sizeof options;
    std::int16_t r0 = 0;
    float scale = 0.0F;
    double limitBegin = 0.0;
    double limitEnd = 0.0;
    std::memcpy(&r0, data + at, 2);
    std::memcpy(&scale, data + at + 2, 4);
    std::memcpy(&limitBegin, data + at + 6, 8);
    std::memcpy(&limitEnd, data + at + 14, 8);
    const std::uint8_t switches = data[at + 22];
    at = head;

    QImage strip(DiscEval::Columns, 250, QImage::Format_Grayscale8);
    const std::size_t rest = size - at;
    std::size_t k = 0;
    for (int y = 0; y < strip.height(); ++y) {
        std::uint8_t *line = strip.scanLine(y);
        for (int x = 0; x < strip.width(); ++x)
            line[x] = data[at + k++ % rest];
    }
    const DiscEval::EvaluationOptions evaluation = DiscEval::OptionsFromRecord(options);
    DiscEval::TraceParameters parameters;
    parameters.r0 = r0;
    parameters.ScaleFactor = scale;
    parameters.DiscDate = 46000.0;
    parameters.LimitBegin = limitBegin;
    parameters.LimitEnd = limitEnd;
    parameters.FilterTooShortActions = (switches & 1) != 0;
    parameters.MinimalDuration = evaluation.MinimalDuration;
    parameters.Precise = evaluation.Precise;
    std::vector<DiscEval::Section> sections;
    DiscEval::ColumnState state;
    const std::vector<DiscEval::Activity> rows =
        DiscEval::EvaluateStrip(strip, parameters, sections, state);
    const std::vector<DiscEval::SummaryRow> summary = DiscEval::BuildSummary(rows);
    // The rows are whole: inside the day and its successor, begins not after ends.
    for (const DiscEval::Activity &row : rows)
        if (!(row.fldStartTime <= row.fldEndTime) || row.fldStartTime < 0.0 || row.fldEndTime > 2.0)
            __builtin_trap();
    if (summary.size() > 5) // one row per code at most: LZ, BZ, SO, PA
        __builtin_trap();
    return 0;
}
