#include "uprddtco.h"

#include "CardSampleFiles.h"
#include "Serial.h"
#include "TestSupport.h"
#include "VuSampleBlocks.h"
#include "VuSimulator.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Rule = VuSimulator::Rule;
using VuSampleBlocks::Block;

QByteArray Sample()
{
    return TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::uint32_t Be32(const QByteArray &b, qsizetype at)
{
    return (std::uint32_t(std::uint8_t(b.at(at))) << 24) |
           (std::uint32_t(std::uint8_t(b.at(at + 1))) << 16) |
           (std::uint32_t(std::uint8_t(b.at(at + 2))) << 8) | std::uint8_t(b.at(at + 3));
}

struct Report
{
    std::uint8_t stage;
    std::int32_t kind;
    QString group, section;
    std::int32_t index, count;
};

/** A pty pair with the simulator serving the sample on one end and a reader on the other. */
class DTCOReaderPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_pty.Ok()) << "socat must be installed";
        m_sample = Sample();
        m_blocks = VuSampleBlocks::Walk(m_sample);
        ASSERT_EQ(m_blocks.size(), 34u);
        m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
        m_vu->SetDownload(m_sample);
        m_vu->SetCardData(CardSampleFiles::SampleCardFile(true));
        m_reader.SetDevicePath(m_pty.ProgramEnd());
        // Short limits keep the silent cases quick; the protocol steps are the same.
        m_reader.ResponseTimeout = 40;
        m_reader.FrameTimeout = 40;
        m_reader.OnProgress = [this](std::uint8_t stage, std::int32_t kind, const QString &group,
                                     const QString &section, std::int32_t index,
                                     std::int32_t count) {
            m_reports.push_back({stage, kind, group, section, index, count});
            return m_abortAt > 0 && int(m_reports.size()) >= m_abortAt;
        };
    }
    void TearDown() override
    {
        if (m_vu)
            m_vu->Stop();
    }

    void Start() { ASSERT_TRUE(m_vu->Start()); }
    QString File(const char *name = "M_Download.DDD") const
    {
        return m_dir.filePath(QString::fromLatin1(name));
    }
    QByteArray Blocks(int trep) const
    {
        QByteArray out;
        for (const Block &b : m_blocks)
            if (b.trep == trep)
                out += m_sample.mid(b.offset, b.size);
        return out;
    }
    std::vector<Block> Days() const
    {
        std::vector<Block> days;
        for (const Block &b : m_blocks)
            if (b.trep == 2)
                days.push_back(b);
        return days;
    }
    std::uint32_t DayOf(const Block &b) const { return Be32(m_sample, b.offset + 2); }
    int Stages(std::uint8_t stage) const
    {
        int n = 0;
        for (const Report &r : m_reports)
            n += r.stage == stage ? 1 : 0;
        return n;
    }
    bool DownloadAll(const QString &file)
    {
        return m_reader.DownloadToFile(true, true, true, true, true, -1, -1, file);
    }
    /** The transfer-data requests for days, as tachograph days. */
    std::vector<std::uint32_t> RequestedDays() const
    {
        std::vector<std::uint32_t> days;
        for (const QByteArray &r : m_vu->Requests())
            if (r.size() == 11 && std::uint8_t(r.at(4)) == 0x36 && r.at(5) == 2)
                days.push_back(Be32(r, 6) / 86400);
        return days;
    }

    QTemporaryDir m_dir;
    PtyPair m_pty;
    QByteArray m_sample;
    std::vector<Block> m_blocks;
    std::unique_ptr<VuSimulator> m_vu;
    TDTCOReader m_reader;
    std::vector<Report> m_reports;
    int m_abortAt = 0;
};

} // namespace

