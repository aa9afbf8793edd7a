/*
 * Finds the discs on a scan, cuts them out and writes them as numbered part pictures; it also cuts
 * fixed blocks and reads the type label of a disc. FindDiscs picks the search by the background
 * level: the centre search on dark backgrounds, the pattern search on light ones.
 * FindAndWriteDiscs takes its result, adjusts the pictures and swaps them in for the old files.
 * The label functions work on a match object owned by the caller, which carries the label picture
 * from DetectDiscType to ChooseDiscType.
 */
#include "discfinding.h"

#include "disccalibration.h"
#include "discimage.h"
#include "prgGR32Extension.h"
#include "prgImgPatternMatching.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace DiscFinding {

namespace {

void SetError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

// Downscale leaves the last row and column of a new picture black. On a light lid that is a
// dark frame along two edges, and where the scan is no larger than the pattern, so that the
// frame lies under every window, the edge-seeking centre search lines the disc's outline up
// with it and places the cut 50 to 60 pixels off the disc. They repeat their neighbours.
void RepeatLastComputed(QImage &small)
{
    const int w = small.width();
    const int h = small.height();
    if (w < 2 || h < 2)
        return;
    // The column goes first and leaves out the last row. The row copied afterwards then brings a
    // repaired last pixel with it, which settles the corner.
    for (int y = 0; y + 1 < h; ++y) {
        std::uint8_t *row = small.scanLine(y);
        row[w - 1] = row[w - 2];
    }
    std::copy_n(small.constScanLine(h - 2), w, small.scanLine(h - 1));
}

// Light background: the whole-disc search on the 1:10 scan, each hit refined by the centre
// search inside its area.
void SearchByPattern(const QImage &scan, Finding &finding)
{
    QImage small;
    Downscale(scan, small, 10);
    RepeatLastComputed(small);
    // The tone is measured again on the small picture, where the patch covers pixels 500 to 599 of
    // the scan. It can therefore differ from the level that led here, which is why both patterns
    // and blur values remain possible.
    const int level = DominantTone(small, 50, 50, 59, 59);
    const QImage pattern =
        LoadPattern(level <= 128 ? QStringLiteral("SAMPLE_B_10") : QStringLiteral("SAMPLE_W_10"));
    TPrgImgPatternSearch blatt;
    blatt.matchLimit = 70;
    blatt.maxNofMatches = 3;
    blatt.verticalSteps = 5;
    blatt.horizontalSteps = 7;
    blatt.margin = 20;
    blatt.SetBitmap(small);
    blatt.SetPattern(pattern);
    blatt.Differantition = level < 128;
    blatt.blur = level <= 128 ? 5 : 1;
    TPrgImgPatternSearch centre;
    centre.matchLimit = 99;
    centre.maxNofMatches = 1;
    centre.verticalSteps = 1;
    centre.horizontalSteps = 2;
    centre.margin = 15;
    centre.Differantition = true;
    centre.SetPattern(pattern);
    centre.blur = level <= 128 ? 1 : 3;
    // Mean grey of the top left corner, used to paint over discs already cut out. The divisor is
    // at least 1, so an empty picture does no harm to the division.
    int background = 0;
    for (int y = 0; y < std::min(10, small.height()); ++y) {
        for (int x = 0; x < std::min(10, small.width()); ++x)
            background += small.constScanLine(y)[x];
    }
    background /= std::max(1, std::min(10, small.height()) * std::min(10, small.width()));
    // Fills in the last disc of the list, so the outer handler must have added it before this
    // search runs. Coordinates grow tenfold on the way back to the scan: a region at (12, 30) is
    // cut at (120, 300).
    centre.onMatch = [&](const QRect &region, int) {
        const QRect area(region.x() * 10, region.y() * 10, region.width() * 10,
                         region.height() * 10);
        finding.Discs.back().Area = area;
        finding.Discs.back().Image = scan.copy(area);
        // A region may reach over the edge of the small picture. QImage::copy copes with that and
        // fills the missing part, but direct writes to the rows must be clipped.
        const QRect inside = region.intersected(small.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::fill_n(small.scanLine(y) + inside.left(), inside.width(),
                        static_cast<std::uint8_t>(background));
    };
    // The entry is added without a picture, and the centre search, confined to the hit, supplies
    // it. The small picture is passed again for each hit so that this search sees earlier discs
    // painted over.
    blatt.onMatch = [&](const QRect &region, int matchNo) {
        FoundDisc disc;
        disc.MatchValue = matchNo;
        disc.Position = blatt.BestWindowIndex();
        finding.Discs.push_back(disc);
        centre.SetBitmap(small);
        centre.SearchRect = region;
        centre.Search();
    };
    blatt.Search();
    // A hit whose centre search failed has no picture: it is no disc.
    finding.Discs.erase(std::remove_if(finding.Discs.begin(), finding.Discs.end(),
                                       [](const FoundDisc &d) { return d.Image.isNull(); }),
                        finding.Discs.end());
    // Hits arrive in the order of the search; sorting by window index gives the discs, and so the
    // part files, an order that depends on their place. Discs with the same index keep their
    // order.
    std::stable_sort(
        finding.Discs.begin(), finding.Discs.end(),
        [](const FoundDisc &a, const FoundDisc &b) { return a.Position < b.Position; });
}

} // namespace

int ScanBackgroundLevel(const QImage &scan)
{
    return DominantTone(scan, 50, 50, 59, 59);
}

bool UsesFindDiscCentres(int level)
{
    return level <= 128;
}

QImage LoadPattern(const QString &name)
{
    return DiscImage::LoadGreyImage(QStringLiteral(":/discscan/%1.bmp").arg(name));
}

// The size is checked before the grey copy is made. A failed centre search returns with the error
// set and no discs, while a pattern search without hits returns an empty list and no error.
Finding FindDiscs(const QImage &scan)
{
    Finding finding;
    if (scan.isNull() || scan.width() > DiscImage::MaxSide || scan.height() > DiscImage::MaxSide) {
        finding.Error = QStringLiteral("scan of %1 x %2 pixels is empty or larger than %3 x %3")
                            .arg(scan.width())
                            .arg(scan.height())
                            .arg(DiscImage::MaxSide);
        return finding;
    }
    const QImage grey = DiscImage::ToGrey8(scan);
    finding.BackgroundLevel = ScanBackgroundLevel(grey);
    finding.ByCentres = UsesFindDiscCentres(finding.BackgroundLevel);
    if (finding.ByCentres) {
        std::vector<DiscCut> cuts;
        if (!FindDiscCentres(grey, cuts, DiscSize, 60, &finding.Error))
            return finding;
        for (DiscCut &cut : cuts) {
            FoundDisc disc;
            disc.Position = cut.Position;
            disc.Area = cut.Area;
            disc.Image = std::move(cut.Image);
            finding.Discs.push_back(std::move(disc));
        }
    } else {
        SearchByPattern(grey, finding);
    }
    // FindAndWriteDiscs clears old part files up to this number only, so a longer list would leave
    // files that a later scan does not remove.
    if (finding.Discs.size() > MaxDiscs)
        finding.Discs.resize(MaxDiscs);
    return finding;
}

// Right and bottom are exclusive here, so (38, 10, 1490, 1462) is a block of 1452 x 1452 pixels.
// Counts other than 3 and 6 have no layout, and CropBlocks then returns no pictures.
std::vector<QRect> BlockLayout(int discCount)
{
    const auto r = [](int left, int top, int right, int bottom) {
        return QRect(left, top, right - left, bottom - top);
    };
    if (discCount == 3)
        return {r(38, 10, 1490, 1462), r(1074, 1024, 2526, 2476), r(42, 2052, 1494, 3504)};
    if (discCount == 6)
        return {r(0, 0, 1215, 1135),       r(1216, 0, 2430, 1135), r(0, 1136, 1215, 2336),
                r(1216, 1136, 2430, 2336), r(0, 2337, 1215, 3510), r(1215, 2337, 2430, 3510)};
    return {};
}

std::vector<QImage> CropBlocks(const QImage &scan, int discCount)
{
    const QImage grey = DiscImage::ToGrey8(scan);
    std::vector<QImage> parts;
    for (const QRect &block : BlockLayout(discCount)) {
        // The width is cut at the edge of the scan but the height is not. On a scan 2000 pixels
        // wide the second of three blocks starts at 1074 and becomes 926 wide. A block wholly to
        // the right of the scan still gives a picture, one black column wide, so the numbering of
        // the blocks holds.
        int width = block.width();
        if (block.left() + width > grey.width())
            width = std::max(grey.width() - block.left(), 0);
        QImage part(std::max(width, 1), block.height(), QImage::Format_Grayscale8);
        // A new QImage has undefined contents, and rows below the end of the scan are not copied,
        // so they must be blackened here.
        part.fill(0);
        for (int row = 0; row < block.height() && block.top() + row < grey.height(); ++row) {
            if (width > 0)
                std::copy_n(grey.constScanLine(block.top() + row) + block.left(), width,
                            part.scanLine(row));
        }
        parts.push_back(part);
    }
    return parts;
}

QString PendingPartFileName(int n)
{
    return PartFileName(n) + QStringLiteral(".new");
}

QString PartFileName(int n)
{
    return QStringLiteral("part%1.bmp").arg(n);
}

// Finding no disc counts as success: the old part files are removed and the list stays empty. On
// failure the list is empty as well, because it is filled at the very end; its entry k then
// belongs to part file k + 1.
bool FindAndWriteDiscs(const QImage &scan, const QString &workDir, std::vector<WrittenDisc> &out,
                       QString *errorText)
{
    out.clear();
    Finding finding = FindDiscs(scan);
    if (!finding.Error.isEmpty()) {
        SetError(errorText, finding.Error);
        return false;
    }
    const QDir dir(workDir);
    if (!dir.exists()) {
        SetError(errorText, QStringLiteral("%1: no such folder").arg(workDir));
        return false;
    }
    // All or nothing: every part picture is written under its pending name first; only when
    // all are written do they replace the old ones, so a failed write leaves the pictures of
    // the earlier scan as they were and no new picture behind.
    const auto removePending = [&dir](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            QFile::remove(dir.filePath(PendingPartFileName(static_cast<int>(i) + 1)));
    };
    std::vector<WrittenDisc> written;
    for (std::size_t i = 0; i < finding.Discs.size(); ++i) {
        FoundDisc &disc = finding.Discs[i];
        // Changes the picture in place, so it has to come before saving. Its result is kept
        // because scale and hole centre are not in the file.
        const DiscCalibration::Adjustment adjustment = DiscCalibration::AdjustDisc(disc.Image);
        const QString pending = dir.filePath(PendingPartFileName(static_cast<int>(i) + 1));
        if (!DiscImage::SaveGreyBmp(disc.Image, pending, errorText)) {
            removePending(i);
            return false;
        }
        written.push_back(
            {disc.Area, adjustment.ScaleFactor, adjustment.Adjusted, adjustment.HoleCentre});
    }
    // Runs over all possible numbers, not just those written: after a scan with six discs, one
    // with two must not leave parts 3 to 6 behind. QFile::rename does not overwrite, so the old
    // files have to be gone before the next loop.
    for (int n = 1; n <= MaxDiscs; ++n) {
        const QString path = dir.filePath(PartFileName(n));
        if (QFile::exists(path) && !QFile::remove(path)) {
            SetError(errorText, QStringLiteral("%1: cannot be removed").arg(path));
            removePending(written.size());
            return false;
        }
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        if (!QFile::rename(dir.filePath(PendingPartFileName(n)), dir.filePath(PartFileName(n)))) {
            SetError(errorText, QStringLiteral("%1: cannot be renamed").arg(PartFileName(n)));
            // With three discs and a failure at the second, this removes part 1, already renamed,
            // and the next loop the pending files 2 and 3.
            for (int k = 1; k < n; ++k)
                QFile::remove(dir.filePath(PartFileName(k)));
            for (std::size_t k = i; k < written.size(); ++k)
                QFile::remove(dir.filePath(PendingPartFileName(static_cast<int>(k) + 1)));
            return false;
        }
    }
    out = std::move(written);
    return true;
}

// For a centre at (726, 726) the label lies at (861, 781), 110 x 45 pixels. The offset is fixed
// and follows neither turn nor scale of the disc.
QRect TypeLabelRect(QPointF centre)
{
    const int x = static_cast<int>(std::lrint(centre.x()));
    const int y = static_cast<int>(std::lrint(centre.y()));
    return {x + 135, y + 55, 110, 45};
}

// The match object keeps the label picture after the call. A best match whose meaning is not a
// number is reported as no match, with index -1.
TypeResult DetectDiscType(const QImage &part, QPointF centre, TprgImgPatternMatch &match)
{
    match.bitmap = DiscImage::ToGrey8(part).copy(TypeLabelRect(centre));
    match.prepared = false;
    match.Prepare();
    TypeResult result;
    result.Index = match.FindBestMatch();
    if (result.Index >= 0 && match.patterns) {
        bool ok = false;
        const int type = match.patterns->meanings.value(result.Index).toInt(&ok);
        if (ok)
            result.Type = type;
        else
            result.Index = -1;
    }
    return result;
}

bool ChooseDiscType(TprgImgPatternMatch &match, const QString &type, QString *errorText)
{
    // Only the text is passed, so the label picture must already be in the match object, as
    // DetectDiscType leaves it. The database is saved only after the sample was accepted.
    if (!match.AddSample(type)) {
        SetError(errorText, QStringLiteral("the label cannot be added to the database"));
        return false;
    }
    return match.SaveDb(errorText);
}

// Types unknown to the speed scale get 478 as well.
int SpeedScaleRadius(int type)
{
    return type == 180 ? 420 : 478;
}

} // namespace DiscFinding
