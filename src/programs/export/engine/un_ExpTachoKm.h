#pragma once

// The mileage export: every active vehicle of the tenant with its latest known odometer of a
// month, started from the vehicle's master data and its chart discs, as grid rows and as CSV
// lines.
//
// A vehicle's event carries: ID the vehicle, RegNr, RegLand, VIN, Matchcode, Text2 the vehicle
// number, Datum the date of the odometer value, KMEnde the value (km), Herkunft its origin code,
// Text3 the origin text, Text4 the driver.

#include "tu_hlibTy.h"

#include <QString>

class THStringGrid;
class THvbConnection;
class THvbQuery;
struct TRecUniEreignis;

namespace DrovanaExp {

class ExportEventList;
struct CsvZiel;

/** The origin text of a mileage: 2 "SB", 3 to 6 "C", 7 and 8 "M", else empty. */
QString GetKMHerkunftText(int herkunft);

/**
 * The vehicle key of the mileage export, by the sort entry of its page: 1 the VIN (20), 2 the
 * matchcode (35) and the registration (20), 3 the vehicle number (35) and the registration
 * (20), else the nation text (4) and the registration (20); then the date as "yyyymmddhhnn".
 */
QString BildeTachoKmSchluessel(const TRecUniEreignis &fahrzeug, int sortierung);

/** The month of the export and the time basis. */
struct TachoKmMonat
{
    TDateTime von = 0; ///< the first day 00:00 (local)
    TDateTime bis = 0; ///< the last day 23:59:59.999 (local)
    bool lokaleZeit = true;
    /** The month of a date. */
    static TachoKmMonat Von(TDateTime datum, bool lokaleZeit);
};

/**
 * One row of the vehicle select becomes a vehicle event with its starting value: the master
 * value when it lies before or in the month, improved by the latest chart disc ending in the
 * month with a higher odometer.
 */
void UebernehmeFahrzeug(const THvbQuery &query, const TachoKmMonat &monat, int sortierung,
                        THvbConnection *verbindung, ExportEventList &liste);

/** One grid row per vehicle event, date and time yellow outside the month. */
int BildeTachoKmZeilen(const ExportEventList &liste, const TachoKmMonat &monat, THStringGrid &grid);

/**
 * Rewrites a row's cells "Tag", "Datum", "Zeit", "km-Stand", "Hk" and "Fahrer" from its event;
 * date and time yellow outside the month.
 */
void setMileageCells(THStringGrid &grid, int zeile, const TRecUniEreignis &fahrzeug,
                     const TachoKmMonat &monat);

/** Variant 5 CSV: vehicle number, km, date, time, VIN, registration and origin per row. */
int ExportiereTachoKm(const THStringGrid &grid, const CsvZiel &ziel);

} // namespace DrovanaExp
