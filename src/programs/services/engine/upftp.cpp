/*
 * Runs an FTP session over one control socket, on which each command is sent and its reply read
 * before the next, and opens a separate data connection for every listing or file. The order is
 * Verbinden, Anmelden, any number of requests, Abmelden and Auflegen; most requests fail at once
 * without a login. LeseAntwort leaves size, system type and passive port in members, where the
 * methods that sent the command pick them up. Transfers pass through openDataConnection,
 * Uebertragung and SchliesseDaten, and the data error kept there decides in NaechsterVersuch how a
 * failed passive attempt is repeated.
 */
#include "upftp.h"

#include "servicenet.h"
#include "tu_hcomplib_text.h"
#include "upftp_dataerror.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <limits>

namespace {

/** The password sent for anonymous logins unless one is set. */
constexpr char DefaultAnonymousPassword[] = "drovana@example.org";
// Serves as read size, as receive buffer limit and as refill mark of an upload. An upload adds a
// chunk while fewer than 65536 bytes wait, so at most 65535 + 65536 = 131071 bytes are queued in
// the socket.
constexpr qint64 ChunkSize = 64 * 1024;
/** Attempts of a passive get or list. */
constexpr int PassiveAttempts = 3;
/** The longest reply line a server may send; RFC 959 lines are far shorter. */
constexpr qsizetype MaxReplyLine = 8 * 1024;
/** The longest line of a listing and the largest listing a server may send. */
constexpr qsizetype MaxListLine = 8 * 1024;
constexpr qsizetype MaxListing = 32 * 1024 * 1024;

QString Tr(const char *german)
{
    return TranslateText(german);
}

/** The same host, an IPv4 address also in its IPv6 form. */
bool SameHost(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::TolerantConversion);
}

} // namespace

THFtp::THFtp() : m_password(QString::fromLatin1(DefaultAnonymousPassword))
{
    m_trace.SetNameSuffix(QStringLiteral(" (ftp)"));
}

THFtp::~THFtp()
{
    // Cuts the data socket's signals while the object is still whole; an error raised during
    // member destruction would otherwise call DatenFehler on members already gone.
    SchliesseDaten();
}

// Both sockets and the listener wake the loop, so done is checked again as soon as something
// happens. done may do real work and not just test: LeseAntwort and Uebertragung read and write
// inside it.
bool THFtp::WaitUntil(const std::function<bool()> &done, int milliseconds)
{
    return WaitWithEvents(done, milliseconds, 20, [this](QEventLoop &loop) {
        for (QTcpSocket *s : {m_control.get(), m_data}) {
            if (!s)
                continue;
            WakeOnSocket(loop, s);
            // An upload needs this wake-up: its next chunk is written only after the socket's
            // buffer has drained below ChunkSize.
            QObject::connect(s, &QIODevice::bytesWritten, &loop, &QEventLoop::quit);
        }
        if (m_listener)
            QObject::connect(m_listener.get(), &QTcpServer::newConnection, &loop,
                             &QEventLoop::quit);
    });
}

// The handler is called directly, in the middle of the running request, so the request goes on
// only when it returns.
void THFtp::MeldeInfo(quint8 status, const QString &message, const QString &sub)
{
    if (!m_onInfo)
        return;
    THFtpInfo info;
    info.Status = status;
    info.Meldung = message;
    info.Untermeldung = sub;
    m_onInfo(info);
}

void THFtp::Melde(const QString &reason)
{
    m_trace.TraceText(QStringLiteral("{%1}").arg(reason), false);
    MeldeInfo(FtpEvent::ServerMessage, Tr("Meldung vom Ftp-Server"), reason);
}

void THFtp::reportProgress(quint8 status, bool withCounts)
{
    if (!m_onInfo)
        return;
    THFtpInfo info;
    info.Status = status;
    info.AnzBytes = static_cast<qint32>(m_counters.Bytes());
    if (withCounts) {
        info.AnzSaetze = m_counters.Records();
        for (int k = 0; k < FtpCounters::MaxPatterns; ++k)
            info.AnzPattern[size_t(k)] = m_counters.PatternCount(k);
        // m_fileSize is -1 while no size is known; the handler then gets 0.
        info.AnzGesamtBytes = static_cast<qint32>(std::max<qint64>(m_fileSize, 0));
    }
    m_onInfo(info);
}

