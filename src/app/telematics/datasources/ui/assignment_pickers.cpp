#include "assignment_pickers.h"

#include <utility>

namespace AssignmentPickers {

namespace {

Picker &vehicles()
{
    static Picker picker;
    return picker;
}

Picker &driverCards()
{
    static Picker picker;
    return picker;
}

} // namespace

void SetPickers(Picker vehiclePicker, Picker driverCardPicker)
{
    vehicles() = std::move(vehiclePicker);
    driverCards() = std::move(driverCardPicker);
}

Picker VehiclePicker()
{
    return vehicles();
}

Picker DriverCardPicker()
{
    return driverCards();
}

} // namespace AssignmentPickers
