#pragma once

// The pick buttons of the assignment edit window: a vehicle from the vehicles overview, a
// driver card from the cards overview. The area that owns those overviews sets the pickers at
// start-up; unset, the buttons pick nothing.

#include <functional>

class TfoAbsBasis;
class THvbConnection;

namespace AssignmentPickers {

/**
 * Shows an overview for `window` (whose session it takes) over `connection` and gives the
 * chosen row's ID, 0 when none was taken.
 */
using Picker = std::function<int(TfoAbsBasis &window, THvbConnection *connection)>;

/** Sets the vehicle and the driver-card picker. */
void SetPickers(Picker vehicles, Picker driverCards);
/** The vehicle picker; empty when none was set. */
Picker VehiclePicker();
/** The driver-card picker; empty when none was set. */
Picker DriverCardPicker();

} // namespace AssignmentPickers
