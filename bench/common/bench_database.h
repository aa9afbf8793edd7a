// A new embedded database in a folder of its own, created and brought up to date the way the
// programs do it (settings file, database check with every update step), for the benchmarks
// that read or write a whole schema.
#pragma once

#include "HvbMain.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

struct BenchDatabase
{
    QTemporaryDir dir;
    std::unique_ptr<TfoDM> dm;
    THvbConnection *connection = nullptr;

    BenchDatabase()
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        SetUnattendedMode(true);
        const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
        {
            QFile f(ini);
            f.open(QIODevice::WriteOnly);
            f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\n").arg(dir.path()).toUtf8());
        }
        SetIniFileName(ini);
        DatabaseWindows windows;
        windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) {
            return true;
        };
        SetDatabaseWindows(std::move(windows));
        dm = std::make_unique<TfoDM>();
        TRecSystemEinstellungen s;
        s.DBPfad = dir.path();
        GetDBParam(s.DBParam);
        dm->SetSystemEinstellungen(s);
        if (!dm->CheckDatenbank(true, true))
            qFatal("the benchmark database cannot be created");
        SetDatabaseWindows({});
        connection = dm->Connection();
    }
};
