#include "upMapIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

QString DirectionIconFile(const QString &folder, int bearing, const QString &extension)
{
    return folder + QStringLiteral("Direction%1").arg(bearing, 3, 10, QLatin1Char('0')) + extension;
}

bool CreateDirectionIcons(const QString &folder, const QColor &color, int iconSize, bool bitmap)
{
    const int side = 2 * iconSize;
    // One arrow pointing north (up), drawn once and turned for every bearing.
    QPainterPath arrow;
    const double s = iconSize;
    arrow.moveTo(0, -s * 0.45);
    arrow.lineTo(s * 0.3, s * 0.35);
    arrow.lineTo(0, s * 0.18);
    arrow.lineTo(-s * 0.3, s * 0.35);
    arrow.closeSubpath();
    const QString extension = bitmap ? QStringLiteral(".bmp") : QStringLiteral(".png");
    for (int bearing = 0; bearing < 360; ++bearing) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(side / 2.0, side / 2.0);
            p.rotate(bearing);
            p.setPen(QPen(QColor(0, 0, 0, color.alpha()), 1));
            p.setBrush(color);
            p.drawPath(arrow);
        }
        if (!image.save(DirectionIconFile(folder, bearing, extension), bitmap ? "BMP" : "PNG"))
            return false;
    }
    return true;
}

bool CreatePositionMarkerIcon(const QString &file, const QColor &color, int size, bool bitmap)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(size / 2.0, size / 2.0);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, 1.7));
        p.drawEllipse(c, size * 0.4, size * 0.4);
        p.setPen(QPen(color, 1.2));
        p.drawEllipse(c, size / 6.0, size / 6.0);
        p.drawLine(QPointF(0, c.y()), QPointF(size, c.y()));
        p.drawLine(QPointF(c.x(), 0), QPointF(c.x(), size));
    }
    return image.save(file, bitmap ? "BMP" : "PNG");
}

bool CreateMarkerShadow(const QString &iconFile, TMarkerShadow &shadow)
{
    const QImage icon(iconFile);
    if (icon.isNull())
        return false;
    const int w = icon.width(), h = icon.height();
    QImage image(w + h / 2, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The icon's shape in black, leaning to the right from its foot.
        QImage silhouette = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&silhouette);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(silhouette.rect(), QColor(0, 0, 0));
        }
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setOpacity(0.5);
        p.setTransform(QTransform(1, 0, -0.5, 0.5, h / 2.0, h / 2.0));
        p.drawImage(0, 0, silhouette);
    }
    // A light blur: the average of each pixel with its neighbours.
    QImage blurred = image;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            int a = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    a += qAlpha(image.pixel(x + dx, y + dy));
            blurred.setPixel(x, y, qRgba(0, 0, 0, a / 9));
        }
    const QFileInfo info(iconFile);
    shadow.File = info.path() + QLatin1Char('/') + info.completeBaseName() +
                  QStringLiteral("_Shadow.") + info.suffix();
    shadow.Width = blurred.width();
    shadow.Height = blurred.height();
    return blurred.save(shadow.File);
}
