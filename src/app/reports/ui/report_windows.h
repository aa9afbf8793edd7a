#pragma once

class WindowRegistry;

/**
 * Registers the report windows with the entries that open them: the driver protocols, the
 * attestation of days off and the public holidays.
 */
void RegisterReportWindows(WindowRegistry &registry);
