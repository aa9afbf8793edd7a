// Frames, sessions and parameters of the inter-process calls, driven in one process: the test
// plays the partner on the other end of two pipes.
#include "tu_rpcframes.h"
#include "RpcTestSupport.h"
#include "tu_rpcbasis.h"

#include <QCoreApplication>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using RpcTest::Header;
using RpcTest::Hex;

namespace {

/**
 * Serves every whole frame the partner has sent. The endpoint reads in slices of time and goes
 * on with the rest from the event loop; a slow run (instrumented, on a busy machine) ends a
 * slice after the first frame.
 */
void ServeAll(TRemoteProcedureCall &endpoint)
{
    // Takes the first slice directly; what remains is queued as calls to the endpoint itself.
    endpoint.ProcessPendingFrames();
    // Only queued calls for this endpoint are delivered, so no other object's events run in
    // between. A slice may queue the next one, hence the repeated rounds; a round with nothing
    // queued does nothing.
    for (int i = 0; i < 100; ++i)
        QCoreApplication::sendPostedEvents(&endpoint, QEvent::MetaCall);
}

/** An endpoint whose partner is the test, over two pipes. */
class TPipePartner
{
public:
    // Crosses two pipes: the endpoint gets the read end of the first and the write end of the
    // second, and the test keeps the other two. Only the test's own ends are closed here. Declare
    // the partner after its endpoint, as the tests do, so that it goes first.
    explicit TPipePartner(TRemoteProcedureCall &endpoint)
    {
        int toEndpoint[2];
        int fromEndpoint[2];
        EXPECT_EQ(::pipe2(toEndpoint, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(fromEndpoint, O_CLOEXEC), 0);
        m_write = toEndpoint[1];
        // Set to non-blocking in the next step, because Received() must return once the pipe is
        // empty instead of waiting for an endpoint that runs in the same thread.
        m_read = fromEndpoint[0];
        ::fcntl(m_read, F_SETFL, O_NONBLOCK);
        endpoint.SetHandles(toEndpoint[0], fromEndpoint[1]);
    }
    ~TPipePartner()
    {
        CloseWrite();
        ::close(m_read);
    }

    /** Sends bytes to the endpoint. */
    void Send(const QByteArray &bytes)
    {
        // The bytes must fit into the pipe's buffer. Nobody reads while this thread is writing, so
        // a larger block would wait for ever.
        ASSERT_EQ(::write(m_write, bytes.constData(), bytes.size()), bytes.size());
    }
    void CloseWrite()
    {
        if (m_write >= 0)
            ::close(m_write);
        // Marks the end as closed, so the destructor does not close the number a second time after
        // an explicit call; by then it could belong to another file.
        m_write = -1;
    }
    /** Everything the endpoint has written so far. */
    QByteArray Received()
    {
        QByteArray all;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_read, buffer, sizeof buffer);
            // An empty pipe gives -1 and a closed one 0; both end the loop. The bytes read are
            // gone from the pipe, so a later call returns only what was written since.
            if (n <= 0)
                break;
            all.append(buffer, n);
        }
        return all;
    }

private:
    int m_write = -1;
    int m_read = -1;
};

/** Serves one procedure that answers a var Word parameter. */
class TWordServer final : public TRemoteProcedureCall
{
protected:
    // Names arrive in upper case, so the comparison uses that form. Any other name goes to the
    // base class, which has the call answered as failed.
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override
    {
        if (procName != QLatin1String("SETWERT"))
            return TRemoteProcedureCall::ExecuteProcedure(procName, session);
        // Read before the answer is set, to record what the parameter held on arrival.
        ArrivedWord = session->ParamByName(QStringLiteral("AWERT")).AsWord();
        return session->ParamByName(QStringLiteral("AWERT")).SetWord(0x1234);
    }

public:
    // The start value differs from the expected 0, so a test can tell "arrived empty" from "never
    // called".
    quint16 ArrivedWord = 0xFFFF;
};

