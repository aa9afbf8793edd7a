#include "db_secret.h"

#include "db_params.h"
#include "tu_hclasslib.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>

#include <string>

namespace DbSecret {
namespace {

const QString Marker = QStringLiteral("ENC1:");
constexpr int KeyBytes = 32;
constexpr int NonceBytes = 12;
constexpr int TagBytes = 16;

QMutex keyLock;
QByteArray &KeyOverride()
{
    static QByteArray key;
    return key;
}

QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

/** Makes a file readable and writable by its owner alone; creates it so when missing. */
bool MakeOwnerOnly(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        // Created with these rights from the start, so the key is never readable by others.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append, OwnerOnly))
            return false;
        file.close();
    }
    const QFileDevice::Permissions rights = file.permissions();
    return (rights & ~(OwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) == 0 ||
           file.setPermissions(OwnerOnly);
}

/** The installation key; with make a missing key is made and written. Empty on failure. */
QByteArray InstallationKey(bool make)
{
    QMutexLocker locker(&keyLock);
    if (!KeyOverride().isEmpty())
        return KeyOverride();
    THVelmoraIni settings = SettingsIni();
    const QByteArray stored = QByteArray::fromHex(
        settings
            .ReadString(QStringLiteral("Crypt"), QStringLiteral("PasswortSchluessel"), QString())
            .toLatin1());
    if (stored.size() == KeyBytes) {
        MakeOwnerOnly(GetIniFileName());
        return stored;
    }
    if (!make)
        return QByteArray();
    if (!MakeOwnerOnly(GetIniFileName()))
        return QByteArray(); // a key that others could read is no key
    const QByteArray key = RandomBytes(KeyBytes);
    if (!settings.WriteString(QStringLiteral("Crypt"), QStringLiteral("PasswortSchluessel"),
                              QString::fromLatin1(key.toHex())))
        return QByteArray();         // a key that cannot be kept would lock the password away
    MakeOwnerOnly(GetIniFileName()); // a rewritten file keeps the rights; this makes sure
    return key;
}

} // namespace

bool IsProtected(const QString &stored)
{
    return stored.startsWith(Marker);
}

bool Protect(const QString &secret, QString &stored)
{
    stored.clear();
    if (secret.isEmpty())
        return true;
    const QByteArray key = InstallationKey(true);
    if (key.size() != KeyBytes)
        return false;
    const QByteArray nonce = RandomBytes(NonceBytes);
    const QByteArray plain = secret.toUtf8();
    try {
        CryptoPP::GCM<CryptoPP::AES>::Encryption enc;
        enc.SetKeyWithIV(
            reinterpret_cast<const CryptoPP::byte *>(key.constData()), size_t(key.size()),
            reinterpret_cast<const CryptoPP::byte *>(nonce.constData()), size_t(nonce.size()));
        std::string cipher;
        CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte *>(plain.constData()),
                                      size_t(plain.size()), true,
                                      new CryptoPP::AuthenticatedEncryptionFilter(
                                          enc, new CryptoPP::StringSink(cipher), false, TagBytes));
        const QByteArray all = nonce + QByteArray(cipher.data(), qsizetype(cipher.size()));
        stored = Marker + QString::fromLatin1(all.toBase64());
        return true;
    } catch (const CryptoPP::Exception &) {
        return false;
    }
}

bool Open(const QString &stored, QString &secret)
{
    secret.clear();
    if (!IsProtected(stored)) {
        secret = stored;
        return true;
    }
    const QByteArray all = QByteArray::fromBase64(stored.mid(Marker.size()).toLatin1());
    if (all.size() < NonceBytes + TagBytes)
        return false;
    const QByteArray key = InstallationKey(false);
    if (key.size() != KeyBytes)
        return false;
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption dec;
        dec.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte *>(key.constData()),
                         size_t(key.size()),
                         reinterpret_cast<const CryptoPP::byte *>(all.constData()), NonceBytes);
        std::string plain;
        CryptoPP::AuthenticatedDecryptionFilter filter(
            dec, new CryptoPP::StringSink(plain),
            CryptoPP::AuthenticatedDecryptionFilter::DEFAULT_FLAGS, TagBytes);
        filter.Put(reinterpret_cast<const CryptoPP::byte *>(all.constData()) + NonceBytes,
                   size_t(all.size() - NonceBytes));
        filter.MessageEnd();
        secret = QString::fromUtf8(plain.data(), qsizetype(plain.size()));
        return true;
    } catch (const CryptoPP::Exception &) {
        return false;
    }
}

bool MakeKeyFilePrivate()
{
    QMutexLocker locker(&keyLock);
    const QString path = GetIniFileName();
    if (!QFile::exists(path))
        return true;
    if (SettingsIni()
            .ReadString(QStringLiteral("Crypt"), QStringLiteral("PasswortSchluessel"), QString())
            .isEmpty())
        return true;
    return MakeOwnerOnly(path);
}

void SetKey(const QByteArray &key)
{
    QMutexLocker locker(&keyLock);
    KeyOverride() = key;
}

} // namespace DbSecret
