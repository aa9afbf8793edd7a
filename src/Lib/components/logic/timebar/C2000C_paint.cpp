/*
 * Paints the areas of the bar and the circle into images, working from the settings record and the
 * event list of the engine. The public functions pass through RunPainting, which moves the work to
 * a pool thread and makes the caller wait, so the engine can be read by reference meanwhile.
 * PaintArea fills a base image with its strip or disc, puts the graph's bars and profiles into
 * transparent layers and finishes with the cursor layer. PaintCursorLayer redoes that last layer
 * by itself, and ComposeArea stacks the layers on a copy of the base in the order of LayerPos.
 * RenderView runs these steps for each area and joins the results. Painting also writes to the
 * engine: the disc stores its geometry in the settings and the legend strip keeps its colour
 * picture there.
 */
#include "C2000C_paint.h"

#include "C2000C_core.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QFontMetrics>
#include <QHash>
#include <QLineF>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <vector>

namespace {

// Pixel positions far outside an area are held here, so that integer rectangles never overflow.
constexpr double PixelLimit = 1.0e6;

// Casting a double beyond the int range is undefined, so positions are held to ±1,000,000 before
// they are rounded. NaN and infinity become 0.
double ClampPixel(double x)
{
    return std::isfinite(x) ? std::clamp(x, -PixelLimit, PixelLimit) : 0.0;
}

QColor Argb(QRgb c)
{
    return QColor::fromRgba(c);
}

/** A one-pixel line pen: cosmetic, so that lines are drawn directly, not stroked as outlines. */
QPen Hairline(const QColor &color, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(color, 1, style);
    pen.setCosmetic(true);
    return pen;
}

/** Each channel of a premultiplied pixel times a/255. */
inline QRgb BYTE_MUL(QRgb x, uint a)
{
    // The four 8-bit channels are spread over 16-bit lanes, so that one multiplication serves them
    // all. The largest product, 255 · 255 = 65025, still fits its lane with the rounding terms
    // added, so nothing carries into a neighbour. Adding t/256 and 128 before the shift stands for
    // a rounded division by 255: channel 200 with a = 128 gives (25600 + 100 + 128) >> 8 = 100.
    quint64 t = (((quint64(x)) | ((quint64(x)) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return QRgb(t | (t >> 24));
}

/**
 * Runs a drawing on a thread of Qt's global pool and waits for it. Qt's raster engine hands every
 * larger fill to that pool unless the painting already runs on one of its threads; for the many
 * small fills of these views the hand-over costs far more than the fill itself.
 */
template <typename F> void RunPainting(F &&paint)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    // Nested calls, such as PaintArea inside RenderViewHere, land here and run in place, so a
    // whole view costs one hand-over.
    if (pool->contains(QThread::currentThread())) {
        paint();
        return;
    }
    // The semaphore and the captured paint live on this stack frame. Waiting for the release keeps
    // both alive until the worker has finished with them.
    QSemaphore done;
    const bool started = pool->tryStart([&] {
        paint();
        done.release();
    });
    // tryStart refuses instead of queueing when the pool is busy, so paint runs exactly once on
    // either path and a full pool cannot hold up the drawing.
    if (started)
        done.acquire();
    else
        paint(); // no free thread: draw here
}

/** Blends a premultiplied colour over the rows y0..y1-1 of column x (source over). */
void BlendColumn(QImage &image, int x, int y0, int y1, QRgb premultiplied)
{
    // Columns and rows outside the image are cut off here, so callers may pass positions beyond
    // its edges.
    if (x < 0 || x >= image.width())
        return;
    y0 = std::max(0, y0);
    y1 = std::min(image.height(), y1);
    const uint alpha = qAlpha(premultiplied);
    if (y0 >= y1 || alpha == 0)
        return;
    // The stride is counted in pixels, which requires a format of 32 bits per pixel. The
    // arithmetic below also expects premultiplied values.
    const qsizetype stride = image.bytesPerLine() / 4;
    QRgb *pixel = reinterpret_cast<QRgb *>(image.bits()) + y0 * stride + x;
    const uint inverse = 255 - alpha;
    // Source over for premultiplied values: the new colour plus the old pixel times (255 −
    // alpha)/255. An opaque colour replaces the pixel without reading it.
    for (int y = y0; y < y1; ++y, pixel += stride)
        *pixel = alpha == 255 ? premultiplied : premultiplied + BYTE_MUL(*pixel, inverse);
}

/** A colour with alpha as the premultiplied value, its alpha scaled by weight 0..1. */
QRgb Premultiplied(QRgb color, double weight = 1.0)
{
    // The weight expresses how much of a pixel is covered: alpha 200 at weight 0.25 becomes 50,
    // and a full red channel of 255 is then stored as 50.
    const int alpha = int(std::lround(qAlpha(color) * std::clamp(weight, 0.0, 1.0)));
    return qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), alpha));
}

/** What the drawing of one area reads. */
struct TPaintContext
{
    // The context holds references, so it must not outlive the painting call that built it.
    TimeViewCore &core;
    tTBParameter &p;
    const TTimeArea &area;
    tTBEventList &list;
    // In PaintAreaHere this is the size of the area, which may be 0; in PaintCursorLayerHere it is
    // the size of the layer image, which is at least 1 by 1.
    int W;
    int H;

    double X(TDateTime t) const { return ClampPixel(core.TimeToX(t, W)); }
    // Rounding this value gives the pixel column that contains the time. A time at 10.7 lies in
    // column 10: 10.2 rounds to 10, whereas rounding 10.7 itself would give 11.
    double XCentre(TDateTime t) const { return X(t) - 0.5; }

    /** Calls f for every visible event that does not end before it begins. */
    template <typename F> void ForVisible(F &&f) const
    {
        // Without a valid range the stored indices mean nothing, so no event is visited.
        if (!p.VisibleValid)
            return;
        // The stored indices are held to the present length of the list, so that a range found
        // while the list was longer does not read past its end.
        const int last = std::min(p.LastVisible, list.Count() - 1);
        for (int i = std::max(0, p.FirstVisible); i <= last; ++i) {
            TTBEvent *e = list.GetItem(i);
            if (e->EndTime >= e->StartTime)
                f(*e);
        }
    }
};

// The remainder for a positive m, moved into 0..m−1. In C++ −3 % 8 is −3; here it becomes 5, so
// hatch offsets stay usable for negative arguments.
int FloorMod(int a, int m)
{
    const int r = a % m;
    return r < 0 ? r + m : r;
}

// ----- gradients --------------------------------------------------------------------------------

/** One column of the gradient for rows top..top+height-1 of a rectangle. */
QImage GradientColumn(int top, int height, QRgb color, int alpha, int amount)
{
    // The colour itself stands in the middle row, with lighter rows above and darker ones below.
    // For top 0, height 20 and amount 255 the middle is 10, so row 0 gets +127, row 10 gets 0 and
    // row 19 gets −114, each channel being held to 0..255. The alpha stored in color is ignored in
    // favour of the parameter. Height 0 yields a null image.
    QImage column(1, height, QImage::Format_ARGB32_Premultiplied);
    const int m = (top + top + height) / 2;
    for (int row = 0; row < height; ++row) {
        const int y = top + row;
        const int add = amount * (m - y) / height;
        const int r = std::clamp(qRed(color) + add, 0, 255);
        const int g = std::clamp(qGreen(color) + add, 0, 255);
        const int b = std::clamp(qBlue(color) + add, 0, 255);
        column.setPixel(0, row, qPremultiply(qRgba(r, g, b, std::clamp(alpha, 0, 255))));
    }
    return column;
}

// Stretches a picture one pixel wide over the columns x1 to x2 − 1; an empty or reversed range
// draws nothing. The strips pass ends held to −1..W + 1, which keeps the stretched rectangle small
// at high zoom.
void DrawColumn(QPainter &g, const QImage &column, int x1, int x2, int top)
{
    if (x2 <= x1)
        return;
    g.drawImage(QRect(x1, top, x2 - x1, column.height()), column);
}

/** Gradient columns of one strip, made once per colour. */
class GradientCache
{
public:
    // Top, height and amount are fixed for the life of a cache because they are not part of its
    // key. A strip with two bands therefore needs two caches.
    GradientCache(int top, int height, int amount) : m_top(top), m_height(height), m_amount(amount)
    {
    }
    const QImage &Get(QRgb color, int alpha)
    {
        // 24 bits of colour and 8 bits of alpha share one key. The alpha inside color is masked
        // out, as GradientColumn does not read it.
        const quint64 key = (quint64(color & 0xFFFFFF) << 8) | quint64(std::clamp(alpha, 0, 255));
        auto it = m_columns.find(key);
        if (it == m_columns.end())
            it = m_columns.emplace(key, GradientColumn(m_top, m_height, color, alpha, m_amount))
                     .first;
        // Elements of a std::map stay where they are when others are inserted, so this reference
        // remains valid through later calls of Get.
        return it->second;
    }

private:
    int m_top;
    int m_height;
    int m_amount;
    std::map<quint64, QImage> m_columns;
};

/** Background in n bands of equal height. */
void FillBands(QPainter &g, int width, int height, int bands, QRgb color, int alpha, int amount)
{
    // The bottom of one band and the top of the next come from the same rounded expression, so no
    // row is missed or drawn twice. Height 25 in two bands gives rows 0 to 12 and 13 to 24.
    for (int i = 0; i < bands; ++i) {
        const int top = int(std::lround(double(i) * height / bands));
        const int bottom = int(std::lround(double(i + 1) * height / bands));
        FillGradient(g, QRect(0, top, width, bottom - top), color, alpha, amount);
    }
}

// ----- hatching ---------------------------------------------------------------------------------

/**
 * Lines at 45° through rect, spacing apart, continuing the pattern across the stacked areas of a
 * bar (areaTop is the area's vertical position in the bar, fullHeight the area height).
 */
