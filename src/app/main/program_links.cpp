/*
 * Keeps one item per connection to another program, all owned by a single list, where the number 0
 * marks a listener still waiting for a partner. Each item is built with the same checks and
 * handlers, then either listens for a program started by hand or starts a program from the fixed
 * table and passes it the start values. A partner's end reaches the list through the event queue,
 * so an item is not removed while its own code is still running. The close check and the
 * activation calls look only at items with a number above 0.
 */
#include "program_links.h"

#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>

// The lambda calls the virtual method when the signal arrives, so a derived class handles the end
// of its partner by overriding ProgramTerminated alone.
TProgramProcedureCall::TProgramProcedureCall(QObject *parent) : TRpcMainProgram(parent)
{
    connect(this, &TRpcMainProgram::ProgramTerminating, this, [this] { ProgramTerminated(); });
}

// Without a callback the call counts as not served; otherwise the callback's answer is passed on
// unchanged.
bool TProgramProcedureCall::ServeProcedure(const QString &procName,
                                           TRemoteProcedureCall_Session *session)
{
    if (!m_callback)
        return false;
    return m_callback(this, procName, session);
}

void TProgramListItem::ProgramTerminated()
{
    // The link is freed only after its dispatcher has returned: the end arrives queued.
    const int id = ProgramID;
    // The item is the context object of the queued call, so the call is dropped if the item is
    // destroyed before the event loop reaches it.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            if (OnTerminated)
                OnTerminated(id);
        },
        Qt::QueuedConnection);
    TProgramProcedureCall::ProgramTerminated();
}

const TLinkedProgram *findProgram(int id)
{
    // The table is static, so the returned pointer stays valid for the whole run and the caller
    // must not free it.
    static const TLinkedProgram programme[] = {
        {1, QStringLiteral("drovana_ta"), QStringLiteral("DRO|VANA Datentransfer")},
    };
    for (const TLinkedProgram &p : programme)
        if (p.ID == id)
            return &p;
    return nullptr;
}

ProgramLinks::ProgramLinks(QObject *parent)
    : QObject(parent), ProgrammVerzeichnis(QCoreApplication::applicationDirPath())
{
}

ProgramLinks::~ProgramLinks()
{
    FreeLinkedPrograms();
}

// Returns a plain pointer while m_items keeps ownership. The pointer survives growth of the
// vector, because only the unique_ptrs move and not the items. The item has no QObject parent, so
// it has just this one owner.
TProgramListItem *ProgramLinks::NeuesItem()
{
    auto item = std::make_unique<TProgramListItem>();
    item->SetRole(RpcRoleParent);
    item->OnTerminated = [this](int id) { RemoveLinkedProgram(id); };
    item->SetKnownProgramCheck([](qint32 id) { return findProgram(id) != nullptr; });
    item->SetRunningCheck([this](qint32 id) { return IsProgramLinked(id); });
    item->SetCallback([](TProgramProcedureCall *, const QString &, TRemoteProcedureCall_Session *) {
        return true;
    });
    TProgramListItem *zeiger = item.get();
    m_items.push_back(std::move(item));
    return zeiger;
}

void ProgramLinks::StartListener()
{
    TProgramListItem *item = NeuesItem();
    item->ProgramID = 0;
    if (StartValues)
        item->SetStartValues(StartValues());
    connect(item, &TRpcMainProgram::AttachHandled, this,
            [this, item](TRpcAttachOutcome outcome, qint32 id) { Angebunden(item, outcome, id); });
    item->Listen();
}

// Only an initialised partner gives the item its number; with another outcome it stays at 0 and
// does not count as linked. A new listener is queued in either case.
void ProgramLinks::Angebunden(TProgramListItem *item, TRpcAttachOutcome outcome, qint32 id)
{
    // A program that attached was told its values (or told to stop); the next one is awaited
    // by a new listener, as the old one took its partner.
    if (outcome == TRpcAttachOutcome::Initialised)
        item->ProgramID = id;
    QMetaObject::invokeMethod(
        this, [this] { StartListener(); }, Qt::QueuedConnection);
}

TProgramListItem *ProgramLinks::StartLinkedProgram(int id)
{
    const TLinkedProgram *programm = findProgram(id);
    if (!programm)
        return nullptr;
    // A program that already has a link is not started a second time; its existing link is
    // returned.
    if (TProgramListItem *laufend = FindLinkedProgram(id)) {
        RpcCallSimple(*laufend, QLatin1String(RpcProcActivateProgram));
        return laufend;
    }
    TProgramListItem *item = NeuesItem();
    item->ProgramID = id;
    const QString datei = QDir(ProgrammVerzeichnis).filePath(programm->Datei);
    // Quoted for the endpoint's command-line split; a quote inside is written three times.
    item->SetCommandLine(QLatin1Char('"') +
                         QString(datei).replace(QLatin1Char('"'), QStringLiteral("\"\"\"")) +
                         QLatin1Char('"'));
    if (item->StartServer() && item->Connect()) {
        RpcPushStartValues(*item, StartValues ? StartValues() : TRpcStartValues());
        return item;
    }
    // The error text must be fetched before the erase below, which destroys the item at once.
    const QString grund =
        QStringLiteral("(%1) %2").arg(item->GetLastErrorCode()).arg(item->GetLastErrorText());
    m_items.erase(std::find_if(m_items.begin(), m_items.end(),
                               [item](const auto &p) { return p.get() == item; }));
    ShowUserMessage(256, mtError, {mbOK}, {programm->Datei, grund});
    return nullptr;
}

TProgramListItem *ProgramLinks::FindLinkedProgram(int id) const
{
    // Waiting listeners carry the number 0, so a search for 0 must not return one of them as a
    // linked program.
    if (id <= 0)
        return nullptr;
    for (const auto &item : m_items)
        if (item->ProgramID == id)
            return item.get();
    return nullptr;
}

bool ProgramLinks::AnyLinkedProgram() const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const auto &item) { return item->ProgramID > 0; });
}

void ProgramLinks::ActivateLinkedPrograms()
{
    for (const auto &item : m_items)
        if (item->ProgramID > 0)
            RpcCallSimple(*item, QLatin1String(RpcProcActivateProgram));
}

void ProgramLinks::RemoveLinkedProgram(int id)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [id](const auto &item) { return item->ProgramID == id; });
    if (it == m_items.end())
        return;
    // Ownership is taken out of the vector first, so that erase only drops an empty slot and does
    // not delete the item on the spot.
    std::unique_ptr<TProgramListItem> item = std::move(*it);
    m_items.erase(it);
    item.release()->deleteLater(); // it may still be inside its own event handling
}

void ProgramLinks::FreeLinkedPrograms()
{
    // Connected partners are ended first; clear then destroys all items, waiting listeners too.
    for (auto &item : m_items)
        if (item->IsConnected())
            item->EndServer();
    m_items.clear();
}

bool ProgramLinks::DarfSchliessen()
{
    // A waiting listener does not hold up closing, since only numbers above 0 count.
    if (!AnyLinkedProgram())
        return true;
    ShowUserMessage(265, mtError, {mbOK});
    ActivateLinkedPrograms();
    return false;
}
