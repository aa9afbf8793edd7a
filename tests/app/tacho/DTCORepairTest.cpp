/*
 * Checks the repair of damaged download files by running it on real files in a temporary
 * directory. Inputs are a stored vehicle-unit sample, card data from the sample helpers and day
 * blocks built here byte by byte; tests damage or join them and compare the outputs byte for byte.
 * The repaired file has to hold the good blocks in source order, and the dump file the remaining
 * bytes, each area headed by its offsets in the source. The fixture numbers its files so that one
 * test can run several repairs. The last two tests cover how a file is classified before any
 * repair, including the look at its first two bytes.
 */
#include "un_DTCO.h"
#include "upDTCORepair.h"

#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "VuSampleBlocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using VuSampleBlocks::Block;
using VuSampleBlocks::U16;
using VuSampleBlocks::U8;

// ---------------------------------------------------------------------------------------------
// Small synthetic blocks for the field rules.

QByteArray Filled(int n, char c)
{
    return QByteArray(n, c);
}

// Block fields are big-endian, so the highest byte goes first: March1 is 0x65E11A80 and comes out
// as 65 E1 1A 80. The dump's area offsets run the other way round, so this must not be used for
// them.
QByteArray Be32(std::uint32_t v)
{
    QByteArray b;
    for (int i = 3; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

QByteArray Be16(std::uint16_t v)
{
    return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v & 0xFF));
}

// 36 bytes: the code page, then the name filled with blanks to 35. leftJustified fills but does
// not cut here, so a name of more than 35 characters would shift all fields behind it.
QByteArray Name(std::uint8_t codePage = 1)
{
    return QByteArray(1, char(codePage)) + QByteArray("MUSTERMANN").leftJustified(35, ' ');
}

// 18 bytes: card type 1, nation, then 16 characters. The text must stay exactly 16 long, since
// nothing fills it up.
QByteArray FullCardNumber(std::uint8_t nation = 0x0F)
{
    return QByteArray(1, char(1)) + QByteArray(1, char(nation)) + QByteArray("DF00000123456789");
}

// 15 bytes: nation, code page, then the number filled with blanks to 13.
QByteArray Vrn()
{
    return QByteArray(1, char(0x0F)) + QByteArray(1, char(1)) +
           QByteArray("B-XY 123").leftJustified(13, ' ');
}

constexpr std::uint32_t March1 = 1709251200; // 2024-03-01 00:00:00 UTC
constexpr std::uint32_t Day = 86400;

/** A day block (TREP 2) with one card insertion and two activity changes. */
QByteArray DayBlock(std::uint32_t day, std::uint8_t nameCodePage = 1, std::uint8_t nation = 0x0F)
{
    // With the default arguments or any others the block is 277 bytes long: 2 + 4 + 3 + 2 + 129 +
    // 2 + 4 + 1 + 2 + 128. The lengths are fixed, so tests may vary a field without moving the
    // others.
    QByteArray b("\x76\x02", 2);
    // The explicit length is needed: the literal starts with a zero byte and would otherwise give
    // an empty array, moving every later field three bytes forward.
    b += Be32(day) + QByteArray("\x00\x10\x00", 3);
    // Number of card records that follow; it has to agree with the single record appended next, or
    // the fields behind it are read at the wrong place.
    b += Be16(1);
    // One card record of 129 bytes: two names (72), card number (18), expiry (4), insertion time,
    // odometer and slot (4 + 3 + 1), withdrawal time and odometer (4 + 3), previous vehicle (15),
    // its withdrawal time (4) and a flag (1). Only the first name and the nation can be varied
    // from outside.
    b += Name(nameCodePage) + Name() + FullCardNumber(nation) + Be32(day + 400 * Day) +
         Be32(day + 3600) + QByteArray("\x00\x10\x00", 3) + QByteArray(1, '\0') + Be32(day + 7200) +
         QByteArray("\x00\x10\x20", 3) + Vrn() + Be32(day - Day) + QByteArray(1, '\0');
    // Two change words: 0x0800 is activity 1 at minute 0, and 0x183C is activity 3 at minute 60
    // (0x3C), with the activity in bits 11 and 12.
    b += Be16(2) + QByteArray("\x08\x00\x18\x3C", 4);
    // No places; the count is one byte here, while the count of conditions after it takes two.
    b += QByteArray(1, '\0');
    b += Be16(0);
    // Filler in place of a signature. FieldRulesRefuseDays expects blocks with it to pass, so a
    // refusal there comes from the changed field alone.
    b += Filled(128, char(0x5A));
    return b;
}

