// The end of an import run: the outcome in the protocol and what becomes of the handled files.

#include "import_run.h"

#include "tu_hcomplib_text.h"

#include <QFile>

void ImportRun::Abschliessen(int ergebnis, TDateTime jetzt)
{
    const QString stempel = FormatDateTimePattern(GetDatumZeitSekFormat(), jetzt);
    switch (ergebnis) {
    case -3:
        m_protokoll << QStringLiteral("=> %1 %2:")
                           .arg(stempel, QStringLiteral("Fehler: Import durch Fehler abgebrochen. "
                                                        "Bitte Protokoll kontrollieren"))
                    << QStringLiteral("   o %1").arg(m_fehler);
        status(9, QStringLiteral("Import fehlerhaft"));
        break;
    case -2:
        m_protokoll << QStringLiteral("=> %1 %2")
                           .arg(stempel,
                                QStringLiteral(
                                    "Warnung: Import fehlerhaft. Bitte Protokoll kontrollieren"));
        status(9, QStringLiteral("Import fehlerhaft"));
        break;
    case -1:
        m_protokoll << QStringLiteral("=> %1 %2")
                           .arg(stempel, QStringLiteral("Import vom Benutzer abgebrochen"));
        status(1, QStringLiteral("Import vom Benutzer abgebrochen"));
        break;
    default: {
        if (m_fortschrittAnzeige)
            m_fortschrittAnzeige(100);
        m_protokoll << QStringLiteral("=> %1 %2")
                           .arg(stempel, QStringLiteral("Import erfolgreich durchgeführt"))
                    << QString();
        const int art = m_einstellungen.Status;
        if (art == 1 || art == 2) {
            status(1, art == 1 ? QStringLiteral("Dateien werden umbenannt. Bitte warten...")
                               : QStringLiteral("Dateien werden gelöscht. Bitte warten..."));
            for (const QString &datei : m_state.ImportierteDateien()) {
                // A file that cannot be moved or deleted stays as it is.
                if (art == 1)
                    BenenneImportierteDateiUm(datei, m_einstellungen.Variante, jetzt);
                else
                    QFile::remove(datei);
            }
            m_protokoll << QStringLiteral("=> %1").arg(
                art == 1 ? QStringLiteral("Folgende Dateien wurden umbenannt:")
                         : QStringLiteral("Folgende Dateien wurden gelöscht:"));
            for (const QString &datei : m_state.ImportierteDateien())
                m_protokoll << QStringLiteral("   o %1").arg(datei);
        }
        status(0, QString());
        break;
    }
    }
    m_protokoll << QString() << QString(90, u'=');
}
