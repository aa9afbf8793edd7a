/*
 * Compares the step with DROVANA_STOP_AT, read afresh at each call; unset or null matches nothing.
 */
#include "stop_step.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

bool StopStepWanted(const char *step)
{
    const char *wanted = std::getenv("DROVANA_STOP_AT");
    return wanted && step && std::strcmp(wanted, step) == 0;
}

void StopAtStep(const char *step)
{
    if (StopStepWanted(step))
        std::raise(SIGSTOP);
}
