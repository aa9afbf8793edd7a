/*
 * Talks to the upload web service through one request path: an operation collects its members,
 * Post sends them as a SOAP envelope and parses the answer, and the operation turns the outcome
 * into a code or a flag. Connect has to come first, since it sets the end point, the proxy and the
 * bound flag; LoginExplicit then stores the session id and the clock offset. SessionValidate keeps
 * a local expiry moment so that a series of uploads need not ask the service each time, and both
 * UploadFile and Logout go through it. The reason for a failed request is kept in the last error
 * text.
 */
#include "un_WebServiceClient.h"

#include "DebugOutput.h"
#include "soap_bindings.h"
#include "upload_service_reply.h"
#include "upnet.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// Indexed by the ordinal of ApplicationIdentifier, so the order must follow that enumeration: 5
// gives hwDROVANA. A name inserted on one side only would shift the ones after it.
const char *const ApplicationNames[] = {"Default",
                                        "hwDROVANAWebClient",
                                        "hwDROVANAKT",
                                        "hwDROVANADownloadTerminalService",
                                        "hwDROVANABackupService",
                                        "hwDROVANA",
                                        "hwUploadHelper",
                                        "ext_MobileObjects",
                                        "ext_TisNet"};

// Indexed by the ordinal of EquipmentType, for example 6 for Vehicle_Unit and 17 for Stored. A
// value appended to the enumeration but not here falls outside the table and is sent as UnDefined.
const char *const EquipmentNames[] = {"Reserved",     "Driver_Card",       "Workshop_Card",
                                      "Control_Card", "Company_Card",      "Manufacturing_Card",
                                      "Vehicle_Unit", "Motion_Sensor",     "Virtual_Driver",
                                      "NotSpecified", "WhiteList_Forward", "Driver_Licence",
                                      "NotProcessed", "Processed",         "Offline",
                                      "Backup",       "Deleted",           "Stored",
                                      "Transmitted",  "ZIPFile",           "Statistic",
                                      "Manual",       "Documents",         "CachedObj",
                                      "Reporting",    "StorageService",    "UnDefined"};

// An invalid moment is sent as a fixed date, because its own conversion would give an empty text.
QString XmlDateTime(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(Qt::ISODate) : QStringLiteral("1899-12-30T00:00:00");
}

/** A date-time of an answer in local time; without a zone it is taken as local. */
QDateTime ReadDateTime(const QString &text)
{
    QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    // Text that fits neither format comes back as an invalid moment; both callers test for that
    // before they calculate with it.
    return moment.isValid() ? moment.toLocalTime() : moment;
}

void ClientTrace(const QString &text, std::uint8_t kind = DebugInfo)
{
    DebugLog(text, kind);
}

} // namespace

// A number outside the table falls back to entry 0, so -1 and 99 both give Default.
QString ApplicationIdentifierName(int identifier)
{
    if (identifier < 0 || identifier >= int(std::size(ApplicationNames)))
        identifier = 0;
    return QString::fromLatin1(ApplicationNames[identifier]);
}

// A value outside the table gives UnDefined, the last entry, whereas an unknown application
// identifier falls back to the first one.
QString EquipmentTypeName(EquipmentType type)
{
    const int index = int(type);
    if (index < 0 || index >= int(std::size(EquipmentNames)))
        return QStringLiteral("UnDefined");
    return QString::fromLatin1(EquipmentNames[index]);
}

// The outcome of one request. A default-made Call counts as failed, which Connect and
// LoginExplicit use to skip a second request once the first has failed.
struct ThWebServiceClient::Call
{
    /** False: no answer, a fault or no result (the reason is the last error text). */
    bool Ok = false;
    // To be read only when Ok is set; after a failure the reason is in m_lastError.
    UploadServiceReply Reply;
};

ThWebServiceClient::ThWebServiceClient(int applicationIdentifier)
{
    SetApplicationIdentifier(applicationIdentifier);
}

