/*
 * Checks the file, path, stream, command line and process helpers of tu_hlib.h and upstproz.h
 * against the real file system. Tests built on FilesTest work in a temporary folder of their own,
 * which they fill through Write and age through SetAge before calling a helper and looking at what
 * is left on disk. Stream tests use memory buffers instead. A few tests change state of the whole
 * process, such as HOME, the parameter list or the debug sink, and put it back or clear it at
 * their end.
 */
#include "DebugOutput.h"
#include "tu_hlib.h"
#include "upstproz.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Gives each TEST_F a fresh temporary folder, since googletest builds a new fixture object for
// each test. Names passed to Path and Write are relative to that folder, while SetAge expects a
// full path.
class FilesTest : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Creates the parent folders too, so writing "o/4.dat/x" makes a folder named 4.dat. Existing
    // content is replaced, and the data is on disk on return because the local QFile closes
    // itself. A failing ASSERT leaves only this helper, not the calling test.
    void Write(const QString &name, const QByteArray &data) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f).absolutePath()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Sets the modification time the given number of days back. Files go through QFile, folders
    // through utimensat, because QFile can't open a folder.
    static void SetAge(const QString &path, int daysOld)
    {
        QFile f(path);
        // ReadWrite keeps the content of the file, which WriteOnly would truncate. For a folder
        // the open fails and the second condition lets it pass.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) || QFileInfo(path).isDir());
        const QDateTime when = QDateTime::currentDateTime().addDays(-daysOld);
        if (QFileInfo(path).isDir()) {
            const QByteArray p = QFile::encodeName(path);
            // The first entry is the access time and the second the modification time; both are
            // set to whole seconds.
            const timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, p.constData(), times, 0), 0);
        } else {
            ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
        }
    }
    // Removes the folder and its content when the fixture is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST(tuHlibPaths, BuildsPathsAndNames)
{
    // An empty path becomes "/", the root, and not an empty string.
    const struct
    {
        const char *in;
        const char *out;
    } slash[] = {{"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"", "/"}};
    for (const auto &c : slash)
        EXPECT_EQ(AddBackslash(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(NumberedExtName(QStringLiteral("a.txt"), 12), QStringLiteral("a.012"));
    // Only a dot in the file name starts an extension. The one in the folder x.y is passed over,
    // so .007 is appended instead of replacing "y/a".
    EXPECT_EQ(NumberedExtName(QStringLiteral("/x.y/a"), 7), QStringLiteral("/x.y/a.007"));
    EXPECT_EQ(ExtractExtNoDot(QStringLiteral("/d.x/a.tar.gz")), QStringLiteral("gz"));
    EXPECT_EQ(ExtractExtNoDot(QStringLiteral("/d.x/a")), QString());
    // The root of a network path includes server and share; a relative path has no root and gives
    // an empty text.
    EXPECT_EQ(ExtractDriveRoot(QStringLiteral("/home/u")), QStringLiteral("/"));
    EXPECT_EQ(ExtractDriveRoot(QStringLiteral("//server/share/dir/f")),
              QStringLiteral("//server/share/"));
    EXPECT_EQ(ExtractDriveRoot(QStringLiteral("relative/x")), QString());
    EXPECT_TRUE(GetProgramDir().endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(GetProgramDir()).isDir());
    // This is the file name of the test program, so renaming that program means changing this
    // line.
    EXPECT_EQ(QFileInfo(GetModuleName()).fileName(), QStringLiteral("up_tests"));
    EXPECT_TRUE(GetTempDir().endsWith(u'/'));
    QString folder;
    EXPECT_TRUE(GetSpecialFolder(CSIDL_APPDATA, folder));
    // Comes without a closing slash, unlike GetProgramDir and GetTempDir, so a caller has to add
    // one before appending a name.
    EXPECT_FALSE(folder.endsWith(u'/'));
    EXPECT_FALSE(GetSpecialFolder(12345, folder));
}

TEST_F(FilesTest, MovesToTheNextFreeNumber)
{
    Write(QStringLiteral("a.dat"), "data");
    Write(QStringLiteral("a.000"), "0");
    Write(QStringLiteral("a.001"), "1");
    QString name = Path(QStringLiteral("a.dat"));
    // The name goes in as the source and comes out as the target: .000 and .001 are taken, so the
    // file ends up as a.002.
    EXPECT_TRUE(MoveToNumberedName(name, 5));
    EXPECT_EQ(name, Path(QStringLiteral("a.002")));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.dat"))));

    Write(QStringLiteral("b.dat"), "data");
    Write(QStringLiteral("b.000"), "0");
    Write(QStringLiteral("b.001"), "1");
    name = Path(QStringLiteral("b.dat"));
    EXPECT_FALSE(MoveToNumberedName(name, 0)); // 0 counts as 1: .000 and .001 tried
    // After a failure the name holds the last number tried, although the file hasn't moved. The
    // next check relies on b.dat still being there.
    EXPECT_EQ(name, Path(QStringLiteral("b.001")));
    // -2 says that the target exists, -1 that the move failed because there is no source.
    EXPECT_EQ(MoveFileNoReplace(Path(QStringLiteral("b.dat")), Path(QStringLiteral("b.000"))), -2);
    EXPECT_EQ(MoveFileNoReplace(Path(QStringLiteral("none")), Path(QStringLiteral("c"))), -1);
}

TEST_F(FilesTest, CopiesAndComparesFiles)
{
    // 70000 bytes are more than the largest buffer of 65535, so even that one needs a second,
    // partly filled read. The pattern repeats after 251 bytes, which doesn't divide the buffer
    // sizes above 1, so a block written to the wrong place changes the content.
    QByteArray data;
    for (int i = 0; i < 70000; ++i)
        data += char(i % 251);
    Write(QStringLiteral("src.bin"), data);
    const QString src = Path(QStringLiteral("src.bin"));
    const QString dst = Path(QStringLiteral("dst.bin"));
    // A buffer size of 0 is refused, and neither this nor a missing source may leave an empty
    // target behind.
    EXPECT_FALSE(CopyFileBuffered(src, dst, 0, false));
    EXPECT_FALSE(QFile::exists(dst));
    EXPECT_FALSE(CopyFileBuffered(Path(QStringLiteral("missing")), dst, 4096, false));
    EXPECT_FALSE(QFile::exists(dst));

    {
        // A date well in the past can't match that of a fresh copy by chance, so equal times below
        // prove that the copy took over the date.
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)),
                                  QFileDevice::FileModificationTime));
    }
    const std::uint16_t sizes[] = {1, 1000, 4096, 65535};
    for (const std::uint16_t size : sizes) {
        SCOPED_TRACE(size);
        // From the second round on the target exists already and is overwritten.
        ASSERT_TRUE(CopyFileBuffered(src, dst, size, true));
        EXPECT_TRUE(CompareFiles(src, dst, size));
        EXPECT_EQ(QFileInfo(dst).lastModified(), QFileInfo(src).lastModified());
    }
    // Same length, different last byte: a comparison that looks only at sizes or stops before the
    // last partial block would miss it.
    Write(QStringLiteral("other.bin"), data.left(69999) + 'x');
    EXPECT_FALSE(CompareFiles(src, Path(QStringLiteral("other.bin")), 4096));
    Write(QStringLiteral("short.bin"), data.left(100));
    EXPECT_FALSE(CompareFilesBuffered(src, Path(QStringLiteral("short.bin")), 4096));
    // Two equal files still count as different when the buffer size is 0, because nothing can be
    // compared.
    EXPECT_FALSE(CompareFiles(src, dst, 0));
    EXPECT_EQ(GetFileSize64(src), 70000);
    EXPECT_EQ(GetFileSize64(m_dir.path()), -1);
    EXPECT_EQ(GetFileSize64(Path(QStringLiteral("missing"))), -1);
}

