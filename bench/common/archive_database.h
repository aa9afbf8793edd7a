// A new file database for the benchmarks of archiving and importing card files: the tables they
// name and tenant 1 with its archive folder "archiv/m0001".
#pragma once

#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "settings_file.h"
#include "tu_Mandant.h"

#include <QDir>
#include <QSettings>
#include <QString>

#include <initializer_list>

/**
 * Makes "drovana.ini" in `folder`, naming the database folder "db" there, the settings file of
 * the process; gives its path.
 */
inline QString UseBenchSettings(const QString &folder)
{
    const QString ini = QDir(folder).filePath(QStringLiteral("drovana.ini"));
    SetIniFileName(ini);
    QSettings s(ini, QSettings::IniFormat);
    s.setValue(QStringLiteral("System/DBPfad"), QDir(folder).filePath(QStringLiteral("db")));
    return ini;
}

/** Creates and connects "bench.sqlite" in `folder` with the tables named. */
inline void CreateArchiveDatabase(THvbConnection &c, const QString &folder,
                                  std::initializer_list<const char *> tables)
{
    c.SetDatabase(QDir(folder).filePath(QStringLiteral("bench.sqlite")));
    c.CreateDatabase();
    c.Connect();
    c.SetDatabaseName(QStringLiteral("dbHVABS"));
    for (const char *t : tables) {
        THvbQuery q;
        q.SetConnection(&c);
        q.SetSQL(findTable(QString::fromLatin1(t))->CreateSQL);
        q.ExecSQL();
    }
}

/** Creates and connects "bench.sqlite" in `folder` with the tables a card file's import writes. */
inline void CreateCardImportDatabase(THvbConnection &c, const QString &folder)
{
    CreateArchiveDatabase(c, folder,
                          {"SATZZAEHLER", "MANDANT", "KFZSTATUSREF", "KARTEN", "TAGE",
                           "TAGEDATEIENREF", "ARCHIVDATEIEN", "LOGBUCH", "EINSTELLUNGEN",
                           "WHITELISTAUTOIMPORT"});
}

/** Writes tenant 1 with its archive folder "archiv/m0001" and reads it back into `mandant`. */
inline void InsertArchiveTenant(tuMandant &mandant)
{
    mandant.SetzeStandardwerte();
    mandant.Rec.Mandant = 1;
    mandant.Rec.ArchivVerzeichnis = QStringLiteral("archiv/m0001");
    mandant.InsertSatz();
    mandant.LeseMandant(1);
}
