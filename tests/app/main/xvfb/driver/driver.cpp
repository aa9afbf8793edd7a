// The user of the main program, loaded into the real executable for its end-to-end tests.
//
// The library does nothing unless DROVANA_E2E_PLAN names a plan file (key=value lines). Then it
// walks the road the plan's "road" names (roads.h), the main road when it names none. On the
// walk a program the main program starts is used as a user uses a program he does not need:
// its first window is looked at, pictured and closed (DROVANA_E2E_CHILD names the folder of
// the pictures).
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

/** A program started by the walked one: its first window shown, pictured and closed. */
class Visitor final : public QObject
{
public:
    explicit Visitor(const QString &out) : QObject(qApp), m_out(out)
    {
        connect(&m_tick, &QTimer::timeout, this, [this] { Tick(); });
        m_tick.start(200);
    }

private:
    void Tick()
    {
        QWidget *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                shown = w;
        if (!shown) {
            m_since.invalidate();
            return;
        }
        if (!m_since.isValid())
            m_since.start();
        if (m_since.elapsed() < 2500 || m_closed)
            return;
        m_closed = true;
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QRect r = shown->frameGeometry();
        if (QScreen *screen = shown->screen())
            screen->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                .save(QDir(m_out).filePath(QStringLiteral("programm-%1.png").arg(name)));
        QFile log(QDir(m_out).filePath(QStringLiteral("programs.txt")));
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write(QStringLiteral("PROGRAM %1 %2 %3\n")
                          .arg(name, shown->objectName(), E2e::Flat(shown->windowTitle()))
                          .toUtf8());
        QApplication::closeAllWindows();
        // A program that stays after its windows closed is ended as its menu would.
        QTimer::singleShot(3000, qApp, [] { QCoreApplication::quit(); });
    }

    QString m_out;
    QTimer m_tick;
    QElapsedTimer m_since;
    bool m_closed = false;
};

void StartDriver()
{
    const QString child = qEnvironmentVariable("DROVANA_E2E_CHILD");
    if (!child.isEmpty()) {
        QTimer::singleShot(0, [child] {
            if (qobject_cast<QApplication *>(QCoreApplication::instance()))
                new Visitor(child);
        });
        return;
    }
    const QString plan = qEnvironmentVariable("DROVANA_E2E_PLAN");
    if (plan.isEmpty())
        return;
    qunsetenv("DROVANA_E2E_PLAN");
    if (PlanRoad(plan) == QLatin1String("walk")) {
        // The programs this one starts are closed by the user when they show.
        QFile f(plan);
        QString out;
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QByteArray &line : f.readAll().split('\n'))
                if (line.startsWith("out="))
                    out = QString::fromUtf8(line.mid(4)).trimmed();
        qputenv("DROVANA_E2E_CHILD", out.toUtf8());
    } else {
        // The programs this one starts are not driven.
        qunsetenv("LD_PRELOAD");
    }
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