void Hatch(QPainter &g, const QRect &rect, int spacing, bool rising, bool falling, int areaTop,
           int fullHeight, const QColor &color)
{
    // A spacing of 0 would divide by zero below and keep the loop from advancing.
    if (rect.isEmpty() || spacing <= 0)
        return;
    const int h = fullHeight;
    g.save();
    g.setClipRect(rect);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(Hairline(color));
    std::vector<QLine> lines;
    const auto draw = [&](bool up) {
        // The offset makes x + y (rising) or x − y (falling), measured in the whole bar, a
        // multiple of the spacing, so lines run on from one stacked area into the next. With
        // height 30, top 53 and spacing 8 the offset is 83 mod 8 = 3: a line starting at 8k − 3
        // has x + y = 8k − 3 + 83 = 8k + 80.
        const int offset = FloorMod(up ? h + areaTop : -areaTop, spacing);
        // A line leans over by its full height, so those starting up to h pixels left of the
        // rectangle still cross it.
        const int left = rect.left() - h;
        // Rounds down to a multiple of the spacing. Integer division would round a negative left
        // towards zero and lose a line: −22 with spacing 8 must start at −24, not at −16.
        int x =
            (left >= 0 ? left / spacing : -((-left + spacing - 1) / spacing)) * spacing - offset;
        for (; x <= rect.right(); x += spacing)
            lines.push_back(up ? QLine(x, h, x + h, 0) : QLine(x, 0, x + h, h));
    };
    if (rising)
        draw(true);
    if (falling)
        draw(false);
    g.drawLines(lines.data(), int(lines.size()));
    g.restore();
}

// ----- symbols ----------------------------------------------------------------------------------

QImage ScaledSymbol(const QString &name, int height)
{
    // A missing picture or a height of 0 or less gives a null image, which the callers test before
    // drawing.
    const QImage symbol = SymbolImage(name);
    if (symbol.isNull() || height <= 0)
        return {};
    return symbol.scaledToHeight(height, Qt::SmoothTransformation);
}

// ----- graph layers -----------------------------------------------------------------------------

void PaintBarLayer(QPainter &g, const TPaintContext &c)
{
    // The painter must be open on a QImage, because the activity bars bypass it and write into the
    // pixels of its device. The D8 hatching is drawn first and so lies beneath the bars.
    const tTBParameter &p = c.p;
    // D8 ranges.
    const QColor d8 = Argb(ColorWithOpacity(p.GraphD8Color, p.GraphD8ColorOpacity));
    bool open = false;
    TDateTime rangeStart = 0;
    TDateTime rangeEnd = 0;
    // Draws the collected range and forgets it. Calling it with no open range does nothing, so it
    // can be called for each unflagged activity.
    const auto closeRange = [&] {
        if (!open)
            return;
        open = false;
        const int x1 = int(std::lround(c.X(rangeStart)));
        const int x2 = int(std::lround(c.X(rangeEnd)));
        if (x2 < x1)
            return;
        const QRect r(x1, 0, x2 - x1, c.H);
        g.save();
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setPen(Hairline(d8));
        g.setBrush(Qt::NoBrush);
        // The outline is moved just outside the range: its sides fall on columns x1 − 1 and x2,
        // and its top and bottom on rows −1 and H, which the image cuts off. What shows is a
        // vertical line at each end.
        g.drawRect(r.adjusted(-1, -1, 0, 0));
        g.restore();
        Hatch(g, r, 8, true, false, c.area.Top, c.H, d8);
    };
    c.ForVisible([&](const TTBEvent &e) {
        // Events of other types lie between the activities in the same list; they are passed over
        // without ending a D8 range.
        if (e.EventType != 0)
            return;
        if (e.Flags & TBFlagD8) {
            if (!open) {
                open = true;
                rangeStart = e.StartTime;
            }
            rangeEnd = e.EndTime;
        } else {
            closeRange();
        }
    });
    // A range still open after the last visible event has not been drawn yet.
    closeRange();

    // Activity bars, periods of one activity that touch or overlap drawn as one run. Every bar
    // column reaches from its top to the bottom: the blends of one pixel column are gathered and
    // composed once per band between distinct tops, so that each pixel is blended once.
    QImage &image = *static_cast<QImage *>(g.device());
    // For each pixel column the pairs of top row and colour, in event order, so that a later run
    // lies over an earlier one.
    std::vector<std::vector<std::pair<int, QRgb>>> columns(std::size_t(std::max(0, c.W)));
    const auto blend = [&](int x, int top, QRgb premultiplied) {
        if (x >= 0 && x < c.W && qAlpha(premultiplied) > 0 && top < c.H)
            columns[std::size_t(x)].emplace_back(std::max(0, top), premultiplied);
    };
    int runActivity = -1;
    TDateTime runStart = 0;
    TDateTime runEnd = 0;
    // The blends are just noted here; pixels are written in the loop over the columns further
    // down. The start value −1 for the activity makes the first call do nothing.
    const auto drawRun = [&] {
        if (runActivity < 0)
            return;
        const double x1 = c.X(runStart);
        // The end of a run is exclusive: one that ends at position 20 has column 19 as its last.
        const double x2 = c.X(runEnd) - 1;
        const int top = BarTop(c.H, runActivity);
        const QRgb color = BarColor(p, runActivity);
        // The end columns as anti-aliased lines, each within its own column; the columns between
        // filled.
        blend(int(std::floor(x1)), top, Premultiplied(color, 1.0 - (x1 - std::floor(x1))));
        blend(int(std::floor(x2)), top, Premultiplied(color, 1.0 - (x2 - std::floor(x2))));
        const QRgb full = Premultiplied(color);
        // Held to the image, so that a run reaching far beyond the area at high zoom costs at most
        // W steps.
        const int c1 = std::max(0, int(std::ceil(x1)));
        const int c2 = std::min(c.W - 1, int(std::ceil(x2)));
        for (int x = c1; x <= c2; ++x)
            blend(x, top, full);
    };
    c.ForVisible([&](const TTBEvent &e) {
        if (e.EventType != 0)
            return;
        // An event of the same activity that starts by the end of the run extends it. Taking the
        // larger end keeps a short event lying inside the run from shortening it.
        if (runActivity == e.Activity && e.StartTime <= runEnd) {
            runEnd = std::max(runEnd, e.EndTime);
            return;
        }
        drawRun();
        runActivity = e.Activity;
        runStart = e.StartTime;
        runEnd = e.EndTime;
    });
    // The loop draws a run when the next one begins, so the last is still waiting here.
    drawRun();
    std::vector<int> tops;
    for (int x = 0; x < c.W; ++x) {
        const auto &ops = columns[std::size_t(x)];
        if (ops.empty())
            continue;
        tops.clear();
        for (const auto &op : ops)
            tops.push_back(op.first);
        // Sorted distinct tops cut the column into bands in which the same set of runs applies.
        // With tops 10 and 25 in a height of 40, rows 10 to 24 see the first run and rows 25 to 39
        // see both.
        std::sort(tops.begin(), tops.end());
        tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
        for (std::size_t band = 0; band < tops.size(); ++band) {
            const int from = tops[band];
            const int to = band + 1 < tops.size() ? tops[band + 1] : c.H;
            QRgb composed = 0; // the blends reaching this band, one over the other in order
            // A run whose top is at or above the start of the band covers all of it, since every
            // bar reaches the bottom.
            for (const auto &op : ops)
                if (op.first <= from)
                    composed = op.second + BYTE_MUL(composed, 255 - qAlpha(op.second));
            BlendColumn(image, x, from, to, composed);
        }
    }
}

/**
 * The area under a polyline, filled down to the bottom, and its outline, by pixel columns: the
 * fill reaches from the line's height at the column centre to the bottom, the outline covers the
 * rows the line passes within the column. Closed along the bottom below the first and last point.
 */
void RasterProfile(QImage &image, const QPolygonF &points, QRgb fill, QRgb line)
{
    const int w = image.width();
    const int h = image.height();
    if (points.size() < 1 || w <= 0)
        return;
    // Infinity marks a column that no segment has touched; such a column stays unpainted at the
    // end.
    constexpr float none = std::numeric_limits<float>::infinity();
    std::vector<float> fillTop(std::size_t(w), none);
    std::vector<float> lineMin(std::size_t(w), none);
    std::vector<float> lineMax(std::size_t(w), -none);
    const auto segment = [&](QPointF a, QPointF b, bool fills) {
        // Points may come with descending x when events overlap, so the ends are put in order. The
        // interpolation and the column loop rely on a lying left of b.
        if (a.x() > b.x())
            std::swap(a, b);
        if (b.x() < 0 || a.x() >= w)
            return;
        const double dx = b.x() - a.x();
        const auto yAt = [&](double x) {
            return dx > 0 ? a.y() + (b.y() - a.y()) * (x - a.x()) / dx : a.y();
        };
        // Positions were held to ±1,000,000 when the points were made, so the conversion to int is
        // in range even for a point far outside the area.
        const int c0 = std::max(0, int(std::floor(a.x())));
        const int c1 = std::min(w - 1, int(std::floor(b.x())));
        for (int col = c0; col <= c1; ++col) {
            // The part of the segment inside this column, from which the rows of the outline
            // follow. A vertical segment has no slope to interpolate and takes the heights of its
            // two ends.
            const double xa = std::max(a.x(), double(col));
            const double xb = std::min(b.x(), double(col + 1));
            const double ya = dx > 0 ? yAt(xa) : a.y();
            const double yb = dx > 0 ? yAt(xb) : b.y();
            lineMin[std::size_t(col)] =
                float(std::min<double>(lineMin[std::size_t(col)], std::min(ya, yb)));
            lineMax[std::size_t(col)] =
                float(std::max<double>(lineMax[std::size_t(col)], std::max(ya, yb)));
            // A column is filled if its centre lies in the half-open range from a to b, so a
            // centre exactly on a joint belongs to one segment. A segment from x = 2.2 to 5.7
            // fills columns 2 to 5. Where segments overlap, the higher line wins.
            const double centre = col + 0.5;
            if (fills && dx > 0 && a.x() <= centre && centre < b.x())
                fillTop[std::size_t(col)] =
                    float(std::min<double>(fillTop[std::size_t(col)], yAt(centre)));
        }
    };
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        segment(points[i], points[i + 1], true);
    // The two sides that close the shape drop from the outermost points to the bottom. They count
    // for the outline alone, being vertical and without area.
    segment(points.last(), QPointF(points.last().x(), h), false);
    segment(points.first(), QPointF(points.first().x(), h), false);
    for (int col = 0; col < w; ++col) {
        // The fill goes in before the outline, so the line lies over it. Heights above the image
        // are cut to −1 before the conversion to int, and BlendColumn clips the remainder.
        const float top = fillTop[std::size_t(col)];
        if (top != none)
            BlendColumn(image, col, int(std::lround(std::max(-1.0f, top))), h, fill);
        if (lineMin[std::size_t(col)] != none)
            BlendColumn(image, col, int(std::floor(std::max(-1.0f, lineMin[std::size_t(col)]))),
                        int(std::floor(std::min(float(h), lineMax[std::size_t(col)]))) + 1, line);
    }
}

