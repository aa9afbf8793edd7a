/*
 * Turns a calibrated disc picture into activity rows or into kilometres for rows that already
 * exist. Both ways unroll the picture into a strip and run the same optional filters over it.
 * EvaluateDisc then saves the strip if asked to and hands it to the trace evaluation, together
 * with the sections and column state of the caller. EvaluateKm reads the strokes once and changes
 * nothing but the kilometres of the rows.
 */
#include "discevaluate.h"

#include "DiscReader.h"
#include "discdistance.h"
#include "discimage.h"
#include "discstrip.h"
#include "prgImageProcessing.h"

#include <QDir>

#include <algorithm>

namespace DiscEval {

// A switch is on for any value but 0. A duration of 15 becomes 10, a negative one 0.
EvaluationOptions OptionsFromRecord(const TRecDiscOptions &o)
{
    EvaluationOptions e;
    e.HighQuality = o.HighQuality != 0;
    e.AutoContrast = o.AutoContrast != 0;
    e.Sharpen = o.Sharpen != 0;
    e.NoiseFilter = o.NoiseFilter != 0;
    e.MoreContrast = o.MoreContrast != 0;
    e.MinimalDuration = std::clamp<int>(o.MinActionDuration, 0, 10);
    e.Precise = o.Precise != 0;
    return e;
}

QString FlatFileName(int n)
{
    return QStringLiteral("flat%1.bmp").arg(n);
}

namespace {

void ApplyFilters(QImage &strip, const EvaluationOptions &options)
{
    if (!(options.AutoContrast || options.Sharpen || options.NoiseFilter || options.MoreContrast))
        return;
    TPrgImageProcessor processor;
    processor.SetBitmap(strip);
    bool ok = processor.Prepare();
    if (ok && options.AutoContrast)
        ok = processor.AutoLevels();
    if (ok && options.Sharpen)
        ok = processor.Sharpen();
    if (ok && options.NoiseFilter)
        ok = processor.NoiseFilter(10);
    if (ok && options.MoreContrast)
        ok = processor.IncContrast();
    // A failed step skips the remaining ones and leaves the strip as it came in, so the evaluation
    // goes on unfiltered and reports no error.
    if (ok)
        strip = DiscImage::ToGrey8(processor.Bitmap());
}

} // namespace

void EvaluateKm(const QImage &picture, QPointF centre, double angle,
                const EvaluationOptions &options, std::vector<Activity> &rows)
{
    QImage strip = BuildFlatBitmap(picture, centre, angle);
    ApplyFilters(strip, options);
    std::vector<std::uint8_t> marks;
    FindKmMarks(strip, std::vector<int>(Columns, ManualKmRow), marks);
    for (Activity &row : rows)
        row.fldKM = ManualKm(marks, row.fldStartTime, row.fldEndTime);
}

DiscEvaluation EvaluateDisc(const QImage &picture, QPointF centre, double angle,
                            const EvaluationOptions &options, TraceParameters parameters,
                            std::vector<Section> &sections, ColumnState &state,
                            const QString &workDir, int discNumber)
{
    DiscEvaluation result;
    result.Strip = options.HighQuality ? BuildFlatBitmapHQ(picture, centre, angle)
                                       : BuildFlatBitmap(picture, centre, angle);
    ApplyFilters(result.Strip, options);
    if (!workDir.isEmpty() &&
        !DiscImage::SaveGreyBmp(result.Strip, QDir(workDir).filePath(FlatFileName(discNumber)),
                                &result.Error))
        return result;
    // The options override these two fields. The parameters are a copy, so those of the caller
    // stay as they are.
    parameters.MinimalDuration = options.MinimalDuration;
    parameters.Precise = options.Precise;
    result.Rows = EvaluateStrip(result.Strip, parameters, sections, state);
    result.Ok = true;
    return result;
}

} // namespace DiscEval
