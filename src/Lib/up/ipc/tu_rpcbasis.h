#pragma once

#include "tu_rpcframes.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QProcess;
class QTimer;
class TRemoteProcedureCall;
class TRpcChannel;

/** Roles of an endpoint. */
inline constexpr quint8 RpcRoleParent = 0; ///< starts or accepts the partner, numbers sessions
inline constexpr quint8 RpcRoleChild = 1;  ///< talks over its standard input and output

/** Name under which a running parent waits for programs that attach to it. */
inline constexpr char RpcAttachMessageName[] = "{4C33DD40-9E39-4AB9-ABD3-5025764671BB}";
/** How long an attaching program looks for a running parent. */
inline constexpr int RpcAttachTimeoutMs = 5000;

/** Limits on what a partner may make an endpoint hold for one incoming call. */
inline constexpr int RpcMaxParamsPerSession = 256;
inline constexpr qint64 RpcMaxSessionBytes = 4 * 1024 * 1024;
inline constexpr int RpcMaxOpenSessions = 64;
/**
 * What one partner may make the endpoint hold in all its sessions together (parameter values
 * as sent). The sessions alone would allow 64 times the session limit; a partner that goes
 * beyond this loses the link.
 */
inline constexpr qint64 RpcMaxPartnerBytes = 16 * 1024 * 1024;

/**
 * Once the first byte of a frame has arrived, the rest must follow within this time: partners
 * write every frame in one piece, so a frame that stops half-way comes from a damaged stream.
 */
inline constexpr int RpcFrameCompletionMs = 10000;

/** How long ENDSERVER may take to leave towards a partner before the link is closed anyway. */
inline constexpr int RpcEndServerFlushMs = 2000;
/**
 * How long the event loop reads frames in one go before it lets other events in; a partner
 * that sends frames without pause is served in slices.
 */
inline constexpr int RpcReadSliceMs = 10;

/** Name of the var parameter that carries a function result. */
inline constexpr char RpcResultParam[] = "RESULT";

/** Why a call or a parameter request failed. */
enum class TRpcError {
    None,
    EPARAMNOTFOUND,  ///< a parameter was asked for that the session does not hold
    ENOSTRUCT,       ///< a structure parameter without data was to be sent
    ProcedureFailed, ///< the partner did not serve the procedure
    LinkFailed,      ///< the link broke, was closed or carried a damaged frame
};

/**
 * One named, typed parameter of a call. The base answers every question with an empty value;
 * each derived class answers for its own type and keeps either its own value or the address of
 * the caller's variable (a var parameter).
 */
class TRemoteProcedureCall_Params
{
public:
    explicit TRemoteProcedureCall_Params(const QString &name);
    virtual ~TRemoteProcedureCall_Params();
    TRemoteProcedureCall_Params(const TRemoteProcedureCall_Params &) = delete;
    TRemoteProcedureCall_Params &operator=(const TRemoteProcedureCall_Params &) = delete;

    /** The name as the caller spelt it. */
    QString GetName() const { return m_name; }

    /** The value bytes as they travel (current value of a var parameter). */
    virtual QByteArray GetData() const;
    virtual qint32 GetSize() const;
    virtual TRpcParamType GetTypeCode() const;
    virtual bool IsVar() const;
    /** False only for a structure parameter that has neither data nor a variable. */
    virtual bool HasData() const;

    virtual bool AsBoolean() const;
    virtual QString AsString() const;
    virtual qint32 AsInteger() const;
    virtual quint16 AsWord() const;
    virtual double AsDouble() const;
    /** The structure's bytes, writable in place; nullptr for other types or without data. */
    virtual void *AsStruct() const;
    virtual qint32 GetStructSize() const;

    /**
     * Assigns a value through the var reference (or to the own value); the way a procedure
     * answers a var parameter. False when the parameter is of another type.
     */
    virtual bool SetBoolean(bool value);
    virtual bool SetString(const QString &value);
    virtual bool SetInteger(qint32 value);
    virtual bool SetWord(quint16 value);
    virtual bool SetDouble(double value);

    /** Stores a value the partner sent back into the caller's variable; ignored without one. */
    virtual void StoreReturned(QByteArrayView value);

private:
    QString m_name;
};

