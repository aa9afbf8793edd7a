#include "CardSampleFiles.h"
#include "DBoxSampleMemory.h"
#include "TestSupport.h"
#include "upDBOX_frame.h"
#include "upDBOX_progress.h"
#include "upDBOX_split.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DBoxSampleMemory;

namespace {

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// 15 January 2026, 10:30:41 local time: the names show 20260115 and 1030.
QDateTime FixedTime()
{
    return QDateTime(QDate(2026, 1, 15), QTime(10, 30, 41));
}

QString Dashes(int n)
{
    return QString(n, QLatin1Char('-'));
}

// The independent values of the samples (tests/data/README.md and the decoder's
// identification.expected.json): VIN, nation 15 = "E", registration and card holder.
const QString VuName =
    QStringLiteral("M_20260115_1030_E-5104JNL%1_LZYTCTE60F1047099.DDD").arg(Dashes(6));
const QString CardName =
    QStringLiteral("C_20260115_1030_TEST_FIRSTNAME%1_TEST_SURNAME%2_DRIVER0000000100.DDD")
        .arg(Dashes(21), Dashes(23));

struct Split
{
    QTemporaryDir dir;
    DBoxSplitter splitter{dir.path()};
    bool ok = false;

    explicit Split(const QByteArray &memory)
    {
        WriteFile(dir.filePath(QStringLiteral("DBOXDownload.bin")), memory);
        splitter.SetClock(FixedTime);
        ok = splitter.Extract(dir.filePath(QStringLiteral("DBOXDownload.bin")));
    }
    QStringList Names() const
    {
        QStringList names;
        for (const QString &f : splitter.Files())
            names << QFileInfo(f).fileName();
        return names;
    }
};

} // namespace

TEST(DBoxFrame, CommandFramesCarryLengthXorAndEndByte)
{
    // Built by hand from the frame layout: XOR over 0x61 ... last data byte.
    EXPECT_EQ(DBoxCommandFrame(0x80, Hex("03")), Hex("026100000280"
                                                     "03e003"));
    EXPECT_EQ(DBoxCommandFrame(0x81), Hex("0261000001"
                                          "81e103"));
    EXPECT_EQ(DBoxCommandFrame(0x71, Hex("030a010102000301040005"
                                         "00")),
              Hex("026100000d71030a010102000301040005001503"));
}

TEST(DBoxReplyReader, ReadsFramesAndNamesTheirFaults)
{
    const QByteArray longData(5000, 'x');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        DBoxReplyReader::Step last;
        int error;
        int status;
        QByteArray data;
    } cases[] = {
        {"plain",
         Hex("02610000050001020304"
             "60"
             "03"),
         DBoxReplyReader::Step::Done, 0, 0, Hex("01020304")},
        {"noise first",
         Hex("ff02026101026100000183"
             "e303"),
         DBoxReplyReader::Step::Done,
         0,
         0x83,
         {}},
        {"checksum", Hex("0261000001838203"), DBoxReplyReader::Step::Failed, -7, 0, {}},
        {"end byte",
         Hex("02610000018"
             "3e304"),
         DBoxReplyReader::Step::Failed,
         -6,
         0,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DBoxReplyReader r;
        DBoxReplyReader::Step step = DBoxReplyReader::Step::More;
        for (const char b : c.bytes)
            step = r.Feed(std::uint8_t(b));
        EXPECT_EQ(step, c.last);
        EXPECT_EQ(r.ErrorCode(), c.error);
        if (step == DBoxReplyReader::Step::Done) {
            EXPECT_EQ(r.Status(), c.status);
            EXPECT_EQ(r.Data(), c.data);
        }
    }
    // A payload longer than 4096 bytes is read whole.
    QByteArray frame = Hex("026100") + QByteArray(1, char((5001 >> 8) & 0xFF)) +
                       QByteArray(1, char(5001 & 0xFF)) + QByteArray(1, '\0') + longData;
    std::uint8_t x = 0;
    for (qsizetype i = 1; i < frame.size(); ++i)
        x ^= std::uint8_t(frame.at(i));
    frame.append(char(x)).append(char(0x03));
    DBoxReplyReader r;
    DBoxReplyReader::Step step = DBoxReplyReader::Step::More;
    for (const char b : frame)
        step = r.Feed(std::uint8_t(b));
    EXPECT_EQ(step, DBoxReplyReader::Step::Done);
    EXPECT_EQ(r.Data(), longData);
}

