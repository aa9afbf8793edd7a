/*
 * Carries procedure calls between two processes as frames over one channel, in both directions. A
 * session collects parameters, which are encoded into frames and written in one piece; ReadFrames
 * then reads until the awaited frame, stores returned values in the caller's variables and serves
 * the partner's calls meanwhile. Between calls the event loop enters the same reader through
 * ProcessPendingFrames. The counter m_busy keeps that idle reader out while a call or a write is
 * under way. A link must exist before a call, and a failure while reading or writing frames ends
 * in CloseLink, which also fails the asynchronous calls still open.
 */
#include "tu_rpcbasis.h"

#include "DebugOutput.h"
#include "Errcode.h"
#include "tu_hlib.h"
#include "tu_rpcchannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/** How long a destroyed endpoint gives its started child to leave on its own. */
constexpr int ChildExitWaitMs = 5000;

// CloseLink compares its reason with this text: a partner that simply left is traced as
// information, other reasons as errors.
constexpr char PartnerClosed[] = "the partner closed the link";

// Passed to ExecuteProcedure with a null session when a partner attaches, so the code behind this
// name must not use the session.
const QString RemoteRequestProc = QStringLiteral("REMOTEREQUESTOCCURED");

const TDebugSender RpcSender = TDebugSender::Named(QStringLiteral("TRemoteProcedureCall"));

void Trace(const QString &text, std::uint8_t kind = DebugError)
{
    WriteDebug(text, kind, RpcSender);
}

// Builds the parameter object for a value sent by the partner. The object is made from the value
// itself, since no caller's variable exists on this side. The body must come from a successful
// RpcDecodeParamBody: a boolean needs its one byte for at(0).
std::unique_ptr<TRemoteProcedureCall_Params> MakeReceivedParam(const QString &name,
                                                               const TRpcParamBody &body)
{
    // Generic, so that MakeReceivedVar is called on the concrete type before the pointer becomes
    // one to the base class. ServeCall later sends back the parameters whose IsVar() holds.
    auto makeValue = [&](auto param) -> std::unique_ptr<TRemoteProcedureCall_Params> {
        if (body.IsVar)
            param->MakeReceivedVar();
        return param;
    };
    switch (body.Type) {
    case TRpcParamType::Boolean:
        return makeValue(
            std::make_unique<TRemoteProcedureCall_ParamBoolean>(name, body.Value.at(0) != 0));
    case TRpcParamType::String:
        return makeValue(
            std::make_unique<TRemoteProcedureCall_ParamString>(name, AnsiToStr(body.Value)));
    case TRpcParamType::Integer:
        return makeValue(
            std::make_unique<TRemoteProcedureCall_ParamInteger>(name, RpcDecodeInt32(body.Value)));
    case TRpcParamType::Word:
        return makeValue(
            std::make_unique<TRemoteProcedureCall_ParamWord>(name, RpcDecodeUInt16(body.Value)));
    case TRpcParamType::Double:
        return makeValue(
            std::make_unique<TRemoteProcedureCall_ParamDouble>(name, RpcDecodeDouble(body.Value)));
    case TRpcParamType::Struct:
        // A var structure arrives with the caller's bytes, which the procedure may change.
        return std::make_unique<TRemoteProcedureCall_ParamStruct>(name, body.Value, body.IsVar);
    case TRpcParamType::None:
        break;
    }
    return nullptr;
}

// One whole frame. The header's length argument counts the encoded body without the header itself.
// EncodeCall uses it for the way to the partner, ServeCall for the way back, there with isVar
// fixed to true.
QByteArray ParamFrame(TRpcFrameKind kind, const TRemoteProcedureCall_Params &param, bool isVar,
                      qint32 session)
{
    const QByteArray body = RpcEncodeParamBody(isVar, param.GetTypeCode(), param.GetData());
    return RpcEncodeHeader(static_cast<qint32>(body.size()), kind, param.GetName(), session) + body;
}

} // namespace

// --- parameters ------------------------------------------------------------------------------

TRemoteProcedureCall_Params::TRemoteProcedureCall_Params(const QString &name) : m_name(name) {}
TRemoteProcedureCall_Params::~TRemoteProcedureCall_Params() = default;

// The base class stands for a parameter without a value: its getters give empty, zero, false or
// null results, so code that reads one needs no check of its own.
QByteArray TRemoteProcedureCall_Params::GetData() const
{
    return {};
}
qint32 TRemoteProcedureCall_Params::GetSize() const
{
    return 0;
}
TRpcParamType TRemoteProcedureCall_Params::GetTypeCode() const
{
    return TRpcParamType::None;
}
bool TRemoteProcedureCall_Params::IsVar() const
{
    return false;
}
// True by default, so EncodeCall stops only at a class that answers otherwise; it then reports
// ENOSTRUCT.
bool TRemoteProcedureCall_Params::HasData() const
{
    return true;
}
bool TRemoteProcedureCall_Params::AsBoolean() const
{
    return false;
}
QString TRemoteProcedureCall_Params::AsString() const
{
    return {};
}
qint32 TRemoteProcedureCall_Params::AsInteger() const
{
    return 0;
}
quint16 TRemoteProcedureCall_Params::AsWord() const
{
    return 0;
}
double TRemoteProcedureCall_Params::AsDouble() const
{
    return 0.0;
}
void *TRemoteProcedureCall_Params::AsStruct() const
{
    return nullptr;
}
qint32 TRemoteProcedureCall_Params::GetStructSize() const
{
    return GetSize();
}
// A set call that the derived class does not take over returns false and changes nothing, which
// tells the caller that the parameter has another type.
bool TRemoteProcedureCall_Params::SetBoolean(bool)
{
    return false;
}
bool TRemoteProcedureCall_Params::SetString(const QString &)
{
    return false;
}
bool TRemoteProcedureCall_Params::SetInteger(qint32)
{
    return false;
}
bool TRemoteProcedureCall_Params::SetWord(quint16)
{
    return false;
}
bool TRemoteProcedureCall_Params::SetDouble(double)
{
    return false;
}
// A returned value is dropped unless the derived class stores it.
void TRemoteProcedureCall_Params::StoreReturned(QByteArrayView) {}

// The branch is chosen at compile time from Code, so just the encoder that fits T is compiled. A
// boolean becomes one byte, 1 or 0. The last branch takes what the others leave, which among the
// instantiations below is Double.
template <typename T, TRpcParamType Code> QByteArray TRpcValueParam<T, Code>::GetData() const
{
    if constexpr (Code == TRpcParamType::Boolean)
        return QByteArray(1, Value() ? '\1' : '\0');
    else if constexpr (Code == TRpcParamType::String)
        return StrToAnsi(Value());
    else if constexpr (Code == TRpcParamType::Integer)
        return RpcEncodeInt32(Value());
    else if constexpr (Code == TRpcParamType::Word)
        return RpcEncodeUInt16(Value());
    else
        return RpcEncodeDouble(Value());
}

