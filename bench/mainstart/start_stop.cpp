// Loaded into the main program (LD_PRELOAD) for a whole-process measure of its start: when the
// login window shows, the process ends at once with exit code 0. A window that shows before it
// is named on stderr; a start that never reaches the login ends as the program ends it.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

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
