#pragma once
// The roads the user library can walk.
#include <QString>

namespace E2e {

class Driver;
/** The main road of a new user: import, archive, view, check, week protocol. */
Driver *NewMainRoad(const QString &plan);

} // namespace E2e