TEST(tuHlibStreams, ComparesStreamsWithProgress)
{
    QByteArray data(100000, 'x');
    QBuffer a(&data), b;
    b.setData(data);
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    std::vector<double> calls;
    // Its address is the opaque pointer that must reach the callback unchanged.
    int marker = 0;
    EXPECT_TRUE(CompareStreams(
        a, b,
        [&](void *d, double p) {
            EXPECT_EQ(d, &marker);
            calls.push_back(p);
        },
        &marker));
    // Progress comes as a percentage after each full block of 32768 bytes: 32768 of 100000 is
    // 32.768. The remaining 1696 bytes bring no fourth call, so a caller never sees 100 here. The
    // size is asserted first because the elements are indexed next.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_DOUBLE_EQ(calls[0], 32.768);
    EXPECT_DOUBLE_EQ(calls[1], 65.536);
    EXPECT_DOUBLE_EQ(calls[2], 98.304);

    QByteArray changed = data;
    // Writing detaches this copy, so the data behind stream a stays as it was.
    changed[99999] = 'y';
    QBuffer c(&changed);
    c.open(QIODevice::ReadOnly);
    // An empty callback is allowed.
    EXPECT_FALSE(CompareStreams(a, c, {}, nullptr));
    QBuffer e1, e2;
    e1.open(QIODevice::ReadOnly);
    e2.open(QIODevice::ReadOnly);
    EXPECT_FALSE(CompareStreams(e1, e2, {}, nullptr)); // nothing compared
    QBuffer shorter;
    shorter.setData(data.left(10));
    shorter.open(QIODevice::ReadOnly);
    EXPECT_FALSE(CompareStreams(a, shorter, {}, nullptr));
}

