#pragma once

#include "tu_rpcbasis.h"

#include <QString>

#include <functional>
#include <memory>

/**
 * The calls with which the programs of the suite start and steer each other over
 * TRemoteProcedureCall: the main program pushes tenant, user, database and language to a side
 * program and then tells it that its start-up values are complete.
 */

inline constexpr char RpcProcSetMandant[] = "SETMANDANT";
inline constexpr char RpcProcSetBenutzer[] = "SETBENUTZER";
inline constexpr char RpcProcSetDatabaseName[] = "SETDATABASENAME";
inline constexpr char RpcProcSetDatabaseType[] = "SETDATABASETYPE";
inline constexpr char RpcProcSetLangCountry[] = "SETLANGCOUNTRY";
inline constexpr char RpcProcSetLangPath[] = "SETLANGPATH";
inline constexpr char RpcProcGetProgramId[] = "GETPROGRAMID";
inline constexpr char RpcProcInitFinished[] = "INITFINISHED";
inline constexpr char RpcProcActivateProgram[] = "ACTIVATEPROGRAM";
inline constexpr char RpcProcStopProgram[] = "STOPPROGRAM";
inline constexpr char RpcProcNotifyProgramTerminate[] = "NOTIFYPROGRAMTERMINATE";
inline constexpr char RpcProcRemoteRequestOccured[] = "REMOTEREQUESTOCCURED";

/**
 * How long a program that attached has to take the start-up values before the main program
 * drops it (the default of TRpcMainProgram::SetStartupTimeout).
 */
inline constexpr int RpcStartupTimeoutMs = 5000;

inline constexpr char RpcParamMandant[] = "AMANDANT";
inline constexpr char RpcParamBenutzer[] = "ABENUTZER";
inline constexpr char RpcParamDatabaseName[] = "ADATABASENAME";
inline constexpr char RpcParamDatabaseType[] = "ADATABASETYPE";
inline constexpr char RpcParamCountry[] = "ACOUNTRY";
inline constexpr char RpcParamPath[] = "APATH";

/** What the main program hands a side program at its start. */
struct TRpcStartValues
{
    qint32 Mandant = 0;
    QString Benutzer;
    QString DatabaseName;
    qint32 DatabaseType = 0; ///< database kind, 0 none to 6
    QString LangCountry;     ///< country code of the language; empty when none is set
    QString LangPath;        ///< language folder, see RpcLanguagePath
};

/** The language folder of a country code: the program folder, "lng", the code. */
QString RpcLanguagePath(const QString &programFolder, const QString &country);

/** Calls a procedure without parameters; false when the call failed. */
bool RpcCallSimple(TRemoteProcedureCall &rpc, const QString &procName);

/**
 * Pushes the start-up values to a side program the caller started itself: "SETMANDANT",
 * "SETBENUTZER", "SETDATABASENAME", "SETDATABASETYPE", the two language calls when a language is
 * set, then "INITFINISHED". Stops at the first failed call.
 */
bool RpcPushStartValues(TRemoteProcedureCall &rpc, const TRpcStartValues &values);

/** How the main program dealt with a program that attached to it. */
enum class TRpcAttachOutcome {
    Initialised, ///< "INITFINISHED" sent
    Stopped,     ///< a program with that number already runs: "STOPPROGRAM" sent
    Failed,      ///< a call failed
};

/**
 * Deals with a program that attached: asks "GETPROGRAMID" first; when isRunning says a program
 * with that number runs already it sends "STOPPROGRAM" and nothing else, otherwise the
 * start-up values as RpcPushStartValues without "SETDATABASETYPE", then "INITFINISHED".
 */
TRpcAttachOutcome RpcPushAttachValues(TRemoteProcedureCall &rpc, const TRpcStartValues &values,
                                      const std::function<bool(qint32)> &isRunning,
                                      qint32 *programId = nullptr);

/**
 * The endpoint of a side program: serves the main program's steering calls, keeps the values
 * it pushed and reports the calls that concern the program as signals. Further procedures of
 * the program are served by ServeProcedure.
 */
class TRpcSideProgram : public TRemoteProcedureCall
{
    Q_OBJECT

public:
    explicit TRpcSideProgram(qint32 programId, QObject *parent = nullptr);

    qint32 ProgramId() const { return m_programId; }
    const TRpcStartValues &Values() const { return m_values; }
    bool IsInitFinished() const { return m_initFinished; }

    /**
     * Joins the main program: over standard input and output when it started this program,
     * else by attaching to the running main program (a program started by hand).
     */
    bool ConnectOrAttach();

    /** Tells the main program that this program is ending ("NOTIFYPROGRAMTERMINATE"). */
    bool NotifyProgramTerminate();

Q_SIGNALS:
    void InitFinished();
    void ActivateProgram();
    void StopProgram();

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override;
    /** The program's own procedures; the base serves none. */
    virtual bool ServeProcedure(const QString &procName, TRemoteProcedureCall_Session *session);

private:
    qint32 m_programId = 0;
    TRpcStartValues m_values;
    bool m_initFinished = false;
};

/**
 * The main program's endpoint towards one side program: when a program attaches it asks its
 * number and pushes the start-up values only to a known program that does not run yet (any
 * other gets "STOPPROGRAM" and learns nothing); it reports "NOTIFYPROGRAMTERMINATE" as a
 * signal.
 *
 * The push never holds up the main program's event loop: each call is sent and its answer
 * taken when it arrives. A program that has not taken all values within the start-up time-out
 * is dropped (AttachHandled reports Failed, the link closes).
 */
class TRpcMainProgram : public TRemoteProcedureCall
{
    Q_OBJECT

public:
    explicit TRpcMainProgram(QObject *parent = nullptr);
    ~TRpcMainProgram() override;

    /** Time a program that attached has for the whole start-up push (default 5 s). */
    void SetStartupTimeout(int milliseconds) { m_startupTimeoutMs = milliseconds; }
    int StartupTimeout() const { return m_startupTimeoutMs; }

    void SetStartValues(const TRpcStartValues &values) { m_values = values; }
    /** Answers whether a program with the given number already runs. */
    void SetRunningCheck(std::function<bool(qint32)> isRunning)
    {
        m_isRunning = std::move(isRunning);
    }
    /** Answers whether a program number belongs to the suite; unset: every number does. */
    void SetKnownProgramCheck(std::function<bool(qint32)> isKnown)
    {
        m_isKnown = std::move(isKnown);
    }

Q_SIGNALS:
    void ProgramTerminating();
    void AttachHandled(TRpcAttachOutcome outcome, qint32 programId);

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override;
    /** The program's own procedures; the base serves none. */
    virtual bool ServeProcedure(const QString &procName, TRemoteProcedureCall_Session *session);

private:
    struct TAttachPush;

    void StartAttachPush();
    void PushNext();
    void FinishAttachPush(TRpcAttachOutcome outcome);

    TRpcStartValues m_values;
    std::function<bool(qint32)> m_isRunning;
    std::function<bool(qint32)> m_isKnown;
    int m_startupTimeoutMs = RpcStartupTimeoutMs;
    std::unique_ptr<TAttachPush> m_push;
    quint64 m_pushGeneration = 0;
};