/** The five value types share one shape: an own value or the address of a variable. */
template <typename T, TRpcParamType Code> class TRpcValueParam : public TRemoteProcedureCall_Params
{
public:
    /** By value the value is copied now; var keeps the address. */
    TRpcValueParam(const QString &name, T *address, bool isVar) : TRemoteProcedureCall_Params(name)
    {
        if (isVar)
            m_var = address;
        else if (address)
            m_value = *address;
    }
    TRpcValueParam(const QString &name, const T &value)
        : TRemoteProcedureCall_Params(name), m_value(value)
    {
    }

    /**
     * A parameter received from the partner. A var parameter starts empty with its reference
     * on its own value: the procedure reads no incoming value, and its assignment is what goes
     * back.
     */
    void MakeReceivedVar()
    {
        m_value = T{};
        m_var = &m_value;
    }

    QByteArray GetData() const override;
    qint32 GetSize() const override { return static_cast<qint32>(GetData().size()); }
    TRpcParamType GetTypeCode() const override { return Code; }
    bool IsVar() const override { return m_var != nullptr; }
    void StoreReturned(QByteArrayView value) override;

    bool AsBoolean() const override { return own<TRpcParamType::Boolean, bool>(); }
    QString AsString() const override { return own<TRpcParamType::String, QString>(); }
    qint32 AsInteger() const override { return own<TRpcParamType::Integer, qint32>(); }
    quint16 AsWord() const override { return own<TRpcParamType::Word, quint16>(); }
    double AsDouble() const override { return own<TRpcParamType::Double, double>(); }

    bool SetBoolean(bool value) override { return assignOwn<TRpcParamType::Boolean>(value); }
    bool SetString(const QString &value) override
    {
        return assignOwn<TRpcParamType::String>(value);
    }
    bool SetInteger(qint32 value) override { return assignOwn<TRpcParamType::Integer>(value); }
    bool SetWord(quint16 value) override { return assignOwn<TRpcParamType::Word>(value); }
    bool SetDouble(double value) override { return assignOwn<TRpcParamType::Double>(value); }

    const T &Value() const { return m_var ? *m_var : m_value; }
    void Assign(const T &value) { (m_var ? *m_var : m_value) = value; }

private:
    /**
     * The value where the parameter is of the kind asked for, else that kind's empty value, as
     * every other parameter gives it.
     */
    template <TRpcParamType Asked, typename R> R own() const
    {
        if constexpr (Code == Asked)
            return Value();
        else
            return R{};
    }
    /** Takes the value where the parameter is of the kind asked for; false otherwise. */
    template <TRpcParamType Asked, typename V> bool assignOwn(const V &value)
    {
        if constexpr (Code == Asked) {
            Assign(value);
            return true;
        } else {
            return false;
        }
    }

    T m_value{};
    T *m_var = nullptr;
};

extern template class TRpcValueParam<bool, TRpcParamType::Boolean>;
extern template class TRpcValueParam<QString, TRpcParamType::String>;
extern template class TRpcValueParam<qint32, TRpcParamType::Integer>;
extern template class TRpcValueParam<quint16, TRpcParamType::Word>;
extern template class TRpcValueParam<double, TRpcParamType::Double>;

class TRemoteProcedureCall_ParamBoolean final : public TRpcValueParam<bool, TRpcParamType::Boolean>
{
public:
    using TRpcValueParam::TRpcValueParam;
};
class TRemoteProcedureCall_ParamString final : public TRpcValueParam<QString, TRpcParamType::String>
{
public:
    using TRpcValueParam::TRpcValueParam;
};
class TRemoteProcedureCall_ParamInteger final
    : public TRpcValueParam<qint32, TRpcParamType::Integer>
{
public:
    using TRpcValueParam::TRpcValueParam;
};
class TRemoteProcedureCall_ParamWord final : public TRpcValueParam<quint16, TRpcParamType::Word>
{
public:
    using TRpcValueParam::TRpcValueParam;
};
class TRemoteProcedureCall_ParamDouble final : public TRpcValueParam<double, TRpcParamType::Double>
{
public:
    using TRpcValueParam::TRpcValueParam;
};

/**
 * A structure parameter: raw bytes of a given size. By value it points at the caller's
 * structure, which is read when the call is sent (not copied now); var it keeps the address of
 * the caller's structure and receives the returned bytes into it. Received structures live in
 * an own copy.
 */
