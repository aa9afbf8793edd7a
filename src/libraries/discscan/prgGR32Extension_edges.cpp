// The centre fit by edges along rays and the angle fit by the dark radial line.
#include "prgGR32Extension.h"

#include "discimage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double DegToRad = M_PI / 180.0;
constexpr int Rays = 1081; // three per degree, both ends included
// Number of distinct rays, as the last of Rays repeats the first. In these indices 540 is half a
// turn and 120 is 40 degrees.
constexpr int Cycle = 1080;

int Sign(double v)
{
    return (v > 0.0) - (v < 0.0);
}

// Grey pixels read without a call per pixel; outside the picture they read as bright paper.
class Pixels
{
public:
    // Keeps a bare pointer into the image's buffer: the image must be 8-bit grey, outlive this
    // object and stay unmodified meanwhile.
    explicit Pixels(const QImage &image)
        : m_bits(image.constBits()), m_stride(image.bytesPerLine()), m_width(image.width()),
          m_height(image.height())
    {
    }

    double operator()(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return 255.0;
        return m_bits[static_cast<long>(y) * m_stride + x];
    }

private:
    const std::uint8_t *m_bits;
    long m_stride;
    int m_width;
    int m_height;
};

// Each value, in index order, becomes the mean of itself and its three neighbours on each side,
// indices taken modulo n, using the values already replaced.
void CircularMean7(std::vector<double> &v, int passes)
{
    const int n = static_cast<int>(v.size());
    for (int p = 0; p < passes; ++p) {
        for (int i = 0; i < n; ++i) {
            double sum = 0.0;
            if (i >= 3 && i + 3 < n) {
                // Away from the ends no index wraps; same terms in the same order.
                const double *w = v.data() + i - 3;
                for (int k = 0; k < 7; ++k)
                    sum += w[k];
            } else {
                // The remainder of a negative number is negative in C++, hence the added n: with
                // 1081 values, index -3 becomes 1078.
                for (int k = -3; k <= 3; ++k)
                    sum += v[static_cast<std::size_t>(((i + k) % n + n) % n)];
            }
            v[i] = sum / 7.0;
        }
    }
}

// Works from coarse to fine. Each stage smooths a copy of the values corrected so far and replaces
// those that stray beyond its limit, so gross errors are gone before the tight limits apply. A
// radius of 60 where the smoothed curve says 40 is replaced in the first stage, since 20 > 16.
void RemoveOutliers(std::vector<double> &v)
{
    struct TStage
    {
        int passes;
        double limit;
    };
    static constexpr TStage stages[] = {{50, 16.0}, {50, 4.0}, {40, 2.0}, {30, 1.0}, {20, 0.5}};
    for (const TStage &stage : stages) {
        std::vector<double> smoothed = v;
        CircularMean7(smoothed, stage.passes);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (std::abs(v[i] - smoothed[i]) > stage.limit)
                v[i] = smoothed[i];
        }
    }
}

// The first strong bend upwards of the brightness along one ray inside the window [a, b).
int EdgeRadius(const Pixels &pixel, double cx, double cy, double theta, int a, int b, int t)
{
    const int n = b - a;
    if (n < 3)
        return a;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const int sx = Sign(c);
    const int sy = Sign(s);
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double q = a + i;
        const double x = cx + q * c;
        const double y = cy + q * s;
        const int ix = static_cast<int>(std::trunc(x));
        const int iy = static_cast<int>(std::trunc(y));
        const double fx = x - ix;
        const double fy = y - iy;
        const double p = pixel(ix, iy);
        const double gx = (1.0 - fx) * p + fx * pixel(ix + sx, iy);
        const double gy = (1.0 - fy) * p + fy * pixel(ix, iy + sy);
        // Joins the horizontal and the vertical interpolation into one strength. An even area of
        // grey 100 gives about 141, so the threshold t applies to values about 1.4 times the grey
        // levels.
        v[i] = std::sqrt(gx * gx + gy * gy);
    }
    // The three-point mean treats the window as a ring and works in place: the first sample takes
    // in the last one, and the last one uses the already smoothed first.
    v[0] = (v[n - 1] + v[0] + v[1]) / 3.0;
    for (int i = 1; i <= n - 2; ++i)
        v[i] = (v[i - 1] + v[i] + v[i + 1]) / 3.0;
    v[n - 1] = (v[0] + v[n - 1] + v[n - 2]) / 3.0;
    // Values beyond the window count as 0: a ray without an edge inside the window therefore
    // ends on the window's last sample, where the brightness seems to drop to 0.
    std::vector<double> d1(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 0; i < n; ++i)
        d1[i] = (i + 1 < n ? v[i + 1] : 0.0) - v[i];
    for (int i = 0; i < n; ++i) {
        // The sign is turned, so d2 < -t means that the slope grows by more than t. Smoothed
        // values 10, 10, 10, 60 have slopes 0, 0, 50; with t = 20 the bend is met at i = 1, and a
        // + 1 is returned.
        const double d2 = -(d1[i + 1] - d1[i]);
        if (d2 < -t)
            return a + i;
    }
    return a;
}

