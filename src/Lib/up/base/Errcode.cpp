#include "Errcode.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

QString ErrorCodeText(std::int32_t code)
{
    const std::int64_t positive = std::llabs(std::int64_t(code));
    QString message;
    if (positive <= 4095) {
        char buffer[256] = {};
        // The GNU variant may return a static text instead of filling the buffer.
        const char *text = strerror_r(int(positive), buffer, sizeof buffer);
        message = QString::fromLocal8Bit(text ? text : buffer);
        // glibc names unknown codes "Unknown error N": that is no message.
        if (message.startsWith(QLatin1String("Unknown error")))
            message.clear();
    }
    return QStringLiteral("(") + QString::number(positive) + QStringLiteral(")") + message;
}

QString LastErrorText()
{
    return ErrorCodeText(errno);
}
