#include "discstrip.h"

#include "discimage.h"
#include "prgImageProcessing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace DiscEval {

namespace {

QImage NewStrip(int width, int height)
{
    QImage strip(width, height, QImage::Format_Grayscale8);
    strip.fill(255);
    return strip;
}

// Rounds a non-negative float below 2^22 to the nearest integer, halves to even, without a
// library call: adding and removing 1.5 * 2^23 leaves no fraction bits.
inline int RoundHalfEven(float v)
{
    constexpr float magic = 12582912.0F;
    const float shifted = v + magic; // IEEE arithmetic: not folded without fast-math
    return static_cast<int>(shifted - magic);
}

// Bilinear grey value at (x, y); outside the picture (or its last row and column) white.
inline std::uint8_t Sample(const std::uint8_t *bits, qsizetype stride, int w, int h, double x,
                           double y)
{
    if (!(x >= 0.0 && y >= 0.0 && x < w - 1 && y < h - 1))
        return 255;
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    const float fx = static_cast<float>(x - ix);
    const float fy = static_cast<float>(y - iy);
    const std::uint8_t *r0 = bits + iy * stride + ix;
    const std::uint8_t *r1 = r0 + stride;
    const float top = r0[0] + (r0[1] - r0[0]) * fx;
    const float bottom = r1[0] + (r1[1] - r1[0]) * fx;
    return static_cast<std::uint8_t>(RoundHalfEven(top + (bottom - top) * fy));
}

// Unrolls `columns` angles (`perDegree` a degree) and `rows` radii from `inner` in steps of
// `step` around (cx, cy); column (L + columns / 2) mod columns, the outermost radius in row 0.
QImage Unroll(const QImage &grey, double cx, double cy, double angle, int columns, int perDegree,
              int rows, double inner, double step)
{
    QImage strip = NewStrip(columns, rows);
    const std::uint8_t *bits = grey.constBits();
    const qsizetype stride = grey.bytesPerLine();
    const int w = grey.width();
    const int h = grey.height();
    // Row by row, so the strip is written in order; the directions are worked out once.
    std::vector<double> kx(static_cast<std::size_t>(columns));
    std::vector<double> ky(static_cast<std::size_t>(columns));
    for (int l = 0; l < columns; ++l) {
        const double phi = l / static_cast<double>(perDegree) * M_PI / 180.0;
        const std::size_t column = static_cast<std::size_t>((l + columns / 2) % columns);
        kx[column] = std::cos(phi - angle);
        ky[column] = std::sin(phi - angle);
    }
    for (int i = 0; i < rows; ++i) {
        const double r = inner + i * step;
        std::uint8_t *line = strip.scanLine(rows - 1 - i);
        for (int c = 0; c < columns; ++c)
            line[c] = Sample(bits, stride, w, h, kx[static_cast<std::size_t>(c)] * r + cx,
                             ky[static_cast<std::size_t>(c)] * r + cy);
    }
    return strip;
}

} // namespace

QImage BuildFlatBitmap(const QImage &picture, QPointF centre, double angle, int height, int inner)
{
    const QImage grey = DiscImage::ToGrey8(picture);
    return Unroll(grey, centre.x(), centre.y(), angle, 3600, 10, height, inner, 1.0);
}

QImage SharpenGrey(const QImage &source)
{
    const QImage grey = DiscImage::ToGrey8(source);
    const int w = grey.width();
    const int h = grey.height();
    const auto v = std::make_unique_for_overwrite<float[]>(static_cast<std::size_t>(w) *
                                                           static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *row = grey.constScanLine(y);
        float *out = v.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        std::copy_n(row, w, out);
        // Each value takes its already blurred left neighbour: only that sum is serial.
        constexpr float third = 1.0F / 3.0F;
        float previous = out[0];
        for (int x = 1; x < w - 1; ++x) {
            previous = (previous + (out[x] + out[x + 1])) * third;
            out[x] = previous;
        }
    }
    for (int y = 1; y < h - 1; ++y) {
        float *above = v.get() + static_cast<std::size_t>(y - 1) * static_cast<std::size_t>(w);
        float *row = above + w;
        const float *below = row + w;
        for (int x = 0; x < w; ++x)
            row[x] = (above[x] + row[x] + below[x]) * (1.0F / 3.0F);
    }
    QImage target(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *g = grey.constScanLine(y);
        const float *m = v.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        std::uint8_t *out = target.scanLine(y);
        for (int x = 0; x < w; ++x)
            out[x] = static_cast<std::uint8_t>(std::clamp(2 * g[x] - RoundHalfEven(m[x]), 0, 255));
    }
    return target;
}

