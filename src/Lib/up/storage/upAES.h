#pragma once

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class QIODevice;

/**
 * The AES block cipher of FIPS-197 for 128-, 192- and 256-bit keys, used block by block (ECB).
 * The key-size code selects the variant: 0 AES-128, 1 AES-192, 2 AES-256. A key whose length
 * does not match the code leaves the cipher invalid; its block operations then do nothing.
 */
class THAESClass final
{
public:
    THAESClass(std::uint8_t keySizeCode, const QByteArray &key);
    ~THAESClass();
    THAESClass(const THAESClass &) = delete;
    THAESClass &operator=(const THAESClass &) = delete;

    /** True when the key length matched the key-size code. */
    bool Valid() const;
    /** Number of rounds of the variant (10, 12 or 14), 0 when invalid. */
    int Rounds() const;

    /** Encrypts 16 bytes from `in` into `out` (they may be the same memory); returns 16. */
    int EncryptBlock(const std::uint8_t *in, std::uint8_t *out) const;
    /** Decrypts 16 bytes from `in` into `out` (they may be the same memory). */
    void DecryptBlock(const std::uint8_t *in, std::uint8_t *out) const;

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> d;
};

/** Size of one record of the AES record format: a 4-byte count and a 1024-byte data area. */
inline constexpr int AESFileRecordSize = 1028;
/** Size of the data area of one record. */
inline constexpr int AESFileDataSize = 1024;

/**
 * Built-in key material. `FileKey` (24 bytes) and `ContainerPassword` (32 characters) are
 * settings shared by every program of the suite: they are read from the section `Crypt` of the
 * family settings file (keys `FileKey`, 48 hexadecimal digits, and `ContainerPassword`), and
 * fall back to the built-in defaults when the keys are missing or malformed.
 */
QByteArray FileKey();
QByteArray ContainerPassword();

/** The built-in default values of the two settings. */
QByteArray DefaultFileKey();
QByteArray DefaultContainerPassword();

/** Re-reads the two settings from the family settings file (the first use reads them once). */
void ReloadKeyMaterial();
/**
 * Sets the two values for the rest of the process (an empty value restores the setting
 * from the family settings file). Used where a program takes them from elsewhere, and by tests.
 */
void SetKeyMaterial(const QByteArray &fileKey, const QByteArray &containerPassword);

/** `ContainerPassword` for index 1, `FileKey` for any other index. */
QByteArray GetBuiltInPassword(std::uint8_t index);
/** The highest password index: 1. */
std::uint8_t GetBuiltInPasswordHigh();

/**
 * Encrypts a file into the AES record format (records of 1028 bytes: a little-endian count of
 * valid bytes and 1024 bytes encrypted with AES-192 under `FileKey`, block by block). The target
 * is replaced and gets the source's last-write time. False when either file cannot be opened
 * or a read or write fails (the partial target is then removed).
 */
bool EncryptFileAES(const QString &target, const QString &source,
                    const TPercentEvent &onPercent = {});

/**
 * Decrypts a file in the AES record format. The whole source is checked first (length a
 * multiple of 1028, every count 1024 except the last, which lies in 1 to 1024): a damaged or
 * truncated file gives false and no target is written. The plain file appears under the target's
 * name only when whole (written under a temporary name and renamed).
 */
bool DecryptFileAES(const QString &target, const QString &source,
                    const TPercentEvent &onPercent = {});

/**
 * Decrypts a stream in the AES record format from its start into the target stream, written from
 * its start. False when a stream is missing or the source is not a well-formed record stream;
 * the target is then left as it was.
 */
bool DecryptStreamAES(QIODevice *target, QIODevice *source, const TPercentEvent &onPercent = {});

/**
 * True when the stream, read from its start, is a well-formed record stream (see
 * `DecryptFileAES`). The position is left at the start.
 */
bool IsAESRecordLayoutValid(QIODevice *source);
