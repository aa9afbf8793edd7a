// The archive export program: application, data module, main window, message loop.
#include "fo_DM.h"
#include "fo_DROVANA_EXP_Main.h"
#include "program_display.h"
#include "tu_hcomplib.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!DisplayVorhanden()) {
        std::fprintf(stderr,
                     "%s: no display: the export program needs a graphical display "
                     "(DISPLAY is not set).\n",
                     argc > 0 ? argv[0] : "drovana_exp");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drovana_exp"));
    SetApplicationTitle(QStringLiteral("DROVANA_EXP Archivierung Digitaler Tachograph"));
    InstallMessageDialog();
    int code = 0;
    {
        TfoDM dm;
        ExportWindowOptions options;
        options.version = QStringLiteral("%1.%2.%3.%4")
                              .arg(DROVANA_VERSION_MAJOR)
                              .arg(DROVANA_VERSION_MINOR)
                              .arg(DROVANA_VERSION_PATCH)
                              .arg(DROVANA_VERSION_BUILD);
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
