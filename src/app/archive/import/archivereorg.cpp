/*
 * Moves the contents of archive files between the database and a folder tree, and can empty the
 * side they came from. Ausfuehren reads the list of rows, hands them one by one to Zeile inside a
 * single transaction, and commits only when no row stopped the run. Importing collects the files
 * that may go in m_loeschliste, and LoescheDateien removes them only after the commit, because a
 * deleted file can't be rolled back. Exporting empties a blob only after the written file has been
 * read back and compared. SpeichereErgebnis relies on the tenants gathered by the preceding run.
 */
#include "archivereorg.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_ArchivDateien.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <vector>

namespace {

// Keeping a SHA-256 value of 32 bytes for each file spares the deletion list from holding whole
// file contents until the commit.
QByteArray Pruefwert(const QByteArray &daten)
{
    return QCryptographicHash::hash(daten, QCryptographicHash::Sha256);
}

// An empty result is ambiguous, so callers must look at ok: it tells an empty file from one that
// can't be opened.
QByteArray DateiInhalt(const QString &pfad, bool *ok)
{
    QFile f(pfad);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

// Called whenever the stored blob is replaced or emptied. The list holds pointers, so the loop
// changes the record itself and not copies.
void ExportFlagsLoeschen(TRecArchivDateien &r)
{
    for (int *flag : {&r.Export1, &r.Export2, &r.Export3, &r.Export4, &r.Export5, &r.Export6,
                      &r.Export7, &r.Export8, &r.Export9, &r.Export10, &r.Export11, &r.Export12,
                      &r.Export13, &r.Export14, &r.Export15})
        *flag = 0;
}

/** A file of the deletion list with the check value of the bytes the database now holds. */
struct Loescheintrag
{
    QString Pfad;
    QByteArray Pruefwert;
};

} // namespace

struct ArchiveReorganisationLoeschliste
{
    std::vector<Loescheintrag> Eintraege;
};

ArchiveReorganisation::ArchiveReorganisation(THvbConnection *connection) : m_connection(connection)
{
}

// Defaulted here, where ArchiveReorganisationLoeschliste is a complete type, as deleting it
// through the owning pointer requires.
ArchiveReorganisation::~ArchiveReorganisation() = default;

// Only mode 0 looks at archivort: a tenant set to one storage place is offered just the move to
// the other, while any other setting gets the two copying variants. An unknown mode offers
// nothing.
QList<int> ArchiveReorganisation::Varianten(int modus, int archivort)
{
    switch (modus) {
    case 0:
        if (archivort == NurArchiv)
            return {ExportierenLoeschen};
        if (archivort == NurDatenbank)
            return {ImportierenLoeschen};
        return {Importieren, exportGrid};
    case 1:
        return {Importieren, ImportierenLoeschen};
    case 2:
        return {ExportierenLoeschen};
    case 3:
        return {Importieren, exportGrid};
    default:
        return {};
    }
}

QString ArchiveReorganisation::VariantenText(int variante)
{
    switch (variante) {
    case Importieren:
        return TranslateText(QStringLiteral("Archivdateien aus Archiv in Datenbank übernehmen"));
    case ImportierenLoeschen:
        return TranslateText(QStringLiteral(
            "Archivdateien aus Archiv in Datenbank übernehmen und in Verzeichnis löschen"));
    case exportGrid:
        return TranslateText(
            QStringLiteral("Archivdateien aus Datenbank in Verzeichnisstruktur ausspielen"));
    case ExportierenLoeschen:
        return TranslateText(QStringLiteral("Archivdateien aus Datenbank in Verzeichnisstruktur "
                                            "ausspielen und in Datenbank löschen"));
    default:
        return QString();
    }
}

QString ArchiveReorganisation::GetArchivDateiname(const TRecArchivDateien &rec) const
{
    QString pfad = rec.Dateipfad.trimmed();
    // Must be decided before the backslashes are replaced, since the test for network paths looks
    // for two leading backslashes. A relative "2024\05" under "/srv/archiv" with the name "a.ddd"
    // becomes "/srv/archiv/2024/05/a.ddd"; a path with a colon is not put under the archive
    // folder.
    const bool unveraendert = pfad.contains(QLatin1Char(':')) ||
                              pfad.startsWith(QLatin1String("\\\\")) || QDir::isAbsolutePath(pfad);
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!unveraendert)
        pfad = QDir(ArchivVerzeichnis).filePath(pfad);
    return QDir(pfad).filePath(rec.Dateiname);
}

