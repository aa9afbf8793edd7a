#include "side_program_login.h"

#include "HvbMain.h"
#include "fo_AbsDMBasis.h"
#include "fo_Login.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"

bool RunSideProgramLogin(QWidget *parent, TfoAbsDMBasis *dm, tuBenutzer &benutzer,
                         tuMandant &mandant, const TRecSystemEinstellungen &settings,
                         bool &firstLogin, const SideProgramLoginSource &source)
{
    // The login records this program's station: its database supervisor must answer there, so
    // that another program's login sees this one as alive.
    if (!THvbQuery::SupervisorEnabled())
        StartSupervisor();
    TLoginOptionen optionen;
    optionen.AutoLogin = firstLogin;
    optionen.Argumente = source.arguments;
    optionen.StandardEingabe = source.standardInput;
    optionen.NurAdministrator = source.administratorOnly;
    if (dm)
        optionen.SetExklusiv = [dm](bool exklusiv) { return dm->SetExklusiv(exklusiv); };
    const int ergebnis =
        showLogin(parent, benutzer, mandant, settings, optionen, dm ? dm->Connection() : nullptr);
    firstLogin = false;
    if (ergebnis != 0 && ergebnis != 1)
        return false;
    if (dm) {
        dm->LogbuchMandant = mandant.Rec.Mandant;
        dm->LogbuchBenutzer = benutzer.Rec.Benutzer.left(10);
    }
    return true;
}
