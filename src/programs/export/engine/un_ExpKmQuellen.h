#pragma once

// The odometer sources of the mileage export beside master data and chart discs: the
// vehicles-used records of a driver card and the card insertion and midnight records of a
// vehicle-unit download, each read for one month.

#include "tu_hlibTy.h"

#include <QByteArrayView>
#include <QMap>
#include <QString>

class TObjDTCO;
class TObjDTGKarte;

namespace DrovanaExp {

/** The latest use of one registration found in the card data of the month. */
struct TObjTachoKm
{
    TDateTime Datum = 0; ///< the last use (UTC)
    int KM = 0;          ///< the odometer at the end of the use
    int Herkunft = 4;
    QString Fahrer; ///< the card holder, "surname, first names"
};

/** The card-data list, keyed by the trimmed registration text. */
using TachoKmListe = QMap<QString, TObjTachoKm>;

/**
 * Walks the 200 records of a vehicles-used file (the 2-byte pointer, then 31 bytes each):
 * records with block counter 0 or a blank registration are skipped, and so are registrations
 * below `vonRegNr` or above `bisRegNr` (text order) when a bound is given; a use counts when
 * its first use is not before `ersterTag` and its last use not after `endeUtc`. A new
 * registration is added, a known one replaced when its last use is later.
 */
void ErmittleKilometerstaende(QByteArrayView vehiclesUsed, const QString &inhaber,
                              const QString &vonRegNr, const QString &bisRegNr, TachoKmListe &liste,
                              TDateTime endeUtc, TDateTime ersterTag);
/** The same over a loaded driver card (its holder as "surname, first names"). */
void ErmittleKilometerstaende(TObjDTGKarte &karte, const QString &vonRegNr, const QString &bisRegNr,
                              TachoKmListe &liste, TDateTime endeUtc, TDateTime ersterTag);

/**
 * The latest odometer of a vehicle-unit download in a period. Mode 0: the last card insertion
 * record withdrawn in the period (records withdrawn after the period stop the search); when
 * mode is 1 or mode 0 found none, the midnight records of the period: mode 1 the last, mode 0
 * the highest (records after the period stop the walk). False when nothing was found.
 */
bool GetKilometerstandImZeitraum(const TObjDTCO &dtco, int modus, TDateTime &datum, int &km,
                                 TDateTime endeUtc, TDateTime beginn);

/**
 * Whether a vehicle-unit value beats the card value of the registration: true without a
 * card value; else when its date is later (the card date read as local time when
 * `lokaleZeit`) and the card km are below it.
 */
bool IstKMStandNeuer(const TachoKmListe &liste, const QString &regNr, TDateTime datum, int km,
                     bool lokaleZeit);

} // namespace DrovanaExp