// Guards both writing and deleting. It compares the cleaned paths first, which resolves "..", and
// then the real paths with links followed. An archive folder that is blank or doesn't exist gives
// false.
bool ArchiveReorganisation::InnerhalbArchiv(const QString &pfad) const
{
    if (ArchivVerzeichnis.trimmed().isEmpty())
        return false;
    const QString wurzel = QDir::cleanPath(QFileInfo(ArchivVerzeichnis).absoluteFilePath());
    const QString datei = QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    // The added slash keeps a sibling out: with the root "/srv/archiv", the file
    // "/srv/archiv2/a.ddd" must not match.
    if (!datei.startsWith(wurzel + QLatin1Char('/')))
        return false;
    // A link on the way must not lead out of the tree either: compare the existing part.
    QFileInfo teil(datei);
    // An export target often doesn't exist yet and then has no canonical path, so this climbs to
    // the nearest existing folder. It ends at the file system root, whose parent is itself.
    while (!teil.exists() && teil.absolutePath() != teil.absoluteFilePath())
        teil = QFileInfo(teil.absolutePath());
    const QString echteWurzel = QFileInfo(wurzel).canonicalFilePath();
    const QString echterTeil = teil.canonicalFilePath();
    return !echteWurzel.isEmpty() && !echterTeil.isEmpty() &&
           (echterTeil == echteWurzel || echterTeil.startsWith(echteWurzel + QLatin1Char('/')));
}

// Cancelling or a failing row rolls back the database changes of the whole run and clears
// Mandanten, so that no tenant counts as converted. Per-file problems only land in Fehlerliste and
// don't end the run.
ArchiveReorganisation::Ende ArchiveReorganisation::Ausfuehren(int variante)
{
    Z = Zaehler();
    Fehlerliste.clear();
    Fehlertext.clear();
    Mandanten.clear();
    // The ids are read completely first, and the query is gone before the transaction starts and
    // rows are updated.
    std::vector<std::pair<int, int>> zeilen; // ID, tenant
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(
            QStringLiteral("Select ID, Mandant from ARCHIVDATEIEN Order By Mandant, Dateiname"));
        if (!q.Open()) {
            Fehlertext = q.LastErrorText();
            return Ende::Fehler;
        }
        while (!q.Eof()) {
            zeilen.emplace_back(q.FieldByName(QStringLiteral("ID")).AsInteger(),
                                q.FieldByName(QStringLiteral("Mandant")).AsInteger());
            q.Next();
        }
    }
    TransactionGuard transaktion(m_connection);
    if (transaktion.beginFailed()) {
        Fehlertext = transaktion.errorText();
        return Ende::Fehler;
    }
    m_loeschliste = std::make_unique<ArchiveReorganisationLoeschliste>();
    const int gesamt = int(zeilen.size());
    bool abgebrochen = false;
    bool fehler = false;
    int letzterMandant = -1;
    for (int i = 0; i < gesamt; ++i) {
        if (Abbruch && Abbruch()) {
            abgebrochen = true;
            break;
        }
        // Counts tenants by change of value, which works only because the query sorts by tenant:
        // 1, 1, 2 gives two.
        if (zeilen[i].second != letzterMandant) {
            ++Z.Mandanten;
            letzterMandant = zeilen[i].second;
        }
        try {
            m_zeile = i + 1;
            if (!Zeile(variante, zeilen[i].first)) {
                fehler = true;
                break;
            }
        } catch (const std::exception &e) {
            Fehlertext = QString::fromLocal8Bit(e.what());
            fehler = true;
            break;
        }
        if (OnFortschritt)
            OnFortschritt(i + 1, gesamt);
    }
    if (abgebrochen || fehler) {
        transaktion.rollback();
        m_loeschliste.reset();
        Mandanten.clear();
        return abgebrochen ? Ende::Abgebrochen : Ende::Fehler;
    }
    if (!transaktion.commit()) {
        Fehlertext = transaktion.errorText();
        m_loeschliste.reset();
        Mandanten.clear();
        return Ende::Fehler;
    }
    bool alleGeloescht = true;
    // Files are deleted only once the commit has made the database copies permanent. The search
    // for leftovers runs only if all listed files went, and it also finds files that no row
    // mentions.
    if (variante == ImportierenLoeschen)
        alleGeloescht = LoescheDateien() && !RestlicheDDD();
    m_loeschliste.reset();
    return alleGeloescht ? Ende::Fertig : Ende::NichtAllesGeloescht;
}

