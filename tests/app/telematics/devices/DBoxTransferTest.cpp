#include "CardSampleFiles.h"
#include "DBoxSampleMemory.h"
#include "DBoxSimulator.h"
#include "TestSupport.h"
#include "upDBOX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DBoxSampleMemory;

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** A pty pair with a D-Box on its far end and a transfer on the near end. */
class DBoxTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.Ok()) << "socat pty pair";
        m_box = std::make_unique<DBoxSimulator>(m_pty.DeviceEnd());
        m_vu = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
        m_card = CardSampleFiles::SampleCardFile(true);
        m_box->SetMemory(Memory({VuElements(m_vu), Tlv(0xA7, m_card)}), 4000);
        ASSERT_TRUE(m_dir.isValid());
    }
    void Start() { ASSERT_TRUE(m_box->Start()); }
    std::unique_ptr<TDBOXTransfer> Transfer()
    {
        auto t = std::make_unique<TDBOXTransfer>();
        t->SetDevicePath(m_pty.ProgramEnd());
        t->SetTargetDir(m_dir.path());
        return t;
    }

    PtyPair m_pty;
    std::unique_ptr<DBoxSimulator> m_box;
    QTemporaryDir m_dir;
    QByteArray m_vu;
    QByteArray m_card;
};

} // namespace

TEST_F(DBoxTransferTest, DownloadsAndSplitsTheMemoryAndClosesAsAsked)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep" : "delete");
        m_box->SetMemory(Memory({VuElements(m_vu), Tlv(0xA7, m_card)}), 4000);
        Start();
        const auto t = Transfer();
        int reports = 0;
        t->SetOnProgress([&reports](const TRecDBOXProgress &) { ++reports; });
        ASSERT_TRUE(t->DownloadToFile(keep)) << t->ErrorCode();
        m_box->Stop();
        EXPECT_EQ(t->Version1(), 0x0102);
        EXPECT_EQ(t->Version2(), 0x0304);
        EXPECT_EQ(t->Progress().FileCount, 2);
        EXPECT_EQ(t->Progress().TotalPos, t->Progress().TotalSize);
        EXPECT_GT(reports, 0);
        const std::vector<QByteArray> commands = m_box->Commands();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back(), QByteArray(1, char(keep ? 0x84 : 0x83)));
        EXPECT_EQ(commands.front(), QByteArray("\x80\x03", 2));

        ASSERT_TRUE(t->ExtractFiles()) << t->ErrorCode();
        ASSERT_EQ(t->Files().size(), 2);
        EXPECT_EQ(ReadFile(t->Files().at(0)), m_vu);
        EXPECT_EQ(ReadFile(t->Files().at(1)), m_card);
        EXPECT_TRUE(QFileInfo(t->Files().at(0)).fileName().startsWith(QStringLiteral("M_")));
        EXPECT_TRUE(QFileInfo(t->Files().at(1)).fileName().startsWith(QStringLiteral("C_")));
        EXPECT_FALSE(QFileInfo::exists(t->DownloadFile()));
        EXPECT_TRUE(t->DeleteDownloadFile());
        EXPECT_TRUE(t->DeleteExtractedFiles());
        EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
        m_box = std::make_unique<DBoxSimulator>(m_pty.DeviceEnd());
    }
}

TEST_F(DBoxTransferTest, ConfigureSendsTheOptionsAndReadsTheVersion)
{
    m_box->SetVersion(7, 0x0A0B);
    Start();
    const auto t = Transfer();
    ASSERT_TRUE(t->Configure(3, true, false, true, false, true)) << t->ErrorCode();
    EXPECT_EQ(t->Version1(), 7);
    EXPECT_EQ(t->Version2(), 0x0A0B);
    const std::vector<QByteArray> commands = m_box->Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands.at(0), QByteArray(1, char(0x70)));
    EXPECT_EQ(commands.at(1), QByteArray::fromHex("71030a010102000301040005"
                                                  "01"));
    EXPECT_EQ(commands.at(2), QByteArray(1, char(0x72)));
}

