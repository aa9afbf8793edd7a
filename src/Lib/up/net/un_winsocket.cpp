#include "un_winsocket.h"

#include <QByteArray>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr TSocketErrTabItem ErrTab[] = {
    {"WSAEINTR", 10004},           {"WSAEBADF", 10009},          {"WSAEACCES", 10013},
    {"WSAEFAULT", 10014},          {"WSAEINVAL", 10022},         {"WSAEMFILE", 10024},
    {"WSAEWOULDBLOCK", 10035},     {"WSAEINPROGRESS", 10036},    {"WSAEALREADY", 10037},
    {"WSAENOTSOCK", 10038},        {"WSAEDESTADDRREQ", 10039},   {"WSAEMSGSIZE", 10040},
    {"WSAEPROTOTYPE", 10041},      {"WSAENOPROTOOPT", 10042},    {"WSAEPROTONOSUPPORT", 10043},
    {"WSAESOCKTNOSUPPORT", 10044}, {"WSAEOPNOTSUPP", 10045},     {"WSAEPFNOSUPPORT", 10046},
    {"WSAEAFNOSUPPORT", 10047},    {"WSAEADDRINUSE", 10048},     {"WSAEADDRNOTAVAIL", 10049},
    {"WSAENETDOWN", 10050},        {"WSAENETUNREACH", 10051},    {"WSAENETRESET", 10052},
    {"WSAECONNABORTED", 10053},    {"WSAECONNRESET", 10054},     {"WSAENOBUFS", 10055},
    {"WSAEISCONN", 10056},         {"WSAENOTCONN", 10057},       {"WSAESHUTDOWN", 10058},
    {"WSAETOOMANYREFS", 10059},    {"WSAETIMEDOUT", 10060},      {"WSAECONNREFUSED", 10061},
    {"WSAELOOP", 10062},           {"WSAENAMETOOLONG", 10063},   {"WSAEHOSTDOWN", 10064},
    {"WSAEHOSTUNREACH", 10065},    {"WSAENOTEMPTY", 10066},      {"WSAEPROCLIM", 10067},
    {"WSAEUSERS", 10068},          {"WSAEDQUOT", 10069},         {"WSAESTALE", 10070},
    {"WSAEREMOTE", 10071},         {"WSAEDISCON", 10101},        {"WSASYSNOTREADY", 10091},
    {"WSAVERNOTSUPPORTED", 10092}, {"WSANOTINITIALISED", 10093}, {"WSAHOST_NOT_FOUND", 11001},
    {"WSATRY_AGAIN", 11002},       {"WSANO_RECOVERY", 11003},    {"WSANO_DATA", 11004},
};

std::atomic<int> g_startCount{0};

} // namespace

EHWinSocket::EHWinSocket(const QString &message) : std::runtime_error(message.toStdString()) {}

const TSocketErrTabItem *SocketErrTab(int *count)
{
    if (count)
        *count = int(std::size(ErrTab));
    return ErrTab;
}

QString SocketErrorText(int code)
{
    for (const auto &row : ErrTab) {
        if (row.Code == code)
            return QString::fromLatin1(row.Text);
    }
    return QString::number(code);
}

int SocketErrorFromErrno(int err)
{
    // The platform's numbers differ from the socket error codes; the texts are the codes'.
    switch (err) {
    case EINTR:
        return 10004;
    case EBADF:
        return 10009;
    case EACCES:
        return 10013;
    case EFAULT:
        return 10014;
    case EINVAL:
        return 10022;
    case EMFILE:
        return 10024;
    case EAGAIN:
        return 10035; // EWOULDBLOCK is the same number here
    case EINPROGRESS:
        return 10036;
    case EALREADY:
        return 10037;
    case ENOTSOCK:
        return 10038;
    case EDESTADDRREQ:
        return 10039;
    case EMSGSIZE:
        return 10040;
    case EPROTOTYPE:
        return 10041;
    case ENOPROTOOPT:
        return 10042;
    case EPROTONOSUPPORT:
        return 10043;
    case ESOCKTNOSUPPORT:
        return 10044;
    case EOPNOTSUPP:
        return 10045;
    case EPFNOSUPPORT:
        return 10046;
    case EAFNOSUPPORT:
        return 10047;
    case EADDRINUSE:
        return 10048;
    case EADDRNOTAVAIL:
        return 10049;
    case ENETDOWN:
        return 10050;
    case ENETUNREACH:
        return 10051;
    case ENETRESET:
        return 10052;
    case ECONNABORTED:
        return 10053;
    case ECONNRESET:
        return 10054;
    case EPIPE:
        return 10058; // writing after the peer's shutdown
    case ENOBUFS:
        return 10055;
    case EISCONN:
        return 10056;
    case ENOTCONN:
        return 10057;
    case ESHUTDOWN:
        return 10058;
    case ETOOMANYREFS:
        return 10059;
    case ETIMEDOUT:
        return 10060;
    case ECONNREFUSED:
        return 10061;
    case ELOOP:
        return 10062;
    case ENAMETOOLONG:
        return 10063;
    case EHOSTDOWN:
        return 10064;
    case EHOSTUNREACH:
        return 10065;
    case ENOTEMPTY:
        return 10066;
    case EUSERS:
        return 10068;
    case EDQUOT:
        return 10069;
    case ESTALE:
        return 10070;
    case EREMOTE:
        return 10071;
    default:
        return err;
    }
}

