#include "disccalibration.h"

#include "GR32_Transforms2.h"
#include "discimage.h"
#include "prgGR32Extension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace DiscCalibration {

namespace {

constexpr double DegToRad = M_PI / 180.0;

long Round(double v)
{
    return std::lrint(v); // halves to even
}

// Fills the ellipse inscribed in the box [x0, x1) x [y0, y1): the pixels whose centres lie in it.
void FillEllipse(QImage &image, long x0, long y0, long x1, long y1, int colour)
{
    const double cx = (x0 + x1) / 2.0;
    const double cy = (y0 + y1) / 2.0;
    const double rx = (x1 - x0) / 2.0;
    const double ry = (y1 - y0) / 2.0;
    if (rx <= 0.0 || ry <= 0.0)
        return;
    const long top = std::max(y0, 0L);
    const long bottom = std::min(y1, static_cast<long>(image.height()));
    const long left = std::max(x0, 0L);
    const long right = std::min(x1, static_cast<long>(image.width()));
    for (long y = top; y < bottom; ++y) {
        std::uint8_t *row = image.scanLine(static_cast<int>(y));
        const double ny = (y + 0.5 - cy) / ry;
        for (long x = left; x < right; ++x) {
            const double nx = (x + 0.5 - cx) / rx;
            if (nx * nx + ny * ny <= 1.0)
                row[x] = static_cast<std::uint8_t>(colour);
        }
    }
}

} // namespace

CentreFit CentreFitForLevel(int level)
{
    return level <= 180 ? CentreFit::FindCenter : CentreFit::FitCenterEdges;
}

AngleFit AngleFitForLevel(int level)
{
    return level < 120 ? AngleFit::RefineAngle : AngleFit::KeyholeSearch;
}

int BackgroundColour(int level)
{
    return level < 128 ? 0 : 255;
}

namespace {

// Whole-pixel reads of an 8-bit picture without a call per pixel; outside reads as white.
class GreyPixels
{
public:
    explicit GreyPixels(const QImage &image)
        : m_bits(image.constBits()), m_stride(image.bytesPerLine()), m_width(image.width()),
          m_height(image.height())
    {
    }

    int operator()(long x, long y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return 255;
        return m_bits[y * m_stride + x];
    }

private:
    const std::uint8_t *m_bits;
    long m_stride;
    long m_width;
    long m_height;
};

// Cosine and sine of h half degrees. The templates sample the same half degrees again and
// again while only their turn changes, so the common range is computed once.
struct HalfDegreeTable
{
    static constexpr long First = -2880;
    static constexpr long Last = 2880;
    std::vector<double> Cos;
    std::vector<double> Sin;

