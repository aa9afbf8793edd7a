#include "fleetboard_soap.h"

#include "settings_file.h"
#include "soap_bindings.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstring>
#include <functional>

namespace {

const QString SoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

const TSoapBinding &binding(const char *name)
{
    const TSoapBinding *b = findSoapBinding(QLatin1String(name));
    Q_ASSERT(b);
    return *b;
}

/** An envelope written like the bindings' own writer, with a body of nested elements. */
QByteArray envelope(const TSoapBinding &b, const TSoapNamespaces &namespaces,
                    const QString &requestTyp,
                    const std::function<void(QXmlStreamWriter &, const QString &)> &body)
{
    QString text;
    QXmlStreamWriter w(&text);
    const QString ns = namespaces.FleetBoardDaten;
    w.writeNamespace(SoapNs, QStringLiteral("soap"));
    w.writeNamespace(ns, QStringLiteral("ns1"));
    w.writeStartElement(SoapNs, QStringLiteral("Envelope"));
    w.writeStartElement(SoapNs, QStringLiteral("Body"));
    w.writeStartElement(ns, requestTyp);
    body(w, ns);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"") + b.Encoding.toLatin1() +
           QByteArrayLiteral("\"?>") + text.toUtf8();
}

/** Positions the reader on the first element inside the envelope's body. */
bool toBodyChild(QXmlStreamReader &r)
{
    if (!r.readNextStartElement() || r.name() != u"Envelope")
        return false;
    while (r.readNextStartElement()) {
        if (r.name() == u"Body")
            return r.readNextStartElement();
        r.skipCurrentElement();
    }
    return false;
}

bool readInt64(QXmlStreamReader &r, std::int64_t &value)
{
    bool ok = false;
    value = r.readElementText().trimmed().toLongLong(&ok);
    return ok;
}

QString readerError(const QXmlStreamReader &r, const QString &expected)
{
    if (r.hasError())
        return QStringLiteral("Antwort nicht lesbar (%1, Zeile %2): %3")
            .arg(expected)
            .arg(r.lineNumber())
            .arg(r.errorString());
    return QStringLiteral("Antwort ist keine %1").arg(expected);
}

/** Opens the answer's message element; false with a text when it is not the expected one. */
bool openMessage(QXmlStreamReader &r, const char *expected, QString &error)
{
    if (!toBodyChild(r) || r.name() != QLatin1String(expected)) {
        error = readerError(r, QLatin1String(expected));
        return false;
    }
    return true;
}

bool finish(QXmlStreamReader &r, const char *expected, QString &error)
{
    if (r.hasError()) {
        error = readerError(r, QLatin1String(expected));
        return false;
    }
    return true;
}

/**
 * The file contents of a page are most of its bytes: they are cut out of the answer before the
 * XML reader sees it, each replaced by "@" and its number among the content elements in
 * document order. Only plain text is cut (no markup, no entity); anything else stays for the
 * reader. A content element the reader meets whose text is not exactly its own placeholder is
 * read as it stands.
 */
struct Payloads
{
    std::vector<QByteArray> byNumber; // null: left in the answer
    int next = 0;

    QByteArray Take(QXmlStreamReader &r)
    {
        const int number = next++;
        const QString text = r.readElementText();
        if (number < int(byNumber.size()) && !byNumber[number].isNull() &&
            text == QLatin1Char('@') + QString::number(number))
            return byNumber[number];
        return text.toLatin1();
    }
};

bool IsPayloadName(const char *name, qsizetype length)
{
    const auto is = [&](const char *n) {
        return length == qsizetype(std::strlen(n)) && std::memcmp(name, n, length) == 0;
    };
    return is("DriverCardData") || is("MassMemoryData");
}