int LastSocketError()
{
    return SocketErrorFromErrno(errno);
}

void StartWinSock()
{
    // The platform needs no start-up; the count is kept so that start and stop stay paired.
    g_startCount.fetch_add(1);
}

void StopWinSock()
{
    g_startCount.fetch_sub(1);
}

int WinSockStartCount()
{
    return g_startCount.load();
}

int ResolvePort(const QString &port)
{
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    if (ok)
        return number;
    const QByteArray name = port.trimmed().toLatin1();
    servent result{};
    servent *found = nullptr;
    char buffer[1024];
    if (getservbyname_r(name.constData(), nullptr, &result, buffer, sizeof buffer, &found) != 0 ||
        !found)
        return -1;
    return ntohs(std::uint16_t(found->s_port));
}

THWinSocketBaseClass::THWinSocketBaseClass()
{
    StartWinSock();
    m_handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (m_handle < 0) {
        const int err = LastSocketError();
        StopWinSock();
        throw EHWinSocket(QStringLiteral("INVALID_SOCKET: ") + SocketErrorText(err));
    }
    m_useCount = 1;
}

THWinSocketBaseClass::THWinSocketBaseClass(FromHandle, int handle)
{
    StartWinSock();
    m_handle = handle;
    m_useCount = 1;
}

THWinSocketBaseClass *THWinSocketBaseClass::CreateFromHandle(int handle)
{
    return new THWinSocketBaseClass(FromHandle{}, handle);
}

THWinSocketBaseClass::~THWinSocketBaseClass()
{
    try {
        Release();
    } catch (const EHWinSocket &) {
        // a failing close in a destructor leaves nothing to do
    }
}

void THWinSocketBaseClass::Abandon()
{
    if (m_handle >= 0) {
        ::close(m_handle);
        m_handle = -1;
        StopWinSock();
    }
    m_useCount = 0;
}

int THWinSocketBaseClass::Receive(void *buffer, int size)
{
    if (m_handle < 0)
        return 0;
    ssize_t n;
    do {
        n = ::recv(m_handle, buffer, size_t(size), 0);
    } while (n < 0 && errno == EINTR);
    return int(n);
}

int THWinSocketBaseClass::Send(const void *buffer, int length)
{
    if (m_handle < 0)
        return 0;
    ssize_t n;
    do {
        n = ::send(m_handle, buffer, size_t(length), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return int(n);
}

void THWinSocketBaseClass::Shutdown()
{
    if (m_handle < 0)
        return;
    ::shutdown(m_handle, SHUT_RDWR);
    char c;
    while (Receive(&c, 1) > 0) {
    }
}

void THWinSocketBaseClass::Interrupt()
{
    if (m_handle >= 0)
        ::shutdown(m_handle, SHUT_RDWR);
}

void THWinSocketBaseClass::Release()
{
    if (m_handle < 0)
        return;
    if (--m_useCount <= 0)
        Close();
}

void THWinSocketBaseClass::Close()
{
    const int handle = m_handle;
    m_handle = -1;
    if (handle < 0)
        return;
    if (::close(handle) != 0)
        throw EHWinSocket_Close(QStringLiteral("closesocket fails: ") +
                                SocketErrorText(LastSocketError()));
    StopWinSock();
}

QString THWinSocketBaseClass::LocalAddress() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (m_handle < 0 || ::getsockname(m_handle, reinterpret_cast<sockaddr *>(&address), &length) ||
        address.sin_family != AF_INET)
        return QStringLiteral("0.0.0.0");
    const std::uint32_t a = ntohl(address.sin_addr.s_addr);
    return QStringLiteral("%1.%2.%3.%4")
        .arg(a >> 24)
        .arg((a >> 16) & 0xFF)
        .arg((a >> 8) & 0xFF)
        .arg(a & 0xFF);
}

std::uint16_t THWinSocketBaseClass::LocalPort() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (m_handle < 0 || ::getsockname(m_handle, reinterpret_cast<sockaddr *>(&address), &length))
        return 0;
    return ntohs(address.sin_port);
}

