// Disc finding on dark scans and the centre fit by the outline of the centre hole.
#include "prgGR32Extension.h"

#include "discimage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double DegToRad = M_PI / 180.0;

// Grey at the nearest pixel; outside the picture it reads as bright paper.
int NearestGrey(const QImage &image, double x, double y)
{
    const long ix = std::lrint(x);
    const long iy = std::lrint(y);
    if (ix < 0 || iy < 0 || ix >= image.width() || iy >= image.height())
        return 255;
    return image.constScanLine(static_cast<int>(iy))[ix];
}

// Window minimum and mean of 41 values centred on v[i].
void Window41(const float *v, std::ptrdiff_t stride, float &minimum, float &mean)
{
    // The caller must keep 20 readable elements on both sides of v, which is why the search loops
    // stay 25 pixels away from the borders.
    float m = v[-20 * stride];
    float sum = 0.0f;
    for (int k = -20; k <= 20; ++k) {
        const float value = v[k * stride];
        m = std::min(m, value);
        sum += value;
    }
    minimum = m;
    mean = sum / 41.0f;
}

} // namespace

bool FindDiscCentres(const QImage &scan, std::vector<DiscCut> &list, int cropSize, int threshold,
                     QString *errorText)
{
    constexpr int scale = 7;
    if (scan.width() > DiscImage::MaxSide || scan.height() > DiscImage::MaxSide) {
        if (errorText)
            *errorText = QStringLiteral("scan of %1 x %2 pixels is larger than %3 x %3")
                             .arg(scan.width())
                             .arg(scan.height())
                             .arg(DiscImage::MaxSide);
        return false;
    }
    const QImage grey = DiscImage::ToGrey8(scan);
    QImage small;
    Downscale(grey, small, scale);
    const int w = small.width();
    const int h = small.height();
    // The loops from 25 to size - 26 need at least 51 pixels. Leaving here also ensures that
    // ToneList has seen pixels, so tones.front() below exists.
    if (w < 51 || h < 51)
        return true; // no window of the passes fits
    const std::vector<ToneEntry> tones = ToneList(small);
    const int a = DominantTone(small, 0, 0, 20, 20);
    const bool dark = tones.front().Value <= 170;
    std::vector<float> rows(static_cast<std::size_t>(w) * h);
    std::vector<float> columns(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *line = small.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const int v = line[x];
            // On a dark scan, tones within 29 of the first listed tone, or below it, are
            // background: with 20 that is everything under 50. Otherwise the tone of the top left
            // corner decides: with a = 240 the limit is 45 / 2 = 22, so 219 to 255 is background.
            const bool background =
                dark ? v - tones.front().Value < 30 : std::abs(v - a) < (285 - a) / 2;
            const float value = background ? 5.0f : static_cast<float>(v);
            rows[static_cast<std::size_t>(y) * w + x] = value;
            // Stored column after column, so that a column is contiguous and SmoothRunning7 and
            // Window41 can run along it like along a row.
            columns[static_cast<std::size_t>(x) * h + y] = value;
        }
    }
    for (int x = 0; x < w; ++x)
        SmoothRunning7(&columns[static_cast<std::size_t>(x) * h], h, 10);
    for (int y = 0; y < h; ++y)
        SmoothRunning7(&rows[static_cast<std::size_t>(y) * w], w, 10);

    // Collects the evidence of both directions per pixel: the row pass adds 1, the column pass 16.
    std::vector<int> votes(static_cast<std::size_t>(w) * h, 0);
    for (int y = 25; y <= h - 26; ++y) {
        for (int x = 25; x <= w - 26; ++x) {
            const float *v = &rows[static_cast<std::size_t>(y) * w + x];
            float m = 0.0f;
            float mean = 0.0f;
            Window41(v, 1, m, mean);
            // A candidate is the lowest point of its window, dark enough and clearly below the
            // window's mean; the last condition rejects flat areas. Comparing floats exactly is
            // fine here because m is copied from one of the window's values, and *v is among them.
            if (m < threshold && mean > m + 25.0f && *v == m) {
                votes[static_cast<std::size_t>(y) * w + x] += 1;
                // The right neighbour gets a vote too, so a column minimum one pixel beside the
                // row minimum still meets it.
                votes[static_cast<std::size_t>(y) * w + x + 1] += 1;
            }
        }
    }
    std::vector<QPoint> centres;
    for (int y = 25; y <= h - 26; ++y) {
        for (int x = 25; x <= w - 26; ++x) {
            const float *v = &columns[static_cast<std::size_t>(x) * h + y];
            float m = 0.0f;
            float mean = 0.0f;
            Window41(v, 1, m, mean);
            if (!(m < threshold && mean > m + 30.0f && *v == m))
                continue;
            int &counter = votes[static_cast<std::size_t>(y) * w + x];
            counter += 16;
            // A column minimum alone gives 16; reaching 17 needs at least one row vote at the same
            // pixel.
            if (counter < 17)
                continue;
            // Neighbouring hits belong to one hole: a hit less than 120 reduced pixels (840 scan
            // pixels) away on both axes from an accepted centre is dropped. The first hit from the
            // top, then from the left, stays.
            const bool known = std::any_of(centres.begin(), centres.end(), [x, y](QPoint c) {
                return std::abs(c.x() - x) < 120 && std::abs(c.y() - y) < 120;
            });
            if (!known)
                centres.emplace_back(x, y);
        }
    }
    for (const QPoint c : centres) {
        // Clipping moves the centre out of the middle of the cut: with cropSize 1000 and c.x() =
        // 50 the cut would run from -150 to 849 and is kept as 0 to 849. Centre stays in scan
        // pixels, so subtract Area's top left corner to find it in Image.
        const int left = std::max(scale * c.x() - cropSize / 2, 0);
        const int top = std::max(scale * c.y() - cropSize / 2, 0);
        const int right = std::min(scale * c.x() - cropSize / 2 + cropSize - 1, grey.width() - 1);
        const int bottom = std::min(scale * c.y() - cropSize / 2 + cropSize - 1, grey.height() - 1);
        DiscCut cut;
        cut.Position = static_cast<int>(list.size());
        cut.Centre = QPoint(scale * c.x(), scale * c.y());
        cut.Area = QRect(QPoint(left, top), QPoint(right, bottom));
        cut.Image = grey.copy(cut.Area);
        list.push_back(std::move(cut));
    }
    return true;
}

