#pragma once

#include "upftp_parse.h"
#include "uptrace.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QFile;
class QIODevice;
class QTcpServer;
class QTcpSocket;

/** Progress of the FTP client, handed to its event. */
struct THFtpInfo
{
    quint8 Status = 0;
    QString Meldung;
    QString Untermeldung;
    qint32 AnzBytes = 0;
    qint32 AnzSaetze = 0;
    std::array<qint32, FtpCounters::MaxPatterns> AnzPattern{};
    qint32 AnzGesamtBytes = 0;
};

/** Event codes of THFtpInfo. */
namespace FtpEvent {
inline constexpr quint8 Connect = 1;
inline constexpr quint8 Login = 3;
inline constexpr quint8 Logout = 4;
inline constexpr quint8 Put = 5;
inline constexpr quint8 Get = 6;
inline constexpr quint8 List = 7;
inline constexpr quint8 ServerMessage = 8;
} // namespace FtpEvent

/**
 * FTP client (RFC 959) of the FTP service: the control connection, active (PORT) and passive
 * (PASV) data connections, listings read by a column format, gets and puts of files in a local
 * folder, counters and progress events. Waits let the thread's events run.
 */
class THFtp final
{
public:
    /** Time limits in milliseconds; the defaults are the protocol's. */
    struct Timing
    {
        int ConnectMs = 20000;
        int FirstReplyLineMs = 30000;
        int NextReplyLineMs = 1000;
        int DataMs = 10000;
    };

    THFtp();
    ~THFtp();
    THFtp(const THFtp &) = delete;
    THFtp &operator=(const THFtp &) = delete;

    bool Verbinden();
    bool Anmelden();
    bool Abmelden();
    void Auflegen();
    bool SendeNoop();
    bool HolListe();
    /** Fetches a server file into the local folder, under its base name. */
    bool HolDatei(const QString &name);
    /** Sends the local folder's file of that base name. */
    bool SendeDatei(const QString &name, bool overwrite);
    qint64 DateiGroesse(const QString &name);
    bool WechselVerzeichnis(const QString &directory);
    bool LoeschVerzeichnis(const QString &directory);
    bool ErstellVerzeichnis(const QString &directory);
    bool LoeschDatei(const QString &name);
    bool UmbenennDatei(const QString &oldName, const QString &newName);

    const QList<THFtpListeElem> &DateiListe() const { return m_list; }
    int DateiListeIndexOf(const QString &name) const;
    FtpCounters &Counters() { return m_counters; }

    // Settings.
    QString Benutzer() const { return m_user; }
    void SetBenutzer(const QString &user) { m_user = user; }
    QString Passwort() const { return m_password; }
    void SetPasswort(const QString &password) { m_password = password; }
    QString Adresse() const { return m_address; }
    void SetAdresse(const QString &address) { m_address = address; }
    QString Port() const { return m_port; }
    void SetPort(const QString &port) { m_port = port; }
    bool Passiv() const { return m_passive; }
    void SetPassiv(bool passive) { m_passive = passive; }
    QString Pfad() const { return m_localDir; }
    void SetPfad(const QString &dir) { m_localDir = dir; }
    bool GroesseUeberListe() const { return m_sizeFromListing; }
    void SetGroesseUeberListe(bool on) { m_sizeFromListing = on; }
    QString FormatListe() const { return m_listFormat; }
    void SetFormatListe(const QString &format) { m_listFormat = format; }
    bool GetTraceEin() const { return m_trace.Enabled(); }
    void SetTraceEin(bool on) { m_trace.SetEnabled(on); }
    QString GetTraceDatei() const { return m_trace.FileName(); }
    void SetTraceDatei(const QString &file) { m_trace.SetFileName(file); }

    bool IsConnected() const { return m_connected; }
    bool IsLoggedIn() const { return m_loggedIn; }
    void SetTiming(const Timing &timing) { m_timing = timing; }
    void SetInfoHandler(std::function<void(const THFtpInfo &)> handler)
    {
        m_onInfo = std::move(handler);
    }

    /** The local path of a server name: its base name in the local folder; empty when none. */
    QString LocalPath(const QString &name) const;

private:
    struct Reply
    {
        bool Ok = false;
        int Code = -1;
    };
    enum class Transfer { Get, Put, List };

    void MeldeInfo(quint8 status, const QString &message, const QString &sub);
    void reportProgress(quint8 status, bool withCounts);
    void SendeBefehl(const QString &line, bool secret = false);
    Reply LeseAntwort();
    Reply Befehl(const QString &line);
    bool Size(const QString &name, qint64 *size);
    /** Opens the data connection (PORT or PASV) before the data command. */
    bool openDataConnection(quint8 event);
    bool WarteDatenVerbindung();
    /** The data transfer; a get stops at the first byte beyond `expected`. */
    bool Uebertragung(Transfer kind, quint8 event, const QString &message, QIODevice *file,
                      qint64 expected);
    /** Why an operation fails, to the trace and as event 8 to the client. */
    void Melde(const QString &reason);
    void SchliesseDaten();
    /** Watches the data socket's errors once it is there. */
    void HookData();
    void DatenFehler(int socketError);
    bool fetchListText(QByteArray *text, bool withEvents);
    bool fetchListAttempt(QByteArray *text, bool withEvents);
    bool HolDateiVersuch(const QString &name, const QString &path);
    /** After a passive attempt failed: whether another one follows (reconnected if need be). */
    bool NaechsterVersuch();
    bool WaitUntil(const std::function<bool()> &done, int milliseconds);

    QString m_user = QStringLiteral("anonymous");
    QString m_password;
    QString m_address = QStringLiteral("127.0.0.1");
    QString m_port = QStringLiteral("21");
    bool m_passive = false;
    QString m_localDir;
    bool m_sizeFromListing = false;
    QString m_listFormat;
    THTrace m_trace;
    Timing m_timing;
    std::function<void(const THFtpInfo &)> m_onInfo;

    std::unique_ptr<QTcpSocket> m_control;
    QByteArray m_controlBuffer;
    bool m_connected = false;
    bool m_loggedIn = false;
    QString m_serverDir;
    QString m_systemType;
    qint64 m_fileSize = -1;
    QString m_passiveHost;
    quint16 m_passivePort = 0;

    std::unique_ptr<QTcpServer> m_listener;
    QTcpSocket *m_data = nullptr; ///< owned by m_listener or m_passiveData
    std::unique_ptr<QTcpSocket> m_passiveData;
    /** The server broke a bound (size, line, listing): no further attempt on this connection. */
    bool m_verstoss = false;
    bool m_dataClosed = false;
    bool m_dataError = false;
    quint32 m_dataErrorCode = 0;
    bool m_dataSending = false;
    int m_heldData = -1; ///< second descriptor of the data socket, to tell a reset from a close

    QList<THFtpListeElem> m_list;
    QByteArray m_listText;
    FtpCounters m_counters;
};
