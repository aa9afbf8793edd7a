#pragma once

class TfoDM;

/**
 * Installs the login window of the user administration as the start-up's login dialog; it may
 * reopen the data module's connection exclusively to clear stale logins of a file database.
 */
void InstallLoginDialog(TfoDM *dm);
