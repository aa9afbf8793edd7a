#pragma once

// Drawing of the areas of the time bar and the 24-hour circle into images: the background of
// each kind and the four layers of the graph (cursor and markers, activity bars, speed,
// altitude), the strips, the time scale, the legend with its colour legend, and the disc. The
// widgets show the composed picture; tests and benchmarks draw without a window.

#include "C2000C_types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <functional>

class QPainter;
class TimeViewCore;

/** The pictures of one area: the background and the layers 0..3 (null when absent). */
struct TAreaPicture
{
    QImage Base;
    std::array<QImage, 4> Layers;
    int DrawnCount = 0; // items drawn by the last full drawing
};

/** Draws the area at index completely (background and layers) at its current size. */
void PaintArea(TimeViewCore &core, int areaIndex, TAreaPicture &picture, const QFont &font);
/** Draws only the cursor layer (layer 0) of the area anew. */
void PaintCursorLayer(TimeViewCore &core, int areaIndex, TAreaPicture &picture);
/** The area as shown: the background with the visible layers stacked by their positions. */
QImage ComposeArea(const TimeViewCore &core, int areaIndex, const TAreaPicture &picture);
/**
 * Runs drawings of several areas as one batch: on one thread of Qt's global pool, where the
 * raster engine fills without handing work to further threads (see the .cpp).
 */
void PaintInBatch(const std::function<void()> &paint);

/** The whole view (all areas at their places) as one picture. */
QImage RenderView(TimeViewCore &core, const QFont &font);

/**
 * The colour legend: the seven entries (activities, ferry/train, out of scope) with their
 * symbols; grid 5 in the legend strip, 7 in an external image.
 */
void PaintColourLegend(QPainter &painter, const tTBParameter &p, const QRect &rect, bool framed,
                       int grid, int margin, bool circle);

/** A symbol picture of the resources by name ("REST", "FERRY", "UNDO48", ...); null if none. */
QImage SymbolImage(const QString &name);

/**
 * A picture at another size: larger in both directions by linear resampling, otherwise by area
 * averaging (each target pixel the mean of the source pixels it covers, weighted by the covered
 * fraction, channel by channel).
 */
QImage ResizeBitmap(const QImage &source, int width, int height);
/**
 * The symbol of an activity code (0 rest … 9 no driving) at that size, over the colour, or with
 * its transparency when the colour is transparent; a null image for codes without a symbol.
 */
QImage DrawActivitySymbol(int code, const QSize &size, const QColor &background = Qt::transparent);

/** Places of the controls of a zoom-and-pan strip of that size. */
struct TZoomAndPanLayout
{
    QRect Reset;
    QRect ZoomOutIcon;
    QRect ZoomGauge;
    QRect ZoomInIcon;
    QRect PanGauge;
    int ZoomHandle = 0; // handle width of the zoom gauge
};
TZoomAndPanLayout ZoomAndPanLayout(int width, int height);

/** Fills a rectangle with the strips' gradient (colour lightened towards the top). */
void FillGradient(QPainter &painter, const QRect &rect, QRgb color, int alpha, int amount);
