#include "upftp.h"
#include "upftp_dataerror.h"

#include "ftp_peer.h"
#include "ftp_server.h"

#include <QAbstractSocket>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray SampleBytes(int size)
{
    QByteArray data(size, '\0');
    for (int k = 0; k < size; ++k)
        data[k] = static_cast<char>(k % 251 == 0 ? '\n' : 'a' + k % 26);
    return data;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(THFtp, TransfersFilesActiveAndPassive)
{
    FtpServerProcess server;
    ASSERT_NE(server.Port(), 0) << "pyftpdlib did not start";
    for (const bool passive : {false, true}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        QTemporaryDir local;
        const QByteArray content = SampleBytes(300000);
        ASSERT_TRUE(WriteFile(local.filePath(QStringLiteral("up.bin")), content));

        THFtp ftp;
        ftp.SetPort(QString::number(server.Port()));
        ftp.SetBenutzer(QString::fromLatin1(FtpServerProcess::User));
        ftp.SetPasswort(QString::fromLatin1(FtpServerProcess::Password));
        ftp.SetPassiv(passive);
        ftp.SetPfad(local.path());
        const QString trace = local.filePath(QStringLiteral("trace.txt"));
        ftp.SetTraceDatei(trace);
        ftp.SetTraceEin(true);
        qint32 lastGetBytes = 0;
        qint32 lastTotal = 0;
        ftp.SetInfoHandler([&](const THFtpInfo &info) {
            if (info.Status == FtpEvent::Get && info.Untermeldung.isEmpty()) {
                lastGetBytes = info.AnzBytes;
                lastTotal = info.AnzGesamtBytes;
            }
        });
        ASSERT_TRUE(ftp.Verbinden());
        ASSERT_TRUE(ftp.Anmelden());

        EXPECT_TRUE(ftp.SendeDatei(QStringLiteral("up.bin"), false));
        EXPECT_FALSE(ftp.SendeDatei(QStringLiteral("up.bin"), false)) << "already there";
        EXPECT_EQ(ReadFile(QDir(server.Root()).filePath(QStringLiteral("up.bin"))), content);
        EXPECT_EQ(ftp.DateiGroesse(QStringLiteral("up.bin")), content.size());

        ASSERT_TRUE(ftp.HolListe());
        EXPECT_EQ(ftp.FormatListe(), QStringLiteral("REUGSTTTF(*)")) << "pyftpdlib says UNIX";
        const int index = ftp.DateiListeIndexOf(QStringLiteral("UP.BIN"));
        ASSERT_GE(index, 0);
        EXPECT_EQ(ftp.DateiListe()[index].Size, content.size());

        EXPECT_TRUE(ftp.UmbenennDatei(QStringLiteral("up.bin"), QStringLiteral("down.bin")));
        EXPECT_TRUE(ftp.HolDatei(QStringLiteral("down.bin")));
        EXPECT_EQ(ReadFile(local.filePath(QStringLiteral("down.bin"))), content);
        EXPECT_EQ(lastGetBytes, content.size());
        EXPECT_EQ(lastTotal, content.size());
        EXPECT_EQ(ftp.Counters().Records(), content.count('\n') + 1);

        EXPECT_TRUE(ftp.LoeschDatei(QStringLiteral("down.bin")));
        EXPECT_EQ(ftp.DateiGroesse(QStringLiteral("down.bin")), -1);
        ASSERT_TRUE(QFile::remove(local.filePath(QStringLiteral("down.bin"))));
        EXPECT_FALSE(ftp.HolDatei(QStringLiteral("down.bin")));
        EXPECT_FALSE(QFile::exists(local.filePath(QStringLiteral("down.bin"))))
            << "no local file for a failed get";
        EXPECT_TRUE(ftp.Abmelden());
        ftp.Auflegen();

        const QByteArray traced = ReadFile(trace);
        EXPECT_TRUE(traced.contains("PASS_************")) << traced.left(400).constData();
        EXPECT_FALSE(traced.contains(FtpServerProcess::Password));
    }
}

TEST(THFtp, MakesLocalFilesOnlyFromBaseNames)
{
    THFtp ftp;
    ftp.SetPfad(QStringLiteral("/data/in"));
    const struct
    {
        const char *name;
        QString path;
    } cases[] = {
        {"a.ddd", QStringLiteral("/data/in/a.ddd")},
        {"../../etc/passwd", QStringLiteral("/data/in/passwd")},
        {"sub\\dir\\b.ddd", QStringLiteral("/data/in/b.ddd")},
        {"/abs/c.ddd", QStringLiteral("/data/in/c.ddd")},
        {"..", QString()},
        {"dir/", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ftp.LocalPath(QString::fromLatin1(c.name)), c.path);
    }
}

TEST(THFtp, KeepsAFetchedFileOnlyAtTheAnnouncedSize)
{
    // The passive reply names an unreachable host: the data go to the control peer instead.
    const struct
    {
        const char *why;
        QByteArray sent;
        bool ok;
    } cases[] = {
        {"whole file", QByteArray(100, 'x'), true},
        {"cut short", QByteArray(60, 'x'), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        FtpPeer peer;
        peer.SetGreeting("220-Welcome\r\n220 Ready\r\n");
        peer.Answer("USER", "230 in\r\n");
        peer.Answer("TYPE", "200 ok\r\n");
        peer.Answer("SIZE", "213 100\r\n");
        peer.Answer("PASV", peer.PassiveReply("10,255,255,1"));
        peer.Answer("RETR", "150 here\r\n");
        peer.SetRetrBytes(c.sent);
        QTemporaryDir local;
        THFtp ftp;
        ftp.SetPort(QString::number(peer.Port()));
        ftp.SetPassiv(true);
        ftp.SetPfad(local.path());
        ftp.SetTiming({2000, 2000, 500, 2000});
        ASSERT_TRUE(ftp.Verbinden());
        ASSERT_TRUE(ftp.Anmelden()) << "230 after USER: no password needed";
        EXPECT_EQ(ftp.HolDatei(QStringLiteral("f.bin")), c.ok);
        EXPECT_EQ(QFile::exists(local.filePath(QStringLiteral("f.bin"))), c.ok);
        EXPECT_FALSE(peer.Commands().join('|').contains("PASS"));
    }
}

TEST(THFtp, ReadsADosListingAndOddReplies)
{
    FtpPeer peer;
    peer.SetGreeting("220-Welcome\r\n220 Ready\r\n");
    peer.Answer("USER", "331 password\r\n");
    peer.Answer("PASS", "230 in\r\n");
    peer.Answer("SYST", "215 Windows_NT\r\n");
    peer.Answer("TYPE", "200 ok\r\n");
    peer.Answer("PASV", peer.PassiveReply("127,0,0,1"));
    peer.Answer("LIST", "125 here\r\n");
    peer.Answer("NOOP", "  continued\r\n");
    const QByteArray listing = "01-12-08  10:22AM                 1234 file.txt\r\n"
                               "01-12-08  10:22AM       <DIR>          logs\r\n";
    peer.SetRetrBytes(listing);
    THFtp ftp;
    ftp.SetPort(QString::number(peer.Port()));
    ftp.SetPassiv(true);
    ftp.SetTiming({2000, 2000, 500, 2000});
    QStringList serverMessages;
    ftp.SetInfoHandler([&](const THFtpInfo &info) {
        if (info.Status == FtpEvent::ServerMessage)
            serverMessages.append(info.Untermeldung);
    });
    ASSERT_TRUE(ftp.Verbinden());
    ASSERT_TRUE(ftp.Anmelden());
    ASSERT_TRUE(ftp.HolListe());
    EXPECT_EQ(ftp.FormatListe(), QStringLiteral("T(17)R(12)SF(*)"));
    ASSERT_EQ(ftp.DateiListe().size(), 2);
    EXPECT_EQ(ftp.DateiListe()[0].Name, QStringLiteral("file.txt"));
    EXPECT_EQ(ftp.DateiListe()[0].Size, 1234);
    EXPECT_EQ(ftp.DateiListe()[1].Rights, QStringLiteral("<DIR>"));
    EXPECT_EQ(ftp.Counters().Bytes(), listing.size()) << "a listing counts its bytes";

    // Codes outside the known set reach the client as event 8 (here the 125 of LIST); a line
    // without a code ends the reply with code -1 and is reported the same way.
    EXPECT_EQ(serverMessages, QStringList{QStringLiteral("125 here")});
    EXPECT_FALSE(ftp.SendeNoop());
    EXPECT_EQ(serverMessages.last(), QStringLiteral("  continued"));
    const QList<QByteArray> commands = peer.Commands();
    ASSERT_GE(commands.size(), 2);
    EXPECT_EQ(commands[1], "PASS drovana@example.org") << "the anonymous password";
}

TEST(THFtp, GivesUpOnASilentServer)
{
    FtpPeer peer;
    peer.SetGreeting({});
    THFtp ftp;
    ftp.SetPort(QString::number(peer.Port()));
    ftp.SetTiming({2000, 300, 100, 300});
    ASSERT_TRUE(ftp.Verbinden());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ftp.Anmelden());
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_FALSE(ftp.IsLoggedIn());
}

TEST(THFtp, ReconnectsAfterABrokenPassiveDataConnection)
{
    const struct
    {
        const char *why;
        int resets;
        bool ok;
        int quits;
    } cases[] = {
        {"dropped once", 1, true, 1},
        {"dropped every time", 3, false, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        FtpPeer peer;
        peer.Answer("USER", "230 in\r\n");
        peer.Answer("TYPE", "200 ok\r\n");
        peer.Answer("SIZE", "213 100\r\n");
        peer.Answer("CWD", "250 ok\r\n");
        peer.Answer("QUIT", "221 bye\r\n");
        peer.Answer("PASV", peer.PassiveReply("127,0,0,1"));
        peer.Answer("RETR", "150 here\r\n");
        peer.SetRetrBytes(QByteArray(100, 'x'));
        peer.ResetRetr(40, c.resets);
        QTemporaryDir local;
        THFtp ftp;
        ftp.SetPort(QString::number(peer.Port()));
        ftp.SetPassiv(true);
        ftp.SetPfad(local.path());
        ftp.SetTiming({2000, 2000, 500, 2000});
        const QString trace = local.filePath(QStringLiteral("trace.txt"));
        ftp.SetTraceDatei(trace);
        ftp.SetTraceEin(true);
        ASSERT_TRUE(ftp.Verbinden());
        ASSERT_TRUE(ftp.Anmelden());
        ASSERT_TRUE(ftp.WechselVerzeichnis(QStringLiteral("inbox")));
        EXPECT_EQ(ftp.HolDatei(QStringLiteral("f.bin")), c.ok);
        EXPECT_EQ(ReadFile(local.filePath(QStringLiteral("f.bin"))),
                  c.ok ? QByteArray(100, 'x') : QByteArray("<missing>"));
        const QList<QByteArray> commands = peer.Commands();
        EXPECT_EQ(commands.count("RETR f.bin"), c.ok ? 2 : 3) << "three passive attempts at most";
        EXPECT_EQ(commands.count("QUIT"), c.quits) << "a reconnect between two attempts";
        EXPECT_EQ(commands.count("CWD inbox"), 1 + c.quits) << "back into the directory";
        ftp.Auflegen();
        // The broken link stands in the trace as the error of the receiving side, 10053.
        EXPECT_TRUE(ReadFile(trace).contains("{eeReceive:00002745}"))
            << ReadFile(trace).toStdString();
    }
}

TEST(FtpDataError, NamesTheKindAndTheWindowsCode)
{
    const struct
    {
        QAbstractSocket::SocketError error;
        bool connected, sending, reset;
        const char *text; // empty: no error
    } cases[] = {
        {QAbstractSocket::RemoteHostClosedError, true, false, false, ""},
        {QAbstractSocket::RemoteHostClosedError, true, false, true, "{eeReceive:00002745}"},
        {QAbstractSocket::RemoteHostClosedError, true, true, true, "{eeSend:00002745}"},
        {QAbstractSocket::NetworkError, true, false, false, "{eeReceive:00002745}"},
        {QAbstractSocket::ConnectionRefusedError, false, false, false, "{eeConnect:0000274D}"},
        {QAbstractSocket::SocketTimeoutError, false, false, false, "{eeConnect:0000274C}"},
        {QAbstractSocket::SocketResourceError, true, false, false, "{eeGeneral:00002747}"},
        {QAbstractSocket::UnknownSocketError, true, false, false, "{eeUnknown:00000000}"},
    };
    for (const auto &c : cases) {
        const FtpDataError e = ClassifyFtpDataError(int(c.error), c.connected, c.sending, c.reset);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(e.IsError, *c.text != '\0');
        if (e.IsError) {
            EXPECT_EQ(FtpDataErrorText(e), QLatin1String(c.text));
        }
    }
}

namespace {

/** A peer logged in without password, with SIZE 100 and the given passive or active mode. */
struct BoundedPeer
{
    FtpPeer Peer;
    QTemporaryDir Local;
    THFtp Ftp;
    QStringList Messages;

    explicit BoundedPeer(bool passive)
    {
        Peer.Answer("USER", "230 in\r\n");
        Peer.Answer("TYPE", "200 ok\r\n");
        Peer.Answer("SIZE", "213 100\r\n");
        Peer.Answer("PORT", "200 ok\r\n");
        Peer.Answer("PASV", Peer.PassiveReply("127,0,0,1"));
        Peer.Answer("RETR", "150 here\r\n");
        Peer.Answer("LIST", "150 here\r\n");
        Peer.Answer("SYST", "215 UNIX Type: L8\r\n");
        Ftp.SetPort(QString::number(Peer.Port()));
        Ftp.SetPassiv(passive);
        Ftp.SetPfad(Local.path());
        // Long time limits: a bound must end the transfer, not a time-out.
        Ftp.SetTiming({2000, 20000, 20000, 2000});
        Ftp.SetInfoHandler([this](const THFtpInfo &info) {
            if (info.Status == FtpEvent::ServerMessage)
                Messages.append(info.Untermeldung);
        });
    }
    QStringList LocalFiles() const
    {
        return QDir(Local.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

} // namespace

TEST(THFtp, WritesNoByteBeyondTheAnnouncedSize)
{
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        BoundedPeer b(passive);
        b.Peer.SetRetrBytes(QByteArray(4 * 1024 * 1024, 'x'));
        ASSERT_TRUE(b.Ftp.Verbinden());
        ASSERT_TRUE(b.Ftp.Anmelden());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(b.Ftp.HolDatei(QStringLiteral("C_1.DDD")));
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_LE(b.Ftp.Counters().Bytes(), 100) << "nothing beyond the size is taken";
        EXPECT_EQ(b.LocalFiles(), QStringList()) << "nothing half-written";
        EXPECT_EQ(b.Messages.join(u'|'),
                  QStringLiteral("Der Ftp-Server sendet mehr als die angekündigten 100 Bytes; "
                                 "die Datei wird verworfen"));
        const QList<QByteArray> commands = b.Peer.Commands();
        EXPECT_EQ(commands.count("RETR C_1.DDD"), 1) << "no second attempt at a broken bound";
        EXPECT_FALSE(b.Ftp.HolDatei(QStringLiteral("C_2.DDD"))) << "the connection is given up";
    }
}

TEST(THFtp, GivesUpOnLinesThatNeverEnd)
{
    {
        SCOPED_TRACE("a reply line");
        BoundedPeer b(true);
        b.Peer.SetGreeting(QByteArray(1024 * 1024, 'y'));
        ASSERT_TRUE(b.Ftp.Verbinden());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(b.Ftp.Anmelden());
        EXPECT_LT(clock.elapsed(), 5000) << "not the 20 s of the time limit";
        EXPECT_EQ(b.Messages.join(u'|'),
                  QStringLiteral("Die Antwortzeile des Ftp-Servers ist länger als 8192 Zeichen; "
                                 "die Verbindung wird getrennt"));
    }
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "a passive listing line" : "an active listing line");
        BoundedPeer b(passive);
        b.Peer.SetRetrBytes("-rw-r--r-- 1 u g 10 Jan  1 12:00 a.ddd\r\n" +
                            QByteArray(2 * 1024 * 1024, 'z'));
        ASSERT_TRUE(b.Ftp.Verbinden());
        ASSERT_TRUE(b.Ftp.Anmelden());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(b.Ftp.HolListe());
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(b.Ftp.DateiListe().isEmpty());
        EXPECT_EQ(b.Messages.join(u'|'),
                  QStringLiteral(
                      "Eine Zeile der Dateiliste des Ftp-Servers ist länger als 8192 Zeichen"));
    }
}

TEST(THFtp, TakesTheActiveDataConnectionOnlyFromTheServer)
{
    const struct
    {
        const char *from;
        bool ok;
    } cases[] = {
        {"127.0.0.1", true},
        {"127.0.0.2", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        BoundedPeer b(false);
        b.Ftp.SetTiming({2000, 2000, 500, 1000});
        b.Peer.SetActiveSource(QHostAddress(QString::fromLatin1(c.from)));
        b.Peer.SetRetrBytes(QByteArray(100, 'x'));
        ASSERT_TRUE(b.Ftp.Verbinden());
        ASSERT_TRUE(b.Ftp.Anmelden());
        EXPECT_EQ(b.Ftp.HolDatei(QStringLiteral("C_1.DDD")), c.ok);
        EXPECT_EQ(b.LocalFiles(), c.ok ? QStringList{QStringLiteral("C_1.DDD")} : QStringList());
        EXPECT_EQ(b.Messages.join(u'|'),
                  c.ok ? QString()
                       : QStringLiteral("Datenverbindung von 127.0.0.2 abgewiesen: der Ftp-Server "
                                        "ist 127.0.0.1"));
        EXPECT_TRUE(b.Peer.Commands().join('|').contains("PORT 127,0,0,1,"));
    }
}
