/*
 * Reduces grey pictures by block means, summarises their tones through histograms and smooths
 * number series in place. The functions share no state and read one byte per pixel, so the caller
 * must pass 8-bit grey pictures. FindDiscCentres chains them: it shrinks the scan, takes the tones
 * of the small picture to tell background from disc, then smooths its rows and columns before
 * looking for minima.
 */
#include "prgGR32Extension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

void Downscale(const QImage &source, QImage &target, int n)
{
    if (n < 1 || source.isNull())
        return;
    // Integer division drops the remainder: 705 pixels at n = 7 give 100 target columns, and the
    // last 5 source pixels are not read.
    const int w = source.width() / n;
    const int h = source.height() / n;
    if (target.width() != w || target.height() != h ||
        target.format() != QImage::Format_Grayscale8) {
        target = QImage(w, h, QImage::Format_Grayscale8);
        target.fill(0);
    }
    // One sum per target column, filled over n source rows so that the source is read row by row.
    // With n = 7 a sum reaches at most 49 * 255 = 12495.
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(std::max(w, 0)));
    const double area = static_cast<double>(n) * n;
    for (int y = 0; y + 1 < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0U);
        for (int r = 0; r < n; ++r) {
            const std::uint8_t *row = source.constScanLine(y * n + r);
            for (int x = 0; x + 1 < w; ++x) {
                const std::uint8_t *block = row + x * n;
                std::uint32_t s = 0;
                for (int c = 0; c < n; ++c)
                    s += block[c];
                sums[x] += s;
            }
        }
        std::uint8_t *out = target.scanLine(y);
        for (int x = 0; x + 1 < w; ++x)
            out[x] = static_cast<std::uint8_t>(std::lrint(sums[x] / area));
    }
}

int DominantTone(const QImage &bitmap, int left, int top, int right, int bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, bitmap.width() - 1);
    bottom = std::min(bottom, bitmap.height() - 1);
    if (left > right || top > bottom)
        return 0;
    std::array<int, 256> histogram{};
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t *row = bitmap.constScanLine(y);
        for (int x = left; x <= right; ++x)
            ++histogram[row[x]];
    }
    int most = 0;
    for (int v = 1; v < 256; ++v) {
        // The strict comparison lets the lowest of equally frequent values win.
        if (histogram[v] > histogram[most])
            most = v;
    }
    if (most >= 100) {
        for (int v = 255; v >= 0; --v) {
            if (histogram[v] > 0)
                return v;
        }
    }
    for (int v = 0; v < 256; ++v) {
        if (histogram[v] > 0)
            return v;
    }
    return 0;
}

std::vector<ToneEntry> ToneList(const QImage &bitmap)
{
    std::array<int, 256> histogram{};
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint8_t *row = bitmap.constScanLine(y);
        for (int x = 0; x < bitmap.width(); ++x)
            ++histogram[row[x]];
    }
    std::vector<ToneEntry> list;
    for (int v = 0; v < 256; ++v) {
        if (histogram[v] > 0)
            list.push_back({v, histogram[v]});
    }
    // Ordering by count only serves to pick the six most frequent values. Being stable, it keeps
    // equal counts in ascending value, so the choice among ties is fixed.
    std::stable_sort(list.begin(), list.end(),
                     [](const ToneEntry &a, const ToneEntry &b) { return a.Count > b.Count; });
    const std::size_t tested = std::min<std::size_t>(6, list.size());
    const bool light = std::all_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(tested),
                                   [](const ToneEntry &e) { return e.Value > 99; });
    std::sort(list.begin(), list.end(), [light](const ToneEntry &a, const ToneEntry &b) {
        return light ? a.Value > b.Value : a.Value < b.Value;
    });
    return list;
}

int MeanBrightness(const QImage &bitmap)
{
    // A picture of 20000 x 20000 white pixels sums to about 1.0e11, which does not fit 32 bits.
    std::uint64_t sum = 0;
    std::uint64_t count = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint8_t *row = bitmap.constScanLine(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            if (row[x] > 100) {
                sum += row[x];
                ++count;
            }
        }
    }
    // A picture without bright pixels has no mean to give.
    return count == 0 ? 0 : static_cast<int>(sum / count);
}

void SmoothRunning7(float *v, int n, int passes)
{
    if (n <= 6)
        return;
    // The left neighbours are already smoothed when v[i] is computed, so a peak trails to the
    // right: 0 0 0 7 0 0 0 0 becomes 0 0 0 1 1/7 0 0 0 after one pass. The first and last three
    // values never change.
    for (int p = 0; p < passes; ++p) {
        for (int i = 3; i <= n - 4; ++i)
            v[i] = (v[i - 3] + v[i - 2] + v[i - 1] + v[i] + v[i + 1] + v[i + 2] + v[i + 3]) / 7.0f;
    }
}
