#pragma once

// The driver activity protocol window: the activities the archive holds for a selection of
// drivers and a period, merged from card, vehicle-unit, chart-disc, other-time and correction
// sources into one list, shown in a grid and printed as report type 1.

#include "fr_AbsBasis.h"
#include "gathering_window.h"
#include "list_preset.h"

#include <functional>
#include <memory>
#include <vector>

class ActivityGathering;
struct TRecUniEreignis;
class DriverSelectionBox;
struct GatheringSelection;
struct ProtokollZeile;
struct TRecAuswahl;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class THStringGrid;
class THStringGridView;

/** The driver activity protocol window [04030]. */
class TfoTaetigkeitsprotokollFahrer final : public TfoVANCustomSub
{
    Q_OBJECT
    // The box hands its controls to the members of the same names.
    friend class DriverSelectionBox;

public:
    /** `vorgabe` is the opener's preset: card ID, from, to (date-times), printer name. */
    explicit TfoTaetigkeitsprotokollFahrer(const WindowSession &session, QWidget *parent = nullptr,
                                           const TRecVorgabenListenauswahl &vorgabe = {});
    ~TfoTaetigkeitsprotokollFahrer() override;

    /**
     * Prepares the window (InitAuswahl) and shows it modally. With autoStart the preset's card
     * and period become the selection once the window runs (message 5031); with editMode the
     * window opens maximised, includes corrections and reads at once (message 5036).
     */
    int Execute(bool autoStart, bool editMode);
    /** The main window's opening: no preset, no edit mode. */
    int Execute() override;
    /**
     * Reads the tenant's settings, fills the lists and posts messages 5031 (autoStart) and 5036
     * (editMode) to the window as queued calls.
     */
    void InitAuswahl(bool autoStart, bool editMode);
    /**
     * Message 5031: stops the storing of control values at close and sets the selection to the
     * preset: all driver data, sorted by name, the preset card as card range, the preset days
     * as period. It does not read. A preset card that is not in the lists leaves the card
     * pickers empty, so that no other driver's data can be selected.
     */
    void WMAutoStart();
    /** Message 5036: ticks "corrections", lets 250 ms of messages pass, then acts as "Auswahl". */
    void WMAutoEdit();
    /**
     * The unattended print of the preset card and period on the preset printer (the preset's
     * text), never shown: 1 printed, 0 nothing found, -1 no printer installed, the preset
     * printer not installed, or the printer failed (so that the caller prints the day again).
     */
    int ExecuteAutoDruck();
    /** The selection lines of the print. */
    TRecAuswahl FuelleAuswahl() const;
    /**
     * Opening the grid's pop-up: "Tätigkeit editieren" only for a row whose activity comes from
     * a card or vehicle-unit download; "&Neu" without, "&Ändern" and "&Löschen" with a stored
     * correction of it.
     */
    void pmExportPopup();
    /**
     * How a correction of a card activity is run: the window that corrects `ereignis` (its
     * times in display time, local when `lokal`) with the action (0 new, 1 change, 2 delete),
     * opened over `opener`. It returns 0 nothing stored, 1 the one activity changed (the event
     * then carries the new state) or 2 pieces added or removed. The correction window belongs
     * to the master data; the report windows' registration sets the window the master data
     * registered by name.
     */
    using Korrekturfenster =
        std::function<int(TfoAbsBasis &opener, TRecUniEreignis &ereignis, int aktion, bool lokal)>;
    static void SetKorrekturfenster(Korrekturfenster fenster);
    /**
     * "Tätigkeit editieren" (tag 0 new, 1 change, 2 delete) on the selected row. With
     * corrections shown, a changed activity is shown in place, added or removed pieces read
     * the data again.
     */
    void pmEditDigitaleDatenClick(int tag);
    /** "Daten exportieren": the grid through the export window. */
    void pmDatenexportClick();
    /** The user may correct activities (and so has the grid's pop-up). */
    bool KorrekturRecht() const { return m_korrekturRecht; }
    /** "Auswahl": the check, then a reading unless the data are current. */
    void bbAuswahlClick();
    /** The status line: idle silver with black text, reading cyan with blue text. */
    void SetStatus(const QString &text, bool lesen);
    /** "bis" becomes the driver of "von". */
    void sbNameVonBisClick();
    /** "bis" becomes the card of "von". */
    void sbKartenNrVonBisClick();
    /** Every change of a selection control (after the first show) makes the data stale. */
    void DatenGeaendert();
    bool DatenAktuell() const { return m_aktuell; }
    bool EditMode() const { return m_editMode; }

