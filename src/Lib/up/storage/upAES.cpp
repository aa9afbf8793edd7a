/*
 * Encrypts and decrypts files in 1028-byte AES records and manages the two built-in secrets.
 * FileKey and ContainerPassword load the settings once, on first use, under one mutex, and prefer
 * an override set for the process. The file functions build a THAESClass from FileKey for each run
 * and work record by record, so memory use does not grow with the file. Decryption checks the
 * whole record layout before it touches the target, and then DecodeRecords does the work for files
 * and streams alike.
 */
#include "upAES.h"

#include "private_files.h"
#include "tu_hclasslib.h"
#include "upStream.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <nettle/aes.h>
#include <nettle/nettle-meta.h>

#include <array>
#include <cstring>

// The cipher pointer and the round count are set together by the constructor; for a refused key
// they stay null and 0, which the block methods and Valid test.
struct THAESClass::TPrivate
{
    const nettle_cipher *cipher = nullptr; // AES-128, -192 or -256; none for an invalid key
    // The key schedules of the variant in use.
    union {
        // One object uses one variant, so the three schedules share their storage, and nettle gets
        // the address of the union itself.
        aes128_ctx a128;
        aes192_ctx a192;
        aes256_ctx a256;
    } enc, dec;
    int rounds = 0;
};

THAESClass::THAESClass(std::uint8_t keySizeCode, const QByteArray &key) : d(new TPrivate)
{
    static constexpr int keyBytes[] = {16, 24, 32};
    static constexpr int rounds[] = {10, 12, 14};
    static const nettle_cipher *const ciphers[] = {&nettle_aes128, &nettle_aes192, &nettle_aes256};
    // The code is tested before it is used as an index: 3 would read past the three-entry tables.
    if (keySizeCode > 2 || key.size() != keyBytes[keySizeCode])
        return;
    const auto *k = reinterpret_cast<const std::uint8_t *>(key.constData());
    d->cipher = ciphers[keySizeCode];
    // Nettle keeps separate schedules for the two directions, so both are prepared here and the
    // block methods can stay const.
    d->cipher->set_encrypt_key(&d->enc, k);
    d->cipher->set_decrypt_key(&d->dec, k);
    d->rounds = rounds[keySizeCode];
}

THAESClass::~THAESClass() = default;

bool THAESClass::Valid() const
{
    return d->rounds != 0;
}

int THAESClass::Rounds() const
{
    return d->rounds;
}

int THAESClass::EncryptBlock(const std::uint8_t *in, std::uint8_t *out) const
{
    if (d->cipher)
        d->cipher->encrypt(&d->enc, AES_BLOCK_SIZE, out, in);
    return 16;
}

void THAESClass::DecryptBlock(const std::uint8_t *in, std::uint8_t *out) const
{
    if (d->cipher)
        d->cipher->decrypt(&d->dec, AES_BLOCK_SIZE, out, in);
}

// ---------------------------------------------------------------------------------------------
// Key material

namespace {

const char *const DefaultFileKeyHex = "7c2e9b41a0d6f358e1b4c7a92d0f6e3b5a8c1d7e4f2b9a06";
const char *const DefaultContainerPasswordText = "Rz8#qW2m!Lk5$Tn0^Vb7&Xc4*Hy1%Jd6";

// The overrides are kept apart from the loaded values, so a reload does not lose them and clearing
// one brings the setting back.
struct TKeyMaterial
{
    bool loaded = false;
    QByteArray fileKey;
    QByteArray containerPassword;
    QByteArray fileKeyOverride;
    QByteArray containerPasswordOverride;
};

QMutex keyLock;
TKeyMaterial &Keys()
{
    static TKeyMaterial keys;
    return keys;
}

// The caller must hold keyLock. The defaults are put in first, so a setting that has gone from the
// file falls back to its default on a reload.
void LoadLocked(TKeyMaterial &keys)
{
    keys.fileKey = DefaultFileKey();
    keys.containerPassword = DefaultContainerPassword();
    const THVelmoraIni ini{QString()};
    const QString hex =
        ini.ReadString(QStringLiteral("Crypt"), QStringLiteral("FileKey"), QString()).trimmed();
    if (hex.size() == 48) {
        const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
        // fromHex skips characters that are no digits: 47 digits and one stray sign still give 24
        // bytes, and only the comparison with the text written back finds that.
        if (bytes.size() == 24 && bytes.toHex() == hex.toLatin1().toLower())
            keys.fileKey = bytes;
    }
    const QString password =
        ini.ReadString(QStringLiteral("Crypt"), QStringLiteral("ContainerPassword"), QString());
    // The classic zip password is a byte string; the setting is kept in Latin-1 range.
    if (!password.isEmpty())
        keys.containerPassword = password.toLatin1();
    keys.loaded = true;
}

// To be called with keyLock held; the reference may be used only while the lock lasts, which is
// why the getters return copies.
TKeyMaterial &LoadedKeys()
{
    TKeyMaterial &keys = Keys();
    if (!keys.loaded)
        LoadLocked(keys);
    return keys;
}

} // namespace

