#pragma once
// The GPS evaluation of one device's day beside the tachograph activities of one archive file
// of the same day: the map with the tracks, the GPS, tachograph and merged time bars, the
// activity grids with distances and the addresses of the stops, and the marker animation.

#include "fo_TelematikBase.h"
#include "un_SBTypes.h"
#include "un_SchaublattDetailansicht.h"
#include "upAuswertungNMEA_logic.h"
#include "upGeoSearch.h"

#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QPointer>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class TAnimationThread;
class TDTGDaten;
class THStringGrid;
class THStringGridView;
class THvbConnection;
class TObjUniEreignis;
class TTBEvent;
class TTimeBar;
struct TAktivitaetsZeile;
struct TZeitGruppe;

/** The evaluation of one day's GPS data beside a tachograph archive file. */
class TfoAuswertungNMEA final : public TfoTelematikBase
{
    Q_OBJECT
public:
    explicit TfoAuswertungNMEA(const WindowSession &session, QWidget *parent = nullptr,
                               THvbConnection *connection = nullptr);
    ~TfoAuswertungNMEA() override;

    void SetZeitanzeige(int modus);
    void SetFarben(const TRecTaetigkeitsFarben &farben);
    /** The device whose stored GPS data are shown; -1 for none. */
    void SetDatensatzID(int quelle) { m_quelle = quelle; }
    /** Driver (false) or vehicle (true). */
    void SetStammArt(bool fahrzeug);
    void SetStammID(int id);
    void SetDTGDaten(const TRecDTGDaten &rec) { m_dtg = rec; }
    /**
     * Where the address search asks, with the accuracy range of its answers; the map's own
     * address lookup when not set.
     */
    void SetAdresssuche(TGeoSearchThread::Suche suche, int minGenauigkeit, int maxGenauigkeit);

    /** Builds all views of a source between two times. */
    void ShowAllData(int quelle, TDateTime von, TDateTime bis);
    void ArrangePanels();
    /** The visible time bars share the diagram panel. */
    void ArrangeTimeBars();
    void rcDisplayChange();
    /** Moves the cursor lines to x of a bar and shows the details of the time there. */
    void ProcessTimeBarView(TTimeBar *bar, int x, bool markerErzwingen, double offset);
    /** The cursor lines at the time of the last mouse position; the grid row of that time. */
    void DoStrahlUpdate();
    /** A row of a grid was chosen (click, key or wheel): the cursor goes to its begin. */
    void sgDoOnClick(int grid);
    void StartStopAnimation();
    void tiAnimationTimer();
    /** A speed item (its tag) was chosen. */
    void pmmSpeedClick(int faktor);
    void pmmShowPositionClick();
    /** Shows ("setzen") or hides the route-start line at the popup point. */
    void pmMarkierungOnOff(bool setzen);
    void pmmDruckClick();
    void pmmExportClick();

    bool Bereit() const { return m_bereit; }
    bool AnimationLaeuft() const { return m_animation; }
    double Durchschnitt() const { return m_durchschnitt; }
    /** The search thread ended (or never ran). */
    bool searchFinished() const;
    /** Data time per wall time of the animation at a speed factor. */
    double AnimationsRate(int faktor);
    /** The rows of a grid (0 merged, 1 GPS, 2 both). */
    const std::vector<TAktivitaetsZeile> &Zeilen(int grid) const;
    /** The time of the cursor lines. */
    TDateTime CursorZeit() const { return m_cursor; }
    /** The progress animation of the first status panel while the views are built; none after. */
    TAnimationThread *Fortschritt() const;
    /** Where the popup menu of the diagram was opened (bar coordinates). */
    void SetPopupPunkt(TTimeBar *bar, const QPoint &p);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** One time bar with its cursor line and route-start line (marker shapes of the bar). */
    struct TBalken
    {
        TTimeBar *Bar = nullptr;
        int Cursor = -1;
        int Streckenanfang = -1;
        bool StreckenanfangSichtbar = false;
    };

    void CreateDetails(QWidget *parent);
    void CreateMenus();
    void SetupTimeBar(TTimeBar *bar, bool tempo);
    void AfterBaseFormInit();
    void ReadTCOData(TDateTime von, TDateTime bis);
    void ReadGPSData(TDateTime von, TDateTime bis);
    void ReadMergedData(TDateTime von, TDateTime bis);
    void SetupGrid(int index);
    void buildGrid(int index, TTimeBar *bar, bool gps);
    /** A merged row takes the archive file's kind and the covering activity record's details. */
    void takeArchiveDetails(TObjUniEreignis &row) const;
    void startProgress();
    void stopProgress();
    void buildAccuracy();
    void startSearch();
    void OrtGefunden();
    void searchEnded();
    void loadMasterRecord();
    void stopSearch();
    void ResetDetails(bool tco, bool gps);
    void showGroup(bool tco, TTimeBar *bar, const TZeitGruppe &g);
    void setMarker(const TTBEvent &e, bool erzwungen);
    void chooseRow(TDateTime t);
    void setRate(bool ortBehalten);
    double Strecke(TTimeBar *bar, TDateTime a, TDateTime b);
    std::vector<TBalken *> SichtbareBalken();
    TBalken *BalkenVon(TTimeBar *bar);
    int Modus() const;

