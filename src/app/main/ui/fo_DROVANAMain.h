#pragma once

// The main program's main window: it runs the program's start-up when it is created (single
// instance, maintenance check, database check, program update, login), offers the functions
// through its menu, tool bar and start page, applies the user's rights and switches the user,
// the database and the tenant.

#include "fo_AbsBasis.h"
#include "menu_rights.h"
#include "window_registry.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class ProgramLinks;
class SkinManager;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTabWidget;
class QToolBar;
class TDTGDaten;
class TSingleInstance;
class TfoDM;
class tuBenutzer;
class tuMandant;

/**
 * Main window of the main program. Construct it, then call FormCreate(): it returns the end
 * code of a refused start (4 second instance, 5 maintenance running, 3 database check failed,
 * 2 login failed, 0 restart after a program update) or -1 when the window is ready to show.
 * The windows of the areas come from the registry it is given: each registered entry of its
 * menus runs through the command gate and opens what its area registered.
 */
class TfoDROVANAMain : public TfoAbsCustom, public WindowHost
{
    Q_OBJECT

public:
    /** The design caption; the translated caption keeps it. */
    static QString DesignCaption();

    /** `windows` outlives the window. */
    TfoDROVANAMain(const WindowSession &session, TfoDM *dm, const WindowRegistry &windows,
                   QWidget *parent = nullptr);
    ~TfoDROVANAMain() override;

    /** The start-up sequence; -1 when the window may show, else the end code. */
    int FormCreate();
    /** The code of the ended start-up, -1 while none. */
    int EndCode() const { return m_endCode; }

    bool LoginAndLoadRights();
    void CloseAllIfRequested();
    void SetStrukturverwaltungAktiv();
    /** The tenant's and the user's settings that the rights and the start page use. */
    void LadeEinstellungen();
    void BuildMandantWechselMenu();
    void ApplyMenuRights();
    void WechsleMandant(int mandant);
    void MandantMenuItemClick(QAction *eintrag);
    void MandantAuswahlClick();
    void HookMainMenu();
    void UnhookMainMenu();
    bool CheckStillLoggedIn();
    /** The deferred login re-check (window message 5037), run from the event loop. */
    void LoginNachpruefen();
    void ShowNumberedMessage(int nummer, const QString &argument);
    void ShowUserInStatus();
    void ShowTenantLine();
    void SetToolbarVisibility();
    void StyleStartPage();
    void CreateWorkFolders();
    void DeleteTempDownloads();
    void FreeCachedWindows(bool mitDaten);

    /** The automatic functions at the end of the start-up (import, logbook, FleetBoard). */
    void CheckAutofunktionen();
    /**
     * One automatic logbook reorganisation when its time (0 start, 1 end) is configured; the
     * maintenance registered it by name.
     */
    void ReorganisiereLogbuch(int zeitpunkt);
    /**
     * With the logbook setting "Beim Programmstart Logbuch-Einträge prüfen" and a FleetBoard
     * tenant: the logbook of the FleetBoard entries since yesterday (on a Monday since Friday),
     * when there are any.
     */
    void CheckLogbuchFleetBoard();
    /** True when another base window than this one is shown. */
    bool IsUnterformularAktiv() const;
    /** The links to the started programs of the suite. */
    ProgramLinks *Links() const { return m_links.get(); }

    /** The gate every menu entry and action passes (menu gate or action gate). */
    void Ausloesen(QAction *aktion);

    // Handlers of the commands this window runs itself.
    void mmBenutzerWechselClick();
    void mmDateiDatenbankClick();
    void mmHilfeInfoClick();

    tuBenutzer *GetBenutzer();
    tuMandant *GetMandant();
    TObjACL *GetACL();
    TDTGDaten *GetDTGDaten();
    TfoDM *DM() const { return m_dm; }

    // What the registered windows get from the main window.
    TfoAbsBasis &Opener() override { return *this; }
    THvbConnection *Connection() override;
    TfoAbsDMBasis *DataModule() override;
    TDTGDaten *HeldDownload() override { return GetDTGDaten(); }
    void RunModal(const std::function<void()> &lauf) override;
    bool OpenWindow(const QString &action, const WindowPreset &preset) override;
    std::optional<int> RunWindow(const QString &name, const WindowPreset &preset) override;
    void KeepWindow(QWidget *window, bool freeWithHeldData) override;
    void ShowSettings(const QString &page) override { ZeigeEinstellungen(page); }
    void UpdateActionStates() override;
    void ShowStatus(const QString &text, int panel) override { SetStatus(text, panel); }
    bool OtherWindowShown() override { return IsUnterformularAktiv(); }
    bool MayDropHeldDownload() override;
    void TakeOverOwnUser(const TRecBenutzer &user) override;

