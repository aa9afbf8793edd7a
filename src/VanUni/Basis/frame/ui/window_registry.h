#pragma once

// The windows the areas offer and the menu entries and actions that open them. Each area
// registers its own windows in its own folder; the main window keeps its menu tables, the
// rights and the command gate and runs what an entry registered, without knowing the window.

#include "list_preset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class TDTGDaten;
struct TRecBenutzer;
struct WindowSession;
class TfoAbsDMBasis;
class THvbConnection;
class TfoAbsBasis;
class TfoAbsUebersichtBasis;

/**
 * A preset an opening window hands on: a card or vehicle and a period, whether the opened
 * window may change that selection, and a mode.
 */
struct WindowPreset
{
    TRecVorgabenListenauswahl Selection;
    bool Editable = false;
    /** The mode the window runs in, where it has modes (0: as from the menu). */
    int Mode = 0;
    /** The origin of the archive file that `Selection.Text` names (the kind of its download). */
    int FileOrigin = 0;
    /** The device whose data the window shows; -1 for none. */
    int Device = -1;
    /** True when `Selection.ID` is a vehicle's, false when it is a card's. */
    bool Vehicle = false;
    /** Told after the window changed stored data (a copy run, say); may be empty. */
    std::function<void()> OnChanged;
    /** The ";"-separated names of the files in the folder `Selection.Text` to work on. */
    QString Files;
    /** The download holder the window loads into (not owned); null for the host's held one. */
    TDTGDaten *Download = nullptr;
    /**
     * A record the other fields do not carry, of the type the window's registration names (a
     * pointer where the window changes the opener's record in place); empty for none.
     */
    std::any Value;
    /** The times of the record in `Value` are local times (stored in UTC). */
    bool LocalTimes = false;
    /**
     * The window that opens it, whose session the opened window takes and over which it runs;
     * null for the host's opener.
     */
    TfoAbsBasis *Opener = nullptr;
    /** The window runs without showing itself (an automatic run). */
    bool Hidden = false;
    /**
     * What a window shows of an import or counted in one: archived, already present, not
     * archived, refused by the whitelist.
     */
    QList<int> Counts;
    /** Told the window's counts after its run (see Counts); may be empty. */
    std::function<void(const QList<int> &counts)> OnCounted;
    /** Told what a selection window's user took (the chosen records' IDs); may be empty. */
    std::function<void(const QString &chosen)> OnChosen;
    /**
     * Told the card a card-read window handed over: card number, surname, first name and birth
     * date (a day number, 0 for none); may be empty.
     */
    std::function<void(const QString &nummer, const QString &nachname, const QString &vorname,
                       double geburtsdatum)>
        OnCardTaken;
};

/**
 * What an opener gets from the window that runs it (the main window): the session to copy, the
 * database, the held download and the services of the frame.
 */
class WindowHost
{
public:
    virtual ~WindowHost() = default;

    /** The window whose user, tenant, settings and rights the opened window takes. */
    virtual TfoAbsBasis &Opener() = 0;
    /** The connection of the logged-in database. */
    virtual THvbConnection *Connection() = 0;
    /** The data module of the logged-in database (the database tools work on it). */
    virtual TfoAbsDMBasis *DataModule() = 0;
    /** The held download of a card and a vehicle unit (made on first use). */
    virtual TDTGDaten *HeldDownload() = 0;
    /** Runs a modal window; while it runs the host counts it as open. */
    virtual void RunModal(const std::function<void()> &run) = 0;
    /** Runs what another entry registered, with a preset; false when none is registered. */
    virtual bool OpenWindow(const QString &action, const WindowPreset &preset) = 0;
    /**
     * Runs what an area registered under that name, with a preset, and returns the window's
     * result; nullopt when none is registered. A host that runs no registered windows of its
     * own answers through OpenWindow (result 0).
     */
    virtual std::optional<int> RunWindow(const QString &name, const WindowPreset &preset);
    /**
     * Keeps a window for the whole session; with `freeWithHeldData` it is freed when the held
     * download is dropped (user or tenant switch).
     */
    virtual void KeepWindow(QWidget *window, bool freeWithHeldData) = 0;
    /** The settings window, on the page of that object name when one is given. */
    virtual void ShowSettings(const QString &page) = 0;
    /** Enables the entries after the held data or the rights changed. */
    virtual void UpdateActionStates() = 0;
    /** Shows a text in a status panel of the frame (3 to 8: the automatic functions'). */
    virtual void ShowStatus(const QString &text, int panel);
    /** True when another window of the program than the host's own is shown. */
    virtual bool OtherWindowShown();
    /** True when no unsaved download is held or the user agreed to drop it. */
    virtual bool MayDropHeldDownload() = 0;
    /**
     * The logged-in user's own record was changed (user administration): the session takes it
     * over with its tenants, rights and menus.
     */
    virtual void TakeOverOwnUser(const TRecBenutzer &user) = 0;

