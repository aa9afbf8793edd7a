/*
 * Builds the database tools as values of question, marker word and operation, and runs them in one
 * frame. runDatabaseTool checks for other users, asks, takes the database exclusively, writes the
 * marker and only then calls the operation; a local object undoes marker and exclusive mode. The
 * operations keep references to the data module or own the callbacks given to them, so the data
 * module must outlive the tool. Compacting and repairing also go through
 * AufGeschlossenerDatenbank, which closes the database around the step.
 */
#include "db_tools.h"

#include "fo_AbsDMBasis.h"
#include "fo_CreateDatabase_logic.h"
#include "fo_DM.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "up_DROVANAMain.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

void Information(const QString &text)
{
    ShowUserMessage(text, mtInformation, {mbOK});
}

void Fehler(const QString &text)
{
    ShowUserMessage(text, mtError, {mbOK});
}

/**
 * Runs a step on the closed database, opens it again and tells the user how it went: the
 * success text, or the text the failed step leaves in `fehler`.
 */
bool AufGeschlossenerDatenbank(TfoAbsDMBasis &dm,
                               const std::function<bool(QString &fehler)> &schritt,
                               const QString &erfolg)
{
    // The database is opened again before the message appears, so it is not left closed while the
    // user reads. The step may fill `fehler` in any case; the text is shown only when it returns
    // false.
    dm.CloseDatabase();
    QString fehler;
    const bool ok = schritt(fehler);
    dm.OpenDatabase();
    if (ok)
        Information(erfolg);
    else
        Fehler(fehler);
    return ok;
}

} // namespace

bool IstKeinAndererBenutzerAktiv(THvbConnection *connection, const QString &benutzer)
{
    if (AnzahlAndereBenutzerAktiv(connection, benutzer) == 0)
        return true;
    ShowUserMessage(145, mtError, {mbOK});
    return false;
}

