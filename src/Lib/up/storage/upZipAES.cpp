#include "upZipAES.h"

#include "upAES.h"
#include "upStream.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <nettle/aes.h>
#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <nettle/nettle-meta.h>
#include <nettle/pbkdf2.h>

#include <array>

namespace {

constexpr int MacLength = 10;
constexpr int VerifierLength = 2;

int StrengthOf(const QByteArray &password)
{
    if (password.size() < 32)
        return 1;
    if (password.size() < 48)
        return 2;
    return 3;
}

} // namespace

struct TCrypt::TContext
{
    std::array<std::uint8_t, 16> counter{};
    std::array<std::uint8_t, 16> keyStream{};
    int position = 16;
    const nettle_cipher *aes = nullptr; // AES-128, -192 or -256 by the strength
    union {
        aes128_ctx a128;
        aes192_ctx a192;
        aes256_ctx a256;
    } schedule;
    hmac_sha1_ctx mac;
};

TCrypt::TCrypt(const QByteArray &password, std::int32_t chunkSize)
    : m_password(password), m_chunkSize(std::max<std::int32_t>(chunkSize, 16)),
      m_buffer(m_chunkSize, '\0'), m_strength(StrengthOf(password)),
      m_context(std::make_unique<TContext>())
{
}

TCrypt::~TCrypt() = default;

QByteArray TCrypt::DeriveKeys(const QByteArray &salt)
{
    const int k = KeyLength();
    QByteArray derived(2 * k + VerifierLength, '\0');
    pbkdf2_hmac_sha1(std::size_t(m_password.size()),
                     reinterpret_cast<const std::uint8_t *>(m_password.constData()), 1000,
                     std::size_t(salt.size()),
                     reinterpret_cast<const std::uint8_t *>(salt.constData()),
                     std::size_t(derived.size()), reinterpret_cast<std::uint8_t *>(derived.data()));
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(derived.constData());
    TContext &c = *m_context;
    c.counter.fill(0);
    c.position = 16;
    c.aes = k == 16 ? &nettle_aes128 : k == 24 ? &nettle_aes192 : &nettle_aes256;
    c.aes->set_encrypt_key(&c.schedule, bytes);
    hmac_sha1_set_key(&c.mac, std::size_t(k), bytes + k);
    return derived.right(VerifierLength);
}

void TCrypt::Ctr(std::uint8_t *data, std::size_t count)
{
    TContext &c = *m_context;
    for (std::size_t i = 0; i < count; ++i) {
        if (c.position == 16) {
            // The first 8 bytes form a little-endian counter; bytes 8 to 15 stay zero.
            for (int j = 0; j < 8; ++j)
                if (++c.counter[j] != 0)
                    break;
            c.aes->encrypt(&c.schedule, AES_BLOCK_SIZE, c.keyStream.data(), c.counter.data());
            c.position = 0;
        }
        data[i] ^= c.keyStream[c.position++];
    }
}

void TCrypt::MacUpdate(const std::uint8_t *data, std::size_t count)
{
    hmac_sha1_update(&m_context->mac, count, data);
}

QByteArray TCrypt::MacFinal()
{
    std::array<std::uint8_t, SHA1_DIGEST_SIZE> digest;
    hmac_sha1_digest(&m_context->mac, digest.size(), digest.data());
    return QByteArray(reinterpret_cast<const char *>(digest.data()), MacLength);
}

TEncryption::TEncryption(const QByteArray &password, std::int32_t chunkSize)
    : TCrypt(password, chunkSize)
{
}

