// The pattern search on pictures with pasted templates, and the pattern database with its
// folder and the disc-type match on the generator's labels.
#include "discfinding.h"
#include "discimage.h"
#include "discpictures.h"
#include "prgImgPatternMatching.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A template with structure in both directions: a ring and a bar.
QImage Template(int seed = 0)
{
    // The ring takes the pixels whose squared distance from (12, 12) lies strictly between 36 and
    // 100, so it is dark between radius 6 and 10. seed lowers the top of the bar in columns 25 to
    // 29: with 0 it starts at row 5, with 6 at row 11. Templates of different seeds differ only in
    // those rows.
    QImage t(30, 24, QImage::Format_Grayscale8);
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            const int r2 = (x - 12) * (x - 12) + (y - 12) * (y - 12);
            int v = r2 > 36 && r2 < 100 ? 30 : 200;
            if (x > 24 && y > 4 + seed)
                v = 60;
            t.scanLine(y)[x] = static_cast<std::uint8_t>(v);
        }
    }
    return t;
}

void Paste(QImage &picture, const QImage &part, QPoint at, int offset = 0)
{
    // Pixels go straight into the scan lines without a bounds check, so the whole part must fit
    // into the picture at this place, and both images need one byte per pixel. The offset stays
    // uniform only while no value is clamped at 0 or 255.
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x)
            picture.scanLine(at.y() + y)[at.x() + x] =
                static_cast<std::uint8_t>(std::clamp(part.constScanLine(y)[x] + offset, 0, 255));
    }
}

QImage Flat(int w, int h, int v = 180)
{
    QImage image(w, h, QImage::Format_Grayscale8);
    image.fill(v);
    return image;
}

} // namespace

TEST(TPrgImgPatternSearch, FindsPastedTemplatesAndReportsTheirRegions)
{
    QImage picture = Flat(200, 150);
    const std::vector<QPoint> places{{20, 30}, {140, 100}};
    for (const QPoint p : places)
        Paste(picture, Template(), p);
    // The same picture, template and limits run with fft off and on, and both ways must give the
    // same two regions in the same order.
    for (const bool spectra : {false, true}) {
        SCOPED_TRACE(spectra);
        TPrgImgPatternSearch search;
        search.SetBitmap(picture);
        search.SetPattern(Template());
        search.matchLimit = 70;
        search.verticalSteps = 1;
        search.horizontalSteps = 1;
        search.fft = spectra;
        std::vector<QRect> matched;
        // The callback gets regions in the caller's picture, numbered from 1. Matches() keeps them
        // in the work picture, which is shifted by 20 pixels each way: the first place (20, 30) is
        // (40, 50) there.
        search.onMatch = [&](const QRect &region, int matchNo) {
            EXPECT_EQ(matchNo, static_cast<int>(matched.size()) + 1);
            matched.push_back(region);
        };
        EXPECT_EQ(search.Search(), 2);
        ASSERT_EQ(matched.size(), 2U);
        EXPECT_EQ(matched[0], QRect(places[0], QSize(30, 24)));
        EXPECT_EQ(matched[1], QRect(places[1], QSize(30, 24)));
        EXPECT_EQ(search.Matches()[0].topLeft(), places[0] + QPoint(20, 20)); // work picture
    }
}

TEST(TPrgImgPatternSearch, SingleWindowNeedsALimitOfOneHundred)
{
    // Without a border the only window lies at (0, 0): min = max, a ratio of 100 %.
    QImage picture = Flat(31, 25);
    // The search below uses Template(3), whose bar starts at row 8 instead of 5, so the pasted
    // part differs from it in 3 rows of 5 columns, 15 pixels. The window is still accepted at 100,
    // because the ratio compares the windows of one search with each other and not with a perfect
    // picture.
    Paste(picture, Template(), QPoint(0, 0));
    for (const unsigned limit : {99U, 100U}) {
        SCOPED_TRACE(limit);
        TPrgImgPatternSearch search;
        search.SetBitmap(picture);
        search.SetPattern(Template(3));
        search.margin = 0;
        search.matchLimit = limit;
        search.maxNofMatches = 1; // a blanked window would be accepted again and again
        int raised = 0;
        search.onMatch = [&](const QRect &, int) { ++raised; };
        EXPECT_EQ(search.Search(), limit == 100U ? 1 : 0);
        EXPECT_EQ(raised, limit == 100U ? 1 : 0);
    }
}

