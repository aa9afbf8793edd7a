/*
 * Registers a callback that opens the login window without a parent and ignores the last two
 * arguments.
 */
#include "login_bridge.h"

#include "fo_Login.h"
#include "up_DROVANAMain.h"

void InstallLoginDialog()
{
    SetLoginDialog(
        [](tuBenutzer &benutzer, tuMandant &mandant, const TRecSystemEinstellungen &einstellungen,
           bool, std::uint8_t) { return ZeigeLogin(nullptr, benutzer, mandant, einstellungen); });
}
