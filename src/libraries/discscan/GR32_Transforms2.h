#pragma once

#include <QImage>
#include <QPointF>

/**
 * Transformation that maps a destination picture onto a source picture by turning and scaling
 * angles around a centre: a destination point at angle phi (measured from the centre after a
 * half turn) reads the source at angle phi x Angle / 360 + Phase and the same distance.
 */
class TPolarAngleTransformation final
{
public:
    double Angle() const { return m_angle; }
    /** Sets the angle scale in degrees (360 keeps angles). */
    void SetAngle(double value);
    double Phase() const { return m_phase; }
    /** Sets the added angle in radians, reduced into [0, 2 pi). */
    void SetPhase(double value);
    QPointF Center() const { return m_centre; }
    void SetCenter(QPointF centre) { m_centre = centre; }

    /** Returns the source point that the destination point reads. */
    QPointF ReverseTransform(QPointF destination) const;

private:
    QPointF m_centre;
    double m_phase = 0.0;
    double m_angle = 0.0;
    double m_factor = 0.0;
};

/**
 * Draws `source` through the transformation into `target` (an 8-bit grey picture), sampling
 * bilinearly; target pixels whose source point lies outside `source` stay as they are.
 */
void DrawTransformed(const QImage &source, const TPolarAngleTransformation &transformation,
                     QImage &target);
