#pragma once

#include "discclock.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

class QImage;

/**
 * The activity band of the disc overlay: every activity drawn pixel by pixel as a ring segment
 * from radius 400 outwards, its width and colour by code, in screen or picture coordinates.
 */
namespace DiscEval {

/** Inner radius of the activity band, picture pixels. */
constexpr int BandRadius = 400;

/** Band width of an activity code: "LZ" 25, "SO" 17, "BZ" 10, "PA" 2, any other 0. */
int BandWidth(const QString &code);

/** A colour of the calibration record (0x00BBGGRR). */
QColor ColourFromRecord(std::uint32_t value);

/** The four activity colours; any other code is grey (90, 90, 90). */
struct ActivityColours
{
    QColor LZ;
    QColor BZ;
    QColor SO;
    QColor PA;
    QColor ColourFor(const QString &code) const;
};

/**
 * Draws the band of `rows` into `target` around `centre` (target coordinates) at scale `scale`
 * for a disc turned by `discAngle` radians: per degree scale * 400 * pi / 180 steps, an
 * activity that ends past midnight drawn on across 00:00. Points outside the target are left
 * out.
 */
void DrawActivityBand(QImage &target, const std::vector<Activity> &rows, QPointF centre,
                      double scale, double discAngle, const ActivityColours &colours);

} // namespace DiscEval
