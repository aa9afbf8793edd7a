/*
 * Carries logged GPS data from a file or stream into the stored days of a device, and supplies the
 * texts the import window shows on the way. A file is read into memory by readNmeaFile, and its
 * name yields the identification under which storeNmea looks for the device. storeNmea then checks
 * device and assignment, calling the window's callbacks where one is absent, before tuGeoDaten
 * merges the positions. The look-ups open their own table object on each call, so they see a
 * device that an editor has just created.
 */
#include "upImportNMEA.h"

#include "HvbMain.h"
#include "tu_GeoDaten.h"
#include "tu_Geraete.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

QString ImportSchrittText(int schritt)
{
    // The array is sized by ImportSchritte and indexed by the step, so the order of the texts is
    // the order of the steps. A step outside 0 to 5 gives an empty text.
    static const char *const texte[ImportSchritte] = {"Warten auf Start",    "Lesen der Rohdaten",
                                                      "Analyse der Daten",   "Anzeige der Daten",
                                                      "Speichern der Daten", "Leeren des Loggers"};
    return schritt >= 0 && schritt < ImportSchritte
               ? TranslateText(QString::fromUtf8(texte[schritt]))
               : QString();
}

QString ImportSchrittTitel(int schritt)
{
    QString text = TranslateText(QStringLiteral("Schritt %d von %d"));
    // Each pass replaces the first "%d" still left, so a translation must name the step before the
    // total. A missing placeholder is skipped.
    for (int zahl : {schritt + 1, ImportSchritte}) {
        const qsizetype p = text.indexOf(QStringLiteral("%d"));
        if (p >= 0)
            text.replace(p, 2, QString::number(zahl));
    }
    return text + QLatin1Char(':');
}

QString UngueltigeZeilenMeldung(const QString &pfad, const std::vector<int> &zeilen)
{
    QStringList nummern;
    // With 25 invalid lines the message lists 20 numbers, then "...", and still gives 25 as the
    // count.
    for (std::size_t i = 0; i < zeilen.size() && i < 20; ++i)
        nummern << QString::number(zeilen[i]);
    if (zeilen.size() > 20)
        nummern << QStringLiteral("...");
    return TranslateText(QStringLiteral("Die Datei \"%1\" enthält keine GPS-Daten: die Zeilen %2 "
                                        "sind keine NMEA-Datensätze (%3 ungültige Zeilen)."))
        .arg(QFileInfo(pfad).fileName(), nummern.join(QStringLiteral(", ")))
        .arg(zeilen.size());
}

QString DateiIdentifikation(const QString &pfad)
{
    const QString name = QFileInfo(pfad).fileName();
    qsizetype ende = name.size();
    // The search runs per separator, and the smallest position wins whatever the order of the
    // characters: "LOG7_2010-05.nmea" has "-" at 9, "." at 12 and "_" at 4, so "LOG7" remains.
    // Without a separator the whole name is returned; a name that begins with one gives an empty
    // text.
    for (QChar c : {QLatin1Char(' '), QLatin1Char('-'), QLatin1Char('.'), QLatin1Char('_')}) {
        const qsizetype p = name.indexOf(c);
        if (p >= 0 && p < ende)
            ende = p;
    }
    return name.left(ende);
}

bool readNmeaFile(const QString &pfad, QByteArray &stream,
                  const std::function<void(double)> &progress)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 groesse = f.size();
    // A file of 1,000,000 bytes is read in blocks of 10,000, about one percent each; one of
    // 100,000 bytes uses 4096 and so reports in about 25 steps.
    const qint64 block = std::max<qint64>(groesse / 100, 4096);
    qint64 gelesen = 0;
    while (!f.atEnd()) {
        const QByteArray teil = f.read(block);
        // An empty block can mean an error or the end, so the error state decides between failure
        // and leaving the loop.
        if (teil.isEmpty() && f.error() != QFileDevice::NoError)
            return false;
        if (teil.isEmpty())
            break;
        // Blocks are appended: earlier content of the stream stays in front, and after a failure
        // the part read so far remains in it.
        stream += teil;
        gelesen += teil.size();
        // The size test prevents a division by zero for a source that reports no size.
        if (progress && groesse > 0)
            progress(double(gelesen) * 100.0 / double(groesse));
    }
    if (f.error() != QFileDevice::NoError)
        return false;
    if (progress)
        progress(100);
    return true;
}

