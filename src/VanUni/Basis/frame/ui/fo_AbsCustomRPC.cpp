#include "fo_AbsCustomRPC.h"

#include "tu_hcomplib_text.h"
#include "uplang.h"
#include "uplang_forms.h"

#include <QApplication>

#include <cstdio>

namespace {

/** The parameter a pushed value comes in, or nullptr for the calls that carry none. */
const char *PushedParameter(const QString &procName)
{
    static const struct
    {
        const char *proc;
        const char *param;
    } pushed[] = {{RpcProcSetMandant, RpcParamMandant},
                  {RpcProcSetBenutzer, RpcParamBenutzer},
                  {RpcProcSetDatabaseName, RpcParamDatabaseName},
                  {RpcProcSetDatabaseType, RpcParamDatabaseType},
                  {RpcProcSetLangCountry, RpcParamCountry},
                  {RpcProcSetLangPath, RpcParamPath}};
    for (const auto &p : pushed)
        if (procName == QLatin1String(p.proc))
            return p.param;
    return nullptr;
}

} // namespace

TSideProgramProcedureCall::TSideProgramProcedureCall(qint32 programId, QObject *parent)
    : TRpcSideProgram(programId, parent)
{
}

bool TSideProgramProcedureCall::ExecuteProcedure(const QString &procName,
                                                 TRemoteProcedureCall_Session *session)
{
    if (procName == QLatin1String(RpcProcNotifyProgramTerminate)) {
        ProgramTerminated();
        return true;
    }
    if (!OnCall)
        return false;
    if (!session)
        return OnCall(this, procName, session);
    // A value without its parameter changes nothing, and the call still ends normally.
    if (const char *param = PushedParameter(procName);
        param && !session->FindParam(QLatin1String(param)))
        return true;
    TRpcSideProgram::ExecuteProcedure(procName, session);
    return OnCall(this, procName, session);
}

TfoAbsCustomRPC::TfoAbsCustomRPC(qint32 programId, QWidget *parent)
    : TfoAbsCustom(parent), m_link(std::make_unique<TSideProgramProcedureCall>(programId)),
      m_programId(programId)
{
    m_link->OnCall = [this](TSideProgramProcedureCall *sender, const QString &procName,
                            TRemoteProcedureCall_Session *session) {
        return HandleProgramCall(sender, procName, session);
    };
}

TfoAbsCustomRPC::~TfoAbsCustomRPC()
{
    NotifyTerminate();
}

bool TfoAbsCustomRPC::Start()
{
    m_linkUp = m_link->ConnectOrAttach();
    if (m_linkUp)
        return true;
    // Also for a start from a scheduler or a shell, where nobody may see the window.
    const QByteArray name = QCoreApplication::applicationName().toLocal8Bit();
    std::fprintf(stderr,
                 "%s: DRO|VANA is not active: this program runs only linked to a running main "
                 "program of the same user; start it from the main program.\n",
                 name.isEmpty() ? "program" : name.constData());
    ShowUserMessage(
        TranslateText("(252) DRO|VANA ist nicht aktiv. Bitte Programm von DRO|VANA aus starten"),
        mtError, {mbOK});
    ExitProgramm(this, true, 252);
    return false;
}

void TfoAbsCustomRPC::NotifyTerminate()
{
    if (!m_linkUp || m_terminateSent || !m_link->IsConnected())
        return;
    m_terminateSent = true;
    // The main program may have ended already; the broken link is no error of this program.
    m_link->SetReadTimeout(5000);
    m_link->NotifyProgramTerminate();
}

bool TfoAbsCustomRPC::HandleProgramCall(TSideProgramProcedureCall *, const QString &procName,
                                        TRemoteProcedureCall_Session *session)
{
    const auto param = [session](const char *name) -> TRemoteProcedureCall_Params * {
        return session ? session->FindParam(QLatin1String(name)) : nullptr;
    };
    if (procName == QLatin1String(RpcProcGetProgramId)) {
        if (auto *result = param(RpcResultParam))
            result->SetInteger(m_programId);
    } else if (procName == QLatin1String(RpcProcSetMandant)) {
        if (auto *p = param(RpcParamMandant))
            SetMandant(p->AsInteger());
    } else if (procName == QLatin1String(RpcProcSetBenutzer)) {
        if (auto *p = param(RpcParamBenutzer))
            SetBenutzer(p->AsString());
    } else if (procName == QLatin1String(RpcProcSetDatabaseName)) {
        if (auto *p = param(RpcParamDatabaseName))
            SetDatabaseName(p->AsString());
    } else if (procName == QLatin1String(RpcProcSetDatabaseType)) {
        if (auto *p = param(RpcParamDatabaseType))
            SetDatabaseType(p->AsInteger());
    } else if (procName == QLatin1String(RpcProcSetLangCountry)) {
        if (auto *p = param(RpcParamCountry))
            SetLangCountry(p->AsString());
    } else if (procName == QLatin1String(RpcProcSetLangPath)) {
        if (auto *p = param(RpcParamPath))
            SetLangPath(p->AsString());
    } else if (procName == QLatin1String(RpcProcInitFinished)) {
        InitFinished();
    } else if (procName == QLatin1String(RpcProcStopProgram)) {
        ExitProgramm(this, true, 0);
    } else if (procName == QLatin1String(RpcProcActivateProgram)) {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    }
    return true;
}

void TfoAbsCustomRPC::SetLangCountry(const QString &country)
{
    m_langCountry = country;
    SetLanguageCode(country);
}

void TfoAbsCustomRPC::SetLangPath(const QString &path)
{
    m_langPath = path;
    SetLanguageDir(path);
}

void TfoAbsCustomRPC::InitFinished()
{
    TranslateForm(this);
}
