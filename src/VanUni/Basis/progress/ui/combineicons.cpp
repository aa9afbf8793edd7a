/*
 * Provides the pictures for the supervisor's icon overlay and looks up the machine's IPv4 address.
 * SupervisorLockIcon draws a padlock on a transparent ground, which CombineIcons can lay over
 * another icon.
 */
#include "combineicons.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon CombineIcons(const QIcon &Overlay, const QIcon &Basis)
{
    QList<QSize> sizes = Basis.availableSizes();
    // A null icon lists no sizes, and an icon from a scalable source may list none either.
    if (sizes.isEmpty())
        sizes << QSize(32, 32);
    QIcon combined;
    for (const QSize &size : sizes) {
        QPixmap picture = Basis.isNull() ? QPixmap(size) : Basis.pixmap(size);
        // A new QPixmap has undefined content, so it must be cleared before the overlay is drawn.
        if (Basis.isNull())
            picture.fill(Qt::transparent);
        {
            // The block ends the painter before the picture is copied into the icon.
            QPainter painter(&picture);
            painter.drawPixmap(QPoint(0, 0), Overlay.pixmap(size));
        }
        combined.addPixmap(picture);
    }
    return combined;
}

QIcon SupervisorLockIcon()
{
    QPixmap lock(32, 32);
    lock.fill(Qt::transparent);
    QPainter painter(&lock);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shackle and body in the lower right quarter, so that the program icon stays known.
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree, so this is the upper half circle.
    painter.drawArc(QRect(19, 13, 10, 12), 0, 180 * 16);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(230, 180, 30));
    painter.drawRect(QRect(16, 19, 15, 12));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(22, 23, 3, 3));
    painter.end();
    return QIcon(lock);
}

QString LocalIPAddress()
{
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        // An interface without an IPv4 address is passed over and the next one tried.
        for (const QNetworkAddressEntry &entry : i.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
    }
    return QString();
}
