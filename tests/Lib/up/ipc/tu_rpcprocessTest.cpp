// Inter-process calls between this test (the main program) and the helper side program: a child
// started over its standard input and output, and a program attaching over the local socket.
#include "RpcTestSupport.h"
#include "tu_rpcchannel.h"
#include "tu_rpcprogramcontrol.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using RpcTest::HelperPath;
using RpcTest::WaitUntil;

namespace {

// The helper gives this number as the result of RpcProcGetProgramId, and it also reaches the
// AttachHandled signal and the running check, so it has to agree with the helper's own number.
constexpr qint32 HelperProgramId = 17;
// These exit codes are a contract with the helper program. Keeping them distinct lets a test tell
// an ordinary end from a failed attach, a broken link or a refusal, where a bare "it exited" would
// hide the difference.
constexpr int ExitEnded = 0;
constexpr int ExitNoLink = 2;
constexpr int ExitLinkClosed = 3;
constexpr int ExitStopped = 4;

/** The test's main program: serves one procedure that calls back into the child. */
class TTestMain final : public TRpcMainProgram
{
public:
    // Raised by the ProgramTerminating signal, so a repeated report would show up as 2 and not
    // pass for a single one.
    int Terminations = 0;

    TTestMain()
    {
        connect(this, &TRpcMainProgram::ProgramTerminating, this, [this] { ++Terminations; });
    }

protected:
    // Runs while the main program is itself still waiting for the answer to its own call, so the
    // call made here travels to a child that is in the middle of NESTED. With AVALUE 5 the child
    // echoes 5, RESULT becomes 6, and the child's NESTED turns that into 60. Returning false
    // reports the procedure as not served.
    bool ServeProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override
    {
        if (procName != QLatin1String("PARENTADD") || !session)
            return false;
        const qint32 value = session->ParamByName(QStringLiteral("AVALUE")).AsInteger();
        // The call back needs a session of its own, because the outer one still holds the caller's
        // parameters and the RESULT that is set at the end.
        const auto inner = NewSession();
        inner->SetProcName(QStringLiteral("ECHOINT"));
        inner->AddParamInteger(QStringLiteral("AVALUE"), value);
        qint32 echo = 0;
        if (!CallIntFunction(inner.get(), &echo))
            return false;
        return session->ParamByName(QStringLiteral("RESULT")).SetInteger(echo + 1);
    }
};

// Hands the connected main program to the caller, or null after recording a failure. ADD_FAILURE
// is used since the ASSERT macros only work in functions returning void; each test therefore
// checks the pointer with ASSERT_TRUE before using it.
std::unique_ptr<TTestMain> StartHelper()
{
    auto main = std::make_unique<TTestMain>();
    main->SetCommandLine(QStringLiteral("\"%1\"").arg(HelperPath()));
    main->SetReadTimeout(30000); // a broken helper fails the test instead of hanging it
    if (!main->StartServer()) {
        ADD_FAILURE() << qPrintable(main->GetLastErrorText());
        return nullptr;
    }
    // A successful start only shows that a process runs, not that it speaks the protocol: "sleep
    // 2" starts just as well. Connect waits for the child's hello and gives up after the read
    // time-out set above.
    if (!main->Connect()) {
        ADD_FAILURE() << "no hello from the helper";
        return nullptr;
    }
    return main;
}

// Without ok a failed call shows only in the returned text, which is why the callers compare it
// with a complete expected string.
QString CallString(TRemoteProcedureCall &rpc, const QString &procName, bool *ok = nullptr)
{
    const auto session = rpc.NewSession();
    session->SetProcName(procName);
    QString result;
    const bool done = rpc.CallStrFunction(session.get(), &result);
    if (ok)
        *ok = done;
    return result;
}

// The values come back from GETSTATE in this order, separated by bars, so a change here has to be
// made in the expected strings of the tests too. Without a language both language fields stay
// empty.
TRpcStartValues SampleValues(bool withLanguage)
{
    TRpcStartValues values;
    values.Mandant = 12;
    values.Benutzer = QString::fromUtf8("Müller");
    values.DatabaseName = QStringLiteral("/srv/drovana/HVABS.FDB");
    values.DatabaseType = 2;
    if (withLanguage) {
        values.LangCountry = QStringLiteral("44");
        values.LangPath = RpcLanguagePath(QStringLiteral("/opt/drovana"), QStringLiteral("44"));
    }
    return values;
}

/** Points the attach socket into a fresh folder for the duration of one test. */
class TAttachFolder
{
public:
    // Processes started later inherit the variable, so this test program and its helpers meet at
    // the same socket. The object therefore has to exist before Listen, AttachToRunning or the
    // start of a helper; declared first in a test, it also outlives the main program that uses the
    // folder.
    TAttachFolder() { qputenv("DROVANA_RPC_DIR", m_dir.path().toLocal8Bit()); }
    ~TAttachFolder() { qunsetenv("DROVANA_RPC_DIR"); }
    // For the tests that open the socket with plain system calls; the name has to be the one under
    // which Listen creates it.
    QString SocketPath() const
    {
        return m_dir.path() + QLatin1Char('/') + QLatin1String(RpcAttachMessageName);
    }
    QString Path() const { return m_dir.path(); }

private:
    // Owns the folder and deletes it with its contents. As a member it is destroyed after the
    // destructor body, so the variable is unset before the folder disappears.
    QTemporaryDir m_dir;
};

/** True once the process has ended (waitForFinished is false for one that ended already). */
bool Finished(QProcess &process, int milliseconds = 10000)
{
    // The state is asked again after the wait because the process may end between the first look
    // and waitForFinished. A process that failed to start is also NotRunning, so true alone does
    // not prove that the program ran.
    return process.state() == QProcess::NotRunning || process.waitForFinished(milliseconds) ||
           process.state() == QProcess::NotRunning;
}

// Returns 0 as soon as the helper runs, without waiting for it to attach: attaching needs the main
// program's event loop, which turns only once the caller goes on to WaitUntil. The helper's output
// is forwarded to the test's own.
int RunAttachingHelper(QProcess &process)
{
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(HelperPath(), {QStringLiteral("--attach")});
    return process.waitForStarted() ? 0 : -1;
}

/**
 * Milliseconds the calling thread has waited for a processor while ready to run, from the
 * scheduler's statistics (0 where the system keeps none).
 */
qint64 WaitedForProcessorMs()
{
    // thread-self picks the thread that calls, whereas /proc/self would give the figures of the
    // process's main thread.
    QFile stats(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stats.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stats.readAll().simplified().split(' ');
    // The second field is the time spent runnable but waiting, in nanoseconds, summed since the
    // thread began. "5000000000 12000000 300" gives 12. Only the difference between two readings
    // says anything about an interval.
    return fields.size() >= 2 ? fields[1].toLongLong() / 1000000 : 0;
}

} // namespace

TEST(TRemoteProcedureCallProcess, StartedChildReceivesTheStartUpSequence)
{
    const struct
    {
        const char *why;
        bool withLanguage;
        const char *state;
    } cases[] = {
        {"with a language", true, "12|Müller|/srv/drovana/HVABS.FDB|2|44|/opt/drovana/lng/44|1"},
        {"without a language", false, "12|Müller|/srv/drovana/HVABS.FDB|2|||1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const auto main = StartHelper();
        ASSERT_TRUE(main);
        // The empty state first proves that the values seen after the push really came through the
        // push and are not defaults of the helper.
        EXPECT_EQ(CallString(*main, QStringLiteral("GETSTATE")), QString::fromUtf8("0|||0|||0"))
            << "nothing pushed yet";
        ASSERT_TRUE(RpcPushStartValues(*main, SampleValues(c.withLanguage)));
        EXPECT_EQ(CallString(*main, QStringLiteral("GETSTATE")), QString::fromUtf8(c.state));
        main->EndServer();
        // Starts at -1 because ExitEnded is 0: a code that was not filled in must not pass for an
        // ordinary end.
        int code = -1;
        EXPECT_TRUE(main->WaitForPartnerExit(10000, &code));
        EXPECT_EQ(code, ExitEnded);
    }
}

TEST(TRemoteProcedureCallProcess, CallsCarryVarParametersNestedCallsAndSessionNumbers)
{
    const auto main = StartHelper();
    ASSERT_TRUE(main);

    // These traces last until the end of the test, so a failure also lists the steps already
    // passed; the most recently added one names the step that failed.
    SCOPED_TRACE("program number as function result");
    {
        const auto session = main->NewSession();
        session->SetProcName(QLatin1String(RpcProcGetProgramId));
        qint32 id = 0;
        EXPECT_TRUE(main->CallIntFunction(session.get(), &id));
        EXPECT_EQ(id, HelperProgramId);
    }

    SCOPED_TRACE("var parameters of every type arrive empty and come back answered");
    {
        // Every var parameter starts with a value that is not empty, so the "0||0|0|0" the child
        // reports below can only mean that the starting values were not sent along.
        bool flag = false;
        QString text = QStringLiteral("vorher");
        qint32 number = 7;
        quint16 word = 5;
        double real = 1.5;
        const auto session = main->NewSession();
        session->SetProcName(QStringLiteral("VARTYPES"));
        // The session works with the addresses of these variables and the answer is written
        // through them, so they have to live until the call has returned.
        session->AddParamBoolean(QStringLiteral("ABOOL"), &flag, true);
        session->AddParamString(QStringLiteral("ATEXT"), &text, true);
        session->AddParamInteger(QStringLiteral("AINT"), &number, true);
        session->AddParamWord(QStringLiteral("AWORD"), &word, true);
        session->AddParamDouble(QStringLiteral("ADOUBLE"), &real, true);
        // The one parameter passed by value, and thus the only one that arrives filled. The euro
        // sign lies outside Latin-1, so a conversion through that character set would spoil the
        // text.
        session->AddParamString(QStringLiteral("ANAME"), QString::fromUtf8("Ärger €"));
        QString arrived;
        EXPECT_TRUE(main->CallStrFunction(session.get(), &arrived));
        EXPECT_EQ(arrived, QString::fromUtf8("0||0|0|0|Ärger €"));
        EXPECT_TRUE(flag);
        EXPECT_EQ(text, QString::fromUtf8("Grüße €"));
        EXPECT_EQ(number, 9);
        // The largest 16-bit value would turn into -1 if it were handled as signed anywhere on the
        // way.
        EXPECT_EQ(word, 65535);
        // 45000.25 has an exact binary form, so comparing with EXPECT_EQ needs no tolerance.
        EXPECT_EQ(real, 45000.25);
    }

    SCOPED_TRACE("structures: by value read, var changed in place");
    {
        // 1 + 2 + 3 + 250 is 256, which shows two things at once: the sum does not fit in a byte,
        // and a 250 read as a signed byte would count as -6 and give 0.
        unsigned char in[4] = {1, 2, 3, 250};
        unsigned char inOut[3] = {10, 20, 30};
        const auto session = main->NewSession();
        session->SetProcName(QStringLiteral("STRUCTS"));
        session->AddParamStruct(QStringLiteral("AIN"), in, false, sizeof in);
        session->AddParamStruct(QStringLiteral("ASTRUCT"), inOut, true, sizeof inOut);
        qint32 sum = 0;
        EXPECT_TRUE(main->CallIntFunction(session.get(), &sum));
        EXPECT_EQ(sum, 256);
        EXPECT_EQ(inOut[0], 11);
        EXPECT_EQ(inOut[1], 21);
        EXPECT_EQ(inOut[2], 31);
    }

    SCOPED_TRACE("child calls the parent inside a call, which calls the child again");
    {
        const auto session = main->NewSession();
        session->SetProcName(QStringLiteral("NESTED"));
        session->AddParamInteger(QStringLiteral("AVALUE"), 5);
        qint32 result = 0;
        EXPECT_TRUE(main->CallIntFunction(session.get(), &result));
        EXPECT_EQ(result, 60); // (echo 5 + 1) * 10
    }

    SCOPED_TRACE("the child's session numbers come from the parent's counter");
    {
        const auto session = main->NewSession();
        // Parent and child must not give the same number to two sessions. If this session has
        // number 8, the child's two new ones are 9 and 10, and the parent's next is 11; a separate
        // counter in the child would break the row.
        const qint32 first = session->GetId();
        session->SetProcName(QStringLiteral("NEWSESSIONS"));
        QString numbers;
        EXPECT_TRUE(main->CallStrFunction(session.get(), &numbers));
        EXPECT_EQ(numbers, QStringLiteral("%1,%2").arg(first + 1).arg(first + 2));
        EXPECT_EQ(main->NewSession()->GetId(), first + 3);
    }

    SCOPED_TRACE("a procedure that does not set RESULT returns 0");
    {
        const auto session = main->NewSession();
        session->SetProcName(QStringLiteral("NORESULT"));
        // The 99 makes sure that the 0 is written by the call and is not just what the variable
        // held before.
        qint32 result = 99;
        EXPECT_TRUE(main->CallIntFunction(session.get(), &result));
        EXPECT_EQ(result, 0);
    }

    SCOPED_TRACE("failures are answered, and the link stays");
    {
        // An unknown procedure and one that lacks its parameter give the same error,
        // ProcedureFailed. The second round also shows that the link still carries calls after the
        // first failure.
        const struct
        {
            const char *procName;
            TRpcError error;
        } failures[] = {{"NOSUCHPROCEDURE", TRpcError::ProcedureFailed},
                        {"NEEDPARAM", TRpcError::ProcedureFailed}};
        for (const auto &f : failures) {
            SCOPED_TRACE(f.procName);
            const auto session = main->NewSession();
            session->SetProcName(QLatin1String(f.procName));
            EXPECT_FALSE(main->CallProcedure(session.get()));
            EXPECT_EQ(session->GetError(), f.error);
            EXPECT_TRUE(main->IsConnected());
        }
    }

    SCOPED_TRACE("the side program reports its end");
    {
        EXPECT_TRUE(RpcCallSimple(*main, QStringLiteral("SAYGOODBYE")));
        // Checked without running the event loop in between, so the signal has to be raised before
        // the SAYGOODBYE call returns.
        EXPECT_EQ(main->Terminations, 1);
    }

    main->EndServer();
    int code = -1;
    EXPECT_TRUE(main->WaitForPartnerExit(10000, &code));
    EXPECT_EQ(code, ExitEnded);
}

TEST(TRemoteProcedureCallProcess, StructureLargerThanThePipeBufferTravelsBothWays)
{
    const auto main = StartHelper();
    ASSERT_TRUE(main);
    // 614400 bytes are far more than the 64 KiB a Linux pipe holds by default. A single write
    // cannot place the block, so each side has to go on reading and writing in portions until all
    // of it has passed.
    std::vector<unsigned char> block(600 * 1024);
    // Because 7 is odd, the pattern runs through all 256 byte values before it repeats, so lost or
    // shifted bytes show up unless the shift is a multiple of 256.
    for (size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<unsigned char>(k * 7);
    const auto session = main->NewSession();
    session->SetProcName(QStringLiteral("INCREMENT"));
    session->AddParamStruct(QStringLiteral("ASTRUCT"), block.data(), true,
                            static_cast<qint32>(block.size()));
    ASSERT_TRUE(main->CallProcedure(session.get()));
    size_t wrong = 0;
    // The cast comes after the addition so that the expected value wraps like a byte: at k = 73
    // the block held 255 (511 modulo 256) and must now hold 0. Counting the mismatches gives one
    // message instead of thousands.
    for (size_t k = 0; k < block.size(); ++k)
        wrong += block[k] != static_cast<unsigned char>(k * 7 + 1);
    EXPECT_EQ(wrong, 0u);
    main->EndServer();
}

TEST(TRemoteProcedureCallProcess, SilentChildFailsTheHandshakeAfterTheReadTimeout)
{
    TRemoteProcedureCall main;
    // A program that starts properly but sends no hello. It lives for 2 seconds, well beyond the
    // 300 ms time-out, so the handshake fails through the time-out and not through the child's
    // end.
    main.SetCommandLine(QStringLiteral("sleep 2"));
    main.SetReadTimeout(300);
    ASSERT_TRUE(main.StartServer());
    EXPECT_FALSE(main.Connect());
    EXPECT_FALSE(main.IsConnected());
}

TEST(TRemoteProcedureCallProcess, DamagedFrameFromChildEndsTheLinkOnBothSides)
{
    const char *const hows[] = {"short", "huge", "kind", "type", "cut"};
    for (const char *how : hows) {
        SCOPED_TRACE(how);
        // Each kind of damage costs the link and the helper, so every round needs a fresh one. The
        // shorter time-out is set only afterwards, leaving the start-up its full 30 seconds.
        const auto main = StartHelper();
        ASSERT_TRUE(main);
        main->SetReadTimeout(2000); // the cut frame ends after this
        const auto session = main->NewSession();
        session->SetProcName(QStringLiteral("SENDDAMAGED"));
        session->AddParamString(QStringLiteral("AHOW"), QLatin1String(how));
        EXPECT_FALSE(main->CallProcedure(session.get()));
        // LinkFailed and not ProcedureFailed: after a damaged frame the stream can no longer be
        // divided into frames, so the link has to go, unlike after a call that was answered with
        // an error.
        EXPECT_EQ(session->GetError(), TRpcError::LinkFailed);
        EXPECT_FALSE(main->IsConnected());
        int code = -1;
        EXPECT_TRUE(main->WaitForPartnerExit(10000, &code)) << "the helper exits, no crash";
        EXPECT_EQ(code, ExitLinkClosed);
    }
}

TEST(TRemoteProcedureCallProcess, DamagedFrameFromParentEndsTheLinkOnBothSides)
{
    // An intact call follows each damaged frame, so a helper that merely skipped the bad bytes
    // would find something to go on with and stay alive instead of exiting.
    const QByteArray call = RpcEncodeHeader(0, TRpcFrameKind::Call, QStringLiteral("NORESULT"), 1);
    QByteArray unknownKind = RpcEncodeHeader(0, TRpcFrameKind::Call, QStringLiteral("X"), 1);
    // The length opens the frame and the kind follows at byte 4. For the same reason the length 3
    // set below cannot be valid: such a frame would end before its own kind.
    unknownKind[4] = 42;
    QByteArray shortLength = RpcEncodeHeader(0, TRpcFrameKind::Call, QStringLiteral("X"), 1);
    shortLength[0] = 3;
    // The first argument of RpcEncodeHeader is the length of what follows the header. At the
    // maximum frame length the header pushes the total beyond the limit. The bad parameter type
    // announces 3 bytes and gives the size to QByteArray explicitly, since its first byte is zero
    // and would otherwise end the string.
    const struct
    {
        const char *why;
        QByteArray bytes;
    } cases[] = {
        {"unknown kind", unknownKind + call},
        {"length below the header", shortLength + call},
        {"oversized length",
         RpcEncodeHeader(RpcMaxFrameLength, TRpcFrameKind::CallParameter, QStringLiteral("A"), 1) +
             call},
        {"bad parameter type",
         RpcEncodeHeader(3, TRpcFrameKind::CallParameter, QStringLiteral("A"), 1) +
             QByteArray("\0\7x", 3) + call},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const auto main = StartHelper();
        ASSERT_TRUE(main);
        bool closed = false;
        QObject::connect(main.get(), &TRemoteProcedureCall::LinkClosed, [&] { closed = true; });
        // Writes the bytes as they are, past the session code, which would only build valid
        // frames.
        ASSERT_TRUE(main->WritePipe(c.bytes));
        int code = -1;
        EXPECT_TRUE(main->WaitForPartnerExit(10000, &code)) << "the helper exits, no crash";
        EXPECT_EQ(code, ExitLinkClosed);
        // The helper's exit can be noticed before the main program has handled the closed link, so
        // the signal is awaited with the event loop running.
        EXPECT_TRUE(WaitUntil([&] { return closed; }, 5000));
        EXPECT_FALSE(main->IsConnected());
    }
}

TEST(TRemoteProcedureCallProcess, SideProgramAttachesToTheListeningMainProgram)
{
    const TAttachFolder folder;
    TTestMain main;
    main.SetReadTimeout(30000);
    main.SetStartValues(SampleValues(true));
    // Answers whether a program with the given number already runs. False lets the helper in; the
    // next test answers true for the helper's number and gets it stopped.
    main.SetRunningCheck([](qint32) { return false; });
    // Stays empty until the signal arrives, which keeps "nothing happened yet" apart from each
    // real outcome.
    std::optional<TRpcAttachOutcome> outcome;
    qint32 programId = 0;
    QObject::connect(&main, &TRpcMainProgram::AttachHandled, [&](TRpcAttachOutcome o, qint32 id) {
        outcome = o;
        programId = id;
    });
    ASSERT_TRUE(main.Listen()) << qPrintable(main.GetLastErrorText());
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.Path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "only the user can open the socket's folder";

    QProcess side;
    ASSERT_EQ(RunAttachingHelper(side), 0);
    // The main program accepts and answers within its event loop. A blocking wait for the helper
    // at this point would keep both sides waiting for each other.
    ASSERT_TRUE(WaitUntil([&] { return outcome.has_value(); }, 20000));
    EXPECT_EQ(*outcome, TRpcAttachOutcome::Initialised);
    EXPECT_EQ(programId, HelperProgramId);
    EXPECT_EQ(main.GetPartnerProcessId(), side.processId());
    // An attached program is not told the database kind.
    EXPECT_EQ(CallString(main, QStringLiteral("GETSTATE")),
              QString::fromUtf8("12|Müller|/srv/drovana/HVABS.FDB|0|44|/opt/drovana/lng/44|1"));

    // The endpoint took its one partner and no longer listens.
    QProcess second;
    ASSERT_EQ(RunAttachingHelper(second), 0);
    ASSERT_TRUE(Finished(second, 20000));
    EXPECT_EQ(second.exitCode(), ExitNoLink);

    main.EndServer();
    ASSERT_TRUE(Finished(side, 10000));
    EXPECT_EQ(side.exitCode(), ExitEnded);
}

TEST(TRemoteProcedureCallProcess, AttachingProgramWhoseNumberRunsIsStopped)
{
    const TAttachFolder folder;
    TTestMain main;
    main.SetReadTimeout(30000);
    main.SetStartValues(SampleValues(false));
    main.SetRunningCheck([](qint32 id) { return id == HelperProgramId; });
    std::optional<TRpcAttachOutcome> outcome;
    QObject::connect(&main, &TRpcMainProgram::AttachHandled,
                     [&](TRpcAttachOutcome o, qint32) { outcome = o; });
    ASSERT_TRUE(main.Listen());
    QProcess side;
    ASSERT_EQ(RunAttachingHelper(side), 0);
    ASSERT_TRUE(WaitUntil([&] { return outcome.has_value(); }, 20000));
    EXPECT_EQ(*outcome, TRpcAttachOutcome::Stopped);
    ASSERT_TRUE(Finished(side, 10000));
    // The helper leaves by itself here: EndServer is not called, so the code has to come from the
    // refusal.
    EXPECT_EQ(side.exitCode(), ExitStopped);
}

TEST(TRemoteProcedureCallProcess, PartnerThatDoesNotPlayAlongNeverHoldsUpTheMainProgram)
{
    const struct
    {
        const char *how;
        // The 60 seconds for "deaf" exceed the 30 seconds the test waits, so the start-up time-out
        // cannot be what drops that partner; only the limit on waiting answers can.
        int startupTimeoutMs;
    } cases[] = {
        {"silent", 1500}, // attaches and says nothing: dropped after the start-up time-out
        {"half", 1500},   // half a frame, then nothing: the same
        {"deaf", 60000},  // never reads its answers: dropped once too many wait for it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        const TAttachFolder folder;
        TTestMain main;
        main.SetStartValues(SampleValues(true));
        main.SetStartupTimeout(c.startupTimeoutMs);
        std::optional<TRpcAttachOutcome> outcome;
        bool closed = false;
        QObject::connect(&main, &TRpcMainProgram::AttachHandled,
                         [&](TRpcAttachOutcome o, qint32) { outcome = o; });
        QObject::connect(&main, &TRemoteProcedureCall::LinkClosed, [&] { closed = true; });
        ASSERT_TRUE(main.Listen());

        // The main program's event loop serves a timer every 10 ms all along. Time the thread
        // spent waiting for a processor (a busy machine) is no standing still of the loop.
        QTimer tick;
        QElapsedTimer sinceTick;
        qint64 waitedBefore = 0;
        qint64 longestStill = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 waited = WaitedForProcessorMs();
            // If 130 ms passed since the last tick and the thread waited 45 ms of them for a
            // processor, the loop itself stood still for 85 ms, which is under the limit of 100.
            // restart returns the elapsed time and begins the next interval in one step.
            longestStill = std::max(longestStill, sinceTick.restart() - (waited - waitedBefore));
            waitedBefore = waited;
        });
        // Both starting points are set before the first tick, because restart needs a timer that
        // is already running.
        sinceTick.start();
        waitedBefore = WaitedForProcessorMs();
        tick.start(10);

        QProcess partner;
        partner.setProcessChannelMode(QProcess::ForwardedChannels);
        partner.start(HelperPath(), {QStringLiteral("--misbehave=%1").arg(QLatin1String(c.how))});
        ASSERT_TRUE(partner.waitForStarted());
        // waitForStarted blocks this thread and with it the event loop. Measuring begins anew here
        // so that this pause is not blamed on the partner.
        sinceTick.restart();
        waitedBefore = WaitedForProcessorMs();
        EXPECT_TRUE(WaitUntil([&] { return outcome.has_value() && closed; }, 30000));
        tick.stop();
        // Compares the optional itself: an empty one is simply unequal, so this line holds even if
        // the wait above failed without ending the test.
        EXPECT_EQ(outcome, TRpcAttachOutcome::Failed);
        EXPECT_FALSE(main.IsConnected()) << "the partner is dropped";
        EXPECT_LT(longestStill, 100) << "milliseconds the event loop stood still";
        EXPECT_TRUE(Finished(partner, 10000));
    }
}

TEST(TRemoteProcedureCallProcess, AttachWithoutRunningMainProgramFails)
{
    const TAttachFolder folder;
    TRemoteProcedureCall side;
    side.SetRole(RpcRoleChild);
    EXPECT_FALSE(side.AttachToRunning());
    EXPECT_NE(side.GetLastErrorCode(), 0);
    EXPECT_FALSE(side.IsConnected());
}

// The attach socket lies in a folder only the user can open; these tests widen the folder on
// purpose to show that the peer check alone still turns another user away. They need root to
// act as another user.
TEST(TRemoteProcedureCallProcess, MainProgramTurnsAwayAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    const TAttachFolder folder;
    TTestMain main;
    main.SetStartValues(SampleValues(false));
    bool attached = false;
    QObject::connect(&main, &TRpcMainProgram::AttachHandled, [&] { attached = true; });
    ASSERT_TRUE(main.Listen());
    const QByteArray path = QFile::encodeName(folder.SocketPath());
    // Only possible after Listen, which creates the socket. The other user needs search permission
    // on the folder and write permission on the socket; without them connect would already fail
    // with 'c' and the peer check would not be reached.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.Path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(path.constData(), 0777), 0);

    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The address was zeroed and one byte is left out of the copy, so the path stays terminated.
    // It is filled before the fork, leaving only system calls to the child.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    int result[2];
    ASSERT_EQ(::pipe(result), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit so that it does not run the destructors of the copied
    // objects, which would delete the attach folder under the parent.
    if (pid == 0) {
        // As user nobody: connect, then expect the main program to close the connection.
        char verdict = 'x';
        // The group has to change first: once the user is nobody, the process may no longer change
        // its group. If either step fails, the verdict stays 'x'.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
                verdict = 'c';
            } else {
                pollfd p = {fd, POLLIN, 0};
                char byte;
                // Readable with a read of 0 bytes means that the other end closed the connection:
                // 'k'. Silence for 10 seconds, or any byte received, gives 't'.
                verdict = (::poll(&p, 1, 10000) == 1 && ::read(fd, &byte, 1) == 0) ? 'k' : 't';
            }
        }
        [[maybe_unused]] const ssize_t n = ::write(result[1], &verdict, 1);
        ::_exit(0);
    }
    ::close(result[1]);
    char verdict = 0;
    // The pipe is polled without waiting so that the main program's event loop can run in between.
    // A blocking read would stop it from closing the connection, and the child would report 't'.
    ASSERT_TRUE(WaitUntil(
        [&] {
            pollfd p = {result[0], POLLIN, 0};
            return ::poll(&p, 1, 0) == 1 && ::read(result[0], &verdict, 1) == 1;
        },
        20000));
    ::close(result[0]);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(verdict, 'k') << "c: could not connect, t: connection was kept open";
    // Delivers what is still queued, so that a late AttachHandled would be seen by the check that
    // follows.
    QCoreApplication::processEvents();
    EXPECT_FALSE(attached);
    EXPECT_FALSE(main.IsConnected());

