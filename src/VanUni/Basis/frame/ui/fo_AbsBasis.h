#pragma once

// The base form of every window of the suite: close button, status bar, error list, saved
// control values and window placement per user, logbook entries, trace lines with the
// window's class, the handler of unexpected errors and the hidden service mode.

#include "window_session.h"

#include <QDialog>
#include <QIcon>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

struct WindowFit;

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QScrollArea;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class TCompileInfo;
class TObjPropertiesDatei;
class tuMandant;

/**
 * Makes `button` the cancel button of its window: Esc presses it while it is shown and enabled
 * (and does nothing while it is not). A window without one ignores Esc.
 */
void MarkCancelButton(QAbstractButton *button);

/**
 * Keeps the values of these controls per user and window: stored when the window closes and
 * given back when it opens again (the window's list of saved controls).
 */
void KeepPerUser(std::initializer_list<QWidget *> controls);

/** Hands the end of the program to whoever set it: window, quit flag and trace code. */
using TExitProgrammEvent = std::function<void(QWidget *Fenster, bool quitProgram, int Code)>;

/**
 * Base form of every window. The opener creates the window with its session (user, tenant,
 * system settings and rights), calls LoadFormState(true) and Execute(). Descendants
 * put their content into paDaten and their buttons into SpeedPanel.
 */
