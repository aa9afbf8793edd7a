/*
 * Drives the start-up and steering calls between a main program and its side programs. One pair of
 * functions pushes the start values with calls made one after another, for a program just started
 * or one that attached. The side program's endpoint stores the values as they arrive and raises
 * signals for steering calls. The main program's endpoint does the attach push as a chain of
 * asynchronous calls: each answer triggers the next step, and a timer limits the whole chain. In
 * both ways of pushing, the end-of-initialisation call comes last, since it tells the receiver
 * that its values are complete.
 */
#include "tu_rpcprogramcontrol.h"

#include <QDir>
#include <QTimer>

#include <deque>
#include <optional>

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
    // Evaluation stops at the first failed call, and nothing is taken back: values already
    // accepted stay with the partner. The caller must therefore not send INITFINISHED after a
    // false result.
    if (!CallWithInteger(rpc, RpcProcSetMandant, RpcParamMandant, values.Mandant) ||
        !CallWithString(rpc, RpcProcSetBenutzer, RpcParamBenutzer, values.Benutzer) ||
        !CallWithString(rpc, RpcProcSetDatabaseName, RpcParamDatabaseName, values.DatabaseName))
        return false;
    if (withDatabaseType &&
        !CallWithInteger(rpc, RpcProcSetDatabaseType, RpcParamDatabaseType, values.DatabaseType))
        return false;
    // Country and path go together or not at all; an empty country also suppresses a path that is
    // set.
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
    // Program folder /opt/suite and country de give /opt/suite/lng/de. The folder is not checked
    // for existence.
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
    // INITFINISHED is sent only when all values were accepted, so the receiver never takes a
    // partial set as complete.
    return PushValues(rpc, values, true) && RpcCallSimple(rpc, QLatin1String(RpcProcInitFinished));
}

TRpcAttachOutcome RpcPushAttachValues(TRemoteProcedureCall &rpc, const TRpcStartValues &values,
                                      const std::function<bool(qint32)> &isRunning,
                                      qint32 *programId)
{
    qint32 id = 0;
    const auto session = rpc.NewSession();
    session->SetProcName(QLatin1String(RpcProcGetProgramId));
    if (!rpc.CallIntFunction(session.get(), &id))
        return TRpcAttachOutcome::Failed;
    // Handed out before the decision, so the caller learns the number even if the program is
    // stopped or a later call fails. If GETPROGRAMID itself fails, the caller's variable stays
    // untouched.
    if (programId)
        *programId = id;
    // Without a check function no program counts as running, and the values are pushed.
    if (isRunning && isRunning(id)) {
        return RpcCallSimple(rpc, QLatin1String(RpcProcStopProgram)) ? TRpcAttachOutcome::Stopped
                                                                     : TRpcAttachOutcome::Failed;
    }
    if (!PushValues(rpc, values, false))
        return TRpcAttachOutcome::Failed;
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
    // Attaching is tried only when Connect fails.
    return Connect() || AttachToRunning();
}

bool TRpcSideProgram::NotifyProgramTerminate()
{
    return RpcCallSimple(*this, QLatin1String(RpcProcNotifyProgramTerminate));
}

