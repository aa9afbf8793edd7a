// The upload client against a scripted upload service: the address it builds, login, the
// session renewal by Expires, the upload outcomes; and the web backup of archive files from
// an embedded database: encrypted files sent as a zip of the decrypted file, zips sent
// unchanged, files already stored, marks in the archive table and the summary.

#include "un_BackupWeb.h"
#include "un_WebServiceClient.h"
#include "upload_service_reply.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "TestSql.h"
#include "TestSupport.h"
#include "UploadService.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "tu_Passwortschutz.h"
#include "upAES.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

using TestKit::UploadService;

/** The members of a zip in memory: name and content. */
std::vector<std::pair<QString, QByteArray>> ZipMembers(const QByteArray &bytes)
{
    std::vector<std::pair<QString, QByteArray>> members;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: it reads straight from bytes, which has to
    // outlive the archive.
    zip_source_t *source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    // zip_open_from_source takes the source over only when it succeeds, so it is freed here after
    // a failure and by zip_discard otherwise. The caller sees unreadable bytes as an empty list.
    if (!archive) {
        if (source)
            zip_source_free(source);
        return members;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        QByteArray content(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(archive, zip_uint64_t(i), 0);
        zip_fread(f, content.data(), st.size);
        zip_fclose(f);
        members.emplace_back(QString::fromUtf8(st.name), content);
    }
    zip_discard(archive);
    return members;
}

// Protocol 1 gives https and 0 http, the port is written out even where it is the usual one, and
// the address ends in exactly one slash: "hwweb" and "hwweb/" give the same, and an empty sub path
// adds none of its own.
TEST(WebServiceClientTest, ServiceAddressFromTheSettings)
{
    struct Case
    {
        const char *host;
        int port, protocol;
        const char *sub, *expected;
    } cases[] = {
        {"upload.example", 443, 1, "hwweb", "https://upload.example:443/hwweb/"},
        {"upload.example", 443, 1, "hwweb/", "https://upload.example:443/hwweb/"},
        {"upload.example", 80, 0, "", "http://upload.example:80/"},
        {"10.1.2.3", 8080, 0, "a/b", "http://10.1.2.3:8080/a/b/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThWebServiceClient::BuildServiceURL(QString::fromLatin1(c.host), c.port,
                                                      c.protocol, QString::fromLatin1(c.sub)),
                  QString::fromLatin1(c.expected))
            << c.sub;
}

// Connect asks for the client version and the download address, which are the two requests counted
// here; the login is a separate call and becomes the third.
TEST(WebServiceClientTest, ConnectPostsToTheConfiguredEndpointAndLogsIn)
{
    UploadService service;
    ThWebServiceClient client(5);
    ASSERT_EQ(client.Connect(QStringLiteral("127.0.0.1"), service.Port(), QString(), QString(), 0,
                             QStringLiteral("0.0.0.0"), 0, QStringLiteral("hwweb")),
              0);
    EXPECT_EQ(client.ClientVersion(), QStringLiteral("4.2.0.17"));
    EXPECT_EQ(client.ClientDownloadURL(), QStringLiteral("https://download.invalid/client"));
    ASSERT_EQ(service.Requests.size(), 2u);
    // The configured address is the end point: no service description is fetched first.
    for (const auto &r : service.Requests) {
        EXPECT_EQ(r.Method, QStringLiteral("POST"));
        EXPECT_EQ(r.Path, QStringLiteral("/hwweb/hwwebserviceupload.asmx"));
        EXPECT_TRUE(r.Agent.startsWith(QStringLiteral("hwDROVANA/"))) << r.Agent.toStdString();
        EXPECT_TRUE(r.Agent.endsWith(QStringLiteral("{0000-0000-0000-0000}")));
    }
    ASSERT_EQ(client.LoginExplicit(QStringLiteral("disponent"), QStringLiteral("geheim"), 4711), 0);
    EXPECT_EQ(client.SessionID(), QStringLiteral("S-1"));
    // Refers into the vector and holds only until the service records another request.
    const auto &login = service.Requests.back();
    EXPECT_EQ(login.Operation, QStringLiteral("Login"));
    EXPECT_EQ(login.Fields.value(QStringLiteral("Customer")), QStringLiteral("4711"));
    EXPECT_EQ(login.Fields.value(QStringLiteral("userName")), QStringLiteral("disponent"));
    EXPECT_EQ(login.Fields.value(QStringLiteral("language")), QStringLiteral("de"));
}

// Walks through the result codes in turn: 8 for a login before Connect, 11 for a refused user, 12
// for "ServiceUnavailable", 6 for an HTTP error or an empty host, 5 when no connection comes
// about.
TEST(WebServiceClientTest, LoginOutcomesAndUnreachableService)
{
    UploadService service;
    ThWebServiceClient client(5);
    EXPECT_EQ(client.LoginExplicit(QStringLiteral("u"), QStringLiteral("p"), 1), 8);
    ASSERT_EQ(client.Connect(QStringLiteral("127.0.0.1"), service.Port(), {}, {}, 0, {}, 0, {}), 0);
    service.LoginStatus = QStringLiteral("UserNotAuthenticated");
    EXPECT_EQ(client.LoginExplicit(QStringLiteral("u"), QStringLiteral("p"), 1), 11);
    service.LoginStatus = QStringLiteral("ServiceUnavailable");
    EXPECT_EQ(client.LoginExplicit(QStringLiteral("u"), QStringLiteral("p"), 1), 12);
    // The body still carries "ServiceUnavailable", which gave 12 above; 6 shows that the HTTP
    // status is judged first.
    service.HttpStatus = 500;
    EXPECT_EQ(client.LoginExplicit(QStringLiteral("u"), QStringLiteral("p"), 1), 6);

    // Listening and closing again yields a port on which nothing answers.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    ThWebServiceClient other(5);
    other.TimeoutMs = 2000;
    EXPECT_EQ(other.Connect(QStringLiteral("127.0.0.1"), port, {}, {}, 0, {}, 0, {}), 5);
    // TLS on a peer that speaks none fails as a connection failure, never falls back.
    UploadService plain;
    EXPECT_EQ(other.Connect(QStringLiteral("127.0.0.1"), plain.Port(), {}, {}, 0, {}, 1, {}), 5);
    EXPECT_TRUE(plain.Requests.empty());
    EXPECT_EQ(other.Connect(QString(), 80, {}, {}, 0, {}, 0, {}), 6);
}

// Shows when SessionValidate asks the service and when it relies on the last answer. ValidUntil()
// lies a margin before Expires, 120 seconds for ten minutes and 60 for three; before it the
// session counts as valid without a call, from it on SessionContext is called.
TEST(WebServiceClientTest, SessionIsRenewedByItsExpires)
{
    UploadService service;
    ThWebServiceClient client(5);
    // Whole seconds: the service's times have no fraction.
    QDateTime now = QDateTime::currentDateTime();
    // Expires is sent without milliseconds, so a fraction left in now would make the exact
    // comparisons with ValidUntil() miss.
    now = now.addMSecs(-now.time().msec());
    // Both clocks read the same variable by reference: assigning now moves client and server
    // together, and the offset between them stays 0.
    client.Now = [&now] { return now; };
    service.Clock = [&now] { return now.toUTC(); };
    ASSERT_EQ(client.Connect(QStringLiteral("127.0.0.1"), service.Port(), {}, {}, 0, {}, 0, {}), 0);
    ASSERT_EQ(client.LoginExplicit(QStringLiteral("u"), QStringLiteral("p"), 1), 0);
    QString session = client.SessionID();
    service.ExpiresInSeconds = 600;
    // The login alone does not spare the first check, hence one SessionContext call.
    ASSERT_EQ(client.SessionValidate(session), 0);
    EXPECT_EQ(service.Count(QStringLiteral("SessionContext")), 1);
    // Ten minutes ahead: checked again two minutes before Expires.
    EXPECT_EQ(client.ValidUntil(), now.addSecs(600 - 120));
    // Kept as the base, since now is moved: 479 seconds later is the last second before 600 - 120
    // = 480, and at 480 itself the second call is made.
    const QDateTime first = now;
    now = first.addSecs(479);
    ASSERT_EQ(client.SessionValidate(session), 0);
    EXPECT_EQ(service.Count(QStringLiteral("SessionContext")), 1);
    now = first.addSecs(480);
    service.ExpiresInSeconds = 180;
    ASSERT_EQ(client.SessionValidate(session), 0);
    EXPECT_EQ(service.Count(QStringLiteral("SessionContext")), 2);
    // Three minutes ahead: checked 60 seconds before.
    EXPECT_EQ(client.ValidUntil(), now.addSecs(180 - 60));
    // 600 seconds later lies beyond the 120 seconds gained last, so the service is asked again and
    // its refusal comes through as 11.
    now = now.addSecs(600);
    service.ContextStatus = QStringLiteral("UserNotAuthenticated");
    EXPECT_EQ(client.SessionValidate(session), 11);
    QString empty;
    EXPECT_EQ(client.SessionValidate(empty), 2);
}

TEST(WebServiceClientTest, ClockOffsetOfTheServerIsTakenOff)
{
    UploadService service;
    ThWebServiceClient client(5);
    QDateTime now = QDateTime::currentDateTime();
    now = now.addMSecs(-now.time().msec());
    // Taken by value: time stands still here, and only the difference between the two clocks
    // matters.
    client.Now = [now] { return now; };
    // The server's clock runs five minutes ahead.
    service.Clock = [now] { return now.toUTC().addSecs(300); };
    ASSERT_EQ(client.Connect(QStringLiteral("127.0.0.1"), service.Port(), {}, {}, 0, {}, 0, {}), 0);
    ASSERT_EQ(client.LoginExplicit(QStringLiteral("u"), QStringLiteral("p"), 1), 0);
    // Positive when the server is ahead: 300 s are 300000 ms. The server's Expires, 900 s ahead of
    // the local clock, is really 600 s away, and the next check falls due after 420 s.
    EXPECT_EQ(client.ClockOffsetMs(), 300000);
    QString session = client.SessionID();
    service.ExpiresInSeconds = 600;
    ASSERT_EQ(client.SessionValidate(session), 0);
    // Expires 900 s ahead of the local clock by the server's: margin 180 s, less the offset.
    EXPECT_EQ(client.ValidUntil(), now.addSecs(900 - 300 - 180));
}

TEST(WebServiceClientTest, UploadOutcomes)
{
    UploadService service;
    ThWebServiceClient client(5);
    ASSERT_EQ(client.Connect(QStringLiteral("127.0.0.1"), service.Port(), {}, {}, 0, {}, 0, {}), 0);
    ASSERT_EQ(client.LoginExplicit(QStringLiteral("u"), QStringLiteral("p"), 1), 0);
    QString session = client.SessionID();
    const QByteArray data(5000, 'x');
    // Two outcomes have a code of their own, 0 for stored and 1 for already there. A text such as
    // "DiskFull" and an answer without any Process element both end in 14.
    struct Case
    {
        const char *outcome;
        int expected;
    } cases[] = {{"UploadFileOK", 0}, {"UploadFileExists", 1}, {"DiskFull", 14}, {"", 14}};
    for (const Case &c : cases) {
        service.UploadOutcome = QString::fromLatin1(c.outcome);
        // The same client method chooses the operation: without card data and with false it
        // becomes UploadFile, with card data and true, as further down, StoreFile.
        EXPECT_EQ(client.UploadFile(session, data, {}, {}, {}, {}, EquipmentType::UnDefined, false,
                                    QStringLiteral("a.zip")),
                  c.expected)
            << c.outcome;
    }
    EXPECT_EQ(service.Uploads.back().second, data);
    EXPECT_EQ(service.Requests.back().Operation, QStringLiteral("UploadFile"));
    service.UploadOutcome = QStringLiteral("UploadFileOK");
    ASSERT_EQ(client.UploadFile(session, data, QDateTime(QDate(2031, 5, 1), QTime(0, 0)),
                                QDateTime(QDate(2026, 12, 1), QTime(8, 0)),
                                QStringLiteral("Weiß, Jürgen"), QStringLiteral("DF000012345670"),
                                EquipmentType::Driver_Card, true, QStringLiteral("c.zip")),
              0);
    const auto &store = service.Requests.back();
    EXPECT_EQ(store.Operation, QStringLiteral("StoreFile"));
    EXPECT_EQ(store.Fields.value(QStringLiteral("eType")), QStringLiteral("Driver_Card"));
    EXPECT_EQ(store.Fields.value(QStringLiteral("eName")), QStringLiteral("Weiß, Jürgen"));
    // Only the start is compared, because what follows the seconds is left open.
    EXPECT_TRUE(store.Fields.value(QStringLiteral("downloadDateTime"))
                    .startsWith(QStringLiteral("2026-12-01T08:00:00")));
    // The content is base64 in lines of 72 characters.
    EXPECT_TRUE(store.Fields.value(QStringLiteral("base64content")).contains(QLatin1Char('\n')));
    // For a logout "UserUnknown" is the good answer and gives 0; the status "RoleOK" gives 13.
    service.LogoutStatus = QStringLiteral("RoleOK");
    EXPECT_EQ(client.Logout(session), 13);
    service.LogoutStatus = QStringLiteral("UserUnknown");
    EXPECT_EQ(client.Logout(session), 0);
}

/** A CA and a server certificate for 127.0.0.1 signed by it, made with openssl. */
struct TestCertificates
{
    QByteArray Ca, Certificate, Key;
};
// The order matters: the CA first, then key and request of the server, then the signature that
// needs all of them. Returns false when openssl is missing, fails or leaves one of the three files
// empty.
bool MakeCertificates(const QString &dir, TestCertificates &out)
{
    // Works in dir, so the file names in the calls below can be relative.
    const auto run = [&dir](const QStringList &args) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(60000) && p.exitCode() == 0;
    };
    const QString ext = QDir(dir).filePath(QStringLiteral("ext.cnf"));
    QFile e(ext);
    if (!e.open(QIODevice::WriteOnly))
        return false;
    // The client connects by IP address, and that has to be named in the certificate's
    // subjectAltName for the check of the host to pass.
    e.write("subjectAltName=IP:127.0.0.1\n");
    e.close();
    if (!run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Test CA", "-days", "2",
              "-keyout", "ca.key", "-out", "ca.pem"}) ||
        !run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
              "server.key", "-out", "server.csr"}) ||
        !run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
              "-CAcreateserial", "-days", "2", "-extfile", "ext.cnf", "-out", "server.pem"}))
        return false;
    const auto read = [&dir](const char *name) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    out = {read("ca.pem"), read("server.pem"), read("server.key")};
    return !out.Ca.isEmpty() && !out.Certificate.isEmpty() && !out.Key.isEmpty();
}

