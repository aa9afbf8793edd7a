// The transfer program's link to the main program: the values pushed, the program's number,
// the end, and the message when no main program is there.
#include "fo_DROVANA_TAMain.h"
#include "transfer_installation.h"

#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Registry.h"
#include "tu_rpcprogramcontrol.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

/** The form with the steps of its descendant counted instead of run. */
class TTestForm final : public TfoAbsCustomRPC
{
public:
    // The 1 handed to the base is the program number that RpcProcGetProgramId must return further
    // down.
    TTestForm() : TfoAbsCustomRPC(1)
    {
        // Starting values that differ from the ones pushed later (2 against 12, "SYS999" against
        // "Müller"), so a test can tell an accepted value from one left alone.
        SetMandant(2);
        SetBenutzer(QStringLiteral("SYS999"));
        // The handler only records what it is given. A test can so check that an end was asked for
        // exactly once and with quit set, while the test process itself keeps running.
        OnExitProgramm = [this](QWidget *, bool quit, int code) {
            ++Exits;
            ExitQuit = quit;
            ExitCode = code;
        };
    }
    int InitFinishedRuns = 0;
    int Exits = 0;
    bool ExitQuit = false;
    int ExitCode = -1;

    // Hands one call straight to HandleProgramCall, without a socket in between. The session
    // carries at most one parameter; with param left null it has none, which is how a call that
    // lacks its parameter is tested.
    bool Call(const QString &proc, const char *param = nullptr, const QVariant &value = {})
    {
        TRemoteProcedureCall_Session session(nullptr, 1);
        session.SetProcName(proc);
        // The type held by the QVariant picks the kind of parameter: 12 goes in as an integer, and
        // whatever is not an int is sent as its string form.
        if (param && value.typeId() == QMetaType::Int)
            session.AddParamInteger(QLatin1String(param), value.toInt());
        else if (param)
            session.AddParamString(QLatin1String(param), value.toString());
        return HandleProgramCall(GetLink(), proc, &session);
    }

protected:
    void InitFinished() override
    {
        // The base runs first, so the counter rises only after the inherited work has returned.
        TfoAbsCustomRPC::InitFinished();
        ++InitFinishedRuns;
    }
};

