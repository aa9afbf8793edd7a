// The archive import program: reads the exchange files of the archive export into the suite's
// database, by hand, once at start or daily at a set time.

#include "databasewindows_ui.h"
#include "fo_DM.h"
#include "fo_DROVANA_IMP_Main.h"
#include "settings_file.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"

#include <QApplication>

#include <cstdio>

// Returns 1 without a display, the window's Endcode if FormCreate refuses to start, and otherwise
// the code of the event loop.
int main(int argc, char **argv)
{
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    // Checked before QApplication is built, since Qt ends the process itself when its platform
    // plugin finds no display. Other platforms, such as "offscreen", pass.
    const bool ohneAnzeige =
        (plattform.isEmpty() || plattform.startsWith("xcb") || plattform.startsWith("wayland")) &&
        qgetenv("DISPLAY").isEmpty() && qgetenv("WAYLAND_DISPLAY").isEmpty();
    if (ohneAnzeige) {
        std::fprintf(stderr, "%s: no display: the import program needs a graphical display.\n",
                     argc > 0 ? argv[0] : "drovana_imp");
        return 1;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("drovana_imp"));
    SetApplicationTitle(QStringLiteral("DROVANA_IMP Archivierung Digitaler Tachograph"));
    InstallMessageDialog();
    InstallDatabaseWindows();
    int code = 0;
    {
        // Declared before the window, which gets its address, and therefore destroyed after it.
        TfoDM dm;
        TfoDROVANA_IMP_Main::Umgebung umgebung;
        umgebung.Programmordner = GetProgramDir();
        umgebung.Argumente = QCoreApplication::arguments();
        umgebung.Internetadresse =
            ReadIniString(QStringLiteral("DROVANA_IMP"), QStringLiteral("Internet"), QString());
        TfoDROVANA_IMP_Main fenster(WindowSession(), &dm, umgebung);
        if (!fenster.FormCreate())
            return fenster.Endcode();
        // Closing the dialog ends the event loop.
        QObject::connect(&fenster, &QDialog::finished, &app, &QCoreApplication::quit);
        fenster.show();
        code = app.exec();
        // An error from the event loop takes precedence over the window's own end code.
        if (code == 0)
            code = fenster.Endcode();
    }
    return code;
}