// The two checks before SetExklusiv leave without anything to undo. From there on a return passes
// through the destructor of `aufraeumen`, so a new step that needs the exclusive database belongs
// below that object.
TDBWerkzeugErgebnis runDatabaseTool(TfoAbsDMBasis &dm, const QString &benutzer,
                                    const QString &datenbankVerzeichnis,
                                    const TDBWerkzeug &werkzeug)
{
    if (!IstKeinAndererBenutzerAktiv(dm.Connection(), benutzer))
        return TDBWerkzeugErgebnis::AndererBenutzerAktiv;
    if (!werkzeug.Frage.isEmpty() &&
        ShowUserMessage(werkzeug.Frage, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return TDBWerkzeugErgebnis::Abgelehnt;
    if (!dm.SetExklusiv(true)) {
        Fehler(Tr("Datenbank wird von mind. einem anderen Benutzer genutzt"));
        return TDBWerkzeugErgebnis::NichtExklusiv;
    }
    const QString marker = QDir(datenbankVerzeichnis).filePath(QStringLiteral("drovana.abs"));
    // Whatever happens below, the other programs must be able to start again afterwards and
    // the connection must be shared again.
    struct Aufraeumen
    {
        TfoAbsDMBasis &dm;
        QString marker;
        ~Aufraeumen()
        {
            // The marker is removed while the connection is still exclusive; the other way round,
            // another program could get in and still find the maintenance marker.
            DeleteDBWartungLog(marker);
            dm.SetExklusiv(false);
        }
    } aufraeumen{dm, marker};
    if (!CreateDBWartungLog(marker, werkzeug.Marker))
        return TDBWerkzeugErgebnis::MarkerFehler;
    bool ok = false;
    try {
        // A tool without an operation counts as failed, not as done.
        ok = werkzeug.Operation && werkzeug.Operation();
    } catch (...) {
        // The exception ends here and its text is not passed on; the caller sees Fehlgeschlagen,
        // the same as for an operation that returns false.
        ok = false;
    }
    return ok ? TDBWerkzeugErgebnis::Erfolgreich : TDBWerkzeugErgebnis::Fehlgeschlagen;
}

TDBWerkzeug KomprimierenWerkzeug(TfoAbsDMBasis &dm)
{
    TDBWerkzeug w;
    w.Frage = Tr("Datenbank komprimieren ?");
    w.Marker = QStringLiteral("Compact");
    w.Operation = [&dm] {
        // The tables an older layout left behind go first; when one cannot be dropped,
        // nothing is compacted.
        if (!dm.LoescheAlteTabellen())
            return false;
        return AufGeschlossenerDatenbank(
            dm,
            [&dm](QString &fehler) {
                // Set before the attempt, since CompactDatabase gives back no text of its own.
                fehler = Tr("Datenbank nicht komprimiert !");
                return dm.CompactDatabase();
            },
            Tr("Datenbank erfolgreich komprimiert !"));
    };
    return w;
}

TDBWerkzeug ReparierenWerkzeug(TfoAbsDMBasis &dm)
{
    TDBWerkzeug w;
    w.Frage = Tr("Datenbank reparieren ?");
    w.Marker = QStringLiteral("Repair");
    w.Operation = [&dm] {
        return AufGeschlossenerDatenbank(
            dm,
            [&dm](QString &fehler) {
                QString meldung;
                // A message counts as failure even when RepairDatabase returns true: true with the
                // text "x" shows "Datenbank nicht repariert: x". Success needs true and an empty
                // message.
                const bool ok = dm.RepairDatabase(meldung) && meldung.isEmpty();
                fehler = Tr("Datenbank nicht repariert: %s").replace(QStringLiteral("%s"), meldung);
                return ok;
            },
            Tr("Datenbank erfolgreich repariert !"));
    };
    return w;
}

TDBWerkzeug TabellenAktualisierenWerkzeug(TfoAbsDMBasis &dm)
{
    TDBWerkzeug w;
    w.Frage = Tr("Datenbank ab Version 4 aktualisieren ?");
    w.Marker = QStringLiteral("DBUpdate");
    w.Operation = [&dm] {
        // From version 4 on, without running again a step the database has: the stored
        // version stays, only what the tables lack is added.
        if (!dm.AktualisiereTabellen(4))
            return false;
        // Runs after the tables have been brought up to date; when that fails, the counters are
        // left alone and no success message appears.
        dm.AktualisiereSatzzaehler();
        Information(Tr("Tabellen aktualisiert !"));
        return true;
    };
    return w;
}

TDBWerkzeug StandardtexteWerkzeug(TfoDM &dm, std::function<void(bool)> arbeitet)
{
    TDBWerkzeug w;
    w.Frage = Tr("Standardtexte aktualisieren ?");
    w.Marker = QStringLiteral("DBUpdate");
    w.Operation = [&dm, arbeitet = std::move(arbeitet)] {
        // Stored before the texts are renewed, so the request for the next start stands even if
        // the renewal below throws.
        tuEinstellungen(dm.Connection()).SetUpdateTexteSprachen();
        if (arbeitet)
            arbeitet(true);
        // Reports the end from its destructor, so a wait cursor is also taken back when
        // UpdateStandardtexte throws. The reference points to the callback held by the operation
        // itself, which lives longer than this object.
        struct Ende
        {
            const std::function<void(bool)> &arbeitet;
            ~Ende()
            {
                if (arbeitet)
                    arbeitet(false);
            }
        } ende{arbeitet};
        dm.UpdateStandardtexte();
        return true;
    };
    return w;
}

TDBWerkzeug DatenbankErstellenWerkzeug(const QString &datenbank, std::function<bool()> erstellen)
{
    TDBWerkzeug w;
    // The line breaks are stored as "\\n" and made by the translation.
    w.Frage = Tr("Datenbank neu erstellen ?\\n\\nFolgende Wartungsarbeiten werden durchgeführt\\n- "
                 "Erstellen einer neuen, leeren Datenbank (DROVANA_NEW.ABS)\\n- Daten in die neue "
                 "Datenbank übernehmen\\n- alte Datenbank umbenennen (DROVANA_OLD.ABS.TMP)\\n- Neu "
                 "erstellte Datenbank in DROVANA.ABS umbenennen\\n\\nBeachten Sie außerdem, daß "
                 "genügend freier Speicherplatz auf dem Laufwerk vorhanden ist !\\n\\nAchtung: "
                 "Dieser Vorgang kann u.U. sehr lange dauern !!\\n\\nSoll die Datenbank neu "
                 "erstellt werden ?");
    // The question names the files of the embedded database of the first version; it names
    // those of this database.
    const CreateDatabaseFiles dateien = CreateDatabaseFileNames(datenbank);
    // The replacement works on the translated text and distinguishes upper and lower case, so a
    // translation has to keep these three file names exactly as they are spelled here.
    w.Frage.replace(QStringLiteral("DROVANA_OLD.ABS.TMP"), QFileInfo(dateien.TmpAlt).fileName())
        .replace(QStringLiteral("DROVANA_NEW.ABS"), QFileInfo(dateien.Neu).fileName())
        .replace(QStringLiteral("DROVANA.ABS"), QFileInfo(datenbank).fileName());
    w.Marker = QStringLiteral("Create");
    w.Operation = std::move(erstellen);
    return w;
}

TDBWerkzeug SchaublattUpdateWerkzeug(std::function<void()> fenster)
{
    TDBWerkzeug w;
    // Frage stays empty, which makes runDatabaseTool skip the confirmation.
    w.Marker = QStringLiteral("DBUpdate");
    w.Operation = [fenster = std::move(fenster)] {
        // The window gives no result back, so the tool ends as successful once it returns, and
        // also when no window was given.
        if (fenster)
            fenster();
        return true;
    };
    return w;
}
