// The backup zip: complete or absent, and a zip from elsewhere is checked member by member before
// anything is written, so that a hostile one changes nothing.

#include "backup_zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

#include <sys/stat.h>

#include <string>

namespace {

// Builds zips directly with libzip, including ones the backup itself would not write, and checks
// how listing, checking, unpacking and writing deal with them. A raw member carries its name
// unchanged, so paths that climb out of the target can be put into a zip. After each attempt the
// files below the target are listed, which shows what was really written, apart from what the
// functions report.
struct RawMember
{
    const char *Name;
    QByteArray Data;
    zip_uint32_t UnixMode = 0; // 0: no Unix attributes
};

/** Writes a zip with exactly these members, as another program might have made it. */
void WriteRawZip(const QString &file, const std::vector<RawMember> &members)
{
    int code = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const RawMember &member : members) {
        // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
        // `zip_close`. The members must therefore live and stay unchanged until then.
        zip_source_t *source = zip_source_buffer(archive, member.Data.constData(),
                                                 zip_uint64_t(member.Data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, member.Name, source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << member.Name;
        if (member.UnixMode)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             member.UnixMode << 16);
    }
    // The file is written here; the calls above only queue the members.
    ASSERT_EQ(zip_close(archive), 0);
}

/** The files (not the folders) below the folder, relative to it and sorted. */
QStringList PlainFilesBelow(const QString &dir)
{
    QStringList files;
    // Hidden and System bring in dot files and broken links too, so such a leftover cannot go
    // unnoticed.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

TEST(BackupZip, HostileOrBrokenZipsAreRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *What;
        std::vector<RawMember> Members;
        qint64 MaxMemberBytes = qint64(16) * 1024 * 1024 * 1024;
    };
    const QByteArray data = "Inhalt";
    // The target lies two folders deep in a folder of the test's own, which also holds the place
    // the absolute name aims at: whatever a hostile name reaches is seen there, and nothing
    // outside the test's folders is looked at.
    QTemporaryDir umgebung;
    ASSERT_TRUE(umgebung.isValid());
    // Kept in a variable because the member holds only a pointer to its name, which must stay
    // valid through the whole loop.
    const std::string absolut =
        QDir(umgebung.path()).filePath(QStringLiteral("boese.txt")).toStdString();
    // The first case puts a harmless member before the bad one: if members were checked while
    // unpacking, `archiv/a.DDD` would already be on disk. The climbing names end up in `ziel`, one
    // folder above the target and still inside the watched folder. The last case has 1000 bytes
    // against a limit of 999.
    const std::vector<Case> cases = {
        {"zip slip", {{"archiv/a.DDD", data}, {"../boese.txt", data}}},
        {"deep zip slip", {{"archiv/../../boese.txt", data}}},
        {"absolute path", {{absolut.c_str(), data}}},
        {"drive path", {{"C:/boese.txt", data}}},
        {"backslash slip", {{"archiv\\..\\..\\boese.txt", data}}},
        {"link", {{"archiv/link", QByteArray("/etc/passwd"), S_IFLNK | 0777}}},
        {"huge member", {{"archiv/gross.DDD", QByteArray(1000, 'x')}}, 999},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        QTemporaryDir dir;
        // The zip lies in a different temporary folder from the target, so it does not show up in
        // the listing of written files.
        const QString zip = dir.filePath(QStringLiteral("DROVANA_20261218_101500.zip"));
        WriteRawZip(zip, c.Members);
        const QString base = QDir(umgebung.path()).filePath(QStringLiteral("ziel/tiefer"));
        ASSERT_TRUE(QDir().mkpath(base));
        BackupZipLimits limits;
        limits.MaxMemberBytes = c.MaxMemberBytes;
        // Checking alone and unpacking must both refuse, since either can be called without the
        // other.
        EXPECT_FALSE(CheckBackupZip(zip, base, limits).Ok);
        QStringList extracted;
        const BackupOutcome outcome = ExtractBackupZip(zip, base, {}, extracted, limits);
        EXPECT_FALSE(outcome.Ok);
        EXPECT_FALSE(outcome.Error.isEmpty());
        EXPECT_TRUE(extracted.isEmpty());
        EXPECT_TRUE(PlainFilesBelow(umgebung.path()).isEmpty())
            << PlainFilesBelow(umgebung.path()).join(QLatin1Char(' ')).toStdString();
        // Clears the target so that each case starts without folders or files of the one before.
        QDir(QDir(umgebung.path()).filePath(QStringLiteral("ziel"))).removeRecursively();
    }
}

TEST(BackupZip, ProgramsAreNeverExtracted)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("DROVANA_20261218_101500.zip"));
    // Three kinds of program: one known by its ending, one whose path uses backslashes, and one
    // without an ending that has execute bits and a script header. The card file has mode 0644 and
    // is the one to be kept.
    WriteRawZip(zip, {{"drovana.exe", "MZ"},
                      {"discreader\\discreader.dll", "MZ"},
                      {"archiv/werkzeug", "#!/bin/sh\n", S_IFREG | 0755},
                      {"archiv/0001/a.DDD", "karte", S_IFREG | 0644}});
    QTemporaryDir base;
    QStringList extracted;
    const BackupOutcome outcome = ExtractBackupZip(zip, base.path(), {}, extracted);
    // Programs are skipped, not refused: unlike a climbing path, they do not make the whole zip
    // fail.
    ASSERT_TRUE(outcome.Ok) << outcome.Error.toStdString();
    EXPECT_EQ(extracted, QStringList{QStringLiteral("archiv/0001/a.DDD")});
    EXPECT_EQ(PlainFilesBelow(base.path()), QStringList{QStringLiteral("archiv/0001/a.DDD")});
}