// Runs the same client against the same service twice; only the known authorities differ. The
// first attempt must end during the handshake, which is why no request may be on record.
TEST(WebServiceClientTest, HttpsVerifiesTheServerCertificate)
{
    QTemporaryDir dir;
    TestCertificates certificates;
    ASSERT_TRUE(MakeCertificates(dir.path(), certificates));
    UploadService service(certificates.Certificate, certificates.Key);
    ThWebServiceClient client(5);
    client.TimeoutMs = 5000;
    // Signed by an authority the client does not know: refused before any request.
    EXPECT_EQ(client.Connect(QStringLiteral("127.0.0.1"), service.Port(), {}, {}, 0, {}, 1,
                             QStringLiteral("hwweb")),
              5);
    EXPECT_TRUE(service.Requests.empty());
    // Trusted: the same service answers.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusted = before;
    trusted.addCaCertificates(QSslCertificate::fromData(certificates.Ca));
    // The default configuration holds for the whole process, so it is put back right after
    // Connect, before the result is checked.
    QSslConfiguration::setDefaultConfiguration(trusted);
    const int result = client.Connect(QStringLiteral("127.0.0.1"), service.Port(), {}, {}, 0, {}, 1,
                                      QStringLiteral("hwweb"));
    QSslConfiguration::setDefaultConfiguration(before);
    EXPECT_EQ(result, 0) << client.LastError().toStdString();
    EXPECT_EQ(service.Count(QStringLiteral("GetClientVersion")), 1);
}