    HalfDegreeTable()
    {
        for (long h = First; h <= Last; ++h) {
            const double g = h / 2.0 * DegToRad;
            Cos.push_back(std::cos(g));
            Sin.push_back(std::sin(g));
        }
    }
};

std::pair<double, double> HalfDegree(long h)
{
    static const HalfDegreeTable table;
    if (h < HalfDegreeTable::First || h > HalfDegreeTable::Last) {
        const double g = h / 2.0 * DegToRad;
        return {std::cos(g), std::sin(g)};
    }
    const auto i = static_cast<std::size_t>(h - HalfDegreeTable::First);
    return {table.Cos[i], table.Sin[i]};
}

// The template's sampling points relative to its centre.
std::vector<QPointF> KeyholeOffsets(const Keyhole &k)
{
    std::vector<QPointF> points;
    points.reserve(1200);
    const double thetaDeg = k.Angle / DegToRad;
    const double big = Round(k.S) / 2.0;
    const long from = Round(-thetaDeg + 70.0);
    const long to = Round(-thetaDeg + 290.0);
    for (long h = 2 * from; h <= 2 * to; ++h) {
        const auto [c, s] = HalfDegree(h);
        points.emplace_back(c * big, s * big);
    }
    const double sx = std::cos(k.Angle) * k.P;
    const double sy = -std::sin(k.Angle) * k.P;
    const long middle = Round(-thetaDeg);
    for (long h = 2 * (middle - 70); h <= 2 * (middle + 70); ++h) {
        const auto [c, s] = HalfDegree(h);
        points.emplace_back(sx + c * 46.5, sy + s * 46.5);
    }
    for (const double sign : {1.0, -1.0}) {
        const double a = k.Angle + sign * 1.2217304764;
        const double b = k.Angle + sign * 0.3159045946;
        const QPointF p0(std::cos(a) * k.S / 2.0, -std::sin(a) * k.S / 2.0);
        const QPointF p1(std::cos(b) * (k.P + 24.0), -std::sin(b) * (k.P + 24.0));
        const long n = Round(std::hypot(p1.x() - p0.x(), p1.y() - p0.y()));
        for (long i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / n;
            points.push_back(p0 + (p1 - p0) * t);
        }
    }
    // A template never has more than 16384 samples (the bounds above give about 1200).
    if (points.size() > 16384)
        points.resize(16384);
    return points;
}

// Bilinear grey value at a sub-pixel position; outside the picture reads as white.
double GreyAt(const GreyPixels &grey, double x, double y)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const long x0 = static_cast<long>(fx);
    const long y0 = static_cast<long>(fy);
    const double ax = x - fx;
    const double ay = y - fy;
    const double top = grey(x0, y0) * (1.0 - ax) + grey(x0 + 1, y0) * ax;
    const double bottom = grey(x0, y0 + 1) * (1.0 - ax) + grey(x0 + 1, y0 + 1) * ax;
    return top * (1.0 - ay) + bottom * ay;
}

// The template's value with the picture sampled between pixels, for the sub-pixel refinement.
// All reads are non-negative, so once the sum reaches `bound` it cannot beat it any more and
// the rest is skipped.
double SmoothSumAt(const GreyPixels &grey, const std::vector<QPointF> &offsets, QPointF centre,
                   double bound)
{
    double sum = 0.0;
    for (const QPointF &o : offsets) {
        sum += GreyAt(grey, centre.x() + o.x(), centre.y() + o.y());
        if (sum >= bound)
            break;
    }
    return sum;
}

std::int64_t SumAt(const GreyPixels &grey, const std::vector<QPointF> &offsets, QPointF centre)
{
    std::int64_t sum = 0;
    for (const QPointF &o : offsets)
        sum += grey(Round(centre.x() + o.x()), Round(centre.y() + o.y()));
    return sum;
}

// The whole-pixel search of one turned template over the centres start + (dx, dy),
// |dx|, |dy| <= reach. The rounded pixel rows and columns are worked out once per shift
// instead of once per centre; a centre is given up as soon as its sum reaches the best.
void SearchShifts(const GreyPixels &grey, const std::vector<QPointF> &offsets, QPointF start,
                  int reach, std::int64_t &bestValue, QPointF &bestCentre, bool &improved)
{
    const std::size_t n = offsets.size();
    const int shifts = 2 * reach + 1;
    std::vector<long> columns(n * shifts);
    std::vector<long> rows(n * shifts);
    for (int d = -reach; d <= reach; ++d) {
        const double x = start.x() + d;
        const double y = start.y() + d;
        long *column = columns.data() + (d + reach) * n;
        long *row = rows.data() + (d + reach) * n;
        for (std::size_t i = 0; i < n; ++i) {
            column[i] = Round(x + offsets[i].x());
            row[i] = Round(y + offsets[i].y());
        }
    }
    for (int dy = -reach; dy <= reach; ++dy) {
        const long *row = rows.data() + (dy + reach) * n;
        for (int dx = -reach; dx <= reach; ++dx) {
            const long *column = columns.data() + (dx + reach) * n;
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < n && sum < bestValue; ++i)
                sum += grey(column[i], row[i]);
            if (sum < bestValue) {
                bestValue = sum;
                bestCentre = start + QPointF(dx, dy);
                improved = true;
            }
        }
    }
}

} // namespace