    // The main program still waits for a program of its own user.
    QProcess side;
    ASSERT_EQ(RunAttachingHelper(side), 0);
    EXPECT_TRUE(WaitUntil([&] { return attached; }, 20000));
    main.EndServer();
    EXPECT_TRUE(Finished(side, 10000));
}

TEST(TRemoteProcedureCallProcess, SideProgramRefusesAMainProgramOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    const TAttachFolder folder;
    const QByteArray path = QFile::encodeName(folder.SocketPath());
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Binds in the user's folder, then listens as user nobody and accepts one connection.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        char state = 'f';
        // The order matters: bind needs root's access to the folder, while listen has to come
        // after the change of user because Linux reports to the connecting side the credentials
        // the listener had when it called listen.
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::listen(fd, 1) == 0)
            state = 'r';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &state, 1);
        pollfd p = {fd, POLLIN, 0};
        if (::poll(&p, 1, 20000) == 1) {
            const int peer = ::accept(fd, nullptr, nullptr);
            // Keeps the accepted connection open, so that the side program's failure comes from
            // its own check and not from a partner that hung up.
            pollfd q = {peer, POLLIN, 0};
            ::poll(&q, 1, 20000); // until the side program hangs up
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char state = 0;
    // A blocking read is enough here, since the child needs nothing from this process's event
    // loop. It also ensures that the socket is listening before the side program tries it.
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(state, 'r');

    TRemoteProcedureCall side;
    side.SetRole(RpcRoleChild);
    EXPECT_FALSE(side.AttachToRunning());
    // The code separates a refusal from a socket that nobody serves, which would also make
    // AttachToRunning fail.
    EXPECT_EQ(side.GetLastErrorCode(), EACCES);
    EXPECT_FALSE(side.IsConnected());
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

TEST(TRemoteProcedureCallProcess, AttachFolderTakenInTheTemporaryFolderDoesNotKeepProgramsApart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to create a folder as another user";
    // No runtime folder: the programs meet below the user's home, whatever another user has put
    // into the temporary folder under the name the attach folder used to have there.
    QTemporaryDir temp;
    QTemporaryDir home;
    // World-writable with the sticky bit, as a shared temporary folder usually is, so other users
    // may create entries there.
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 01777), 0);
    const QByteArray taken =
        QFile::encodeName(temp.path() + QStringLiteral("/drovana-%1").arg(::geteuid()));
    ASSERT_EQ(::mkdir(taken.constData(), 0777), 0);
    ASSERT_EQ(::chown(taken.constData(), 65534, 65534), 0);
    // TMPDIR points at the folder with the taken name and HOME at a fresh one. The other three are
    // unset because a value inherited from the session could lead the programs elsewhere.
    const struct
    {
        const char *name;
        QByteArray value; // empty: unset
    } environment[] = {{"DROVANA_RPC_DIR", {}},
                       {"XDG_RUNTIME_DIR", {}},
                       {"XDG_CACHE_HOME", {}},
                       {"TMPDIR", QFile::encodeName(temp.path())},
                       {"HOME", QFile::encodeName(home.path())}};
    std::vector<std::pair<const char *, std::optional<QByteArray>>> saved;
    for (const auto &e : environment) {
        // The optional keeps a variable that was not set apart from one set to an empty text, so
        // that each returns to exactly its former state.
        saved.emplace_back(e.name, qEnvironmentVariableIsSet(e.name)
                                       ? std::optional<QByteArray>(qgetenv(e.name))
                                       : std::nullopt);
        if (e.value.isEmpty())
            qunsetenv(e.name);
        else
            qputenv(e.name, e.value);
    }
    // Runs on every way out, including a failed ASSERT, which returns from the function early. The
    // main program is declared later and is therefore destroyed before the variables change back.
    const auto restore = qScopeGuard([&] {
        for (const auto &[name, value] : saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    });

    QString error;
    const QString folder = RpcAttachFolder(&error);
    ASSERT_FALSE(folder.isEmpty()) << qPrintable(error);
    // The added slash demands a place below the home folder: without it, a sibling such as
    // /tmp/ab2 would pass for something within /tmp/ab.
    EXPECT_TRUE(folder.startsWith(home.path() + QLatin1Char('/'))) << qPrintable(folder);
    struct stat info = {};
    // lstat does not follow a symbolic link, so a link to a suitable folder would fail the check
    // for a directory.
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    TTestMain main;
    main.SetStartValues(SampleValues(false));
    std::optional<TRpcAttachOutcome> outcome;
    QObject::connect(&main, &TRpcMainProgram::AttachHandled,
                     [&](TRpcAttachOutcome o, qint32) { outcome = o; });
    ASSERT_TRUE(main.Listen()) << qPrintable(main.GetLastErrorText());
    QProcess side;
    // The helper inherits the changed environment and has to work out the same folder by itself,
    // or the two would not meet.
    ASSERT_EQ(RunAttachingHelper(side), 0);
    ASSERT_TRUE(WaitUntil([&] { return outcome.has_value(); }, 20000));
    EXPECT_EQ(*outcome, TRpcAttachOutcome::Initialised);
    main.EndServer();
    ASSERT_TRUE(Finished(side, 10000));
    EXPECT_EQ(side.exitCode(), ExitEnded);
}

