#pragma once

// The driver shift protocol window: the shifts of drivers from card and vehicle-unit downloads,
// other times and chart discs, listed per driver, exported and printed as report type 3.

#include "fo_SchaublattprotokollFahrer_logic.h"
#include "fr_AbsBasis.h"

#include <memory>

class DriverSelectionBox;
class ProtocolPages;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class THStringGrid;
class THStringGridView;
class THvbConnection;

/** Window "Schichtprotokoll Fahrer". */
class TfoSchaublattprotokollFahrer final : public TfoVANCustomSub
{
    Q_OBJECT
    friend class DriverSelectionBox;

public:
    explicit TfoSchaublattprotokollFahrer(const WindowSession &session, THvbConnection *connection,
                                          QWidget *parent = nullptr);
    ~TfoSchaublattprotokollFahrer() override;

    int Execute() override;
    /** Settings, selection lists and grid: the steps of Execute before the window shows. */
    void Vorbereiten();
    bool CheckPlausibilitaet() override;
    void AfterPropertiesLoaded() override;
    /** Reads and builds the shifts when the selection changed; false when the check failed. */
    bool LeseDaten();
    void bbAbbruchClick();
    /** Hands the grid to the print window as report type 3. */
    void bbDruckClick();
    void pmDatenexportClick();
    /** Right 80 of group 120 in an active organisation structure, else a level of 5000. */
    bool ExportErlaubt() const;

    Schichtprotokoll::ShiftSelection Auswahl() const;
    THStringGrid &Grid() const { return *m_grid; }
    const Schichtprotokoll::ShiftReader &Reader() const { return *m_reader; }
    Schichtprotokoll::ShiftReader &Reader() { return *m_reader; }
    bool NeedsReading() const { return m_changed; }

    /** The stored card selection list (";id;id;"). */
    QString fSelectedFahrerIDs;

protected:
    void FormShow() override;

private:
    void buildLayout();
    void AuswahlGeaendert();
    void cbHerkunftChange();
    void updateEnabled();
    TRecAuswahl GetAuswahlTexte() const;
    Schichtprotokoll::Optionen optionen() const;

    THvbConnection *const m_connection;
    std::unique_ptr<THStringGrid> m_grid;
    std::unique_ptr<Schichtprotokoll::ShiftEvents> m_events;
    std::unique_ptr<Schichtprotokoll::ShiftReader> m_reader;
    std::unique_ptr<Schichtprotokoll::ShiftGrid> m_rows;
    ProtocolPages *m_pages = nullptr;
    DriverSelectionBox *m_selectionBox = nullptr;
    int m_zeitanzeige = 0;
    int m_archivmodus = 0;
    bool m_changed = true;

    QComboBox *cbSortierung = nullptr;
    QComboBox *cbHerkunft = nullptr;
    QComboBox *cbHerkunftInfo = nullptr;
    QCheckBox *cbName = nullptr;
    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *cbKartenNrVon = nullptr;
    QComboBox *cbKartenNrBis = nullptr;
    QCheckBox *cbKartenAuswahl = nullptr;
    QCheckBox *cbRegNr = nullptr;
    QComboBox *cbRegNrVon = nullptr;
    QComboBox *cbRegNrBis = nullptr;
    QToolButton *sbRegNrVon = nullptr;
    QToolButton *sbRegNrBis = nullptr;
    QToolButton *sbRegNrVonBis = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QTimeEdit *edZeitVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QTimeEdit *edZeitBis = nullptr;
    QCheckBox *cbUngesteckteZeiten = nullptr;
    QCheckBox *cbUnbekannteZeiten = nullptr;
    QCheckBox *cbSchichtendeTagwechsel = nullptr;
    QCheckBox *cbShowEditDDD = nullptr;
};
