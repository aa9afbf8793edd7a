/*
 * Draws the chart from its text outward: the caption height and the widest scale label fix where
 * the two axes stand, and the space left over is the plot area. NiceStep turns the maximum and the
 * number of ticks that fit into a round tick distance. Ticks and bars then share one scale,
 * maximum to plot height, so a bar can be read against the dotted lines. The painter gets its
 * earlier state back at the end.
 */
#include "un_PaintBarChart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

/** Rounding to the nearest integer, halves to the even neighbour. */
double Round(double v)
{
    return std::nearbyint(v);
}

void Line(QPainter &p, const QColor &colour, Qt::PenStyle style, int x1, int y1, int x2, int y2)
{
    const QPen saved = p.pen();
    p.setPen(QPen(colour, 1, style));
    p.drawLine(x1, y1, x2, y2);
    p.setPen(saved);
}

} // namespace

// The two searches end where raw * p just rounds to 0, which puts raw * p * 100 above 5 and at
// most 50, so rounding it to a multiple of 5 cannot give 0. With n = 1 and maximum = 62, c ends at
// -3: 62 becomes 6.2, is rounded to 5 and scaled back to a step of 50.
double NiceStep(double n, double maximum)
{
    const double raw = maximum / n;
    if (!std::isfinite(raw) || raw <= 0)
        return 0;
    int c = 0;
    // Both searches are bounded by the range of a double's exponent.
    while (Round(raw * std::pow(10.0, c)) < 1 && c < 330)
        ++c;
    while (Round(raw * std::pow(10.0, c)) != 0 && c > -330)
        --c;
    const double p = std::pow(10.0, c);
    return Round(raw * p * 100 / 5) * 5 / (p * 100);
}