// Each activity adds a point at its start and one at its end. For speed both carry the average of
// the period, which gives a stepped line; for altitude they carry the two values of Position3,
// which gives slopes. PaintAreaHere asks for speed on layer 2 and for altitude on layer 3.
void PaintProfileLayer(QPainter &g, const TPaintContext &c, bool speed)
{
    const tTBParameter &p = c.p;
    if (!p.VisibleValid)
        return;
    const double max = speed ? p.GraphSpeedMax : p.GraphAltitudeMax;
    QPolygonF points;
    points.reserve(100);
    const auto addPoint = [&](double x, double value) {
        // The maximum lies at row 0 and the value 0 at the bottom: with H = 50 and a maximum of
        // 100, the value 80 lands at y = 10. A maximum of 0 or less puts all points on the bottom.
        const double y = max > 0 ? (1.0 - value / max) * c.H : c.H;
        if (!std::isfinite(y) || y < -32768 || y > 32767 || !std::isfinite(x))
            return; // left out: far outside the area
        points.append(QPointF(x, y));
    };
    c.ForVisible([&](const TTBEvent &e) {
        if (e.EventType != 0)
            return;
        double b = 0;
        double v = 0;
        if (speed) {
            const double days = e.EndTime - e.StartTime;
            // Times are in days, so the hours are days · 24: 45 km in 0.025 days, which is 0.6
            // hours, gives 75. For a period of a millisecond or less the tiny duration itself
            // stands in as the speed, which avoids a division by zero.
            b = v = days <= 1.0 / 86400000.0 ? days : e.Kilometers / (days * 24);
        } else {
            b = e.Position3.Begin;
            v = e.Position3.End;
        }
        addPoint(c.X(e.StartTime), b);
        addPoint(c.X(e.EndTime), v);
    });
    const QRgb color = speed ? p.GraphSpeedColor : p.GraphAltitudeColor;
    const int opacity = speed ? p.GraphSpeedColorOpacity : p.GraphAltitudeColorOpacity;
    // The fill uses the opacity of the settings, while the outline is made fully opaque.
    if (!points.isEmpty())
        RasterProfile(*static_cast<QImage *>(g.device()), points,
                      Premultiplied(ColorWithOpacity(color, opacity)),
                      Premultiplied(color | 0xFF000000u));
    // The limit line belongs to the speed profile. A maximum of 0 would make its height undefined.
    if (speed && p.GraphSpeedLine > 0 && p.GraphSpeedMax > 0) {
        const int y = int(std::lround((1.0 - p.GraphSpeedLine / p.GraphSpeedMax) * c.H));
        const QColor lineColor =
            Argb(ColorWithOpacity(p.GraphSpeedLineColor, p.GraphSpeedLineColorOpacity));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        const QString text =
            QString::number(std::lround(p.GraphSpeedLine)) + QStringLiteral(" km / h ");
        const double stroke = 1.2;
        const int textWidth = QFontMetrics(font).horizontalAdvance(text);
        const double right = c.W - 10;
        const double left = right - textWidth - 2 * stroke;
        const double height = std::round(stroke * 2 + 12);
        const QRectF label(left, y - height / 2, right - left, height);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(Hairline(lineColor));
        // The line is drawn in two pieces that stop at the label, so it does not run through the
        // translucent box. The half pixel puts it on the middle of its row.
        g.drawLine(QPointF(0, y + 0.5), QPointF(left, y + 0.5));
        g.drawLine(QPointF(right, y + 0.5), QPointF(c.W, y + 0.5));
        QColor fill = lineColor;
        fill.setAlpha(48);
        g.setPen(QPen(lineColor, stroke));
        g.setBrush(fill);
        g.drawRoundedRect(label, 3, 3);
        g.setFont(font);
        g.setPen(lineColor);
        g.drawText(label, Qt::AlignCenter, text);
    }
}

// Both graph kinds get this text as part of the cursor layer, so it is renewed with that layer.
// The font is a fifth of the area height, held to 14..28 pixels: height 100 gives 20 pixels and an
// inset of 6. In a very low area the inset at the top shrinks so that the text moves up.
void PaintCaption(QPainter &g, const tTBParameter &p, int areaHeight)
{
    if (p.Caption.isEmpty())
        return;
    const int size = std::clamp(int(std::lround(0.2 * areaHeight)), 14, 28);
    const int h = size / 3;
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(size);
    font.setStyleStrategy(QFont::NoAntialias);
    g.setFont(font);
    g.setPen(Qt::black);
    const int y = std::min(h, (areaHeight - h) / 2);
    g.drawText(QPoint(h, y + QFontMetrics(font).ascent()), p.Caption);
}

// Marker shapes and the zoom range belong to the bar, where a time has an x position; the cursor
// line exists for the circle too. What is drawn later lies on top: shapes in list order, the zoom
// range, the cursor line and the caption.
void PaintCursorLayerInto(QPainter &g, TPaintContext &c)
{
    const tTBParameter &p = c.p;
    const bool circle = c.core.IsCircle();
    g.setRenderHint(QPainter::Antialiasing, false);
    if (!circle) {
        for (const TMarkerShape &m : p.MarkerShapes) {
            if (!m.Visible)
                continue;
            const QColor color = Argb(m.Color);
            switch (m.Style) {
            case 0: {
                const int x = int(std::lround(c.XCentre(m.FromTime)));
                g.fillRect(QRect(x, 0, 1, c.H), color);
                break;
            }
            case 1: {
                // The inner columns are filled fully and the two end columns by the share they are
                // covered. From 10.25 to 20.5 the fill takes columns 11 to 19, column 10 gets 0.75
                // of the alpha and column 20 gets 0.5.
                const double x1 = c.X(m.FromTime);
                const double x2 = c.X(m.ToTime);
                const int c1 = int(std::ceil(x1));
                const int c2 = int(std::floor(x2));
                if (c2 > c1)
                    g.fillRect(QRect(c1, 0, c2 - c1, c.H), color);
                QColor edge = color;
                edge.setAlphaF(float(color.alphaF() * (c1 - x1)));
                g.fillRect(QRect(c1 - 1, 0, 1, c.H), edge);
                edge.setAlphaF(float(color.alphaF() * (x2 - c2)));
                g.fillRect(QRect(c2, 0, 1, c.H), edge);
                break;
            }
            case 2:
            case 3:
            case 4: {
                const int x1 = int(std::ceil(c.X(m.FromTime)));
                const int x2 = int(std::floor(c.X(m.ToTime)));
                if (x2 < x1)
                    break;
                const QRect r(x1, 0, x2 - x1, c.H);
                g.setPen(Hairline(color));
                g.setBrush(Qt::NoBrush);
                g.drawRect(r.adjusted(-1, -1, 0, 0));
                // Style 2 hatches rising, style 3 falling and style 4 both ways. LineWidth serves
                // as the spacing of the lines and is raised to at least 2.
                Hatch(g, r, std::max(m.LineWidth, 2), m.Style != 3, m.Style != 2, c.area.Top, c.H,
                      color);
                break;
            }
            case 5: {
                const int x1 = int(std::lround(c.XCentre(m.FromTime)));
                const int x2 = int(std::lround(c.XCentre(m.ToTime)));
                g.setPen(Hairline(color));
                g.setBrush(Qt::NoBrush);
                // An outline covers one row more than the height given, so H − 1 puts the bottom
                // line on the last row of the area.
                g.drawRect(QRect(x1, 0, x2 - x1, c.H - 1));
                break;
            }
            default:
                break;
            }
        }
        // The range under a drag with the right button held. The drag may go either way, and the
        // added 1 includes the column under the right-hand end: from 50 back to 30 marks columns
        // 30 to 50.
        if ((p.MouseButtons & TBButtonRight) && p.ZoomEnabled) {
            const int a = std::min(p.MouseX, p.MouseDownX);
            const int b = std::max(p.MouseX, p.MouseDownX) + 1;
            g.fillRect(
                QRect(a, 0, b - a, c.H),
                Argb(ColorWithOpacity(p.GraphZoomMarkerColor, p.GraphZoomMarkerColorOpacity)));
        }
    }
    if (p.ShowCursorWithLine && p.CursorInArea) {
        const QColor color = Argb(ColorWithOpacity(p.MarkerLineColor, p.MarkerLineColorOpacity));
        if (!circle) {
            g.fillRect(QRect(p.MouseX, 0, 1, c.H), color);
        } else {
            const double dx = p.MouseDownX + 0.5 - p.CircleCenterX;
            const double dy = p.MouseY + 0.5 - p.CircleCenterY;
            const double r = std::hypot(dx, dy);
            // The line is drawn across the ring alone, from the inner to the outer radius. The
            // test r > 0 protects the divisions below when the inner radius is 0.
            if (r >= p.CircleInnerRadius && r <= p.CircleRadius && r > 0) {
                const QPointF centre(p.CircleCenterX, p.CircleCenterY);
                const QPointF unit(dx / r, dy / r);
                g.setRenderHint(QPainter::Antialiasing, true);
                g.setPen(QPen(color, 1.5));
                g.drawLine(centre + unit * p.CircleInnerRadius, centre + unit * p.CircleRadius);
            }
        }
    }
    if (c.area.Kind == ttbGraph || c.area.Kind == ttbCircleGraph)
        PaintCaption(g, p, c.H);
}

// ----- strips
// -------------------------------------------------------------------------------------

