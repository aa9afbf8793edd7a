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
/** Copies the rest of `source` into `target`; returns the number of bytes copied, -1 on error. */
qint64 CopyAll(QIODevice *target, QIODevice *source);

} // namespace upStream
