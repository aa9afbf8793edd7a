/*
 * Edits scanned pictures at the level of single 8-bit values, either through free functions or
 * through a processor object that holds the picture between steps. Its operations begin with a
 * preparation step that clears the last error, enforces the size limits and refreshes the stored
 * width and height. Apart from the grey conversion they also insist on a grey picture, so colour
 * input has to be converted first. Failures come back as false plus a stored text. The function at
 * the end chains the steps into convert, double, filter and halve, and stops at the first one that
 * fails.
 */
#include "prgImageProcessing.h"

#include "discimage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

QList<QRgb> CreateGrayPalette()
{
    QList<QRgb> palette;
    palette.reserve(256);
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, i, i));
    return palette;
}

namespace {

// Indexed pictures count as well; their indexes are then processed as grey levels without a look
// at the colour table.
bool IsEightBit(const QImage &image)
{
    return image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Indexed8;
}

// Running three-tap means: each inner row from left to right, then each inner column from top
// to bottom, every step using the value already replaced on its left (above). The outermost
// rows and columns keep their values.
void SmoothPass(QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    // Since row[x - 1] is already smoothed, a bright pixel trails off to the right: 0 90 0 0
    // becomes 0 30 10 0, with (0 + 90 + 0) / 3 = 30 and then (30 + 0 + 0) / 3 = 10.
    for (int y = 1; y < h - 1; ++y) {
        std::uint8_t *row = image.scanLine(y);
        for (int x = 1; x < w - 1; ++x)
            row[x] = static_cast<std::uint8_t>((row[x - 1] + row[x] + row[x + 1]) / 3);
    }
    for (int y = 1; y < h - 1; ++y) {
        // This pointer stays valid across the scanLine call below because the row loop has already
        // detached the image from any shared copy; a first detach here would move the pixels.
        const std::uint8_t *above = image.constScanLine(y - 1);
        std::uint8_t *row = image.scanLine(y);
        const std::uint8_t *below = image.constScanLine(y + 1);
        for (int x = 1; x < w - 1; ++x)
            row[x] = static_cast<std::uint8_t>((above[x] + row[x] + below[x]) / 3);
    }
}

std::uint8_t Clamp255(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// The spike filter on one line of n values (stride apart in memory).
void NoiseLine(std::uint8_t *v, int n, std::ptrdiff_t stride, int t, std::vector<int> &d,
               std::vector<int> &r)
{
    // Both end values are kept, so a shorter line has nothing to change.
    if (n < 3)
        return;
    // The spare entries let the three-step test read d[k + 2] up to index n. The buffer is shared
    // between lines, so assign also clears what the previous line left.
    d.assign(static_cast<std::size_t>(n) + 3, 0); // differences beyond the line read as 0
    for (int k = 0; k + 1 < n; ++k)
        d[k] = v[(k + 1) * stride] - v[k * stride];
    int k = 0;
    while (k <= n - 2) {
        // Two neighbouring steps that nearly cancel are a one-pixel spike. For 10 18 11 the steps
        // are 8 and -7, so s2 = 1 and c2 = 15; with t = 20 the test holds and the steps become 0
        // and 1, giving 10 10 11. The remainder goes into the second step so that the sum, and
        // with it every later value, is unchanged.
        const int s2 = std::abs(d[k] + d[k + 1]);
        const int c2 = std::abs(d[k] - d[k + 1]);
        if (c2 / 2.0 > s2 && c2 < t && s2 < t) {
            const int sum = d[k] + d[k + 1];
            d[k] = sum / 2;
            d[k + 1] = sum / 2 + sum % 2;
            k += 2;
            continue;
        }
        // The same idea over three steps catches a plateau two pixels wide, with half the
        // threshold: 10 14 14 10 has steps 4, 0, -4, so s3 = 0 and c3 = 8, which is below 10 for t
        // = 20, and all three steps become 0.
        const int s3 = std::abs(d[k] + d[k + 1] + d[k + 2]);
        const int c3 = std::abs(d[k] - d[k + 1] - d[k + 2]);
        if (c3 / 2.0 > s3 && c3 < t / 2.0 && s3 < t / 2.0) {
            const int u = d[k] + d[k + 1] + d[k + 2];
            d[k] = u / 3;
            d[k + 1] = u / 3;
            d[k + 2] = u / 3 + u % 3;
            k += 3;
            continue;
        }
        ++k;
    }
    // The line is rebuilt by summing the steps from its first value. The last value is not
    // written, and the steps were taken before any write, so the order of the edits above does not
    // matter here.
    r.assign(static_cast<std::size_t>(n), 0);
    r[0] = v[0];
    for (int i = 0; i + 2 < n; ++i)
        r[i + 1] = r[i] + d[i];
    for (int i = 1; i < n - 1; ++i)
        v[i * stride] = Clamp255(r[i]);
}

} // namespace

void BoxBlur(QImage &bitmap, int passes)
{
    if (!IsEightBit(bitmap))
        return;
    for (int i = 0; i < passes; ++i)
        SmoothPass(bitmap);
}

// Takes the first table row whose bound is not below n, so the rows must stay in ascending order:
// 300 passes 255, stops at 511 and gives order 8, a transform of 512 points.
int FFTOrderForSize(int n)
{
    struct TStep
    {
        int upTo;
        int order;
    };
    static constexpr std::array<TStep, 11> steps{{{7, 2},
                                                  {15, 3},
                                                  {31, 4},
                                                  {63, 5},
                                                  {127, 6},
                                                  {255, 7},
                                                  {511, 8},
                                                  {1023, 9},
                                                  {2043, 10},
                                                  {4095, 11},
                                                  {8192, 12}}};
    if (n < 0)
        return 11;
    for (const TStep &step : steps) {
        if (n <= step.upTo)
            return step.order;
    }
    return 11;
}

// Returns false so that a caller can store the reason and leave in one statement.
bool TPrgImageProcessor::Fail(const QString &text)
{
    m_error = text;
    return false;
}

// Run again at the start of each operation, because doubling and halving replace the picture
// without touching m_width and m_height; those two are current only after this call.
bool TPrgImageProcessor::Prepare()
{
    m_error.clear();
    if (m_bitmap.isNull())
        return Fail(QStringLiteral("empty picture"));
    if (m_bitmap.height() > MaxRows || m_bitmap.width() > MaxColumns)
        return Fail(QStringLiteral("picture of %1 x %2 pixels exceeds %3 x %4")
                        .arg(m_bitmap.width())
                        .arg(m_bitmap.height())
                        .arg(MaxColumns)
                        .arg(MaxRows));
    // From here on the picture is either Grayscale8 or RGB888, so the pixel loops need to know
    // just one or three bytes per pixel.
    if (m_bitmap.format() == QImage::Format_Indexed8)
        m_bitmap = DiscImage::IndexAsGrey(m_bitmap);
    else if (m_bitmap.format() != QImage::Format_Grayscale8 &&
             m_bitmap.format() != QImage::Format_RGB888)
        m_bitmap = m_bitmap.convertToFormat(QImage::Format_RGB888);
    if (m_bitmap.isNull())
        return Fail(QStringLiteral("unknown pixelformat"));
    m_width = m_bitmap.width();
    m_height = m_bitmap.height();
    return true;
}

// Does not convert colour itself: an RGB888 picture fails here until ToGray has run.
bool TPrgImageProcessor::PrepareGrey()
{
    if (!Prepare())
        return false;
    if (m_bitmap.format() != QImage::Format_Grayscale8)
        return Fail(QStringLiteral("an 8-bit grey picture is expected"));
    return true;
}

bool TPrgImageProcessor::ToGray()
{
    if (!Prepare())
        return false;
    if (m_bitmap.format() == QImage::Format_Grayscale8)
        return true;
    // Built as a separate image because the row layout changes from three bytes a pixel to one.
    // The channels are weighted equally, so their order does not affect the result.
    QImage grey(m_width, m_height, QImage::Format_Grayscale8);
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t *src = m_bitmap.constScanLine(y);
        std::uint8_t *dst = grey.scanLine(y);
        for (int x = 0; x < m_width; ++x)
            dst[x] = static_cast<std::uint8_t>((src[3 * x] + src[3 * x + 1] + src[3 * x + 2]) / 3);
    }
    m_bitmap = grey;
    return true;
}

