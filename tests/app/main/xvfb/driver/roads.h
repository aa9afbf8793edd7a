#pragma once
// The roads the user library can walk; the plan's "road" names one.
#include <QString>

namespace E2e {

class Driver;
/** The main road of a new user: import, archive, view, check, week protocol. */
Driver *NewMainRoad(const QString &plan);
/** The second half of the program: backup and restore, chart discs, GPS, master data,
 *  protocols and every entry of the main window's menus. */
Driver *NewWalk(const QString &plan);

} // namespace E2e
