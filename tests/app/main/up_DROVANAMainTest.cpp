#include "up_DROVANAMain.h"

#include "db_params.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "uplang.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/** A database folder with a maintenance marker holding the given bytes. */
class MarkerFolder
{
public:
    explicit MarkerFolder(const QByteArray &inhalt, bool mitMarker = true)
    {
        Einstellungen.DBPfad = m_dir.path();
        if (mitMarker) {
            QFile f(m_dir.filePath(QStringLiteral("drovana.Backup")));
            f.open(QIODevice::WriteOnly);
            f.write(inhalt);
        }
    }
    TRecSystemEinstellungen Einstellungen;

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(upDROVANA_CheckKeineWartungAktiv, RefusesWhileAMaintenanceIsMarked)
{
    SetUnattendedMode(true);
    const struct
    {
        const char *why;
        QByteArray marker;
        bool vorhanden;
        int zweck;
        bool frei;
    } cases[] = {
        {"no marker", "", false, 0, true},
        {"blank first line", "   \r\nBackup\r\n", true, 0, true},
        {"empty marker", "", true, 0, true},
        {"backup", "Backup\r\n", true, 0, false},
        {"restore", "Restore", true, 0, false},
        {"reorganisation", "DBReorg\n", true, 0, false},
        {"compaction", "Compact\n", true, 0, false},
        {"update", "DBUpdate\n", true, 0, false},
        {"creation", "Create\n", true, 0, false},
        {"word inside a longer line", "17.12.2026 Restore by ADMIN\n", true, 0, false},
        {"terminal recall at the login", "TerminalRecall\n", true, 0, true},
        {"terminal recall at the import", "TerminalRecall\n", true, 1, false},
        {"backup at the import", "Backup\n", true, 1, false},
        // Words the older check let through: their operations still change the database.
        {"repair", "Repair\n", true, 0, false},
        {"archive update", "ArchivUpdate\n", true, 0, false},
        {"lower-case word is no known word, but still an operation", "restore\n", true, 0, false},
        {"binary marker", QByteArray("\x00\x01\xff\xfe\x80garbage", 12), true, 0, false},
        {"line longer than any word", QByteArray(100000, 'x'), true, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const MarkerFolder folder(c.marker, c.vorhanden);
        EXPECT_EQ(upDROVANA_CheckKeineWartungAktiv(c.zweck, folder.Einstellungen, false), c.frei);
    }
}

TEST(upDROVANA_CheckKeineWartungAktiv, ShowsTheNoticeOfTheWordFound)
{
    SetUnattendedMode(false);
    QStringList gezeigt;
    QList<int> sekunden;
    SetWartungHinweisAnzeige([&](const QString &text, int s) {
        gezeigt << text;
        sekunden << s;
    });
    const MarkerFolder restore("Restore\r\n");
    EXPECT_FALSE(upDROVANA_CheckKeineWartungAktiv(WartungZweckLogin, restore.Einstellungen, true));
    const MarkerFolder backup("Backup\r\n");
    EXPECT_FALSE(upDROVANA_CheckKeineWartungAktiv(WartungZweckLogin, backup.Einstellungen, true));
    const MarkerFolder recall("TerminalRecall");
    EXPECT_FALSE(
        upDROVANA_CheckKeineWartungAktiv(WartungZweckAutoImport, recall.Einstellungen, true));
    // Without dialog mode the notice goes to the trace only.
    EXPECT_FALSE(upDROVANA_CheckKeineWartungAktiv(WartungZweckLogin, restore.Einstellungen, false));
    SetWartungHinweisAnzeige({});
    SetUnattendedMode(true);

    ASSERT_EQ(gezeigt.size(), 3);
    EXPECT_EQ(
        gezeigt.at(0),
        QStringLiteral("ACHTUNG: Datenrücksicherung DROVANA aktiv. Keine Anmeldung möglich !"));
    EXPECT_EQ(sekunden.at(0), 0);
    EXPECT_EQ(gezeigt.at(1),
              QStringLiteral("ACHTUNG: Datensicherung DROVANA aktiv. Keine Anmeldung möglich !"
                             "\n\r\n\r(Dieses Fenster wird nach 60 Sekunden automatisch "
                             "geschlossen.)"));
    EXPECT_EQ(sekunden.at(1), 60);
    EXPECT_EQ(gezeigt.at(2),
              QStringLiteral("ACHTUNG: Terminalabruf DROVANA_TA aktiv. Automatischer Dateiimport "
                             "kann nicht durchgeführt werden !\n\r\n\r(Dieses Fenster wird nach 30 "
                             "Sekunden automatisch geschlossen.)"));
}

TEST(MenuZeilenProSpalte, ColumnsOfTheTenantMenu)
{
    const struct
    {
        int n;
        int zeilen;
    } cases[] = {{0, 10},   {19, 10},  {20, 10},  {60, 30},  {61, 20},  {99, 33},  {100, 10},
                 {101, 25}, {150, 37}, {151, 30}, {200, 40}, {201, 33}, {600, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(MenuZeilenProSpalte(c.n), c.zeilen);
    }
}

TEST(RunLogin, SucceedsOnResultsZeroAndOne)
{
    tuBenutzer benutzer;
    tuMandant mandant;
    const struct
    {
        int ergebnis;
        bool ok;
    } cases[] = {{0, true}, {1, true}, {-1, false}, {-2, false}, {-3, false}, {2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ergebnis);
        SetLoginDialog([&](tuBenutzer &, tuMandant &, const TRecSystemEinstellungen &, bool,
                           std::uint8_t) { return c.ergebnis; });
        QStringList spur;
        bool erste = true;
        EXPECT_EQ(RunLogin(
                      TRecSystemEinstellungen(), benutzer, mandant,
                      [&](const QString &t) { spur << t; }, 0, erste),
                  c.ok);
        EXPECT_FALSE(erste);
        EXPECT_EQ(spur, QStringList{QStringLiteral("Loginresult = %1").arg(c.ergebnis)});
    }
    SetLoginDialog({});
    bool erste = true;
    EXPECT_FALSE(RunLogin(TRecSystemEinstellungen(), benutzer, mandant, {}, 0, erste));
}

TEST(GetShowIntro, OnlyTheValueOneOrAMissingFileShowsTheSplash)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    SetIniFileName(ini);
    EXPECT_TRUE(GetShowIntro()); // no settings file
    const struct
    {
        const char *inhalt;
        bool zeigen;
    } cases[] = {
        {"[System]\nShowIntro=1\n", true},  {"[SYSTEM]\nshowintro=0\n", false},
        {"[System]\nShowIntro=2\n", false}, {"[System]\nDB=1\n", true},
        {"[System]\nShowIntro=ja\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inhalt);
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.inhalt);
        f.close();
        EXPECT_EQ(GetShowIntro(), c.zeigen);
    }
    SetIniFileName(QString());
}

// Without a language setting the program speaks German, whatever the machine's locale is (here
// "C"): weekday names, and Qt's own dialog texts through Qt's German translation.
TEST(SetLanguage, GermanWithoutALanguageSetting)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[System]\nDB=1\n");
    f.close();
    SetIniFileName(ini);
    const QLocale previous;
    SetLanguage();
    EXPECT_EQ(QLocale().name(), QStringLiteral("de_DE"));
    // 2 March 2026 is a Monday, 8 March a Sunday (CLDR's German short names).
    EXPECT_EQ(ShortDayName(EncodeDateTime(2026, 3, 2)), QStringLiteral("Mo."));
    EXPECT_EQ(ShortDayName(EncodeDateTime(2026, 3, 8)), QStringLiteral("So."));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QLocale::setDefault(previous);
    EXPECT_TRUE(InstallQtTranslation(previous));
    SetIniFileName(QString());
}

// The language code is a country's number: its language and country give the locale.
TEST(LanguageLocale, CountryCodesGiveTheirLanguage)
{
    const struct
    {
        const char *code;
        const char *name;
    } cases[] = {
        {"", "de_DE"},    {"276", "de_DE"}, {"826", "en_GB"}, {"250", "fr_FR"},
        {"380", "it_IT"}, {"616", "pl_PL"}, {"999", "de_DE"}, {"abc", "de_DE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LanguageLocale(QString::fromLatin1(c.code)).name(), QString::fromLatin1(c.name));
    }
}
