// A file database whose logbook is filled with rows of 4 tenants, 8 users and 21 areas, for the
// benchmarks of the logbook window's read, delete and print.
#pragma once

#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "fo_Logbuch_logic.h"
#include "tu_Registry.h"
#include "tu_hlib.h"

#include <QTemporaryDir>

/** A file database whose logbook holds `anzahl` rows of 4 tenants, 8 users and 21 areas. */
struct TLogbuchDatenbank
{
    // Must stay ahead of connection: members are destroyed in reverse order, so the connection
    // goes before the folder holding its file is removed.
    QTemporaryDir dir;
    THvbConnection connection;

    explicit TLogbuchDatenbank(int anzahl)
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        Exec(findTable(QStringLiteral("LOGBUCH"))->CreateSQL);
        Fuelle(anzahl);
    }

    // Appends rows one minute apart, 1,440 to a day. The values depend on i alone, so a second
    // call adds the same rows again.
    void Fuelle(int anzahl)
    {
        const double start = EncodeDateTime(2024, 1, 1);
        connection.StartTransaction();
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(QStringLiteral("Insert into LOGBUCH ( DatumZeit, Mandant, Benutzer, Bereich, "
                                "Meldung, Stufe, Akzeptiert, AkzeptVon, AkzeptDatum ) values ( "
                                ":D, :M, :B, :R, :T, :S, 0, '', :Z )"));
        // The area is picked with i % 21, so the list needs at least 21 entries.
        const auto &bereiche = LogbuchBereiche();
        for (int i = 0; i < anzahl; ++i) {
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(start + i / 1440.0);
            q.ParamByName(QStringLiteral("M")).SetAsInteger(1 + i % 4);
            // As 4 divides 8, each user belongs to one tenant: USER0 and USER4 occur only under
            // tenant 1.
            q.ParamByName(QStringLiteral("B")).SetAsString(QStringLiteral("USER%1").arg(i % 8));
            q.ParamByName(QStringLiteral("R"))
                .SetAsString(QString::fromLatin1(bereiche[std::size_t(i % 21)].Code));
            q.ParamByName(QStringLiteral("T")).SetAsString(QStringLiteral("Meldung %1").arg(i));
            // 7 and 120 share no factor, so 120 consecutive rows take every level from 0 to 119
            // once; row 100 gets 700 % 120 = 100.
            q.ParamByName(QStringLiteral("S")).SetAsInteger((i * 7) % 120);
            q.ParamByName(QStringLiteral("Z")).SetAsDateTime(0);
            q.ExecSQL();
        }
        connection.Commit();
    }

    void Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&connection);
        q.SetSQL(sql);
        q.ExecSQL();
    }
};
