#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <optional>

/**
 * Calibration of one disc picture: centre and turn of the disc, the upright picture masked
 * beyond the disc, the adjustment of freshly found discs and the fingerprint search. Angles
 * are radians, counter-clockwise on the screen (y downwards); the nose of the centre hole
 * points along the turn.
 */
namespace DiscCalibration {

/** Radius beyond which the upright picture is painted in the background colour. */
constexpr double DiscRadius = 726.0;
/** Scale factor of a disc whose adjustment succeeded. */
constexpr double AdjustedScale = 1.45;

/** The centre fit chosen by the scan's background level. */
enum class CentreFit { FindCenter, FitCenterEdges };
/** The angle fit chosen by the scan's background level. */
enum class AngleFit { RefineAngle, KeyholeSearch };

/** FindCenter up to level 180, FitCenterEdges above. */
CentreFit CentreFitForLevel(int level);
/** RefineAngle below level 120, the keyhole search from 120 on. */
AngleFit AngleFitForLevel(int level);
/** The colour of the view and of everything outside a disc: black below 128, else white. */
int BackgroundColour(int level);

/** A keyhole template: centre, turn, nose distance p and hole diameter s. */
struct Keyhole
{
    QPointF Centre;
    double Angle = 0.0;
    double P = 115.0;
    double S = 186.0;
};

/** Sum of the grey values at the template's sampling points (darker fits better). */
std::int64_t KeyholeValue(const QImage &view, const Keyhole &keyhole);

/**
 * The keyhole search: position and turn, then size, then the fine turn, then the sub-pixel
 * refinement below.
 */
Keyhole FindBlattAngle(const QImage &view, const Keyhole &start);

/**
 * Refines a placed template between pixels: the centre in eighths of a pixel within one pixel
 * and the turn in sixteenths of a degree within two degrees, reading the picture bilinearly.
 */
Keyhole RefineKeyhole(const QImage &view, const Keyhole &found);

/** Returns the picture turned by `degrees` about the centre, filled with `colour` outside. */
QImage RotateView(const QImage &view, int colour, QPointF centre, double degrees);

/** Paints everything farther than `radius` from the centre in `colour`. */
void MaskOutsideDisc(QImage &view, int colour, double radius, QPointF centre);

/**
 * The dark-run test on the ring of `radius` (+-10 pixels): the start angle of the longest run
 * of at least 166.104 dark directions out of 3600, or -1 when there is none.
 */
double DarkRunAngle(const QImage &picture, QPointF centre, double radius);

/** Paints a black keyhole with a white border, nose to the right, into the picture. */
void PaintSyntheticKeyhole(QImage &picture, QPointF centre, double holeRadius);

/**
 * Adjusts a found disc around its hole centre: spreads the printed scale over the full turn
 * and paints the synthetic keyhole. False, picture unchanged, when the test ring or the phase
 * ring has no dark run.
 */
bool AdjustImage(QImage &picture, QPointF centre, double holeRadius);

/** Result of the adjustment of a found disc. */
struct Adjustment
{
    bool Adjusted = false;
    double ScaleFactor = 1.0;
    QPointF HoleCentre;
    double HoleDiameter = 186.0;
};

/** Finds the hole from the picture's middle and adjusts the disc in place. */
Adjustment AdjustDisc(QImage &disc);

/** Result of the automatic calibration. */
struct Calibration
{
    QPointF Centre;
    double Angle = 0.0; ///< detected angle, made non-negative
    double HoleDiameter = 186.0;
    CentreFit UsedCentreFit = CentreFit::FindCenter;
    AngleFit UsedAngleFit = AngleFit::RefineAngle;
    QImage Upright; ///< turned upright and masked; the input when not turned
};

/**
 * Calibrates a disc picture from the current centre and detected angle; `level` is the scan's
 * background level, `minDiff` the edge threshold of FitCenterEdges; `rotate` turns the
 * picture upright and masks it. For a disc spread over the full turn (AdjustDisc),
 * `spreadCentre` is the centre it was spread around: the spreading put its nose at angle 0
 * and painted the keyhole there, so that centre and turn are taken as they are instead of
 * being fitted to the painted hole; the angle fit still runs.
 */
Calibration CalibrateDisc(const QImage &part, QPointF centre, double detectedAngle, int level,
                          int minDiff = 12, bool rotate = true,
                          std::optional<QPointF> spreadCentre = std::nullopt);

/** Fingerprint file name: "fprint" + mode + disc number + ".bmp". */
QString FingerprintFileName(int mode, int disc);

/** The 40 x 40 square of the picture centred on the disc centre. */
QImage CutFingerprint(const QImage &part, QPointF centre);

/** Result of the calibration from a fingerprint. */
struct FingerprintMatch
{
    QPointF Centre;           ///< the candidate taken, or the start centre
    std::int64_t BestSum = 0; ///< smallest sum of absolute differences
    bool Accepted = false;    ///< BestSum below 10000
};

/** Searches the 21 x 21 positions around `start` for the fingerprint. */
FingerprintMatch CalibrateFromFingerprint(const QImage &part, const QImage &fingerprint,
                                          QPointF start);

} // namespace DiscCalibration
