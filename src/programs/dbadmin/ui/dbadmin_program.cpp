#include "dbadmin_program.h"

#include "VersionInfo.h"
#include "fo_DM.h"
#include "fo_DROVANA_DB_Main.h"
#include "guarded_application.h"
#include "program_display.h"
#include "side_program_start.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"

#include <QApplication>

#include <exception>

int DBAdminMain(int argc, char **argv)
{
    if (!DisplayOrReason(
            argc, argv, "drovana_db",
            "the database administration program needs a graphical display (DISPLAY is not set)."))
        return 1;
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drovana_db"));
    SetApplicationTitle(QStringLiteral("DRO|VANA Datenbankverwaltung"));
    InstallMessageDialog();
    // The one refusal that the exit code tells: the main program starts this program only from
    // its own folder, where it is not met.
    if (!CheckSideProgramInstallation(GetProgramDir()))
        return ExitOutsideInstallation;
    {
        TfoDM dm;
        DBAdminWindowOptions options;
        options.arguments = QCoreApplication::arguments();
        options.version = BuildVersionText();
        TfoDROVANA_DB_Main fenster(options);
        // An error no event handler caught reaches the window's dialog.
        app.OnHandlerError = [&fenster](QObject *, const std::exception *error) {
            fenster.AnwendungsFehler(error ? QString::fromLocal8Bit(error->what())
                                           : QStringLiteral("unknown error"));
        };
        if (fenster.FormCreate()) {
            QObject::connect(&fenster, &QDialog::finished, &app, &QCoreApplication::quit);
            fenster.show();
            app.exec();
        }
        app.OnHandlerError = nullptr;
    }
    // The outcome reaches the main program through the settings file only.
    return 0;
}
