// Two starts of drovana_fs by one user: the second one ends at once, and the running one is
// asked over its socket to bring its window to the front.

#include "FSFensterFixture.h"
#include "TestSupport.h"
#include "fs_program.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>

namespace {

class SecondStart : public FSFensterTest
{
protected:
    void SetUp() override
    {
        FSFensterTest::SetUp();
        DM->CloseDatabase();
        ASSERT_TRUE(m_user.isValid());
        QFile::setPermissions(m_user.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override
    {
        for (QProcess *p : {&m_erster, &m_zweiter})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        FSFensterTest::TearDown();
    }

    void Starte(QProcess &p)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_user.path());
        env.insert(QStringLiteral("HOME"), m_user.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(TestSupport::BinaryPath(QStringLiteral("src/app/main/drovana_fs")),
                {QStringLiteral("/INI=") + Ini});
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    /** Waits up to 30 s until the output of the process holds the text. */
    static bool Ausgabe(QProcess &p, QByteArray &gelesen, const QByteArray &text)
    {
        QElapsedTimer t;
        t.start();
        while (!gelesen.contains(text) && t.elapsed() < 30000) {
            p.waitForReadyRead(200);
            gelesen += p.readAll();
            if (p.state() == QProcess::NotRunning)
                break;
        }
        return gelesen.contains(text);
    }

    QProcess m_erster;
    QProcess m_zweiter;

private:
    QTemporaryDir m_user;
};

TEST_F(SecondStart, TheSecondStartEndsAndBringsTheRunningWindowToTheFront)
{
    QByteArray erster, zweiter;
    Starte(m_erster);
    // The first start waits in its login window, listening for later starts.
    ASSERT_TRUE(Ausgabe(m_erster, erster, "CheckDatenbank")) << erster.toStdString();
    QTest::qWait(500);
    Starte(m_zweiter);
    EXPECT_TRUE(Ausgabe(m_erster, erster, "bringToFront"))
        << erster.toStdString() << "\n--- second:\n"
        << (m_zweiter.waitForReadyRead(2000), zweiter += m_zweiter.readAll()).toStdString();
    // The second start shows its notice and never reaches the database.
    QTest::qWait(300);
    zweiter += m_zweiter.readAll();
    EXPECT_EQ(m_zweiter.state(), QProcess::Running);
    EXPECT_FALSE(zweiter.contains("CheckDatenbank")) << zweiter.toStdString();
}

// The second start's notice is a message box captioned "Hinweis" with the text and one OK.
TEST(SecondStartNotice, IsCaptionedHinweisWithItsOkButton)
{
    const std::unique_ptr<QDialog> hinweis = SchonAktivHinweis();
    ASSERT_TRUE(hinweis);
    EXPECT_EQ(hinweis->windowTitle(), QStringLiteral("Hinweis"));
    QStringList texte;
    for (const QLabel *l : hinweis->findChildren<QLabel *>())
        texte << l->text();
    EXPECT_TRUE(texte.contains(QStringLiteral("Programm ist schon aktiv!")))
        << texte.join('|').toStdString();
    const QList<QPushButton *> knoepfe = hinweis->findChildren<QPushButton *>();
    ASSERT_EQ(knoepfe.size(), 1);
    EXPECT_EQ(knoepfe[0]->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
}

} // namespace
