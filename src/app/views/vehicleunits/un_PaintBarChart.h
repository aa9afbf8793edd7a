#pragma once

// A labelled bar chart drawn into any rectangle of a QPainter: screen image, printer page or a
// caller's canvas. It keeps no state.

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QPainter;
class QRect;

/** The bars: caption (lines split at ";") and the attached value. */
using TBarChartItems = QList<QPair<QString, double>>;
using TBarChartValueFunc = std::function<double(const TBarChartItems &items, int index)>;
using TBarChartFormatFunc = std::function<QString(double value)>;

/**
 * A "nice" tick step for `n` wanted ticks up to `maximum`: the raw step rounded to a multiple
 * of 5 in its second significant digit (raw 7.3 gives 5, 13 gives 15, 0.37 gives 0.35);
 * 0 when there is no positive, finite raw step.
 */
double NiceStep(double n, double maximum);

/**
 * Draws the bars into `rect`: value axis captioned `vertical`, base axis captioned
 * `horizontal` in front of the first bar; `maximum` 0 means the largest bar value. Without a
 * positive maximum only the axes and captions are drawn.
 */
void PaintBarChart(QPainter &canvas, const QRect &rect, const TBarChartItems &items,
                   const QString &vertical, const QString &horizontal,
                   const TBarChartValueFunc &valueFunc = {},
                   const TBarChartFormatFunc &formatFunc = {}, const QColor &barColour = Qt::red,
                   double maximum = 0);