    /** A menu entry or action of the window by its name; nullptr when there is none. */
    QAction *Aktion(const QString &name) const;

    /** Text of status panel 0 … 8. */
    QString Statustext(int index) const;
    void SetStatus(const QString &text, int index);

    bool Angemeldet() const { return m_angemeldet; }
    bool StartupComplete() const { return m_startupComplete; }
    int ModalCounter() const { return m_modal; }
    QString ProgrammVersion() const { return m_programmVersion; }
    QString SupervisorAdresse() const { return m_supervisorAdresse; }
    /** The rights context ApplyMenuRights used last. */
    const TMenuRechteKontext &RechteKontext() const { return m_kontext; }
    /** The time of the last confirmed login (0: the database shows the user logged out). */
    QDateTime LetzteBestaetigung() const { return m_letzteBestaetigung; }
    void SetLetzteBestaetigung(const QDateTime &zeit) { m_letzteBestaetigung = zeit; }

    /** Skips the closing questions (before a restart). */
    bool SkipCloseQuestions = false;
    /** The command line the switches are read from (the process's arguments by default). */
    QStringList Argumente;

protected:
    void closeEvent(QCloseEvent *event) override;
    /** Left clicks on the start page's pictures. */
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void FormShow() override;

private:
    void buildMenus();
    void buildStartPage();
    void buildStatusBar();
    QAction *NeueAktion(const QString &name, const QString &caption, bool imActionList);
    void quitProgram(int code);
    bool FormCloseQuery();
    void FormDestroy();
    QMenu *NeuesMenu(QMenu *eltern, const QString &name, const QString &caption);
    void LoadStartPicture(QWidget *panel, QLabel *image, const QString &datei);
    void KonfiguriereStartseite();
    void Trace(const QString &text, int kind = 1) const;
    /**
     * Runs the window registered for an action, its start-page button busy meanwhile; the
     * window's result, nullopt when no area registered one.
     */
    std::optional<int> RunRegistered(const QString &action, const WindowPreset *preset);
    /** The settings window, on the page of that object name when one is given. */
    void ZeigeEinstellungen(const QString &seite);
    /** The archive reorganisation: 0 from the menu, 1 to 3 after the archive place changed. */
    void ArchivReorganisation(int modus);

    TfoDM *m_dm = nullptr;
    std::unique_ptr<TSingleInstance> m_instanz;
    std::unique_ptr<tuBenutzer> m_benutzer;
    std::unique_ptr<tuMandant> m_mandant;
    std::unique_ptr<TObjACL> m_acl;
    std::unique_ptr<TDTGDaten> m_daten;
    const WindowRegistry &m_windows;
    /** Kept windows that are freed with the held download (children of this window). */
    QList<QPointer<QWidget>> m_sessionWindows;
    std::unique_ptr<ProgramLinks> m_links;
    SkinManager *m_skins = nullptr;                  // child of the window
    QHash<QString, QAction *> m_aktionen;            // every menu entry and action by name
    QHash<QString, std::function<void()>> m_handler; // what each command runs
    QHash<QString, QAction *> m_hooks;               // the menu-hook table
    QList<QAction *> m_actionList;                   // ActionList1
    QList<QLabel *> m_weiterePanels;                 // status panels 3 … 8
    TMenuRechteKontext m_kontext;
    QDateTime m_letzteBestaetigung;
    QString m_programmVersion;
    QString m_supervisorAdresse;
    QString m_caption;
    double m_datenbankDateiDatum = 0;
    int m_endCode = -1;
    int m_modal = 0;
    bool m_angemeldet = false;
    bool m_ersteAnmeldung = true;
    bool m_startupComplete = false;
    bool m_zerstoert = false;
    bool m_fleetboard = false;
    int m_archivmodus = 0;
    bool m_logbuchAnzeige = true;
    bool m_logbuchReorg = false;
    bool m_logbuchFleetboard = false;

    QFrame *paAutoDownloadFleetboard = nullptr;
    QLabel *laAutoDownloadFleetboard = nullptr;
    /** The main menu. */
    QMenuBar *mmHauptmenu = nullptr;
    QMenu *mmMandantWechsel = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QTabWidget *rcSeiten = nullptr;
    QWidget *tsSeiteDrovana = nullptr;
    QFrame *paAblauf = nullptr;
    QLabel *laMandant = nullptr;
};