// Averages up to seven hole diameters at right angles to the turn; 270 rays are 90 degrees. The
// starting value 176 counts as one measurement, so a result exists even when no diameter lies
// between 170 and 184. Seven diameters of 180 give (176 + 1260) / 8 = 179.5.
double MeanDiameter(const std::vector<double> &radius, double turn)
{
    const long c = std::lrint(turn / DegToRad * 3.0) + 270;
    double total = 176.0;
    int count = 1;
    for (long i = c - 3; i <= c + 3; ++i) {
        // Turns may be negative or exceed a full circle; this brings the index into 0 to 1079.
        const long k = ((i % Cycle) + Cycle) % Cycle;
        const double s = radius[k] + radius[(k + 540) % Cycle];
        if (s > 170.0 && s < 184.0) {
            total += s;
            ++count;
        }
    }
    return total / count;
}

} // namespace

void FitCenterEdges(const QImage &bitmap, QPointF start, double &turn, int minDiff,
                    QPointF &refined, const FitProgress &progress)
{
    const QImage grey = DiscImage::ToGrey8(bitmap);
    double cx = start.x();
    double cy = start.y();
    refined = start;
    int lo = 0;
    int hi = 270;
    std::vector<double> radius(Rays);
    const Pixels pixels(grey);
    for (int iteration = 1; iteration <= 4; ++iteration) {
        // The first round searches nearly the whole range. Later rounds stay within 20 pixels of
        // the radii found before: 80 to 95 gives the window 60 to 114, as b itself is excluded.
        const int a = std::max(lo - 20, 0);
        const int b = std::min(hi + 20, 269);
        for (int i = 0; i < Rays; ++i)
            radius[i] = EdgeRadius(pixels, cx, cy, i / 3.0 * DegToRad, a, b, minDiff);
        // Outliers must go before the smoothing, which would otherwise spread them over their
        // neighbours.
        RemoveOutliers(radius);
        CircularMean7(radius, 30);
        const auto [minR, maxR] = std::minmax_element(radius.begin(), radius.end());
        lo = static_cast<int>(std::lrint(*minR));
        hi = static_cast<int>(std::lrint(*maxR));
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int i = 0; i < Rays; ++i) {
            const double theta = i / 3.0 * DegToRad;
            minX = std::min(minX, radius[i] * std::cos(theta));
            maxX = std::max(maxX, radius[i] * std::cos(theta));
            minY = std::min(minY, radius[i] * std::sin(theta));
            maxY = std::max(maxY, radius[i] * std::sin(theta));
        }
        if (iteration >= 2) {
            double best = 0.0;
            for (int i = 0; i < Cycle; ++i) {
                const int j = (i + 540) % Cycle;
                const int i2 = (i + 120) % Cycle;
                const int j2 = (j + 120) % Cycle;
                const double sum = radius[i] + radius[j];
                // Looks for the longest diameter and decides which of its two ends is meant: the
                // one whose radius changes more over the next 40 degrees. Without such a ray, turn
                // keeps its earlier value.
                if (sum > best &&
                    std::abs(radius[i] - radius[i2]) > std::abs(radius[j] - radius[j2])) {
                    turn = i / 3.0 * DegToRad;
                    best = sum;
                }
            }
        }
        double dx = 0.0;
        double dy = 0.0;
        if (iteration == 1) {
            // Moves to the middle of the outline's bounding box: extents of -80 and 100 shift the
            // centre by 10.
            dx = (minX + maxX) / 2.0;
            dy = (minY + maxY) / 2.0;
        } else if (iteration == 2) {
            // A fixed step of 40 pixels against the direction just found; the third round measures
            // the outline afresh from there.
            dx = -40.0 * std::cos(turn);
            dy = -40.0 * std::sin(turn);
        } else {
            // Rounds three and four move away from the nearest edge point until it lies half a
            // diameter off: d = 176 and a shortest radius of 83 give 5 pixels.
            const double d = MeanDiameter(radius, turn);
            int p = 0;
            for (int i = 1; i < Cycle; ++i) {
                if (radius[i] < radius[p])
                    p = i;
            }
            const double theta = p / 3.0 * DegToRad + M_PI;
            dx = (d / 2.0 - radius[p]) * std::cos(theta);
            dy = (d / 2.0 - radius[p]) * std::sin(theta);
        }
        // Moves are whole pixels, so a fraction in the start position is carried through to the
        // result.
        cx += std::lrint(dx);
        cy += std::lrint(dy);
        // An empty std::function throws when called, and the parameter is empty by default.
        if (progress)
            progress(QPointF(cx, cy), -turn);
    }
    refined = QPointF(cx, cy);
    // Inside the loop the angle follows the picture, clockwise; callers get it counter-clockwise.
    turn = -turn;
}