// Logout writes to the variable it is given, so it gets a copy and m_sessionId is cleared only by
// a successful logout. The request goes out from here and can hold up destruction until it is
// answered or times out.
ThWebServiceClient::~ThWebServiceClient()
{
    // No logout once the application is gone (a client outliving it at process exit).
    if (m_bound && !m_sessionId.isEmpty() && QCoreApplication::instance()) {
        QString session = m_sessionId;
        Logout(session);
    }
}

// Changes only the stored number and the agent text, so a connection and its session stay as they
// are and the new agent goes out with the next request. The number is stored unchecked: 99 is kept
// as 99 while the agent begins with Default.
void ThWebServiceClient::SetApplicationIdentifier(int identifier)
{
    m_applicationIdentifier = identifier;
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("0.0.0.0");
    m_agent = ApplicationIdentifierName(identifier) + QLatin1Char('/') + version +
              QStringLiteral("{0000-0000-0000-0000}");
}

QString ThWebServiceClient::BuildServiceURL(const QString &host, int port, int protocol,
                                            const QString &subAddress)
{
    QString sub = subAddress;
    if (!sub.endsWith(QLatin1Char('/')))
        sub += QLatin1Char('/');
    // An empty sub-address has just become "/". It is cleared again because the return line adds
    // the slash after the port itself; otherwise the address would end in "//".
    if (sub == QLatin1String("/"))
        sub.clear();
    const QString scheme = protocol == 1 ? QStringLiteral("https") : QStringLiteral("http");
    return scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(port) +
           QLatin1Char('/') + sub;
}

// Sends one operation and waits for its answer, at most TimeoutMs. It checks neither the bound
// flag nor the session; that is left to the calling operation. m_lastError is written on failures
// only, so after a success it may still hold an older reason.
ThWebServiceClient::Call ThWebServiceClient::Post(const QString &operation,
                                                  const QList<QPair<QString, QString>> &members)
{
    Call call;
    const TSoapBinding *binding = findSoapBinding(QStringLiteral("vanWebServiceUploadSoap"));
    if (!binding) {
        m_lastError = QStringLiteral("binding missing");
        return call;
    }
    const TSoapNamespaces namespaces = TSoapNamespaces::AusEinstellungen();
    const QByteArray envelope = WriteSoapEnvelope(*binding, namespaces, operation, members);
    SoapTransportOptions options;
    options.UserAgent = m_agent;
    options.ProxyHost = m_proxyHost;
    options.ProxyPort = m_proxyPort;
    options.ProxyUser = m_proxyUser;
    options.ProxyPassword = m_proxyPassword;
    const TSoapAntwort answer =
        PostSoapRequest(m_endpoint, *binding, namespaces, operation, envelope, options, TimeoutMs);
    call.Reply = ReadUploadServiceReply(answer.Body, operation);
    // Checked before the parsed reply: an empty body makes the parser report an error of its own,
    // which would hide the transport's reason.
    if (answer.Status == 0) {
        m_lastError = answer.Fehler.isEmpty() ? QStringLiteral("no answer") : answer.Fehler;
        return call;
    }
    // A result element is not enough, the HTTP status must be 200 too. The text is chosen from the
    // most specific source down: the fault or parser error, then the transport's text, then the
    // bare status number.
    if (!call.Reply.Ok || answer.Status != 200) {
        m_lastError = call.Reply.Error.isEmpty() ? answer.Fehler : call.Reply.Error;
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("HTTP status ") + QString::number(answer.Status);
        return call;
    }
    call.Ok = true;
    return call;
}

