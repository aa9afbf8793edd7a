#pragma once

/** Installs the login window of the user administration as the start-up's login dialog. */
void InstallLoginDialog();