void FindCenter(const QImage &bitmap, QPointF start, double &diameter, double &turn, int threshold,
                QPointF &refined)
{
    constexpr int rays = 1441;
    constexpr int length = 200;
    const QImage grey = DiscImage::ToGrey8(bitmap);
    double r0 = diameter / 2.0;
    double cx = start.x();
    double cy = start.y();
    refined = start;
    std::vector<float> radius(rays);
    std::vector<float> turned(rays);
    std::vector<double> cosines(rays);
    std::vector<double> sines(rays);
    // Rays are a quarter degree apart, and ray 1440 repeats ray 0. Index sums therefore wrap by
    // 1440, not by the number of rays.
    for (int a = 0; a < rays; ++a) {
        cosines[a] = std::cos(a / 4.0 * DegToRad);
        sines[a] = std::sin(a / 4.0 * DegToRad);
    }
    int p[length + 2];
    int d[length + 1];
    for (int iteration = 1; iteration <= 5; ++iteration) {
        for (int a = 0; a < rays; ++a) {
            for (int k = 0; k <= length; ++k)
                p[k] = NearestGrey(grey, cx + k * cosines[a], cy + k * sines[a]);
            for (int k = 0; k < length; ++k)
                d[k] = p[k + 1] - p[k];
            // Cancels steps that undo each other, such as a speck's +40 followed by -39, so that
            // they do not pass for the hole's edge. The next loop does the same for changes spread
            // over four steps.
            for (int k = 1; k < length; ++k) {
                if (std::abs(d[k] + d[k - 1]) < 2) {
                    d[k] = 0;
                    d[k - 1] = 0;
                }
            }
            for (int k = 3; k < length; ++k) {
                if (d[k] != 0 && std::abs(d[k] + d[k - 1] + d[k - 2] + d[k - 3]) < 5) {
                    d[k] = d[k - 1] = d[k - 2] = d[k - 3] = 0;
                }
            }
            // Rebuilds the profile from the remaining steps, starting at the unchanged p[0]. It
            // must run upwards, as each value builds on the one before.
            for (int k = 0; k < length; ++k)
                p[k + 1] = p[k] + d[k];
            int found = p[0];
            for (int k = 0; k < length; ++k) {
                // Two neighbouring samples must be bright; the radius is the index of the first.
                if (p[k] > threshold && p[k + 1] > threshold) {
                    found = k;
                    break;
                }
            }
            radius[a] = static_cast<float>(found);
        }
        SmoothRunning7(radius.data(), rays, 100);
        // The same outline begun 90 degrees later, so that a widest direction near ray 0 lies away
        // from the ends, which the smoothing leaves out. Index 1200 reads ray 1560 - 1440 = 120;
        // thetaQ adds the 90 degrees back, giving 390, the same direction as 30.
        for (int i = 0; i < rays; ++i) {
            int j = i + 360;
            if (j > 1440)
                j -= 1440;
            turned[i] = radius[j];
        }
        SmoothRunning7(turned.data(), rays, 50);
        int iMin = 5;
        int iMax = 5;
        for (int i = 5; i <= 1435; ++i) {
            if (radius[i] < radius[iMin])
                iMin = i;
            if (turned[i] > turned[iMax])
                iMax = i;
        }
        const double rMin = radius[iMin];
        const double thetaMin = iMin / 4.0 * DegToRad;
        const double qMax = turned[iMax];
        const double thetaQ = (iMax / 4.0 + 90.0) * DegToRad;
        // Picture rows grow downwards, so ray angles run clockwise; the sign change makes the turn
        // counter-clockwise.
        turn = -thetaQ;
        int opposite = iMin + 720;
        if (opposite > 1440)
            opposite -= 1440;
        const double across = radius[iMin] + radius[opposite];
        // The measured width replaces the expected diameter only when plausible: 92 + 94 = 186
        // sets r0 to 93, while 175 leaves it as it was.
        if (across > 180.0 && across < 190.0)
            r0 = across / 2.0;
        diameter = 2.0 * r0;
        // The shortest ray shows the side the centre is too close to. With r0 = 93 and rMin = 88
        // the centre moves 5 pixels away from that side. A shift below one pixel, negative ones
        // included, is still applied and then ends the loop.
        if (rMin > 0.0 && rMin < 10000.0) {
            const double shift = r0 - rMin;
            cx -= shift * std::cos(thetaMin);
            cy -= shift * std::sin(thetaMin);
            if (shift < 1.0)
                break;
        }
        // If the widest radius is still short of 161 after four rounds, the centre moves away from
        // that direction by half the shortfall, 3 pixels for 155. The fifth round then measures
        // again from there.
        if (iteration == 4 && qMax < 161.0) {
            cx -= (161.0 - qMax) / 2.0 * std::cos(thetaQ);
            cy -= (161.0 - qMax) / 2.0 * std::sin(thetaQ);
        }
    }
    refined = QPointF(cx, cy);
}