    THvbConnection *m_connection;
    TRecDTGDaten m_dtg;
    /** The archive file as loaded, and its activity lists compacted for the merged rows. */
    std::unique_ptr<TDTGDaten> m_daten;
    std::vector<ActivityRecord> m_kartenTaetigkeiten;
    std::vector<ActivityRecord> m_feTaetigkeiten;
    QPointer<QWidget> m_fortschritt; // a TAnimationThread, which deletes itself when ended
    int m_zeitmodus = 0;
    int m_quelle = -1;
    bool m_fahrzeug = false;
    int m_stammID = 0;
    std::unique_ptr<TObjUniEreignis> m_stamm;
    std::vector<TLocationRec> m_orte;
    std::unique_ptr<TGeoSearchThread> m_suche;
    TGeoSearchThread::Suche m_adresssuche;
    int m_minGenauigkeit = 0;
    int m_maxGenauigkeit = 0;
    bool m_eigeneSuche = false;
    double m_durchschnitt = 0;
    /** The day's fixes as loaded, before the cleaning: the stops of the GPS bar are cut by them. */
    std::vector<TGpsFix> m_roheFixe;
    bool m_animation = false;
    QDateTime m_animStart;
    TDateTime m_cursorStart = 0;
    TDateTime m_cursor = 0;
    double m_rate = 0;
    int m_faktor = 50;
    bool m_bereit = false;
    std::array<TBalken, 3> m_balken; // tbGPS, tbTCO, tbMerged
    std::array<std::vector<TAktivitaetsZeile>, 3> m_zeilen;
    std::array<std::vector<std::unique_ptr<TObjUniEreignis>>, 3> m_objekte;
    std::map<int, QImage> m_symbole;
    std::map<int, QImage> m_genauigkeitsBilder;
    TTimeBar *m_mausBalken = nullptr;
    QPoint m_mausPunkt;
    TTimeBar *m_popupBalken = nullptr;
    QPoint m_popupPunkt;
    int m_gridZeile = -1;
    int m_gridIndex = 0;
    bool m_strahlLaeuft = false;

    QLabel *laStammArt = nullptr;
    QLabel *laStammName = nullptr;
    QGroupBox *gbDaten = nullptr;
    QWidget *paG1 = nullptr;
    QWidget *paG2 = nullptr;
    QWidget *paG3 = nullptr;
    QLabel *laVonTCO = nullptr, *laBisTCO = nullptr, *laDauerTCO = nullptr, *laStatusTCO = nullptr;
    QLabel *laVonGPS = nullptr, *laBisGPS = nullptr, *laDauerGPS = nullptr, *laStatusGPS = nullptr;
    QLabel *laKmGPS = nullptr, *laKmhGPS = nullptr, *laKmhAverageGPS = nullptr;
    QLabel *laMarkerKmGPS = nullptr;
    QLabel *laDatumBoth = nullptr;
    QLabel *laZeitBoth = nullptr;
    QLabel *paWarten = nullptr;
    QLabel *laStatus1 = nullptr;
    QLabel *laStatus2 = nullptr;
    QLabel *imAmpel = nullptr;
    QLabel *laStatusRed = nullptr, *laStatusYellow = nullptr, *laStatusGreen = nullptr;
    QTabWidget *rcDisplay = nullptr;
    std::array<THStringGrid *, 3> m_grids{};
    std::array<THStringGridView *, 3> m_views{};
    QWidget *paDiagramm = nullptr;
    TTimeBar *tbGPS = nullptr;
    TTimeBar *tbTCO = nullptr;
    TTimeBar *tbMerged = nullptr;
    QCheckBox *cbDiaUnten = nullptr;
    QCheckBox *cbMapRight = nullptr;
    QCheckBox *cbAutoPositionMove = nullptr;
    QTimer *tiAnimation = nullptr;
    QTimer *GridUpdateTimer = nullptr;
    QTimer *StrahlUpdateTimer = nullptr;
    QMenu *pmGrid = nullptr;
    QMenu *pmDiagramm = nullptr;
    QAction *pmmStartAnimation = nullptr;
    QAction *pmmStopAnimation = nullptr;
    QAction *pmmRueckwaerts = nullptr;
    QAction *pmmEndlos = nullptr;
    QAction *pmmMarkierungSetzen = nullptr;
    QAction *pmmMarkierungEntfernen = nullptr;
};