void PaintBarChart(QPainter &canvas, const QRect &rect, const TBarChartItems &items,
                   const QString &vertical, const QString &horizontal,
                   const TBarChartValueFunc &valueFunc, const TBarChartFormatFunc &formatFunc,
                   const QColor &barColour, double maximum)
{
    // Without a value function the fraction is cut off, so 12.7 is drawn as 12.
    const auto value = [&](int i) {
        return valueFunc ? valueFunc(items, i) : double(std::int64_t(items.at(i).second));
    };
    const auto format = [&](double v) {
        return formatFunc ? formatFunc(v) : QString::number(std::int64_t(Round(v)));
    };
    canvas.save();
    const QFont savedFont = canvas.font();
    // From here on coordinates count from the top left corner of rect; the restore at the end
    // takes this shift back.
    canvas.translate(rect.topLeft());
    const int width = rect.width();
    const int height = rect.height();

    // The search starts at 0, so a list without positive values leaves the maximum at 0 and
    // scaleUsable then skips ticks and bars.
    if (maximum == 0) {
        for (int i = 0; i < items.size(); ++i)
            maximum = std::max(maximum, value(i));
    }
    canvas.setPen(Qt::white);
    canvas.setBrush(Qt::white);
    canvas.drawRect(0, 0, width - 1, height - 1);
    canvas.fillRect(0, 0, width, height, Qt::white);
    canvas.setBrush(Qt::NoBrush);

    QFont font(QStringLiteral("Arial"), 9);
    canvas.setFont(font);
    QFontMetrics fm(font, canvas.device());
    int captionHeight = 0;
    for (const auto &item : items) {
        const QStringList lines = item.first.split(QLatin1Char(';'));
        captionHeight = std::max(captionHeight, int(fm.height() * lines.size()));
    }
    // Twice the font size, in pixels of a 96-dpi screen scaled to the device.
    const int topGap = 2 * 9 * std::max(canvas.device()->logicalDpiY(), 1) / 96;
    const int labelWidth = fm.horizontalAdvance(format(maximum)) + 6;
    const int axisY = height - (captionHeight + 6);
    const int plotHeight = axisY - topGap;

    Line(canvas, Qt::black, Qt::SolidLine, labelWidth, 0, labelWidth, axisY);
    Line(canvas, Qt::black, Qt::SolidLine, labelWidth, axisY, width, axisY);

    const int th = fm.height();
    const auto label = [&](int y, const QString &text) {
        const int tw = fm.horizontalAdvance(text);
        canvas.setPen(Qt::black);
        canvas.drawText(QRect(labelWidth - tw - 6, y - th / 2, tw, th),
                        Qt::AlignRight | Qt::AlignVCenter, text);
    };
    // The ticks start at t = 1, which leaves the foot of the axis free for this caption.
    label(axisY, vertical);
    const bool scaleUsable = std::isfinite(maximum) && maximum > 0 && plotHeight > 0;
    if (scaleUsable) {
        // Allows about one tick per two text lines. A plot height of 300 with 15-pixel text gives
        // n = 10; a maximum of 73 then gives step 5 and perStep of about 20.5. The last tick is t
        // = 14 (70, at 288 pixels), because t = 15 would need 308.
        const double n = Round(double(plotHeight) / std::max(fm.height(), 1) / 2);
        const double step = NiceStep(std::max(n, 1.0), maximum);
        const double perStep = step / maximum * plotHeight;
        // At least one pixel per step, so the loop ends at the top gap.
        if (step > 0 && perStep >= 1) {
            for (int t = 1; axisY - Round(t * perStep) > topGap; ++t) {
                const int y = axisY - int(Round(t * perStep));
                Line(canvas, Qt::black, Qt::SolidLine, labelWidth - 4, y, labelWidth, y);
                Line(canvas, QColor(128, 128, 128), Qt::DotLine, labelWidth, y, width, y);
                label(y, format(t * step));
            }
        }
    }

    font.setPointSize(8);
    canvas.setFont(font);
    // Metrics stay bound to the font they were made from, so they are rebuilt before the smaller
    // text is measured.
    fm = QFontMetrics(font, canvas.device());
    const int lineHeight = fm.height();
    const int count = int(items.size());
    // The extra slot leaves room after the last bar and keeps the divisor above 0 for an empty
    // list. With 440 pixels and 10 bars a slot is 40 wide, and a bar reaches 13 pixels to either
    // side of its centre.
    const int slot = int(Round(double(width - labelWidth) / (count + 1)));
    canvas.setPen(Qt::black);
    canvas.drawText(QPoint(labelWidth + 2, axisY + 6 + captionHeight / 2 + fm.ascent() / 2),
                    horizontal);
    if (scaleUsable) {
        for (int i = 1; i <= count; ++i) {
            const int x = i * slot + labelWidth;
            const double v = value(i - 1);
            Line(canvas, Qt::black, Qt::SolidLine, x, axisY, x, axisY + 4);
            const int half = int(Round(slot / 3.0));
            // A value equal to the maximum ends exactly at topGap, which keeps the space above it
            // for the number.
            const int top = axisY - int(Round(v * plotHeight / maximum));
            canvas.setPen(Qt::black);
            canvas.setBrush(barColour);
            canvas.drawRect(QRect(QPoint(x - half, top), QPoint(x + half, axisY + 1)));
            canvas.setBrush(Qt::NoBrush);
            const QString text = format(v);
            const int tw = fm.horizontalAdvance(text);
            canvas.drawText(QRect(x - tw / 2, top - lineHeight, tw, lineHeight),
                            Qt::AlignHCenter | Qt::AlignBottom, text);
            const QStringList lines = items.at(i - 1).first.split(QLatin1Char(';'));
            for (int k = 0; k < lines.size(); ++k) {
                const int lw = fm.horizontalAdvance(lines.at(k));
                canvas.drawText(QRect(x - lw / 2, axisY + 6 + k * lineHeight, lw, lineHeight),
                                Qt::AlignCenter, lines.at(k));
            }
        }
    }
    canvas.setFont(savedFont);
    canvas.restore();
}
