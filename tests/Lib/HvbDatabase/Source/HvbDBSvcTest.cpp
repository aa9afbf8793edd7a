#include "HvbDBSvc.h"
#include "HvbMain.h"
#include "TestEngines.h"
#include "databasewindows.h"
#include "db_log.h"
#include "db_params.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

namespace {

QString Address(const ThSupervisor &supervisor)
{
    return QStringLiteral("127.0.0.1:%1").arg(supervisor.Port());
}

// Waits, processing events, until the condition holds or the time is up.
bool WaitFor(const std::function<bool()> &condition, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return condition();
}

bool Send(const ThSupervisor &supervisor, std::uint8_t command, TRecSupervisor &record)
{
    return SupervisorRequest(command, Address(supervisor), record, 3000);
}

} // namespace

TEST(ThSupervisor, AnswersGetStatusWithTheRecord)
{
    ThSupervisor first;
    ASSERT_TRUE(first.Activate());
    EXPECT_GE(first.Port(), 9090);
    EXPECT_LE(first.Port(), 9999);
    ThSupervisor second;
    ASSERT_TRUE(second.Activate());
    // Other programs may free or take ports meanwhile: only "another free port" is certain.
    EXPECT_NE(second.Port(), first.Port()) << "a second program takes another free port";

    TRecSupervisor record;
    record.SetText(TRecSupervisor::OffSender, QStringLiteral("tool"));
    record.SetText(TRecSupervisor::OffMessage, QStringLiteral("msg"));
    record.Bytes[1100] = 0x5A; // reserve bytes come back as sent
    ASSERT_TRUE(Send(first, HvbDBSvc::CmdGetStatus, record));
    EXPECT_EQ(record.Command(), HvbDBSvc::CmdReply);
    EXPECT_EQ(record.Text(TRecSupervisor::OffSender), Address(first));
    EXPECT_EQ(record.Bytes[TRecSupervisor::OffMessage], 0);
    EXPECT_EQ(record.Bytes[TRecSupervisor::OffCaption], 0);
    EXPECT_EQ(record.Text(TRecSupervisor::OffStatus), QString()) << "no status callback: empty";
    EXPECT_EQ(record.Bytes[TRecSupervisor::OffSuspended], 0);
    EXPECT_EQ(record.Bytes[TRecSupervisor::OffActive], 0);
    EXPECT_EQ(record.Bytes[1100], 0x5A);

    first.SetOnGetStatusText([] { return QStringLiteral("MAIER"); });
    ASSERT_TRUE(Send(first, HvbDBSvc::CmdGetStatus, record));
    EXPECT_EQ(record.Text(TRecSupervisor::OffStatus), QStringLiteral("MAIER"));

    // Without a usable address nothing is sent.
    EXPECT_FALSE(
        SupervisorRequest(HvbDBSvc::CmdGetStatus, QStringLiteral("0.0.0.0:9090"), record, 500));
    EXPECT_FALSE(
        SupervisorRequest(HvbDBSvc::CmdGetStatus, QStringLiteral("127.0.0.1:0"), record, 500));
    second.Deactivate();
    EXPECT_EQ(second.Port(), 0);
}