QByteArray DefaultFileKey()
{
    return QByteArray::fromHex(DefaultFileKeyHex);
}

QByteArray DefaultContainerPassword()
{
    return QByteArray(DefaultContainerPasswordText);
}

QByteArray FileKey()
{
    const QMutexLocker locker(&keyLock);
    const TKeyMaterial &keys = LoadedKeys();
    return keys.fileKeyOverride.isEmpty() ? keys.fileKey : keys.fileKeyOverride;
}

QByteArray ContainerPassword()
{
    const QMutexLocker locker(&keyLock);
    const TKeyMaterial &keys = LoadedKeys();
    return keys.containerPasswordOverride.isEmpty() ? keys.containerPassword
                                                    : keys.containerPasswordOverride;
}

void ReloadKeyMaterial()
{
    const QMutexLocker locker(&keyLock);
    LoadLocked(Keys());
}

void SetKeyMaterial(const QByteArray &fileKey, const QByteArray &containerPassword)
{
    const QMutexLocker locker(&keyLock);
    // A file key of any length other than 24 drops the override as an empty one does. `loaded` is
    // not touched, so the settings are still read on first use.
    Keys().fileKeyOverride = fileKey.size() == 24 ? fileKey : QByteArray();
    Keys().containerPasswordOverride = containerPassword;
}

QByteArray GetBuiltInPassword(std::uint8_t index)
{
    return index == 1 ? ContainerPassword() : FileKey();
}

std::uint8_t GetBuiltInPasswordHigh()
{
    return 1;
}

// ---------------------------------------------------------------------------------------------
// AES record files

