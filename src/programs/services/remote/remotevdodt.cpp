#include "remotevdodt.h"

#include "serviceparams.h"
#include "upvdodt_lines.h"

#include <QtEndian>

namespace {

QString VdoName(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

TRemoteVDODT::TRemoteVDODT(QObject *parent) : TRemoteProcedureCall(parent) {}

TRemoteVDODT::~TRemoteVDODT() = default;

bool TRemoteVDODT::ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session)
{
    // A name the service does not serve runs nothing and is answered at once.
    if (session)
        Dispatch(procName, *session);
    return true;
}

void TRemoteVDODT::SendeInfo(const TDTProgress &progress)
{
    const auto call = NewSession();
    call->SetProcName(QStringLiteral("INFO"));
    call->AddParamInteger(VdoName("TRANSFERMODE"), progress.Mode);
    call->AddParamInteger(VdoName("DATASIZE"), static_cast<qint32>(progress.DataSize));
    call->AddParamInteger(VdoName("DATATRANSFERED"), static_cast<qint32>(progress.DataTransferred));
    CallProcedure(call.get());
}

QByteArray TRemoteVDODT::GetDirectoryAnswer(int index, bool *found) const
{
    QByteArray record(VdoDtSize::DirectoryRecord, '\0');
    *found = !m_terminal;
    if (!m_terminal)
        return record;
    const TDT_DirectoryItem *item = m_terminal->DirectoryItem(index);
    if (!item)
        return record;
    *found = true;
    qToLittleEndian(item->FileSize, record.data());
    qToLittleEndian(item->Value2, record.data() + 4);
    qToLittleEndian(item->Value3, record.data() + 8);
    const QByteArray name = item->Name.toLatin1();
    qToLittleEndian(static_cast<quint16>(std::min<qsizetype>(name.size(), 0xFFFF)),
                    record.data() + 12);
    const qsizetype count = std::min<qsizetype>(name.size(), VdoDtSize::NameChars);
    std::copy_n(name.constData(), count, record.data() + 14);
    return record;
}

void TRemoteVDODT::Dispatch(const QString &procName, TRemoteProcedureCall_Session &session)
{
    const auto is = [&procName](const char *name) { return procName == QLatin1String(name); };
    const auto param = [&session](const char *name) -> TRemoteProcedureCall_Params & {
        return session.ParamByName(VdoName(name));
    };
    const auto ok = [&session] { return session.GetError() == TRpcError::None; };
    auto *serial = dynamic_cast<TVDODownloadTerminalSerial *>(m_terminal.get());
    auto *tcp = dynamic_cast<TVDODownloadTerminalTCPIP *>(m_terminal.get());
    // Results start as failure, so that a call cut short (no terminal object, a missing
    // parameter) never reads as success.
    const auto boolResult = [&](const std::function<bool(TVDODownloadTerminalBase &)> &run) {
        auto &result = param("RESULT");
        result.SetBoolean(false);
        if (ok() && m_terminal)
            result.SetBoolean(run(*m_terminal));
    };

    if (is("GETADDRESS")) {
        param("RESULT").SetString(tcp ? tcp->Address() : QString());
    } else if (is("SETADDRESS")) {
        const QString address = param("AADDRESS").AsString();
        if (ok() && tcp)
            tcp->SetAddress(address);
    } else if (is("GETPORT")) {
        auto &result = param("RESULT");
        result.SetString(QString());
        if (tcp)
            result.SetString(tcp->Port());
        else if (serial)
            result.SetString(QString::number(serial->GetPort()));
    } else if (is("SETPORT")) {
        const QString port = param("APORT").AsString();
        bool number = false;
        const int value = port.trimmed().toInt(&number);
        if (!ok())
            return;
        if (tcp)
            tcp->SetPort(port);
        else if (serial && number)
            serial->SetPort(value);
    } else if (is("GETDOSERRNO")) {
        param("RESULT").SetInteger(m_terminal ? qint32(m_terminal->DosError()) : 0);
    } else if (is("GETERRNO")) {
        param("RESULT").SetInteger(m_terminal ? qint32(m_terminal->LastError()) : 0);
    } else if (is("OPEN")) {
        boolResult([](TVDODownloadTerminalBase &t) { return t.Open(); });
    } else if (is("CLOSE")) {
        if (m_terminal)
            m_terminal->Close();
    } else if (is("GETDIRECTORYCONTENTITEM")) {
        const qint32 index = param("AIDX").AsInteger();
        auto &answer = param("ADIRECTORYANSWER");
        // A record shorter than its size is left as it came: nothing is written past its end.
        if (!ok() || answer.GetStructSize() < VdoDtSize::DirectoryRecord)
            return;
        bool found = false;
        const QByteArray record = GetDirectoryAnswer(index, &found);
        if (found)
            StoreStruct(answer, record);
    } else if (is("GETDIRECTORYCONTENTCOUNT")) {
        param("RESULT").SetInteger(m_terminal ? m_terminal->DirectoryCount() : 0);
    } else if (is("SETTRANSFERMODE")) {
        const qint32 mode = param("ATRANSFERMODE").AsInteger();
        if (!ok())
            return;
        m_terminal.reset();
        if (mode == 1)
            m_terminal = std::make_unique<TVDODownloadTerminalSerial>();
        else if (mode == 2)
            m_terminal = std::make_unique<TVDODownloadTerminalTCPIP>();
        if (m_terminal)
            m_terminal->SetProgressHandler([this](const TDTProgress &p) { SendeInfo(p); });
    } else if (is("SETSYSTEMTIME")) {
        const double time = param("ATIME").AsDouble();
        boolResult([time](TVDODownloadTerminalBase &t) { return t.SetSystemTime(time); });
    } else if (is("GETDIRECTORY")) {
        boolResult([](TVDODownloadTerminalBase &t) { return t.GetDirectory(); });
    } else if (is("TRANSFERFILEFROMDT")) {
        const QString name = param("AFILENAME").AsString();
        const qint32 size = param("AFILESIZE").AsInteger();
        const QString target = param("ADSTFILENAME").AsString();
        boolResult(
            [&](TVDODownloadTerminalBase &t) { return t.TransferFileFromDT(name, size, target); });
    } else if (is("TRANSFERFILETODT")) {
        const QString name = param("AFILENAME").AsString();
        const QString source = param("ASRCFILENAME").AsString();
        boolResult([&](TVDODownloadTerminalBase &t) { return t.TransferFileToDT(name, source); });
    } else if (is("TRANSFERBUFFERTODT")) {
        const QString name = param("AFILENAME").AsString();
        const QByteArray bytes = StructBytes(param("ABUFFER"));
        boolResult([&](TVDODownloadTerminalBase &t) { return t.TransferBufferToDT(name, bytes); });
    } else if (is("ARCHIVEFILE")) {
        const QString name = param("AFILENAME").AsString();
        boolResult([&](TVDODownloadTerminalBase &t) { return t.ArchiveFile(name); });
    } else if (is("SYSTEMRESTART")) {
        boolResult([](TVDODownloadTerminalBase &t) { return t.SystemRestart(); });
    } else if (is("QUERYDEVICEID")) {
        QString id;
        quint16 version = 0;
        boolResult([&](TVDODownloadTerminalBase &t) {
            const bool done = t.QueryDeviceId(&id, &version);
            if (!done) {
                id.clear();
                version = 0;
            }
            return done;
        });
        if (!m_terminal)
            return;
        param("ADEVICEID").SetString(id);
        param("AVERSION").SetWord(version);
    } else if (is("ACTIVATEUPLOAD")) {
        boolResult([](TVDODownloadTerminalBase &t) { return t.ActivateUpload(); });
    }
}
