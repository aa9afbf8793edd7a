/*
 * Runs TConsoleProcess on real child processes, mostly /bin/sh with short scripts, and compares
 * its callbacks, exit code and error text with what each script does. A test ties the callbacks to
 * a Captured through hook(), sets program and arguments, starts the child and then turns the Qt
 * event loop in waitForEnd() until the runner reports the end. Settings come before Start(),
 * because a running child blocks changes to them. processExists() asks the system itself, so the
 * claim that a child is gone does not rest on the runner's own state.
 */
#include "upConsoleTools.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

/** Processes events until the runner reported its end or the time is up. */
bool waitForEnd(const TConsoleProcess &p, int ms = 10000)
{
    // The answer comes from Running() and not from the deadline, so a child that ends in the last
    // round still counts as ended.
    QDeadlineTimer deadline(ms);
    while (p.Running() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !p.Running();
}

// What the callbacks delivered, joined over all calls; outCalls counts the stdout calls even where
// their bytes do not matter.
struct Captured
{
    QByteArray out;
    QByteArray err;
    int outCalls = 0;
};

// The handlers keep a reference to c, so assigning a fresh Captured to it empties the record
// without hooking again.
void hook(TConsoleProcess &p, Captured &c)
{
    p.OnStdOut = [&c](const QByteArray &b) {
        c.out += b;
        ++c.outCalls;
    };
    p.OnStdErr = [&c](const QByteArray &b) { c.err += b; };
}

bool processExists(qint64 pid)
{
    // Signal 0 sends nothing and just checks the pid. Zero and negative values would address
    // process groups, hence the guard. An ended child that nobody has waited for still exists
    // here, so a false result also shows that it was reaped.
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

TEST(TConsoleProcess, ChildrenEndWithTheirOutputAndExitCode)
{
    // The 200000 bytes are more than a Linux pipe holds by default (64 KiB), so that child can end
    // only if its output is read while it runs. In the last case "progress 1" and "0%" arrive
    // apart and must join to "progress 10%" with no line break put between them.
    const struct
    {
        const char *why;
        QString script;
        QByteArray out;
        QByteArray err;
        std::uint32_t exitCode;
    } cases[] = {
        {"ends at once, writing last", QStringLiteral("printf 'a\\nb'; printf E >&2; exit 3"),
         "a\nb", "E", 3},
        {"writes a lot after a pause, then ends",
         QStringLiteral("sleep 0.2; head -c 200000 /dev/zero | tr '\\0' x"),
         QByteArray(200000, 'x'), "", 0},
        {"partial lines over time",
         QStringLiteral("printf 'progress 1'; sleep 0.1; printf '0%%\\nprogress 2'; exit 0"),
         "progress 10%\nprogress 2", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TConsoleProcess p;
        Captured got;
        hook(p, got);
        ASSERT_TRUE(p.SetHookIO(true));
        p.SetProgram(QStringLiteral("/bin/sh"));
        p.SetArguments({QStringLiteral("-c"), c.script});
        ASSERT_TRUE(p.Start()) << p.ErrorText().toStdString();
        EXPECT_TRUE(p.Running());
        ASSERT_TRUE(waitForEnd(p));
        // No events are processed between the end of the wait and these checks, so all output must
        // be delivered by the time Running() turns false.
        EXPECT_EQ(got.out, c.out);
        EXPECT_EQ(got.err, c.err);
        EXPECT_EQ(p.ExitCode(), c.exitCode);
    }
}

TEST(TConsoleProcess, RunningChildBlocksChangesAndIsEndedOnlyAsOwnChild)
{
    TConsoleProcess p;
    Captured got;
    hook(p, got);
    p.SetHookIO(true);
    p.SetProgram(QStringLiteral("/bin/sh"));
    // exec replaces the shell by sleep under the same pid, so ending that pid leaves no grandchild
    // behind.
    p.SetArguments({QStringLiteral("-c"), QStringLiteral("echo started; exec sleep 30")});
    ASSERT_TRUE(p.Start());
    EXPECT_FALSE(p.Start());
    EXPECT_EQ(p.ErrorText(), QStringLiteral("The process is still running"));
    EXPECT_FALSE(p.SetArguments({}));
    EXPECT_FALSE(p.SetHookIO(false));
    EXPECT_FALSE(p.SetCurrentDir(QStringLiteral("/")));
    // Still the two arguments "-c" and the script: the refused SetArguments({}) changed nothing.
    EXPECT_EQ(p.Arguments().size(), 2);

    // A second, unrelated process of the same program is left alone.
    TConsoleProcess other;
    other.SetProgram(QStringLiteral("/bin/sh"));
    other.SetArguments({QStringLiteral("-c"), QStringLiteral("exec sleep 30")});
    ASSERT_TRUE(other.Start());

    QDeadlineTimer deadline(5000);
    // Waiting for the first output makes sure the script is under way before it is ended.
    while (got.out.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(got.out, "started\n");
    const qint64 pid = p.ProcessId();
    p.Terminate(7);
    ASSERT_TRUE(waitForEnd(p));
    // The value given to Terminate() is what the runner reports as the exit code.
    EXPECT_EQ(p.ExitCode(), 7u);
    EXPECT_FALSE(processExists(pid));
    EXPECT_TRUE(other.Running());
    EXPECT_TRUE(processExists(other.ProcessId()));

    // After its end a new start is possible.
    EXPECT_TRUE(p.SetArguments({QStringLiteral("-c"), QStringLiteral("exit 0")}));
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(waitForEnd(p));
    EXPECT_EQ(p.ExitCode(), 0u);

    // A runner that goes ends its child: none outlives it.
    const qint64 otherPid = other.ProcessId();
    other.Terminate(1);
    ASSERT_TRUE(waitForEnd(other));
    EXPECT_FALSE(processExists(otherPid));
    // Declared outside the block, because the pid is checked after the runner is destroyed. No
    // event loop runs in between, so the destructor itself must end the child and reap it.
    qint64 gonePid = 0;
    {
        TConsoleProcess gone;
        gone.SetProgram(QStringLiteral("/bin/sleep"));
        gone.SetArguments({QStringLiteral("30")});
        ASSERT_TRUE(gone.Start());
        gonePid = gone.ProcessId();
        ASSERT_TRUE(processExists(gonePid));
    }
    EXPECT_FALSE(processExists(gonePid));
}

TEST(TConsoleProcess, WorkingFolderOutputPassingAndStartFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(QStringLiteral("where.sh"));
    {
        // The block closes the file before the start; Linux refuses to execute a file that is
        // still open for writing.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\npwd -P\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Without a folder the child runs in its program's folder.
    TConsoleProcess p;
    Captured got;
    hook(p, got);
    p.SetHookIO(true);
    p.SetProgram(script);
    ASSERT_TRUE(p.Start()) << p.ErrorText().toStdString();
    ASSERT_TRUE(waitForEnd(p));
    // pwd -P prints the path with links resolved, so the expected folder is made canonical too.
    EXPECT_EQ(got.out.trimmed(), QDir(dir.path()).canonicalPath().toUtf8());

    got = Captured();
    p.SetCurrentDir(QStringLiteral("/"));
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(waitForEnd(p));
    EXPECT_EQ(got.out.trimmed(), "/");

    // Without HookIO the events are never called.
    got = Captured();
    p.SetHookIO(false);
    p.SetProgram(QStringLiteral("/bin/true"));
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(waitForEnd(p));
    EXPECT_EQ(got.outCalls, 0);

    // A missing program: false with a reason, not running.
    p.SetProgram(dir.filePath(QStringLiteral("missing-program")));
    EXPECT_FALSE(p.Start());
    EXPECT_FALSE(p.ErrorText().isEmpty());
    EXPECT_FALSE(p.Running());
}
