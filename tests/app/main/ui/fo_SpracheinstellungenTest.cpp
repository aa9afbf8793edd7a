/*
 * Tests the language settings window against a real ini file, a registry file and an embedded
 * database, all in a temporary directory made for each test. The window reads the stored formats
 * in fillLists(); taking over German removes the format keys from the ini file and records the
 * language in the registry. Closing with open changes leads to the same take-over through a
 * question, or to none. The results are read back from the files, not just from the controls.
 */
#include "fo_Spracheinstellungen.h"

#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

// Both file names are set for the whole program, so SetUp() redirects them before a window is
// built and TearDown() takes them back before the directory disappears.
class Spracheinstellungen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUnattendedMode(true);
        m_ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(m_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The stored numbers count from 1 and the lists from 0: DatumFormat=2 appears as index 1
        // and TrennerDatum=3 as index 2. ShowIntro is there to prove that unrelated keys survive.
        f.write("[System]\nLanguage=826\nCountry=826\nDatumFormat=2\nTrennerDatum=3\n"
                "TrennerZeit=1\nTrennerDatumZeit=1\nTrennerDezimal=2\nShowIntro=0\n");
        f.close();
        SetIniFileName(m_ini);
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        // Kind and file have to be known before the database is created, and the tables can be
        // made only once the connection is open.
        m_connection.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
        m_connection.SetDatabase(m_dir.filePath(QStringLiteral("drovana.sqlite")));
        ASSERT_TRUE(m_connection.CreateDatabase());
        ASSERT_TRUE(m_connection.Connect());
        for (const char *t : {"SATZZAEHLER", "EINSTELLUNGEN"}) {
            THvbQuery q;
            q.SetConnection(&m_connection);
            q.SetSQL(findTable(QString::fromLatin1(t))->CreateSQL);
            ASSERT_TRUE(q.ExecSQL());
        }
    }
    void TearDown() override
    {
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }

    // Returns an invalid QVariant when the key is missing, which is how the tests tell a deleted
    // key from one with a value.
    QVariant Ini(const char *key) const
    {
        return QSettings(m_ini, QSettings::IniFormat)
            .value(QStringLiteral("System/") + QString::fromLatin1(key));
    }

    // Declared first and so destroyed last: the connection is gone before the directory with its
    // database file is removed.
    QTemporaryDir m_dir;
    QString m_ini;
    THvbConnection m_connection;
};

} // namespace

TEST_F(Spracheinstellungen, ChoosingGermanDeletesTheFormatKeysAndWrites276)
{
    TfoSpracheinstellungen w(WindowSession{}, &m_connection);
    w.fillLists();
    // Without a language list only German is offered.
    ASSERT_EQ(control<QComboBox>(&w, QStringLiteral("cbSprache"))->count(), 1);
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbDatumFormat"))->currentIndex(), 1)
        << "the stored format is shown";
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbTrennerDatum"))->currentIndex(), 2);
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbUebernehmen"))->isEnabled());

    // German is the only entry, and a combo box reports no change when its current index is set
    // again. The detour over -1 makes the return to 0 a real choice.
    control<QComboBox>(&w, QStringLiteral("cbSprache"))->setCurrentIndex(-1);
    control<QComboBox>(&w, QStringLiteral("cbSprache"))->setCurrentIndex(0);
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbUebernehmen"))->isEnabled());
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("cbDatumFormat"))->currentIndex(), 0)
        << "German's formats";
    control<QPushButton>(&w, QStringLiteral("bbUebernehmen"))->click();

    for (const char *key : {"Language", "Country", "DatumFormat", "TrennerDatum", "TrennerZeit",
                            "TrennerDatumZeit", "TrennerDezimal"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Ini(key).isValid());
    }
    EXPECT_EQ(Ini("LanguageUpdate").toString(), QStringLiteral("1"));
    EXPECT_EQ(Ini("ShowIntro").toString(), QStringLiteral("0")) << "other keys stay";
    TRegistryIni r;
    ASSERT_TRUE(r.OpenKey(RegistryKeyDrovana(), false));
    QString sprache;
    ASSERT_TRUE(r.ReadString(QStringLiteral("Language"), sprache));
    // The language now stands in the registry as 276, while the ini key that held 826 has been
    // deleted.
    EXPECT_EQ(sprache, QStringLiteral("276"));
    EXPECT_TRUE(tuEinstellungen(&m_connection).IstTexteSprachenUpdateNoetig());
    EXPECT_EQ(w.result(), 1);
}

TEST_F(Spracheinstellungen, ClosingWithChangesAsks089)
{
    // The order matters: all cases share one SetUp(), and "yes" deletes TrennerDezimal. A case
    // after it would find the key missing whatever its own answer did.
    const struct
    {
        const char *why;
        int antwort;
        bool bleibtOffen;
        bool geschrieben;
    } cases[] = {
        {"cancel keeps the window", mrCancel, true, false},
        {"no closes without writing", mrNo, false, false},
        {"yes takes over", mrYes, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Created before close(), since the question is asked and answered inside that call.
        TestKit::MessageAnswers fragen(c.antwort);
        TfoSpracheinstellungen w(WindowSession{}, &m_connection);
        w.fillLists();
        // The window has to be visible first, or isVisible() could not show whether close() was
        // refused.
        w.show();
        control<QComboBox>(&w, QStringLiteral("cbTrennerDezimal"))->setCurrentIndex(0);
        ASSERT_TRUE(control<QPushButton>(&w, QStringLiteral("bbUebernehmen"))->isEnabled());
        w.close();
        EXPECT_EQ(fragen.texts(), QStringList({QStringLiteral("(089) Änderungen übernehmen?")}));
        EXPECT_EQ(w.isVisible(), c.bleibtOffen);
        // The expectation is reversed: with "yes" geschrieben is true and the key must be gone,
        // while "cancel" and "no" leave the value from SetUp().
        EXPECT_EQ(Ini("TrennerDezimal").isValid(), !c.geschrieben)
            << "German takes over by deleting the keys";
        SetUnattendedMode(true);
        // After "cancel" the window is still open. hide() sends no close event, so the question
        // does not come up a second time.
        w.hide();
    }
}
