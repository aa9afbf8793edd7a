// Disc finding and the fixed cuts on the generator's A4 scans, the part pictures written and
// read back, and the choice between the searches by the background level.
#include "discfinding.h"
#include "disccalibration.h"
#include "discimage.h"
#include "discpictures.h"
#include "prgImgPatternMatching.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// Tests DiscFinding on synthetic scans, whose disc centres and background are known in advance, so
// found areas can be checked against the generator. The path under test starts with the background
// level, which picks one of two searches. The discs found are then cut out, numbered by position
// and written to a folder as part pictures. The writing tests use a temporary folder holding files
// of an earlier scan, because replacing or keeping those is part of the contract. The last test
// carries the written pictures on through calibration and type recognition, and its second scan
// depends on what the first one taught.
TEST(FindDiscs, NumbersTheDiscsOfBothLidsByPosition)
{
    for (const bool dark : {true, false}) {
        for (const int count : {1, 3}) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark" : "light") << " " << count);
            const QImage scan = DiscPictures::A4Scan(dark, count, 11);
            const DiscFinding::Finding finding = DiscFinding::FindDiscs(scan);
            EXPECT_TRUE(finding.Error.isEmpty());
            EXPECT_EQ(finding.ByCentres, dark);
            // Stops the test on a wrong count, because the loop below indexes Discs by the
            // expected number.
            ASSERT_EQ(finding.Discs.size(), static_cast<std::size_t>(count));
            const std::vector<QPointF> centres = DiscPictures::A4Centres(count);
            // Centres and discs are compared index by index, so this also checks the numbering:
            // disc i must cover centre i, and Position must rise strictly from one disc to the
            // next.
            for (int i = 0; i < count; ++i) {
                const DiscFinding::FoundDisc &disc = finding.Discs[i];
                EXPECT_TRUE(disc.Area.contains(centres[i].toPoint())) << i;
                EXPECT_EQ(disc.Image.size(), disc.Area.size());
                if (i > 0)
                    EXPECT_GT(disc.Position, finding.Discs[i - 1].Position);
            }
        }
    }
}

TEST(FindDiscs, CutsABorderDiscClipped)
{
    // The second disc of the A4 scan reaches beyond the right edge (1800 + 726 > 2480).
    const DiscFinding::Finding finding = DiscFinding::FindDiscs(DiscPictures::A4Scan(true, 3, 5));
    ASSERT_EQ(finding.Discs.size(), 3U);
    // QRect::right() is the last column inside the rectangle, so an area cut off at the scan's
    // edge ends at A4Width - 1. Only the width shrinks; the height stays at the full DiscSize.
    const QRect area = finding.Discs[1].Area;
    EXPECT_EQ(area.right(), DiscPictures::A4Width - 1);
    EXPECT_LT(area.width(), DiscFinding::DiscSize);
    EXPECT_EQ(area.height(), DiscFinding::DiscSize);
}

TEST(FindDiscs, BackgroundLevelChoosesTheSearch)
{
    // The two levels lie on either side of the switch: 128 still selects the search by centres,
    // 129 the other one. An evenly filled scan has exactly its fill value as background and holds
    // nothing to find, so both searches must return an empty list.
    for (const int level : {128, 129}) {
        SCOPED_TRACE(level);
        QImage scan(700, 700, QImage::Format_Grayscale8);
        scan.fill(level);
        EXPECT_EQ(DiscFinding::ScanBackgroundLevel(scan), level);
        EXPECT_EQ(DiscFinding::UsesFindDiscCentres(level), level == 128);
        const DiscFinding::Finding finding = DiscFinding::FindDiscs(scan);
        EXPECT_EQ(finding.ByCentres, level == 128);
        EXPECT_TRUE(finding.Discs.empty());
    }
}