TEST_F(DTCOReaderPty, TestConnectionOpensAndClosesASession)
{
    Start();
    EXPECT_TRUE(m_reader.TestConnection());
    EXPECT_EQ(m_reader.ErrorCode(), 0);
    const std::vector<QByteArray> requests = m_vu->Requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0], QByteArray("\x81\xEE\xF0\x81\xE0", 5));
    EXPECT_EQ(requests[1], QByteArray("\x80\xEE\xF0\x02\x10\x81\xF1", 7));
    EXPECT_EQ(requests[2],
              QByteArray("\x80\xEE\xF0\x0A\x35\x00\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x99", 15));
    EXPECT_EQ(requests[3], QByteArray("\x80\xEE\xF0\x01\x37\x96", 6));
    EXPECT_EQ(requests[4], QByteArray("\x80\xEE\xF0\x01\x82\xE1", 6));
}

TEST_F(DTCOReaderPty, OtherKeyBytesAreAWrongAnswer)
{
    m_vu->AddRule({Rule::Keys, 0x81});
    Start();
    EXPECT_FALSE(m_reader.TestConnection());
    EXPECT_EQ(m_reader.ErrorCode(), TDTCOReader::ErrWrongAnswer);
}

TEST_F(DTCOReaderPty, ReadOverviewFields)
{
    m_vu->AddRule({Rule::Noise, 0x36, 1}); // line noise before the answer is skipped
    Start();
    ASSERT_TRUE(m_reader.ReadOverview());
    const TDTCOReader_DataOverview &o = m_reader.DataOverview();
    EXPECT_EQ(o.VehicleIdentificationNumber, QByteArray("LZYTCTE60F1047099"));
    EXPECT_EQ(std::uint8_t(o.VehicleRegistrationIdentification.at(0)), 15);
    EXPECT_TRUE(o.VehicleRegistrationIdentification.mid(2).startsWith("5104JNL"));
    const QByteArray data = m_blocks[0].Data(m_sample);
    EXPECT_EQ(o.MemberStateCertificate, data.left(194));
    EXPECT_EQ(o.VuCertificate, data.mid(194, 194));
    EXPECT_EQ(TDTCOReader_DataOverview::TimeOf(o.CurrentDateTime), Be32(data, 420));
    EXPECT_EQ(o.CompanyLocks.size(), 1u);
    // The downloadable period covers the 30 days of the file (31.07. to 29.08.2022).
    const std::uint32_t min = TDTCOReader_DataOverview::TimeOf(o.MinDownloadableTime);
    const std::uint32_t max = TDTCOReader_DataOverview::TimeOf(o.MaxDownloadableTime);
    EXPECT_LE(min / 86400, DayOf(Days().front()) / 86400);
    EXPECT_GE(max / 86400, DayOf(Days().back()) / 86400);
    // The overview comes in three sub-messages: two acknowledgements, none after the last.
    EXPECT_EQ(m_vu->CountRequests(0x83, 0x76), 2);
}

TEST_F(DTCOReaderPty, WholeDownloadIsTheSample)
{
    Start();
    ASSERT_TRUE(DownloadAll(File())) << m_reader.ErrorCode();
    EXPECT_EQ(ReadFile(File()), m_sample);
    EXPECT_EQ(m_reader.ErrorCode(), 0);
    EXPECT_FALSE(QDir(m_dir.path()).entryList(QDir::Files).size() > 1) << "no temporary left";
    // Progress: every day announced, data reported with the group of its block.
    EXPECT_EQ(Stages(3), int(RequestedDays().size()));
    bool speed = false, signature = false;
    for (const Report &r : m_reports) {
        speed = speed || (r.kind == 4 && r.section == QStringLiteral("Geschwindigkeiten"));
        signature = signature || r.section == QStringLiteral("Signatur");
    }
    EXPECT_TRUE(speed);
    EXPECT_TRUE(signature);
}

TEST_F(DTCOReaderPty, ChosenBlocksOnly)
{
    Start();
    ASSERT_TRUE(m_reader.DownloadToFile(false, false, true, true, true, -1, -1, File()));
    EXPECT_EQ(ReadFile(File()), Blocks(3) + Blocks(4) + Blocks(5));
    ASSERT_TRUE(m_reader.DownloadToFile(true, false, false, false, false, -1, -1, File()));
    EXPECT_EQ(ReadFile(File()), Blocks(1)) << "exactly one block 0x76 0x01";
}

