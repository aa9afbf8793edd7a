#include "upAES.h"
#include "upZipAES.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + 3) & 0xFF);
    return data;
}

bool WriteFile(const QString &name, const QByteArray &data)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray ReadFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// FIPS-197 appendix C: the example vectors of the three key sizes.
TEST(THAESClass, ReproducesFips197Vectors)
{
    const struct
    {
        std::uint8_t code;
        const char *key;
        const char *cipher;
        int rounds;
    } cases[] = {
        {0, "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a", 10},
        {1, "000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191",
         12},
        {2, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "8ea2b7ca516745bfeafc49904b496089", 14},
    };
    const QByteArray plain = Hex("00112233445566778899aabbccddeeff");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const THAESClass aes(c.code, Hex(c.key));
        ASSERT_TRUE(aes.Valid());
        EXPECT_EQ(aes.Rounds(), c.rounds);
        std::uint8_t block[16];
        std::memcpy(block, plain.constData(), 16);
        EXPECT_EQ(aes.EncryptBlock(block, block), 16); // in place
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(block), 16), Hex(c.cipher));
        aes.DecryptBlock(block, block);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(block), 16), plain);
    }
}

TEST(THAESClass, KeyOfWrongLengthLeavesCipherInvalid)
{
    EXPECT_FALSE(THAESClass(0, QByteArray(24, 'x')).Valid());
    EXPECT_FALSE(THAESClass(3, QByteArray(16, 'x')).Valid());
}

TEST(upAESKeys, DefaultsAndFamilySetting)
{
    QTemporaryDir dir;
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    ReloadKeyMaterial();
    EXPECT_EQ(FileKey().toHex(), QByteArray("7c2e9b41a0d6f358e1b4c7a92d0f6e3b5a8c1d7e4f2b9a06"));
    EXPECT_EQ(ContainerPassword(), QByteArray("Rz8#qW2m!Lk5$Tn0^Vb7&Xc4*Hy1%Jd6"));
    EXPECT_EQ(GetBuiltInPassword(1), ContainerPassword());
    EXPECT_EQ(GetBuiltInPassword(0), FileKey());
    EXPECT_EQ(GetBuiltInPasswordHigh(), 1);

    // The family settings file overrides both; a malformed key falls back to the default.
    WriteFile(dir.filePath(QStringLiteral("VELMORA32.INI")),
              "[Crypt]\r\nFileKey=000102030405060708090a0b0c0d0e0f1011121314151617\r\n"
              "ContainerPassword=other\r\n");
    ReloadKeyMaterial();
    EXPECT_EQ(FileKey(), Hex("000102030405060708090a0b0c0d0e0f1011121314151617"));
    EXPECT_EQ(ContainerPassword(), QByteArray("other"));
    WriteFile(dir.filePath(QStringLiteral("VELMORA32.INI")), "[Crypt]\r\nFileKey=00zz\r\n");
    ReloadKeyMaterial();
    EXPECT_EQ(FileKey(), DefaultFileKey());
    // An editor's byte-order mark directly before the section changes nothing.
    WriteFile(
        dir.filePath(QStringLiteral("VELMORA32.INI")),
        "\xEF\xBB\xBF[Crypt]\r\nFileKey=000102030405060708090a0b0c0d0e0f1011121314151617\r\n");
    ReloadKeyMaterial();
    EXPECT_EQ(FileKey(), Hex("000102030405060708090a0b0c0d0e0f1011121314151617"));

    if (oldHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldHome);
    ReloadKeyMaterial();
}

TEST(EncryptFileAES, RecordLayoutAndRoundTrip)
{
    QTemporaryDir dir;
    const struct
    {
        int size;
        int encrypted;
        int lastCount;
    } cases[] = {{0, 0, 0}, {1, 1028, 1}, {1024, 1028, 1024}, {1025, 2056, 1}, {5000, 5140, 904}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QString plain = dir.filePath(QStringLiteral("plain.bin"));
        const QString crypt = dir.filePath(QStringLiteral("_plain.bin"));
        const QString back = dir.filePath(QStringLiteral("back.bin"));
        const QByteArray source = Pattern(c.size);
        ASSERT_TRUE(WriteFile(plain, source));
        const QDateTime stamp = QDateTime::currentDateTime().addDays(-3);
        {
            QFile f(plain);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.setFileTime(stamp, QFileDevice::FileModificationTime);
        }
        ASSERT_TRUE(EncryptFileAES(crypt, plain));
        const QByteArray encrypted = ReadFile(crypt);
        ASSERT_EQ(encrypted.size(), c.encrypted);
        if (c.size > 0) {
            const auto *last = reinterpret_cast<const std::uint8_t *>(encrypted.constData()) +
                               encrypted.size() - AESFileRecordSize;
            EXPECT_EQ(last[0] | last[1] << 8 | last[2] << 16 | last[3] << 24, c.lastCount);
            // Padding is zero before encryption: check through the cipher itself.
            const THAESClass aes(1, FileKey());
            std::uint8_t block[16];
            std::memcpy(block, last + 4 + 1008, 16);
            aes.DecryptBlock(block, block);
            if (c.lastCount <= 1008)
                EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(block), 16),
                          QByteArray(16, '\0'));
        }
        EXPECT_EQ(QFileInfo(crypt).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
        ASSERT_TRUE(DecryptFileAES(back, crypt));
        EXPECT_EQ(ReadFile(back), source);
        EXPECT_EQ(QFileInfo(back).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
    }
}