QByteArray CutPayloads(const QByteArray &body, Payloads &payloads)
{
    QByteArray out;
    out.reserve(body.size() / 64 + 4096);
    const char *const data = body.constData();
    const qsizetype n = body.size();
    qsizetype copied = 0;
    qsizetype pos = 0;
    int number = 0;
    while (pos < n) {
        const char *lt = static_cast<const char *>(std::memchr(data + pos, '<', size_t(n - pos)));
        if (!lt)
            break;
        qsizetype p = lt - data + 1;
        qsizetype nameStart = p;
        while (p < n && data[p] != '>' && data[p] != '/' && data[p] != ' ' && data[p] != '\t' &&
               data[p] != '\r' && data[p] != '\n') {
            if (data[p] == ':')
                nameStart = p + 1;
            ++p;
        }
        pos = p;
        if (p >= n || !IsPayloadName(data + nameStart, p - nameStart))
            continue;
        if (lt[1] == '/' || lt[1] == '!' || lt[1] == '?')
            continue;
        const char *gt = static_cast<const char *>(std::memchr(data + p, '>', size_t(n - p)));
        if (!gt)
            break;
        const qsizetype start = gt - data + 1;
        pos = start;
        if (gt[-1] == '/') { // an empty element
            ++number;
            continue;
        }
        const char *end =
            static_cast<const char *>(std::memchr(data + start, '<', size_t(n - start)));
        if (!end)
            break;
        const qsizetype stop = end - data;
        payloads.byNumber.resize(size_t(number) + 1);
        if (stop - start > 64 && !std::memchr(data + start, '&', size_t(stop - start))) {
            payloads.byNumber[size_t(number)] = body.mid(start, stop - start);
            out.append(data + copied, start - copied);
            out.append('@').append(QByteArray::number(number));
            copied = stop;
        }
        ++number;
        pos = stop;
    }
    out.append(data + copied, n - copied);
    return out;
}

/**
 * The name of an element read as a number, kept for its error: the reader's view of the name
 * lives only until it reads on. Empty for the other elements.
 */
QString numberElementName(QStringView n)
{
    const bool zahl = n == u"ID" || n == u"DriverNameID" || n == u"VehicleID" || n == u"limit" ||
                      n == u"offset" || n == u"resultSize" || n == u"responseSize";
    return zahl ? n.toString() : QString();
}

bool readDownloadData(QXmlStreamReader &r, DownloadData &d, Payloads &payloads, QString &error)
{
    while (r.readNextStartElement()) {
        const QStringView n = r.name();
        const QString name = numberElementName(n);
        bool ok = true;
        if (n == u"ID") {
            ok = readInt64(r, d.ID);
        } else if (n == u"DriverNameID") {
            std::int64_t v = 0;
            ok = readInt64(r, v);
            d.DriverNameID = v;
        } else if (n == u"DriverCardID") {
            d.DriverCardID = r.readElementText();
        } else if (n == u"VehicleID") {
            ok = readInt64(r, d.VehicleID);
        } else if (n == u"VIN") {
            d.VIN = r.readElementText();
        } else if (n == u"DCTPTimestamp") {
            d.DCTPTimestamp = r.readElementText();
        } else if (n == u"ServerTimestamp") {
            d.ServerTimestamp = r.readElementText();
        } else if (n == u"DownloadType") {
            d.DownloadType = r.readElementText();
        } else if (n == u"DriverCardData") {
            d.DriverCardData = payloads.Take(r);
        } else if (n == u"MassMemoryData") {
            d.MassMemoryData = payloads.Take(r);
        } else {
            r.skipCurrentElement();
        }
        if (!ok) {
            error = QStringLiteral("Antwort fehlerhaft: %1 ist keine Zahl").arg(name);
            return false;
        }
    }
    return !r.hasError();
}

} // namespace

int FleetboardTimeoutMs()
{
    const int sek = ReadIniString(QStringLiteral("WebServices"),
                                  QStringLiteral("FleetBoardTimeoutSek"), QStringLiteral("60"))
                        .toInt();
    return (sek > 0 ? sek : 60) * 1000;
}