// Sets up the address and proxy, then proves the service reachable with two small requests. After
// code 5 the client stays bound, so a later login is still attempted; after code 6 it is unbound.
int ThWebServiceClient::Connect(const QString &host, int port, const QString &proxyPassword,
                                const QString &proxyUser, int proxyPort,
                                const QString &proxyAddress, int protocol,
                                const QString &subAddress)
{
    ClientTrace(QStringLiteral("function Connect"), DebugEnter);
    int result = 0;
    m_baseUrl = BuildServiceURL(host, port, protocol, subAddress);
    m_endpoint = m_baseUrl + QStringLiteral("hwwebserviceupload.asmx");
    // Flag and proxy data are reset first, so that a client used for several tenants carries no
    // proxy over from the previous one.
    m_bound = false;
    m_proxyHost.clear();
    m_proxyUser.clear();
    m_proxyPassword.clear();
    m_proxyPort = 0;
    if (!proxyAddress.trimmed().isEmpty() && proxyAddress.trimmed() != QLatin1String("0.0.0.0")) {
        ClientTrace(QStringLiteral("Use proxy configuration ..."));
        m_proxyHost = proxyAddress.trimmed();
        m_proxyPort = proxyPort;
        if (!proxyUser.isEmpty()) {
            m_proxyUser = proxyUser;
            m_proxyPassword = proxyPassword;
        }
    }
    // Strict mode rejects an address with characters not allowed in a URL instead of repairing it,
    // so a mistyped host ends in code 6 without a request.
    const QUrl url(m_endpoint, QUrl::StrictMode);
    if (host.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty()) {
        m_lastError = QStringLiteral("invalid service address ") + m_endpoint;
        ClientTrace(QStringLiteral("Exception: ") + m_lastError + QStringLiteral(" !"), DebugError);
        result = 6;
    } else {
        m_bound = true;
        const Call version = Post(QStringLiteral("GetClientVersion"), {});
        const Call download =
            version.Ok ? Post(QStringLiteral("GetClientDownloadURL"), {}) : Call{};
        if (!version.Ok || !download.Ok) {
            ClientTrace(QStringLiteral("Connection failed !"), DebugError);
            result = 5;
        } else {
            m_clientVersion = version.Reply.Text;
            m_clientDownloadUrl = download.Reply.Text;
        }
    }
    ClientTrace(QStringLiteral("function Connect"), DebugLeave);
    return result;
}

// Asks for the server time first and logs in only if that was answered; a failure of either
// request gives 6.
int ThWebServiceClient::LoginExplicit(const QString &user, const QString &password, int customer)
{
    ClientTrace(QStringLiteral("function LoginExplicit"), DebugEnter);
    int result = 0;
    // The cached expiry belongs to the previous session and must not vouch for the new one.
    m_validUntil = QDateTime();
    if (!m_bound) {
        ClientTrace(QStringLiteral("WebService not assigned !"), DebugError);
        result = 8;
    } else {
        const Call time = Post(QStringLiteral("GetServerTime"), {});
        const QDateTime server = time.Ok ? ReadDateTime(time.Reply.Text) : QDateTime();
        // Server 12:02 against local 12:00 gives +120000. With an unreadable time the former
        // offset is kept, since msecsTo would return 0 for an invalid moment.
        if (server.isValid())
            m_clockOffsetMs = Now().msecsTo(server);
        const Call login = time.Ok ? Post(QStringLiteral("Login"),
                                          {{QStringLiteral("Customer"), QString::number(customer)},
                                           {QStringLiteral("userName"), user},
                                           {QStringLiteral("pwd"), password},
                                           {QStringLiteral("language"), QStringLiteral("de")}})
                                   : Call{};
        if (!login.Ok) {
            ClientTrace(QStringLiteral("Exception: ") + m_lastError + QStringLiteral(" !"),
                        DebugError);
            result = 6;
        } else {
            // Stored before the status is looked at, so codes 11 and 12 also replace the former
            // session id.
            m_sessionId = login.Reply.Fields.value(QStringLiteral("SessionID"));
            const QString status = login.Reply.Fields.value(QStringLiteral("Status"));
            if (status == QLatin1String("UserAuthenticated")) {
                result = 0;
            } else if (status == QLatin1String("ServiceUnavailable")) {
                ClientTrace(QStringLiteral("Service unavailable !"), DebugError);
                result = 12;
            } else {
                ClientTrace(QStringLiteral("Authentication failed !"), DebugError);
                result = 11;
            }
        }
    }
    ClientTrace(QStringLiteral("function LoginExplicit"), DebugLeave);
    return result;
}