TEST(ThSupervisor, SuspendHoldsStatementsUntilReleased)
{
    ThSupervisor supervisor;
    ASSERT_TRUE(supervisor.Activate());
    std::atomic<int> suspends{0}, resumes{0};
    supervisor.SetOnQuerySuspend([&] { ++suspends; });
    supervisor.SetOnQueryResume([&] { ++resumes; });

    // While a statement runs, the request is answered at once and waits for its end.
    supervisor.QueryBegin(QStringLiteral("running"));
    TRecSupervisor record;
    record.SetText(TRecSupervisor::OffSender, QStringLiteral("backup tool"));
    record.SetText(TRecSupervisor::OffMessage, QStringLiteral("Datensicherung läuft"));
    record.SetText(TRecSupervisor::OffCaption, QStringLiteral("Sicherung"));
    ASSERT_TRUE(Send(supervisor, HvbDBSvc::CmdRequestSuspend, record));
    EXPECT_EQ(record.Bytes[TRecSupervisor::OffSuspended], 0);
    EXPECT_EQ(record.Bytes[TRecSupervisor::OffActive], 1);
    EXPECT_TRUE(supervisor.SuspendPending());
    supervisor.QueryEnd();
    ASSERT_TRUE(WaitFor([&] { return supervisor.Suspended() && suspends == 1; }));
    EXPECT_EQ(supervisor.GetMsgText(), QStringLiteral("Datensicherung läuft"));
    EXPECT_EQ(supervisor.GetCaptionText(), QStringLiteral("Sicherung (backup tool)"));

    // A new statement waits, with the waiting window, until the release.
    const int port = supervisor.Port();
    std::thread releaser([port] {
        QThread::msleep(1500);
        TRecSupervisor release;
        SupervisorRequest(HvbDBSvc::CmdReleaseSuspend, QStringLiteral("127.0.0.1:%1").arg(port),
                          release, 3000);
    });
    // The waiting window is the application's: a stand-in records what it is given and waits
    // as the window does, polling its end condition.
    QString shownText;
    DatabaseWindows windows;
    windows.supervisorWait = [&shownText](const SupervisorWait &wait) {
        shownText = wait.message();
        while (!wait.done()) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        return true;
    };
    SetDatabaseWindows(windows);
    QElapsedTimer waited;
    waited.start();
    supervisor.QueryBegin(QStringLiteral("next statement"));
    const qint64 elapsed = waited.elapsed();
    supervisor.QueryEnd();
    releaser.join();
    SetDatabaseWindows({});
    EXPECT_GE(elapsed, 1400);
    EXPECT_EQ(shownText, QStringLiteral("Datensicherung läuft"));
    EXPECT_FALSE(supervisor.Suspended());
    EXPECT_TRUE(WaitFor([&] { return resumes == 1; }));

    // A release without a suspension only counts.
    ASSERT_TRUE(Send(supervisor, HvbDBSvc::CmdReleaseSuspend, record));
    EXPECT_EQ(resumes, 1);
}

TEST(ThSupervisor, SuspendGivesUpWhenStatementsDoNotEnd)
{
    ThSupervisor supervisor;
    supervisor.SetSuspendWait(300);
    ASSERT_TRUE(supervisor.Activate());
    std::atomic<int> suspends{0};
    supervisor.SetOnQuerySuspend([&] { ++suspends; });
    supervisor.QueryBegin(QStringLiteral("long statement"));
    TRecSupervisor record;
    ASSERT_TRUE(Send(supervisor, HvbDBSvc::CmdRequestSuspend, record));
    ASSERT_TRUE(WaitFor([&] { return !supervisor.SuspendPending(); }));
    EXPECT_FALSE(supervisor.Suspended());
    supervisor.QueryEnd();
    QCoreApplication::processEvents();
    EXPECT_EQ(suspends, 0);
}

TEST(ThSupervisor, ControlRequestsOnlyFromAllowedAddresses)
{
    ThSupervisor supervisor;
    supervisor.SetAllowedAddresses({QStringLiteral("10.0.0.0/8")});
    ASSERT_TRUE(supervisor.Activate());
    supervisor.SetOnGetStatusText([] { return QStringLiteral("HVB"); });
    // Nothing is answered to another address, not even the status that names the user.
    for (const std::uint8_t command :
         {HvbDBSvc::CmdRequestSuspend, HvbDBSvc::CmdUpdateText, HvbDBSvc::CmdGetStatus}) {
        SCOPED_TRACE(int(command));
        TRecSupervisor record;
        record.SetText(TRecSupervisor::OffMessage, QStringLiteral("fremd"));
        EXPECT_FALSE(Send(supervisor, command, record));
        EXPECT_NE(record.Text(TRecSupervisor::OffStatus), QStringLiteral("HVB"));
    }
    QThread::msleep(100);
    EXPECT_FALSE(supervisor.SuspendPending());
    EXPECT_FALSE(supervisor.Suspended());
    EXPECT_TRUE(supervisor.GetMsgText().isEmpty());

    EXPECT_TRUE(supervisor.IsAllowed(QHostAddress(QStringLiteral("10.1.2.3"))));
    supervisor.SetAllowedAddresses({QStringLiteral("127.0.0.1/8"), QStringLiteral("::1")});
    EXPECT_TRUE(supervisor.IsAllowed(QHostAddress(QStringLiteral("::ffff:127.0.0.1"))));
    EXPECT_TRUE(supervisor.IsAllowed(QHostAddress(QStringLiteral("::1"))));
    EXPECT_FALSE(supervisor.IsAllowed(QHostAddress(QStringLiteral("192.168.1.5"))));
}

