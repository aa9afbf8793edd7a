#pragma once
// A monitor window of the tracking monitor: a map beside a list of vehicles and drivers whose
// positions and telematics states it follows. Every change of the list and the map runs as one
// command of its queue, one per timer tick.

#include "TrackingListView.h"
#include "TrackingMonitorTx.h"
#include "fo_TelematikBase.h"
#include "un_MonitorCommands.h"
#include "upGeoSearch.h"

#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QTimer;
class THvbConnection;
class TrackingQueries;
struct TObjMonitor;
struct TMonitorData;

/** The monitor window's code: list, queue, refresh, markers, panels and info window. */
class TfoTrackingBase : public TfoTelematikBase
{
    Q_OBJECT

public:
    explicit TfoTrackingBase(const WindowSession &session, THvbConnection *connection,
                             QWidget *parent = nullptr);
    ~TfoTrackingBase() override;

    void SetMonitorName(const QString &name);
    QString MonitorName() const { return m_name; }
    void SetBenutzerID(int id) { m_benutzer = id; }
    void SetMandantID(int id) { m_mandantID = id; }
    void SetMandant(int mandant) { m_mandant = mandant; }
    void SetMapKind(int kind);
    /** A number of its own for the drops between windows. */
    int Serial() const { return m_serial; }

    std::function<void(TfoTrackingBase *)> OnMapReadyCallback;
    std::function<void(TfoTrackingBase *)> OnChanged;
    std::function<void(TfoTrackingBase *)> OnDestroyed;
    /** The target of a move took the assignment: the source window deletes its row. */
    std::function<void(int sourceSerial, int zuweisung)> OnTakenOver;

    void ShowAndLoad();
    void LoadSettings();
    void Start();
    TMonitorCounts GetCounts() const;
    void CloseMonitor(bool deleteAll);
    /** A drop of rows of a tracking list on the object list, at a point of it. */
    void HandleDrop(TrackingListView *source, const QPoint &pos, bool ctrl);
    /** Queues the deletion of the row of an assignment (a move took it elsewhere). */
    void RemoveAssignment(int zuweisung);

    // For the owner and the tests.
    TrackingListView *ObjectList() const { return lvItems; }
    const MonitorCommandQueue &Queue() const { return m_queue; }
    /** Runs queued commands until the queue is empty (at most the count). */
    void RunCommands(int most = 1000);
    /** The assignments of the rows in list order. */
    QList<int> Assignments() const;
    const TMonitorData *RowData(int zuweisung) const;
    /** The info window's HTML of a row as the map gets it. */
    QString InfoHtml(int zuweisung);
    void SelectAssignments(const QList<int> &zuweisungen);
    void ToggleInfoWindow(int zuweisung);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void AddCommand(TMonitorCommand command, const QVariantList &parameters, int position = -1);
    void CheckCommandQueue();
    void Execute(const TQueuedCommand &command);
    void OnMapReady();
    void LadeObjekte(bool onlyNew);
    void AddItem(int zuweisung, int position, int symbol, int colour, int source);
    void DeleteItem(int zuweisung);
    void MoveItems(int anchor, const QList<int> &zuweisungen);
    void DropItems(int source, const QString &items, int position, bool ctrl);
    void ChangeSymbols(int index);
    void ChangeIconColor(int colour);
    void RefreshDisplay(bool sort);
    void StartLocationSearch();
    void StopLocationSearch();
    void UpdateGeoLocations(bool finished);
    void UpdateRow(QTreeWidgetItem *item, bool full);
    void ZoomAndMarkers();
    void PlaceMarker(QTreeWidgetItem *item, bool recreate);
    void UpdateStatusPanels();
    void OpenInfoWindow(QTreeWidgetItem *item);
    void CloseInfoWindow(QTreeWidgetItem *item);
    void SaveSettings();
    void RenumberItems();
    void RebuildMonitorItems();
    void UpdateButtons();
    QTreeWidgetItem *ItemOf(int zuweisung) const;
    TMonitorData &Data(QTreeWidgetItem *item) const;
    QString MarkerIcon(const TMonitorData &d);
    QString SaveImage(const QString &name, const QIcon &icon, int size);
    void trace(const QString &text, int kind = 1) const;
    // Menus, symbols, marker colour, view styles and the auto-hidden panel.
    void InitMenus();
    void InitViewStyleMenu();
    void PrepareItemsMenu(const QPoint &pos);
    void BuildSymbolMenu(QMenu *menu);
    void ChooseIconColor();
    void SetViewStyle(int style);
    void SetPanelCollapsed(bool collapsed);
    bool PanelCollapsed() const;
    void DeleteSelected();
    void ToggleAutoTracking(int zuweisung);

    THvbConnection *m_connection;
    QString m_name;
    /** The name the window was loaded with: its rows stay under it. */
    QString m_storeName;
    int m_benutzer = 0;
    int m_mandantID = 0;
    int m_mandant = 0;
    int m_serial;
    double m_localOffset = 0;
    std::unique_ptr<TObjMonitor> m_monitor;
    std::unique_ptr<TrackingQueries> m_queries;
    MonitorCommandQueue m_queue;
    bool m_busy = false;
    bool m_closing = false;
    std::vector<TLocationRec> m_locations;
    /** The locations the search has looked up, in the window's thread. */
    std::vector<bool> m_locationDone;
    std::unique_ptr<TGeoSearchThread> m_search;
    bool m_searchPending = false;
    MapPage::TMapSettings m_mapSettings;
    int m_markerNumber = 0;

    TrackingListView *lvItems;
    QFrame *fpMain;
    QFrame *fpStatus;
    QFrame *gpDriver;
    QFrame *gpVehicle;
    QLabel *m_driverCells[2][3];
    QLabel *m_vehicleCells[4];
    QToolButton *btnAutoHide;
    QToolButton *btnAutoZoom;
    QToolButton *btnGroupView;
    QToolButton *btnDetail;
    QToolButton *btnChangeSymbol;
    QToolButton *btnIconColor;
    QToolButton *btnTrash;
    QTimer *tiCommand;
    QTimer *tiUpdateMap;
    QTimer *tiAutoShow;
    QTimer *tiAutoHide;
    QMenu *pmViewStyle;
    QMenu *pmItems;
    QMenu *mmSymbolzuordnung;
    QMenu *pmChangeSymbol;
    QMenu *mmSymbolAendern;
    QAction *acSymbolzuordnung;
    QAction *acFarbe;
    QAction *acLoeschen;
    QAction *acDetails;
    QAction *acVerfolgung;
    /** The assignment of the row under the mouse when the list's menu opened, 0 for none. */
    int m_mouseZuweisung = 0;
};

/** A monitor window (all its code is in its base). */
class TfoTrackingMonitor final : public TfoTrackingBase
{
    Q_OBJECT

public:
    using TfoTrackingBase::TfoTrackingBase;
};
