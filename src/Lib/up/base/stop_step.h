#pragma once

// Named steps of long work at which a process can be made to stop itself, so that what a kill
// leaves behind can be looked at exactly there: the environment variable DROVANA_STOP_AT names
// the step; the process stops (SIGSTOP) when it reaches it, and whoever started it sees it
// stopped and ends it.

/** True when DROVANA_STOP_AT names `step`. */
bool StopStepWanted(const char *step);

/** Stops the whole process (SIGSTOP) when DROVANA_STOP_AT names `step`; nothing otherwise. */
void StopAtStep(const char *step);