bool TPrgImageProcessor::DoubleSize()
{
    if (!PrepareGrey())
        return false;
    // The limits apply to the result, so at most 2048 rows and 32767 columns can be doubled.
    if (2 * m_height > MaxRows || 2 * m_width > MaxColumns)
        return Fail(QStringLiteral("picture of %1 x %2 pixels is too large to double")
                        .arg(m_width)
                        .arg(m_height));
    const int w = m_width;
    const int h = m_height;
    QImage work(2 * w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *p = m_bitmap.constScanLine(y);
        std::uint8_t *o = work.scanLine(y);
        // Each source pixel is followed by the truncated mean of itself and its right neighbour;
        // the last one has no neighbour and is repeated. A row 10 20 becomes 10 15 20 20.
        for (int x = 0; x + 1 < w; ++x) {
            o[2 * x] = p[x];
            o[2 * x + 1] = static_cast<std::uint8_t>((p[x] + p[x + 1]) >> 1);
        }
        o[2 * w - 2] = p[w - 1];
        o[2 * w - 1] = p[w - 1];
    }
    QImage doubled(2 * w, 2 * h, QImage::Format_Grayscale8);
    for (int y = 0; y + 1 < h; ++y) {
        const std::uint8_t *a = work.constScanLine(y);
        const std::uint8_t *b = work.constScanLine(y + 1);
        std::uint8_t *even = doubled.scanLine(2 * y);
        std::uint8_t *odd = doubled.scanLine(2 * y + 1);
        for (int x = 0; x < 2 * w; ++x) {
            even[x] = a[x];
            odd[x] = static_cast<std::uint8_t>((a[x] + b[x]) >> 1);
        }
    }
    // The bottom row has no row beneath it to average with, so it fills the last two rows; this
    // also covers a picture one row high.
    const std::uint8_t *last = work.constScanLine(h - 1);
    std::copy_n(last, 2 * w, doubled.scanLine(2 * h - 2));
    std::copy_n(last, 2 * w, doubled.scanLine(2 * h - 1));
    m_bitmap = doubled;
    return true;
}

