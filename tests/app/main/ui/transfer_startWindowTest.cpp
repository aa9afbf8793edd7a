// The menu entry "&Terminal-Datentransfer" of the main window starts the real terminal data
// transfer program from the installation folder and links it.
#include "MainWindowFixture.h"
#include "program_links.h"
#include "window_test_kit.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

TEST_F(MainWindowTest, TerminalTransferEntryStartsTheRealTransferProgram)
{
    // The program file in the installation folder beside the settings file and the database.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DROVANA_TA_PATH), Pfad(QStringLiteral("drovana_ta"))));
    QFile stub(Pfad(QStringLiteral("drovana")));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.close();
    qputenv("DROVANA_RPC_DIR", Ordner().toLocal8Bit());
    // The suite's own configuration folder comes back afterwards: without it the tests after
    // this one would write into the user's.
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qunsetenv("DROVANA_RPC_DIR");
        qputenv("XDG_CONFIG_HOME", configHome);
    });
    qputenv("XDG_CONFIG_HOME", Pfad(QStringLiteral("config")).toLocal8Bit());

    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    ASSERT_NE(w.Links(), nullptr);
    w.Links()->ProgrammVerzeichnis = Ordner();
    QAction *eintrag = w.Aktion(QStringLiteral("mmTerminalDatentransfer"));
    ASSERT_TRUE(eintrag->isEnabled());
    w.Ausloesen(eintrag);
    TProgramListItem *link = w.Links()->FindLinkedProgram(1);
    ASSERT_NE(link, nullptr) << "the program was started and linked";
    EXPECT_TRUE(link->IsConnected());

    // The program answers over the link: its number, and a second click only brings it forward.
    const auto session = link->NewSession();
    session->SetProcName(QLatin1String(RpcProcGetProgramId));
    qint32 id = 0;
    ASSERT_TRUE(link->CallIntFunction(session.get(), &id));
    EXPECT_EQ(id, 1);
    w.Ausloesen(eintrag);
    EXPECT_EQ(w.Links()->FindLinkedProgram(1), link) << "no second program";

    // Stopped, it says goodbye and the main program drops the link.
    EXPECT_TRUE(RpcCallSimple(*link, QLatin1String(RpcProcStopProgram)));
    QElapsedTimer uhr;
    uhr.start();
    while (w.Links()->IsProgramLinked(1) && uhr.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(w.Links()->IsProgramLinked(1));
}
