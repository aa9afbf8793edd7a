/*
 * Checks the selection dialog without ever showing it: a settings record goes in, LoadParameters
 * fills the controls, and SaveParameters writes the ini file, which is then read back. Each block
 * has its own record and dialog, but all share one ini file, so the order of the blocks matters:
 * the embedded block expects no System/DBServer, which the Firebird block writes later. The last
 * check parses a list of names from plain text.
 */
#include "fo_DatenbankAuswahl.h"

#include "HvbDBTy.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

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
        // A user other than the own account, to show that for this kind the dialog proposes the
        // own account in place of the record's user.
        s.DBParam.Benutzer = QStringLiteral("ANDERER");
        TfoDatenbankAuswahl dialog;
        dialog.SetSystemEinstellungen(s);
        dialog.LoadParameters();
        EXPECT_EQ(
            TestKit::control<QComboBox>(&dialog, QStringLiteral("cbDatenbank"))->currentText(),
            QStringLiteral("MSSQL-Server"));
        EXPECT_FALSE(
            TestKit::control<QComboBox>(&dialog, QStringLiteral("cbDatenbank"))->isEnabled());
        EXPECT_EQ(TestKit::control<QLineEdit>(&dialog, QStringLiteral("edBenutzer"))->text(),
                  QStringLiteral("DROVANA"))
            << "the own database user is proposed";
        EXPECT_EQ(TestKit::control<QLineEdit>(&dialog, QStringLiteral("edPasswort"))->text(),
                  QStringLiteral("KLAVOR"));
        // isHidden and not isVisible: in a dialog that was never shown, isVisible is false for
        // every control, while isHidden tells whether the control itself was hidden.
        EXPECT_FALSE(
            TestKit::control<QSpinBox>(&dialog, QStringLiteral("edLockTimeout"))->isHidden());
        EXPECT_FALSE(
            TestKit::control<QComboBox>(&dialog, QStringLiteral("cbServerDatenbank"))->isHidden());
    }
    {
        TRecSystemEinstellungen s;
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        // Only the folder is given, so the dialog has to add the default file name: a folder
        // /tmp/a leads to /tmp/a/drovana.sqlite.
        s.DBParam.Pfad = dir.path();
        TfoDatenbankAuswahl dialog;
        dialog.SetSystemEinstellungen(s);
        dialog.LoadParameters();
        EXPECT_EQ(TestKit::control<QLineEdit>(&dialog, QStringLiteral("edDatenbank"))->text(),
                  AddBackslash(dir.path()) + QStringLiteral("drovana.sqlite"));
        ASSERT_TRUE(dialog.SaveParameters());
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("System/DB")).toInt(), 1);
        // The missing keys say something about this save because the ini file is new: the block
        // before only loads and never saves.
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
        // Has to come before LoadParameters, which fills the file field from it.
        dialog.SetDatabaseFileName(proposed);
        dialog.LoadParameters();
        EXPECT_EQ(TestKit::control<QLineEdit>(&dialog, QStringLiteral("edDatenbank"))->text(),
                  proposed);
        ASSERT_TRUE(dialog.SaveParameters());
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("System/DBName")).toString(), proposed);
        // The folder is derived from the file name: the record has no Pfad, and
        // daten/drovana.sqlite below the temporary folder gives daten.
        EXPECT_EQ(ini.value(QStringLiteral("System/DBPfad")).toString(),
                  dir.filePath(QStringLiteral("daten")));
    }
    {
        TRecSystemEinstellungen s;
        s.DBParam.DB = HvbDBTy::DBKindFirebird;
        TfoDatenbankAuswahl dialog;
        dialog.SetSystemEinstellungen(s);
        dialog.LoadParameters();
        // Typed in after LoadParameters, since loading fills the fields itself.
        TestKit::control<QLineEdit>(&dialog, QStringLiteral("edDatenbank"))
            ->setText(dir.filePath(QStringLiteral("x.fdb")));
        TestKit::control<QLineEdit>(&dialog, QStringLiteral("edServer"))
            ->setText(QStringLiteral("localhost"));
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
        // The password is stored encoded, and the dialog has to show it decoded. Each temporary
        // QSettings writes its value out when it is destroyed at the end of the statement, before
        // the dialog reads the file.
        QSettings(GetIniFileName(), QSettings::IniFormat)
            .setValue(QStringLiteral("System/DBEigenesPasswort"),
                      EncodeText64(QStringLiteral("GEHEIM")));
        TRecSystemEinstellungen s;
        s.DBParam.DB = HvbDBTy::DBKindMySQL;
        TfoDatenbankAuswahl dialog;
        dialog.SetSystemEinstellungen(s);
        dialog.LoadParameters();
        EXPECT_EQ(TestKit::control<QLineEdit>(&dialog, QStringLiteral("edBenutzer"))->text(),
                  QStringLiteral("FLOTTE"));
        EXPECT_EQ(TestKit::control<QLineEdit>(&dialog, QStringLiteral("edPasswort"))->text(),
                  QStringLiteral("GEHEIM"));
        // The ini file overrides only the own account, so the administrator's name keeps its
        // default.
        EXPECT_EQ(GetDBAccountDefaults().AdminUser, QStringLiteral("SYSDBA"));
    }
    // A name is what stands before the equals sign at the start of a line, put in lower case, with
    // or without blanks around the sign. The comment line and the indented "(DESCRIPTION =" yield
    // none, although the latter has an equals sign too.
    EXPECT_EQ(TfoDatenbankAuswahl::ReadTnsNames(
                  QStringLiteral("# comment\nDROVANA =\n  (DESCRIPTION =\n)\nTEST.WORLD=(x)\n")),
              (QStringList{QStringLiteral("drovana"), QStringLiteral("test.world")}));
    // A plain TEST has no TearDown, so the name is reset here, before the temporary folder goes.
    SetIniFileName(QString());
}