// Answers from the cached expiry while that lies ahead and asks the service otherwise. An empty id
// gives 2 without a request. On the cached way the variable stays unchanged; after an answered
// request it takes the id from the answer, even when the result is 11.
int ThWebServiceClient::SessionValidate(QString &sessionId)
{
    ClientTrace(QStringLiteral("function SessionValidate"), DebugEnter);
    int result = 0;
    const QDateTime now = Now();
    if (sessionId.isEmpty()) {
        result = 2;
    } else if (m_validUntil.isValid() && now < m_validUntil) {
        result = 0;
    } else {
        // Cleared before asking, so that a failed or refused answer leaves nothing cached and the
        // next call asks again.
        m_validUntil = QDateTime();
        if (!m_bound) {
            result = 2;
        } else {
            const Call context = Post(QStringLiteral("SessionContext"),
                                      {{QStringLiteral("sessionID"), m_sessionId}});
            if (!context.Ok) {
                ClientTrace(QStringLiteral("Exception: ") + m_lastError + QStringLiteral(" !"),
                            DebugError);
                result = 6;
            } else {
                sessionId = context.Reply.Fields.value(QStringLiteral("SessionID"));
                const QDateTime expires =
                    ReadDateTime(context.Reply.Fields.value(QStringLiteral("Expires")));
                if (context.Reply.Fields.value(QStringLiteral("Status")) ==
                        QLatin1String("UserAuthenticated") &&
                    expires.isValid()) {
                    // The expiry is moved onto the local clock and shortened by a fifth of the
                    // remaining time, at least one minute. At local 12:00 with expiry 12:20 and an
                    // offset of +2 minutes, the margin is 4 minutes and the session counts as
                    // valid until 12:14. With very little time left the moment is already past, so
                    // the next call asks again.
                    const qint64 ahead = now.msecsTo(expires);
                    const qint64 margin = std::max<qint64>(ahead / 5, 60000);
                    m_validUntil = expires.addMSecs(-m_clockOffsetMs - margin);
                    result = 0;
                } else {
                    ClientTrace(QStringLiteral("Authentication failed !"), DebugError);
                    result = 11;
                }
            }
        }
    }
    ClientTrace(QStringLiteral("function SessionValidate"), DebugLeave);
    return result;
}

// False also covers an empty session id, an unbound client and a failed request, so it does not
// prove that the file is absent. The session is not validated here.
bool ThWebServiceClient::IsFileTransfered(const QString &sessionId, const QString &fileName)
{
    ClientTrace(QStringLiteral("function IsFileTransfered"), DebugEnter);
    bool stored = false;
    if (!sessionId.isEmpty() && m_bound) {
        const Call call =
            Post(QStringLiteral("IsFileTransfered"), {{QStringLiteral("sessionID"), sessionId},
                                                      {QStringLiteral("fileName"), fileName}});
        if (call.Ok)
            stored = call.Reply.Text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else
            ClientTrace(QStringLiteral("Exception: ") + m_lastError + QStringLiteral(" !"),
                        DebugError);
    }
    ClientTrace(QStringLiteral("function IsFileTransfered"), DebugLeave);
    return stored;
}

