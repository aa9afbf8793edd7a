#pragma once

#include "discclock.h"
#include "disctables.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TRecCalibrateInfo;
struct TRecDiscResults;

/**
 * The hand-back of an evaluation: the time-offset question on "Fertig" with the offset texts
 * of the first three discs, and the writing of every disc's activities and speed peaks into
 * the caller's result buffers.
 */
namespace DiscEval {

/** The offset controls of the evaluation page. */
struct OffsetSettings
{
    bool PanelVisible = false;
    bool Active = false;
    double Offset = 0.0; ///< a time of day used as a duration
    double From = 0.0;   ///< the period of the day whose activities are shifted
    double To = 0.0;     ///< earlier than From: the period runs past midnight
};

/** The offset settings as the caller left them in the calibration info. */
OffsetSettings OffsetFromInfo(const TRecCalibrateInfo &info);

/** "Offset: 01:00, Zeitraum: 22:00 bis 06:00". */
QString OffsetPeriodText(const OffsetSettings &settings);

/**
 * The offset text of disc n with its date and activity rows: the first and last affected
 * begin and end with their shifted times, or the unchanged bounds with "KEINE ÄNDERUNG !";
 * empty without rows.
 */
QString GetStrOffsetSB(int n, double discDate, const std::vector<Activity> &rows,
                       const OffsetSettings &settings);

/** The whole question: the request, the period text and the offset texts of discs 1 to 3. */
QString OffsetQuestion(const TRecCalibrateInfo &info, const OffsetSettings &settings,
                       const std::vector<std::vector<Activity>> &discs);

/**
 * First step of "Fertig": asks the question (through `askYes`, true for yes) when the offset
 * is ticked, above 0 and the caller wants to be asked; false on "no" (the window stays). The
 * offset settings are written back into the calibration info whatever the answer.
 */
bool ConfirmOffset(TRecCalibrateInfo &info, const OffsetSettings &settings,
                   const std::vector<std::vector<Activity>> &discs,
                   const std::function<bool(const QString &question)> &askYes);

/** What one disc hands back. */
struct DiscResult
{
    bool Evaluated = false; ///< calibrated and evaluated
    std::vector<Activity> Activities;
    std::vector<SpeedPeak> SpeedPeaks;
};

/**
 * Writes the results of discs 1 .. discs.size() (at most 6) into the caller's buffers: the disc
 * count, per disc the evaluated flag, for an evaluated disc the hand-back time `now` and its
 * activities (begin and end + the disc's date), and the speed peaks of every disc. At most 1024
 * of each are written; each disc with more gives a message naming it. A missing buffer is
 * skipped with a message.
 */
QStringList WriteResults(TRecDiscResults &results, const TRecCalibrateInfo &info,
                         const std::vector<DiscResult> &discs, double now);

} // namespace DiscEval
