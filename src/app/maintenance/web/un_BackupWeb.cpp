#include "un_BackupWeb.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "app_config.h"
#include "tu_Passwortschutz.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_NationTexte.h"
#include "upZipAES.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <tuple>

namespace {

void WebTrace(const QString &text, std::uint8_t kind = DebugInfo)
{
    DebugLog(text, kind);
}

const QString WebBackupSelection = QStringLiteral(
    "select mandant.mandant, mandant.ArchivVerzeichnis, mandant.WebBackup, mandant.WebMandant, "
    "mandant.WebPort, mandant.WebUser, mandant.WebPasswort, mandant.WebURL, mandant.WebSubURL, "
    "mandant.WebProtokoll, mandant.WebProxyIPAdresse, mandant.WebProxyPort, "
    "mandant.WebProxyUser, mandant.WebProxyPasswort, archivdateien.ID, archivdateien.Dateiname, "
    "archivdateien.DateiPfad, archivdateien.BackupWeb, archivdateien.ImportDateiDatum, "
    "archivdateien.Herkunft, karten.kartennummer Identifier, karten.vorname firstName, "
    "karten.nachname lastname, karten.gueltigbis ValidDate from mandant, archivdateien left "
    "join karten on karten.id = archivdateien.id_Karte where mandant.mandant = "
    "archivdateien.mandant and mandant.webbackup = :WebBackup and archivdateien.backupweb = "
    ":ArchivBackupWeb and archivdateien.id_Karte > -1 union select mandant.mandant, "
    "mandant.ArchivVerzeichnis, mandant.WebBackup, mandant.WebMandant, mandant.WebPort, "
    "mandant.WebUser, mandant.WebPasswort, mandant.WebURL, mandant.WebSubURL, "
    "mandant.WebProtokoll, mandant.WebProxyIPAdresse, mandant.WebProxyPort, "
    "mandant.WebProxyUser, mandant.WebProxyPasswort, archivdateien.ID, archivdateien.Dateiname, "
    "archivdateien.DateiPfad, archivdateien.BackupWeb, archivdateien.ImportDateiDatum, "
    "archivdateien.Herkunft, fahrzeuge.vin Identifier, fahrzeuge.regland firstName, "
    "fahrzeuge.regnr lastname, fahrzeuge.nextKalDatum ValidDate from mandant, archivdateien "
    "left join fahrzeuge on fahrzeuge.id = archivdateien.id_fahrzeug where mandant.mandant = "
    "archivdateien.mandant and mandant.webbackup = :WebBackup and archivdateien.backupweb = "
    ":ArchivBackupWeb and archivdateien.id_fahrzeug > -1 order by webMandant, dateiname");

QString WebOpenPassword(const QString &stored)
{
    QString plain;
    Passwortschutz::openProtected(stored, plain);
    return plain;
}

QDateTime WebMoment(const THvbField &field)
{
    const double value = field.AsFloat();
    return value == 0 ? QDateTime() : DateTimeToQDateTime(value);
}

/** A zip in memory with the data as its only member; false on a failure of the zip library. */
bool WebZipToStream(const QByteArray &data, QByteArray &zip, const QString &sourceFile,
                    const QString &memberName)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        return false;
    zip_source_keep(buffer);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    bool ok = archive != nullptr;
    if (ok) {
        zip_source_t *member =
            zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        const QByteArray name = QFileInfo(memberName).fileName().toUtf8();
        const zip_int64_t index =
            member ? zip_file_add(archive, name.constData(), member, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (member)
                zip_source_free(member);
            ok = false;
        } else {
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
            const QDateTime changed = QFileInfo(sourceFile).lastModified();
            if (changed.isValid())
                zip_file_set_mtime(archive, zip_uint64_t(index), time_t(changed.toSecsSinceEpoch()),
                                   0);
        }
        if (ok)
            ok = zip_close(archive) == 0;
        if (!ok)
            zip_discard(archive);
    }
    if (ok && zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        zip.resize(qsizetype(std::max<zip_int64_t>(size, 0)));
        ok = size >= 0 && zip_source_read(buffer, zip.data(), zip_uint64_t(size)) == size;
        zip_source_close(buffer);
    } else {
        ok = false;
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return ok;
}

/** Whether the bytes are a zip archive that the zip library opens with consistency checks. */
bool WebIsZip(const QByteArray &bytes)
{
    if (!bytes.startsWith("PK"))
        return false;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t *archive =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (archive)
        zip_discard(archive);
    else if (source)
        zip_source_free(source);
    zip_error_fini(&error);
    return archive != nullptr;
}

QString WebQuoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

const std::array<WebBackupResultText, 17> &WebBackupResultTexts()
{
    static const std::array<WebBackupResultText, 17> texts{{
        {"gesichert", "", false},
        {"bereits vorhanden", "Datei(en) bereits vorhanden", false},
        {"", "", false},
        {"nicht gefunden", "Archivdatei(en) nicht gefunden", false},
        {"wegen ungültigem Dateinamen", "Dateiname(n) ungültig", true},
        {"wegen Verbindungsfehler", "Verbindung kann nicht hergestellt werden", true},
        {"wegen allgemeinem Fehler", "Allgemeiner Fehler", true},
        {"wegen internem Fehler (WebClient nicht zugewiesen)", "Webclient wurde nicht zugewiesen",
         true},
        {"wegen internem Fehler (Service nicht zugewiesen)", "Service wurde nicht zugewiesen",
         true},
        {"wegen internem Fehler (Session nicht zugewiesen)", "Sitzung wurde nicht zugewiesen",
         true},
        {"wegen Zeitüberschreitung", "Zeitüberschreitung", true},
        {"wegen Loginfehler", "Login nicht erfolgreich", true},
        {"wegen Wartungsarbeiten", "Service zur Zeit nicht verfügbar (Wartungsarbeiten)", true},
        {"wegen Logoutfehler", "Logout nicht erfolgreich", true},
        {"wegen allgemeinem Fehler beim Hochladen", "Hochladen nicht erfolgreich", true},
        {"wegen Fehler beim Packen", "Fehler beim Packen der Datei(en)", true},
        {"wegen Fehler beim Entschlüsseln", "Fehler beim Entschlüsseln", true},
    }};
    return texts;
}

ThWebBackup::ThWebBackup(int applicationIdentifier, bool ownClient)
{
    if (ownClient) {
        m_ownClient = std::make_unique<ThWebServiceClient>(applicationIdentifier);
        m_client = m_ownClient.get();
    } else {
        m_client = &SharedWebServiceClient();
        m_client->SetApplicationIdentifier(applicationIdentifier);
    }
}

ThWebBackup::~ThWebBackup() = default;

void ThWebBackup::SetOnProgress(std::function<void(double)> onProgress)
{
    m_onProgress = std::move(onProgress);
}

void ThWebBackup::Progress(double percent)
{
    if (m_onProgress)
        m_onProgress(percent);
}

EquipmentType ThWebBackup::HerkunftToEquipmentType(int herkunft)
{
    if (herkunft >= 3 && herkunft <= 6)
        return EquipmentType::Driver_Card;
    if (herkunft == 7 || herkunft == 8)
        return EquipmentType::Vehicle_Unit;
    if (herkunft == 12)
        return EquipmentType::Motion_Sensor;
    return EquipmentType::UnDefined;
}

int ThWebBackup::LoadSelection(THvbConnection *connection, bool extra, int webBackup,
                               int archivBackupWeb)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(WebBackupSelection);
    q.ParamByName(QStringLiteral("WebBackup")).SetAsInteger(webBackup);
    q.ParamByName(QStringLiteral("ArchivBackupWeb")).SetAsInteger(archivBackupWeb);
    if (!q.Open()) {
        WebTrace(QStringLiteral("Exception: ") + q.LastErrorText() + QStringLiteral(" !"),
                 DebugError);
        return -1;
    }
    return LoadFromQuery(q, extra);
}

