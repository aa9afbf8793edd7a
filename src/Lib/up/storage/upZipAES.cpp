#include "upZipAES.h"

#include "upAES.h"
#include "upStream.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cryptopp/aes.h>
#include <cryptopp/hmac.h>
#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <array>
#include <optional>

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
    std::optional<CryptoPP::AES::Encryption> aes;
    std::optional<CryptoPP::HMAC<CryptoPP::SHA1>> mac;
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
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA1> pbkdf2;
    pbkdf2.DeriveKey(reinterpret_cast<CryptoPP::byte *>(derived.data()), derived.size(), 0,
                     reinterpret_cast<const CryptoPP::byte *>(m_password.constData()),
                     m_password.size(), reinterpret_cast<const CryptoPP::byte *>(salt.constData()),
                     salt.size(), 1000);
    const auto *bytes = reinterpret_cast<const CryptoPP::byte *>(derived.constData());
    m_context->counter.fill(0);
    m_context->position = 16;
    m_context->aes.emplace(bytes, k);
    m_context->mac.emplace(bytes + k, k);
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
            c.aes->ProcessBlock(c.counter.data(), c.keyStream.data());
            c.position = 0;
        }
        data[i] ^= c.keyStream[c.position++];
    }
}

void TCrypt::MacUpdate(const std::uint8_t *data, std::size_t count)
{
    m_context->mac->Update(data, count);
}

QByteArray TCrypt::MacFinal()
{
    std::array<std::uint8_t, CryptoPP::SHA1::DIGESTSIZE> digest;
    m_context->mac->Final(digest.data());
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
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(reinterpret_cast<CryptoPP::byte *>(salt.data()), salt.size());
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
        if (!CryptoPP::VerifyBufsEqual(
                reinterpret_cast<const CryptoPP::byte *>(code.constData()),
                reinterpret_cast<const CryptoPP::byte *>(expected.constData()), MacLength))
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
