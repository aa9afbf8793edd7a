#include "vdodtclient.h"

#include <QtEndian>

namespace {

QString VdoParam(const char *name)
{
    return QString::fromLatin1(name);
}

TRpcArgs OneString(const char *name, const QString &value)
{
    return [=](TRemoteProcedureCall_Session &s) { s.AddParamString(VdoParam(name), value); };
}

} // namespace

TVDODownloadTerminalClient::TVDODownloadTerminalClient(QObject *parent) : TServiceClient(parent) {}

void TVDODownloadTerminalClient::SetTransferMode(qint32 mode)
{
    Call("SETTRANSFERMODE", [mode](TRemoteProcedureCall_Session &s) {
        s.AddParamInteger(VdoParam("ATRANSFERMODE"), mode);
    });
}

void TVDODownloadTerminalClient::SetAddress(const QString &address)
{
    SetString("SETADDRESS", "AADDRESS", address);
}

QString TVDODownloadTerminalClient::GetAddress()
{
    return StrCall("GETADDRESS");
}

void TVDODownloadTerminalClient::SetPort(const QString &port)
{
    SetString("SETPORT", "APORT", port);
}

QString TVDODownloadTerminalClient::GetPort()
{
    return StrCall("GETPORT");
}

bool TVDODownloadTerminalClient::Open()
{
    return BoolCall("OPEN");
}

void TVDODownloadTerminalClient::Close()
{
    Call("CLOSE");
}

bool TVDODownloadTerminalClient::QueryDeviceId(QString *id, quint16 *version)
{
    QString text;
    quint16 number = 0;
    const bool ok = BoolCall("QUERYDEVICEID", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(VdoParam("ADEVICEID"), &text, true);
        s.AddParamWord(VdoParam("AVERSION"), &number, true);
    });
    if (id)
        *id = text;
    if (version)
        *version = number;
    return ok;
}

bool TVDODownloadTerminalClient::SetSystemTime(TDateTime time)
{
    return BoolCall("SETSYSTEMTIME", [time](TRemoteProcedureCall_Session &s) {
        s.AddParamDouble(VdoParam("ATIME"), time);
    });
}

bool TVDODownloadTerminalClient::GetDirectory()
{
    m_entries.clear();
    const bool ok = BoolCall("GETDIRECTORY");
    const qint32 count = GetDirectoryContentCount();
    for (qint32 k = 0; k < count; ++k) {
        const QByteArray record = GetDirectoryContentItem(k);
        TDT_DirectoryItem item;
        item.FileSize = qFromLittleEndian<quint32>(record.constData());
        item.Value2 = qFromLittleEndian<quint32>(record.constData() + 4);
        item.Value3 = qFromLittleEndian<quint32>(record.constData() + 8);
        const QByteArrayView name = QByteArrayView(record).sliced(14);
        const qsizetype end = name.indexOf('\0');
        item.Name = QString::fromLatin1(end < 0 ? name : name.first(end));
        m_entries.push_back(item);
    }
    return ok;
}

qint32 TVDODownloadTerminalClient::GetDirectoryContentCount()
{
    return IntCall("GETDIRECTORYCONTENTCOUNT");
}

QByteArray TVDODownloadTerminalClient::GetDirectoryContentItem(qint32 index)
{
    QByteArray record(VdoDtSize::DirectoryRecord, '\0');
    Call("GETDIRECTORYCONTENTITEM", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamInteger(VdoParam("AIDX"), index);
        s.AddParamStruct(VdoParam("ADIRECTORYANSWER"), record.data(), true, qint32(record.size()));
    });
    return record;
}

bool TVDODownloadTerminalClient::TransferFileFromDT(const QString &name, qint32 size,
                                                    const QString &target)
{
    return BoolCall("TRANSFERFILEFROMDT", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(VdoParam("AFILENAME"), name);
        s.AddParamInteger(VdoParam("AFILESIZE"), size);
        s.AddParamString(VdoParam("ADSTFILENAME"), target);
    });
}

bool TVDODownloadTerminalClient::TransferFileToDT(const QString &name, const QString &source)
{
    return BoolCall("TRANSFERFILETODT", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(VdoParam("AFILENAME"), name);
        s.AddParamString(VdoParam("ASRCFILENAME"), source);
    });
}

bool TVDODownloadTerminalClient::TransferBufferToDT(const QString &name, const QByteArray &bytes)
{
    QByteArray copy = bytes;
    return BoolCall("TRANSFERBUFFERTODT", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(VdoParam("AFILENAME"), name);
        s.AddParamStruct(VdoParam("ABUFFER"), copy.data(), false, qint32(copy.size()));
    });
}

bool TVDODownloadTerminalClient::ArchiveFile(const QString &name)
{
    return BoolCall("ARCHIVEFILE", OneString("AFILENAME", name));
}

bool TVDODownloadTerminalClient::ActivateUpload()
{
    return BoolCall("ACTIVATEUPLOAD");
}

bool TVDODownloadTerminalClient::SystemRestart()
{
    return BoolCall("SYSTEMRESTART");
}

qint32 TVDODownloadTerminalClient::GetErrNo()
{
    return IntCall("GETERRNO");
}

qint32 TVDODownloadTerminalClient::GetDosErrNo()
{
    return IntCall("GETDOSERRNO");
}

const TDT_DirectoryItem *TVDODownloadTerminalClient::GetEintrag(int index) const
{
    if (index < 0 || index >= GetEintragCount())
        return nullptr;
    return &m_entries[size_t(index)];
}

bool TVDODownloadTerminalClient::ExecuteProcedure(const QString &procName,
                                                  TRemoteProcedureCall_Session *session)
{
    if (!session || procName != QLatin1String("INFO") || !m_onProgress)
        return true;
    TDTProgress progress;
    progress.Mode = static_cast<quint8>(session->ParamByName(VdoParam("TRANSFERMODE")).AsInteger());
    progress.DataSize = session->ParamByName(VdoParam("DATASIZE")).AsInteger();
    progress.DataTransferred = session->ParamByName(VdoParam("DATATRANSFERED")).AsInteger();
    m_onProgress(progress);
    return true;
}
