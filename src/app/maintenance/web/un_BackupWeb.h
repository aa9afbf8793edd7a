#pragma once

// The web backup of archive files: the not yet uploaded files of the tenants with web backup
// switched on go to the upload web service, each as a zip (an encrypted archive file decrypted
// on the way), and the uploaded rows of the archive table are marked.

#include "un_WebServiceClient.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class THvbConnection;
class THvbQuery;

/** Host, sub-address, port, user and password of a server (or of a proxy). */
struct TAccessData
{
    QString Host;
    QString SubURL;
    quint16 Port = 0;
    QString User;
    QString Password;
};

/** Equipment data of an uploaded card or vehicle-unit file. */
struct ThExtraInfo
{
    bool Present = false;
    EquipmentType Type = EquipmentType::UnDefined;
    QString Identification;
    QString Name;
    QDateTime DownloadDate;
    QDateTime ValidDate;
};

/** One archive file of a web backup. */
struct ThWebFileData
{
    qint64 ID = 0;
    QString File;
    int Customer = 0;
    TAccessData Access;
    TAccessData Proxy;
    bool Https = true;
    ThExtraInfo Extra;
    int Result = 2;
};

/** The summary text, the trace description and the error flag of a result code. */
struct WebBackupResultText
{
    const char *Text;
    const char *Description;
    bool Error;
};
/** cWebBackupResultTextRec: the texts of the codes 0 to 16. */
const std::array<WebBackupResultText, 17> &WebBackupResultTexts();

/** The log callback: a line and whether it is an error line. */
using WebBackupLog = std::function<void(const QString &line, bool error)>;

/** Web backup of archive files: a list of files, uploaded and then marked. */
class ThWebBackup
{
public:
    /** With ownClient a client of its own, else the shared one set to the identifier. */
    ThWebBackup(int applicationIdentifier, bool ownClient);
    ~ThWebBackup();
    ThWebBackup(const ThWebBackup &) = delete;
    ThWebBackup &operator=(const ThWebBackup &) = delete;

    void SetOnProgress(std::function<void(double percent)> onProgress);
    /**
     * Opens the web-backup selection (tenants with WebBackup = webBackup, rows with BackupWeb =
     * archivBackupWeb) and loads it; the number of entries added, -1 on a failure.
     */
    int LoadSelection(THvbConnection *connection, bool extra, int webBackup = 1,
                      int archivBackupWeb = 0);
    /** Loads the rows of an open query of the selection's columns; -1 on a failure. */
    int LoadFromQuery(THvbQuery &query, bool extra);
    /** Uploads every entry; 0, or 7 without a client. */
    int Upload(QString &sessionId, const WebBackupLog &log);
    /** Marks the rows of the results 0 and 1 and writes the summary; 0, or 6 on a failure. */
    int UpdateArchivtabelle(THvbConnection *connection, const WebBackupLog &log);
    int ConnectAndLogin(const QString &host, const QString &subAddress, QString &sessionId,
                        bool https, int customer, int proxyPort, const QString &proxyPassword,
                        const QString &proxyUser, const QString &proxyAddress, int port,
                        const QString &password, const QString &user);

    static EquipmentType HerkunftToEquipmentType(int herkunft);
    /**
     * The file as the zip that is uploaded: a zip archive unchanged, anything else (decrypted
     * when its name begins with "_") packed as the only member. 0, 3, 6, 15 or 16; name becomes
     * the file as it was packed (without the "_").
     */
    static int FileToZipStream(const QString &file, QByteArray &zip, QString &name);

    std::vector<std::unique_ptr<ThWebFileData>> &Entries() { return m_entries; }
    ThWebServiceClient *Client() { return m_client; }
    /** Base of relative file paths; empty: archive paths made absolute. */
    QString BaseDir;
    int Processed() const { return m_processed; }
    int Count(int code) const { return code >= 0 && code < 17 ? m_counts[code] : 0; }

private:
    int UploadFileAsZip(QString &sessionId, ThWebFileData &entry);
    void Progress(double percent);

    std::vector<std::unique_ptr<ThWebFileData>> m_entries;
    std::unique_ptr<ThWebServiceClient> m_ownClient;
    ThWebServiceClient *m_client = nullptr;
    std::function<void(double)> m_onProgress;
    int m_processed = 0;
    std::array<int, 17> m_counts{};
};

/** What the connection test returns beside its code. */
struct WebBackupConnectionInfo
{
    QString BaseURL;
    QString ClientVersion;
    QString ClientDownloadURL;
};

/**
 * The connection test of the tenant dialog on the shared client: 0 success, 5 no connection,
 * 11 connected but not authenticated, another code otherwise. The texts are filled for 0 and 11.
 */
int TestWebBackupConnection(const QString &host, const QString &subAddress, const QString &user,
                            int applicationIdentifier, WebBackupConnectionInfo &info,
                            QString &sessionId, bool https, int customer, int proxyPort,
                            const QString &proxyPassword, const QString &proxyUser,
                            const QString &proxyAddress, int port, const QString &password);
