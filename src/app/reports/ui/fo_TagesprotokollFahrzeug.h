#pragma once

// The vehicle day protocol window: one line per vehicle and day with begin, end, odometers and
// activity totals from the archived vehicle-unit downloads and the chart discs; printed as
// report type 5 and exported.

#include "fr_AbsBasis.h"
#include "vehicle_day_controls.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class THStringGrid;
class THStringGridView;
class THvbConnection;
class VehicleDayProtocol;
class ProtocolPages;
class VehicleSelectionBox;
struct VehicleDaySelection;

/** Window "Tagesprotokoll Fahrzeug" of the archived vehicle days. */
class TfoTagesprotokollFahrzeug final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /** The window on the database `connection` (not owned). */
    explicit TfoTagesprotokollFahrzeug(THvbConnection *connection, QWidget *parent = nullptr);
    ~TfoTagesprotokollFahrzeug() override;

    /** Reads the tenant's time base and archive place, fills the lists and shows the window. */
    int Execute() override;
    /** The steps of Execute before the window is shown. */
    void Prepare();
    bool CheckPlausibilitaet() override;
    void AfterPropertiesLoaded() override;
    /** Reads the days when the selection changed; false when the check failed. */
    bool LeseDaten();
    /** Asks "(137)" and, on Yes, stops the run at its next step. */
    void bbAbbruchClick();
    /** Hands the grid to the print window as report type 5. */
    void bbDruckClick();
    /** Exports the grid through the data export window. */
    void pmDatenexportClick();
    /** Right 80 of group 110 in an active organisation structure, else a level of 5000. */
    bool ExportErlaubt() const;

    /** The selection as the controls hold it. */
    VehicleDaySelection Auswahl() const;
    const VehicleDayProtocol &Protokoll() const { return *m_protocol; }
    VehicleDayProtocol &Protokoll() { return *m_protocol; }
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
    std::unique_ptr<VehicleDayProtocol> m_protocol;
    int m_zeitdarstellung = 0;
    int m_archivmodus = 0;

    ProtocolPages *m_pages = nullptr;
    VehicleDayControls m_controls;
};
