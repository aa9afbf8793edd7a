#pragma once
// Finds a running process by its program file and ends it: the leftover run of an outside
// program the suite drives, never a process of another program or another user.

#include <QString>

#include <functional>

/**
 * List of the running processes of the current user. A process matches a program file only
 * when the program it runs is exactly that file (both paths resolved, links followed) and it
 * belongs to the same user, so a program of the same name elsewhere, or another user's
 * process, is never found and never ended. Errors never raise; they reach OnFehler.
 */
class TProcList
{
public:
    /** Called with the sender and the text of an error, only when assigned. */
    std::function<void(TProcList *sender, const QString &text)> OnFehler;

    /** The identifier of the first process of this user that runs `programFile`; 0 if none. */
    long FindProcess(const QString &programFile) const;
    /**
     * Ends the process `pid` (SIGKILL) and waits up to `timeoutMs` for its end. Refused and
     * reported when `pid` is no process of this user. A wait that merely times out is not an
     * error. True when the process was signalled.
     */
    bool EndProcess(long pid, int timeoutMs);
    /** Both combined: with no matching process, the identifier 0 is refused and reported. */
    bool EndProcess(const QString &programFile, int timeoutMs);

private:
    /** Ends `pid` once its handle is held, when it still is this user's (and runs `program`). */
    bool endProcess(long pid, int timeoutMs, const QString &program);
    void fehler(const QString &text);
};