int ThWebBackup::LoadFromQuery(THvbQuery &q, bool extra)
{
    int added = 0;
    const auto text = [&q](const char *name) {
        return q.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
    };
    const auto number = [&q](const char *name) {
        return q.FieldByName(QString::fromLatin1(name)).AsInteger();
    };
    while (!q.Eof()) {
        auto entry = std::make_unique<ThWebFileData>();
        entry->ID = number("ID");
        entry->Customer = number("WebMandant");
        entry->Access.Host = text("WebURL");
        entry->Access.SubURL = text("WebSubURL");
        entry->Access.Port = quint16(number("WebPort"));
        entry->Access.User = text("WebUser");
        entry->Access.Password = WebOpenPassword(text("WebPasswort"));
        entry->Proxy.Host = text("WebProxyIPAdresse");
        entry->Proxy.Port = quint16(number("WebProxyPort"));
        entry->Proxy.User = text("WebProxyUser");
        entry->Proxy.Password = WebOpenPassword(text("WebProxyPasswort"));
        entry->Https = number("WebProtokoll") == 0;
        QString path = text("DateiPfad");
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) &&
            !path.endsWith(QLatin1Char('\\')))
            path += QLatin1Char('/');
        if (BaseDir.isEmpty()) {
            path = ExpandProgramPath(ExpandArchivPfad(path));
        } else if (!path.startsWith(QStringLiteral("\\\\")) && !QDir::isAbsolutePath(path) &&
                   !(path.size() > 1 && path.at(1) == QLatin1Char(':'))) {
            path = QDir(BaseDir).filePath(path);
        }
        const QString name = text("Dateiname");
        entry->File = name.isEmpty() ? QString() : QDir(path).filePath(name);
        if (extra) {
            const int herkunft = number("Herkunft");
            ThExtraInfo &x = entry->Extra;
            x.Type = HerkunftToEquipmentType(herkunft);
            x.Identification = text("Identifier");
            if (x.Type == EquipmentType::Driver_Card)
                x.Name = text("lastname") + QStringLiteral(", ") + text("firstName");
            else if (x.Type == EquipmentType::Vehicle_Unit)
                x.Name = QStringLiteral("(") + GetNationText(number("firstName")) +
                         QStringLiteral(") ") + text("lastname");
            x.DownloadDate = WebMoment(q.FieldByName(QStringLiteral("ImportDateiDatum")));
            x.ValidDate = WebMoment(q.FieldByName(QStringLiteral("ValidDate")));
            x.Present = true;
        }
        m_entries.push_back(std::move(entry));
        ++added;
        QCoreApplication::processEvents();
        q.Next();
    }
    return added;
}

