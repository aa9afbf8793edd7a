#include "fo_AbsDMBasis.h"

#include "DebugOutput.h"
#include "HvbDBSvc.h"
#include "databasewindows.h"
#include "db_log.h"
#include "fo_DM_tables.h"
#include "sql_dialect_setup.h"
#include "tu_Einstellungen.h"
#include "tu_Logbuch.h"
#include "tu_Passwortschutz.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <algorithm>

namespace {

QString Tr(const QString &text)
{
    return TranslateText(text);
}

const QString MainDatabaseName = QStringLiteral("dbHVABS");

/** Puts the values in place of the "%d" of a message, in order. */
QString FillD(QString text, std::initializer_list<int> values)
{
    for (const int value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%d"));
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(value));
    }
    return text;
}

/**
 * The logbook text of a statement of update script `script`: "Datenbankabgleich ausgeführt"
 * or, failed, "... fehlerhaft", with the script and the statement's number in it.
 */
QString AbgleichText(bool fehlerhaft, int script, int statement)
{
    return Tr(fehlerhaft ? QStringLiteral("Datenbankabgleich fehlerhaft - Script: %s - SQL: %d")
                         : QStringLiteral("Datenbankabgleich ausgeführt - Script: %s - SQL: %d"))
        .replace(QStringLiteral("%s"), QString::number(script))
        .replace(QStringLiteral("%d"), QString::number(statement));
}

