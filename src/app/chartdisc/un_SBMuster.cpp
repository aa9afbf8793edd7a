#include "un_SBMuster.h"

#include "tu_hcomplib_text.h"

#include <QPainter>

namespace {

void Muster(QPainter &g, const QRect &r, const QColor &farbe, bool steigend)
{
    g.save();
    g.setClipRect(r);
    g.setRenderHint(QPainter::Antialiasing, false);
    const int w = r.right() - r.left();
    for (int y = r.top(); y <= r.bottom() + w; ++y) {
        const int rest = ((y % 5) + 5) % 5;
        if (rest > 1)
            continue;
        g.setPen(QPen(rest == 0 ? QColor(Qt::white) : farbe, 1));
        if (steigend)
            g.drawLine(r.left(), y, r.left() + w, y - w);
        else
            g.drawLine(r.left() + w, y, r.left(), y - w);
    }
    g.restore();
}

} // namespace

QString GetGPSDatenCaption()
{
    return QStringLiteral("GPS-") + TranslateText(QStringLiteral("Daten"));
}

QString GetD8DatenCaption()
{
    return QStringLiteral("D8-") + TranslateText(QStringLiteral("Daten"));
}

void DrawGPSMuster(QPainter &canvas, const QRect &rechteck)
{
    Muster(canvas, rechteck, QColor(0, 128, 192), true);
}

void DrawD8Muster(QPainter &canvas, const QRect &rechteck)
{
    Muster(canvas, rechteck, QColor(255, 0, 0), false);
}
