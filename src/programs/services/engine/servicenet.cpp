#include "servicenet.h"

#include <QAbstractSocket>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

#include <netdb.h>

bool IsDottedIPv4(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        if (part.isEmpty() || part.size() > 3 || part.toUInt(&ok) > 255 || !ok)
            return false;
    }
    return true;
}

quint16 ResolveServicePort(const QString &text)
{
    bool ok = false;
    const uint number = text.trimmed().toUInt(&ok);
    if (ok)
        return number <= 0xFFFF ? static_cast<quint16>(number) : 0;
    const QByteArray name = text.trimmed().toLatin1();
    if (const servent *entry = ::getservbyname(name.constData(), "tcp"))
        return qFromBigEndian(static_cast<quint16>(entry->s_port));
    return 0;
}

bool WaitWithEvents(const std::function<bool()> &done, int milliseconds, int turnMs,
                    const std::function<void(QEventLoop &)> &wake)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(std::min<qint64>(deadline.remainingTime(), turnMs), &loop,
                           &QEventLoop::quit);
        if (wake)
            wake(loop);
        loop.exec();
    }
    return true;
}

void WakeOnSocket(QEventLoop &loop, QAbstractSocket *socket)
{
    if (!socket)
        return;
    QObject::connect(socket, &QIODevice::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QAbstractSocket::stateChanged, &loop, &QEventLoop::quit);
}
