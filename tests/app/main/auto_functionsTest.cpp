/*
 * Checks the rules behind the automatic FleetBoard download and the start-up checks of whitelist
 * and logbook. The first two tests work on plain values and fixed times, so they need no database.
 * The others run once per database engine on freshly created tables: they insert a few rows and
 * compare what the functions read back. The period from FleetboardLogbuchZeitraum is tested by
 * itself first and then feeds the logbook count.
 */
#include "auto_functions.h"

#include "table_fixture.h"
#include "tu_Logbuch.h"
#include "tu_hlib.h"

#include <QDate>
#include <QDateTime>

using namespace TestEngines;

namespace {

// Takes seconds as well, because the limits of the due window are tested to the second.
TDateTime Zeitpunkt(int jahr, int monat, int tag, int h, int m, int s)
{
    return QDateTimeToDateTime(QDateTime(QDate(jahr, monat, tag), QTime(h, m, s)));
}

} // namespace

TEST(Fleetboard, DueRulesOfBothModes)
{
    // The stored date is 1 December and the times tested are on 17 December, so only the time of
    // day may decide.
    const TDateTime sechs = Zeitpunkt(2026, 12, 1, 6, 0, 0);
    // Fifteen minutes from 23:50 end at 00:05 on the next day. 00:04:00 is therefore still due and
    // 00:05:01 no longer, although both are earlier in the day than the stored time.
    const TDateTime spaet = Zeitpunkt(2026, 11, 3, 23, 50, 0);
    const struct
    {
        const char *why;
        int modus;
        TDateTime modusZeit;
        TDateTime jetzt;
        bool faellig;
    } cases[] = {
        {"at the time itself", 1, sechs, Zeitpunkt(2026, 12, 17, 6, 0, 0), true},
        {"last second of the window", 1, sechs, Zeitpunkt(2026, 12, 17, 6, 15, 0), true},
        {"one second after the window", 1, sechs, Zeitpunkt(2026, 12, 17, 6, 15, 1), false},
        {"one second before", 1, sechs, Zeitpunkt(2026, 12, 17, 5, 59, 59), false},
        {"window over midnight", 1, spaet, Zeitpunkt(2026, 12, 18, 0, 4, 0), true},
        {"after the window over midnight", 1, spaet, Zeitpunkt(2026, 12, 18, 0, 5, 1), false},
        {"interval mode is always due", 2, sechs, Zeitpunkt(2026, 12, 17, 13, 0, 0), true},
        {"mode 0 never", 0, sechs, Zeitpunkt(2026, 12, 17, 6, 0, 0), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FleetboardZeileFaellig(c.modus, c.modusZeit, c.jetzt), c.faellig);
    }

    // 06:10 lies within the window from 06:00 to 06:15, so the row is due. The new interval is in
    // milliseconds: 24 * 60 * 60 * 1000 = 86400000.
    TFleetboardZeile zeit;
    zeit.Modus = 1;
    zeit.ModusZeit = sechs;
    const TFleetboardDurchlauf d1 =
        BewerteFleetboardZeilen(1, {zeit}, Zeitpunkt(2026, 12, 17, 6, 10, 0));
    EXPECT_EQ(d1.Faellig.size(), 1u);
    EXPECT_EQ(d1.NeuesZeitIntervall, 86400000) << "one download a day after the first";
    TFleetboardZeile a{}, b{};
    a.Modus = b.Modus = 2;
    // The rows hold seconds and the result milliseconds, so 900 becomes 900000. In mode 2 both
    // rows are due at whatever time the test runs.
    a.ModusAutoSek = 600;
    b.ModusAutoSek = 900;
    const TFleetboardDurchlauf d2 = BewerteFleetboardZeilen(2, {a, b}, Now());
    EXPECT_EQ(d2.Faellig.size(), 2u);
    EXPECT_EQ(d2.NeuesAutoIntervall, 900000) << "the last due row's interval";
}

