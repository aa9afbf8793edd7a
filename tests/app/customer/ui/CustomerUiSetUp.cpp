#include "TestSetUp.h"
#include "customer_registration.h"
#include "reports_registration.h"

// The report forms, registered once as the program does.
static const auto *const customerUiSetUp = AddTestSetUp([] {
    registerReports();
    registerCustomerReports();
});
