// The copy variant of the vehicle rebooking: the vehicle's downloads archived a second time
// into the target tenant through the batch import.

#include "HvbMain.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_SBKopf.h"
#include "tu_WhitelistAutoimport.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_Serienimport.h"
#include "un_Umbuchen_werte.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace RebookingSql {

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Collects the full path of each file below the folder, hidden ones and subfolders included. Every
// path starts with the text passed in, so two results can be compared only when both calls got the
// same folder text. A folder that does not exist gives an empty set.
QSet<QString> Dateien(const QString &ordner)
{
    QSet<QString> out;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.insert(it.next());
    return out;
}

} // namespace

// Runs in four stages: query the source paths, copy the files into a work folder, import that
// folder, and compare the target archive with its state before. Both zeile and fortschritt are
// called unchecked, so they must hold a function; abbruch may be empty. Each early return that
// sets only Fehler leaves Ok at false and so reports a failure.
DownloadCopy CopyVehicleDownloads(THvbConnection *connection, const tuBenutzer &benutzer,
                                  tuMandant &ziel, int archivModus, int fahrzeugId, double abDatum,
                                  const std::function<void(const QString &, bool)> &zeile,
                                  const std::function<bool()> &abbruch,
                                  const std::function<void(int stand, int anzahl)> &fortschritt)
{
    DownloadCopy e;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ARCHIVDATEIEN.Dateipfad, ARCHIVDATEIEN.Dateiname from TAGE, "
                            "ARCHIVDATEIEN where (TAGE.ID_ArchivDatei = ARCHIVDATEIEN.ID) and "
                            "(TAGE.ID_Fahrzeug = :ID_Fahrzeug) and (TAGE.Datum >= :AbDatum) "
                            "order By TAGE.Beginn"));
    q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(fahrzeugId);
    q.ParamByName(QStringLiteral("AbDatum")).SetAsDateTime(abDatum);
    QStringList quellen;
    if (!q.ForEachRow([&](const THvbRow &row) {
            const QString pfad =
                QDir(ExpandArchivPfad(row.Field(0).AsString())).filePath(row.Field(1).AsString());
            if (quellen.isEmpty() || quellen.last() != pfad)
                quellen << pfad; // several days name the same file
            return true;
        })) {
        e.Fehler = q.LastErrorText();
        return e;
    }
    const QString leer = Tr("Keine Daten zum Kopieren vorhanden !");
    if (quellen.isEmpty()) {
        zeile(leer, true);
        e.Ok = true;
        return e;
    }
    // The work folder below the user's own folder, its name checked like that folder's.
    const QString basis = tuBenutzer::TempVerzeichnis(benutzer.Rec.Benutzer);
    if (basis.isEmpty()) {
        e.Fehler = Tr("Kein Arbeitsverzeichnis für den Benutzer");
        return e;
    }
    // The text is appended without a separator, so the path from TempVerzeichnis has to end with
    // one for this to be a folder inside it.
    QDir tmp(basis + QStringLiteral("tmp"));
    // Leftovers of an earlier run go first, so that the folder holds just the files copied below.
    tmp.removeRecursively();
    if (!QDir().mkpath(tmp.path())) {
        e.Fehler = Tr("Arbeitsverzeichnis \"%1\" kann nicht angelegt werden").arg(tmp.path());
        return e;
    }
    QStringList namen, zeilen;
    // The import reports only its running number; this adds the total. The list is captured by
    // reference and read at call time, so the total counts the names gathered by the loop below.
    const std::function<void(int)> melde = [&](int laufnummer) {
        fortschritt(laufnummer, int(namen.size()));
    };
    for (const QString &quelle : std::as_const(quellen)) {
        const QString name = QFileInfo(quelle).fileName();
        // The work folder is flat and can hold a name once: the first file of a name is copied,
        // later ones are passed over. A source that cannot be copied is passed over too, and
        // neither case counts in Ausgewaehlt.
        if (namen.contains(name) || !CopyFileBuffered(quelle, tmp.filePath(name), 1024, false))
            continue;
        namen << name;
        // The lines are kept back because the protocol shows the number of copied files before
        // their list.
        zeilen << QStringLiteral("- %1").arg(quelle.toUpper());
    }
    if (namen.isEmpty()) {
        zeile(leer, true);
        tmp.removeRecursively();
        e.Ok = true;
        return e;
    }
    const QString archiv = ExpandArchivPfad(ziel.Rec.ArchivVerzeichnis);
    // This listing must be taken before the import starts, since the new archive files are found
    // by comparing against it.
    const QSet<QString> vorher = Dateien(archiv);
    // The import is handed a pointer to a user object, while the caller's is const, so a local one
    // is filled from its record. It is declared before the import object and therefore outlives
    // it.
    tuBenutzer importBenutzer(connection);
    importBenutzer.Rec = benutzer.Rec;
    importBenutzer.ID = benutzer.Rec.ID;
    TObjSerienimport import(connection);
    import.Importverzeichnis = tmp.path();
    import.Dateinamen = namen;
    import.MandantDaten = &ziel;
    import.BenutzerDaten = &importBenutzer;
    import.MandantenAuswahl = 0; // into the given tenant, no automatic choice
    import.ArchivOrt = archivModus;
    import.ImportModus = 3;
    e.Ausgewaehlt = int(namen.size());
    fortschritt(0, e.Ausgewaehlt);
    import.OnFortschritt = melde;
    zeile(Tr("%1 Dateien zum Archivieren kopiert").arg(e.Ausgewaehlt), true);
    for (const QString &z : std::as_const(zeilen))
        zeile(z, false);
    zeile({}, false);
    zeile(Tr("Archivierung:"), true);
    import.OnDateiEreignis = [&](std::uint8_t phase, std::uint8_t status, bool &stopp,
                                 const TRecDateiInfo &info) {
        if (phase == SerienPhase::Lesen) zeile(
            QStringLiteral("- %1").arg(QFileInfo(info.Quelldatei).fileName().toUpper()), true);
    // Only the final phase of a file counts, and a signature error counts as imported just like a
    // clean result.
    if (phase == SerienPhase::Fertig &&
        (status == SerienStatus::Ok || status == SerienStatus::Signaturfehler)) {
        ++e.Importiert;
        zeile(QStringLiteral("  => %1 %2").arg(Tr("Archivierung"), Tr("OK")), true);
    }
    // Cancelling is asked at each file event, after the event has been counted and logged, so a
    // file that has just finished stays in Importiert.
    if (abbruch && abbruch())
        stopp = true;
};
import.Import();
for (const QString &f : Dateien(archiv))
    if (!vorher.contains(f))
        e.Angelegt << f;