std::int64_t KeyholeValue(const QImage &view, const Keyhole &k)
{
    return SumAt(GreyPixels(view), KeyholeOffsets(k), k.Centre);
}

Keyhole FindBlattAngle(const QImage &view, const Keyhole &start)
{
    const GreyPixels grey(view);
    Keyhole best = start;
    std::int64_t bestValue = SumAt(grey, KeyholeOffsets(start), start.Centre);
    for (int i = -15; i <= 15; ++i) {
        Keyhole turned = start;
        turned.Angle = start.Angle + 2.0 * i * DegToRad;
        bool improved = false;
        QPointF centre;
        SearchShifts(grey, KeyholeOffsets(turned), start.Centre, 5, bestValue, centre, improved);
        if (improved) {
            best = turned;
            best.Centre = centre;
        }
    }
    const Keyhole placed = best;
    for (int i = -2; i <= 2; ++i) {
        for (int j = -3; j <= 3; ++j) {
            Keyhole k = placed;
            k.S = start.S + i;
            k.P = start.P + j;
            const std::int64_t v = SumAt(grey, KeyholeOffsets(k), k.Centre);
            if (v < bestValue) {
                bestValue = v;
                best = k;
            }
        }
    }
    const Keyhole sized = best;
    for (int i = -64; i <= 64; ++i) {
        Keyhole k = sized;
        k.Angle = sized.Angle + i / 16.0 * DegToRad;
        const std::int64_t v = SumAt(grey, KeyholeOffsets(k), k.Centre);
        if (v < bestValue) {
            bestValue = v;
            best = k;
        }
    }
    return RefineKeyhole(view, best);
}

Keyhole RefineKeyhole(const QImage &view, const Keyhole &found)
{
    // The searches above move the template in whole pixels and read whole pixels, so the
    // centre can lie up to about a pixel off; at the nose's 115 pixels that turns the template
    // by half a degree. Reading between pixels, the centre is searched again in eighths of a
    // pixel within one pixel, then the turn in sixteenths of a degree within two degrees.
    const GreyPixels grey(view);
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    Keyhole best = found;
    std::vector<QPointF> offsets = KeyholeOffsets(found);
    double bestValue = SmoothSumAt(grey, offsets, found.Centre, unbounded);
    for (int round = 0; round < 2; ++round) {
        const QPointF from = best.Centre;
        for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -8; dx <= 8; ++dx) {
                const QPointF centre = from + QPointF(dx / 8.0, dy / 8.0);
                const double v = SmoothSumAt(grey, offsets, centre, bestValue);
                if (v < bestValue) {
                    bestValue = v;
                    best.Centre = centre;
                }
            }
        }
        const Keyhole placed = best;
        for (int i = -32; i <= 32; ++i) {
            Keyhole k = placed;
            k.Angle = placed.Angle + i / 16.0 * DegToRad;
            std::vector<QPointF> turned = KeyholeOffsets(k);
            const double v = SmoothSumAt(grey, turned, k.Centre, bestValue);
            if (v < bestValue) {
                bestValue = v;
                best = k;
                offsets = std::move(turned);
            }
        }
    }
    return best;
}

QImage RotateView(const QImage &view, int colour, QPointF centre, double degrees)
{
    return DiscImage::RotateAbout(DiscImage::ToGrey8(view), centre, degrees, colour);
}

void MaskOutsideDisc(QImage &view, int colour, double radius, QPointF centre)
{
    const double limit = radius * radius;
    for (int y = 0; y < view.height(); ++y) {
        std::uint8_t *row = view.scanLine(y);
        const double dy = y - centre.y();
        for (int x = 0; x < view.width(); ++x) {
            const double dx = x - centre.x();
            if (dx * dx + dy * dy > limit)
                row[x] = static_cast<std::uint8_t>(colour);
        }
    }
}