/** The event strips: manual changes, violations, shifts. */
void PaintEventStrip(QPainter &g, TPaintContext &c, int &drawn)
{
    const tTBParameter &p = c.p;
    const TAreaProps &props = p.AreaProps[c.area.Kind];
    FillBands(g, c.W, c.H, 1, props.Color, 255, 255);
    GradientCache cache(0, c.H, 255);
    // Negative for a kind that has no violation number of its own; the default branch then draws
    // no event.
    const int ownNumber = ViolationNumberOfKind(c.area.Kind);
    const std::vector<int> &numbers = ViolationNumbers();
    c.ForVisible([&](const TTBEvent &e) {
        QRgb color = 0;
        int alpha = 255;
        switch (c.area.Kind) {
        case ttbManualEvent: {
            const bool added = e.Flags & TBFlagAdded;
            const bool changed = e.Flags & TBFlagChanged;
            if (e.EventType != 0 || !(added || changed))
                return;
            const QRgb a = props.Color2;
            const QRgb b = props.Color3;
            // A period both added and changed gets the mean of the two colours, channel by
            // channel: 200 and 100 give 150.
            color = added && changed ? qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2,
                                            (qBlue(a) + qBlue(b)) / 2)
                    : added          ? a
                                     : b;
            alpha = PercentToAlpha(p.ManualEventOpacity);
            break;
        }
        case ttbShift:
            if (e.EventType != 10)
                return;
            color = props.Color2;
            alpha = 160;
            break;
        case ttbViolation:
            if (std::find(numbers.begin(), numbers.end(), e.EventType) == numbers.end())
                return;
            // The collective strip shows each violation in the colour of the strip for its own
            // number. Alpha 128 lets overlapping ones be seen through each other.
            color = p.AreaProps[KindOfViolationNumber(e.EventType)].Color2;
            alpha = 128;
            break;
        default:
            if (ownNumber < 0 || e.EventType != ownNumber)
                return;
            color = props.Color2;
            break;
        }
        // Both ends are rounded the same way, so events that touch in time share a pixel edge,
        // with neither a gap nor a double column.
        const int x1 = int(std::lround(c.X(e.StartTime)));
        const int x2 = int(std::lround(c.X(e.EndTime)));
        DrawColumn(g, cache.Get(color, alpha), std::max(x1, -1), std::min(x2, c.W + 1), 0);
        // Counts the events accepted for this strip, including those so short that both ends round
        // to the same column and leave no pixel.
        ++drawn;
    });
    if (c.area.Kind == ttbShift) {
        GradientCache days(0, c.H, 255);
        // The cap of 200000 days bounds the loop when the view is extremely wide.
        const double last = std::min(std::ceil(p.ViewTo), std::floor(p.ViewFrom) + 200000.0);
        for (double d = std::floor(p.ViewFrom); d <= last; d += 1) {
            // The marks go over the shifts already drawn; with alpha 96 the shifts remain visible
            // beneath them.
            const int weekday = DayOfWeekISO(d) - 1; // Monday 0 .. Sunday 6
            if (!p.ShiftAreaMarkedDays.Has(tTB_DaysOfWeek(weekday)))
                continue;
            const int x1 = int(std::lround(c.X(d)));
            const int x2 = int(std::lround(c.X(d + 1)));
            DrawColumn(g, days.Get(props.Color3, 96), std::max(x1, -1), std::min(x2, c.W + 1), 0);
        }
    }
}

void Paint24hStrip(QPainter &g, TPaintContext &c, int &drawn)
{
    const tTBParameter &p = c.p;
    const TAreaProps &props = p.AreaProps[ttb24h];
    FillBands(g, c.W, c.H, 2, props.Color, 255, 64);
    // The same rounding as in FillBands, so the periods fill exactly the background halves: height
    // 25 splits at row 13.
    const int mid = int(std::lround(c.H / 2.0));
    GradientCache upper(0, mid, 255);
    GradientCache lower(mid, c.H - mid, 255);
    int n = 0;
    c.ForVisible([&](const TTBEvent &e) {
        if (e.EventType != 15)
            return;
        const int x1 = int(std::lround(c.X(e.StartTime)));
        const int x2 = int(std::lround(c.X(e.EndTime)));
        const int alpha = PercentToAlpha(p.FullDayAreaOpacity);
        // Successive periods alternate between the upper and the lower half, so neighbours that
        // touch or overlap stay distinguishable. The count starts at the first visible period, so
        // a given period can change halves when the view moves.
        if (n % 2 == 0)
            DrawColumn(g, upper.Get(props.Color2, alpha), std::max(x1, -1), std::min(x2, c.W + 1),
                       0);
        else
            DrawColumn(g, lower.Get(props.Color2, alpha), std::max(x1, -1), std::min(x2, c.W + 1),
                       mid);
        ++n;
        ++drawn;
    });
}

void PaintSymbolStrip(QPainter &g, TPaintContext &c, int &drawn)
{
    const tTBParameter &p = c.p;
    const TAreaProps &props = p.AreaProps[c.area.Kind];
    FillBands(g, c.W, c.H, 1, props.Color, 255, 128);
    const bool ferryStrip = c.area.Kind == ttbFerryTrainScope;
    // Rows index the table SpecialEvents. This one function serves the ferry strip with four rows
    // and the other symbol strip with row 5.
    const std::vector<int> rows = ferryStrip ? std::vector<int>{0, 1, 2, 7} : std::vector<int>{5};
    const TAreaProps &ferry = p.AreaProps[ttbFerryTrainScope];
    std::map<int, QImage> symbols;
    const int symbolHeight = c.H * 4 / 5;
    for (int row : rows)
        symbols[row] = ScaledSymbol(QString::fromLatin1(SpecialEvents[row].Symbol), symbolHeight);
    // Replaces the picture just loaded from the table for row 1. PaintDisc uses the table entry
    // for that row.
    if (ferryStrip)
        symbols[1] = ScaledSymbol(QStringLiteral("OUTEND"), symbolHeight);
    GradientCache cache(0, c.H, 255);
    const int alpha = PercentToAlpha(p.FerryTrainScopeAreaColorOpacity);
    const auto marker = [&](TDateTime t, int row) {
        const int x = int(std::lround(c.XCentre(t)));
        // A symbol is wider than its line, so marks up to 64 pixels outside are still drawn and a
        // symbol can slide partly out at the edge.
        if (x < -64 || x > c.W + 64)
            return;
        g.fillRect(QRect(x, 0, 1, c.H), Argb(props.Color1));
        const QImage &symbol = symbols[row];
        if (!symbol.isNull())
            g.drawImage(QPoint(x - symbol.width() / 2, (c.H - symbol.height()) / 2), symbol);
    };
    c.ForVisible([&](const TTBEvent &e) {
        int row = SpecialEventRow(e.EventType);
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            return;
        const bool range = e.StartTime != e.EndTime;
        // An event with a duration is drawn as a band with marks at its ends. One of row 1 is
        // treated like row 0, so it starts with the symbol of row 0 and ends with that of row 1.
        if (range) {
            if (row == 1)
                row = 0;
            if (row == 0 || row == 2) {
                const int x1 = int(std::lround(c.X(e.StartTime)));
                const int x2 = int(std::lround(c.X(e.EndTime)));
                DrawColumn(g, cache.Get(row == 0 ? ferry.Color3 : ferry.Color2, alpha),
                           std::max(x1, -1), std::min(x2, c.W + 1), 0);
            }
        }
        marker(e.StartTime, row);
        // Row 0 closes with the symbol of row 1, and other rows repeat their own. Row 7 is marked
        // at its start alone.
        if (range && row != 7)
            marker(e.EndTime, row == 0 ? 1 : row);
        ++drawn;
    });
}

void PaintTimeLine(QPainter &g, TPaintContext &c, const QFont &baseFont)
{
    const tTBParameter &p = c.p;
    // Written as a negation so that a span that is not a number is refused as well. The span is a
    // divisor further down.
    if (c.W <= 0 || c.H <= 0 || !(p.ViewSpan > 0))
        return;
    const bool top = p.TimeLineAreaKind == tlk_ScaleAtTop || p.TimeLineAreaKind == tlk_BothScales;
    const bool bottom =
        p.TimeLineAreaKind == tlk_ScaleAtBottom || p.TimeLineAreaKind == tlk_BothScales;
    const bool both = top && bottom;
    const double ff = both ? 0.65 : 0.5;
    const QColor text = Argb(p.AreaProps[ttbTimeLine].Color1);
    QFont font = baseFont;
    font.setPixelSize(std::max(1, int(c.H * ff)));
    font.setStyleStrategy(p.AALevel > 0 ? QFont::PreferAntialias : QFont::NoAntialias);
    const QFontMetrics fm(font);
    const int major = int(std::lround(0.3 * c.H));
    const int minor = int(std::lround(0.2 * c.H));
    const int subMinor = int(std::lround(0.1 * c.H));
    const int s = both ? 2 : 1;
    // The free rows left over by ticks and text, halved. At height 40 one scale leaves (1 − 0.3 −
    // 0.5) · 40 / 2 = 4. With both scales the result is −5, so the text reaches a little into the
    // long ticks on both sides.
    const int y0 = int(std::lround((1 - 0.3 * s - ff) * c.H / 2));
    const int unit = ChooseTimeScaleUnit(
        c.W, p.ViewSpan, y0, [&](const QString &label) { return fm.horizontalAdvance(label); });
    const tMarkerDesc &d = TimeScaleUnit(unit);
    const QString format = QString::fromLatin1(d.Format);
    // The width in pixels of one nominal step, with months and years taken at the fixed length of
    // the table.
    const double g0 = std::abs(d.Step) * c.W / p.ViewSpan;
    g.setFont(font);
    std::vector<QLineF> ticks;
    // XCentre has taken off half a pixel; it is added back here, so the tick stands exactly on its
    // time. The ticks are collected and drawn together after the labels.
    const auto tick = [&](double x, int length) {
        if (top)
            ticks.emplace_back(x + 0.5, 0, x + 0.5, length);
        if (bottom)
            ticks.emplace_back(x + 0.5, c.H, x + 0.5, c.H - length);
    };
    TDateTime t = FirstTimeScaleMark(unit, p.ViewFrom);
    int guard = 0;
    bool previousAfterEnd = false;
    // The loop ends after one mark beyond the end of the view, so the ticks inside the last,
    // partly visible period are drawn too. The guard bounds it should a period fail to advance the
    // time.
    while (!previousAfterEnd && guard++ < 10000) {
        const double x = c.XCentre(t);
        tick(x, major);
        const QString label = FormatDelphiDateTime(format, t);
        const int width = fm.horizontalAdvance(label);
        // Centred on its mark, the first label stays whole at the bar's left edge.
        const int left = std::max(0, int(std::lround(x)) - width / 2 + 1);
        // A label that would run past the right edge is left out; its tick remains.
        if (left < c.W - width) {
            const int labelTop = y0 + (top ? major : 0);
            g.setPen(text);
            g.drawText(QPoint(left, labelTop + fm.ascent()), label);
        }
        const double period = TimeScalePeriod(unit, t);
        // A negative Minor divides the period by days, so a month of 31 days gets 31 divisions and
        // one of 28 days gets 28.
        const int k = d.Minor < 0 ? int(std::lround(period)) : d.Minor;
        // Scales the nominal width to the real length of this period. If 30 days take 150 pixels,
        // a month of 31 days takes 155, and its days, 5 pixels each, pass the test for at least 4.
        const double pxPeriod = std::lround(g0) * (period / std::abs(d.Step));
        if (k > 0 && pxPeriod / k >= 4) {
            const double minorSpan = period / k;
            for (int j = 0; j < k; ++j) {
                const TDateTime m = t + j * minorSpan;
                // Division 0 coincides with the long tick already drawn; its finer ticks are still
                // needed.
                if (j > 0)
                    tick(c.XCentre(m), minor);
                if (d.SubMinor > 0 && pxPeriod / k / d.SubMinor >= 4)
                    for (int q = 1; q < d.SubMinor; ++q)
                        tick(c.XCentre(m + q * minorSpan / d.SubMinor), subMinor);
            }
        }
        previousAfterEnd = t > p.ViewTo;
        t += period;
    }
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Hairline(text));
    g.drawLines(ticks.data(), int(ticks.size()));
    g.setRenderHint(QPainter::Antialiasing, false);
    if (top)
        g.drawLine(0, 0, c.W, 0);
    if (bottom)
        g.drawLine(0, c.H - 1, c.W, c.H - 1);
}

