/*
 * Checks the authenticated AES stream format from three sides: TEncryption called directly, the
 * stream and file functions that take no password, and entries written by libzip. The helpers make
 * predictable data and run one encryption or decryption between memory buffers, so a case comes
 * down to comparing byte arrays. A stream consists of salt, 2 bytes of verifier, cipher text as
 * long as the plain text and 10 bytes of code, and the sizes and offsets in the cases follow from
 * that. Damaged input has to give false and leave the target as it was.
 */
#include "upZipAES.h"
#include "upAES.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

namespace {

// Gives the same bytes on each call: 1, 14, 27 and so on. As 13 is odd, the values repeat only
// after 256 bytes, so a lost, doubled or shifted piece shows up in a comparison. Size 0 gives an
// empty array.
QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 13 + 1) & 0xFF);
    return data;
}

// Builds a new engine for each call, so nothing carries over from one stream to the next. A failed
// encryption marks the test as failed through EXPECT_TRUE but still returns whatever was written.
QByteArray EncryptWith(const QByteArray &password, const QByteArray &plain, int chunk = 0x40000)
{
    TEncryption engine(password, chunk);
    QBuffer in;
    in.setData(plain);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(engine.Encrypt(&in, &out));
    return out.data();
}

// Reports failure through the result instead of an EXPECT, because many callers want a refusal.
// The plain text is copied out on failure as well, which lets them check that a refused stream
// left no output.
bool DecryptWith(const QByteArray &password, const QByteArray &stream, QByteArray *plain,
                 int chunk = 0x40000)
{
    TEncryption engine(password, chunk);
    QBuffer in;
    in.setData(stream);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The engine is told the length of the stream, so a cut or extended array is processed with
    // its changed length.
    const bool ok = engine.Decrypt(&in, &out, stream.size());
    if (plain)
        *plain = out.data();
    return ok;
}

/**
 * The data portion of an AES-encrypted ZIP entry written by libzip (an independent WinZip AES
 * encoder): stored without compression, so the entry data is exactly salt, verifier, cipher
 * text and authentication code.
 */
QByteArray LibzipAesEntry(const QString &path, const QByteArray &password, std::uint16_t method,
                          const QByteArray &plain)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return {};
    // The final 0 leaves the buffer with the caller: libzip reads plain no earlier than
    // zip_close(), so it has to stay alive and unchanged until then.
    zip_source_t *src = zip_source_buffer(za, plain.constData(), plain.size(), 0);
    const zip_int64_t index = zip_file_add(za, "m", src, ZIP_FL_OVERWRITE);
    zip_set_file_compression(za, index, ZIP_CM_STORE, 0);
    if (zip_file_set_encryption(za, index, method, password.constData()) != 0) {
        // Discarding frees the archive without writing it. The empty result tells the caller that
        // this encryption method is not available.
        zip_discard(za);
        return {};
    }
    if (zip_close(za) != 0)
        return {};
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray zipBytes = f.readAll();
    // Local file header: 30 fixed bytes, name, extra field; then the entry data.
    const auto u16 = [&](int at) {
        // ZIP numbers are little endian. The casts to std::uint8_t keep bytes from 0x80 upwards
        // from becoming negative and spoiling the sum.
        return int(std::uint8_t(zipBytes[at])) | int(std::uint8_t(zipBytes[at + 1])) << 8;
    };
    const int nameLength = u16(26);
    const int extraLength = u16(28);
    // With the one-byte name "m" and an extra field of, say, 11 bytes, the data starts at 30 + 1 +
    // 11 = 42.
    const int dataStart = 30 + nameLength + extraLength;
    // The archive is opened again for its directory entry, whose comp_size covers salt, verifier,
    // cipher text and code together. Cutting at that length keeps the central directory out of the
    // result.
    za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    zip_stat_t st;
    zip_stat_index(za, 0, 0, &st);
    zip_close(za);
    return zipBytes.mid(dataStart, int(st.comp_size));
}

} // namespace

