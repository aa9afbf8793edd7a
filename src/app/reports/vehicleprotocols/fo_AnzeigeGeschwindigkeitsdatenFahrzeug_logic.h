#pragma once

// What the vehicle speed data window reads, decides and computes, without a window: the
// selection check, the select of the archived vehicle-unit downloads, the runs at or above a
// speed threshold taken from the detailed speed of each re-read download with the driver of
// the driver slot, the duplicate removal over overlapping downloads, and the 11 grid columns.

#include "fo_TagesprotokollFahrer_logic.h"
#include "un_UniEreignis.h"
#include "vehicle_protocol_data.h"
#include "vehicle_selection.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class THStringGrid;
class THvbConnection;
class THvbQuery;
class TObjDTCO;

/** What the selection sheet of the speed data window holds. */
struct VehicleSpeedSelection : VehicleRangeSelection
{
    bool Datum = false;
    TDateTime Von = 0, Bis = 0; ///< date plus time of day, as entered (time base below)
    int KMHAb = 90;             ///< speed threshold, 1 to 999 km/h
    int Zeitdarstellung = 0;    ///< 0 UTC, 1 local time
    int Archivmodus = 0;        ///< 0 files in the archive folder, 1 and 2 also in blobs
};

/**
 * The selection check: search-field sort with no vehicle of the tenant holding a search field
 * (369, German interface only), then 091, 092, 121-123 and 172, in this order.
 */
std::vector<SelectionError> CheckSpeedSelection(const VehicleSpeedSelection &auswahl,
                                                THvbConnection *connection);

/** The select of the archived vehicle-unit downloads: one row per archive file and vehicle. */
ProtocolSelect SpeedFilesSelect(const VehicleSpeedSelection &auswahl,
                                const ProtocolAccessList &replaceACL = {});

/** The UTC bounds of the segments a selection takes (bounds included). */
void SpeedRunBounds(const VehicleSpeedSelection &auswahl, TDateTime &von, TDateTime &bis);

/** The vehicle a download row names. */
struct SpeedRunVehicle
{
    QString VIN;
    int RegLand = 0;
    QString RegNr;
};

/**
 * Hands the runs of one loaded download to `visit`, in the order of the detailed speed:
 * segments at or above `kmhAb` whose start or end lies in [von, bis] (UTC), merged while the
 * speed stays the same and the segments touch. The walk stops at the first segment that starts
 * after `bis`. Each run's day is the date of its start, in local time when `ortszeit` is set;
 * start and end stay UTC. A vehicle without VIN has no runs. Driver fields are left empty.
 */
void ExtractSpeedRuns(const TObjDTCO &dtco, const SpeedRunVehicle &fahrzeug, TDateTime von,
                      TDateTime bis, int kmhAb, bool ortszeit,
                      const std::function<void(const TRecGeschwindigkeitsEreignis &)> &visit);
/** The same, collected in a list. */
std::vector<TRecGeschwindigkeitsEreignis> ExtractSpeedRuns(const TObjDTCO &dtco,
                                                           const SpeedRunVehicle &fahrzeug,
                                                           TDateTime von, TDateTime bis, int kmhAb,
                                                           bool ortszeit);

/**
 * The driver whose card was in the driver slot during a run (co-driver cards never count):
 * the first card insertion of the download's timeline (BuildLists) that matches the run.
 */
TRecFahrerdaten FindSlotDriver(const TObjDTCO &dtco, TDateTime beginn, TDateTime ende);

/** The grid columns of the speed data window (11). */
const std::vector<TRecGridColumn> &GeschwindigkeitsdatenSpalten();

/**
 * The reading of the speed data window: runs the select, re-reads every listed download once
 * (archive folder or blob by the archive row's ID), collects its runs and drops those already
 * listed from an overlapping download. Runs in the caller's thread; `Run().Pump` lets a window
 * process "Abbrechen".
 */
class VehicleSpeedRuns : public VehicleProtocolData<VehicleSpeedSelection, VehicleJump>
{
public:
    VehicleSpeedRuns();
    ~VehicleSpeedRuns();
    VehicleSpeedRuns(const VehicleSpeedRuns &) = delete;
    VehicleSpeedRuns &operator=(const VehicleSpeedRuns &) = delete;

    /** Frees the runs of the last reading. */
    void Clear();
    /**
     * Reads the selection's downloads into the run list (the run's messages get (133) per
     * download that does not load); false when the select could not be opened.
     */
    bool LeseDaten(THvbConnection *connection);
    /** Takes the runs of one loaded download of that vehicle (duplicates dropped). */
    void AddDownload(const TObjDTCO &dtco, const SpeedRunVehicle &fahrzeug);

    /** A run as the reading keeps it: times, speed, its vehicle and driver by index. */
    struct SpeedRun
    {
        TDateTime Datum = 0, Beginn = 0, Ende = 0;
        std::int32_t Geschwindigkeit = 0;
        std::int32_t Fahrzeug = 0;
        std::int32_t Fahrer = -1; ///< -1: no card in the driver slot
    };
    /** The runs in list order (the select's order; duplicates left out). */
    const std::vector<SpeedRun> &Laeufe() const { return m_laeufe; }
    /** A run as the run object the grid rows carry. */
    TObjGeschwindigkeitsEreignis Lauf(std::size_t index) const;

    /** A jump-list entry: the group start of a vehicle and its grid row. */
    using JumpEntry = VehicleJump;
    /**
     * Writes the header and one row per run (the run as row object, times in the selection's
     * time base); columns 0 to 2 of each group start are silver. Stops on abort.
     */
    void FuelleGrid(THStringGrid &grid);
    /** Builds the header row and the 11 columns of an empty grid. */
    static void buildGridHeader(THStringGrid &grid);

private:
    void fillRun(const SpeedRun &lauf, TObjGeschwindigkeitsEreignis &objekt) const;
    /** The index of a run's vehicle as the duplicate key names it. */
    int vehicleIndex(const TRecGeschwindigkeitsEreignis &lauf);
    /** Adds a duplicate key; false when it was there already. */
    bool insertKey(std::uint64_t key);

    std::vector<SpeedRun> m_laeufe;
    std::vector<SpeedRunVehicle> m_fahrzeuge; ///< the vehicle of each download taken
    std::vector<TRecFahrerdaten> m_fahrer;    ///< the drivers the runs name
    /** The grid rows' run objects (the grid points at them). */
    std::vector<TObjGeschwindigkeitsEreignis> m_zeilen;
    std::vector<std::uint64_t> m_schluessel; ///< the duplicate keys, open addressing
    std::size_t m_anzahlSchluessel = 0;
    std::unordered_map<QString, int> m_fahrzeugIndex;
};
