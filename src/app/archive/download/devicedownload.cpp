#include "devicedownload.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivierungBasis.h"

#include <QFileInfo>

namespace DeviceDownload {

bool TakeLoadedFile(TRecStatusdaten &status, const QString &pfad, bool geladen,
                    std::uint8_t herkunft)
{
    TRecImportdatei &rec = status.Importdatei;
    const QFileInfo info(pfad);
    rec.Importdateiname = info.fileName();
    rec.Importdateipfad = info.path();
    rec.ImportdateiDatum = GetFileDate(pfad);
    rec.ImportdateiGroesse = double(info.size());
    status.Geladen = geladen;
    status.Herkunft = geladen ? herkunft : 0;
    return geladen;
}

QString ReaderErrorText(int code)
{
    static const char *const texte[] = {
        "Fahrzeugeinheit antwortet nicht",
        "Daten der Fahrzeugeinheit fehlerhaft (Checksum-Error)",
        "Falsche Daten von der Fahrzeugeinheit erhalten",
        "Falsche Antwort von der Fahrzeugeinheit erhalten",
        "Ausgabedatei für die ausgelesenen Daten konnte nicht angelegt werden",
        "Ausgabedatei konnte nicht geschrieben werden",
        "Die eingestellte Schnittstelle kann nicht geöffnet werden",
    };
    if (code < 1 || code > 7)
        return {};
    return TranslateText(QString::fromUtf8(texte[code - 1]));
}

QString FreeFileName(const QString &pfad)
{
    if (!QFileInfo::exists(pfad))
        return pfad;
    const QFileInfo info(pfad);
    const QString basis = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString endung = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int i = 1;; ++i) {
        const QString name = QStringLiteral("%1_%2%3").arg(basis).arg(i).arg(endung);
        if (!QFileInfo::exists(name))
            return name;
    }
}

QString ArchiveFailureText(int bereich, int code)
{
    const char *text = "nicht archiviert";
    if (bereich == 1 && code == -1)
        text = "Karte konnte nicht angelegt werden";
    else if (bereich == 2 && code == -1)
        text = "Fahrzeug konnte nicht angelegt werden";
    else if (bereich == 3 && code == -1)
        text = "Tag(e) konnte(n) nicht angelegt werden";
    else if (bereich == 0 && code == -4)
        text = "Archivdatei konnte nicht angelegt werden";
    else if (bereich == 0 && code == -3)
        text = "Archivdatei bereits vorhanden";
    else if (bereich == 0 && code == -2)
        text = "Archivverzeichnis ungültig";
    else if (bereich == 0 && code == -1)
        text = "Archivdateisatz bereits vorhanden";
    return TranslateText(QString::fromUtf8(text));
}

} // namespace DeviceDownload
