/*
 * Checks the decisions the main program takes while starting: whether a maintenance marker bars
 * the way, whether the login counts, whether the splash shows, which language applies and how the
 * tenant menu breaks into columns. Most tests are tables of cases run in a loop, each row traced
 * by its reason or input. Notices, the login dialog, the settings file name and the default locale
 * are set through hooks or settings that outlast a test, so the tests that change them put them
 * back before they end. The last part runs on a database fixture with a logbook table and also
 * uses a child process killed in the middle of an operation.
 */
#include "up_DROVANAMain.h"

#include "StoppedChild.h"
#include "db_params.h"
#include "maintenance_marker.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "uplang.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

/** A database folder with a maintenance marker holding the given bytes. */
class MarkerFolder
{
public:
    // With mitMarker false the folder stays empty, which keeps "no marker" apart from "marker
    // without content". The local QFile closes at the end of its block, so the bytes are on disk
    // before a check reads them.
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
    // The folder is deleted together with this object, so a MarkerFolder has to live as long as
    // checks use its Einstellungen.
    QTemporaryDir m_dir;
};

} // namespace

TEST(upDROVANA_CheckKeineWartungAktiv, RefusesWhileAMaintenanceIsMarked)
{
    SetUnattendedMode(true);
    const struct
    {
        const char *why;
        // A byte array because one row begins with a zero byte: 5 raw bytes and the 7 letters of
        // "garbage" make the 12 passed as its length, where a plain literal would end at once.
        QByteArray marker;
        bool vorhanden;
        // 0 asks for the login, 1 for the import. The purpose decides for TerminalRecall: the same
        // marker lets the login through and stops the import.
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
        // A new folder for each row, so no marker of an earlier row can influence the next.
        const MarkerFolder folder(c.marker, c.vorhanden);
        EXPECT_EQ(upDROVANA_CheckKeineWartungAktiv(c.zweck, folder.Einstellungen, false), c.frei);
    }
}

TEST(upDROVANA_CheckKeineWartungAktiv, ShowsTheNoticeOfTheWordFound)
{
    SetUnattendedMode(false);
    QStringList gezeigt;
    QList<int> sekunden;
    // The hook stands in for the notice window and holds references to the two local lists, so it
    // has to be removed before they go out of scope.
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
    // Reset ahead of the ASSERT below, which would otherwise leave the test early with the hook
    // still pointing at dead locals.
    SetWartungHinweisAnzeige({});
    SetUnattendedMode(true);

    // Four checks but three notices, since the last one ran without dialog mode. The ASSERT guards
    // the at() calls that follow.
    ASSERT_EQ(gezeigt.size(), 3);
    EXPECT_EQ(
        gezeigt.at(0),
        QStringLiteral("ACHTUNG: Datenrücksicherung DROVANA aktiv. Keine Anmeldung möglich !"));
    // 0 seconds goes with a text that announces no closing time; the 60 and 30 further down appear
    // in their texts as well.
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
    // The rows sit on both sides of the jumps: 60 entries give 60 / 2 = 30 lines, 61 give 61 / 3 =
    // 20, 150 give 150 / 4 = 37 with the remainder dropped, and 151 give 151 / 5 = 30.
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
        // The replacement dialog ignores its arguments and returns the row's result, so only the
        // judgement of RunLogin is tested.
        SetLoginDialog([&](tuBenutzer &, tuMandant &, const TRecSystemEinstellungen &, bool,
                           std::uint8_t) { return c.ergebnis; });
        QStringList spur;
        // Set to true in each round, so the check below shows that RunLogin clears the flag after
        // a failed login too.
        bool erste = true;
        EXPECT_EQ(RunLogin(
                      TRecSystemEinstellungen(), benutzer, mandant,
                      [&](const QString &t) { spur << t; }, 0, erste),
                  c.ok);
        EXPECT_FALSE(erste);
        EXPECT_EQ(spur, QStringList{QStringLiteral("Loginresult = %1").arg(c.ergebnis)});
    }
    // With no dialog installed the login must fail, not pass. The call below also hands over an
    // empty trace function.
    SetLoginDialog({});
    bool erste = true;
    EXPECT_FALSE(RunLogin(TRecSystemEinstellungen(), benutzer, mandant, {}, 0, erste));
}

