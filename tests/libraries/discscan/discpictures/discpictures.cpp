/*
 * Draws synthetic grey pictures of round paper discs on a dark or light lid, from a scene that
 * lists the discs with their centres, turns and markings. Draw() is the common path: it paints the
 * discs in order with an antialiasing painter, reduces the canvas to one byte per pixel, blurs it
 * and adds noise last. The other public functions fill in a scene and return the result whole, cut
 * to the type label or reduced 1:10. Equal arguments give equal pictures, because the noise
 * depends only on the seed.
 */
#include "discpictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace DiscPictures {

namespace {

QColor Grey(int v)
{
    return QColor(v, v, v);
}

// Segments a..g of the seven-segment digits.
constexpr unsigned char Segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Each character has a slot 34 pixels wide holding a digit of 22 x 32. Characters that are not
// digits draw nothing but keep their slot. The points a to f run from top left to bottom right in
// pairs: digit 1 is 0x06, so bits 0x02 and 0x04 draw b-d and d-f, the right-hand side.
void DrawDigits(QPainter &p, const QString &text, QPointF origin)
{
    p.setPen(QPen(Grey(45), 5.0, Qt::SolidLine, Qt::FlatCap));
    const double w = 22.0;
    const double h = 32.0;
    for (int i = 0; i < text.size(); ++i) {
        const int digit = text[i].digitValue();
        if (digit < 0)
            continue;
        const double x = origin.x() + 8.0 + i * 34.0;
        const double y = origin.y() + 6.0;
        const QPointF a(x, y), b(x + w, y), c(x, y + h / 2), d(x + w, y + h / 2), e(x, y + h),
            f(x + w, y + h);
        const unsigned char s = Segments[digit];
        if (s & 0x01)
            p.drawLine(a, b);
        if (s & 0x02)
            p.drawLine(b, d);
        if (s & 0x04)
            p.drawLine(d, f);
        if (s & 0x08)
            p.drawLine(e, f);
        if (s & 0x10)
            p.drawLine(c, e);
        if (s & 0x20)
            p.drawLine(a, c);
        if (s & 0x40)
            p.drawLine(c, d);
    }
}

// The wedge joins the round hole to the nose circle with straight edges. Its outer corners, at
// radius 139 and 18.1 degrees, lie at about (132.1, 43.2), which is 46.5 from the nose's centre
// and so on its rim. The parts are united into one outline because DrawDisc() also strokes it;
// separate shapes would show lines inside the hole.
QPainterPath Keyhole()
{
    QPainterPath path;
    const double r = HoleDiameter / 2.0;
    path.addEllipse(QPointF(0, 0), r, r);
    QPainterPath nose;
    nose.addEllipse(QPointF(115.0, 0), 46.5, 46.5);
    const double a70 = 70.0 * M_PI / 180.0;
    const double a18 = 18.1 * M_PI / 180.0;
    QPolygonF edges;
    edges << QPointF(r * std::cos(a70), -r * std::sin(a70))
          << QPointF(139.0 * std::cos(a18), -139.0 * std::sin(a18))
          << QPointF(139.0 * std::cos(a18), 139.0 * std::sin(a18))
          << QPointF(r * std::cos(a70), r * std::sin(a70));
    QPainterPath wedge;
    wedge.addPolygon(edges);
    wedge.closeSubpath();
    return path.united(nose).united(wedge).simplified();
}

// The outer arc runs forward and the inner one back, so the outline goes once round the ring
// sector without crossing itself. Angles follow Qt's arcs: degrees from three o'clock,
// counter-clockwise.
QPainterPath Sector(double r0, double r1, double fromDeg, double spanDeg)
{
    QPainterPath path;
    path.arcMoveTo(QRectF(-r1, -r1, 2 * r1, 2 * r1), fromDeg);
    path.arcTo(QRectF(-r1, -r1, 2 * r1, 2 * r1), fromDeg, spanDeg);
    path.arcTo(QRectF(-r0, -r0, 2 * r0, 2 * r0), fromDeg + spanDeg, -spanDeg);
    path.closeSubpath();
    return path;
}

// One disc in its own frame: centre at the origin, nose along +x, y downwards.
void DrawDisc(QPainter &p, const Disc &disc, bool darkLid)
{
    const int lid = darkLid ? DarkLid : LightLid;
    // Several discs share one painter, so its state is saved here and restored at the end;
    // otherwise the next disc would be placed in this one's frame.
    p.save();
    p.translate(disc.Centre + QPointF(0.5, 0.5)); // pixel centres lie on integer coordinates
    // QPainter turns clockwise for positive angles, so the minus sign makes TurnDegrees count
    // counter-clockwise on the picture.
    p.rotate(-disc.TurnDegrees);
    p.setPen(QPen(Grey(150), 3.0));
    p.setBrush(Grey(Paper));
    // Half of the 3 pixel pen lies outside the ellipse, so the disc reaches to radius 724.5 + 1.5
    // = 726.
    p.drawEllipse(QPointF(0, 0), 724.5, 724.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Grey(150), 2.0));
    for (const double r : {380.0, 470.0, 560.0, 650.0})
        p.drawEllipse(QPointF(0, 0), r, r);
    p.setPen(QPen(Grey(120), 3.0));
    for (int hour = 0; hour < 24; ++hour) {
        const double a = hour * 15.0 * M_PI / 180.0;
        p.drawLine(QPointF(650 * std::cos(a), 650 * std::sin(a)),
                   QPointF(700 * std::cos(a), 700 * std::sin(a)));
    }
    // The printed dark field of the scale's gap (27.684 degrees) at the two test rings, centred
    // opposite the nose: spreading the rest of the scale over the full turn then keeps the
    // nose where it is.
    const double gap = 360.0 - 332.316;
    p.setPen(Qt::NoPen);
    p.setBrush(Grey(90));
    if (disc.ScaleGap) {
        // The gap is centred on 180 degrees: it starts at 180 - 13.842 = 166.158 and ends at
        // 193.842.
        p.drawPath(Sector(272.0, 308.0, 180.0 - gap / 2.0, gap));
        p.drawPath(Sector(688.0, 712.0, 180.0 - gap / 2.0, gap));
    }
    if (disc.Traces) {
        p.setBrush(Grey(60));
        for (double from = 0.0; from < 360.0; from += ActivityPeriodDegrees)
            p.drawPath(Sector(400.0, 450.0, from, ActivityBlockDegrees));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Grey(70), 2.0));
        QPolygonF zigzag;
        // 120 steps of 3 degrees make a full turn, and as 120 is even the last point has radius
        // 485 like the first, so the line closes.
        for (int i = 0; i <= 120; ++i) {
            const double a = i * 3.0 * M_PI / 180.0;
            const double r = i % 2 == 0 ? 485.0 : 540.0;
            zigzag << QPointF(r * std::cos(a), -r * std::sin(a));
        }
        p.drawPolyline(zigzag);
        QPolygonF speed;
        for (int i = 0; i <= 720; ++i) {
            const double a = i * 0.5 * M_PI / 180.0;
            // Whole multiples of the angle make the curve meet itself after a turn. The radius
            // stays within 600 plus or minus 45, between the printed rings at 560 and 650 but for
            // the lowest 5 pixels.
            const double r = 600.0 + 35.0 * std::sin(3.0 * a) + 10.0 * std::sin(11.0 * a);
            speed << QPointF(r * std::cos(a), -r * std::sin(a));
        }
        p.drawPolyline(speed);
    }
    if (!disc.Activity.empty()) {
        p.setBrush(Qt::NoBrush);
        // The gap type's trace is drawn at 1 / 1.45 of the radial scale, its line too.
        const double line = disc.GapScale ? 2.0 / GapBandFactor : 2.0;
        p.setPen(QPen(Grey(40), line));
        // Moving the circle out by half the pen width puts the inner edge of the line exactly on
        // TraceRadius, where the bands start too.
        p.drawEllipse(QPointF(0, 0), disc.TraceRadius + line / 2.0, disc.TraceRadius + line / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(Grey(40));
        const double squeeze = disc.GapScale ? GapScaleDegrees / 360.0 : 1.0;
        const double lower = disc.GapScale ? 1.0 / GapBandFactor : 1.0;
        for (const TraceBand &stretch : disc.Activity) {
            const TraceBand band{stretch.FromDegrees * squeeze, stretch.ToDegrees * squeeze,
                                 stretch.Height * lower};
            // Clockwise on the picture (y downwards), in steps of a tenth of a degree.
            QPolygonF sector;
            // At least one step is taken, so a stretch of no width does not divide by zero below.
            // A stretch of 12 degrees gets 120 steps.
            const int steps =
                std::max(1, static_cast<int>((band.ToDegrees - band.FromDegrees) * 10.0));
            for (const double r : {disc.TraceRadius, disc.TraceRadius + band.Height + 1.0}) {
                for (int i = 0; i <= steps; ++i) {
                    // The inner edge runs forward and the outer one backward, which keeps the
                    // polygon from crossing itself. The comparison is exact because the first r is
                    // a copy of TraceRadius.
                    const double k = r == disc.TraceRadius ? i : steps - i;
                    const double a =
                        (band.FromDegrees + (band.ToDegrees - band.FromDegrees) * k / steps) *
                        M_PI / 180.0;
                    sector << QPointF(r * std::cos(a), r * std::sin(a));
                }
            }
            p.drawPolygon(sector);
        }
    }
    DrawDigits(p, disc.Type, QPointF(135.0, 55.0));
    // The radial line opposite the nose.
    p.setPen(QPen(Grey(30), 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-100.0, 0.0), QPointF(-330.0, 0.0));
    // The hole shows the lid; on a light lid the paper's cut edge casts a shadow onto the lid,
    // dark along the edge with a lighter fringe.
    const QPainterPath hole = Keyhole();
    p.setPen(Qt::NoPen);
    p.setBrush(Grey(lid));
    p.drawPath(hole);
    if (!darkLid) {
        p.setBrush(Qt::NoBrush);
        // The wide pen goes first and the narrow dark one over it, which leaves a lighter fringe
        // of (14 - 5) / 2 = 4.5 pixels on each side.
        p.setPen(QPen(Grey(150), 14.0));
        p.drawPath(hole);
        p.setPen(QPen(Grey(60), 5.0));
        p.drawPath(hole);
    }
    p.restore();
}

