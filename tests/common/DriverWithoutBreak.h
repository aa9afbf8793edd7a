#pragma once
// The driver the working-time check tests share: card DRIVER0000000100 of Max Muster (record 1,
// tenant 1) with a card download of 9 to 11 March 2026 in the archive folder, whose 10 March
// holds driving from 06:00 to 11:30 (UTC) without a break: 5 h 30 min, more than the
// 4 h 30 min Art. 7 of Regulation (EC) 561/2006 allows. Needs the tables KARTEN,
// ARCHIVDATEIEN and TAGE.

#include "ActivityCardFile.h"
#include "HvbMain.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace DriverWithoutBreak {

/** Runs a statement whose parameter ":D", if any, takes the date-time; a failure fails. */
inline void Exec(THvbConnection &connection, const QString &sql, TDateTime datum = 0)
{
    THvbQuery q;
    q.SetConnection(&connection);
    q.SetSQL(sql);
    if (sql.contains(QStringLiteral(":D")))
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(datum);
    ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
}

/** Writes the card file into `archiv` and the card, archive-file and day rows. */
inline void Insert(THvbConnection &connection, const QString &archiv)
{
    const QByteArray datei =
        ActivityCardFile::CardFile({{QDate(2026, 3, 9), {{0, 0}}},
                                    {QDate(2026, 3, 10), {{0, 0}, {360, 3}, {690, 0}}},
                                    {QDate(2026, 3, 11), {{0, 0}}}});
    ASSERT_TRUE(QDir().mkpath(archiv));
    QFile f(QDir(archiv).filePath(QStringLiteral("C.ddd")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datei);
    f.close();
    Exec(connection, QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Kartennummer, "
                                    "Nachname, Vorname, NachVorname, Mitgliedsstaat, "
                                    "Identnummer) values (1, 1, 1, 'DRIVER0000000100', "
                                    "'Muster', 'Max', 'MUSTERMAX', 18, 'DRIVER00000001')"));
    Exec(connection, QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, "
                                    "Dateipfad) values (1, 1, 'C.ddd', '%1')")
                         .arg(archiv));
    int id = 1;
    for (const int tag : {9, 10, 11})
        Exec(connection,
             QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
                            "ID_ArchivDatei) values (%1, 1, 300, 1, -1, :D, 1)")
                 .arg(id++),
             EncodeDateTime(2026, 3, tag));
}

} // namespace DriverWithoutBreak
