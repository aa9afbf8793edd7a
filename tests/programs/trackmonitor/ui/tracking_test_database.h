#pragma once

// The database the tracking monitor's window tests start from: a settings file in a folder of
// the test's own naming a new embedded database, the database made by the data module, and the
// administrator with a password.

#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "tu_Benutzer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

/**
 * Writes "drovana.ini" into `dir`, makes the database through a new data module in `dm` and
 * gives the administrator a password; `adminID` gets the administrator's ID.
 */
inline ::testing::AssertionResult MakeTrackingDatabase(const QTemporaryDir &dir,
                                                       std::unique_ptr<TfoDM> &dm, int &adminID)
{
    SetUnattendedMode(true);
    if (!dir.isValid())
        return ::testing::AssertionFailure() << "no test folder";
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly))
        return ::testing::AssertionFailure() << "settings file not written";
    f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n"
                           "ShowIntro=0\n")
                .arg(dir.path())
                .toUtf8());
    f.close();
    SetIniFileName(ini);
    DatabaseWindows windows;
    windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(windows));
    dm = std::make_unique<TfoDM>();
    TRecSystemEinstellungen s;
    s.DBPfad = dir.path();
    GetDBParam(s.DBParam);
    dm->SetSystemEinstellungen(s);
    const bool checked = dm->CheckDatenbank(true, true);
    SetDatabaseWindows({});
    if (!checked)
        return ::testing::AssertionFailure() << "database check failed";
    tuBenutzer admin(dm->Connection());
    admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
    admin.Rec.Passwort = QStringLiteral("x");
    admin.SaveSatz();
    if (admin.GetFehlercode() != 0)
        return ::testing::AssertionFailure() << "administrator not saved";
    adminID = admin.ID;
    return ::testing::AssertionSuccess();
}
