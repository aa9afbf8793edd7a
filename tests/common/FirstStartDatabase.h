#pragma once

#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"

#include <QString>

/**
 * Makes the embedded database that the process's settings file names for the installation
 * folder, as the first start of a program does: the database window that the check shows is
 * accepted (that answer stays set; `SetDatabaseWindows({})` takes it back). The data module
 * stays open on the database; false when the check failed.
 */
inline bool CreateFirstStartDatabase(TfoDM &dm, const QString &folder)
{
    DatabaseWindows windows;
    windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(windows));
    TRecSystemEinstellungen s;
    s.DBPfad = folder;
    GetDBParam(s.DBParam);
    dm.SetSystemEinstellungen(s);
    return dm.CheckDatenbank(true, true);
}
