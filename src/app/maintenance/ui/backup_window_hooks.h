#pragma once

#include <functional>

class THvbConnection;
class TfoDatensicherung;
class WindowHost;

/**
 * Gives the backup window its web backup (the archive files of the tenants with web backup
 * switched on, uploaded on the program's shared service client and then marked) and its mail
 * dispatch (the e-mail window with the zip attached, without the packing option).
 * `onSettings` opens the settings window from the e-mail window; with a `host` its address
 * buttons pick in the address book the host runs.
 */
void WireBackupWindow(TfoDatensicherung &window, THvbConnection *connection,
                      std::function<void()> onSettings, WindowHost *host = nullptr);
