#include "login_bridge.h"

#include "fo_DM.h"
#include "fo_Login.h"
#include "up_DROVANAMain.h"

void InstallLoginDialog(TfoDM *dm)
{
    // The lambda keeps the plain pointer, so a non-null dm must outlive the installed dialog.
    // Without dm, SetExklusiv stays unset and the login gets a null connection.
    SetLoginDialog([dm](tuBenutzer &benutzer, tuMandant &mandant,
                        const TRecSystemEinstellungen &einstellungen, bool, std::uint8_t) {
        TLoginOptionen optionen;
        if (dm)
            optionen.SetExklusiv = [dm](bool exklusiv) { return dm->SetExklusiv(exklusiv); };
        return showLogin(nullptr, benutzer, mandant, einstellungen, optionen,
                         dm ? dm->Connection() : nullptr);
    });
}
