// The card-reader choice of the settings with the readers pcscd really lists.
#include "TestSupport.h"
#include "settings_file.h"
#include "settings_logic.h"
#include "un_CTApi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Uses the names a real reader query returns, then runs the same filter twice, before and after
// the settings file names the model.
TEST(KartenleserAuswahl, TheVirtualReaderIsDroppedUntilTheSettingListsIt)
{
    const auto config = TestSupport::ServerConfig("DROVANA_TEST_PCSC");
    DROVANA_REQUIRE_SERVER(config, "DROVANA_TEST_PCSC");
    const QString virtuell = config.value(QStringLiteral("reader"));

    TCTApi api;
    api.SetActive(true);
    ASSERT_TRUE(api.Active()) << api.GetFehlerText().toStdString();
    const QStringList leser = api.ReaderList();
    // The names are already copied into leser, so the card interface can be released before the
    // filter runs.
    api.SetActive(false);
    ASSERT_TRUE(leser.contains(virtuell)) << leser.join(QLatin1Char('|')).toStdString();

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    // The file does not exist yet, so KartenleserModelle has no entry to read in the first pass.
    SetIniFileName(ini);
    TKartenleserAuswahl a = filterCardReaders(leser, virtuell, KartenleserModelle());
    EXPECT_FALSE(a.Liste.contains(virtuell)) << "not a supported model";

    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Kartenleser]\nModelle=Virtual PCD\n");
    }
    // KartenleserModelle is called again so that the entry just written takes effect; the closed
    // block has flushed the file.
    a = filterCardReaders(leser, virtuell, KartenleserModelle());
    EXPECT_TRUE(a.Liste.contains(virtuell));
    EXPECT_EQ(a.Auswahl, virtuell);
    EXPECT_TRUE(a.Aktiv);
    // The settings file name is global and must not keep pointing into the temporary folder.
    SetIniFileName(QString());
}
