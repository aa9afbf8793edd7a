#pragma once

// The database the tracking monitor's window tests start from: a settings file in a folder of
// the test's own naming a new embedded database, the database made by the data module, and the
// administrator with a password.

#include "FirstStartDatabase.h"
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
    dm = std::make_unique<TfoDM>();
    const bool checked = CreateFirstStartDatabase(*dm, dir.path());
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
