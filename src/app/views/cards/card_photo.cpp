#include "card_photo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

CardPhotoColours CardPhotoFarben(int kartentyp)
{
    const QColor figur(0x50, 0x5A, 0x64);
    switch (kartentyp) {
    case 2:
        return {QColor(0xF5, 0xDA, 0xDA), figur, QColor(0xB0, 0x40, 0x40)};
    case 3:
        return {QColor(0xD6, 0xE4, 0xF5), figur, QColor(0x30, 0x60, 0xA0)};
    case 4:
        return {QColor(0xF7, 0xF0, 0xC8), figur, QColor(0xA0, 0x90, 0x30)};
    default:
        return {QColor(0xE4, 0xE8, 0xEC), figur, QColor(0x70, 0x78, 0x80)};
    }
}

QImage CardPhoto(int kartentyp, const QSize &size)
{
    const QSize s = size.expandedTo(QSize(8, 8));
    const CardPhotoColours farben = CardPhotoFarben(kartentyp);
    QImage bild(s, QImage::Format_RGB32);
    bild.fill(farben.Hintergrund);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s.width();
    const qreal h = s.height();
    const qreal rand = std::max<qreal>(1, std::min(w, h) / 40);
    p.setPen(QPen(farben.Rahmen, rand));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rand / 2, rand / 2, w - rand, h - rand));
    p.setPen(Qt::NoPen);
    p.setBrush(farben.Figur);
    const qreal mx = w / 2;
    switch (kartentyp) {
    case 3: {
        // A shield: the issuing authority.
        QPainterPath schild;
        schild.moveTo(mx - w * 0.28, h * 0.22);
        schild.lineTo(mx + w * 0.28, h * 0.22);
        schild.lineTo(mx + w * 0.28, h * 0.52);
        schild.quadTo(mx + w * 0.26, h * 0.72, mx, h * 0.82);
        schild.quadTo(mx - w * 0.26, h * 0.72, mx - w * 0.28, h * 0.52);
        schild.closeSubpath();
        p.drawPath(schild);
        break;
    }
    case 4:
        // A building under its roof: the company.
        p.drawPolygon(QPolygonF({QPointF(mx - w * 0.34, h * 0.42), QPointF(mx, h * 0.2),
                                 QPointF(mx + w * 0.34, h * 0.42)}));
        p.drawRect(QRectF(mx - w * 0.28, h * 0.42, w * 0.56, h * 0.4));
        break;
    default:
        // Head and shoulders, as on a passport photo.
        p.drawEllipse(QPointF(mx, h * 0.36), w * 0.19, h * 0.16);
        p.drawChord(QRectF(mx - w * 0.38, h * 0.58, w * 0.76, h * 0.7), 0, 180 * 16);
        break;
    }
    return bild;
}