TEST(CropBlocks, CutsTheFixedLayouts)
{
    // Grey of a scan pixel: (x + 3 y) mod 251, so a cut shows where it came from.
    QImage scan(2480, 3508, QImage::Format_Grayscale8);
    for (int y = 0; y < scan.height(); ++y) {
        // One column further right changes the grey by 1 and one row further down by 3, so a cut
        // that is off by a single pixel shows up. The modulus keeps values at 250 or below, which
        // fits the 8-bit pixel.
        for (int x = 0; x < scan.width(); ++x)
            scan.scanLine(y)[x] = static_cast<std::uint8_t>((x + 3 * y) % 251);
    }
    const auto grey = [](const QImage &image, int x, int y) {
        return static_cast<int>(image.constScanLine(y)[x]);
    };
    const std::vector<QImage> three = DiscFinding::CropBlocks(scan, 3);
    ASSERT_EQ(three.size(), 3U);
    EXPECT_EQ(three[0].size(), QSize(1452, 1452));
    // The second block starts at column 1074, where a full width of 1452 would end beyond column
    // 2480, so it is clipped to 1406. Its rows 1024 to 2475 fit, and the height stays whole.
    EXPECT_EQ(three[1].size(), QSize(1406, 1452)); // 2480 - 1074
    // Pixel (0, 0) of a block shows the scan pixel at the block's corner: 1074 + 3072 = 4146, and
    // 4146 mod 251 is 130.
    EXPECT_EQ(grey(three[1], 0, 0), (1074 + 3 * 1024) % 251);
    // Reading at (5, 7) instead of the corner also checks that rows and columns run on inside the
    // block. The corner is (42, 2052), so the expected grey is 6224 mod 251 = 200.
    EXPECT_EQ(grey(three[2], 5, 7), (42 + 5 + 3 * (2052 + 7)) % 251);
    const std::vector<QImage> six = DiscFinding::CropBlocks(scan, 6);
    ASSERT_EQ(six.size(), 6U);
    EXPECT_EQ(grey(six[5], 0, 0), (1215 + 3 * 2337) % 251); // one column left of disc 4
    EXPECT_EQ(grey(six[3], 0, 0), (1216 + 3 * 1136) % 251);
    // Unlike the second block of the three-disc layout, this one isn't clipped at the edge of the
    // scan. It keeps 1173 rows although only 1171 lie within the 3508 rows of the scan; the last
    // two are filled with black.
    EXPECT_EQ(six[4].height(), 3510 - 2337);
    EXPECT_EQ(grey(six[4], 10, 3508 - 2337), 0); // below the scan: black
    // There is no fixed layout for four discs, and the answer to such a count is an empty list.
    EXPECT_TRUE(DiscFinding::CropBlocks(scan, 4).empty());
}