TEST(GetShowIntro, OnlyTheValueOneOrAMissingFileShowsTheSplash)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    SetIniFileName(ini);
    // Has to run before the loop, which creates the file.
    EXPECT_TRUE(GetShowIntro()); // no settings file
    // A missing key and a value that is no number ("ja") show the splash as well; the numbers 0
    // and 2 suppress it. The second row also proves that section and key are found in any case: if
    // they were not, the result would be true as for a missing key.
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
        // Closing writes out the buffer; GetShowIntro opens the file by its name and would
        // otherwise find it empty.
        f.close();
        EXPECT_EQ(GetShowIntro(), c.zeigen);
    }
    // The temporary folder disappears with this test, so the name must not stay set for later
    // ones.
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
    // A default-constructed QLocale takes on the current default, which is kept here to be
    // restored at the end.
    const QLocale previous;
    SetLanguage();
    EXPECT_EQ(QLocale().name(), QStringLiteral("de_DE"));
    // 2 March 2026 is a Monday, 8 March a Sunday (CLDR's German short names).
    EXPECT_EQ(ShortDayName(EncodeDateTime(2026, 3, 2)), QStringLiteral("Mo."));
    EXPECT_EQ(ShortDayName(EncodeDateTime(2026, 3, 8)), QStringLiteral("So."));
    // These texts are looked up in Qt's own contexts, so they turn German only when a translation
    // is installed; the locale alone would leave "Print" and "Cancel".
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    // Both halves have to go back: the default locale and the installed Qt translation.
    QLocale::setDefault(previous);
    EXPECT_TRUE(InstallQtTranslation(previous));
    SetIniFileName(QString());
}

// The language code is a country's number: its language and country give the locale.
TEST(LanguageLocale, CountryCodesGiveTheirLanguage)
{
    // An empty code, a number without an entry (999) and text that is no number fall back to
    // German.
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

namespace {

/** This machine's name as the system gives it. */
QString Rechnername()
{
    // Zeroed and passed one byte short, so the name stays terminated even if the system cuts it
    // off without a closing zero.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

/** The value of `key` in a marker's second line. */
QByteArray Feld(const QByteArray &zeile, const QByteArray &key)
{
    // The line consists of key=value parts separated by semicolons. Comparing with the '='
    // included keeps a key from matching a longer one: "pid" in "host=a;pid=7" gives "7".
    for (const QByteArray &teil : zeile.split(';'))
        if (teil.startsWith(key + '='))
            return teil.mid(key.size() + 1);
    // A missing key and an empty value look the same to the caller.
    return QByteArray();
}

/** The line with `key` set to `wert`. */
QByteArray MitFeld(const QByteArray &zeile, const QByteArray &key, const QByteArray &wert)
{
    // Replaces the value of a key that is present and keeps the order of the parts; a line without
    // the key comes back unchanged, as nothing is appended.
    QList<QByteArray> teile = zeile.split(';');
    for (QByteArray &teil : teile)
        if (teil.startsWith(key + '='))
            teil = key + '=' + wert;
    return teile.join(';');
}

// Fixture for markers that name the process behind them. Notices collect in Gezeigt until a test
// clears it, while Spur holds the trace of the latest Pruefe only. The LOGBUCH table receives the
// notes about removed markers.
class Wartungsmarker : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("LOGBUCH")});
        // If the base class has stopped the test, the hooks are not installed; TearDown resets
        // them in either case.
        if (Stopped())
            return;
        Einstellungen.DBPfad = m_dir.path();
        // Must lie in the folder given as DBPfad, because the marker's name is derived from this
        // path while the check searches by the settings.
        Datenbank = m_dir.filePath(QStringLiteral("drovana.abs"));
        Marker = GetDBWartungLogName(Datenbank);
        SetUnattendedMode(false);
        SetWartungHinweisAnzeige([this](const QString &text, int) { Gezeigt << text; });
    }
    void TearDown() override
    {
        // The hook captures this fixture and must not outlive it.
        SetWartungHinweisAnzeige({});
        SetUnattendedMode(true);
        TTabellenTest::TearDown();
    }

    bool Pruefe(int zweck)
    {
        Spur.clear();
        return upDROVANA_CheckKeineWartungAktiv(zweck, Einstellungen, true,
                                                [this](const QString &t) { Spur << t; });
    }

    void SchreibeMarker(const QByteArray &inhalt)
    {
        QFile f(Marker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }

    int Logbuchzeilen(const QString &teil)
    {
        // Matches the text anywhere in the message. Rows of earlier loop rounds stay in the table,
        // so the text searched for has to tell the rounds apart.
        return Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung LIKE :M"),
                      {QLatin1Char('%') + teil + QLatin1Char('%')});
    }

    TRecSystemEinstellungen Einstellungen;
    QString Datenbank, Marker;
    QStringList Gezeigt, Spur;
};

