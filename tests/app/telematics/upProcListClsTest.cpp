// The process list on processes the test starts itself: copies of a system program under the
// logger program's name, so that their program files are known exactly.
#include "upProcListCls.h"

#include "upGPSData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

/** A copy of `sleep` named `name` in `dir`, executable. */
QString sleeper(const QString &dir, const QString &name)
{
    const QString ziel = QDir(dir).filePath(name);
    QDir().mkpath(dir);
    EXPECT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), ziel));
    QFile(ziel).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                               QFileDevice::ReadOther | QFileDevice::ExeOther);
    return ziel;
}

/** Starts `program` for 30 s; its identifier. */
long start(QProcess &p, const QString &program)
{
    p.start(program, {QStringLiteral("30")});
    EXPECT_TRUE(p.waitForStarted(5000)) << program.toStdString();
    // The program file is that of the copy only once the child has executed it.
    for (int i = 0; i < 200 && TProcList().FindProcess(program) != long(p.processId()); ++i)
        ::usleep(10000);
    return long(p.processId());
}

} // namespace

// A process is found only by the very file it runs, links resolved; another copy of the same
// program under the same name elsewhere is a process of its own, and a part of a name matches
// nothing.
TEST(TProcList, FindsAProcessOnlyByItsExactProgramFile)
{
    QTemporaryDir dir;
    const QString eins = sleeper(dir.filePath(QStringLiteral("a")), QStringLiteral("gpsbabel"));
    const QString zwei = sleeper(dir.filePath(QStringLiteral("b")), QStringLiteral("gpsbabel"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(eins, link));
    TProcList liste;
    EXPECT_EQ(liste.FindProcess(eins), 0) << "nothing runs yet";
    QProcess p1, p2;
    const long pid1 = start(p1, eins);
    EXPECT_EQ(liste.FindProcess(eins), pid1);
    EXPECT_EQ(liste.FindProcess(link), pid1);
    EXPECT_EQ(liste.FindProcess(zwei), 0);
    EXPECT_EQ(liste.FindProcess(QStringLiteral("babel")), 0);
    EXPECT_EQ(liste.FindProcess(dir.filePath(QStringLiteral("a/babel"))), 0);
    const long pid2 = start(p2, zwei);
    EXPECT_EQ(liste.FindProcess(zwei), pid2);
    EXPECT_EQ(liste.FindProcess(eins), pid1);
}

// Ending by program file ends that process and waits for it; the other copy runs on. With no
// matching process the identifier 0 is refused and reported, and nothing is ended.
TEST(TProcList, EndsTheMatchingProcessAndReportsWhatItCannotEnd)
{
    QTemporaryDir dir;
    const QString eins = sleeper(dir.filePath(QStringLiteral("a")), QStringLiteral("gpsbabel"));
    const QString zwei = sleeper(dir.filePath(QStringLiteral("b")), QStringLiteral("gpsbabel"));
    QProcess p1, p2;
    start(p1, eins);
    start(p2, zwei);
    TProcList liste;
    QStringList fehler;
    liste.OnFehler = [&](TProcList *sender, const QString &text) {
        EXPECT_EQ(sender, &liste);
        fehler << text;
    };
    EXPECT_TRUE(liste.EndProcess(eins, 10000));
    EXPECT_TRUE(p1.waitForFinished(5000));
    EXPECT_EQ(p1.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(p2.state(), QProcess::Running);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
    EXPECT_FALSE(liste.EndProcess(eins, 100));
    EXPECT_FALSE(liste.EndProcess(0, 100));
    EXPECT_EQ(fehler.size(), 2);
    EXPECT_EQ(p2.state(), QProcess::Running);
}

// A process of another user running the same program file is neither found nor ended (this
// needs the right to start a process as another user, which CI has as root).
TEST(TProcList, LeavesProcessesOfOtherUsersAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting a process of another user needs root";
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QProcess fremd;
    fremd.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
    });
    fremd.start(sleep, {QStringLiteral("30")});
    ASSERT_TRUE(fremd.waitForStarted(5000));
    ::usleep(200000);
    ASSERT_EQ(fremd.state(), QProcess::Running);
    TProcList liste;
    int fehler = 0;
    liste.OnFehler = [&](TProcList *, const QString &) { ++fehler; };
    EXPECT_NE(liste.FindProcess(sleep), long(fremd.processId()));
    EXPECT_FALSE(liste.EndProcess(long(fremd.processId()), 100));
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(fremd.state(), QProcess::Running);
    fremd.kill();
    fremd.waitForFinished(5000);
}

// Before each logger run, a run of the same logger program left over from an earlier import is
// ended (it would hold the port); a program of the same name elsewhere is left alone.
TEST(GPSData, EndsALeftoverRunOfItsProgramBeforeItStarts)
{
    QTemporaryDir dir;
    const QString programm =
        sleeper(dir.filePath(QStringLiteral("prog")), QStringLiteral("gpsbabel"));
    const QString fremd =
        sleeper(dir.filePath(QStringLiteral("other")), QStringLiteral("gpsbabel"));
    QProcess uebrig, anderes;
    start(uebrig, programm);
    start(anderes, fremd);
    TGPSData gps;
    gps.Programm = programm;
    QByteArray daten;
    // The copy of sleep refuses the logger's arguments at once; the run itself fails.
    EXPECT_FALSE(
        gps.ReadLogger(QStringLiteral("wbt"), QStringLiteral("/dev/null"), 2000, false, daten));
    // The run let events through, so the leftover's end may be known already.
    EXPECT_TRUE(uebrig.state() == QProcess::NotRunning || uebrig.waitForFinished(5000));
    EXPECT_EQ(uebrig.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(anderes.state(), QProcess::Running);
}
