/*
 * Draws the activity symbols in code and hands them out as images. The first request draws the
 * whole set under a once flag, and later requests from any thread only read the finished array.
 * Because two symbols are letters, a QGuiApplication must exist before that first request,
 * whichever picture is asked for.
 */
#include "druckbilder.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <mutex>

namespace {

constexpr int kSize = 32;

QImage zeichne(Druckbild bild)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 2.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    switch (bild) {
    case Druckbild::imPause: // a bed: mattress, head board, pillow
        p.drawLine(4, 22, 28, 22);
        p.drawLine(4, 12, 4, 27);
        p.drawLine(28, 17, 28, 27);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(7, 14, 6, 5));
        p.drawRect(QRectF(14, 16, 14, 4));
        break;
    case Druckbild::imBereitschaft: // availability: a square with a diagonal
        p.drawRect(QRectF(5, 5, 22, 22));
        p.drawLine(5, 27, 27, 5);
        break;
    case Druckbild::imArbeitszeit: { // work: two crossed hammers
        p.drawLine(7, 27, 23, 9);
        p.drawLine(25, 27, 9, 9);
        p.setBrush(Qt::black);
        // Restoring the painter puts the origin back to the corner; otherwise the second head's
        // shift to (9, 9) would be applied within the first one's rotated axes.
        p.save();
        p.translate(23, 9);
        p.rotate(-48);
        p.drawRect(QRectF(-6, -3, 12, 5));
        p.restore();
        p.translate(9, 9);
        p.rotate(48);
        p.drawRect(QRectF(-6, -3, 12, 5));
        break;
    }
    case Druckbild::imLenkzeit: // driving: a steering wheel
        // No brush is set, so rim and hub stay hollow and the spokes start at the hub's edge, 13
        // and 19.
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.drawEllipse(QRectF(13, 13, 6, 6));
        p.drawLine(5, 16, 13, 16);
        p.drawLine(19, 16, 27, 16);
        p.drawLine(16, 19, 16, 27);
        break;
    case Druckbild::imEventUnbekannt:
    case Druckbild::imEventManuell: {
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(24);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter,
                   bild == Druckbild::imEventManuell ? QStringLiteral("M") : QStringLiteral("?"));
        break;
    }
    }
    return image;
}

} // namespace

QImage GetDruckbild(Druckbild bild)
{
    // Indexed by the enum's value: the size must match the number of enumerators, which must run
    // from 0 without gaps.
    static std::array<QImage, 6> bilder;
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < bilder.size(); ++i)
            bilder[i] = zeichne(Druckbild(i));
    });
    return bilder[std::size_t(bild)];
}
