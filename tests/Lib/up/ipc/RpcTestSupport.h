#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <functional>

/** Helpers of the inter-process call tests. */
namespace RpcTest {

/** Bytes from a hex text; blanks are ignored. */
inline QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

/**
 * A frame header as the protocol lays it out: length, kind and session as little-endian hex
 * (9 bytes), then the name in ASCII, zero-filled to 65 bytes.
 */
inline QByteArray Header(const char *lengthKindSessionHex, const char *name)
{
    QByteArray bytes = Hex(lengthKindSessionHex);
    QByteArray field(name);
    field.resize(65, '\0');
    return bytes + field;
}

/** Runs the event loop until the condition holds or the time is up. */
inline bool WaitUntil(const std::function<bool()> &condition, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

/** Path of the helper side program built beside the tests. */
inline QString HelperPath()
{
    return TestSupport::BinaryPath(QStringLiteral("tests/Lib/up/ipchelper/ipchelper"));
}

} // namespace RpcTest
