// The user of the main program, loaded into the real executable for its end-to-end tests.
//
// The library does nothing unless DROVANA_E2E_PLAN names a plan file (key=value lines). Then it
// walks the road the plan's "road" names (roads.h), the main road when it names none.
#include "driver_kit.h"
#include "roads.h"

namespace {

QString PlanRoad(const QString &planFile)
{
    QFile plan(planFile);
    if (plan.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray &line : plan.readAll().split('\n'))
            if (line.startsWith("road="))
                return QString::fromUtf8(line.mid(5)).trimmed();
    return {};
}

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
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        E2e::Driver *driver =
            PlanRoad(plan) == QLatin1String("walk") ? E2e::NewWalk(plan) : E2e::NewMainRoad(plan);
        driver->Start();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