    bool CheckPlausibilitaet() override;
    /** Reads, merges and lists the selection's activities; false when refused or failed. */
    bool LeseDaten();
    void bbAbbruchClick();
    void bbDruckClick();
    /** Column "Bemerkung" is shown only while corrections are read. */
    void cbShowEditDDDClick();
    void cbAnzeigenChange();

    GatheringSelection Auswahl() const;
    THStringGrid *Grid() const { return m_grid.get(); }
    ActivityGathering &Gathering() const { return *m_gathering; }

    /** The opener's preset: card ID, from, to (date-times), printer name. */
    const TRecVorgabenListenauswahl &Vorgabe() const { return m_vorgabe; }
    /** The explicit card list (";12;17;", empty for all cards), kept per user. */
    QString fSelectedFahrerIDs;

protected:
    void FormShow() override;
    void AfterPropertiesLoaded() override;

private:
    void buildLayout();
    void fillLists();

    const TRecVorgabenListenauswahl m_vorgabe;
    std::unique_ptr<ActivityGathering> m_gathering;
    std::unique_ptr<THStringGrid> m_grid;
    std::vector<ProtokollZeile> m_zeilen;
    bool m_gefuellt = false;
    GatheringWindow::Settings m_einstellungen;
    bool m_aktuell = false;
    bool m_editMode = false;
    bool m_abbruch = false;
    bool m_liest = false;
    bool m_korrekturRecht = false;
    /** The card list was read from or set for this user, so storing it loses nothing. */
    bool m_kartenAuswahlGeladen = false;
    DriverSelectionBox *m_auswahlBox = nullptr;
    /** The record IDs of the card-number pickers' entries, in their order. */
    std::vector<int> m_kartenIDs;

    QTabWidget *rcDaten = nullptr;
    QGroupBox *gbAuswahl = nullptr;
    QComboBox *cbSortierung = nullptr;
    QComboBox *cbHerkunft = nullptr;
    QCheckBox *cbName = nullptr;
    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *cbKartenNrVon = nullptr;
    QComboBox *cbKartenNrBis = nullptr;
    QCheckBox *cbGruppe1 = nullptr;
    QCheckBox *cbGruppe2 = nullptr;
    QCheckBox *cbGruppe3 = nullptr;
    QComboBox *edGruppe1Von = nullptr;
    QComboBox *edGruppe1Bis = nullptr;
    QComboBox *edGruppe2Von = nullptr;
    QComboBox *edGruppe2Bis = nullptr;
    QComboBox *edGruppe3Von = nullptr;
    QComboBox *edGruppe3Bis = nullptr;
    QCheckBox *cbKartenAuswahl = nullptr;
    QLineEdit *edKartenAuswahl = nullptr;
    QToolButton *sbKartenAuswahl = nullptr;
    QToolButton *sbNameVonBis = nullptr;
    QToolButton *sbKartenNrVonBis = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QCheckBox *cbOptionen = nullptr;
    QCheckBox *cbShowEditDDD = nullptr;
    QCheckBox *cbUngesteckteZeiten = nullptr;
    QCheckBox *cbUnbekannteZeiten = nullptr;
    /** Weekly sums in the print; its change does not make the data stale. */
    QCheckBox *cbWochensumme = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbDruck = nullptr;
    QComboBox *cbAnzeigen = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QWidget *paAnzeigen = nullptr;
    THStringGridView *sgDaten = nullptr;
    QMenu *pmExport = nullptr;
    QMenu *pmTaetigkeitEditieren = nullptr;
    QAction *pmNeu = nullptr;
    QAction *pmAendern = nullptr;
    QAction *pmLoeschen = nullptr;
    QAction *pmDatenexport = nullptr;
};