// Code 14 is the starting value and stays for everything but the two recognised answers, including
// a session that could not be validated.
int ThWebServiceClient::UploadFile(QString &sessionId, const QByteArray &data,
                                   const QDateTime &validDate, const QDateTime &downloadDate,
                                   const QString &equipmentName,
                                   const QString &equipmentIdentification,
                                   EquipmentType equipmentType, bool extended,
                                   const QString &fileName)
{
    ClientTrace(QStringLiteral("function UploadFile"), DebugEnter);
    int result = 14;
    // Must run before the members are built, because it may replace sessionId.
    if (SessionValidate(sessionId) == 0) {
        TNetEncodeBaseOutputStringClass encoder;
        const QString content = QString::fromLatin1(encoder.EncodeBuffer(data));
        QList<QPair<QString, QString>> members{
            {QStringLiteral("sessionID"), sessionId},
            {QStringLiteral("filename"), fileName},
            {QStringLiteral("base64content"), content},
            {QStringLiteral("filesource"), QStringLiteral("Unbekannt")},
            {QStringLiteral("method"), QStringLiteral("UploadClient")},
            {QStringLiteral("senderaddress"), QString()},
            {QStringLiteral("language"), QStringLiteral("de")}};
        if (extended)
            members << QPair<QString, QString>{QStringLiteral("eIdentification"),
                                               equipmentIdentification}
                    << QPair<QString, QString>{QStringLiteral("eName"), equipmentName}
                    << QPair<QString, QString>{QStringLiteral("eType"),
                                               EquipmentTypeName(equipmentType)}
                    << QPair<QString, QString>{QStringLiteral("downloadDateTime"),
                                               XmlDateTime(downloadDate)}
                    << QPair<QString, QString>{QStringLiteral("validDateTime"),
                                               XmlDateTime(validDate)};
        const Call call =
            Post(extended ? QStringLiteral("StoreFile") : QStringLiteral("UploadFile"), members);
        // The last process decides: a list of "" and "UploadFileOK" gives 0, while the reverse
        // order leaves 14.
        if (call.Ok && !call.Reply.ProcessErrors.isEmpty()) {
            const QString last = call.Reply.ProcessErrors.last();
            if (last == QLatin1String("UploadFileOK"))
                result = 0;
            else if (last == QLatin1String("UploadFileExists"))
                result = 1;
        } else if (!call.Ok) {
            ClientTrace(QStringLiteral("Exception: ") + m_lastError + QStringLiteral(" !"),
                        DebugError);
        }
    }
    ClientTrace(QStringLiteral("function UploadFile"), DebugLeave);
    return result;
}

// Validates first, so an expired session gives 2 and no logout request is sent. The caller's
// variable receives the id from the answer.
int ThWebServiceClient::Logout(QString &sessionId)
{
    ClientTrace(QStringLiteral("function Logout"), DebugEnter);
    int result = 0;
    if (!m_bound || SessionValidate(sessionId) != 0) {
        result = 2;
    } else {
        const Call call =
            Post(QStringLiteral("Logout"), {{QStringLiteral("sessionID"), sessionId}});
        if (!call.Ok) {
            ClientTrace(QStringLiteral("Exception: ") + m_lastError + QStringLiteral(" !"),
                        DebugError);
            result = 6;
        } else {
            sessionId = call.Reply.Fields.value(QStringLiteral("SessionID"));
            // Success is the status UserUnknown: the session no longer has a user.
            result =
                call.Reply.Fields.value(QStringLiteral("Status")) == QLatin1String("UserUnknown")
                    ? 0
                    : 13;
            // Forgetting the id keeps the destructor from logging out a second time.
            if (result == 0) {
                m_sessionId.clear();
                m_validUntil = QDateTime();
            }
        }
    }
    ClientTrace(QStringLiteral("function Logout"), DebugLeave);
    return result;
}

// The client is released on aboutToQuit, while the application object still exists; the destructor
// would skip the logout later. Without an application object at first use nothing is connected,
// and the client lives until static destruction.
ThWebServiceClient &SharedWebServiceClient()
{
    static std::unique_ptr<ThWebServiceClient> client;
    if (!client) {
        client = std::make_unique<ThWebServiceClient>(0);
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { client.reset(); });
    }
    return *client;
}