// A [1 2 1] / 4 blur along rows and columns, rounded.
void Blur(QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    // Each row or column is copied before it is overwritten, as the left or upper neighbour would
    // otherwise already be blurred. Adding 2 rounds the quarter: 200, 200, 30 gives 632 / 4 = 158.
    // The outermost pixels of each line have only one neighbour and are left as they are in that
    // pass.
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
    for (int y = 0; y < h; ++y) {
        std::uint8_t *row = image.scanLine(y);
        for (int x = 0; x < w; ++x)
            line[x] = row[x];
        for (int x = 1; x + 1 < w; ++x)
            row[x] = static_cast<std::uint8_t>((line[x - 1] + 2 * line[x] + line[x + 1] + 2) / 4);
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            line[y] = image.constScanLine(y)[x];
        for (int y = 1; y + 1 < h; ++y)
            image.scanLine(y)[x] =
                static_cast<std::uint8_t>((line[y - 1] + 2 * line[y] + line[y + 1] + 2) / 4);
    }
}

// Gaussian noise by the Box-Muller method on a fixed generator, the same on every library.
void AddNoise(QImage &image, double sigma, unsigned seed)
{
    if (sigma <= 0.0)
        return;
    std::mt19937 random(seed);
    // The generator gives 32 bits; adding a half keeps the result strictly between 0 and 1, so the
    // logarithm below never gets a zero.
    const auto uniform = [&random] { return (random() + 0.5) / 4294967296.0; };
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t *row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const double n =
                std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * M_PI * uniform()) * sigma;
            row[x] = static_cast<std::uint8_t>(
                std::clamp(static_cast<int>(std::lround(row[x] + n)), 0, 255));
        }
    }
}

} // namespace

