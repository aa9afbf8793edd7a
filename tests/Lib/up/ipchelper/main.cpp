// A side program for the inter-process call tests. Started with its standard input and output as
// the link; started by hand (standard input no pipe) or with "--attach" it attaches to a
// listening endpoint. Besides the steering calls
// of every side program it serves a few procedures that the tests use.
//
// With "--misbehave=silent|deaf|half" it attaches and then does not play along: it says nothing,
// or asks for session numbers without pause and never reads the answers, or sends half a frame;
// it ends when the main program hangs up, at the latest after 8 seconds.
//
// Exit codes: 0 after ENDSERVER, 2 when it could not connect, 3 when the link closed without
// ENDSERVER, 4 after STOPPROGRAM, 5 after misbehaving.
#include "tu_rpcchannel.h"
#include "tu_rpcprogramcontrol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr qint32 HelperProgramId = 17;

class THelperProgram final : public TRpcSideProgram
{
public:
    THelperProgram() : TRpcSideProgram(HelperProgramId) {}

protected:
    bool ServeProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override
    {
        if (!session)
            return false;
        if (procName == QLatin1String("GETSTATE")) {
            const TRpcStartValues &v = Values();
            const QStringList parts = {QString::number(v.Mandant),
                                       v.Benutzer,
                                       v.DatabaseName,
                                       QString::number(v.DatabaseType),
                                       v.LangCountry,
                                       v.LangPath,
                                       IsInitFinished() ? QStringLiteral("1")
                                                        : QStringLiteral("0")};
            return session->ParamByName(QStringLiteral("RESULT")).SetString(parts.join(u'|'));
        }
        if (procName == QLatin1String("ECHOINT")) {
            const qint32 value = session->ParamByName(QStringLiteral("AVALUE")).AsInteger();
            return session->ParamByName(QStringLiteral("RESULT")).SetInteger(value);
        }
        if (procName == QLatin1String("VARTYPES")) {
            // Report what arrived in the var parameters, then answer each of them.
            auto &b = session->ParamByName(QStringLiteral("ABOOL"));
            auto &t = session->ParamByName(QStringLiteral("ATEXT"));
            auto &i = session->ParamByName(QStringLiteral("AINT"));
            auto &w = session->ParamByName(QStringLiteral("AWORD"));
            auto &d = session->ParamByName(QStringLiteral("ADOUBLE"));
            const QString name = session->ParamByName(QStringLiteral("ANAME")).AsString();
            const QString arrived =
                QStringList{QString::number(b.AsBoolean()), t.AsString(),
                            QString::number(i.AsInteger()), QString::number(w.AsWord()),
                            QString::number(d.AsDouble()),  name}
                    .join(u'|');
            b.SetBoolean(true);
            t.SetString(QStringLiteral("Grüße €"));
            i.SetInteger(9);
            w.SetWord(65535);
            d.SetDouble(45000.25);
            return session->ParamByName(QStringLiteral("RESULT")).SetString(arrived);
        }
        if (procName == QLatin1String("STRUCTS")) {
            // The by-value structure is summed, the var structure changed in place.
            auto &in = session->ParamByName(QStringLiteral("AIN"));
            auto &inOut = session->ParamByName(QStringLiteral("ASTRUCT"));
            qint32 sum = 0;
            const auto *bytes = static_cast<const unsigned char *>(in.AsStruct());
            for (qint32 k = 0; bytes && k < in.GetStructSize(); ++k)
                sum += bytes[k];
            auto *changed = static_cast<unsigned char *>(inOut.AsStruct());
            for (qint32 k = 0; changed && k < inOut.GetStructSize(); ++k)
                changed[k] = static_cast<unsigned char>(changed[k] + 1);
            return session->ParamByName(QStringLiteral("RESULT")).SetInteger(sum);
        }
        if (procName == QLatin1String("INCREMENT")) {
            // Adds one to every byte of the var structure in place.
            auto &block = session->ParamByName(QStringLiteral("ASTRUCT"));
            auto *bytes = static_cast<unsigned char *>(block.AsStruct());
            for (qint32 k = 0; bytes && k < block.GetStructSize(); ++k)
                bytes[k] = static_cast<unsigned char>(bytes[k] + 1);
            return bytes != nullptr;
        }
        if (procName == QLatin1String("NESTED")) {
            // Calls back into the caller while serving its call.
            const qint32 value = session->ParamByName(QStringLiteral("AVALUE")).AsInteger();
            const auto inner = NewSession();
            inner->SetProcName(QStringLiteral("PARENTADD"));
            inner->AddParamInteger(QStringLiteral("AVALUE"), value);
            qint32 result = 0;
            if (!CallIntFunction(inner.get(), &result))
                return false;
            return session->ParamByName(QStringLiteral("RESULT")).SetInteger(result * 10);
        }
        if (procName == QLatin1String("NEWSESSIONS")) {
            const auto first = NewSession();
            const auto second = NewSession();
            return session->ParamByName(QStringLiteral("RESULT"))
                .SetString(QStringLiteral("%1,%2").arg(first->GetId()).arg(second->GetId()));
        }
        if (procName == QLatin1String("NORESULT"))
            return true;
        if (procName == QLatin1String("NEEDPARAM")) {
            session->ParamByName(QStringLiteral("NOTSENT")).AsInteger();
            return true;
        }
        if (procName == QLatin1String("SAYGOODBYE"))
            return NotifyProgramTerminate();
        if (procName == QLatin1String("SENDDAMAGED"))
            return SendDamaged(session->ParamByName(QStringLiteral("AHOW")).AsString());
        return false;
    }

private:
    /** Writes a damaged frame towards the caller in place of an answer. */
    bool SendDamaged(const QString &how)
    {
        QByteArray frame;
        if (how == QLatin1String("short")) {
            frame = RpcEncodeHeader(0, TRpcFrameKind::EndOfSession, QStringLiteral("X"), 1);
            frame[0] = 10; // total length below the header size
        } else if (how == QLatin1String("huge")) {
            frame = RpcEncodeHeader(0x7FFFFF00, TRpcFrameKind::ReturnedParameter,
                                    QStringLiteral("RESULT"), 1);
        } else if (how == QLatin1String("kind")) {
            frame = RpcEncodeHeader(0, TRpcFrameKind::EndOfSession, QStringLiteral("X"), 1);
            frame[4] = 9;
        } else if (how == QLatin1String("type")) {
            const QByteArray body = QByteArray("\1\11abcd", 6);
            frame = RpcEncodeHeader(static_cast<qint32>(body.size()),
                                    TRpcFrameKind::ReturnedParameter, QStringLiteral("RESULT"), 1) +
                    body;
        } else if (how == QLatin1String("cut")) {
            // Half a frame, then silence longer than the caller's patience.
            const bool written = WritePipe(
                RpcEncodeHeader(0, TRpcFrameKind::EndOfSession, QStringLiteral("X"), 1).left(30));
            QThread::msleep(3000);
            return written;
        }
        return WritePipe(frame);
    }
};

