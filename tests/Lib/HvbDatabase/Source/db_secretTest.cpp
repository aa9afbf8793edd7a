#include "db_secret.h"
#include "tu_hlib.h"

#include <QTemporaryDir>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const QByteArray Key =
    QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

const CryptoPP::byte *Bytes(const QByteArray &bytes)
{
    return reinterpret_cast<const CryptoPP::byte *>(bytes.constData());
}

/** AES-256-GCM by Crypto++: the text encrypted, then the 16-byte tag. */
QByteArray SealedByCryptoPP(const QByteArray &nonce, const QByteArray &plain)
{
    CryptoPP::GCM<CryptoPP::AES>::Encryption enc;
    enc.SetKeyWithIV(Bytes(Key), size_t(Key.size()), Bytes(nonce), size_t(nonce.size()));
    std::string cipher;
    CryptoPP::StringSource source(Bytes(plain), size_t(plain.size()), true,
                                  new CryptoPP::AuthenticatedEncryptionFilter(
                                      enc, new CryptoPP::StringSink(cipher), false, 16));
    return QByteArray(cipher.data(), qsizetype(cipher.size()));
}

/** The text of a nonce, cipher text and tag opened by Crypto++; false when the tag is wrong. */
bool OpenedByCryptoPP(const QByteArray &all, QByteArray &plain)
{
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption dec;
        dec.SetKeyWithIV(Bytes(Key), size_t(Key.size()), Bytes(all), 12);
        std::string text;
        CryptoPP::AuthenticatedDecryptionFilter filter(
            dec, new CryptoPP::StringSink(text),
            CryptoPP::AuthenticatedDecryptionFilter::DEFAULT_FLAGS, 16);
        filter.Put(Bytes(all) + 12, size_t(all.size() - 12));
        filter.MessageEnd();
        plain = QByteArray(text.data(), qsizetype(text.size()));
        return true;
    } catch (const CryptoPP::Exception &) {
        return false;
    }
}

class DbSecretTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
        DbSecret::SetKey(Key);
    }
    void TearDown() override
    {
        DbSecret::SetKey(QByteArray());
        SetIniFileName(QString());
    }

    QTemporaryDir m_dir;
};

const QString Secrets[] = {
    QStringLiteral("x"),
    QStringLiteral("Dämmerung#42"),
    QString(200, QLatin1Char('p')) + QStringLiteral("ende"),
};

} // namespace

// A protected value is the marker and, in Base64, a 12-byte nonce, the text in AES-256-GCM under
// the installation key and the tag: another implementation of the cipher opens it, and a value
// it sealed opens here, as the values of earlier settings files do.
TEST_F(DbSecretTest, ProtectedValuesAreAes256GcmUnderTheInstallationKey)
{
    for (const QString &secret : Secrets) {
        SCOPED_TRACE(secret.left(20).toStdString());
        const QByteArray plain = secret.toUtf8();
        QString stored;
        ASSERT_TRUE(DbSecret::Protect(secret, stored));
        ASSERT_TRUE(stored.startsWith(QLatin1String("ENC1:")));
        const QByteArray all = QByteArray::fromBase64(stored.mid(5).toLatin1());
        EXPECT_EQ(all.size(), 12 + plain.size() + 16);
        QByteArray opened;
        ASSERT_TRUE(OpenedByCryptoPP(all, opened));
        EXPECT_EQ(opened, plain);

        const QByteArray nonce = QByteArray::fromHex("cafebabefacedbaddecaf888");
        const QString sealed =
            QStringLiteral("ENC1:") +
            QString::fromLatin1((nonce + SealedByCryptoPP(nonce, plain)).toBase64());
        QString back;
        ASSERT_TRUE(DbSecret::Open(sealed, back));
        EXPECT_EQ(back, secret);
    }
}

TEST_F(DbSecretTest, AChangedByteOrAnotherKeyOpensToNothing)
{
    const QString secret = QStringLiteral("Dämmerung#42");
    QString stored;
    ASSERT_TRUE(DbSecret::Protect(secret, stored));
    const QByteArray all = QByteArray::fromBase64(stored.mid(5).toLatin1());
    // In the nonce, the cipher text and the tag.
    for (const qsizetype at : {qsizetype(0), qsizetype(12), all.size() - 1}) {
        SCOPED_TRACE(at);
        QByteArray changed = all;
        changed[at] = char(changed[at] ^ 0x01);
        QString opened = QStringLiteral("left over");
        EXPECT_FALSE(DbSecret::Open(
            QStringLiteral("ENC1:") + QString::fromLatin1(changed.toBase64()), opened));
        EXPECT_TRUE(opened.isEmpty());
    }
    DbSecret::SetKey(QByteArray(32, 'k'));
    QString opened;
    EXPECT_FALSE(DbSecret::Open(stored, opened));
    EXPECT_TRUE(opened.isEmpty());
}