TEST(ThSupervisor, ListensOnLoopbackUnlessASettingNamesAnAddress)
{
    // 127.0.0.2 is a loopback address as well, but not the one the service listens on.
    const struct
    {
        const char *setting;
        bool first;  // reachable at 127.0.0.1
        bool second; // reachable at 127.0.0.2
    } cases[] = {
        {"", true, false},
        {"127.0.0.2", false, true},
        {"0.0.0.0", true, true},
        {"kein-name", true, false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
        {
            QSettings ini(GetIniFileName(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("System/SupervisorAdresse"),
                         QString::fromLatin1(c.setting));
        }
        ThSupervisor supervisor;
        ASSERT_TRUE(supervisor.Activate());
        // Other programs on this machine may listen on the same port at another address: only
        // a reply with this supervisor's own status counts as reaching it.
        const QString own = TestEngines::UniqueName(QStringLiteral("S"));
        supervisor.SetOnGetStatusText([own] { return own; });
        for (const auto &[host, reachable] :
             {std::pair{"127.0.0.1", c.first}, std::pair{"127.0.0.2", c.second}}) {
            TRecSupervisor record;
            const bool answered = SupervisorRequest(
                HvbDBSvc::CmdGetStatus,
                QStringLiteral("%1:%2").arg(QLatin1String(host)).arg(supervisor.Port()), record,
                2000);
            EXPECT_EQ(answered && record.Text(TRecSupervisor::OffStatus) == own, reachable) << host;
        }
    }
    SetIniFileName(QString());
}

// Another program on the wanted port: the supervisor says so in the trace when it takes the
// next port, and with System/SupervisorPort it takes that port or none.
TEST(ThSupervisor, APortTakenByAnotherProgramIsSaidAndTheSettingFixesThePort)
{
    QStringList lines;
    DbLog::SetObserver([&lines](const QString &line, std::uint8_t) { lines << line; });
    const auto ended = qScopeGuard([] {
        DbLog::SetObserver(nullptr);
        SetIniFileName(QString());
    });
    // A port of the test's own that nobody else holds: another program is there.
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    const int taken = other.serverPort();
    QTcpServer spare;
    ASSERT_TRUE(spare.listen(QHostAddress::LocalHost, 0));
    const int free = spare.serverPort();
    spare.close();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
    const auto withSetting = [](const QString &port) {
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("System/SupervisorPort"), port);
    };
    {
        SCOPED_TRACE("the setting's port is free: that one");
        withSetting(QString::number(free));
        ThSupervisor supervisor;
        EXPECT_TRUE(supervisor.PortFixed());
        ASSERT_TRUE(supervisor.Activate());
        EXPECT_EQ(supervisor.Port(), free);
    }
    {
        SCOPED_TRACE("the setting's port is taken: none, and said");
        lines.clear();
        withSetting(QString::number(taken));
        ThSupervisor supervisor;
        EXPECT_FALSE(supervisor.Activate());
        EXPECT_EQ(supervisor.Port(), 0);
        EXPECT_EQ(lines
                      .filter(QStringLiteral("127.0.0.1:%1 (System/SupervisorPort) is in use by "
                                             "another program; the supervisor is not started")
                                  .arg(taken))
                      .size(),
                  1)
            << lines.join(QLatin1Char('\n')).toStdString();
        // The attempt on the loopback address is traced as one on "localhost".
        EXPECT_EQ(
            lines.filter(QStringLiteral("Init Supervisor on localhost:%1 failed (").arg(taken))
                .size(),
            1)
            << lines.join(QLatin1Char('\n')).toStdString();
    }
    {
        SCOPED_TRACE("no setting and 9090 taken: the next free port, and said");
        withSetting(QString());
        QTcpServer first; // may fail when another program holds 9090 already: taken either way
        first.listen(QHostAddress::LocalHost, HvbDBSvc::FirstPort);
        lines.clear();
        ThSupervisor supervisor;
        EXPECT_FALSE(supervisor.PortFixed());
        ASSERT_TRUE(supervisor.Activate());
        EXPECT_GT(supervisor.Port(), HvbDBSvc::FirstPort);
        EXPECT_EQ(lines
                      .filter(QStringLiteral("127.0.0.1:9090 is in use by another program; the "
                                             "supervisor listens on port %1 instead")
                                  .arg(supervisor.Port()))
                      .size(),
                  1)
            << lines.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ThSupervisor, SuspensionWithoutReleaseEndsAfterTheLongestSuspension)
{
    ThSupervisor supervisor;
    supervisor.SetMaxSuspend(400);
    QStringList lines;
    supervisor.SetOnSuspendExpired([&lines](const QString &text) { lines << text; });
    ASSERT_TRUE(supervisor.Activate());
    TRecSupervisor record;
    record.SetText(TRecSupervisor::OffMessage, QStringLiteral("vergessen"));
    ASSERT_TRUE(Send(supervisor, HvbDBSvc::CmdRequestSuspend, record));
    ASSERT_TRUE(WaitFor([&] { return supervisor.Suspended(); }));
    EXPECT_TRUE(WaitFor([&] { return !supervisor.Suspended() && !lines.isEmpty(); }, 5000));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("without release")))
        << lines.first().toStdString();
    // Statements run again without waiting.
    QElapsedTimer timer;
    timer.start();
    supervisor.QueryBegin(QStringLiteral("SELECT 1"));
    supervisor.QueryEnd();
    EXPECT_LT(timer.elapsed(), 400);

    // A suspension that is released in time ends without such a line.
    ASSERT_TRUE(Send(supervisor, HvbDBSvc::CmdRequestSuspend, record));
    ASSERT_TRUE(WaitFor([&] { return supervisor.Suspended(); }));
    ASSERT_TRUE(Send(supervisor, HvbDBSvc::CmdReleaseSuspend, record));
    EXPECT_FALSE(supervisor.Suspended());
    QThread::msleep(600);
    QCoreApplication::processEvents();
    EXPECT_EQ(lines.size(), 1);
}

