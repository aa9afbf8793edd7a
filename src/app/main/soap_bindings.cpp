/*
 * Describes four SOAP services in a table and uses it to build request envelopes and post them
 * over HTTP. A caller finds a binding by its interface name, has WriteSoapEnvelope turn the
 * members into XML, and passes the bytes to PostSoapRequest. Both steps must get the same binding,
 * because the encoding in the XML declaration and in the HTTP header come from it, as does the
 * action. The namespaces are a separate value, normally read from the settings, and should also be
 * the same in both steps.
 */
#include "soap_bindings.h"

#include "settings_file.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringEncoder>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamWriter>

namespace {

QStringList Liste(const char *text)
{
    QStringList l;
    // Splits at commas and trims the blanks, so "LANGUAGES, AccountType" yields two names.
    // Adjacent literals in the lists below are joined by the language, so each continued line must
    // end with a comma or two names would fuse into one.
    for (const QString &s : QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        l << s.trimmed();
    return l;
}

const char WebBackupTypen[] =
    "LANGUAGES, AccountType, CFXrole, CFXroleerror, ApplicationIdentifier, ApplicationVersion, "
    "ApplicationSerialKey, SessionToken, ResourceManager, FileInfo, ArrayOfProcess, "
    "UploadResult, Process, ServiceType, DownloadSource, DownloadMethod, EquipmentType";

const char BasicTypen[] =
    "PropertyType, timestampType, inoidType, fbidType, dtcoCapabilityType, sessionidType, "
    "limitType, offsetType, Kind, resultSizeType, responseSizeType, tmConfigIdType, versionType, "
    "fleetidType, UserSettings, driverNameIDType, driverGroupIdType, driverStatusType, "
    "DriverTokenKind, DriverToken, GetCurrentUserResponseType, vehicleGroupIdType, "
    "telematicGroupIDType, serviceType, useridType, leasingStatusType, tmmodeType, "
    "LoginResponse, LogoutRequest, LogoutResponse, GetFleetRequest, RIGHT, FLEETINFORMATION, "
    "FLEETRIGHTS, FLEETPROPERTIES, FLEET, GetFleetResponse, VEHICLEHARDWARE, FLEETVEHICLE, "
    "VEHICLEPROPERTIES, GetVehicleGroupRequest, VEHICLEGROUP, Property, USERID, MsgID, User, "
    "History, TXMessage, Email, RXMessage, StatusLayout, Hidden, VhcStatusLayout, SemanticsDef, "
    "StatusDef, Type, SettingsType, GetCurrentUserRequest, GetCurrentUserResponse, "
    "GetDriverGroupRequest, DriverGroup, Fleetname, Password, LoginRequest, Right, "
    "RightSettings, TmSoapUserType, DriverGroupId, GROUPID, GROUPVEHICLE, Service, Request, "
    "Action, Array_Of_Kind, Array_Of_inoidType, Array_Of_fbidType, GetStatusDefRequestType, "
    "GetStatusDefRequest, Array_Of_StatusDef, GetStatusDefResponseType, GetStatusDefResponse, "
    "Array_Of_TmSoapUserType, GetUserResponseType, GetUserResponse, Array_Of_driverNameIDType, "
    "GetDriverRequestType, GetDriverRequest, Array_Of_DriverInfo, GetDriverResponseType, "
    "GetDriverResponse, Array_Of_DriverToken, DriverInfo, Array_Of_integer, "
    "Array_Of_dtcoCapabilityType, Array_Of_leasingStatusType, Array_Of_tmmodeType, "
    "GetVehicleRequest, Array_Of_VEHICLEHARDWARE, VEHICLE, Array_Of_VEHICLE, "
    "GetVehicleResponse, Array_Of_VEHICLEGROUP, GetVehicleGroupResponse, Array_Of_Property, "
    "GetServerPropertiesRequest, Array_Of_PropertyType, GetServerPropertiesResponse, "
    "Array_Of_string, Semantics, Array_Of_SettingsType, Array_Of_useridType, GetUserRequest, "
    "Array_Of_DriverGroup, GetDriverGroupResponse";

// Names the schema uses for an element and for its array or alias type alike.
const char BasicSecondTypen[] =
    "User, Right, RightSettings, DriverGroup, Property, VEHICLE, UserSettings";

const char DownloadTypen[] =
    "downloadTransportType, downloadType, VINType, driverCardIDType, sessionidType, "
    "timestampType, TPDate, offsetType, limitType, resultSizeType, responseSizeType, "
    "vehicleGroupIDType, vehicleIDType, driverGroupIDType, driverNameIDType, "
    "GetDownloadDataRequestType, driverCardDataType, massMemoryDataType, IDType, "
    "GetDownloadDataRequest, DownloadData, Array_Of_DownloadData, GetDownloadDataResponse";

const char ServicesTypen[] =
    "OKType, OkResult, ErrorType, ErrorResult, timestampType, TPDate, distanceType, "
    "MinMaxDistanceType, Model, TimeRangeType, sessionidType, vehicleidType, vehicleGroupIDType, "
    "telematicGroupIDType, maintenanceActivityType, brakeWearType, MinMaxBrakeWearType, "
    "NextMaintenanceActivity, MaintenanceData, LiquidsData, coolingWaterLevelWarningType, "
    "airFilterType, VehicleStatusDataReport, StatusData, countType, MinMaxCountType, BrakeWear, "
    "dateType, LegalTestDateData, responseSizeType, resultSizeType, offsetType, limitType, "
    "GetVehicleStatusDataRequestType, GetPrognosisDataRequestType, "
    "SetLegalTestDateResponseType, GetPrognosisDataRequest, GetVehicleStatusDataRequest, "
    "SetLegalTestDateResponse, Array_Of_PrognosisDataReport, GetPrognosisDataResponseType, "
    "GetPrognosisDataResponse, Array_Of_MaintenanceData, PrognosisDataReport, "
    "Array_Of_VehicleStatusDataReport, GetVehicleStatusDataResponseType, "
    "GetVehicleStatusDataResponse, Array_Of_LegalTestDateData, SetLegalTestDateRequestType, "
    "SetLegalTestDateRequest";

// Program-side names that had to differ from the XML name (reserved words, names taken twice)
// carry a trailing underscore; the renamed enumeration member keeps its own program name.
TSoapUmbenennung U(const char *typ, const char *programm, const char *xml)
{
    // The order is type, program name, XML name: U("TPDate", "Begin_", "Begin") makes the member
    // Begin_ of TPDate appear as the element Begin.
    return {QLatin1String(typ), QLatin1String(programm), QLatin1String(xml)};
}

std::vector<TSoapBinding> createBinding()
{
    // The entries are filled by position, so the values must stay in the order in which
    // TSoapBinding declares its fields. Empty braces hold the place of lists a service does not
    // need.
    std::vector<TSoapBinding> b;
    // This binding alone is in the WebBackup namespace, which makes SoapAction put the namespace
    // in front of the operation name. Its lower-case encoding name is passed on as written.
    b.push_back({QStringLiteral("vanWebServiceUploadSoap"),
                 TSoapNamespace::WebBackup,
                 QStringLiteral("%operationName%"),
                 QStringLiteral("utf-8"),
                 QStringLiteral("document"),
                 Liste(WebBackupTypen),
                 {},
                 {},
                 {U("ApplicationIdentifier", "Default_", "Default"),
                  U("DownloadMethod", "EntryWebuser2", "EntryWebuser"),
                  U("EquipmentType", "Stored_", "Stored")}});
    b.push_back(
        {QStringLiteral("BasicService"),
         TSoapNamespace::FleetBoardDaten,
         QStringLiteral("%operationName%"),
         QStringLiteral("UTF-8"),
         QStringLiteral("document"),
         Liste(BasicTypen),
         {QStringLiteral("Array_Of_integer"), QStringLiteral("Array_Of_string")},
         Liste(BasicSecondTypen),
         {U("PropertyType", "Name_", "Name"), U("UserSettings", "Name_", "Name"),
          U("DriverGroup", "Name_", "Name"), U("dtcoCapabilityType", "Type_", "Type"),
          U("StatusDef", "Type_", "Type"), U("RIGHT", "NAME_", "NAME"), U("RIGHT", "TYPE_", "TYPE"),
          U("GetServerPropertiesRequest", "Property_", "Property"),
          U("GetServerPropertiesResponse", "Property_", "Property")}});
    // The action here is fixed text without the placeholder, so SoapAction returns
    // "getDownloadData" whatever operation is named.
    b.push_back({QStringLiteral("DownloadServiceInterface"),
                 TSoapNamespace::FleetBoardDaten,
                 QStringLiteral("getDownloadData"),
                 QStringLiteral("UTF-8"),
                 QStringLiteral("document"),
                 Liste(DownloadTypen),
                 {},
                 {},
                 {U("TPDate", "Begin_", "Begin"), U("TPDate", "End_", "End")}});
    // Every FleetBoard type is registered in the data namespace, also those of this service.
    b.push_back({QStringLiteral("ServicesServiceInterface"),
                 TSoapNamespace::FleetBoardServices,
                 QStringLiteral("%operationName%"),
                 QStringLiteral("UTF-8"),
                 QStringLiteral("document"),
                 Liste(ServicesTypen),
                 {},
                 {},
                 {U("TPDate", "Begin_", "Begin"), U("TPDate", "End_", "End"),
                  U("airFilterType", "OK_", "OK"), U("LegalTestDateData", "Type_", "Type")}});
    return b;
}

} // namespace

TSoapNamespaces TSoapNamespaces::AusEinstellungen()
{
    // The settings are read anew on each call, with the literals passed as defaults. SoapAction
    // joins the WebBackup value and the operation name without a separator, which is why that
    // default ends in a slash; a configured value needs its own.
    const QString s = QStringLiteral("WebServices");
    TSoapNamespaces n;
    n.WebBackup = ReadIniString(s, QStringLiteral("WebBackupNamespace"),
                                QStringLiteral("http://tempuri.org/"));
    n.FleetBoardDaten = ReadIniString(s, QStringLiteral("FleetBoardNamespace"),
                                      QStringLiteral("http://www.fleetboard.com/data"));
    n.FleetBoardServices =
        ReadIniString(s, QStringLiteral("FleetBoardServicesNamespace"),
                      QStringLiteral("http://www.fleetboard.com/servicesservice"));
    return n;
}

QString TSoapNamespaces::Uri(TSoapNamespace ns) const
{
    // Three of the URIs come from this object and can differ by installation, while the XML Schema
    // one is fixed by the standard. A value outside the enumeration gives an empty string.
    switch (ns) {
    case TSoapNamespace::WebBackup:
        return WebBackup;
    case TSoapNamespace::FleetBoardDaten:
        return FleetBoardDaten;
    case TSoapNamespace::FleetBoardServices:
        return FleetBoardServices;
    case TSoapNamespace::XmlSchema:
        return QStringLiteral("http://www.w3.org/2001/XMLSchema");
    }
    return QString();
}

const std::vector<TSoapBinding> &SoapBindings()
{
    // Built on the first call and kept until the program ends, so the pointers that
    // findSoapBinding returns into it stay valid. The initialisation of a local static is
    // thread-safe.
    static const std::vector<TSoapBinding> bindings = createBinding();
    return bindings;
}

qsizetype registrationCount(const TSoapBinding &binding)
{
    // A name present in both lists counts twice, as "User" does for BasicService. The upload
    // service has 17 names and no second ones, so it gives 17.
    return binding.Typen.size() + binding.secondTypes.size();
}

const TSoapBinding *findSoapBinding(const QString &interfaceName)
{
    // The comparison is exact, including case; an unknown name gives null, which the caller has to
    // check before using the binding.
    for (const TSoapBinding &b : SoapBindings())
        if (b.Interface == interfaceName)
            return &b;
    return nullptr;
}

QString SoapAction(const TSoapBinding &binding, const QString &operation,
                   const TSoapNamespaces &namespaces)
{
    QString action = binding.SoapAction;
    // For BasicService the operation "GetFleet" gives just "GetFleet"; for the upload service the
    // same step is followed by prepending the WebBackup namespace.
    action.replace(QStringLiteral("%operationName%"), operation);
    if (binding.Namespace == TSoapNamespace::WebBackup)
        action.prepend(namespaces.WebBackup);
    return action;
}

QString XmlMembername(const TSoapBinding &binding, const QString &typ, const QString &member)
{
    // Type and member must both match, with case: "Name_" of PropertyType becomes "Name", but
    // "Name_" of a type without an entry stays as it is. Underscores are not stripped in general,
    // so a newly renamed member needs its own entry in the table.
    for (const TSoapUmbenennung &u : binding.Umbenennungen)
        if (u.Typ == typ && u.Programmname == member)
            return u.XmlName;
    return member;
}

// Builds Envelope, Body and one request element, with the members as flat text children in the
// order given. An empty list yields an empty request element. requestTyp serves both as the
// element name and as the key for the renamed members, so it must be spelled as in the table. The
// writer escapes special characters in the values, so callers pass plain text.
QByteArray WriteSoapEnvelope(const TSoapBinding &binding, const TSoapNamespaces &namespaces,
                             const QString &requestTyp, const QList<TSoapMember> &members)
{
    QString text;
    QXmlStreamWriter w(&text);
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    // FleetBoard types live in the data namespace whichever service carries them.
    const QString ns = binding.Namespace == TSoapNamespace::FleetBoardServices
                           ? namespaces.FleetBoardDaten
                           : namespaces.Uri(binding.Namespace);
    // Declared before the first start element, both prefixes end up on Envelope and are reused by
    // the elements inside it.
    w.writeNamespace(soap, QStringLiteral("soap"));
    w.writeNamespace(ns, QStringLiteral("ns1"));
    w.writeStartElement(soap, QStringLiteral("Envelope"));
    w.writeStartElement(soap, QStringLiteral("Body"));
    w.writeStartElement(ns, requestTyp);
    for (const TSoapMember &m : members)
        w.writeTextElement(ns, XmlMembername(binding, requestTyp, m.first), m.second);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    // The declaration names the binding's encoding exactly as registered.
    QByteArray out = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"") +
                     binding.Encoding.toLatin1() + QByteArrayLiteral("\"?>");
    // The writer works on a string and is never asked for a declaration, so the one built by hand
    // is the only one. The text is converted to UTF-8 regardless of the binding; this matches
    // because all four bindings name UTF-8, and another encoding would need a conversion here.
    return out + text.toUtf8();
}

