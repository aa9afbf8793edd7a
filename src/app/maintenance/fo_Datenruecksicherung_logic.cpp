#include "fo_Datenruecksicherung_logic.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "backup_zip.h"
#include "database_backup.h"
#include "db_params.h"
#include "fo_AbsBasis_rules.h"
#include "fo_AbsDMBasis.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QString Quote(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

RestoreRun::RestoreRun(TfoAbsDMBasis &dm) : m_dm(dm) {}

RestoreRun::~RestoreRun() = default;

void RestoreRun::Line(const QString &text, bool error)
{
    QString line;
    if (error) {
        line = QLatin1Char(' ') + Tr("Fehler!") + QLatin1Char(' ') + text;
        m_error = true;
    } else if (!text.isEmpty()) {
        line = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss ")) + text;
    }
    m_protocol << line;
    if (OnLine)
        OnLine(line);
}

bool RestoreRun::Allowed(Step step)
{
    return !BeforeStep || BeforeStep(step);
}

bool RestoreRun::Init()
{
    m_exclusive = m_loggedOut = m_error = m_ran = false;
    m_archiveMoved = false;
    m_protocol.clear();
    m_extracted.clear();
    Line(Caption);
    if (m_dm.SetExklusiv(true)) {
        m_exclusive = true;
        Line(Tr("Datenbank in exclusiven Modus gesetzt"));
        Line(Tr("Datenrücksicherung kann durchgeführt werden"));
        return true;
    }
    Line(Tr("Datenbank wird von mind. einem anderen Benutzer genutzt"), true);
    Line(Tr("Datenrücksicherung kann nicht durchgeführt werden!"), true);
    m_dm.SetExklusiv(false);
    return false;
}

QStringList RestoreRun::CheckInputs() const
{
    if (ZipFile.isEmpty() || !QFileInfo(ZipFile).isFile())
        return {Tr("(102) Sicherungsdatei nicht vorhanden")};
    return {};
}

