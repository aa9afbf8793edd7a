/*
 * Forwards each method to the remote service as one named procedure call through the helpers of
 * TServiceClient, keeping no state of its own. Settings and plain calls hand over their value
 * directly, while calls that exchange binary records go through RecordCall with a function that
 * adds the parameters. Fixed-size records are brought to their length from DsCtrlSize before their
 * address is passed on, so that pointer and length match.
 */
#include "dsctrlclient.h"

#include "updsctrl.h"

namespace {

QString DsParam(const char *name)
{
    return QString::fromLatin1(name);
}

/** The record at its protocol size: cut or padded with zero bytes. */
void Sized(QByteArray &record, int size)
{
    // Keeps the bytes already there and zero-fills only what is added, so a record used again
    // still holds its old content when the next call starts.
    record.resize(size, '\0');
}

} // namespace

THDSCtrlClient::THDSCtrlClient(QObject *parent) : TServiceClient(parent) {}

void THDSCtrlClient::SetAdresse(const QString &address)
{
    SetString("SETADRESSE", "AADRESSE", address);
}

QString THDSCtrlClient::GetAdresse()
{
    return StrCall("GETADRESSE");
}

void THDSCtrlClient::SetPort(const QString &port)
{
    SetString("SETPORT", "APORT", port);
}

void THDSCtrlClient::SetTraceEin(bool on)
{
    SetBool("SETTRACEEIN", "ATRACEEIN", on);
}

void THDSCtrlClient::SetTraceDatei(const QString &file)
{
    SetString("SETTRACEDATEI", "ATRACEDATEI", file);
}

bool THDSCtrlClient::Verbinden()
{
    return BoolCall("VERBINDEN");
}

void THDSCtrlClient::Auflegen()
{
    Call("AUFLEGEN");
}

qint32 THDSCtrlClient::RecordCall(const char *proc, const TRpcArgs &args)
{
    return IntCall(proc, args);
}

qint32 THDSCtrlClient::PutTimeInfo(const QByteArray &setTimeInfo, QByteArray &timeInfo)
{
    // The input is const, so a copy is sized and passed with false. The output is sized in the
    // caller's own buffer and passed with true.
    QByteArray set = setTimeInfo;
    Sized(set, DsCtrlSize::SetTimeInfo);
    Sized(timeInfo, DsCtrlSize::TimeInfo);
    return RecordCall("PUTTIMEINFO", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamStruct(DsParam("ASETTIMEINFO"), set.data(), false, qint32(set.size()));
        s.AddParamStruct(DsParam("ATIMEINFO"), timeInfo.data(), true, qint32(timeInfo.size()));
    });
}

qint32 THDSCtrlClient::GetStateInfo(QByteArray &stateInfo)
{
    Sized(stateInfo, DsCtrlSize::StateInfo);
    return RecordCall("GETSTATEINFO", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamStruct(DsParam("ASTATEINFO"), stateInfo.data(), true, qint32(stateInfo.size()));
    });
}

qint32 THDSCtrlClient::StartExportJob(const QString &company, QByteArray &jobStatus)
{
    // Sizing comes before the lambda takes data() and size(), because a resize can move the
    // buffer.
    Sized(jobStatus, DsCtrlSize::JobStatus);
    return RecordCall("STARTEXPORTJOB", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(DsParam("ACOMPANY"), company);
        s.AddParamStruct(DsParam("AJOBSTATUS"), jobStatus.data(), true, qint32(jobStatus.size()));
    });
}

qint32 THDSCtrlClient::GetExportJobStatus(QByteArray &jobStatus)
{
    // The same size as in StartExportJob, so a caller can hand the same buffer to both.
    Sized(jobStatus, DsCtrlSize::JobStatus);
    return RecordCall("GETEXPORTJOBSTATUS", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamStruct(DsParam("AJOBSTATUS"), jobStatus.data(), true, qint32(jobStatus.size()));
    });
}

qint32 THDSCtrlClient::StartImportJob(QByteArray &jobStatus)
{
    Sized(jobStatus, DsCtrlSize::JobStatus);
    return RecordCall("STARTIMPORTJOB", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamStruct(DsParam("AJOBSTATUS"), jobStatus.data(), true, qint32(jobStatus.size()));
    });
}

qint32 THDSCtrlClient::GetImportJobStatus(QByteArray &jobStatus)
{
    Sized(jobStatus, DsCtrlSize::JobStatus);
    return RecordCall("GETIMPORTJOBSTATUS", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamStruct(DsParam("AJOBSTATUS"), jobStatus.data(), true, qint32(jobStatus.size()));
    });
}

qint32 THDSCtrlClient::DBQueryItem(const QByteArray &mode, quint16 modeLength, QByteArray &record)
{
    // The mode keeps its own size, unlike the record. The length the caller names goes out beside
    // it as AMODELEN and is not derived from the array.
    QByteArray sent = mode;
    Sized(record, DsCtrlSize::ItemRecord);
    return RecordCall("DBQUERYITEM", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamStruct(DsParam("AMODE"), sent.data(), false, qint32(sent.size()));
        s.AddParamWord(DsParam("AMODELEN"), modeLength);
        s.AddParamStruct(DsParam("AREC"), record.data(), true, qint32(record.size()));
    });
}

qint32 THDSCtrlClient::DBUpdateItem(const QByteArray &record)
{
    // Sized works in place, so the copy leaves the caller's record at its length; a shorter one
    // goes out padded with zeros, a longer one cut.
    QByteArray sent = record;
    Sized(sent, DsCtrlSize::ItemRecord);
    return RecordCall("DBUPDATEITEM", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamStruct(DsParam("AREC"), sent.data(), false, qint32(sent.size()));
    });
}

QString THDSCtrlClient::GetFehlermeldung()
{
    return StrCall("GETFEHLERMELDUNG");
}
