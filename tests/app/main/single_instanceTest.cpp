#include "single_instance.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QString Programm()
{
    return TestSupport::BinaryPath(QStringLiteral("src/app/main/drovana"));
}

/** An installation folder with a settings file whose database does not exist yet. */
class Installation
{
public:
    Installation()
    {
        Ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(Ini);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n")
                    .arg(m_dir.path())
                    .toUtf8());
    }
    QString Ini;

private:
    QTemporaryDir m_dir;
};

/** Starts the program on the offscreen platform with the installation's settings file. */
void Starte(QProcess &p, const Installation &inst, const QStringList &mehr = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Programm(), QStringList{QStringLiteral("/INI=") + inst.Ini} + mehr);
    ASSERT_TRUE(p.waitForStarted(10000));
}

/** Waits until the output holds the text (the first instance has reached that step). */
bool WarteAuf(QProcess &p, const QByteArray &text, int ms)
{
    QByteArray alles;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        p.waitForReadyRead(100);
        alles += p.readAll();
        if (alles.contains(text))
            return true;
    }
    return false;
}

} // namespace

TEST(TSingleInstance, OneHolderPerKey)
{
    QTemporaryDir dir;
    TSingleInstance a(QStringLiteral("DRO|VANA"), dir.filePath(QStringLiteral("a.ini")));
    TSingleInstance b(QStringLiteral("DRO|VANA"), dir.filePath(QStringLiteral("a.ini")));
    TSingleInstance c(QStringLiteral("DRO|VANA"), dir.filePath(QStringLiteral("c.ini")));
    EXPECT_TRUE(a.Erwerben());
    EXPECT_FALSE(b.Erwerben());
    EXPECT_TRUE(c.Erwerben());
    a.Freigeben();
    EXPECT_TRUE(b.Erwerben());
}

TEST(TSingleInstance, ASecondProgramEndsWithCodeFour)
{
    const Installation inst;
    QProcess erste;
    Starte(erste, inst);
    // The first instance waits in the database selection of its new database.
    ASSERT_TRUE(WarteAuf(erste, "DatenbankPfadOK = -2", 20000));

    QProcess zweite;
    Starte(zweite, inst);
    ASSERT_TRUE(zweite.waitForFinished(20000));
    EXPECT_EQ(zweite.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zweite.exitCode(), 4);
    EXPECT_TRUE(zweite.readAll().contains("The program is already running"));
    EXPECT_EQ(erste.state(), QProcess::Running);

    // "/CloseAll": the dialog of the first instance is closed, so it ends (its database check
    // fails: code 3), and the second ends after it with 4.
    QProcess dritte;
    Starte(dritte, inst, {QStringLiteral("/closeall")});
    ASSERT_TRUE(erste.waitForFinished(30000));
    EXPECT_EQ(erste.exitCode(), 3);
    ASSERT_TRUE(dritte.waitForFinished(30000));
    EXPECT_EQ(dritte.exitCode(), 4);
}
