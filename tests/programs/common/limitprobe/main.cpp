// limitprobe <name> <terminate 0|1> <beforeTerminate 0|1>: prints "FIRST" and runs until its
// standard input closes, or prints "EXISTS" (and "BEFORE" when the handler ran); then "ENDED"
// when the application was asked to quit, "RUNNING" when it went on.
#include "LimitMe.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    TLimitMe limit(&app);
    limit.SetBija(a[1]);
    limit.SetTerminate(a[2] == QLatin1String("1"));
    if (a[3] == QLatin1String("1"))
        limit.SetBeforeTerminate([](TLimitMe *) { std::printf("BEFORE\n"); });
    const bool exists = limit.DoIExist();
    std::printf(exists ? "EXISTS\n" : "FIRST\n");
    std::fflush(stdout);
    if (!exists) {
        QSocketNotifier stdinClosed(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&stdinClosed, &QSocketNotifier::activated, &app, [&app] {
            char c;
            if (::read(STDIN_FILENO, &c, 1) <= 0)
                app.exit(0);
        });
        return app.exec();
    }
    // Went on: the quit request did not come within the time.
    QTimer::singleShot(500, &app, [&app] {
        std::printf("RUNNING\n");
        app.exit(3);
    });
    const int rc = app.exec();
    if (rc == 0)
        std::printf("ENDED\n");
    return rc;
}