QByteArray TEncryption::DrawSalt(int count)
{
    // Any sound random source serves; the operating system's is the soundest at hand.
    QByteArray salt(count, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return salt;
}

bool TEncryption::Encrypt(QIODevice *source, QIODevice *target)
{
    if (!source || !target || !PasswordValid())
        return false;
    try {
        const qint64 size = source->isSequential() ? 0 : source->size() - source->pos();
        const qint64 step = std::max<qint64>(size / 100, m_chunkSize);
        qint64 threshold = step;
        const QByteArray salt = DrawSalt(SaltLength());
        const QByteArray verifier = DeriveKeys(salt);
        if (!upStream::WriteFully(target, salt.constData(), salt.size()) ||
            !upStream::WriteFully(target, verifier.constData(), verifier.size()))
            return false;
        qint64 done = 0;
        for (;;) {
            const qint64 n = upStream::ReadFully(source, m_buffer.data(), m_chunkSize);
            if (n < 0)
                return false;
            auto *bytes = reinterpret_cast<std::uint8_t *>(m_buffer.data());
            Ctr(bytes, std::size_t(n));
            MacUpdate(bytes, std::size_t(n));
            if (!upStream::WriteFully(target, m_buffer.constData(), n))
                return false;
            done += n;
            if (OnProgress)
                OnProgress(this, 4, done);
            if (OnPercent && size > 0 && done >= threshold) {
                OnPercent(double(done * 100) / double(size));
                threshold += step;
            }
            if (n < m_chunkSize) {
                const QByteArray code = MacFinal();
                return upStream::WriteFully(target, code.constData(), code.size());
            }
        }
    } catch (...) {
        return false;
    }
}

bool TEncryption::Decrypt(QIODevice *source, QIODevice *target, qint64 totalLength)
{
    if (!source || !PasswordValid())
        return false;
    try {
        // A stream that cannot be read twice is taken into memory first.
        std::unique_ptr<QBuffer> copy;
        if (source->isSequential()) {
            copy = std::make_unique<QBuffer>();
            copy->setData(source->readAll());
            copy->open(QIODevice::ReadOnly);
            totalLength = copy->size();
            source = copy.get();
        }
        const int s = SaltLength();
        const qint64 payload = totalLength - s - VerifierLength - MacLength;
        if (payload < 0)
            return false;
        QByteArray salt(s, '\0');
        QByteArray verifier(VerifierLength, '\0');
        if (upStream::ReadFully(source, salt.data(), s) != s ||
            upStream::ReadFully(source, verifier.data(), VerifierLength) != VerifierLength)
            return false;
        if (DeriveKeys(salt) != verifier)
            return false;
        const qint64 dataStart = source->pos();

        // Pass 1: the authentication code over the encrypted bytes, before any output.
        qint64 remaining = payload;
        while (remaining > 0) {
            const qint64 want = std::min<qint64>(remaining, m_chunkSize);
            const qint64 n = upStream::ReadFully(source, m_buffer.data(), want);
            if (n <= 0)
                return false;
            MacUpdate(reinterpret_cast<const std::uint8_t *>(m_buffer.constData()), std::size_t(n));
            remaining -= n;
        }
        QByteArray code(MacLength, '\0');
        if (upStream::ReadFully(source, code.data(), MacLength) != MacLength)
            return false;
        const QByteArray expected = MacFinal();
        // Compared in constant time: the time taken tells nothing of how much matched.
        if (!memeql_sec(code.constData(), expected.constData(), MacLength))
            return false;
        if (!target)
            return true;

        // Pass 2: the data, now known to be intact.
        if (!source->seek(dataStart))
            return false;
        const qint64 step = std::max<qint64>(totalLength / 100, m_chunkSize);
        qint64 threshold = step;
        qint64 done = 0;
        remaining = payload;
        while (remaining > 0) {
            const qint64 want = std::min<qint64>(remaining, m_chunkSize);
            const qint64 n = upStream::ReadFully(source, m_buffer.data(), want);
            if (n <= 0)
                return false;
            Ctr(reinterpret_cast<std::uint8_t *>(m_buffer.data()), std::size_t(n));
            if (!upStream::WriteFully(target, m_buffer.constData(), n))
                return false;
            remaining -= n;
            done += n;
            if (OnProgress)
                OnProgress(this, 5, done);
            if (OnPercent && totalLength > 0 && done >= threshold) {
                OnPercent(double(done * 100) / double(totalLength));
                threshold += step;
            }
        }
        source->seek(dataStart + payload + MacLength);
        return true;
    } catch (...) {
        return false;
    }
}

bool CryptStreamZipAES(QIODevice *target, QIODevice *source, bool encrypt,
                       const TPercentEvent &onPercent)
{
    if (!target || !source)
        return false;
    TEncryption engine(FileKey(), 0x40000);
    if (!source->isSequential())
        source->seek(0);
    engine.OnPercent = onPercent;
    if (encrypt)
        return engine.Encrypt(source, target);
    // The stream is checked whole before the first byte reaches the target, so a refused stream
    // leaves the target as it was; only a failing target device can leave a part behind.
    const upStream::TStreamMark mark = upStream::Mark(target);
    const bool ok = engine.Decrypt(source, target, source->isSequential() ? 0 : source->size());
    if (!ok)
        upStream::RollBack(target, mark);
    return ok;
}

bool DecryptStreamZipAES(QIODevice *target, QIODevice *source, const TPercentEvent &onPercent)
{
    return CryptStreamZipAES(target, source, false, onPercent);
}

bool DecryptStream(QIODevice *source, QIODevice *target, const TPercentEvent &onPercent)
{
    if (!source || !target)
        return false;
    try {
        // Neither attempt writes before its stream is known to be intact; a refused attempt
        // hands the target on as it found it.
        if (DecryptStreamZipAES(target, source, onPercent))
            return true;
        return DecryptStreamAES(target, source, onPercent);
    } catch (...) {
        return false;
    }
}

bool FileToDecryptedStream(const QString &fileName, QIODevice *target, bool force,
                           const TPercentEvent &onPercent)
{
    if (!target)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const bool encrypted = force || QFileInfo(fileName).fileName().startsWith(QLatin1Char('_'));
    if (!encrypted)
        return upStream::CopyAll(target, &file) == file.size();
    return DecryptStream(&file, target, onPercent);
}