// Averages pairs of columns, then pairs of rows, truncating each time; an odd last column or row
// is dropped. It does not exactly undo DoubleSize: 10 20 doubled to 10 15 20 20 comes back as 12
// 20.
bool TPrgImageProcessor::HalveSize()
{
    if (!PrepareGrey())
        return false;
    const int w = m_width / 2;
    const int h = m_height / 2;
    if (w == 0 || h == 0)
        return Fail(QStringLiteral("picture too small to halve"));
    QImage work(w, m_height, QImage::Format_Grayscale8);
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t *p = m_bitmap.constScanLine(y);
        std::uint8_t *o = work.scanLine(y);
        for (int x = 0; x < w; ++x)
            o[x] = static_cast<std::uint8_t>((p[2 * x] + p[2 * x + 1]) >> 1);
    }
    QImage halved(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *a = work.constScanLine(2 * y);
        const std::uint8_t *b = work.constScanLine(2 * y + 1);
        std::uint8_t *o = halved.scanLine(y);
        for (int x = 0; x < w; ++x)
            o[x] = static_cast<std::uint8_t>((a[x] + b[x]) >> 1);
    }
    m_bitmap = halved;
    return true;
}

bool TPrgImageProcessor::AutoLevels()
{
    if (!PrepareGrey())
        return false;
    std::array<std::uint64_t, 256> histogram{};
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t *p = m_bitmap.constScanLine(y);
        for (int x = 0; x < m_width; ++x)
            ++histogram[p[x]];
    }
    // Both scans end inside the array because a prepared picture has at least one pixel, hence one
    // filled bin.
    int lo = 0;
    while (histogram[lo] == 0)
        ++lo;
    int hi = 255;
    while (histogram[hi] == 0)
        --hi;
    // A thousandth of the pixel count, in whole numbers: a picture of 100000 pixels skips outer
    // levels with fewer than 100 pixels, one below 1000 pixels gets t = 0 and skips none.
    const std::uint64_t t = static_cast<std::uint64_t>(m_width) * m_height / 1000;
    while (lo < 255 && histogram[lo] < t)
        ++lo;
    while (hi > 0 && histogram[hi] < t)
        --hi;
    // A uniform picture has no range to stretch: it stays as it is.
    if (lo >= hi)
        return true;
    // trunc(p x 255 / (hi - lo)) in integers: exact where a floating factor can fall short.
    const int range = hi - lo;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t *p = m_bitmap.scanLine(y);
        for (int x = 0; x < m_width; ++x) {
            // Levels skipped at the dark end would go negative and those at the bright end beyond
            // 255, so both are cut. With lo = 50 and hi = 200, level 125 becomes 75 * 255 / 150 =
            // 127.
            const int v = std::max(p[x] - lo, 0);
            p[x] = static_cast<std::uint8_t>(std::min(v * 255 / range, 255));
        }
    }
    return true;
}

bool TPrgImageProcessor::Smooth()
{
    if (!PrepareGrey())
        return false;
    SmoothPass(m_bitmap);
    return true;
}