/** A dump file's areas: start, end, bytes (each start and end 32-bit little-endian). */
struct Area
{
    std::uint32_t start;
    // One past the last byte, so end - start is the length of bytes.
    std::uint32_t end;
    QByteArray bytes;
    bool operator==(const Area &o) const
    {
        return start == o.start && end == o.end && bytes == o.bytes;
    }
};

// Lets gtest print a failed comparison of areas as offsets and hex instead of a raw object dump.
[[maybe_unused]] std::ostream &operator<<(std::ostream &os, const Area &a)
{
    return os << "[" << a.start << ", " << a.end << ") " << a.bytes.toHex().constData();
}

// Builds the expected dump: for each area start, end, then its bytes, with nothing between areas.
// The area {277, 278, 76} becomes 15 01 00 00 16 01 00 00 76. No areas give empty bytes.
QByteArray DumpOf(const std::vector<Area> &areas)
{
    QByteArray out;
    for (const Area &a : areas) {
        for (std::uint32_t v : {a.start, a.end})
            for (int i = 0; i < 4; ++i)
                out.append(char((v >> (8 * i)) & 0xFF));
        out += a.bytes;
    }
    return out;
}

// A file that cannot be opened gives the same empty result as an empty one. Tests that care
// whether an output exists must ask QFileInfo::exists instead.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DTCORepairFiles : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its directory.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Replaces a file of the same name, which FileKinds relies on when it writes each case to one
    // path. The check is EXPECT because ASSERT needs a function returning void.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    /** Repairs `bytes`; the repaired and dump files' contents come back. */
    bool RunRepair(const QByteArray &bytes, QByteArray &repaired, QByteArray &dump,
                   TDTCORepair *repair = nullptr)
    {
        // Without a repair object from the caller each run gets a fresh one. A caller passes its
        // own to set a handler first or to query the findings afterwards.
        TDTCORepair local;
        TDTCORepair &r = repair ? *repair : local;
        const QString src = Write(QStringLiteral("src%1.ddd").arg(m_round), bytes);
        const QString rep = Path(QStringLiteral("src%1_REP.ddd").arg(m_round));
        const QString dmp = Path(QStringLiteral("src%1_DMP.ddd").arg(m_round));
        // Each run needs new names, because Repair refuses an output path that already exists; a
        // second run in the same test would otherwise fail.
        ++m_round;
        const bool ok = r.Repair(src, rep, dmp);
        // Both outputs are read whatever Repair returned, so a test can also check what a failed
        // run left behind.
        repaired = ReadFile(rep);
        dump = ReadFile(dmp);
        return ok;
    }

    QTemporaryDir m_dir;
    int m_round = 0;
};

QByteArray Sample()
{
    return TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
}

} // namespace

TEST_F(DTCORepairFiles, UndamagedSampleIsCopiedWhole)
{
    const QByteArray sample = Sample();
    ASSERT_FALSE(sample.isEmpty());
    const std::vector<Block> blocks = VuSampleBlocks::Walk(sample);
    // 1 overview + 30 days + 1 block each of events, speed and technical data = 34, the same
    // number the repair has to report as good areas below.
    ASSERT_EQ(blocks.size(), 34u) << "overview, 30 days, events, speed, technical data";

    TDTCORepair repair;
    QByteArray repaired, dump;
    ASSERT_TRUE(RunRepair(sample, repaired, dump, &repair));
    EXPECT_EQ(repaired, sample);
    EXPECT_TRUE(dump.isEmpty());
    EXPECT_EQ(repair.GoodAreaCount(), 34u);
    EXPECT_EQ(repair.BadAreaCount(), 0u);
    EXPECT_TRUE(repair.FoundOverview() && repair.FoundActivities() && repair.FoundEventsFaults() &&
                repair.FoundSpeed() && repair.FoundTechnicalData());
    EXPECT_EQ(repair.Vin(), QByteArray("LZYTCTE60F1047099"));
    // Skips the nation and code page bytes in front of the registration characters.
    EXPECT_TRUE(repair.Vrn().mid(2).startsWith("5104JNL"));
}

