/*
 * Reads distance and speed from the picture: it turns grey changes along a strip row into stroke
 * marks, adds marks up to kilometres, and converts a radius into a speed. FindKmMarks comes first;
 * its marks go either to CountKm, which filters them by activity code, or to ManualKm, which takes
 * them unfiltered. A separate group works on the round picture and looks for the plot area and the
 * centre by sampling rings in 3600 directions. Nothing is kept between calls, though FindKmMarks
 * and CountKm draw into the strip they are given.
 */
#include "discdistance.h"

#include "discclock.h"
#include "discimage.h"

#include <algorithm>
#include <cmath>

namespace DiscEval {

namespace {

bool Opposite(int a, int b)
{
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

// End of a stretch of equal-signed differences after k.
bool StretchEnds(const std::vector<int> &d, std::size_t k)
{
    return d[k + 1] == 0 || Opposite(d[k], d[k + 1]);
}

} // namespace

// Works in three passes over signed grey differences, where positive means darker to the right.
// The first adds up the differences of a stretch, the second finds the mean stroke amplitude, the
// third sets the marks with half that mean as threshold. On a strip narrower than 3 columns, or
// with too few rows, the marks stay 0.
void FindKmMarks(QImage &strip, const std::vector<int> &rows, std::vector<std::uint8_t> &marks,
                 int minimumAmplitude)
{
    const int w = strip.width();
    marks.assign(static_cast<std::size_t>(w) + 1, 0);
    if (w < 3 || rows.size() < static_cast<std::size_t>(w))
        return;
    const auto rowOf = [&](int i) {
        return std::clamp(rows[static_cast<std::size_t>(i)], 0, strip.height() - 1);
    };
    std::vector<int> d(static_cast<std::size_t>(w), 0);
    for (int i = 1; i <= w - 2; ++i) {
        const std::uint8_t *line = strip.constScanLine(rowOf(i));
        d[static_cast<std::size_t>(i)] = line[i] - line[i + 1];
    }
    for (int i = 1; i <= w - 2; ++i)
        strip.scanLine(rowOf(i))[i] = 255;
    // Running sums, restarted after each stretch: differences 10, 12, 0 become 10, 22, 0. The last
    // value of a stretch is thus its whole grey change, however many columns the edge is spread
    // over.
    std::vector<int> a(static_cast<std::size_t>(w), 0);
    int sum = 0;
    for (std::size_t k = 0; k + 1 < d.size(); ++k) {
        sum += d[k];
        a[k] = sum;
        if (StretchEnds(d, k))
            sum = 0;
    }
    std::copy(a.begin(), a.end() - 1, d.begin());
    int maximum = 0;
    int minimum = 255;
    // Starting with one assumed stroke of the minimum amplitude avoids a division by zero and
    // gives a threshold of 7 when no stroke is found. With strokes of 40 and 50 the mean is (15 +
    // 40 + 50) / 3 = 35, and the threshold 17.
    int count = 1;
    int total = minimumAmplitude;
    for (std::size_t k = 0; k + 1 < d.size(); ++k) {
        maximum = std::max(maximum, d[k]);
        minimum = std::min(minimum, d[k]);
        if (StretchEnds(d, k) && maximum > minimumAmplitude && minimum < -minimumAmplitude) {
            ++count;
            total += std::max(std::abs(maximum), std::abs(minimum));
            maximum = 0;
            minimum = 255;
        }
    }
    const int h = total / count / 2;
    for (std::size_t k = 0; k + 1 < d.size(); ++k) {
        maximum = std::max(maximum, d[k]);
        minimum = std::min(minimum, d[k]);
        // Both a fall and a rise beyond the threshold must have been seen since the last mark, so
        // one edge alone sets none. Both extremes then start afresh for the next stroke.
        if (StretchEnds(d, k) && maximum - h > 0 && minimum < -h) {
            marks[k] = KmMark;
            maximum = 0;
            minimum = 255;
        }
    }
}

std::vector<std::uint16_t> CountKm(QImage &strip, const std::vector<std::uint8_t> &marks,
                                   const std::vector<std::uint8_t> &codes)
{
    const int columns = Columns;
    std::vector<std::uint16_t> km(static_cast<std::size_t>(columns), 0);
    std::uint16_t counter = 0;
    for (int e = 0; e < columns; ++e) {
        if (static_cast<std::size_t>(e) < marks.size() && marks[static_cast<std::size_t>(e)] != 0) {
            // Twenty columns are 8 minutes. The search window is cut at the ends of the day, and
            // columns without a code do not count as driving.
            bool counts = e < 20 || e > columns - 21;
            for (int k = std::max(0, e - 20); !counts && k <= std::min(columns - 1, e + 20); ++k)
                counts = static_cast<std::size_t>(k) < codes.size() &&
                         codes[static_cast<std::size_t>(k)] == 0;
            if (counts) {
                counter = static_cast<std::uint16_t>(counter + KmMark);
                if (e < strip.width())
                    for (int y = 0; y < std::min(10, strip.height()); ++y)
                        strip.scanLine(y)[e] = 0;
            }
        }
        km[static_cast<std::size_t>(e)] = counter;
    }
    return km;
}

int ManualKm(const std::vector<std::uint8_t> &marks, double begin, double end)
{
    const int b = TimeToColumn(begin);
    // The range is held to one day, so no column is counted twice. An activity from 23:50 to 00:10
    // of the next day covers columns 3575 to 3625, which the remainder below maps to 3575 to 3599
    // and 0 to 25.
    const int f = std::min(TimeToColumn(end), b + Columns - 1);
    int km = 0;
    for (int k = b; k <= f; ++k) {
        const std::size_t column = static_cast<std::size_t>(k % Columns);
        if (column < marks.size())
            km += marks[column];
    }
    return km;
}

bool IsKnownDiscType(int discType)
{
    return discType == 100 || discType == 125 || discType == 140 || discType == 180;
}

// On a type 125 disc, a point 81.6 pixels outside the km line gives (81.6 + 14.4) / 1.92 = 50
// km/h. For type 180 the rounded distance picks the scale, but the speed is computed from the
// unrounded one.
std::optional<float> SpeedFromRadius(int discType, double radius, double kmLineRadius)
{
    const double x = radius - kmLineRadius;
    switch (discType) {
    case 100:
        return static_cast<float>((x + 11.0) * 0.41493776);
    case 125:
        return static_cast<float>((x + 14.4) / 1.92);
    case 140:
        return static_cast<float>((x + 21.83) / 1.7915);
    case 180: {
        // The two inner scales (5/3 below 20 pixels, 10/9 up to 36) do not join: the speed
        // falls from 33 to 22 km/h at the change. Kept as the scale is given until a real
        // 180 km/h disc confirms or corrects it.
        const long n = std::lrint(x);
        if (n >= 0 && n < 20)
            return static_cast<float>(x * 5.0 / 3.0);
        if (n >= 20 && n <= 36)
            return static_cast<float>(x * 10.0 / 9.0);
        return static_cast<float>((x + 37.0) * 0.5622715772);
    }
    default:
        return std::nullopt;
    }
}

namespace {

// White adds nothing and black adds 255 per sample, so a larger sum means a darker ring. Both
// radii are included.
std::int64_t RingDarkness(const QImage &grey, QPointF centre, int from, int to)
{
    std::int64_t sum = 0;
    for (int j = 0; j < Columns; ++j) {
        const double a = j / 10.0 * M_PI / 180.0;
        const double c = std::cos(a);
        const double s = std::sin(a);
        for (int r = from; r <= to; ++r)
            sum += 255 - std::lrint(DiscImage::SampleBilinear(grey, centre.x() + r * c,
                                                              centre.y() + r * s, 255.0));
    }
    return sum;
}

} // namespace

int FindPlotArea(const QImage &picture, QPointF centre, int r0)
{
    const QImage grey = DiscImage::ToGrey8(picture);
    const int start = r0;
    std::int64_t best = 0;
    int result = r0;
    for (int i = -8; i <= 8; ++i) {
        // 64-bit sums compared signed: a brighter ring never counts as darker.
        const std::int64_t sum = RingDarkness(grey, centre, 469 - start + i, 495 - start + i);
        if (sum > best) {
            best = sum;
            // A ring further out means a smaller start row, hence the minus: with r0 = 200 and i =
            // 3 the ring is 272 to 298 and the result 197. On equal sums the first ring tried
            // wins, and a wholly white ring area leaves r0 unchanged.
            result = start - i;
        }
    }
    return result;
}

QPointF FindPlotCentre(const QImage &picture, QPointF centre, int r0)
{
    const QImage grey = DiscImage::ToGrey8(picture);
    std::int64_t best = 0;
    QPointF result = centre;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QPointF c = centre + QPointF(dx, dy);
            std::int64_t sum = 0;
            for (int j = 0; j < Columns; ++j) {
                const double a = j / 10.0 * M_PI / 180.0;
                const auto at = [&](int r) {
                    return std::lrint(DiscImage::SampleBilinear(grey, c.x() + r * std::cos(a),
                                                                c.y() + r * std::sin(a), 255.0));
                };
                // Bright just inside the edge and dark two pixels further out gives a positive
                // contrast. Without any positive sum the centre stays where it was.
                sum += at(469 - r0) - at(471 - r0);
            }
            // Compared signed: a negative contrast never beats a positive one.
            if (sum > best) {
                best = sum;
                result = c;
            }
        }
    }
    return result;
}

// Both values are read and written. The ring search depends on the centre and the centre search on
// r0, so the second round starts from what the first one improved.
void AutoFindPlotArea(const QImage &picture, QPointF &centre, int &r0)
{
    for (int round = 0; round < 2; ++round) {
        r0 = FindPlotArea(picture, centre, r0);
        centre = FindPlotCentre(picture, centre, r0);
    }
}

std::optional<float> PendingSpeed(int discType, double radius, double kmLineRadius)
{
    if (!IsKnownDiscType(discType))
        return std::nullopt;
    // The scales do not start at 0 on the km line: type 100 gives about 4.6 km/h there, so points
    // just inside it would still get a speed. The type is checked first, so an unknown one gives
    // nothing here too.
    if (radius - kmLineRadius < 0.0)
        return 0.0F;
    return SpeedFromRadius(discType, radius, kmLineRadius);
}

} // namespace DiscEval
