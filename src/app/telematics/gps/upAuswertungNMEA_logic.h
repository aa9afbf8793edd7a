#pragma once

// The GPS evaluation without its window: tachograph activities merged with the GPS events of
// the same day, and the activity rows of the grids built from a time bar's events.

#include <QString>

#include <utility>
#include <vector>

class TNMEAList;

/** One event of a time bar: kind, time range (date-time), distance and positions. */
struct TZeitEreignis
{
    int Art = 0; // 0 rest, 1 availability, 2 work, 3 driving, 4 and more: other
    double Beginn = 0;
    double Ende = 0;
    double Strecke = 0; // km
    bool HatPositionen = false;
    double LatBeginn = 0, LonBeginn = 0, AltBeginn = 0;
    double LatEnde = 0, LonEnde = 0, AltEnde = 0;
    bool Versteckt = false;
    int Flags = 0;
};

/**
 * The tachograph events of kind below 4, each enriched by the GPS events it overlaps: clipped
 * to it with interpolated positions and a share of their distance, a leading and a trailing gap
 * filled from the tachograph event. `gps` is in time order.
 */
std::vector<TZeitEreignis> MergeTCOUndGPS(const std::vector<TZeitEreignis> &tco,
                                          const std::vector<TZeitEreignis> &gps);

/** A row of the activity grids. */
struct TAktivitaetsZeile
{
    int Art = 0;
    double Beginn = 0;
    double Ende = 0;
    double Strecke = 0;
    /** km/h; -1 when the row has no duration. */
    double Geschwindigkeit = -1;
    double Lat = 0, Lon = 0;
    /** -1 still to be looked up (a stop with a position), -2 not looked up. */
    int Genauigkeit = -2;
};

/**
 * The rows of a time bar's events: a new row at every change of kind and at every gap of one
 * second or more. In the GPS grids (`gpsGrid`) kind 0 is shown as 8 (stopped).
 */
std::vector<TAktivitaetsZeile> buildRows(const std::vector<TZeitEreignis> &ereignisse,
                                         bool gpsGrid);

/** The row's activity text: "RZ", "BE", "AR", "LZ", "??", "Man", "SZ". */
QString AktivitaetsText(int art);

/**
 * An activity record of the loaded archive file that the rows of the merged grid take their
 * details from (times in UTC): a card activity with its text, or a vehicle-unit activity with
 * its crew, slot and card flags and its driver.
 */
struct ActivityRecord
{
    int Art = 0;
    double Beginn = 0;
    double Ende = 0;
    double Dauer = 0;
    bool Team = false;
    bool Beifahrer = false; // co-driver slot
    bool KarteGesteckt = false;
    QString Kartennummer;
    QString Nachname;
    QString Vorname;
    QString Name;
    QString Text; // a card activity's text: the vehicle in use
};

/**
 * Joins the driver-slot records of a vehicle unit's activity list: a record of the same kind,
 * crew flag and card number as the driver-slot record before it that begins where that one
 * ends takes its begin and adds its duration, and the earlier record goes. Co-driver-slot
 * records are passed over and stay as they are.
 */
void compactVehicleUnitActivities(std::vector<ActivityRecord> &records);

/**
 * Joins a card's activity list: a record of the same kind as the one before it that begins
 * where that one ends takes its begin and adds its duration, and the earlier record goes.
 */
void compactCardActivities(std::vector<ActivityRecord> &records);

/**
 * The first record in list order that begins at or before `beginn` and ends at or after `ende`
 * (within a millisecond); -1 for none.
 */
int coveringActivity(const std::vector<ActivityRecord> &records, double beginn, double ende);

/** A GPS fix as the speed segments of the GPS bar read it (time as date-time, degrees, metres). */
struct TGpsFix
{
    double Zeit = 0;
    double Lat = 0, Lon = 0, Alt = 0;
};

/** The used entries of a position list with a valid position, in time order. */
std::vector<TGpsFix> GpsFixe(const TNMEAList &liste);

/**
 * The fix pairs the speed segments of the GPS bar are made of: every two consecutive used entries
 * of one track of the cleaned list, cut at the stops that the fixes before cleaning (`roh`, in
 * time order) show between them. A stop is a run of fixes standing within `radius` metres of its
 * first fix whose speed from its first to its last fix is not above `grenze` km/h; it lasts from
 * its first to its last fix. The cleaning keeps only the fix where a vehicle came to stand, so
 * without the cut a stop would end at the next kept fix of the drive and share its distance.
 */
std::vector<std::pair<TGpsFix, TGpsFix>> GpsAbschnitte(const TNMEAList &bereinigt,
                                                       const std::vector<TGpsFix> &roh,
                                                       double radius = 10, double grenze = 1);