TEST_F(DTCORepairFiles, GarbageBetweenDaysGoesToTheDumpInTwoAreas)
{
    const QByteArray sample = Sample();
    const std::vector<Block> blocks = VuSampleBlocks::Walk(sample);
    ASSERT_GE(blocks.size(), 3u);
    ASSERT_EQ(blocks[1].trep, 2);
    ASSERT_EQ(blocks[2].trep, 2);
    const auto at = std::uint32_t(blocks[2].offset);
    // Contains no 0x76, so no block can seem to start inside it and the whole insertion counts as
    // damage.
    const QByteArray garbage("\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA", 10);
    QByteArray damaged = sample;
    damaged.insert(at, garbage);

    QByteArray repaired, dump;
    ASSERT_TRUE(RunRepair(damaged, repaired, dump));
    EXPECT_EQ(repaired, sample);
    // Offsets refer to the damaged source, not to the repaired file. The first bad byte forms an
    // area of its own, and the search from the next byte on yields the other nine as a second
    // area.
    EXPECT_EQ(dump, DumpOf({{at, at + 1, garbage.left(1)}, {at + 1, at + 10, garbage.mid(1)}}));
}

TEST_F(DTCORepairFiles, CutLastDayLeavesThreeDumpAreas)
{
    const QByteArray sample = Sample();
    const std::vector<Block> blocks = VuSampleBlocks::Walk(sample);
    // Index 31 is read below to prove that index 30 is the last day, hence at least 32 blocks.
    ASSERT_GE(blocks.size(), 32u);
    // The file ends in its last day block (the 31st block), cut after 100 bytes.
    const Block &lastDay = blocks[30];
    ASSERT_EQ(lastDay.trep, 2);
    ASSERT_EQ(blocks[31].trep, 3);
    const QByteArray whole = sample.left(lastDay.offset);
    const QByteArray cut = sample.mid(lastDay.offset, 100);
    // Starts at 2 to pass over the cut block's own 0x76 0x02. A further pair of 0x76 and 1 to 6
    // could be taken for a block start and would split the last dump area differently.
    for (qsizetype i = 2; i + 1 < cut.size(); ++i)
        ASSERT_FALSE(U8(cut, i) == 0x76 && U8(cut, i + 1) >= 1 && U8(cut, i + 1) <= 6)
            << "the case needs a cut block without a block start inside";

    QByteArray repaired, dump;
    ASSERT_TRUE(RunRepair(whole + cut, repaired, dump));
    EXPECT_EQ(repaired, whole);
    const auto at = std::uint32_t(lastDay.offset);
    EXPECT_EQ(dump, DumpOf({{at, at + 1, cut.left(1)},
                            {at + 1, at + 2, cut.mid(1, 1)},
                            {at + 2, at + 100, cut.mid(2)}}));
}

