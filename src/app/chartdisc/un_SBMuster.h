#pragma once

// The captions and stripe patterns with which the GPS views mark data of a satellite receiver
// ("GPS-Daten") and of a D8 connection ("D8-Daten") beside the disc colours.

#include <QString>

class QPainter;
class QRect;

/** "GPS-" and the translated "Daten". */
QString GetGPSDatenCaption();
/** "D8-" and the translated "Daten". */
QString GetD8DatenCaption();
/**
 * Fills the rectangle with rising stripes: every fifth row (y mod 5 = 1) a line of RGB 0, 128,
 * 192 from (left, y) to (left + w, y − w), the row before it white; clipped to the rectangle.
 */
void DrawGPSMuster(QPainter &canvas, const QRect &rechteck);
/** As DrawGPSMuster, falling stripes of RGB 255, 0, 0 from (left + w, y) to (left, y − w). */
void DrawD8Muster(QPainter &canvas, const QRect &rechteck);