// Writes the partner's answer through m_var; without a variable the answer is dropped. After
// CallProcedureAsync this happens from the event loop, so the variable has to live until that call
// has finished.
template <typename T, TRpcParamType Code>
void TRpcValueParam<T, Code>::StoreReturned(QByteArrayView value)
{
    if (!m_var)
        return;
    // An empty value counts as false and is tested first, because value[0] needs at least one
    // byte. A byte other than 0 is true.
    if constexpr (Code == TRpcParamType::Boolean)
        *m_var = !value.isEmpty() && value[0] != 0;
    else if constexpr (Code == TRpcParamType::String)
        *m_var = AnsiToStr(value);
    else if constexpr (Code == TRpcParamType::Integer)
        *m_var = RpcDecodeInt32(value);
    else if constexpr (Code == TRpcParamType::Word)
        *m_var = RpcDecodeUInt16(value);
    else
        *m_var = RpcDecodeDouble(value);
}

// The template's member bodies stand in this source file, so other sources can link only to the
// types instantiated here. A new value type needs a branch in both members above and a line here.
template class TRpcValueParam<bool, TRpcParamType::Boolean>;
template class TRpcValueParam<QString, TRpcParamType::String>;
template class TRpcValueParam<qint32, TRpcParamType::Integer>;
template class TRpcValueParam<quint16, TRpcParamType::Word>;
template class TRpcValueParam<double, TRpcParamType::Double>;

// Refers to the caller's memory without copying it. The address must stay valid for size bytes
// until the call is encoded, and for a var structure until the answer is stored. One of the two
// pointers is set, which later tells StoreReturned whether it may write. A negative size counts as
// 0.
TRemoteProcedureCall_ParamStruct::TRemoteProcedureCall_ParamStruct(const QString &name,
                                                                   void *address, bool isVar,
                                                                   qint32 size)
    : TRemoteProcedureCall_Params(name), m_size(std::max<qint32>(size, 0))
{
    if (isVar)
        m_var = address;
    else
        m_data = address;
}

// Holds received bytes itself. The non-const data() detaches m_own from the array passed in, so a
// procedure that writes through the address does not change the frame's body.
TRemoteProcedureCall_ParamStruct::TRemoteProcedureCall_ParamStruct(const QString &name,
                                                                   const QByteArray &bytes,
                                                                   bool isVar)
    : TRemoteProcedureCall_Params(name), m_size(static_cast<qint32>(bytes.size())), m_own(bytes)
{
    // Keep a valid address even for an empty structure.
    m_own.reserve(1);
    if (isVar)
        m_var = m_own.data();
    else
        m_data = m_own.data();
}

// Copies the bytes as they are at this moment: later changes to the structure do not reach a frame
// already encoded. Without an address the value is empty.
QByteArray TRemoteProcedureCall_ParamStruct::GetData() const
{
    const void *source = AsStruct();
    if (!source)
        return {};
    return QByteArray(static_cast<const char *>(source), m_size);
}

void TRemoteProcedureCall_ParamStruct::StoreReturned(QByteArrayView value)
{
    // m_data is set for a structure passed by value, which an answer must not change.
    if (!m_var || m_data)
        return;
    // A longer answer is cut to the caller's structure; a shorter one fills only its length.
    const qsizetype count = std::min<qsizetype>(value.size(), m_size);
    // With m_size 8, an answer of 12 bytes copies 8, and an answer of 4 bytes changes bytes 0 to 3
    // and leaves 4 to 7 as they were.
    std::memcpy(m_var, value.data(), static_cast<size_t>(count));
}

// --- session ---------------------------------------------------------------------------------

TRemoteProcedureCall_Session::TRemoteProcedureCall_Session(TRemoteProcedureCall *endpoint,
                                                           qint32 id)
    : m_endpoint(endpoint), m_id(id)
{
}

// The endpoint's list holds plain pointers, so a session has to leave it before it is gone.
// m_endpoint is null for received sessions and once the endpoint was destroyed, so caller and
// endpoint may end in either order.
TRemoteProcedureCall_Session::~TRemoteProcedureCall_Session()
{
    if (m_endpoint)
        m_endpoint->ForgetSession(this);
}

// Takes ownership; param must not be null. The byte sum takes the size at the time of adding and
// does not follow later changes of the value. The limits on received data are measured by it.
void TRemoteProcedureCall_Session::AddParam(std::unique_ptr<TRemoteProcedureCall_Params> param)
{
    m_paramBytes += param->GetSize();
    m_params.push_back(std::move(param));
}

// With isVar the answer is written through the pointer, so the variable has to outlive the call.
// This holds for the other overloads with a pointer too.
void TRemoteProcedureCall_Session::AddParamBoolean(const QString &name, bool *value, bool isVar)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamBoolean>(name, value, isVar));
}
void TRemoteProcedureCall_Session::AddParamString(const QString &name, QString *value, bool isVar)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamString>(name, value, isVar));
}
void TRemoteProcedureCall_Session::AddParamInteger(const QString &name, qint32 *value, bool isVar)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamInteger>(name, value, isVar));
}
void TRemoteProcedureCall_Session::AddParamWord(const QString &name, quint16 *value, bool isVar)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamWord>(name, value, isVar));
}
void TRemoteProcedureCall_Session::AddParamDouble(const QString &name, double *value, bool isVar)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamDouble>(name, value, isVar));
}
void TRemoteProcedureCall_Session::AddParamStruct(const QString &name, void *data, bool isVar,
                                                  qint32 size)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamStruct>(name, data, isVar, size));
}
// The overloads that take a plain value have no variable for an answer; they are meant for input
// parameters.
void TRemoteProcedureCall_Session::AddParamBoolean(const QString &name, bool value)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamBoolean>(name, value));
}
void TRemoteProcedureCall_Session::AddParamString(const QString &name, const QString &value)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamString>(name, value));
}
void TRemoteProcedureCall_Session::AddParamInteger(const QString &name, qint32 value)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamInteger>(name, value));
}
void TRemoteProcedureCall_Session::AddParamWord(const QString &name, quint16 value)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamWord>(name, value));
}
void TRemoteProcedureCall_Session::AddParamDouble(const QString &name, double value)
{
    AddParam(std::make_unique<TRemoteProcedureCall_ParamDouble>(name, value));
}

// When a name was added twice, the earlier parameter is found. The result belongs to the session
// and is invalid after ClearParams.
TRemoteProcedureCall_Params *TRemoteProcedureCall_Session::FindParam(const QString &name) const
{
    const QString upper = name.toUpper();
    for (const auto &param : m_params) {
        if (param->GetName() == upper)
            return param.get();
    }
    return nullptr;
}

TRemoteProcedureCall_Params &TRemoteProcedureCall_Session::ParamByName(const QString &name)
{
    if (TRemoteProcedureCall_Params *param = FindParam(name))
        return *param;
    // The first error stays, so that the trace names the parameter that was missed first.
    if (m_error == TRpcError::None)
        SetError(TRpcError::EPARAMNOTFOUND, name.toUpper());
    return m_missing;
}

// The byte sum has to go back to 0 together with the list, since AddParam only ever adds to it.
void TRemoteProcedureCall_Session::ClearParams()
{
    m_params.clear();
    m_paramBytes = 0;
}