TEST_F(DTCORepairFiles, FieldRulesRefuseDays)
{
    // The bad day is placed between two valid ones, so the test also shows that the repair finds
    // its way back to the next block after a refusal.
    const QByteArray good1 = DayBlock(March1);
    const QByteArray good3 = DayBlock(March1 + 2 * Day);
    const struct
    {
        const char *why;
        QByteArray bad;
    } cases[] = {
        {"card holder name in code page 3", DayBlock(March1 + Day, 3)},
        {"card number of nation 60", DayBlock(March1 + Day, 1, 60)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QByteArray repaired, dump;
        ASSERT_TRUE(RunRepair(good1 + c.bad + good3, repaired, dump));
        EXPECT_EQ(repaired, good1 + good3);
        const auto at = std::uint32_t(good1.size());
        const auto end = at + std::uint32_t(c.bad.size());
        // The block's 0x76 and its type byte are separate areas, then comes the rest. With blocks
        // of 277 bytes these are [277, 278), [278, 279) and [279, 554).
        EXPECT_EQ(dump, DumpOf({{at, at + 1, c.bad.left(1)},
                                {at + 1, at + 2, c.bad.mid(1, 1)},
                                {at + 2, end, c.bad.mid(2)}}));
    }
    // The same day blocks with valid fields pass.
    QByteArray repaired, dump;
    // Code pages 0 and 255 are accepted as well as the 1 used elsewhere; only the first name
    // carries them.
    const QByteArray file = good1 + DayBlock(March1 + Day, 0) + DayBlock(March1 + 2 * Day, 255);
    ASSERT_TRUE(RunRepair(file, repaired, dump));
    EXPECT_EQ(repaired, file);
    EXPECT_TRUE(dump.isEmpty());
}

TEST_F(DTCORepairFiles, DayGapIsReported)
{
    // Anything but the directly following day counts as a gap, a repeated day included. The repair
    // still succeeds, because the handler only takes note of the gap.
    const struct
    {
        const char *why;
        std::uint32_t second;
        bool gap;
    } cases[] = {
        {"1 and 3 March", March1 + 2 * Day, true},
        {"1 and 2 March", March1 + Day, false},
        {"the same day twice", March1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TDTCORepair repair;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> gaps;
        repair.SetOnDayGap([&](std::uint8_t kind, std::uint32_t previous, std::uint32_t now) {
            EXPECT_EQ(kind, 0);
            gaps.emplace_back(previous, now);
        });
        QByteArray repaired, dump;
        ASSERT_TRUE(RunRepair(DayBlock(March1) + DayBlock(c.second), repaired, dump, &repair));
        // The handler gets the dates as seconds, previous day first: for 1 and 3 March these are
        // 1709251200 and 1709424000.
        if (c.gap) {
            ASSERT_EQ(gaps.size(), 1u);
            EXPECT_EQ(gaps[0].first, March1);
            EXPECT_EQ(gaps[0].second, c.second);
        } else {
            EXPECT_TRUE(gaps.empty());
        }
    }
}

TEST_F(DTCORepairFiles, AbandonFromDayGapRemovesBothOutputs)
{
    TDTCORepair repair;
    // Throwing this exception is how a handler stops the repair. Repair has to catch it, return
    // false and report BreakOp; the source file stays.
    repair.SetOnDayGap(
        [](std::uint8_t, std::uint32_t, std::uint32_t) { throw EDTCORepairBreakOp(); });
    const QString src =
        Write(QStringLiteral("gap.ddd"), DayBlock(March1) + DayBlock(March1 + 9 * Day));
    EXPECT_FALSE(repair.Repair(src, Path(QStringLiteral("gap_REP.ddd")),
                               Path(QStringLiteral("gap_DMP.ddd"))));
    EXPECT_EQ(repair.LastFailure(), TDTCORepair::Failure::BreakOp);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("gap_REP.ddd"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("gap_DMP.ddd"))));
    EXPECT_TRUE(QFileInfo::exists(src));
}

