#include "fo_DatenbankAuswahl.h"

#include "HvbDBTy.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TfoDatenbankAuswahl, KindsShowTheirControlsAndSaveTheirKeys)
{
    SetUnattendedMode(true);
    QTemporaryDir dir;
    SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
    {
        TRecSystemEinstellungen s;
        s.DBParam.DB = HvbDBTy::DBKindMSSQL;
        s.DBParam.Benutzer = QStringLiteral("ANDERER");
        TfoDatenbankAuswahl dialog;
        dialog.SetSystemEinstellungen(s);
        dialog.LoadParameters();
        EXPECT_EQ(dialog.cbDatenbank->currentText(), QStringLiteral("MSSQL-Server"));
        EXPECT_FALSE(dialog.cbDatenbank->isEnabled());
        EXPECT_EQ(dialog.edBenutzer->text(), QStringLiteral("DROVANA"))
            << "the own database user is proposed";
        EXPECT_EQ(dialog.edPasswort->text(), QStringLiteral("KLAVOR"));
        EXPECT_FALSE(dialog.edLockTimeout->isHidden());
        EXPECT_FALSE(dialog.cbServerDatenbank->isHidden());
    }
    {
        TRecSystemEinstellungen s;
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Pfad = dir.path();
        TfoDatenbankAuswahl dialog;
        dialog.SetSystemEinstellungen(s);
        dialog.LoadParameters();
        EXPECT_EQ(dialog.edDatenbank->text(),
                  AddBackslash(dir.path()) + QStringLiteral("drovana.sqlite"));
        ASSERT_TRUE(dialog.SaveParameters());
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("System/DB")).toInt(), 1);
        EXPECT_FALSE(ini.contains(QStringLiteral("System/DBBenutzer"))) << "kind 1 writes no user";
        EXPECT_FALSE(ini.contains(QStringLiteral("System/DBServer")));
    }
    {
        // A first start: no stored database; the file proposed in the configured database
        // folder is shown and saved, not one in the program's folder.
        TRecSystemEinstellungen s;
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        const QString proposed = dir.filePath(QStringLiteral("daten/drovana.sqlite"));
        TfoDatenbankAuswahl dialog;
        dialog.SetSystemEinstellungen(s);
        dialog.SetDatabaseFileName(proposed);
        dialog.LoadParameters();
        EXPECT_EQ(dialog.edDatenbank->text(), proposed);
        ASSERT_TRUE(dialog.SaveParameters());
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("System/DBName")).toString(), proposed);
        EXPECT_EQ(ini.value(QStringLiteral("System/DBPfad")).toString(),
                  dir.filePath(QStringLiteral("daten")));
    }
    {
        TRecSystemEinstellungen s;
        s.DBParam.DB = HvbDBTy::DBKindFirebird;
        TfoDatenbankAuswahl dialog;
        dialog.SetSystemEinstellungen(s);
        dialog.LoadParameters();
        dialog.edDatenbank->setText(dir.filePath(QStringLiteral("x.fdb")));
        dialog.edServer->setText(QStringLiteral("localhost"));
        ASSERT_TRUE(dialog.SaveParameters());
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("System/DBServer")).toString(),
                  QStringLiteral("localhost"));
        EXPECT_FALSE(ini.contains(QStringLiteral("System/DBLockTimeout")))
            << "kind 2 writes no lock timeout";
    }
    {
        // The built-in accounts are settings with their former values as defaults.
        QSettings(GetIniFileName(), QSettings::IniFormat)
            .setValue(QStringLiteral("System/DBEigenerBenutzer"), QStringLiteral("FLOTTE"));
        QSettings(GetIniFileName(), QSettings::IniFormat)
            .setValue(QStringLiteral("System/DBEigenesPasswort"),
                      EncodeText64(QStringLiteral("GEHEIM")));
        TRecSystemEinstellungen s;
        s.DBParam.DB = HvbDBTy::DBKindMySQL;
        TfoDatenbankAuswahl dialog;
        dialog.SetSystemEinstellungen(s);
        dialog.LoadParameters();
        EXPECT_EQ(dialog.edBenutzer->text(), QStringLiteral("FLOTTE"));
        EXPECT_EQ(dialog.edPasswort->text(), QStringLiteral("GEHEIM"));
        EXPECT_EQ(GetDBAccountDefaults().AdminUser, QStringLiteral("SYSDBA"));
    }
    EXPECT_EQ(TfoDatenbankAuswahl::ReadTnsNames(
                  QStringLiteral("# comment\nDROVANA =\n  (DESCRIPTION =\n)\nTEST.WORLD=(x)\n")),
              (QStringList{QStringLiteral("drovana"), QStringLiteral("test.world")}));
    SetIniFileName(QString());
}
