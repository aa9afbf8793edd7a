/*
 * Prints a diagram on one landscape page and sets text lines around its plot. PrintDiagramPage
 * owns the painter and lends it to the callback, which can call PaintPrintLines once it knows the
 * plot rectangle. Header lines grow upwards from the plot, footer lines upwards from the page's
 * lower edge.
 */
#include "diagram_viewer_core.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

bool PrintDiagramPage(QPagedPaintDevice &device,
                      const std::function<void(QPainter &, const QRect &)> &paint)
{
    // Set before painting begins, so that the width and height read below are those of the
    // landscape page.
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    paint(painter, QRect(0, 0, device.width(), device.height()));
    return painter.end();
}

void PaintPrintLines(QPainter &painter, const QRect &page, const QRect &plot,
                     const QStringList &header, const QStringList &footer)
{
    painter.save();
    painter.setPen(Qt::black);
    int bottom = plot.top();
    for (auto i = header.size(); i-- > 0;) {
        QString line = header.at(i);
        QFont font(QStringLiteral("Arial"), 12);
        for (;;) {
            if (line.startsWith(QLatin1String("{B}"))) {
                font.setBold(true);
                line.remove(0, 3);
            } else if (line.startsWith(QLatin1String("{U}"))) {
                font.setUnderline(true);
                line.remove(0, 3);
            } else {
                break;
            }
        }
        painter.setFont(font);
        const int lh = QFontMetrics(font, painter.device()).height();
        painter.drawText(QRect(plot.left(), bottom - lh, plot.width(), lh), Qt::AlignCenter, line);
        bottom -= lh;
    }
    const QFont footerFont(QStringLiteral("Arial"), 6);
    painter.setFont(footerFont);
    const int lh = QFontMetrics(footerFont, painter.device()).height();
    bottom = page.bottom() - lh;
    for (auto i = footer.size(); i-- > 0;) {
        painter.drawText(QRect(page.left(), bottom - lh, page.width(), lh),
                         Qt::AlignLeft | Qt::AlignVCenter, footer.at(i));
        bottom -= lh;
    }
    painter.restore();
}
