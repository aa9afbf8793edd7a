#include "servicenet.h"

#include <QStringList>
#include <QtEndian>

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