class TRemoteProcedureCall_ParamStruct final : public TRemoteProcedureCall_Params
{
public:
    TRemoteProcedureCall_ParamStruct(const QString &name, void *address, bool isVar, qint32 size);
    /** A structure received from the partner, held in an own copy. */
    TRemoteProcedureCall_ParamStruct(const QString &name, const QByteArray &bytes, bool isVar);

    QByteArray GetData() const override;
    qint32 GetSize() const override { return m_size; }
    TRpcParamType GetTypeCode() const override { return TRpcParamType::Struct; }
    bool IsVar() const override { return m_var && !m_data; }
    bool HasData() const override { return m_data || m_var; }
    void *AsStruct() const override { return m_data ? m_data : m_var; }
    void StoreReturned(QByteArrayView value) override;

private:
    void *m_data = nullptr;
    void *m_var = nullptr;
    qint32 m_size = 0;
    QByteArray m_own;
};

/**
 * One call: a number, the procedure name and the parameters. The caller opens it with
 * TRemoteProcedureCall::NewSession, fills it, calls and frees it; the partner's endpoint
 * rebuilds it from the frames and frees it after serving.
 */
class TRemoteProcedureCall_Session
{
public:
    TRemoteProcedureCall_Session(TRemoteProcedureCall *endpoint, qint32 id);
    /** Leaves the endpoint's session list and frees the parameters. */
    virtual ~TRemoteProcedureCall_Session();
    TRemoteProcedureCall_Session(const TRemoteProcedureCall_Session &) = delete;
    TRemoteProcedureCall_Session &operator=(const TRemoteProcedureCall_Session &) = delete;

    void SetProcName(const QString &name) { m_procName = name; }
    QString GetProcName() const { return m_procName; }
    qint32 GetId() const { return m_id; }

    /** By value the value is copied now; var keeps the address, sends and receives through it. */
    void AddParamBoolean(const QString &name, bool *value, bool isVar);
    void AddParamString(const QString &name, QString *value, bool isVar);
    void AddParamInteger(const QString &name, qint32 *value, bool isVar);
    void AddParamWord(const QString &name, quint16 *value, bool isVar);
    void AddParamDouble(const QString &name, double *value, bool isVar);
    void AddParamStruct(const QString &name, void *data, bool isVar, qint32 size);
    /** By-value shorthands. */
    void AddParamBoolean(const QString &name, bool value);
    void AddParamString(const QString &name, const QString &value);
    void AddParamInteger(const QString &name, qint32 value);
    void AddParamWord(const QString &name, quint16 value);
    void AddParamDouble(const QString &name, double value);
    /** Adds a parameter built elsewhere (the reader's received parameters). */
    void AddParam(std::unique_ptr<TRemoteProcedureCall_Params> param);

    /**
     * The parameter whose stored name equals name in upper case. When there is none, the
     * session records EPARAMNOTFOUND with that name (so the call is answered as failed) and
     * hands back an empty parameter whose answers are all empty.
     */
    TRemoteProcedureCall_Params &ParamByName(const QString &name);
    /** As ParamByName, but nullptr and no error when there is none. */
    TRemoteProcedureCall_Params *FindParam(const QString &name) const;

    const std::vector<std::unique_ptr<TRemoteProcedureCall_Params>> &GetParams() const
    {
        return m_params;
    }
    void ClearParams();
    /** Bytes of all parameter values, for the reader's limits. */
    qint64 ParamBytes() const { return m_paramBytes; }

    /** Hook run after every call. */
    virtual void EndCall();

    TRpcError GetError() const { return m_error; }
    QString GetErrorText() const { return m_errorText; }
    void SetError(TRpcError error, const QString &text);
    void ClearError();

private:
    friend class TRemoteProcedureCall;

    QPointer<TRemoteProcedureCall> m_endpoint;
    qint32 m_id = 0;
    QString m_procName;
    std::vector<std::unique_ptr<TRemoteProcedureCall_Params>> m_params;
    qint64 m_paramBytes = 0;
    TRpcError m_error = TRpcError::None;
    QString m_errorText;
    TRemoteProcedureCall_Params m_missing{QString()};
};

/**
 * One end of the inter-process call link between two programs of the suite.
 *
 * A parent starts a child (SetRole 0, SetCommandLine, StartServer, Connect) and talks to it over
 * the child's standard input and output, or waits with Listen for a program started by hand
 * that attaches over a local socket in a folder only the user can open. A child calls Connect
 * (its standard input and output) and, when that fails, AttachToRunning.
 *
 * Calls are synchronous and strictly nested: the caller writes the parameter frames and the call
 * frame and then reads until its end-of-session frame, serving meanwhile any call the partner
 * makes back into it. Everything runs in the thread that created the endpoint.
 */
