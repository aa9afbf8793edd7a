/*
 * Turns socket errors of a data connection into a kind plus Windows code, and finds out whether a
 * finished connection was reset. The second half supplies an input of the first: HoldSocket
 * duplicates the descriptor while it is still valid, HeldSocketWasReset asks the kernel for the
 * TCP state through that duplicate, and its answer fits the reset parameter of
 * ClassifyFtpDataError. ReleaseSocket ends the hold. No state is kept between calls.
 */
#include "upftp_dataerror.h"

#include <QAbstractSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

FtpDataError ClassifyFtpDataError(int socketError, bool connected, bool sending, bool reset)
{
    FtpDataError e;
    e.IsError = true;
    // Fills in e by reference for a link that had stood; the transfer direction alone decides
    // between Send and Receive.
    const auto broken = [&](quint32 code) {
        e.Kind = sending ? FtpDataErrorKind::Send : FtpDataErrorKind::Receive;
        e.Code = code;
    };
    switch (static_cast<QAbstractSocket::SocketError>(socketError)) {
    case QAbstractSocket::RemoteHostClosedError:
        // The peer's close ends every transfer; only a reset breaks it.
        if (!reset)
            return FtpDataError{};
        broken(FtpConnectionAborted);
        break;
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::SocketTimeoutError:
        // The same error means two things: before the link stood it is a connect timeout (10060),
        // afterwards an aborted connection (10053).
        if (connected)
            broken(FtpConnectionAborted);
        else {
            e.Kind = FtpDataErrorKind::Connect;
            e.Code = 10060; // WSAETIMEDOUT
        }
        break;
    case QAbstractSocket::ConnectionRefusedError:
        e.Kind = FtpDataErrorKind::Connect;
        e.Code = 10061; // WSAECONNREFUSED
        break;
    case QAbstractSocket::HostNotFoundError:
        e.Kind = FtpDataErrorKind::Connect;
        e.Code = 11001; // WSAHOST_NOT_FOUND
        break;
    // From here on the codes without their own kind keep the default, General.
    case QAbstractSocket::SocketAccessError:
        e.Code = 10013; // WSAEACCES
        break;
    case QAbstractSocket::SocketResourceError:
        e.Code = 10055; // WSAENOBUFS
        break;
    case QAbstractSocket::AddressInUseError:
        e.Code = 10048; // WSAEADDRINUSE
        break;
    case QAbstractSocket::UnknownSocketError:
        e.Kind = FtpDataErrorKind::Unknown;
        e.Code = 0;
        break;
    default:
        e.Code = 10050; // WSAENETDOWN
        break;
    }
    return e;
}

QString FtpDataErrorText(const FtpDataError &error)
{
    const char *name = "eeUnknown";
    switch (error.Kind) {
    case FtpDataErrorKind::General:
        name = "eeGeneral";
        break;
    case FtpDataErrorKind::Send:
        name = "eeSend";
        break;
    case FtpDataErrorKind::Receive:
        name = "eeReceive";
        break;
    case FtpDataErrorKind::Connect:
        name = "eeConnect";
        break;
    case FtpDataErrorKind::Disconnect:
        name = "eeDisconnect";
        break;
    case FtpDataErrorKind::Accept:
        name = "eeAccept";
        break;
    case FtpDataErrorKind::Unknown:
        break;
    }
    // Only the digits are put in upper case, the kind keeps its spelling: a refused connection,
    // 10061, gives "{eeConnect:0000274D}".
    const QString code = QStringLiteral("%1").arg(error.Code, 8, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("{%1:%2}").arg(QLatin1String(name), code);
}

int HoldSocket(qintptr descriptor)
{
    // The duplicate refers to the same socket, so its state stays readable after the first
    // descriptor is closed. The caller owns it and must release it; a failed dup also gives -1.
    return descriptor < 0 ? -1 : ::dup(int(descriptor));
}

bool HeldSocketWasReset(int held)
{
    if (held < 0)
        return false;
    // After the peer's orderly close the socket waits for its own close; a reset has closed it.
    tcp_info info{};
    socklen_t size = sizeof info;
    // A state that cannot be read counts as no reset.
    if (::getsockopt(held, IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return false;
    return info.tcpi_state == TCP_CLOSE;
}

void ReleaseSocket(int &held)
{
    if (held >= 0)
        ::close(held);
    // Resetting the variable makes a second call harmless; otherwise it could close a number that
    // has since been given to another file.
    held = -1;
}
