#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <vector>

/**
 * Chart-disc pictures of the project's own making, 8-bit grey at 300 dots per inch: a paper
 * disc of 1452 pixels with the centre hole and its nose, a printed scale, an activity band of
 * known period, a kilometre zigzag, a speed trace and the type label, at a known centre and
 * turn, on a dark or a light scanner lid, with noise and blur from a fixed seed.
 */
namespace DiscPictures {

constexpr int DiscDiameter = 1452;
constexpr double HoleDiameter = 186.0;
constexpr int A4Width = 2480;
constexpr int A4Height = 3508;
constexpr int DarkLid = 25;
constexpr int LightLid = 242;
constexpr int Paper = 214;
/** Activity band: dark blocks of BlockDegrees every PeriodDegrees, from the nose on. */
constexpr double ActivityBlockDegrees = 20.0;
constexpr double ActivityPeriodDegrees = 45.0;

/**
 * A stretch of the activity trace: a dark band of `Height` pixels outwards from the trace
 * radius between two angles, in degrees clockwise on the picture from the nose.
 */
struct TraceBand
{
    double FromDegrees = 0.0;
    double ToDegrees = 0.0;
    double Height = 0.0;
};

/** One disc on a picture. */
struct Disc
{
    QPointF Centre;           ///< centre of the hole, picture pixels
    double TurnDegrees = 0.0; ///< direction of the nose, counter-clockwise from the x axis
    QString Type = QStringLiteral("125");
    bool Traces = true; ///< activity band, kilometre zigzag and speed trace
    /** An activity trace of known bands: a thin line at TraceRadius all round, and the bands. */
    std::vector<TraceBand> Activity;
    double TraceRadius = 359.0;
    /** The printed dark field of the scale's gap at the two test rings, opposite the nose. */
    bool ScaleGap = true;
    /**
     * A disc of the gap type: the day's scale spread over the 332.316 degrees beside the gap
     * field instead of the full turn (the activity bands' angles compressed to match, noon still
     * at the nose) and the bands 1 / 1.45 of their height.
     */
    bool GapScale = false;
};

/** The sector of a gap-type disc's scale and its band height factor. */
constexpr double GapScaleDegrees = 332.316;
constexpr double GapBandFactor = 1.45;

/** A picture with discs. */
struct Scene
{
    QSize Size{DiscDiameter, DiscDiameter};
    bool DarkLid = true;
    std::vector<Disc> Discs;
    double Noise = 1.5; ///< standard deviation of the grey noise
    int BlurPasses = 2; ///< passes of a [1 2 1] / 4 blur
    unsigned Seed = 1;
};

/** Draws the scene as an 8-bit grey picture. */
QImage Draw(const Scene &scene);

/** One disc of the given turn centred at `centre` on a 1452 x 1452 picture. */
QImage DiscPicture(bool darkLid, QPointF centre, double turnDegrees, unsigned seed,
                   const QString &type = QStringLiteral("125"));

/** Centres of the discs of an A4 scan (the diagonal layout of three discs), first `count`. */
std::vector<QPointF> A4Centres(int count);

/** An A4 scan of 1 to 3 discs with different turns. */
QImage A4Scan(bool darkLid, int discCount, unsigned seed);

/** The type label window of an upright disc: 110 x 45 pixels at (135, 55) from the centre. */
QImage TypeLabel(const QString &type, unsigned seed);

/** The reference pictures the scan library ships. */
QImage SampleB10();
QImage SampleW10();
QImage Vorlage();

} // namespace DiscPictures
