#include "updsctrl.h"

#include "station_simulator.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

using Reply = StationSimulator::Reply;

/** A record the caller fills with its own bytes before a request. */
QByteArray OwnBytes(int size)
{
    return QByteArray(size, '\xAA');
}

} // namespace

class THDSCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_ctrl.SetPort(QString::number(m_station.Port()));
        m_ctrl.SetTiming({2000, 500, 0});
        ASSERT_TRUE(m_ctrl.Verbinden());
    }

    StationSimulator m_station;
    THDSCtrl m_ctrl;
};

TEST_F(THDSCtrlTest, ReadsAReplyWhoseHeaderArrivesInPieces)
{
    const QByteArray reply = StationSimulator::Frame(0, QByteArray(20, '\x11'));
    m_station.Script({Reply{{reply.left(3), reply.mid(3, 9), reply.mid(12)}, 30}});
    QByteArray timeInfo = OwnBytes(DsCtrlSize::TimeInfo);
    EXPECT_EQ(m_ctrl.GetTimeInfo(timeInfo), 0u);
    EXPECT_EQ(timeInfo, QByteArray(20, '\x11') + QByteArray(17, '\xAA'));
    EXPECT_TRUE(m_ctrl.LetzterFehler().isEmpty());
    // The request: command 0x10, fifteen zero bytes of header (length 0), then the CRC.
    ASSERT_EQ(m_station.Requests().size(), 1);
    EXPECT_EQ(m_station.Requests()[0].left(16), QByteArray(1, '\x10') + QByteArray(15, '\0'));
    EXPECT_EQ(m_station.Requests()[0].size(), 18);
}

TEST_F(THDSCtrlTest, RefusesDamagedAndFailedRepliesLeavingTheRecordAsSent)
{
    const struct
    {
        const char *why;
        QList<QByteArray> pieces;
        quint32 result;
        QString text;
    } cases[] = {
        {"wrong CRC",
         {StationSimulator::Frame(0, QByteArray(128, 'S'), -1, 1)},
         0x70000001,
         QStringLiteral("[$70000001] Prüfsumme fehlerhaft")},
        {"length above 1024",
         {StationSimulator::Frame(0, {}, 1025)},
         0x20000C03,
         QStringLiteral("[$20000C03] Fehler in empfangenen Daten")},
        {"station error",
         {StationSimulator::ErrorFrame(0x20000C01, "X")},
         0x20000C01,
         QStringLiteral("[$20000C01] X")},
        {"station status", {StationSimulator::Frame(7, QByteArray(5, 'S'))}, 7, QString()},
        {"silence", {}, 0x70000002, QStringLiteral("[$70000002] Zeitüberschreitung beim Empfang")},
        {"cut after the header",
         {StationSimulator::Frame(0, QByteArray(10, 'S')).left(20)},
         0x70000002,
         QStringLiteral("[$70000002] Zeitüberschreitung beim Empfang")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(m_ctrl.Verbinden()); // a fresh link, so that no rest of a case stays
        if (!c.pieces.isEmpty())
            m_station.Script({Reply{c.pieces, 0}});
        QByteArray stateInfo = OwnBytes(DsCtrlSize::StateInfo);
        EXPECT_EQ(m_ctrl.GetStateInfo(stateInfo), c.result);
        EXPECT_EQ(stateInfo, OwnBytes(DsCtrlSize::StateInfo));
        EXPECT_EQ(m_ctrl.LetzterFehler(), c.text);
    }
}

TEST_F(THDSCtrlTest, AcceptsAnEmptyReplyAndCutsALongOne)
{
    m_station.Script({Reply{{StationSimulator::Frame(0, {})}, 0},
                      Reply{{StationSimulator::Frame(0, QByteArray(1024, 'L'))}, 0}});
    QByteArray jobStatus = OwnBytes(DsCtrlSize::JobStatus);
    EXPECT_EQ(m_ctrl.GetExportJobStatus(jobStatus), 0u);
    EXPECT_EQ(jobStatus, OwnBytes(DsCtrlSize::JobStatus));
    EXPECT_EQ(m_ctrl.GetImportJobStatus(jobStatus), 0u);
    EXPECT_EQ(jobStatus, QByteArray(5, 'L'));
    ASSERT_EQ(m_station.Requests().size(), 2);
    EXPECT_EQ(m_station.Requests()[0][0], 0x16);
    EXPECT_EQ(m_station.Requests()[1][0], 0x18);
}

TEST_F(THDSCtrlTest, StartsTheExportJobWithTheCompanyFieldAndFallsBack)
{
    m_station.Script({Reply{{StationSimulator::ErrorFrame(0x20000C01, "unknown")}, 0},
                      Reply{{StationSimulator::Frame(0, "12345")}, 0},
                      Reply{{StationSimulator::Frame(0, "67890")}, 0}});
    QByteArray jobStatus = OwnBytes(DsCtrlSize::JobStatus);
    EXPECT_EQ(m_ctrl.StartExportJob(QStringLiteral("ABC"), jobStatus), 0u);
    EXPECT_EQ(jobStatus, "12345");
    EXPECT_EQ(m_ctrl.StartExportJob(QStringLiteral("   "), jobStatus), 0u);
    EXPECT_EQ(jobStatus, "67890");

    const QByteArray field = QByteArray("ABC") + QByteArray(10, ' ') + QByteArray(1, '\0');
    const QList<QByteArray> requests = m_station.Requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0][0], 0x25);
    EXPECT_EQ(requests[0].mid(16, 14), field);
    EXPECT_EQ(requests[1][0], 0x15);
    EXPECT_EQ(requests[1].mid(16, 14), field);
    EXPECT_EQ(requests[2][0], 0x25);
    EXPECT_EQ(requests[2].size(), 18) << "a blank company sends no data";
}

