#pragma once

// The base form of a side program that the main program starts and steers over the
// inter-process link: it joins the main program, takes the values the main program pushes and
// tells it when the program ends.

#include "fo_AbsBasis.h"
#include "tu_rpcprogramcontrol.h"

#include <functional>
#include <memory>

/**
 * The endpoint of a side program (the main program's end of the same link is its own
 * TProgramProcedureCall): the steering calls of the base, with a pushed value whose
 * parameter is missing left unchanged; every call then goes to OnCall. A partner's
 * "NOTIFYPROGRAMTERMINATE" runs ProgramTerminated and goes no further.
 */
class TSideProgramProcedureCall : public TRpcSideProgram
{
    Q_OBJECT
public:
    using CallHandler =
        std::function<bool(TSideProgramProcedureCall *sender, const QString &procName,
                           TRemoteProcedureCall_Session *session)>;

    explicit TSideProgramProcedureCall(qint32 programId, QObject *parent = nullptr);

    CallHandler OnCall;

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override;
    /** Run when the partner reports that it ends; empty here. */
    virtual void ProgramTerminated() {}
};

/**
 * Base form of a side program driven by the main program. Start() joins the main program (over
 * standard input and output, else by attaching to a running one); when neither works the
 * program says so (252) and ends without showing the form. Until the main program pushes its
 * values the form holds the defaults its descendant set.
 */
class TfoAbsCustomRPC : public TfoAbsCustom
{
    Q_OBJECT
public:
    explicit TfoAbsCustomRPC(qint32 programId, QWidget *parent = nullptr);
    ~TfoAbsCustomRPC() override;

    /** Joins the main program; false (after the message and the end request) when none. */
    bool Start();

    /** The steering calls of the main program; always true. */
    bool HandleProgramCall(TSideProgramProcedureCall *sender, const QString &procName,
                           TRemoteProcedureCall_Session *session);

    TSideProgramProcedureCall *GetLink() const { return m_link.get(); }
    bool IsLinkUp() const { return m_linkUp; }
    int GetMandant() const { return m_mandant; }
    QString GetBenutzer() const { return m_benutzer; }
    QString GetDatabaseName() const { return m_databaseName; }
    int GetDatabaseType() const { return m_databaseType; }
    int GetProgramId() const { return m_programId; }
    QString GetLangCountry() const { return m_langCountry; }
    QString GetLangPath() const { return m_langPath; }

    void SetMandant(int mandant) { m_mandant = mandant; }
    void SetBenutzer(const QString &benutzer) { m_benutzer = benutzer; }
    void SetDatabaseName(const QString &name) { m_databaseName = name; }
    void SetDatabaseType(int type) { m_databaseType = type; }
    void SetProgramId(int id) { m_programId = id; }
    void SetLangCountry(const QString &country);
    void SetLangPath(const QString &path);

protected:
    /** The main program has pushed everything: translates the form again. */
    virtual void InitFinished();
    /** Tells the main program once that the program ends (only while linked). */
    void NotifyTerminate();

private:
    std::unique_ptr<TSideProgramProcedureCall> m_link;
    int m_mandant = 0;
    QString m_benutzer;
    QString m_databaseName;
    int m_databaseType = 0;
    bool m_linkUp = false;
    int m_programId = 0;
    QString m_langCountry;
    QString m_langPath;
    bool m_terminateSent = false;
};
