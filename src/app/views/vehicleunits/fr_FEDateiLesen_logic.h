#pragma once

#include "qr_AuswertungSDateiProfil.h"
#include "un_ArchivHilfen.h"
#include "un_PaintBarChart.h"
#include "upspeedviewer_core.h"
#include "viewlist.h"
#include "viewtree.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QRect;
class THStringGrid;
class THvbConnection;
class TObjDTCO;
class TDTCO_Obj_Basis;
struct TDruckAuftrag;

/** The purpose text of an event or overspeeding record, as the event lists show it. */
QString VuGrundText(int zweck);

/** A run list of the speed sections: runs under their key (a time stamp). */
using TGeschwLaufListe = std::vector<std::pair<QString, TGeschwObj>>;

/**
 * What the vehicle-unit file frame shows, without the frame: the section tree of a
 * vehicle-unit download, the list of the selected section, the driver views with day list,
 * day sums and time-bar events, the load with its vehicle checks, the jumps between day list
 * and day view and the hand-over of a print. The window mirrors this state into its controls.
 */
class VuDisplay final : public TFEDateiProfilFrame
{
public:
    VuDisplay();
    ~VuDisplay() override;
    VuDisplay(const VuDisplay &) = delete;
    VuDisplay &operator=(const VuDisplay &) = delete;

    /** The model shown (owned by the host). */
    void SetDTCO(TObjDTCO *dtco) { m_dtco = dtco; }
    TObjDTCO *DTCO() const { return m_dtco; }
    /** Empties the frame and keeps the mode (1 file import, 0 download and viewer). */
    void SetListenModus(std::uint8_t modus);
    std::uint8_t ListenModus() const { return m_listenModus; }
    /**
     * Loads a file into the model and shows it; with `nurInfo` only the file information is
     * taken. Reports missing VIN (052, blocking), missing registration (054, note) and a
     * registration held by another VIN of the tenant (231, blocking; the result is false).
     */
    bool LoadFromFile(const QString &dateiname, bool nurInfo);
    /** Shows a model the host has loaded and built itself. */
    void ZeigeDTCO();
    /** The fixed top nodes of a vehicle-unit file; empties the list. */
    void BaueBaumFE();
    /** Shows the node (the tree's change event). */
    void Auswahl(ViewNode *node);

    // State the window shows.
    ViewTree Baum;
    ViewList Liste;
    THStringGrid &Tagesliste() { return *m_tagesliste; }
    THStringGrid &Tagessumme() { return *m_tagessumme; }
    ViewTimeBar Zeitstrahl[2];
    ViewNode *Gewaehlt = nullptr;
    QString Titel;                   ///< caption of the detail area
    bool TageslisteSichtbar = false; ///< the day list below an 80-pixel strip of the list
    bool TagessummeSichtbar = false;
    int TagessummeHoehe = 25;
    bool ZeitstrahlSichtbar = false;
    bool TabAktiv[2] = {false, false};
    int AktiverTab = 0;
    QString FahrzeugTitel;
    QString Dateiname;
    /** Why the last load failed (the model's text, or (079) for a file without blocks). */
    QString Fehlertext;
    int AnzahlFahrer = 0;
    bool OhneKarteAnsicht = false; ///< the shown day view is one of "ohne Karte"
    bool FahrerAnsicht = false;    ///< the shown view is a driver summary

    // Settings copied in by the host.
    std::int32_t Mandant = 0;
    THvbConnection *Verbindung = nullptr; ///< for the vehicle table (231)
    QString FensterTitel;

    /** Findings: text and note flag (false: a fault the host treats as blocking). */
    std::function<void(const QString &text, bool hinweis)> OnMeldung;

    /** Double click on a day-list row: remembers the day and shows its node; false if none. */
    bool TageslisteDoppelklick(int zeile);
    /** Double click in a driver's day view: back to the driver; the remembered day's row. */
    int ListeDoppelklick();
    const QString &GemerkterTag() const { return m_gemerkterTag; }

    /** The print of the shown list (type 26); the grid is filled into `grid`. */
    bool DruckAuftrag(TDruckAuftrag &auftrag, THStringGrid &grid, int gewaehlteZeile) const;

    // --- speed sections ---------------------------------------------------------------------
    TGeschwLaufListe Geschwindigkeitslaeufe;
    TGeschwLaufListe Ueberschreitungslaeufe;
    /** Speed limit of the diagram and the speed list (km/h). */
    std::int32_t Geschwindigkeitsgrenze = 90;
    /** The speed diagram (shown in place of the list while `DiagrammSichtbar`). */
    SpeedViewerCore Diagramm;
    bool DiagrammSichtbar = false;
    QString GrafikTitel;
    QString GrafikTitelFahrzeug;
    QString GrafikTitelDatum;
    QString AktKmH;
    QString AktUhrzeit;
    bool UnfallAktiv = false;      ///< bbUnfall, pmUnfall
    bool CrashViewerAktiv = false; ///< bbCrashViewer, pmCrashViewer
    bool VerschiebenAktiv = false; ///< rbVerschieben, pmVerschieben
    bool ZoomModus = true;         ///< rbZoom, pmZoom ticked (else pan)
    /** Called when the shown speed data change while the accident window may be open. */
    std::function<void()> OnUnfallAktualisieren;