QByteArray WriteLoginRequest(const TSoapNamespaces &ns, const QString &fleetname,
                             const QString &user, const QString &password)
{
    return WriteSoapEnvelope(binding("BasicService"), ns, QStringLiteral("LoginRequest"),
                             {{QStringLiteral("Fleetname"), fleetname},
                              {QStringLiteral("User"), user},
                              {QStringLiteral("Password"), password}});
}

QByteArray WriteLogoutRequest(const TSoapNamespaces &ns, const QString &sessionid)
{
    return WriteSoapEnvelope(binding("BasicService"), ns, QStringLiteral("LogoutRequest"),
                             {{QStringLiteral("sessionid"), sessionid}});
}

QByteArray WriteGetServerPropertiesRequest(const TSoapNamespaces &ns, const QString &sessionid)
{
    // The array is the element repeated under the field's name.
    return WriteSoapEnvelope(binding("BasicService"), ns,
                             QStringLiteral("GetServerPropertiesRequest"),
                             {{QStringLiteral("sessionid"), sessionid},
                              {QStringLiteral("Property_"), QStringLiteral("TIME")},
                              {QStringLiteral("Property_"), QStringLiteral("VERSION")},
                              {QStringLiteral("Property_"), QStringLiteral("QUERYLIMITS")}});
}

QByteArray WriteGetDownloadDataRequest(const TSoapNamespaces &namespaces,
                                       const GetDownloadDataRequest &q)
{
    const TSoapBinding &b = binding("DownloadServiceInterface");
    return envelope(
        b, namespaces, QStringLiteral("GetDownloadDataRequest"),
        [&](QXmlStreamWriter &w, const QString &ns) {
            const auto text = [&](const char *name, const std::optional<QString> &v) {
                if (v)
                    w.writeTextElement(ns, QLatin1String(name), *v);
            };
            const auto number = [&](const char *name, const std::optional<std::int64_t> &v) {
                if (v)
                    w.writeTextElement(ns, QLatin1String(name), QString::number(*v));
            };
            text("sessionid", q.sessionid);
            number("limit", q.limit);
            number("offset", q.offset);
            number("DriverNameID", q.DriverNameID);
            number("DriverGroupID", q.DriverGroupID);
            text("DriverCardID", q.DriverCardID);
            number("VehicleID", q.VehicleID);
            number("VehicleGroupID", q.VehicleGroupID);
            text("VIN", q.VIN);
            if (q.TimeRange) {
                w.writeStartElement(ns, QStringLiteral("TimeRange"));
                if (q.TimeRange->Begin)
                    w.writeTextElement(
                        ns, XmlMembername(b, QStringLiteral("TPDate"), QStringLiteral("Begin_")),
                        *q.TimeRange->Begin);
                if (q.TimeRange->End)
                    w.writeTextElement(
                        ns, XmlMembername(b, QStringLiteral("TPDate"), QStringLiteral("End_")),
                        *q.TimeRange->End);
                w.writeEndElement();
            }
            w.writeTextElement(ns, QStringLiteral("DownloadType"), q.DownloadType);
            text("DownloadTransportType", q.DownloadTransportType);
        });
}

int FaultErrorCode(const QString &detail)
{
    QXmlStreamReader r(detail);
    QString found;
    // Depth first in document order: the first element that holds only text and whose name
    // contains the word ends the search.
    struct Frame
    {
        QString name;
        bool hasChild = false;
        QString text;
    };
    std::vector<Frame> stack;
    while (!r.atEnd() && found.isEmpty()) {
        r.readNext();
        if (r.isStartElement()) {
            if (!stack.empty())
                stack.back().hasChild = true;
            stack.push_back({r.name().toString(), false, {}});
        } else if (r.isCharacters() && !stack.empty()) {
            stack.back().text += r.text();
        } else if (r.isEndElement() && !stack.empty()) {
            const Frame f = stack.back();
            stack.pop_back();
            if (!f.hasChild && stack.size() >= 1 &&
                f.name.contains(QLatin1String("errorcode"), Qt::CaseInsensitive))
                found = f.text.trimmed();
        }
    }
    if (r.hasError() && found.isEmpty())
        return -1;
    bool ok = false;
    const int code = found.toInt(&ok);
    return ok && code != 0 ? code : -1;
}

