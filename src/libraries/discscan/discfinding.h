#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class TprgImgPatternMatch;

/**
 * Disc detection and cropping: the discs of a scan found by their centre holes (dark
 * background) or by the pattern search (light background), or cut in the fixed 3- and 6-disc
 * layouts of an A4 scan at 300 dots per inch; the part pictures "part<n>.bmp"; and the disc
 * type read from the label beside the centre through the pattern database.
 */
namespace DiscFinding {

/** Disc diameter in scan pixels (123 mm at 300 dots per inch). */
constexpr int DiscSize = 1452;
/** Most discs of one scan. */
constexpr int MaxDiscs = 6;
/** Disc type of a label that the database does not know. */
constexpr int DefaultType = 125;

/** The background level of a scan: the dominant tone of its square 50..59. */
int ScanBackgroundLevel(const QImage &scan);
/** A dark background (up to 128) is searched by the centre holes, a light one by pattern. */
bool UsesFindDiscCentres(int level);

/** One disc found on a scan. */
struct FoundDisc
{
    int MatchValue = 0;
    int Position = 0; ///< search position: sorting by it orders the discs as they lie
    QRect Area;       ///< the cut in scan pixels
    QImage Image;     ///< the cut, 8-bit grey
};

/** Result of the disc finding. */
struct Finding
{
    int BackgroundLevel = 0;
    bool ByCentres = true;
    std::vector<FoundDisc> Discs;
    QString Error; ///< why nothing could be searched
};

/** Finds the discs of a scan, ordered by position. */
Finding FindDiscs(const QImage &scan);

/** The reference picture "SAMPLE_B_10" or "SAMPLE_W_10" the library ships. */
QImage LoadPattern(const QString &name);

/** The rectangles of the fixed layouts (left, top, right, bottom): 3 or 6 discs. */
std::vector<QRect> BlockLayout(int discCount);

/**
 * Cuts the fixed layout of 3 or 6 discs: each cut as wide as its rectangle or up to the scan's
 * right edge; rows below the scan's last row stay black.
 */
std::vector<QImage> CropBlocks(const QImage &scan, int discCount);

/** File name of a part picture: "part" + n + ".bmp". */
QString PartFileName(int n);

/** Name under which FindAndWriteDiscs writes a part picture before it replaces the old ones. */
QString PendingPartFileName(int n);

/**
 * Per disc of FindAndWriteDiscs: the scale factor of its working state and, for a disc spread
 * over the full turn, the centre it was spread around (in its part picture).
 */
struct WrittenDisc
{
    QRect Area;
    double ScaleFactor = 1.0;
    bool Adjusted = false;
    QPointF HoleCentre;
};

/**
 * Finds the discs of a scan, adjusts each and writes them as "part1.bmp" ... into the working
 * folder in place of the old part pictures. All or nothing: a scan that cannot be searched or
 * a picture that cannot be written gives false and the reason, and leaves the old part
 * pictures in place and none of the new ones behind.
 */
bool FindAndWriteDiscs(const QImage &scan, const QString &workDir, std::vector<WrittenDisc> &out,
                       QString *errorText = nullptr);

/** Result of the disc-type detection. */
struct TypeResult
{
    int Type = DefaultType;
    int Index = -1; ///< sample matched, -1 for an unknown label
};

/** The label window (135, 55)..(245, 100) moved by the rounded centre. */
QRect TypeLabelRect(QPointF centre);

/**
 * Reads the type of an upright disc from its label: the meaning of the best sample within the
 * match's distance limit; an unknown label gives 125 and teaches the database nothing.
 */
TypeResult DetectDiscType(const QImage &part, QPointF centre, TprgImgPatternMatch &match);

/**
 * The user's choice of the type for the label in the match's bitmap: the database learns the
 * label as that type and is saved. Returns false with the reason when it cannot be saved.
 */
bool ChooseDiscType(TprgImgPatternMatch &match, const QString &type, QString *errorText = nullptr);

/** Radius of the speed scale of a disc type: 420 for 180, else 478. */
int SpeedScaleRadius(int type);

} // namespace DiscFinding