// CallProcedure and FinishPendingCall call this at the end of a call, before they read the
// session's error; nothing is done here.
void TRemoteProcedureCall_Session::EndCall() {}

// Replaces an error that is already there. Callers that want to keep the first cause test
// GetError() for None beforehand.
void TRemoteProcedureCall_Session::SetError(TRpcError error, const QString &text)
{
    m_error = error;
    m_errorText = text;
}

void TRemoteProcedureCall_Session::ClearError()
{
    m_error = TRpcError::None;
    m_errorText.clear();
}

// --- endpoint --------------------------------------------------------------------------------

TRemoteProcedureCall::TRemoteProcedureCall(QObject *parent)
    : QObject(parent), m_frameTimer(std::make_unique<QTimer>())
{
    // The idle reader starts this timer when a frame has arrived in part; single shot, so one
    // start gives the rest of that frame one limit.
    m_frameTimer->setSingleShot(true);
    connect(m_frameTimer.get(), &QTimer::timeout, this, &TRemoteProcedureCall::OnFrameTimeout);
}

// Sessions belong to their callers and may outlive the endpoint. Their back pointers are cleared
// first, or their destructors would call ForgetSession on an object that no longer exists.
TRemoteProcedureCall::~TRemoteProcedureCall()
{
    for (TRemoteProcedureCall_Session *session : m_sessions)
        session->m_endpoint = nullptr;
    m_sessions.clear();
    m_received.clear();
    m_server.reset();
    // Closing the link shows a child the end of its input, on which it ends by itself.
    m_channel.reset();
    // The child gets 5000 ms to leave, and after a kill up to 5000 ms more so that its end is
    // collected: about ten seconds at worst.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        if (!m_process->waitForFinished(ChildExitWaitMs)) {
            m_process->kill();
            m_process->waitForFinished(ChildExitWaitMs);
        }
    }
}

// Code 0 gives an empty text. With ENOENT and the detail "empty command line", the result is the
// code's text followed by " - empty command line".
QString TRemoteProcedureCall::GetLastErrorText() const
{
    if (m_lastErrorCode == 0)
        return {};
    QString text = ErrorCodeText(m_lastErrorCode);
    if (!m_lastErrorDetail.isEmpty())
        text += QStringLiteral(" - ") + m_lastErrorDetail;
    return text;
}

// Each way to a link in this class passes through here, so a new link starts with fresh flags;
// with the old ones, the end of a second link would be neither traced nor signalled. The notice
// calls ProcessPendingFrames, which returns at once while a call is under way.
void TRemoteProcedureCall::TakeChannel(std::unique_ptr<TRpcChannel> channel)
{
    m_channel = std::move(channel);
    m_linkClosedSignalled = false;
    m_ended = false;
    if (m_channel)
        m_channel->SetNotify([this] { ProcessPendingFrames(); });
}

// Bytes that reached the channel before its notice was set may raise none, so waiting data is
// looked for once here.
void TRemoteProcedureCall::SetChannel(std::unique_ptr<TRpcChannel> channel)
{
    TakeChannel(std::move(channel));
    SchedulePending();
}

void TRemoteProcedureCall::SetHandles(int readFd, int writeFd)
{
    SetChannel(std::make_unique<TRpcFdChannel>(readFd, writeFd));
}

bool TRemoteProcedureCall::IsConnected() const
{
    return m_channel && m_channel->IsOpen();
}

// Starts the program of m_commandLine and links to its standard input and output. Afterwards
// Connect still has to exchange the hellos before calls are made. On failure m_lastErrorCode and
// m_lastErrorDetail hold the reason.
bool TRemoteProcedureCall::StartServer()
{
    m_lastErrorCode = 0;
    m_lastErrorDetail.clear();
    // Split without a shell: double quotes keep a part together, so "/opt/my tool" -x gives the
    // program /opt/my tool and the argument -x.
    QStringList arguments = QProcess::splitCommand(m_commandLine);
    if (arguments.isEmpty()) {
        m_lastErrorCode = ENOENT;
        m_lastErrorDetail = QStringLiteral("empty command line");
        return false;
    }
    const QString program = arguments.takeFirst();
    // A name with a slash is taken as a path, a bare name is searched for in PATH. Looking before
    // the start gives separate errors: ENOENT when nothing is found, EACCES when the file cannot
    // be executed.
    const QString found = program.contains(QLatin1Char('/'))
                              ? (QFileInfo::exists(program) ? program : QString())
                              : QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        m_lastErrorCode = ENOENT;
        m_lastErrorDetail = program;
        return false;
    }
    if (!QFileInfo(found).isExecutable()) {
        m_lastErrorCode = EACCES;
        m_lastErrorDetail = found;
        return false;
    }

    // A channel from an earlier start refers to the old process object, so it goes before that
    // object is replaced. Replacing a QProcess also kills a program still running in it.
    m_channel.reset();
    m_process = std::make_unique<QProcess>();
    // Frames travel on standard input and output; the child's standard error is its trace
    // channel and goes where ours goes.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setReadChannel(QProcess::StandardOutput);
    m_process->start(found, arguments, QIODevice::ReadWrite);
    // -1 sets no time limit: the wait ends when the program has started or the start has failed.
    if (!m_process->waitForStarted(-1)) {
        m_lastErrorCode = EIO;
        m_lastErrorDetail = m_process->errorString();
        // Without the object, the destructor and WaitForPartnerExit see that there is no child.
        m_process.reset();
        return false;
    }
    m_partnerPid = m_process->processId();
    // No owner is handed over here, unlike for a socket: the device is the process object, which
    // m_process keeps.
    TakeChannel(std::make_unique<TRpcDeviceChannel>(m_process.get(), nullptr));
    return true;
}

// The body is this program's process id as a 32-bit integer, 4 bytes; name and session number are
// unused.
bool TRemoteProcedureCall::WriteHello()
{
    const QByteArray frame =
        RpcEncodeHeader(4, TRpcFrameKind::Hello, QString(), 0) +
        RpcEncodeInt32(static_cast<qint32>(QCoreApplication::applicationPid()));
    return WritePipe(frame);
}

// Waits up to m_readTimeoutMs for the partner's first frame. m_busy is raised because the idle
// reader would otherwise take the hello and pass over it, and this wait would miss it.
bool TRemoteProcedureCall::ReadHello()
{
    TRpcFrameHeader header;
    QByteArray body;
    ++m_busy;
    const auto leave = qScopeGuard([this] { --m_busy; });
    if (!ReadFrame(header, body))
        return false;
    if (header.Kind != TRpcFrameKind::Hello) {
        CloseLink(QStringLiteral("the partner's first frame is no hello"));
        return false;
    }
    m_partnerPid = RpcDecodeInt32(body);
    return true;
}

