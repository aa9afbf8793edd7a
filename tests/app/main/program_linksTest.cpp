/*
 * Runs ProgramLinks against a real second process, a stub that stands in for the transfer program
 * and writes each command it receives to a log file. LinkTest gives every test its own folder with
 * the stub, the socket folder and the log, and passes the paths to the child through environment
 * variables. A program is either started by ProgramLinks or started by hand with --attach, in
 * which case it reports to the listener. Both sides of a link depend on this thread's event loop,
 * so waiting code has to keep processing events.
 */
#include "program_links.h"

#include "TestSupport.h"
#include "message_answers.h"
#include "tu_hcomplib_text.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The stub is built next to the tests; it is linked under another name or started directly from
// this path.
QString Stub()
{
    return TestSupport::BinaryPath(QStringLiteral("tests/app/main/linkstub/linkstub"));
}

/** A program folder with the stub as the transfer program, a log and a socket folder. */
class LinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ProgramLinks looks for the program in ProgrammVerzeichnis under this name, so the link
        // makes it start the stub.
        ASSERT_TRUE(QFile::link(Stub(), m_dir.filePath(QStringLiteral("drovana_ta"))));
        QDir().mkpath(RpcDir());
        // Limits the socket folder to its owner; mkpath alone would leave the access to the umask.
        QFile::setPermissions(RpcDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Child processes copy the environment when they start, so these variables have to be set
        // before a test starts any program.
        qputenv("DROVANA_RPC_DIR", RpcDir().toLocal8Bit());
        qputenv("DROVANA_LINKSTUB_LOG", Log().toLocal8Bit());
        qunsetenv("DROVANA_LINKSTUB_ID");
        m_links.ProgrammVerzeichnis = m_dir.path();
        // Supplies the values a linked program is told after connecting. The user name comes back
        // in the log as \"SETBENUTZER ADMIN\".
        m_links.StartValues = [] {
            TRpcStartValues v;
            v.Mandant = 1;
            v.Benutzer = QStringLiteral("ADMIN");
            v.DatabaseName = QStringLiteral("/srv/drovana/drovana.sqlite");
            v.DatabaseType = 1;
            return v;
        };
        // Answers each message with OK and records its text, so no test stops at a dialog.
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrOk);
    }
    void TearDown() override
    {
        // The links are ended first, while the socket folder and the variables still exist. The
        // environment is shared by the whole test process, so it is cleared for the next test.
        m_links.FreeLinkedPrograms();
        m_answers.reset();
        SetUnattendedMode(true);
        qunsetenv("DROVANA_RPC_DIR");
        qunsetenv("DROVANA_LINKSTUB_LOG");
        qunsetenv("DROVANA_LINKSTUB_ID");
    }

    QString RpcDir() const { return m_dir.filePath(QStringLiteral("rpc")); }
    QString Log(const QString &name = QStringLiteral("log")) const { return m_dir.filePath(name); }
    // Returns one entry per logged command. A log that was never created gives an empty list,
    // which then fails the comparison instead of the test crashing.
    QStringList Zeilen(const QString &name = QStringLiteral("log")) const
    {
        QFile f(Log(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    /** Starts a copy of the program by hand and serves the main program's events until it ends. */
    int VonHand(const QString &log, int id = 1)
    {
        // The variables go into a copy for this process alone, so a program started by
        // ProgramLinks keeps the common log and has no number set.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DROVANA_LINKSTUB_LOG"), Log(log));
        env.insert(QStringLiteral("DROVANA_LINKSTUB_ID"), QString::number(id));
        p.setProcessEnvironment(env);
        p.start(Stub(), {QStringLiteral("--attach")});
        // The result -1 means not started and -2 means still running at the deadline. Neither
        // equals an exit code that the tests expect.
        if (!p.waitForStarted(10000))
            return -1;
        const QDeadlineTimer frist(20000);
        // The stub waits for answers that this thread has to give. A plain waitForFinished would
        // block both sides, so short waits alternate with event processing.
        while (p.state() != QProcess::NotRunning && !frist.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p.waitForFinished(10);
        }
        // One more round handles what arrived as the process ended, before the caller counts the
        // links.
        QCoreApplication::processEvents();
        return p.state() == QProcess::NotRunning ? p.exitCode() : -2;
    }

    // Members are destroyed in reverse order, so m_links goes before the folder that holds its
    // program and sockets.
    QTemporaryDir m_dir;
    ProgramLinks m_links;
    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

// Counts entries instead of asking whether one exists, so that a program linked twice would show
// up.
int Gebunden(const ProgramLinks &links, int id)
{
    int n = 0;
    for (const auto &item : links.Items())
        n += item->ProgramID == id ? 1 : 0;
    return n;
}

} // namespace

TEST_F(LinkTest, TheTransferProgramStartsOnceAndIsThenActivated)
{
    TProgramListItem *erster = m_links.StartLinkedProgram(1);
    ASSERT_NE(erster, nullptr);
    // The second call must return the same item and start nothing; it only sends ACTIVATEPROGRAM,
    // the last line of the log below.
    TProgramListItem *zweiter = m_links.StartLinkedProgram(1);
    EXPECT_EQ(zweiter, erster);
    EXPECT_EQ(Gebunden(m_links, 1), 1);
    // The order matters: the start values come first and INITFINISHED closes them. GETPROGRAMID is
    // absent because the main program started this process itself and knows its number.
    EXPECT_EQ(Zeilen(),
              QStringList({QStringLiteral("SETMANDANT"), QStringLiteral("SETBENUTZER ADMIN"),
                           QStringLiteral("SETDATABASENAME"), QStringLiteral("SETDATABASETYPE"),
                           QStringLiteral("INITFINISHED"), QStringLiteral("ACTIVATEPROGRAM")}));
    EXPECT_TRUE(m_links.AnyLinkedProgram());

    // Closing the main program is refused while it runs, and the program comes forward.
    EXPECT_FALSE(m_links.DarfSchliessen());
    EXPECT_EQ(m_answers->texts(),
              QStringList({QStringLiteral("(265) Programme noch aktiv. Bitte zuvor beenden!")}));
    EXPECT_EQ(Zeilen().last(), QStringLiteral("ACTIVATEPROGRAM"));
    // One activation comes from the second StartLinkedProgram and one from the refused closing.
    EXPECT_EQ(Zeilen().count(QStringLiteral("ACTIVATEPROGRAM")), 2);

    EXPECT_EQ(m_links.StartLinkedProgram(5), nullptr) << "numbers without a program give none";
}

TEST_F(LinkTest, CopiesStartedByHandAreToldWhatTheyMayKnow)
{
    // Exit code 4 marks a copy that was turned away and 0 one that was accepted. A refused copy
    // sees just the question for its number and the stop command, without any tenant, user or
    // database name.
    const struct
    {
        const char *why;
        bool laeuftSchon;
        int id;
        int exitCode;
        QStringList zeilen;
        int gebunden;
    } cases[] = {
        {"second copy of a running program",
         true,
         1,
         4,
         {QStringLiteral("GETPROGRAMID"), QStringLiteral("STOPPROGRAM")},
         1},
        {"a number the suite does not know",
         false,
         17,
         4,
         {QStringLiteral("GETPROGRAMID"), QStringLiteral("STOPPROGRAM")},
         0},
        {"the transfer program, not running yet",
         false,
         1,
         0,
         {QStringLiteral("GETPROGRAMID"), QStringLiteral("SETMANDANT"),
          QStringLiteral("SETBENUTZER ADMIN"), QStringLiteral("SETDATABASENAME"),
          QStringLiteral("INITFINISHED")},
         1},
    };
    int nr = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Ends the link left by the previous row; otherwise the program would still count as
        // running in rows that expect it not to.
        m_links.FreeLinkedPrograms();
        if (c.laeuftSchon)
            ASSERT_NE(m_links.StartLinkedProgram(1), nullptr);
        m_links.StartListener();
        // Each row logs to its own file (hand1, hand2, hand3), so lines of an earlier copy cannot
        // mix in.
        const QString log = QStringLiteral("hand%1").arg(++nr);
        // VonHand waits for the process to end, which an accepted program does not do by itself;
        // it would run into the deadline and return -2.
        if (c.exitCode == 0) {
            // A program that was taken in runs until the main program ends the link.
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DROVANA_LINKSTUB_LOG"), Log(log));
            env.insert(QStringLiteral("DROVANA_LINKSTUB_ID"), QString::number(c.id));
            p.setProcessEnvironment(env);
            p.start(Stub(), {QStringLiteral("--attach")});
            ASSERT_TRUE(p.waitForStarted(10000));
            const QDeadlineTimer frist(20000);
            // The link is made inside processEvents, so the loop has to run until the program has
            // named itself or the deadline passes.
            while (!m_links.IsProgramLinked(1) && !frist.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_TRUE(m_links.IsProgramLinked(1));
            // Ending the link is what lets the stub exit with 0; the wait that follows would
            // otherwise time out.
            m_links.FreeLinkedPrograms();
            ASSERT_TRUE(p.waitForFinished(10000));
            EXPECT_EQ(p.exitCode(), 0);
            EXPECT_EQ(Zeilen(log), c.zeilen);
        } else {
            EXPECT_EQ(VonHand(log, c.id), c.exitCode);
            EXPECT_EQ(Zeilen(log), c.zeilen) << "nothing is told before the program named itself";
            EXPECT_EQ(Gebunden(m_links, 1), c.gebunden);
            // For number 17 this checks that the unknown program was not entered under its own
            // number either.
            EXPECT_EQ(Gebunden(m_links, c.id), c.id == 1 ? c.gebunden : 0);
        }
    }
}

TEST_F(LinkTest, AProgramThatCannotStartGivesMessage256)
{
    // Removes the link to the stub, so the start fails because the file is missing. That is the
    // system's error 2 in the message; the text after it may vary, hence startsWith.
    QFile::remove(m_dir.filePath(QStringLiteral("drovana_ta")));
    EXPECT_EQ(m_links.StartLinkedProgram(1), nullptr);
    ASSERT_EQ(m_answers->texts().size(), 1);
    EXPECT_TRUE(m_answers->texts()[0].startsWith(
        QStringLiteral("(256) Programm 'drovana_ta' kann nicht gestartet werden! Grund: (2)")))
        << m_answers->texts()[0].toStdString();
    EXPECT_FALSE(m_links.AnyLinkedProgram());
    // A failed start must not leave an entry behind, or closing the main program would be refused
    // later.
    EXPECT_TRUE(m_links.Items().empty());
}

TEST_F(LinkTest, AProgramThatEndsIsRemovedAndClosingIsAllowedAgain)
{
    // Makes the stub end its link by itself. It has to be set before the start, because the child
    // copies the environment at that moment.
    qputenv("DROVANA_LINKSTUB_BYE", "1");
    ASSERT_NE(m_links.StartLinkedProgram(1), nullptr);
    const QDeadlineTimer frist(20000);
    // The end of the program is noticed through events, so the entry disappears only while they
    // are processed.
    while (m_links.AnyLinkedProgram() && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    qunsetenv("DROVANA_LINKSTUB_BYE");
    EXPECT_FALSE(m_links.AnyLinkedProgram());
    EXPECT_TRUE(m_links.DarfSchliessen());
    EXPECT_TRUE(m_answers->texts().isEmpty());
}
