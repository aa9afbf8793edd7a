#pragma once

#include <QByteArray>
#include <QString>

/**
 * Protection of the secrets the programs must send on (database, backup and telematics
 * passwords): they are stored encrypted with AES-256-GCM under the installation's key, as
 * "ENC1:" followed by the base64 of nonce, cipher text and tag.
 *
 * The installation key is a setting kept outside the database, so that every workstation of
 * the installation can decrypt: section Crypt, key PasswortSchluessel (64 hexadecimal digits)
 * of the program's settings file, which is readable by its owner alone. When the key is
 * missing, the first encryption makes a random key and writes it there.
 */
namespace DbSecret {

/** Whether a stored value is in the protected form. */
bool IsProtected(const QString &stored);
/**
 * The protected form of a secret; an empty secret stays empty. False (and nothing to store)
 * when the installation key can be neither read nor made.
 */
bool Protect(const QString &secret, QString &stored);
/**
 * The secret of a stored value. A value not in the protected form is taken as the secret
 * itself. False when a protected value cannot be opened (another installation's key, damaged
 * value); the secret is then empty.
 */
bool Open(const QString &stored, QString &secret);
/**
 * Makes the settings file that holds the installation key readable by its owner alone, as a
 * new key's file is written; true when it is so (or holds no key).
 */
bool MakeKeyFilePrivate();
/** Sets the key for the rest of the process (32 bytes; empty returns to the setting). */
void SetKey(const QByteArray &key);

} // namespace DbSecret