/** An empty folder for the attach socket: no main program can be found there. */
class TNoMainProgram
{
public:
    // The variable belongs to the whole process, so the object has to exist before a form starts
    // its link. The destructor removes it again for the tests that follow, while the folder still
    // exists.
    TNoMainProgram() { qputenv("DROVANA_RPC_DIR", m_dir.path().toLocal8Bit()); }
    ~TNoMainProgram() { qunsetenv("DROVANA_RPC_DIR"); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(TransferLink, TakesThePushedValuesAndKeepsAValueWithoutItsParameter)
{
    TTestForm form;
    EXPECT_EQ(form.GetMandant(), 2);
    EXPECT_EQ(form.GetBenutzer(), QStringLiteral("SYS999"));

    // Without its parameter the call is still answered with true; only the value stays as it was.
    EXPECT_TRUE(form.Call(QStringLiteral("SETMANDANT")));
    EXPECT_EQ(form.GetMandant(), 2) << "no parameter: the default stays";
    // The last row has an unknown name and a null param. It too must be answered with true, so the
    // return value does not tell whether a call was known.
    const struct
    {
        const char *proc;
        const char *param;
        QVariant value;
    } calls[] = {{RpcProcSetMandant, RpcParamMandant, 12},
                 {RpcProcSetBenutzer, RpcParamBenutzer, QStringLiteral("Müller")},
                 {RpcProcSetDatabaseName, RpcParamDatabaseName, QStringLiteral("/srv/HVABS.FDB")},
                 {RpcProcSetDatabaseType, RpcParamDatabaseType, 2},
                 {"UNKNOWNCALL", nullptr, {}}};
    for (const auto &c : calls)
        EXPECT_TRUE(form.Call(QLatin1String(c.proc), c.param, c.value)) << c.proc;
    // Read only after the whole table has run, so the checks also show that the unknown call
    // changed none of the four values.
    EXPECT_EQ(form.GetMandant(), 12);
    EXPECT_EQ(form.GetBenutzer(), QStringLiteral("Müller"));
    EXPECT_EQ(form.GetDatabaseName(), QStringLiteral("/srv/HVABS.FDB"));
    EXPECT_EQ(form.GetDatabaseType(), 2);

    // The program's number comes back in the call's result.
    TRemoteProcedureCall_Session session(nullptr, 2);
    session.SetProcName(QLatin1String(RpcProcGetProgramId));
    qint32 result = 0;
    // The handler writes the number through this pointer. The result starts at 0, so the 1 checked
    // below can only come from the call.
    session.AddParamInteger(QLatin1String(RpcResultParam), &result, true);
    EXPECT_TRUE(form.HandleProgramCall(form.GetLink(), session.GetProcName(), &session));
    EXPECT_EQ(result, 1);

    EXPECT_TRUE(form.Call(QLatin1String(RpcProcInitFinished)));
    EXPECT_TRUE(form.Call(QLatin1String(RpcProcInitFinished)));
    EXPECT_EQ(form.InitFinishedRuns, 2) << "a second INITFINISHED runs it again";
    // None of the calls so far may have asked for an end, so the count of 1 below belongs to
    // RpcProcStopProgram alone.
    EXPECT_EQ(form.Exits, 0);
    EXPECT_TRUE(form.Call(QLatin1String(RpcProcStopProgram)));
    EXPECT_EQ(form.Exits, 1);
    EXPECT_TRUE(form.ExitQuit);
}

TEST(TransferLink, AloneItSaysSoAndEnds)
{
    const TNoMainProgram noMain;
    TestKit::MessageAnswers answers;
    // A link whose partner is gone at once stands for a start without the main program.
    int fds[2];
    // With the other end closed at once, a read on fds[0] meets the end of the stream instead of
    // waiting for data.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ::close(fds[1]);
    {
        TTestForm form;
        // A socket pair works in both directions, so the same descriptor serves for reading and
        // for writing.
        form.GetLink()->SetHandles(fds[0], fds[0]);
        form.GetLink()->SetReadTimeout(2000);
        EXPECT_FALSE(form.Start());
        EXPECT_FALSE(form.IsLinkUp());
        EXPECT_EQ(form.Exits, 1);
        EXPECT_TRUE(form.ExitQuit);
        EXPECT_FALSE(form.isVisible());
    }
    // Must stop the test on failure, because first() below may not be called on an empty list.
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(
        answers.texts().first(),
        QStringLiteral("(252) DRO|VANA ist nicht aktiv. Bitte Programm von DRO|VANA aus starten"));
}

TEST(TransferLink, TheRealProgramAnswersItsNumberEndsOnStopAndSaysGoodbyeOnce)
{
    TRpcMainProgram main;
    int goodbyes = 0;
    QObject::connect(&main, &TRpcMainProgram::ProgramTerminating, [&] { ++goodbyes; });
    // The quotes keep a program path with blanks together as one argument.
    main.SetCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(DROVANA_TA_PATH)));
    main.SetReadTimeout(30000);
    ASSERT_TRUE(main.StartServer()) << qPrintable(main.GetLastErrorText());
    ASSERT_TRUE(main.Connect()) << "no hello from the program";

    // Both values are wrapped in QVariant so that the two tuples have the same type, which the
    // braced list of the loop requires.
    for (const auto &[proc, param, value] :
         {std::tuple{RpcProcSetMandant, RpcParamMandant, QVariant(7)},
          std::tuple{RpcProcSetBenutzer, RpcParamBenutzer, QVariant(QStringLiteral("dispo"))}}) {
        // Each call gets a new session, so the parameter of one call cannot turn up in the next.
        const auto session = main.NewSession();
        session->SetProcName(QLatin1String(proc));
        if (value.typeId() == QMetaType::Int)
            session->AddParamInteger(QLatin1String(param), value.toInt());
        else
            session->AddParamString(QLatin1String(param), value.toString());
        EXPECT_TRUE(main.CallProcedure(session.get())) << proc;
    }
    const auto session = main.NewSession();
    session->SetProcName(QLatin1String(RpcProcGetProgramId));
    qint32 id = 0;
    ASSERT_TRUE(main.CallIntFunction(session.get(), &id));
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(RpcCallSimple(main, QLatin1String(RpcProcActivateProgram)));
    EXPECT_TRUE(RpcCallSimple(main, QLatin1String(RpcProcStopProgram)));

