// Every program of the suite with windows, started where no graphical display can be reached
// (a service account, a scheduler, a terminal over ssh): it says so on standard error and ends
// with 1, before it touches anything.
#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(WithoutADisplay, EveryWindowedProgramSaysSoAndEndsWithOne)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), ordner.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), ordner.path());
    for (const char *programm :
         {"drovana", "drovana_exp", "drovana_imp", "drovana_ta", "drovana_fs", "drovana_vpn",
          "drovana_db", "drovana_sv", "drovana_tm"}) {
        SCOPED_TRACE(programm);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(ordner.path());
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(TestSupport::BinaryPath(QStringLiteral("src/app/main/") +
                                        QString::fromLatin1(programm)),
                {});
        ASSERT_TRUE(p.waitForStarted(10000));
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << fehler.toStdString();
        EXPECT_EQ(p.exitCode(), 1) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral(": no display: "))) << fehler.toStdString();
        EXPECT_TRUE(QDir(ordner.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot))
            << "it wrote something";
    }
}
