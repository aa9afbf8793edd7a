// The structure administration program: application, data module, main window, message loop.
#include "VersionInfo.h"
#include "fo_DM.h"
#include "fo_DROVANA_SV_Main.h"
#include "program_display.h"
#include "side_program_start.h"
#include "structure_windows.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (!DisplayOrReason(
            argc, argv, "drovana_sv",
            "the structure administration needs a graphical display (DISPLAY is not set)."))
        return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drovana_sv"));
    SetApplicationTitle(QStringLiteral("DROVANA_SV Strukturverwaltung"));
    InstallMessageDialog();
    if (!CheckSideProgramInstallation(GetProgramDir()))
        return ExitOutsideInstallation;
    int code = 0;
    {
        TfoDM dm;
        SVWindowOptions options;
        options.version = BuildVersionText();
        TfoDROVANA_SV_Main fenster(&dm, options);
        RegistriereFensterSV(fenster);
        code = fenster.FormCreate();
        if (code < 0) {
            QObject::connect(&fenster, &QDialog::finished, &app, &QCoreApplication::quit);
            fenster.show();
            code = app.exec();
        }
    }
    return code;
}