QImage Draw(const Scene &scene)
{
    QImage canvas(scene.Size, QImage::Format_RGB32);
    canvas.fill(Grey(scene.DarkLid ? DarkLid : LightLid));
    {
        // The painter lives in its own block because it must have finished before the canvas is
        // read.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        for (const Disc &disc : scene.Discs)
            DrawDisc(p, disc, scene.DarkLid);
    }
    QImage grey(scene.Size, QImage::Format_Grayscale8);
    for (int y = 0; y < canvas.height(); ++y) {
        // The canvas is painted only in colours with equal channels, so red alone is the grey
        // value.
        const auto *src = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        std::uint8_t *dst = grey.scanLine(y);
        for (int x = 0; x < canvas.width(); ++x)
            dst[x] = static_cast<std::uint8_t>(qRed(src[x]));
    }
    // Noise comes after the blur, which would otherwise smooth it and make it weaker than
    // scene.Noise says.
    for (int i = 0; i < scene.BlurPasses; ++i)
        Blur(grey);
    AddNoise(grey, scene.Noise, scene.Seed);
    return grey;
}

QImage DiscPicture(bool darkLid, QPointF centre, double turnDegrees, unsigned seed,
                   const QString &type)
{
    Scene scene;
    scene.DarkLid = darkLid;
    scene.Seed = seed;
    // The values are matched to the members of Disc by position, so a change of their order there
    // has to be followed in each such list here.
    scene.Discs.push_back({centre, turnDegrees, type, true, {}, 359.0});
    return Draw(scene);
}

