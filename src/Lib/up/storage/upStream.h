#pragma once

#include <QtGlobal>

class QIODevice;

/** Small helpers for streams (QIODevice) shared by the encryption and container units. */
namespace upStream {

/** Reads up to `count` bytes, repeating short reads; returns how many were read. */
qint64 ReadFully(QIODevice *device, char *data, qint64 count);
/** Writes all `count` bytes; false on a short or failed write. */
bool WriteFully(QIODevice *device, const char *data, qint64 count);
/** Cuts a file or buffer device to `size` bytes and moves its position there. */
void Truncate(QIODevice *device, qint64 size);
/** Where a target stream stood before a write that may fail. */
struct TStreamMark
{
    qint64 Size = 0;
    qint64 Pos = 0;
};
/** The size and position of a device now. */
TStreamMark Mark(QIODevice *device);
/**
 * Takes back what a failed write appended behind the marked end and returns to the marked
 * position. Bytes that were there before are never cut, so a target that nothing was written to
 * stays exactly as it was.
 */
void RollBack(QIODevice *device, const TStreamMark &mark);
/** Copies the rest of `source` into `target`; returns the number of bytes copied, -1 on error. */
qint64 CopyAll(QIODevice *target, QIODevice *source);

} // namespace upStream