TEST_F(DBoxTransferTest, LineFaultsRetryOrFailWithTheirCodes)
{
    using F = DBoxSimulator::Fault;
    struct Case
    {
        const char *name;
        F fault;
        bool ok;
        int code;
        int demands; // 0x80 frames sent
    } cases[] = {
        {"bad checksum is tried again", {F::BadChecksum, 0x80, 2}, true, 0, 3},
        {"bad end byte is tried again", {F::BadEnd, 0x80, 1}, true, 0, 2},
        {"noise before the reply is skipped", {F::Noise, 0x80, 1}, true, 0, 1},
        {"three broken replies fail", {F::BadChecksum, 0x80, 3}, false, -7, 3},
        {"a refusal ends at once", {F::Status, 0x80, 1, 0x80}, false, 0x80, 1},
        {"bad checksum while fetching", {F::BadChecksum, 0x81, 1}, false, -7, 1},
        {"bad end byte while fetching", {F::BadEnd, 0x81, 1}, false, -6, 1},
        {"a reply that stops after its first bytes", {F::Truncated, 0x81, 1}, false, -6, 1},
        {"a status while fetching", {F::Status, 0x81, 1, 0x82}, false, 0x82, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_box = std::make_unique<DBoxSimulator>(m_pty.DeviceEnd());
        m_box->SetMemory(Memory({VuElements(m_vu)}), 4000);
        m_box->AddFault(c.fault);
        Start();
        const auto t = Transfer();
        EXPECT_EQ(t->DownloadToFile(true), c.ok);
        m_box->Stop();
        EXPECT_EQ(t->ErrorCode(), c.code);
        EXPECT_EQ(m_box->Count(0x80), c.demands);
        if (!c.ok && c.fault.command == 0x81)
            EXPECT_TRUE(QFileInfo::exists(t->DownloadFile())); // partly written, kept
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }
}

TEST_F(DBoxTransferTest, SilenceFailsAfterThreeTries)
{
    m_box->AddFault({DBoxSimulator::Fault::Silence, 0x70, -1});
    Start();
    const auto t = Transfer();
    EXPECT_FALSE(t->Configure(3, true, true, true, true, true));
    EXPECT_EQ(t->ErrorCode(), -5);
    EXPECT_EQ(m_box->Count(0x70), 3);
}

TEST_F(DBoxTransferTest, AnEarlierDownloadIsNeverOverwritten)
{
    const QString earlier = m_dir.filePath(QStringLiteral("DBOXDownload.bin"));
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left from a failed split");
    }
    Start();
    const auto t = Transfer();
    ASSERT_TRUE(t->DownloadToFile(true));
    EXPECT_EQ(QFileInfo(t->DownloadFile()).fileName(), QStringLiteral("DBOXDownload_001.bin"));
    EXPECT_EQ(ReadFile(earlier), QByteArray("left from a failed split"));
    EXPECT_EQ(ReadFile(t->DownloadFile()), Memory({VuElements(m_vu), Tlv(0xA7, m_card)}));
}

TEST_F(DBoxTransferTest, RepliesLongerThanFourKilobytesArriveWhole)
{
    m_box->SetMemory(Memory({VuElements(m_vu), Tlv(0xA7, m_card)}), 20000);
    Start();
    const auto t = Transfer();
    ASSERT_TRUE(t->DownloadToFile(true)) << t->ErrorCode();
    EXPECT_EQ(ReadFile(t->DownloadFile()), Memory({VuElements(m_vu), Tlv(0xA7, m_card)}));
}

TEST(DBoxTransfer, AClosedPortFailsWithItsCode)
{
    TDBOXTransfer t;
    t.SetDevicePath(QStringLiteral("/nonexistent/tty"));
    QTemporaryDir dir;
    t.SetTargetDir(dir.path());
    EXPECT_FALSE(t.DownloadToFile(true));
    EXPECT_EQ(t.ErrorCode(), -8);
}
