// The user of the main program, loaded into the real executable for its end-to-end tests.
//
// The library does nothing unless DROVANA_E2E_PLAN names a plan file (key=value lines). Then it
// walks the main road (roads.h).
#include "driver_kit.h"
#include "roads.h"

namespace {

void StartDriver()
{
    const QString plan = qEnvironmentVariable("DROVANA_E2E_PLAN");
    if (plan.isEmpty())
        return;
    // The programs this one starts are not driven.
    qunsetenv("DROVANA_E2E_PLAN");
    qunsetenv("LD_PRELOAD");
    // Once the application object is complete: the first event loop may be a dialog's.
    QTimer::singleShot(0, [plan] {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            E2e::NewMainRoad(plan)->Start();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
