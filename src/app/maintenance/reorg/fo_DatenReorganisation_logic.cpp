/*
 * Lists archive files up to a cut-off day, packs them on request, and deletes the marked ones from
 * the database and from disk. LadeDateiliste fills the list that the caller hands back to Run
 * together with the marks. Run goes in a fixed order: pack, delete rows in batches, write the
 * logbook, commit, and only then remove files. A failure before the commit ends in a rollback and
 * leaves the archive files on disk. The callbacks are optional and are called from within the run.
 */
#include "fo_DatenReorganisation_logic.h"

#include "HvbMain.h"
#include "backup_zip.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

/** A failed statement of the run; caught in Run, never leaves this unit. */
struct ReorgFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/** The rows of this many files go in one statement: the day rows carry no index on the file. */
constexpr int BatchSize = 200;

// Builds the placeholder list of an IN condition: prefix "ID" and count 3 give "(:ID0, :ID1,
// :ID2)". The count must be at least 1, since empty brackets are not valid SQL. The caller binds
// the same names, numbered from 0.
QString inList(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral(":%1%2").arg(prefix).arg(i);
    return QStringLiteral("(") + names.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace

// QDir::filePath puts the separator in where needed; a Dateiname that is itself an absolute path
// comes back unchanged.
QString TObjDatei::GetPfadname() const
{
    return QDir(Dateipfad).filePath(Dateiname);
}

DigitalDataReorganisation::DigitalDataReorganisation(THvbConnection *connection)
    : m_connection(connection)
{
}

void DigitalDataReorganisation::status(const QString &text)
{
    if (OnStatus)
        OnStatus(text);
}

void DigitalDataReorganisation::progress(int percent)
{
    if (OnProgress)
        OnProgress(percent);
}

void DigitalDataReorganisation::events()
{
    if (ProcessEvents)
        ProcessEvents();
}

// Empties the list, then fills it in the order of name, folder and ID. The result is false for a
// failed select as well as for an empty one, so a caller that must tell them apart cannot do it
// from the result.
bool DigitalDataReorganisation::LadeDateiliste(std::vector<TObjDatei> &files)
{
    files.clear();
    QString sql =
        QStringLiteral("Select ARCHIVDATEIEN.ID, ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad, "
                       "ARCHIVDATEIEN.ArchivDatum, ARCHIVDATEIEN.AktivitaetVon as DatumVon, "
                       "ARCHIVDATEIEN.AktivitaetBis as DatumBis from ARCHIVDATEIEN");
    const ReorgRange &r = Input.Range;
    // Each branch ends in "and" or "where" so that the tenant condition below can follow directly.
    // With a driver or vehicle range the join drops files that have no matching card or vehicle.
    if (r.Art == ReorgRange::Kind::Driver)
        sql += QStringLiteral(", KARTEN where ARCHIVDATEIEN.ID_Karte = KARTEN.ID and "
                              "KARTEN.NachVorname between :VonName and :BisName and");
    else if (r.Art == ReorgRange::Kind::Vehicle)
        sql += QStringLiteral(", FAHRZEUGE where ARCHIVDATEIEN.ID_Fahrzeug = FAHRZEUGE.ID and "
                              "FAHRZEUGE.RegNr between :VonRegNr and :BisRegNr and");
    else
        sql += QStringLiteral(" where");
    sql += QStringLiteral(" ARCHIVDATEIEN.Mandant = :Mandant and ARCHIVDATEIEN.Archivdatum <= "
                          ":BisDatum order by ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad, "
                          "ARCHIVDATEIEN.ID");
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Input.Mandant);
    // The cut-off day counts in full: 45000.6 is floored to 45000 and the end-of-day time added,
    // so a file archived in the evening of that day still matches.
    q.ParamByName(QStringLiteral("BisDatum"))
        .SetAsDateTime(std::floor(Input.BisDatum) + EndOfDayTime());
    BindReorgRange(q, r);
    // A file that is not where its row says is looked for in the tenant's folder; the folder is
    // made absolute like the row's, so that nothing is ever looked for (or deleted) relative to
    // the working directory.
    const QString tenantDir = ExpandArchivPfad(Input.ArchivVerzeichnis);
    const bool ok = q.ForEachRow([&](const THvbRow &row) {
        TObjDatei d;
        d.ID = row.Field(row.Index(QStringLiteral("ID"))).AsInteger();
        d.Dateiname = row.Field(row.Index(QStringLiteral("Dateiname"))).AsString().trimmed();
        d.Dateipfad = ExpandArchivPfad(
            row.Field(row.Index(QStringLiteral("Dateipfad"))).AsString().trimmed());
        // The folder is switched without a second check. A file missing in both places stays in
        // the list with a path in the tenant's folder; its rows can still be deleted, while
        // packing and the removal from disk pass over it.
        if (!QFileInfo::exists(d.GetPfadname()))
            d.Dateipfad = tenantDir;
        d.Archivdatum = row.Field(row.Index(QStringLiteral("ArchivDatum"))).AsDateTime();
        d.DatumVon = row.Field(row.Index(QStringLiteral("DatumVon"))).AsDateTime();
        d.DatumBis = row.Field(row.Index(QStringLiteral("DatumBis"))).AsDateTime();
        files.push_back(d);
        return true;
    });
    return ok && !files.empty();
}