bool ReadSoapFault(const QByteArray &body, QString &message, QString &detail)
{
    QXmlStreamReader r(body);
    if (!toBodyChild(r) || r.name() != u"Fault")
        return false;
    message.clear();
    detail.clear();
    while (r.readNextStartElement()) {
        if (r.name() == u"faultstring") {
            message = r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (r.name() == u"detail") {
            // The detail is kept as an XML text of its own, wrapped in one element.
            QString text;
            QXmlStreamWriter w(&text);
            w.writeStartElement(QStringLiteral("detail"));
            int depth = 0;
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement()) {
                    ++depth;
                    w.writeStartElement(r.name().toString());
                } else if (r.isEndElement()) {
                    if (depth == 0)
                        break;
                    --depth;
                    w.writeEndElement();
                } else if (r.isCharacters()) {
                    w.writeCharacters(r.text().toString());
                }
            }
            w.writeEndElement();
            detail = text;
        } else {
            r.skipCurrentElement();
        }
    }
    return true;
}

bool ReadLoginResponse(const QByteArray &body, QString &sessionid, QString &error)
{
    QXmlStreamReader r(body);
    if (!openMessage(r, "LoginResponse", error))
        return false;
    sessionid.clear();
    while (r.readNextStartElement()) {
        if (r.name() == u"sessionid")
            sessionid = r.readElementText().trimmed();
        else
            r.skipCurrentElement();
    }
    if (!finish(r, "LoginResponse", error))
        return false;
    if (sessionid.isEmpty()) {
        error = QStringLiteral("Antwort ohne sessionid");
        return false;
    }
    return true;
}

bool ReadLogoutResponse(const QByteArray &body, QString &ok, QString &error)
{
    QXmlStreamReader r(body);
    if (!openMessage(r, "LogoutResponse", error))
        return false;
    ok.clear();
    while (r.readNextStartElement()) {
        if (r.name() == u"OK")
            ok = r.readElementText();
        else
            r.skipCurrentElement();
    }
    return finish(r, "LogoutResponse", error);
}

bool ReadGetServerPropertiesResponse(const QByteArray &body, std::vector<PropertyType> &props,
                                     QString &error)
{
    QXmlStreamReader r(body);
    if (!openMessage(r, "GetServerPropertiesResponse", error))
        return false;
    props.clear();
    while (r.readNextStartElement()) {
        if (r.name() == u"Property") {
            PropertyType p;
            while (r.readNextStartElement()) {
                if (r.name() == u"Name")
                    p.Name = r.readElementText();
                else if (r.name() == u"Value")
                    p.Value = r.readElementText();
                else
                    r.skipCurrentElement();
            }
            props.push_back(p);
        } else {
            r.skipCurrentElement();
        }
    }
    return finish(r, "GetServerPropertiesResponse", error);
}

bool ReadGetDownloadDataResponse(const QByteArray &body, GetDownloadDataResponse &response,
                                 QString &error)
{
    Payloads payloads;
    const QByteArray skeleton = CutPayloads(body, payloads);
    QXmlStreamReader r(skeleton);
    response = GetDownloadDataResponse();
    if (!openMessage(r, "GetDownloadDataResponse", error))
        return false;
    bool hatResultSize = false;
    bool hatOffset = false;
    while (r.readNextStartElement()) {
        const QStringView n = r.name();
        const QString name = numberElementName(n);
        bool ok = true;
        if (n == u"limit") {
            ok = readInt64(r, response.limit);
        } else if (n == u"offset") {
            ok = hatOffset = readInt64(r, response.offset);
        } else if (n == u"resultSize") {
            ok = hatResultSize = readInt64(r, response.resultSize);
        } else if (n == u"responseSize") {
            ok = readInt64(r, response.responseSize);
        } else if (n == u"DownloadData") {
            response.Downloads.emplace_back();
            if (!readDownloadData(r, response.Downloads.back(), payloads, error)) {
                if (error.isEmpty())
                    error = readerError(r, QStringLiteral("GetDownloadDataResponse"));
                return false;
            }
        } else {
            r.skipCurrentElement();
        }
        if (!ok) {
            error = QStringLiteral("Antwort fehlerhaft: %1 ist keine Zahl").arg(name);
            return false;
        }
    }
    if (!finish(r, "GetDownloadDataResponse", error))
        return false;
    // Without the total and the position no page can be placed within its query.
    if (!hatResultSize || !hatOffset) {
        error = QStringLiteral("Antwort unvollständig: %1 fehlt")
                    .arg(hatResultSize ? QStringLiteral("offset") : QStringLiteral("resultSize"));
        return false;
    }
    if (response.resultSize < 0 || response.offset < 0) {
        error = QStringLiteral("Antwort fehlerhaft: negative Anzahl");
        return false;
    }
    return true;
}

