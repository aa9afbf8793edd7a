/*
 * Checks that a settings file holding the password key ends up readable and writable by its owner
 * only, while a file without a key keeps its access bits. Each case prepares a file in its own
 * temporary directory, calls either SchluesseldateiSichern or Schuetze, and then inspects bits and
 * content.
 */
#include "tu_Passwortschutz.h"
#include "db_params.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

/** The access bits of a file as the system keeps them (-1 when it cannot be read). */
int Rechte(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // The mask drops the file type: a mode of 0100644 becomes 0644, which can be compared with the
    // table directly.
    return int(info.st_mode & 07777);
}

} // namespace

TEST(Passwortschutz, SettingsFileWithTheKeyIsPrivate)
{
    const struct
    {
        const char *why;
        int vorher;         // access bits of an existing file, -1: no file
        bool mitSchluessel; // the existing file holds a key already
        bool nurSichern;    // only the check at start, no password protected
    } cases[] = {
        {"new settings file", -1, false, false},
        {"readable settings file of other settings", 0644, false, false},
        {"older file with its key readable by all, at start", 0644, true, true},
        {"older file with its key readable by the group, on use", 0640, true, false},
        {"file without a key stays as it is", 0644, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
        // File name and key outlast a single case, so both are set anew before anything is read or
        // written.
        SetIniFileName(ini);
        Passwortschutz::SetSchluessel(QByteArray());
        if (c.vorher >= 0) {
            {
                // The inner block ends before chmod because QSettings writes its changes at the
                // latest when destroyed; the file must exist by then.
                QSettings settings(ini, QSettings::IniFormat);
                settings.setValue(QStringLiteral("System/DB"), 1);
                if (c.mitSchluessel)
                    settings.setValue(QStringLiteral("Crypt/PasswortSchluessel"),
                                      QString(64, QLatin1Char('a')));
            }
            ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), mode_t(c.vorher)), 0);
        }
        QString gespeichert;
        if (c.nurSichern)
            EXPECT_TRUE(Passwortschutz::SchluesseldateiSichern());
        else
            ASSERT_TRUE(Passwortschutz::Schuetze(QStringLiteral("geheim"), gespeichert));
        // A key is expected if the file had one or if Schuetze had to create one. Only the last
        // case has neither, so its bits stay 0644 and the key's length is 0.
        const bool schluessel = c.mitSchluessel || !c.nurSichern;
        EXPECT_EQ(Rechte(ini), schluessel ? 0600 : c.vorher);
        const QSettings settings(ini, QSettings::IniFormat);
        EXPECT_EQ(settings.value(QStringLiteral("Crypt/PasswortSchluessel")).toString().size(),
                  schluessel ? 64 : 0);
        if (c.vorher >= 0) {
            EXPECT_EQ(settings.value(QStringLiteral("System/DB")).toInt(), 1)
                << "the other settings stay";
        }
        if (!c.nurSichern) {
            QString klartext;
            ASSERT_TRUE(Passwortschutz::openProtected(gespeichert, klartext));
            EXPECT_EQ(klartext, QStringLiteral("geheim"));
        }
        // A later write of other settings keeps the file private.
        if (schluessel) {
            {
                QSettings again(ini, QSettings::IniFormat);
                again.setValue(QStringLiteral("System/DBPfad"), dir.path());
            }
            EXPECT_EQ(Rechte(ini), 0600);
        }
    }
    // The last directory is gone by now, so the name must not stay set for later tests.
    SetIniFileName(QString());
}