TSoapAntwort PostSoapRequest(const QString &endpoint, const TSoapBinding &binding,
                             const TSoapNamespaces &namespaces, const QString &operation,
                             const QByteArray &envelope, int timeoutMs)
{
    // Forwards with default-constructed transport options, so both overloads share one way of
    // sending.
    return PostSoapRequest(endpoint, binding, namespaces, operation, envelope,
                           SoapTransportOptions{}, timeoutMs);
}

// Sends the envelope and blocks the caller until the reply is complete or the time is up. The wait
// runs a local event loop, so other events, such as timers and user input, are still handled
// meanwhile and may re-enter the calling code. Failures are reported through Fehler and Status of
// the result.
TSoapAntwort PostSoapRequest(const QString &endpoint, const TSoapBinding &binding,
                             const TSoapNamespaces &namespaces, const QString &operation,
                             const QByteArray &envelope, const SoapTransportOptions &options,
                             int timeoutMs)
{
    TSoapAntwort antwort;
    QNetworkAccessManager manager;
    // Without a proxy host the manager keeps its default proxy behaviour, and the port, user and
    // password are not used.
    if (!options.ProxyHost.isEmpty())
        manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, options.ProxyHost,
                                       quint16(options.ProxyPort), options.ProxyUser,
                                       options.ProxyPassword));
    QNetworkRequest request{QUrl(endpoint)};
    if (!options.UserAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, options.UserAgent);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("text/xml; charset=") + binding.Encoding.toLatin1());
    // SOAP 1.1 expects the action as a quoted string, hence the added quotation marks.
    request.setRawHeader("SOAPAction",
                         '"' + SoapAction(binding, operation, namespaces).toUtf8() + '"');
    // This limit restarts whenever data moves, while the single-shot timer below bounds the whole
    // wait. With 5000 ms, a reply that trickles in every second never trips this one but is still
    // cut off after 5 seconds.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = manager.post(request, envelope);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // A reply that has already finished would not send its signal again, and the loop would then
    // run until the timer fired.
    if (!reply->isFinished())
        loop.exec();
    // Still unfinished here means that the timer ended the loop. The abort reports a cancellation
    // error of its own; because Fehler is already set, the check below does not replace "timeout"
    // with that text. If the transfer limit strikes first, the reply is finished and Fehler gets
    // Qt's error text instead.
    if (!reply->isFinished()) {
        reply->abort();
        antwort.Fehler = QStringLiteral("timeout");
    }
    // Stays 0 when no HTTP response arrived, for example when the host was not found.
    antwort.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The body is read even after an error: a SOAP fault usually comes with status 500, so Body
    // then holds the fault while Fehler holds the HTTP error text.
    antwort.Body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError && antwort.Fehler.isEmpty())
        antwort.Fehler = reply->errorString();
    reply->deleteLater();
    return antwort;
}