TEST_F(DTCORepairFiles, CardDataAfterOverviewAndTrepSix)
{
    const QByteArray sample = Sample();
    const std::vector<Block> blocks = VuSampleBlocks::Walk(sample);
    ASSERT_FALSE(blocks.empty());
    const QByteArray overview = sample.left(blocks[0].size);
    const QByteArray card = CardSampleFiles::SampleCardFile(true);
    ASSERT_FALSE(card.isEmpty());
    // 0x76 0x06 directly behind the overview announces card data. From there on the file is judged
    // by card records, so its kind is card although it starts like a vehicle-unit download.
    const QByteArray file = overview + QByteArray("\x76\x06", 2) + card;

    TDTCORepair kind;
    EXPECT_EQ(kind.GetFileKind(Write(QStringLiteral("vucard.ddd"), file)), TDTCORepair::KindCard);

    TDTCORepair repair;
    QByteArray repaired, dump;
    ASSERT_TRUE(RunRepair(file, repaired, dump, &repair));
    EXPECT_EQ(repaired, file);
    EXPECT_TRUE(dump.isEmpty());
    EXPECT_EQ(repair.FileKind(), TDTCORepair::KindCard);
    EXPECT_TRUE(repair.FoundOverview());
}

TEST_F(DTCORepairFiles, TrepSixAfterADayIsNotCardData)
{
    const QByteArray day = DayBlock(March1);
    const QByteArray next = DayBlock(March1 + Day);
    // 0x76 0x06 after a day: the 0x76 alone is dumped; the search goes on from the 0x06 and
    // dumps it up to the next block.
    const QByteArray file = day + QByteArray("\x76\x06", 2) + next;
    QByteArray repaired, dump;
    ASSERT_TRUE(RunRepair(file, repaired, dump));
    EXPECT_EQ(repaired, day + next);
    const auto at = std::uint32_t(day.size());
    EXPECT_EQ(dump, DumpOf({{at, at + 1, "\x76"}, {at + 1, at + 2, "\x06"}}));
}

TEST_F(DTCORepairFiles, CardRecordHeaderRules)
{
    const QByteArray icc = CardSampleFiles::Record(0x0002, 0, CardSampleFiles::SampleEF("icc"));
    const QByteArray signature =
        CardSampleFiles::Record(0x0504, 1, CardSampleFiles::FakeSignature(0x0504));
    // Same tag as the signature record above but type 0, so here the lower limit for activity data
    // applies and not the 128 bytes of a signature.
    const QByteArray shortActivity = CardSampleFiles::Record(0x0504, 0, Filled(150, '\x20'));
    const QByteArray ic = CardSampleFiles::Record(0x0005, 0, CardSampleFiles::SampleEF("ic"));

    // A signature record of 128 bytes is accepted.
    QByteArray repaired, dump;
    ASSERT_TRUE(RunRepair(icc + signature + ic, repaired, dump));
    EXPECT_EQ(repaired, icc + signature + ic);
    EXPECT_TRUE(dump.isEmpty());

    // An activity record of 150 bytes (below 202) is not: its first byte alone, then the rest
    // up to the next valid record header.
    ASSERT_TRUE(RunRepair(icc + shortActivity + ic, repaired, dump));
    EXPECT_EQ(repaired, icc + ic);
    const auto at = std::uint32_t(icc.size());
    const auto end = at + std::uint32_t(shortActivity.size());
    EXPECT_EQ(dump,
              DumpOf({{at, at + 1, shortActivity.left(1)}, {at + 1, end, shortActivity.mid(1)}}));
}

TEST_F(DTCORepairFiles, ShortLastCardRecord)
{
    const QByteArray card = CardSampleFiles::SampleCardFile(true);
    ASSERT_FALSE(card.isEmpty());
    const QByteArray last =
        CardSampleFiles::Record(0x0522, 0, CardSampleFiles::SampleEF("specific_conditions"));
    // The header still states the full length, which now reaches 30 bytes past the end of the
    // file, so the record must be refused and not copied short.
    const QByteArray cut = last.left(last.size() - 30);
    QByteArray repaired, dump;
    ASSERT_TRUE(RunRepair(card + cut, repaired, dump));
    EXPECT_EQ(repaired, card);
    const auto at = std::uint32_t(card.size());
    const auto end = at + std::uint32_t(cut.size());
    EXPECT_EQ(dump, DumpOf({{at, at + 1, cut.left(1)}, {at + 1, end, cut.mid(1)}}));
}