double RefineAngle(const QImage &bitmap, QPointF centre, int threshold, double size, double turn)
{
    const QImage grey = DiscImage::ToGrey8(bitmap);
    const long j0 = std::lrint(size / 2.0);
    const double sinT = std::sin(turn);
    const double cosT = std::cos(turn);
    int bestRun = 0;
    double bestAlpha = 0.0;
    int bestL = 0;
    long bestEnd = 0;
    for (int l = -10; l <= 10; ++l) {
        // The offset (sinT, cosT) is perpendicular to the line's expected direction, so l tries 21
        // parallel lines one pixel apart.
        const double sx = centre.x() + l * sinT;
        const double sy = centre.y() + l * cosT;
        for (int v = -50; v <= 50; ++v) {
            // Tries 5 degrees to either side in tenths of a degree. Adding M_PI points to the side
            // opposite the turn, and the turn is subtracted because rows grow downwards.
            const double alpha = v / 10.0 * DegToRad;
            const double dir = alpha + M_PI - turn;
            const double c = std::cos(dir);
            const double s = std::sin(dir);
            int run = 0;
            bool previousDark = false;
            for (long j = j0; j <= j0 + 200; ++j) {
                const bool dark =
                    DiscImage::SampleBilinear(grey, sx + j * c, sy + j * s) <= threshold;
                // The first sample only sets previousDark, because a run counts pairs: 82 dark
                // samples in a row make 81 pairs, the least that passes the check against 80.
                if (j > j0) {
                    if (previousDark && dark) {
                        ++run;
                    } else {
                        if (run > bestRun) {
                            bestRun = run;
                            bestAlpha = alpha;
                            bestL = l;
                            // The sample that ended the run is not dark, so the line ends one
                            // before it.
                            bestEnd = j - 1;
                        }
                        run = 0;
                    }
                }
                previousDark = dark;
            }
        }
    }
    if (bestRun <= 80)
        return turn;
    // The second search weighs darkness instead of counting pairs, close around the first result:
    // 2 pixels and 2 degrees to either side.
    double bestSum = 0.0;
    double bestBeta = 0.0;
    for (int l = bestL - 2; l <= bestL + 2; ++l) {
        const double sx = centre.x() + l * sinT;
        const double sy = centre.y() + l * cosT;
        for (int v = -20; v <= 20; ++v) {
            const double beta = v / 10.0 * DegToRad;
            const double dir = beta + M_PI - (turn - bestAlpha);
            const double c = std::cos(dir);
            const double s = std::sin(dir);
            double sum = 0.0;
            // Every candidate sums the same bestRun + 1 samples, which keeps the sums comparable.
            // With bestEnd = 300 and bestRun = 100 these are 200 to 300.
            for (long j = bestEnd - bestRun; j <= bestEnd; ++j)
                sum += 255.0 - DiscImage::SampleBilinear(grey, sx + j * c, sy + j * s);
            if (sum > bestSum) {
                bestSum = sum;
                bestBeta = beta;
            }
        }
    }
    // Both deviations were added to a direction holding -turn, so they come off the turn: in
    // degrees, 30 with 1.2 and -0.3 gives 29.1.
    return turn - (bestAlpha + bestBeta);
}
