#include "fo_LadeArchivdatei_logic.h"

#include "repaired_name.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivDateinamen.h"

#include <QDir>
#include <QFileInfo>

namespace loadArchiveFile {

bool IstFahrzeugeinheit(int herkunft)
{
    return herkunft == 7 || herkunft == 8 || herkunft == 12;
}

QString findArchiveFile(const QString &dateiname, const QString &mandantVerzeichnis)
{
    const QString pfad = ExpandArchivPfad(dateiname);
    if (QFileInfo::exists(pfad))
        return pfad;
    QString verzeichnis = ExpandArchivPfad(mandantVerzeichnis);
    if (!verzeichnis.endsWith(QLatin1Char('/')) && !verzeichnis.endsWith(QLatin1Char('\\')))
        verzeichnis += QLatin1Char('/');
    return QDir::cleanPath(verzeichnis + QFileInfo(pfad).fileName());
}

QString StatusText(const QString &dateiname)
{
    return IsRepairedFileName(dateiname) ? TranslateText(QStringLiteral("Datei nicht EU-konform !"))
                                         : QString();
}

} // namespace loadArchiveFile
