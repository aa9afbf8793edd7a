#pragma once

// What the reduced reader's mail window decides without its controls: the list of containers
// to send, the dispatch protocol that travels with the mail, the packing of the attachments,
// the dispatch to an SMTP server and the filing of the sent containers.

#include "fo_DROVANA_SK_MainTy.h"

#include <QString>
#include <QStringList>

/** The fields of one mail. */
struct EMailSK
{
    QString Absender;
    QString Empfaenger;
    QString KopieAn;
    QString Betreff;
    QString Text;
};

/** Counted list entries: all but protocols, and of them card and vehicle-unit files. */
struct AnhangZahlenSK
{
    int Gesamt = 0;
    int FK = 0;
    int FE = 0;
};

/** The containers not yet processed of the archive folder (scope 0 and 1), or none (2). */
QStringList AnhangslisteSK(const TEinstellungen &e);
AnhangZahlenSK countAttachments(const QStringList &liste, const QString &mandantText);
/** The lines of the dispatch protocol, numbered with as many digits as the total has. */
QStringList VersandprotokollSK(const EMailSK &mail, const QStringList &liste,
                               const QString &mandantText, TDateTime jetzt);
/**
 * Writes the protocol into the archive folder (tenant text + "_yyyymmdd_hhnnss.LOG"), puts it
 * into the list in place of the last protocol there and copies it into the mail folder. The
 * protocol's path, or empty when it could not be written (the list is unchanged then).
 */
QString writeDispatchProtocol(const TEinstellungen &e, const EMailSK &mail, QStringList &liste,
                              const QString &mandantText, TDateTime jetzt);
/** The zip archive of the program folder: "drovana_yyyymmdd_hhnnss.zip". */
QString ZipnameSK(const QString &programmOrdner, TDateTime jetzt);
/** Packs every existing list entry under its bare name; false when the archive failed. */
bool PackeAnhaengeSK(const QStringList &liste, const QString &zip);
/**
 * Sends the mail to the SMTP server of the settings: the text as a plain part, then the zip
 * archive (when `zip` is given) or each existing entry as an octet-stream part. False with the
 * server's reason in `fehler`.
 */
bool VersendeSMTPSK(const TEinstellungen &e, const EMailSK &mail, const QStringList &liste,
                    const QString &zip, QString &fehler);
/**
 * Files the sent containers: each entry but the protocols copied into the mail folder and
 * renamed to ".AAA" (an older ".AAA" of that name replaced). The number renamed.
 */
int VerarbeiteGesendeteDateienSK(const QStringList &liste, const QString &emailVerzeichnis);
