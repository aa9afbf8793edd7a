// Disc pictures written as BMP and JPEG files and read back by the library; damaged files; the
// reference pictures the library ships.
#include "discimage.h"
#include "discfinding.h"
#include "discpictures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Checks that grey pictures survive the way to a file and back, and that unusable data is refused
// with a reason. Pictures come from the generator, are saved to a temporary folder and are loaded
// again, or their bytes are read raw, damaged in memory and given to the decoder. The same pixel
// comparison then measures the shipped reference pictures against freshly generated ones. The disc
// search serves as a final check that loaded pictures are still usable.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Mean absolute grey difference per pixel. Both pictures must be 8-bit, not empty and of the same
// size, because the loops run over the size of a and read b at the same places. The bytes are
// promoted to int before subtracting, so a negative difference doesn't wrap.
double MeanDifference(const QImage &a, const QImage &b)
{
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x]);
    }
    return sum / (a.width() * a.height());
}

} // namespace

TEST(LoadGreyImage, ReadsScansWrittenAsBmpAndJpeg)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage scan = DiscPictures::A4Scan(true, 3, 4);
    const QString bmp = dir.filePath(QStringLiteral("scan.bmp"));
    const QString jpg = dir.filePath(QStringLiteral("scan.jpg"));
    ASSERT_TRUE(DiscImage::SaveGreyBmp(scan, bmp));
    ASSERT_TRUE(scan.save(jpg, "JPG", 90));
    for (const QString &path : {bmp, jpg}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        const QImage read = DiscImage::LoadGreyImage(path, &error);
        ASSERT_FALSE(read.isNull()) << error.toStdString();
        EXPECT_EQ(read.format(), QImage::Format_Grayscale8);
        EXPECT_EQ(read.size(), scan.size());
        // The BMP must come back practically unchanged, while JPEG at quality 90 loses detail and
        // may be off by less than 2 grey steps on average.
        EXPECT_LT(MeanDifference(read, scan), path == bmp ? 0.001 : 2.0);
        EXPECT_EQ(DiscFinding::FindDiscs(read).Discs.size(), 3U);
    }
    // The BMP file holds 8-bit rows with the 256-entry grey palette.
    const QByteArray bytes = FileBytes(bmp);
    // Byte 28 is the low byte of the bit count in the BMP header. The palette follows the 54
    // header bytes with 4 bytes per entry, so entry 200 starts at byte 854. The cast is needed
    // because a signed char would give -56 instead of 200.
    EXPECT_EQ(bytes[28], 8);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[54 + 4 * 200]), 200);
}

TEST(LoadGreyImage, ColourAndIndexedPicturesBecomeGrey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage colour(20, 10, QImage::Format_RGB888);
    // The three channels differ clearly so that the grey formula shows: the plain mean is 210 / 3
    // = 70, whereas Qt's weighted qGray would give 59.
    colour.fill(QColor(30, 60, 120));
    const QString path = dir.filePath(QStringLiteral("colour.bmp"));
    ASSERT_TRUE(colour.save(path, "BMP"));
    const QImage grey = DiscImage::LoadGreyImage(path);
    ASSERT_EQ(grey.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(grey.constScanLine(5)[5], 70); // (120 + 60 + 30) div 3
}

TEST(LoadGreyImage, RefusesDamagedFilesWithAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage disc = DiscPictures::TypeLabel(QStringLiteral("125"), 1);
    const QString bmpPath = dir.filePath(QStringLiteral("a.bmp"));
    const QString jpgPath = dir.filePath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(DiscImage::SaveGreyBmp(disc, bmpPath));
    ASSERT_TRUE(disc.save(jpgPath, "JPG"));
    const QByteArray bmp = FileBytes(bmpPath);
    const QByteArray jpg = FileBytes(jpgPath);
    // The width is stored low byte first from byte 18, so the bytes 00 40 read as 0x4000. Only the
    // header is changed; the rows still have their old length.
    QByteArray huge = bmp;
    huge[18] = '\x00';
    huge[19] = '\x40'; // width 16384
    const struct
    {
        const char *why;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"bitmap cut in its rows", bmp.left(bmp.size() - 50)},
        {"bitmap cut in its header", bmp.left(20)},
        {"bitmap too wide", huge},
        {"JPEG cut", jpg.left(jpg.size() / 2)},
        {"text", QByteArray("not a picture at all")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh text for each case, so that a reason left over from the one before can't satisfy
        // the check.
        QString error;
        EXPECT_TRUE(DiscImage::DecodeGreyImage(c.bytes, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    EXPECT_TRUE(
        DiscImage::LoadGreyImage(dir.filePath(QStringLiteral("none.bmp")), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(LoadPattern, ShipsTheGeneratorsReferencePictures)
{
    const struct
    {
        const char *name;
        QImage generated;
    } cases[] = {{"SAMPLE_B_10", DiscPictures::SampleB10()},
                 {"SAMPLE_W_10", DiscPictures::SampleW10()},
                 {"vorlage", DiscPictures::Vorlage()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage shipped = DiscFinding::LoadPattern(QString::fromLatin1(c.name));
        // The sizes must agree before the pixels are compared, since MeanDifference relies on it.
        ASSERT_EQ(shipped.size(), c.generated.size());
        EXPECT_LT(MeanDifference(shipped, c.generated), 0.5);
    }
    // The sizes are also fixed as numbers, because the comparison above would still pass if
    // generator and shipped pictures changed size together.
    EXPECT_EQ(DiscFinding::LoadPattern(QStringLiteral("SAMPLE_B_10")).size(), QSize(149, 148));
    EXPECT_EQ(DiscFinding::LoadPattern(QStringLiteral("SAMPLE_W_10")).size(), QSize(147, 147));
    // The empty template holds one disc on a dark lid.
    EXPECT_EQ(
        DiscFinding::FindDiscs(DiscFinding::LoadPattern(QStringLiteral("vorlage"))).Discs.size(),
        1U);
}