int ThWebBackup::ConnectAndLogin(const QString &host, const QString &subAddress, QString &sessionId,
                                 bool https, int customer, int proxyPort,
                                 const QString &proxyPassword, const QString &proxyUser,
                                 const QString &proxyAddress, int port, const QString &password,
                                 const QString &user)
{
    if (!m_client)
        return 6;
    const int connected = m_client->Connect(host, port, proxyPassword, proxyUser, proxyPort,
                                            proxyAddress, https ? 1 : 0, subAddress);
    if (connected != 0)
        return connected;
    if (user.isEmpty() || password.isEmpty())
        return 11;
    if (m_client->SessionValidate(sessionId) != 0) {
        const int login = m_client->LoginExplicit(user, password, customer);
        if (login != 0)
            return login;
    }
    sessionId = m_client->SessionID();
    return 0;
}

int ThWebBackup::FileToZipStream(const QString &file, QByteArray &zip, QString &name)
{
    WebTrace(QStringLiteral("function FileToZipStream"), DebugEnter);
    name = file;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        WebTrace(QStringLiteral("function FileToZipStream"), DebugLeave);
        return 3;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    if (WebIsZip(bytes)) {
        WebTrace(QStringLiteral("File as ZipStream loaded."));
        zip = bytes;
        WebTrace(QStringLiteral("function FileToZipStream"), DebugLeave);
        return 0;
    }
    WebTrace(QStringLiteral("File isn't a ZIP archive."));
    WebTrace(QStringLiteral("decrypt and compress File to ZIP archive ..."));
    WebTrace(QStringLiteral("function FileToDecryptedStream"), DebugEnter);
    const QFileInfo info(file);
    QString bare = info.fileName();
    QByteArray plain;
    QBuffer target(&plain);
    target.open(QIODevice::WriteOnly);
    const bool loaded = FileToDecryptedStream(file, &target, false);
    target.close();
    int result = 0;
    if (!bare.startsWith(QLatin1Char('_'))) {
        WebTrace(QStringLiteral("File is not encrypted. File load ok ? ") +
                 (loaded ? QStringLiteral("True") : QStringLiteral("False")));
        result = loaded ? 0 : 6;
    } else {
        WebTrace(QStringLiteral("File is encrypted. File load and decryption ok ? ") +
                 (loaded ? QStringLiteral("True") : QStringLiteral("False")));
        bare.remove(0, 1);
        result = loaded ? 0 : 16;
    }
    name = QDir(info.path()).filePath(bare);
    WebTrace(QStringLiteral("function FileToDecryptedStream"), DebugLeave);
    if (result == 0 && !WebZipToStream(plain, zip, file, name))
        result = 15;
    WebTrace(QStringLiteral("function FileToZipStream"), DebugLeave);
    return result;
}

