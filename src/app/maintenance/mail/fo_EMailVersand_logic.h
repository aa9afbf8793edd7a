#pragma once

// What the e-mail window of archive files decides without its controls: the checks before a
// dispatch, the packing of the attachments into one zip (encrypted with the recipient's
// password when the address asks for it), and the dispatch through the SMTP sender or the
// hand-over to the desktop's mail program.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

/** One message of the e-mail window. */
struct EMailMessage
{
    QString Sender;
    QString To;
    QString CC;
    QString Subject;
    QString Body;
    /** Attachment paths, one per entry. */
    QStringList Attachments;
};

/** A failed check: the message and the object name of its control. */
struct EMailCheckError
{
    QString Text;
    QString Control;
};

/**
 * The checks before a dispatch: the mail program with unpacked 256 or more attachments (115)
 * or 256 or more recipients (116); SMTP without server (070) or sender (071); always an empty
 * recipient (072).
 */
QList<EMailCheckError> CheckEMailMessage(const EMailMessage &message, bool smtp,
                                         const QString &server, bool packed);

/** program directory + "drovana_yyyymmdd_hhnnss.zip". */
QString EMailZipName(const QString &programDirectory, const QDateTime &now);

/** Whether a file is the program's settings file, which holds the database password. */
bool IsSettingsFile(const QString &path);

/**
 * Packs each existing attachment under its bare name into zip (maximum compression), AES-256
 * encrypted when a password is given. The settings file is never packed. False when the zip
 * could not be written (nothing is left behind then).
 */
bool PackEMailAttachments(const QStringList &attachments, const QString &zip,
                          const QString &password, QString &error);

/**
 * Sends through the SMTP server ("host" or "host:port"): the body as a plain part, then the
 * zip, or each existing attachment but the settings file, as octet-stream parts. False with
 * the sender's reason.
 */
bool SendEMailSMTP(const QString &server, const EMailMessage &message, const QString &zip,
                   QString &error);

/** Hands the message to the desktop's mail program; 0 on success, else its code. */
int SendEMailProgram(const EMailMessage &message, const QString &zip);
/**
 * What the user can do when the desktop's mail program did not take a message (the code of
 * SendEMailProgram): without a mail program set up (the hand-over tool missing, or it finding
 * no mail program) set one up or send through an SMTP server; any other code: empty.
 */
QString MailProgramHint(int code);
