#include "overlay_logic.h"

#include <QImage>

#include <cmath>

namespace DiscEval {

int BandWidth(const QString &code)
{
    if (code == QLatin1String("LZ"))
        return 25;
    if (code == QLatin1String("SO"))
        return 17;
    if (code == QLatin1String("BZ"))
        return 10;
    if (code == QLatin1String("PA"))
        return 2;
    return 0;
}

QColor ColourFromRecord(std::uint32_t value)
{
    return QColor(static_cast<int>(value & 0xFFU), static_cast<int>((value >> 8) & 0xFFU),
                  static_cast<int>((value >> 16) & 0xFFU));
}

QColor ActivityColours::ColourFor(const QString &code) const
{
    if (code == QLatin1String("LZ"))
        return LZ;
    if (code == QLatin1String("BZ"))
        return BZ;
    if (code == QLatin1String("SO"))
        return SO;
    if (code == QLatin1String("PA"))
        return PA;
    return QColor(90, 90, 90);
}

void DrawActivityBand(QImage &target, const std::vector<Activity> &rows, QPointF centre,
                      double scale, double discAngle, const ActivityColours &colours)
{
    if (target.isNull() || !std::isfinite(scale) || scale <= 0.0)
        return;
    if (target.depth() != 32)
        target.convertTo(QImage::Format_ARGB32);
    const double stepsPerDegree = scale * BandRadius * M_PI / 180.0;
    const long fullCircle = static_cast<long>(360.0 * stepsPerDegree);
    const int width = target.width();
    const int height = target.height();
    for (const Activity &row : rows) {
        const int w = BandWidth(row.fldType);
        if (w == 0)
            continue;
        const QRgb colour = colours.ColourFor(row.fldType).rgb();
        const long b =
            static_cast<long>(AngleFromTime(row.fldStartTime) * 180.0 / M_PI * stepsPerDegree);
        long f = static_cast<long>(AngleFromTime(row.fldEndTime) * 180.0 / M_PI * stepsPerDegree);
        if (f < b)
            f += fullCircle;
        for (long k = b; k < f; ++k) {
            const double angle =
                (static_cast<double>(k) / stepsPerDegree) * M_PI / 180.0 - discAngle;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            for (int j = 0; j < w; ++j) {
                const double r = (BandRadius + j) * scale;
                const int x = static_cast<int>(std::lround(centre.x() + c * r));
                const int y = static_cast<int>(std::lround(centre.y() + s * r));
                if (x >= 0 && y >= 0 && x < width && y < height)
                    target.setPixel(x, y, colour);
            }
        }
    }
}

} // namespace DiscEval