TEST_F(DTCOReaderPty, DaysFromTheOverview)
{
    Start();
    // Start date negative, end 3: the first downloadable day and the two after it.
    ASSERT_TRUE(m_reader.DownloadToFile(false, true, false, false, false, -1, 3, File()));
    const std::vector<std::uint32_t> days = RequestedDays();
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[1], days[0] + 1);
    EXPECT_EQ(days[2], days[0] + 2);

    // A given period: whole days from the start to the end date.
    const std::vector<Block> all = Days();
    // (The days of the sample carry the time 23:59:59 of their day.)
    const double from = UnixToDateTime(DayOf(all[3]) / 86400 * 86400 + 3600);
    const double to = UnixToDateTime(DayOf(all[5]) / 86400 * 86400 + 7200);
    ASSERT_TRUE(m_reader.DownloadToFile(false, true, false, false, false, from, to, File()));
    EXPECT_EQ(ReadFile(File()),
              m_sample.mid(all[3].offset, all[3].size + all[4].size + all[5].size));
}

TEST_F(DTCOReaderPty, ChecksumErrorsAreRepeatedWithinTheBudget)
{
    // Sub-message 3 of the speed block twice damaged: asked for again twice, then it arrives.
    m_vu->AddRule({Rule::BadChecksum, 0x36, 4, -1, 3, 2});
    Start();
    ASSERT_TRUE(m_reader.DownloadToFile(false, false, false, true, false, -1, -1, File()));
    EXPECT_EQ(ReadFile(File()), Blocks(4));
    EXPECT_EQ(m_reader.ErrorCode(), 0) << "a repeated and then good frame leaves no error";
    int acks3 = 0;
    for (const QByteArray &r : m_vu->Requests())
        if (r.size() == 9 && std::uint8_t(r.at(4)) == 0x83 && r.at(6) == 0 && r.at(7) == 3)
            ++acks3;
    EXPECT_EQ(acks3, 3) << "(0x76, 3) after sub-message 2 and after each damaged frame";
}

TEST_F(DTCOReaderPty, ThirdChecksumErrorFailsWithError2)
{
    m_vu->AddRule({Rule::BadChecksum, 0x36, 4, -1, 3, 3});
    Start();
    EXPECT_FALSE(m_reader.DownloadToFile(false, false, false, true, false, -1, -1, File()));
    EXPECT_EQ(m_reader.ErrorCode(), TDTCOReader::ErrChecksum);
    EXPECT_FALSE(QFileInfo::exists(File()));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty()) << "no temporary left";
}

TEST_F(DTCOReaderPty, CounterGaps)
{
    const struct
    {
        const char *why;
        int times;
        bool ok;
    } cases[] = {{"one gap, asked for again", 1, true}, {"the budget used up", 3, false}};
    Start();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        m_vu->Stop();
        m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
        m_vu->SetDownload(m_sample);
        m_vu->AddRule({Rule::WrongCounter, 0x36, 4, -1, 2, c.times});
        ASSERT_TRUE(m_vu->Start());
        EXPECT_EQ(m_reader.DownloadToFile(false, false, false, true, false, -1, -1, File()), c.ok);
        EXPECT_EQ(m_reader.ErrorCode(), c.ok ? 0 : TDTCOReader::ErrWrongMsgNo);
        EXPECT_EQ(ReadFile(File()), c.ok ? Blocks(4) : QByteArray());
    }
}

TEST_F(DTCOReaderPty, ResponsePendingWaits)
{
    m_vu->AddRule({Rule::Pending, 0x36, 1, -1, 0, 1, 2});
    Start();
    ASSERT_TRUE(m_reader.ReadOverview());
    EXPECT_EQ(Stages(1), 2);
    EXPECT_EQ(m_reader.DataOverview().VehicleIdentificationNumber, QByteArray("LZYTCTE60F1047099"));
}

TEST_F(DTCOReaderPty, EndlessResponsePendingEndsInATimeOut)
{
    m_vu->AddRule({Rule::Pending, 0x36, 1, -1, 0, -1, 200, 20});
    m_reader.PendingTimeout = 30;
    Start();
    EXPECT_FALSE(m_reader.ReadOverview());
    EXPECT_EQ(m_reader.ErrorCode(), TDTCOReader::ErrTimeout);
}

