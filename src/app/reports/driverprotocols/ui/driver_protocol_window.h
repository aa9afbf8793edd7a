#pragma once

#include "fo_TagesprotokollFahrer_logic.h"
#include "fr_AbsBasis.h"
#include "printtype.h"
#include "qr_AbsBasis.h"

#include <QStringList>

#include <memory>

class DriverSelectionBox;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class THStringGrid;
class THStringGridView;

/**
 * What the driver day, week and night hours protocol windows share: the
 * selection sheet (sort order, origin, name, card number, date and group ranges, card
 * selection, the two inclusion options), the reading with its status, progress and cancel,
 * the data sheet with its grid and "Anzeigen ab" list, and the print hand-over.
 */
class DriverProtocolWindow : public TfoVANCustomSub
{
    Q_OBJECT
    // The box hands its controls to the members of the same names.
    friend class DriverSelectionBox;

public:
    ~DriverProtocolWindow() override;

    int Execute() override;
    bool CheckPlausibilitaet() override;
    /** Reads the stored card selection list and shows "laut Auswahl" or "Alle". */
    void AfterPropertiesLoaded() override;
    /** Reads the selection and rebuilds the grid; false when the check failed. */
    bool LeseDaten();
    /** Marks the selection changed (print disabled, status cleared) once the window was shown. */
    void SetGeaendert();
    /** Hands the grid to the print window (a customer window may output otherwise). */
    virtual void bbDruckClick();
    void bbAbbruchClick();
    /** Exports the grid through the data export window ("Daten exportieren"). */
    void pmDatenexportClick();
    /** Whether the user may export the grid (without, the grid has no popup menu). */
    virtual bool ExportErlaubt() const;

    /** The selection as the controls hold it. */
    DriverProtocolSelection Auswahl() const;
    THStringGrid *Grid() const { return m_grid.get(); }
    DriverDayProtocol &Protokoll() const { return *m_protocol; }
    bool isChanged() const { return m_changed; }

    /** The stored card selection list (";id;id;"). */
    QString fSelectedFahrerIDs;

protected:
    explicit DriverProtocolWindow(const WindowSession &session, bool nachtstunden, QWidget *parent);

    // The controls, which the two windows built on this one extend.
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbDruck = nullptr;
    QTabWidget *rcDaten = nullptr;
    QWidget *rsAuswahl = nullptr;
    QWidget *rsDaten = nullptr;
    QGroupBox *gbAuswahl = nullptr;
    QComboBox *cbSortierung = nullptr;
    QComboBox *cbHerkunft = nullptr;
    QCheckBox *cbName = nullptr;
    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *cbKartenNrVon = nullptr;
    QComboBox *cbKartenNrBis = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QCheckBox *cbGruppe1 = nullptr, *cbGruppe2 = nullptr, *cbGruppe3 = nullptr;
    QComboBox *edGruppe1Von = nullptr, *edGruppe1Bis = nullptr;
    QComboBox *edGruppe2Von = nullptr, *edGruppe2Bis = nullptr;
    QComboBox *edGruppe3Von = nullptr, *edGruppe3Bis = nullptr;
    QCheckBox *cbKartenAuswahl = nullptr;
    QLineEdit *edKartenAuswahl = nullptr;
    QToolButton *sbKartenAuswahl = nullptr;
    QToolButton *sbNameVon = nullptr, *sbNameBis = nullptr;
    QToolButton *sbKartenNrVon = nullptr, *sbKartenNrBis = nullptr;
    QCheckBox *cbUngesteckteZeiten = nullptr;
    QCheckBox *cbUnbekannteZeiten = nullptr;
    /** The coloured status panel of the reading, below the selection. */
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    THStringGridView *sgDaten = nullptr;
    /** The jump list "Anzeigen ab" above the grid. */
    QWidget *paAnzeigen = nullptr;
    /** Whether the window has the jump list at all (shown in the German interface only). */
    bool MitSprungliste = true;
    QComboBox *cbAnzeigen = nullptr;
    /** The grid's popup menu; only users with the export right get it. */
    QMenu *pmExport = nullptr;
    QAction *pmDatenexport = nullptr;

    void FormShow() override;
    /** The window's own controls below the shared ones. */
    QVBoxLayout *m_extra = nullptr;
    virtual void completeSelection(DriverProtocolSelection &auswahl) const = 0;
    virtual ::DruckTyp DruckTyp() const = 0;
    /** The origins the window offers in "Herkunft" (default: the day protocols'). */
    virtual std::vector<const TRecFahrerHerkunft *> Herkuenfte() const;
    /** Builds the header row and columns of the empty grid. */
    virtual void buildGridHeader();
    /** Called before the data are read (the reader has the selection). */
    virtual void VorDemLesen() {}
    /** Turns the read events into the grid rows. */
    virtual void buildRows();
    /** The number of rows the last run wrote. */
    virtual int ZeilenAnzahl() const;
    /** The "Anzeigen ab" entries of the last run. */
    virtual const std::vector<DriverDayProtocol::JumpEntry> &SprungEintraege() const;
    /** The selection lines handed to the report. */
    virtual TRecAuswahl DruckAuswahl() const;
    /** The tenant whose data the window reads (default: the window's own). */
    virtual int DatenMandant() const;
    /** Fills the driver, card-number and group lists again for DatenMandant(). */
    void loadDriverLists();
    /**
     * An unchanged range covers all drivers: before the first show both "bis" lists start on
     * their last entry (saved values, restored next, win).
     */
    void startBisOnLastEntry();
    /** Reads the time display and archive mode of DatenMandant()'s settings again. */
    void LadeEinstellungen();
    /** The page shown after a run that wrote rows (default: the data page). */
    virtual int SeiteNachDemLesen() const { return 1; }
    /** The database connection of the program. */
    static THvbConnection *Verbindung();
    int Zeitdarstellung() const { return m_timeDisplay; }
    int Archivmodus() const { return m_archiveMode; }

private:
    void buildLayout();
    void fillLists();
    void cbAnzeigenChange();
    void updateRangeControls();

    bool m_nightHours = false;
    DriverSelectionBox *m_selectionBox = nullptr;
    std::unique_ptr<THStringGrid> m_grid;
    std::unique_ptr<DriverDayProtocol> m_protocol;
    bool m_changed = true;
    bool m_reading = false;
    int m_timeDisplay = 0;
    int m_archiveMode = 0;
};
