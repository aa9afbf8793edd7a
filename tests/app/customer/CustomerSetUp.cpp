#include "TestSetUp.h"
#include "customer_registration.h"

// The customer report forms, registered once as the program does.
static const auto *const customerSetUp = AddTestSetUp([] { registerCustomerReports(); });