QImage BuildFlatBitmapHQ(const QImage &picture, QPointF centre, double angle)
{
    constexpr int outer = StripInnerRadius + StripHeight; // 495
    const QImage grey = DiscImage::ToGrey8(picture);
    const int left = static_cast<int>(std::lrint(centre.x())) - outer;
    const int top = static_cast<int>(std::lrint(centre.y())) - outer;
    // The square around the centre; parts beyond the picture read as white.
    QImage square(2 * outer, 2 * outer, QImage::Format_Grayscale8);
    square.fill(255);
    for (int y = std::max(0, -top); y < 2 * outer && top + y < grey.height(); ++y) {
        const int from = std::max(0, -left);
        const int to = std::min(2 * outer, grey.width() - left);
        if (to > from)
            std::copy_n(grey.constScanLine(top + y) + left + from, to - from,
                        square.scanLine(y) + from);
    }
    // Doubling with smooth (bilinear) resampling stands in for the windowed-sinc enlargement.
    const QImage doubled =
        square.scaled(4 * outer, 4 * outer, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage sharp = SharpenGrey(doubled);
    const QImage wide = Unroll(sharp, 2.0 * outer, 2.0 * outer, angle, 7200, 20, 2 * StripHeight,
                               2.0 * StripInnerRadius, 1.0);
    // Halving by the mean of each 2 x 2 block (the draft resampler), sharpened again.
    QImage half(3600, StripHeight, QImage::Format_Grayscale8);
    for (int y = 0; y < StripHeight; ++y) {
        const std::uint8_t *a = wide.constScanLine(2 * y);
        const std::uint8_t *b = wide.constScanLine(2 * y + 1);
        std::uint8_t *out = half.scanLine(y);
        for (int x = 0; x < 3600; ++x)
            out[x] = static_cast<std::uint8_t>(
                (a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) / 4);
    }
    return SharpenGrey(half);
}

EvalBitmaps CreateEvalBitmaps(const QImage &picture, QPointF centre)
{
    constexpr int half = 500;
    const QImage grey = DiscImage::ToGrey8(picture);
    const int left = static_cast<int>(std::lrint(centre.x())) - half;
    const int top = static_cast<int>(std::lrint(centre.y())) - half;
    QImage square(2 * half, 2 * half, QImage::Format_Grayscale8);
    square.fill(255);
    for (int y = std::max(0, -top); y < 2 * half && top + y < grey.height(); ++y) {
        const int from = std::max(0, -left);
        const int to = std::min(2 * half, grey.width() - left);
        if (to > from)
            std::copy_n(grey.constScanLine(top + y) + left + from, to - from,
                        square.scanLine(y) + from);
    }
    EvalBitmaps pictures;
    // Smooth resampling stands in for the windowed-sinc kernel, as in the high-quality strip.
    pictures.Enlarged =
        square.scaled(4 * half, 4 * half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pictures.Sharpened = SharpenGrey(pictures.Enlarged);
    pictures.Unrolled =
        Unroll(pictures.Sharpened, 2.0 * half, 2.0 * half, 0.0, 7200, 20, 1000, 490.0, 0.5);
    pictures.Shrunk =
        pictures.Unrolled.scaled(3600, 500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pictures.Result = SharpenGrey(pictures.Shrunk);
    return pictures;
}

} // namespace DiscEval
