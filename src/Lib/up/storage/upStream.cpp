#include "upStream.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>

#include <array>

namespace upStream {

qint64 ReadFully(QIODevice *device, char *data, qint64 count)
{
    qint64 total = 0;
    while (total < count) {
        const qint64 n = device->read(data + total, count - total);
        if (n <= 0) {
            if (n == 0 && device->isSequential() && device->waitForReadyRead(1000))
                continue;
            break;
        }
        total += n;
    }
    return total;
}

bool WriteFully(QIODevice *device, const char *data, qint64 count)
{
    return count == 0 || device->write(data, count) == count;
}

void Truncate(QIODevice *device, qint64 size)
{
    if (auto *file = qobject_cast<QFileDevice *>(device))
        file->resize(size);
    else if (auto *buffer = qobject_cast<QBuffer *>(device))
        buffer->buffer().truncate(size);
    device->seek(size);
}

TStreamMark Mark(QIODevice *device)
{
    return {device->isSequential() ? 0 : device->size(), device->pos()};
}

void RollBack(QIODevice *device, const TStreamMark &mark)
{
    if (device->isSequential())
        return;
    if (device->size() > mark.Size)
        Truncate(device, mark.Size);
    device->seek(mark.Pos);
}

qint64 CopyAll(QIODevice *target, QIODevice *source)
{
    std::array<char, 65536> chunk;
    qint64 total = 0;
    for (;;) {
        const qint64 n = source->read(chunk.data(), chunk.size());
        if (n < 0)
            return -1;
        if (n == 0)
            return total;
        if (!WriteFully(target, chunk.data(), n))
            return -1;
        total += n;
    }
}

} // namespace upStream