/** Attaches over a plain socket and misbehaves as told; see the head of this file. */
int Misbehave(const QString &how)
{
    const QByteArray path = QFile::encodeName(RpcAttachFolder() + QLatin1Char('/') +
                                              QLatin1String(RpcAttachMessageName));
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return 2;
    const QDeadlineTimer deadline(8000);
    if (how == QLatin1String("half")) {
        const QByteArray half =
            RpcEncodeHeader(0, TRpcFrameKind::EndOfSession, QStringLiteral("X"), 1).left(30);
        if (::send(fd, half.constData(), size_t(half.size()), MSG_NOSIGNAL) != half.size())
            return 2;
    } else if (how == QLatin1String("deaf")) {
        const QByteArray requests =
            RpcEncodeHeader(0, TRpcFrameKind::SessionNumber, QLatin1String(RpcNameSessionId), 0)
                .repeated(1024);
        qsizetype at = 0;
        while (!deadline.hasExpired()) {
            pollfd p = {fd, POLLOUT, 0};
            if (::poll(&p, 1, int(deadline.remainingTime())) <= 0 ||
                (p.revents & (POLLERR | POLLHUP)))
                break;
            const ssize_t n = ::send(fd, requests.constData() + at, size_t(requests.size() - at),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                break; // the main program hung up
            if (n > 0)
                at = (at + n) % requests.size();
        }
    }
    // Wait, reading nothing, until the main program hangs up.
    while (!deadline.hasExpired()) {
        pollfd p = {fd, POLLRDHUP, 0};
        if (::poll(&p, 1, int(deadline.remainingTime())) != 0)
            break;
    }
    ::close(fd);
    return 5;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const QString &arg : app.arguments()) {
        if (arg.startsWith(QLatin1String("--misbehave=")))
            return Misbehave(arg.section(QLatin1Char('='), 1));
    }
    const bool attach = app.arguments().contains(QStringLiteral("--attach"));

    THelperProgram program;
    if (attach ? !program.AttachToRunning() : !program.ConnectOrAttach())
        return 2;
    QObject::connect(&program, &TRemoteProcedureCall::LinkClosed, &app,
                     [&] { QCoreApplication::exit(program.IsEnded() ? 0 : 3); });
    QObject::connect(&program, &TRpcSideProgram::StopProgram, &app,
                     [] { QCoreApplication::exit(4); });
    return app.exec();
}
