/*
 * Passes each trace line to an optional observer as "class:text" and then to the debug output,
 * which gets the text and the class name separately.
 */
#include "db_log.h"

#include "DebugOutput.h"

#include <QMutex>
#include <QMutexLocker>

namespace DbLog {
namespace {
QMutex observerLock;
std::function<void(const QString &, std::uint8_t)> &Observer()
{
    static std::function<void(const QString &, std::uint8_t)> observer;
    return observer;
}
} // namespace

void Write(const QString &text, std::uint8_t kind, const char *className)
{
    const QString line = QString::fromLatin1(className ? className : "") + QLatin1Char(':') + text;
    {
        // The observer runs under the lock, so it must not call Write or SetObserver itself:
        // QMutex is not recursive and would block.
        QMutexLocker locker(&observerLock);
        if (Observer())
            Observer()(line, kind);
    }
    WriteDebug(text, kind,
               className ? TDebugSender::Named(QString::fromLatin1(className)) : TDebugSender());
}

void SetObserver(std::function<void(const QString &, std::uint8_t)> observer)
{
    QMutexLocker locker(&observerLock);
    Observer() = std::move(observer);
}

} // namespace DbLog