/** An update statement that adds a column: ALTER TABLE <table> ADD [(]<column>. */
const QRegularExpression &AlterAddPattern()
{
    static const QRegularExpression add(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s*\\(?\\s*(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    return add;
}

/** An update statement that drops a column: ALTER TABLE <table> DROP [(]<column>[)]. */
const QRegularExpression &AlterDropPattern()
{
    static const QRegularExpression drop(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+DROP\\s*\\(?\\s*(\\w+)\\s*\\)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return drop;
}

} // namespace

TfoAbsDMBasis::TfoAbsDMBasis(QObject *parent)
    : QObject(parent), m_connection(std::make_unique<THvbConnection>())
{
    m_connection->SetDatabaseTyp(SqlDialect::embedded().kind());
    m_connection->SetExclusive(false);
    m_connection->SetMultiUser(true);
    m_connection->SetDatabaseName(MainDatabaseName);
    m_scriptQuery = std::make_unique<THvbQuery>();
    m_scriptQuery->SetConnection(m_connection.get());
    m_copyQuery = std::make_unique<THvbQuery>();
    m_copyQuery->SetConnection(m_connection.get());
    // A suspension that an outside tool never released is ended by the supervisor; the
    // logbook keeps the fact.
    GetSupervisor()->SetOnSuspendExpired([this](const QString &text) {
        if (m_connection->Connected())
            SchreibeLogbuch(QStringLiteral("DATABASE"), text, 9000);
    });
}

TfoAbsDMBasis::~TfoAbsDMBasis()
{
    GetSupervisor()->SetOnSuspendExpired(nullptr);
    m_logbuch.reset();
    m_progress.reset();
    m_scriptQuery.reset();
    m_copyQuery.reset();
    m_connection.reset();
}

QString TfoAbsDMBasis::GetDatenbankDateiname()
{
    return QStringLiteral("hv-db.") + SqlDialect::embedded().databaseFileSuffix();
}

QString TfoAbsDMBasis::GetDatenbankBezeichnung()
{
    return GetDatenbankDateiname();
}

void TfoAbsDMBasis::LogText(const QString &text, std::uint8_t kind) const
{
    DbLog::Write(text, kind, "TfoAbsDMBasis");
}

void TfoAbsDMBasis::Meldung(const QString &text, int kind) const
{
    LogText(text, kind == 1 ? 3 : 1);
    if (!m_system.Unbeaufsichtigt)
        ShowUserMessage(text, kind == 1 ? mtError : mtInformation, {mbOK});
}

void TfoAbsDMBasis::SetSystemEinstellungen(const TRecSystemEinstellungen &settings)
{
    m_system = settings;
    if (configuredDialect().has(SqlDialect::Capability::Embedded)) {
        m_system.DBParam.Pfad = m_system.DBPfad;
        m_system.DBParam.Datenbank = AddBackslash(m_system.DBPfad) + GetDatenbankDateiname();
    }
    m_connection->SetMultiUser(true);
    m_connection->SetExclusive(false);
}

void TfoAbsDMBasis::ConfigDatabase()
{
    const TRecDBParam &p = m_system.DBParam;
    m_connection->Disconnect();
    m_connection->SetDatabaseTyp(p.DB);
    m_connection->SetUsername(p.Benutzer);
    m_connection->SetPassword(p.Passwort);
    m_connection->SetLockTimeout(p.LockTimeout);
    switch (configuredDialect().addressing()) {
    case SqlDialect::Addressing::ServiceName:
        m_connection->SetServer(p.Datenbank);
        m_connection->SetDatabase(QString());
        break;
    case SqlDialect::Addressing::LocalFile:
        m_connection->SetServer(QString());
        m_connection->SetDatabase(
            p.Datenbank.isEmpty() ? AddBackslash(p.Pfad) + GetDatenbankDateiname() : p.Datenbank);
        break;
    case SqlDialect::Addressing::Host:
    case SqlDialect::Addressing::None:
        m_connection->SetServer(p.Server);
        m_connection->SetDatabase(p.Datenbank);
        break;
    }
}

bool TfoAbsDMBasis::OpenDatabase()
{
    if (m_connection->Connected())
        return true;
    if (configuredDialect().has(SqlDialect::Capability::SessionLockTimeout))
        m_connection->SetLockTimeout(m_system.DBParam.LockTimeout);
    if (!m_connection->Connect()) {
        LogText(QStringLiteral("Error: ") + m_connection->LastErrorText(), 3);
        return false;
    }
    return true;
}

void TfoAbsDMBasis::CloseDatabase()
{
    m_connection->Disconnect();
}

bool TfoAbsDMBasis::SetExklusiv(bool value)
{
    if (m_connection->Exclusive() == value && m_connection->Connected())
        return true;
    CloseDatabase();
    m_connection->SetExclusive(value);
    if (!OpenDatabase()) {
        m_connection->SetExclusive(false);
        return false;
    }
    return true;
}

void TfoAbsDMBasis::StartTransactionIfNone()
{
    if (!m_connection->InTransaction())
        m_connection->StartTransaction();
}

void TfoAbsDMBasis::CommitIfActive()
{
    if (m_connection->InTransaction())
        m_connection->Commit(true);
}

void TfoAbsDMBasis::RollbackIfActive()
{
    if (m_connection->InTransaction())
        m_connection->Rollback();
}

DatabaseProgress *TfoAbsDMBasis::GetProgress()
{
    if (m_system.ServiceTyp == 2)
        return nullptr;
    if (!m_progress) {
        if (const auto &create = GetDatabaseWindows().createProgress)
            m_progress = create();
    }
    return m_progress.get();
}

void TfoAbsDMBasis::CloseProgress()
{
    if (m_progress)
        m_progress->CloseProgress();
}

bool TfoAbsDMBasis::LoescheAlteTabellen(THvbConnection *connection)
{
    static const QRegularExpression bezeichner(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    bool ok = true;
    for (const QString &name : connection->GetTableNames()) {
        if (!name.contains(QStringLiteral("OLD_"), Qt::CaseInsensitive))
            continue;
        // Only a plain name of the engine's own list reaches the statement.
        if (!bezeichner.match(name).hasMatch()) {
            ok = false;
            continue;
        }
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("DROP TABLE ") + name);
        if (!q.ExecSQL()) {
            WriteDebug(QStringLiteral("DROP TABLE %1: %2").arg(name, q.LastErrorText()), 3);
            ok = false;
        }
    }
    return ok;
}

bool TfoAbsDMBasis::CompactDatabase()
{
    const bool wasOpen = m_connection->Connected();
    CloseDatabase();
    if (DatabaseProgress *progress = GetProgress()) {
        m_connection->BeforeCompact = [progress] {
            progress->SetText(Tr(QStringLiteral("Datenbank wird komprimiert. Bitte warten...")));
            progress->SetMax(100);
            progress->SetPosition(0);
            progress->ShowProgress();
        };
        m_connection->OnCompactProgress = [progress](int percent) {
            progress->SetPosition(percent);
        };
        m_connection->AfterCompact = [this] { CloseProgress(); };
    }
    const bool ok = m_connection->CompactDatabase();
    if (wasOpen)
        OpenDatabase();
    return ok;
}

bool TfoAbsDMBasis::RepairDatabase(QString &message)
{
    if (DatabaseProgress *progress = GetProgress()) {
        m_connection->BeforeRepair = [progress] {
            progress->SetText(
                Tr(QStringLiteral("Datenbank wird repariert/komprimiert. Bitte warten...")));
            progress->SetMax(100);
            progress->SetPosition(0);
            progress->ShowProgress();
        };
        m_connection->OnRepairProgress = [progress](int percent) {
            progress->SetPosition(percent);
        };
        m_connection->AfterRepair = [this] { CloseProgress(); };
    }
    return m_connection->RepairDatabase(QString(), message);
}

tuLogbuch &TfoAbsDMBasis::GetLogbuch()
{
    if (!m_logbuch)
        m_logbuch = std::make_unique<tuLogbuch>(m_connection.get());
    return *m_logbuch;
}

void TfoAbsDMBasis::SchreibeLogbuch(const QString &bereich, const QString &meldung, int stufe)
{
    tuLogbuch &log = GetLogbuch();
    log.Mandant = LogbuchMandant;
    log.Benutzer = LogbuchBenutzer;
    log.Bereich = bereich;
    log.Meldung = meldung;
    log.Stufe = stufe;
    log.InsertMeldung();
}

void TfoAbsDMBasis::ResetAktiveBenutzer()
{
    m_scriptQuery->SetSQL(QStringLiteral(
        "Update BENUTZER Set Aktiv = 0, LtzAbmeldung = :LtzAbmeldung where Aktiv = 1"));
    m_scriptQuery->ParamByName(QStringLiteral("LtzAbmeldung")).SetAsDateTime(Now());
    m_scriptQuery->ExecSQL();
}

// ---------------------------------------------------------------------------------------------
int TfoAbsDMBasis::DatenbankPfadOK()
{
    const TRecDBParam &p = m_system.DBParam;
    const bool iniExists = QFileInfo::exists(GetIniFileName());
    const SqlDialect &dialect = configuredDialect();
    if (!dialect.isValid())
        return -2;
    if (dialect.has(SqlDialect::Capability::Embedded)) {
        if (m_system.INIDatei && !iniExists)
            return -2;
        const QString file =
            p.Datenbank.isEmpty() ? AddBackslash(p.Pfad) + GetDatenbankDateiname() : p.Datenbank;
        if (QFileInfo::exists(file))
            return 0;
        return QFileInfo(QFileInfo(file).absolutePath()).isDir() ? -2 : -1;
    }
    if (dialect.has(SqlDialect::Capability::FileDatabase)) {
        // A database file on a server: checked as a path where the server runs here.
        if (p.Server.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 &&
            QFileInfo::exists(p.Datenbank))
            return 0;
        if (m_system.INIDatei)
            return iniExists ? 0 : -2;
        if (QFileInfo::exists(p.Datenbank))
            return 0;
        return QFileInfo(QFileInfo(p.Datenbank).absolutePath()).isDir() ? -2 : -1;
    }
    // A server database that is missing on a reachable server can be created.
    ConfigDatabase();
    if (m_connection->Connect()) {
        m_connection->Disconnect();
        return 0;
    }
    return m_connection->ServerReachable() ? -2 : -1;
}

bool TfoAbsDMBasis::ZeigeDatenbankAuswahl()
{
    const auto &select = GetDatabaseWindows().selectDatabase;
    if (!select || !select(m_system, AddBackslash(m_system.DBPfad) + GetDatenbankDateiname()))
        return false;
    m_system.DBPfad =
        ReadIniString(QStringLiteral("System"), QStringLiteral("DBPfad"), m_system.DBPfad);
    GetDBParam(m_system.DBParam);
    WriteIniString(QStringLiteral("System"), QStringLiteral("DBPfad"), m_system.DBPfad);
    return true;
}

bool TfoAbsDMBasis::CheckMultiUser()
{
    if (m_system.INIDatei)
        return true;
    const bool ok = OpenDatabase();
    if (ok)
        CloseDatabase();
    return ok;
}

bool TfoAbsDMBasis::OpenChosenDatabase()
{
    // The parameters the selection saved: the database is there already, or it is created.
    bool result = false;
    m_system.DBParam.Status = 0;
    ConfigDatabase();
    if (m_connection->Connect()) {
        LogText(QStringLiteral("Datenbank bereits vorhanden"), 1);
        CloseDatabase();
        result = CheckMultiUser() && OpenDatabase() && CheckTabellen() && CheckDBVersion();
        if (result) {
            UpdateAnzeige = true;
            result = UpdateDatenbank();
        }
    } else {
        LogText(QStringLiteral("GetScriptDBDefinitionen"), 1);
        const QString script = GetScriptDBDefinitionen();
        if (!script.trimmed().isEmpty()) {
            ConfigDatabase();
            if (!m_connection->CreateDatabase() || !OpenDatabase()) {
                Meldung(QStringLiteral("Error opening or creating database: \r") +
                            m_system.DBParam.Datenbank + QLatin1Char('\r') +
                            m_connection->LastErrorText(),
                        1);
            } else {
                m_createdDatabase = true;
                m_scriptQuery->SetSQL(script);
                if (!m_scriptQuery->ExecSQL())
                    LogText(QStringLiteral("Error: ") + m_scriptQuery->LastErrorText(), 3);
                UpdateAnzeige = true;
                if (CheckTabellen()) {
                    const bool r = CheckDBVersion();
                    InitDatenbank();
                    if (r) {
                        UpdateAnzeige = true;
                        result = UpdateDatenbank();
                    }
                }
            }
        }
    }
    return result;
}

bool TfoAbsDMBasis::CheckDatenbank(bool aNeuanlage, bool aMitUpdate)
{
    LogText(QStringLiteral("Function CheckDatenbank"), 0);
    CloseDatabase();
    m_createdDatabase = false;
    // A settings file of an older version may hold the installation key readable by all.
    if (!Passwortschutz::SchluesseldateiSichern())
        LogText(QStringLiteral("Settings file with the password key cannot be made private: ") +
                    GetIniFileName(),
                3);
    // ... and its database password only coded, not protected.
    if (!ProtectStoredDBPasswords())
        LogText(QStringLiteral("Database password of the settings file cannot be protected: ") +
                    GetIniFileName(),
                3);
    bool result = false;
    LogText(QStringLiteral("DatenbankPfadOK"), 1);
    const int rc = DatenbankPfadOK();
    LogText(QStringLiteral("DatenbankPfadOK = %1").arg(rc), 1);
    if (rc == -2) {
        if (aNeuanlage && ZeigeDatenbankAuswahl())
            result = OpenChosenDatabase();
    } else if (rc == -1) {
        Meldung(Tr(QStringLiteral("(141) Die Datenbank steht nicht zur Verfügung! Bitte "
                                  "kontrollieren Sie, ob eventuell ein "
                                  "Netzwerk- und/oder Hardwareproblem vorliegt! \\r\\nAktueller "
                                  "Datenbankpfad: %s"))
                    .replace(QStringLiteral("%s"), m_system.DBParam.Datenbank),
                1);
        // Rather than end, a start with a user may correct the parameters (another server, the
        // folder where the database now lies) or set another database up; the check then runs
        // on what was saved. Closing the selection ends the start as before.
        if (aNeuanlage && !m_system.Unbeaufsichtigt && ZeigeDatenbankAuswahl())
            result = OpenChosenDatabase();
    } else {
        LogText(QStringLiteral("ConfigDatabase"), 1);
        ConfigDatabase();
        LogText(QStringLiteral("CheckMultiUser"), 1);
        if (CheckMultiUser()) {
            LogText(QStringLiteral("OpenDatabase"), 1);
            const QString loginText =
                configuredDialect().has(SqlDialect::Capability::Embedded)
                    ? QStringLiteral("(433) Datenbankanmeldung nicht möglich !!\\n\\nBitte "
                                     "kontrollieren Sie die Datenbankparameter, z.B.\\n- "
                                     "Datenbankpfad\\n- Datenbankname\\n in der Datei %s\\n\\noder "
                                     "informieren Sie Ihren "
                                     "Systemadministrator !")
                    : QStringLiteral("(434) Datenbankanmeldung nicht möglich !!\\n\\nBitte "
                                     "kontrollieren Sie die Datenbankparameter, z.B.\\n- "
                                     "Datenbankpfad\\n- Datenbankname\\n- Benutzer\\n- Passwort\\n "
                                     "in der Datei %s\\n\\noder "
                                     "informieren Sie Ihren Systemadministrator !");
            if (!OpenDatabase()) {
                Meldung(Tr(loginText).replace(QStringLiteral("%s"), GetIniFileName()), 1);
            } else {
                const int version = GetDBVersion();
                m_system.DBVersion = version;
                if (version < 0) {
                    Meldung(Tr(QStringLiteral(
                                "(442) ACHTUNG: Datenbankversion konnte nicht ermittelt "
                                "werden.\\n\\nBitte wenden Sie "
                                "sich an Ihren Systemadministrator bzw. Softwarelieferanten !")),
                            1);
                } else if (version > GetAnzahlUpdateScripts() && GetAnzahlUpdateScripts() > 0) {
                    Meldung(Tr(QStringLiteral("Die Datenbank hat die Version %1; dieses Programm "
                                              "kennt Versionen bis %2. Bitte "
                                              "verwenden Sie ein aktuelles Programm."))
                                .arg(version)
                                .arg(GetAnzahlUpdateScripts()),
                            1);
                } else {
                    m_system.DBParam.Status = 1;
                    LogText(QStringLiteral("aMitUpdate = ") +
                                (aMitUpdate ? QStringLiteral("True") : QStringLiteral("False")),
                            1);
                    if (!aMitUpdate) {
                        result = true;
                    } else {
                        LogText(QStringLiteral("CheckTabellen"), 1);
                        if (!CheckTabellen()) {
                            Meldung(Tr(loginText).replace(QStringLiteral("%s"), GetIniFileName()),
                                    1);
                        } else {
                            LogText(QStringLiteral("CheckDBVersion"), 1);
                            if (CheckDBVersion()) {
                                LogText(QStringLiteral("Update Datenbank"), 1);
                                result = UpdateDatenbank();
                            }
                        }
                    }
                }
            }
            LogText(QStringLiteral("Datenbankversion = %1").arg(m_system.DBVersion), 1);
        }
    }
    if (result)
        AfterCheckDatenbank();
    LogText(QStringLiteral("Function CheckDatenbank"), 2);
    return result;
}

// ---------------------------------------------------------------------------------------------
int TfoAbsDMBasis::GetDBVersion()
{
    LogText(QStringLiteral("procedure GetDBVersion"), 0);
    int result = -1;
    THvbQuery q;
    q.SetConnection(m_connection.get());
    q.SetSQL(QStringLiteral(
        "Select * from EINSTELLUNGEN Where Mandant = :Mandant and Schluessel = :Schluessel "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(0);
    q.ParamByName(QStringLiteral("Schluessel")).SetAsString(QStringLiteral("DBVERSION"));
    if (!q.Open() || !q.Active()) {
        LogText(QStringLiteral("GetFehlerCode = -6"), 3);
        LogText(QStringLiteral("- Error ") + q.LastErrorText(), 3);
    } else if (!q.Eof()) {
        result = q.FieldByName(QStringLiteral("Wert_Int")).AsInteger();
    } else {
        LogText(QStringLiteral("Einstellung nicht vorhanden: DBVERSION"), 1);
        q.Close();
        q.SetSQL(QStringLiteral("Select count(*) Anzahl from EINSTELLUNGEN "));
        if (q.Open() && !q.Eof()) {
            const int count = q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
            LogText(QStringLiteral("Einstellung enthält %1 Datensätze").arg(count), 1);
            result = count > 0 ? 0 : -1;
        }
    }
    LogText(QStringLiteral("procedure GetDBVersion"), 2);
    return result;
}

bool TfoAbsDMBasis::SetDBVersion(int version)
{
    tuEinstellungen settings(m_connection.get());
    UpdateAnzeige = settings.writeIntValue(0, QStringLiteral("DBVERSION"), version);
    return UpdateAnzeige;
}

int TfoAbsDMBasis::GetCheckTabellen()
{
    LogText(QStringLiteral("procedure GetCheckTabellen"), 1);
    tuEinstellungen settings(m_connection.get());
    if (!settings.LeseSchluessel(0, QStringLiteral("CHECKTABELLEN"))) {
        LogText(QStringLiteral("GetFehlerCode = %1").arg(settings.GetFehlercode()), 1);
        return 0;
    }
    return settings.Rec.Wert_Int;
}

bool TfoAbsDMBasis::SetCheckTabellen(int version)
{
    tuEinstellungen settings(m_connection.get());
    UpdateAnzeige = settings.writeIntValue(0, QStringLiteral("CHECKTABELLEN"), version);
    return UpdateAnzeige;
}

QString TfoAbsDMBasis::UpdateLogFolder() const
{
    const QFileInfo ini(GetIniFileName());
    return ini.absoluteDir().exists() ? ini.absolutePath() : GetProgramDir();
}

bool TfoAbsDMBasis::AenderungVorhanden(const QString &statement)
{
    const QRegularExpression &add = AlterAddPattern();
    const QRegularExpression &drop = AlterDropPattern();
    static const QRegularExpression dropIndex(
        QStringLiteral("^DROP\\s+INDEX\\s+(\\w+)\\.(\\w+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(
        QStringLiteral("^UPDATE\\s+(\\w+)\\s+SET\\s+(.*?)(\\s+WHERE\\s.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = add.match(statement); m.hasMatch())
        return m_connection->ColumnExists(m.captured(1), m.captured(2));
    if (const auto m = drop.match(statement); m.hasMatch())
        return !m_connection->ColumnExists(m.captured(1), m.captured(2));
    // A covering index is a plain one where the engine makes it at all.
    static const QRegularExpression covering(QStringLiteral("^CREATE\\s+COVERING\\s+INDEX\\s+"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const auto m = covering.match(statement); m.hasMatch()) {
        if (m_connection->IndexOfStatementPresent(QStringLiteral("CREATE INDEX ") +
                                                  statement.mid(m.capturedEnd())))
            return true;
    } else if (m_connection->IndexOfStatementPresent(statement)) {
        return true;
    }
    if (const auto m = dropIndex.match(statement); m.hasMatch())
        return !m_connection->IndexExists(m.captured(2));
    if (const auto m = update.match(statement); m.hasMatch())
        return KopieSchonUmbenannt(m.captured(1), m.captured(2));
    return false;
}

bool TfoAbsDMBasis::KopieSchonUmbenannt(const QString &table, const QString &assignments)
{
    // The copy step of a column renamed by add, copy and drop ("Set New = Old") is done when
    // the new column is there and the old one is gone. Any other update, a literal or NULL
    // among its values included, has an effect that cannot be seen afterwards: its failure is
    // a failure.
    static const QRegularExpression copy(
        QStringLiteral("^\\s*([A-Za-z_]\\w*)\\s*=\\s*([A-Za-z_]\\w*)\\s*$"));
    static const QStringList keywords = {
        QStringLiteral("NULL"),        QStringLiteral("TRUE"), QStringLiteral("FALSE"),
        QStringLiteral("DEFAULT"),     QStringLiteral("NOW"),  QStringLiteral("CURRENT_TIMESTAMP"),
        QStringLiteral("CURRENT_DATE")};
    if (assignments.contains(QLatin1Char('(')) || assignments.contains(QLatin1Char('\'')) ||
        assignments.contains(QLatin1Char('"')))
        return false;
    const QStringList parts = assignments.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const auto m = copy.match(part);
        if (!m.hasMatch() || keywords.contains(m.captured(2), Qt::CaseInsensitive))
            return false;
        if (!m_connection->ColumnExists(table, m.captured(1)) ||
            m_connection->ColumnExists(table, m.captured(2)))
            return false;
    }
    return true;
}

bool TfoAbsDMBasis::FuehreUpdateScriptAus(const QString &script, int n, QStringList *failures)
{
    if (script.trimmed().isEmpty())
        return false;
    QStringList log;
    log << QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) +
               QStringLiteral(" Updatescript: ") + script;
    bool ok = true;
    int count = 0;
    for (QString statement : script.split(QLatin1Char(';'))) {
        statement = statement.trimmed();
        bool optional = false;
        if (statement.startsWith(QLatin1Char('~'))) {
            optional = true;
            statement = statement.mid(1).trimmed();
        }
        if (statement.isEmpty())
            continue;
        ++count;
        m_scriptQuery->SetSQL(statement);
        if (m_scriptQuery->ExecSQL()) {
            SchreibeLogbuch(QStringLiteral("DATABASE"), AbgleichText(false, n, count), 0);
            log << QStringLiteral("OK: ") + statement;
            continue;
        }
        const QString error = m_scriptQuery->LastErrorText();
        if (AenderungVorhanden(statement)) {
            log << QStringLiteral("Present: ") + statement;
            continue;
        }
        const QString failed = AbgleichText(true, n, count);
        if (failures) {
            *failures << failed << error;
        } else {
            SchreibeLogbuch(QStringLiteral("DATABASE"), failed, 9000);
            SchreibeLogbuch(QStringLiteral("DATABASE"), error, 9000);
        }
        log << (optional ? QStringLiteral("Warning: ") : QStringLiteral("Error: ")) + statement;
        log << error;
        if (!optional)
            ok = false;
    }
    QFile file(QDir(UpdateLogFolder()).filePath(QStringLiteral("DBUpdate%1.log").arg(n)));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        file.write((log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return ok;
}

bool TfoAbsDMBasis::CheckDBVersion()
{
    LogText(QStringLiteral("function CheckDBVersion"), 0);
    const int target = GetAnzahlUpdateScripts();
    const int current = GetDBVersion();
    m_system.DBVersion = current;
    const bool show = m_system.ServiceTyp != 2;
    bool result = true;
    if (current > target) {
        // A database written by a newer program: this program must not work on it.
        Meldung(Tr(QStringLiteral("Die Datenbank hat die Version %1; dieses Programm kennt "
                                  "Versionen bis %2. Bitte verwenden Sie "
                                  "ein aktuelles Programm."))
                    .arg(current)
                    .arg(target),
                1);
        result = false;
    } else if (current >= 0 && current < target) {
        if (show)
            Meldung(FillD(Tr(QStringLiteral("(038) Die vorliegendende Datenbank-Version %d "
                                            "entspricht nicht der aktuellen "
                                            "Version! \\r\\nDie Datenbank wird für die aktuell "
                                            "benötigte Version %d angepaßt!")),
                          {current, target}),
                    2);
        const bool silent = m_connection->SilentMode();
        m_connection->SetSilentMode(true);
        DatabaseProgress *progress = show ? GetProgress() : nullptr;
        if (progress) {
            progress->SetText(Tr(QStringLiteral("Datenbankreorganisation gestartet ...")));
            progress->SetMax(target - current);
            progress->SetPosition(0);
            progress->ShowProgress();
        }
        int failed = 0;
        // Each step and its version number together: where the engine takes changes of the
        // tables into a transaction (the embedded one), a failed step leaves no half of it;
        // elsewhere the version stays at the last step that succeeded.
        const bool transaktion = DialectSetup::updateStepsInTransaction(m_connection->dialect()) &&
                                 !m_connection->InTransaction();
        for (int n = current + 1; n <= target; ++n) {
            QStringList failures;
            const bool begun = transaktion && m_connection->StartTransaction();
            bool ok = FuehreUpdateScriptAus(GetUpdateScript(n), n, &failures) && SetDBVersion(n);
            if (begun) {
                if (ok)
                    ok = m_connection->Commit();
                if (!ok)
                    m_connection->Rollback();
            }
            for (const QString &row : std::as_const(failures))
                SchreibeLogbuch(QStringLiteral("DATABASE"), row, 9000);
            LogText(QStringLiteral("Database updated to version %1").arg(n), 1);
            if (!ok) {
                failed = n;
                break;
            }
            m_system.DBVersion = n;
            if (progress)
                progress->SetPosition(n - current);
        }
        CloseProgress();
        m_connection->SetSilentMode(silent);
        if (failed > 0) {
            SchreibeLogbuch(
                QStringLiteral("DATABASE"),
                Tr(QStringLiteral("(039) Fehler bei Anpassung der Datenbank auf Version %d"))
                    .replace(QStringLiteral("%d"), QString::number(failed)),
                9000);
            if (show)
                Meldung(
                    Tr(QStringLiteral("(039) Fehler bei Anpassung der Datenbank auf Version %d"))
                        .replace(QStringLiteral("%d"), QString::number(failed)),
                    1);
            result = false;
        }
    }
    LogText(QStringLiteral("function CheckDBVersion"), 2);
    return result;
}

bool TfoAbsDMBasis::AktualisiereTabellen(int ab)
{
    LogText(QStringLiteral("function AktualisiereTabellen"), 0);
    const int current = GetDBVersion();
    if (current < 0) {
        LogText(QStringLiteral("function AktualisiereTabellen"), 2);
        return false;
    }
    const int last = std::min(current, GetAnzahlUpdateScripts());
    const QRegularExpression &add = AlterAddPattern();
    const QRegularExpression &drop = AlterDropPattern();
    const auto statements = [](const QString &script) {
        QStringList list;
        for (QString statement : script.split(QLatin1Char(';'))) {
            statement = statement.trimmed();
            if (statement.startsWith(QLatin1Char('~')))
                statement = statement.mid(1).trimmed();
            if (!statement.isEmpty())
                list << statement;
        }
        return list;
    };
    // A column that a later step drops is not brought back.
    QHash<int, QSet<QString>> droppedAfter;
    QSet<QString> dropped;
    for (int n = last; n > ab; --n) {
        droppedAfter.insert(n, dropped);
        for (const QString &statement : statements(GetUpdateScript(n)))
            if (const auto m = drop.match(statement); m.hasMatch())
                dropped.insert(m.captured(1).toUpper() + QLatin1Char('.') +
                               m.captured(2).toUpper());
    }
    const QStringList tables = m_connection->GetTableNames();
    bool result = true;
    for (int n = ab + 1; n <= last; ++n) {
        int count = 0; // the statement's number in its step, as the step's run counts it
        for (const QString &statement : statements(GetUpdateScript(n))) {
            ++count;
            const auto m = add.match(statement);
            if (!m.hasMatch() || !tables.contains(m.captured(1), Qt::CaseInsensitive) ||
                droppedAfter.value(n).contains(m.captured(1).toUpper() + QLatin1Char('.') +
                                               m.captured(2).toUpper()) ||
                m_connection->ColumnExists(m.captured(1), m.captured(2)))
                continue;
            m_scriptQuery->SetSQL(statement);
            if (m_scriptQuery->ExecSQL()) {
                SchreibeLogbuch(QStringLiteral("DATABASE"), AbgleichText(false, n, count), 0);
            } else {
                SchreibeLogbuch(QStringLiteral("DATABASE"), m_scriptQuery->LastErrorText(), 9000);
                result = false;
            }
        }
    }
    // Missing tables and indexes, then the steps the database does not have yet.
    result = CheckTabellen() && result;
    result = CheckDBVersion() && result;
    LogText(QStringLiteral("function AktualisiereTabellen"), 2);
    return result;
}

bool TfoAbsDMBasis::AktualisiereSatzzaehler()
{
    THvbQuery rows;
    rows.SetConnection(m_connection.get());
    rows.SetSQL(QStringLiteral("Select * from SATZZAEHLER order By Tabelle"));
    if (!rows.Open() || !rows.Active()) {
        SchreibeLogbuch(QStringLiteral("DATABASE"), rows.LastErrorText(), 9000);
        Meldung(Tr(QStringLiteral("(384) Fehler beim Aktualisieren der Satzzähler: %s"))
                    .replace(QStringLiteral("%s"), rows.LastErrorText()),
                1);
        return false;
    }
    DatabaseProgress *progress = rows.IsEmpty() ? nullptr : GetProgress();
    if (progress) {
        progress->SetText(
            Tr(QStringLiteral("Tabelle Satzzähler wird aktualisiert. Bitte warten...")));
        progress->SetMax(rows.RecordCount());
        progress->SetPosition(0);
        progress->ShowProgress();
    }
    int done = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString tabelle = rows.FieldByName(QStringLiteral("Tabelle")).AsString().trimmed();
        const int lastID = rows.FieldByName(QStringLiteral("LastID")).AsInteger();
        // Only tables of the schema list go into the statement.
        if (const TRecTabellen *entry = findTable(tabelle)) {
            THvbQuery max;
            max.SetConnection(m_connection.get());
            max.SetSQL(QStringLiteral("Select max( ID ) LastID from %1").arg(entry->Tabelle));
            const int m = max.Open() && !max.Eof()
                              ? max.FieldByName(QStringLiteral("LastID")).AsInteger()
                              : 0;
            // The counter follows the largest key upwards only: keys once given stay given.
            if (m > lastID) {
                THvbQuery update;
                update.SetConnection(m_connection.get());
                update.SetSQL(QStringLiteral(
                    "Update SATZZAEHLER Set LastID = :LastID Where Tabelle = :Tabelle "));
                update.ParamByName(QStringLiteral("LastID")).SetAsInteger(m);
                update.ParamByName(QStringLiteral("Tabelle")).SetAsString(tabelle);
                update.ExecSQL();
            }
        }
        if (progress)
            progress->SetPosition(++done);
    }
    CloseProgress();
    return true;
}