/** Serves "NEST" by calling "INNER" back on the partner while the call runs. */
class TNestingServer final : public TRemoteProcedureCall
{
protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override
    {
        if (procName != QLatin1String("NEST"))
            return TRemoteProcedureCall::ExecuteProcedure(procName, session);
        const auto inner = NewSession();
        inner->SetProcName(QStringLiteral("INNER"));
        // Returns only when the inner session has ended. Frames that arrive meanwhile are handled
        // inside this call, while the outer session is still being served. Its result is not used;
        // the answer to "NEST" depends on the line below.
        CallProcedure(inner.get());
        return session->ParamByName(QStringLiteral("AVALUE")).SetInteger(3);
    }
};

// The body of a hello frame: the process id in four bytes, lowest first on any machine.
QByteArray PidBytes()
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(QCoreApplication::applicationPid()), bytes.data());
    return bytes;
}

} // namespace

// Expected bytes below are written from the frame layout: length (int32 LE), kind (byte),
// session (int32 LE), 65-byte name field, then the body.

TEST(TRemoteProcedureCall, WritesGoldenHelloAndTakesPartnersProcessId)
{
    TRemoteProcedureCall endpoint;
    TPipePartner partner(endpoint);
    // The partner's hello must lie in the pipe before Connect(), which waits for it in this same
    // thread. A bare header has 4 + 1 + 4 + 65 = 74 bytes (0x4a), so with the four-byte id the
    // length is 78 (0x4e). The bytes 67 12 give 0x1267 = 4711.
    partner.Send(Header("4e000000 00 00000000", "") + Hex("67120000")); // pid 4711
    ASSERT_TRUE(endpoint.Connect());
    EXPECT_EQ(partner.Received(), Header("4e000000 00 00000000", "") + PidBytes());
    EXPECT_EQ(endpoint.GetPartnerProcessId(), 4711);
}

TEST(TRemoteProcedureCall, WritesGoldenParameterAndCallFrames)
{
    TRemoteProcedureCall endpoint;
    TPipePartner partner(endpoint);
    // The answer is sent ahead of the question, since CallProcedure() blocks until the session
    // ends and no second thread could reply. This works because the first session of a fresh
    // endpoint is known to be number 1.
    partner.Send(Header("4a000000 05 01000000", "ENDSESSION"));
    const auto session = endpoint.NewSession();
    ASSERT_EQ(session->GetId(), 1);
    session->SetProcName(QStringLiteral("SetMandant")); // travels in upper case
    session->AddParamInteger(QStringLiteral("AMANDANT"), 7);
    ASSERT_TRUE(endpoint.CallProcedure(session.get()));
    // Parameters go out before the call that uses them. The parameter body is the var flag 00, the
    // type 03 for an integer and the four value bytes: 74 + 2 + 4 = 80 = 0x50.
    EXPECT_EQ(partner.Received(), Header("50000000 01 01000000", "AMANDANT") +
                                      Hex("00 03 07000000") +
                                      Header("4a000000 02 01000000", "SETMANDANT"));
}

TEST(TRemoteProcedureCall, ServesCallWithGoldenReturnedAndEndFrames)
{
    TWordServer endpoint;
    TPipePartner partner(endpoint);
    // A var Word holding 7 on the caller's side, then the call.
    partner.Send(Header("4e000000 01 05000000", "AWERT") + Hex("01 04 0700") +
                 Header("4a000000 02 05000000", "SETWERT"));
    ServeAll(endpoint);
    EXPECT_EQ(endpoint.ArrivedWord, 0) << "a var parameter arrives empty";
    // The new value 0x1234 goes back as 34 12 in a frame of kind 3, ahead of the end of session,
    // so the caller has all values when its call returns.
    EXPECT_EQ(partner.Received(), Header("4e000000 03 05000000", "AWERT") + Hex("01 04 3412") +
                                      Header("4a000000 05 05000000", "ENDSESSION"));
    EXPECT_EQ(endpoint.IndexOfSession(5), -1) << "the served session is freed";
}