THWinSocketBaseClass *THWinSocketBaseClass::Accept()
{
    if (m_handle < 0)
        throw EHWinSocket_Accept(QStringLiteral("Invalid Socket"));
    int handle;
    do {
        handle = ::accept4(m_handle, nullptr, nullptr, SOCK_CLOEXEC);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        const int err = LastSocketError();
        if (err == 10035)
            return nullptr;
        throw EHWinSocket_Accept(QStringLiteral("INVALID_SOCKET: ") + SocketErrorText(err));
    }
    // An accepted socket inherits the listener's non-blocking mode on some platforms; the
    // connections are read blocking.
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags >= 0)
        ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    return CreateFromHandle(handle);
}

bool THWinSocketBaseClass::SetTimeouts(int receiveMs, int sendMs)
{
    if (m_handle < 0)
        return false;
    const auto set = [this](int option, int ms) {
        timeval tv{};
        tv.tv_sec = ms / 1000;
        tv.tv_usec = (ms % 1000) * 1000;
        return ::setsockopt(m_handle, SOL_SOCKET, option, &tv, sizeof tv) == 0;
    };
    return set(SO_RCVTIMEO, receiveMs) && set(SO_SNDTIMEO, sendMs);
}

bool THWinSocketBaseClass::SetNoDelay()
{
    const int on = 1;
    return m_handle >= 0 && ::setsockopt(m_handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

THWinSocketClientClass::THWinSocketClientClass(const QString &host, const QString &port,
                                               int timeout)
{
    if (timeout >= 0) {
        // The option is read as milliseconds; 0 means no time-out.
        timeval tv{};
        tv.tv_sec = timeout / 1000;
        tv.tv_usec = (timeout % 1000) * 1000;
        socklen_t length = sizeof tv;
        if (::setsockopt(m_handle, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0 ||
            ::getsockopt(m_handle, SOL_SOCKET, SO_RCVTIMEO, &tv, &length) != 0) {
            const int err = LastSocketError();
            Abandon();
            throw EHWinSocket_Client(QStringLiteral("connect fails: ") + SocketErrorText(err));
        }
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const QByteArray name = host.trimmed().toUtf8();
    if (name.isEmpty() || ::getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || !found) {
        Abandon();
        throw EHWinSocket_Client(QStringLiteral("gethostbyname"));
    }
    sockaddr_in address = *reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    ::freeaddrinfo(found);
    const int number = ResolvePort(port);
    if (number < 0 || number > 65535) {
        Abandon();
        throw EHWinSocket_Client(QStringLiteral("getservbyname"));
    }
    address.sin_port = htons(std::uint16_t(number));
    int rc;
    do {
        rc = ::connect(m_handle, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = LastSocketError();
        Abandon();
        throw EHWinSocket_Client(QStringLiteral("connect fails: ") + SocketErrorText(err));
    }
}

THWinSocketServerClass::THWinSocketServerClass(const QString &port, int backlog, bool nonBlocking,
                                               const QString &local)
{
    const int number = ResolvePort(port);
    if (number < 0 || number > 65535) {
        Abandon();
        throw EHWinSocket_Server(QStringLiteral("getservbyname"));
    }
    if (nonBlocking) {
        const int flags = ::fcntl(m_handle, F_GETFL);
        ::fcntl(m_handle, F_SETFL, flags | O_NONBLOCK);
    }
    // A listener that was just closed may leave its port in TIME_WAIT; it may be bound again.
    const int on = 1;
    ::setsockopt(m_handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(std::uint16_t(number));
    if ((!local.isEmpty() &&
         ::inet_pton(AF_INET, local.trimmed().toLatin1().constData(), &address.sin_addr) != 1) ||
        ::bind(m_handle, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        Abandon();
        throw EHWinSocket_Server(QStringLiteral("INVALID_SOCKET"));
    }
    ::listen(m_handle, backlog); // a failing listen is not reported; accept will fail instead
}
