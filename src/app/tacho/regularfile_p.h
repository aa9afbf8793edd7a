#pragma once

#include <QtGlobal>

#include <sys/stat.h>

class QString;

// Download files read with the C library, as the loads read them: one open and one status for
// size and time, and no file object (which would set up Qt's object and thread data in a
// program that has none yet).

/**
 * The file opened for reading, with its status, when it is a regular file; -1 for anything else
 * (no file, no regular file, no right to read it). Opened without waiting, so that a FIFO in
 * the place of a file does not block. The caller closes it.
 */
int OpenRegularFile(const QString &path, struct stat &status);

/** Up to size bytes read into data, over interruptions: how many (fewer at the end), -1 on an
 * error. */
qint64 ReadUpTo(int fd, char *data, qint64 size);

/** The modification time of the status in milliseconds since 1970, as the file information gives
 * it. */
inline qint64 ModificationMs(const struct stat &status)
{
    return qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
}