    QElapsedTimer clock;
    clock.start();
    int code = -1;
    // Waits in short steps and handles events in between, so that signals can arrive while the
    // program is ending. After 20 seconds the loop gives up; code starts at -1, so the 0 expected
    // below has to come from the wait.
    while (!main.WaitForPartnerExit(50, &code) && clock.elapsed() < 20000)
        QCoreApplication::processEvents();
    // When the wait succeeds the loop body is skipped, so a goodbye still queued at that moment
    // needs this extra round.
    QCoreApplication::processEvents();
    EXPECT_EQ(code, 0) << "the program ended after STOPPROGRAM";
    EXPECT_EQ(goodbyes, 1);
}

namespace {

// Does for the real main form what TTestForm::Call does for the test form: one call, at most one
// parameter, no socket.
bool Push(TfoDROVANA_TAMain &form, const char *proc, const char *param = nullptr,
          const QVariant &value = {})
{
    TRemoteProcedureCall_Session session(nullptr, 1);
    session.SetProcName(QLatin1String(proc));
    if (param && value.typeId() == QMetaType::Int)
        session.AddParamInteger(QLatin1String(param), value.toInt());
    else if (param)
        session.AddParamString(QLatin1String(param), value.toString());
    return form.HandleProgramCall(form.GetLink(), session.GetProcName(), &session);
}

} // namespace

TEST_F(TransferInstallation, InitFinishedOpensTheDatabaseAsThePushedUserWithoutALogin)
{
    TestKit::MessageAnswers answers;
    TfoDM dm;
    TfoDROVANA_TAMain form(&dm, Folder());
    EXPECT_FALSE(form.DatenbankOffen()) << "nothing is opened before the main program is done";
    ASSERT_TRUE(Push(form, RpcProcSetMandant, RpcParamMandant, 1));
    ASSERT_TRUE(Push(form, RpcProcSetBenutzer, RpcParamBenutzer, QStringLiteral("dispo")));
    // Client and user alone must not open the database; only the INITFINISHED that follows may do
    // that.
    EXPECT_FALSE(form.DatenbankOffen());
    ASSERT_TRUE(Push(form, RpcProcInitFinished));

    EXPECT_TRUE(form.DatenbankOffen());
    EXPECT_TRUE(answers.texts().isEmpty())
        << "no login, no message: " << answers.texts().join(u'|').toStdString();
    // The data module gets the values as they were pushed, so the user stays "dispo" here although
    // the row found below is "DISPO".
    EXPECT_EQ(dm.LogbuchMandant, 1);
    EXPECT_EQ(dm.LogbuchBenutzer, QStringLiteral("dispo"));
    // The user's row comes from the installation's database, found by the upper-cased name.
    EXPECT_EQ(form.RecBenutzer.Benutzer, QStringLiteral("DISPO"));
    // 500 is the level the fixture wrote for this user, so the row was really read and not just
    // filled with the pushed name.
    EXPECT_EQ(form.RecBenutzer.Stufe, 500);
    EXPECT_NE(form.ACL, nullptr);
}

TEST_F(TransferInstallation, WithoutTheMainProgramFileNoDatabaseIsOpened)
{
    // Takes away the empty stub made by SetUp. Settings file and database stay in place, so the
    // missing program file is the only thing that can keep the database closed.
    QFile::remove(QDir(Folder()).filePath(QStringLiteral("drovana")));
    TestKit::MessageAnswers answers;
    TfoDM dm;
    TfoDROVANA_TAMain form(&dm, Folder());
    ASSERT_TRUE(Push(form, RpcProcSetBenutzer, RpcParamBenutzer, QStringLiteral("DISPO")));
    // The call itself succeeds; the refusal shows only in the state of the form.
    ASSERT_TRUE(Push(form, RpcProcInitFinished));
    EXPECT_FALSE(form.DatenbankOffen());
    EXPECT_TRUE(form.RecBenutzer.Benutzer.isEmpty());
}
