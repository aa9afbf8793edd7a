#pragma once

#include <QString>

/**
 * The problem report of the evaluation window: the picture in question (the whole scan in mode
 * 0, else the current disc's part picture) written as grey JPEG of quality 70 and handed with a
 * prepared subject and body to the desktop's mail program.
 */
namespace DiscEval {

/** How the report went. */
struct ProblemReportResult
{
    int Code = 0;       ///< 0 sent; else the mail program's code, or -1 without a picture
    QString Error;      ///< the message to show when not sent
    QString Attachment; ///< the JPEG written
};

/** Name of the picture the report attaches, without extension: "scan" or "part" + n. */
QString ProblemReportPicture(int mode, int currentDisc);

/** The body: the version label, "Blatt - " + n, an empty line and the request. */
QString ProblemReportBody(const QString &versionLabel, int currentDisc);

/** Writes the JPEG into `workDir` and hands the report to the mail program for `to`. */
ProblemReportResult SubmitProblemReport(const QString &workDir, int mode, int currentDisc,
                                        const QString &versionLabel, const QString &to);

} // namespace DiscEval
