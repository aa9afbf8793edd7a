#include "fo_Datenruecksicherung_logic.h"

#include "HvbMain.h"
#include "backup_protocol.h"
#include "backup_zip.h"
#include "database_backup.h"
#include "db_params.h"
#include "fo_AbsBasis_rules.h"
#include "fo_AbsDMBasis.h"
#include "private_files.h"
#include "sql_dialect.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/stat.h>

#include <cstdio>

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
    const QString line = BackupProtocolLine(text, error);
    m_error = m_error || error;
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
    m_exclusive = m_loggedOut = m_error = m_ran = m_cancelled = false;
    m_databaseSwapped = false;
    m_units.clear();
    m_routes.clear();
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

QString RestoreRun::Question()
{
    return Tr("Die aktuelle Datenbank und die Archivdateien werden durch den Inhalt der "
              "Sicherungsdatei ersetzt.\n\nRücksicherung wirklich durchführen ?");
}

void RestoreRun::PlanArchiveUnits()
{
    m_units.clear();
    m_routes.clear();
    const QString base = QDir::cleanPath(ArchiveBase);
    const QString standard = QDir::cleanPath(ArchiveDirectory);
    // The member prefix of a directory: its path below the base, or else its own name (so the
    // backup stores a directory that lies elsewhere).
    const auto prefixOf = [&base](const QString &directory) {
        if (!base.isEmpty() && directory.startsWith(base + QLatin1Char('/')))
            return directory.mid(base.size() + 1) + QLatin1Char('/');
        return QDir(directory).dirName() + QLatin1Char('/');
    };
    const auto addRoute = [this](const QString &prefix, int unit, const QString &path) {
        for (const auto &route : m_routes) {
            if (route.first.compare(prefix, Qt::CaseInsensitive) == 0)
                return;
        }
        m_routes.push_back({prefix, Route{unit, path}});
    };
    if (standard.isEmpty())
        return;
    m_units.push_back({standard, QString(), QString(), false});
    addRoute(prefixOf(standard), 0, QString());
    for (const QString &tenant : TenantArchiveDirectories) {
        const QString directory = QDir::cleanPath(tenant);
        if (directory.isEmpty() || directory == standard)
            continue;
        if (directory.startsWith(standard + QLatin1Char('/'))) {
            // Inside the standard directory; zips of earlier versions name it by its own name.
            addRoute(QDir(directory).dirName() + QLatin1Char('/'), 0,
                     directory.mid(standard.size() + 1) + QLatin1Char('/'));
            continue;
        }
        // A directory that holds the database directory or the standard one is never replaced.
        if (directory == base || base.startsWith(directory + QLatin1Char('/')) ||
            standard.startsWith(directory + QLatin1Char('/')))
            continue;
        m_units.push_back({directory, QString(), QString(), false});
        addRoute(prefixOf(directory), int(m_units.size()) - 1, QString());
    }
}

RestoreRun::Route RestoreRun::RouteOf(const QString &member) const
{
    const QString name = QString(member).replace(QLatin1Char('\\'), QLatin1Char('/'));
    Route best;
    qsizetype length = -1;
    for (const auto &route : m_routes) {
        if (route.first.size() > length && name.size() > route.first.size() &&
            name.startsWith(route.first, Qt::CaseInsensitive)) {
            best = Route{route.second.Unit, route.second.Path + name.mid(route.first.size())};
            length = route.first.size();
        }
    }
    return best;
}

namespace {

bool IsUpdateLog(const QString &member)
{
    return !member.contains(QLatin1Char('/')) && !member.contains(QLatin1Char('\\')) &&
           member.startsWith(QStringLiteral("DBUpdate"), Qt::CaseInsensitive) &&
           member.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive);
}

QString Tag()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(8);
}

/** A free name: base, or base with a tag when something of that name is there. */
QString FreeName(const QString &base)
{
    QString name = base;
    while (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
        name = base + QLatin1Char('-') + Tag();
    return name;
}

} // namespace