    /** Runs of equal speed of the detailed speed; the limit from the latest calibration. */
    void buildSpeedRuns();
    /** Runs of the overspeeding records, sorted by begin. */
    void buildOverspeedRuns();
    /**
     * The drivers whose card lay in the driver slot during [start, ende], joined by "/";
     * empty for none or more than three.
     */
    QString FahrerImZeitraum(TDateTime start, TDateTime ende) const;
    /** The diagram's event: titles of the range (kind 0) or the values under the mouse. */
    void DiagrammInfo(const TSpeedViewerInfo &info);
    void rbZoomClick();
    void rbVerschiebenClick();
    void bbUnzoomClick();
    void bbUnfallClick();
    /** The run list a speed list window shows for the selected node; null when none. */
    const TGeschwLaufListe *LaufListeFuer(const ViewNode *node) const;
    /** Header and footer lines of a printed diagram. */
    QStringList DiagrammKopfzeilen() const;
    QStringList DiagrammFusszeilen(TDateTime jetzt) const;
    /** Whether the node lies below the status file's "Geschwindigkeiten Unfall". */
    bool IstUnfallKnoten(const ViewNode *node) const;

    // --- status-file sections ---------------------------------------------------------------
    /** Profile header labels and bars of the selected profile node. */
    QString ProfilTitel;
    QString ProfilFahrzeug;
    QString ProfilKartennummer;
    QString ProfilFahrer;
    QString ProfilBeginn;
    QString ProfilEnde;
    QString ProfilAchseX;
    QString ProfilAchseY;
    TBarChartItems ProfilBalken;
    bool ProfilGrafikSichtbar = false;
    bool ProfilPanelSichtbar = false;
    /** The status-input grid and its sums. */
    THStringGrid &Profilliste() { return *m_profilliste; }
    THStringGrid &ProfillisteSummen() { return *m_profillisteSummen; }
    /** Status texts of the vehicle: "StatusNr;StatusBez;StatusAn;StatusAus;ColorAn;ColorAus". */
    QStringList StatusTexte;
    /** The vehicle's status references of inputs 1 and 2: type and active flag. */
    struct StatusRef
    {
        int Typ = 0;
        int Aktiv = 0;
    };
    StatusRef StatusReferenz[2];
    /** Loads the status texts of the file's vehicle (tenant, nation, registration). */
    void loadStatusTexts();
    /**
     * Draws the profile of the selected node: mode 0 screen (into `ziel`), 1 printer, 2 the
     * target canvas. Reports "Keine Daten vorhanden" without bars and "(987) ..." on failure.
     */
    void drawProfile(int modus, QPainter *ziel = nullptr, const QRect *bereich = nullptr);
    /** The profile of the selected node onto `ZielCanvas` in `ZielRechteck` (mode 2). */
    void ZeichneDrehzahlprofil();
    void ZeichneGeschwindigkeitsprofil();
    /** Prints the selected profile on a landscape page of the device. */
    bool printProfile(QPagedPaintDevice &device);
    QPainter *ZielCanvas = nullptr;
    QRect *ZielRechteck = nullptr;
    /** Tree "tag": 1 while a profile is drawn for a report (node changes are not shown). */
    int BaumTag = 0;

    // The profile report's access (nodes are ViewNode pointers).
    const void *GewaehlterKnoten() const override { return Gewaehlt; }
    int Abschnitt(const void *knoten) const override;
    int Kinder(const void *knoten) const override;
    void chooseChild(const void *knoten, int index) override;
    void selectBack(const void *knoten) override;
    void ZeichneDrehzahlprofil(QPainter &canvas, QRect &rechteck) override;
    void ZeichneGeschwindigkeitsprofil(QPainter &canvas, QRect &rechteck) override;
    QString Dateipfad() const override { return Dateiname; }

    /**
     * Fills the list with notes as the notes section shows the model's notes: numbered rows,
     * continuation rows (a note beginning with "-"), and nothing more once 500 numbered rows
     * exist.
     */
    void showRemarks(const QStringList &meldungen);

private:
    void buildDriverNode();
    void TageslistenKopf();
    void showOverview();
    void showControls();
    void showTechnicalData();
    void showCalibrations();
    void showEvents(bool stoerungen);
    void showSpecificConditions();
    void ZeigeStatistik();
    void showSignatureErrors();
    void showRemarks();
    void ZeigeFahrer(ViewNode *node);
    void ZeigeTag(ViewNode *node, bool ohneKarte);
    void Keine(int breiteBereich = 220, int breiteDaten = 500);
    void Meldung(const QString &text, bool hinweis);
    /** Sorts the model's records by kind once per load, so a section walks only its own. */
    void Sammle();
    std::vector<TDTCO_Obj_Basis *> &Objekte(std::int32_t art) { return m_objekte[art]; }

    TObjDTCO *m_dtco = nullptr;
    std::uint8_t m_listenModus = 0;
    std::unique_ptr<THStringGrid> m_tagesliste;
    std::unique_ptr<THStringGrid> m_tagessumme;
    QString m_gemerkterTag;
    bool m_sDatei = false;
    std::map<std::int32_t, std::vector<TDTCO_Obj_Basis *>> m_objekte;

    void buildSpeedNode();
    void SpeedTagKnoten(ViewNode *top, const TGeschwLaufListe &laeufe, bool ueberschreitung);
    void showSpeedTop(ViewNode *node);
    void showSpeedDay(ViewNode *node);
    void SpeedDiagrammZeigen(bool laeufeDa);
    void buildStatusFileNode();
    void showStatusFileTop(ViewNode *node);
    void showStatusFileNode(ViewNode *node);
    void showProfile(ViewNode *node, int modus, QPainter *ziel, const QRect *bereich);
    void showAccident(ViewNode *node);
    void showInputState(ViewNode *node);
    void ProfillistenKopf();
    std::unique_ptr<THStringGrid> m_profilliste;
    std::unique_ptr<THStringGrid> m_profillisteSummen;
};
