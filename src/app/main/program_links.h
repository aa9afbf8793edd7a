#pragma once

// The main program's links to the other programs of the suite that need its login: it starts
// them as children and tells them tenant, user, database and language, takes in a copy started
// by hand, and hears when one of them ends.

#include "tu_rpcprogramcontrol.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

/**
 * A link endpoint of the main program with a callback that receives every call of the partner.
 */
class TProgramProcedureCall : public TRpcMainProgram
{
    Q_OBJECT

public:
    using TCallback = std::function<bool(TProgramProcedureCall *link, const QString &name,
                                         TRemoteProcedureCall_Session *session)>;

    explicit TProgramProcedureCall(QObject *parent = nullptr);

    void SetCallback(TCallback callback) { m_callback = std::move(callback); }

    /** The partner said it ends; nothing in this class. */
    virtual void ProgramTerminated() {}

protected:
    bool ServeProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override;

private:
    TCallback m_callback;
};

/** One link of the main window: the program's number (0 while still waiting for one). */
class TProgramListItem final : public TProgramProcedureCall
{
    Q_OBJECT

public:
    explicit TProgramListItem(QObject *parent = nullptr) : TProgramProcedureCall(parent) {}

    int ProgramID = 0;
    /** Told, after the current call has returned, that this link's program ended. */
    std::function<void(int programId)> OnTerminated;

    void ProgramTerminated() override;
};

/** The programs the main program starts: the number and the program file. */
struct TLinkedProgram
{
    int ID = 0;
    QString Datei;
    QString Anzeigename;
};

/** The program table: 1 the terminal data transfer program. */
const TLinkedProgram *findProgram(int id);

/**
 * The list of links of the main window: a listener that waits for a program started by hand,
 * and one link per started program.
 */
class ProgramLinks final : public QObject
{
    Q_OBJECT

public:
    explicit ProgramLinks(QObject *parent = nullptr);
    ~ProgramLinks() override;

    /** What the programs are told; read at each push. */
    std::function<TRpcStartValues()> StartValues;
    /** Where the program files lie (the folder of the running main program by default). */
    QString ProgrammVerzeichnis;

    /** A new listener waits for a program started by hand. */
    void StartListener();
    /**
     * Starts the program of the number (only known numbers) or, when it runs already, tells it
     * "ACTIVATEPROGRAM". A program that cannot be started gives message (256) and no link.
     */
    TProgramListItem *StartLinkedProgram(int id);
    TProgramListItem *FindLinkedProgram(int id) const;
    bool IsProgramLinked(int id) const { return FindLinkedProgram(id) != nullptr; }
    /** True when a program is linked (number > 0). */
    bool AnyLinkedProgram() const;
    /** Sends "ACTIVATEPROGRAM" to every linked program. */
    void ActivateLinkedPrograms();
    /** Removes the first link of the number; nothing when there is none. */
    void RemoveLinkedProgram(int id);
    void FreeLinkedPrograms();

    /**
     * The close check of the main window: false, with "(265) Programme noch aktiv. Bitte zuvor
     * beenden!" and the programs brought forward, while a linked program runs.
     */
    bool DarfSchliessen();

    /** All items, listeners included (for tests and the trace). */
    const std::vector<std::unique_ptr<TProgramListItem>> &Items() const { return m_items; }

private:
    TProgramListItem *NeuesItem();
    void Angebunden(TProgramListItem *item, TRpcAttachOutcome outcome, qint32 id);

    std::vector<std::unique_ptr<TProgramListItem>> m_items;
};
