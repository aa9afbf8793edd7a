#pragma once

// The system's thin layer over blocking IPv4 TCP sockets: a base socket with a client and a
// server variant, the exception family of their constructors and the table of readable socket
// error texts. Platform error numbers are mapped onto the socket error codes of the table, so
// that every error text reads the same on every platform.

#include <QString>

#include <cstdint>
#include <stdexcept>

/** Raised when a socket cannot be created. Carries its message text only. */
class EHWinSocket : public std::runtime_error
{
public:
    explicit EHWinSocket(const QString &message);
    /** The message as text. */
    QString Message() const { return QString::fromUtf8(what()); }
    /** The class name, as diagnostics show it. */
    virtual const char *ClassName() const { return "EHWinSocket"; }
};

#define DROVANA_SOCKET_EXCEPTION(Name)                                                             \
    class Name : public EHWinSocket                                                                \
    {                                                                                              \
    public:                                                                                        \
        using EHWinSocket::EHWinSocket;                                                            \
        const char *ClassName() const override { return #Name; }                                   \
    };
/** Raised by the client constructor. */
DROVANA_SOCKET_EXCEPTION(EHWinSocket_Client)
/** Raised by the server constructor. */
DROVANA_SOCKET_EXCEPTION(EHWinSocket_Server)
/** Raised by THWinSocketBaseClass::Accept. */
DROVANA_SOCKET_EXCEPTION(EHWinSocket_Accept)
/** Raised by THWinSocketBaseClass::Close. */
DROVANA_SOCKET_EXCEPTION(EHWinSocket_Close)
/** Raised when the platform's socket library cannot be started. */
DROVANA_SOCKET_EXCEPTION(EHWinSocket_WinSocket)
#undef DROVANA_SOCKET_EXCEPTION

/** One row of the socket error table: the error constant's name and its code. */
struct TSocketErrTabItem
{
    const char *Text;
    int Code;
};

/** The 51 rows of the socket error table, in their fixed order. */
const TSocketErrTabItem *SocketErrTab(int *count);

/** The text of the first table row with that code, else the code in decimal. */
QString SocketErrorText(int code);

/** The socket error code of a platform error number (errno); unknown numbers pass unchanged. */
int SocketErrorFromErrno(int err);

/** The socket error code of the calling thread's last failed socket call. */
int LastSocketError();

/** Process-wide start and stop of the socket library, counted atomically. */
void StartWinSock();
void StopWinSock();
/** The current start count (for tests). */
int WinSockStartCount();

/** A blocking IPv4 stream socket; the base of the client and server sockets. */
class THWinSocketBaseClass
{
public:
    /** Opens an IPv4 stream socket. Raises EHWinSocket ("INVALID_SOCKET: " and the error). */
    THWinSocketBaseClass();
    /** Wraps an accepted connection's handle. */
    static THWinSocketBaseClass *CreateFromHandle(int handle);
    virtual ~THWinSocketBaseClass();
    THWinSocketBaseClass(const THWinSocketBaseClass &) = delete;
    THWinSocketBaseClass &operator=(const THWinSocketBaseClass &) = delete;

    /** One receive call: bytes received, 0 at the peer's orderly close or without a socket,
     *  negative on error or time-out. */
    int Receive(void *buffer, int size);
    /** One send call: bytes taken, negative on error, 0 without a socket. No loop. */
    int Send(const void *buffer, int length);
    /** Shuts both directions down and drains what the peer still sends. */
    void Shutdown();
    /**
     * Shuts both directions down without reading: wakes a receive that blocks in another
     * thread, which then sees the end of the stream. The handle stays open.
     */
    void Interrupt();
    /** Lowers the use count; closes the handle when it reaches 0. */
    void Release();
    /** Marks the object as holding no socket, then closes the handle. Raises EHWinSocket_Close. */
    void Close();
    /** The local IPv4 address as "a.b.c.d"; "0.0.0.0" when it cannot be read. */
    QString LocalAddress() const;
    /** The local port; 0 when it cannot be read. */
    std::uint16_t LocalPort() const;
    /** Accepts one pending connection; nothing on a non-blocking socket without one. */
    THWinSocketBaseClass *Accept();
    /** Sets the receive and send time-outs in milliseconds (0: none); false on failure. */
    bool SetTimeouts(int receiveMs, int sendMs);
    /** Sends small writes at once instead of gathering them (TCP_NODELAY). */
    bool SetNoDelay();

    /** The platform handle; -1 when no socket is open. */
    int Handle() const { return m_handle; }
    bool IsOpen() const { return m_handle >= 0; }

protected:
    struct FromHandle
    {
    };
    THWinSocketBaseClass(FromHandle, int handle);
    /** Closes the socket quietly after a failed constructor step. */
    void Abandon();

    int m_handle = -1;
    int m_useCount = 0;
};

/** The client socket: resolves, connects and sets the receive time-out. */
class THWinSocketClientClass : public THWinSocketBaseClass
{
public:
    /**
     * Connects to host (name or dotted address) and port (number or service name). A time-out
     * of 0 or more sets the receive time-out in milliseconds. Raises EHWinSocket_Client.
     */
    THWinSocketClientClass(const QString &host, const QString &port, int timeout);
};

/** The listening socket: binds to all local addresses and listens. */
class THWinSocketServerClass : public THWinSocketBaseClass
{
public:
    /**
     * Port is a number or service name ("0": any free port). Binds to all local addresses, or
     * to the one dotted IPv4 address given. Raises EHWinSocket_Server.
     */
    THWinSocketServerClass(const QString &port, int backlog, bool nonBlocking,
                           const QString &address = QString());
};

/** The port of a number or service name text; -1 when it is neither. */
int ResolvePort(const QString &port);