TEST(DBoxSplitter, SplitsTheMemoryIntoTheSampleFiles)
{
    const QByteArray vu = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    const QByteArray card = CardSampleFiles::SampleCardFile(true);
    ASSERT_FALSE(vu.isEmpty());
    ASSERT_FALSE(card.isEmpty());
    Split s(Memory({VuElements(vu), Tlv(0xA7, card)}));
    ASSERT_TRUE(s.ok) << s.splitter.ErrorCode();
    EXPECT_EQ(s.Names(), QStringList({VuName, CardName}));
    EXPECT_EQ(ReadFile(s.splitter.Files().value(0)), vu);
    EXPECT_EQ(ReadFile(s.splitter.Files().value(1)), card);
    for (const QString &f : s.splitter.Files())
        EXPECT_EQ(QFileInfo(f).absolutePath(), QFileInfo(s.dir.path()).absoluteFilePath());
}

TEST(DBoxSplitter, ClassifiesAndNamesFilesByTheirElements)
{
    const QByteArray vu = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    const QByteArray card = CardSampleFiles::SampleCardFile(false);
    const QByteArray overview = vu.left(VuSampleBlocks::Walk(vu).at(0).size);
    const QByteArray a2 = Tlv(0xA2, QByteArray("\x76\x02 day", 6));
    const QByteArray profile = Tlv(0xAB, QByteArray("profile"));
    struct Case
    {
        const char *name;
        QList<QByteArray> files;
        QStringList names;
        QList<QByteArray> contents;
    } cases[] = {
        {"manufacturer elements after standard ones start an S_ file with the overview",
         {Tlv(0xA1, overview) + a2 + profile},
         {VuName, QString(VuName).replace(0, 1, QLatin1Char('S'))},
         {overview + QByteArray("\x76\x02 day", 6), overview + QByteArray("profile")}},
        {"a file without overview keeps its temporary name",
         {a2},
         {QStringLiteral("DBOX_001.DDD")},
         {QByteArray("\x76\x02 day", 6)}},
        {"a card element through the vehicle unit without its prefix keeps earlier values",
         {Tlv(0xA7, card), Tlv(0xA6, card)},
         {CardName, QString(CardName).replace(QStringLiteral("_1030_"), QStringLiteral("_1031_"))},
         {card, card}},
        {"a card element through the vehicle unit without its prefix and nothing before",
         {Tlv(0xA6, card)},
         {QStringLiteral("C_20260115_1030_UNKNOWN_UNKNOWN_UNKNOWN.DDD")},
         {card}},
        {"prefixed card element through the vehicle unit",
         {Tlv(0xA6, QByteArray("\x76\x06", 2) + card)},
         {CardName},
         {QByteArray("\x76\x06", 2) + card}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Split s(Memory(c.files));
        ASSERT_TRUE(s.ok) << s.splitter.ErrorCode();
        EXPECT_EQ(s.Names().join(QLatin1Char('|')).toStdString(),
                  c.names.join(QLatin1Char('|')).toStdString());
        for (int i = 0; i < c.contents.size(); ++i)
            EXPECT_EQ(ReadFile(s.splitter.Files().value(i)), c.contents.at(i));
    }
}

TEST(DBoxSplitter, DataTextsNeverLeaveTheTargetDirectory)
{
    QByteArray overview = QByteArray("\x76\x01", 2) + QByteArray(388, '\0');
    overview += QByteArray("../../../etc/x:\\y").left(17);
    overview += QByteArray("\x00\x01", 2) + QByteArray("A/B\\C:D*E?<>|").left(13);
    Split s(Memory({Tlv(0xA1, overview)}));
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.splitter.Files().size(), 1);
    EXPECT_EQ(s.Names().at(0).toStdString(),
              "M_20260115_1030_-A_B_C_D_E_____.._.._.._etc_x__y.DDD");
    EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("DBOXDownload.bin"), s.Names().at(0)}));
}

