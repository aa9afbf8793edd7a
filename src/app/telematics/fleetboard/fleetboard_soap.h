#pragma once

// The client side of the FleetBoard web services: the connection parameters, the request and
// response messages the system exchanges, their envelopes on the registered bindings, the
// reader of the answers and the HTTP(S) transport with proxy and time-out.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct TSoapNamespaces;

/**
 * Connection parameters of one FleetBoard account. The two passwords are held in plain text
 * only here and never written to a log or trace.
 */
struct FBConnectionParam
{
    QString URL;      ///< server address without scheme (after BuildBaseURL: the base URL)
    QString SubURL;   ///< path below the server
    int Port = 0;     ///< 0 = not given
    int Protocol = 1; ///< 1 https, 0 http
    QString Fleetname;
    QString User;
    QString Password;
    QString ProxyAddress; ///< dotted IPv4 address
    int ProxyPort = 0;
    QString ProxyUser;
    QString ProxyPassword;
    /** Longest wait for one answer, in milliseconds (a setting of the installation). */
    int TimeoutMs = 30000;

    void Assign(const FBConnectionParam &other) { *this = other; }
};

/** The configured time-out of FleetBoard requests (section "WebServices", key
 * "FleetBoardTimeoutSek", seconds, default 60), in milliseconds. */
int FleetboardTimeoutMs();

/** The span of a download request; each end is written only when set. */
struct TPDate
{
    std::optional<QString> Begin;
    std::optional<QString> End;
};

/** The request of `getDownloadData`. */
struct GetDownloadDataRequest
{
    std::optional<QString> sessionid;
    std::optional<std::int64_t> limit;
    std::optional<std::int64_t> offset;
    std::optional<std::int64_t> DriverNameID;
    std::optional<std::int64_t> DriverGroupID;
    std::optional<QString> DriverCardID;
    std::optional<std::int64_t> VehicleID;
    std::optional<std::int64_t> VehicleGroupID;
    std::optional<QString> VIN;
    std::optional<TPDate> TimeRange;
    QString DownloadType;
    std::optional<QString> DownloadTransportType;
};

/** One downloaded file as the service hands it out; the payloads stay Base64 text. */
struct DownloadData
{
    std::int64_t ID = 0;
    std::optional<std::int64_t> DriverNameID;
    QString DriverCardID;
    std::int64_t VehicleID = 0;
    QString VIN;
    QString DCTPTimestamp;
    QString ServerTimestamp;
    QString DownloadType;
    QByteArray DriverCardData;
    QByteArray MassMemoryData;
};

/** The answer of `getDownloadData`. */
struct GetDownloadDataResponse
{
    std::int64_t limit = 0;
    std::int64_t offset = 0;
    std::int64_t resultSize = 0;
    std::int64_t responseSize = 0;
    std::vector<DownloadData> Downloads;
};

/** One server property (`PropertyType`). */
struct PropertyType
{
    QString Name;
    QString Value;
};

/** Envelopes of the four operations, in the data namespace of the bindings. */
QByteArray WriteLoginRequest(const TSoapNamespaces &ns, const QString &fleetname,
                             const QString &user, const QString &password);
QByteArray WriteLogoutRequest(const TSoapNamespaces &ns, const QString &sessionid);
QByteArray WriteGetServerPropertiesRequest(const TSoapNamespaces &ns, const QString &sessionid);
QByteArray WriteGetDownloadDataRequest(const TSoapNamespaces &ns,
                                       const GetDownloadDataRequest &request);

/** How a SOAP call ended. */
struct FBCallResult
{
    enum class Kind {
        Ok,        ///< an answer was read
        Fault,     ///< the service answered with a SOAP fault
        Transport, ///< no usable HTTP answer
        BadAnswer, ///< an answer that cannot be read as the expected message
    };
    Kind kind = Kind::Ok;
    QString Message;      ///< fault string or error text
    QString Detail;       ///< fault detail (its XML text)
    int HttpStatus = 0;   ///< the HTTP status when an answer came
    int NetworkError = 0; ///< the transport's error number (QNetworkReply::NetworkError)
    bool ok() const { return kind == Kind::Ok; }
};

/**
 * The number in a fault detail: the text of the first element, depth first in document order,
 * that holds only text and whose name contains "Errorcode" (any case); -1 when the detail does
 * not parse, has no such element, or its text is no number other than 0.
 */
int FaultErrorCode(const QString &detail);

/**
 * Reads the fault of an answer body: true when the body is a SOAP envelope holding a fault;
 * message and detail text are filled.
 */
bool ReadSoapFault(const QByteArray &body, QString &message, QString &detail);

/** Readers of the answers; false with an error text when the body is no such message. */
bool ReadLoginResponse(const QByteArray &body, QString &sessionid, QString &error);
bool ReadLogoutResponse(const QByteArray &body, QString &ok, QString &error);
bool ReadGetServerPropertiesResponse(const QByteArray &body, std::vector<PropertyType> &props,
                                     QString &error);
bool ReadGetDownloadDataResponse(const QByteArray &body, GetDownloadDataResponse &response,
                                 QString &error);

/** The HTTP request of one operation: where, which action, which proxy. */
struct FBHttpRequest
{
    QString Url;
    QByteArray SoapAction; ///< without quotes
    QByteArray Envelope;
    QString ProxyHost; ///< empty: no proxy
    int ProxyPort = 0;
    QString ProxyUser;
    QString ProxyPassword;
    int TimeoutMs = 30000;
};

/** The answer of a post. */
struct FBHttpAnswer
{
    int Status = 0;
    QByteArray Body;
    int NetworkError = 0; ///< 0 none
    QString ErrorText;
};

/**
 * The proxy a connection uses: none when the address is empty or "0.0.0.0" or the port is 0 or
 * 65535.
 */
bool UsesProxy(const FBConnectionParam &param);

/**
 * Posts the envelope over HTTP or HTTPS (certificates checked against the trusted CAs), through
 * the proxy when one is set, waiting at most the request's time-out while the event loop runs.
 */
FBHttpAnswer PostFleetboard(const FBHttpRequest &request);

/**
 * One call: the post and the first reading of its answer. A SOAP fault in the body (whatever
 * the HTTP status) is a fault; any other status than 200 or a failed transport is a transport
 * failure; `body` holds the answer of a successful call.
 */
FBCallResult CallFleetboard(const FBHttpRequest &request, QByteArray &body);