// Returns false only when the row itself can't be read, which ends the run. A missing file or a
// failed write is counted and returns true, so the next row follows.
bool ArchiveReorganisation::Zeile(int variante, int id)
{
    tuArchivDateien archiv(m_connection);
    archiv.InitSatz();
    if (archiv.FindSatz({QStringLiteral("ID")}, {id}) < 0 || archiv.GetFehlercode() != 0) {
        Fehlertext = archiv.GetFehlertext();
        return false;
    }
    const QString datei = GetArchivDateiname(archiv.Rec);
    const int mandant = archiv.Rec.Mandant;
    if (!IstExport(variante)) {
        if (!QFileInfo(datei).isFile()) {
            ++Z.NichtVorhanden;
            return true;
        }
        bool ok = false;
        const QByteArray inhalt = DateiInhalt(datei, &ok);
        if (!ok) {
            ++Z.NichtVorhanden;
            return true;
        }
        // A row without a blob always takes the file; an existing blob is replaced only when
        // Ueberschreiben is set.
        bool nehmen = archiv.DTCODatei.isEmpty();
        if (!nehmen) {
            if (Ueberschreiben) {
                nehmen = true;
                ++Z.Aktualisiert;
            } else {
                ++Z.Vorhanden;
            }
        }
        if (nehmen) {
            archiv.DTCODatei = inhalt;
            ExportFlagsLoeschen(archiv.Rec);
            archiv.ID = id;
            archiv.UpdateSatz();
            if (archiv.GetFehlercode() != 0) {
                ++Z.Fehler;
                Fehlerliste << archiv.GetFehlertext();
                return true;
            }
            Z.Dateien = m_zeile;
        }
        // Reached also when the existing blob was kept, so such a tenant counts as handled; a
        // missing file or failed update has returned before.
        Mandanten.insert(mandant);
        // Only a file whose bytes the database holds now may go; the others stay and are named.
        if (archiv.DTCODatei == inhalt && InnerhalbArchiv(datei))
            m_loeschliste->Eintraege.push_back({datei, Pruefwert(inhalt)});
        else if (variante == ImportierenLoeschen)
            Fehlerliste << TranslateText(
                               QStringLiteral(
                                   "Datei bleibt erhalten, Inhalt weicht von der Datenbank ab: %s"))
                               .replace(QStringLiteral("%s"), datei);
        return true;
    }

    // Dateipfad comes from the database and may be absolute or contain "..", so the target is
    // checked before any folder is created or file written.
    if (!InnerhalbArchiv(datei)) {
        ++Z.Fehler;
        Fehlerliste << TranslateText(QStringLiteral("Ziel liegt außerhalb des Archivs: %s"))
                           .replace(QStringLiteral("%s"), datei);
        return true;
    }
    bool schreiben = false;
    if (QFileInfo::exists(datei)) {
        if (Ueberschreiben) {
            schreiben = true;
            ++Z.Aktualisiert;
        } else {
            ++Z.Vorhanden;
        }
    } else {
        schreiben = QDir().mkpath(QFileInfo(datei).absolutePath());
        if (!schreiben) {
            ++Z.Fehler;
            Fehlerliste << TranslateText(
                               QStringLiteral("Verzeichnis kann nicht angelegt werden: %s"))
                               .replace(QStringLiteral("%s"), QFileInfo(datei).absolutePath());
        }
    }
    if (!schreiben)
        return true;
    // Stops before saveFile, so an existing file is not overwritten with nothing.
    if (archiv.DTCODatei.isEmpty()) {
        ++Z.NichtVorhanden;
        return true;
    }
    bool ok = archiv.saveFile(datei);
    if (ok) {
        // Reads the file back, since a reported success alone is not enough to empty the blob
        // below. Checking gelesen as well keeps a failed read from passing as content.
        bool gelesen = false;
        ok = DateiInhalt(datei, &gelesen) == archiv.DTCODatei && gelesen;
    }
    if (!ok) {
        // A file that does not hold the blob's bytes never lets the blob be emptied.
        ++Z.Fehler;
        Fehlerliste << TranslateText(QStringLiteral("Datei kann nicht geschrieben werden: %s"))
                           .replace(QStringLiteral("%s"), datei);
        return true;
    }
    Mandanten.insert(mandant);
    // The blob is dropped only here, after the comparison; the row itself stays and still names
    // the file.
    if (variante == ExportierenLoeschen) {
        archiv.DTCODatei.clear();
        ExportFlagsLoeschen(archiv.Rec);
        archiv.ID = id;
        archiv.UpdateSatz();
        if (archiv.GetFehlercode() != 0) {
            ++Z.Fehler;
            Fehlerliste << archiv.GetFehlertext();
            return true;
        }
    }
    ++Z.Dateien;
    return true;
}

