#pragma once

// An installation folder of the transfer program for the window tests: main program file,
// settings file and a database with the user "DISPO".

#include "FirstStartDatabase.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/** An installation folder: main program file, settings file, a database with user "DISPO". */
class TransferInstallation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n")
                    .arg(m_dir.path())
                    .toUtf8());
        f.close();
        QFile stub(m_dir.filePath(QStringLiteral("drovana")));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.close();
        SetIniFileName(ini);
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        TfoDM dm;
        ASSERT_TRUE(CreateFirstStartDatabase(dm, m_dir.path()));
        tuBenutzer b(dm.Connection());
        b.InitSatz();
        b.Rec.Benutzer = QStringLiteral("DISPO");
        b.Rec.Passwort = QStringLiteral("GEHEIM1");
        b.Rec.Stufe = 500;
        b.InsertSatz();
        ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
        dm.CommitIfActive();
        dm.CloseDatabase();
        SetDatabaseWindows({});
    }
    void TearDown() override
    {
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }
    QString Folder() const { return m_dir.path(); }

    /** Runs fill on the installation's database and commits. */
    template <typename F> void Fuelle(F fill)
    {
        TfoDM dm;
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        dm.ConfigDatabase();
        ASSERT_TRUE(dm.OpenDatabase());
        dm.StartTransactionIfNone();
        fill(dm.Connection());
        dm.CommitIfActive();
        dm.CloseDatabase();
    }

private:
    QTemporaryDir m_dir;
};
