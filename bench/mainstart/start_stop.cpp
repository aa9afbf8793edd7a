// Loaded into the main program (LD_PRELOAD) for a whole-process measure of its start: when the
// login window shows, the process ends at once with exit code 0. A window that shows before it
// is named on stderr; a start that never reaches the login ends as the program ends it. The
// instance locks the process holds go with it, as the program's own end removes them: the next
// measured start is the start after a normal end, not the start after a crash.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

void RemoveOwnInstanceLocks()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QDir folder(QDir(base).filePath(QStringLiteral("drovana-instance")));
    const QByteArray pid = QByteArray::number(qint64(::getpid()));
    for (const QString &name : folder.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        QFile lock(folder.filePath(name));
        if (lock.open(QIODevice::ReadOnly) && lock.readLine(32).trimmed() == pid) {
            lock.close();
            lock.remove();
        }
    }
}

class LoginStop final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow())
            return false;
        if (widget->objectName() == QLatin1String("foLogin")) {
            RemoveOwnInstanceLocks();
            std::fflush(nullptr);
            std::_Exit(0);
        }
        std::fprintf(stderr, "start: window before the login: %s (%s)\n",
                     qPrintable(widget->objectName()), widget->metaObject()->className());
        return false;
    }
};

void install()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->installEventFilter(new LoginStop(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
