#include "transfer_program.h"

#include "fo_DM.h"
#include "fo_DROVANA_TAMain.h"
#include "program_display.h"
#include "tu_hcomplib.h"

#include <QApplication>

int TransferMain(int argc, char **argv)
{
    if (!DisplayOrReason(argc, argv, "drovana_ta", "the program needs a graphical display."))
        return 1;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("drovana_ta"));
    SetApplicationTitle(QStringLiteral("DRO|VANA Datentransfer"));
    InstallMessageDialog();
    TfoDM dm;
    TfoDROVANA_TAMain haupt(&dm, QString(), QCoreApplication::arguments());
    if (!haupt.Start())
        return TransferExitNotLinked; // no main program: the message was shown
    QObject::connect(&haupt, &QDialog::finished, &app, &QCoreApplication::quit);
    haupt.show();
    return app.exec();
}
