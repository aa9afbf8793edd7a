/*
 * Fills a DatabaseWindows structure with three callbacks that build their window on demand, and
 * hands it to SetDatabaseWindows. Each callback checks when it is called that a QApplication
 * exists and otherwise answers null or false without creating a widget.
 */
#include "databasewindows_ui.h"

#include "HvbDBSvcP0.h"
#include "databasewindows.h"
#include "fo_DatenbankAuswahl.h"
#include "fo_DatenbankProgress.h"

#include <QApplication>

namespace {

bool WidgetsAvailable()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void InstallDatabaseWindows()
{
    DatabaseWindows windows;
    windows.createProgress = []() -> std::unique_ptr<DatabaseProgress> {
        if (!WidgetsAvailable())
            return nullptr;
        return std::make_unique<TfoDatenbankProgress>();
    };
    windows.selectDatabase = [](const TRecSystemEinstellungen &system,
                                const QString &databaseFile) {
        if (!WidgetsAvailable())
            return false;
        TfoDatenbankAuswahl dialog(nullptr, 1);
        dialog.SetSystemEinstellungen(system);
        dialog.SetDatabaseFileName(databaseFile);
        dialog.Execute();
        // Saved tells whether parameters were stored, which the dialog's result code does not:
        // saving first and closing the window afterwards counts as well.
        return dialog.Saved;
    };
    windows.supervisorWait = [](const SupervisorWait &wait) {
        if (!WidgetsAvailable())
            return false;
        // Waits without limit: the window closes itself once the wait is over.
        Tfo_Supervisor_PopupForm popup(nullptr, wait.text);
        popup.SetTextCallbacks(wait.message, wait.caption);
        popup.SetWaitCondition(wait.done);
        popup.exec();
        // Lets pending events of the closed window run before the caller goes on, since the loop
        // of exec() has ended.
        QCoreApplication::processEvents();
        return true;
    };
    SetDatabaseWindows(std::move(windows));
}
