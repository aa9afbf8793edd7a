#pragma once

#include "disctrace.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

struct TRecDiscOptions;

/**
 * The evaluation of one calibrated disc picture: the time strip (standard or high quality),
 * the optional filters, the strip saved as "flat" + n + ".bmp", then the trace evaluation.
 */
namespace DiscEval {

/** The switches of the options record the evaluation reads. */
struct EvaluationOptions
{
    bool HighQuality = true;
    bool AutoContrast = false;
    bool Sharpen = false;
    bool NoiseFilter = false;
    bool MoreContrast = false;
    int MinimalDuration = 1;
    bool Precise = false;
};

/** The evaluation's switches from the options record (duration kept within 0 .. 10). */
EvaluationOptions OptionsFromRecord(const TRecDiscOptions &options);

/** What one evaluation gives. */
struct DiscEvaluation
{
    bool Ok = false;
    QString Error; ///< why the strip could not be saved
    QImage Strip;
    std::vector<Activity> Rows;
};

/** File name of the saved strip of disc n. */
QString FlatFileName(int n);

/**
 * Evaluates the disc picture around `centre` turned by `angle` (radians). With a working
 * folder the strip is saved there first; a failed save ends the evaluation with its reason
 * and no rows.
 */
DiscEvaluation EvaluateDisc(const QImage &picture, QPointF centre, double angle,
                            const EvaluationOptions &options, TraceParameters parameters,
                            std::vector<Section> &sections, ColumnState &state,
                            const QString &workDir = {}, int discNumber = 1);

/**
 * The manual km evaluation of the activity rows already present: the standard strip with the
 * optional filters, the strokes read along the circle of radius 308, and each row's km = the
 * marks from its begin to its end (every mark, whatever the activity; 0 across midnight).
 */
void EvaluateKm(const QImage &picture, QPointF centre, double angle,
                const EvaluationOptions &options, std::vector<Activity> &rows);

} // namespace DiscEval