INSTANTIATE_TEST_SUITE_P(Engines, Wartungsmarker, ::testing::Values(TestEngines::TEngine::SQLite),
                         TestEngines::PrintEngine);

} // namespace

// An operation killed with its marker written: while its process runs the start is refused
// with the operation, machine and since when; once it is killed the next start removes the
// marker, says so in the trace and the logbook, and goes on.
TEST_P(Wartungsmarker, AKilledOperationsMarkerIsRemovedByTheNextStart)
{
    const struct
    {
        const char *wort;
        // Belongs to the row because TerminalRecall does not bar the login; checked for that
        // purpose it would never be refused.
        int zweck;
        const char *hinweis;
    } cases[] = {
        {"Backup", WartungZweckLogin, "Datensicherung DROVANA aktiv."},
        {"Restore", WartungZweckLogin, "Datenrücksicherung DROVANA aktiv."},
        {"DBReorg", WartungZweckLogin, "Datenbankreorganisation DROVANA aktiv."},
        {"DBUpdate", WartungZweckLogin, "Datenbankaktualisierung DROVANA aktiv."},
        {"TerminalRecall", WartungZweckAutoImport, "Terminalabruf DROVANA_TA aktiv."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wort);
        Gezeigt.clear();
        QDateTime bevor;
        // Starts as true, so a check that never ran shows up as a failure below.
        bool frei = true;
        // The child runs the second argument up to the named step and stops there with its marker
        // written. The third argument runs in this process meanwhile, which is why it can fill
        // bevor and frei; afterwards the child is killed.
        const StoppedChild::Outcome kind = StoppedChild::RunUntilStep(
            "maintenance-marker-written",
            [&] { CreateDBWartungLog(Datenbank, QString::fromLatin1(c.wort)); },
            [&](pid_t) {
                bevor = QDateTime::currentDateTime();
                frei = Pruefe(c.zweck);
            });
        ASSERT_TRUE(kind.Stopped) << "the child did not stop after writing its marker";

        // Running: refused, the notice names the operation, this machine and since when.
        EXPECT_FALSE(frei);
        ASSERT_EQ(Gezeigt.size(), 1);
        const QString gezeigt = Gezeigt.at(0);
        EXPECT_TRUE(gezeigt.startsWith(QStringLiteral("ACHTUNG: ") + QString::fromUtf8(c.hinweis)))
            << gezeigt.toStdString();
        EXPECT_TRUE(gezeigt.contains(QStringLiteral("Vorgang: ") + QLatin1String(c.wort)));
        EXPECT_TRUE(gezeigt.contains(QStringLiteral("Rechner: ") + Rechnername()))
            << gezeigt.toStdString();
        // The time was taken after the marker was written, so the minute may have changed in
        // between: written at 10:59:59 and checked at 11:00:00, the notice says 10:59, which the
        // second comparison accepts.
        EXPECT_TRUE(
            gezeigt.contains(bevor.toString(QStringLiteral("dd.MM.yyyy HH:mm"))) ||
            gezeigt.contains(bevor.addSecs(-60).toString(QStringLiteral("dd.MM.yyyy HH:mm"))))
            << gezeigt.toStdString();
        {
            QFile f(Marker);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readLine(), QByteArray(c.wort) + '\n') << "the first line stays the word";
        }

        // Killed: the next start goes on, with the marker gone and named.
        Gezeigt.clear();
        EXPECT_TRUE(Pruefe(c.zweck));
        EXPECT_TRUE(Gezeigt.isEmpty()) << Gezeigt.join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(Marker));
        // The child's process number differs from row to row and so picks out this round's entry
        // in the trace and the logbook.
        const QString prozess = QStringLiteral("Prozess: %1").arg(kind.Pid);
        EXPECT_EQ(Spur.filter(prozess).size(), 1) << Spur.join('\n').toStdString();
        // The check is given no connection, so its note about the removed marker waits until this
        // call writes it to the logbook. The second call finds nothing left to write.
        WriteWartungsmarkerNotizen(&m_connection);
        EXPECT_EQ(Logbuchzeilen(prozess), 1);
        WriteWartungsmarkerNotizen(&m_connection);
        EXPECT_EQ(Logbuchzeilen(prozess), 1) << "written once";
    }
}

