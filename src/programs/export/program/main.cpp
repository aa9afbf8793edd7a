// The archive export program: application, data module, main window, message loop.
#include "VersionInfo.h"
#include "fo_DM.h"
#include "fo_DROVANA_EXP_Main.h"
#include "program_display.h"
#include "tu_hcomplib.h"

#include <QApplication>

// Checks for a display first, because QApplication ends the process without one. The inner block
// destroys the window before the data module it points to, and both before the application. A
// negative result of FormCreate means that the window is to be shown; any other result becomes the
// exit code without a message loop.
int main(int argc, char **argv)
{
    if (!DisplayOrReason(argc, argv, "drovana_exp",
                         "the export program needs a graphical display (DISPLAY is not set)."))
        return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drovana_exp"));
    SetApplicationTitle(QStringLiteral("DROVANA_EXP Archivierung Digitaler Tachograph"));
    InstallMessageDialog();
    int code = 0;
    {
        TfoDM dm;
        ExportWindowOptions options;
        options.version = BuildVersionText();
        TfoDROVANA_EXP_Main fenster(&dm, options);
        code = fenster.FormCreate();
        if (code < 0) {
            QObject::connect(&fenster, &QDialog::finished, &app, &QCoreApplication::quit);
            fenster.show();
            code = app.exec();
        }
    }
    return code;
}