TEST(TRemoteProcedureCall, NestedCallReusingTheServedSessionNumberLeavesItAlone)
{
    TNestingServer endpoint;
    TPipePartner partner(endpoint);
    // Call "NEST" in session 5; while it runs, the partner sends another call with the same
    // number, then ends the endpoint's inner session 1.
    partner.Send(Header("50000000 01 05000000", "AVALUE") + Hex("01 03 00000000") +
                 Header("4a000000 02 05000000", "NEST") + Header("4a000000 02 05000000", "OTHER") +
                 Header("4a000000 05 01000000", "ENDSESSION"));
    ServeAll(endpoint);
    // The inner call goes out first. The second call numbered 5 is answered as failed while "NEST"
    // is still running, and then "NEST" returns its value. Had the second call replaced or freed
    // the served session, AVALUE would be missing from the output.
    EXPECT_EQ(partner.Received(), Header("4a000000 02 01000000", "INNER") +
                                      Header("4a000000 05 05000000", "ENDSESSIONFAILED") +
                                      Header("50000000 03 05000000", "AVALUE") +
                                      Hex("01 03 03000000") +
                                      Header("4a000000 05 05000000", "ENDSESSION"));
    EXPECT_TRUE(endpoint.IsConnected());
}

TEST(TRemoteProcedureCall, ChildAsksParentForSessionNumberWithGoldenFrame)
{
    TRemoteProcedureCall endpoint;
    // A child does not count sessions itself but asks its parent, so that numbers given out on
    // both sides cannot clash.
    endpoint.SetRole(RpcRoleChild);
    TPipePartner partner(endpoint);
    // Queued beforehand, as NewSession() waits for it; 0x2a is 42.
    partner.Send(Header("4a000000 04 2a000000", "GETSESSIONID")); // answer: 42
    const auto session = endpoint.NewSession();
    EXPECT_EQ(session->GetId(), 42);
    EXPECT_EQ(partner.Received(), Header("4a000000 04 00000000", "GETSESSIONID"));
}

TEST(TRemoteProcedureCall, ParentAnswersSessionNumberRequestsFromItsCounter)
{
    TRemoteProcedureCall endpoint;
    TPipePartner partner(endpoint);
    // Kept alive in a variable to the end of the test. The partner's request takes number 2 from
    // the same counter, so the endpoint's next session is 3.
    const auto own = endpoint.NewSession(); // 1
    partner.Send(Header("4a000000 04 00000000", "GETSESSIONID"));
    ServeAll(endpoint);
    const auto next = endpoint.NewSession(); // 3
    EXPECT_EQ(partner.Received(), Header("4a000000 04 02000000", "GETSESSIONID"));
    EXPECT_EQ(own->GetId(), 1);
    EXPECT_EQ(next->GetId(), 3);
}

TEST(TRemoteProcedureCall, ChildIgnoresSessionNumbersItDidNotAskFor)
{
    TRemoteProcedureCall endpoint;
    endpoint.SetRole(RpcRoleChild);
    TPipePartner partner(endpoint);
    partner.Send(Header("4a000000 04 07000000", "GETSESSIONID"));
    ServeAll(endpoint);
    // The stray number is dropped without an answer and without harm to the link.
    EXPECT_TRUE(partner.Received().isEmpty());
    EXPECT_TRUE(endpoint.IsConnected());
}

TEST(TRemoteProcedureCall, EndServerWritesGoldenFrameAndClosesTheLink)
{
    TRemoteProcedureCall endpoint;
    TPipePartner partner(endpoint);
    endpoint.EndServer();
    // The bytes stay readable in the pipe after the endpoint has closed its end.
    EXPECT_EQ(partner.Received(), Header("4a000000 06 00000000", "ENDSERVER"));
    EXPECT_FALSE(endpoint.IsConnected());
}

TEST(TRemoteProcedureCall, ChildEndsOnEndServer)
{
    TRemoteProcedureCall endpoint;
    endpoint.SetRole(RpcRoleChild);
    // Lets the frame end just the endpoint; the test still needs the event loop afterwards.
    endpoint.SetQuitOnEndServer(false);
    bool closed = false;
    QObject::connect(&endpoint, &TRemoteProcedureCall::LinkClosed, [&] { closed = true; });
    TPipePartner partner(endpoint);
    partner.Send(Header("4a000000 06 00000000", "ENDSERVER"));
    ServeAll(endpoint);
    EXPECT_TRUE(endpoint.IsEnded());
    EXPECT_FALSE(endpoint.IsConnected());
    // The signal may come later than the change of state, from the event loop, so it is waited for
    // and not checked at once.
    EXPECT_TRUE(RpcTest::WaitUntil([&] { return closed; }));
}

