#pragma once

// One backup of the database, without a window: the checks of the chosen directories, the copy
// of the database by its kind, the zip with the settings file, the update logs and the tenant
// archive directories, and the protocol. The window shows the lines, status and progress this
// run reports.

#include <QString>
#include <QStringList>

#include <functional>

class THvbConnection;
class TfoAbsDMBasis;

/** The distinct archive directories of all tenants, absolute (the default one where empty). */
QStringList TenantArchiveDirectories(THvbConnection *connection);

/** The backup of the database of a data module into zip files. */
class BackupRun
{
public:
    /** Status kinds: 0 neutral, 2 working, 9 failed. */
    enum Status { StatusNeutral = 0, StatusWorking = 2, StatusFailed = 9 };

    /** A failed input check: the message and the object name of the control to focus. */
    struct InputError
    {
        QString Text;
        QString Control;
    };

    explicit BackupRun(TfoAbsDMBasis &dm);
    ~BackupRun();
    BackupRun(const BackupRun &) = delete;
    BackupRun &operator=(const BackupRun &) = delete;

    // Inputs, set before Init.
    QString Caption;
    QString ProgramVersion;
    int DatabaseVersion = 0;
    QString BackupDirectory;
    QString AdditionalDirectory;
    /** The folder of the settings file: "backup.log" goes there, the update logs come from
        there. */
    QString DataDirectory;
    /** The folder relative archive directories are taken from (the database directory): the
        archive members are named by their path below it. */
    QString ArchiveBase;
    /** The installation's own backup directory: made, or narrowed, for its owner alone. */
    QString OwnBackupDirectory;
    /** The settings file, stored under its bare name without its passwords and keys. */
    QString SettingsFile;
    /** Embedded kind only: a repaired, compacted copy instead of the plain copy. */
    bool Repair = true;
    /** 0 "nur Archiv", 1 "nur Datenbank", 2 "Archiv und Datenbank". */
    int ArchivePlace = 0;
    /** The distinct archive directories of the tenants, absolute. */
    QStringList ArchiveDirectories;
    bool Administrator = false;
    int Tenant = 0;
    QString User;
    /** The engine administrator of the installation, for the Firebird tools. */
    QString EngineAdminUser;
    QString EngineAdminPassword;
    /** The free bytes below a directory; -1 when unknown. Replaced by tests. */
    std::function<qint64(const QString &directory)> FreeSpace;

    /**
     * The upload of the archive files not yet uploaded, after the zips: it receives protocol
     * lines and progress, is told when the upload is done and the archive table's rows are
     * marked (`archivtabelle`), and gives 0 on success. Empty when the web backup is not
     * offered.
     */
    using WebBackupFunction = std::function<int(const std::function<void(const QString &line)> &log,
                                                const std::function<void(int percent)> &progress,
                                                const std::function<void()> &archivtabelle)>;
    WebBackupFunction WebBackup;
    /** The web backup option is shown (then its line is written) and chosen. */
    bool WebBackupOffered = false;
    bool WebBackupChosen = false;
    QString WebBackupCaption;

    // Reports.
    std::function<void(const QString &line)> OnLine;
    std::function<void(int kind, const QString &text)> OnStatus;
    std::function<void(int percent)> OnProgress;
    /** Logs the user out of, and back into, the user table. */
    std::function<void()> OnLogout, OnLogin;

    /** Puts the database into exclusive mode; false (and the reason in the protocol) when not. */
    bool Init();
    /** The checks before a run; empty when the run may start. Asks (312) on little space. */
    QList<InputError> CheckInputs();
    /** One run; false when an error line was written. */
    bool Run();
    /** Init and Run without questions or the closing dialog: 0 on success, -1 on error. */
    int RunUnattended();
    /** Gives the exclusive mode up and logs the user in again; also when the window closes. */
    void Cleanup();

    bool CanStart() const { return m_exclusive; }
    bool Failed() const { return m_error; }
    int CompletedRuns() const { return m_completed; }
    QString LastZip() const { return m_lastZip; }
    const QStringList &Protocol() const { return m_protocol; }

    /** The subject of the mail that sends the last zip. */
    static QString MailSubject();
    /** Its body: the company, the version line and the zip, each on a line of its own. */
    QString MailBody(const QString &company) const;

    /** Free space at or below this asks (312) before a run. */
    static constexpr qint64 LowSpaceBytes = 524288000;

private:
    void Line(const QString &text, bool error = false);
    void SetStatus(int kind, const QString &text);
    bool CopyDatabase(const QString &copy);
    bool Pack(const QString &directory, const QString &copy, const QString &settings,
              const QString &zip);
    void RunWebBackup();
    QString FreeSpaceLine(const QString &directory) const;
    qint64 Free(const QString &directory) const;
    void SaveProtocol(const QString &file) const;

    TfoAbsDMBasis &m_dm;
    QStringList m_protocol;
    QString m_lastZip;
    QString m_versionLine;
    bool m_exclusive = false;
    bool m_loggedOut = false;
    bool m_error = false;
    bool m_unattended = false;
    int m_completed = 0;
};
