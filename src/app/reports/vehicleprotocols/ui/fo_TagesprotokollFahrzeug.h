#pragma once

// The vehicle day protocol window: one line per vehicle and day with begin, end, odometers and
// activity totals from the archived vehicle-unit downloads and the chart discs; printed as
// report type 5 and exported.

#include "vehicle_protocol_window.h"

#include <memory>

class THvbConnection;
class VehicleDayProtocol;
struct VehicleDaySelection;

/** Window "Tagesprotokoll Fahrzeug" of the archived vehicle days. */
class TfoTagesprotokollFahrzeug final : public TfoVehicleProtocolWindow
{
    Q_OBJECT
public:
    /** The window on the database `connection` (not owned). */
    explicit TfoTagesprotokollFahrzeug(const WindowSession &session, THvbConnection *connection,
                                       QWidget *parent = nullptr);
    ~TfoTagesprotokollFahrzeug() override;

    /** Reads the tenant's time base and archive place, fills the lists and shows the window. */
    int Execute() override;
    /** The steps of Execute before the window is shown. */
    void Prepare();
    bool CheckPlausibilitaet() override;
    /** Reads the days when the selection changed; false when the check failed. */
    bool LeseDaten();
    /** Hands the grid to the print window as report type 5. */
    void bbDruckClick();
    /** Exports the grid through the data export window. */
    void pmDatenexportClick();

    /** The selection as the controls hold it. */
    VehicleDaySelection Auswahl() const;
    const VehicleDayProtocol &Protokoll() const { return *m_protocol; }
    VehicleDayProtocol &Protokoll() { return *m_protocol; }

protected:
    void FormShow() override;
    ProtocolRun &protocolRun() const override;

private:
    void buildLayout();

    std::unique_ptr<VehicleDayProtocol> m_protocol;
};
