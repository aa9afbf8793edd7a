/*
 * Runs the program from the first display check to the exit code and fixes the lifetimes of its
 * large objects. Dialogs and reports are installed before the main window exists. The window
 * registry, data module and main window live in an inner block, so they are gone before the splash
 * and the application object. FormCreate of the main window decides whether the message loop
 * starts at all.
 */
#include "ProgramMain.h"

#include "DebugOutput.h"
#include "customer_registration.h"
#include "databasewindows_ui.h"
#include "fo_DM.h"
#include "fo_DROVANAMain.h"
#include "fo_Datenbank.h"
#include "fo_SplashScreen.h"
#include "guarded_application.h"
#include "login_bridge.h"
#include "program_display.h"
#include "program_windows.h"
#include "reports_registration.h"
#include "tu_hcomplib.h"
#include "un_AutoDruck_druck.h"
#include "up_DROVANAMain.h"
#include "window_registry.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

const char ProgrammTitel[] = "DRO|VANA Archivierung Digitaler Tachograph";

namespace {

void showMaintenanceNote(const QString &meldung, int sekunden)
{
    QMessageBox box(QMessageBox::Warning, TranslateText(QStringLiteral("Warnung")), meldung,
                    QMessageBox::Ok);
    // With sekunden 30 the timer fires after 30000 ms and answers the box as if OK had been
    // pressed; with 0 the box waits for the user. The box is the timer's context, so closing it
    // earlier drops the pending call.
    if (sekunden > 0)
        QTimer::singleShot(sekunden * 1000, &box, &QMessageBox::accept);
    box.exec();
}

} // namespace

int ProgramMain(int argc, char **argv)
{
    if (!DisplayVorhanden()) {
        std::fprintf(stderr,
                     "%s: no display: the main program needs a graphical display "
                     "(DISPLAY is not set).\n",
                     argc > 0 ? argv[0] : "drovana");
        return 1;
    }
    GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("drovana"));
    InstallMessageDialog();
    InstallDatabaseWindows();
    InstallStartupDatabaseChoice();
    InstallAutomaticPrint();
    registerReports();
    registerCustomerReports();
    SetWartungHinweisAnzeige(showMaintenanceNote);

    std::unique_ptr<TSplashForm> splash(ShowSplash());
    int code = 0;
    {
        WindowRegistry windows;
        RegisterProgramWindows(windows);
        TfoDM dm;
        InstallLoginDialog(&dm);
        TfoDROVANAMain hauptfenster(WindowSession(), &dm, windows);
        // Unexpected errors of event handlers reach the main window.
        app.OnHandlerError = [&hauptfenster](QObject *receiver, const std::exception *error) {
            if (error)
                hauptfenster.ApplicationException(receiver, *error);
            else
                hauptfenster.ApplicationException(receiver, QStringLiteral("unknown error"));
        };
        code = hauptfenster.FormCreate();
        // A negative result means the start-up is complete. 0 is an end code (restart), so it must
        // not enter the loop.
        if (code < 0) {
            QObject::connect(&hauptfenster, &QDialog::finished, &app, &QCoreApplication::quit);
            hauptfenster.show();
            code = app.exec();
        }
        // The handler refers to hauptfenster, which ends with this block.
        app.OnHandlerError = nullptr;
    }
    splash.reset();
    return code;
}