double DarkRunAngle(const QImage &picture, QPointF centre, double radius)
{
    constexpr int directions = 3600;
    std::vector<int> means(directions);
    long long total = 0;
    for (int j = 0; j < directions; ++j) {
        const double a = j * 2.0 * M_PI / directions;
        long sum = 0;
        int count = 0;
        for (int d = static_cast<int>(radius) - 10; d <= static_cast<int>(radius) + 10; ++d) {
            const long x = Round(centre.x() + std::cos(a) * d);
            const long y = Round(centre.y() - std::sin(a) * d);
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
                continue;
            sum += picture.constScanLine(static_cast<int>(y))[x];
            ++count;
        }
        means[j] = count == 0 ? 255 : static_cast<int>(sum / count);
        total += means[j];
    }
    const int m = *std::min_element(means.begin(), means.end());
    const long t = Round((static_cast<double>(total) / directions - m) / 2.0 + m);
    double result = -1.0;
    int longest = 0;
    int run = 0;
    int start = 0;
    for (int k = 3932; k >= 0; --k) {
        if (means[k % directions] < t) {
            if (run == 0)
                start = k;
            ++run;
            continue;
        }
        if (run > longest && run >= 166.104) {
            longest = run;
            result = start * 2.0 * M_PI / directions;
        }
        run = 0;
    }
    return result;
}

void PaintSyntheticKeyhole(QImage &picture, QPointF centre, double holeRadius)
{
    const double q = holeRadius * 1000.0 / 128.0;
    const long c = Round(q * 160.0 / 1000.0);
    const long w = Round(q * 3.0 / 1000.0);
    const double f = holeRadius;
    const double g = holeRadius / 2.0;
    const double cx = centre.x();
    const double cy = centre.y();
    const auto shrink = [&](long i) { return c < 1 ? 0.0 : (f - g) / c * i; };
    for (long i = 0; i <= c; ++i) {
        const double m = shrink(i);
        FillEllipse(picture, Round(cx - f + m) + i - w, Round(cy - f + m) - w,
                    Round(cx + f - m) + i + w + 1, Round(cy + f - m) + w + 1, 255);
    }
    for (long i = 0; i <= c; ++i) {
        const double m = shrink(i);
        FillEllipse(picture, Round(cx - f + m) + i, Round(cy - f + m), Round(cx + f - m) + i + 1,
                    Round(cy + f - m) + 1, 0);
    }
}

bool AdjustImage(QImage &picture, QPointF centre, double holeRadius)
{
    const QImage grey = DiscImage::ToGrey8(picture);
    if (DarkRunAngle(grey, centre, 290.0) < 0.0)
        return false;
    // The phase ring places the gap; without a run there (a disc cut at the scan's edge, where
    // the ring leaves the picture) the "no run" answer would turn the scale by a meaningless
    // radian and move every time on the disc by hours: such a disc stays as it is.
    const double phase = DarkRunAngle(grey, centre, 700.0);
    if (phase < 0.0)
        return false;
    TPolarAngleTransformation transformation;
    transformation.SetAngle(332.316);
    transformation.SetCenter(centre);
    transformation.SetPhase(phase);
    QImage second(grey.size(), QImage::Format_Grayscale8);
    second.fill(0);
    DrawTransformed(grey, transformation, second);
    PaintSyntheticKeyhole(second, centre, holeRadius);
    picture = second;
    return true;
}

Adjustment AdjustDisc(QImage &disc)
{
    Adjustment result;
    double turn = 0.0;
    QPointF found;
    FindCenter(disc, QPointF(disc.width() / 2, disc.height() / 2), result.HoleDiameter, turn, 120,
               found);
    result.HoleCentre = found;
    result.Adjusted = AdjustImage(disc, found, result.HoleDiameter / 2.0);
    result.ScaleFactor = result.Adjusted ? AdjustedScale : 1.0;
    return result;
}

