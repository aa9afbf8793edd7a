/*
 * Serves remote calls by mapping a procedure name to a method of one THDSCtrl object.
 * ExecuteProcedure passes name and session to Dispatch, which reads the arguments from the
 * session, calls the engine and writes RESULT or a record back into the session. The engine lives
 * as long as the service object, so an address or port set by one call is there for later ones.
 * The session's error state is the gate between reading arguments and running a command.
 */
#include "remotedsctrl.h"

#include "serviceparams.h"
#include "updsctrl.h"

#include <array>
#include <functional>

namespace {

using Session = TRemoteProcedureCall_Session;

QString Name(const char *name)
{
    return QString::fromLatin1(name);
}

/** RESULT of a command procedure: set to an error first, so that a call cut short never reads
 *  as success. */
TRemoteProcedureCall_Params &PresetResult(Session &session)
{
    // The reference is kept by the callers while they look up further parameters, so ParamByName
    // must not move parameters it has already handed out.
    auto &result = session.ParamByName(Name("RESULT"));
    result.SetInteger(static_cast<qint32>(DsCtrlError::ProgramError));
    return result;
}

/**
 * A command with one var record: the record keeps the client's bytes where the reply does not
 * reach, and goes back also when the request failed.
 */
void RecordCommand(Session &session, const char *recordName,
                   const std::function<quint32(QByteArray &)> &command)
{
    auto &result = PresetResult(session);
    auto &param = session.ParamByName(Name(recordName));
    // One test covers both lookups here and those the caller made before. On an error the engine
    // is not called and RESULT keeps ProgramError.
    if (session.GetError() != TRpcError::None)
        return;
    // The engine works on a copy that is stored afterwards whatever code it returned.
    QByteArray record = StructBytes(param);
    result.SetInteger(static_cast<qint32>(command(record)));
    StoreStruct(param, record);
}

} // namespace

TRemoteDSCtrl::TRemoteDSCtrl(QObject *parent)
    : TRemoteProcedureCall(parent), m_engine(std::make_unique<THDSCtrl>())
{
}

TRemoteDSCtrl::~TRemoteDSCtrl() = default;

// The result is true even for an unknown name or a null session; the false from Dispatch is not
// passed on.
bool TRemoteDSCtrl::ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session)
{
    // A name the service does not serve runs nothing and is answered at once; a missing
    // parameter is recorded in the session and answers the call as failed.
    if (session)
        Dispatch(procName, *session);
    return true;
}