QString DigitalDataReorganisation::ZipName(double now) const
{
    return GetMandantBackupZipName(Input.Mandant, now, Input.BisDatum);
}

// Packs every file in the list that exists, marked or not. False means that the zip could not be
// written or that no listed file exists; Run treats both as a failure, so nothing is deleted
// without the backup that was asked for.
bool DigitalDataReorganisation::packeDateien(const std::vector<TObjDatei> &files,
                                             const QString &zipName)
{
    status(TranslateText("Dateien werden gepackt ... "));
    Protocol.Add(TranslateText("Sicherungsdatei") + QStringLiteral(": ") + zipName);
    std::vector<BackupZipMember> members;
    QStringList names;
    for (const TObjDatei &f : files) {
        const QString full = f.GetPfadname();
        if (!QFileInfo(full).isFile())
            continue;
        // The member keeps the file's folder so that equal names of two folders stay apart.
        QString name = QFileInfo(f.Dateipfad).fileName() + QLatin1Char('/') + f.Dateiname;
        // Only the last folder name goes into the member, so "a/2020" and "b/2020" can collide. A
        // second "2020/x" becomes "2020_2/x", a third "2020_3/x". Two rows that lead to the same
        // file put it into the zip twice in this way.
        for (int n = 2; names.contains(name); ++n)
            name = QStringLiteral("%1_%2/%3")
                       .arg(QFileInfo(f.Dateipfad).fileName())
                       .arg(n)
                       .arg(f.Dateiname);
        names << name;
        members.push_back({full, name});
    }
    bool ok = false;
    if (!members.empty()) {
        QDir().mkpath(QFileInfo(zipName).path());
        const BackupOutcome out = WriteBackupZip(zipName, members, {}, 9);
        if (out.Ok) {
            // The files are reported only once the whole zip is written, so the protocol names
            // none as backed up when packing failed.
            for (const BackupZipMember &m : members) {
                Protocol.Add(
                    QStringLiteral("Datei \"%1\" zur Sicherung hinzugefuegt").arg(m.SourceFile));
                events();
            }
            Protocol.Add(QStringLiteral("Datensicherung beendet"));
            // Set only on success, so LastZip never names a zip whose writing failed. It stays set
            // if the deletion fails later.
            m_zip = zipName;
            ok = true;
        } else {
            Protocol.Add(out.Error, true);
        }
    }
    status(QString());
    events();
    return ok;
}

// Deletes the rows of the given files in batches and throws ReorgFailure at the first problem;
// undoing earlier batches is left to the rollback in Run. With 450 files the batches are 200, 200
// and 50, and the progress goes 44, 88, 100. An empty list does nothing.
void DigitalDataReorganisation::loescheZeilen(const std::vector<const TObjDatei *> &files)
{
    const int n = int(files.size());
    for (int start = 0; start < n; start += BatchSize) {
        const int count = std::min(BatchSize, n - start);
        // The whole batch is asked about before its first statement runs, so a refusal leaves all
        // rows of this batch untouched.
        for (int i = start; i < start + count; ++i)
            if (BeforeDelete && !BeforeDelete(*files[std::size_t(i)]))
                throw ReorgFailure(QStringLiteral("Datei %1 nicht gelöscht")
                                       .arg(files[std::size_t(i)]->Dateiname)
                                       .toStdString());
        const QString ids = inList(QStringLiteral("ID"), count);
        // The rows that refer to the file go first, the file's own row last. The referring column
        // is spelled differently in the two tables.
        for (const QString &sql :
             {QStringLiteral("Delete from TAGE where ID_Archivdatei in ") + ids,
              QStringLiteral("Delete from TAGEDATEIENREF where ID_Archivdateien in ") + ids,
              QStringLiteral("Delete from ARCHIVDATEIEN where ID in ") + ids}) {
            THvbQuery q;
            q.SetConnection(m_connection);
            q.SetSQL(sql);
            for (int i = 0; i < count; ++i)
                q.ParamByName(QStringLiteral("ID%1").arg(i))
                    .SetAsInteger(files[std::size_t(start + i)]->ID);
            if (!q.ExecSQL())
                throw ReorgFailure(q.LastErrorText().toStdString());
        }
        progress(int(double(start + count) / double(n) * 100.0));
        events();
    }
}