// Three replies that must not pass as a result: a SOAP fault, whose text becomes Error, a document
// with a DTD, and one that breaks off. The last already began a SessionID, yet no field may be
// left from it.
TEST(UploadServiceReplyTest, ReadsResultsAndFaults)
{
    const UploadServiceReply fault = ReadUploadServiceReply(
        "<Envelope><Body><Fault><faultcode>x</faultcode><faultstring>Server down</faultstring>"
        "</Fault></Body></Envelope>",
        QStringLiteral("Login"));
    EXPECT_FALSE(fault.Ok);
    EXPECT_EQ(fault.Error, QStringLiteral("Server down"));
    const UploadServiceReply dtd = ReadUploadServiceReply(
        "<!DOCTYPE a [<!ENTITY e \"x\">]><LoginResult>&e;</LoginResult>", QStringLiteral("Login"));
    EXPECT_FALSE(dtd.Ok);
    const UploadServiceReply truncated =
        ReadUploadServiceReply("<LoginResponse><LoginResult><SessionID>1", QStringLiteral("Login"));
    EXPECT_FALSE(truncated.Ok);
    EXPECT_TRUE(truncated.Fields.isEmpty());
}

// Gives each test its own directory with an archive folder and an embedded database. Tenant(),
// Row() and Write() fill in tenant, archive table and files separately, so that a row without a
// file or a file without a row can be set up.
class WebBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_archive = m_dir.filePath(QStringLiteral("archiv"));
        QDir().mkpath(m_archive);
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_dir.filePath(QStringLiteral("drovana.sqlite"));
        // The order counts: settings, configuration, creating and opening the database, and only
        // then the tables.
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        for (const char *table : {"MANDANT", "ARCHIVDATEIEN", "KARTEN", "FAHRZEUGE"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(table))->CreateSQL)) << table;
    }

    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }
    void Tenant(int mandant, int webBackup, quint16 port, const QString &user,
                const QString &password, int webMandant)
    {
        // The table gets the protected form of the password, not the text given here.
        QString stored;
        ASSERT_TRUE(Passwortschutz::Schuetze(password, stored));
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        // WebProtokoll 1 reaches a service without a certificate in these tests, so in this column
        // 1 leads to plain http, unlike the 1 of Connect and BuildServiceURL, which is https.
        q.SetSQL(QStringLiteral(
            "INSERT INTO MANDANT (Mandant, Name, ArchivVerzeichnis, WebBackup, WebMandant, "
            "WebPort, WebUser, WebPasswort, WebURL, WebSubURL, WebProtokoll, WebProxyIPAdresse, "
            "WebProxyPort) VALUES (:M, 'Spedition', :A, :W, :WM, :P, :U, :PW, '127.0.0.1', "
            "'hwweb', 1, '0.0.0.0', 0)"));
        q.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("A")).SetAsString(m_archive);
        q.ParamByName(QStringLiteral("W")).SetAsInteger(webBackup);
        q.ParamByName(QStringLiteral("WM")).SetAsInteger(webMandant);
        q.ParamByName(QStringLiteral("P")).SetAsInteger(port);
        q.ParamByName(QStringLiteral("U")).SetAsString(user);
        q.ParamByName(QStringLiteral("PW")).SetAsString(stored);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    // backupWeb 0 marks a file as not saved yet, 1 as saved. The row is tied to a card; its
    // vehicle is fixed at -1.
    void Row(int id, int mandant, const QString &name, int herkunft, int karte, int backupWeb = 0)
    {
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateiname, "
                                        "DateiPfad, Herkunft, ID_Karte, ID_Fahrzeug, BackupWeb) "
                                        "VALUES (%1, %2, '%3', '%4', %5, %6, -1, %7)")
                             .arg(id)
                             .arg(mandant)
                             .arg(name, m_archive)
                             .arg(herkunft)
                             .arg(karte)
                             .arg(backupWeb)));
    }
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(m_archive).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // -1 means that the row is gone or the query failed, apart from the marks 0 and 1.
    int BackupWeb(int id)
    {
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(QStringLiteral("SELECT BackupWeb FROM ARCHIVDATEIEN WHERE ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("BackupWeb")).AsInteger() : -1;
    }

    // Declared before m_dm and so destroyed after it: the database object is gone before its
    // directory is removed.
    QTemporaryDir m_dir;
    QString m_archive;
    TfoAbsDMBasis m_dm;
};

// Five files are selected and meet five fates: row 1 is decrypted, zipped and sent, row 2 sent as
// it is, row 3 already stored, row 4 without a file, row 5 not decryptable. Row 6 is marked
// already and stays out of the selection.
TEST_F(WebBackupTest, UploadsMarksAndSummarises)
{
    UploadService service;
    Tenant(1, 1, service.Port(), QStringLiteral("disponent"), QStringLiteral("geheim"), 4711);
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                    "Kartennummer, Identnummer, Vorname, Nachname) VALUES (3, 1, "
                                    "1, 1, 'DF000012345670', '', 'Jürgen', 'Weiß')")));
    const QByteArray plain = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_FALSE(plain.isEmpty());
    // Only the source for the encryption; it is removed afterwards so that the archive holds the
    // encrypted file alone.
    Write(QStringLiteral("plain.DDD"), plain);
    ASSERT_TRUE(EncryptFileAES(QDir(m_archive).filePath(QStringLiteral("_C_20261201.DDD")),
                               QDir(m_archive).filePath(QStringLiteral("plain.DDD"))));
    QFile::remove(QDir(m_archive).filePath(QStringLiteral("plain.DDD")));
    QByteArray zipped;
    QString ignored;
    Write(QStringLiteral("inner.DDD"), "inner");
    ASSERT_EQ(ThWebBackup::FileToZipStream(QDir(m_archive).filePath(QStringLiteral("inner.DDD")),
                                           zipped, ignored),
              0);
    Write(QStringLiteral("M_20261130.zip"), zipped);
    Write(QStringLiteral("C_stored.DDD"), "stored");
    // The leading "_" stands for an encrypted file, so decryption is tried on this text and fails.
    Write(QStringLiteral("_broken.DDD"), "not encrypted at all");
    Row(1, 1, QStringLiteral("_C_20261201.DDD"), 3, 3);
    Row(2, 1, QStringLiteral("M_20261130.zip"), 9, 0);
    Row(3, 1, QStringLiteral("C_stored.DDD"), 3, 3);
    Row(4, 1, QStringLiteral("C_missing.DDD"), 3, 3);
    Row(5, 1, QStringLiteral("_broken.DDD"), 3, 3);
    Row(6, 1, QStringLiteral("C_done.DDD"), 3, 3, 1);
    service.Stored.insert(QStringLiteral("C_stored.DDD"));

    ThWebBackup backup(5, true);
    ASSERT_EQ(backup.LoadSelection(m_dm.Connection(), true), 5);
    QString session;
    QStringList log;
    const auto logger = [&log](const QString &line, bool) { log << line; };
    // 0 although two files could not be sent: what happens to a single file goes into the counts,
    // not into the result.
    ASSERT_EQ(backup.Upload(session, logger), 0);
    EXPECT_EQ(service.Count(QStringLiteral("Login")), 1);
    ASSERT_EQ(service.Uploads.size(), 2u);
    // The encrypted file arrives as a zip of the decrypted file, without its "_".
    // In the selection's order of names: "M_..." before "_C_...".
    const auto &card = service.Uploads[1];
    EXPECT_EQ(card.first, QStringLiteral("C_20261201.zip"));
    const auto members = ZipMembers(card.second);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].first, QStringLiteral("C_20261201.DDD"));
    EXPECT_EQ(members[0].second, plain);
    // Matches the upload and not the question whether the file is stored, which sends the name as
    // "fileName".
    const auto &cardCall =
        *std::find_if(service.Requests.begin(), service.Requests.end(), [](const auto &r) {
            return r.Fields.value(QStringLiteral("filename")) == QStringLiteral("C_20261201.zip");
        });
    // Both come from card 3 of the row: the name as surname, comma, first name, the identification
    // from Kartennummer; Identnummer is empty.
    EXPECT_EQ(cardCall.Fields.value(QStringLiteral("eName")), QStringLiteral("Weiß, Jürgen"));
    EXPECT_EQ(cardCall.Fields.value(QStringLiteral("eIdentification")),
              QStringLiteral("DF000012345670"));
    // A zip goes unchanged.
    EXPECT_EQ(service.Uploads[0].first, QStringLiteral("M_20261130.zip"));
    EXPECT_EQ(service.Uploads[0].second, zipped);

    // Row 2 is deleted meanwhile: its mark changes nothing and it does not count as saved.
    ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM ARCHIVDATEIEN WHERE ID = 2")));
    ASSERT_EQ(backup.UpdateArchivtabelle(m_dm.Connection(), logger), 0);
    // A file the service already had is marked like one that was sent. Those missing or not
    // decryptable keep 0, the mark with which they were selected above, while row 6 with its 1 was
    // left out.
    EXPECT_EQ(BackupWeb(1), 1);
    EXPECT_EQ(BackupWeb(3), 1);
    EXPECT_EQ(BackupWeb(4), 0);
    EXPECT_EQ(BackupWeb(5), 0);
    // The lines add up to 4 of the 5 selected, as row 2 was sent but its mark found no row.
    EXPECT_EQ(log, (QStringList{QStringLiteral("      5 Datei(en) selektiert"),
                                QStringLiteral("      1 Datei(en) gesichert"),
                                QStringLiteral("      1 Datei(en) bereits vorhanden"),
                                QStringLiteral("      1 Datei(en) nicht gefunden"),
                                QStringLiteral("      1 Datei(en) wegen Fehler beim "
                                               "Entschlüsseln nicht gesichert"),
                                QString()}));
}