TEST(TRemoteProcedureCall, UnknownProcedureIsAnsweredAsFailed)
{
    // Serving side: the base endpoint serves nothing.
    {
        TRemoteProcedureCall endpoint;
        TPipePartner partner(endpoint);
        partner.Send(Header("4a000000 02 03000000", "NOSUCHPROC"));
        ServeAll(endpoint);
        EXPECT_EQ(partner.Received(), Header("4a000000 05 03000000", "ENDSESSIONFAILED"));
        EXPECT_TRUE(endpoint.IsConnected());
    }
    // Calling side: the failed end of session makes the call fail.
    {
        TRemoteProcedureCall endpoint;
        TPipePartner partner(endpoint);
        partner.Send(Header("4a000000 05 01000000", "ENDSESSIONFAILED"));
        const auto session = endpoint.NewSession();
        session->SetProcName(QStringLiteral("NOSUCHPROC"));
        EXPECT_FALSE(endpoint.CallProcedure(session.get()));
        // The failure belongs to the session alone: the link stays open for further calls.
        EXPECT_EQ(session->GetError(), TRpcError::ProcedureFailed);
        EXPECT_TRUE(endpoint.IsConnected());
    }
}

TEST(TRemoteProcedureCall, ReturnedValuesLandInCallersVariables)
{
    TRemoteProcedureCall endpoint;
    TPipePartner partner(endpoint);
    qint32 number = 7;
    QString text = QStringLiteral("vorher");
    unsigned char bytes[4] = {1, 2, 3, 4};
    unsigned char shortBytes[2] = {0, 0};
    // Answers: the integer, a text in Windows-1252, a longer structure (cut to 4 bytes), a
    // shorter one (fills only its own length), then the end of session.
    partner.Send(Header("50000000 03 01000000", "AINT") + Hex("01 03 09000000") +
                 Header("4f000000 03 01000000", "ATEXT") + Hex("01 02 e4 80 df") +
                 Header("52000000 03 01000000", "ASTRUCT") + Hex("01 06 0a0b0c0d0e0f") +
                 Header("4d000000 03 01000000", "ASHORT") + Hex("01 06 05") +
                 Header("4a000000 05 01000000", "ENDSESSION"));
    const auto session = endpoint.NewSession();
    session->SetProcName(QStringLiteral("ANSWER"));
    // With the var flag set, the session works on the caller's variable through its address. The
    // variable must therefore live until the call has returned.
    session->AddParamInteger(QStringLiteral("AINT"), &number, true);
    session->AddParamString(QStringLiteral("ATEXT"), &text, true);
    session->AddParamStruct(QStringLiteral("ASTRUCT"), bytes, true, sizeof bytes);
    session->AddParamStruct(QStringLiteral("ASHORT"), shortBytes, true, sizeof shortBytes);
    ASSERT_TRUE(endpoint.CallProcedure(session.get()));
    EXPECT_EQ(number, 9);
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this text
    // tells the two apart.
    EXPECT_EQ(text, QString::fromUtf8("ä€ß"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(bytes), 4), Hex("0a0b0c0d"));
    // One byte arrives for a buffer of two; the second byte is still 0.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(shortBytes), 2), Hex("0500"));
}

TEST(TRemoteProcedureCall, ReturnedParameterWithoutCounterpartFailsTheCall)
{
    TRemoteProcedureCall endpoint;
    TPipePartner partner(endpoint);
    partner.Send(Header("50000000 03 01000000", "UNKNOWN") + Hex("01 03 09000000") +
                 Header("4a000000 05 01000000", "ENDSESSION"));
    const auto session = endpoint.NewSession();
    session->SetProcName(QStringLiteral("ANSWER"));
    // The partner reports success, yet the call fails, since the session has no variable to take
    // the value. The error text names the parameter.
    EXPECT_FALSE(endpoint.CallProcedure(session.get()));
    EXPECT_EQ(session->GetError(), TRpcError::EPARAMNOTFOUND);
    EXPECT_EQ(session->GetErrorText(), QStringLiteral("UNKNOWN"));
    EXPECT_TRUE(endpoint.IsConnected());
}

