// The evaluation window's frame decisions: part files in a real folder, the enabled commands
// from the calling record, the time format the minimal duration asks for, caption and version.
#include "evaluatemain_logic.h"

#include "DiscReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DiscEval;

namespace {

// Checks the decisions behind the evaluation window as plain functions, without opening a window.
// Info builds the calling record from a mode and a list of in-use flags, and the tests pass it to
// the functions that enable finishing, single discs and scanning. The remaining tests cover the
// counting of part files in a folder and the choice of time format, resampler, caption and version
// text. Where a case is refused, the inputs mostly differ from an accepted case in one respect,
// which shows what decides.
TRecCalibrateInfo Info(int mode, std::initializer_list<int> inUse)
{
    TRecCalibrateInfo info;
    info.Mode = static_cast<std::uint8_t>(mode);
    int i = 0;
    for (const int used : inUse)
        info.Discs[i++].InUse = static_cast<std::uint8_t>(used);
    // DiscCount is the length of the list, unused discs included: {1, 0, 1} gives 3 discs with the
    // second not in use.
    info.DiscCount = static_cast<std::uint8_t>(i);
    return info;
}

} // namespace

TEST(DiscFrame, PartFilesCountWhileConsecutive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(CountPartFiles(dir.path()), 0);
    // The files are empty, so the count rests on names alone. It stops at the first gap, and part
    // 5 is not counted.
    for (const int n : {1, 2, 3, 5}) {
        QFile file(QDir(dir.path()).filePath(PartFileName(n)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(CountPartFiles(dir.path()), 3); // "part4.bmp" is missing
    EXPECT_EQ(PartFileName(6), QStringLiteral("part6.bmp"));
}

TEST(DiscFrame, FinishNeedsRowsOnEveryDiscInUse)
{
    const TRecCalibrateInfo info = Info(4, {1, 0, 1});
    // Rows matter only for discs in use and within discCount. Seven rows on the unused second disc
    // do not make up for none on the third, while a count of 2 takes the third out of the
    // question. With no discs, finishing is refused although no disc lacks rows.
    const struct
    {
        const char *name;
        int discCount;
        std::vector<int> rows;
        bool scanRunning;
        bool enabled;
    } cases[] = {
        {"all in use have rows", 3, {4, 0, 2}, false, true},
        {"third has none", 3, {4, 7, 0}, false, false},
        {"third beyond the count", 2, {4, 0, 0}, false, true},
        {"no discs", 0, {}, false, false},
        {"scan running", 3, {4, 0, 2}, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanFinish(info, c.discCount, c.rows, c.scanRunning), c.enabled);
    }
}

TEST(DiscFrame, DiscAndScanCommands)
{
    const TRecCalibrateInfo four = Info(4, {1, 0, 1});
    EXPECT_TRUE(BlattEnabled(four, 3, 1));
    EXPECT_FALSE(BlattEnabled(four, 3, 2)); // not in use
    // Disc numbers start at 1. Disc 3 is in use in the record, but the count passed in is 2 and
    // takes precedence over the record's own 3.
    EXPECT_FALSE(BlattEnabled(four, 2, 3)); // beyond the count
    // Disc 1 is in use and within the count here, so the mode alone refuses it.
    EXPECT_FALSE(BlattEnabled(Info(3, {1}), 1, 1));
    const struct
    {
        int mode;
        bool readFromFile;
        bool scanRunning;
        bool enabled;
    } cases[] = {{0, false, false, true},  {1, false, false, true},  {2, false, false, true},
                 {3, false, false, false}, {4, false, false, false}, {5, false, false, false},
                 {0, true, false, false},  {0, false, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        TRecCalibrateInfo info = Info(c.mode, {1});
        info.ReadFromFile = c.readFromFile ? 1 : 0;
        EXPECT_EQ(CanScan(info, c.scanRunning), c.enabled);
    }
}

TEST(DiscFrame, OptionsChooseTimeFormatAndResampler)
{
    // Only a minimal duration of 0 needs seconds in the display; from 1 upwards, hours and minutes
    // are enough.
    EXPECT_EQ(TimeDisplayPattern(TimeFormatFor(0)), QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(TimeDisplayPattern(TimeFormatFor(1)), QStringLiteral("hh:nn"));
    EXPECT_EQ(TimeDisplayPattern(TimeFormatFor(10)), QStringLiteral("hh:nn"));
    const bool smooth[] = {false, false, true, true, true, true, true};
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(SmoothResampler(r), smooth[r]);
    }
}

TEST(DiscFrame, CaptionAndVersion)
{
    const QString design = QStringLiteral(" 12345678 DiscReader-Auswertung");
    const QString article = QStringLiteral("12345678");
    // The article number inside the design caption is replaced by the given name, and the text
    // around it stays, including the leading space. A second text is appended after a dash.
    EXPECT_EQ(MakeCaption(design, article, QStringLiteral("Fuhrpark"), {}),
              QStringLiteral(" Fuhrpark DiscReader-Auswertung"));
    EXPECT_EQ(MakeCaption(design, article, QStringLiteral("Fuhrpark"), QStringLiteral("Flachbett")),
              QStringLiteral(" Fuhrpark DiscReader-Auswertung - Flachbett"));
    // With an empty name the number is left standing instead of being replaced by nothing.
    EXPECT_EQ(MakeCaption(design, article, {}, {}), design);
    EXPECT_EQ(VersionText({}), QStringLiteral("DiscReader: 3.2.0.249"));
    EXPECT_EQ(VersionText(QStringLiteral("Archiv 5.1")),
              QStringLiteral("DiscReader: 3.2.0.249 (Archiv 5.1)"));
    // Blanks alone count as no text, so no empty pair of brackets appears.
    EXPECT_EQ(VersionText(QStringLiteral("  ")), QStringLiteral("DiscReader: 3.2.0.249"));
}
