#pragma once
// A kill at a chosen point: the work runs in a forked child that stops itself at a named step
// (DROVANA_STOP_AT, stop_step.h); the test looks at what the child left while it stands there,
// then kills it with SIGKILL.

#include <functional>

#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace StoppedChild {

/** What became of the child. */
struct Outcome
{
    pid_t Pid = -1;
    bool Stopped = false; ///< it reached the step (false: it ended or could not be started)
};

/**
 * Runs `work` in a child that stops at `step`; once it stands there `whileStopped` runs in this
 * process, then the child is killed with SIGKILL and reaped. A child that ends without
 * reaching the step is reaped too (Stopped false).
 */
inline Outcome RunUntilStep(const char *step, const std::function<void()> &work,
                            const std::function<void(pid_t)> &whileStopped = {})
{
    Outcome outcome;
    outcome.Pid = ::fork();
    if (outcome.Pid < 0)
        return outcome;
    if (outcome.Pid == 0) {
        ::setenv("DROVANA_STOP_AT", step, 1);
        work();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(outcome.Pid, &status, WUNTRACED) != outcome.Pid)
        return outcome;
    outcome.Stopped = WIFSTOPPED(status);
    if (outcome.Stopped && whileStopped)
        whileStopped(outcome.Pid);
    if (outcome.Stopped) {
        ::kill(outcome.Pid, SIGKILL);
        ::waitpid(outcome.Pid, &status, 0);
    }
    return outcome;
}

} // namespace StoppedChild
