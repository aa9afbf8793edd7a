/*
 * Checks a message, packs its attachments and hands it over, either to an SMTP server or to the
 * desktop's mail program. The steps are free functions without shared state: the caller checks
 * first, optionally packs into a zip, then calls one of the two senders with that zip's path. A
 * non-empty zip path replaces the single attachments in both senders. IsSettingsFile is asked
 * wherever attachments are packed or attached one by one, which keeps the database password out of
 * the mail.
 */
#include "fo_EMailVersand_logic.h"

#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "upnet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>

namespace {

QString MailTx(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// To "a;b;;c" with CC "d" counts 2 + 1 = 3: the break ends only the field it is in. A closing ";"
// adds nothing.
int CountRecipients(const QString &to, const QString &cc)
{
    int count = 0;
    // Counted up to the first empty entry of each field.
    for (const QString &field : {to, cc}) {
        for (const QString &entry : field.split(QLatin1Char(';'))) {
            if (entry.trimmed().isEmpty())
                break;
            ++count;
        }
    }
    return count;
}

} // namespace

// The checks do not stop at the first failure, so the user sees all of them at once. An empty list
// means the message may go out.
QList<EMailCheckError> CheckEMailMessage(const EMailMessage &message, bool smtp,
                                         const QString &server, bool packed)
{
    QList<EMailCheckError> errors;
    if (!smtp) {
        // 255 attachments pass and 256 fail. Packing lifts the limit because a single zip is sent
        // then.
        if (!packed && message.Attachments.size() >= 256)
            errors.append({MailTx("(115) Es sind zuviele Dateianhänge ausgewählt (max. 255)! "
                                  "Bitte Anhänge gepackt versenden!"),
                           QStringLiteral("cbAnhaengeGepackt")});
        if (CountRecipients(message.To, message.CC) >= 256)
            errors.append({MailTx("(116) Es sind zuviele Empfänger (inkl. CC) angegeben!"),
                           QStringLiteral("edEMailEmpfaenger")});
    } else {
        // The server is not entered in this window, so this error names no control to focus.
        if (server.trimmed().isEmpty())
            errors.append({MailTx("(070) Es ist kein eMail-Server angegeben! Bitte erst über "
                                  "Einstellungen angeben!"),
                           QString()});
        if (message.Sender.trimmed().isEmpty())
            errors.append({MailTx("(071) eMail-Adresse des Absenders fehlt (kann eingegeben oder "
                                  "im Mandant hinterlegt werden)"),
                           QStringLiteral("edEMailSender")});
    }
    if (message.To.trimmed().isEmpty())
        errors.append({MailTx("(072) eMail-Adresse des Empfängers fehlt"),
                       QStringLiteral("edEMailEmpfaenger")});
    return errors;
}

// The time goes down to the second, so two calls within one second give the same name;
// PackEMailAttachments then replaces the earlier zip.
QString EMailZipName(const QString &programDirectory, const QDateTime &now)
{
    // Only the name is in lower case: the folders keep theirs on a case-sensitive file system.
    return QDir(programDirectory)
        .filePath((QStringLiteral("drovana_") + now.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                   QStringLiteral(".zip"))
                      .toLower());
}

bool IsSettingsFile(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo settings(GetIniFileName());
    // The canonical path of a missing file is empty, so two missing files would compare as equal
    // without this test.
    if (!file.exists() || !settings.exists())
        return false;
    // Canonical paths resolve links and relative parts, so the settings file is recognised under
    // another spelling or through a symbolic link as well.
    return file.canonicalFilePath() == settings.canonicalFilePath();
}

bool PackEMailAttachments(const QStringList &attachments, const QString &zip,
                          const QString &password, QString &error)
{
    // An earlier zip of this name must not contribute entries; ZIP_TRUNCATE covers the case that
    // it could not be removed.
    QFile::remove(zip);
    int zerror = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerror);
    if (!archive) {
        error = QStringLiteral("zip ") + QString::number(zerror);
        return false;
    }
    const QByteArray secret = password.toUtf8();
    bool ok = true;
    for (const QString &path : attachments) {
        // Missing files, directories and the settings file are passed over without an error.
        if (!QFileInfo(path).isFile() || IsSettingsFile(path))
            continue;
        // The source only refers to the file. libzip reads it in zip_close, so the attachments
        // must stay in place until then.
        zip_source_t *source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
        // Entries carry no folder. With ZIP_FL_OVERWRITE a later attachment of the same bare name
        // takes the place of the earlier one.
        const QByteArray name = QFileInfo(path).fileName().toUtf8();
        const zip_int64_t index = source ? zip_file_add(archive, name.constData(), source,
                                                        ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                         : -1;
        if (index < 0) {
            // A successful zip_file_add takes ownership of the source; after a failed one it still
            // belongs to the caller and has to be freed here.
            if (source)
                zip_source_free(source);
            ok = false;
            break;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        // Encryption is set per entry. A failure gives up the whole zip rather than let an entry
        // go out unencrypted although a password was given.
        if (!secret.isEmpty() && zip_file_set_encryption(archive, zip_uint64_t(index),
                                                         ZIP_EM_AES_256, secret.constData()) != 0) {
            ok = false;
            break;
        }
    }
    if (!ok) {
        // The text belongs to the archive, so it has to be fetched before zip_discard frees it.
        error = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        QFile::remove(zip);
        return false;
    }
    // The zip is written only now, so unreadable attachments and a full disk show up here. A
    // failed zip_close leaves the archive open, hence the discard.
    if (zip_close(archive) != 0) {
        error = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        QFile::remove(zip);
        return false;
    }
    return true;
}

bool SendEMailSMTP(const QString &server, const EMailMessage &message, const QString &zip,
                   QString &error)
{
    TNetSendEMail sender;
    QString host = server.trimmed();
    // "host:587" is split into the host and port 587. Without a colon, or with one in first place,
    // the text is the host as a whole and the sender keeps its preset port.
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        sender.Port = host.mid(colon + 1);
        host.truncate(colon);
    }
    sender.Host = host;
    sender.From = message.Sender;
    sender.To = message.To;
    sender.CC = message.CC;
    sender.Subject = message.Subject;
    // An empty body adds no part. Otherwise it is added before the attachments and so comes first
    // in the message.
    if (!message.Body.isEmpty()) {
        TNetSendEMailContent *part = sender.AddContent();
        part->Kind = 1;
        part->ContentType = QStringLiteral("text/plain");
        part->Data = message.Body.toUtf8();
    }
    // Such a part names its file by path and carries no data of its own, unlike the body part
    // above.
    const auto attach = [&sender](const QString &path) {
        TNetSendEMailContent *part = sender.AddContent();
        part->Kind = 0;
        part->Source = 1;
        part->ContentType = QStringLiteral("application/octet-stream");
        part->FileName = path;
    };
    if (!zip.isEmpty()) {
        attach(zip);
    } else {
        // The paths are tested again at dispatch, since a file may have gone since it was chosen;
        // missing ones are left out.
        for (const QString &path : message.Attachments)
            if (QFileInfo(path).isFile() && !IsSettingsFile(path))
                attach(path);
    }
    if (sender.Send())
        return true;
    error = sender.LastError();
    return false;
}

// Single attachments are joined with a ";" after each one, so two paths give "a;b;", while a zip
// is passed as its bare path. Only empty paths and the settings file are left out here; other
// paths are not tested for existence.
int SendEMailProgram(const EMailMessage &message, const QString &zip)
{
    QString attachments;
    if (!zip.isEmpty()) {
        attachments = zip;
    } else {
        for (const QString &path : message.Attachments)
            if (!path.isEmpty() && !IsSettingsFile(path))
                attachments += path + QLatin1Char(';');
    }
    return SendMailMAPI(message.Subject, message.Body, attachments, message.Sender, message.To,
                        message.CC);
}

// Code 0, a successful hand-over, gives the empty text as well.
QString MailProgramHint(int code)
{
    // The desktop's hand-over tool ends with 3 when it finds no mail program; ENOENT: the tool
    // itself is missing.
    if (code != 3 && code != ENOENT)
        return QString();
    return TranslateText(QStringLiteral(
        "Es ist kein E-Mail-Programm eingerichtet. Richten Sie ein E-Mail-Programm als Standard "
        "ein oder stellen Sie unter \"Einstellungen\" den Versand über einen SMTP-Server ein."));
}
