#pragma once

/**
 * Registers the report forms of the customer-specific evaluations by their print types. Called
 * once by the program before the first print; a second call changes nothing.
 */
void registerCustomerReports();