void PaintZoomAndPan(QPainter &g, TPaintContext &c)
{
    const tTBParameter &p = c.p;
    // Two icons are all that is drawn here; the gauge rectangles of the same layout are left
    // blank. The icons turn grey at the ends of the range, at levels 1 and 16.
    const TZoomAndPanLayout layout = ZoomAndPanLayout(c.W, c.H);
    const int level = ZoomLevelOfRatio(p.DisplayZoom);
    const auto icon = [&](const QString &name, const QRect &r) {
        const QImage image = SymbolImage(name);
        if (!image.isNull() && !r.isEmpty())
            g.drawImage(r, image.scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    icon(level <= 1 ? QStringLiteral("ZOOMOUT48GRAY") : QStringLiteral("ZOOMOUT48"),
         layout.ZoomOutIcon);
    icon(level >= 16 ? QStringLiteral("ZOOMIN48GRAY") : QStringLiteral("ZOOMIN48"),
         layout.ZoomInIcon);
}

void PaintLegendStrip(QPainter &g, TPaintContext &c, const QFont &baseFont)
{
    tTBParameter &p = c.p;
    const bool vertical = p.LegendVertical;
    const int s = std::max(1, vertical ? c.W / 30 : c.H / 16);
    // A row layout holds two lines, caption over value, and three margins: height 48 gives s = 3
    // and a font of (48 − 9) / 2 = 19 pixels. A column layout takes a ninth of the width that the
    // margins leave.
    const int fontHeight = std::max(1, vertical ? (c.W - 4 * s) / 9 : (c.H - 3 * s) / 2);
    QFont captionFont = baseFont;
    captionFont.setPixelSize(fontHeight);
    captionFont.setBold(true);
    captionFont.setStyleStrategy(p.AALevel > 0 ? QFont::PreferAntialias : QFont::NoAntialias);
    QFont valueFont = captionFont;
    valueFont.setBold(false);
    const QFontMetrics cm(captionFont);
    const QFontMetrics vm(valueFont);
    const int th = cm.height();
    const QColor text = Argb(p.AreaProps[ttbLegend].Color1);
    g.setPen(text);
    // The texts are gathered first, because the column layout must know the widest caption before
    // it can place any value.
    std::vector<std::pair<QString, QString>> entries;
    for (int i = 0; i < TBEventInfoCount; ++i) {
        if (!p.LegendVisibleInfos.Has(tTBEventInfo(i)))
            continue;
        entries.emplace_back(TranslateText(p.EventInfoCaptions[std::size_t(i)].Caption),
                             c.core.GetInfoText(tTBEventInfo(i), p.CursorInfo.CurrentEvent));
    }
    int textEnd = 0;
    if (vertical) {
        int widest = 0;
        for (const auto &e : entries)
            widest = std::max(widest, cm.horizontalAdvance(e.first));
        int y = s;
        for (const auto &e : entries) {
            g.setFont(captionFont);
            g.drawText(QPoint(s, y + cm.ascent()), e.first);
            g.setFont(valueFont);
            g.drawText(QPoint(3 * s + widest, y + vm.ascent()), e.second);
            y += th + s;
        }
        textEnd = y;
    } else {
        int x = s;
        for (const auto &e : entries) {
            g.setFont(captionFont);
            g.drawText(QPoint(x, s + cm.ascent()), e.first);
            g.setFont(valueFont);
            g.drawText(QPoint(x, 2 * s + th + vm.ascent()), e.second);
            // An entry takes the wider of its caption and its value, plus half a line height, so
            // that neighbours do not touch.
            x += std::max(cm.horizontalAdvance(e.first), vm.horizontalAdvance(e.second)) + th / 2;
        }
        textEnd = x;
    }
    if (!p.ShowLegendColors)
        return;
    QRect r(0, 1, c.W, c.H);
    // The colours sit at the far end in the room they need, but never start before the end of the
    // texts. In the column layout that is five rows of 1.5 cells and the margins; in the row
    // layout it is seven entries of two cells each, hence the 14.
    if (vertical)
        r.setTop(std::max(textEnd, r.bottom() - 5 * s - 5 * int(std::lround(1.5 * (c.W / 6)))));
    else
        r.setLeft(std::max(textEnd, r.right() - 6 * s - 14 * (c.H - 6 * s)));
    if (r.width() <= 0 || r.height() <= 0)
        return;
    TimeViewCore::LegendCache &cache = c.core.StripLegendCache();
    // Apart from Valid, the rectangle alone is compared. A change of colours or opacities at the
    // same size shows only after Valid has been reset.
    if (!cache.Valid || cache.Left != r.left() || cache.Top != r.top() ||
        cache.Width != r.width() || cache.Height != r.height()) {
        auto picture = std::make_shared<QImage>(r.size(), QImage::Format_ARGB32_Premultiplied);
        picture->fill(Qt::transparent);
        QPainter lg(picture.get());
        PaintColourLegend(lg, p, QRect(QPoint(0, 0), r.size()), true, 5, s, c.core.IsCircle());
        lg.end();
        // The pointer is stored as void but still frees a QImage. The cast below relies on nothing
        // else being put into this field.
        cache.Picture = picture;
        cache.Left = r.left();
        cache.Top = r.top();
        cache.Width = r.width();
        cache.Height = r.height();
        cache.Valid = true;
    }
    g.drawImage(r.topLeft(), *static_cast<const QImage *>(cache.Picture.get()));
}

// ----- the disc --------------------------------------------------------------------------------

/** The angle in Qt's convention (degrees counter-clockwise from 3 o'clock) of a time of day. */
double TimeAngle(TDateTime t)
{
    // The day runs clockwise with midnight at the left: 0:00 gives 180°, 6:00 gives 90° at the
    // top, 12:00 gives 0° and 18:00 gives −90° at the bottom. Subtracting the floor removes the
    // date.
    return 180.0 - 360.0 * (t - std::floor(t));
}

QPainterPath RingSector(const QPointF &centre, double r1, double r2, TDateTime from, TDateTime to)
{
    QPainterPath path;
    // Longer periods are cut to one full turn. Working with the span rather than an end angle lets
    // a sector cross midnight: 22:00 to 2:00 starts at −150° and sweeps −60°.
    const double span = std::min(to - from, 1.0);
    if (!(span > 0) || r2 <= r1)
        return path;
    const QRectF outer(centre.x() - r2, centre.y() - r2, 2 * r2, 2 * r2);
    const QRectF inner(centre.x() - r1, centre.y() - r1, 2 * r1, 2 * r1);
    // For a whole turn the start and end angles coincide, so the ring is built from two circles,
    // and the odd-even rule leaves the inner one open.
    if (span >= 1.0) {
        path.addEllipse(outer);
        if (r1 > 0)
            path.addEllipse(inner);
        path.setFillRule(Qt::OddEvenFill);
        return path;
    }
    const double start = TimeAngle(from);
    const double sweep = -360.0 * span;
    // Goes along the outer arc clockwise, then back along the inner one; arcTo adds the straight
    // edge between them. Without an inner radius the path returns through the centre and forms a
    // wedge.
    path.arcMoveTo(outer, start);
    path.arcTo(outer, start, sweep);
    if (r1 > 0)
        path.arcTo(inner, start + sweep, -sweep);
    else
        path.lineTo(centre);
    path.closeSubpath();
    return path;
}

// Draws ticks inward from radius rho and the 24 hour numbers. With outer set the numbers stand
// inside the tick circle, otherwise just outside it.
void PaintHourScale(QPainter &g, const TimeCircleCore &core, double rho, bool outer,
                    const QColor &color, const QFont &baseFont)
{
    const tTBParameter &p = core.Params();
    const QPointF centre(p.CircleCenterX, p.CircleCenterY);
    std::vector<QLineF> ticks;
    ticks.reserve(288);
    for (int i = 0; i < 288; ++i) {
        // 288 steps a day are five minutes each: every twelfth is an hour, every sixth a half and
        // every third a quarter. Finer ticks are dropped on small discs where they would run
        // together, the five-minute ones below a radius of 120.
        double share = 0;
        if (i % 12 == 0)
            share = 0.03;
        else if (i % 6 == 0)
            share = rho >= 20 ? 0.027 : 0;
        else if (i % 3 == 0)
            share = rho >= 40 ? 0.024 : 0;
        else
            share = rho >= 120 ? 0.015 : 0;
        if (share <= 0)
            continue;
        const double a = std::numbers::pi - 2 * std::numbers::pi * i / 288.0;
        // The sine is negated because y grows downwards in an image, while the angle is counted
        // counter-clockwise.
        const QPointF unit(std::cos(a), -std::sin(a));
        ticks.emplace_back(centre + unit * rho, centre + unit * (rho * (1 - share)));
    }
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Hairline(color));
    g.drawLines(ticks.data(), int(ticks.size()));
    QFont font = baseFont;
    font.setPixelSize(std::max(1, int(std::lround(0.06 * rho))));
    g.setFont(font);
    const QFontMetricsF fm(font);
    for (int hour = 0; hour < 24; ++hour) {
        const double f = hour / 24.0;
        const double a = std::numbers::pi - 2 * std::numbers::pi * f;
        const QString label = QString::number(hour == 0 ? 24 : hour);
        const double radius = outer ? 0.91 * rho : 1.005 * rho + fm.height() / 2;
        const QPointF at = centre + QPointF(std::cos(a), -std::sin(a)) * radius;
        g.save();
        g.translate(at);
        // Turns each number so that its top points outwards: 6 at the top stands upright at 0°, 12
        // at the right is turned by 90° and 18 at the bottom stands on its head.
        g.rotate(360.0 * f - 90.0);
        const double w = fm.horizontalAdvance(label);
        g.drawText(QPointF(-w / 2, fm.ascent() - fm.height() / 2), label);
        g.restore();
    }
}

// This picture is cached by PaintDisc under a key of size, colour, opacity and font. Anything
// further that it comes to depend on must enter that key.
void PaintDiscScales(QPainter &g, const TimeCircleCore &core, const QColor &T, const QColor &help,
                     const QFont &baseFont)
{
    const tTBParameter &p = core.Params();
    const double R = p.CircleRadius;
    const QPointF centre(p.CircleCenterX, p.CircleCenterY);
    const auto circle = [&](double r) {
        return QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    };
    // 5. the outer rim circle and the half ring
    g.setBrush(Qt::NoBrush);
    g.setPen(Hairline(T));
    g.drawEllipse(circle(0.955 * R));
    g.setPen(Qt::NoPen);
    g.setBrush(T);
    {
        QPainterPath half;
        const double ro = 0.96 * R;
        const double ri = ro * 0.99;
        // Qt counts these angles counter-clockwise, so 180° onwards runs through the bottom to the
        // right: the half ring marks the time from noon to midnight. It is 1 % of its radius
        // thick.
        half.arcMoveTo(circle(ro), 180);
        half.arcTo(circle(ro), 180, 180);
        half.arcTo(circle(ri), 360, -180);
        half.closeSubpath();
        g.drawPath(half);
    }
    // 6.-9. scales and help circles
    PaintHourScale(g, core, R - R / 200, true, T, baseFont);
    g.setBrush(Qt::NoBrush);
    g.setPen(Hairline(help, Qt::DashLine));
    for (double k : {0.89, 0.84, 0.79})
        g.drawEllipse(circle(k * R));
    PaintHourScale(g, core, 0.74 * R, false, T, baseFont);
    g.setBrush(Qt::NoBrush);
    g.setPen(Hairline(help, Qt::DotLine));
    // These dotted circles stand at the radii to which the sectors of activities 0 to 4 reach.
    for (int code = 0; code <= 4; ++code)
        g.drawEllipse(circle(core.ActivityRadius(code)));
}

void PaintDisc(QPainter &g, TPaintContext &c, const QFont &baseFont, int &drawn)
{
    // The cast needs an engine that really is a circle; this function is reached through the area
    // kind ttbCircleGraph.
    auto &core = static_cast<TimeCircleCore &>(c.core);
    // Must come first: it stores the centre and the radii for this size in the settings record,
    // which is read just below and again by the cursor layer.
    core.SetGeometry(c.W, c.H);
    const tTBParameter &p = c.p;
    const TAreaProps &props = p.AreaProps[ttbCircleGraph];
    const double R = p.CircleRadius;
    const double r0 = p.CircleInnerRadius;
    const QPointF centre(p.CircleCenterX, p.CircleCenterY);
    const QColor T = Argb(props.Color1);
    const QColor help = Argb(ColorWithOpacity(props.Color1, p.GraphAreaHelpLineOpacity));
    const QColor S = Argb(props.Color2);
    // The weights add up to 256, so a white disc has intensity 255. The rim grey lies halfway
    // between this and 128, here 191.
    const int intensity = (61 * S.red() + 174 * S.green() + 21 * S.blue()) / 256;
    const int rimGrey = (intensity + 0x80) / 2;
    const QColor rim(rimGrey, rimGrey, rimGrey);
    const QColor areaColor = Argb(props.Color);
    const auto circle = [&](double r) {
        return QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    };
    const TDateTime from = p.DisplayFrom;
    const TDateTime to = p.DisplayTo;

    g.setRenderHint(QPainter::Antialiasing, true);
    // 3. the disc
    g.setPen(QPen(rim, std::max(1.0, R / 200)));
    g.setBrush(S);
    g.drawEllipse(circle(R));

    // 4. D8 band: hatch everything, then cover what is not a D8 period
    const QColor d8 = Argb(ColorWithOpacity(p.GraphD8Color, p.GraphD8ColorOpacity));
    const double rd = 0.71 * R;
    Hatch(g, circle(rd).toAlignedRect(), 8, true, false, 0, c.H, d8);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.setBrush(S);
    // The hatching filled a square around the circle of radius rd. This ring covers what lies
    // outside that circle and stops at the inner side of the rim line.
    g.drawPath(RingSector(centre, rd, R - std::max(1.0, R / 200) / 2, 0, 1));
    g.setBrush(Qt::NoBrush);
    g.setPen(Hairline(d8));
    g.drawEllipse(circle(rd));
    g.setPen(Qt::NoPen);
    g.setBrush(S);
    g.drawEllipse(circle(r0));
    std::vector<std::pair<TDateTime, TDateTime>> d8Runs;
    {
        bool open = false;
        c.ForVisible([&](const TTBEvent &e) {
            if (e.EventType != 0)
                return;
            // Flagged activities in succession form one run, and an unflagged one ends it. Events
            // of other types have no influence.
            if (e.Flags & TBFlagD8) {
                if (!open)
                    d8Runs.emplace_back(e.StartTime, e.EndTime);
                else
                    d8Runs.back().second = std::max(d8Runs.back().second, e.EndTime);
                open = true;
            } else {
                open = false;
            }
        });
    }
    // The gaps between the D8 runs, within the time shown. If a day is shown and a run lasts from
    // 6:00 to 10:00, the gaps are 0:00 to 6:00 and 10:00 to 24:00. Without a run the whole time is
    // one gap and all hatching disappears.
    std::vector<std::pair<TDateTime, TDateTime>> plain;
    TDateTime cursor = from;
    for (const auto &run : d8Runs) {
        const TDateTime a = std::clamp(run.first, from, to);
        const TDateTime b = std::clamp(run.second, from, to);
        if (a > cursor)
            plain.emplace_back(cursor, a);
        // Taking the later time keeps the cursor from moving back when one run lies inside
        // another.
        cursor = std::max(cursor, b);
    }
    if (cursor < to)
        plain.emplace_back(cursor, to);
    const auto sameTimeOfDay = [](TDateTime a, TDateTime b) {
        return std::abs((a - std::floor(a)) - (b - std::floor(b))) < 1e-9;
    };
    const auto atMidnight = [](TDateTime t) { return std::abs(t - std::round(t)) < 1e-9; };
    for (const auto &[a, b] : plain) {
        g.setPen(Qt::NoPen);
        g.setBrush(S);
        // One pixel more on both sides also hides the circle line at rd, which therefore remains
        // along the D8 periods alone.
        g.drawPath(RingSector(centre, r0 - 1, rd + 1, a, b));
        // A gap of exactly one day starts and ends at the same angle, and a border line there
        // would divide an unbroken ring. The tolerance of 1e-9 days is below a tenth of a
        // millisecond.
        if (!sameTimeOfDay(a, b)) {
            g.setPen(Hairline(d8));
            for (TDateTime t : {a, b}) {
                if (atMidnight(t))
                    continue;
                double x1, y1, x2, y2;
                core.TimeToPoint(t, r0 - 1, x1, y1);
                core.TimeToPoint(t, rd + 1, x2, y2);
                g.drawLine(QPointF(x1, y1), QPointF(x2, y2));
            }
        }
    }

    // 5.-9. rim circle, half ring, hour scales and help circles: they depend on the size, the
    // colours and the font only, so their picture is kept and laid over the disc.
    {
        // One picture is shared by all circles of the process, under a lock because painting may
        // run on several pool threads. Two circles of different size or colour replace each
        // other's picture at each painting.
        static QMutex cacheLock;
        static QString cacheKey;
        static QImage cachePicture;
        const QString key = QStringLiteral("%1x%2/%3/%4/%5")
                                .arg(c.W)
                                .arg(c.H)
                                .arg(props.Color1)
                                .arg(p.GraphAreaHelpLineOpacity)
                                .arg(baseFont.toString());
        QMutexLocker locker(&cacheLock);
        if (key != cacheKey) {
            cachePicture = QImage(c.W, c.H, QImage::Format_ARGB32_Premultiplied);
            cachePicture.fill(Qt::transparent);
            QPainter og(&cachePicture);
            og.setRenderHint(QPainter::Antialiasing, true);
            PaintDiscScales(og, core, T, help, baseFont);
            cacheKey = key;
        }
        // Still under the lock, so that no other thread can exchange the picture while it is being
        // copied.
        g.drawImage(0, 0, cachePicture);
    }

    // 10. special events
    const TAreaProps &ferry = p.AreaProps[ttbFerryTrainScope];
    const int specialAlpha = PercentToAlpha(p.FerryTrainScopeAreaColorOpacity);
    const int symbolHeight = int(std::lround(0.105 * R));
    std::map<int, QImage> symbols;
    const auto symbol = [&](int row) -> const QImage & {
        auto it = symbols.find(row);
        if (it == symbols.end())
            it = symbols
                     .emplace(row, ScaledSymbol(QString::fromLatin1(SpecialEvents[row].Symbol),
                                                symbolHeight))
                     .first;
        return it->second;
    };
    const auto marker = [&](TDateTime t, int row) {
        // A time outside the range must be refused here, because its angle alone would place it at
        // the same hour of the day shown.
        if (t < from || t > to)
            return;
        double x1, y1, x2, y2, xs, ys;
        core.TimeToPoint(t, r0, x1, y1);
        core.TimeToPoint(t, R, x2, y2);
        g.setPen(Hairline(Argb(ferry.Color1)));
        g.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        // 0.815 R is the middle of the band from 0.7775 R to 0.8525 R, so symbols sit centred on
        // it.
        core.TimeToPoint(t, 0.815 * R, xs, ys);
        const QImage &image = symbol(row);
        if (!image.isNull())
            g.drawImage(QPointF(xs - image.width() / 2.0, ys - image.height() / 2.0), image);
    };
    c.ForVisible([&](const TTBEvent &e) {
        int row = SpecialEventRow(e.EventType);
        if (row != 0 && row != 1 && row != 2 && row != 7)
            return;
        const bool range = row <= 2 && e.StartTime != e.EndTime;
        if (range) {
            const QRgb color = row == 2 ? ferry.Color2 : ferry.Color3;
            g.setPen(Qt::NoPen);
            g.setBrush(Argb(ColorWithAlpha(color, specialAlpha)));
            // The band is cut to the time shown. If nothing remains, the span is not positive and
            // RingSector returns an empty path.
            g.drawPath(RingSector(centre, 0.7775 * R, 0.8525 * R, std::max(e.StartTime, from),
                                  std::min(e.EndTime, to)));
            // As on the symbol strip, a period of row 1 begins with the symbol of row 0 and ends
            // with that of row 1.
            if (row == 1)
                row = 0;
        }
        marker(e.StartTime, row);
        if (range)
            marker(e.EndTime, row == 0 ? 1 : row);
        ++drawn;
    });

    // 11. activity periods
    const TAreaProps &manual = p.AreaProps[ttbManualEvent];
    const int manualAlpha = PercentToAlpha(p.ManualEventOpacity);
    g.setPen(Qt::NoPen);
    c.ForVisible([&](const TTBEvent &e) {
        if (e.EventType != 0 || !(e.EndTime > e.StartTime))
            return;
        const bool inside =
            (e.StartTime >= from && e.StartTime <= to) || (e.EndTime >= from && e.EndTime <= to);
        if (!inside)
            return;
        const TDateTime a = std::max(e.StartTime, from);
        const TDateTime b = std::min(e.EndTime, to);
        g.setBrush(Argb(BarColor(p, e.Activity)));
        // All sectors start at the inner radius; the activity decides how far out they reach, as
        // bar heights do in the time bar.
        g.drawPath(RingSector(centre, r0, core.ActivityRadius(e.Activity), a, b));
        if (e.Flags & (TBFlagAdded | TBFlagChanged)) {
            const bool added = e.Flags & TBFlagAdded;
            const bool changed = e.Flags & TBFlagChanged;
            const QRgb x = manual.Color2;
            const QRgb y = manual.Color3;
            const QRgb mix = added && changed
                                 ? qRgb((qRed(x) + qRed(y)) / 2, (qGreen(x) + qGreen(y)) / 2,
                                        (qBlue(x) + qBlue(y)) / 2)
                             : added ? x
                                     : y;
            g.setBrush(Argb(ColorWithAlpha(mix, manualAlpha)));
            // A narrow ring just inside the D8 circle at 0.71 R marks periods added or changed by
            // hand.
            g.drawPath(RingSector(centre, 0.6864 * R, 0.7071 * R, a, b));
        }
        ++drawn;
    });

    // 12. the centre hole shaped like a keyhole
    const auto keyhole = [&](double shrink) {
        QPainterPath path;
        const double big = 0.128 * R - shrink;
        const double small = 0.064 * R - shrink;
        const QPointF smallCentre = centre + QPointF(0.15 * R, 0);
        path.addEllipse(centre, big, big);
        path.addEllipse(smallCentre, small, small);
        const double a = std::numbers::pi / 6;
        QPolygonF quad;
        quad << centre + QPointF(std::cos(a), -std::sin(a)) * big
             << smallCentre + QPointF(std::cos(a), -std::sin(a)) * small
             << smallCentre + QPointF(std::cos(a), std::sin(a)) * small
             << centre + QPointF(std::cos(a), std::sin(a)) * big;
        path.addPolygon(quad);
        path.setFillRule(Qt::WindingFill);
        return path.simplified();
    };
    g.setPen(Qt::NoPen);
    g.setBrush(rim);
    // Drawn twice, the second time one pixel smaller in the background colour, which leaves a grey
    // edge one pixel wide.
    g.drawPath(keyhole(1));
    g.setBrush(areaColor);
    g.drawPath(keyhole(2));

    // 13. inner disc
    const bool texts = !p.TextLeft.isEmpty() || !p.TextRight.isEmpty() || !p.TextCentered.isEmpty();
    g.setPen(Hairline(T, Qt::DotLine));
    // With texts the inner disc gets a half-opaque fill, which fades the keyhole beneath the
    // letters.
    if (texts) {
        QColor fill = S;
        fill.setAlpha(128);
        g.setBrush(fill);
    } else {
        g.setBrush(Qt::NoBrush);
    }
    g.drawEllipse(circle(r0));

    // 14. centre texts
    if (texts && p.TextLines > 0) {
        // Half the side of the largest square inside the inner circle: a radius of 100 gives 70,
        // thus a square of 140 pixels.
        const int half = int(r0 / std::numbers::sqrt2);
        const QRect square(int(centre.x()) - half, int(centre.y()) - half, 2 * half, 2 * half);
        // The line height follows from TextLines, not from the number of strings present: 140
        // pixels and 5 lines give 28 and a font of 21 pixels.
        const double h = double(square.height()) / p.TextLines;
        QFont font = baseFont;
        font.setPixelSize(std::max(1, int(h / 1.3)));
        font.setStyleStrategy(p.AALevel > 0 ? QFont::PreferAntialias : QFont::NoAntialias);
        g.setFont(font);
        g.setPen(T);
        g.save();
        g.setClipRect(square);
        const QFontMetrics fm(font);
        const int n = int(std::max({p.TextLeft.size(), p.TextRight.size(), p.TextCentered.size()}));
        // Centres the longest of the three lists: 3 strings in 5 lines start one line lower. With
        // more strings than lines they start at the top and the clip rectangle cuts off the
        // surplus.
        const double first = square.top() + std::max(0, p.TextLines - n) * h / 2;
        const auto lines = [&](const QStringList &list, int align) {
            double y = first;
            for (const QString &line : list) {
                const int top = int(std::lround(y + 0.15));
                const int w = fm.horizontalAdvance(line);
                const int x = align < 0   ? square.left()
                              : align > 0 ? square.right() - w
                                          : square.left() + (square.width() - w) / 2;
                g.drawText(QPoint(x, top + fm.ascent()), line);
                y += h;
            }
        };
        lines(p.TextLeft, -1);
        lines(p.TextRight, 1);
        lines(p.TextCentered, 0);
        g.restore();
    }
}

} // namespace