TEST(TRemoteProcedureCall, StructureWithoutDataIsNotSent)
{
    TRemoteProcedureCall endpoint;
    TPipePartner partner(endpoint);
    const auto session = endpoint.NewSession();
    session->SetProcName(QStringLiteral("ANSWER"));
    session->AddParamStruct(QStringLiteral("ASTRUCT"), nullptr, false, 8);
    // The missing pointer is noticed before the first frame is written. No answer is prepared
    // here, so a call that did go out would find none.
    EXPECT_FALSE(endpoint.CallProcedure(session.get()));
    EXPECT_EQ(session->GetError(), TRpcError::ENOSTRUCT);
    EXPECT_TRUE(partner.Received().isEmpty());
}

TEST(TRemoteProcedureCall, DamagedFramesEndTheLinkWithoutReadingOn)
{
    // Follows each damaged frame. A reader that carried on after the damage would answer this
    // unknown procedure with ENDSESSIONFAILED, which would show up in Received().
    const QByteArray call = Header("4a000000 02 01000000", "PROC");
    const struct
    {
        const char *why;
        // Each entry breaks one rule. The limit is 0x100000 bytes, so 01 00 10 00, read as
        // 0x100001, is one too many. A hello has exactly 78 bytes, a call exactly 74, and a
        // parameter at least 76, because flag and type are always present. The value's length must
        // also match its type.
        QByteArray bytes;
    } cases[] = {
        {"length below the header", Header("0a000000 05 01000000", "ENDSESSION")},
        {"negative length", Header("ffffffff 01 01000000", "A")},
        {"length above the limit, no body sent", Header("ffffff7f 01 01000000", "A")},
        {"length one above the limit", Header("01001000 01 01000000", "A") + Hex("0003")},
        {"unknown kind 7", Header("4a000000 07 00000000", "")},
        {"unknown kind 255", Header("4a000000 ff 00000000", "")},
        {"hello of 80 bytes", Header("50000000 00 00000000", "") + Hex("000000000000")},
        {"call with a body", Header("4c000000 02 01000000", "PROC") + Hex("0000")},
        {"parameter frame of 75 bytes", Header("4b000000 01 01000000", "A") + Hex("00")},
        {"parameter of unknown type", Header("4e000000 01 01000000", "A") + Hex("00 09 0000")},
        {"parameter with var flag 2", Header("50000000 01 01000000", "A") + Hex("02 03 00000000")},
        {"integer of three bytes", Header("4f000000 01 01000000", "A") + Hex("00 03 000000")},
        {"word of four bytes", Header("50000000 01 01000000", "A") + Hex("00 04 00000000")},
        {"boolean of no bytes", Header("4c000000 01 01000000", "A") + Hex("00 01")},
    };
    // A frame that stops half-way, with nothing after it.
    const QByteArray cut[] = {Header("4a000000 02 01000000", "PROC").left(30),
                              Header("60000000 01 01000000", "A") + Hex("00 02 6162")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TRemoteProcedureCall endpoint;
        endpoint.SetReadTimeout(300); // a cut frame must not hold the reader for long
        bool closed = false;
        QObject::connect(&endpoint, &TRemoteProcedureCall::LinkClosed, [&] { closed = true; });
        TPipePartner partner(endpoint);
        partner.Send(c.bytes + call);
        // Called once, without the further rounds of ServeAll(), so the link must be closed within
        // the first slice.
        endpoint.ProcessPendingFrames();
        EXPECT_FALSE(endpoint.IsConnected());
        EXPECT_TRUE(RpcTest::WaitUntil([&] { return closed; }, 2000));
        EXPECT_TRUE(partner.Received().isEmpty()) << "nothing was served after the damage";
    }
    // The first piece stops after 30 of 74 header bytes. The second announces 0x60 = 96 bytes but
    // brings only 78. Neither is wrong so far, so the endpoint keeps the link at first and closes
    // it only when the read timeout of 300 ms has passed.
    for (const QByteArray &bytes : cut) {
        // The size, 30 or 78, tells which piece failed.
        SCOPED_TRACE(bytes.size());
        TRemoteProcedureCall endpoint;
        endpoint.SetReadTimeout(300);
        TPipePartner partner(endpoint);
        partner.Send(bytes);
        endpoint.ProcessPendingFrames();
        EXPECT_TRUE(endpoint.IsConnected()) << "the reader does not wait for the rest";
        EXPECT_TRUE(RpcTest::WaitUntil([&] { return !endpoint.IsConnected(); }, 5000))
            << "the reader gave up on the missing rest";
    }
}