// Returns true without touching an existing connection. Otherwise a new socket and an empty reply
// buffer make sure that no reply of an earlier session is read as one of this session. The
// server's greeting is left unread for Anmelden.
bool THFtp::Verbinden()
{
    if (m_connected)
        return true;
    MeldeInfo(FtpEvent::Connect, Tr("Verbindung mit Ftp-Server '%1'").arg(m_address),
              Tr("verbinden"));
    m_control = std::make_unique<QTcpSocket>();
    m_controlBuffer.clear();
    // The only place where the mark of a broken bound is taken back: after one, NaechsterVersuch
    // refuses further attempts until a new connection is made.
    m_verstoss = false;
    m_loggedIn = false;
    const quint16 port = ResolveServicePort(m_port);
    if (port == 0)
        return false;
    if (IsDottedIPv4(m_address))
        m_control->connectToHost(QHostAddress(m_address), port);
    else
        m_control->connectToHost(m_address, port);
    QTcpSocket *control = m_control.get();
    // A failed attempt falls back to UnconnectedState and ends the wait early. The test does not
    // hold too soon, since connectToHost has already left that state.
    WaitUntil(
        [control] {
            return control->state() == QAbstractSocket::ConnectedState ||
                   control->state() == QAbstractSocket::UnconnectedState;
        },
        m_timing.ConnectMs);
    m_connected = control->state() == QAbstractSocket::ConnectedState;
    if (m_connected)
        MeldeInfo(FtpEvent::Connect, Tr("Verbindung mit Ftp-Server '%1'").arg(m_address),
                  Tr("verbunden"));
    return m_connected;
}

void THFtp::SendeBefehl(const QString &line, bool secret)
{
    const QByteArray bytes = line.toLatin1() + "\r\n";
    m_control->write(bytes);
    // A password never reaches the trace.
    m_trace.Trace(secret ? QByteArray("PASS ************\r\n") : bytes, false, true);
}

// Returns the final line's code. Ok stays false when the first line does not come in time, the
// connection ends or the line is too long. What arrives beyond the returned line stays in
// m_controlBuffer for the next call, so replies that come in one packet are not lost.
THFtp::Reply THFtp::LeseAntwort()
{
    Reply reply;
    QTcpSocket *control = m_control.get();
    if (!control)
        return reply;
    int wait = m_timing.FirstReplyLineMs;
    for (;;) {
        QByteArray line;
        bool tooLong = false;
        const bool got = WaitUntil(
            [&] {
                if (control->bytesAvailable() > 0) {
                    const QByteArray piece = control->readAll();
                    m_trace.Trace(piece, true, true);
                    m_controlBuffer += piece;
                }
                // A line ends at LF; CR is dropped and empty lines are skipped.
                for (qsizetype lf = m_controlBuffer.indexOf('\n'); lf >= 0;
                     lf = m_controlBuffer.indexOf('\n')) {
                    line = m_controlBuffer.left(lf);
                    m_controlBuffer.remove(0, lf + 1);
                    line.replace("\r", "");
                    if (line.size() > MaxReplyLine) {
                        tooLong = true;
                        return true;
                    }
                    if (!line.isEmpty())
                        return true;
                }
                // A server that never ends its line is not waited for until the time limit.
                if (m_controlBuffer.size() > MaxReplyLine) {
                    tooLong = true;
                    return true;
                }
                // Tested after the buffer has been searched, so a reply that the server sends just
                // before closing is still returned.
                return control->state() != QAbstractSocket::ConnectedState;
            },
            wait);
        if (tooLong) {
            // The connection is of no further use: what follows cannot be told from the rest
            // of the overlong line.
            m_controlBuffer.clear();
            Melde(Tr("Die Antwortzeile des Ftp-Servers ist länger als %1 Zeichen; die Verbindung "
                     "wird getrennt")
                      .arg(MaxReplyLine));
            control->abort();
            return reply;
        }
        if (!got || line.isEmpty())
            return reply;
        const QString text = QString::fromLatin1(line);
        const FtpReplyLine parsed = ZerlegeAntwort(text);
        reply.Ok = true;
        reply.Code = parsed.Code;
        // Codes listed without action are ordinary answers; 550, for instance, is what a server
        // may say to SIZE for a file that is not there. Codes not listed go to the info handler as
        // a server message, and the caller still gets them in the reply.
        switch (parsed.Code) {
        case 150:
        case 200:
        case 220:
        case 226:
        case 230:
        case 257:
        case 331:
        case 550:
            break;
        // This is how Size gets its result: "213 1048576" sets m_fileSize to 1048576, and a text
        // that is no number sets 0.
        case 213: {
            bool ok = false;
            m_fileSize = parsed.Text.toLongLong(&ok);
            if (!ok)
                m_fileSize = 0;
            break;
        }
        case 215:
            m_systemType = parsed.Text;
            break;
        case 227:
            ParsePassiveReply(parsed.Text, &m_passiveHost, &m_passivePort);
            break;
        default:
            MeldeInfo(FtpEvent::ServerMessage, Tr("Meldung vom Ftp-Server"), text);
            break;
        }
        // A hyphen after the code announces more lines: "230-Welcome" is read on, "230 Logged in"
        // ends the reply.
        if (!parsed.Text.startsWith(u'-'))
            return reply;
        // Follow-up lines have their own time limit. If they fail to come, the reply keeps Ok and
        // the code of the last line read.
        wait = m_timing.NextReplyLineMs;
    }
}

