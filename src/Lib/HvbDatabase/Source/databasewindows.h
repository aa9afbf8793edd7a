#pragma once

// The seam between the database layer and its windows: the data modules and the supervisor
// ask for a progress window, the database selection or the waiting window through hooks that
// the application installs (InstallDatabaseWindows of the database windows). Without them no
// window shows, as in services, batch runs and tests.

#include "db_params.h"

#include <QString>

#include <functional>
#include <memory>

/**
 * The progress shown while the database is checked, created, updated, compacted or repaired,
 * as the data modules drive it. The progress window implements it.
 */
class DatabaseProgress
{
public:
    virtual ~DatabaseProgress() = default;

    virtual void ShowProgress() = 0;
    virtual void SetMax(int maximum) = 0;
    virtual int Maximum() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetText(const QString &text) = 0;
    virtual void SetSubText(const QString &text) = 0;
    /** Hides the progress; a later ShowProgress shows it again. */
    virtual void CloseProgress() = 0;
};

/** What the supervisor's waiting window shows and when it closes. */
struct SupervisorWait
{
    /** The outside tool's message when the wait began. */
    QString text;
    /** The current message and caption, asked for while the window shows. */
    std::function<QString()> message;
    std::function<QString()> caption;
    /** Polled while the window shows; true ends the wait (the statement may run). */
    std::function<bool()> done;
};

/** The windows of the database layer; each hook may be empty, then no window shows. */
struct DatabaseWindows
{
    /** A new progress window; nullptr when none can be shown. */
    std::function<std::unique_ptr<DatabaseProgress>()> createProgress;
    /**
     * The database selection in its first set-up mode, proposing databaseFile for the embedded
     * kind. Saving writes section System of the settings file; true when the user saved.
     */
    std::function<bool(const TRecSystemEinstellungen &system, const QString &databaseFile)>
        selectDatabase;
    /**
     * Shows the waiting window until wait.done() holds and returns true; false when no window
     * can be shown (the supervisor then waits without one).
     */
    std::function<bool(const SupervisorWait &wait)> supervisorWait;
};

/** Installs the hooks; the application does so once at start-up, before any database work. */
void SetDatabaseWindows(DatabaseWindows windows);
/** The installed hooks (all empty by default). */
const DatabaseWindows &GetDatabaseWindows();