TEST_F(THDSCtrlTest, RefusesBadRequestsBeforeSending)
{
    QByteArray item(DsCtrlSize::ItemRecord, '\0');
    item[0] = 2;
    QByteArray shortRecord = OwnBytes(DsCtrlSize::TimeInfo - 1);
    QByteArray itemOut = OwnBytes(DsCtrlSize::ItemRecord);
    QByteArray shortSet(DsCtrlSize::SetTimeInfo - 1, 'T');
    QByteArray timeInfo = OwnBytes(DsCtrlSize::TimeInfo);
    const struct
    {
        const char *why;
        std::function<quint32()> call;
    } cases[] = {
        {"item of kind 2", [&] { return m_ctrl.DBUpdateItem(item); }},
        {"short item", [&] { return m_ctrl.DBDeleteItem(QByteArray(400, '\1')); }},
        {"mode above 512 bytes",
         [&] { return m_ctrl.DBQueryItem(QByteArray(513, 'M'), 513, itemOut); }},
        {"mode length beyond the mode", [&] { return m_ctrl.DBQueryItem("MM", 3, itemOut); }},
        {"short record", [&] { return m_ctrl.GetTimeInfo(shortRecord); }},
        {"short set-time record", [&] { return m_ctrl.PutTimeInfo(shortSet, timeInfo); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.call(), 0x70000003u);
        EXPECT_EQ(m_ctrl.LetzterFehler(), QStringLiteral("[$70000003] Programmfehler"));
    }
    EXPECT_TRUE(m_station.Requests().isEmpty());
    EXPECT_EQ(shortRecord, OwnBytes(DsCtrlSize::TimeInfo - 1));
}

TEST_F(THDSCtrlTest, SendsTheFirst401BytesOfAnItemOfKindOne)
{
    m_station.Script({Reply{{StationSimulator::Frame(0, {})}, 0}});
    QByteArray item(DsCtrlSize::ItemRecord, 'I');
    item[0] = 1;
    EXPECT_EQ(m_ctrl.DBDeleteItem(item), 0u);
    ASSERT_EQ(m_station.Requests().size(), 1);
    EXPECT_EQ(m_station.Requests()[0][0], 0x42);
    EXPECT_EQ(m_station.Requests()[0].mid(16, 401), item.left(401));
    EXPECT_EQ(m_station.Requests()[0].size(), 16 + 401 + 2);
}

TEST(THDSCtrl, ReportsAConnectionThatFails)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    THDSCtrl ctrl;
    ctrl.SetPort(QString::number(closedPort));
    EXPECT_FALSE(ctrl.Verbinden());
    EXPECT_TRUE(ctrl.LetzterFehler().isEmpty());
    QByteArray timeInfo = OwnBytes(DsCtrlSize::TimeInfo);
    EXPECT_NE(ctrl.GetTimeInfo(timeInfo), 0u) << "no request without a connection";
}

TEST(THDSCtrl, DecodesStationErrorReplies)
{
    const struct
    {
        const char *why;
        QByteArray frame;
        quint32 result;
        QString text;
    } cases[] = {
        {"text cut after 128 characters",
         StationSimulator::ErrorFrame(0x12345678, QByteArray(200, 'x')), 0x12345678,
         QStringLiteral("[$12345678] ") + QString(128, u'x')},
        {"text ends at the first NUL", StationSimulator::ErrorFrame(0x2A, QByteArray("AB\0CD", 5)),
         0x2A, QStringLiteral("[$0000002A] AB")},
        {"no room for the number", StationSimulator::Frame(255, "abc"), 0x20000C03,
         QStringLiteral("[$20000C03] Fehler in empfangenen Daten")},
        {"shorter than a frame", StationSimulator::Frame(0, {}).left(17), 0x70000002,
         QStringLiteral("[$70000002] Zeitüberschreitung beim Empfang")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QByteArray data = "kept";
        QString text;
        EXPECT_EQ(THDSCtrl::DecodeReply(c.frame, &data, &text), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(data, "kept");
    }
}
