/*
 * Starts the reader: it checks for a display, sets up the application and its dialogs, picks the
 * data folder, builds the main window and runs the event loop until that window finishes.
 */
#include "reader_program.h"

#include "fo_AbsHilfeSystem.h"
#include "fo_DROVANA_SK_MainTy.h"
#include "fo_DROVANA_VPN_Main.h"
#include "program_display.h"
#include "reader_windows.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"
#include "upContainerForm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

QString ReaderProgrammOrdner()
{
    const QString eigen = QCoreApplication::applicationDirPath();
    if (QFileInfo(eigen).isWritable())
        return eigen;
    const QString daten = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Creates the folder and any missing parents; an existing one is left alone. The path contains
    // the application name, so ReaderMain sets that name before calling here.
    QDir().mkpath(daten);
    return daten;
}

int ReaderMain(int argc, char **argv)
{
    // Has to come before QApplication, whose constructor ends the process when no display can be
    // opened.
    if (!DisplayOrReason(argc, argv, "drovana_vpn", "the program needs a graphical display."))
        return 1;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("drovana_vpn"));
    SetApplicationTitle(QStringLiteral("DRO|VANA_VPN Archivierung Digitaler Tachograf"));
    // Both installations precede the main window, so they are already in place while its
    // constructor runs.
    InstallMessageDialog();
    InstallContainerForm();
    const QString ordner = ReaderProgrammOrdner();
    TfoAbsHilfeSystem hilfe(QDir(ordner).filePath(QStringLiteral("hlp")),
                            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                            EinstellungenDatei(ordner));
    TfoDROVANA_VPN_Main::Optionen optionen;
    optionen.ProgrammOrdner = ordner;
    optionen.Argumente = QCoreApplication::arguments();
    TfoDROVANA_VPN_Main haupt(std::move(optionen));
    if (haupt.Beendet())
        return 0; // a second start, or the program was replaced and started anew
    RegistriereFensterSK(haupt);
    // Finishing the main dialog ends app.exec, also when it was started minimized.
    QObject::connect(&haupt, &QDialog::finished, &app, &QCoreApplication::quit);
    if (haupt.Einstellungen().MinimiertGestartet)
        haupt.showMinimized();
    else
        haupt.show();
    return app.exec();
}