bool RestoreRun::StageArchive()
{
    QStringList members;
    QString error;
    ListBackupZip(ZipFile, members, error);
    for (const QString &member : std::as_const(members)) {
        const Route route = RouteOf(member);
        if (route.Unit >= 0) {
            ArchiveUnit &unit = m_units[std::size_t(route.Unit)];
            if (unit.Staging.isEmpty()) {
                const QFileInfo target(unit.Target);
                const QString parent = target.absolutePath();
                const QString staging = FreeName(parent + QStringLiteral("/.") + target.fileName() +
                                                 QStringLiteral(".restore-") + Tag());
                if (ForcePrivateDir(parent) != 0 ||
                    ::mkdir(QFile::encodeName(staging).constData(), 0700) != 0) {
                    Line(Tr("Verzeichnis ") + Quote(staging) + Tr(" konnte nicht angelegt werden"),
                         true);
                    return false;
                }
                unit.Staging = staging;
            }
        } else if (member.contains(QLatin1Char('/')) && !IsUpdateLog(member)) {
            Line(member + QStringLiteral("  ") + Tr("wird nicht zurückgesichert"));
        }
    }
    QStringList files;
    const BackupOutcome extracted = ExtractBackupZipTo(
        ZipFile, ArchiveBase.isEmpty() ? m_work : ArchiveBase,
        [this](const QString &member) {
            if (IsUpdateLog(member))
                return QDir(m_work).filePath(QStringLiteral("logs/") + member);
            const Route route = RouteOf(member);
            if (route.Unit < 0)
                return QString();
            return QDir::cleanPath(m_units[std::size_t(route.Unit)].Staging + QLatin1Char('/') +
                                   route.Path);
        },
        files);
    for (const QString &file : std::as_const(files))
        Line(file + QStringLiteral("  ") + Tr("wird entpackt"));
    m_extracted = files;
    if (!extracted.Ok) {
        Line(Tr("Fehler beim Entpacken der Sicherungsdatei!"), true);
        Line(extracted.Error);
        return false;
    }
    // A directory of which nothing was unpacked (its members were all programs) stays as it is.
    for (ArchiveUnit &unit : m_units) {
        if (!unit.Staging.isEmpty() &&
            QDir(unit.Staging).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            QDir(unit.Staging).removeRecursively();
            unit.Staging.clear();
        }
    }
    return true;
}

bool RestoreRun::SwapArchive()
{
    for (ArchiveUnit &unit : m_units) {
        if (unit.Staging.isEmpty())
            continue;
        const QString name = QFileInfo(unit.Target).fileName();
        unit.Old.clear();
        if (QFileInfo::exists(unit.Target)) {
            const QString old = FreeName(unit.Target + QStringLiteral("_old"));
            if (!QDir().rename(unit.Target, old)) {
                Line(Tr("Standardarchivverzeichnis konnte nicht umbenannt werden"), true);
                Line(Quote(unit.Target));
                return false;
            }
            unit.Old = old;
            Line(Tr("Standardarchivverzeichnis in ") + Quote(QFileInfo(old).fileName()) +
                 Tr(" umbenannt"));
        }
        if (!QDir().rename(unit.Staging, unit.Target)) {
            Line(Tr("Verzeichnis ") + Quote(name) +
                     Tr(" konnte nicht als Archivverzeichnis eingerichtet werden"),
                 true);
            if (!unit.Old.isEmpty() && QDir().rename(unit.Old, unit.Target))
                unit.Old.clear();
            return false;
        }
        unit.Staging.clear();
        unit.Swapped = true;
    }
    return true;
}