bool RestoreRun::RunSteps()
{
    THvbConnection *connection = m_dm.Connection();
    const DatabaseLocation location = DatabaseLocation::FromConnection(*connection)
                                          .WithAdministrator(EngineAdminUser, EngineAdminPassword);
    if (!BackupSupportsKind(location.Kind)) {
        Line(BackupMissingDriverText(location.Kind), true);
        return false;
    }
    const QString member = BackupMemberName(location.Kind);

    // Nothing is moved aside before the whole zip was found harmless and holding the database.
    const BackupOutcome checked = Allowed(Step::CheckZip)
                                      ? CheckBackupZip(ZipFile, ProgramDirectory)
                                      : BackupOutcome::Failure(Tr("Prüfung fehlgeschlagen"));
    QStringList members;
    QString error;
    if (!checked.Ok || !ListBackupZip(ZipFile, members, error) || !members.contains(member)) {
        Line(Tr("Keine gültige DRO|VANA-Sicherungsdatei (%s ist nicht enthalten)")
                 .replace(QStringLiteral("%s"), member),
             true);
        if (!checked.Ok)
            Line(checked.Error);
        return false;
    }
    Line(QString());
    Line(Tr("Datenrücksicherung gestartet ..."));
    Line(Tr("Sicherungsdatei") + QStringLiteral(": ") + ZipFile);

    QTemporaryDir work(QDir(ProgramDirectory).filePath(QStringLiteral("restore-XXXXXX")));
    QStringList unpacked;
    const BackupOutcome copy =
        Allowed(Step::ExtractDatabase) && work.isValid()
            ? ExtractBackupZip(
                  ZipFile, work.path(), [&](const QString &name) { return name == member; },
                  unpacked)
            : BackupOutcome::Failure(Tr("Fehler beim Entpacken der Sicherungsdatei!"));
    if (!copy.Ok) {
        Line(Tr("Fehler beim Entpacken der Sicherungsdatei!"), true);
        Line(copy.Error);
        return false;
    }

    if (OnLogout)
        OnLogout();
    m_loggedOut = true;
    Line(Tr("Benutzer abgemeldet"));
    if (location.Kind != HvbDBTy::DBKindMySQL) {
        m_dm.CloseDatabase();
        Line(Tr("Datenbank geschlossen"));
    }

    const BackupOutcome built =
        Allowed(Step::BuildDatabase)
            ? RestoreIntoNewDatabase(location, work.filePath(member), m_newDatabase,
                                     CopyUse::MayMove)
            : BackupOutcome::Failure(Tr("Datenbankrücksicherung fehlgeschlagen"));
    if (!built.Ok) {
        Line(Tr("Datenbankrücksicherung fehlgeschlagen"), true);
        Line(built.Error);
        return false;
    }
    Line(Tr("Sicherungsdatenbank geprüft"));

    m_oldArchive = ArchiveDirectory + QStringLiteral("_old");
    if (QFileInfo::exists(ArchiveDirectory)) {
        if (!Allowed(Step::MoveArchiveAside) || QFileInfo::exists(m_oldArchive) ||
            !QDir().rename(ArchiveDirectory, m_oldArchive)) {
            Line(Tr("Standardarchivverzeichnis konnte nicht umbenannt werden"), true);
            return false;
        }
        m_archiveMoved = true;
        Line(Tr("Standardarchivverzeichnis in ") + Quote(QFileInfo(m_oldArchive).fileName()) +
             Tr(" umbenannt"));
    }

    QStringList files;
    const BackupOutcome extracted =
        Allowed(Step::ExtractFiles)
            ? ExtractBackupZip(
                  ZipFile, ProgramDirectory,
                  [](const QString &name) {
                      const QString file = QFileInfo(name).fileName();
                      return name.endsWith(QStringLiteral(".DDD"), Qt::CaseInsensitive) ||
                             (file.startsWith(QStringLiteral("DBUpdate"), Qt::CaseInsensitive) &&
                              file.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive) &&
                              !name.contains(QLatin1Char('/')));
                  },
                  files)
            : BackupOutcome::Failure(Tr("Fehler beim Entpacken der Sicherungsdatei!"));
    for (const QString &file : files)
        Line(file + QStringLiteral("  ") + Tr("wird entpackt"));
    m_extracted = files;
    if (!extracted.Ok) {
        Line(Tr("Fehler beim Entpacken der Sicherungsdatei!"), true);
        Line(extracted.Error);
        return false;
    }
    Line(Tr("Sicherungsdateien entpackt"));

    const QString oldDatabase =
        OldDatabase.isEmpty() ? location.Database + QStringLiteral("_old") : OldDatabase;
    if (location.Kind != HvbDBTy::DBKindMySQL && QFileInfo::exists(oldDatabase))
        QFile::remove(oldDatabase);
    const BackupOutcome swapped =
        Allowed(Step::SwapDatabase)
            ? SwapInRestoredDatabase(location, m_newDatabase, oldDatabase)
            : BackupOutcome::Failure(Tr("Aktuelle Datenbank konnte nicht umbenannt werden"));
    if (!swapped.Ok) {
        Line(Tr("Sicherungsdatenbank konnte nicht als aktuelle Datenbank eingerichtet werden"),
             true);
        Line(swapped.Error);
        return false;
    }
    m_newDatabase.clear();
    Line(Tr("Sicherungsdatenbank als aktuelle Datenbank eingerichtet"));

    // Only now, with the database and the archive files in place, the old state goes.
    if (!DropSideDatabase(location, oldDatabase))
        Line(Tr("Alte Datenbank ") + Quote(oldDatabase) + Tr(" konnte nicht gelöscht werden!"));
    if (m_archiveMoved) {
        if (QDir(m_oldArchive).removeRecursively()) {
            m_archiveMoved = false;
            Line(Tr("Altes Archivverzeichnis ") + Quote(QFileInfo(m_oldArchive).fileName()) +
                 Tr(" gelöscht"));
        } else {
            Line(Tr("Altes Archivverzeichnis ") + Quote(QFileInfo(m_oldArchive).fileName()) +
                 Tr(" konnte nicht gelöscht werden!"));
            m_archiveMoved = false; // the restored archive stays; the old one is only left over
        }
    }
    return true;
}

