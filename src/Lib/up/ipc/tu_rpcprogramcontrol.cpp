#include "tu_rpcprogramcontrol.h"

#include <QDir>

namespace {

bool CallWithInteger(TRemoteProcedureCall &rpc, const char *procName, const char *paramName,
                     qint32 value)
{
    const auto session = rpc.NewSession();
    session->SetProcName(QLatin1String(procName));
    session->AddParamInteger(QLatin1String(paramName), value);
    return rpc.CallProcedure(session.get());
}

bool CallWithString(TRemoteProcedureCall &rpc, const char *procName, const char *paramName,
                    const QString &value)
{
    const auto session = rpc.NewSession();
    session->SetProcName(QLatin1String(procName));
    session->AddParamString(QLatin1String(paramName), value);
    return rpc.CallProcedure(session.get());
}

/** The values both start-up sequences push; the database kind only to a started program. */
bool PushValues(TRemoteProcedureCall &rpc, const TRpcStartValues &values, bool withDatabaseType)
{
    if (!CallWithInteger(rpc, RpcProcSetMandant, RpcParamMandant, values.Mandant) ||
        !CallWithString(rpc, RpcProcSetBenutzer, RpcParamBenutzer, values.Benutzer) ||
        !CallWithString(rpc, RpcProcSetDatabaseName, RpcParamDatabaseName, values.DatabaseName))
        return false;
    if (withDatabaseType &&
        !CallWithInteger(rpc, RpcProcSetDatabaseType, RpcParamDatabaseType, values.DatabaseType))
        return false;
    if (!values.LangCountry.isEmpty()) {
        if (!CallWithString(rpc, RpcProcSetLangCountry, RpcParamCountry, values.LangCountry) ||
            !CallWithString(rpc, RpcProcSetLangPath, RpcParamPath, values.LangPath))
            return false;
    }
    return true;
}

} // namespace

QString RpcLanguagePath(const QString &programFolder, const QString &country)
{
    return QDir(programFolder).filePath(QStringLiteral("lng/") + country);
}

bool RpcCallSimple(TRemoteProcedureCall &rpc, const QString &procName)
{
    const auto session = rpc.NewSession();
    session->SetProcName(procName);
    return rpc.CallProcedure(session.get());
}

bool RpcPushStartValues(TRemoteProcedureCall &rpc, const TRpcStartValues &values)
{
    return PushValues(rpc, values, true) && RpcCallSimple(rpc, QLatin1String(RpcProcInitFinished));
}

TRpcAttachOutcome RpcPushAttachValues(TRemoteProcedureCall &rpc, const TRpcStartValues &values,
                                      const std::function<bool(qint32)> &isRunning,
                                      qint32 *programId)
{
    if (!PushValues(rpc, values, false))
        return TRpcAttachOutcome::Failed;
    qint32 id = 0;
    const auto session = rpc.NewSession();
    session->SetProcName(QLatin1String(RpcProcGetProgramId));
    if (!rpc.CallIntFunction(session.get(), &id))
        return TRpcAttachOutcome::Failed;
    if (programId)
        *programId = id;
    if (isRunning && isRunning(id)) {
        return RpcCallSimple(rpc, QLatin1String(RpcProcStopProgram)) ? TRpcAttachOutcome::Stopped
                                                                     : TRpcAttachOutcome::Failed;
    }
    return RpcCallSimple(rpc, QLatin1String(RpcProcInitFinished)) ? TRpcAttachOutcome::Initialised
                                                                  : TRpcAttachOutcome::Failed;
}

// ---------------------------------------------------------------------------------------------

TRpcSideProgram::TRpcSideProgram(qint32 programId, QObject *parent)
    : TRemoteProcedureCall(parent), m_programId(programId)
{
    SetRole(RpcRoleChild);
}

bool TRpcSideProgram::ConnectOrAttach()
{
    return Connect() || AttachToRunning();
}

bool TRpcSideProgram::NotifyProgramTerminate()
{
    return RpcCallSimple(*this, QLatin1String(RpcProcNotifyProgramTerminate));
}

bool TRpcSideProgram::ExecuteProcedure(const QString &procName,
                                       TRemoteProcedureCall_Session *session)
{
    if (!session)
        return ServeProcedure(procName, session);
    if (procName == QLatin1String(RpcProcSetMandant)) {
        m_values.Mandant = session->ParamByName(QLatin1String(RpcParamMandant)).AsInteger();
    } else if (procName == QLatin1String(RpcProcSetBenutzer)) {
        m_values.Benutzer = session->ParamByName(QLatin1String(RpcParamBenutzer)).AsString();
    } else if (procName == QLatin1String(RpcProcSetDatabaseName)) {
        m_values.DatabaseName =
            session->ParamByName(QLatin1String(RpcParamDatabaseName)).AsString();
    } else if (procName == QLatin1String(RpcProcSetDatabaseType)) {
        m_values.DatabaseType =
            session->ParamByName(QLatin1String(RpcParamDatabaseType)).AsInteger();
    } else if (procName == QLatin1String(RpcProcSetLangCountry)) {
        m_values.LangCountry = session->ParamByName(QLatin1String(RpcParamCountry)).AsString();
    } else if (procName == QLatin1String(RpcProcSetLangPath)) {
        m_values.LangPath = session->ParamByName(QLatin1String(RpcParamPath)).AsString();
    } else if (procName == QLatin1String(RpcProcGetProgramId)) {
        session->ParamByName(QLatin1String(RpcResultParam)).SetInteger(m_programId);
    } else if (procName == QLatin1String(RpcProcInitFinished)) {
        m_initFinished = true;
        Q_EMIT InitFinished();
    } else if (procName == QLatin1String(RpcProcActivateProgram)) {
        Q_EMIT ActivateProgram();
    } else if (procName == QLatin1String(RpcProcStopProgram)) {
        Q_EMIT StopProgram();
    } else {
        return ServeProcedure(procName, session);
    }
    return true;
}

bool TRpcSideProgram::ServeProcedure(const QString &, TRemoteProcedureCall_Session *)
{
    return false;
}

// ---------------------------------------------------------------------------------------------

TRpcMainProgram::TRpcMainProgram(QObject *parent) : TRemoteProcedureCall(parent)
{
    SetRole(RpcRoleParent);
}

bool TRpcMainProgram::ExecuteProcedure(const QString &procName,
                                       TRemoteProcedureCall_Session *session)
{
    if (procName == QLatin1String(RpcProcRemoteRequestOccured)) {
        qint32 programId = 0;
        const TRpcAttachOutcome outcome =
            RpcPushAttachValues(*this, m_values, m_isRunning, &programId);
        Q_EMIT AttachHandled(outcome, programId);
        return outcome != TRpcAttachOutcome::Failed;
    }
    if (procName == QLatin1String(RpcProcNotifyProgramTerminate)) {
        Q_EMIT ProgramTerminating();
        return true;
    }
    return ServeProcedure(procName, session);
}

bool TRpcMainProgram::ServeProcedure(const QString &, TRemoteProcedureCall_Session *)
{
    return false;
}