TEST(TEncryption, RoundTripsAndChoosesStrengthByPasswordLength)
{
    // The lengths sit on both sides of each limit: up to 31 characters give strength 1, 32 to 47
    // give 2, and 48 to 128 give 3. The salt grows with the strength from 8 to 12 to 16 bytes.
    const struct
    {
        int passwordLength;
        int strength;
        int salt;
    } cases[] = {{6, 1, 8},   {24, 1, 8},  {31, 1, 8},  {32, 2, 12},
                 {47, 2, 12}, {48, 3, 16}, {128, 3, 16}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.passwordLength);
        const QByteArray password(c.passwordLength, 'p');
        const TEncryption engine(password, 1024);
        EXPECT_EQ(engine.Strength(), c.strength);
        // Against a chunk of 1024 these are no data, a single byte, exactly one chunk, and two
        // full chunks with a rest of 952 bytes.
        for (int size : {0, 1, 1024, 3000}) {
            const QByteArray plain = Pattern(size);
            const QByteArray stream = EncryptWith(password, plain, 1024);
            // The 12 is the verifier of 2 bytes plus the code of 10. For 3000 bytes and a password
            // of 32 characters that makes 3000 + 12 + 12 = 3024.
            EXPECT_EQ(stream.size(), size + c.salt + 12);
            QByteArray back;
            EXPECT_TRUE(DecryptWith(password, stream, &back, 1024));
            EXPECT_EQ(back, plain);
        }
    }
    // 128 characters still work above, so 129 is the first length to be refused.
    EXPECT_FALSE(TEncryption(QByteArray(129, 'p'), 1024).PasswordValid());
}

TEST(TEncryption, ChunkSizeDoesNotChangeTheResult)
{
    const QByteArray plain = Pattern(5000);
    const QByteArray stream = EncryptWith("pw", plain, 16);
    // AES works on blocks of 16 bytes. Chunks of 17 or 1000 end inside a block, so the key stream
    // has to continue across the chunk border at the right byte.
    for (int chunk : {16, 17, 1000, 5000, 0x40000}) {
        SCOPED_TRACE(chunk);
        QByteArray back;
        EXPECT_TRUE(DecryptWith("pw", stream, &back, chunk));
        EXPECT_EQ(back, plain);
    }
}

TEST(TEncryption, FreshSaltEveryTime)
{
    const QByteArray plain = Pattern(100);
    // Password and data are equal, so the salt is what makes the streams differ. A fixed salt
    // would repeat the key stream.
    EXPECT_NE(EncryptWith("pw", plain), EncryptWith("pw", plain));
}

