// The real transfer program on an X server of the test's own, played by the side driver.
#include "TestSupport.h"
#include "XServer.h"
#include "side_run.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/** The pictures and reports stay in the build folder; a fresh one for each test. */
QString OutFolder(const QString &name)
{
    QDir out(TestSupport::BinaryPath(QStringLiteral("e2e-transfer/") + name));
    out.removeRecursively();
    out.mkpath(QStringLiteral("."));
    return out.path();
}

/** The user's own folder for the programs' marks and links: fresh, owner-only. */
bool PrivateRuntime(const QTemporaryDir &dir)
{
    return QFile::setPermissions(dir.path(),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(TransferProgramOnX, AloneItSaysWhyOnTheScreenAndOnStandardErrorAndEndsWithEight)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        if (TestSupport::InCi())
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";
    const QString out = OutFolder(QStringLiteral("alone"));
    QTemporaryDir runtime;
    ASSERT_TRUE(PrivateRuntime(runtime));
    SideRun ta(x.Display, out, QStringLiteral("drovana_ta"), runtime.path());
    ta.Step({QStringLiteral("message"), QStringLiteral("(252)"), QStringLiteral("OK"),
             QStringLiteral("01-nicht-aktiv")});
    ASSERT_TRUE(ta.Start(QStringLiteral(DROVANA_TA), {}));
    ASSERT_TRUE(ta.Finish(60000)) << ta.Failures().toStdString();
    EXPECT_EQ(ta.Failures(), QString());
    EXPECT_EQ(ta.ExitCode(), 8);
    EXPECT_EQ(ta.Facts().value(QStringLiteral("message")),
              QStringLiteral("(252) DRO|VANA ist nicht aktiv. Bitte Programm von DRO|VANA aus "
                             "starten"));
    // The reason comes first; the program's debug trace follows it.
    EXPECT_EQ(ta.StandardError().section(u'\n', 0, 0),
              QStringLiteral("drovana_ta: DRO|VANA is not active: this program runs only linked "
                             "to a running main program of the same user; start it from the "
                             "main program."));
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("01-nicht-aktiv.png"))));
}