TEST(BackupZip, ForeignAndTruncatedFilesAreNoBackup)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.zip"));
    WriteRawZip(good, {{"drovana.bak", QByteArray(20000, 'a')}, {"drovana.ini", "[A]\n"}});
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    struct Case
    {
        const char *What;
        QByteArray Bytes;
    };
    // The explicit length 16 keeps the zero byte that ends the SQLite header. Cutting 30 bytes
    // takes away the whole end record of the zip, which is 22 bytes long without a comment, so the
    // directory of members can no longer be found.
    for (const Case &c :
         {Case{"foreign", QByteArray("SQLite format 3\0", 16) + QByteArray(500, 'x')},
          Case{"empty", QByteArray()}, Case{"truncated", bytes.left(bytes.size() - 30)},
          Case{"cut in the middle", bytes.left(bytes.size() / 2)}}) {
        SCOPED_TRACE(c.What);
        const QString zip = dir.filePath(QStringLiteral("x.zip"));
        QFile out(zip);
        // Every case writes the same `x.zip`, so the content of the previous one has to be cut
        // off.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.Bytes);
        out.close();
        QStringList members;
        QString error;
        EXPECT_FALSE(ListBackupZip(zip, members, error));
        EXPECT_FALSE(error.isEmpty());
        QTemporaryDir base;
        QStringList extracted;
        EXPECT_FALSE(ExtractBackupZip(zip, base.path(), {}, extracted).Ok);
        EXPECT_TRUE(PlainFilesBelow(base.path()).isEmpty());
    }
}

TEST(BackupZip, IsCompleteOrAbsent)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("archiv/1"));
    const QString source =
        dir.filePath(QStringLiteral("archiv/1/C_20261201_1200_M_Mustermann.DDD"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'k'));
    file.close();
    const QString zip = dir.filePath(QStringLiteral("DROVANA_20261218_101500.zip"));

    // A member that cannot be read: no zip and no half-written one.
    EXPECT_FALSE(
        WriteBackupZip(zip, {{source, QStringLiteral("archiv/1/a.DDD")},
                             {dir.filePath(QStringLiteral("fehlt")), QStringLiteral("fehlt")}})
            .Ok);
    // The readable member comes first in the list, so the failure at the second must also discard
    // what was begun for the first.
    EXPECT_FALSE(QFile::exists(zip));
    EXPECT_FALSE(QFile::exists(zip + QStringLiteral(".part")));

    // The same zip name as in the failed attempt, which therefore must not have left anything that
    // stands in the way.
    const BackupOutcome written = WriteBackupZip(
        zip, {{source, QStringLiteral("archiv/1/C_20261201_1200_M_Mustermann.DDD")}});
    ASSERT_TRUE(written.Ok) << written.Error.toStdString();
    EXPECT_FALSE(QFile::exists(zip + QStringLiteral(".part")));
    QTemporaryDir base;
    QStringList extracted;
    ASSERT_TRUE(ExtractBackupZip(zip, base.path(), {}, extracted).Ok);
    EXPECT_EQ(PlainFilesBelow(base.path()),
              QStringList{QStringLiteral("archiv/1/C_20261201_1200_M_Mustermann.DDD")});
    // `value(0)` gives an empty name for an empty list where an index would abort, so the test
    // then fails at the open below.
    QFile back(QDir(base.path()).filePath(extracted.value(0)));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray(5000, 'k'));
}