zeile(Tr("%1 Datei(en) ausgewählt").arg(e.Ausgewaehlt), true);
zeile(Tr("%1 Datei(en) fehlerfrei importiert").arg(e.Importiert), true);
zeile(Tr("%1 Datei(en) nicht importiert").arg(e.Ausgewaehlt - e.Importiert), true);
tmp.removeRecursively();
// One imported file is enough for success: with 5 selected and 3 imported, Ok is true and the
// protocol names 2 as not imported. With 0 of 5, Ok is false and Fehler carries the same sentence
// with 5.
e.Ok = e.Importiert > 0;
if (!e.Ok)
    e.Fehler = Tr("%1 Datei(en) nicht importiert").arg(e.Ausgewaehlt - e.Importiert);
return e;
} // namespace RebookingSql

// Gathers the IDs first and inserts afterwards, so the new rows cannot turn up in the running
// query. Each row is read in full and written again with the new tenant, registration and VIN; its
// other fields go along as read.
int CopyWhitelistRows(THvbConnection *connection, int aktMandant, int neuMandant,
                      const QString &regNr, const QString &vin)
{
    std::vector<int> ids;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID from WHITELISTAUTOIMPORT Where Mandant = :Akt and KfzNr = "
                            ":Nr"));
    q.ParamByName(QStringLiteral("Akt")).SetAsInteger(aktMandant);
    q.ParamByName(QStringLiteral("Nr")).SetAsString(regNr);
    q.ForEachRow([&](const THvbRow &row) {
        ids.push_back(row.Field(0).AsInteger());
        return true;
    });
    int n = 0;
    for (int id : ids) {
        tuWhitelistAutoimport zeile(connection);
        zeile.ID = id;
        zeile.ReadSatz();
        // A row that cannot be read is left out and the rest go on. With 3 IDs, one unreadable and
        // two inserted, the result is 2.
        if (zeile.GetFehlercode() != 0)
            continue;
        zeile.Rec.Mandant = neuMandant;
        zeile.Rec.KfzNr = regNr;
        zeile.Rec.VIN = vin;
        zeile.InsertSatz();
        n += zeile.GetFehlercode() == 0 ? 1 : 0;
    }
    return n;
}

// Works like CopyWhitelistRows, but looks for an equal header at the target before each insert. A
// repeated run therefore adds nothing for headers already there: of 10 source rows with 4 present,
// the first run returns up to 6 and the next skips those.
int CopyDiscHeaders(THvbConnection *connection, int aktMandant, int fahrzeugId, double abDatum,
                    int neuMandant, int zielFahrzeug)
{
    std::vector<int> ids;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID from SBKOPF Where Mandant = :Akt and ID_Fahrzeug = :ID and "
                            "Datum >= :AbDatum"));
    q.ParamByName(QStringLiteral("Akt")).SetAsInteger(aktMandant);
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(fahrzeugId);
    q.ParamByName(QStringLiteral("AbDatum")).SetAsDateTime(abDatum);
    q.ForEachRow([&](const THvbRow &row) {
        ids.push_back(row.Field(0).AsInteger());
        return true;
    });
    int n = 0;
    for (int id : ids) {
        tuSBKopf kopf(connection);
        kopf.ID = id;
        kopf.ReadSatz();
        if (kopf.GetFehlercode() != 0)
            continue;
        THvbQuery doppelt;
        doppelt.SetConnection(connection);
        doppelt.SetSQL(QStringLiteral("Select count(*) Anzahl from SBKOPF Where Beginn = :Beginn "
                                      "and Ende = :Ende and Mandant = :Mandant and ID_Fahrzeug = "
                                      ":ID_Fahrzeug"));
        doppelt.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(kopf.Rec.Beginn);
        doppelt.ParamByName(QStringLiteral("Ende")).SetAsDateTime(kopf.Rec.Ende);
        doppelt.ParamByName(QStringLiteral("Mandant")).SetAsInteger(neuMandant);
        doppelt.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(zielFahrzeug);
        // When the check itself cannot be opened the header is skipped as well, so nothing is
        // inserted without a known count of zero.
        if (!doppelt.Open() || doppelt.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0)
            continue;
        kopf.Rec.Mandant = neuMandant;
        kopf.Rec.ID_Fahrzeug = zielFahrzeug;
        kopf.InsertSatz();
        n += kopf.GetFehlercode() == 0 ? 1 : 0;
    }
    return n;
}

} // namespace RebookingSql