void RestoreRun::UndoArchiveSwap()
{
    for (auto it = m_units.rbegin(); it != m_units.rend(); ++it) {
        ArchiveUnit &unit = *it;
        if (!unit.Swapped)
            continue;
        // The restored directory goes back beside the target; the old one takes its name.
        const QString aside = FreeName(unit.Target + QStringLiteral(".restore-") + Tag());
        if (!QDir().rename(unit.Target, aside)) {
            Line(Tr("Verzeichnis ") + Quote(QFileInfo(unit.Old).fileName()) +
                     Tr(" konnte nicht in Standardarchivverzeichnis umbenannt werden"),
                 true);
            continue;
        }
        unit.Staging = aside;
        unit.Swapped = false;
        if (unit.Old.isEmpty())
            continue;
        if (QDir().rename(unit.Old, unit.Target)) {
            Line(Tr("Verzeichnis ") + Quote(QFileInfo(unit.Old).fileName()) +
                 Tr(" wieder in Standardarchivverzeichnis umbenannt"));
            unit.Old.clear();
        } else {
            Line(Tr("Verzeichnis ") + Quote(QFileInfo(unit.Old).fileName()) +
                     Tr(" konnte nicht in Standardarchivverzeichnis umbenannt werden"),
                 true);
        }
    }
}

