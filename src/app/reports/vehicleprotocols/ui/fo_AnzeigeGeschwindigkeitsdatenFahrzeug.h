#pragma once

// The vehicle speed data window: every stretch at or above a chosen speed in the detailed
// speed of the archived vehicle-unit downloads of the selected vehicles, with the driver of
// the driver slot; listed and exported, not printed.

#include "vehicle_protocol_window.h"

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
class TfoAnzeigeGeschwindigkeitsdatenFahrzeug final : public VehicleProtocolFrame<TfoAbsCustomSub>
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
    /** Reads the runs when the selection changed; false when the check failed. */
    bool LeseDaten();
    /** Exports the grid through the data export window. */
    void pmDatenexportClick();

    /** The selection as the controls hold it. */
    VehicleSpeedSelection Auswahl() const;
    const VehicleSpeedRuns &Laeufe() const { return *m_runs; }

protected:
    void FormShow() override;
    ProtocolRun &protocolRun() const override;

private:
    void buildLayout();

    std::unique_ptr<VehicleSpeedRuns> m_runs;

    QComboBox *cbSortierung = nullptr;
    VehicleSelectionBox *m_fahrzeuge = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QTimeEdit *edZeitVon = nullptr;
    QTimeEdit *edZeitBis = nullptr;
    QSpinBox *edKMHAb = nullptr;
};
