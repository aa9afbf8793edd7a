// The settings file as a backup zip carries it: without what opens the database or a service.

#include "backup_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Feeds settings text through the filter and compares the result byte for byte, then checks the
// file variant for content, permissions and a missing source.
TEST(BackupSettings, LeavesOutPasswordsKeysAndTheKeySection)
{
    struct Case
    {
        const char *What;
        QByteArray In;
        QByteArray Out;
    };
    // The key decides, not the value: `Hinweis=Passwort vergessen?` stays. In `[ CRYPT ]` the
    // harmless looking `K=1` goes because of its section alone, and the next header ends the
    // removal. Kept lines hold their own line ends, `\r\n` or `\n`, and the byte order mark stays
    // in front.
    const std::vector<Case> cases = {
        {"plain lines stay as they are", "[System]\r\nDB=2\r\n; Kommentar\r\n\r\nDBPfad=/srv\r\n",
         "[System]\r\nDB=2\r\n; Kommentar\r\n\r\nDBPfad=/srv\r\n"},
        {"password keys of any case", "[System]\nDBPasswort=ENC1:x\ndbadminpasswort=y\nA=1\n",
         "[System]\nA=1\n"},
        {"other secrets", "[Mail]\nSmtpPassword = p\nApiToken=t\nProxyPwd=q\nServer=mx\n",
         "[Mail]\nServer=mx\n"},
        {"the key section up to the next one",
         "[Crypt]\nPasswortSchluessel=0011\nContainerPassword=x\n[System]\nDB=1\n",
         "[System]\nDB=1\n"},
        {"a section header of another case", "[ CRYPT ]\nK=1\n[a]\nb=2", "[a]\nb=2"},
        {"a value that only mentions a password", "[Text]\nHinweis=Passwort vergessen?\n",
         "[Text]\nHinweis=Passwort vergessen?\n"},
        {"byte order mark and last line without end", "\xEF\xBB\xBF[System]\nDBPasswort=x",
         "\xEF\xBB\xBF[System]\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(SettingsForBackup(c.In), c.Out);
    }
}

TEST(BackupSettings, WritesTheCopyOwnerOnlyAndRefusesAMissingFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("drovana.ini"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[System]\nDBPasswort=x\nDB=1\n");
    file.close();
    const QString target = dir.filePath(QStringLiteral("kopie.ini"));
    ASSERT_TRUE(WriteSettingsForBackup(source, target));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("[System]\nDB=1\n"));
    // Masks out the read bits of group and others; the result must be empty, so neither may read
    // the copy.
    EXPECT_EQ(copy.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    // The target still exists from the first call, so the failure must come from the missing
    // source and not from the state of the target.
    EXPECT_FALSE(WriteSettingsForBackup(dir.filePath(QStringLiteral("fehlt.ini")), target));
}