namespace {

using TRecord = std::array<std::uint8_t, AESFileRecordSize>;

// The bytes 00 04 00 00 give 1024. A set top bit gives a negative number, which the range checks
// of the callers refuse.
std::int32_t CountOf(const std::uint8_t *p)
{
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

/** Progress after every record: step = size / 100, at least one record. */
class TProgress
{
public:
    TProgress(qint64 size, const TPercentEvent &onPercent)
        : m_size(size), m_step(std::max<qint64>(size / 100, AESFileRecordSize)),
          m_threshold(m_step), m_onPercent(onPercent)
    {
    }
    void Done(qint64 done)
    {
        // For 1,028,000 bytes the step is 10,280, so every tenth record reports: 1, 2, 3 percent
        // and so on. A step is never smaller than a record, so one call cannot pass two
        // thresholds.
        if (m_onPercent && m_size > 0 && done >= m_threshold) {
            m_onPercent(double(done * 100) / double(m_size));
            m_threshold += m_step;
        }
    }

private:
    qint64 m_size;
    qint64 m_step;
    qint64 m_threshold;
    // Held by reference: the event must outlive this object.
    const TPercentEvent &m_onPercent;
};

using upStream::ReadFully;
using upStream::WriteFully;

/**
 * Decodes a checked record stream from the source's current position (its start) into the
 * target. The layout must have been checked by IsAESRecordLayoutValid.
 */
bool DecodeRecords(QIODevice *target, QIODevice *source, qint64 size,
                   const TPercentEvent &onPercent)
{
    const THAESClass aes(1, FileKey());
    TProgress progress(size, onPercent);
    TRecord record;
    qint64 done = 0;
    while (done < size) {
        char *raw = reinterpret_cast<char *>(record.data());
        if (ReadFully(source, raw, AESFileRecordSize) != AESFileRecordSize)
            return false;
        done += AESFileRecordSize;
        const std::int32_t count = CountOf(record.data());
        if (count < 1 || count > AESFileDataSize)
            return false; // changed under us
        // All 64 blocks of the data area are decrypted in place, whatever the count. The padding
        // is dropped afterwards, because only `count` bytes are written.
        for (int i = 0; i < AESFileDataSize / 16; ++i) {
            std::uint8_t *block = record.data() + 4 + 16 * i;
            aes.DecryptBlock(block, block);
        }
        if (!WriteFully(target, raw + 4, count))
            return false;
        progress.Done(done);
    }
    return true;
}

void CopyFileTime(const QString &target, const QString &source)
{
    // ReadWrite opens the finished file without truncating it, as WriteOnly would. A failure is
    // ignored, since the content is already complete.
    QFile file(target);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
}

} // namespace

bool IsAESRecordLayoutValid(QIODevice *source)
{
    // The check needs a size and jumps from record to record, which a sequential device cannot
    // offer.
    if (!source || !source->isReadable() || source->isSequential())
        return false;
    const qint64 size = source->size();
    // An empty stream passes as zero records and decodes to an empty target, matching what
    // EncryptFileAES writes for an empty source.
    if (size % AESFileRecordSize != 0)
        return false;
    bool ok = true;
    for (qint64 pos = 0; pos < size && ok; pos += AESFileRecordSize) {
        std::uint8_t head[4];
        ok = source->seek(pos) && ReadFully(source, reinterpret_cast<char *>(head), 4) == 4;
        if (!ok)
            break;
        const std::int32_t count = CountOf(head);
        // 2500 plain bytes make three records with the counts 1024, 1024 and 452. A short count
        // before the last record means damage.
        const bool last = pos + AESFileRecordSize == size;
        ok = last ? (count >= 1 && count <= AESFileDataSize) : count == AESFileDataSize;
    }
    source->seek(0);
    return ok;
}

bool EncryptFileAES(const QString &target, const QString &source, const TPercentEvent &onPercent)
{
    const THAESClass aes(1, FileKey());
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The target is opened, and so truncated, only once the source is known to open.
    QFile out(target);
    if (!OpenPrivate(out, QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    const qint64 size = in.size();
    TProgress progress(size, onPercent);
    TRecord record;
    qint64 done = 0;
    bool ok = true;
    for (;;) {
        char *data = reinterpret_cast<char *>(record.data()) + 4;
        const qint64 n = ReadFully(&in, data, AESFileDataSize);
        if (n <= 0) {
            // The end of the source; anything else is a read failure, not a complete file.
            ok = in.atEnd() && in.error() == QFileDevice::NoError;
            break;
        }
        done += n;
        // The count is at most 1024 and fits two bytes: 452 is stored as C4 01.
        record[0] = std::uint8_t(n);
        record[1] = std::uint8_t(n >> 8);
        record[2] = 0;
        record[3] = 0;
        // The buffer still holds the previous record's encrypted bytes, so the rest is zeroed
        // before the whole area is encrypted.
        std::memset(data + n, 0, AESFileDataSize - n);
        for (int i = 0; i < AESFileDataSize / 16; ++i) {
            std::uint8_t *block = record.data() + 4 + 16 * i;
            aes.EncryptBlock(block, block);
        }
        if (!WriteFully(&out, reinterpret_cast<const char *>(record.data()), AESFileRecordSize)) {
            ok = false;
            break;
        }
        progress.Done(done);
    }
    out.close();
    in.close();
    if (!ok) {
        QFile::remove(target);
        return false;
    }
    CopyFileTime(target, source);
    return true;
}

bool DecryptFileAES(const QString &target, const QString &source, const TPercentEvent &onPercent)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Checked before the output is opened, so a refused source leaves an existing target as it is.
    if (!IsAESRecordLayoutValid(&in))
        return false;
    // Written under a temporary name and renamed when whole: a run killed meanwhile leaves no
    // cut-off plain file under the target's name for the next import to take for a download.
    QSaveFile out(target);
    if (!OpenPrivate(out, QIODevice::WriteOnly))
        return false;
    const bool ok = DecodeRecords(&out, &in, in.size(), onPercent);
    in.close();
    if (!ok) {
        // After cancelWriting, commit discards the temporary file and leaves an earlier target in
        // place.
        out.cancelWriting();
        out.commit();
        return false;
    }
    if (!out.commit())
        return false;
    // Only possible after the commit, when the file stands under its final name.
    CopyFileTime(target, source);
    return true;
}

bool DecryptStreamAES(QIODevice *target, QIODevice *source, const TPercentEvent &onPercent)
{
    if (!target || !source)
        return false;
    if (!IsAESRecordLayoutValid(source))
        return false;
    // Both streams start at position 0; a refused source leaves the target untouched.
    const upStream::TStreamMark mark = upStream::Mark(target);
    if (!target->seek(0))
        return false;
    const bool ok = DecodeRecords(target, source, source->size(), onPercent);
    // The layout check cannot rule out a read or write that fails midway, so the target is taken
    // back to the mark.
    if (!ok)
        upStream::RollBack(target, mark);
    return ok;
}