// Returns false only when no name matches; a known procedure with a missing argument still gives
// true. Names are compared case-sensitively, so they have to arrive in capitals.
bool TRemoteDSCtrl::Dispatch(const QString &procName, TRemoteProcedureCall_Session &session)
{
    THDSCtrl &ctrl = *m_engine;
    // RESULT is looked up only when a branch needs it. Setters and AUFLEGEN do not touch it, so a
    // call without that parameter does not fail because of it.
    auto result = [&session]() -> TRemoteProcedureCall_Params & {
        return session.ParamByName(Name("RESULT"));
    };
    auto input = [&session](const char *name) -> TRemoteProcedureCall_Params & {
        return session.ParamByName(Name(name));
    };
    // Has to be asked after the argument was read, because the lookup is what records a missing
    // parameter. SETPORT without APORT thus leaves the engine's port as it was, instead of
    // replacing it with whatever the failed lookup yields.
    const auto ok = [&session] { return session.GetError() == TRpcError::None; };

    if (procName == QLatin1String("GETADRESSE"))
        result().SetString(ctrl.Adresse());
    else if (procName == QLatin1String("SETADRESSE")) {
        const QString address = input("AADRESSE").AsString();
        if (ok())
            ctrl.SetAdresse(address);
    } else if (procName == QLatin1String("GETPORT"))
        result().SetString(ctrl.Port());
    else if (procName == QLatin1String("SETPORT")) {
        const QString port = input("APORT").AsString();
        if (ok())
            ctrl.SetPort(port);
    } else if (procName == QLatin1String("GETTRACEEIN"))
        result().SetBoolean(ctrl.GetTraceEin());
    else if (procName == QLatin1String("SETTRACEEIN")) {
        const bool on = input("ATRACEEIN").AsBoolean();
        if (ok())
            ctrl.SetTraceEin(on);
    } else if (procName == QLatin1String("GETTRACEDATEI"))
        result().SetString(ctrl.GetTraceDatei());
    else if (procName == QLatin1String("SETTRACEDATEI")) {
        const QString file = input("ATRACEDATEI").AsString();
        if (ok())
            ctrl.SetTraceDatei(file);
    } else if (procName == QLatin1String("VERBINDEN")) {
        // RESULT is a boolean here, not an error code, so it is not preset.
        result().SetBoolean(ctrl.Verbinden());
    } else if (procName == QLatin1String("AUFLEGEN"))
        ctrl.Auflegen();
    else if (procName == QLatin1String("GETTIMEINFO"))
        RecordCommand(session, "ATIMEINFO", [&](QByteArray &r) { return ctrl.GetTimeInfo(r); });
    else if (procName == QLatin1String("PUTTIMEINFO")) {
        // No ok() is needed: if ASETTIMEINFO is missing, the session already holds the error and
        // RecordCommand returns before it runs the lambda. The same holds for ACOMPANY, AMODE and
        // AMODELEN below. Capturing by reference works because RecordCommand calls the lambda
        // before it returns.
        const QByteArray setTime = StructBytes(input("ASETTIMEINFO"));
        RecordCommand(session, "ATIMEINFO",
                      [&](QByteArray &r) { return ctrl.PutTimeInfo(setTime, r); });
    } else if (procName == QLatin1String("GETCONFIGINFO"))
        RecordCommand(session, "ACONFIGINFO", [&](QByteArray &r) { return ctrl.GetConfigInfo(r); });
    else if (procName == QLatin1String("GETSYSTEMINFO"))
        RecordCommand(session, "ASYSTEMINFO", [&](QByteArray &r) { return ctrl.GetSystemInfo(r); });
    else if (procName == QLatin1String("GETSTATEINFO"))
        RecordCommand(session, "ASTATEINFO", [&](QByteArray &r) { return ctrl.GetStateInfo(r); });
    else if (procName == QLatin1String("STARTEXPORTJOB")) {
        const QString company = input("ACOMPANY").AsString();
        RecordCommand(session, "AJOBSTATUS",
                      [&](QByteArray &r) { return ctrl.StartExportJob(company, r); });
    } else if (procName == QLatin1String("GETEXPORTJOBSTATUS"))
        RecordCommand(session, "AJOBSTATUS",
                      [&](QByteArray &r) { return ctrl.GetExportJobStatus(r); });
    else if (procName == QLatin1String("STARTIMPORTJOB"))
        RecordCommand(session, "AJOBSTATUS", [&](QByteArray &r) { return ctrl.StartImportJob(r); });
    else if (procName == QLatin1String("GETIMPORTJOBSTATUS"))
        RecordCommand(session, "AJOBSTATUS",
                      [&](QByteArray &r) { return ctrl.GetImportJobStatus(r); });
    else if (procName == QLatin1String("DBQUERYITEM")) {
        const QByteArray mode = StructBytes(input("AMODE"));
        const quint16 modeLength = input("AMODELEN").AsWord();
        RecordCommand(session, "AREC",
                      [&](QByteArray &r) { return ctrl.DBQueryItem(mode, modeLength, r); });
    } else if (procName == QLatin1String("DBUPDATEITEM") ||
               procName == QLatin1String("DBDELETEITEM")) {
        // The record only goes in and is not stored back, so RecordCommand does not fit.
        // Presetting RESULT before AREC is read makes a call without AREC report ProgramError.
        auto &code = PresetResult(session);
        const QByteArray item = StructBytes(input("AREC"));
        if (ok())
            code.SetInteger(static_cast<qint32>(procName == QLatin1String("DBUPDATEITEM")
                                                    ? ctrl.DBUpdateItem(item)
                                                    : ctrl.DBDeleteItem(item)));
    } else if (procName == QLatin1String("GETFEHLERMELDUNG"))
        result().SetString(ctrl.LetzterFehler());
    else
        return false;
    return true;
}
