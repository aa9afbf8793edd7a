/*
 * Runs the debug trace against real files in a temporary folder and covers its settings, line
 * format, caching, changes of the file name and concurrent writers. The fixture collects the
 * system channel in m_system; StartWith() writes a settings file and restarts the trace with it,
 * and the tests read the result back through FileLines() and Body(). The trace exists once per
 * process, so TearDown() has to reset its clock, sink and settings. A start writes three header
 * lines, which is why many counts and indexes below begin at 3.
 */
#include "DebugOutput.h"
#include "Errcode.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <thread>
#include <vector>

namespace {

// The virtual destructor makes the class polymorphic, so its runtime type can be found through a
// pointer; the format test expects that name in front of the message.
class TFoo
{
public:
    virtual ~TFoo() = default;
};

// Starts the trace with a settings file of the given [Debug] lines, captures the lines sent
// to the system channel and restores the defaults afterwards.
class DebugOutputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        DebugOutput::SetSystemSink([this](const QString &line) { m_system << line; });
    }
    void TearDown() override
    {
        // The clock has to go first: a test's clock may refer to a local variable that no longer
        // exists here, and the Start() below writes lines with time stamps.
        DebugOutput::SetClock({});
        // The sink of SetUp() writes into m_system, so it must not outlive the fixture.
        DebugOutput::SetSystemSink({});
        // This file does not exist, so the trace returns to its defaults and lets go of the folder
        // that is about to be deleted.
        DebugOutput::Start(m_dir.filePath(QStringLiteral("none.ini")));
        DebugOutput::SetSystemSink([](const QString &) {}); // keep the test output readable
        DebugOutput::Finish();
    }
    // Restarts the trace with the given lines as its [Debug] section. Afterwards m_system holds
    // only what this start and later calls have sent.
    void StartWith(const QString &debugSection)
    {
        const QString ini = m_dir.filePath(QStringLiteral("module.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The first section is a decoy: its ToFile must have no effect. The lower-case name of the
        // second checks that section names are matched without regard to case.
        f.write("[Other]\r\nToFile=JA\r\n[debug]\r\n");
        f.write(debugSection.toUtf8());
        // Closing flushes the buffered text; otherwise Start() could read an incomplete file.
        f.close();
        m_system.clear();
        DebugOutput::Start(ini);
    }
    // A missing file gives an empty list, just like an empty one, so a test that needs the file
    // has to check the count. Each line ends with CR LF, which leaves an empty piece after the
    // last one; that piece is dropped.
    static QStringList FileLines(const QString &name)
    {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    static QString Body(const QString &line)
    {
        // Strips "hh:mm:ss,zzz" and the two blanks.
        static const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d,\\d\\d\\d  "));
        EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
        // The stamp has 12 characters and two blanks follow, so the text starts at 14:
        // "00:00:01,000  after" becomes "after".
        return line.mid(14);
    }

    QTemporaryDir m_dir;
    QStringList m_system;
};

} // namespace

TEST_F(DebugOutputTest, WithoutSettingsWritesOnlyToTheSystemChannel)
{
    m_system.clear();
    DebugOutput::Start(m_dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_FALSE(DebugOutput::FileSwitch());
    EXPECT_TRUE(DebugOutput::SystemSwitch());
    EXPECT_EQ(DebugOutput::TraceFolder(), GetTempDir());
    ASSERT_EQ(m_system.size(), 3);
    EXPECT_TRUE(Body(m_system[0]).startsWith(QStringLiteral("Running OS: ")));
    EXPECT_EQ(Body(m_system[1]), QStringLiteral("Write Debug-Messages to System = True"));
    // The name is worked out and reported even though the file is switched off; the last check
    // makes sure that nothing was created under it.
    const QString file = DebugOutput::CurrentFileName();
    EXPECT_EQ(Body(m_system[2]), QStringLiteral("Write Debug-Messages to File \"") + file +
                                     QStringLiteral("\" = False"));
    // <temporary folder><module> dd.mm.yyyy.dbg
    const QString expectedName = QFileInfo(GetModuleName()).fileName() + u' ' +
                                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) +
                                 QStringLiteral(".dbg");
    EXPECT_EQ(file, GetTempDir() + expectedName);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(DebugOutputTest, ReadsTheSwitchesFromTheModuleSettings)
{
    const QString folder = m_dir.filePath(QStringLiteral("traces"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString moduleFolder = AddBackslash(QFileInfo(GetModuleName()).absolutePath());
    // A dot means the folder of the program, a path means that folder, and a plain yes in either
    // language means the temporary folder. A folder that does not exist turns the file off. An
    // unknown word such as "maybe" leaves ToSystem at its default, which is on.
    const struct
    {
        QString section;
        bool toFile;
        QString folder;
        bool toSystem;
    } cases[] = {
        {QStringLiteral("ToFile=.\r\n"), true, moduleFolder, true},
        {QStringLiteral("ToFile = ") + folder + QStringLiteral("\r\n"), true, AddBackslash(folder),
         true},
        {QStringLiteral("tofile=ja\r\n"), true, GetTempDir(), true},
        {QStringLiteral("ToFile=Yes\r\nToSystem=false\r\n"), true, GetTempDir(), false},
        {QStringLiteral("ToFile=nein\r\nToSystem=nein\r\n"), false, GetTempDir(), false},
        {QStringLiteral("ToFile=/no/such/folder\r\nToSystem=0\r\n"), false, GetTempDir(), false},
        {QStringLiteral("ToSystem=maybe\r\n"), false, GetTempDir(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        StartWith(c.section);
        EXPECT_EQ(DebugOutput::FileSwitch(), c.toFile);
        EXPECT_EQ(DebugOutput::TraceFolder(), c.folder);
        EXPECT_EQ(DebugOutput::SystemSwitch(), c.toSystem);
        // With the system channel off, not even the header lines reach the sink.
        EXPECT_EQ(m_system.size(), c.toSystem ? 3 : 0);
        const QString file = DebugOutput::CurrentFileName();
        EXPECT_TRUE(file.startsWith(c.folder));
        if (c.toFile) {
            EXPECT_EQ(FileLines(file).size(), 3); // the header lines are stored
            // Several cases share the temporary folder and so the same file name for the day. Left
            // in place, the file would be appended to, and the next case would find six lines
            // instead of three.
            QFile::remove(file);
        }
    }
}

TEST_F(DebugOutputTest, FormatsLinesWithMarksIndentationAndSender)
{
    StartWith(QStringLiteral("ToFile=") + m_dir.path() + QStringLiteral("\r\n"));
    // Drops the three header lines so that the indexes match the list of expected lines.
    m_system.clear();
    QObject object;
    const TFoo foo;
    WriteDebug(QStringLiteral("enter"), DebugEnter, &object);
    WriteDebug(QStringLiteral("info"), DebugInfo, &foo, QStringLiteral("x"));
    // Named() gives a sender by name alone where there is no object to take it from.
    WriteDebug(QStringLiteral("deeper"), DebugEnter, TDebugSender::Named(QStringLiteral("TBar")));
    WriteDebug(QStringLiteral("failed"), DebugError, &object);
    WriteDebug(QStringLiteral("plain"), DebugPlain, &object, QStringLiteral("ignored"));
    WriteDebug(QStringLiteral("back"), DebugLeave, TDebugSender::Named(QStringLiteral("TBar")));
    DebugLog(QStringLiteral("leave"), DebugLeave);
    DebugLog(QStringLiteral("outside"), DebugInfo);

    // Each level indents by one blank. An enter line is written before the level rises and a leave
    // line after it has dropped, so both lines of TBar stand at level 1. At level 2 the plain line
    // gets two blanks and loses its sender and bracket text, while the error line starts with its
    // mark instead of the indentation.
    const QStringList expected = {
        QStringLiteral("--> QObject:enter"), QStringLiteral(" TFoo[x]:info"),
        QStringLiteral("-->  TBar:deeper"),  QStringLiteral("* QObject:failed"),
        QStringLiteral("  plain"),           QStringLiteral("<--  TBar:back"),
        QStringLiteral("<-- leave"),         QStringLiteral("outside"),
    };
    ASSERT_EQ(m_system.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Body(m_system[i]), expected[i]) << i;
    const QStringList file = FileLines(DebugOutput::CurrentFileName());
    ASSERT_EQ(file.size(), 3 + expected.size());
    // Compared including the time stamps: both channels get the same finished line, not one
    // formatted twice.
    EXPECT_EQ(file.mid(3), m_system);
    EXPECT_EQ(DebugOutput::NestingLevel(), 0);
    // The file is the owner's alone.
    EXPECT_EQ(QFileInfo(DebugOutput::CurrentFileName()).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
}

TEST_F(DebugOutputTest, SwitchedOffWritesNothingButFollowsTheNesting)
{
    // The day's file would lie in the temporary folder that other programs of the suite share:
    // here the folder is the test's own, so that a file in it can only be this run's.
    const QByteArray tmpVorher = qgetenv("TMPDIR");
    // qgetenv() returns an empty value both for an unset and for an empty variable, so the
    // difference has to be noted separately to restore it exactly.
    const bool tmpGesetzt = qEnvironmentVariableIsSet("TMPDIR");
    // Has to happen before StartWith(), because the temporary folder decides the name of the trace
    // file.
    qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    // The environment belongs to the whole process. The guard restores it even when an ASSERT
    // returns early.
    const auto zurueck = qScopeGuard([&] {
        if (tmpGesetzt)
            qputenv("TMPDIR", tmpVorher);
        else
            qunsetenv("TMPDIR");
    });
    StartWith(QStringLiteral("ToFile=no\r\nToSystem=no\r\n"));
    const QString name = DebugOutput::CurrentFileName();
    // Makes sure that the redirection took effect; otherwise the missing file checked at the end
    // would prove nothing.
    ASSERT_TRUE(name.startsWith(m_dir.path())) << name.toStdString();
    DebugLog(QStringLiteral("enter"), DebugEnter);
    DebugLog(QStringLiteral("deeper"), DebugEnter);
    DebugLog(QStringLiteral("info"), DebugInfo);
    // Two enter lines raise the level to 2 and the info line leaves it alone. The counting goes on
    // while both channels are off, so that the indentation would be right if one were switched on
    // later.
    EXPECT_EQ(DebugOutput::NestingLevel(), 2);
    DebugLog(QStringLiteral("failed"), DebugError);
    DebugLog(QStringLiteral("back"), DebugLeave);
    EXPECT_EQ(DebugOutput::NestingLevel(), 1);
    DebugLog(QStringLiteral("leave"), DebugLeave);
    EXPECT_EQ(DebugOutput::NestingLevel(), 0);
    EXPECT_TRUE(m_system.isEmpty());
    // With the file switched off, lines are dropped and not kept for a later write.
    EXPECT_EQ(DebugOutput::CachedLines(), 0);
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(DebugOutputTest, CachesLinesWhileTheFileIsLocked)
{
    StartWith(QStringLiteral("ToFile=") + m_dir.path() + QStringLiteral("\r\nToSystem=no\r\n"));
    const QString name = DebugOutput::CurrentFileName();
    // flock() locks belong to the open file description, so this second descriptor shuts out the
    // trace although both are in the same process. Reading access is enough for the lock.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    for (int i = 0; i < 5; ++i)
        DebugLog(QStringLiteral("line %1").arg(i), DebugInfo);
    EXPECT_EQ(DebugOutput::CachedLines(), 5);
    // The file still holds just the header: the trace neither waits for the lock nor writes
    // without it.
    EXPECT_EQ(FileLines(name).size(), 3);
    ::flock(fd, LOCK_UN);
    ::close(fd);
    // The next line triggers the write. The five cached lines go first and the new one after them,
    // which makes 3 + 5 + 1 = 9 lines in their original order.
    DebugLog(QStringLiteral("line 5"), DebugInfo);
    EXPECT_EQ(DebugOutput::CachedLines(), 0);
    const QStringList lines = FileLines(name);
    ASSERT_EQ(lines.size(), 9);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Body(lines[3 + i]), QStringLiteral("line %1").arg(i));
}

TEST_F(DebugOutputTest, NeverWritesThroughWhatOthersPlantUnderTheFileName)
{
    const QString victim = m_dir.filePath(QStringLiteral("victim"));
    const QByteArray victimPath = QFile::encodeName(victim);
    const QByteArray precious("precious content\n");
    // Each plant() puts something foreign under the trace's file name and returns false if that
    // fails. Giving a file to another user needs a privileged process; without those rights the
    // ASSERT on plant() ends the test there. The FIFO is special because a plain open for writing
    // blocks until a reader appears, so a trace that tried it would hang.
    const struct
    {
        const char *why;
        std::function<bool(const QByteArray &name)> plant;
    } cases[] = {
        {"link to a file of the user",
         [&](const QByteArray &name) {
             QFile f(victim);
             // The comma expression closes the file inside the chain of conditions, so the content
             // is on disk before the link is made.
             return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    f.write(precious) == precious.size() && (f.close(), true) &&
                    ::symlink(victimPath.constData(), name.constData()) == 0;
         }},
        {"link to a file that does not exist yet",
         [&](const QByteArray &name) {
             // The first case left this file behind; it has to be gone for the link to point
             // nowhere.
             QFile::remove(victim);
             return ::symlink(victimPath.constData(), name.constData()) == 0;
         }},
        {"file of another user",
         [&](const QByteArray &name) {
             QFile f(QFile::decodeName(name));
             return f.open(QIODevice::WriteOnly) && f.write(precious) == precious.size() &&
                    (f.close(), true) && ::chmod(name.constData(), 0666) == 0 &&
                    ::chown(name.constData(), 65534, 65534) == 0;
         }},
        {"FIFO", [](const QByteArray &name) { return ::mkfifo(name.constData(), 0666) == 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        StartWith(QStringLiteral("ToFile=") + m_dir.path() + QStringLiteral("\r\nToSystem=no\r\n"));
        const QString name = DebugOutput::CurrentFileName();
        const QByteArray namePath = QFile::encodeName(name);
        // Start() has already created the file with its header. It has to go, because symlink()
        // and mkfifo() fail on a name that exists.
        ASSERT_TRUE(QFile::remove(name));
        ASSERT_TRUE(c.plant(namePath));
        struct stat planted = {};
        // lstat() looks at the name itself and does not follow a link. The same inode and size
        // afterwards show that the planted object was neither replaced nor written to.
        ASSERT_EQ(::lstat(namePath.constData(), &planted), 0);

        DebugLog(QStringLiteral("secret line"), DebugInfo);
        EXPECT_EQ(DebugOutput::CachedLines(), 1) << "kept for later, not written";
        struct stat after = {};
        ASSERT_EQ(::lstat(namePath.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, planted.st_ino);
        EXPECT_EQ(after.st_size, planted.st_size);
        // What the planted name leads to is unchanged (a missing link target stays missing).
        QFile target(S_ISLNK(planted.st_mode) ? victim : name);
        // The FIFO is left out because reading it would block. If the trace had created the
        // missing link target, the target would exist now and fail the comparison.
        if (S_ISREG(planted.st_mode) || (S_ISLNK(planted.st_mode) && target.exists())) {
            ASSERT_TRUE(target.open(QIODevice::ReadOnly));
            EXPECT_EQ(target.readAll(), precious);
        }

        // Once the name is free again the cached lines arrive in a file of the user's own.
        ASSERT_TRUE(QFile::remove(name));
        DebugLog(QStringLiteral("next line"), DebugInfo);
        EXPECT_EQ(DebugOutput::CachedLines(), 0);
        const QStringList lines = FileLines(name);
        // Just the cached line and the new one: the header went into the file removed above and is
        // not repeated.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(Body(lines[0]), QStringLiteral("secret line"));
        EXPECT_EQ(QFileInfo(name).ownerId(), ::geteuid());
        QFile::remove(name);
    }
}

TEST_F(DebugOutputTest, MovesOnToTheNextFileNameEveryHundredCachedLines)
{
    const QString folder = m_dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    StartWith(QStringLiteral("ToFile=") + folder + QStringLiteral("\r\n"));
    ASSERT_TRUE(QDir(folder).removeRecursively()); // the folder can no longer be written
    m_system.clear();
    // One line short of the limit: 99 lines are cached and the file name is still the first one.
    for (int i = 0; i < 99; ++i)
        DebugLog(QStringLiteral("lost %1").arg(i), DebugInfo); // never an error for the caller
    EXPECT_EQ(DebugOutput::CachedLines(), 99);
    EXPECT_EQ(DebugOutput::FileCounter(), 0);
    // The hundredth cached line moves the counter to 1 and the file name to the suffix _001. As
    // that name lies in the same missing folder, the lines stay in the cache and the system
    // channel gets a notice.
    DebugLog(QStringLiteral("lost 99"), DebugInfo);
    EXPECT_EQ(DebugOutput::CachedLines(), 100);
    EXPECT_EQ(DebugOutput::FileCounter(), 1); // the next name tried once, then the notice
    // The notice comes after the line that caused it, so it is the last entry.
    ASSERT_FALSE(m_system.isEmpty());
    EXPECT_TRUE(
        m_system.last().startsWith(QStringLiteral("*** 100 cached lines cannot be written to \"")))
        << m_system.last().toStdString();
    EXPECT_TRUE(m_system.last().endsWith(QStringLiteral("_001.dbg\"")));

    ASSERT_TRUE(QDir().mkpath(folder)); // writable again: everything arrives, in order
    DebugLog(QStringLiteral("back"), DebugInfo);
    EXPECT_EQ(DebugOutput::CachedLines(), 0);
    const QStringList lines = FileLines(DebugOutput::CurrentFileName());
    // The 100 cached lines plus "back", again without a header. They go to the _001 file, as the
    // name does not return to the first one.
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(Body(lines.first()), QStringLiteral("lost 0"));
    EXPECT_EQ(Body(lines.last()), QStringLiteral("back"));
    EXPECT_TRUE(DebugOutput::CurrentFileName().endsWith(QStringLiteral("_001.dbg")));
}

TEST_F(DebugOutputTest, StartsTheFileOfTheNewDayAfterMidnight)
{
    QDateTime now(QDate(2026, 12, 16), QTime(23, 59, 59, 500));
    // The clock reads the local variable by reference, so assigning to now moves the trace's time
    // without a restart.
    DebugOutput::SetClock([&now] { return now; });
    StartWith(QStringLiteral("ToFile=") + m_dir.path() + QStringLiteral("\r\n"));
    DebugLog(QStringLiteral("before"), DebugInfo);
    const QString module = QFileInfo(GetModuleName()).fileName();
    const QString first = AddBackslash(m_dir.path()) + module + QStringLiteral(" 16.12.2026.dbg");
    EXPECT_EQ(DebugOutput::CurrentFileName(), first);
    // The date is checked when a line is written, so the next line alone makes the trace change
    // files.
    now = QDateTime(QDate(2026, 12, 17), QTime(0, 0, 1));
    DebugLog(QStringLiteral("after"), DebugInfo);
    const QString second = AddBackslash(m_dir.path()) + module + QStringLiteral(" 17.12.2026.dbg");
    EXPECT_EQ(DebugOutput::CurrentFileName(), second);
    // Three header lines and "before". The file of the new day gets no header, so it holds a
    // single line.
    EXPECT_EQ(FileLines(first).size(), 4);
    const QStringList lines = FileLines(second);
    ASSERT_EQ(lines.size(), 1);
    // With the clock under control the whole line can be compared, stamp included.
    EXPECT_EQ(lines[0], QStringLiteral("00:00:01,000  after"));
}

TEST_F(DebugOutputTest, KeepsEveryLineWhenThreadsWriteAtOnce)
{
    StartWith(QStringLiteral("ToFile=") + m_dir.path() + QStringLiteral("\r\nToSystem=0\r\n"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // The message names its thread and number, but only the total is checked, since the
            // threads' lines may mix in any order.
            for (int i = 0; i < 500; ++i)
                DebugLog(QStringLiteral("thread %1 line %2").arg(t).arg(i), DebugInfo);
        });
    // All writers have to be finished before the file is read.
    for (std::thread &t : threads)
        t.join();
    const QStringList lines = FileLines(DebugOutput::CurrentFileName());
    // 3 + 4 * 500 = 2003 lines. The empty cache shows that no line was left waiting because
    // another thread was writing.
    EXPECT_EQ(lines.size(), 3 + 4 * 500);
    EXPECT_EQ(DebugOutput::CachedLines(), 0);
}

// The sign of a code does not matter, so -5 and 5 give the same text. A code the system does not
// know yields just the number in brackets.
TEST(Errcode, NamesSystemErrors)
{
    EXPECT_EQ(ErrorCodeText(-5), ErrorCodeText(5));
    EXPECT_TRUE(ErrorCodeText(2).startsWith(QStringLiteral("(2)")));
    EXPECT_GT(ErrorCodeText(2).size(), 3); // the system's text follows without a blank
    EXPECT_NE(ErrorCodeText(2).at(3), QChar(u' '));
    EXPECT_EQ(ErrorCodeText(99999), QStringLiteral("(99999)"));
    // The positive counterpart of INT32_MIN does not fit into 32 bits, so the sign has to be
    // removed in a wider type.
    EXPECT_EQ(ErrorCodeText(INT32_MIN), QStringLiteral("(2147483648)"));
    // Set directly before the call, because other library calls may change errno.
    errno = 13;
    EXPECT_EQ(LastErrorText(), ErrorCodeText(13));
}

// Start() without a path looks beside the program for a settings file with the program's base
// name. This is the one test that has to write outside its own folder.
TEST_F(DebugOutputTest, ReadsTheIniFileNamedLikeTheProgram)
{
    const QString ini = AddBackslash(QFileInfo(GetModuleName()).absolutePath()) +
                        QFileInfo(GetModuleName()).completeBaseName() + QStringLiteral(".ini");
    // Ends the test if such a file already exists, since it would otherwise be overwritten here
    // and deleted below.
    ASSERT_FALSE(QFile::exists(ini));
    {
        // The inner block closes the file, so its content is complete when Start() reads it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            QStringLiteral("[Debug]\r\nToFile=%1\r\nToSystem=NEIN\r\n").arg(m_dir.path()).toUtf8());
    }
    m_system.clear();
    DebugOutput::Start();
    // Removed right after the start, before any check, so that it cannot influence a later run of
    // the program.
    QFile::remove(ini);
    EXPECT_TRUE(DebugOutput::FileSwitch());
    EXPECT_FALSE(DebugOutput::SystemSwitch());
    EXPECT_EQ(DebugOutput::TraceFolder(), AddBackslash(m_dir.path()));
    EXPECT_TRUE(m_system.isEmpty());
    EXPECT_EQ(FileLines(DebugOutput::CurrentFileName()).size(), 3);
}