TEST(EncryptFileAES, ProgressFiresPerRecordAfterTheStep)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("p"));
    ASSERT_TRUE(WriteFile(plain, Pattern(10000)));
    std::vector<double> calls;
    ASSERT_TRUE(EncryptFileAES(dir.filePath(QStringLiteral("_p")), plain,
                               [&](double p) { calls.push_back(p); }));
    // Step 1028: nothing after the first record (1024 bytes), then after every record.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_DOUBLE_EQ(calls.front(), 20.48);
    EXPECT_DOUBLE_EQ(calls.back(), 100.0);
}

TEST(DecryptFileAES, RefusesDamagedFilesAndWritesNothing)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("p"));
    const QString crypt = dir.filePath(QStringLiteral("_p"));
    ASSERT_TRUE(WriteFile(plain, Pattern(3000)));
    ASSERT_TRUE(EncryptFileAES(crypt, plain));
    const QByteArray good = ReadFile(crypt);

    QByteArray badCount = good;
    badCount[0] = char(0xFF); // count 1024 -> 1279
    QByteArray shortMiddle = good;
    shortMiddle[AESFileRecordSize] = 5; // second record not full although not the last
    QByteArray zeroLast = good;
    zeroLast[2 * AESFileRecordSize] = 0;
    zeroLast[2 * AESFileRecordSize + 1] = 0;
    const struct
    {
        const char *why;
        QByteArray data;
    } cases[] = {
        {"truncated", good.left(good.size() - 1)},
        {"one byte more", good + 'x'},
        {"count beyond the data area", badCount},
        {"short record before the last", shortMiddle},
        {"last count 0", zeroLast},
        {"not an AES file", QByteArray("hello world")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString damaged = dir.filePath(QStringLiteral("_damaged"));
        const QString out = dir.filePath(QStringLiteral("out"));
        QFile::remove(out);
        ASSERT_TRUE(WriteFile(damaged, c.data));
        EXPECT_FALSE(DecryptFileAES(out, damaged));
        EXPECT_FALSE(QFileInfo::exists(out));

        QFile in(damaged);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QBuffer target;
        target.open(QIODevice::ReadWrite);
        target.write("keep");
        EXPECT_FALSE(DecryptStreamAES(&target, &in));
        EXPECT_EQ(target.data(), QByteArray("keep"));
    }
    EXPECT_FALSE(
        DecryptFileAES(dir.filePath(QStringLiteral("x")), dir.filePath(QStringLiteral("missing"))));
}

// A run killed in the middle of decrypting leaves nothing under the target's name (an import
// would take a cut-off plain file for a download of its own); the next run writes it whole.
TEST(DecryptFileAES, KilledRunLeavesNoPartOfThePlainFile)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("C_20240101_1200.DDD"));
    const QString crypt = dir.filePath(QStringLiteral("_C_20240101_1200.DDD"));
    const QString target = dir.filePath(QStringLiteral("C_20240101_1200_plain.DDD"));
    const QByteArray source = Pattern(300 * AESFileDataSize + 17);
    ASSERT_TRUE(WriteFile(plain, source));
    ASSERT_TRUE(EncryptFileAES(crypt, plain));
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child decrypts and stops half-way, waiting to be killed.
        ::close(pipeFds[0]);
        DecryptFileAES(target, crypt, [&](double percent) {
            if (percent < 50)
                return;
            const char mark = 'h';
            (void)!::write(pipeFds[1], &mark, 1);
            for (;;)
                ::pause();
        });
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char mark = 0;
    const ssize_t n = ::read(pipeFds[0], &mark, 1);
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(n, 1) << "the child reached the middle";
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before)
        << "nothing of the killed run lies in the folder";
    ASSERT_TRUE(DecryptFileAES(target, crypt));
    EXPECT_EQ(ReadFile(target), source);
}

TEST(DecryptStreamAES, DecodesFromTheStart)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("p"));
    const QString crypt = dir.filePath(QStringLiteral("_p"));
    ASSERT_TRUE(WriteFile(plain, Pattern(2500)));
    ASSERT_TRUE(EncryptFileAES(crypt, plain));
    QFile in(crypt);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    in.seek(100);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    ASSERT_TRUE(DecryptStreamAES(&out, &in));
    EXPECT_EQ(out.data(), Pattern(2500));
    EXPECT_FALSE(DecryptStreamAES(nullptr, &in));
}