TEST_F(DTCOReaderPty, DaysWithoutDataAreSkipped)
{
    const std::vector<Block> days = Days();
    m_vu->AddRule({Rule::Negative, 0x36, 2, DayOf(days[4]) / 86400, 0, 1, 0xFA});
    m_vu->AddRule({Rule::Negative, 0x36, 2, DayOf(days[9]) / 86400, 0, 1, 0x31});
    Start();
    ASSERT_TRUE(DownloadAll(File()));
    QByteArray expected = m_sample;
    expected.remove(days[9].offset, days[9].size);
    expected.remove(days[4].offset, days[4].size);
    EXPECT_EQ(ReadFile(File()), expected);
    EXPECT_EQ(m_reader.ErrorCode(), 0);
}

TEST_F(DTCOReaderPty, RefusedDayEndsTheDownload)
{
    const std::vector<Block> days = Days();
    m_vu->AddRule({Rule::Negative, 0x36, 2, DayOf(days[2]) / 86400, 0, 1, 0x22});
    Start();
    EXPECT_FALSE(DownloadAll(File()));
    EXPECT_EQ(m_reader.ErrorCode(), 0xFF22);
    EXPECT_FALSE(QFileInfo::exists(File()));
    QString text;
    m_reader.GetErrorText(text);
    EXPECT_EQ(text, QStringLiteral("(VU_ERR_22) Fehlermeldung von FE: Bedingungen nicht erfüllt "
                                   "oder Anforderungssequenzfehler"));
}

TEST_F(DTCOReaderPty, TimeOutRestartsTheSessionOnce)
{
    const std::vector<Block> days = Days();
    const std::int64_t day = DayOf(days[6]) / 86400;
    m_vu->AddRule({Rule::Silence, 0x36, 2, day, 0, 1});
    Start();
    ASSERT_TRUE(DownloadAll(File()));
    EXPECT_EQ(ReadFile(File()), m_sample);
    EXPECT_EQ(m_reader.ErrorCode(), 0);
    EXPECT_EQ(m_vu->CountRequests(0x81), 2) << "the session was started again";
    EXPECT_EQ(m_vu->CountRequests(0x10), 2);
    EXPECT_EQ(m_vu->CountRequests(0x35), 2);
    EXPECT_EQ(m_vu->CountRequests(0x82), 1) << "and ended at the end";
}

TEST_F(DTCOReaderPty, SecondTimeOutFailsAndLeavesNoFile)
{
    // A file of that name from before does not survive a failed download either.
    QFile old(File());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older download");
    old.close();
    const std::int64_t day = DayOf(Days()[6]) / 86400;
    m_vu->AddRule({Rule::Silence, 0x36, 2, day, 0, 2});
    Start();
    EXPECT_FALSE(DownloadAll(File()));
    EXPECT_EQ(m_reader.ErrorCode(), TDTCOReader::ErrTimeout);
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(m_vu->CountRequests(0x81), 2);
    EXPECT_EQ(m_vu->CountRequests(0x37), 0) << "no session end after a time-out";
}

TEST_F(DTCOReaderPty, AbortThroughProgressClosesThePort)
{
    m_abortAt = 5;
    Start();
    EXPECT_FALSE(DownloadAll(File()));
    EXPECT_TRUE(m_reader.Aborted());
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    TSerial other;
    other.SetDevicePath(m_pty.ProgramEnd());
    EXPECT_TRUE(other.Open()) << "the reader closed its port";
}