// Returns true only if none of the listed files is left. One failure doesn't stop the others from
// being deleted.
bool ArchiveReorganisation::LoescheDateien()
{
    bool alle = true;
    const int anzahl = int(m_loeschliste->Eintraege.size());
    int erledigt = 0;
    for (const Loescheintrag &e : m_loeschliste->Eintraege) {
        // Cancelling here undoes nothing: the commit is done, the remaining files stay, and the
        // run ends as NichtAllesGeloescht.
        if (Abbruch && Abbruch())
            return false;
        bool ok = false;
        const QByteArray inhalt = DateiInhalt(e.Pfad, &ok);
        if (ok) {
            // Changed since the run took it: it stays.
            if (Pruefwert(inhalt) != e.Pruefwert || !QFile::remove(e.Pfad))
                alle = false;
        } else if (QFileInfo::exists(e.Pfad)) {
            // The file exists but can't be read, so its content can't be checked and it stays. A
            // file that has already vanished counts as deleted.
            alle = false;
        }
        ++erledigt;
        if (OnLoeschen)
            OnLoeschen(erledigt, anzahl);
    }
    return alle;
}

// One match anywhere below the archive folder is enough, so the search stops at the first.
bool ArchiveReorganisation::RestlicheDDD() const
{
    QDirIterator it(ArchivVerzeichnis, {QStringLiteral("*.DDD"), QStringLiteral("*.ddd")},
                    QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext();
}

void ArchiveReorganisation::SpeichereErgebnis(int variante, int aktuellerMandant,
                                              const QString &benutzer)
{
    if (variante == ImportierenLoeschen || variante == ExportierenLoeschen) {
        QSet<int> mandanten = Mandanten;
        // The current tenant gets the new storage place even if the run handled none of its files.
        mandanten.insert(aktuellerMandant);
        tuEinstellungen einstellungen(m_connection);
        for (const int m : std::as_const(mandanten)) {
            TRecEinstellungenAllgemein rec = einstellungen.GetEinstellungenAllgemein(m, benutzer);
            rec.Mandant = m;
            rec.Benutzer = benutzer;
            // Follows where the contents are now: after importing with deletion the database,
            // after exporting with deletion the archive folder. The copying variants leave this
            // setting alone.
            rec.Archivierungsziel = variante == ImportierenLoeschen ? NurDatenbank : NurArchiv;
            einstellungen.SetEinstellungenAllgemein(rec);
        }
    }
    const QString schluessel = IstExport(variante) ? QStringLiteral("EDIT_ARCHIVDATEIEN_EXPORT")
                                                   : QStringLiteral("EDIT_ARCHIVDATEIEN_IMPORT");
    tuEinstellungen zeile(m_connection);
    // Loads the row for this key under tenant 0 first, then fills in the key, time and user, so
    // the last run is recorded once for all tenants, separately for import and export.
    zeile.LeseSchluessel(0, schluessel);
    zeile.Rec.Mandant = 0;
    zeile.Rec.Schluessel = schluessel;
    zeile.Rec.Wert_Datum = Now();
    zeile.Rec.Wert_Char = benutzer;
    zeile.SaveSatz();
}
