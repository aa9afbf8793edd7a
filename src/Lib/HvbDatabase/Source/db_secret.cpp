#include "db_secret.h"

#include "db_params.h"
#include "tu_hclasslib.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <nettle/gcm.h>
#include <nettle/memops.h>

namespace DbSecret {
namespace {

// A protected value: the marker, then in Base64 the nonce, the text encrypted with AES-256 in
// GCM mode under the installation key, and GCM's authentication tag.
const QString Marker = QStringLiteral("ENC1:");
constexpr int KeyBytes = 32;
constexpr int NonceBytes = 12;
constexpr int TagBytes = 16;

const std::uint8_t *Bytes(const QByteArray &bytes)
{
    return reinterpret_cast<const std::uint8_t *>(bytes.constData());
}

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
    gcm_aes256_ctx gcm;
    gcm_aes256_set_key(&gcm, Bytes(key));
    gcm_aes256_set_iv(&gcm, NonceBytes, Bytes(nonce));
    QByteArray all = nonce;
    all.resize(NonceBytes + plain.size() + TagBytes);
    auto *out = reinterpret_cast<std::uint8_t *>(all.data()) + NonceBytes;
    gcm_aes256_encrypt(&gcm, std::size_t(plain.size()), out, Bytes(plain));
    gcm_aes256_digest(&gcm, TagBytes, out + plain.size());
    stored = Marker + QString::fromLatin1(all.toBase64());
    return true;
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
    const qsizetype length = all.size() - NonceBytes - TagBytes;
    gcm_aes256_ctx gcm;
    gcm_aes256_set_key(&gcm, Bytes(key));
    gcm_aes256_set_iv(&gcm, NonceBytes, Bytes(all));
    QByteArray plain(length, Qt::Uninitialized);
    gcm_aes256_decrypt(&gcm, std::size_t(length), reinterpret_cast<std::uint8_t *>(plain.data()),
                       Bytes(all) + NonceBytes);
    std::uint8_t tag[TagBytes];
    gcm_aes256_digest(&gcm, TagBytes, tag);
    // A value changed or made under another key opens to nothing; compared in constant time.
    if (!memeql_sec(tag, Bytes(all) + NonceBytes + length, TagBytes))
        return false;
    secret = QString::fromUtf8(plain);
    return true;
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