class TRemoteProcedureCall : public QObject
{
    Q_OBJECT

public:
    explicit TRemoteProcedureCall(QObject *parent = nullptr);
    ~TRemoteProcedureCall() override;

    void SetRole(quint8 role) { m_role = role; }
    quint8 GetRole() const { return m_role; }
    void SetCommandLine(const QString &commandLine) { m_commandLine = commandLine; }

    /** Starts the partner with its standard input and output as the link; false on failure. */
    bool StartServer();
    /**
     * Exchanges the hello frames. A child without a link takes its standard input and output,
     * which must be a pipe or a socket (a program started by hand then attaches instead).
     */
    bool Connect();
    /** Connects to a running parent that waits with Listen; checks it runs as the same user. */
    bool AttachToRunning();
    /**
     * Waits for one program to attach (a parent without partner). On an attach from a process
     * of the same user it runs RemoteRequest and ExecuteProcedure "REMOTEREQUESTOCCURED" and
     * stops listening; processes of other users are turned away.
     */
    bool Listen();
    /** Sends ENDSERVER and closes the link; does not wait for the partner to exit. */
    void EndServer();
    /** Uses two descriptors (taken over by the endpoint) for the frames. */
    void SetHandles(int readFd, int writeFd);
    /** Uses the given link for the frames. */
    void SetChannel(std::unique_ptr<TRpcChannel> channel);

    /** System error number of the last failed start or attach (0 when none). */
    int GetLastErrorCode() const { return m_lastErrorCode; }
    QString GetLastErrorText() const;

    /** Writes one 74-byte header; false when the link is gone. */
    bool WriteFrameHeader(qint32 bodyLength, TRpcFrameKind kind, const QString &name,
                          qint32 session);
    /** Read or write exactly that many bytes; false when the link cannot. */
    bool ReadPipe(char *buffer, qint64 count);
    bool WritePipe(const QByteArray &bytes);

    /** A new listed session, numbered by the parent's counter (a child asks the parent). */
    std::unique_ptr<TRemoteProcedureCall_Session> NewSession();
    /** The listed session with that number, created (and owned by the endpoint) when none. */
    TRemoteProcedureCall_Session *GetSession(qint32 id);
    int IndexOfSession(qint32 id) const;
    void RemoveSession(qint32 id);

    /**
     * Sends the parameters and the call and waits for the partner; the var parameters come
     * back meanwhile. False (with the reason in the session) when the link failed, the partner
     * did not serve the procedure or sent back a parameter the session does not hold.
     */
    bool CallProcedure(TRemoteProcedureCall_Session *session);
    /** Adds the var parameter "RESULT" for the variable, then as CallProcedure. */
    bool CallIntFunction(TRemoteProcedureCall_Session *session, qint32 *result);
    bool CallStrFunction(TRemoteProcedureCall_Session *session, QString *result);
    bool CallBoolFunction(TRemoteProcedureCall_Session *session, bool *result);
    /**
     * Sends the parameters and the call and returns at once; done runs from the event loop
     * when the partner has answered (true) or the call failed or the link ended (false), with
     * the var parameters stored and the reason in the session. The session must stay alive
     * until then. For a parent only (a child's session number needs a round trip). False
     * without calling done when the call could not be sent.
     */
    bool CallProcedureAsync(TRemoteProcedureCall_Session *session, std::function<void(bool)> done);

    /** True while the link can carry frames. */
    bool IsConnected() const;
    /** True once the partner sent ENDSERVER. */
    bool IsEnded() const { return m_ended; }
    /** Process id of the partner (from its hello, the started process or the socket). */
    qint64 GetPartnerProcessId() const { return m_partnerPid; }
    /**
     * Longest wait for the partner's next bytes while a call or handshake is under way
     * (-1, the default: until the partner answers or its link closes).
     */
    void SetReadTimeout(int milliseconds) { m_readTimeoutMs = milliseconds; }
    /** Leave the event loop when the parent sends ENDSERVER (children only; default on). */
    void SetQuitOnEndServer(bool quit) { m_quitOnEndServer = quit; }

