#pragma once

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;

/**
 * Stream encryption in the data layout of WinZip AES encryption (AE-1/AE-2
 * entry data without ZIP framing): salt, 2-byte password verification value, AES-CTR data
 * (little-endian counter starting at 1) and the first 10 bytes of HMAC-SHA1 over the encrypted
 * data. Keys come from PBKDF2-HMAC-SHA1 (RFC 2898) with 1000 iterations. The key strength follows
 * from the password length: under 32 characters AES-128 (8-byte salt), under 48 AES-192 (12),
 * else AES-256 (16); at most 128 characters.
 */
class TCrypt
{
public:
    TCrypt(const QByteArray &password, std::int32_t chunkSize);
    virtual ~TCrypt();
    TCrypt(const TCrypt &) = delete;
    TCrypt &operator=(const TCrypt &) = delete;

    /** Strength code 1 to 3 (AES-128, -192, -256). */
    int Strength() const { return m_strength; }
    /** Key length K and salt length S of the strength. */
    int KeyLength() const { return 8 + 8 * m_strength; }
    int SaltLength() const { return 4 + 4 * m_strength; }
    /** False for a password over 128 characters. */
    bool PasswordValid() const { return m_password.size() <= 128; }

protected:
    struct TContext;
    /** Derives the keys from the salt; returns the 2-byte verifier. */
    QByteArray DeriveKeys(const QByteArray &salt);
    /** Runs counter mode over `data` in place. */
    void Ctr(std::uint8_t *data, std::size_t count);
    void MacUpdate(const std::uint8_t *data, std::size_t count);
    QByteArray MacFinal();

    QByteArray m_password;
    std::int32_t m_chunkSize;
    QByteArray m_buffer;
    int m_strength;
    std::unique_ptr<TContext> m_context;
};

/** Encrypts and decrypts streams in the zip-AES layout. */
class TEncryption final : public TCrypt
{
public:
    /** Progress event: sender, phase (4 encrypting, 5 decrypting), bytes done. */
    using TProgressEvent = std::function<void(TEncryption *, int, qint64)>;

    TEncryption(const QByteArray &password, std::int32_t chunkSize);

    /** Encrypts the source from its current position to the target. */
    bool Encrypt(QIODevice *source, QIODevice *target);
    /**
     * Decrypts `totalLength` bytes of the source from its current position. True only when the
     * verifier and the authentication code match; the authentication code is checked before
     * any byte is handed to the target, so a refused stream writes nothing. A null target only
     * checks the stream.
     */
    bool Decrypt(QIODevice *source, QIODevice *target, qint64 totalLength);

    TProgressEvent OnProgress;
    TPercentEvent OnPercent;

private:
    QByteArray DrawSalt(int count);
};

/** Zip-AES under `FileKey`, chunk size 256 KiB; the source is read from its start. */
bool CryptStreamZipAES(QIODevice *target, QIODevice *source, bool encrypt,
                       const TPercentEvent &onPercent = {});
bool DecryptStreamZipAES(QIODevice *target, QIODevice *source, const TPercentEvent &onPercent = {});

/**
 * Decrypts the source into the target: zip-AES first, the AES record format second. False when
 * neither format decodes; the target is then left as it was.
 */
bool DecryptStream(QIODevice *source, QIODevice *target, const TPercentEvent &onPercent = {});

/**
 * Puts a file's content into the target stream: unchanged, or decrypted (`DecryptStream`) when
 * the file name begins with "_" or `force` is set. False when the file cannot be read or does
 * not decrypt.
 */
bool FileToDecryptedStream(const QString &fileName, QIODevice *target, bool force,
                           const TPercentEvent &onPercent = {});