int GeraeteID(THvbConnection *connection, const QString &identifikation)
{
    tuGeraete g(connection);
    return g.ReadByIdentifikation(identifikation) ? g.ID : 0;
}

QString GeraeteBezeichnung(THvbConnection *connection, const QString &identifikation)
{
    tuGeraete g(connection);
    if (!g.ReadByIdentifikation(identifikation))
        return QString();
    const QString name = g.Rec.Bezeichnung.trimmed();
    return name.isEmpty() ? identifikation : name;
}

bool HatZuweisung(THvbConnection *connection, int geraetId, int mandant)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("SELECT count(*) Anzahl FROM ZUWEISUNGEN WHERE ID_Geraet = "
                            ":ID_Geraet AND Mandant = :Mandant"));
    q.ParamByName(QStringLiteral("ID_Geraet")).SetAsInteger(geraetId);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    // count(*) yields a row even without a match, so the number decides, not the presence of a
    // row.
    return q.Open() && !q.Eof() && q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
}

int storeNmea(THvbConnection *connection, int mandant, const QString &benutzer,
              const QString &identifikation, int geraetetypIndex, const QByteArray &stream,
              const TImportNMEADialoge &dialoge, const std::function<void(double)> &progress)
{
    // Each callback may be unset: messages are then dropped, and a missing editor counts as one
    // that was cancelled.
    const auto meldung = [&](const QString &text, int art) {
        if (dialoge.Meldung)
            dialoge.Meldung(text, art);
    };
    int geraet = GeraeteID(connection, identifikation);
    if (geraet <= 0) {
        const QString text = MessageText(388).replace(QStringLiteral("%s"), identifikation) +
                             QStringLiteral("\\n\\r\\n\\r") +
                             QStringLiteral("Sie können jetzt ein neues Gerät anlegen.");
        meldung(text, mtInformation);
        const bool angelegt =
            dialoge.NeuesGeraet && dialoge.NeuesGeraet(identifikation, geraetetypIndex);
        // The editor reports only OK or cancel, so the number of the new device is read back by
        // its identification. This also catches an editor that ended with OK under another
        // identification.
        geraet = angelegt ? GeraeteID(connection, identifikation) : 0;
        if (geraet <= 0) {
            meldung(MessageText(388).replace(QStringLiteral("%s"), identifikation) +
                        QStringLiteral("\\n\\r\\n\\r") + MessageText(389),
                    mtError);
            return -1;
        }
    }
    if (!HatZuweisung(connection, geraet, mandant)) {
        const QString text = MessageText(394).replace(
            QStringLiteral("%s"), GeraeteBezeichnung(connection, identifikation));
        meldung(text + QStringLiteral("\\n\\r\\n\\r") +
                    QStringLiteral("Sie können jetzt eine neue Zuweisung anlegen."),
                mtInformation);
        // A refused assignment leads only to a warning; the import goes on, unlike with a missing
        // device.
        if (!(dialoge.NeueZuweisung && dialoge.NeueZuweisung(geraet)))
            meldung(text, mtWarning);
    }
    tuGeoDaten geo(connection);
    // The reference to progress is enough, because geo lives no longer than this call.
    if (progress)
        geo.OnProgress = [&progress](tuGeoDaten *, double v) { progress(v); };
    const int neu = geo.ImportNMEAStream(geraet, stream, benutzer);
    if (neu <= 0)
        meldung(TranslateText(QStringLiteral("Es wurden keine NEUEN GPS-Datensätze gefunden.")),
                mtInformation);
    else
        meldung(TranslateText(QStringLiteral("Es wurden %d neue GPS-Datensätze gespeichert."))
                    .replace(QStringLiteral("%d"), QString::number(neu)),
                mtInformation);
    return neu;
}