TEST(tuHlibStreams, RecognisesJfifPictures)
{
    const QByteArray jfif = QByteArray::fromHex("FFD8FFE000104A46494600010100000100010000FFD9");
    // The length of a segment includes its own two bytes: 0004 covers itself and ABCD, so the next
    // segment starts right behind them.
    const QByteArray afterComment =
        QByteArray::fromHex("FFD8FFFE0004ABCDFFE000104A464946000101FFD9");
    const QByteArray exif = QByteArray::fromHex("FFD8FFE100084578696600FFD9");
    // The stated length reaches far past the single byte that is left.
    const QByteArray damaged = QByteArray::fromHex("FFD8FFFE7FFF00");
    // Apart from the first two, these inputs must be refused without an endless loop or a read
    // past the end. A length of 1 is the case that would make a skip go backwards.
    const struct
    {
        const char *why;
        QByteArray bytes;
        bool jpeg;
    } cases[] = {
        {"JFIF header", jfif, true},
        {"comment first", afterComment, true},
        {"EXIF only", exif, false},
        {"segment longer than the file", damaged, false},
        {"no start marker", QByteArray("GIF89a"), false},
        {"empty", QByteArray(), false},
        {"header cut", jfif.left(8), false},
        {"cut inside a skipped segment", afterComment.left(7), false},
        {"cut inside a segment length", afterComment.left(3), false},
        {"segment length below its own two bytes", QByteArray::fromHex("FFD8FFFE0001FFE0"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        // Starting in the middle shows two things: the check looks at the beginning of the stream
        // wherever it stands, and it puts the position back afterwards.
        buffer.seek(buffer.size() / 2);
        const qint64 before = buffer.pos();
        EXPECT_EQ(IsJFIFStream(buffer), c.jpeg);
        EXPECT_EQ(buffer.pos(), before);
    }
}

TEST_F(FilesTest, DeletesFilesAndTrees)
{
    Write(QStringLiteral("d/a.txt"), "a");
    Write(QStringLiteral("d/b.log"), "b");
    Write(QStringLiteral("d/.hidden.txt"), "h");
    Write(QStringLiteral("d/sub/c.txt"), "c");
    // Hidden files match the mask as well, but subfolders are not entered. A mask that matches
    // nothing still counts as success.
    EXPECT_TRUE(DeleteFilesInDir(Path(QStringLiteral("d")), QStringLiteral("*.txt")));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("d/a.txt"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("d/.hidden.txt"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("d/b.log"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("d/sub/c.txt"))));
    EXPECT_TRUE(DeleteFilesInDir(Path(QStringLiteral("d")), QStringLiteral("*.none")));

    // A symbolic link to a folder outside is removed as a link; what it points to stays.
    Write(QStringLiteral("outside/keep.txt"), "k");
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside")), Path(QStringLiteral("d/sub/link"))));
    Write(QStringLiteral("d/.git/x"), "x"); // a hidden folder stays and keeps d
    // False doesn't mean that nothing happened: d/sub is gone, and only the hidden folder and its
    // parent d remain. Once .git is removed, the same call succeeds.
    EXPECT_FALSE(DeleteDirTree(Path(QStringLiteral("d"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("d/.git/x"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("d/sub"))));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("outside/keep.txt"))));
    ASSERT_TRUE(QDir(Path(QStringLiteral("d/.git"))).removeRecursively());
    EXPECT_TRUE(DeleteDirTree(Path(QStringLiteral("d"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("d"))));
}

TEST_F(FilesTest, DeletesOldEntriesUntilAFolderStopsIt)
{
    Write(QStringLiteral("o/1.dat"), "1");
    Write(QStringLiteral("o/2.dat"), "2");
    Write(QStringLiteral("o/3.dat"), "3");
    // A folder whose name matches the mask. It is new at the first run and therefore not yet in
    // the way.
    Write(QStringLiteral("o/4.dat/x"), "x");
    SetAge(Path(QStringLiteral("o/1.dat")), 10);
    SetAge(Path(QStringLiteral("o/2.dat")), 10);
    SetAge(Path(QStringLiteral("o/3.dat")), 0);
    // The limit is midnight five days ago, so entries of 10 days fall below it and the one of 0
    // days doesn't.
    const TDateTime fiveDaysAgo = DateOnly(Now()) - 5;
    EXPECT_EQ(DeleteFilesOlderThan(Path(QStringLiteral("o")), QStringLiteral("*.dat"), fiveDaysAgo),
              2);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("o/3.dat"))));

    SetAge(Path(QStringLiteral("o/4.dat")), 10);
    Write(QStringLiteral("o/5.dat"), "5");
    SetAge(Path(QStringLiteral("o/5.dat")), 10);
    // Entries come in name order: the old folder 4.dat stops the run before 5.dat.
    EXPECT_EQ(DeleteFilesOlderThan(Path(QStringLiteral("o")), QStringLiteral("*.dat"), fiveDaysAgo),
              0);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("o/5.dat"))));
}

