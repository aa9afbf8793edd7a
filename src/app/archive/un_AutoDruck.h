#pragma once

// What the automatic print of imported driver data decides before it prints: the download
// terminal named in the file name and the days to print since the card's last automatic print.

#include "tu_hlibTy.h"

#include <QString>

#include <vector>

class THvbConnection;

/**
 * The terminal of a download file: the second extension of its name without the path
 * ("ABC.T01.DDD" gives ".T01"); empty when there is none.
 */
QString GetTerminalEndung(const QString &dateiname);

/**
 * The printer assigned to a download terminal: only a name of more than one character that
 * begins with "." is looked up (without its dot) in table Terminal; true when its
 * "AssociatedPrinter" is not empty. The connection defaults to "dbHVABS".
 */
bool GetTerminalDrucker(const QString &terminal, QString &drucker,
                        THvbConnection *connection = nullptr);

/** One day to print: from its midnight (or the last print time's day) to 23:59:59.999. */
struct AutoDruckTag
{
    TDateTime Von = 0;
    TDateTime Bis = 0;
};

/**
 * The days from the day of the last automatic print up to and including today. An empty last
 * print (0) counts as today, so that a card is never printed back to the earliest possible
 * date; a last print in the future gives no day; at most `hoechstens` days (the most recent
 * ones) are printed per run.
 */
std::vector<AutoDruckTag> AutoDruckTage(TDateTime letzterDruck, TDateTime jetzt,
                                        int hoechstens = 62);