// Built-in names are compared first, and exactly, in upper case. ServeProcedure sees only what is
// left, so a derived class can't replace a built-in call through it.
bool TRpcSideProgram::ExecuteProcedure(const QString &procName,
                                       TRemoteProcedureCall_Session *session)
{
    // Without a session there are no parameters to read, so even built-in names go to
    // ServeProcedure, whose overrides must therefore cope with a null session.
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
        // The answer travels back in the result parameter, which the caller has to send along as a
        // var parameter.
        session->ParamByName(QLatin1String(RpcResultParam)).SetInteger(m_programId);
    } else if (procName == QLatin1String(RpcProcInitFinished)) {
        // Set before the signal, so that a slot asking IsInitFinished already gets true.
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

/** The start-up push to a program that attached, one call at a time. */
struct TRpcMainProgram::TAttachPush
{
    /** A call still to make: its procedure and the one parameter it carries, if any. */
    struct TStep
    {
        // Points to one of the constant names, which live as long as the program; the step doesn't
        // own it.
        const char *ProcName = nullptr;
        const char *ParamName = nullptr;
        // When set, the parameter goes out as an integer and Text is ignored; when empty, Text is
        // sent as a string.
        std::optional<qint32> Integer;
        QString Text;
    };
    std::deque<TStep> Steps;
    bool AskedProgramId = false;
    // Set once Steps has been filled. It tells an empty queue that is still to be filled from one
    // that has been worked off.
    bool Finishing = false;
    // The GETPROGRAMID call holds the address of this field for its answer, so the push must stay
    // where it is in memory while that call is open.
    qint32 ProgramId = 0;
    TRpcAttachOutcome Outcome = TRpcAttachOutcome::Initialised;
    // Kept here because the asynchronous call is still using the session after PushNext has
    // returned.
    std::unique_ptr<TRemoteProcedureCall_Session> Session;
    quint64 Generation = 0;
};

TRpcMainProgram::TRpcMainProgram(QObject *parent) : TRemoteProcedureCall(parent)
{
    SetRole(RpcRoleParent);
}

// Defined here because the unique_ptr can delete TAttachPush only where that type is complete.
TRpcMainProgram::~TRpcMainProgram() = default;

void TRpcMainProgram::StartAttachPush()
{
    // A second attach request during a push is ignored; the running push and its timer go on
    // unchanged.
    if (m_push)
        return;
    m_push = std::make_unique<TAttachPush>();
    // Tells pushes apart for the timers, which are not cancelled. If push 1 has finished and push
    // 2 is running when the first timer fires, it finds 2 instead of 1 and leaves push 2 alone.
    const quint64 generation = ++m_pushGeneration;
    m_push->Generation = generation;
    // One timer covers the whole push, not each call. With this object as context it doesn't fire
    // after the object is destroyed.
    QTimer::singleShot(m_startupTimeoutMs, this, [this, generation] {
        if (!m_push || m_push->Generation != generation)
            return; // that push has finished
        DropPartner(QStringLiteral("the program that attached did not take its start-up values "
                                   "within %1 ms")
                        .arg(m_startupTimeoutMs));
        // If dropping the partner has already ended the push through the open call's callback,
        // this does nothing, so the outcome is reported once.
        FinishAttachPush(TRpcAttachOutcome::Failed);
    });
    PushNext();
}

// Makes one call per pass and is entered again from its callback. The first pass asks for the
// program number, the second fills the queue and sends its first step, and a pass that finds the
// queue empty reports the outcome. With a language set this makes seven calls, without one five,
// and for a program to be stopped two.
void TRpcMainProgram::PushNext()
{
    if (!m_push)
        return;
    TAttachPush &push = *m_push;
    push.Session = NewSession();
    if (!push.AskedProgramId) {
        // The program names itself first: tenant, user and database go only to a program of
        // the suite that is not running yet.
        push.AskedProgramId = true;
        push.Session->SetProcName(QLatin1String(RpcProcGetProgramId));
        push.Session->AddParamInteger(QLatin1String(RpcResultParam), &push.ProgramId, true);
    } else {
        if (!push.Finishing) {
            push.Finishing = true;
            // The two checks have opposite defaults: without a known check each number is
            // accepted, without a running check none counts as running.
            const bool known = !m_isKnown || m_isKnown(push.ProgramId);
            const bool running = m_isRunning && m_isRunning(push.ProgramId);
            auto &steps = push.Steps;
            // Stopped therefore also covers a program whose number is unknown, not just one that
            // already runs.
            if (!known || running) {
                push.Outcome = TRpcAttachOutcome::Stopped;
                steps.push_back({RpcProcStopProgram, nullptr, std::nullopt, {}});
            } else {
                push.Outcome = TRpcAttachOutcome::Initialised;
                // The values are copied into the queue here, so a later SetStartValues doesn't
                // affect this push.
                steps.push_back({RpcProcSetMandant, RpcParamMandant, m_values.Mandant, {}});
                steps.push_back(
                    {RpcProcSetBenutzer, RpcParamBenutzer, std::nullopt, m_values.Benutzer});
                steps.push_back({RpcProcSetDatabaseName, RpcParamDatabaseName, std::nullopt,
                                 m_values.DatabaseName});
                if (!m_values.LangCountry.isEmpty()) {
                    steps.push_back({RpcProcSetLangCountry, RpcParamCountry, std::nullopt,
                                     m_values.LangCountry});
                    steps.push_back(
                        {RpcProcSetLangPath, RpcParamPath, std::nullopt, m_values.LangPath});
                }
                steps.push_back({RpcProcInitFinished, nullptr, std::nullopt, {}});
            }
        }
        if (push.Steps.empty()) {
            FinishAttachPush(push.Outcome);
            return;
        }
        const TAttachPush::TStep step = push.Steps.front();
        // Removed before the call goes out, so the next pass finds the following step in front.
        push.Steps.pop_front();
        push.Session->SetProcName(QLatin1String(step.ProcName));
        if (step.ParamName && step.Integer)
            push.Session->AddParamInteger(QLatin1String(step.ParamName), *step.Integer);
        else if (step.ParamName)
            push.Session->AddParamString(QLatin1String(step.ParamName), step.Text);
    }
    // After this call the push may be gone if the callback ran at once, so nothing below may use
    // the reference to it.
    const bool sent = CallProcedureAsync(push.Session.get(), [this](bool ok) {
        if (!m_push)
            return;
        if (ok)
            PushNext();
        else
            FinishAttachPush(TRpcAttachOutcome::Failed);
    });
    if (!sent)
        FinishAttachPush(TRpcAttachOutcome::Failed);
}

void TRpcMainProgram::FinishAttachPush(TRpcAttachOutcome outcome)
{
    if (!m_push)
        return;
    const qint32 programId = m_push->ProgramId;
    // Cleared before the signal, so that a slot may let a new push start. The number is 0 if the
    // program never gave one.
    m_push.reset();
    Q_EMIT AttachHandled(outcome, programId);
}

bool TRpcMainProgram::ExecuteProcedure(const QString &procName,
                                       TRemoteProcedureCall_Session *session)
{
    if (procName == QLatin1String(RpcProcRemoteRequestOccured)) {
        StartAttachPush();
        // Confirms only that the request was taken; how the attach ended is reported later by
        // AttachHandled.
        return true;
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
