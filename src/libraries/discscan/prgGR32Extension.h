#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

/** One grey value of a picture and how many pixels have it. */
struct ToneEntry
{
    int Value = 0;
    int Count = 0;
};

/**
 * Reduces an 8-bit grey picture by the factor n: each target pixel is the rounded mean of an
 * n x n block. The last target row and column are not computed and keep what `target` held
 * (0 when it is made here).
 */
void Downscale(const QImage &source, QImage &target, int n);

/**
 * Returns the dominant tone of a rectangle (inclusive pixel indices, clipped to the picture):
 * when its most frequent value is 100 or more, the brightest value present, otherwise the
 * darkest; of equally frequent values the lowest decides. An empty rectangle gives 0.
 */
int DominantTone(const QImage &bitmap, int left, int top, int right, int bottom);

/**
 * Returns one entry per grey value present, brightest first when each of the six most frequent
 * values is above 99, otherwise darkest first.
 */
std::vector<ToneEntry> ToneList(const QImage &bitmap);

/** Returns the integer mean of the pixel values above 100; 0 when there is none. */
int MeanBrightness(const QImage &bitmap);

/** Running seven-point mean over v[3..n-4], `passes` times, in place. */
void SmoothRunning7(float *v, int n, int passes);

/** One disc cut from a scan by FindDiscCentres. */
struct DiscCut
{
    int Position = 0; ///< count of the list before the disc was appended
    QPoint Centre;    ///< centre hole found, in scan pixels
    QRect Area;       ///< the cut, in scan pixels (clipped to the scan)
    QImage Image;     ///< the cut, 8-bit grey
};

/**
 * Finds the centre holes of the discs on a scan with a dark background (on the 1:7 reduced
 * picture) and appends a cut of side `cropSize` around each, clipped to the scan. A scan
 * beyond DiscImage::MaxSide gives false and the reason in *errorText, nothing appended.
 */
bool FindDiscCentres(const QImage &scan, std::vector<DiscCut> &list, int cropSize, int threshold,
                     QString *errorText = nullptr);

/**
 * Refines the centre of a disc from the outline of its centre hole (1441 rays of 200 pixels)
 * and gives the disc's turn from the hole's widest direction (radians, counter-clockwise).
 * `diameter` is the hole diameter in and out. Samples outside the picture read as bright.
 */
void FindCenter(const QImage &bitmap, QPointF start, double &diameter, double &turn, int threshold,
                QPointF &refined);

/** Called by FitCenterEdges after each of its steps with the centre and turn so far. */
using FitProgress = std::function<void(QPointF centre, double turn)>;

/**
 * Fits the centre from edges found along 1081 rays (radii up to 269 pixels); `turn` is the
 * disc's turn in and out (radians, counter-clockwise); `minDiff` the edge threshold.
 */
void FitCenterEdges(const QImage &bitmap, QPointF start, double &turn, int minDiff,
                    QPointF &refined, const FitProgress &progress = {});

/**
 * Returns the turn refined by the longest dark radial line opposite the expected direction;
 * the turn unchanged when no line of more than 80 dark sample pairs exists.
 */
double RefineAngle(const QImage &bitmap, QPointF centre, int threshold, double size, double turn);
