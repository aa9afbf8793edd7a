/*
 * Warps a grey picture in angle around a centre: DrawTransformed walks the target pixels and
 * samples the source where ReverseTransform points. SetAngle must come first, as the initial
 * factor of 0 sends every direction to the phase.
 */
#include "GR32_Transforms2.h"

#include "discimage.h"

#include <cmath>
#include <cstdint>

void TPolarAngleTransformation::SetAngle(double value)
{
    m_angle = value;
    m_factor = value / 360.0;
}

void TPolarAngleTransformation::SetPhase(double value)
{
    constexpr double full = 2.0 * M_PI;
    // The remainder keeps the sign of the input: -7 leaves about -0.72, which the loop lifts to
    // about 5.57.
    double phase = value - std::trunc(value / full) * full;
    while (phase < 0.0)
        phase += full;
    m_phase = phase;
}

QPointF TPolarAngleTransformation::ReverseTransform(QPointF destination) const
{
    const double dx = m_centre.x() - destination.x();
    const double dy = destination.y() - m_centre.y();
    double phi = 0.0;
    if (dx != 0.0)
        phi = std::atan2(dy, dx);
    else
        phi = dy > 0.0 ? M_PI / 2.0 : -M_PI / 2.0;
    // Wrapping must precede scaling: with Angle 332.316, 270 degrees becomes about 249.2, but -90
    // would become -83.1, another direction.
    while (phi < 0.0)
        phi += 2.0 * M_PI;
    const double turned = phi * m_factor + m_phase;
    const double r = std::sqrt(dx * dx + dy * dy);
    return {m_centre.x() + r * std::cos(turned), m_centre.y() - r * std::sin(turned)};
}

void DrawTransformed(const QImage &source, const TPolarAngleTransformation &transformation,
                     QImage &target)
{
    const QImage grey = DiscImage::ToGrey8(source);
    for (int y = 0; y < target.height(); ++y) {
        std::uint8_t *row = target.scanLine(y);
        for (int x = 0; x < target.width(); ++x) {
            const QPointF p = transformation.ReverseTransform(QPointF(x, y));
            // The fallback -1.0 lies below every grey value, so it marks points outside the
            // source.
            const double v = DiscImage::SampleBilinear(grey, p.x(), p.y(), -1.0);
            if (v >= 0.0)
                row[x] = static_cast<std::uint8_t>(std::lrint(v));
        }
    }
}