    /** The preset's opener where it names one, else the host's opener. */
    TfoAbsBasis &OpenerOf(const WindowPreset *preset);
    /** The opener's session (user, tenant, settings and rights) for the windows it opens. */
    WindowSession Session();
    /**
     * The standard opening of an overview: the current session (an overview may be kept between
     * openings), editing on and no selection mode, its saved state, then run.
     */
    void OpenOverview(TfoAbsUebersichtBasis &window);
    /** The kept direct child window of that object name, nullptr before it is made. */
    template <typename Window> Window *KeptWindow(const QString &objectName);
    /**
     * Runs the overview `Window`, made over the opener on the host's connection, modally with
     * the standard opening of OpenOverview.
     */
    template <typename Window> void RunOverview();

private:
    QWidget *keptChild(const QString &objectName);
};

/**
 * The host that runs a window: the window itself or the nearest of its parents that is one;
 * nullptr for a window that runs outside a host.
 */
WindowHost *HostOf(QWidget *window);
/**
 * Runs what an area registered under that name over `opener` (the preset's opener) through the
 * host that runs the opener; nullopt without such a host or window.
 */
std::optional<int> RunWindowOver(TfoAbsBasis &opener, const QString &name,
                                 WindowPreset preset = {});
/**
 * Runs the picker registered as `name` over `opener` (see RunWindowOver) and, when it gives an
 * ID, reads that row into the table object `table`. Returns the chosen ID, 0 when none was
 * chosen; whether the row could be read, the table's error code tells.
 */
template <typename Table>
int PickRow(TfoAbsBasis &opener, const QString &name, Table &table, WindowPreset preset = {})
{
    const int id = RunWindowOver(opener, name, std::move(preset)).value_or(0);
    if (id > 0) {
        table.ID = id;
        table.ReadSatz();
    }
    return id;
}

/**
 * How an entry runs its window; `preset` is null when the menu runs it. It returns the window's
 * result (its modal result where the caller needs it, else 0).
 */
using WindowOpener = std::function<int(WindowHost &host, const WindowPreset *preset)>;

/**
 * Makes a line an area shows at the foot of the host's start page (the state of one of its
 * automatic functions), as a child of `parent`; the area keeps what it needs of it.
 */
using StartPageLineMaker = std::function<QWidget *(WindowHost &host, QWidget *parent)>;

/** One registered window: the entry that opens it, its class and its start-page button. */
struct WindowEntry
{
    /**
     * The menu entry or action (its object name in the main window), or the name under which
     * other windows open a window that has no entry of its own.
     */
    QString Action;
    /** The class of the window it opens (for the trace and the tests). */
    QString WindowClass;
    /** The start-page button that is disabled while the window runs; empty for none. */
    QString BusyButton;
    WindowOpener Open;
    /** False for a window that only other windows open (it has no menu entry). */
    bool MenuEntry = true;
};

/** The windows of the program by the entries that open them. */
class WindowRegistry
{
public:
    /**
     * Registers one window; an action registered twice is a programming error. An opener that
     * returns nothing gives the result 0.
     */
    template <typename Open>
    void Add(const QString &action, const QString &windowClass, const QString &busyButton,
             Open open)
    {
        if constexpr (std::is_void_v<
                          std::invoke_result_t<Open &, WindowHost &, const WindowPreset *>>)
            add(action, windowClass, busyButton,
                [open](WindowHost &host, const WindowPreset *preset) {
                    open(host, preset);
                    return 0;
                });
        else
            add(action, windowClass, busyButton, WindowOpener(std::move(open)));
    }
    /**
     * Registers a window that other windows open by name (through WindowHost::RunWindow) and
     * that has no menu entry; the name must differ from every action.
     */
    void AddWindow(const QString &name, const QString &windowClass, WindowOpener open);
    /**
     * Registers a line of the start page's foot; the host makes the lines in registration
     * order when it builds its start page.
     */
    void AddStartPageLine(StartPageLineMaker make);
    /** The registered lines of the start page's foot in registration order. */
    const std::vector<StartPageLineMaker> &StartPageLines() const { return m_lines; }
    /** The entry of an action or window name; nullptr when no area registered it. */
    const WindowEntry *Find(const QString &action) const;
    /** The registered menu entries and actions in registration order (not the named windows). */
    QStringList Actions() const;

private:
    void add(const QString &action, const QString &windowClass, const QString &busyButton,
             WindowOpener open, bool menuEntry = true);

    std::vector<WindowEntry> m_entries;
    std::vector<StartPageLineMaker> m_lines;
};

template <typename Window> Window *WindowHost::KeptWindow(const QString &objectName)
{
    return qobject_cast<Window *>(keptChild(objectName));
}

template <typename Window> void WindowHost::RunOverview()
{
    RunModal([this] {
        Window window(Session(), &Opener(), Connection());
        OpenOverview(window);
    });
}
