#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class THvbConnection;

/**
 * Protection of passwords that the system must send on (backup and telematics accounts,
 * proxies, encrypted mail attachments): they are stored encrypted with AES-256-GCM under the
 * installation's key, as "ENC1:" followed by the base64 of nonce, cipher text and tag.
 *
 * The installation key is a setting kept outside the database, so that every workstation of
 * the installation can decrypt: section Crypt, key PasswortSchluessel (64 hexadecimal digits)
 * of the program's settings file. When it is missing, the first encryption makes a random key
 * and writes it there.
 */
namespace Passwortschutz {

/** Longest stored form of a password of up to 100 characters. */
constexpr int MaxGespeichert100 = 450;
/** Longest stored form of a password of up to 20 characters. */
constexpr int MaxGespeichert20 = 128;

/** Whether a stored value is in the protected form. */
bool IstGeschuetzt(const QString &gespeichert);
/**
 * The protected form of a password; an empty password stays empty. False (and nothing to
 * store) when the installation key can be neither read nor made.
 */
bool Schuetze(const QString &klartext, QString &gespeichert);
/**
 * The password of a stored value. A value not in the protected form is taken as the plain
 * password, as rows of older databases hold it. False when a protected value cannot be opened
 * (another installation's key, damaged value); the password is then empty.
 */
bool openProtected(const QString &gespeichert, QString &klartext);

/**
 * Makes the password columns of a table wide enough for the protected form (older databases
 * and the creation statements hold the width of the plain password). Checked once per table
 * and database within a process; SQLite keeps any length and needs nothing.
 */
void SpaltenVerbreitern(THvbConnection *connection, const QString &table,
                        const QStringList &columns, int width);

/**
 * Makes the settings file that holds the installation key readable by its owner alone, as a
 * new key's file is written; true when it is so (or holds no key).
 */
bool SchluesseldateiSichern();

/** Sets the key for the rest of the process (32 bytes; empty returns to the setting). */
void SetSchluessel(const QByteArray &key);

} // namespace Passwortschutz
