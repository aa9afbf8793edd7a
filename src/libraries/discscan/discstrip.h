#pragma once

#include <QImage>
#include <QPointF>

/**
 * The time strip: the ring of a disc picture around its centre unrolled into a straight 8-bit
 * grey picture, 3600 columns for the day (column c at the angle (c - 1800) / 10 degrees plus
 * the disc's turn) and one row per pixel of radius, the outermost radius in row 0.
 */
namespace DiscEval {

constexpr int StripHeight = 250;
constexpr int StripInnerRadius = 245;

/**
 * Unrolls the picture around `centre`, turned by `angle` (radians): `height` rows from the
 * radius `inner` outwards, sampled between pixels (outside the picture reads as white).
 */
QImage BuildFlatBitmap(const QImage &picture, QPointF centre, double angle,
                       int height = StripHeight, int inner = StripInnerRadius);

/**
 * The high-quality strip: the disc square doubled and sharpened, unrolled at 20 columns a
 * degree and two rows a pixel, then halved and sharpened again; 3600 x 250 like the standard.
 */
QImage BuildFlatBitmapHQ(const QImage &picture, QPointF centre, double angle);

/** Sharpens against a running three-tap mean along rows, then columns: 2 g - mean, clamped. */
QImage SharpenGrey(const QImage &source);

/** The intermediate pictures of the developers' evaluation-bitmap command. */
struct EvalBitmaps
{
    QImage Enlarged;  ///< the 1000 x 1000 square around the centre, enlarged to 2000 x 2000
    QImage Sharpened; ///< the enlargement sharpened
    QImage Unrolled;  ///< 7200 x 1000: 20 columns a degree, radii 490 .. 989.5 upwards
    QImage Shrunk;    ///< the unrolled picture at 3600 x 500
    QImage Result;    ///< the shrunk picture sharpened
};

/**
 * Makes the intermediate pictures of the fine strip around `centre`, without turning: the
 * square cut out (parts beyond the picture read as white), enlarged, sharpened, unrolled,
 * shrunk and sharpened again.
 */
EvalBitmaps CreateEvalBitmaps(const QImage &picture, QPointF centre);

} // namespace DiscEval
