#include "TestSetUp.h"
#include "reports_registration.h"

// The report forms this program prints, registered once as the program does.
static const auto *const reportSetUp = AddTestSetUp([] { registerReports(); });
