/*
 * Makes a database backup: it copies the database, packs the copy with settings, update logs and
 * archive files into a zip, and can pack a second zip into an additional directory. Init takes the
 * exclusive mode, CheckInputs tests the directories, Run does the work and ends in Cleanup, which
 * gives back the mode and the login. Progress and results go through Line, which fills the
 * protocol and sets m_error; that flag decides whether a run counts as failed. RunUnattended
 * chains Init and Run without dialogs for callers that have no window.
 */
#include "fo_Datensicherung_logic.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "backup_protocol.h"
#include "backup_settings.h"
#include "backup_zip.h"
#include "database_backup.h"
#include "db_params.h"
#include "fo_AbsBasis_rules.h"
#include "fo_AbsDMBasis.h"
#include "private_files.h"
#include "sql_dialect.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTextStream>

#include <algorithm>

namespace {

// The literals are read as UTF-8, so umlauts reach TranslateText intact.
QString Tx(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** Puts the values into the "%s" and "%d" places of a translated text, in order. */
QString Fill(QString text, const QStringList &values)
{
    // The search goes on behind each inserted value, so a "%s" inside a value is not filled again.
    // Example: "%s (Rev. %s) %d" with "2.1", "7", "30" gives "2.1 (Rev. 7) 30"; after the first
    // value the search starts at 3. Values without a place are dropped, and places without a value
    // stay in the text.
    int from = 0;
    for (const QString &value : values) {
        const int s = text.indexOf(QStringLiteral("%s"), from);
        const int d = text.indexOf(QStringLiteral("%d"), from);
        // indexOf gives -1 for a missing kind of place, so the smaller position counts only when
        // both kinds are found.
        const int at = s < 0 ? d : (d < 0 ? s : std::min(s, d));
        if (at < 0)
            break;
        text.replace(at, 2, value);
        from = at + int(value.size());
    }
    return text;
}

QString YesNo(bool value)
{
    return Tx(value ? "Ja" : "Nein");
}

/**
 * The member path of a file below an archive directory: relative to the directory relative
 * archive directories are taken from, where a restore puts it back.
 */
QString ArchiveMemberName(const QString &archiveBase, const QString &archiveDirectory,
                          const QString &file)
{
    const QString relative = QDir(archiveBase).relativeFilePath(file);
    // Qt returns an absolute path when the file is on another Windows drive, and one starting with
    // "../" when it lies outside the base. Neither may become a member name. With base /data,
    // /data/archiv/m0001/a.pdf becomes archiv/m0001/a.pdf, while /srv/docs/x/a.pdf from the
    // archive /srv/docs becomes docs/x/a.pdf.
    if (!relative.startsWith(QStringLiteral("../")) && !QDir::isAbsolutePath(relative))
        return relative;
    // Outside the program directory: under the directory's own name, where a restore puts it.
    const QDir archive(archiveDirectory);
    return archive.dirName() + QLatin1Char('/') + archive.relativeFilePath(file);
}

} // namespace

// Collects the archive directory of each row in MANDANT, without duplicates and sorted by path
// rather than by tenant. A query that does not open gives an empty list, which the caller cannot
// tell from a table without rows.
QStringList TenantArchiveDirectories(THvbConnection *connection)
{
    QStringList directories;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("SELECT Mandant, ArchivVerzeichnis FROM MANDANT ORDER BY Mandant"));
    if (!q.Open())
        return directories;
    for (; !q.Eof(); q.Next()) {
        QString directory = q.FieldByName(QStringLiteral("ArchivVerzeichnis")).AsString().trimmed();
        if (directory.isEmpty())
            directory =
                GetStandardArchivVerzeichnis(q.FieldByName(QStringLiteral("Mandant")).AsInteger());
        // Expanded and cleaned before the comparison, so that two spellings of one directory, such
        // as /a/b/ and /a/./b, count as the same entry and its files are not listed twice.
        directory = QDir::cleanPath(ExpandArchivPfad(directory));
        if (!directories.contains(directory))
            directories << directory;
    }
    directories.sort();
    return directories;
}

BackupRun::BackupRun(TfoAbsDMBasis &dm) : m_dm(dm) {}

// Nothing is undone here: whoever called Init without a following Run has to call Cleanup, or the
// exclusive mode is not given back by this class.
BackupRun::~BackupRun() = default;

