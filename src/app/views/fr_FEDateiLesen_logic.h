#pragma once

#include "viewlist.h"
#include "viewtree.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class THStringGrid;
class THvbConnection;
class TObjDTCO;
class TDTCO_Obj_Basis;
struct TDruckAuftrag;

/**
 * What the vehicle-unit file frame shows, without the frame: the section tree of a
 * vehicle-unit download, the list of the selected section, the driver views with day list,
 * day sums and time-bar events, the load with its vehicle checks, the jumps between day list
 * and day view and the hand-over of a print. The window mirrors this state into its controls.
 */
class VuDisplay
{
public:
    VuDisplay();
    ~VuDisplay();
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

private:
    void BaueFahrerKnoten();
    void TageslistenKopf();
    void ZeigeUeberblick();
    void ZeigeKontrollen();
    void ZeigeTechnischeDaten();
    void ZeigeKalibrierungen();
    void ZeigeEreignisse(bool stoerungen);
    void ZeigeSpezifischeBedingungen();
    void ZeigeStatistik();
    void ZeigeSignaturfehler();
    void ZeigeBemerkungen();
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
};