TEST(TRemoteProcedureCallProcess, SideProgramStartedByHandAttachesInstead)
{
    // Standard input from /dev/null, as for a program started from the desktop: no hello is
    // waited for, the program looks for a running main program instead.
    const TAttachFolder folder;
    QProcess alone;
    alone.setStandardInputFile(QProcess::nullDevice());
    alone.setProcessChannelMode(QProcess::ForwardedChannels);
    alone.start(HelperPath(), {});
    ASSERT_TRUE(Finished(alone, 20000));
    EXPECT_EQ(alone.exitCode(), ExitNoLink) << "no main program runs";

    TTestMain main;
    main.SetStartValues(SampleValues(false));
    std::optional<TRpcAttachOutcome> outcome;
    QObject::connect(&main, &TRpcMainProgram::AttachHandled,
                     [&](TRpcAttachOutcome o, qint32) { outcome = o; });
    // Has to come before the second helper starts: the first run shows that a helper finding no
    // main program gives up with ExitNoLink.
    ASSERT_TRUE(main.Listen());
    QProcess side;
    side.setStandardInputFile(QProcess::nullDevice());
    side.setProcessChannelMode(QProcess::ForwardedChannels);
    side.start(HelperPath(), {});
    ASSERT_TRUE(WaitUntil([&] { return outcome.has_value(); }, 20000));
    EXPECT_EQ(*outcome, TRpcAttachOutcome::Initialised);
    main.EndServer();
    ASSERT_TRUE(Finished(side, 10000));
    EXPECT_EQ(side.exitCode(), ExitEnded);
}
