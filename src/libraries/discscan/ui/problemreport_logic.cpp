#include "problemreport_logic.h"

#include "sanescan.h"
#include "upnet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace DiscEval {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TfrmEvaluateMain", text);
}

} // namespace

QString ProblemReportPicture(int mode, int currentDisc)
{
    return mode == 0 ? QStringLiteral("scan") : QStringLiteral("part%1").arg(currentDisc);
}

QString ProblemReportBody(const QString &versionLabel, int currentDisc)
{
    return versionLabel + QLatin1Char('\n') + QStringLiteral("Blatt - %1").arg(currentDisc) +
           QStringLiteral("\n\n") + tr("Bitte beschreiben Sie Ihr Problem");
}

ProblemReportResult SubmitProblemReport(const QString &workDir, int mode, int currentDisc,
                                        const QString &versionLabel, const QString &to)
{
    ProblemReportResult result;
    const QDir dir(workDir);
    const QString name = ProblemReportPicture(mode, currentDisc);
    const QString source = dir.filePath(name + QStringLiteral(".bmp"));
    QImageReader reader(source);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        result.Code = -1;
        result.Error = QFile::exists(source) ? source + QStringLiteral(": ") + reader.errorString()
                                             : tr("(001) Datei %s konnte nicht gefunden werden.")
                                                   .replace(QLatin1String("%s"), source);
        return result;
    }
    result.Attachment = dir.filePath(name + QStringLiteral(".jpg"));
    if (!GreyPicture(picture)
             .convertToFormat(QImage::Format_Grayscale8)
             .save(result.Attachment, "JPEG", 70)) {
        result.Code = -1;
        result.Error = tr("(001) Datei %s konnte nicht gefunden werden.")
                           .replace(QLatin1String("%s"), result.Attachment);
        return result;
    }
    result.Code = SendMailMAPI(tr("Fehlermeldung"), ProblemReportBody(versionLabel, currentDisc),
                               result.Attachment, {}, to, {});
    if (result.Code != 0)
        result.Error = QStringLiteral("Error sending mail (%1).").arg(result.Code);
    return result;
}

} // namespace DiscEval