TEST(TRemoteProcedureCall, PartnerCannotMakeTheEndpointHoldUnboundedSessions)
{
    const auto param = [](qint32 session) {
        QByteArray header = Header("50000000 01 00000000", "A");
        // The session number lies behind the four length bytes and the kind byte.
        qToLittleEndian<qint32>(session, header.data() + 5);
        return header + Hex("00 03 00000000");
    };
    QByteArray manySessions;
    // One session more than allowed. No call frame follows, so none of them is served and freed on
    // the way.
    for (qint32 s = 1; s <= RpcMaxOpenSessions + 1; ++s)
        manySessions += param(s);
    QByteArray manyParams;
    // Counting from 0 up to and including the limit gives one parameter too many. They all share
    // one name and one session, so repeated names count towards the limit as well.
    for (int p = 0; p <= RpcMaxParamsPerSession; ++p)
        manyParams += param(1);
    const struct
    {
        const char *why;
        QByteArray bytes;
    } cases[] = {{"too many sessions", manySessions}, {"too many parameters", manyParams}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TRemoteProcedureCall endpoint;
        TPipePartner partner(endpoint);
        partner.Send(c.bytes);
        // The reader takes frames in slices between other events, so the end may take a few.
        endpoint.ProcessPendingFrames();
        EXPECT_TRUE(RpcTest::WaitUntil([&] { return !endpoint.IsConnected(); }, 5000));
    }
}

TEST(TRemoteProcedureCall, PartnerCannotPinMemoryAcrossManySessions)
{
    // Every session stays within its own limits: four text parameters of nearly 1 MiB each.
    // Together the 64 sessions would make the endpoint hold 256 MiB of values.
    constexpr int ValueSize = RpcMaxFrameLength - RpcHeaderSize - RpcParamPrefixSize;
    // Header, prefix and value together reach exactly the permitted frame length, so no single
    // frame is refused for its size.
    const QByteArray value(ValueSize, 'x');
    int link[2];
    // A socket pair carries both directions on one descriptor, which is why the endpoint gets the
    // same handle twice below. The sending side also relies on socket calls that pipes do not
    // offer.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link), 0);
    TRemoteProcedureCall endpoint;
    bool closed = false;
    QObject::connect(&endpoint, &TRemoteProcedureCall::LinkClosed, [&] { closed = true; });
    endpoint.SetHandles(link[0], link[0]);

    std::atomic<qint64> sent = 0;
    // The sender needs its own thread: the data far exceeds the socket's buffer, so it has to wait
    // again and again while the endpoint reads in the main thread's event loop.
    std::thread partner([&] {
        for (qint32 session = 1; session <= RpcMaxOpenSessions; ++session) {
            // Parameters only, never a call, so the endpoint has to keep every value it accepts.
            for (int p = 0; p < 4; ++p) {
                QByteArray frame =
                    RpcEncodeHeader(RpcParamPrefixSize + ValueSize, TRpcFrameKind::CallParameter,
                                    QStringLiteral("P%1").arg(p), session) +
                    RpcEncodeParamBody(false, TRpcParamType::String, value);
                const char *at = frame.constData();
                qsizetype left = frame.size();
                while (left > 0) {
                    // May take only a part of the frame, hence the loop over the rest.
                    // MSG_NOSIGNAL turns a closed link into an error result; otherwise SIGPIPE
                    // would end the whole test program.
                    const ssize_t n = ::send(link[1], at, size_t(left), MSG_NOSIGNAL);
                    if (n <= 0)
                        return; // the endpoint closed the link
                    at += n;
                    left -= n;
                    sent += n;
                }
            }
        }
    });
    // Runs the event loop that feeds the endpoint. The shutdown that follows wakes a sender still
    // blocked in send(), so the join cannot hang even when the endpoint has not given up.
    const bool gaveUp = RpcTest::WaitUntil([&] { return closed; }, 30000);
    ::shutdown(link[1], SHUT_RDWR);
    // Must come before link[1] is closed, or the thread could write to a descriptor number already
    // in use for something else.
    partner.join();
    ::close(link[1]);
    EXPECT_TRUE(gaveUp);
    EXPECT_FALSE(endpoint.IsConnected());
    EXPECT_GT(sent.load(), RpcMaxPartnerBytes) << "closed for the sum, not for one session";
    // The count includes bytes that the socket took but the endpoint had not read, so the upper
    // bound leaves room above the limit itself.
    EXPECT_LT(sent.load(), 3 * RpcMaxPartnerBytes) << "far from the 256 MiB on offer";
}