TEST_F(DTCOReaderPty, BadLinesEndWithTheirErrorInTime)
{
    const struct
    {
        const char *why;
        Rule rule;
        std::int32_t error;
    } cases[] = {
        {"silence", {Rule::Silence, 0x36, 1, -1, 0, -1}, TDTCOReader::ErrTimeout},
        {"first frame with a wrong checksum",
         {Rule::BadChecksum, 0x36, 1, -1, 1, -1},
         TDTCOReader::ErrChecksum},
        {"a length that promises more",
         {Rule::LyingLength, 0x36, 1, -1, 1, -1},
         TDTCOReader::ErrTimeout},
        {"a frame shorter than its header",
         {Rule::ShortFrame, 0x36, 1, -1, 0, -1},
         TDTCOReader::ErrWrongAnswer},
        {"sub-message 2 missing", {Rule::Silence, 0x36, 1, -1, 2, -1}, TDTCOReader::ErrTimeout},
        {"refused", {Rule::Negative, 0x36, 1, -1, 0, -1, 0x10}, 0xFF10},
        {"silence at the session start",
         {Rule::Silence, 0x81, -1, -1, 0, -1},
         TDTCOReader::ErrTimeout},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        if (m_vu)
            m_vu->Stop();
        m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
        m_vu->SetDownload(m_sample);
        m_vu->AddRule(c.rule);
        ASSERT_TRUE(m_vu->Start());
        EXPECT_FALSE(m_reader.ReadOverview());
        EXPECT_EQ(m_reader.ErrorCode(), c.error);
    }
}

TEST_F(DTCOReaderPty, PortThatCannotBeOpened)
{
    Start();
    TSerial holder;
    holder.SetDevicePath(m_pty.ProgramEnd());
    ASSERT_TRUE(holder.Open());
    EXPECT_FALSE(m_reader.TestConnection()) << "busy";
    EXPECT_EQ(m_reader.ErrorCode(), TDTCOReader::ErrOpenPort);
    holder.Close();
    m_reader.SetDevicePath(m_dir.filePath(QStringLiteral("no-such-tty")));
    EXPECT_FALSE(m_reader.DownloadToFile(true, false, false, false, false, -1, -1, File()));
    EXPECT_EQ(m_reader.ErrorCode(), TDTCOReader::ErrOpenPort);
    EXPECT_TRUE(m_vu->Requests().empty()) << "nothing was sent";
    EXPECT_FALSE(m_reader.DownloadToFile(true, false, false, false, false, -1, -1,
                                         m_dir.filePath(QStringLiteral("none/x.ddd"))));
    EXPECT_EQ(m_reader.ErrorCode(), TDTCOReader::ErrCreateFile);
}

TEST_F(DTCOReaderPty, CardThroughTheVehicleUnit)
{
    m_vu->AddRule({Rule::Pending, 0x36, 6, -1, 0, 1, 1});
    Start();
    ASSERT_TRUE(m_reader.DownloadCardToFile(File("C_Download.DDD"))) << m_reader.ErrorCode();
    EXPECT_EQ(ReadFile(File("C_Download.DDD")), CardSampleFiles::SampleCardFile(true));
    EXPECT_EQ(m_reader.ResponseTimeout, 40) << "restored";
    // Reports: while pending nothing has arrived; after the first sub-message (251 bytes: the
    // records ICC, IC, application identification and its signature, 191 bytes) the data end
    // inside the identification (143 bytes), 55 of its bytes received.
    ASSERT_GE(m_reports.size(), 2u);
    EXPECT_EQ(m_reports[0].stage, 1);
    EXPECT_EQ(m_reports[0].section, QStringLiteral("<noch keine Daten erhalten>"));
    EXPECT_EQ(m_reports[0].index, 0);
    EXPECT_EQ(m_reports[1].stage, 4);
    EXPECT_EQ(m_reports[1].kind, 6);
    EXPECT_EQ(m_reports[1].group, QStringLiteral("Herunterladen Fahrerkarte"));
    EXPECT_EQ(m_reports[1].section, QStringLiteral("Kartenbereich 'EF_Identification'"));
    EXPECT_EQ(m_reports[1].index, 55);
    EXPECT_EQ(m_reports[1].count, 143);
}

TEST(TDTCOReader, ErrorTexts)
{
    EXPECT_TRUE(TDTCOReader::ErrorText(0).isEmpty());
    EXPECT_EQ(TDTCOReader::ErrorText(1),
              QStringLiteral("(TIMEOUT) Fahrzeugeinheit antwortet nicht"));
    EXPECT_EQ(TDTCOReader::ErrorText(0xFFFA),
              QStringLiteral("(VU_ERR_FA) Fehlermeldung von FE: Keine Daten vorhanden"));
    EXPECT_EQ(TDTCOReader::ErrorText(0xFF33), QStringLiteral("(65331)"));
}