    /** Waits for a started partner to exit; its exit code when it exited normally. */
    bool WaitForPartnerExit(int milliseconds, int *exitCode = nullptr);

    /**
     * Reads and serves the frames that are waiting; run from the event loop whenever the link
     * has bytes. Does nothing while the endpoint is inside a call.
     */
    void ProcessPendingFrames();

Q_SIGNALS:
    /** The link ended: ENDSERVER, the partner's end of stream, or a damaged frame. */
    void LinkClosed();
    /** A program attached to this listening endpoint. */
    void PartnerAttached();

protected:
    /**
     * Serves one procedure. The base serves none and answers false, which the caller receives
     * as a failed call. session is nullptr for "REMOTEREQUESTOCCURED".
     */
    virtual bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session);
    /** Run when a program has attached, before "REMOTEREQUESTOCCURED". */
    virtual void RemoteRequest();
    /** Closes the link to a partner that misbehaves; LinkClosed follows. */
    void DropPartner(const QString &reason);

private:
    enum class TWaitFor { Idle, EndOfSession, SessionNumber };

    friend class TRemoteProcedureCall_Session;

    struct TPendingCall
    {
        qint32 Session = 0;
        std::function<void(bool)> Done;
    };

    void ForgetSession(TRemoteProcedureCall_Session *session);
    /** Encodes the parameter and call frames of a session; false (ENOSTRUCT) when one lacks data.
     */
    bool EncodeCall(TRemoteProcedureCall_Session *session, QByteArray &frames);
    /**
     * The frames of a call (see EncodeCall) after the session's error was cleared; false, with
     * the error set, without a session or a connected partner.
     */
    bool PrepareCall(TRemoteProcedureCall_Session *session, QByteArray &frames);
    /** Finishes a pending call on its end-of-session frame; false when none waits for it. */
    bool FinishPendingCall(const TRpcFrameHeader &header);
    void FailPendingCalls();
    /** True when a whole frame (or a damaged header) waits to be read; never waits itself. */
    bool FrameWaiting();
    void OnFrameTimeout();
    bool ReadFrames(TWaitFor waitFor, qint32 session, qint32 *number);
    bool ReadFrame(TRpcFrameHeader &header, QByteArray &body);
    bool ReceiveParameter(const TRpcFrameHeader &header, const QByteArray &body);
    void ReceiveReturned(const TRpcFrameHeader &header, const QByteArray &body);
    bool ServeCall(const TRpcFrameHeader &header);
    void HandleEndServer();
    TRemoteProcedureCall_Session *FindOwnSession(qint32 id) const;
    TRemoteProcedureCall_Session *ReceivedSession(qint32 id, bool create);
    /** Parameter bytes the partner makes this endpoint hold, in all received sessions. */
    qint64 ReceivedBytes() const;
    std::unique_ptr<TRemoteProcedureCall_Session> TakeReceivedSession(qint32 id);
    void CloseLink(const QString &reason);
    void SchedulePending();
    /** Processes the waiting frames from the event loop, once, after the events before it. */
    void QueueProcessing();
    void TakeChannel(std::unique_ptr<TRpcChannel> channel);
    void OnNewConnection();
    bool WriteHello();
    bool ReadHello();

    quint8 m_role = RpcRoleParent;
    QString m_commandLine;
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<TRpcChannel> m_channel;
    std::unique_ptr<QLocalServer> m_server;
    qint64 m_partnerPid = 0;
    qint32 m_sessionCounter = 0;
    std::vector<TRemoteProcedureCall_Session *> m_sessions;
    std::vector<std::unique_ptr<TRemoteProcedureCall_Session>> m_received;
    bool m_ended = false;
    bool m_linkClosedSignalled = false;
    int m_lastErrorCode = 0;
    QString m_lastErrorDetail;
    int m_busy = 0;
    int m_serving = 0;         ///< sessions taken out of m_received while their procedure runs
    qint64 m_servingBytes = 0; ///< parameter bytes of those sessions
    bool m_pendingScheduled = false;
    bool m_sliceEnded = false; ///< the idle reader stopped for other events, frames wait
    std::vector<TPendingCall> m_pendingCalls;
    std::unique_ptr<QTimer> m_frameTimer; ///< limit for the rest of a frame that began
    int m_readTimeoutMs = -1;
    bool m_quitOnEndServer = true;
};
