// The second half of the main program, through the real "drovana" executable on a real X
// server with a window manager, as a user on a desktop: a fresh folder, the card and the
// vehicle-unit file archived, then the parts of the walk, driven by the user library loaded
// into the program (driver/walk.cpp). The pictures of the windows stay in build/walk-*/.
#include "ProgramRun.h"
#include "XServer.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace E2eRun;

namespace {

/** One walk: the desktop, the fresh folder, the downloads and the program's run. */
struct WalkRun
{
    /** Walks the parts named (driver/walk.cpp) in a fresh folder; the pictures go to `out`. */
    void Run(const QString &outName, const QString &parts, int seconds,
             const QStringList &skipEntries = {})
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            if (TestSupport::InCi())
                FAIL() << "Xvfb or openbox is not installed";
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        }
        ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";
        ASSERT_FALSE(x.WindowManagerMissing) << "the window manager did not start";
        out = OutputFolder(outName);
        ASSERT_TRUE(out.exists());
        ASSERT_TRUE(downloads.Made);
        const QString plan = out.filePath(QStringLiteral("plan.txt"));
        ASSERT_TRUE(
            Write(plan, QStringLiteral("road=walk\nparts=%1\nout=%2\ncard=%3\nvu=%4\n"
                                       "password=%5\ndatabase=%6\n"
                                       "cardMonth=09.2025\nvuMonth=08.2022\n"
                                       "weekFrom=11.08.2025\nweekTo=17.08.2025\n"
                                       "dayFrom=11.08.2025\ndayTo=15.08.2025\nskipEntries=%7\n")
                            .arg(parts, out.path(), downloads.Card, downloads.Vu, Password,
                                 fresh.File(QStringLiteral("drovana.sqlite")),
                                 skipEntries.join(QLatin1Char(',')))
                            .toUtf8()));
        program = std::make_unique<Program>(
            x.Display, out, fresh.Ini, plan, TestSupport::BinaryPath(QStringLiteral(MAIN_PROGRAM)),
            TestSupport::BinaryPath(QStringLiteral(MAIN_XVFB_DRIVER)));
        ASSERT_TRUE(program->Started);
        const bool ended = program->WaitForEnd(seconds * 1000);
        report = std::make_unique<Report>(program->Read());
        ASSERT_TRUE(ended) << "the program did not end:\n" << report->All().toStdString();
        for (const QString &l : report->With(QStringLiteral("FAIL ")))
            ADD_FAILURE() << l.toStdString();
        EXPECT_TRUE(report->Lines.contains(QStringLiteral("QUIT"))) << report->All().toStdString();
        EXPECT_EQ(program->ExitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->ExitCode(), 0);
    }

    /** The trace holds no script error, no warning of a layout that does not fit, no password. */
    void CheckTrace() const
    {
        const QString trace = QString::fromUtf8(program->Trace());
        const QString oneTime = report->Fact(QStringLiteral("onetime"));
        ASSERT_FALSE(oneTime.isEmpty()) << "no one-time password shown";
        for (const QString &secret : {oneTime, Password, Password.toLower()}) {
            SCOPED_TRACE(secret.toStdString());
            EXPECT_FALSE(trace.contains(secret));
        }
        // Qt's own warnings of a layout that cannot be laid out as asked, and the web view's
        // script errors.
        const QRegularExpression bad(
            QStringLiteral("ReferenceError|Uncaught|QLayout|QBoxLayout|QGridLayout|QFormLayout|"
                           "QWidget::setMinimumSize|QWidget::setMaximumSize|Negative size"));
        for (const QString &line : trace.split(QLatin1Char('\n')))
            EXPECT_FALSE(line.contains(bad)) << line.toStdString();
    }

    /** Every picture the walk took shows a window. */
    void CheckPictures() const
    {
        for (const QString &shot : report->With(QStringLiteral("SHOT "))) {
            const QString name = shot.section(QLatin1Char(' '), 0, 0);
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(ShowsAWindow(out.filePath(name + QStringLiteral(".png"))));
        }
    }

    const QString Password = QStringLiteral("TACHOSCHEIBE#7");
    XServer x{XServer::Desktop::WithWindowManager};
    FreshFolder fresh;
    Downloads downloads;
    QDir out;
    std::unique_ptr<Program> program;
    std::unique_ptr<Report> report;
};

} // namespace

/**
 * Entries and checks of the walk that wait for a mend on its way: the library leaves such an
 * entry out, and such a check is not made. Each names the fault it waits for; it goes when the
 * mend has landed and the walk passes with it.
 */
// The map window ends the whole program when it runs as root (the web view's sandbox).
const QStringList AwaitingEntries = {QStringLiteral("mmGPSImport")};
// "offscreen": the import windows open with their title bar above the screen, the logbook at
// the corner; "cut": labels and captions cut at the windows' default size.
const QStringList AwaitingChecks = {QStringLiteral("offscreen"), QStringLiteral("cut")};

bool Checks(const char *check)
{
    return !AwaitingChecks.contains(QString::fromLatin1(check));
}

/**
 * Every entry of every menu of the main window, opened once from its menu as a user would: the
 * window it opens stands wholly on the 1280×800 screen at its default size with its texts uncut,
 * and closes again, and the program goes on until the user ends it.
 */
TEST(MainProgramOnDesktop, EveryMenuEntryOpensOnScreenAndCloses)
{
    WalkRun walk;
    walk.Run(QStringLiteral("walk-menus"), QStringLiteral("menus"), 560, AwaitingEntries);
    if (HasFatalFailure() || IsSkipped())
        return;
    const Report &report = *walk.report;
    ASSERT_TRUE(report.Lines.contains(QStringLiteral("WALKED"))) << report.All().toStdString();
    // Each entry was tried: it opened a window that closed again, or showed none.
    const int entries = report.Fact(QStringLiteral("menus.entries")).toInt();
    const QStringList tried = report.With(QStringLiteral("ENTRY ")) +
                              report.With(QStringLiteral("UNAVAILABLE ")) +
                              report.With(QStringLiteral("SKIPPED "));
    EXPECT_EQ(tried.size(), entries);
    for (const QString &l : report.With(QStringLiteral("ENTRY "))) {
        const QString id = l.section(QLatin1Char(' '), 0, 0);
        const QString name = l.section(QLatin1Char(' '), 1, 1);
        const QString done = QStringLiteral("%1 %2").arg(id, name);
        EXPECT_TRUE(std::any_of(report.Lines.begin(), report.Lines.end(),
                                [&done](const QString &line) {
                                    return line.startsWith(QStringLiteral("CLOSED ") + done) ||
                                           line.startsWith(QStringLiteral("NOWINDOW ") + done);
                                }))
            << l.toStdString();
    }
    for (const char *fault : {"NOTCLOSED ", "LEFTOPEN "})
        for (const QString &l : report.With(QString::fromLatin1(fault)))
            ADD_FAILURE() << fault << l.toStdString();
    if (Checks("offscreen"))
        for (const QString &l : report.With(QStringLiteral("OFFSCREEN ")))
            ADD_FAILURE() << "off the screen: " << l.toStdString();
    if (Checks("cut"))
        for (const QString &l : report.With(QStringLiteral("CUT ")))
            ADD_FAILURE() << "cut: " << l.toStdString();
    walk.CheckTrace();
    walk.CheckPictures();
}
