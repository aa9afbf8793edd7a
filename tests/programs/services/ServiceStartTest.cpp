// The service programs started by hand: each says on standard error why it does not run and
// ends with the exit code the README names for it.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ServicePrograms, StartedByHandSayWhyAndEndWithTwo)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.txt"));
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ENDSERVER\n");
    }
    for (const char *program : {HVFTP_PATH, HVDSCTRL_PATH, HVVDODT_PATH}) {
        for (const QString &stdinFile : {QProcess::nullDevice(), input}) {
            SCOPED_TRACE(std::string(program) + " < " + stdinFile.toStdString());
            QProcess p;
            p.setStandardInputFile(stdinFile);
            p.start(QString::fromLocal8Bit(program), {});
            ASSERT_TRUE(p.waitForFinished(20000));
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p.exitCode(), 2);
            const QString name = QFile::decodeName(program).section(u'/', -1);
            EXPECT_EQ(
                QString::fromLocal8Bit(p.readAllStandardError()),
                name + QStringLiteral(": no link to the transfer program: a service program runs "
                                      "only as a child of drovana_ta, which talks to it over its "
                                      "standard input and output; it is not started by hand.\n"));
            EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        }
    }
}