// One command, one reply: sending a second command before the first reply is read would shift all
// later replies by one. Without a connection a default Reply comes back and nothing is sent.
THFtp::Reply THFtp::Befehl(const QString &line)
{
    if (!m_control || m_control->state() != QAbstractSocket::ConnectedState)
        return {};
    SendeBefehl(line);
    return LeseAntwort();
}

// Must follow Verbinden directly and run once per connection, because it first waits for the
// greeting, which a server sends only once.
bool THFtp::Anmelden()
{
    if (!m_connected)
        return false;
    m_loggedIn = false;
    // A new session starts in the server's login directory, so the remembered one no longer holds.
    // NaechsterVersuch copies it before it gets here.
    m_serverDir.clear();
    m_systemType.clear();
    MeldeInfo(FtpEvent::Login, Tr("Anmelden"), Tr("hole Begrüßungstext"));
    Reply reply = LeseAntwort();
    if (!reply.Ok)
        return false;
    MeldeInfo(FtpEvent::Login, Tr("Anmelden"), Tr("sende Benutzer"));
    reply = Befehl(QStringLiteral("USER %1").arg(m_user));
    if (!reply.Ok)
        return false;
    // A server that needs no password answers USER with 230, and PASS is then left out.
    if (reply.Code == 331) {
        MeldeInfo(FtpEvent::Login, Tr("Anmelden"), Tr("sende Passwort"));
        SendeBefehl(QStringLiteral("PASS %1").arg(m_password), true);
        reply = LeseAntwort();
        if (!reply.Ok)
            return false;
    }
    m_loggedIn = reply.Code == 200 || reply.Code == 215 || reply.Code == 230;
    return m_loggedIn;
}

// Being logged out already counts as success. If QUIT gets no reply, m_loggedIn stays set until
// Auflegen clears it.
bool THFtp::Abmelden()
{
    if (!m_connected || !m_loggedIn)
        return true;
    MeldeInfo(FtpEvent::Logout, Tr("Abmelden"), QString());
    const Reply reply = Befehl(QStringLiteral("QUIT"));
    if (!reply.Ok)
        return false;
    m_loggedIn = reply.Code != 221;
    return reply.Code == 221;
}

void THFtp::Auflegen()
{
    if (!m_connected)
        return;
    SchliesseDaten();
    QTcpSocket *control = m_control.get();
    control->disconnectFromHost();
    WaitUntil([control] { return control->state() == QAbstractSocket::UnconnectedState; },
              m_timing.ConnectMs);
    // Forces the socket shut if the orderly close did not finish within the time limit; after an
    // orderly close it changes nothing.
    control->abort();
    m_trace.Finish();
    m_connected = m_loggedIn = false;
}

bool THFtp::SendeNoop()
{
    return m_loggedIn && Befehl(QStringLiteral("NOOP")).Code == 200;
}