// Exchanges the hellos. The child reads first and the parent writes first: if both read first,
// neither would get any further. A child without a channel makes one from its standard input and
// output; a parent must already have one. False leaves the link unusable for calls.
bool TRemoteProcedureCall::Connect()
{
    if (m_role == RpcRoleChild) {
        if (!m_channel) {
            // Only a pipe or a socket from a parent can carry frames; a terminal or /dev/null
            // means the program was started by hand and has to attach instead.
            struct stat info = {};
            if (::fstat(STDIN_FILENO, &info) != 0 ||
                !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
                return false;
            // Duplicates numbered from 3 up cannot fall on the standard descriptors that are
            // redirected below, and close-on-exec keeps them out of programs started from here.
            const int readFd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
            const int writeFd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
            if (readFd < 0 || writeFd < 0) {
                if (readFd >= 0)
                    ::close(readFd);
                if (writeFd >= 0)
                    ::close(writeFd);
                return false;
            }
            // Stray output of the program must not land between the frames: standard output
            // goes to standard error from now on, standard input reads nothing.
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (nullFd >= 0) {
                ::dup2(nullFd, STDIN_FILENO);
                ::close(nullFd);
            }
            TakeChannel(std::make_unique<TRpcFdChannel>(readFd, writeFd));
        }
        if (!ReadHello() || !WriteHello())
            return false;
        // The partner may have sent frames right behind its hello. Their notices were ignored
        // while the handshake was busy, so they are looked for now.
        SchedulePending();
        return true;
    }
    if (!m_channel)
        return false;
    if (!WriteHello() || !ReadHello())
        return false;
    SchedulePending();
    return true;
}

// For the parent role, and refused while a server or an open link exists. The partner arrives
// later through OnNewConnection, so the event loop has to run.
bool TRemoteProcedureCall::Listen()
{
    if (m_role != RpcRoleParent || m_server || IsConnected())
        return false;
    QString error;
    const QString folder = RpcAttachFolder(&error);
    if (folder.isEmpty()) {
        m_lastErrorCode = EACCES;
        m_lastErrorDetail = error;
        return false;
    }
    const QString path = folder + QLatin1Char('/') + QLatin1String(RpcAttachMessageName);
    auto server = std::make_unique<QLocalServer>();
    // Limits the socket file to the own user; OnNewConnection checks the partner's user id as
    // well.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        // A socket left by a program that ended without cleaning up is taken over; one that
        // answers belongs to a running parent.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) {
            m_lastErrorCode = EADDRINUSE;
            m_lastErrorDetail = path;
            return false;
        }
        QLocalServer::removeServer(path);
        if (!server->listen(path)) {
            m_lastErrorCode = EADDRINUSE;
            m_lastErrorDetail = server->errorString();
            return false;
        }
    }
    connect(server.get(), &QLocalServer::newConnection, this,
            &TRemoteProcedureCall::OnNewConnection);
    m_server = std::move(server);
    return true;
}

// Takes the first partner that runs as the same user. A refused socket is closed when its
// unique_ptr goes out of scope at continue.
void TRemoteProcedureCall::OnNewConnection()
{
    if (!m_server)
        return;
    while (QLocalSocket *pending = m_server->nextPendingConnection()) {
        std::unique_ptr<QLocalSocket> socket(pending);
        // The server is the parent of its sockets. Without this, deleting the server below would
        // also delete the socket that the channel owns.
        socket->setParent(nullptr);
        if (IsConnected())
            continue; // one partner per endpoint: later arrivals are closed
        const TRpcPeerCredentials peer = RpcPeerCredentials(socket->socketDescriptor());
        if (!peer.Valid || peer.Uid != ::geteuid()) {
            Trace(QStringLiteral("attach refused: the partner runs as another user (uid %1)")
                      .arg(peer.Uid));
            continue;
        }
        m_partnerPid = peer.Pid;
        // The plain pointer is taken beforehand because the order in which arguments are evaluated
        // is not fixed: after std::move, socket.get() could already be null.
        QLocalSocket *device = socket.get();
        TakeChannel(std::make_unique<TRpcDeviceChannel>(device, std::move(socket)));
        // Stop listening; a program that accepts further partners opens a fresh endpoint.
        m_server->close();
        // This code runs inside the server's own signal, so the server is deleted later, from the
        // event loop. With m_server null, Listen can be used again once this link has ended.
        m_server.release()->deleteLater();
        QMetaObject::invokeMethod(
            this,
            [this] {
                RemoteRequest();
                // Keeps the idle reader out while the procedure runs; SchedulePending at the end
                // picks up what arrived meanwhile. An exception is caught, since it must not reach
                // the event loop.
                ++m_busy;
                try {
                    ExecuteProcedure(RemoteRequestProc, nullptr);
                } catch (...) {
                    Trace(QStringLiteral("REMOTEREQUESTOCCURED raised an exception"));
                }
                --m_busy;
                Q_EMIT PartnerAttached();
                SchedulePending();
            },
            Qt::QueuedConnection);
        return;
    }
}

// The other end of Listen: waits up to RpcAttachTimeoutMs for the connection. No hello is
// exchanged here; the partner's process id comes from the socket's credentials. It stays 0 when
// the attempt fails.
bool TRemoteProcedureCall::AttachToRunning()
{
    m_lastErrorCode = 0;
    m_lastErrorDetail.clear();
    m_partnerPid = 0;
    QString error;
    const QString folder = RpcAttachFolder(&error);
    if (folder.isEmpty()) {
        m_lastErrorCode = EACCES;
        m_lastErrorDetail = error;
        return false;
    }
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(folder + QLatin1Char('/') + QLatin1String(RpcAttachMessageName));
    if (!socket->waitForConnected(RpcAttachTimeoutMs)) {
        m_lastErrorCode = ECONNREFUSED;
        m_lastErrorDetail = socket->errorString();
        return false;
    }
    const TRpcPeerCredentials peer = RpcPeerCredentials(socket->socketDescriptor());
    // A socket that answers can still belong to another user's program; the link is refused before
    // a frame is sent over it.
    if (!peer.Valid || peer.Uid != ::geteuid()) {
        m_lastErrorCode = EACCES;
        m_lastErrorDetail = QStringLiteral("the running program belongs to another user");
        socket->abort();
        return false;
    }
    m_partnerPid = peer.Pid;
    QLocalSocket *device = socket.get();
    TakeChannel(std::make_unique<TRpcDeviceChannel>(device, std::move(socket)));
    SchedulePending();
    return true;
}

// Announces the end before closing, so that the partner can tell an agreed end from a lost link:
// its HandleEndServer sets m_ended. The channel is closed whether or not the frame could be
// written.
void TRemoteProcedureCall::EndServer()
{
    if (m_channel && m_channel->IsOpen()) {
        // Writes do not wait; the partner gets a short while to take ENDSERVER.
        if (WriteFrameHeader(0, TRpcFrameKind::EndOfServer, QLatin1String(RpcNameEndServer), 0))
            m_channel->Flush(RpcEndServerFlushMs);
        if (m_channel)
            m_channel->Close();
    }
}