// The period starts at midnight of the day before, except on a Monday, when it goes back three
// days: 14 December gives Friday the 11th. Sunday the 13th has no such exception and gives
// Saturday the 12th, even one second after midnight.
TEST(Fleetboard, LogbookPeriodStartsOnFridayOnAMonday)
{
    // 14 December 2026 is a Monday.
    const struct
    {
        TDateTime jetzt;
        TDateTime von;
    } cases[] = {
        {Zeitpunkt(2026, 12, 14, 8, 30, 0), Zeitpunkt(2026, 12, 11, 0, 0, 0)},
        {Zeitpunkt(2026, 12, 15, 8, 30, 0), Zeitpunkt(2026, 12, 14, 0, 0, 0)},
        {Zeitpunkt(2026, 12, 13, 0, 0, 1), Zeitpunkt(2026, 12, 12, 0, 0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(DateTimeToQDateTime(c.jetzt).toString(Qt::ISODate).toStdString());
        TDateTime von = 0, bis = 0;
        FleetboardLogbuchZeitraum(c.jetzt, von, bis);
        // The start is a calculated fraction of days, so it gets a tolerance of 1e-9 days, less
        // than a tenth of a millisecond. The end is the given time unchanged and must match
        // exactly.
        EXPECT_NEAR(von, c.von, 1e-9);
        EXPECT_EQ(bis, c.jetzt);
    }
}

// ---------------------------------------------------------------------------------------------

class AutoFunctionsEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("MANDANT"), QStringLiteral("MANDANTFLEETBOARD"),
                 QStringLiteral("BENUTZERMANDREF"), QStringLiteral("WHITELISTAUTOIMPORT")});
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, AutoFunctionsEngine, AllEngines, PrintEngine);

TEST_P(AutoFunctionsEngine, FleetboardRowsAndLogbookOfTheUsersTenants)
{
    // The IDs 10, 20 and 30 differ from the tenant numbers 1, 2 and 3, so a mix-up of the two
    // would show. BENUTZERMANDREF refers to the ID, while the list returned holds the numbers.
    ASSERT_TRUE(
        Exec(QStringLiteral("INSERT INTO MANDANT (ID, Mandant, Name) VALUES (10, 1, 'A')")));
    ASSERT_TRUE(
        Exec(QStringLiteral("INSERT INTO MANDANT (ID, Mandant, Name) VALUES (20, 2, 'B')")));
    ASSERT_TRUE(
        Exec(QStringLiteral("INSERT INTO MANDANT (ID, Mandant, Name) VALUES (30, 3, 'C')")));
    // Tenant 2 is entered before tenant 1, yet the list is expected as "1, 2".
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BENUTZERMANDREF VALUES (7, 20)")));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BENUTZERMANDREF VALUES (7, 10)")));
    EXPECT_EQ(FleetboardMandantenliste(&m_connection, 7, 3), QStringLiteral("1, 2"));
    EXPECT_EQ(FleetboardMandantenliste(&m_connection, 8, 3), QStringLiteral("3"))
        << "a user without tenant rows: the current tenant";

    // Only Zeta and Alpha pass for mode 2 and tenants 1 and 2. Each other row fails on one point:
    // Fremd on its tenant, Inaktiv on Aktiv = 0, Zeit on its mode.
    const struct
    {
        int id, mandant, aktiv, modus;
        const char *flotte;
    } zeilen[] = {{1, 1, 1, 2, "Zeta"},
                  {2, 2, 1, 2, "Alpha"},
                  {3, 3, 1, 2, "Fremd"},
                  {4, 1, 0, 2, "Inaktiv"},
                  {5, 2, 1, 1, "Zeit"}};
    for (const auto &z : zeilen) {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO MANDANTFLEETBOARD (ID, Mandant, Flottenname, Aktiv, "
                                "Modus, ModusAutoSek, Benutzer) VALUES (:I, :M, :F, :A, :Mo, 600, "
                                "'ADMIN')"));
        q.ParamByName(QStringLiteral("I")).SetAsInteger(z.id);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(z.mandant);
        q.ParamByName(QStringLiteral("F")).SetAsString(QString::fromLatin1(z.flotte));
        q.ParamByName(QStringLiteral("A")).SetAsInteger(z.aktiv);
        q.ParamByName(QStringLiteral("Mo")).SetAsInteger(z.modus);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    const auto rows = readFleetboardLines(&m_connection, 2, QStringLiteral("1, 2"));
    ASSERT_EQ(rows.size(), 2u);
    // Alpha has the higher ID but comes first, so the rows are ordered by fleet name.
    EXPECT_EQ(rows[0].Flottenname, QStringLiteral("Alpha"));
    EXPECT_EQ(rows[1].Flottenname, QStringLiteral("Zeta"));
    EXPECT_TRUE(readFleetboardLines(&m_connection, 2, QStringLiteral("1) or (1=1")).empty())
        << "a tenant list that is not numbers reads nothing";

    // Taken before the log entry is written. The count after it therefore uses a new Now() as its
    // end, as the entry may be later than bis.
    TDateTime von = 0, bis = 0;
    FleetboardLogbuchZeitraum(Now(), von, bis);
    EXPECT_EQ(FleetboardLogbuchAnzahl(&m_connection, QStringLiteral("ADMIN"),
                                      QStringLiteral("1, 2"), von, bis),
              0);
    tuLogbuch log(&m_connection);
    log.Mandant = 2;
    log.Benutzer = QStringLiteral("ADMIN");
    log.Bereich = QStringLiteral("FLEETBOARD");
    log.Meldung = QStringLiteral("Download");
    ASSERT_TRUE(log.InsertMeldung());
    // One entry for tenant 2 counts twice, because that tenant has two active rows, Alpha and
    // Zeit. The mode doesn't matter here, unlike in readFleetboardLines.
    EXPECT_EQ(FleetboardLogbuchAnzahl(&m_connection, QStringLiteral("ADMIN"),
                                      QStringLiteral("1, 2"), von, Now()),
              2)
        << "the row counts once per active FleetBoard row of its tenant";
    EXPECT_EQ(FleetboardLogbuchAnzahl(&m_connection, QStringLiteral("OTTO"), QStringLiteral("1, 2"),
                                      von, Now()),
              0);
}