TEST_F(FilesTest, FindsFilesFolderBeforeSubFolders)
{
    Write(QStringLiteral("f/b.ddd"), "");
    Write(QStringLiteral("f/A.DDD"), "");
    Write(QStringLiteral("f/c.txt"), "");
    Write(QStringLiteral("f/s1/d.ddd"), "");
    Write(QStringLiteral("f/x1/e.ddd"), "");
    Write(QStringLiteral("f/.h.ddd"), "");
    QStringList list;
    const QString root = AddBackslash(Path(QStringLiteral("f")));
    // The file mask ignores case, so A.DDD is found. The folder mask s* lets s1 in and keeps x1
    // out, and the hidden .h.ddd is skipped. Files of a folder come before those of its
    // subfolders.
    FindFiles(root + QStringLiteral("*.ddd"), QStringLiteral("s*"), &list, true);
    EXPECT_EQ(list, (QStringList{root + QStringLiteral("A.DDD"), root + QStringLiteral("b.ddd"),
                                 root + QStringLiteral("s1/d.ddd")}));
    list.clear();
    // With false the subfolders are left out, whatever the folder mask allows, so only A.DDD and
    // b.ddd remain.
    FindFiles(root + QStringLiteral("*.ddd"), QStringLiteral("*"), &list, false);
    EXPECT_EQ(list.size(), 2);
    FindFiles(root + QStringLiteral("*.ddd"), QStringLiteral("*"), nullptr,
              true); // no list: no harm
}