int ThWebBackup::UploadFileAsZip(QString &sessionId, ThWebFileData &entry)
{
    if (entry.File.isEmpty() || QFileInfo(entry.File).fileName().isEmpty())
        return 4;
    if (!QFileInfo(entry.File).isFile())
        return 3;
    QByteArray zip;
    QString name;
    const int packed = FileToZipStream(entry.File, zip, name);
    QCoreApplication::processEvents();
    if (packed != 0)
        return packed;
    const QString uploadName = QFileInfo(name).completeBaseName() + QStringLiteral(".zip");
    return m_client->UploadFile(sessionId, zip, entry.Extra.ValidDate, entry.Extra.DownloadDate,
                                entry.Extra.Name, entry.Extra.Identification, entry.Extra.Type,
                                entry.Extra.Present, uploadName);
}

int ThWebBackup::Upload(QString &sessionId, const WebBackupLog &log)
{
    WebTrace(QStringLiteral("function Upload"), DebugEnter);
    m_processed = 0;
    if (!m_client) {
        WebTrace(QStringLiteral("function Upload"), DebugLeave);
        return 7;
    }
    Progress(0);
    const auto key = [](const ThWebFileData &e) {
        return std::make_tuple(e.Access.Host, e.Access.Port, e.Access.SubURL, e.Customer);
    };
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [&key](const auto &a, const auto &b) { return key(*a) < key(*b); });
    const auto say = [&log](const QString &line, bool error) {
        if (log)
            log(line, error);
    };
    const std::size_t total = m_entries.size();
    std::size_t i = 0;
    while (i < total) {
        std::size_t end = i;
        while (end < total && key(*m_entries[end]) == key(*m_entries[i]))
            ++end;
        const ThWebFileData &first = *m_entries[i];
        WebTrace(QStringLiteral("Check connection ..."));
        const int connection = ConnectAndLogin(
            first.Access.Host, first.Access.SubURL, sessionId, first.Https, first.Customer,
            first.Proxy.Port, first.Proxy.Password, first.Proxy.User, first.Proxy.Host,
            first.Access.Port, first.Access.Password, first.Access.User);
        WebTrace(QStringLiteral("Connection ok ? ") +
                 (connection == 0 ? QStringLiteral("True") : QStringLiteral("False")));
        const QString server =
            WebQuoted(first.Access.Host + QLatin1Char(':') + QString::number(first.Access.Port));
        for (; i < end; ++i) {
            ThWebFileData &entry = *m_entries[i];
            entry.Result = connection;
            if (connection == 5) {
                say(QStringLiteral("Verbindung zum Server ") + server +
                        QStringLiteral(" fehlgeschlagen !"),
                    true);
            } else if (connection == 11) {
                say(QStringLiteral("Login am Server ") + server + QStringLiteral(" für Benutzer ") +
                        WebQuoted(entry.Access.User) + QStringLiteral(" fehlgeschlagen !"),
                    true);
            } else if (connection != 0) {
                say(QStringLiteral("Login am ") + server + QStringLiteral(" für Benutzer ") +
                        WebQuoted(entry.Access.User) +
                        QStringLiteral(" mit unerwartetem Fehler beendet !"),
                    true);
            } else {
                WebTrace(QStringLiteral("Upload file ") + WebQuoted(entry.File));
                if (m_client->IsFileTransfered(sessionId, QFileInfo(entry.File).fileName()))
                    entry.Result = 1;
                else
                    entry.Result = UploadFileAsZip(sessionId, entry);
                const int code = std::clamp(entry.Result, 0, 16);
                WebTrace(QStringLiteral("Upload result: ") + QString::number(entry.Result) +
                         QStringLiteral(" (") +
                         QString::fromUtf8(WebBackupResultTexts()[std::size_t(code)].Description) +
                         QLatin1Char(')'));
            }
            ++m_processed;
            Progress(double(i + 1) * 100.0 / double(total));
        }
    }
    Progress(100);
    WebTrace(QStringLiteral("function Upload"), DebugLeave);
    return 0;
}

