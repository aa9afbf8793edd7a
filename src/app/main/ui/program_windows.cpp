#include "program_windows.h"

#include "archive_view_windows.h"
#include "autoimport_windows.h"
#include "chartdisc_windows.h"
#include "customer_windows.h"
#include "devices_windows.h"
#include "download_windows.h"
#include "evaluation_windows.h"
#include "fleetboard_windows.h"
#include "import_windows.h"
#include "maintenance_windows.h"
#include "masterdata_windows.h"
#include "report_windows.h"
#include "serienimport_windows.h"
#include "telematics_windows.h"
#include "view_windows.h"
#include "whitelist_windows.h"

// Each area registers its windows itself; an area joins the program with one line here. The
// calls are explicit: a registration object that nothing references would be dropped from a
// static library by the linker.
void RegisterProgramWindows(WindowRegistry &registry)
{
    RegisterArchiveViewWindows(registry);
    RegisterAutoImportWindows(registry);
    RegisterChartdiscWindows(registry);
    RegisterCustomerWindows(registry);
    RegisterDevicesWindows(registry);
    RegisterDownloadWindows(registry);
    RegisterEvaluationWindows(registry);
    RegisterFleetboardWindows(registry);
    RegisterImportWindows(registry);
    RegisterMaintenanceWindows(registry);
    RegisterMasterdataWindows(registry);
    RegisterReportWindows(registry);
    RegisterSerienimportWindows(registry);
    RegisterTelematicsWindows(registry);
    RegisterViewWindows(registry);
    RegisterWhitelistWindows(registry);
}