// Concerns a program started by StartServer. False means there is none, the time ran out or the
// program crashed. After a crash exitCode is written all the same, so the result has to be looked
// at first; exitCode may be null.
bool TRemoteProcedureCall::WaitForPartnerExit(int milliseconds, int *exitCode)
{
    if (!m_process)
        return false;
    // The state is tested first because waitForFinished returns false for a process that has
    // already ended.
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(milliseconds))
        return false;
    if (exitCode)
        *exitCode = m_process->exitCode();
    return m_process->exitStatus() == QProcess::NormalExit;
}

bool TRemoteProcedureCall::WriteFrameHeader(qint32 bodyLength, TRpcFrameKind kind,
                                            const QString &name, qint32 session)
{
    return WritePipe(RpcEncodeHeader(bodyLength, kind, name, session));
}

bool TRemoteProcedureCall::ReadPipe(char *buffer, qint64 count)
{
    return m_channel && m_channel->Read(buffer, count, m_readTimeoutMs);
}

// Without an open channel this just returns false. A failed write goes through CloseLink, so after
// it the open asynchronous calls have been failed too.
bool TRemoteProcedureCall::WritePipe(const QByteArray &bytes)
{
    if (!m_channel || !m_channel->IsOpen())
        return false;
    // While a write waits, Qt's devices take in the partner's bytes and report them; those
    // belong to the call under way, not to the idle reader.
    ++m_busy;
    const bool written = m_channel->Write(bytes);
    // Notices that came during the write were ignored, so callers go on to read frames or call
    // SchedulePending.
    --m_busy;
    if (!written) {
        CloseLink(QStringLiteral("write to the partner failed"));
        return false;
    }
    return true;
}

// --- sessions --------------------------------------------------------------------------------

std::unique_ptr<TRemoteProcedureCall_Session> TRemoteProcedureCall::NewSession()
{
    // A parent counts up its own counter, while a child asks the parent and waits for the answer,
    // so both sides take their numbers from one counter. The result is not null even if the
    // request fails; the session then has the number 0.
    qint32 number = 0;
    if (m_role == RpcRoleParent) {
        number = ++m_sessionCounter;
    } else if (WriteFrameHeader(0, TRpcFrameKind::SessionNumber, QLatin1String(RpcNameSessionId),
                                m_sessionCounter)) {
        // The wait is a full reader: it serves calls of the partner and stores returned values
        // until the number arrives.
        if (!ReadFrames(TWaitFor::SessionNumber, 0, &number))
            number = 0;
        SchedulePending();
    }
    auto session = std::make_unique<TRemoteProcedureCall_Session>(this, number);
    // The list only refers to the session. The caller owns it, and its destructor takes it out
    // again.
    m_sessions.push_back(session.get());
    return session;
}

// Looks through the own sessions first, then the partner's. An unknown number opens a received
// session; null means that the limit on open sessions is reached.
TRemoteProcedureCall_Session *TRemoteProcedureCall::GetSession(qint32 id)
{
    if (TRemoteProcedureCall_Session *own = FindOwnSession(id))
        return own;
    return ReceivedSession(id, true);
}