TEST(TPrgImgPatternSearch, DifferentiationIgnoresABrightnessOffset)
{
    QImage picture = Flat(160, 120, 150);
    // The offset turns the greys 30, 60 and 200 into 55, 85 and 225. None is clamped, so
    // differences between neighbouring pixels stay those of the template while each absolute value
    // is off by 25.
    Paste(picture, Template(), QPoint(90, 50), 25);
    for (const bool differentiate : {true, false}) {
        SCOPED_TRACE(differentiate);
        TPrgImgPatternSearch search;
        search.SetBitmap(picture);
        search.SetPattern(Template());
        // Without blur the pasted pixels remain exactly the template plus 25, which the very
        // strict limit of 1 needs.
        search.blur = 0;
        search.verticalSteps = 1;
        search.horizontalSteps = 1;
        search.maxNofMatches = 1;
        search.matchLimit = 1; // only an exact profile is accepted
        search.Differantition = differentiate;
        EXPECT_EQ(search.Search(), differentiate ? 1 : 0);
        if (differentiate)
            EXPECT_EQ(search.Matches()[0].topLeft(), QPoint(110, 70));
    }
}

TEST(TPrgImgPatternSearch, EveryNewTemplateIsBlurredLikeThePicture)
{
    QImage picture = Flat(200, 120);
    Paste(picture, Template(0), QPoint(20, 40));
    Paste(picture, Template(6), QPoint(120, 60));
    // The picture is set once per search object, so the reused search has to keep it usable for
    // its second template. The callback holds closing by reference, so that vector must outlive
    // the searches.
    const auto configure = [&](TPrgImgPatternSearch &search, std::vector<QRect> &closing) {
        search.SetBitmap(picture);
        search.verticalSteps = 1;
        search.horizontalSteps = 1;
        search.maxNofMatches = 1;
        search.matchLimit = 70;
        search.onClosing = [&closing](const QRect &region) { closing.push_back(region); };
    };
    // A search that had a template before treats a new one as a fresh search does: the same
    // windows come closer one after the other, down to the same match.
    std::vector<QRect> reusedClosing;
    TPrgImgPatternSearch reused;
    configure(reused, reusedClosing);
    reused.SetPattern(Template(0));
    ASSERT_EQ(reused.Search(), 1);
    EXPECT_EQ(reused.Matches()[0].topLeft(), QPoint(40, 60));
    // Without this the list would still hold the windows of the first template and could not equal
    // that of the fresh search.
    reusedClosing.clear();
    reused.SetPattern(Template(6));
    ASSERT_EQ(reused.Search(), 1);
    std::vector<QRect> freshClosing;
    TPrgImgPatternSearch fresh;
    configure(fresh, freshClosing);
    fresh.SetPattern(Template(6));
    ASSERT_EQ(fresh.Search(), 1);
    EXPECT_EQ(reused.Matches()[0].topLeft(), QPoint(140, 80));
    EXPECT_EQ(reused.Matches()[0], fresh.Matches()[0]);
    // The whole sequence is a stricter check than the final place: a template prepared differently
    // could still end at (140, 80), but by way of other windows.
    EXPECT_EQ(reusedClosing, freshClosing);
}

TEST(TPrgImgPatternSearch, RefusesTemplatesBeyondItsLimitAndEmptyPictures)
{
    TPrgImgPatternSearch search;
    search.SetBitmap(Flat(400, 400));
    // A template of 20 x 302 would fit into the 400 x 400 picture, so the refusal comes from the
    // template's own size and is told through LastError().
    search.SetPattern(Flat(20, 302));
    EXPECT_EQ(search.Search(), 0);
    EXPECT_FALSE(search.LastError().isEmpty());
    search.SetBitmap(QImage());
    search.SetPattern(Template());
    EXPECT_EQ(search.Search(), 0);
}