bool UsesProxy(const FBConnectionParam &p)
{
    const QString a = p.ProxyAddress.trimmed();
    return !a.isEmpty() && a != QLatin1String("0.0.0.0") && p.ProxyPort != 0 &&
           p.ProxyPort != 65535;
}

FBHttpAnswer PostFleetboard(const FBHttpRequest &q)
{
    FBHttpAnswer a;
    const QUrl url(q.Url);
    if (!url.isValid() || url.host().isEmpty()) {
        a.NetworkError = QNetworkReply::ProtocolInvalidOperationError;
        a.ErrorText = QStringLiteral("Ungültige Adresse des FleetBoard-Servers: \"%1\"").arg(q.Url);
        return a;
    }
    QNetworkAccessManager manager;
    if (q.ProxyHost.isEmpty())
        manager.setProxy(QNetworkProxy::NoProxy);
    else
        manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, q.ProxyHost,
                                       static_cast<quint16>(q.ProxyPort), q.ProxyUser,
                                       q.ProxyPassword));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("text/xml; charset=UTF-8"));
    request.setRawHeader("SOAPAction", '"' + q.SoapAction + '"');
    const int timeout = q.TimeoutMs > 0 ? q.TimeoutMs : 30000;
    request.setTransferTimeout(timeout);
    QNetworkReply *reply = manager.post(request, q.Envelope);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(timeout + 1000);
    if (!reply->isFinished())
        loop.exec();
    bool timedOut = false;
    if (!reply->isFinished()) {
        timedOut = true;
        reply->abort();
    }
    a.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!timedOut && reply->isOpen())
        a.Body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError) {
        a.NetworkError = reply->error();
        if (timedOut || reply->error() == QNetworkReply::OperationCanceledError) {
            a.NetworkError = QNetworkReply::TimeoutError;
            a.ErrorText = QStringLiteral("Keine Antwort des FleetBoard-Servers innerhalb von %1 s")
                              .arg(timeout / 1000.0);
        } else {
            a.ErrorText = reply->errorString();
        }
    }
    delete reply;
    return a;
}

FBCallResult CallFleetboard(const FBHttpRequest &request, QByteArray &body)
{
    FBCallResult r;
    FBHttpAnswer a = PostFleetboard(request);
    r.HttpStatus = a.Status;
    r.NetworkError = a.NetworkError;
    if (!a.Body.isEmpty() && ReadSoapFault(a.Body, r.Message, r.Detail)) {
        r.kind = FBCallResult::Kind::Fault;
        return r;
    }
    if (a.Status != 200 || a.NetworkError != 0) {
        r.kind = FBCallResult::Kind::Transport;
        r.Message = a.ErrorText.isEmpty()
                        ? QStringLiteral("HTTP-Status %1 vom FleetBoard-Server").arg(a.Status)
                        : a.ErrorText;
        if (r.NetworkError == 0)
            r.NetworkError = QNetworkReply::UnknownServerError;
        return r;
    }
    body = std::move(a.Body);
    return r;
}