// The one way into the protocol. An error line sets m_error, and later normal lines do not clear
// it; only Init and Run reset it. Details that follow an error line can therefore be written as
// normal lines.
void BackupRun::Line(const QString &text, bool error)
{
    const QString line = BackupProtocolLine(text, error);
    m_error = m_error || error;
    m_protocol << line;
    if (OnLine)
        OnLine(line);
}

void BackupRun::SetStatus(int kind, const QString &text)
{
    if (OnStatus)
        OnStatus(kind, text);
}

// Free bytes for a directory, or -1 when the storage cannot be determined. A FreeSpace callback
// replaces the query completely. Callers treat -1 differently: CheckInputs asks the user, Pack
// goes on.
qint64 BackupRun::Free(const QString &directory) const
{
    if (FreeSpace)
        return FreeSpace(directory);
    const QStorageInfo storage(directory);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString BackupRun::FreeSpaceLine(const QString &directory) const
{
    const qint64 free = Free(directory);
    if (directory.isEmpty() || free <= 0)
        return QString();
    const QStorageInfo storage(directory);
    return Tx("Freier Speicher auf Laufwerk ") + QLatin1Char('"') + storage.rootPath() +
           QLatin1Char('"') +
           QStringLiteral(": %1 KByte")
               .arg(QLocale(QLocale::German).toString(double(free) / 1024.0, 'f', 0));
}

// Writes the protocol as it stands at the moment of the call; lines added later are missing from
// that file.
void BackupRun::SaveProtocol(const QString &file) const
{
    // The protocol names drivers' files: its owner's alone, like the zip.
    WritePrivateFile(file, (m_protocol.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// Starts a new protocol and takes the exclusive mode. Run adds to this protocol without clearing
// it, so Init has to come first. m_exclusive is set only on success, and Cleanup relies on it to
// know whether there is a mode to give back.
bool BackupRun::Init()
{
    m_exclusive = m_loggedOut = m_error = false;
    m_protocol.clear();
    Line(Caption);
    // Kept in a member because MailBody repeats this line after the run.
    m_versionLine =
        Fill(Tx("Version: Programm: %s (Rev. %s)  -  Datenbank: %d"),
             {ProgramVersion, QStringLiteral("1074"), QString::number(DatabaseVersion)});
    Line(m_versionLine);
    Line(QString());
    if (m_dm.SetExklusiv(true)) {
        m_exclusive = true;
        Line(Tx("Datenbank in exclusiven Modus gesetzt"));
        Line(Tx("Datensicherung kann durchgeführt werden"));
        return true;
    }
    Line(Tx("Datenbank wird von mind. einem anderen Benutzer genutzt"), true);
    Line(Tx("Datensicherung kann nicht durchgeführt werden!"), true);
    m_dm.SetExklusiv(false);
    return false;
}

// Stops at the first problem and returns it with the name of the input field it belongs to; a
// refusal by the user has no field. An empty list means that Run may follow. The additional
// directory is optional and tested only when it is set.
QList<BackupRun::InputError> BackupRun::CheckInputs()
{
    QList<InputError> errors;
    const QString backupControl = QStringLiteral("edBackupverzeichnis");
    const QString additionalControl = QStringLiteral("edZusBackupVerzeichnis");
    if (BackupDirectory.trimmed().isEmpty()) {
        errors.append(
            {Tx("(313) Verzeichnis für Datensicherung darf nicht leer sein"), backupControl});
        return errors;
    }
    if (!QFileInfo(BackupDirectory).isDir()) {
        errors.append({Tx("(314) Verzeichnis für Datensicherung nicht vorhanden!"), backupControl});
        return errors;
    }
    if (!AdditionalDirectory.isEmpty() && !QFileInfo(AdditionalDirectory).isDir()) {
        errors.append(
            {Tx("(314) Verzeichnis für Datensicherung nicht vorhanden!"), additionalControl});
        return errors;
    }
    // Little space is asked about for the backup directory, or else for the additional one.
    const auto lowSpace = [this](const QString &directory) {
        if (directory.isEmpty())
            return false;
        // Unknown free space counts as low, so the user is asked rather than left uninformed. Both
        // directories share one condition, so the question appears at most once per check.
        const qint64 free = Free(directory);
        return free < 0 || free <= LowSpaceBytes;
    };
    if ((lowSpace(BackupDirectory) || lowSpace(AdditionalDirectory)) &&
        ShowUserMessage(Tx("(312) Auf dem Datenträger sind nur noch knapp 500 MByte freier "
                           "Speicher !\n\nDatensicherung wirklich durchführen ?"),
                        mtConfirmation, {mbYes, mbNo}) != mrYes) {
        errors.append({Tx("(067) Vorgang durch Benutzer abgebrochen!"), QString()});
        return errors;
    }
    // A backup inside an archive directory would pack itself; refused in every language.
    const QString refused = QStringLiteral("(367) \"") + Tx("Archivverzeichnis") +
                            QStringLiteral("\"") +
                            Tx(" kann nicht als Datensicherungsverzeichnis ausgewählt werden !");
    if (!IstKeinArchivVerzeichnis(m_dm.Connection(), BackupDirectory))
        errors.append({refused, backupControl});
    else if (!AdditionalDirectory.isEmpty() &&
             !IstKeinArchivVerzeichnis(m_dm.Connection(), AdditionalDirectory))
        errors.append({refused, additionalControl});
    // The Cleanup at the end of the previous run gave back the exclusive mode, so a further run
    // needs Init again. This also clears the protocol of the previous run.
    if (errors.isEmpty() && m_completed > 0 && Administrator)
        Init();
    return errors;
}

// Makes the database copy that Pack later puts into the zip. For an embedded kind the database is
// closed, copied or repaired into the new file, and opened again; for other kinds the connection
// stays open and Repair has no effect. On failure an error line has been written before false is
// returned.
bool BackupRun::CopyDatabase(const QString &copy)
{
    THvbConnection *connection = m_dm.Connection();
    const DatabaseLocation location = DatabaseLocation::FromConnection(*connection)
                                          .WithAdministrator(EngineAdminUser, EngineAdminPassword);
    if (SqlDialect::forKind(location.Kind).has(SqlDialect::Capability::Embedded)) {
        // Our own exclusive connection would keep even a reader out: it is closed for the copy.
        m_dm.CloseDatabase();
        Line(Tx("Datenbank geschlossen"));
        bool ok;
        QString error;
        if (Repair) {
            connection->OnRepairProgress = [this](int percent) {
                if (OnProgress)
                    OnProgress(percent);
            };
            ok = connection->RepairDatabase(copy, error);
            // The callback holds this object and the connection is owned elsewhere, so it must not
            // stay set after the repair.
            connection->OnRepairProgress = nullptr;
        } else {
            const BackupOutcome outcome = BackupDatabase(location, copy, [this](int percent) {
                if (OnProgress)
                    OnProgress(percent);
                return true;
            });
            ok = outcome.Ok;
            error = QStringLiteral("=> ") + outcome.Error;
        }
        if (!ok) {
            Line(Tx("Abbruch der Sicherung! Datenbanksicherungsdatei konnte nicht erstellt "
                    "werden"),
                 true);
            Line(error);
        }
        // Opened again after a failed copy too, because Run goes on using the data module and its
        // connection, for instance for the logbook entry.
        if (m_dm.OpenDatabase())
            Line(Tx("Datenbank wieder geöffnet"));
        if (ok)
            Line(Tx("Datenbanksicherungsdatei erstellt"));
        return ok;
    }
    const BackupOutcome outcome = BackupDatabase(location, copy, [this](int percent) {
        if (OnProgress)
            OnProgress(percent);
        return true;
    });
    if (!outcome.Ok) {
        Line(Tx("Abbruch der Sicherung! Datenbanksicherungsdatei konnte nicht erstellt werden"),
             true);
        Line(QStringLiteral("=> ") + outcome.Error);
        return false;
    }
    Line(Tx("Datenbanksicherungsdatei erstellt"));
    return true;
}

// Writes one zip into one directory. Run calls it once per target with the same database copy and
// settings copy, so neither may be deleted or moved here. Each false return comes after an error
// line, which Run needs because it judges the result by m_error.
bool BackupRun::Pack(const QString &directory, const QString &copy, const QString &settings,
                     const QString &zip)
{
    if (ForcePrivateDir(directory) != 0 || !QFileInfo(directory).isDir()) {
        Line(Tx("Sicherungsverzeichnis ") + QLatin1Char('"') + directory + QLatin1Char('"') +
                 Tx(" nicht vorhanden"),
             true);
        return false;
    }
    SetStatus(StatusWorking, Tx("Dateien werden gepackt ... "));
    std::vector<BackupZipMember> members;
    qint64 bytes = 0;
    const auto addFile = [&](const QString &file, const QString &name) {
        members.push_back({file, name});
        bytes += QFileInfo(file).size();
        Line(Tx("Datei ") + QLatin1Char('"') + file + QLatin1Char('"') +
             Tx(" zur Sicherung hinzugefuegt"));
    };
    if (!copy.isEmpty() && QFileInfo::exists(copy))
        addFile(copy, QFileInfo(copy).fileName());
    // The settings go in without their passwords and keys: a backup zip may be mailed.
    if (!settings.isEmpty() && QFileInfo::exists(settings))
        addFile(settings, QFileInfo(SettingsFile).fileName());
    const QDir data(DataDirectory);
    // An empty path would make QDir read the current working directory and pack unrelated logs
    // from there.
    if (!DataDirectory.isEmpty()) {
        for (const QString &log :
             data.entryList({QStringLiteral("DBUpdate*.log")}, QDir::Files, QDir::Name))
            addFile(data.filePath(log), log);
    }
    // Only the values 0 and 2 put the archive into the zip; with other values the database,
    // settings and logs are packed alone.
    if (ArchivePlace == 0 || ArchivePlace == 2) {
        for (const QString &archive : ArchiveDirectories) {
            if (!QFileInfo(archive).isDir())
                continue;
            // Hidden files are included, since without the flag they would be missing from the
            // backup unnoticed. The protocol gets one line per directory here, not one per file.
            QDirIterator it(archive, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                members.push_back({file, ArchiveMemberName(ArchiveBase, archive, file)});
                bytes += it.fileInfo().size();
            }
            Line(Tx("Verzeichnis ") + QLatin1Char('"') + archive + QLatin1Char('"') +
                 Tx(" zur Sicherung hinzugefuegt"));
        }
    }
    // The zip never holds more than its members: checked before, in every language.
    const qint64 free = Free(directory);
    // Compares the unpacked sizes, so the test is strict: 3 GB of files with 2 GB free is refused
    // even if the zip would shrink to 1 GB. A negative value means unknown and does not stop the
    // backup.
    if (free >= 0 && free < bytes) {
        Line(Tx("Nicht mehr genügend freier Speicher auf Laufwerk %s !!")
                 .replace(QStringLiteral("%s"), directory),
             true);
        return false;
    }
    const BackupOutcome outcome = WriteBackupZip(zip, members, [this](int done, int total) {
        // The test for total keeps the division from running with zero. The percentage is rounded
        // down: 3 of 8 files give 37.
        if (OnProgress && total > 0)
            OnProgress(100 * done / total);
        return true;
    });
    if (!outcome.Ok) {
        Line(outcome.Error, true);
        return false;
    }
    // Without members there are no closing lines and no logbook entry; only the protocol is saved
    // under the zip's name, with ".txt" in place of the last suffix.
    if (members.empty()) {
        SaveProtocol(QFileInfo(zip).path() + QLatin1Char('/') + QFileInfo(zip).completeBaseName() +
                     QStringLiteral(".txt"));
        return true;
    }
    const QString zipLine = Tx("Sicherungsdatei") + QStringLiteral(": ") + zip;
    Line(Tx("Datensicherung beendet"));
    Line(zipLine);
    Line(QString());
    // Written per zip, so a run with an additional directory leaves two entries.
    WriteLogbuchEintrag(Tenant, User, 10, zipLine, QStringLiteral("BACKUP"), m_dm.Connection());
    return true;
}

// Runs the whole backup after Init and, when a window is used, CheckInputs. A failing step clears
// ok, which skips the later steps, but the run still reaches the removal of the temporary files,
// Cleanup and the final messages. The return value comes from m_error, so a new failing step must
// also write an error line.
bool BackupRun::Run()
{
    m_lastZip.clear();
    m_error = false;
    THvbConnection *connection = m_dm.Connection();
    const std::uint8_t kind = connection->DatabaseTyp();
    QString databaseDirectory = m_dm.GetSystemEinstellungen().DBPfad;
    if (databaseDirectory.isEmpty())
        databaseDirectory = GetDBPfad();
    // The marker is created before the work and deleted after Cleanup, so it exists for as long as
    // the database is held. An early return in between would leave it behind.
    const QString marker = AddBackslash(databaseDirectory) + QStringLiteral("drovana.abs");
    CreateDBWartungLog(marker, QStringLiteral("Backup"));
    // CopyDatabase repairs embedded kinds only, so the protocol says "Nein" for the others even
    // when Repair is set.
    const bool repairShown = SqlDialect::forKind(kind).has(SqlDialect::Capability::Embedded);
    Line(QStringLiteral("%1: %2").arg(Tx("Datenbank vor Datensicherung reparieren/komprimieren"),
                                      YesNo(repairShown && Repair)));
    if (WebBackupOffered)
        Line(QStringLiteral("%1: %2").arg(WebBackupCaption, YesNo(WebBackupChosen)));
    Line(QStringLiteral("%1: %2").arg(Tx("Verzeichnis"), BackupDirectory));
    Line(QStringLiteral("%1: %2").arg(Tx("Zus. Verzeichnis"), AdditionalDirectory));
    Line(QString());
    Line(FreeSpaceLine(BackupDirectory));
    Line(FreeSpaceLine(AdditionalDirectory));
    Line(QString());
    Line(Tx("Datensicherung gestartet ..."));
    SetStatus(StatusWorking, Tx("Datensicherung gestartet ..."));
    if (OnLogout)
        OnLogout();
    // Set even without an OnLogout callback; it makes Cleanup log the user in again.
    m_loggedOut = true;
    Line(Tx("Benutzer abgemeldet"));

    bool ok = true;
    QString copy;
    if (!BackupSupportsKind(kind)) {
        Line(Tx("Abbruch der Sicherung! Datenbanksicherungsdatei konnte nicht erstellt werden"),
             true);
        Line(QStringLiteral("=> ") + BackupMissingDriverText(kind));
        ok = false;
    } else {
        // The installation's backup directory is its owner's alone, like the database and the
        // archive, before the first copy goes in.
        if (!OwnBackupDirectory.isEmpty() &&
            QDir::cleanPath(QFileInfo(BackupDirectory).absoluteFilePath()) ==
                QDir::cleanPath(QFileInfo(OwnBackupDirectory).absoluteFilePath()) &&
            ForcePrivateDir(BackupDirectory) == 0)
            QFile::setPermissions(BackupDirectory, QFileDevice::ReadOwner |
                                                       QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner);
        // The copy is made beside the zips, on the side of this program, not the server's.
        copy = QDir(BackupDirectory).filePath(BackupMemberName(kind));
        // A copy left by an earlier run must be gone first. If it cannot be deleted the backup
        // stops, so that an old state is not packed as the current one.
        if (QFileInfo::exists(copy) && !QFile::remove(copy)) {
            Line(Tx("Alte Datenbanksicherungsdatei konnte nicht gelöscht werden"), true);
            ok = false;
        } else {
            ok = CopyDatabase(copy);
        }
    }
    QString settings;
    if (ok && !SettingsFile.isEmpty() && QFileInfo::exists(SettingsFile)) {
        settings = QDir(BackupDirectory)
                       .filePath(QFileInfo(SettingsFile).fileName() + QStringLiteral(".part"));
        if (!WriteSettingsForBackup(SettingsFile, settings)) {
            Line(Tx("Datei ") + QLatin1Char('"') + SettingsFile + QLatin1Char('"') +
                     Tx(" nicht lesbar"),
                 true);
            ok = false;
        }
    }
    if (ok) {
        // What a killed run left of its zips (the part and libzip's file it writes through)
        // holds the database and the archive: removed before the new ones are written.
        for (const QString &directory : {BackupDirectory, AdditionalDirectory}) {
            for (const QString &name : RemoveBackupZipLeftovers(directory))
                WriteDebug(QStringLiteral("Reste einer abgebrochenen Datensicherung entfernt: ") +
                               QDir(directory).filePath(name),
                           1);
        }
        m_lastZip = GetBackupZipName(BackupDirectory, 0);
        ok = Pack(BackupDirectory, copy, settings, m_lastZip);
        if (ok && !AdditionalDirectory.isEmpty()) {
            const QString second = GetBackupZipName(AdditionalDirectory, 0);
            ok = Pack(AdditionalDirectory, copy, settings, second);
            // After two successful zips the additional one counts as the last: the protocol is
            // saved beside it and MailBody names it. If either zip fails, the name is cleared.
            if (ok)
                m_lastZip = second;
        }
        if (!ok)
            m_lastZip.clear();
    }
    if (ok)
        RunWebBackup();
    // Both zips read these two files, so they can go only after the last Pack. They are removed
    // after a failure as well, since the unpacked database copy should not stay in the backup
    // directory.
    QFile::remove(copy);
    if (!settings.isEmpty())
        QFile::remove(settings);
    // A count above zero tells CheckInputs that the next run has to take the exclusive mode again.
    if (ok && !m_error)
        ++m_completed;
    Line(FreeSpaceLine(BackupDirectory));
    Line(FreeSpaceLine(AdditionalDirectory));
    Line(QString());
    // Comes before the closing messages, so the database is not held while a dialog waits for the
    // user, and its lines still get into the saved protocols.
    Cleanup();
    DeleteDBWartungLog(marker);

    if (m_error) {
        const QString text = Tx("(101) ACHTUNG! Datensicherung konnte nicht erfolgreich "
                                "durchgeführt werden! Bitte Protokoll beachten");
        SetStatus(StatusFailed, text);
        Line(QString());
        Line(QString(), true);
        Line(Tx("Datensicherung fehlerhaft"));
        if (!m_unattended)
            ShowUserMessage(text, mtError, {mbOK});
        WriteLogbuchEintrag(Tenant, User, 9000, Tx("Datensicherung fehlerhaft"),
                            QStringLiteral("BACKUP"), connection);
    } else {
        if (!m_lastZip.isEmpty())
            SaveProtocol(QFileInfo(m_lastZip).path() + QLatin1Char('/') +
                         QFileInfo(m_lastZip).completeBaseName() + QStringLiteral(".txt"));
        if (!m_unattended) {
            SetStatus(StatusWorking, Tx("Datensicherung beendet"));
            ShowUserMessage(Tx("(128) Datensicherung abgeschlossen"), mtInformation, {mbOK});
        }
    }
    SetStatus(StatusNeutral, QString());
    // Saved after success and failure alike, whereas the ".txt" beside the zip is written only for
    // a successful backup.
    if (!DataDirectory.isEmpty())
        SaveProtocol(QDir(DataDirectory).filePath(QStringLiteral("backup.log")));
    return !m_error;
}

// Runs only when the callback is set and the upload is both offered and chosen. A failure sets no
// error flag, so Run still reports success.
void BackupRun::RunWebBackup()
{
    if (!WebBackup || !WebBackupOffered || !WebBackupChosen)
        return;
    SetStatus(StatusWorking, Tx("Archivdateien werden ins Internet gesichert. Bitte warten..."));
    Line(WebBackupCaption);
    if (OnProgress)
        OnProgress(0);
    const int result = WebBackup(
        [this](const QString &line) { Line(line); },
        [this](int percent) {
            if (OnProgress)
                OnProgress(percent);
        },
        [this] {
            SetStatus(StatusWorking, Tx("Archivtabelle wird aktualisiert. Bitte warten..."));
            if (OnProgress)
                OnProgress(0);
        });
    // A failed upload is told in the status line and its own lines; the backup stands.
    if (result != 0)
        SetStatus(StatusFailed, Tx("Datensicherung ins Internet nicht erfolgreich!"));
}

QString BackupRun::MailSubject()
{
    return Tx("DRO|VANA Datensicherung");
}

// Three lines: company, the version line from Init and the path of the last zip. The third is
// empty when the last run failed.
QString BackupRun::MailBody(const QString &company) const
{
    return company + QLatin1Char('\n') + m_versionLine + QLatin1Char('\n') + m_lastZip;
}

// Returns 0 for success and -1 otherwise. CheckInputs is not called, so its question about low
// space cannot block the run, and m_unattended suppresses the closing dialogs in Run.
int BackupRun::RunUnattended()
{
    m_unattended = true;
    const bool started = Init();
    const bool ok = started && Run();
    m_unattended = false;
    // Run does its own Cleanup, so it is needed here only when Init failed and Run was not
    // reached.
    if (!started)
        Cleanup();
    return ok ? 0 : -1;
}

// Undoes only what the two flags record and then clears them, so a second call does nothing. The
// exclusive mode is given back before the login callback runs.
void BackupRun::Cleanup()
{
    if (m_exclusive) {
        m_dm.SetExklusiv(false);
        Line(Tx("Datenbank wieder in normalen Modus gesetzt"));
    }
    if (m_loggedOut) {
        if (OnLogin)
            OnLogin();
        Line(Tx("Benutzer wieder angemeldet"));
    }
    m_exclusive = m_loggedOut = false;
}