TEST_F(FilesTest, OpensOnlyFilesNobodyHolds)
{
    Write(QStringLiteral("held.txt"), "x");
    const QString name = Path(QStringLiteral("held.txt"));
    EXPECT_TRUE(FileCanOpen(name));
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file, not to the process, so a second open in this same
    // test conflicts with it just as another program's would. Closing the descriptor gives the
    // lock back.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_FALSE(FileCanOpen(name));
    ::close(fd);
    EXPECT_TRUE(FileCanOpen(name));
    EXPECT_FALSE(FileCanOpen(Path(QStringLiteral("missing"))));
    EXPECT_FALSE(FileCanOpen(m_dir.path()));

    EXPECT_EQ(ForceDir(Path(QStringLiteral("x/y/z"))), 0);
    EXPECT_TRUE(DirExists(Path(QStringLiteral("x/y/z"))));
    EXPECT_FALSE(DirExists(QString()));
    // The parent is a file, so no folder can be made below it.
    EXPECT_EQ(ForceDir(name + QStringLiteral("/sub")), -1);

    // The name comes with an empty file that already exists, which reserves it: a second call has
    // to find another name.
    const QString temp = CreateTempFileName(QStringLiteral("drv"));
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QStringLiteral("drv")));
    EXPECT_EQ(QFileInfo(temp).size(), 0);
    EXPECT_NE(CreateTempFileName(QStringLiteral("drv")), temp);
    QFile::remove(temp);
    EXPECT_GT(GetDiskFree(m_dir.path()), 0);
}

TEST_F(FilesTest, FindsTheSettingsFolder)
{
    const QByteArray oldHome = qgetenv("HOME");
    // The search begins below HOME, so the test points it to its own folder.
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    QStringList log;
    QString folder;
    EXPECT_FALSE(FindIniFolder(QStringLiteral("NOPE.INI"), QStringLiteral("sub"), folder,
                               [&log](const QString &line) { log << line; }));
    ASSERT_FALSE(log.isEmpty());
    // The log names the full path of each candidate in quotes; the first one is the subfolder of
    // HOME.
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("\"") + AddBackslash(m_dir.path()) +
                                  QStringLiteral("sub/NOPE.INI\": (")))
        << log[0].toStdString();
    // Stored in small letters but looked up in capitals: the search ignores case, which the Linux
    // file system does not do by itself.
    Write(QStringLiteral("sub/drovana.ini"), "[System]\r\n");
    EXPECT_TRUE(FindIniFolder(QStringLiteral("DROVANA.INI"), QStringLiteral("sub"), folder));
    EXPECT_EQ(folder, AddBackslash(m_dir.path()) + QStringLiteral("sub/"));
    // Held open by another program: found all the same.
    const int fd =
        ::open(QFile::encodeName(Path(QStringLiteral("sub/drovana.ini"))).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // Emptied so that the result of the first search can't pass for that of the second.
    folder.clear();
    EXPECT_TRUE(FindIniFolder(QStringLiteral("DROVANA.INI"), QStringLiteral("sub"), folder));
    EXPECT_EQ(folder, AddBackslash(m_dir.path()) + QStringLiteral("sub/"));
    ::close(fd);
    qputenv("HOME", oldHome);
}

