#pragma once

// The vehicle speed data window: every stretch at or above a chosen speed in the detailed
// speed of the archived vehicle-unit downloads of the selected vehicles, with the driver of
// the driver slot; listed and exported, not printed.

#include "fo_AbsBasis.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class THStringGrid;
class THStringGridView;
class THvbConnection;
class ProtocolPages;
class VehicleSelectionBox;
class VehicleSpeedRuns;
struct VehicleSpeedSelection;

/** Window "Anzeige Geschwindigkeitsdaten Fahrzeug" of the archived detailed speed. */
class TfoAnzeigeGeschwindigkeitsdatenFahrzeug final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** The window on the database `connection` (not owned). */
    explicit TfoAnzeigeGeschwindigkeitsdatenFahrzeug(const WindowSession &session,
                                                     THvbConnection *connection,
                                                     QWidget *parent = nullptr);
    ~TfoAnzeigeGeschwindigkeitsdatenFahrzeug() override;

    /** Reads the tenant's time base and archive place, fills the lists and shows the window. */
    int Execute() override;
    /** The steps of Execute before the window is shown. */
    void Prepare();
    bool CheckPlausibilitaet() override;
    void AfterPropertiesLoaded() override;
    /** Reads the runs when the selection changed; false when the check failed. */
    bool LeseDaten();
    /** Asks "(137)" and, on Yes, stops the reading at its next step. */
    void bbAbbruchClick();
    /** Exports the grid through the data export window. */
    void pmDatenexportClick();
    /** The grid's export: right 80 of object 110 in the structure, else a level of 5000. */
    bool ExportErlaubt() const;

    /** The selection as the controls hold it. */
    VehicleSpeedSelection Auswahl() const;
    const VehicleSpeedRuns &Laeufe() const { return *m_runs; }
    THStringGrid &Grid() const { return *m_grid; }
    bool NeedsReading() const;

protected:
    void FormShow() override;

private:
    void buildLayout();
    void setChanged();
    void updateEnabled();

    THvbConnection *const m_connection;
    std::unique_ptr<THStringGrid> m_grid;
    std::unique_ptr<VehicleSpeedRuns> m_runs;
    int m_zeitdarstellung = 0;
    int m_archivmodus = 0;

    QComboBox *cbSortierung = nullptr;
    ProtocolPages *m_pages = nullptr;
    VehicleSelectionBox *m_fahrzeuge = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QTimeEdit *edZeitVon = nullptr;
    QTimeEdit *edZeitBis = nullptr;
    QSpinBox *edKMHAb = nullptr;
};