TEST(TDTCOReaderDataOverview, ShortBuffersGiveZeros)
{
    TDTCOReader_DataOverview o;
    const QByteArray part(400, '\x01');
    EXPECT_FALSE(o.LoadFromBuffer(part.constData(), part.size()));
    EXPECT_EQ(o.VehicleIdentificationNumber, QByteArray(12, '\x01') + QByteArray(5, '\0'));
    EXPECT_EQ(o.MaxDownloadableTime, QByteArray(4, '\0'));
    EXPECT_EQ(TDTCOReader_DataOverview::TimeOf(o.MaxDownloadableTime), 0u);
    EXPECT_TRUE(o.CompanyLocks.empty());
    EXPECT_TRUE(o.ControlActivities.empty());
    EXPECT_FALSE(o.LoadFromBuffer(nullptr, 0));
    EXPECT_EQ(o.VuDownloadActivityData, QByteArray(58, '\0'));
}

TEST(TDTCOReaderDataOverview, TellsWhetherTheDataHeldEveryField)
{
    // Fixed fields 491 bytes, then a count of company locks (98 bytes each) and a count of
    // controls (31 bytes each); the signature after them is not taken.
    const QByteArray fixed(491, '\x01');
    const QByteArray lock(98, '\x02'), control(31, '\x03');
    const QByteArray whole = fixed + char(1) + lock + char(1) + control;
    const struct
    {
        const char *why;
        QByteArray data;
        bool complete;
    } cases[] = {
        {"every field", whole, true},
        {"every field and the signature", whole + QByteArray(128, 'S'), true},
        {"no locks, no controls", fixed + char(0) + char(0), true},
        {"no control count", fixed + char(0), false},
        {"cut inside a lock", whole.left(491 + 1 + 50), false},
        {"cut inside the last control", whole.left(whole.size() - 1), false},
        {"more controls than there are", fixed + char(0) + char(2) + control, false},
        {"a reading cut in the fixed fields", fixed.left(420 + 2), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TDTCOReader_DataOverview o;
        EXPECT_EQ(o.LoadFromBuffer(c.data.constData(), c.data.size()), c.complete);
    }
}

TEST_F(DTCOReaderPty, ShortOverviewIsAWrongAnswer)
{
    // The vehicle unit's overview ends inside the downloadable period.
    m_vu->SetOverview(m_blocks[0].Data(m_sample).left(430));
    Start();
    EXPECT_FALSE(m_reader.ReadOverview());
    EXPECT_EQ(m_reader.ErrorCode(), TDTCOReader::ErrWrongAnswer);
    // No days are asked for from a period that did not arrive, and no file stays.
    EXPECT_FALSE(m_reader.DownloadToFile(false, true, false, false, false, -1, -1, File()));
    EXPECT_EQ(m_reader.ErrorCode(), TDTCOReader::ErrWrongAnswer);
    EXPECT_TRUE(RequestedDays().empty());
    EXPECT_FALSE(QFileInfo::exists(File()));
}

TEST_F(DTCOReaderPty, TwoSecondsWithoutAByteAreReported)
{
    // The answer comes after 2.5 s: one "waiting for an answer" report in between.
    m_vu->AddRule({Rule::Pending, 0x36, 1, -1, 0, 1, 1, 2500});
    m_reader.ResponseTimeout = 400;
    Start();
    ASSERT_TRUE(m_reader.ReadOverview());
    EXPECT_EQ(Stages(2), 1);
    ASSERT_FALSE(m_reports.empty());
    EXPECT_EQ(m_reports.front().stage, 2);
    EXPECT_EQ(m_reports.front().group, QStringLiteral("FE-Datenüberblick"));
    EXPECT_EQ(m_reports.front().section, QStringLiteral("FE-Sicherheitszertifikate"));
}