TEST(TRemoteProcedureCall, PartnersEndOfStreamClosesTheLink)
{
    TRemoteProcedureCall endpoint;
    bool closed = false;
    QObject::connect(&endpoint, &TRemoteProcedureCall::LinkClosed, [&] { closed = true; });
    TPipePartner partner(endpoint);
    partner.CloseWrite();
    // No frame announces the end; the reader finds it from the event loop.
    EXPECT_TRUE(RpcTest::WaitUntil([&] { return closed; }, 5000));
    EXPECT_FALSE(endpoint.IsConnected());
    // A session can still be created, since this role numbers sessions without its partner. Only
    // the call reports the lost link.
    const auto session = endpoint.NewSession();
    EXPECT_FALSE(endpoint.CallProcedure(session.get()));
    EXPECT_EQ(session->GetError(), TRpcError::LinkFailed);
}

TEST(RpcFrames, HeaderCutsLongNamesToSixtyFourUpperCaseCharacters)
{
    const QString name = QStringLiteral("abcdefghij").repeated(7); // 70 characters
    // The first argument is the length of the body alone; the header adds its own 74 bytes to the
    // stored length.
    const QByteArray header = RpcEncodeHeader(0, TRpcFrameKind::Call, name, 1);
    ASSERT_EQ(header.size(), RpcHeaderSize);
    // The name field begins at byte 9. Its 65 bytes hold at most 64 characters, so byte 73 is left
    // as the closing zero.
    EXPECT_EQ(header.mid(9, 64), QByteArray("ABCDEFGHIJ").repeated(7).left(64));
    EXPECT_EQ(header.at(73), '\0');
    TRpcFrameHeader decoded;
    ASSERT_EQ(RpcDecodeHeader(header, decoded), TRpcFrameError::None);
    EXPECT_EQ(decoded.Name.size(), 64);
}

TEST(RpcFrames, EmptyStringParameterHasTotalLength76)
{
    TRemoteProcedureCall_ParamString param(QStringLiteral("ATEXT"), QString());
    const QByteArray body = RpcEncodeParamBody(false, param.GetTypeCode(), param.GetData());
    const QByteArray frame = RpcEncodeHeader(static_cast<qint32>(body.size()),
                                             TRpcFrameKind::CallParameter, param.GetName(), 1) +
                             body;
    // 74 header bytes and the two bytes for flag and type, with no value: 76 = 0x4c.
    EXPECT_EQ(frame, Header("4c000000 01 01000000", "ATEXT") + Hex("00 02"));
    TRpcFrameHeader header;
    ASSERT_EQ(RpcDecodeHeader(frame, header), TRpcFrameError::None);
    TRpcParamBody decoded;
    ASSERT_EQ(RpcDecodeParamBody(QByteArrayView(frame).sliced(RpcHeaderSize), decoded),
              TRpcFrameError::None);
    // An empty value is valid and decodes without an error, in contrast to a boolean of no bytes.
    EXPECT_TRUE(decoded.Value.isEmpty());
}

TEST(RpcFrames, ValueBytesFollowTheirTypes)
{
    bool flag = true;
    qint32 integer = -2;
    quint16 word = 0xBEEF;
    double real = 1.0;
    QString text = QString::fromUtf8("Ä€");
    const struct
    {
        const char *why;
        // Held by pointer to the base class, so one table can mix all parameter types. Entries
        // cannot be copied, which is why the loop below takes them by reference.
        std::unique_ptr<TRemoteProcedureCall_Params> param;
        QByteArray expected;
        TRpcParamType type;
    } cases[] = {
        {"boolean",
         std::make_unique<TRemoteProcedureCall_ParamBoolean>(QStringLiteral("B"), &flag, false),
         Hex("01"), TRpcParamType::Boolean},
        {"string in Windows-1252",
         std::make_unique<TRemoteProcedureCall_ParamString>(QStringLiteral("S"), &text, false),
         Hex("c480"), TRpcParamType::String},
        {"integer",
         std::make_unique<TRemoteProcedureCall_ParamInteger>(QStringLiteral("I"), &integer, false),
         Hex("feffffff"), TRpcParamType::Integer},
        {"word",
         std::make_unique<TRemoteProcedureCall_ParamWord>(QStringLiteral("W"), &word, false),
         Hex("efbe"), TRpcParamType::Word},
        {"double, IEEE 754",
         std::make_unique<TRemoteProcedureCall_ParamDouble>(QStringLiteral("D"), &real, false),
         Hex("000000000000f03f"), TRpcParamType::Double},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Numbers are stored lowest byte first: -2 becomes fe ff ff ff and 0xBEEF becomes ef be.
        // Text takes one byte per character, so "Ä€" is c4 80.
        EXPECT_EQ(c.param->GetData(), c.expected);
        EXPECT_EQ(c.param->GetSize(), c.expected.size());
        EXPECT_EQ(c.param->GetTypeCode(), c.type);
        EXPECT_FALSE(c.param->IsVar());
    }
}

