#pragma once
// A SQLite database in a temporary folder, registered as the program's connection, with the
// tables a protocol window reads, and statements with date-time parameters for its rows.

#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "tu_Registry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

class ProgramDatabaseTest : public ::testing::Test
{
protected:
    /** Creates the database with the counter table and `tabellen`, as "dbHVABS". */
    void openDatabase(std::initializer_list<const char *> tabellen)
    {
        ASSERT_TRUE(m_dir.isValid());
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_db.SetDatabase(m_dir.filePath(QStringLiteral("test.sqlite")));
        ASSERT_TRUE(m_db.CreateDatabase());
        ASSERT_TRUE(m_db.Connect());
        m_db.SetDatabaseName(QStringLiteral("dbHVABS"));
        exec(findTable(QStringLiteral("SATZZAEHLER"))->CreateSQL);
        for (const char *t : tabellen) {
            const TRecTabellen *tabelle = findTable(QString::fromLatin1(t));
            ASSERT_NE(tabelle, nullptr) << t;
            exec(tabelle->CreateSQL);
        }
    }
    void TearDown() override { TRegistryIni::SetFileName(QString()); }

    /** Runs a statement whose parameters, in their order, take the date-times given. */
    void exec(const QString &sql, const QList<double> &zeiten = {})
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size() && i < zeiten.size(); ++i)
            q.ParamByName(namen[i]).SetAsDateTime(zeiten[i]);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString() << " " << sql.toStdString();
    }

    /** The driver Anna Alpha with card DF1 (ID 1) and the vehicle B-XY 5 (ID 5) of tenant 1. */
    void insertDriverAndVehicle()
    {
        exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                            "PublicKarte) values (1, 1, 1, 13, 'DF1', 'DF1', 'Alpha', 'Anna', "
                            "'ALPHAANNA', 1)"));
        exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (5, "
                            "1, 'VIN5', 13, 'B-XY 5')"));
    }

    QTemporaryDir m_dir;
    THvbConnection m_db;
};