int TRemoteProcedureCall::IndexOfSession(qint32 id) const
{
    for (size_t i = 0; i < m_sessions.size(); ++i) {
        if (m_sessions[i]->GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Takes the session out of the list but does not destroy it. Values returned for its number no
// longer find it afterwards.
void TRemoteProcedureCall::RemoveSession(qint32 id)
{
    const int index = IndexOfSession(id);
    if (index >= 0)
        m_sessions.erase(m_sessions.begin() + index);
}

// Goes by address, not by number: several sessions can have the number 0 after failed requests,
// and just the one being destroyed may leave.
void TRemoteProcedureCall::ForgetSession(TRemoteProcedureCall_Session *session)
{
    std::erase(m_sessions, session);
}

TRemoteProcedureCall_Session *TRemoteProcedureCall::FindOwnSession(qint32 id) const
{
    const int index = IndexOfSession(id);
    return index >= 0 ? m_sessions[static_cast<size_t>(index)] : nullptr;
}

// Finds or opens a session for the partner's frames. The list owns such sessions, and since it
// holds pointers, a session stays at its address when the list grows.
TRemoteProcedureCall_Session *TRemoteProcedureCall::ReceivedSession(qint32 id, bool create)
{
    for (const auto &session : m_received) {
        if (session->GetId() == id)
            return session.get();
    }
    // Sessions being served have left the list but still count: 3 in the list and 2 being served
    // make 5 against RpcMaxOpenSessions. Otherwise nested calls could fill the list anew at each
    // level.
    if (!create || m_received.size() + static_cast<size_t>(m_serving) >=
                       static_cast<size_t>(RpcMaxOpenSessions))
        return nullptr;
    // A null endpoint, because this session is not in m_sessions and has nothing to be taken out
    // of.
    m_received.push_back(std::make_unique<TRemoteProcedureCall_Session>(nullptr, id));
    return m_received.back().get();
}

// Adds the sessions being served to those in the list: with m_servingBytes 1000 and two listed
// sessions of 200 and 300 bytes the result is 1500.
qint64 TRemoteProcedureCall::ReceivedBytes() const
{
    qint64 bytes = m_servingBytes;
    for (const auto &session : m_received)
        bytes += session->ParamBytes();
    return bytes;
}

// Hands the session over to the caller. A call without parameters had no earlier frame, so its
// session may first be opened here, and the search that follows finds it. Null means the limit on
// open sessions.
std::unique_ptr<TRemoteProcedureCall_Session> TRemoteProcedureCall::TakeReceivedSession(qint32 id)
{
    if (!ReceivedSession(id, true))
        return nullptr;
    const auto found = std::find_if(m_received.begin(), m_received.end(),
                                    [id](const auto &session) { return session->GetId() == id; });
    std::unique_ptr<TRemoteProcedureCall_Session> session = std::move(*found);
    m_received.erase(found);
    return session;
}

// --- calls -----------------------------------------------------------------------------------

bool TRemoteProcedureCall::PrepareCall(TRemoteProcedureCall_Session *session, QByteArray &frames)
{
    if (!session)
        return false;
    // An error left from the previous call would make this one count as failed, so it is cleared
    // before anything else is checked.
    session->ClearError();
    if (!IsConnected()) {
        session->SetError(TRpcError::LinkFailed, QStringLiteral("not connected"));
        return false;
    }
    return EncodeCall(session, frames);
}

// Blocks until the partner's end of session arrives; by then returned values are in the caller's
// variables. Procedures served during the wait may call CallProcedure themselves, so this can be
// entered again before it returns. True means that the session holds no error.
bool TRemoteProcedureCall::CallProcedure(TRemoteProcedureCall_Session *session)
{
    QByteArray frames;
    if (!PrepareCall(session, frames))
        return false;
    // All frames of a call leave in one write, then the caller reads until its end of session,
    // serving the partner's nested calls meanwhile.
    if (!WritePipe(frames) || !ReadFrames(TWaitFor::EndOfSession, session->GetId(), nullptr)) {
        // An error recorded while reading is nearer to the cause and stays.
        if (session->GetError() == TRpcError::None)
            session->SetError(TRpcError::LinkFailed, QStringLiteral("the link to the partner "
                                                                    "ended during the call"));
    }
    session->EndCall();
    SchedulePending();
    return session->GetError() == TRpcError::None;
}

// Parameters come first, in the order they were added, then the call frame that makes the partner
// run the procedure with what it has collected: two parameters give three frames. If one has no
// data, the error is set and nothing of the call is sent.
bool TRemoteProcedureCall::EncodeCall(TRemoteProcedureCall_Session *session, QByteArray &frames)
{
    for (const auto &param : session->GetParams()) {
        if (!param->HasData()) {
            session->SetError(TRpcError::ENOSTRUCT, param->GetName().toUpper());
            return false;
        }
        frames +=
            ParamFrame(TRpcFrameKind::CallParameter, *param, param->IsVar(), session->GetId());
    }
    frames += RpcEncodeHeader(0, TRpcFrameKind::Call, session->GetProcName(), session->GetId());
    return true;
}

// True means the call is on its way and done will run later from the event loop; after false it is
// not called. The open call is kept by session number, not by pointer: if the session is destroyed
// before the answer, done gets false.
bool TRemoteProcedureCall::CallProcedureAsync(TRemoteProcedureCall_Session *session,
                                              std::function<void(bool)> done)
{
    QByteArray frames;
    if (!PrepareCall(session, frames))
        return false;
    if (!WritePipe(frames)) {
        session->SetError(TRpcError::LinkFailed, QStringLiteral("write to the partner failed"));
        return false;
    }
    // The answer is read by the event loop (or by a call made meanwhile), never before this
    // returns.
    m_pendingCalls.push_back({session->GetId(), std::move(done)});
    SchedulePending();
    return true;
}

// True when the ended session belongs to an asynchronous call, so that ReadFrames does not go on
// to treat the frame as the end it waits for.
bool TRemoteProcedureCall::FinishPendingCall(const TRpcFrameHeader &header)
{
    const auto found =
        std::find_if(m_pendingCalls.begin(), m_pendingCalls.end(),
                     [&](const TPendingCall &call) { return call.Session == header.Session; });
    if (found == m_pendingCalls.end())
        return false;
    // The entry is removed here, so FailPendingCalls cannot report the same call a second time.
    std::function<void(bool)> done = std::move(found->Done);
    m_pendingCalls.erase(found);
    bool ok = false;
    if (TRemoteProcedureCall_Session *own = FindOwnSession(header.Session)) {
        // The frame's name tells whether the procedure failed. A more exact error, such as a
        // returned parameter that was not found, is kept.
        if (header.Name == QLatin1String(RpcNameEndSessionFailed) &&
            own->GetError() == TRpcError::None)
            own->SetError(TRpcError::ProcedureFailed, own->GetProcName().toUpper());
        own->EndCall();
        ok = own->GetError() == TRpcError::None;
    }
    // Run from the event loop, not inside the reader: done may well start the next call.
    if (done)
        QMetaObject::invokeMethod(
            this, [done = std::move(done), ok] { done(ok); }, Qt::QueuedConnection);
    return true;
}

// Reports the lost link to the asynchronous calls. The list is moved aside first, so a further
// CloseLink finds nothing left to report.
void TRemoteProcedureCall::FailPendingCalls()
{
    std::vector<TPendingCall> calls = std::move(m_pendingCalls);
    m_pendingCalls.clear();
    for (TPendingCall &call : calls) {
        // The session may be gone by now; done is called even so.
        if (TRemoteProcedureCall_Session *own = FindOwnSession(call.Session);
            own && own->GetError() == TRpcError::None)
            own->SetError(TRpcError::LinkFailed,
                          QStringLiteral("the link to the partner ended during the call"));
        if (call.Done)
            QMetaObject::invokeMethod(
                this, [done = std::move(call.Done)] { done(false); }, Qt::QueuedConnection);
    }
}

// A function is a procedure with one more var parameter, through which the partner returns the
// result. The parameter stays in the session, so ClearParams is needed before the next such call:
// a lookup would find the earlier one of the same name. The functions for other types work alike.
bool TRemoteProcedureCall::CallIntFunction(TRemoteProcedureCall_Session *session, qint32 *result)
{
    if (!session)
        return false;
    session->AddParamInteger(QLatin1String(RpcResultParam), result, true);
    return CallProcedure(session);
}

bool TRemoteProcedureCall::CallStrFunction(TRemoteProcedureCall_Session *session, QString *result)
{
    if (!session)
        return false;
    session->AddParamString(QLatin1String(RpcResultParam), result, true);
    return CallProcedure(session);
}

bool TRemoteProcedureCall::CallBoolFunction(TRemoteProcedureCall_Session *session, bool *result)
{
    if (!session)
        return false;
    session->AddParamBoolean(QLatin1String(RpcResultParam), result, true);
    return CallProcedure(session);
}

// Serves no procedure: with false, ServeCall answers with a failed end of session. A procedure
// runs inside the reader with m_busy raised, and may make calls to the partner itself.
bool TRemoteProcedureCall::ExecuteProcedure(const QString &, TRemoteProcedureCall_Session *)
{
    return false;
}

// Called after a partner has attached, just before the procedure REMOTEREQUESTOCCURED; does
// nothing here.
void TRemoteProcedureCall::RemoteRequest() {}

// --- reading ---------------------------------------------------------------------------------

void TRemoteProcedureCall::DropPartner(const QString &reason)
{
    // Unlike EndServer, this sends the partner no farewell; the reason goes to the trace.
    CloseLink(reason);
}

// May be called repeatedly and even from within itself: the flag lets the reason and LinkClosed
// through once per link, and TakeChannel resets it. The signal is queued, so its receivers run
// after the reader has returned.
void TRemoteProcedureCall::CloseLink(const QString &reason)
{
    // The reason is told before the channel closes: closing reports the partner's end, which
    // comes back here and must not pass for the cause.
    const bool first = !m_linkClosedSignalled;
    m_linkClosedSignalled = true;
    // An empty reason stands for an agreed end and leaves no line in the trace.
    if (first && !reason.isEmpty())
        Trace(QStringLiteral("link closed: %1").arg(reason),
              reason == QLatin1String(PartnerClosed) ? DebugInfo : DebugError);
    // The channel is closed but kept, because code further up the call stack still asks it whether
    // it is open.
    if (m_channel)
        m_channel->Close();
    m_frameTimer->stop();
    FailPendingCalls();
    if (first)
        QMetaObject::invokeMethod(this, &TRemoteProcedureCall::LinkClosed, Qt::QueuedConnection);
}

// Queues a pass of the idle reader when bytes wait. A closed channel passes the second test as
// well, since its end still has to be reported. While busy nothing is queued: the outer caller
// asks again once its own reading is over.
void TRemoteProcedureCall::SchedulePending()
{
    if (m_busy > 0 || m_pendingScheduled || !m_channel)
        return;
    if (m_channel->BytesAvailable() <= 0 && m_channel->IsOpen())
        return;
    QueueProcessing();
}

// The flag turns several requests into one event. It is cleared before the pass begins, so that
// the pass can queue the next one.
void TRemoteProcedureCall::QueueProcessing()
{
    m_pendingScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pendingScheduled = false;
            ProcessPendingFrames();
        },
        Qt::QueuedConnection);
}

// Entry of the idle reader from the channel's notice, the queue and the frame timer. While busy it
// leaves at once, or it would take frames that the running call waits for.
void TRemoteProcedureCall::ProcessPendingFrames()
{
    if (m_busy > 0 || !m_channel)
        return;
    m_sliceEnded = false;
    if (m_channel->IsOpen())
        ReadFrames(TWaitFor::Idle, 0, nullptr);
    // Asked again, because a procedure served in between may have ended the link. After ENDSERVER
    // the end was announced, so no reason is given.
    if (m_channel && !m_channel->IsOpen()) {
        CloseLink(m_ended ? QString() : QLatin1String(PartnerClosed));
    } else if (m_sliceEnded && !m_pendingScheduled) {
        // More whole frames wait: go on after the events that came in meanwhile.
        QueueProcessing();
    }
}

// Looks at the header without taking it, so the frame can still be read from its start. The
// available bytes include the header, which is why they are compared with Length and not with
// BodyLength().
bool TRemoteProcedureCall::FrameWaiting()
{
    char raw[RpcHeaderSize];
    if (!m_channel || m_channel->Peek(raw, RpcHeaderSize) < RpcHeaderSize)
        return false;
    TRpcFrameHeader header;
    if (RpcDecodeHeader(QByteArrayView(raw, RpcHeaderSize), header) != TRpcFrameError::None)
        return true; // read at once and refused
    return m_channel->BytesAvailable() >= header.Length;
}

// Runs when the limit for a frame begun between calls is over. If the rest is still missing the
// link is closed; if the frame is complete by now it is read as usual.
void TRemoteProcedureCall::OnFrameTimeout()
{
    // Inside a call the reader waits for the rest itself, with its own limit.
    if (m_busy > 0 || !m_channel || !m_channel->IsOpen())
        return;
    if (m_channel->BytesAvailable() > 0 && !FrameWaiting())
        CloseLink(QStringLiteral("a frame stopped half-way"));
    else
        ProcessPendingFrames();
}

// Reads one frame and blocks for it. A failure closes the link, since the start of the next header
// can no longer be found; callers just have to return.
bool TRemoteProcedureCall::ReadFrame(TRpcFrameHeader &header, QByteArray &body)
{
    char raw[RpcHeaderSize];
    // The first byte may take as long as the partner's procedure runs; once a frame has begun,
    // the rest must follow promptly, since the partner writes every frame in one piece.
    const int restTimeout = m_readTimeoutMs < 0 ? RpcFrameCompletionMs
                                                : std::min(m_readTimeoutMs, RpcFrameCompletionMs);
    // One byte is read alone to separate the two waits. With m_readTimeoutMs at -1 the rest gets
    // RpcFrameCompletionMs; with 200 it gets 200 or RpcFrameCompletionMs, whichever is smaller.
    if (!m_channel || !m_channel->Read(raw, 1, m_readTimeoutMs) ||
        !m_channel->Read(raw + 1, RpcHeaderSize - 1, restTimeout)) {
        CloseLink(QStringLiteral("reading a frame header failed"));
        return false;
    }
    // The header is checked before a single byte of the body is read or allocated.
    const TRpcFrameError error = RpcDecodeHeader(QByteArrayView(raw, RpcHeaderSize), header);
    if (error != TRpcFrameError::None) {
        CloseLink(QStringLiteral("damaged frame (%1, length %2, kind %3)")
                      .arg(RpcFrameErrorText(error))
                      .arg(header.Length)
                      .arg(static_cast<unsigned char>(raw[4])));
        return false;
    }
    body.resize(header.BodyLength());
    if (!body.isEmpty() && !m_channel->Read(body.data(), body.size(), restTimeout)) {
        CloseLink(QStringLiteral("frame body cut short"));
        return false;
    }
    return true;
}

// The reader behind blocking calls, number requests and the idle pass; waitFor decides when it
// ends. Idle returns true once no whole frame waits or its time slice is over; the other two block
// until their frame arrives. False means that the link has ended. Served procedures can enter it
// again, so m_busy is a counter and not a flag. For SessionNumber, number must not be null.
bool TRemoteProcedureCall::ReadFrames(TWaitFor waitFor, qint32 session, qint32 *number)
{
    ++m_busy;
    const auto leave = qScopeGuard([this] { --m_busy; });
    QElapsedTimer slice;
    slice.start();
    bool consumed = false;
    for (;;) {
        // Between calls nothing is waited for: a frame is read only once it has arrived whole,
        // what a partner sent stays in the received sessions until its next bytes arrive
        // through the event loop, and the rest of a frame that began gets a limited time.
        if (waitFor == TWaitFor::Idle) {
            if (!m_channel)
                return false;
            // Without a whole frame there are three cases: nothing has arrived and the timer
            // stops, the partner can send no more and the link is closed, or the timer watches
            // over the rest.
            if (!FrameWaiting()) {
                if (m_channel->BytesAvailable() <= 0) {
                    m_frameTimer->stop();
                } else if (!m_channel->CanReceive()) {
                    CloseLink(QStringLiteral("the partner left in the middle of a frame"));
                    return false;
                } else if (consumed || !m_frameTimer->isActive()) {
                    // Restarted after a frame was taken, but not at each new notice: otherwise a
                    // partner sending byte by byte would push the limit ahead of itself.
                    m_frameTimer->start(m_readTimeoutMs < 0
                                            ? RpcFrameCompletionMs
                                            : std::min(m_readTimeoutMs, RpcFrameCompletionMs));
                }
                return true;
            }
            // consumed lets at least one frame through per pass, so progress is made even if the
            // slice is short. ProcessPendingFrames then queues the next pass.
            if (consumed && slice.elapsed() >= RpcReadSliceMs) {
                m_sliceEnded = true;
                return true;
            }
            consumed = true;
        }
        TRpcFrameHeader header;
        QByteArray body;
        if (!ReadFrame(header, body))
            return false;
        switch (header.Kind) {
        case TRpcFrameKind::Hello:
            continue; // means nothing after the handshake
        case TRpcFrameKind::CallParameter:
            if (!ReceiveParameter(header, body))
                return false;
            continue;
        case TRpcFrameKind::ReturnedParameter:
            ReceiveReturned(header, body);
            // ReceiveReturned has no result of its own; a damaged frame shows in the closed link.
            if (!IsConnected())
                return false;
            continue;
        case TRpcFrameKind::Call:
            if (!ServeCall(header))
                return false;
            continue;
        case TRpcFrameKind::SessionNumber:
            if (waitFor == TWaitFor::SessionNumber) {
                *number = header.Session;
                return true;
            }
            // Only the parent numbers sessions. A child ignores a number it did not ask for;
            // answering it would let two children bounce the frame back and forth for ever.
            if (m_role == RpcRoleParent) {
                // The same counter as in NewSession, so the parent's own sessions and the child's
                // get different numbers.
                ++m_sessionCounter;
                if (!WriteFrameHeader(0, TRpcFrameKind::SessionNumber,
                                      QLatin1String(RpcNameSessionId), m_sessionCounter))
                    return false;
            }
            continue;
        case TRpcFrameKind::EndOfSession:
            // Looked for first, because the answer to an asynchronous call can arrive while a
            // blocking call waits for another session. An end that nobody waits for is passed
            // over.
            if (FinishPendingCall(header))
                continue;
            if (waitFor == TWaitFor::EndOfSession && header.Session == session) {
                if (header.Name == QLatin1String(RpcNameEndSessionFailed)) {
                    if (TRemoteProcedureCall_Session *own = FindOwnSession(session);
                        own && own->GetError() == TRpcError::None)
                        own->SetError(TRpcError::ProcedureFailed, own->GetProcName().toUpper());
                }
                return true;
            }
            continue;
        case TRpcFrameKind::EndOfServer:
            // The false that follows makes a blocking call fail with LinkFailed.
            HandleEndServer();
            return false;
        }
    }
}

// Collects parameters until their call frame arrives; the first one opens the session. The limits
// are tested before the value is added, and going beyond one closes the link.
bool TRemoteProcedureCall::ReceiveParameter(const TRpcFrameHeader &header, const QByteArray &body)
{
    TRpcParamBody param;
    const TRpcFrameError error = RpcDecodeParamBody(body, param);
    if (error != TRpcFrameError::None) {
        CloseLink(
            QStringLiteral("damaged parameter %1: %2").arg(header.Name, RpcFrameErrorText(error)));
        return false;
    }
    TRemoteProcedureCall_Session *session = ReceivedSession(header.Session, true);
    if (!session) {
        CloseLink(QStringLiteral("too many open sessions"));
        return false;
    }
    // The new value is counted in: a sum equal to RpcMaxSessionBytes is accepted, one byte more is
    // not.
    if (session->GetParams().size() >= static_cast<size_t>(RpcMaxParamsPerSession) ||
        session->ParamBytes() + param.Value.size() > RpcMaxSessionBytes) {
        CloseLink(QStringLiteral("too many parameters in session %1").arg(header.Session));
        return false;
    }
    // Many sessions, each within its own limit, could together hold far more, so the sum over the
    // listed and the served ones has a limit too.
    if (ReceivedBytes() + param.Value.size() > RpcMaxPartnerBytes) {
        CloseLink(QStringLiteral("the partner's open sessions hold more than %1 bytes")
                      .arg(RpcMaxPartnerBytes));
        return false;
    }
    session->AddParam(MakeReceivedParam(header.Name, param));
    return true;
}

// Stores one returned value in the caller's session. A damaged body closes the link; an unknown
// session, a missing name or another type just leaves the value out, so the frames behind it are
// still read.
void TRemoteProcedureCall::ReceiveReturned(const TRpcFrameHeader &header, const QByteArray &body)
{
    TRpcParamBody param;
    const TRpcFrameError error = RpcDecodeParamBody(body, param);
    if (error != TRpcFrameError::None) {
        CloseLink(QStringLiteral("damaged returned parameter %1: %2")
                      .arg(header.Name, RpcFrameErrorText(error)));
        return;
    }
    TRemoteProcedureCall_Session *session = FindOwnSession(header.Session);
    if (!session) {
        Trace(QStringLiteral("returned parameter %1 for unknown session %2")
                  .arg(header.Name)
                  .arg(header.Session));
        return;
    }
    TRemoteProcedureCall_Params *target = session->FindParam(header.Name);
    if (!target) {
        if (session->GetError() == TRpcError::None)
            session->SetError(TRpcError::EPARAMNOTFOUND, header.Name.toUpper());
        return;
    }
    // StoreReturned decodes by the target's own type, so the types must agree before it: the bytes
    // of an integer would make no sensible double.
    if (target->GetTypeCode() != param.Type) {
        Trace(QStringLiteral("returned parameter %1 has another type").arg(header.Name));
        return;
    }
    target->StoreReturned(param.Value);
}

// Runs the procedure and answers in one write: var parameters first, then the end of session. A
// failed procedure is answered as well, under another name, so that the caller does not wait for
// an end that does not come.
bool TRemoteProcedureCall::ServeCall(const TRpcFrameHeader &header)
{
    // The session being served leaves the list: frames of a nested call that reuse its number
    // (a confused or hostile partner) then make a session of their own instead of changing or
    // freeing this one underneath the running procedure.
    std::unique_ptr<TRemoteProcedureCall_Session> owned = TakeReceivedSession(header.Session);
    if (!owned) {
        CloseLink(QStringLiteral("too many open sessions"));
        return false;
    }
    TRemoteProcedureCall_Session *const session = owned.get();
    ++m_serving;
    // Remembered, because the procedure may add or clear parameters: the guard must subtract
    // exactly what was added here, or ReceivedBytes would drift.
    const qint64 servingBytes = session->ParamBytes();
    m_servingBytes += servingBytes;
    const auto leave = qScopeGuard([this, servingBytes] {
        --m_serving;
        m_servingBytes -= servingBytes;
    });
    session->SetProcName(header.Name);
    bool served = false;
    // An exception that left here would skip the answer and run through the reader; it counts as a
    // procedure not served.
    try {
        served = ExecuteProcedure(header.Name, session);
    } catch (...) {
        Trace(QStringLiteral("procedure %1 raised an exception").arg(header.Name));
        served = false;
    }
    if (!served || session->GetError() != TRpcError::None)
        Trace(
            QStringLiteral("procedure %1 not served%2")
                .arg(header.Name,
                     session->GetErrorText().isEmpty()
                         ? QString()
                         : QStringLiteral(" (parameter %1 missing)").arg(session->GetErrorText())));
    // A procedure that returned true has still failed if it asked for a missing parameter, since
    // ParamByName then set the error.
    const bool failed = !served || session->GetError() != TRpcError::None;
    QByteArray frames;
    // Encoded after the procedure has run, so the values carry its changes.
    for (const auto &param : session->GetParams()) {
        if (param->IsVar())
            frames += ParamFrame(TRpcFrameKind::ReturnedParameter, *param, true, header.Session);
    }
    frames += RpcEncodeHeader(0, TRpcFrameKind::EndOfSession,
                              QLatin1String(failed ? RpcNameEndSessionFailed : RpcNameEndSession),
                              header.Session);
    // The answer is complete in frames, so the parameters are freed before the write, which may
    // have to wait.
    owned.reset();
    // The procedure itself may have ended the link, for instance through EndServer.
    if (!IsConnected())
        return false;
    return WritePipe(frames);
}

// m_ended is set before closing, so that ProcessPendingFrames does not report the end as a partner
// that left. A child with m_quitOnEndServer then ends its program; the quit is queued so that the
// reader can return first.
void TRemoteProcedureCall::HandleEndServer()
{
    m_ended = true;
    CloseLink(QString());
    if (m_role == RpcRoleChild && m_quitOnEndServer && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}