TEST(TEncryption, RefusesTamperedOrTruncatedStreamsWithoutOutput)
{
    const QByteArray plain = Pattern(2000);
    const QByteArray good = EncryptWith("password", plain);
    std::vector<std::pair<std::string, QByteArray>> cases;
    // With 8 bytes of salt and 2000 of data the stream has 2020 bytes. The offsets hit the salt
    // (0), both verifier bytes (8, 9), the first, a middle and the last data byte (10, 500, 2009),
    // and the first and last byte of the code (2010, 2019).
    for (const qsizetype at :
         {qsizetype(0), qsizetype(8), qsizetype(9), qsizetype(10), qsizetype(500), good.size() - 11,
          good.size() - 10, good.size() - 1}) {
        for (int bit : {0, 7}) {
            QByteArray bad = good;
            bad[at] = char(bad[at] ^ (1 << bit));
            cases.emplace_back("bit " + std::to_string(bit) + " of byte " + std::to_string(at),
                               bad);
        }
    }
    cases.emplace_back("cut by one byte", good.left(good.size() - 1));
    cases.emplace_back("cut inside the data", good.left(1000));
    cases.emplace_back("header only", good.left(10));
    cases.emplace_back("empty", QByteArray());
    cases.emplace_back("one byte more", good + 'x');
    for (const auto &[why, data] : cases) {
        SCOPED_TRACE(why);
        QByteArray out;
        EXPECT_FALSE(DecryptWith("password", data, &out));
        EXPECT_TRUE(out.isEmpty());
    }
    QByteArray out;
    // A wrong password passes a 2-byte verifier by chance about once in 65536 salts. The
    // authentication code refuses it then, so the result is false either way.
    EXPECT_FALSE(DecryptWith("other", good, &out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(TEncryption, DecryptsEntriesOfAnIndependentWinZipAesEncoder)
{
    QTemporaryDir dir;
    // TEncryption derives the strength from the password length, so each password must be long
    // enough for its method and no longer: 14 characters for AES-128, 38 for AES-192, 54 for
    // AES-256.
    const struct
    {
        const char *password;
        std::uint16_t method;
    } cases[] = {
        {"short password", ZIP_EM_AES_128},
        {"a password of thirty-two or more chars", ZIP_EM_AES_192},
        {"a password of forty-eight or more characters in length", ZIP_EM_AES_256},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.password);
        const QByteArray plain = Pattern(70000);
        const QByteArray entry =
            LibzipAesEntry(dir.filePath(QStringLiteral("aes.zip")), c.password, c.method, plain);
        // GTEST_SKIP returns from the whole test, so the remaining methods are not tried either.
        if (entry.isEmpty())
            GTEST_SKIP() << "libzip was built without AES support";
        QByteArray back;
        EXPECT_TRUE(DecryptWith(c.password, entry, &back));
        EXPECT_EQ(back, plain);
    }
}

TEST(CryptStreamZipAES, UsesFileKeyWithAes128)
{
    // The key material is kept outside the test and is set before the first encryption, so that
    // FileKey() below names the key which CryptStreamZipAES used.
    SetKeyMaterial({}, {});
    const QByteArray plain = Pattern(300000); // more than one chunk of 256 KiB
    QBuffer in;
    in.setData(plain);
    in.open(QIODevice::ReadOnly);
    in.seek(50); // read from the start regardless
    QBuffer crypt;
    crypt.open(QIODevice::ReadWrite);
    ASSERT_TRUE(CryptStreamZipAES(&crypt, &in, true));
    EXPECT_EQ(crypt.size(), plain.size() + 20); // 8 salt, 2 verifier, 10 code
    QByteArray back;
    // Decrypting with a plain TEncryption and FileKey() shows that the stream has no framing of
    // its own. A round trip through the matching function alone would not show that.
    EXPECT_TRUE(DecryptWith(FileKey(), crypt.data(), &back));
    EXPECT_EQ(back, plain);

    QBuffer out;
    out.open(QIODevice::ReadWrite);
    // The target comes first here, whereas DecryptStream takes the source first. Nothing rewinds
    // crypt in between, so the two functions have to cope with its position themselves.
    ASSERT_TRUE(DecryptStreamZipAES(&out, &crypt));
    EXPECT_EQ(out.data(), plain);

    QBuffer empty;
    empty.open(QIODevice::ReadWrite);
    QBuffer emptyCrypt;
    emptyCrypt.open(QIODevice::ReadWrite);
    ASSERT_TRUE(CryptStreamZipAES(&emptyCrypt, &empty, true));
    // An empty source still gives a complete stream of salt, verifier and code: 8 + 2 + 10 = 20.
    EXPECT_EQ(emptyCrypt.size(), 20);
}

TEST(DecryptStream, TriesZipAesThenRecordFormatAndRefusesGarbage)
{
    QTemporaryDir dir;
    const QByteArray plain = Pattern(3000);
    const QString plainFile = dir.filePath(QStringLiteral("report.ddd"));
    {
        // The block closes the file at its end, so the buffered bytes are on disk before
        // EncryptFileAES reads them.
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(plain);
    }
    // Record format
    const QString recordFile = dir.filePath(QStringLiteral("_report.ddd"));
    ASSERT_TRUE(EncryptFileAES(recordFile, plainFile));
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    ASSERT_TRUE(FileToDecryptedStream(recordFile, &out, false));
    EXPECT_EQ(out.data(), plain);

    // Plain file copied unchanged; forced decryption of a plain file fails.
    QBuffer copy;
    copy.open(QIODevice::ReadWrite);
    ASSERT_TRUE(FileToDecryptedStream(plainFile, &copy, false));
    EXPECT_EQ(copy.data(), plain);
    QBuffer forced;
    forced.open(QIODevice::ReadWrite);
    EXPECT_FALSE(FileToDecryptedStream(plainFile, &forced, true));
    EXPECT_TRUE(forced.data().isEmpty());

    // Zip-AES
    QBuffer source;
    source.setData(plain);
    source.open(QIODevice::ReadOnly);
    QBuffer zipAes;
    zipAes.open(QIODevice::ReadWrite);
    ASSERT_TRUE(CryptStreamZipAES(&zipAes, &source, true));
    const QString zipAesFile = dir.filePath(QStringLiteral("_z.ddd"));
    {
        QFile f(zipAesFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zipAes.data());
    }
    QBuffer out2;
    out2.open(QIODevice::ReadWrite);
    ASSERT_TRUE(FileToDecryptedStream(zipAesFile, &out2, false));
    EXPECT_EQ(out2.data(), plain);

    // A flipped bit in zip-AES: neither format accepts it.
    QByteArray bad = zipAes.data();
    // Byte 100 lies behind the 10 bytes of salt and verifier, so the verifier still matches and
    // the authentication code has to catch the change.
    bad[100] = char(bad[100] ^ 1);
    QBuffer badIn;
    badIn.setData(bad);
    badIn.open(QIODevice::ReadOnly);
    QBuffer out3;
    out3.open(QIODevice::ReadWrite);
    EXPECT_FALSE(DecryptStream(&badIn, &out3));
    EXPECT_TRUE(out3.data().isEmpty());
    EXPECT_FALSE(FileToDecryptedStream(dir.filePath(QStringLiteral("_missing")), &out3, false));
}

TEST(DecryptStream, DamagedStreamLeavesTheTargetAsItWas)
{
    SetKeyMaterial({}, {});
    QTemporaryDir dir;
    const QByteArray plain = Pattern(3000);
    QBuffer source;
    source.setData(plain);
    source.open(QIODevice::ReadOnly);
    QBuffer zipAes;
    zipAes.open(QIODevice::ReadWrite);
    ASSERT_TRUE(CryptStreamZipAES(&zipAes, &source, true));
    QByteArray flipped = zipAes.data();
    flipped[100] = char(flipped[100] ^ 1);
    QByteArray badCode = zipAes.data();
    // Here the data is intact and just the last byte of the code is wrong, so decryption can fail
    // no earlier than the final comparison.
    badCode[badCode.size() - 1] = char(badCode[badCode.size() - 1] ^ 0x80);

    const QString plainFile = dir.filePath(QStringLiteral("p"));
    const QString recordFile = dir.filePath(QStringLiteral("_p"));
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(plain);
    }
    ASSERT_TRUE(EncryptFileAES(recordFile, plainFile));
    QFile recordIn(recordFile);
    ASSERT_TRUE(recordIn.open(QIODevice::ReadOnly));
    QByteArray badRecord = recordIn.readAll();
    badRecord[0] = char(0xFF); // the first count beyond the data area

    const struct
    {
        const char *why;
        QByteArray stream;
    } streams[] = {
        {"zip-AES with a flipped data bit", flipped},
        {"zip-AES with a wrong authentication code", badCode},
        {"zip-AES cut short", zipAes.data().left(zipAes.data().size() - 3)},
        {"record format with a damaged count", badRecord},
        {"record format cut short", badRecord.left(AESFileRecordSize + 10)},
        {"neither format", QByteArray("no encrypted data at all")},
    };
    const QByteArray before("earlier content of the caller");
    // Start, middle and end of the 29 bytes: output may overwrite, partly overwrite or extend the
    // earlier content, and each of these has to be undone or avoided.
    const qint64 positions[] = {0, 7, before.size()};
    for (const auto &s : streams) {
        for (const qint64 pos : positions) {
            SCOPED_TRACE(testing::Message() << s.why << ", target position " << pos);
            QBuffer in;
            in.setData(s.stream);
            in.open(QIODevice::ReadOnly);

            QBuffer buffer;
            buffer.setData(before);
            buffer.open(QIODevice::ReadWrite);
            buffer.seek(pos);
            EXPECT_FALSE(DecryptStream(&in, &buffer));
            EXPECT_EQ(buffer.data(), before);
            EXPECT_EQ(buffer.pos(), pos);

            QFile file(dir.filePath(QStringLiteral("target")));
            // The same file serves all rounds, so it is emptied before the earlier content is
            // written again.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
            file.write(before);
            file.seek(pos);
            EXPECT_FALSE(DecryptStream(&in, &file));
            // The position is compared before seek(0), which would otherwise hide a change.
            EXPECT_EQ(file.pos(), pos);
            file.seek(0);
            EXPECT_EQ(file.readAll(), before);
        }
    }
}
