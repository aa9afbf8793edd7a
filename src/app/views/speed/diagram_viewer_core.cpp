/*
 * Holds the drawing helpers that diagrams share: the printed page with its text lines, the zoom
 * band and the labels of the vertical axis. VerticalAxisLabels carries state from call to call, so
 * its ticks come first, from the bottom up, and the caption last.
 */
#include "diagram_viewer_core.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <climits>

bool PrintDiagramPage(QPagedPaintDevice &device,
                      const std::function<void(QPainter &, const QRect &)> &paint)
{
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
        // A fresh font for each line keeps bold or underline from spilling over to the next.
        // Markers count only at the start, in any order: "{B}{U}Speed" prints "Speed" bold and
        // underlined.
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
        // Measured against the painter's device, since a 12 point font covers far more pixels on a
        // printer than on a screen.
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

void PaintZoomSelection(QPainter &painter, const QRect &plot, int anchorX, int currentX)
{
    // The drag may run either way. Anchor 50 and current 30 fill columns 30 to 50, both included;
    // the fill is opaque, so it hides what was drawn there before.
    const int a = std::min(anchorX, currentX);
    const int b = std::max(anchorX, currentX);
    painter.fillRect(QRect(QPoint(a, plot.top()), QPoint(b, plot.bottom())), Qt::cyan);
}

// The metrics are taken from the painter's font here, so that font must stay set until the last
// call. INT_MAX lets the first label through.
VerticalAxisLabels::VerticalAxisLabels(QPainter &painter, const QRect &plot, int x0)
    : m_painter(painter), m_fm(painter.font(), painter.device()), m_plot(plot), m_x0(x0),
      m_th(m_fm.height()), m_lastTop(INT_MAX), m_leftmost(x0)
{
}

void VerticalAxisLabels::Tick(int y, const QString &text)
{
    m_painter.drawLine(m_x0, y, m_plot.left(), y);
    const int tw = m_fm.horizontalAdvance(text);
    const QRect box(m_x0 - 1 - tw, y - m_th / 2, tw, m_th);
    // The tick line is already drawn; only the text is skipped. With a text height of 12, a label
    // at y 200 has its top at 194, so one at 188 (bottom 193) fits and one at 189 does not.
    if (box.bottom() >= m_lastTop)
        return;
    m_painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    m_lastTop = box.top();
    m_leftmost = std::min(m_leftmost, box.left());
}

void VerticalAxisLabels::Caption(const QString &caption)
{
    const int tw = m_fm.horizontalAdvance(caption);
    const int h = m_plot.bottom() - m_plot.top();
    m_painter.save();
    // After the rotation text runs upwards from this point. For a plot from 100 to 300 and a
    // caption 80 long it starts at 240 and ends at 160, centred on 200. The x position needs the
    // leftmost label, so ticks must be done.
    m_painter.translate(std::max(m_leftmost - 2 * m_th, 0), m_plot.bottom() - (h - tw) / 2);
    m_painter.rotate(-90);
    m_painter.drawText(QRect(0, 0, tw, m_th), Qt::AlignLeft | Qt::AlignTop, caption);
    m_painter.restore();
}