TEST(FindAndWriteDiscs, WritesPartPicturesThatReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Opening for writing creates empty files under all six names. Parts 1 and 2 must later decode
    // as pictures, which proves they were replaced, and parts 3 to 6 must be gone so that they
    // aren't taken for discs of the new scan.
    for (int n = 1; n <= 6; ++n) { // part pictures of an earlier scan
        QFile old(QDir(dir.path()).filePath(DiscFinding::PartFileName(n)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    std::vector<DiscFinding::WrittenDisc> written;
    QString error;
    ASSERT_TRUE(DiscFinding::FindAndWriteDiscs(DiscPictures::A4Scan(true, 2, 8), dir.path(),
                                               written, &error))
        << error.toStdString();
    ASSERT_EQ(written.size(), 2U);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const QString path = QDir(dir.path()).filePath(DiscFinding::PartFileName(n));
        EXPECT_EQ(QFile::exists(path), n <= 2);
        if (n <= 2) {
            const QImage part = DiscImage::LoadGreyImage(path, &error);
            ASSERT_FALSE(part.isNull()) << error.toStdString();
            EXPECT_EQ(part.size(), written[n - 1].Area.size());
            EXPECT_DOUBLE_EQ(written[n - 1].ScaleFactor, 1.45);
        }
    }
}

TEST(FindAndWriteDiscs, BadScansRemoveNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kept = QDir(dir.path()).filePath(DiscFinding::PartFileName(1));
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Closed before the calls, since on Windows an open handle can by itself keep a file from
    // being deleted and the check below would then prove nothing.
    old.close();
    std::vector<DiscFinding::WrittenDisc> written;
    // A null image and a scan 7200 wide but only 10 high must both be refused with a text, before
    // the part picture already in the folder is touched.
    for (const QImage &scan : {QImage(), QImage(7200, 10, QImage::Format_Grayscale8)}) {
        QString error;
        EXPECT_FALSE(DiscFinding::FindAndWriteDiscs(scan, dir.path(), written, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(QFile::exists(kept));
    }
}

TEST(FindAndWriteDiscs, AFailedWriteKeepsTheOldPicturesAndLeavesNoNewOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    for (int n = 1; n <= 6; ++n) { // part pictures of an earlier scan
        QFile old(folder.filePath(DiscFinding::PartFileName(n)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Each file gets its own content, because checking that the names exist would not notice a
        // part 1 overwritten by the new scan.
        old.write(QByteArray("old ") + QByteArray::number(n));
    }
    // The second picture cannot be written: a folder holds its name.
    ASSERT_TRUE(folder.mkdir(DiscFinding::PendingPartFileName(2)));
    std::vector<DiscFinding::WrittenDisc> written;
    QString error;
    EXPECT_FALSE(DiscFinding::FindAndWriteDiscs(DiscPictures::A4Scan(true, 2, 8), dir.path(),
                                                written, &error));
    EXPECT_FALSE(error.isEmpty());
    // The failure is all or nothing for the caller too: no disc is reported as written, not even
    // the first.
    EXPECT_TRUE(written.empty());
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        QFile old(folder.filePath(DiscFinding::PartFileName(n)));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old ") + QByteArray::number(n));
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(DiscFinding::PendingPartFileName(1))));
}

TEST(FindAndWriteDiscs, FoundDiscsCalibrateUprightAndReadTheirTypes)
{
    // Scan one teaches the database each disc's type by the user's choice; the discs of scan
    // two (other noise) are found, adjusted, calibrated and recognised.
    const QString types[] = {QStringLiteral("125"), QStringLiteral("100"), QStringLiteral("180")};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TprgImgPatternDb db;
    TPrgImgFilePatternStorage storage;
    // The pattern database has its own subfolder, apart from the part pictures that both scans
    // write into the folder above.
    storage.patternDbDir = QDir(dir.path()).filePath(QStringLiteral("db"));
    db.SetStorage(&storage);
    TprgImgPatternMatch match;
    match.patterns = &db;
    // The order matters: seed 31 fills the database and seed 32 only reads it. The match object
    // and the database live outside the loop so that the taught types are still there.
    for (const unsigned seed : {31U, 32U}) {
        SCOPED_TRACE(seed);
        const QImage scan = DiscPictures::A4Scan(true, 3, seed);
        // The level is measured on the whole scan and handed on, since calibration itself sees
        // only the cut-out part.
        const int level = DiscFinding::ScanBackgroundLevel(scan);
        std::vector<DiscFinding::WrittenDisc> written;
        ASSERT_TRUE(DiscFinding::FindAndWriteDiscs(scan, dir.path(), written));
        ASSERT_EQ(written.size(), 3U);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            const QImage part =
                DiscImage::LoadGreyImage(QDir(dir.path()).filePath(DiscFinding::PartFileName(n)));
            ASSERT_FALSE(part.isNull());
            const QPointF middle(part.width() / 2.0, part.height() / 2.0);
            const DiscCalibration::Calibration calibration =
                DiscCalibration::CalibrateDisc(part, middle, 0.0, level);
            // The adjustment turned the nose to the right and painted the synthetic keyhole at the
            // hole it found; fitting that keyhole again keeps the centre within 3 pixels.
            const QPointF truth =
                DiscPictures::A4Centres(3)[n - 1] - QPointF(written[n - 1].Area.topLeft());
            EXPECT_NEAR(calibration.Centre.x(), truth.x(), 3.0);
            EXPECT_NEAR(calibration.Centre.y(), truth.y(), 3.0);
            // An angle just below a full turn is as upright as one just above zero, so the shorter
            // way round counts: 6.27 is about 0.013 from 2 pi and passes.
            EXPECT_LT(std::min(calibration.Angle, 2.0 * M_PI - calibration.Angle), 0.02);
            if (seed == 31U) {
                match.bitmap =
                    calibration.Upright.copy(DiscFinding::TypeLabelRect(calibration.Centre));
                // The bitmap has just been replaced, so anything prepared from the previous label
                // no longer belongs to it.
                match.prepared = false;
                ASSERT_TRUE(DiscFinding::ChooseDiscType(match, types[n - 1]));
            } else {
                const DiscFinding::TypeResult type =
                    DiscFinding::DetectDiscType(calibration.Upright, calibration.Centre, match);
                EXPECT_EQ(type.Type, types[n - 1].toInt());
                // Index follows the order of the types array, not the numeric order: 125 is 0, 100
                // is 1 and 180 is 2.
                EXPECT_EQ(type.Index, n - 1);
            }
        }
    }
}
