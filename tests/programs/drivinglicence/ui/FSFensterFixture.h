/*
 * Gives each window test its own temporary installation: settings file, fresh SQLite database,
 * three driver cards and a login that needs no dialog. SetUp writes the settings file and makes
 * its name known before it creates the data module and the database. Tests then change and query
 * the tables through Exec and Wert, which share the data module's connection with the window under
 * test and open it when needed. TearDown releases the data module and resets the global hooks,
 * which would otherwise reach into the next test.
 */
#pragma once

#include "FirstStartDatabase.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "up_DROVANAMain.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/**
 * An installation folder with a new embedded database (made by the data module as at a first
 * start), a settings file naming it, a driver card with a tag and a login that takes ADMIN.
 */
class FSFensterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUnattendedMode(true);
        ASSERT_TRUE(m_dir.isValid());
        Ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(Ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        /* arg replaces both occurrences of %1, so the folder and the database file come from the
           same path. */
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n"
                               "ShowIntro=0\n")
                    .arg(m_dir.path())
                    .toUtf8());
        /* Closing flushes the text to disk before the file is named as the settings file. */
        f.close();
        SetIniFileName(Ini);
        DM = std::make_unique<TfoDM>();
        ASSERT_TRUE(CreateFirstStartDatabase(*DM, m_dir.path()));
        /* Three cards for the lookup by tag: 9001 carries 04A1B2C3, 9002 no tag at all and 9003 a
           different one, so a match on the wrong card shows up in the ID. */
        Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, FSSKRFID, FSSKTage, "
                            "PublicKarte) VALUES (9001, 1, 1, 1, 'D1', 'I1', 'Muster', 'Max', "
                            "'04A1B2C3', 90, 0)"));
        Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, FSSKRFID, FSSKTage, "
                            "PublicKarte) VALUES (9002, 1, 1, 1, 'D2', 'I2', 'Ohne', 'Tag', "
                            "NULL, 30, 0)"));
        Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, FSSKRFID, FSSKTage, "
                            "PublicKarte) VALUES (9003, 1, 1, 1, 'D3', 'I3', 'Anders', 'Tag', "
                            "'99999999', 30, 0)"));
        DM->CloseDatabase();
        SetDatabaseWindows({});
        /* Stands in for the login window: it loads ADMIN and Mandant 1 into the caller's objects
           and returns 0, or -3 when the user is not found. */
        SetLoginDialog(
            [](tuBenutzer &b, tuMandant &m, const TRecSystemEinstellungen &, bool, std::uint8_t) {
                b.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
                if (b.GetFehlercode() != 0)
                    return -3;
                m.LeseMandant(1);
                return 0;
            });
    }

    void TearDown() override
    {
        /* Released here because m_dir, declared after DM, is destroyed before it; the database
           would otherwise lose its folder while the data module still exists. */
        DM.reset();
        SetLoginDialog({});
        SetUserMessageHandler({});
        SetIniFileName(QString());
        SetUnattendedMode(true);
    }

    /* Leaves the connection open, so tests call CloseDatabase where they want it closed. A failing
       statement is recorded as a test failure together with its SQL. */
    bool Exec(const QString &sql)
    {
        if (!DM->IstVerbunden())
            DM->OpenDatabase();
        QSqlQuery q(DM->Connection()->SqlDatabase());
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        return ok;
    }

    QString Wert(const QString &sql)
    {
        if (!DM->IstVerbunden())
            DM->OpenDatabase();
        QSqlQuery q(DM->Connection()->SqlDatabase());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<none>");
        return q.value(0).toString();
    }

    QString Pfad(const QString &name) const { return m_dir.filePath(name); }

    QString Ini;
    std::unique_ptr<TfoDM> DM;

private:
    QTemporaryDir m_dir;
};