std::vector<QPointF> A4Centres(int count)
{
    const std::vector<QPointF> all{{764.0, 736.0}, {1800.0, 1750.0}, {768.0, 2778.0}};
    // The count is limited to 0 to 3, so 5 gives three centres and -1 none. A4Scan() relies on
    // this, as its tables of turns and types have three entries.
    return {all.begin(), all.begin() + std::clamp(count, 0, 3)};
}

QImage A4Scan(bool darkLid, int discCount, unsigned seed)
{
    Scene scene;
    scene.Size = QSize(A4Width, A4Height);
    scene.DarkLid = darkLid;
    scene.Seed = seed;
    const double turns[] = {20.0, 140.0, 260.0};
    const QString types[] = {QStringLiteral("125"), QStringLiteral("100"), QStringLiteral("180")};
    const std::vector<QPointF> centres = A4Centres(discCount);
    for (std::size_t i = 0; i < centres.size(); ++i)
        scene.Discs.push_back({centres[i], turns[i], types[i], true, {}, 359.0});
    return Draw(scene);
}

QImage TypeLabel(const QString &type, unsigned seed)
{
    const QImage disc = DiscPicture(true, QPointF(726.0, 726.0), 0.0, seed, type);
    // The disc is not turned, so the label lies at the offset (135, 55) that DrawDisc() passes to
    // DrawDigits(); both places must change together. Three digits end 98 pixels right of it and
    // 38 below, which with half the pen width fits into 110 x 45.
    return disc.copy(726 + 135, 726 + 55, 110, 45);
}

namespace {

// A disc reduced 1:10 and cut around its centre.
QImage Reduced(bool darkLid, QSize size)
{
    // Noise is switched off, so the reduced picture needs no seed and is the same on each call.
    Scene scene;
    scene.Size = QSize(1600, 1600);
    scene.DarkLid = darkLid;
    scene.Noise = 0.0;
    scene.Discs.push_back({QPointF(800.0, 800.0), 0.0, QStringLiteral("125"), true, {}, 359.0});
    const QImage big = Draw(scene);
    QImage small(160, 160, QImage::Format_Grayscale8);
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 160; ++x) {
            int sum = 0;
            for (int r = 0; r < 10; ++r) {
                const std::uint8_t *row = big.constScanLine(y * 10 + r) + x * 10;
                for (int c = 0; c < 10; ++c)
                    sum += row[c];
            }
            // Each pixel is the rounded mean of a block of 10 x 10; the 50 is half of the divisor.
            small.scanLine(y)[x] = static_cast<std::uint8_t>((sum + 50) / 100);
        }
    }
    // The disc covers 800 - 726 = 74 to 1526 in the large picture, about 7 to 152 here. A cut of
    // 149 x 148 starts at (6, 6) and so keeps the whole disc with a narrow rim of lid.
    return small.copy(80 - size.width() / 2, 80 - size.height() / 2, size.width(), size.height());
}

} // namespace

QImage SampleB10()
{
    return Reduced(true, QSize(149, 148));
}

QImage SampleW10()
{
    return Reduced(false, QSize(147, 147));
}

// Unlike the samples above, this picture keeps its full size, and the fourth value of its disc is
// false.
QImage Vorlage()
{
    Scene scene;
    scene.Size = QSize(1600, 1600);
    scene.DarkLid = true;
    scene.Noise = 0.0;
    scene.Discs.push_back({QPointF(800.0, 800.0), 0.0, QStringLiteral("125"), false, {}, 359.0});
    return Draw(scene);
}

} // namespace DiscPictures
