/*
 * Writes known bytes to a temporary file and reads them back through THFile, checking content,
 * returned counts and the result of each open mode.
 */
#include "UpTFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The i / 251 part keeps the bytes from repeating every 256: index 0 gives 0, index 256 gives 1. A
// block read twice or skipped is therefore noticed.
QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 251) & 0xFF);
    return data;
}

// The file is closed when f goes out of scope, so the data is on disk before the caller opens the
// path.
QString WriteFile(const QTemporaryDir &dir, const QByteArray &data)
{
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}
} // namespace

TEST(THFile, ReadsByteByByteAcrossBufferBlocks)
{
    QTemporaryDir dir;
    // One byte beyond the buffer forces a second fill.
    const QByteArray data = Pattern(THFile::DefaultBufferSize + 1);
    const QString path = WriteFile(dir, data);
    THFile file;
    ASSERT_TRUE(file.Open(path, 0));
    QByteArray read;
    char c = 0;
    while (file.Read(&c, 1) == 1)
        read.append(c);
    EXPECT_EQ(read, data);
    EXPECT_EQ(file.FillCount(), 2);
    EXPECT_EQ(file.Read(&c, 1), 0);
}

TEST(THFile, ReadsRestWhenAskedForMore)
{
    QTemporaryDir dir;
    const QByteArray data = Pattern(5000);
    const QString path = WriteFile(dir, data);
    THFile file(1024 + 512);
    ASSERT_TRUE(file.Open(path, 0));
    QByteArray head(100, '\0');
    ASSERT_EQ(file.Read(head.data(), 100), 100);
    QByteArray rest(10000, '\0');
    // Asking for more than is left returns the shorter count, not an error.
    ASSERT_EQ(file.Read(rest.data(), rest.size()), 4900);
    EXPECT_EQ(head + rest.left(4900), data);
}

TEST(THFile, ModesWithoutReadableFile)
{
    QTemporaryDir dir;
    THFile file;
    char c = 0;
    EXPECT_FALSE(file.Open(dir.filePath(QStringLiteral("missing")), 0));
    EXPECT_EQ(file.Read(&c, 1), 0);

    const QString path = WriteFile(dir, Pattern(10));
    EXPECT_TRUE(file.Open(path, 1));
    // Reading a file opened for writing gives -1, unlike the 0 after a failed open.
    EXPECT_EQ(file.Read(&c, 1), -1);
    file.Close();
    EXPECT_EQ(QFile(path).size(), 0); // mode 1 created the file anew

    EXPECT_TRUE(file.Open(dir.filePath(QStringLiteral("new")), 2));
    EXPECT_EQ(file.Read(&c, 1), 0);
    EXPECT_FALSE(file.Open(path, 3));
}