// -------------------------------------------------------------------------------------------------

void FillGradient(QPainter &painter, const QRect &rect, QRgb color, int alpha, int amount)
{
    if (rect.isEmpty())
        return;
    // The right() of a QRect is its last column, whereas DrawColumn expects the end behind it,
    // hence the added 1.
    DrawColumn(painter, GradientColumn(rect.top(), rect.height(), color, alpha, amount),
               rect.left(), rect.right() + 1, rect.top());
}

QImage SymbolImage(const QString &name)
{
    static QHash<QString, QImage> cache;
    // A name without a picture is stored as a null image, so it is looked up once and callers must
    // test the result with isNull.
    auto it = cache.find(name);
    if (it == cache.end()) {
        QImage image(QStringLiteral(":/timebar/") + name + QStringLiteral(".png"));
        if (!image.isNull())
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        it = cache.insert(name, image);
    }
    return *it;
}

// Shrinks by averaging: each target pixel is the mean of the source area it covers, with partly
// covered pixels weighted by their share. An invalid size or a null source gives a null image.
QImage ResizeBitmap(const QImage &sourceIn, int width, int height)
{
    if (sourceIn.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage source = sourceIn.convertToFormat(QImage::Format_ARGB32);
    const int sw = source.width();
    const int sh = source.height();
    // Enlarging in both directions goes to Qt's smooth scaling. If just one side grows, the
    // averaging below still applies.
    if (width > sw && height > sh)
        return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage target(width, height, QImage::Format_ARGB32);
    // Source pixels per target pixel. From 10 to 4 pixels this is 2.5, so target pixel 1 covers
    // 2.5 to 5.0: half of source pixel 2 and all of 3 and 4.
    const double fx = double(sw) / width;
    const double fy = double(sh) / height;
    for (int ty = 0; ty < height; ++ty) {
        const double y0 = ty * fy;
        const double y1 = (ty + 1) * fy;
        for (int tx = 0; tx < width; ++tx) {
            const double x0 = tx * fx;
            const double x1 = (tx + 1) * fx;
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            // The upper limit is held to the image, as rounding in (ty + 1) · fy can pass its last
            // row slightly.
            for (int sy = int(std::floor(y0)); sy < std::min(sh, int(std::ceil(y1))); ++sy) {
                const double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
                const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
                for (int sx = int(std::floor(x0)); sx < std::min(sw, int(std::ceil(x1))); ++sx) {
                    const double w = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
                    if (w <= 0)
                        continue;
                    const QRgb px = line[sx];
                    sum[0] += w * qAlpha(px);
                    sum[1] += w * qRed(px);
                    sum[2] += w * qGreen(px);
                    sum[3] += w * qBlue(px);
                    area += w;
                }
            }
            const auto mean = [&](int i) {
                // Dividing by the weight actually summed, instead of fx · fy, keeps the mean right
                // where the covered area was cut at an edge.
                return area > 0 ? std::clamp(int(std::lround(sum[i] / area)), 0, 255) : 0;
            };
            target.setPixel(tx, ty, qRgba(mean(1), mean(2), mean(3), mean(0)));
        }
    }
    return target;
}

QImage DrawActivitySymbol(int code, const QSize &size, const QColor &background)
{
    const QImage symbol = SymbolImage(ActivitySymbolName(code));
    if (symbol.isNull() || size.isEmpty())
        return {};
    // The symbol is laid on the background at its own size before it is shrunk, so its edges mix
    // with that colour. ResizeBitmap averages the channels without regard to alpha, which suits a
    // picture of uniform opacity, as an opaque background gives.
    QImage picture(symbol.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(background);
    QPainter g(&picture);
    g.drawImage(0, 0, symbol);
    g.end();
    return ResizeBitmap(picture, size.width(), size.height());
}

TZoomAndPanLayout ZoomAndPanLayout(int width, int height)
{
    TZoomAndPanLayout l;
    const int h = height;
    // Places everything from left to right by the height. At height 24 the squares have side 20,
    // the zoom-out icon starts at 36, the zoom gauge at 60 with width 212, the zoom-in icon at 276
    // and the pan gauge at 306. The pan gauge takes the rest of the width, down to 0 in a narrow
    // bar.
    const int side = std::max(0, h - 4);
    l.Reset = QRect(2, 2, side, side);
    const int x0 = side + 4;
    l.ZoomOutIcon = QRect(x0 + 12, 2, side, side);
    l.ZoomGauge = QRect(x0 + h + 12, 2, std::max(0, (h / 2) * 18 - 4), side);
    l.ZoomInIcon = QRect(x0 + h + 12 + (h / 2) * 18, 2, side, side);
    const int panLeft = l.ZoomInIcon.left() + side + 10;
    l.PanGauge = QRect(panLeft, 2, std::max(0, width - panLeft - 4), side);
    l.ZoomHandle = h / 2;
    return l;
}

void PaintColourLegend(QPainter &g, const tTBParameter &p, const QRect &rect, bool framed, int grid,
                       int margin, bool circle)
{
    if (rect.isEmpty() || grid <= 0)
        return;
    const int a = grid;
    const int b = margin;
    // The seven entries fill columns of a rows each: grid 5 gives two columns, entries 0 to 4 and
    // 5 to 6.
    const int columns = 6 / a + 1;
    const int f = p.LegendVertical ? rect.width() / ((6 / a) * 3 + 3) : rect.height() - 6 * b;
    // Cells this small would leave no room for the entry, so the legend is left out entirely.
    if (f <= 2)
        return;
    const int symbolSize = f * 70 / 100;
    QRect clip = rect;
    g.save();
    if (framed) {
        const QRect frame = rect.adjusted(b, b, -b, -b);
        g.setPen(QColor(0x80, 0x80, 0x80));
        g.drawLine(frame.topLeft(), frame.topRight());
        g.drawLine(frame.topLeft(), frame.bottomLeft());
        g.setPen(Qt::white);
        g.drawLine(frame.bottomLeft(), frame.bottomRight());
        g.drawLine(frame.topRight(), frame.bottomRight());
        // With the margin of the frame, 3 · b is gone on each side, so in the row layout the clip
        // height is exactly the cell size f.
        clip = frame.adjusted(2 * b, 2 * b, -2 * b, -2 * b);
    }
    g.setClipRect(clip);
    // Entries 0 to 4 are the activities; 5 and 6 are the two range colours of the ferry strip.
    for (int n = 6; n >= 0; --n) {
        QRgb base = 0;
        if (circle)
            base = p.AreaProps[ttbCircleGraph].Color2;
        else
            base = n <= 4 ? p.AreaProps[ttbGraph].Color : p.AreaProps[ttbFerryTrainScope].Color;
        const TAreaProps &ferry = p.AreaProps[ttbFerryTrainScope];
        const QRgb entry = n <= 4 ? BarColor(p, n)
                           : n == 5
                               ? ColorWithOpacity(ferry.Color2, p.FerryTrainScopeAreaColorOpacity)
                               : ColorWithOpacity(ferry.Color3, p.FerryTrainScopeAreaColorOpacity);
        // Activity cells begin lower according to BarTop, so the legend repeats the relative
        // heights of the bars.
        const int o = n <= 4 ? BarTop(f - 2, n) : 0;
        int x = 0;
        int y = 0;
        if (p.LegendVertical) {
            x = (n / a) * (clip.width() - b * columns) / columns + b + clip.left();
            // Rows are counted up from the bottom at 1.5 cells each: with grid 5, entry 4 stands
            // lowest and entry 0 four rows higher.
            y = clip.bottom() - b - f - int(std::lround(1.5 * f)) * (a - n % a - 1);
        } else {
            // Entries are lined up against the right end, two cells each: entry 6 starts 2 · f
            // before it and entry 0 starts 14 · f before it.
            x = clip.right() + 1 - 2 * f * (7 - n);
            y = clip.top();
        }
        const QRect cell(QPoint(x + f, y + o), QPoint(x + f + symbolSize, y + f));
        // An opaque ground in the colour of the area comes first, so that a translucent entry
        // looks the same here as in the view.
        g.fillRect(cell, Argb(base | 0xFF000000u));
        g.fillRect(cell, Argb(entry));
        g.setPen(Qt::white);
        g.drawLine(cell.topLeft(), cell.topRight());
        g.drawLine(cell.topLeft(), cell.bottomLeft());
        g.setPen(QColor(0x60, 0x60, 0x60));
        g.drawLine(cell.bottomLeft(), cell.bottomRight());
        g.drawLine(cell.topRight(), cell.bottomRight());
        const QImage symbol = SymbolImage(ActivitySymbolName(n));
        if (!symbol.isNull() && symbolSize > 0) {
            const QImage scaled = symbol.scaled(symbolSize, symbolSize, Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation);
            const int sx = x + f - symbolSize - f / 8;
            const int sy = p.LegendVertical ? y + f - symbolSize : clip.bottom() - symbolSize;
            g.drawImage(QPoint(sx, sy), scaled);
        }
    }
    g.restore();
}

namespace {
void PaintAreaHere(TimeViewCore &core, int areaIndex, TAreaPicture &picture, const QFont &font);
void PaintCursorLayerHere(TimeViewCore &core, int areaIndex, TAreaPicture &picture);
QImage ComposeAreaHere(const TimeViewCore &core, const TAreaPicture &picture);
QImage RenderViewHere(TimeViewCore &core, const QFont &font);
} // namespace

void PaintArea(TimeViewCore &core, int areaIndex, TAreaPicture &picture, const QFont &font)
{
    RunPainting([&] { PaintAreaHere(core, areaIndex, picture, font); });
}

namespace {

void PaintAreaHere(TimeViewCore &core, int areaIndex, TAreaPicture &picture, const QFont &font)
{
    if (areaIndex < 0 || areaIndex >= core.AreaCount())
        return;
    const TTimeArea &area = core.Areas()[std::size_t(areaIndex)];
    tTBParameter &p = core.Params();
    const int w = std::max(0, area.Width);
    const int h = std::max(0, area.Height);
    TPaintContext c{core, p, area, core.GetEventList(), w, h};
    // A QImage without width or height is null and cannot be painted on, so an empty area still
    // gets one pixel.
    const QSize size(std::max(1, w), std::max(1, h));
    if (picture.Base.size() != size)
        picture.Base = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // Forced opaque, so that nothing left from an earlier painting of a reused image shows
    // through.
    picture.Base.fill(Argb(p.AreaProps[area.Kind].Color | 0xFF000000u));
    picture.DrawnCount = 0;
    // Layers: the graph has all four, the zoom-and-pan and legend strips none, others only 0.
    for (int n = 0; n < 4; ++n) {
        const bool wanted = area.Kind == ttbGraph || (n == 0 && core.IsTimeArea(areaIndex));
        // Position 0 switches a layer off. Its image is released, and the later steps recognise a
        // missing layer by isNull.
        if (!wanted || p.LayerPos[std::size_t(n)] == 0) {
            picture.Layers[std::size_t(n)] = QImage();
            continue;
        }
        QImage &layer = picture.Layers[std::size_t(n)];
        if (layer.size() != size)
            layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    // An empty area leaves here with its images cleared and a count of 0, so the drawing functions
    // need not expect a size of 0.
    if (w <= 0 || h <= 0)
        return;
    QPainter g(&picture.Base);
    switch (area.Kind) {
    case ttbGraph:
        if (p.ViewSpan > 0) {
            for (int n = 1; n <= 3; ++n) {
                QImage &layer = picture.Layers[std::size_t(n)];
                if (layer.isNull())
                    continue;
                QPainter lg(&layer);
                if (n == 1)
                    PaintBarLayer(lg, c);
                else
                    PaintProfileLayer(lg, c, n == 2);
            }
        }
        break;
    case ttbManualEvent:
    case ttbShift:
    case ttbViolation:
        PaintEventStrip(g, c, picture.DrawnCount);
        break;
    case ttb24h:
        Paint24hStrip(g, c, picture.DrawnCount);
        break;
    case ttbFerryTrainScope:
    case ttbFormViolation:
        PaintSymbolStrip(g, c, picture.DrawnCount);
        break;
    case ttbTimeLine:
        PaintTimeLine(g, c, font);
        break;
    case ttbZoomAndPan:
        PaintZoomAndPan(g, c);
        break;
    case ttbLegend:
        PaintLegendStrip(g, c, font);
        break;
    case ttbCircleGraph:
        PaintDisc(g, c, font, picture.DrawnCount);
        break;
    // The remaining kinds are the strips for one violation number each.
    default:
        PaintEventStrip(g, c, picture.DrawnCount);
        break;
    }
    g.end();
    // Comes after the disc has been painted, since the cursor line of the circle uses the geometry
    // stored there.
    PaintCursorLayerHere(core, areaIndex, picture);
}

} // namespace

// Renews layer 0 and leaves the base and the other layers as they are, so PaintArea must have run
// on this picture before.
void PaintCursorLayer(TimeViewCore &core, int areaIndex, TAreaPicture &picture)
{
    RunPainting([&] { PaintCursorLayerHere(core, areaIndex, picture); });
}

namespace {

void PaintCursorLayerHere(TimeViewCore &core, int areaIndex, TAreaPicture &picture)
{
    if (areaIndex < 0 || areaIndex >= core.AreaCount())
        return;
    QImage &layer = picture.Layers[0];
    // Null for an area without a cursor layer, or for a picture that has not been painted yet.
    if (layer.isNull())
        return;
    const TTimeArea &area = core.Areas()[std::size_t(areaIndex)];
    TPaintContext c{core, core.Params(), area, core.GetEventList(), layer.width(), layer.height()};
    layer.fill(Qt::transparent);
    QPainter g(&layer);
    PaintCursorLayerInto(g, c);
}

} // namespace

QImage ComposeArea(const TimeViewCore &core, int areaIndex, const TAreaPicture &picture)
{
    QImage result;
    RunPainting([&] { result = ComposeAreaHere(core, picture); });
    return result;
}

namespace {

QImage ComposeAreaHere(const TimeViewCore &core, const TAreaPicture &picture)
{
    // The copy shares its pixels with the base until the painter first writes to it. The base
    // therefore stays free of layers and can be composed again after the cursor has moved.
    QImage result = picture.Base;
    if (result.isNull())
        return result;
    const tTBParameter &p = core.Params();
    std::array<int, 4> order{0, 1, 2, 3};
    // Lower positions are drawn first and end up beneath. Positions 4, 1, 2, 3 for layers 0 to 3
    // give the order 1, 2, 3, 0; equal positions keep the order of the layer numbers.
    std::stable_sort(order.begin(), order.end(), [&p](int a, int b) {
        return p.LayerPos[std::size_t(a)] < p.LayerPos[std::size_t(b)];
    });
    QPainter g(&result);
    for (int n : order) {
        const QImage &layer = picture.Layers[std::size_t(n)];
        if (p.LayerPos[std::size_t(n)] != 0 && !layer.isNull())
            g.drawImage(0, 0, layer);
    }
    return result;
}

} // namespace

// Calls of PaintArea, PaintCursorLayer and ComposeArea made inside paint find themselves on a pool
// thread and run in place, so a group of areas costs a single hand-over.
void PaintInBatch(const std::function<void()> &paint)
{
    RunPainting(paint);
}

QImage RenderView(TimeViewCore &core, const QFont &font)
{
    QImage view;
    RunPainting([&] { view = RenderViewHere(core, font); });
    return view;
}

namespace {

QImage RenderViewHere(TimeViewCore &core, const QFont &font)
{
    QImage view(std::max(1, core.Width()), std::max(1, core.Height()),
                QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::white);
    QPainter g(&view);
    for (int i = 0; i < core.AreaCount(); ++i) {
        // A fresh picture for each area, so nothing is carried over from one to the next and the
        // images are released after being drawn.
        TAreaPicture picture;
        PaintArea(core, i, picture, font);
        const TTimeArea &a = core.Areas()[std::size_t(i)];
        // An empty area still has a picture of one pixel, which must not appear in the view.
        if (a.Width > 0 && a.Height > 0)
            g.drawImage(a.Left, a.Top, ComposeArea(core, i, picture));
    }
    return view;
}

} // namespace
