/*
 * Starts a probe program on a private virtual X screen, with a settings file that names a database
 * which does not exist yet, and collects its standard output until the line READY. The test then
 * checks the reported title and menus, the new database file and a screenshot, and ends the probe
 * through its standard input. Test and probe share just the temporary folder, the display and the
 * pipes, so the checks wait for READY and the quit command comes last.
 */
#include "TestSupport.h"
#include "XServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

TEST(MainProgramOnX, NewDatabaseLoginAndMainWindow)
{
    // In CI a missing Xvfb counts as a failure, so the test cannot drop out there unnoticed; on
    // other machines it is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        if (TestSupport::InCi())
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    // Locals are destroyed in reverse order, so this object outlives the probe process that draws
    // on its display.
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    {
        // The inner block closes the file, and so flushes it, before the probe reads it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n")
                    .arg(dir.path())
                    .toUtf8());
    }
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.Display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(env);
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    probe.start(TestSupport::BinaryPath(QStringLiteral(MAIN_XVFB_PROBE)),
                {QStringLiteral("/INI=") + ini, shot});
    ASSERT_TRUE(probe.waitForStarted(10000));
    QByteArray ausgabe;
    QElapsedTimer t;
    t.start();
    // Output is appended over all passes because the marker can arrive split between two reads.
    // The loop ends on READY, on the exit of the probe or after about 60 seconds.
    while (t.elapsed() < 60000 && !ausgabe.contains("READY\n") &&
           probe.state() == QProcess::Running) {
        probe.waitForReadyRead(200);
        ausgabe += probe.readAllStandardOutput();
    }
    const QByteArray fehler = probe.readAllStandardError();
    ASSERT_TRUE(ausgabe.contains("READY\n"))
        << ausgabe.constData() << fehler.right(3000).constData();
    EXPECT_TRUE(ausgabe.contains("TITLE DRO|VANA Archivierung Digitaler Tachograph [00000]\n"));
    for (const char *menu : {"&Datei", "D&aten", "&Stammdaten", "An&zeige", "E&xtras", "&?"})
        EXPECT_TRUE(ausgabe.contains(QByteArray("MENU ") + menu + '\n')) << menu;
    // The new database was created in the empty folder.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("drovana.sqlite"))));

    // The screenshot of the whole X screen, taken by the program when its window showed.
    const QImage bild(shot);
    ASSERT_FALSE(bild.isNull());
    // Every fourth pixel in both directions is read, one in sixteen; more than 10 different
    // colours count as a drawn window.
    QSet<QRgb> farben;
    for (int y = 0; y < bild.height(); y += 4)
        for (int x = 0; x < bild.width(); x += 4)
            farben.insert(bild.pixel(x, y));
    EXPECT_GT(farben.size(), 10) << "the screen shows no window";
    const QString behalten = TestSupport::BinaryPath(QStringLiteral("main_window_xvfb.png"));
    // QFile::copy does not overwrite an existing file, so the picture of an earlier run has to go
    // first. The copy outlives the temporary folder.
    QFile::remove(behalten);
    QFile::copy(shot, behalten);

    probe.write("quit\n");
    probe.closeWriteChannel();
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitCode(), 0);
}
