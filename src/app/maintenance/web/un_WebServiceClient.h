#pragma once

// The client of the upload web service: builds the service address from a tenant's web-backup
// settings, logs in, keeps the session valid, asks whether a file is stored, uploads files and
// logs out. Every operation gives a result code instead of raising.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

/** Applications the service tells apart (ordinal order of the service's enumeration). */
enum class ApplicationIdentifier {
    Default_,
    hwDROVANAWebClient,
    hwDROVANAKT,
    hwDROVANADownloadTerminalService,
    hwDROVANABackupService,
    hwDROVANA,
    hwUploadHelper,
    ext_MobileObjects,
    ext_TisNet,
};

/** Kinds of uploaded equipment (ordinal order of the service's enumeration). */
enum class EquipmentType {
    Reserved,
    Driver_Card,
    Workshop_Card,
    Control_Card,
    Company_Card,
    Manufacturing_Card,
    Vehicle_Unit,
    Motion_Sensor,
    Virtual_Driver,
    NotSpecified,
    WhiteList_Forward,
    Driver_Licence,
    NotProcessed,
    Processed,
    Offline,
    Backup,
    Deleted,
    Stored_,
    Transmitted,
    ZIPFile,
    Statistic,
    Manual,
    Documents,
    CachedObj,
    Reporting,
    StorageService,
    UnDefined,
};

/** The name of an application identifier as sent ("Default" for Default_). */
QString ApplicationIdentifierName(int identifier);
/** The name of an equipment type as sent ("Stored" for Stored_). */
QString EquipmentTypeName(EquipmentType type);

/** Client of the upload web service. */
class ThWebServiceClient
{
public:
    explicit ThWebServiceClient(int applicationIdentifier);
    /** Logs the client's own session out. */
    ~ThWebServiceClient();
    ThWebServiceClient(const ThWebServiceClient &) = delete;
    ThWebServiceClient &operator=(const ThWebServiceClient &) = delete;

    /** Stores the identifier and sets the agent text: name "/" version "{0000-0000-0000-0000}". */
    void SetApplicationIdentifier(int identifier);
    /** scheme "://" host ":" port "/" sub-address with a trailing "/". */
    static QString BuildServiceURL(const QString &host, int port, int protocol,
                                   const QString &subAddress);

    /**
     * Binds the service at base address + "hwwebserviceupload.asmx" (the configured address is
     * the end point; no service description is fetched) and asks for the client version and
     * download address: 0, 5 (no answer), 6 (no usable address), 8.
     */
    int Connect(const QString &host, int port, const QString &proxyPassword,
                const QString &proxyUser, int proxyPort, const QString &proxyAddress, int protocol,
                const QString &subAddress);
    /** 0, 6, 8, 11 (authentication failed) or 12 (service unavailable); sets the session id. */
    int LoginExplicit(const QString &user, const QString &password, int customer);
    /** 0, 2, 6 or 11; the variable receives the service's session id. */
    int SessionValidate(QString &sessionId);
    bool IsFileTransfered(const QString &sessionId, const QString &fileName);
    /** 0, 1 (already stored) or 14. */
    int UploadFile(QString &sessionId, const QByteArray &data, const QDateTime &validDate,
                   const QDateTime &downloadDate, const QString &equipmentName,
                   const QString &equipmentIdentification, EquipmentType equipmentType,
                   bool extended, const QString &fileName);
    /** 0, 2, 6 or 13. */
    int Logout(QString &sessionId);

    QString BaseURL() const { return m_baseUrl; }
    QString Endpoint() const { return m_endpoint; }
    QString ClientVersion() const { return m_clientVersion; }
    QString ClientDownloadURL() const { return m_clientDownloadUrl; }
    QString LastError() const { return m_lastError; }
    QString Agent() const { return m_agent; }
    QString SessionID() const { return m_sessionId; }
    int ApplicationId() const { return m_applicationIdentifier; }
    /** Until when the session counts as valid without asking (invalid: ask). */
    QDateTime ValidUntil() const { return m_validUntil; }
    /** Server time minus local time, in milliseconds. */
    qint64 ClockOffsetMs() const { return m_clockOffsetMs; }
    /** The local clock (replaced by tests). */
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    /** Wait for one answer in ms. */
    int TimeoutMs = 30000;

private:
    struct Call;
    Call Post(const QString &operation, const QList<QPair<QString, QString>> &members);

    bool m_bound = false;
    QString m_endpoint, m_baseUrl, m_sessionId, m_lastError, m_clientVersion, m_clientDownloadUrl,
        m_agent;
    QString m_proxyHost, m_proxyUser, m_proxyPassword;
    int m_proxyPort = 0;
    int m_applicationIdentifier = 0;
    QDateTime m_validUntil;
    qint64 m_clockOffsetMs = 0;
};

/**
 * The program's one client (application identifier 0), made on first use and freed, with its
 * logout, when the application quits.
 */
ThWebServiceClient &SharedWebServiceClient();