QString THFtp::LocalPath(const QString &name) const
{
    // Only the base name of a server name becomes a local file: no folder of the server's
    // choosing, neither "/" nor "\" nor "..".
    QString base = name;
    // Both separators count, whatever the server's system: "..\conf\a.txt" becomes "../conf/a.txt"
    // and then "a.txt". A name ending in a separator leaves an empty base and is refused below.
    base.replace(u'\\', u'/');
    base = base.section(u'/', -1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return {};
    return QDir(m_localDir).filePath(base);
}

// Searches from the end, so of several names that differ only in case the last one is found. The
// index holds until HolListe fills the list again.
int THFtp::DateiListeIndexOf(const QString &name) const
{
    for (int k = int(m_list.size()) - 1; k >= 0; --k) {
        if (m_list[k].Name.compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

// Finds the size either in a complete fresh listing or with SIZE. The listing way opens and closes
// a data connection of its own and counts its bytes in m_counters, so callers must ask for the
// size before they set up their own transfer.
bool THFtp::Size(const QString &name, qint64 *size)
{
    if (m_sizeFromListing) {
        QByteArray text;
        if (!fetchListText(&text, false))
            return false;
        for (const THFtpListeElem &entry : ParseListing(text, m_listFormat)) {
            if (entry.Name.compare(name, Qt::CaseInsensitive) == 0) {
                *size = m_fileSize = entry.Size;
                return true;
            }
        }
        return false;
    }
    // The size a server names can depend on the transfer type, since line ends may be converted in
    // text mode; binary type gives the count of bytes that RETR will send.
    if (!Befehl(QStringLiteral("TYPE I")).Ok)
        return false;
    if (Befehl(QStringLiteral("SIZE %1").arg(name)).Code != 213)
        return false;
    *size = m_fileSize;
    return true;
}

qint64 THFtp::DateiGroesse(const QString &name)
{
    qint64 size = -1;
    if (!m_loggedIn || !Size(name, &size))
        return -1;
    return size;
}

// In passive mode true means the data connection stands. In active mode it means only that the
// server has answered PORT; the server connects after the transfer command, and Uebertragung waits
// for that.
bool THFtp::openDataConnection(quint8 event)
{
    SchliesseDaten();
    m_dataClosed = m_dataError = false;
    m_dataErrorCode = 0;
    // Kept for DatenFehler, which classifies errors differently for sending and receiving.
    m_dataSending = event == FtpEvent::Put;
    const QString message = event == FtpEvent::List ? Tr("Hole Dateiliste") : QString();
    if (!m_passive) {
        m_listener = std::make_unique<QTcpServer>();
        QObject::connect(m_listener.get(), &QTcpServer::acceptError,
                         [this](QAbstractSocket::SocketError error) {
                             const FtpDataError e{true, FtpDataErrorKind::Accept,
                                                  error == QAbstractSocket::SocketResourceError
                                                      ? 10024u   // WSAEMFILE
                                                      : 10050u}; // WSAENETDOWN
                             m_trace.TraceText(FtpDataErrorText(e), false);
                             m_dataError = true;
                             m_dataErrorCode = e.Code;
                         });
        // Listening on the control connection's own local address offers the server the interface
        // it is already talking to; port 0 lets the system choose a free one.
        const QHostAddress local = m_control->localAddress();
        if (!m_listener->listen(local, 0))
            return false;
        MeldeInfo(event, message, Tr("setze Portparameter"));
        const quint32 ip = local.toIPv4Address();
        const quint16 port = m_listener->serverPort();
        // PORT carries the address as four bytes and the port as two: port 50010 is sent as
        // 195,90, because 195 * 256 + 90 = 50010.
        return Befehl(QStringLiteral("PORT %1,%2,%3,%4,%5,%6")
                          .arg(ip >> 24)
                          .arg((ip >> 16) & 0xFF)
                          .arg((ip >> 8) & 0xFF)
                          .arg(ip & 0xFF)
                          .arg(port / 256)
                          .arg(port % 256))
            .Ok;
    }
    MeldeInfo(event, message, Tr("Passiv setzen"));
    // Cleared so that a 227 reply without a readable port is noticed and the port of an earlier
    // transfer is not used again.
    m_passivePort = 0;
    if (Befehl(QStringLiteral("PASV")).Code != 227 || m_passivePort == 0)
        return false;
    MeldeInfo(event, message, Tr("Übertragungsweg öffnen"));
    // The data go to the control connection's peer: the address inside the reply may be a
    // private one behind a router, or another host altogether.
    m_passiveData = std::make_unique<QTcpSocket>();
    m_data = m_passiveData.get();
    // Hooked before connecting, so that a failure of the connect itself is recorded too.
    HookData();
    m_data->connectToHost(m_control->peerAddress(), m_passivePort);
    return WarteDatenVerbindung();
}

bool THFtp::WarteDatenVerbindung()
{
    WaitUntil(
        [this] {
            // The first connection from the server is taken and the loop then stops; m_data must
            // be empty for another to be accepted.
            while (!m_data && m_listener && m_listener->hasPendingConnections()) {
                QTcpSocket *incoming = m_listener->nextPendingConnection();
                // Only the server itself may open the data connection: a connection from any
                // other address is closed before a byte of it is read.
                if (!SameHost(incoming->peerAddress(), m_control->peerAddress())) {
                    Melde(Tr("Datenverbindung von %1 abgewiesen: der Ftp-Server ist %2")
                              .arg(incoming->peerAddress().toString(),
                                   m_control->peerAddress().toString()));
                    incoming->abort();
                    incoming->deleteLater();
                    continue;
                }
                m_data = incoming;
                HookData();
            }
            // UnconnectedState also ends the wait, so a refused connection is reported at once and
            // not after DataMs.
            return m_data && (m_data->state() == QAbstractSocket::ConnectedState ||
                              m_data->state() == QAbstractSocket::UnconnectedState);
        },
        m_timing.DataMs);
    const bool connected = m_data && m_data->state() == QAbstractSocket::ConnectedState;
    // Taken as soon as the connection stands, because DatenFehler reads a value of 0 or more as
    // "was connected" and asks through it whether the connection was reset. SchliesseDaten
    // releases it.
    if (connected && m_heldData < 0)
        m_heldData = HoldSocket(m_data->socketDescriptor());
    return connected;
}

void THFtp::HookData()
{
    QObject::connect(m_data, &QAbstractSocket::errorOccurred,
                     [this](QAbstractSocket::SocketError error) { DatenFehler(int(error)); });
}

// Notes the error in m_dataError and m_dataErrorCode, which end the transfer in Uebertragung and
// steer NaechsterVersuch. Errors that the classification does not count, such as a normal end,
// leave no mark.
void THFtp::DatenFehler(int socketError)
{
    const bool connected = m_heldData >= 0;
    const FtpDataError e = ClassifyFtpDataError(socketError, connected, m_dataSending,
                                                connected && HeldSocketWasReset(m_heldData));
    if (!e.IsError)
        return;
    // Into the current trace block; the error is kept, not raised.
    m_trace.TraceText(FtpDataErrorText(e), false);
    m_dataError = true;
    m_dataErrorCode = e.Code;
}

// Leaves m_dataError and its code standing, because NaechsterVersuch reads them after the
// connection is closed. Callers may repeat the call when nothing is open.
void THFtp::SchliesseDaten()
{
    if (m_data) {
        // Signals go first: abort could otherwise report an error and mark a finished transfer as
        // broken.
        m_data->disconnect();
        m_data->abort();
    }
    ReleaseSocket(m_heldData);
    // m_data owns nothing. It points to m_passiveData or to a socket that belongs to m_listener,
    // and both are destroyed next.
    m_data = nullptr;
    m_passiveData.reset();
    m_listener.reset();
}

// Moves the data of one transfer, closes the data connection and then reads the closing reply. The
// caller must already have the 125 or 150 reply to its command. expected limits downloads only;
// listings and uploads pass -1.
bool THFtp::Uebertragung(Transfer kind, quint8 event, const QString &message, QIODevice *file,
                         qint64 expected)
{
    if (!m_data && !WarteDatenVerbindung()) {
        SchliesseDaten();
        return false;
    }
    QTcpSocket *data = m_data;
    // What waits unread in the socket stays small; the rest waits in the system's buffers.
    data->setReadBufferSize(ChunkSize);
    qsizetype listLineStart = m_listText.size();
    const bool withCounts = kind != Transfer::List;
    const quint8 progressEvent = kind == Transfer::Put ? FtpEvent::Put : FtpEvent::Get;
    bool fileDone = false;
    qint64 reported = -1;
    QDeadlineTimer silence(m_timing.DataMs);
    bool failed = false;
    // Called by WaitUntil at each wake-up: it moves what can be moved now and returns true when
    // the transfer is over, for good or bad.
    const auto pump = [&] {
        if (kind == Transfer::Put) {
            // Keeps a little in the socket's buffer; at the end of the file the sending side
            // closes the data connection, which ends the transfer.
            while (!fileDone && data->bytesToWrite() < ChunkSize) {
                const QByteArray chunk = file->read(ChunkSize);
                if (chunk.isEmpty()) {
                    fileDone = true;
                    data->disconnectFromHost();
                    break;
                }
                data->write(chunk);
                m_trace.Trace(chunk, false, false);
                m_counters.Add(chunk);
            }
        } else {
            while (!failed && data->bytesAvailable() > 0) {
                const QByteArray piece = data->read(ChunkSize);
                // Checked before writing: with 100 bytes expected and 90 received, a piece of 20
                // would make 110, so the whole piece is refused.
                if (kind == Transfer::Get && m_counters.Bytes() + piece.size() > expected) {
                    // Not a byte beyond the announced size is written.
                    Melde(Tr("Der Ftp-Server sendet mehr als die angekündigten %1 Bytes; die Datei "
                             "wird verworfen")
                              .arg(expected));
                    failed = m_verstoss = true;
                    return true;
                }
                if (kind == Transfer::List && m_listText.size() + piece.size() > MaxListing) {
                    Melde(Tr("Die Dateiliste des Ftp-Servers ist größer als %1 Bytes")
                              .arg(MaxListing));
                    failed = m_verstoss = true;
                    return true;
                }
                m_counters.Add(piece);
                if (kind == Transfer::Get) {
                    m_trace.Trace(piece, true, false);
                    // A short write, such as on a full disk, ends the attempt without setting
                    // m_verstoss, so the passive mode may try again.
                    if (file->write(piece) != piece.size())
                        failed = true;
                } else {
                    m_trace.Trace(piece, true, true);
                    // Finds where the unfinished last line starts. With 100 bytes held and a piece
                    // of 50 whose last line end is at index 29, that is 100 + 29 + 1 = 130, so 20
                    // bytes are open and are measured against MaxListLine.
                    const qsizetype end =
                        std::max(piece.lastIndexOf('\n'), piece.lastIndexOf('\r'));
                    if (end >= 0)
                        listLineStart = m_listText.size() + end + 1;
                    m_listText += piece;
                    if (m_listText.size() - listLineStart > MaxListLine) {
                        Melde(Tr("Eine Zeile der Dateiliste des Ftp-Servers ist länger als %1 "
                                 "Zeichen")
                                  .arg(MaxListLine));
                        failed = m_verstoss = true;
                        return true;
                    }
                }
            }
        }
        // Only progress restarts the silence limit. reported starts at -1, so the first pass
        // reports even with 0 bytes. For an upload, bytes count when they are queued in the
        // socket.
        if (m_counters.Bytes() != reported) {
            reported = m_counters.Bytes();
            reportProgress(progressEvent, withCounts);
            silence.setRemainingTime(m_timing.DataMs);
        }
        // A closed connection ends the transfer only when its last bytes have been read; those
        // that arrived just before the close would be lost otherwise.
        return failed || silence.hasExpired() || m_dataError ||
               (data->state() == QAbstractSocket::UnconnectedState && data->bytesAvailable() == 0);
    };
    // The wait itself has practically no limit, so a large file may take as long as it needs while
    // bytes keep moving; a stall ends it through the silence timer.
    WaitUntil(pump, std::numeric_limits<int>::max());
    // Catches an error the socket holds but that has not been recorded. RemoteHostClosedError is
    // how a server normally ends a download, and UnknownSocketError is Qt's value for a socket
    // without an error.
    if (!m_dataError && data->error() != QAbstractSocket::RemoteHostClosedError &&
        data->error() != QAbstractSocket::UnknownSocketError)
        DatenFehler(int(data->error()));
    const bool broken = failed || silence.hasExpired() || m_dataError;
    reportProgress(progressEvent, withCounts);
    SchliesseDaten();
    if (broken) {
        // A server that broke a bound is not talked to any further: its replies to the cut
        // transfer would be read as those of the next commands.
        if (m_verstoss && m_control)
            m_control->abort();
        return false;
    }
    // The data connection's end alone does not prove success; the server confirms it with 226 on
    // the control connection.
    if (LeseAntwort().Code != 226)
        return false;
    MeldeInfo(event, message, Tr("Transfer beendet"));
    return true;
}

// Decides whether another attempt makes sense: no after a broken bound, yes on the same session
// after an ordinary failure, and yes on a new session after an aborted data connection if login
// and directory can be restored.
bool THFtp::NaechsterVersuch()
{
    if (m_verstoss)
        return false;
    if (!m_dataError || m_dataErrorCode != FtpConnectionAborted)
        return true;
    // The server or a router in between dropped the data connection: log in anew, back into
    // the directory the client was in, before the next attempt.
    const QString directory = m_serverDir;
    // The results do not matter here: the session may already be dead, and Auflegen resets the
    // state in either case.
    Abmelden();
    Auflegen();
    if (!Verbinden() || !Anmelden())
        return false;
    return directory.isEmpty() || WechselVerzeichnis(directory);
}

bool THFtp::fetchListText(QByteArray *text, bool withEvents)
{
    const int attempts = m_passive ? PassiveAttempts : 1;
    // With three attempts, NaechsterVersuch runs after the first and second failure but not after
    // the third, so no new login is made for nothing.
    for (int attempt = 1;; ++attempt) {
        if (fetchListAttempt(text, withEvents))
            return true;
        if (attempt == attempts || !NaechsterVersuch())
            return false;
    }
}

bool THFtp::fetchListAttempt(QByteArray *text, bool withEvents)
{
    m_dataError = false;
    m_dataErrorCode = 0;
    m_listText.clear();
    if (!openDataConnection(FtpEvent::List))
        return false;
    if (!Befehl(QStringLiteral("TYPE A")).Ok)
        return false;
    // Size passes false here, which leaves out this event when the listing only serves to find a
    // size.
    if (withEvents)
        MeldeInfo(FtpEvent::List, Tr("Hole Dateiliste"), Tr("sende Dateianforderung"));
    const int code = Befehl(QStringLiteral("LIST")).Code;
    // 125 says the data connection is already open, 150 that it is about to be; any other answer
    // means no data will come.
    if (code != 125 && code != 150) {
        SchliesseDaten();
        return false;
    }
    if (!Uebertragung(Transfer::List, FtpEvent::List, Tr("Hole Dateiliste"), nullptr, -1))
        return false;
    *text = m_listText;
    return true;
}

// The server is asked for its system only while no list format is set. The old list is dropped
// before the fetch, so after a failure it is empty and not out of date.
bool THFtp::HolListe()
{
    if (!m_loggedIn)
        return false;
    if (m_listFormat.isEmpty() && Befehl(QStringLiteral("SYST")).Code == 215)
        m_listFormat = ListFormatForSystem(m_systemType);
    m_list.clear();
    QByteArray text;
    if (!fetchListText(&text, true))
        return false;
    m_list = ParseListing(text, m_listFormat);
    return true;
}

bool THFtp::HolDatei(const QString &name)
{
    const QString path = LocalPath(name);
    if (!m_loggedIn || path.isEmpty())
        return false;
    const int attempts = m_passive ? PassiveAttempts : 1;
    for (int attempt = 1;; ++attempt) {
        if (HolDateiVersuch(name, path))
            return true;
        if (attempt == attempts || !NaechsterVersuch())
            return false;
    }
}

bool THFtp::HolDateiVersuch(const QString &name, const QString &path)
{
    const QString message = Tr("Datei '%1' holen").arg(name);
    m_dataError = false;
    m_dataErrorCode = 0;
    m_fileSize = -1;
    m_counters.Reset();
    MeldeInfo(FtpEvent::Get, message, Tr("hole Dateigröße"));
    qint64 size = -1;
    // Asked before the data connection is opened, because Size may need a data connection for a
    // listing and would close this one.
    if (!Size(name, &size))
        return false;
    MeldeInfo(FtpEvent::Get, message, Tr("Dateigröße %1").arg(size));
    // Needed a second time: a listing fetched by Size has added its bytes, which would spoil the
    // limit and the final comparison with the file's size.
    m_counters.Reset();
    if (!openDataConnection(FtpEvent::Get))
        return false;
    // The bytes go to a file without a name in the folder, which takes the file's name only
    // when it is whole: a broken transfer, or an end of the program in the middle, leaves
    // nothing half-written under the name.
    QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SchliesseDaten();
        return false;
    }
    bool ok = Befehl(QStringLiteral("TYPE I")).Ok;
    if (ok) {
        MeldeInfo(FtpEvent::Get, message, Tr("sende Dateianforderung"));
        const int code = Befehl(QStringLiteral("RETR %1").arg(name)).Code;
        ok = (code == 125 || code == 150) &&
             Uebertragung(Transfer::Get, FtpEvent::Get, message, &file, size);
    }
    SchliesseDaten();
    // Only a file of the size the server named counts as fetched; a partial one is dropped.
    if (ok && m_counters.Bytes() != size) {
        Melde(Tr("Die Übertragung endete nach %1 von %2 Bytes").arg(m_counters.Bytes()).arg(size));
        ok = false;
    }
    if (!ok) {
        // After cancelWriting, commit discards the temporary file and does not give it the final
        // name.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

// The server gets name as given, while the local file is its base name in the local folder:
// "pub/a.txt" reads "a.txt" there. Unlike a download, an upload is tried once.
bool THFtp::SendeDatei(const QString &name, bool overwrite)
{
    const QString path = LocalPath(name);
    if (!m_loggedIn || path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QString message = Tr("Datei '%1' senden").arg(name);
    m_fileSize = -1;
    m_counters.Reset();
    if (!overwrite) {
        MeldeInfo(FtpEvent::Put, message, Tr("hole Dateigröße"));
        qint64 size = -1;
        // Any size the server can name means that the file exists; a Size that fails lets the
        // upload go on.
        if (Size(name, &size)) {
            MeldeInfo(FtpEvent::Put, message, Tr("Datei bereits vorhanden"));
            return false;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Set after the check above, which also uses m_fileSize, so that progress reports show the
    // local file's size as the total.
    m_fileSize = file.size();
    if (!openDataConnection(FtpEvent::Put))
        return false;
    bool ok = Befehl(QStringLiteral("TYPE I")).Ok;
    if (ok) {
        MeldeInfo(FtpEvent::Put, message, Tr("sende Dateitransfer"));
        const int code = Befehl(QStringLiteral("STOR %1").arg(name)).Code;
        ok = (code == 125 || code == 150) &&
             Uebertragung(Transfer::Put, FtpEvent::Put, message, &file, -1);
    }
    SchliesseDaten();
    return ok;
}

bool THFtp::WechselVerzeichnis(const QString &directory)
{
    if (!m_loggedIn || Befehl(QStringLiteral("CWD %1").arg(directory)).Code != 250)
        return false;
    // Remembered only after a 250, since NaechsterVersuch changes to this directory after a new
    // login.
    m_serverDir = directory;
    return true;
}

bool THFtp::LoeschVerzeichnis(const QString &directory)
{
    return m_loggedIn && Befehl(QStringLiteral("RMD %1").arg(directory)).Code == 250;
}

bool THFtp::ErstellVerzeichnis(const QString &directory)
{
    if (!m_loggedIn)
        return false;
    const int code = Befehl(QStringLiteral("MKD %1").arg(directory)).Code;
    // 550 also counts as success, so a directory that already exists does not stop the caller.
    return code == 257 || code == 550;
}

bool THFtp::LoeschDatei(const QString &name)
{
    if (!m_loggedIn)
        return false;
    const int code = Befehl(QStringLiteral("DELE %1").arg(name)).Code;
    return code == 250 || code == 200;
}

bool THFtp::UmbenennDatei(const QString &oldName, const QString &newName)
{
    // Renaming takes two commands in direct succession: 350 says the server has the old name and
    // waits for RNTO, so nothing may be sent in between.
    if (!m_loggedIn || Befehl(QStringLiteral("RNFR %1").arg(oldName)).Code != 350)
        return false;
    const int code = Befehl(QStringLiteral("RNTO %1").arg(newName)).Code;
    return code == 250 || code == 200;
}