TEST_F(DTCORepairFiles, NothingGoodGivesFalseAndDumpsAll)
{
    const QByteArray zeros(5000, '\0');
    QByteArray repaired, dump;
    EXPECT_FALSE(RunRepair(zeros, repaired, dump));
    EXPECT_TRUE(repaired.isEmpty());
    // With no good area at all the dump is one area from 0 to 5000, without the separate first
    // byte seen after good data. The dump is kept even though the result is false.
    EXPECT_EQ(dump, DumpOf({{0, 5000, zeros}}));
}

TEST_F(DTCORepairFiles, ExistingOutputIsNeverOverwritten)
{
    const QString src = Write(QStringLiteral("x.ddd"), Sample());
    const QString rep = Write(QStringLiteral("x_REP.ddd"), "keep me");
    TDTCORepair repair;
    // The refusal has to come before either output is touched: the old file keeps its content and
    // no dump file appears.
    EXPECT_FALSE(repair.Repair(src, rep, Path(QStringLiteral("x_DMP.ddd"))));
    EXPECT_EQ(ReadFile(rep), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("x_DMP.ddd"))));

    // An existing dump file: no empty repaired file is left behind either.
    const QString dmp = Write(QStringLiteral("y_DMP.ddd"), "old dump");
    EXPECT_FALSE(repair.Repair(src, Path(QStringLiteral("y_REP.ddd")), dmp));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("y_REP.ddd"))));
    EXPECT_EQ(ReadFile(dmp), QByteArray("old dump"));

    // A source that cannot be opened must not leave an empty repaired file.
    EXPECT_FALSE(repair.Repair(Path(QStringLiteral("missing.ddd")),
                               Path(QStringLiteral("m_REP.ddd")),
                               Path(QStringLiteral("m_DMP.ddd"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("m_REP.ddd"))));
}

TEST_F(DTCORepairFiles, RepairedFileKeepsTheSourceDate)
{
    const QString src = Write(QStringLiteral("d.ddd"), Sample());
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1662545365); // 2022-09-07 10:09:25 UTC
    {
        // ReadWrite keeps the content, whereas WriteOnly alone would truncate the sample. The
        // inner block closes the file before the repair reads it.
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    TDTCORepair repair;
    ASSERT_TRUE(
        repair.Repair(src, Path(QStringLiteral("d_REP.ddd")), Path(QStringLiteral("d_DMP.ddd"))));
    EXPECT_EQ(QFileInfo(Path(QStringLiteral("d_REP.ddd"))).lastModified().toSecsSinceEpoch(),
              old.toSecsSinceEpoch());
}

