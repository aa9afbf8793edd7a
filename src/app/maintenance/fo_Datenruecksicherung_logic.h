#pragma once

// One restore of a backup zip, without a window. Nothing is written over the live state before
// the whole new state stands beside it: the database is built beside the live one and checked,
// the archive files are unpacked into a folder beside each archive directory and checked
// against the zip; only then the new database and the new archive folders take the live
// names, one rename each. The old ones go only after every rename succeeded; a failed rename
// puts everything back.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TfoAbsDMBasis;

/** The restore of a backup zip into the database of a data module and the archive. */
class RestoreRun
{
public:
    /** The steps of a run, in their order. */
    enum class Step {
        CheckZip,
        ExtractDatabase,
        ExtractFiles,
        BuildDatabase,
        SwapDatabase,
        MoveArchiveAside,
    };

    explicit RestoreRun(TfoAbsDMBasis &dm);
    ~RestoreRun();
    RestoreRun(const RestoreRun &) = delete;
    RestoreRun &operator=(const RestoreRun &) = delete;

    // Inputs, set before Init.
    QString Caption;
    QString ZipFile;
    /** The folder of the settings file: "restore.log" and the update logs go there. */
    QString DataDirectory;
    /** The folder relative archive directories are taken from (the database directory). */
    QString ArchiveBase;
    /** The standard archive directory, absolute. */
    QString ArchiveDirectory;
    /** The tenants' archive directories, absolute; those outside the standard one are
        restored where they are. */
    QStringList TenantArchiveDirectories;
    /** The name the live database gets while the restored one takes its place. */
    QString OldDatabase;
    int Tenant = 0;
    QString User;
    /** The engine administrator of the installation, for the Firebird tools. */
    QString EngineAdminUser;
    QString EngineAdminPassword;

    std::function<void(const QString &line)> OnLine;
    std::function<void()> OnLogout, OnLogin;
    /** Called before each step; false makes the step fail (tests inject failures with it). */
    std::function<bool(Step step)> BeforeStep;

    /** Puts the database into exclusive mode; false (and the reason in the protocol) when not. */
    bool Init();
    /** The check before a run: the zip exists ((102) otherwise). */
    QStringList CheckInputs() const;
    /**
     * One run: the zip is checked, the user asked whether the live state is to be replaced,
     * then the restore, closing with (129) or (103). False when an error line was written or
     * the user said no (then the run may start again).
     */
    bool Run();
    /** Undoes whatever is still half done, reopens the database and logs the user in. */
    void Cleanup();

    bool CanStart() const { return m_exclusive && !m_ran; }
    bool Failed() const { return m_error; }
    bool Cancelled() const { return m_cancelled; }
    const QStringList &Protocol() const { return m_protocol; }
    /** The member names extracted as archive and update files. */
    const QStringList &Extracted() const { return m_extracted; }

    /** The question before anything is replaced. */
    static QString Question();

private:
    /** An archive directory restored as a whole: unpacked beside it, then swapped in. */
    struct ArchiveUnit
    {
        QString Target;
        QString Staging;
        QString Old;
        bool Swapped = false;
    };
    /** Where a member goes: the unit and the path below it; Unit -1: not restored. */
    struct Route
    {
        int Unit = -1;
        QString Path;
    };

    void Line(const QString &text, bool error = false);
    bool Allowed(Step step);
    bool RunSteps();
    void PlanArchiveUnits();
    Route RouteOf(const QString &member) const;
    bool StageArchive();
    bool SwapArchive();
    void UndoArchiveSwap();
    void DropStaging();

    TfoAbsDMBasis &m_dm;
    QStringList m_protocol;
    QStringList m_extracted;
    QString m_newDatabase;
    QString m_oldDatabase;
    QString m_work;
    std::vector<ArchiveUnit> m_units;
    /** Member prefix ("archiv/m0001/") → unit and the path below it. */
    std::vector<std::pair<QString, Route>> m_routes;
    bool m_exclusive = false;
    bool m_loggedOut = false;
    bool m_error = false;
    bool m_ran = false;
    bool m_cancelled = false;
    bool m_databaseSwapped = false;
};