TEST(tuHlibCommandLine, ReadsSwitches)
{
    SetParamList({QStringLiteral("/prog"), QStringLiteral("/mandant=0002"),
                  QStringLiteral("/Mandant=7"), QStringLiteral("/closeall"),
                  QStringLiteral("/INI=/x/y.ini"), QStringLiteral("/Flag")});
    QString value;
    // The switch is matched without regard to case and the first hit wins: /mandant=0002 stands
    // before /Mandant=7.
    EXPECT_TRUE(GetParamValue(value, QStringLiteral("/Mandant"), false));
    EXPECT_EQ(value, QStringLiteral("0002"));
    EXPECT_TRUE(GetParamValue(value, QStringLiteral("/INI"), false));
    // Values come back in capitals, which matters for paths on a file system that distinguishes
    // case.
    EXPECT_EQ(value, QStringLiteral("/X/Y.INI"));
    // With true the beginning of a switch is enough, so /Fla finds /Flag. It has no "=", so the
    // value is emptied.
    EXPECT_TRUE(GetParamValue(value, QStringLiteral("/Fla"), true));
    EXPECT_EQ(value, QString());
    EXPECT_FALSE(GetParamValue(value, QStringLiteral("/Benutzer"), false));
    EXPECT_TRUE(HasParam(QStringLiteral("/CloseAll"), false));
    EXPECT_FALSE(HasParam(QStringLiteral("/Close"), false));
    EXPECT_TRUE(HasParam(QStringLiteral("/Close"), true));
    EXPECT_FALSE(HasParam(QStringLiteral("/prog"), false)); // the program itself is not looked at
    SetParamList({});

    qputenv("DROVANA_TEST_VAR", "abc");
    EXPECT_EQ(GetEnvVar(QStringLiteral("DROVANA_TEST_VAR")), QStringLiteral("ABC"));
    // If the value itself begins with the variable's name and "=", that part is removed, whatever
    // its case.
    qputenv("DROVANA_TEST_VAR", "drovana_test_var=x");
    EXPECT_EQ(GetEnvVar(QStringLiteral("DROVANA_TEST_VAR")), QStringLiteral("X"));
    qunsetenv("DROVANA_TEST_VAR");
    EXPECT_EQ(GetEnvVar(QStringLiteral("DROVANA_TEST_VAR")), QString());
    EXPECT_FALSE(GetComputerNameStr().isEmpty());
    EXPECT_LE(GetComputerNameStr().size(), 15);
}

TEST(upstproz, StartsProgramsAndReadsTheirExitCode)
{
    QStringList trace;
    QTemporaryDir settings;
    DebugOutput::Start(settings.filePath(QStringLiteral("none.ini"))); // system channel on
    // Cuts the first 14 characters of each line, which stand before the text compared below.
    DebugOutput::SetSystemSink([&trace](const QString &line) { trace << line.mid(14); });
    // Neither run below ends with 99, so the checks prove that the code was written.
    std::int64_t code = 99;
    EXPECT_TRUE(StartupAndWaitRc(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QStringLiteral("exit 3")}, code));
    EXPECT_EQ(code, 3);
    EXPECT_EQ(trace,
              (QStringList{QStringLiteral("--> StartupAndWaitRc"), QStringLiteral(" CloseHandle"),
                           QStringLiteral("<-- StartupAndWaitRc")}));
    trace.clear();
    // A program that can't be started gives false and the code -1, and the closing trace line is
    // still written.
    EXPECT_FALSE(StartupAndWaitRc(QStringLiteral("/no/such/program"), {}, code));
    EXPECT_EQ(code, -1);
    EXPECT_EQ(trace, (QStringList{QStringLiteral("--> StartupAndWaitRc"),
                                  QStringLiteral(" CreateProcess failed"),
                                  QStringLiteral("<-- StartupAndWaitRc")}));
    // The sink refers to the local trace list, so it must be removed before that list is
    // destroyed.
    DebugOutput::SetSystemSink({});

    // An argument is one argument, whatever it holds.
    QTemporaryDir dir;
    // A shell would split this name at the blank and the semicolon and run what stands in $( ).
    // Exactly one file with the full name shows that the argument arrived whole.
    const QString marker = dir.filePath(QStringLiteral("a b;$(id)"));
    EXPECT_TRUE(StartAndWait(QStringLiteral("/usr/bin/touch"), {marker}));
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(StartAndWait(QStringLiteral("/no/such/program"), {}));
}
