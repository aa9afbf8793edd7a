#pragma once

// The web-service interfaces the programs call as a SOAP client (web backup upload, the three
// FleetBoard services): namespace, SOAP action, encoding, document style and the XML names of
// their types, held as data, with the writer of a request envelope and a client that posts it.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

/** Which configured namespace an interface or a type list uses. */
enum class TSoapNamespace {
    WebBackup,          // the web-backup service's own namespace
    FleetBoardDaten,    // the FleetBoard data namespace
    FleetBoardServices, // the namespace of the FleetBoard services service
    XmlSchema,          // "http://www.w3.org/2001/XMLSchema"
};

/** A member whose program-side name differs from the name exchanged. */
struct TSoapUmbenennung
{
    QString Typ;
    QString Programmname;
    QString XmlName;
};

/** One registered interface with its types. */
struct TSoapBinding
{
    QString Interface;
    TSoapNamespace Namespace;
    /** "%operationName%" stands for the operation; the web backup puts its namespace before. */
    QString SoapAction;
    QString Encoding;
    QString Stil = QStringLiteral("document");
    /** The registered XML type names, in registration order. */
    QStringList Typen;
    /** Types registered in the XML Schema namespace instead of the interface's own. */
    QStringList SchemaTypen;
    /**
     * XML names that a second program-side type (an element type beside its array or alias)
     * registers again; each is also in `Typen`.
     */
    QStringList secondTypes;
    std::vector<TSoapUmbenennung> Umbenennungen;
};

/** The configured namespace URIs (settings of the installation). */
struct TSoapNamespaces
{
    QString WebBackup;
    QString FleetBoardDaten;
    QString FleetBoardServices;

    /** Read from section "WebServices" of the settings file, with the services' defaults. */
    static TSoapNamespaces AusEinstellungen();
    QString Uri(TSoapNamespace ns) const;
};

/** The four bindings, in the order they are registered at start. */
const std::vector<TSoapBinding> &SoapBindings();
/** The type registrations of a binding: one per program-side type. */
qsizetype registrationCount(const TSoapBinding &binding);
/** The binding of an interface name; nullptr when unknown. */
const TSoapBinding *findSoapBinding(const QString &interfaceName);

/** The SOAP action of an operation of the binding. */
QString SoapAction(const TSoapBinding &binding, const QString &operation,
                   const TSoapNamespaces &namespaces);

/** The XML name of a member of a type (its program-side name when it is not renamed). */
QString XmlMembername(const TSoapBinding &binding, const QString &typ, const QString &member);

/** A member of a request: program-side name and text value. */
using TSoapMember = QPair<QString, QString>;

/**
 * A document-style request: the SOAP 1.1 envelope whose body holds the element named after the
 * request type in the interface's namespace, with one child element per member under its XML
 * name, written in the binding's encoding.
 */
QByteArray WriteSoapEnvelope(const TSoapBinding &binding, const TSoapNamespaces &namespaces,
                             const QString &requestTyp, const QList<TSoapMember> &members);

/** The answer of a call: HTTP status (0 no answer), body, and an error text. */
struct TSoapAntwort
{
    int Status = 0;
    QByteArray Body;
    QString Fehler;
    bool Ok() const { return Status == 200 && Fehler.isEmpty(); }
};

/**
 * Posts a request envelope to the end point with the SOAP action and the binding's content
 * type, waiting at most timeoutMs (the event loop runs meanwhile).
 */
TSoapAntwort PostSoapRequest(const QString &endpoint, const TSoapBinding &binding,
                             const TSoapNamespaces &namespaces, const QString &operation,
                             const QByteArray &envelope, int timeoutMs = 30000);

/** How a request travels: the HTTP agent text and an optional HTTP proxy. */
struct SoapTransportOptions
{
    QString UserAgent;
    /** Empty: no proxy. */
    QString ProxyHost;
    int ProxyPort = 0;
    QString ProxyUser;
    QString ProxyPassword;
};

/** PostSoapRequest with an agent text and a proxy; TLS certificates are always verified. */
TSoapAntwort PostSoapRequest(const QString &endpoint, const TSoapBinding &binding,
                             const TSoapNamespaces &namespaces, const QString &operation,
                             const QByteArray &envelope, const SoapTransportOptions &options,
                             int timeoutMs = 30000);