TEST_F(DTCORepairFiles, FileKinds)
{
    const QByteArray sample = Sample();
    const std::vector<Block> blocks = VuSampleBlocks::Walk(sample);
    ASSERT_FALSE(blocks.empty());
    const QByteArray overview = sample.left(blocks[0].size);
    // An overview alone leaves the kind open (0), as a status block (3) or card data may follow
    // it. The damaged overview is cut at byte 300, inside its certificates, so the day start
    // behind it must not count. The icc header is tag, type and length: 0x0019 is the 25 bytes
    // required, 0x0018 is one too few.
    const struct
    {
        const char *why;
        QByteArray bytes;
        int kind;
    } cases[] = {
        {"the vehicle-unit sample", sample, 1},
        {"only an overview block", overview, 0},
        {"overview and a status block", overview + QByteArray("\x76\x12", 2), 3},
        {"a status file", QByteArray("\x76\x11", 2) + Filled(40, '\0'), 3},
        {"a status file of TREP 0x15", QByteArray("\x76\x15", 2), 3},
        {"a day first", DayBlock(March1), 1},
        {"a card file", CardSampleFiles::SampleCardFile(true), 2},
        {"the icc record header alone", QByteArray("\x00\x02\x00\x00\x19", 5), 2},
        {"card data in a vehicle-unit file", QByteArray("\x76\x06", 2), 2},
        {"a damaged overview", overview.left(300) + QByteArray("\x76\x02", 2), 0},
        {"an icc header of a wrong length", QByteArray("\x00\x02\x00\x00\x18", 5), 0},
        {"zeros", Filled(100, '\0'), 0},
        {"one byte", QByteArray("\x76", 1), 0},
        {"empty", QByteArray(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TDTCORepair repair;
        EXPECT_EQ(repair.GetFileKind(Write(QStringLiteral("kind.ddd"), c.bytes)), c.kind);
    }
    TDTCORepair repair;
    // A file that cannot be read has kind 0, like one without recognisable content.
    EXPECT_EQ(repair.GetFileKind(Path(QStringLiteral("missing.ddd"))), 0);
}

// A quick look at a file's first two bytes tells a file that cannot be a vehicle-unit download
// from one that may be: only 0x76 with a block type of the download (TREP 01 to 05) or of the
// status file (0x11 to 0x15) may start one. A file it rules out is neither loaded by the model
// nor repaired as a download, whatever follows; a file it cannot judge is left to the load.
TEST(VehicleUnitFileLook, FirstBytesRuleOutTheLoadAndTheRepair)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile sample(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray vu = sample.readAll();
    const QByteArray card = CardSampleFiles::SampleCardFile(true);
    ASSERT_FALSE(card.isEmpty());
    struct Fall
    {
        QString name;
        QByteArray bytes;
        bool mayBe;
    };
    std::vector<Fall> faelle;
    // Tries all 256 type bytes over the sample's own remaining bytes, so only the second byte
    // decides; ten of them may start a vehicle-unit file.
    for (int trep = 0; trep < 256; ++trep)
        faelle.push_back({QStringLiteral("76 %1").arg(trep, 2, 16, QLatin1Char('0')),
                          QByteArray(1, char(0x76)) + char(trep) + vu.mid(2),
                          (trep >= 0x01 && trep <= 0x05) || (trep >= 0x11 && trep <= 0x15)});
    // The second byte stays the sample's valid 0x01, so these are ruled out by the first byte
    // alone.
    for (const int first : {0x00, 0x05, 0x75, 0x77, 0xFF})
        faelle.push_back({QStringLiteral("%1 01").arg(first, 2, 16, QLatin1Char('0')),
                          QByteArray(1, char(first)) + vu.mid(1), false});
    faelle.push_back({QStringLiteral("card file"), card, false});
    faelle.push_back(
        {QStringLiteral("card data of a unit"), QByteArray::fromHex("7606") + card, false});
    // Too short to judge, so the look has to answer true. False is a definite no and must not be
    // given on missing evidence.
    faelle.push_back({QStringLiteral("one byte"), QByteArray(1, char(0x76)), true});
    faelle.push_back({QStringLiteral("empty"), QByteArray(), true});
    int i = 0;
    for (const Fall &f : faelle) {
        const QString path = dir.filePath(QStringLiteral("f%1.ddd").arg(i++));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        // Writes out the buffered bytes before the path is opened again by the calls below.
        out.close();
        EXPECT_EQ(MayBeVehicleUnitFile(path), f.mayBe) << f.name.toStdString();
        TObjDTCO dtco;
        dtco.SetSignaturPruefung(false);
        const bool geladen = dtco.LoadFromFile(path);
        TDTCORepair repair;
        const bool alsDownloadReparierbar = repair.GetFileKind(path) == TDTCORepair::KindVu;
        // Checked in one direction only: a ruled-out file must fail to load and must not count as
        // a download. A file that may be one can still fail, for example the single byte 0x76,
        // which GetFileKind puts at 0.
        if (!f.mayBe) {
            EXPECT_FALSE(geladen) << f.name.toStdString();
            EXPECT_FALSE(alsDownloadReparierbar) << f.name.toStdString();
        }
    }
    EXPECT_TRUE(MayBeVehicleUnitFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
    // A missing path cannot be judged either, so it gets true and the load is left to report the
    // failure.
    EXPECT_TRUE(MayBeVehicleUnitFile(dir.filePath(QStringLiteral("missing.ddd"))));
    EXPECT_TRUE(MayBeVehicleUnitFile(dir.path())) << "a folder is left to the load";
}
