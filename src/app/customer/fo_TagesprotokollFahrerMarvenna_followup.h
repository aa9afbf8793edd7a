#pragma once

// The follow-up pass of the monthly evaluation of the customer firm Marvenna: per day the
// driver supplements and, for a day after one that ran past midnight, the driving time it
// carries; the days that count together get the combined-day flag. The accounting lines
// (MarvennaBuchhaltung) read the completed rows.

#include "fo_TagesprotokollFahrerMarvenna_month.h"

#include <functional>

/**
 * Completes the rows of the month (driver after driver): raises the work time by the long- and
 * minimum-amplitude supplements of `FahrerZuschlagKZ` drivers, sets the shown driving and work
 * columns, recomputes overtime and missing time, and sets the combined-day flags. A day past
 * midnight carries its driving time to the next day of the same kind with other driving
 * (class 3) or, when none is carried, a short day starts a combination.
 */
void MarvennaNachlauf(const TRecEinstellungenMarvenna &e, std::vector<MarvennaZeile> &zeilen,
                      const std::function<bool(TDateTime)> &istFeiertag);
