#pragma once

// The data administration of the stored chart discs: the tenant's disc headers restricted by
// driver, card, groups and date, one grid row per disc; a disc opens in the record editor and
// the grid can be exported.

#include "fo_EditSchaublatt.h"
#include "fr_AbsBasis.h"

#include <functional>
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
class THStringGrid;
class THStringGridView;
class THvbConnection;
struct DriverProtocolSelection;
namespace SBVerwaltung {
class DiscList;
}

/** What the opener hands the data administration. */
struct EditSchaublattdatenInputs
{
    /** The pickers the record editor offers for driver and vehicle. */
    std::function<int(int suchspalte)> PickCard;
    std::function<int(int suchspalte)> PickVehicle;
    /** Runs the record editor of a disc; unset, the window opens TfoEditSchaublatt itself. */
    std::function<bool(int headerId)> EditDisc;
};

/** Window "Verwaltung Schaublattdaten". */
class TfoEditSchaublattdaten final : public TfoVANCustomSub
{
    Q_OBJECT
    friend class DriverSelectionBox;

public:
    explicit TfoEditSchaublattdaten(const WindowSession &session, THvbConnection *connection,
                                    EditSchaublattdatenInputs inputs, QWidget *parent = nullptr);
    ~TfoEditSchaublattdaten() override;

    /** Time display, selection controls and lists, then the modal show. */
    int Execute() override;
    /** The steps of Execute before the window is shown. */
    void Vorbereiten();
    bool CheckPlausibilitaet() override;
    void AfterPropertiesLoaded() override;
    /** Reads the discs when the selection changed; false when the check failed. */
    bool LeseDaten();
    /** Asks "(137)" and, on Yes, stops the read at its next row. */
    void bbAbbruchClick();
    /** Opens the disc of the selected row in the record editor. */
    void pmEditSchaublattClick();
    /** Exports the grid through the data export window. */
    void pmDatenexportClick();
    /** Right 80 of group 120 in an active organisation structure, else a level of 5000. */
    bool EditErlaubt() const;
    /** Presets sort, card and period (the preset message). */
    void WMVorbelegung(int idKarte, double beginn, double ende);

    DriverProtocolSelection Auswahl() const;
    THStringGrid &Grid() const { return *m_grid; }
    const SBVerwaltung::DiscList &Liste() const { return *m_list; }
    /** Reads happen only while the selection changed since the last read. */
    bool NeedsReading() const { return m_changed; }
    /** How many reads ran (a read that had nothing to do does not count). */
    int Lesevorgaenge() const { return m_reads; }

    /** The stored card selection list (";id;id;"). */
    QString fSelectedFahrerIDs;

protected:
    void FormShow() override;

private:
    void buildLayout();
    void FuelleAuswahllisten();
    void AuswahlGeaendert();
    void updateEnabled();

    THvbConnection *const m_connection;
    const EditSchaublattdatenInputs m_inputs;
    std::unique_ptr<THStringGrid> m_grid;
    std::unique_ptr<SBVerwaltung::DiscList> m_list;
    ProtocolPages *m_pages = nullptr;
    DriverSelectionBox *m_selectionBox = nullptr;
    int m_zeitanzeige = 0;
    bool m_changed = true;
    int m_reads = 0;

    QComboBox *cbSortierung = nullptr;
    QCheckBox *cbName = nullptr;
    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *cbKartenNrVon = nullptr;
    QComboBox *cbKartenNrBis = nullptr;
    QCheckBox *cbKartenAuswahl = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QCheckBox *cbRefreshSchaublattDaten = nullptr;
    QAction *pmEditSchaublatt = nullptr;
    QAction *pmDatenexport = nullptr;
};