Calibration CalibrateDisc(const QImage &part, QPointF centre, double detectedAngle, int level,
                          int minDiff, bool rotate, std::optional<QPointF> spreadCentre)
{
    Calibration result;
    const QImage grey = DiscImage::ToGrey8(part);
    result.UsedCentreFit = CentreFitForLevel(level);
    result.UsedAngleFit = AngleFitForLevel(level);
    double turn = detectedAngle;
    double diameter = 186.0;
    QPointF found;
    if (spreadCentre) {
        // The painted keyhole's white border reads a little wider than the start diameter,
        // so the outline fit would pull the centre up to a pixel off the centre the picture
        // was drawn around, and the widest direction comes only in quarter degrees.
        found = *spreadCentre;
        turn = 0.0;
    } else if (result.UsedCentreFit == CentreFit::FindCenter)
        FindCenter(grey, centre, diameter, turn, 120, found);
    else
        FitCenterEdges(grey, centre, turn, minDiff, found);
    double angle = turn;
    if (result.UsedAngleFit == AngleFit::RefineAngle) {
        angle = RefineAngle(grey, found, 120, diameter - 5.0, turn);
    } else {
        const Keyhole k = FindBlattAngle(grey, {found, turn, 115.0, diameter});
        angle = k.Angle;
        found = k.Centre;
    }
    while (angle < 0.0)
        angle += 2.0 * M_PI;
    result.Centre = found;
    result.Angle = angle;
    result.HoleDiameter = diameter;
    result.Upright = grey;
    if (rotate && std::isfinite(angle)) {
        const int colour = BackgroundColour(level);
        result.Upright = RotateView(grey, colour, found, -angle / DegToRad);
        MaskOutsideDisc(result.Upright, colour, DiscRadius, found);
    }
    return result;
}

QString FingerprintFileName(int mode, int disc)
{
    return QStringLiteral("fprint%1%2.bmp").arg(mode).arg(disc);
}

QImage CutFingerprint(const QImage &part, QPointF centre)
{
    const long left = Round(centre.x() - 20.0);
    const long top = Round(centre.y() - 20.0);
    const long right = Round(centre.x() + 20.0);
    const long bottom = Round(centre.y() + 20.0);
    return DiscImage::ToGrey8(part).copy(static_cast<int>(left), static_cast<int>(top),
                                         static_cast<int>(right - left),
                                         static_cast<int>(bottom - top));
}

FingerprintMatch CalibrateFromFingerprint(const QImage &part, const QImage &fingerprint,
                                          QPointF start)
{
    const QImage stored = DiscImage::ToGrey8(fingerprint);
    FingerprintMatch result;
    result.Centre = start;
    result.BestSum = -1;
    QPointF best = start;
    for (int dx = -10; dx <= 10; ++dx) {
        for (int dy = -10; dy <= 10; ++dy) {
            const QPointF candidate = start + QPointF(dx, dy);
            const QImage cut = CutFingerprint(part, candidate);
            const int w = std::min(cut.width(), stored.width());
            const int h = std::min(cut.height(), stored.height());
            std::int64_t sum = 0;
            for (int y = 0; y < h; ++y) {
                const std::uint8_t *a = cut.constScanLine(y);
                const std::uint8_t *b = stored.constScanLine(y);
                for (int x = 0; x < w; ++x)
                    sum += std::abs(a[x] - b[x]);
            }
            if (result.BestSum < 0 || sum < result.BestSum) {
                result.BestSum = sum;
                best = candidate;
            }
        }
    }
    result.Accepted = result.BestSum >= 0 && result.BestSum < 10000;
    if (result.Accepted)
        result.Centre = best;
    return result;
}

} // namespace DiscCalibration