TEST_P(AutoFunctionsEngine, StartupChecksOfWhitelistAndLogbook)
{
    // Nothing is asked of the database unless the circumstances allow it.
    EXPECT_FALSE(CheckWhitelistBereich(&m_connection, false, true, 2, 9000));
    // Up to here the table was empty, so even a call that meets every condition had no area to
    // return.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO WHITELISTAUTOIMPORT (ID, Mandant, Bereich) "
                                    "VALUES (1, 0, 1)")));
    // The first case meets all conditions, with 5000 as the lowest level that passes. Each of the
    // others breaks exactly one of them, so a failure points to a single condition.
    const struct
    {
        const char *why;
        bool sv, dialog;
        int methode, stufe;
        std::optional<int> bereich;
    } cases[] = {
        {"main user, whitelist method", false, true, 2, 5000, 1},
        {"plain user", false, true, 2, 4999, std::nullopt},
        {"other method", false, true, 1, 9000, std::nullopt},
        {"unattended", false, false, 2, 9000, std::nullopt},
        {"structure administration", true, true, 2, 9000, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CheckWhitelistBereich(&m_connection, c.sv, c.dialog, c.methode, c.stufe),
                  c.bereich);
    }
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO WHITELISTAUTOIMPORT (ID, Mandant, Bereich) "
                                    "VALUES (2, 0, 0)")));
    // With areas 1 and 0 both present, 0 is returned. That is a result and not the same as an
    // empty optional, so callers must test for a value and not for zero.
    EXPECT_EQ(CheckWhitelistBereich(&m_connection, false, true, 2, 5000), 0) << "cards come first";

    // Both conditions must hold: a level of at least 9000 and the flag. Each of the two calls
    // below misses one.
    EXPECT_TRUE(CheckLogbuchContainerNoetig(9000, true));
    EXPECT_FALSE(CheckLogbuchContainerNoetig(8999, true));
    EXPECT_FALSE(CheckLogbuchContainerNoetig(9000, false));
}
