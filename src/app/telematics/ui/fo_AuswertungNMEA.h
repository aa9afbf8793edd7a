#pragma once
// The GPS evaluation of one device's day beside the tachograph activities of one archive file
// of the same day: the map with the tracks, the GPS, tachograph and merged time bars, the
// activity grids with distances and the addresses of the stops, and the marker animation.

#include "fo_TelematikBase.h"
#include "un_SBTypes.h"
#include "un_SchaublattDetailansicht.h"
#include "upGeoSearch.h"

#include <QDateTime>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QTabWidget;
class QTimer;
class THStringGrid;
class THStringGridView;
class THvbConnection;
class TObjUniEreignis;
class TTimeBar;
struct TAktivitaetsZeile;

/** The evaluation of one day's GPS data beside a tachograph archive file. */
class TfoAuswertungNMEA final : public TfoTelematikBase
{
    Q_OBJECT
public:
    explicit TfoAuswertungNMEA(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
    ~TfoAuswertungNMEA() override;

    void SetZeitanzeige(int modus);
    void SetFarben(const TRecTaetigkeitsFarben &farben);
    /** The device whose stored GPS data are shown; -1 for none. */
    void SetDatensatzID(int quelle) { m_quelle = quelle; }
    /** Driver (false) or vehicle (true). */
    void SetStammArt(bool fahrzeug);
    void SetStammID(int id);
    void SetDTGDaten(const TRecDTGDaten &rec) { m_dtg = rec; }

    /** Builds all views of a source between two times. */
    void ShowAllData(int quelle, TDateTime von, TDateTime bis);
    void StartStopAnimation();
    void tiAnimationTimer();
    void pmmDruckClick();
    void rcDisplayChange();
    void ArrangePanels();

    bool Bereit() const { return m_bereit; }
    bool AnimationLaeuft() const { return m_animation; }
    double Durchschnitt() const { return m_durchschnitt; }
    /** The search thread ended (or never ran). */
    bool SucheBeendet() const;
    /** Data time per wall time of the animation at a speed factor. */
    double AnimationsRate(int faktor);
    /** The rows of a grid (0 merged, 1 GPS, 2 both). */
    const std::vector<TAktivitaetsZeile> &Zeilen(int grid) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void AfterBaseFormInit();
    void ReadTCOData(TDateTime von, TDateTime bis);
    void ReadGPSData(TDateTime von, TDateTime bis);
    void ReadMergedData(TDateTime von, TDateTime bis);
    void BaueGrid(int index, TTimeBar *bar, bool gps);
    void SetupGrid(THStringGrid *grid);
    void OrtGefunden();
    void SucheZuEnde();
    void LadeStamm();
    void ZeigeCursor(TDateTime t);
    void stopSearch();

    THvbConnection *m_connection;
    TRecDTGDaten m_dtg;
    int m_zeitmodus = 0;
    int m_quelle = -1;
    bool m_fahrzeug = false;
    int m_stammID = 0;
    std::unique_ptr<TObjUniEreignis> m_stamm;
    std::vector<TLocationRec> m_orte;
    std::unique_ptr<TGeoSearchThread> m_suche;
    double m_durchschnitt = 0;
    bool m_animation = false;
    QDateTime m_animStart;
    TDateTime m_cursorStart = 0;
    TDateTime m_cursor = 0;
    int m_faktor = 50;
    bool m_bereit = false;
    std::array<std::vector<TAktivitaetsZeile>, 3> m_zeilen;
    std::array<std::vector<std::unique_ptr<TObjUniEreignis>>, 3> m_objekte;

    QLabel *laStammArt = nullptr;
    QLabel *laStammName = nullptr;
    QLabel *laDatumBoth = nullptr;
    QLabel *laZeitBoth = nullptr;
    QLabel *laStatus1 = nullptr;
    QLabel *laStatus2 = nullptr;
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
};
