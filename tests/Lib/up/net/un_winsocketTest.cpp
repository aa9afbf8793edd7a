// The socket layer on loopback, and its fixed tables.
#include "un_winsocket.h"

#include "upnetty.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cerrno>

TEST(SocketErrorText, NamesTheTableCodesAndNumbersOthers)
{
    int count = 0;
    const TSocketErrTabItem *table = SocketErrTab(&count);
    EXPECT_EQ(count, 51);
    EXPECT_STREQ(table[0].Text, "WSAEINTR");
    EXPECT_STREQ(table[count - 1].Text, "WSANO_DATA");
    EXPECT_EQ(SocketErrorText(10061), QStringLiteral("WSAECONNREFUSED"));
    EXPECT_EQ(SocketErrorText(10035), QStringLiteral("WSAEWOULDBLOCK"));
    EXPECT_EQ(SocketErrorText(12345), QStringLiteral("12345"));
    EXPECT_EQ(SocketErrorText(SocketErrorFromErrno(ECONNREFUSED)),
              QStringLiteral("WSAECONNREFUSED"));
    EXPECT_EQ(SocketErrorText(SocketErrorFromErrno(ETIMEDOUT)), QStringLiteral("WSAETIMEDOUT"));
}

TEST(THWinSocketClientClass, ConnectsByNumberAndServiceName)
{
    THWinSocketServerClass listen(QStringLiteral("0"), 5, false, QStringLiteral("127.0.0.1"));
    const QString port = QString::number(listen.LocalPort());
    THWinSocketClientClass client(QStringLiteral("127.0.0.1"), port, 500);
    std::unique_ptr<THWinSocketBaseClass> accepted(listen.Accept());
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(client.LocalAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(client.Send("hi", 2), 2);
    char buffer[8] = {};
    EXPECT_EQ(accepted->Receive(buffer, 8), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("hi"));
    // The receive time-out of 500 ms ends a receive without data.
    QElapsedTimer timer;
    timer.start();
    EXPECT_LT(client.Receive(buffer, 8), 0);
    EXPECT_GE(timer.elapsed(), 400);
    // The services database names port 25 "smtp" (RFC 5321 4.5.4.2, IANA).
    EXPECT_EQ(ResolvePort(QStringLiteral("smtp")), 25);
    EXPECT_EQ(ResolvePort(QStringLiteral("no-such-service")), -1);
    accepted->Shutdown();
    EXPECT_EQ(client.Receive(buffer, 8), 0);
    client.Release();
    client.Release(); // a second release does nothing more
    EXPECT_FALSE(client.IsOpen());
}

TEST(THWinSocketClientClass, FailuresRaiseTheirTexts)
{
    std::uint16_t freePort;
    {
        THWinSocketServerClass probe(QStringLiteral("0"), 1, false, QStringLiteral("127.0.0.1"));
        freePort = probe.LocalPort();
    }
    const struct
    {
        const char *why;
        QString host;
        QString port;
        QString message;
    } cases[] = {
        {"refused", QStringLiteral("127.0.0.1"), QString::number(freePort),
         QStringLiteral("connect fails: WSAECONNREFUSED")},
        {"unknown host", QStringLiteral("no-such-host.invalid"), QStringLiteral("25"),
         QStringLiteral("gethostbyname")},
        {"unknown service", QStringLiteral("127.0.0.1"), QStringLiteral("no-such-service"),
         QStringLiteral("getservbyname")},
    };
    const int started = WinSockStartCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        try {
            THWinSocketClientClass client(c.host, c.port, -1);
            ADD_FAILURE() << "connected";
        } catch (const EHWinSocket_Client &e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(WinSockStartCount(), started); // failed constructors leave nothing open
    try {
        THWinSocketServerClass server(QStringLiteral("no-such-service"), 1, false);
        ADD_FAILURE() << "listening";
    } catch (const EHWinSocket_Server &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("getservbyname"));
    }
    try {
        THWinSocketServerClass server(QStringLiteral("0"), 1, false, QStringLiteral("300.1.2.3"));
        ADD_FAILURE() << "listening";
    } catch (const EHWinSocket_Server &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("INVALID_SOCKET"));
    }
}

TEST(THWinSocketServerClass, NonBlockingAcceptWithNothingPendingGivesNothing)
{
    THWinSocketServerClass listen(QStringLiteral("0"), 5, true, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(listen.Accept(), nullptr);
    listen.Close();
    EXPECT_THROW(listen.Accept(), EHWinSocket_Accept);
}

TEST(NetMimeType, TheSenderRowsSitWhereItReadsThem)
{
    EXPECT_STREQ(NetMimeType(NetMimeOctetStream).MimeType, "application/octet-stream");
    EXPECT_STREQ(NetMimeType(NetMimeOctetStream).Extensions, "bin dms lha lzh exe class");
    EXPECT_STREQ(NetMimeType(NetMimeMultipartMixed).MimeType, "multipart/mixed");
    EXPECT_STREQ(NetMimeType(NetMimeMultipartMixed).Extensions, "");
    EXPECT_STREQ(NetMimeType(NetMimeTextPlain).MimeType, "text/plain");
    EXPECT_STREQ(NetMimeType(NetMimeTextPlain).Extensions, "asc txt c cc h hh cpp hpp");
    EXPECT_STREQ(NetMimeType(0).MimeType, "application/activemessage");
    EXPECT_STREQ(NetMimeType(NetMimeTypeCount - 1).MimeType, "x-world/x-vrml");
    for (int i = 1; i < NetMimeTypeCount; ++i)
        EXPECT_LT(QByteArray(NetMimeType(i - 1).MimeType), QByteArray(NetMimeType(i).MimeType));
}