// Must run after the commit, because a removed file cannot be brought back by a rollback. Only
// files actually removed get a protocol line. When the archive is in the database alone, nothing
// on disk is touched.
void DigitalDataReorganisation::loescheDateien(const std::vector<const TObjDatei *> &files)
{
    if (!FilesOnDisk())
        return;
    for (const TObjDatei *f : files) {
        const QString full = f->GetPfadname();
        if (QFileInfo::exists(full) && QFile::remove(full))
            Protocol.Add(TranslateText("Datei gelöscht") + QStringLiteral(": ") + full);
    }
}

// The marks belong to the files by index. The run keeps pointers into files and gives control to
// the callbacks meanwhile, so the caller must leave the vector unchanged until Run returns.
DigitalDataReorganisation::Result
DigitalDataReorganisation::Run(const std::vector<TObjDatei> &files, const std::vector<bool> &marked,
                               bool pack, double now)
{
    // Otherwise LastZip would still name the zip of an earlier run after one that packs nothing.
    m_zip.clear();
    if (m_connection->InTransaction())
        m_connection->Commit(true);
    m_connection->StartTransaction();
    Protocol.Clear();
    // The request to pack is dropped when no files lie on disk; the protocol and the logbook then
    // show the effective value, not the requested one.
    const bool packen = pack && FilesOnDisk();
    Protocol.Add(QStringLiteral("Datenreorganisation"));
    Protocol.Add(TranslateText(Input.BisDatumLabel).trimmed() + QLatin1Char(' ') +
                 Input.BisDatumText);
    const QString packZeile =
        TranslateText(Input.PackenLabel) + QStringLiteral(": ") + JaNeinText(packen);
    Protocol.Add(packZeile);
    Protocol.Add(QString());
    events();
    if (packen && !packeDateien(files, ZipName(now)))
        Protocol.MarkError();
    // No row has been deleted at this point, so the rollback just ends the transaction opened
    // above.
    if (Protocol.ErrorFlag()) {
        Protocol.Add(QString());
        Protocol.Add(QStringLiteral("Datenreorganisation fehlerhaft!"), true);
        m_connection->Rollback();
        return Result::Failed;
    }
    Protocol.Add(QStringLiteral("Ausgewählte Dateien und Daten werden gelöscht ..."));
    status(TranslateText("Ausgewählte Dateien und Daten werden gelöscht ..."));
    progress(0);
    std::vector<const TObjDatei *> chosen;
    // A mark list shorter than the file list is allowed: files beyond its end count as not marked.
    // Three files with marks {false, true} give only the second.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (i < marked.size() && marked[i])
            chosen.push_back(&files[i]);
    Result result = Result::Done;
    try {
        loescheZeilen(chosen);
        Protocol.Add(QString());
        Protocol.Add(QStringLiteral("Datenreorganisation abgeschlossen"));
        // Written before the commit, so the logbook entries and the deletes stand or fall
        // together.
        for (const QString &line :
             {TranslateText("Datenreorganisation abgeschlossen"),
              TranslateText(Input.BisDatumLabel).trimmed() + QLatin1Char(' ') + Input.BisDatumText,
              packZeile})
            if (!WriteReorgLogbuch(m_connection, Input.Mandant, Input.Benutzer, line))
                throw ReorgFailure("Logbuch nicht geschrieben");
        if (!m_connection->Commit(true))
            throw ReorgFailure(m_connection->LastErrorText().toStdString());
    } catch (const ReorgFailure &e) {
        Protocol.Add(QString());
        Protocol.Add(QStringLiteral("Datenreorganisation fehlerhaft!"), true);
        Protocol.Add(QString::fromStdString(e.what()));
        m_connection->Rollback();
        result = Result::Failed;
    }
    // Only committed rows let their files go.
    if (result == Result::Done)
        loescheDateien(chosen);
    status(QString());
    if (!Input.ProgramDirectory.isEmpty())
        Protocol.Save(Input.ProgramDirectory, QStringLiteral("datenreorg.log"));
    if (result == Result::Done)
        ShowUserMessage(TranslateText("(131) Datenreorganisation abgeschlossen"), mtInformation,
                        {mbOK});
    else
        ShowUserMessage(TranslateText("(132) Datenreorganisation fehlerhaft!"), mtConfirmation,
                        {mbOK});
    return result;
}