TEST(TprgImgPatternDb, EmptyFolderFindsNothingAndLearnsOneSample)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TprgImgPatternDb db;
    TPrgImgFilePatternStorage storage;
    // The subfolder is not created here, so Load() has to take a folder that does not exist as an
    // empty database.
    storage.patternDbDir = dir.filePath(QStringLiteral("db"));
    db.SetStorage(&storage);
    ASSERT_TRUE(db.Load());
    db.Init();
    TprgImgPatternMatch match;
    match.patterns = &db;
    match.bitmap = DiscPictures::TypeLabel(QStringLiteral("125"), 1);
    EXPECT_EQ(match.FindBestMatch(), -1);
    // AddSample() stores the picture currently held by match under the given meaning, so bitmap
    // has to be set first. The sample's index, here 0, also names its file 0.bmp and its line in
    // db.txt.
    ASSERT_TRUE(match.AddSample(QStringLiteral("125")));
    EXPECT_EQ(db.Count(), 1);
    EXPECT_EQ(db.meanings, QStringList{QStringLiteral("125")});
    EXPECT_EQ(match.FindBestMatch(), 0); // found again
    ASSERT_TRUE(match.SaveDb());
    QFile text(QDir(storage.patternDbDir).filePath(QStringLiteral("db.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), QByteArray("125\r\n"));
    EXPECT_TRUE(QFile::exists(QDir(storage.patternDbDir).filePath(QStringLiteral("0.bmp"))));
}

TEST(TprgImgPatternDb, FolderRoundTripsAndTiesPickTheLowerIndex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList types{QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("140"),
                            QStringLiteral("180"), QStringLiteral("Tempo ÄÖÜ")};
    {
        // The writing database ends with this block, so the one below can only know what the
        // folder holds.
        TprgImgPatternDb db;
        TPrgImgFilePatternStorage storage;
        storage.patternDbDir = dir.path();
        db.SetStorage(&storage);
        for (const QString &type : types)
            ASSERT_TRUE(db.AddPattern(DiscPictures::TypeLabel(type.left(3), 1), type));
        ASSERT_TRUE(db.Save());
    }
    QFile text(QDir(dir.path()).filePath(QStringLiteral("db.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The meanings are stored one per line with a single byte per character: Ä is C4 here, where
    // UTF-8 would need two bytes.
    EXPECT_EQ(text.readAll(), QByteArray("100\r\n125\r\n140\r\n180\r\nTempo \xC4\xD6\xDC\r\n"));
    TprgImgPatternDb db;
    TPrgImgFilePatternStorage storage;
    storage.patternDbDir = dir.path();
    db.SetStorage(&storage);
    QString error;
    ASSERT_TRUE(db.Load(&error)) << error.toStdString();
    EXPECT_EQ(db.meanings, types);
    ASSERT_EQ(db.Count(), 5);
    EXPECT_EQ(db.GetPattern(2), DiscPictures::TypeLabel(QStringLiteral("140"), 1));
    TprgImgPatternMatch match;
    match.patterns = &db;
    match.bitmap = DiscPictures::TypeLabel(QStringLiteral("180"), 1);
    EXPECT_EQ(match.FindBestMatch(), 3); // "Tem" draws no digit: only 180 itself is near
    EXPECT_DOUBLE_EQ(match.BestDistance(), 0.0);
    // Samples 0 and 5 the same picture: the lower index wins.
    ASSERT_TRUE(db.AddPattern(DiscPictures::TypeLabel(QStringLiteral("100"), 1), types[0]));
    // Both pictures have distance 0, so a later sample that is only equally near must not replace
    // an earlier one. The match object has already searched for 180, so prepared is reset together
    // with the new bitmap.
    match.bitmap = DiscPictures::TypeLabel(QStringLiteral("100"), 1);
    match.prepared = false;
    EXPECT_EQ(match.FindBestMatch(), 0);
}

TEST(TprgImgPatternDb, DamagedFoldersGiveAnErrorAndChangeNothing)
{
    // The folder is deleted when the lambda returns; only the bytes of an intact bitmap file are
    // kept, for the cases to use whole or cut short.
    const QByteArray bmp = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.bmp"));
        DiscImage::SaveGreyBmp(DiscPictures::TypeLabel(QStringLiteral("125"), 1), path);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // The bitmaps of a case become 0.bmp, 1.bmp and so on. "empty line" brings two intact ones, so
    // only its text is at fault. The control character literal is split because the hex escape
    // would otherwise take in the 5 that follows.
    const struct
    {
        const char *why;
        QByteArray text;
        std::vector<QByteArray> bitmaps;
    } cases[] = {
        {"empty line", "125\r\n\r\n", {bmp, bmp}},
        {"control character",
         "12\x01"
         "5\r\n",
         {bmp}},
        {"line too long", QByteArray(65, '1') + "\r\n", {bmp}},
        {"bitmap missing", "125\r\n140\r\n", {bmp}},
        {"bitmap truncated", "125\r\n", {bmp.left(bmp.size() - 100)}},
        {"bitmap no picture", "125\r\n", {QByteArray("BM just text")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile text(dir.filePath(QStringLiteral("db.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write(c.text);
        // Closing flushes the text to disk before Load() reads it; the bitmap files are closed by
        // their destructors in each pass.
        text.close();
        for (std::size_t i = 0; i < c.bitmaps.size(); ++i) {
            QFile file(dir.filePath(QStringLiteral("%1.bmp").arg(i)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bitmaps[i]);
        }
        TprgImgPatternDb db;
        TPrgImgFilePatternStorage storage;
        storage.patternDbDir = dir.path();
        db.SetStorage(&storage);
        // This entry shows whether a failed Load() leaves the old content alone. In "bitmap
        // missing" the first line and 0.bmp are good, so nothing may be taken over before the last
        // file has been read.
        db.meanings = QStringList{QStringLiteral("before")};
        db.AddBitmap(DiscPictures::TypeLabel(QStringLiteral("100"), 1));
        QString error;
        EXPECT_FALSE(db.Load(&error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(db.meanings, QStringList{QStringLiteral("before")});
        EXPECT_EQ(db.Count(), 1);
    }
}

TEST(DetectDiscType, ReadsTheLabelOfCalibratedDiscsAndLearnsOnlyFromTheUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TprgImgPatternDb db;
    TPrgImgFilePatternStorage storage;
    storage.patternDbDir = dir.path();
    db.SetStorage(&storage);
    for (const char *type : {"100", "140", "180"})
        ASSERT_TRUE(db.AddPattern(DiscPictures::TypeLabel(QString::fromLatin1(type), 1),
                                  QString::fromLatin1(type)));
    TprgImgPatternMatch match;
    match.patterns = &db;
    // Upright discs whose centre is off by a pixel still read their labels.
    for (const char *type : {"100", "140", "180"}) {
        SCOPED_TRACE(type);
        // The disc is drawn at (727, 725) but looked for at (726, 726), so its label sits one
        // pixel further right and higher than expected. Its noise seed also differs from that of
        // the stored patterns.
        const QImage part = DiscPictures::DiscPicture(true, QPointF(727.0, 725.0), 0.0, 21,
                                                      QString::fromLatin1(type));
        const DiscFinding::TypeResult result =
            DiscFinding::DetectDiscType(part, QPointF(726.0, 726.0), match);
        EXPECT_EQ(result.Type, QString::fromLatin1(type).toInt());
        EXPECT_GE(result.Index, 0);
    }
    // An unknown label is a 125 disc, and the database stays as it was.
    const QImage unknown =
        DiscPictures::DiscPicture(true, QPointF(726.0, 726.0), 0.0, 22, QStringLiteral("125"));
    const DiscFinding::TypeResult guess =
        DiscFinding::DetectDiscType(unknown, QPointF(726.0, 726.0), match);
    // The type alone does not tell a guess from a reading, as it is 125 before and after learning.
    // The index does: -1 here, 3 once the sample is known.
    EXPECT_EQ(guess.Index, -1);
    EXPECT_EQ(guess.Type, 125);
    EXPECT_EQ(db.Count(), 3);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("db.txt"))));
    // The user's choice teaches it.
    ASSERT_TRUE(DiscFinding::ChooseDiscType(match, QStringLiteral("125")));
    // ChooseDiscType() receives no picture, only the match, so it learns the label left there by
    // the detection before it. The three patterns hold 0 to 2, so the new one gets index 3.
    EXPECT_EQ(db.Count(), 4);
    EXPECT_EQ(DiscFinding::DetectDiscType(unknown, QPointF(726.0, 726.0), match).Type, 125);
    EXPECT_EQ(DiscFinding::DetectDiscType(unknown, QPointF(726.0, 726.0), match).Index, 3);
    EXPECT_EQ(DiscFinding::SpeedScaleRadius(180), 420);
    EXPECT_EQ(DiscFinding::SpeedScaleRadius(125), 478);
}
