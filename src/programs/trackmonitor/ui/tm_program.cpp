/*
 * Starts the tracking monitor and turns the outcome into an exit code. The display check comes
 * before the QApplication, which cannot be built without a display. The handlers for messages,
 * database windows, pickers and login are installed before the monitor window is built. FormCreate
 * then decides whether the event loop runs at all, and the instance lock is given back after the
 * window and the data module are destroyed.
 */
#include "tm_program.h"

#include "DebugOutput.h"
#include "assignment_pickers.h"
#include "databasewindows_ui.h"
#include "fo_DM.h"
#include "fo_FahrzeugUebersicht.h"
#include "fo_KarteLesen.h"
#include "fo_KartenUebersicht.h"
#include "fo_TrackingMonitorMain.h"
#include "login_bridge.h"
#include "program_display.h"
#include "settings_file.h"
#include "side_program_start.h"
#include "single_instance.h"
#include "tracking_monitor_start.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"

#include <QApplication>

namespace {

/**
 * The tracking monitor runs no window host: its assignment edit window picks in the vehicles
 * and the cards overview itself, and the cards overview reads a card itself.
 */
void InstallAssignmentPickers()
{
    // Prepares an overview for picking and returns the chosen ID; a result of Execute other than 1
    // gives 0.
    const auto lauf = [](TfoAbsUebersichtBasis &w) {
        w.SetUebernahme(true);
        w.MenueAktiv = false;
        w.MandantGebunden = true;
        return w.Execute() == 1 ? w.GetID() : 0;
    };
    AssignmentPickers::SetPickers(
        [lauf](TfoAbsBasis &window, THvbConnection *connection) {
            TfoFahrzeugUebersicht w(window.session(), &window, connection);
            return lauf(w);
        },
        [lauf](TfoAbsBasis &window, THvbConnection *connection) {
            TfoKartenUebersicht w(window.session(), &window, connection);
            w.SetKartenTyp(1);
            w.OnKarteLesen = [](TfoAbsBasis &opener) {
                TfoKarteLesen lesen(opener.session(), &opener);
                lesen.LoadFormState(true);
                lesen.Execute();
            };
            return lauf(w);
        });
}

} // namespace

int TMProgramMain(int argc, char **argv)
{
    if (!DisplayOrReason(argc, argv, "drovana_tm", "the program needs a graphical display."))
        return 1;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("drovana_tm"));
    SetApplicationTitle(QStringLiteral("DRO|VANA Tracking Monitor"));
    // Closing the last window must not end the event loop; ProgrammEnde does that below.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallMessageDialog();
    InstallDatabaseWindows();
    InstallAssignmentPickers();
    if (!CheckSideProgramInstallation(GetProgramDir()))
        return ExitOutsideInstallation;

    TSingleInstance instanz(TrackingMonitorInstanzName, GetIniFileName());
    // Only a refusal without an error text counts as another running instance; with an error text
    // the start goes on.
    if (!instanz.Erwerben() && instanz.ErrorText().isEmpty())
        return 4; // the running one is left as it is
    int code = 0;
    {
        // Declared before the window, so it is destroyed after it and outlives the pointer the
        // window was given.
        TfoDM dm;
        InstallLoginDialog(&dm);
        TfoTrackingMonitorMain fenster(&dm, {});
        const bool lauscht = instanz.Lauschen([&fenster](TSingleInstance::TAnfrage anfrage) {
            if (anfrage == TSingleInstance::ShowMain)
                fenster.ShowRequest();
            else if (anfrage == TSingleInstance::CloseMain)
                fenster.CloseRequest();
        });
        if (!lauscht)
            WriteDebug(QStringLiteral("The main program cannot reach this one: its socket "
                                      "cannot listen in ") +
                           instanz.LockDateien().value(0),
                       3);
        code = fenster.FormCreate();
        // A negative code means the loop must run; zero or more is already the exit code.
        if (code < 0) {
            // Queued, so quit runs from the event loop after the emitting code has returned.
            QObject::connect(&fenster, &TfoTrackingMonitorMain::ProgrammEnde, &app,
                             &QCoreApplication::quit, Qt::QueuedConnection);
            code = app.exec();
        }
    }
    instanz.Freigeben();
    return code;
}