void RestoreRun::DropStaging()
{
    for (ArchiveUnit &unit : m_units) {
        if (!unit.Staging.isEmpty()) {
            QDir(unit.Staging).removeRecursively();
            unit.Staging.clear();
        }
    }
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
                                      ? CheckBackupZip(ZipFile, ArchiveBase)
                                      : BackupOutcome::Failure(Tr("Prüfung fehlgeschlagen"));
    QStringList members;
    QString error;
    const bool listed = ListBackupZip(ZipFile, members, error);
    if (listed && !members.contains(member)) {
        Line(Tr("Keine gültige DRO|VANA-Sicherungsdatei (%s ist nicht enthalten)")
                 .replace(QStringLiteral("%s"), member),
             true);
        return false;
    }
    if (!checked.Ok || !listed) {
        // A zip that cannot be read, or that holds the database beside something harmful,
        // is named for what it is, not for a member it may well hold.
        Line(Tr("Keine gültige DRO|VANA-Sicherungsdatei") + QStringLiteral(" (") +
                 (listed ? checked.Error : error) + QLatin1Char(')'),
             true);
        return false;
    }
    // The live database and archive are replaced: the user says so first.
    if (ShowUserMessage(Question(), mtConfirmation, {mbYes, mbNo}) != mrYes) {
        m_cancelled = true;
        Line(Tr("(067) Vorgang durch Benutzer abgebrochen!"));
        return false;
    }
    Line(QString());
    Line(Tr("Datenrücksicherung gestartet ..."));
    Line(Tr("Sicherungsdatei") + QStringLiteral(": ") + ZipFile);

    // The copy of the database is unpacked beside the live one, so that it can become the new
    // database by a rename; a server's copy beside the settings file.
    const QString workBase =
        SqlDialect::forKind(location.Kind).has(SqlDialect::Capability::Embedded)
            ? QFileInfo(location.Database).absolutePath()
            : (DataDirectory.isEmpty() ? QFileInfo(ZipFile).absolutePath() : DataDirectory);
    QTemporaryDir work(QDir(workBase).filePath(QStringLiteral(".restore-XXXXXX")));
    m_work = work.path();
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

    // The archive files go into folders beside the archive directories, checked on the way.
    PlanArchiveUnits();
    if (!Allowed(Step::ExtractFiles)) {
        Line(Tr("Fehler beim Entpacken der Sicherungsdatei!"), true);
        return false;
    }
    if (!StageArchive())
        return false;
    Line(Tr("Sicherungsdateien entpackt"));

    if (OnLogout)
        OnLogout();
    m_loggedOut = true;
    Line(Tr("Benutzer abgemeldet"));
    if (SqlDialect::forKind(location.Kind).has(SqlDialect::Capability::FileDatabase)) {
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

    // Everything stands beside the live state: now the renames, each undone if a later fails.
    m_oldDatabase =
        OldDatabase.isEmpty() ? location.Database + QStringLiteral("_old") : OldDatabase;
    if (SqlDialect::forKind(location.Kind).has(SqlDialect::Capability::FileDatabase) &&
        QFileInfo::exists(m_oldDatabase))
        QFile::remove(m_oldDatabase);
    const BackupOutcome swapped =
        Allowed(Step::SwapDatabase)
            ? SwapInRestoredDatabase(location, m_newDatabase, m_oldDatabase)
            : BackupOutcome::Failure(Tr("Aktuelle Datenbank konnte nicht umbenannt werden"));
    if (!swapped.Ok) {
        Line(Tr("Sicherungsdatenbank konnte nicht als aktuelle Datenbank eingerichtet werden"),
             true);
        Line(swapped.Error);
        return false;
    }
    m_newDatabase.clear();
    m_databaseSwapped = true;
    Line(Tr("Aktuelle Datenbank in ") + Quote(m_oldDatabase) + Tr(" umbenannt"));
    Line(Tr("Sicherungsdatenbank als aktuelle Datenbank eingerichtet"));

    const bool mayMove = Allowed(Step::MoveArchiveAside);
    if (!mayMove || !SwapArchive()) {
        if (!mayMove)
            Line(Tr("Standardarchivverzeichnis konnte nicht umbenannt werden"), true);
        UndoArchiveSwap();
        const BackupOutcome back = PutBackOldDatabase(location, m_oldDatabase);
        if (back.Ok) {
            m_databaseSwapped = false;
            Line(Tr("Alte Datenbank ") + Quote(m_oldDatabase) +
                 Tr(" wieder als aktuelle Datenbank eingerichtet"));
        } else {
            Line(Tr("Alte Datenbank ") + Quote(m_oldDatabase) +
                     Tr(" konnte nicht wieder als aktuelle Datenbank eingerichtet werden"),
                 true);
            Line(back.Error);
        }
        return false;
    }
    m_databaseSwapped = false;

    // Only now, with the database and the archive files in place, the old state goes.
    if (!DropSideDatabase(location, m_oldDatabase))
        Line(Tr("Alte Datenbank ") + Quote(m_oldDatabase) + Tr(" konnte nicht gelöscht werden!"));
    else
        Line(Tr("Alte Datenbank ") + Quote(m_oldDatabase) + Tr(" gelöscht"));
    for (ArchiveUnit &unit : m_units) {
        if (unit.Old.isEmpty())
            continue;
        const QString name = Quote(QFileInfo(unit.Old).fileName());
        if (QDir(unit.Old).removeRecursively())
            Line(Tr("Altes Archivverzeichnis ") + name + Tr(" gelöscht"));
        else
            Line(Tr("Altes Archivverzeichnis ") + name + Tr(" konnte nicht gelöscht werden!"));
        unit.Old.clear();
        unit.Swapped = false;
    }
    for (ArchiveUnit &unit : m_units)
        unit.Swapped = false;
    // The update logs of the backup take the place of the present ones.
    const QDir logs(QDir(m_work).filePath(QStringLiteral("logs")));
    if (!DataDirectory.isEmpty()) {
        for (const QString &log : logs.entryList(QDir::Files)) {
            const QString target = QDir(DataDirectory).filePath(log);
            ::rename(QFile::encodeName(logs.filePath(log)).constData(),
                     QFile::encodeName(target).constData());
        }
    }
    return true;
}

bool RestoreRun::Run()
{
    m_ran = true;
    m_error = false;
    m_cancelled = false;
    QString databaseDirectory = m_dm.GetSystemEinstellungen().DBPfad;
    if (databaseDirectory.isEmpty())
        databaseDirectory = GetDBPfad();
    const QString marker = AddBackslash(databaseDirectory) + QStringLiteral("drovana.abs");
    CreateDBWartungLog(marker, QStringLiteral("Restore"));
    const bool ok = RunSteps();
    m_work.clear();
    if (m_cancelled && !m_error) {
        // Nothing was touched: the database stays exclusive and the run may start again.
        DeleteDBWartungLog(marker);
        m_ran = false;
        return false;
    }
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
    if (!DataDirectory.isEmpty())
        WritePrivateFile(QDir(DataDirectory).filePath(QStringLiteral("restore.log")),
                         (m_protocol.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return !m_error;
}

void RestoreRun::Cleanup()
{
    const DatabaseLocation location = DatabaseLocation::FromConnection(*m_dm.Connection());
    if (!m_newDatabase.isEmpty()) {
        DropSideDatabase(location, m_newDatabase);
        m_newDatabase.clear();
    }
    UndoArchiveSwap();
    DropStaging();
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
