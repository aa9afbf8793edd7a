#pragma once

// Starting other programs. Arguments are always passed as a list, never pasted into one
// command line, so values from outside cannot change what is run.

#include <QString>
#include <QStringList>

#include <cstdint>

/** Starts the program detached in the current folder and returns at once; no result. */
void StartProgram(const QString &program, const QStringList &parameters);
/** Starts the program and waits for its end, keeping the event loop alive; false when it did not
 * start. */
bool StartAndWait(const QString &program, const QStringList &parameters);
/**
 * Starts the program, waits for its end while processing events and stores its exit code
 * (-1 when none was obtained). True when the exit code was obtained. showMode is kept for
 * callers; programs here have no start window state.
 */
bool StartupAndWaitRc(const QString &program, const QStringList &parameters, std::int64_t &exitCode,
                      int showMode = 0);
