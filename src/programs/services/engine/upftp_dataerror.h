#pragma once

// How the FTP client takes the errors of its data connections: the kind and the Windows error
// code that the trace shows and the reconnect rule looks at.

#include <QString>

/** Kinds of a data connection's error, as the trace names them. */
enum class FtpDataErrorKind { General, Send, Receive, Connect, Disconnect, Accept, Unknown };

/** The Windows code of a connection aborted under way: the one the client reconnects after. */
inline constexpr quint32 FtpConnectionAborted = 10053;

struct FtpDataError
{
    bool IsError = false; ///< false for the orderly end of the data connection
    FtpDataErrorKind Kind = FtpDataErrorKind::General;
    quint32 Code = 0;
};

/**
 * Takes a socket error of a data connection (QAbstractSocket::SocketError): connected says
 * whether the link stood, sending whether data went out on it, reset whether the link ended by a
 * reset or abort rather than by the peer's orderly close (which is no error).
 */
FtpDataError ClassifyFtpDataError(int socketError, bool connected, bool sending, bool reset);
/** "{eeReceive:00002745}" and the like. */
QString FtpDataErrorText(const FtpDataError &error);

/** A second descriptor of a connected socket, to learn later how it ended; -1 when none. */
int HoldSocket(qintptr descriptor);
/** True when the held socket ended by a reset or abort; false for an orderly end or none. */
bool HeldSocketWasReset(int held);
void ReleaseSocket(int &held);