class TfoAbsBasis : public QDialog
{
    Q_OBJECT
    // The controls of the frame, declared so that their texts are translated under the key of
    // this class in every window derived from it.
    Q_MOC_INCLUDE(<QStatusBar>)
    Q_MOC_INCLUDE(<QFrame>)
    Q_MOC_INCLUDE(<QPushButton>)
    Q_MOC_INCLUDE(<QListWidget>)
    Q_MOC_INCLUDE(<QMenu>)
    Q_MOC_INCLUDE(<QAction>)
    Q_PROPERTY(QStatusBar *StatusBar MEMBER StatusBar)
    Q_PROPERTY(QFrame *SpeedPanel MEMBER SpeedPanel)
    Q_PROPERTY(QPushButton *bbClose MEMBER bbClose)
    Q_PROPERTY(QListWidget *lbFehler MEMBER lbFehler)
    Q_PROPERTY(QFrame *paDaten MEMBER paDaten)
    Q_PROPERTY(QAction *ActAppClose MEMBER ActAppClose)
    Q_PROPERTY(QMenu *pmFehler MEMBER pmFehler)
    Q_PROPERTY(QAction *pmFehlerLoeschen MEMBER pmFehlerLoeschen)
    Q_PROPERTY(QAction *pmFehlerAlleLoeschen MEMBER pmFehlerAlleLoeschen)
public:
    /** A window without a session: no user, no tenant, no rights. */
    explicit TfoAbsBasis(QWidget *parent = nullptr);
    /** A window working in the opener's session. */
    explicit TfoAbsBasis(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoAbsBasis() override;

    /** The session the window works in, to hand on to the windows it opens. */
    const WindowSession &session() const { return m_session; }
    /**
     * A window the host keeps between openings works in the session of each opening: after a
     * user or tenant switch, or when the settings or the user's own record changed meanwhile.
     */
    void RenewSession(const WindowSession &session) { m_session = session; }

private:
    WindowSession m_session; // declared before the read-only views on it below

public:
    // The session, read-only (never taken from globals); RenewSession and the setters change it.
    const TRecBenutzer &RecBenutzer = m_session.RecBenutzer;
    tuMandant *const &Mandant = m_session.Mandant; // not owned
    const TRecSystemEinstellungen &RecSystemEinstellungen = m_session.RecSystemEinstellungen;
    TObjACL *const &ACL = m_session.ACL; // not owned
    /** Fills the access-list placeholders of card and vehicle selects for the user. */
    const AccessListFilter &AccessList = m_session.AccessList;

    bool ServiceModus = false;
    QString CaptionStart;
    bool FehlerAutoHide = false;
    int FehlerlisteHoehe = 60;
    int SplitterHoehe = 3;
    bool ErstmalsAngezeigt = false;
    bool Angezeigt = false;
    bool LoadPropertiesAktiv = true;
    bool SavePropertiesAktiv = true;
    bool FormStateAktiv = false;
    std::uint32_t LetzterIntervallTick = 0;
    TExitProgrammEvent OnExitProgramm;
    /** The program file; its name tells a reduced edition (placement in its own INI file). */
    QString ExecutablePath;

    /** Shows the window modally and returns its modal result. */
    virtual int Execute();

    // Hooks and the error list (the virtual operations of the base form).
    virtual void BeforePropertiesLoaded() {}
    virtual void AfterPropertiesLoaded() {}
    /** The check before saving or running; the base reports that none is implemented. */
    virtual bool CheckPlausibilitaet();
    /** Adds an error with the control to focus (none allowed); Loeschen clears the list first. */
    virtual void AddFehler(const QString &Text, QWidget *Control = nullptr, bool Loeschen = false);
    /** Adds every line; a line's control is taken from controls at the same index, if any. */
    virtual void AddFehlerListe(const QStringList &Liste, bool Loeschen = false,
                                const QList<QWidget *> &controls = {});
    /** Removes the entry of the text as AddFehler would have stored it. */
    virtual void DeleteFehler(const QString &Text);
    virtual bool KeineFehler() const;
    void ClearFehler();
    void SetFehlerlisteAutoHide(bool Value);
    /** The entries of the error list as they are shown. */
    QStringList Fehlertexte() const;
    /** The control of an entry, null when it has none or it is gone. */
    QWidget *FehlerControl(int index) const;

    /** Brings a control into view (activating the tab pages on the way) and focuses it. */
    void FocusControl(QWidget *Control);
    /** Translated text into status panel Index; other indexes are ignored. */
    void SetStatusText(const QString &Text, int Index = 0);
    QString StatusText(int Index) const;
    /** A trace line with the window's class (0 enter, 1 plain, 2 leave, 3 error). */
    void Debug(const QString &Text, int Kind = 1) const;
    /** True unless the system settings say unattended: then no dialogs, trace lines instead. */
    bool IsDialogMode() const;
    /** A logbook row of the window's tenant and user. */
    void WriteLogbuch(const QString &Bereich, const QString &Meldung, int Stufe);
    /** True when more than Millisekunden passed since the last true answer. */
    bool IsIntervallAbgelaufen(std::uint32_t Millisekunden, bool MessagesVerarbeiten);
    /** Ends the program through OnExitProgramm, else closes this window or quits the loop. */
    void ExitProgramm(QWidget *Fenster, bool quitProgram, int Code);

    /** Restores the stored placement and state; with Aktiv they are saved at destruction. */
    void LoadFormState(bool Aktiv);
    TObjPropertiesDatei *GetPropertiesDatei();
    /** Restores the values of the marked controls (once, before the first show). */
    void LoadProperties();
    /** Stores the values of the marked controls (at each close after the first show). */
    void SaveProperties();
    void CloseProperties();

    /**
     * The handler of unexpected errors: a logbook row "ALLGEMEIN" of level 30 with the
     * sender's class and the message, then the error text as a dialog or, unattended, as a
     * trace line.
     */
    void ApplicationException(const QObject *Sender, const std::exception &E);
    void ApplicationException(const QObject *Sender, const QString &Message,
                              std::uintptr_t Address = 0);

    /** Shows the database supervisor's hold on the program icon and answers with the user. */
    void EnableSupervisor();
    void DisableSupervisor();
    /** The lock over the program icon while another program holds the database work. */
    void SupervisorLock();
    void SupervisorUnlock();
    QString GetSupervisorUser() const;
    /** "address:port" of the supervisor when the machine is online; empty otherwise. */
    QString GetSupervisorAddress() const;

    /** The class name that keys this window's rows in table Properties. */
    QString FormularName() const;

    TCompileInfo *ciCompileInfo = nullptr;

    /** Asks for the service password (Ctrl+Alt+S); overridable so tests can answer. */
    virtual bool ShowServicePasswort();

    void done(int result) override;

protected:
    /** The user who logged in, or the user's own record once the window changed it. */
    void SetLoggedInUser(const TRecBenutzer &user) { m_session.RecBenutzer = user; }
    /** The tenant the window works in from now on (null: none). */
    void SwitchTenant(tuMandant *mandant) { m_session.Mandant = mandant; }
    /** The system settings as read at the start or changed by the window. */
    void SetSystemSettings(const TRecSystemEinstellungen &settings)
    {
        m_session.RecSystemEinstellungen = settings;
    }
    /** The rights of the logged-in user (null: none). */
    void SetRights(TObjACL *acl) { m_session.ACL = acl; }
    /** The access-list filter of the logged-in user's units. */
    void SetAccessList(const AccessListFilter &accessList) { m_session.AccessList = accessList; }

    /**
     * Saves position, size and state for the user (the destructor does so when LoadFormState
     * made it active); a window that holds no connection while it waits calls it itself.
     */
    void SaveFormState();
    /** Translation, hints and saved values before the first show (the base form's FormShow). */
    virtual void FormShow();
    /** Saves the control values (the base form's FormClose). */
    virtual void FormClose();
    virtual void FormResize();
    virtual void FormKeyDown(QKeyEvent *event);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    /** Whether the window stands where a stored placement (or an earlier show) put it. */
    bool PlacementRestored() const { return m_placementRestored; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    /** Esc presses the window's cancel button (MarkCancelButton); no other key closes it. */
    void keyPressEvent(QKeyEvent *event) override;

    /** The status panels (0 shows the hints). */
    QList<QLabel *> StatusPanels() const { return m_panels; }
    /**
     * A further status panel of `width` pixels after the others; SetStatusText reaches it by
     * its index (the count of panels before it).
     */
    QLabel *AddStatusPanel(int width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    /**
     * Lays panel 0 out with the status bar's stretch: it gets what the other panels, the bar's
     * margins and its spacing leave (nothing where they fill the bar).
     */
    void StretchFirstPanel();
    /**
     * Panel 0 claims no width of its own: a width fixed from the window's width would raise the
     * window's minimum width by the bar's margins on every resize, and the window would grow
     * without end; so would a minimum taken from a long hint text.
     */
    void ReleaseFirstPanelWidth();

    // Controls of the frame, named as the layout names them.
    QStatusBar *StatusBar = nullptr;
    QFrame *SpeedPanel = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *bbClose = nullptr;
    QWidget *paBasis = nullptr;
    QSplitter *spliFehler = nullptr;
    QListWidget *lbFehler = nullptr;
    QFrame *paDaten = nullptr;
    QAction *ActAppClose = nullptr;
    QMenu *pmFehler = nullptr;
    QAction *pmFehlerLoeschen = nullptr;
    QAction *pmFehlerAlleLoeschen = nullptr;
    QAction *pmFehlerSupport = nullptr;

private:
    void BuildFrame();
    /**
     * Opens centred on the parent window (or the screen), wholly on the screen's available
     * area and with the room its content needs; a content larger than the screen scrolls.
     */
    void FitIntoScreen();
    /** Moves the window back onto the screen once the window system has told its frame. */
    void KeepFrameOnScreen();
    /** Takes the size and place a fit chose, scrolling the content where it must. */
    void ApplyFit(const WindowFit &fit);
    /** Puts the content (paBasis) into a scroll area, once. */
    void ScrollContent();
    void CollapseFehlerliste();
    void OpenFehlerliste();
    void DeleteSelectedFehler();
    void ClearAllFehlerFromMenu();

    QList<QLabel *> m_panels;
    std::unique_ptr<TObjPropertiesDatei> m_properties;
    QString m_formular; // the most derived class name, kept for the destructor
    QScrollArea *m_scroll = nullptr;
    bool m_placementRestored = false; // a stored position, kept where it fits
    bool m_filterInstalled = false;
    bool m_fehlerCollapsed = false;
    bool m_supervisorEnabled = false;
    std::optional<QIcon> m_gespeichertesIcon;
};

/** Base of windows without behaviour of their own (the main window, the data export form). */
class TfoAbsCustom : public TfoAbsBasis
{
    Q_OBJECT
public:
    explicit TfoAbsCustom(QWidget *parent = nullptr) : TfoAbsBasis(parent) {}
    explicit TfoAbsCustom(const WindowSession &session, QWidget *parent = nullptr)
        : TfoAbsBasis(session, parent)
    {
    }
};

/** Base of the edit and overview forms and most dialogs: the close button closes the form. */
class TfoAbsCustomSub : public TfoAbsCustom
{
    Q_OBJECT
public:
    explicit TfoAbsCustomSub(QWidget *parent = nullptr);
    explicit TfoAbsCustomSub(const WindowSession &session, QWidget *parent = nullptr);
};
