#include "FleetBoardTools.h"
#include "FleetboardTestServer.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace FleetboardTest;

namespace {

TSoapNamespaces Namespaces()
{
    TSoapNamespaces n;
    n.FleetBoardDaten = QStringLiteral("http://www.fleetboard.com/data");
    n.FleetBoardServices = QStringLiteral("http://www.fleetboard.com/servicesservice");
    return n;
}

FBConnectionParam Connection(quint16 port, int protocol = 0)
{
    FBConnectionParam p;
    p.URL = QStringLiteral("127.0.0.1");
    p.SubURL = QStringLiteral("fb/");
    p.Port = port;
    p.Protocol = protocol;
    p.Fleetname = QStringLiteral("Flotte Nord");
    p.User = QStringLiteral("dispo");
    p.Password = QStringLiteral("geheim");
    p.TimeoutMs = 3000;
    return p;
}

File CardFile(const QByteArray &card, int n)
{
    return {"DTCODriverCard",
            card,
            "WDB9634031L123456",
            "2026-12-1" + QByteArray::number(n % 10) + " 08:0" + QByteArray::number(n % 10) + ":00",
            "card-file-" + card + "-" + QByteArray::number(n),
            {}};
}

/** Runs a whole download; the items in the order handed out. */
int RunAll(FleetBordDownloadData &s, const FBConnectionParam &c, const FBSearchParamList &l,
           std::vector<DownloadData> &items, int &endOfDataSeen)
{
    std::optional<DownloadData> item;
    int rc = s.StartDownload(c, l, item);
    endOfDataSeen = 0;
    for (int guard = 0; guard < 2000; ++guard) {
        if (item)
            items.push_back(*item);
        else if (s.EndOfData())
            ++endOfDataSeen;
        if (s.EndOfData() && !item && items.size() >= static_cast<size_t>(s.ExpectedCount()))
            break;
        if (rc != 0 && !IstStammdatenCode(rc))
            return rc;
        rc = s.NextDownload(item);
    }
    return rc;
}

} // namespace

TEST(FleetBordDownloadData, ComposesServiceUrls)
{
    const struct
    {
        const char *why;
        int protocol;
        int port;
        const char *sub;
        const char *basic;
    } cases[] = {
        {"https, no port, empty sub-URL", 1, 0, "",
         "https://fb.example/soap_v1_1/services/BasicService"},
        {"port 80 left out", 0, 80, "x/", "http://fb.example/x/soap_v1_1/services/BasicService"},
        {"443 written", 1, 443, "", "https://fb.example:443/soap_v1_1/services/BasicService"},
        {"sub-URL without slash joined as is", 0, 8080, "api",
         "http://fb.example:8080/apisoap_v1_1/services/BasicService"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        FleetBordDownloadData s(Namespaces());
        FBConnectionParam p;
        p.URL = QStringLiteral("fb.example");
        p.Protocol = c.protocol;
        p.Port = c.port;
        p.SubURL = QLatin1String(c.sub);
        s.BuildBaseURL(p);
        EXPECT_EQ(s.ServiceURL(0), QLatin1String(c.basic));
        EXPECT_TRUE(
            s.ServiceURL(1).endsWith(QLatin1String("ddsoap_v1_0/services/DownloadService")));
    }
}

TEST(FleetBordDownloadData, RequestsEqualGoldenEnvelopes)
{
    Server server;
    server.Files["C:D  1000000123456"] = {CardFile("D  1000000123456", 1)};
    server.Files["V:WDB9634031L123456"] = {
        {"DTCOMassMemory", "", "WDB9634031L123456", "2026-12-14 10:00:00", "vu", {}}};
    const FBConnectionParam c = Connection(server.Port());
    FleetBordDownloadData s(Namespaces());
    FBSearchParamList cards;
    QStringList ids{QStringLiteral("D  1000000123456")};
    cards.AddSearchParamText(1, &ids, nullptr, {}, {}, {}, 0, EncodeDateTime(2026, 12, 15, 18, 30));
    std::optional<DownloadData> item;
    ASSERT_EQ(s.StartDownload(c, cards, item), 0) << s.ErrorText().toStdString();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(s.CloseSession(), 0);

    const struct
    {
        const char *op;
        int nth;
        const char *golden;
        const char *path;
    } cases[] = {
        {"login", 0, "login.xml", "/fb/soap_v1_1/services/BasicService"},
        {"getServerProperties", 0, "getServerProperties.xml",
         "/fb/soap_v1_1/services/BasicService"},
        {"getDownloadData", 0, "getDownloadData-count.xml",
         "/fb/ddsoap_v1_0/services/DownloadService"},
        {"logout", 0, "logout.xml", "/fb/soap_v1_1/services/BasicService"},
    };
    for (const auto &g : cases) {
        SCOPED_TRACE(g.golden);
        const QList<Request> r = server.OfOperation(g.op);
        ASSERT_GT(r.size(), g.nth);
        EXPECT_EQ(r[g.nth].Body,
                  TestSupport::ReadData(QStringLiteral("fleetboard/") + QLatin1String(g.golden)));
        EXPECT_EQ(r[g.nth].Header.value("soapaction"), '"' + QByteArray(g.op) + '"');
        EXPECT_EQ(r[g.nth].RequestLine, "POST " + QByteArray(g.path) + " HTTP/1.1");
    }

    // A page request of the vehicles with a span of two ends.
    server.Requests.clear();
    FBSearchParamList vehicles;
    QStringList vins{QStringLiteral("WDB9634031L123456")};
    vehicles.AddSearchParamText(2, nullptr, &vins, {}, {}, {}, EncodeDateTime(2026, 12, 1),
                                EncodeDateTime(2026, 12, 15, 18, 30));
    ASSERT_EQ(s.StartDownload(c, vehicles, item), 0);
    const QList<Request> pages = server.OfOperation("getDownloadData");
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1].Body,
              TestSupport::ReadData(QStringLiteral("fleetboard/getDownloadData-page.xml")));
    EXPECT_EQ(pages[1].Header.value("soapaction"), "\"getDownloadData\"");
    s.CloseSession();
}