TEST(ThSupervisor, IdleTimeCountsFromTheLastCompleteRequest)
{
    ThSupervisor supervisor;
    supervisor.SetIdleTimeout(400);
    ASSERT_TRUE(supervisor.Activate());
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(supervisor.Port()));
    ASSERT_TRUE(socket.waitForConnected(3000));
    // A byte every 100 ms never completes a record: the client is dropped all the same.
    QElapsedTimer timer;
    timer.start();
    bool dropped = false;
    while (!dropped && timer.elapsed() < 3000) {
        socket.write(QByteArray(1, '\x05'));
        socket.flush();
        dropped =
            socket.waitForDisconnected(100) || socket.state() == QAbstractSocket::UnconnectedState;
    }
    EXPECT_TRUE(dropped);
    EXPECT_GE(timer.elapsed(), 350);
}

TEST(ThSupervisor, ReadsOneRecordPerRequestAndDropsSilentClients)
{
    ThSupervisor supervisor;
    supervisor.SetIdleTimeout(300);
    ASSERT_TRUE(supervisor.Activate());

    // Two records in one write give two replies, one per record.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(supervisor.Port()));
    ASSERT_TRUE(socket.waitForConnected(3000));
    TRecSupervisor request;
    request.SetCommand(HvbDBSvc::CmdGetStatus);
    socket.write(request.ToByteArray() + request.ToByteArray());
    QByteArray replies;
    QElapsedTimer timer;
    timer.start();
    while (replies.size() < 2 * TRecSupervisor::Size && timer.elapsed() < 3000)
        if (socket.waitForReadyRead(200))
            replies += socket.readAll();
    EXPECT_EQ(replies.size(), 2 * TRecSupervisor::Size);

    // A client that stops in the middle of a record is dropped after the idle time.
    socket.write(QByteArray(100, '\x05'));
    socket.flush();
    EXPECT_TRUE(socket.waitForDisconnected(3000) ||
                socket.state() == QAbstractSocket::UnconnectedState);
}

TEST(ThSupervisor, QueriesWaitWhileTheProgramIsSuspended)
{
    TestEngines::TTestDatabase db(TestEngines::TEngine::SQLite);
    THvbConnection connection;
    ASSERT_TRUE(db.CreateAndOpen(connection));
    ASSERT_TRUE(StartSupervisor());
    EXPECT_TRUE(THvbQuery::SupervisorEnabled());
    const int port = THvbQuery::SupervisorPort();
    TRecSupervisor record;
    record.SetText(TRecSupervisor::OffMessage, QStringLiteral("Wartung"));
    ASSERT_TRUE(SupervisorRequest(HvbDBSvc::CmdRequestSuspend,
                                  QStringLiteral("127.0.0.1:%1").arg(port), record, 3000));
    ASSERT_TRUE(WaitFor([] { return GetSupervisor()->Suspended(); }));

    std::thread releaser([port] {
        QThread::msleep(700);
        TRecSupervisor release;
        SupervisorRequest(HvbDBSvc::CmdReleaseSuspend, QStringLiteral("127.0.0.1:%1").arg(port),
                          release, 3000);
    });
    THvbQuery q;
    q.SetConnection(&connection);
    q.SetSQL(QStringLiteral("CREATE TABLE Held ( ID INTEGER )"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(q.ExecSQL());
    EXPECT_GE(timer.elapsed(), 600) << "the statement waited for the release";
    releaser.join();
    EXPECT_EQ(GetSupervisor()->ActiveQueries(), 0);
    StopSupervisor();
    EXPECT_FALSE(THvbQuery::SupervisorEnabled());
}