// Only a process of this machine that has ended makes a marker stale: one of another machine,
// of this very process, or an older marker that names none still refuses.
TEST_P(Wartungsmarker, OnlyAnEndedProcessOfThisMachineMakesAMarkerStale)
{
    // The origin line of the running test is the base for most rows, which change single fields of
    // it. The ASSERT makes sure that its parts can be read the way Feld and MitFeld split them.
    const QByteArray eigene = maintenanceMarkerOriginLine();
    ASSERT_EQ(Feld(eigene, "pid"), QByteArray::number(::getpid()));
    const struct
    {
        const char *why;
        // With start changed to 1 the process number is in use, but by a process that began at
        // another time, so the marker is stale. A different boot value means the same, as no
        // process survives a restart. 2147483646 fits a signed 32-bit number yet lies far above
        // the process numbers Linux assigns.
        QByteArray zweiteZeile;
        bool frei;
        // A foreign name shows that the notice takes the machine from the marker, not from the
        // system it runs on. nullptr skips this comparison.
        const char *rechner; // named in the notice when refused
    } cases[] = {
        {"this process, running", eigene, false, nullptr},
        {"another machine", MitFeld(MitFeld(eigene, "host", "lager-pc2"), "machine", "0123"), false,
         "lager-pc2"},
        {"another machine of the same name", MitFeld(eigene, "machine", "0123456789abcdef"), false,
         nullptr},
        {"older marker naming no origin", QByteArray(), false, nullptr},
        {"damaged second line", "host=;pid=x", false, nullptr},
        {"the number taken by a later process", MitFeld(eigene, "start", "1"), true, nullptr},
        {"written before the machine's last start",
         MitFeld(eigene, "boot", "00000000-0000-0000-0000-000000000000"), true, nullptr},
        {"a process number no process has", MitFeld(eigene, "pid", "2147483646"), true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Gezeigt.clear();
        // An empty second line is left out altogether, so the file holds just "Backup" and its
        // line end, as an older marker does.
        SchreibeMarker("Backup\n" + c.zweiteZeile + (c.zweiteZeile.isEmpty() ? "" : "\n"));
        EXPECT_EQ(Pruefe(WartungZweckLogin), c.frei);
        // A stale marker is deleted by the check itself; one that still refuses must stay in
        // place.
        EXPECT_EQ(QFile::exists(Marker), !c.frei);
        EXPECT_EQ(Gezeigt.size(), c.frei ? 0 : 1);
        if (c.rechner && !Gezeigt.isEmpty())
            EXPECT_TRUE(
                Gezeigt.at(0).contains(QStringLiteral("Rechner: ") + QLatin1String(c.rechner)))
                << Gezeigt.at(0).toStdString();
        QFile::remove(Marker);
    }
    WriteWartungsmarkerNotizen(&m_connection);
    // The three rows with a changed start, boot or pid each left a note, and the single call above
    // wrote them together.
    EXPECT_EQ(Logbuchzeilen(QStringLiteral("Vorgang: Backup")), 3) << "one row for each stale one";
}
