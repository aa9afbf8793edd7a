// libFuzzer target: any file through the vehicle-unit loader; whatever it accepts goes through
// the speed-run extraction of the vehicle speed data window, at a threshold and in a period
// taken from the input's first bytes, with the driver lookup and the grid rows.

#include "c1030c.h"
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug_logic.h"
#include "un_DTCO.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // the grid model's fonts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    if (!dtco.LoadFromBytes(bytes))
        return 0;
    dtco.BuildLists(1, false);

    VehicleSpeedSelection auswahl;
    auswahl.KMHAb = size > 0 ? 1 + data[0] % 999 : 90;
    auswahl.Sortierung = size > 1 ? data[1] % 3 : 0;
    if (size > 2 && data[2] % 2) {
        // A period around the detailed speed the file holds.
        auswahl.Datum = true;
        auswahl.Von = dtco.GetGeschwindigkeitVon();
        auswahl.Bis = dtco.GetGeschwindigkeitBis();
    }
    const SpeedRunVehicle fahrzeug{dtco.GetVIN().trimmed(), dtco.GetZulassungsland(),
                                   dtco.GetKennzeichen().trimmed()};
    VehicleSpeedRuns runs;
    runs.SetSelection(auswahl);
    // Twice: the second download adds no run (the same minutes).
    runs.AddDownload(dtco, fahrzeug);
    const std::size_t einmal = runs.Laeufe().size();
    runs.AddDownload(dtco, fahrzeug);
    if (runs.Laeufe().size() != einmal)
        __builtin_trap();
    THStringGrid grid;
    runs.FuelleGrid(grid);
    return 0;
}