// The service would accept the login, so the failure stems from the tenant's empty user and
// password. It is reported per file: two files, two equal lines, a count of 2 under code 11.
TEST_F(WebBackupTest, TenantWithoutUserGetsLoginFailures)
{
    UploadService service;
    Tenant(1, 1, service.Port(), QString(), QString(), 1);
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                    "Kartennummer, Identnummer) VALUES (3, 1, 1, 1, 'X', '')")));
    Write(QStringLiteral("a.DDD"), "a");
    Write(QStringLiteral("b.DDD"), "b");
    Row(1, 1, QStringLiteral("a.DDD"), 3, 3);
    Row(2, 1, QStringLiteral("b.DDD"), 3, 3);
    ThWebBackup backup(5, true);
    ASSERT_EQ(backup.LoadSelection(m_dm.Connection(), true), 2);
    QString session;
    QStringList log;
    ASSERT_EQ(backup.Upload(session, [&log](const QString &l, bool) { log << l; }), 0);
    const QString line = QStringLiteral("Login am Server \"127.0.0.1:%1\" für Benutzer \"\" "
                                        "fehlgeschlagen !")
                             .arg(service.Port());
    EXPECT_EQ(log, (QStringList{line, line}));
    EXPECT_TRUE(service.Uploads.empty());
    // An empty logger is allowed; the summary is then written nowhere.
    ASSERT_EQ(backup.UpdateArchivtabelle(m_dm.Connection(), {}), 0);
    EXPECT_EQ(backup.Count(11), 2);
    EXPECT_EQ(BackupWeb(1), 0);
}

// Without a user the result is 11, the login's code, and not 5, the client's code for a failed
// connection; the version in info belongs to the connection and does not depend on the login.
TEST_F(WebBackupTest, ConnectionTestTellsConnectionFromAuthentication)
{
    UploadService service;
    WebBackupConnectionInfo info;
    QString session;
    EXPECT_EQ(TestWebBackupConnection(QStringLiteral("127.0.0.1"), QStringLiteral("hwweb"),
                                      QStringLiteral("u"), 5, info, session, false, 1, 0, {}, {},
                                      {}, service.Port(), QStringLiteral("p")),
              0);
    EXPECT_EQ(info.ClientVersion, QStringLiteral("4.2.0.17"));
    EXPECT_EQ(info.BaseURL, QStringLiteral("http://127.0.0.1:%1/hwweb/").arg(service.Port()));
    EXPECT_EQ(SharedWebServiceClient().ApplicationId(), 5);
    QString other;
    EXPECT_EQ(TestWebBackupConnection(QStringLiteral("127.0.0.1"), {}, {}, 5, info, other, false, 1,
                                      0, {}, {}, {}, service.Port(), {}),
              11);
    EXPECT_EQ(info.ClientVersion, QStringLiteral("4.2.0.17"));
}

} // namespace