TEST(TRemoteProcedureCallSession, ParamByNameLooksForTheUpperCaseName)
{
    TRemoteProcedureCall endpoint;
    const auto session = endpoint.NewSession();
    // The local name is stored as given, while a lookup first turns the requested name into upper
    // case. "lower" can therefore never be found, not even by its exact spelling.
    session->AddParamInteger(QStringLiteral("lower"), 5);
    session->AddParamString(QStringLiteral("ATEXT"), QStringLiteral("12"));
    EXPECT_EQ(session->ParamByName(QStringLiteral("atext")).AsString(), QStringLiteral("12"));
    // Must be checked before the failed lookup further down, which sets the session's error.
    EXPECT_EQ(session->GetError(), TRpcError::None);
    EXPECT_EQ(session->ParamByName(QStringLiteral("ATEXT")).AsInteger(), 0)
        << "a string read as integer gives the base's answer";
    // A failed lookup still returns something that can be asked for a value and answers 0. The
    // failure shows only in the session's error, so a caller that needs to know must look there.
    EXPECT_EQ(session->ParamByName(QStringLiteral("lower")).AsInteger(), 0)
        << "a local name in lower case is not found";
    EXPECT_EQ(session->GetError(), TRpcError::EPARAMNOTFOUND);
    EXPECT_EQ(session->GetErrorText(), QStringLiteral("LOWER"));
}

TEST(TRemoteProcedureCallSession, VarParametersReadAndWriteTheCallersVariables)
{
    qint32 value = 7;
    TRemoteProcedureCall_ParamInteger var(QStringLiteral("AVALUE"), &value, true);
    EXPECT_TRUE(var.IsVar());
    EXPECT_EQ(var.GetData(), Hex("07000000")) << "a var parameter sends the current value";
    // The parameter keeps the address and no copy, so a later change of the variable is seen when
    // it is read, and SetInteger() writes straight into it.
    value = 8;
    EXPECT_EQ(var.AsInteger(), 8);
    var.SetInteger(9);
    EXPECT_EQ(value, 9);

    unsigned char block[3] = {1, 2, 3};
    TRemoteProcedureCall_ParamStruct byValue(QStringLiteral("AIN"), block, false, 3);
    block[0] = 7; // read when the call is sent, not when added
    EXPECT_EQ(byValue.GetData(), Hex("070203"));
    EXPECT_FALSE(byValue.IsVar());
    TRemoteProcedureCall_ParamStruct empty(QStringLiteral("AEMPTY"), nullptr, true, 3);
    // A size without a pointer does not count as data; the same state makes a call end with
    // ENOSTRUCT.
    EXPECT_FALSE(empty.HasData());
    EXPECT_EQ(empty.AsStruct(), nullptr);
}

TEST(TRemoteProcedureCall, StartServerReportsAMissingProgram)
{
    TRemoteProcedureCall endpoint;
    // The first word names the program and the rest is its argument.
    endpoint.SetCommandLine(QStringLiteral("/nonexistent/drovana-no-such-program /x"));
    EXPECT_FALSE(endpoint.StartServer());
    EXPECT_EQ(endpoint.GetLastErrorCode(), ENOENT);
    // The text starts with the system's error number in brackets; ENOENT is 2.
    EXPECT_TRUE(endpoint.GetLastErrorText().startsWith(QStringLiteral("(2)")));
}
