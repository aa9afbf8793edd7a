#include "HvbDBSvc.h"
#include "HvbMain.h"
#include "TestEngines.h"
#include "databasewindows.h"
#include "db_log.h"
#include "db_params.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

namespace {

/** A plain connection of this process to the supervisor, with a small receive buffer. */
int Verbinde(int port, int empfangsPuffer = 0)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (empfangsPuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &empfangsPuffer, sizeof empfangsPuffer);
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(quint16(port));
    ziel.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&ziel), sizeof ziel) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

/** Whether the other end closed the connection (reset or end of stream) within `ms`. */
bool Geschlossen(int fd, int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms > 0 ? 50 : 0) > 0) {
            if (p.revents & (POLLHUP | POLLERR))
                return true;
            char b[4096];
            const ssize_t n = ::recv(fd, b, sizeof b, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                return true;
            // Answers are there: this end reads them only to see the end behind them.
        }
    } while (timer.elapsed() < ms);
    return false;
}

/** CPU ticks the supervisor's threads of this process have taken so far. */
qint64 SupervisorTicks()
{
    qint64 ticks = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "ThSupervisor")
            continue;
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (f.size() > 12)
            ticks += f.at(11).toLongLong() + f.at(12).toLongLong(); // utime, stime
    }
    return ticks;
}

} // namespace

// A local client that sends requests and never reads the answers: once more than 1 MiB of them
// waits unread the supervisor closes that connection and goes on answering the others.
TEST(ThSupervisor, AClientThatLeavesItsAnswersUnreadIsDropped)
{
    ThSupervisor supervisor;
    supervisor.SetIdleTimeout(60000);
    ASSERT_TRUE(supervisor.Activate());
    const int fd = Verbinde(supervisor.Port(), 4096);
    ASSERT_GE(fd, 0);
    TRecSupervisor request;
    request.SetCommand(HvbDBSvc::CmdGetStatus);
    const QByteArray record = request.ToByteArray();
    // 8 MiB of requests, far more than this end and the kernel buffer of answers.
    QByteArray block;
    for (int i = 0; i < 64; ++i)
        block += record;
    qint64 gesendet = 0;
    bool abgewiesen = false;
    while (gesendet < 8 * 1024 * 1024) {
        const ssize_t n = ::send(fd, block.constData(), size_t(block.size()), MSG_NOSIGNAL);
        if (n < 0) {
            abgewiesen = errno == EPIPE || errno == ECONNRESET;
            break;
        }
        gesendet += n;
    }
    EXPECT_TRUE(abgewiesen || Geschlossen(fd, 10000))
        << "the connection stayed open after " << gesendet << " bytes of requests";
    ::close(fd);
    TRecSupervisor status;
    EXPECT_TRUE(Send(supervisor, HvbDBSvc::CmdGetStatus, status)) << "the others are answered";
}

// Connections held open without a request: no more than the table's bound stay, the others are
// closed at once, and a request that comes meanwhile is answered.
TEST(ThSupervisor, HeldConnectionsNeitherStarveRequestsNorGrowBeyondTheTable)
{
    ThSupervisor supervisor;
    supervisor.SetIdleTimeout(60000);
    ASSERT_TRUE(supervisor.Activate());
    ASSERT_EQ(supervisor.MaxConnectionsPerPeer(), 32);
    std::vector<int> gehalten;
    for (int i = 0; i < 300; ++i) {
        const int fd = Verbinde(supervisor.Port());
        ASSERT_GE(fd, 0) << i;
        gehalten.push_back(fd);
    }
    const auto schluss = qScopeGuard([&] {
        for (const int fd : gehalten)
            ::close(fd);
    });
    TRecSupervisor status;
    EXPECT_TRUE(Send(supervisor, HvbDBSvc::CmdGetStatus, status));
    // Every connection beyond the bound of one address is closed.
    int offen = 0;
    for (const int fd : gehalten)
        if (!Geschlossen(fd, 0))
            ++offen;
    QElapsedTimer timer;
    timer.start();
    while (offen > 32 && timer.elapsed() < 5000) {
        offen = 0;
        for (const int fd : gehalten)
            if (!Geschlossen(fd, 0))
                ++offen;
    }
    EXPECT_LE(offen, 32);
    EXPECT_GE(offen, 31) << "the held ones the table keeps stay";
}

// Out of descriptors: the supervisor neither spins on the connection it cannot take nor stops
// listening for good; once descriptors are free again a request is answered.
TEST(ThSupervisor, OutOfDescriptorsItNeitherSpinsNorStopsListening)
{
    ThSupervisor supervisor;
    supervisor.SetIdleTimeout(60000);
    ASSERT_TRUE(supervisor.Activate());
    rlimit vorher{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &vorher), 0);
    const int offen = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System).size());
    // A few descriptors more than are open now: the supervisor takes some connections, then
    // has none left.
    rlimit knapp = vorher;
    knapp.rlim_cur = rlim_t(offen + 6);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &knapp), 0);
    const auto zurueck = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &vorher); });

    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // The client, with descriptors of its own: 50 connections held, then it waits.
        ::setrlimit(RLIMIT_NOFILE, &vorher);
        ::close(rohr[0]);
        for (int i = 0; i < 50; ++i)
            Verbinde(supervisor.Port());
        const char fertig = 'x';
        (void)!::write(rohr[1], &fertig, 1);
        for (;;)
            ::pause();
    }
    ::close(rohr[1]);
    char zeichen = 0;
    const bool verbunden = ::read(rohr[0], &zeichen, 1) == 1;
    ::close(rohr[0]);
    const qint64 beginn = SupervisorTicks();
    QThread::msleep(1000);
    const qint64 verbraucht = SupervisorTicks() - beginn;
    ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
    ::setrlimit(RLIMIT_NOFILE, &vorher);
    ASSERT_TRUE(verbunden);
    const long proSekunde = ::sysconf(_SC_CLK_TCK);
    EXPECT_LT(verbraucht, proSekunde / 4) << "the supervisor spins: " << verbraucht << " ticks";

    TRecSupervisor record;
    EXPECT_TRUE(Send(supervisor, HvbDBSvc::CmdGetStatus, record))
        << "with descriptors free again the supervisor answers";
}
