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

} // namespace DiscEval
