#pragma once

#include "HvbMain.h"
#include "db_params.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class DatabaseProgress;
class tuLogbuch;

/**
 * Base of every program's central data module: owns the program's one connection ("dbHVABS")
 * and runs the start-up check of the database (reachable? choose or create it, open it, table
 * check, schema updates, data updates). The program-specific parts are the virtual operations
 * that the derived module supplies.
 */
class TfoAbsDMBasis : public QObject
{
    Q_OBJECT

public:
    explicit TfoAbsDMBasis(QObject *parent = nullptr);
    ~TfoAbsDMBasis() override;

    virtual QString GetDatenbankDateiname();
    virtual QString GetDatenbankBezeichnung();
    virtual QString GetScriptDBDefinitionen() { return QString(); }
    virtual bool CheckDatenbank(bool aNeuanlage, bool aMitUpdate);
    virtual bool CheckTabellen() { return true; }
    virtual bool CheckDBVersion();
    virtual bool CheckMultiUser();
    virtual int GetAnzahlUpdateScripts() { return 0; }
    virtual bool UpdateDatenbank() { return true; }
    virtual QString GetUpdateScript(int n)
    {
        Q_UNUSED(n)
        return QString();
    }
    virtual void InitDatenbank() {}
    virtual void AfterCheckDatenbank() {}
    virtual QString GetDateiliste() { return QString(); }

    void SetSystemEinstellungen(const TRecSystemEinstellungen &settings);
    const TRecSystemEinstellungen &GetSystemEinstellungen() const { return m_system; }
    /** The dialect of the database kind the settings name (the connection may still be closed). */
    const SqlDialect &configuredDialect() const { return SqlDialect::forKind(m_system.DBParam.DB); }
    void ConfigDatabase();
    bool OpenDatabase();
    void CloseDatabase();
    bool SetExklusiv(bool value);
    QString GetDatabase() const { return m_connection->Database(); }
    QStringList GetTabellennamen(bool mitSystemtabellen = false)
    {
        return m_connection->GetTableNames(mitSystemtabellen);
    }
    bool GetMultiUser() const { return m_connection->MultiUser(); }
    THvbConnection *Connection() const { return m_connection.get(); }

    void StartTransactionIfNone();
    void CommitIfActive();
    void RollbackIfActive();

    bool CompactDatabase();
    /**
     * Drops the tables an older table layout left behind (names containing "OLD_", any case);
     * true unless a drop failed, also when there was nothing to drop.
     */
    bool LoescheAlteTabellen() { return LoescheAlteTabellen(m_connection.get()); }
    static bool LoescheAlteTabellen(THvbConnection *connection);
    bool RepairDatabase(QString &message);
    bool AktualisiereSatzzaehler();
    void ResetAktiveBenutzer();

    /** The schema version in the settings table: -1 when it cannot be read. */
    int GetDBVersion();
    bool SetDBVersion(int version);
    int GetCheckTabellen();
    bool SetCheckTabellen(int version);
    /**
     * Runs one update script and writes its log "DBUpdate<n>.log"; true when it succeeded.
     * With failures given, the logbook rows of failed statements go there instead of into the
     * logbook (which a rolled-back step would take with it).
     */
    bool FuehreUpdateScriptAus(const QString &script, int n, QStringList *failures = nullptr);
    /**
     * "Tabellen aktualisieren": brings the tables up to date without running again a step the
     * database has. Of the steps after `ab` up to the stored version only the columns the
     * tables lack are added (and no column a later step drops); missing tables and indexes are
     * made by the table check; then the steps after the stored version run. The stored version
     * is never lowered. True when everything succeeded.
     */
    bool AktualisiereTabellen(int ab);
    void SchreibeLogbuch(const QString &bereich, const QString &meldung, int stufe);
    void LogText(const QString &text, std::uint8_t kind) const;
    tuLogbuch &GetLogbuch();
    /**
     * The progress window, or nullptr where none can be shown (service type 2, no window
     * installed or no GUI).
     */
    DatabaseProgress *GetProgress();
    void CloseProgress();

    /** Folder of the update logs. */
    QString UpdateLogFolder() const;

    /** Tenant and user of the logbook rows this module writes. */
    int LogbuchMandant = 0;
    QString LogbuchBenutzer = QStringLiteral("hvb");
    /** Set when the database was created or brought up to date and texts should be shown anew. */
    bool UpdateAnzeige = false;
    /** Whether the last start-up check created the database (from the creation script). */
    bool createdDatabase() const { return m_createdDatabase; }

protected:
    /** 0 reachable, -2 missing but creatable, -1 not reachable. */
    virtual int DatenbankPfadOK();
    /** Shows the installed database selection; true when the user saved. */
    virtual bool ZeigeDatenbankAuswahl();
    /**
     * After the selection saved: opens the chosen database, or creates it from the creation
     * script; then the table check, the schema and the data updates. True when it is current.
     */
    bool OpenChosenDatabase();
    /**
     * Writes a message to the log and, unless unattended, tells the user through the installed
     * message handler (kind: 1 error, 2 information).
     */
    void Meldung(const QString &text, int kind) const;
    /** Whether a failed update statement's change is in the database already. */
    bool AenderungVorhanden(const QString &statement);
    /** Whether the assignments of an update copy only from columns a rename has dropped. */
    bool KopieSchonUmbenannt(const QString &table, const QString &assignments);

    TRecSystemEinstellungen m_system;
    std::unique_ptr<THvbConnection> m_connection;
    std::unique_ptr<THvbQuery> m_scriptQuery;
    std::unique_ptr<THvbQuery> m_copyQuery;
    std::unique_ptr<tuLogbuch> m_logbuch;
    std::unique_ptr<DatabaseProgress> m_progress;
    bool m_createdDatabase = false;
};
