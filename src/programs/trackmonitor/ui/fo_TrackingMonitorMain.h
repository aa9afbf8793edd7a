#pragma once
// The tracking monitor's configurator: behind a tray icon it logs the user in, lists the
// tenant's assignments and creates, renames, deletes, shows, hides and arranges the monitors.

#include "fo_AbsBasis.h"
#include "side_program_login.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QSystemTrayIcon;
class QTimer;
class QTreeWidget;
class TfoDM;
class TfoTrackingBase;
class TfoTrackingMonitor;
class TrackingListView;
class TrackingQueries;
class tXPMenuBar;
class tuBenutzer;
class tuMandant;

/** The configurator, the tracking monitor's main form. */
class TfoTrackingMonitorMain final : public TfoAbsBasis
{
    Q_OBJECT

public:
    struct Options
    {
        SideProgramLoginSource login;
        /** The map kind of the monitor windows (1 the browser map). */
        int mapKind = 1;
    };

    TfoTrackingMonitorMain(TfoDM *dm, Options options, QWidget *parent = nullptr);
    ~TfoTrackingMonitorMain() override;

    /**
     * The start: database check, login, maintenance checks; then the assignments and the
     * monitors. -1 when the program runs on, else its exit code (5 maintenance, 3 database,
     * 2 login). Nothing is loaded after a failed check.
     */
    int FormCreate();

    /** The main program's show request: every monitor, or the configurator without one. */
    void ShowRequest();
    /** The main program's close request: every monitor saves and closes, then the program. */
    void CloseRequest();
    void ShowConfigurator();
    void NewMonitor();
    void RenameMonitor(int index);
    void DeleteMonitor(int index);
    void TileMonitors();
    void StackMonitors();
    void ShowAllMonitors(bool show);
    void LadeZuweisungen();

    const std::vector<QPointer<TfoTrackingMonitor>> &Monitors() const { return m_monitore; }
    TrackingListView *AssignmentList() const { return lvZuweisungen; }

Q_SIGNALS:
    /** The program ends (after every monitor was saved and destroyed). */
    void ProgrammEnde();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitMainForm();
    void CreateAllMonitors();
    int CreateMonitor(const QString &name);
    void CloseAllMonitors(const std::function<void()> &then);
    void CheckZuweisungen();
    void UpdateMonitorList();
    void MonitorChanged(TfoTrackingBase *monitor);
    QString InputMonitorName(const QString &proposal, const QString &caption,
                             const QString &prompt);
    QStringList MonitorNames() const;
    void FillMonitorMenus();
    void ShowZuweisungsUebersicht(bool neu);
    void AssignmentDrop(TrackingListView *source);
    /**
     * Where the desktop has no notification area for the tray icon, the program's windows are
     * the only way to it: once none of them is shown any more the program ends as by "Beenden"
     * (every monitor saved first). With a notification area it runs on behind its tray icon.
     */
    void EndWhenNoWindowIsLeft();

    TfoDM *m_dm;
    Options m_opt;
    std::unique_ptr<tuBenutzer> m_benutzer;
    std::unique_ptr<tuMandant> m_mandant;
    std::unique_ptr<TrackingQueries> m_queries;
    std::vector<QPointer<TfoTrackingMonitor>> m_monitore;
    bool m_ersteAnmeldung = true;
    bool m_passthrough = false;
    bool m_startFertig = false;
    bool m_schliessenErlaubt = false;
    bool m_schliesstAlle = false;
    /** The start passed and the program runs on (FormCreate gave -1). */
    bool m_laeuft = false;

    TrackingListView *lvZuweisungen;
    QTreeWidget *lvMonitore;
    QSystemTrayIcon *TrayIcon;
    QMenu *pmTray;
    tXPMenuBar *m_menuBar;
    QMenu *mmMonitorAuswaehlen;
    QMenu *mmMonitorEntfernen;
    QMenu *mmMonitorUmbenennen;
    QTimer *tiZuweisungen;
};