bool RestoreRun::Run()
{
    m_ran = true;
    m_error = false;
    QString databaseDirectory = m_dm.GetSystemEinstellungen().DBPfad;
    if (databaseDirectory.isEmpty())
        databaseDirectory = GetDBPfad();
    const QString marker = AddBackslash(databaseDirectory) + QStringLiteral("drovana.abs");
    CreateDBWartungLog(marker, QStringLiteral("Restore"));
    const bool ok = RunSteps();
    Cleanup();
    if (ok && !m_error) {
        if (m_dm.CheckDBVersion())
            Line(Tr("Datenbankversion geprüft! Aktuelle Version: %d")
                     .replace(QStringLiteral("%d"), QString::number(m_dm.GetDBVersion())));
    }
    if (m_error) {
        Line(QString());
        Line(QString(), true);
        Line(Tr("Datenrücksicherung fehlerhaft"));
        ShowUserMessage(Tr("(103) ACHTUNG! Datenrücksicherung konnte nicht erfolgreich "
                           "durchgeführt werden! Bitte Protokoll beachten"),
                        mtError, {mbOK});
        WriteLogbuchEintrag(Tenant, User, 9000, Tr("Datenrücksicherung fehlerhaft"),
                            QStringLiteral("RESTORE"), m_dm.Connection());
    } else {
        Line(Tr("Datenrücksicherung beendet"));
        ShowUserMessage(Tr("(129) Rücksicherung abgeschlossen"), mtInformation, {mbOK});
        WriteLogbuchEintrag(Tenant, User, 0, Tr("Datenrücksicherung beendet"),
                            QStringLiteral("RESTORE"), m_dm.Connection());
    }
    DeleteDBWartungLog(marker);
    if (!ProgramDirectory.isEmpty()) {
        QFile log(QDir(ProgramDirectory).filePath(QStringLiteral("restore.log")));
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            QTextStream out(&log);
            for (const QString &line : std::as_const(m_protocol))
                out << line << '\n';
        }
    }
    return !m_error;
}

void RestoreRun::Cleanup()
{
    const DatabaseLocation location = DatabaseLocation::FromConnection(*m_dm.Connection());
    if (!m_newDatabase.isEmpty()) {
        DropSideDatabase(location, m_newDatabase);
        m_newDatabase.clear();
    }
    if (m_archiveMoved) {
        // What was extracted goes first, so that the old directory can take its name back.
        QDir(ArchiveDirectory).removeRecursively();
        if (QDir().rename(m_oldArchive, ArchiveDirectory)) {
            m_archiveMoved = false;
            Line(Tr("Verzeichnis ") + Quote(QFileInfo(m_oldArchive).fileName()) +
                 Tr(" wieder in Standardarchivverzeichnis umbenannt"));
        } else {
            Line(Tr("Verzeichnis ") + Quote(QFileInfo(m_oldArchive).fileName()) +
                     Tr(" konnte nicht in Standardarchivverzeichnis umbenannt werden"),
                 true);
        }
    }
    if (!m_dm.Connection()->Connected())
        m_dm.OpenDatabase();
    if (m_exclusive) {
        m_dm.SetExklusiv(false);
        m_exclusive = false;
        Line(Tr("Datenbank wieder in normalen Modus gesetzt"));
    }
    if (m_loggedOut) {
        if (OnLogin)
            OnLogin();
        m_loggedOut = false;
        Line(Tr("Benutzer wieder angemeldet"));
    }
}