bool TPrgImageProcessor::Sharpen()
{
    if (!PrepareGrey())
        return false;
    QImage smoothed = m_bitmap.copy();
    SmoothPass(smoothed);
    // Where smoothing changed nothing, as on the outer rows and columns, 2p - p gives the pixel
    // back. A pixel of 100 with a smoothed value of 90 rises to 110.
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t *p = m_bitmap.scanLine(y);
        const std::uint8_t *s = smoothed.constScanLine(y);
        for (int x = 0; x < m_width; ++x)
            p[x] = Clamp255(2 * p[x] - s[x]);
    }
    return true;
}

bool TPrgImageProcessor::NoiseFilter(int threshold)
{
    if (!PrepareGrey())
        return false;
    std::vector<int> d;
    std::vector<int> r;
    for (int y = 0; y < m_height; ++y)
        NoiseLine(m_bitmap.scanLine(y), m_width, 1, threshold, d, r);
    // Rows may be padded in memory, so the step from one pixel to the one below is bytesPerLine,
    // not the width. The columns are filtered from the result of the row pass.
    const std::ptrdiff_t stride = m_bitmap.bytesPerLine();
    std::uint8_t *top = m_bitmap.bits();
    for (int x = 0; x < m_width; ++x)
        NoiseLine(top + x, m_height, stride, threshold, d, r);
    return true;
}

bool TPrgImageProcessor::IncContrast()
{
    if (!PrepareGrey())
        return false;
    const int w = m_width;
    std::vector<int> d(static_cast<std::size_t>(w));
    std::vector<double> g(static_cast<std::size_t>(w));
    std::vector<int> cover(static_cast<std::size_t>(w) + 1);
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t *p = m_bitmap.scanLine(y);
        for (int x = 0; x + 1 < w; ++x)
            d[x] = p[x + 1] - p[x];
        // The last pixel has no right neighbour and so counts as flat, which lets a range end
        // there.
        d[w - 1] = 0;
        // The backward search for a flat point at the same level (running sum 0 and d = 0)
        // finds the latest earlier x' with p[x'] = p[x] and d[x'] = 0: kept per grey level.
        // Each range is counted, and its slopes are multiplied once per range covering them.
        std::array<int, 256> lastFlat;
        lastFlat.fill(-1);
        std::fill(cover.begin(), cover.end(), 0);
        for (int x = 0; x < w; ++x) {
            if (d[x] != 0)
                continue;
            const int level = p[x];
            const int start = lastFlat[level];
            // Marks the range start to x - 1 by its two ends; the running total below turns the
            // marks into a count per pixel. In 10 10 110 110 10 10 the flat points 0 and 4 share
            // level 10, so the slopes between them grow from 100 to 101 and the plateau becomes
            // 111.
            if (start >= 0 && x - start > 2) {
                ++cover[start];
                --cover[x];
            }
            lastFlat[level] = x;
        }
        int covering = 0;
        for (int x = 0; x < w; ++x) {
            covering += cover[x];
            double v = d[x];
            for (int k = 0; k < covering; ++k)
                v *= 1.01;
            g[x] = v;
        }
        // The sum is kept unrounded and unclamped, so small gains add up along the row and a
        // clipped stretch does not shift the pixels after it. The first pixel keeps its value.
        double s = p[0];
        for (int m = 1; m < w; ++m) {
            s += g[m - 1];
            p[m] = static_cast<std::uint8_t>(std::nearbyint(std::clamp(s, 0.0, 255.0)));
        }
    }
    return true;
}

QImage ApplyFilterAction(const QImage &disc, FilterAction action, QString *errorText)
{
    TPrgImageProcessor processor;
    // The caller's picture is not altered: QImage shares its pixels until one side writes, and the
    // processor then works on its own copy.
    processor.SetBitmap(disc);
    bool ok = processor.ToGray() && processor.DoubleSize();
    if (ok) {
        switch (action) {
        case FilterAction::AutoLevels:
            ok = processor.AutoLevels();
            break;
        case FilterAction::Sharpen:
            ok = processor.Sharpen() && processor.Sharpen();
            break;
        case FilterAction::Smooth:
            ok = processor.Smooth();
            break;
        case FilterAction::NoiseFilter:
            ok = processor.NoiseFilter(20);
            break;
        case FilterAction::IncContrast:
            ok = processor.IncContrast();
            break;
        }
    }
    // Skipped after a failure, since its preparation would clear the error text that is reported
    // below.
    ok = ok && processor.HalveSize();
    if (!ok) {
        if (errorText)
            *errorText = processor.LastError();
        return {};
    }
    return processor.Bitmap();
}
