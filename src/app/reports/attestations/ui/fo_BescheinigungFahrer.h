#pragma once

// The attestation window: a selection of driver cards, one attestation of activities entered for
// all of them (period, times of day, reason, place and date) and its serial print, one EU form
// page per driver, in a chosen print language.

#include "fr_AbsBasis.h"

#include <memory>

class AttestationDrivers;
class DriverSelectionBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class THStringGrid;
class THStringGridView;
struct AttestationEntry;
struct AttestationSelection;

/** The attestation window [04046]. */
class TfoBescheinigungFahrer final : public TfoVANCustomSub
{
    Q_OBJECT
    // The box hands its controls to the members of the same names.
    friend class DriverSelectionBox;

public:
    explicit TfoBescheinigungFahrer(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoBescheinigungFahrer() override;

    int Execute() override;
    bool CheckPlausibilitaet() override;
    void AfterPropertiesLoaded() override;

    /** Checks and runs the selection into the grid; false when refused by the check. */
    bool bbAuswahlClick();
    void bbAbbruchClick();
    /** The serial print (type 10) in the chosen language; the language comes back afterwards. */
    void bbDruckClick();
    /** Opens the export window for the grid of the selected drivers. */
    void pmDatenexportClick();

    AttestationSelection Auswahl() const;
    AttestationEntry Eingabe() const;
    THStringGrid *Grid() const { return m_grid.get(); }

    /** The language folder ("lng" of the program folder when empty). */
    QString SprachVerzeichnis;
    /** The checked card IDs (";12;7;", empty for all); kept per user as "fSelectedFahrerIDs". */
    QString fSelectedFahrerIDs;
    bool AuswahlGeaendert = true;
    bool AbbruchAngefordert = false;
    int AnzahlZeilen = 0;
    int AnzahlDatensaetze = 0;

protected:
    void FormShow() override;

private:
    void buildLayout();
    void fillLists();
    void reset();
    void umschalten();

    DriverSelectionBox *m_auswahlBox = nullptr;
    std::unique_ptr<THStringGrid> m_grid;
    std::unique_ptr<AttestationDrivers> m_leser;
    bool m_liest = false;

    QTabWidget *rcDaten = nullptr;
    QGroupBox *gbAuswahl = nullptr;
    QComboBox *cbSortierung = nullptr;
    QCheckBox *cbName = nullptr;
    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *cbKartenNrVon = nullptr;
    QComboBox *cbKartenNrBis = nullptr;
    QCheckBox *cbKartenAuswahl = nullptr;
    QCheckBox *cbNurArchivFahrer = nullptr;
    QComboBox *cbSprache = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QCheckBox *cbZeit = nullptr;
    QTimeEdit *edZeitVon = nullptr;
    QTimeEdit *edZeitBis = nullptr;
    std::array<QRadioButton *, 7> cbOption{};
    QCheckBox *cbEUNational = nullptr;
    QLineEdit *edOrt = nullptr;
    QDateEdit *edDatum = nullptr;
    THStringGridView *sgDaten = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbDruck = nullptr;
};
