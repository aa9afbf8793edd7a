/*
 * Suites derive from this fixture and call PrepareDownload from their SetUp. It opens the database
 * in a temporary directory before it fills any table, and installs the message handler last.
 * TearDown takes back the handler and the registry path, which outlive a single test.
 */
#pragma once
// The vehicle windows' suites: a SQLite database with the tables the windows read, vehicle 5
// "B-DV 100" and a download of it written beside the database and archived as file 7.
#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "tu_Registry.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class VehicleDownloadWindowTest : public ::testing::Test
{
protected:
    /** Creates the database and the rows; `firstRows` run before vehicle 5 is written. */
    void PrepareDownload(const QByteArray &download, const QStringList &firstRows = {})
    {
        // A failed ASSERT leaves only this function, so callers check HasFatalFailure() before
        // they go on.
        ASSERT_TRUE(m_dir.isValid());
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_db.SetDatabase(m_dir.filePath(QStringLiteral("test.sqlite")));
        ASSERT_TRUE(m_db.CreateDatabase());
        ASSERT_TRUE(m_db.Connect());
        for (const char *t :
             {"SATZZAEHLER", "TAGE", "ARCHIVDATEIEN", "EINSTELLUNGEN", "FAHRZEUGE", "KARTEN",
              "SBKOPF", "SBEREIGNISSE", "PROPERTIES", "EDITDIGITALEDATEN"}) {
            // A name that findTable does not know is passed over in silence; only a later insert
            // into that table would fail.
            if (const TRecTabellen *tabelle = findTable(QString::fromLatin1(t)))
                exec(tabelle->CreateSQL);
        }
        for (const QString &row : firstRows)
            exec(row);
        exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (5, "
                            "1, 'WDB12345678901234', 13, 'B-DV 100')"));
        QFile f(m_dir.filePath(QStringLiteral("download.ddd")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(download);
        f.close();
        exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad) values "
                            "(7, 1, 'download.ddd', '%1')")
                 .arg(m_dir.path()));
        SetUnattendedMode(false);
        // Message boxes are answered with m_antwort and their texts collected. The lambda captures
        // this, so it has to be removed before the fixture is destroyed.
        SetUserMessageHandler([this](const QString &text, int, const TMsgDlgButtons &) {
            m_meldungen << text;
            return m_antwort;
        });
    }
    void TearDown() override
    {
        SetUserMessageHandler(nullptr);
        TRegistryIni::SetFileName(QString());
    }

    void exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Declared before m_db, so the connection object is destroyed before the directory with its
    // file is removed.
    QTemporaryDir m_dir;
    THvbConnection m_db;
    QStringList m_meldungen;
    int m_antwort = int(mrYes);
};