TEST(DBoxSplitter, BrokenInputGivesItsCodeAndKeepsTheDownload)
{
    // a completed file, then a second one that breaks
    const QByteArray good = Tlv(0xF1, Tlv(0xA2, QByteArray("abc"))) + Hex("f100");
    struct Case
    {
        const char *name;
        QByteArray memory;
        int code;
    } cases[] = {
        {"unknown tag", good + Hex("b101"), -9},
        {"five length bytes", good + Hex("f1850000000001"), -9},
        {"length beyond the file", good + Hex("a284000fffff") + "x", -1},
        {"length bytes cut off", good + Hex("a282ff"), -1},
        {"tag without length", good + Hex("a2"), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Split s(c.memory);
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.splitter.ErrorCode(), c.code);
        EXPECT_TRUE(s.splitter.Files().isEmpty());
        // the completed first file is deleted again, the one being written and the download
        // stay for another try
        EXPECT_FALSE(QFileInfo::exists(s.dir.filePath(QStringLiteral("DBOX_001.DDD"))));
        EXPECT_TRUE(QFileInfo::exists(s.dir.filePath(QStringLiteral("DBOX_002.DDD"))));
        EXPECT_EQ(ReadFile(s.dir.filePath(QStringLiteral("DBOXDownload.bin"))), c.memory);
    }
}

TEST(DBoxSplitter, MissingDownloadIsNoFiles)
{
    QTemporaryDir dir;
    DBoxSplitter splitter(dir.path());
    EXPECT_TRUE(splitter.Extract(dir.filePath(QStringLiteral("DBOXDownload.bin"))));
    EXPECT_TRUE(splitter.Files().isEmpty());
}

TEST(DBoxProgressParser, FollowsTheStreamPieceByPiece)
{
    const QByteArray vu = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    const QByteArray memory = Memory({VuElements(vu), Tlv(0xA7, QByteArray(300, 'c'))});
    DBoxProgressParser parser;
    std::vector<TRecDBOXProgress> reports;
    parser.SetCallback([&reports](const TRecDBOXProgress &p) { reports.push_back(p); });
    for (qsizetype at = 0; at < memory.size(); at += 1000)
        parser.Feed(memory.constData() + at, std::min<qsizetype>(1000, memory.size() - at));
    const TRecDBOXProgress &p = parser.Progress();
    // 0xF0 with a three-byte long form: four header bytes before the counted stream
    EXPECT_EQ(p.TotalSize, memory.size() - 5);
    EXPECT_EQ(p.TotalPos, p.TotalSize);
    EXPECT_EQ(p.FileCount, 2);
    EXPECT_EQ(p.Kind, 8);
    EXPECT_EQ(p.ElementSize, 300);
    EXPECT_EQ(p.ElementPos, 300);
    EXPECT_EQ(p.FilePos, p.FileSize);
    EXPECT_FALSE(parser.Failed());
    ASSERT_FALSE(reports.empty());

    DBoxProgressParser broken;
    broken.Feed("\xF1\x01\x02", 3);
    EXPECT_TRUE(broken.Failed());
    EXPECT_EQ(broken.Progress().Kind, 1);
    EXPECT_EQ(DBoxProgressText(8), QStringLiteral("Lade Kartenauslesung Kartenleser"));
}

TEST(DBoxTexts, ErrorCodesGiveTheDialogTexts)
{
    EXPECT_EQ(FehlerText(-5, 0), QStringLiteral("Keine Antwort von DBOX. DBOX entweder aus oder "
                                                "nicht korrekt mit PC verbunden"));
    EXPECT_EQ(FehlerText(-7, 0), FehlerText(-6, 0));
    EXPECT_EQ(FehlerText(0x83, 0), QStringLiteral("No more data to transfer"));
    EXPECT_TRUE(
        FehlerText(-3, 2).startsWith(QStringLiteral("Fehler beim Erstellen der Datei: (2)")));
    EXPECT_TRUE(FehlerText(0x42, 0).isEmpty());
    EXPECT_EQ(NationText(0xFF), QStringLiteral("WLD"));
    EXPECT_EQ(NationText(0x0F), QStringLiteral("E"));
    EXPECT_EQ(NationText(0), QString());
    EXPECT_EQ(NationText(0x60), QStringLiteral("UNK"));
}