TEST(FleetBordDownloadData, PagesAcrossCombinationsWithAnEmptyOneBetween)
{
    Server server;
    QList<File> many;
    for (int i = 0; i < 250; ++i)
        many << CardFile("A", i);
    server.Files["C:A"] = many;
    server.Files["C:C"] = {CardFile("C", 1), CardFile("C", 2), CardFile("C", 3)};
    FleetBordDownloadData s(Namespaces());
    int counted = 0, combinationsDone = 0;
    s.OnCombinationCounted = [&](FleetBordDownloadData &) { ++counted; };
    s.OnCombinationDone = [&](FleetBordDownloadData &, const GetDownloadDataResponse &) {
        ++combinationsDone;
    };
    FBSearchParamList l;
    QStringList ids{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    l.AddSearchParamText(1, &ids, nullptr, {}, {}, {}, 0, 0);
    std::vector<DownloadData> items;
    int endOfData = 0;
    EXPECT_EQ(RunAll(s, Connection(server.Port()), l, items, endOfData), 0);
    EXPECT_EQ(s.ExpectedCount(), 253);
    EXPECT_EQ(s.DeliveredCount(), 253);
    ASSERT_EQ(items.size(), 253u);
    EXPECT_EQ(items[0].DriverCardID, QLatin1String("A"));
    EXPECT_EQ(items[249].DriverCardID, QLatin1String("A"));
    EXPECT_EQ(items[250].DriverCardID, QLatin1String("C"));
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(combinationsDone, 3);
    // The empty combination shows as one fetch without an item, then the next one continues.
    EXPECT_EQ(endOfData, 2);

    const QList<Request> r = server.OfOperation("getDownloadData");
    QStringList seen;
    for (const Request &q : r)
        seen << q.Element(QStringLiteral("DriverCardID")) + QLatin1Char('/') +
                    q.Element(QStringLiteral("limit")) + QLatin1Char('/') +
                    q.Element(QStringLiteral("offset"));
    EXPECT_EQ(seen, QStringList({"A/0/0", "B/0/0", "C/0/0", "A/100/0", "A/100/100", "A/100/200",
                                 "B/100/0", "C/100/0"}));
    for (const Request &q : r)
        EXPECT_FALSE(q.Has(QStringLiteral("VehicleGroupID")));
    QByteArray file;
    EXPECT_TRUE(DecodeDownload(items[1], file));
    EXPECT_EQ(file, QByteArray("card-file-A-1"));
}

TEST(FleetBordDownloadData, SkipsACombinationAnsweringAMasterDataCode)
{
    const struct
    {
        const char *why;
        QByteArray failing;
    } cases[] = {{"first card", "A"}, {"middle card", "B"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Server server;
        for (const QByteArray &card : {QByteArray("A"), QByteArray("B"), QByteArray("C")})
            server.Files["C:" + card] = {CardFile(card, 1), CardFile(card, 2)};
        server.FaultCodes["C:" + c.failing] = "7000052";
        FleetBordDownloadData s(Namespaces());
        FBSearchParamList l;
        QStringList ids{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        l.AddSearchParamText(1, &ids, nullptr, {}, {}, {}, 0, 0);
        std::optional<DownloadData> item;
        // The code reaches the caller once; counting and downloading go on with the others.
        EXPECT_EQ(s.StartDownload(Connection(server.Port()), l, item), 7000052);
        EXPECT_EQ(s.ExpectedCount(), 4);
        QStringList cards;
        for (int guard = 0; guard < 20 && !(s.EndOfData() && !item); ++guard) {
            if (item)
                cards << item->DriverCardID;
            EXPECT_EQ(s.NextDownload(item), 0);
        }
        cards.removeDuplicates();
        QStringList expected{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        expected.removeAll(QString::fromLatin1(c.failing));
        EXPECT_EQ(cards, expected);
        ASSERT_EQ(s.SkippedCombinations().size(), 1u);
        EXPECT_EQ(s.SkippedCombinations()[0].DriverCardID, QString::fromLatin1(c.failing));
        EXPECT_EQ(s.SkippedCombinations()[0].Code, 7000052);
        int asked = 0;
        for (const Request &q : server.OfOperation("getDownloadData"))
            asked += q.Element(QStringLiteral("DriverCardID")).toLatin1() == c.failing;
        EXPECT_EQ(asked, 1) << "never asked again";
    }
}

TEST(FleetBordDownloadData, ReadsTheErrorcodeOfAFaultDetail)
{
    const struct
    {
        const char *detail;
        int code;
    } cases[] = {
        {"<detail><f:Fault xmlns:f=\"urn:x\"><f:Errorcode>7000052</f:Errorcode></f:Fault></detail>",
         7000052},
        {"<detail><a><b>x</b></a><FBErrorcodeValue>7000006</FBErrorcodeValue></detail>", 7000006},
        {"<detail><ERRORCODE><inner>1</inner></ERRORCODE><x><errorCode>7000001</errorCode></x>"
         "</detail>",
         7000001},
        {"<detail><Errorcode>0</Errorcode></detail>", -1},
        {"<detail><Message>none</Message></detail>", -1},
        {"<detail><Errorcode>abc</Errorcode></detail>", -1},
        {"<detail><Errorcode>12", -1},
        {"", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.detail);
        EXPECT_EQ(FaultErrorCode(QString::fromLatin1(c.detail)), c.code);
    }
}

TEST(FleetBordDownloadData, LogoutAndConnectionTest)
{
    Server server;
    FleetBordDownloadData s(Namespaces());
    EXPECT_EQ(s.TestConnection(Connection(server.Port())), 0);
    EXPECT_TRUE(s.SessionID().isEmpty());
    EXPECT_EQ(server.OfOperation("logout").size(), 1);

    server.LogoutOk = "not confirmed";
    EXPECT_EQ(s.TestConnection(Connection(server.Port())), -2);

    server.Requests.clear();
    FBConnectionParam wrong = Connection(server.Port());
    wrong.Password = QStringLiteral("falsch");
    EXPECT_EQ(s.TestConnection(wrong), 7000100);
    EXPECT_EQ(s.ErrorText(), QStringLiteral("Login failed"));
    EXPECT_TRUE(server.OfOperation("logout").isEmpty());

    FBConnectionParam empty = Connection(server.Port());
    empty.URL.clear();
    EXPECT_NE(s.TestConnection(empty), 0);
    EXPECT_FALSE(s.ErrorText().isEmpty());
}

TEST(FleetBordDownloadData, TransportFailuresGiveCodesAndTheSamePageAgain)
{
    Server server;
    QList<File> files;
    for (int i = 0; i < 150; ++i)
        files << CardFile("A", i);
    server.Files["C:"] = files;
    int failNext = 0; // 1: HTTP 500 without fault, 2: silence, 3: broken XML
    server.Script = [&](const Request &r, int) -> Reply {
        if (r.Operation != "getDownloadData" || r.Element(QStringLiteral("offset")) != u"100")
            return {0, {}};
        const int f = failNext;
        failNext = 0;
        if (f == 1)
            return {500, "<html>internal error</html>"};
        if (f == 2)
            return {200, {}, true};
        if (f == 3)
            return {200, Envelope("<fb:GetDownloadDataResponse><fb:offset>100</fb:off")};
        return {0, {}};
    };
    FleetBordDownloadData s(Namespaces());
    FBSearchParamList l;
    l.AddSearchParamText(1, nullptr, nullptr, {}, {}, {}, 0, 0);
    FBConnectionParam c = Connection(server.Port());
    c.TimeoutMs = 700;
    std::optional<DownloadData> item;
    ASSERT_EQ(s.StartDownload(c, l, item), 0);
    for (int i = 1; i < 100; ++i)
        ASSERT_EQ(s.NextDownload(item), 0);

    const struct
    {
        const char *why;
        int fail;
        int code;
        int http;
    } cases[] = {{"HTTP 500 without fault", 1, 500, 500},
                 {"silence until the time-out", 2, 4, 0},
                 {"broken XML", 3, -1, 0}};
    for (const auto &f : cases) {
        SCOPED_TRACE(f.why);
        failNext = f.fail;
        QElapsedTimer t;
        t.start();
        const int rc = s.NextDownload(item);
        EXPECT_EQ(rc, f.code) << s.ErrorText().toStdString();
        EXPECT_NE(rc, 0);
        EXPECT_EQ(s.HTTPStatus(), f.http);
        EXPECT_FALSE(s.ErrorText().isEmpty());
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_FALSE(item.has_value());
    }
    // A positive code asks for the same page again; the broken answer also did not move on.
    ASSERT_EQ(s.NextDownload(item), 0);
    ASSERT_TRUE(item.has_value());
    QByteArray file;
    ASSERT_TRUE(DecodeDownload(*item, file));
    EXPECT_EQ(file, QByteArray("card-file-A-100"));
}

TEST(FleetBordDownloadData, EmptySearchListAsksNothing)
{
    Server server;
    FleetBordDownloadData s(Namespaces());
    std::optional<DownloadData> item;
    EXPECT_EQ(s.StartDownload(Connection(server.Port()), FBSearchParamList(), item), 0);
    EXPECT_EQ(s.ExpectedCount(), 0);
    EXPECT_TRUE(s.EndOfData());
    EXPECT_FALSE(item.has_value());
    EXPECT_TRUE(server.OfOperation("getDownloadData").isEmpty());
    EXPECT_EQ(s.ServerVersion(), QStringLiteral("1.0.7"));
    EXPECT_EQ(s.ServerTime(), EncodeDateTime(2026, 12, 18, 10, 11, 12));
}

TEST(FleetBordDownloadData, GoesThroughTheProxyOnlyWhenOneIsSet)
{
    Server proxy;
    // The proxy asks for its credentials before it passes anything on.
    proxy.Script = [](const Request &r, int) -> Reply {
        if (!r.Header.contains("proxy-authorization"))
            return {407, {}, false, "Proxy-Authenticate: Basic realm=\"proxy\"\r\n"};
        return {0, {}};
    };
    const struct
    {
        const char *why;
        const char *address;
        int port;
        bool viaProxy;
    } cases[] = {{"proxy set", "127.0.0.1", proxy.Port(), true},
                 {"address 0.0.0.0", "0.0.0.0", proxy.Port(), false},
                 {"port 65535", "127.0.0.1", 65535, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Server target;
        proxy.Requests.clear();
        FBConnectionParam p = Connection(target.Port());
        p.URL = QStringLiteral("127.0.0.1");
        p.ProxyAddress = QLatin1String(c.address);
        p.ProxyPort = c.port;
        p.ProxyUser = QStringLiteral("px");
        p.ProxyPassword = QStringLiteral("pxpw");
        FleetBordDownloadData s(Namespaces());
        EXPECT_EQ(s.TestConnection(p), 0) << s.ErrorText().toStdString();
        if (c.viaProxy) {
            // Login and logout, each asked for the credentials first.
            ASSERT_EQ(proxy.Requests.size(), 4);
            for (const int i : {1, 3})
                EXPECT_EQ(proxy.Requests[i].Header.value("proxy-authorization"),
                          "Basic " + QByteArray("px:pxpw").toBase64());
            EXPECT_EQ(proxy.Requests[0].RequestLine,
                      "POST http://127.0.0.1:" + QByteArray::number(target.Port()) +
                          "/fb/soap_v1_1/services/BasicService HTTP/1.1");
            EXPECT_TRUE(target.Requests.isEmpty());
        } else {
            EXPECT_TRUE(proxy.Requests.isEmpty());
            EXPECT_EQ(target.Requests.size(), 2);
        }
    }
}

TEST(FleetBordDownloadData, BadAnswersAreErrorsNotData)
{
    const struct
    {
        const char *why;
        QByteArray body;
    } cases[] = {
        {"not XML", "garbage"},
        {"no resultSize", Envelope("<fb:GetDownloadDataResponse><fb:offset>0</fb:offset>"
                                   "</fb:GetDownloadDataResponse>")},
        {"another message", Envelope("<fb:LoginResponse/>")},
        {"offset not a number", Envelope("<fb:GetDownloadDataResponse><fb:offset>x</fb:offset>"
                                         "<fb:resultSize>1</fb:resultSize>"
                                         "</fb:GetDownloadDataResponse>")},
        {"cut inside an item", PageXml({CardFile("A", 1)}, 0, 100).left(400)},
        {"cut inside a number, another envelope after",
         TestSupport::ReadData(QStringLiteral("fleetboard/broken-number-page.xml"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        GetDownloadDataResponse r;
        QString error;
        EXPECT_FALSE(ReadGetDownloadDataResponse(c.body, r, error));
        EXPECT_FALSE(error.isEmpty());
    }
    const struct
    {
        const char *why;
        QByteArray type;
        QByteArray base64;
        bool ok;
    } payloads[] = {{"MIME lines", "DTCODriverCard", "YWJj\r\nZGVm", true},
                    {"not Base64", "DTCODriverCard", "ab$$", false},
                    {"empty", "DTCOMassMemory", "", false},
                    {"unknown kind", "DTCOOther", "YWJj", false}};
    for (const auto &p : payloads) {
        SCOPED_TRACE(p.why);
        DownloadData d;
        d.DownloadType = QString::fromLatin1(p.type);
        d.DriverCardData = d.MassMemoryData = p.base64;
        QByteArray file;
        EXPECT_EQ(DecodeDownload(d, file), p.ok);
        if (p.ok) {
            EXPECT_EQ(file, QByteArray("abcdef"));
        }
    }
}

TEST(FleetBordDownloadData, ReadsPayloadsInEveryXmlForm)
{
    const QByteArray plain = QByteArray(300, 'x').toBase64(); // longer than a short text
    const struct
    {
        const char *why;
        QByteArray content;
    } cases[] = {
        {"plain text", plain},
        {"MIME lines as entities", plain.left(76) + "&#13;&#10;" + plain.mid(76)},
        {"CDATA section", "<![CDATA[" + plain + "]]>"},
        {"another element's placeholder", "@1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray body =
            Envelope("<fb:GetDownloadDataResponse><fb:offset>0</fb:offset><fb:resultSize>2"
                     "</fb:resultSize><fb:DownloadData><fb:DownloadType>DTCOMassMemory"
                     "</fb:DownloadType><fb:MassMemoryData>" +
                     c.content +
                     "</fb:MassMemoryData></fb:DownloadData><fb:DownloadData><fb:DownloadType>"
                     "DTCOMassMemory</fb:DownloadType><fb:MassMemoryData>" +
                     plain + "</fb:MassMemoryData></fb:DownloadData></fb:GetDownloadDataResponse>");
        GetDownloadDataResponse r;
        QString error;
        ASSERT_TRUE(ReadGetDownloadDataResponse(body, r, error)) << error.toStdString();
        ASSERT_EQ(r.Downloads.size(), 2u);
        QByteArray first, second;
        const bool ok = DecodeDownload(r.Downloads[0], first);
        if (QByteArray(c.why) == "another element's placeholder") {
            EXPECT_FALSE(ok) << "never the other record's file";
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(first, QByteArray(300, 'x'));
        }
        EXPECT_TRUE(DecodeDownload(r.Downloads[1], second));
        EXPECT_EQ(second, QByteArray(300, 'x'));
    }
    DownloadData d;
    d.DownloadType = QStringLiteral("DTCODriverCard");
    for (const char *bad : {"YW==Jj", "YWJ", "YWJjZ===", "YW Jj\x01"}) {
        SCOPED_TRACE(bad);
        d.DriverCardData = bad;
        QByteArray file;
        EXPECT_FALSE(DecodeDownload(d, file));
    }
}
