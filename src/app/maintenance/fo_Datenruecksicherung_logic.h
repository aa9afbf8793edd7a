#pragma once

// One restore of a backup zip, without a window. Nothing is written over the live state: the
// database is built beside the live one and checked, the archive directory is moved aside
// before the archive files are extracted, and every step that moved something aside is undone
// when the run fails or the window closes.

#include <QString>
#include <QStringList>

#include <functional>

class TfoAbsDMBasis;

/** The restore of a backup zip into the database of a data module and the archive. */
class RestoreRun
{
public:
    /** The steps of a run, in their order. */
    enum class Step {
        CheckZip,
        ExtractDatabase,
        BuildDatabase,
        MoveArchiveAside,
        ExtractFiles,
        SwapDatabase,
    };

    explicit RestoreRun(TfoAbsDMBasis &dm);
    ~RestoreRun();
    RestoreRun(const RestoreRun &) = delete;
    RestoreRun &operator=(const RestoreRun &) = delete;

    // Inputs, set before Init.
    QString Caption;
    QString ZipFile;
    /** The base of the extracted files and where "restore.log" goes. */
    QString ProgramDirectory;
    /** The standard archive directory, absolute; it is moved to ArchiveDirectory + "_old". */
    QString ArchiveDirectory;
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
    /** One run, closing with (129) or (103); false when an error line was written. */
    bool Run();
    /** Undoes whatever is still moved aside, reopens the database and logs the user in. */
    void Cleanup();

    bool CanStart() const { return m_exclusive && !m_ran; }
    bool Failed() const { return m_error; }
    const QStringList &Protocol() const { return m_protocol; }
    /** The member names extracted as archive and update files. */
    const QStringList &Extracted() const { return m_extracted; }

private:
    void Line(const QString &text, bool error = false);
    bool Allowed(Step step);
    bool RunSteps();

    TfoAbsDMBasis &m_dm;
    QStringList m_protocol;
    QStringList m_extracted;
    QString m_newDatabase;
    QString m_oldArchive;
    bool m_exclusive = false;
    bool m_loggedOut = false;
    bool m_error = false;
    bool m_ran = false;
    bool m_archiveMoved = false;
};