int ThWebBackup::UpdateArchivtabelle(THvbConnection *connection, const WebBackupLog &log)
{
    int result = 0;
    m_counts.fill(0);
    std::unique_ptr<THvbQuery> update;
    if (connection) {
        update = std::make_unique<THvbQuery>();
        update->SetConnection(connection);
        update->SetSQL(QStringLiteral("UPDATE Archivdateien SET BackupWeb = 1 Where ID = :ID "));
    }
    const std::size_t total = m_entries.size();
    for (std::size_t i = 0; i < total; ++i) {
        const ThWebFileData &entry = *m_entries[i];
        const int code = std::clamp(entry.Result, 0, 16);
        if ((entry.Result == 0 || entry.Result == 1) && update) {
            update->ParamByName(QStringLiteral("ID")).SetAsInteger(int(entry.ID));
            if (!update->ExecSQL()) {
                result = 6;
                break;
            }
            if (update->RowsAffected() > 0)
                ++m_counts[std::size_t(code)];
        } else {
            ++m_counts[std::size_t(code)];
        }
        Progress(double(i + 1) * 100.0 / double(total));
        QCoreApplication::processEvents();
    }
    if (log) {
        log(QStringLiteral(" %1 Datei(en) selektiert").arg(total, 6), false);
        for (std::size_t code = 0; code < m_counts.size(); ++code) {
            if (m_counts[code] == 0 && code != 0)
                continue;
            const WebBackupResultText &t = WebBackupResultTexts()[code];
            QString line =
                QStringLiteral(" %1 Datei(en) ").arg(m_counts[code], 6) + QString::fromUtf8(t.Text);
            if (t.Error)
                line += QStringLiteral(" nicht gesichert");
            log(line, false);
        }
        log(QString(), false);
    }
    return result;
}

int TestWebBackupConnection(const QString &host, const QString &subAddress, const QString &user,
                            int applicationIdentifier, WebBackupConnectionInfo &info,
                            QString &sessionId, bool https, int customer, int proxyPort,
                            const QString &proxyPassword, const QString &proxyUser,
                            const QString &proxyAddress, int port, const QString &password)
{
    ThWebBackup backup(applicationIdentifier, false);
    const int result =
        backup.ConnectAndLogin(host, subAddress, sessionId, https, customer, proxyPort,
                               proxyPassword, proxyUser, proxyAddress, port, password, user);
    info = WebBackupConnectionInfo{};
    if (result == 0 || result == 11) {
        info.BaseURL = backup.Client()->BaseURL();
        info.ClientVersion = backup.Client()->ClientVersion();
        info.ClientDownloadURL = backup.Client()->ClientDownloadURL();
    }
    return result;
}
