// A side program for the link tests of the main program. It writes every procedure the main
// program calls, one per line, into the file named by DROVANA_LINKSTUB_LOG, and answers
// "GETPROGRAMID" with DROVANA_LINKSTUB_ID (default 1). With "--attach" it attaches to the
// running main program as a copy started by hand.
//
// Exit codes: 0 after ENDSERVER, 2 when it could not connect, 3 when the link closed without
// ENDSERVER, 4 after STOPPROGRAM, 5 after 20 seconds without an end, 6 after ending by itself.
#include "tu_rpcprogramcontrol.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace {

class TStub final : public TRpcSideProgram
{
public:
    explicit TStub(qint32 id) : TRpcSideProgram(id) {}

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override
    {
        QFile log(QString::fromLocal8Bit(qgetenv("DROVANA_LINKSTUB_LOG")));
        if (log.open(QIODevice::Append)) {
            QString zeile = procName;
            if (session && procName == QLatin1String(RpcProcSetBenutzer))
                zeile += QLatin1Char(' ') +
                         session->ParamByName(QLatin1String(RpcParamBenutzer)).AsString();
            log.write(zeile.toUtf8() + '\n');
        }
        return TRpcSideProgram::ExecuteProcedure(procName, session);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool ok = false;
    const int id = qEnvironmentVariableIntValue("DROVANA_LINKSTUB_ID", &ok);
    TStub stub(ok ? id : 1);
    const bool attach = app.arguments().contains(QStringLiteral("--attach"));
    if (!(attach ? stub.AttachToRunning() : stub.Connect()))
        return 2;
    int code = 0;
    QObject::connect(&stub, &TRpcSideProgram::StopProgram, &app, [&] {
        code = 4;
        QTimer::singleShot(0, &app, [&] { app.exit(4); });
    });
    QObject::connect(&stub, &TRemoteProcedureCall::LinkClosed, &app, [&] {
        if (!stub.IsEnded() && code == 0)
            app.exit(3);
    });
    // With DROVANA_LINKSTUB_BYE the program ends by itself once it is set up, telling the main
    // program first.
    if (qEnvironmentVariableIsSet("DROVANA_LINKSTUB_BYE"))
        QObject::connect(&stub, &TRpcSideProgram::InitFinished, &app, [&] {
            QTimer::singleShot(0, &app, [&] {
                stub.NotifyProgramTerminate();
                app.exit(6);
            });
        });
    QTimer::singleShot(20000, &app, [&] { app.exit(5); });
    const int rc = app.exec();
    return code ? code : rc;
}
