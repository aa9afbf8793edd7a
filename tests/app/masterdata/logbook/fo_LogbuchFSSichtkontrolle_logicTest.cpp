/*
 * Checks how the logbook of visual licence checks is read, filtered, accepted and offered at
 * start-up, on each engine. SetUp stores two cards and five checks whose remarks a to d serve as
 * short names, so an expected list such as "a,b" gives both selection and order. Most tests build
 * a SichtkontrolleAuswahl with Benutzer, change a field or two and compare what readLicenceChecks
 * returns. The tests for the recorded moment and the start-up period add rows of their own through
 * Pruefung.
 */
#include "fo_LogbuchFSSichtkontrolle_logic.h"

#include "HvbMain.h"
#include "table_fixture.h"
#include "tu_hlib.h"

#include <QDate>
#include <QDateTime>

using namespace TestEngines;

namespace {

class SichtkontrolleEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("EDITFSSICHTKONTROLLE")});
        if (Stopped())
            return;
        // Card 1 belongs to tenant 1 and card 2 to tenant 2. Sorted by driver, Adam comes before
        // Meier although his card has the higher ID.
        for (const char *karte : {"(1, 1, 1, 13, 'DF1', 'DF1', 'Meier', 'Eva')",
                                  "(2, 2, 1, 13, 'DF2', 'DF2', 'Adam', 'Udo')"})
            Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname) values ") +
                 QString::fromLatin1(karte));
        // The checks follow one another by a day, so the order by date is a, b, c, d. The second
        // has KZ_Akzeptiert 9 and is accepted, the others are open.
        const double t = EncodeDateTime(2024, 5, 2, 8);
        Pruefung(1, 1, 1, "otto", 0, t, "a");
        Pruefung(2, 1, 1, "OTTO", 9, t + 1, "b");
        Pruefung(3, 2, 2, "OTTO", 0, t + 2, "c");
        Pruefung(4, 1, 1, "ADMIN", 0, t + 3, "d");
        // No card has the ID 99, so this check must stay out of the lists.
        Pruefung(5, 99, 1, "OTTO", 0, t + 4, "ohne Karte");
    }

    // Inserts one check. A negative erfasst, the default, takes over datum as the moment of
    // recording; 0 is kept as it is and means that no moment was recorded.
    void Pruefung(int id, int karte, int mandant, const char *benutzer, int kz, double datum,
                  const char *bemerkung, double erfasst = -1)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "insert into EDITFSSICHTKONTROLLE (ID, ID_Karte, Mandant, RFID, Datum, Bemerkung, "
            "KZ_Akzeptiert, Ident_Station, ErfBenutzer, ErfDatum, UpdDatum, UpdBenutzer) values "
            "(:I, :K, :M, 'A1B2', :D, :T, :Z, 'Tor 3', :B, :D2, :D3, '')"));
        q.ParamByName(QStringLiteral("I")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(karte);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(datum);
        q.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(bemerkung));
        q.ParamByName(QStringLiteral("Z")).SetAsInteger(kz);
        q.ParamByName(QStringLiteral("B")).SetAsString(QString::fromLatin1(benutzer));
        q.ParamByName(QStringLiteral("D2")).SetAsDateTime(erfasst < 0 ? datum : erfasst);
        // The columns for the last change start out empty, so the test of accepting can tell the
        // rows it changed from the one accepted before.
        q.ParamByName(QStringLiteral("D3")).SetAsDateTime(0);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Returns the remarks of the selected checks in their order, joined by commas. If reading
    // fails, the error text goes into the test's message and the list is empty.
    QString Liste(const SichtkontrolleAuswahl &a)
    {
        QString fehler;
        const auto zeilen = readLicenceChecks(&m_connection, a, &fehler);
        EXPECT_TRUE(zeilen.has_value()) << fehler.toStdString();
        QStringList l;
        for (const SichtkontrolleZeile &z : zeilen.value_or(std::vector<SichtkontrolleZeile>()))
            l << z.Bemerkung;
        return l.join(QLatin1Char(','));
    }
};

// A selection for a user of tenant 1 with everything else at its defaults, which means open and
// accepted checks, no tenant or user picked, sorted by date. Level 9000 sees the checks of all
// tenants, level 100 only the user's own in the current tenant.
SichtkontrolleAuswahl Benutzer(const char *login, int stufe)
{
    SichtkontrolleAuswahl a;
    a.Login = QString::fromLatin1(login);
    a.Benutzerstufe = stufe;
    a.AktuellerMandant = 1;
    return a;
}

INSTANTIATE_TEST_SUITE_P(Engines, SichtkontrolleEngine, AllEngines, PrintEngine);

} // namespace

TEST_P(SichtkontrolleEngine, ListsChecksWithACardByScopeTenantAndUser)
{
    // Takes the selection by value, changes the copy and returns it, so that a case can be written
    // as one expression in the table.
    const auto mit = [](SichtkontrolleAuswahl a,
                        const std::function<void(SichtkontrolleAuswahl &)> &f) {
        f(a);
        return a;
    };
    // Otto's list holds "otto" and "OTTO" but not c, which is his too but belongs to tenant 2.
    // Sorting by driver puts c of Adam first; a, b and d all belong to Meier and keep the order of
    // their dates.
    const struct
    {
        const char *why;
        SichtkontrolleAuswahl auswahl;
        const char *liste;
    } cases[] = {
        {"administrator: every check with a card row", Benutzer("ADMIN", 9000), "a,b,c,d"},
        {"non-administrator: own checks of the own tenant, login in any case",
         Benutzer("Otto", 100), "a,b"},
        {"only accepted ones",
         mit(Benutzer("ADMIN", 9000), [](SichtkontrolleAuswahl &a) { a.Umfang = 1; }), "b"},
        {"only open ones, tenant 2",
         mit(Benutzer("ADMIN", 9000),
             [](SichtkontrolleAuswahl &a) {
                 // 0 asks for the open checks and 1 for the accepted ones. Mandant narrows the
                 // list to a tenant, while AktuellerMandant stays 1.
                 a.Umfang = 0;
                 a.Mandant = 2;
             }),
         "c"},
        {"ticked users",
         mit(Benutzer("ADMIN", 9000),
             [](SichtkontrolleAuswahl &a) { a.Benutzer = QStringList{QStringLiteral("admin")}; }),
         "d"},
        {"sorted by driver",
         mit(Benutzer("ADMIN", 9000), [](SichtkontrolleAuswahl &a) { a.Sortierung = 3; }),
         "c,a,b,d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Liste(c.auswahl), QString::fromLatin1(c.liste));
    }
    const auto zeilen = readLicenceChecks(&m_connection, Benutzer("ADMIN", 9000));
    ASSERT_TRUE(zeilen && !zeilen->empty());
    // The driver's name is put together from the card's surname and first name.
    EXPECT_EQ(zeilen->front().Fahrer, QStringLiteral("Meier, Eva"));
}

// The inspection writes the day of a check into Datum and its moment into ErfDatum.
TEST_P(SichtkontrolleEngine, EachCheckShowsTheMomentItWasRecordedInTheOrderOfTheDay)
{
    // Clears the checks from SetUp, as the result is compared row by row with the five inserted
    // here.
    Exec(QStringLiteral("delete from EDITFSSICHTKONTROLLE"));
    // Midnight, a date without a time. Such a check shows ErfDatum if that lies on the same day,
    // so 10 becomes 14:05:09 and 11 becomes 7:10:30 and moves ahead of it. Check 12 has a time of
    // its own, 9:15, and keeps it. Without a recorded moment, or with one on another day, midnight
    // remains, as for 13 and 14.
    const double tag = EncodeDateTime(2024, 5, 2, 0);
    Pruefung(10, 1, 1, "OTTO", 0, tag, "spaet", EncodeDateTime(2024, 5, 2, 14, 5, 9));
    Pruefung(11, 1, 1, "OTTO", 0, tag, "frueh", EncodeDateTime(2024, 5, 2, 7, 10, 30));
    Pruefung(12, 1, 1, "OTTO", 0, EncodeDateTime(2024, 5, 3, 9, 15, 0), "mit Zeit",
             EncodeDateTime(2024, 5, 3, 10, 0, 0));
    Pruefung(13, 1, 1, "OTTO", 0, tag + 2, "ohne Erfassung", 0);
    Pruefung(14, 1, 1, "OTTO", 0, tag + 3, "anderer Tag", EncodeDateTime(2024, 5, 1, 11, 0, 0));
    const auto zeilen = readLicenceChecks(&m_connection, Benutzer("ADMIN", 9000));
    ASSERT_TRUE(zeilen);
    const struct
    {
        const char *bemerkung;
        double moment;
    } erwartet[] = {
        {"frueh", EncodeDateTime(2024, 5, 2, 7, 10, 30)},
        {"spaet", EncodeDateTime(2024, 5, 2, 14, 5, 9)},
        {"mit Zeit", EncodeDateTime(2024, 5, 3, 9, 15, 0)},
        {"ohne Erfassung", EncodeDateTime(2024, 5, 4, 0, 0, 0)},
        {"anderer Tag", EncodeDateTime(2024, 5, 5, 0, 0, 0)},
    };
    ASSERT_EQ(zeilen->size(), std::size(erwartet));
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        SCOPED_TRACE(erwartet[i].bemerkung);
        EXPECT_EQ((*zeilen)[i].Bemerkung, QString::fromLatin1(erwartet[i].bemerkung));
        // Half a second of tolerance, as times of day are fractions of a day and rarely exact in a
        // double.
        EXPECT_NEAR((*zeilen)[i].Datum, erwartet[i].moment, 0.5 / 86400);
    }
}

TEST_P(SichtkontrolleEngine, AcceptingKeepsTheChecksOtherColumns)
{
    const double jetzt = EncodeDateTime(2024, 6, 1, 9);
    // The result is the number of checks accepted: 1 and 3, from different tenants.
    EXPECT_EQ(AkzeptiereSichtkontrollen(&m_connection, {1, 3}, QStringLiteral("ADMIN"), jetzt), 2);
    // Check 2 has the 9 already but an empty UpdBenutzer, so it is not counted here.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from EDITFSSICHTKONTROLLE where "
                                    "KZ_Akzeptiert = 9 and UpdBenutzer = 'ADMIN'")),
              2);
    EXPECT_EQ(Wert(QStringLiteral("select Bemerkung from EDITFSSICHTKONTROLLE where ID = 1")),
              QStringLiteral("a"));
    EXPECT_EQ(Wert(QStringLiteral("select Ident_Station from EDITFSSICHTKONTROLLE where ID = 3")),
              QStringLiteral("Tor 3"));
    // Anzahl serves to read a number here: 2 is the ID of the check's card, not a count of rows.
    EXPECT_EQ(Anzahl(QStringLiteral("select ID_Karte from EDITFSSICHTKONTROLLE where ID = 3")), 2);
    // Checks 4 and 5 remain; the one without a card row counts as well, since the table is read
    // directly.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from EDITFSSICHTKONTROLLE where "
                                    "KZ_Akzeptiert = 0")),
              2)
        << "the others stay open";
}

TEST(SichtkontrolleAuswahl, PlausibilityNamesEachFault)
{
    SichtkontrolleAuswahl a = Benutzer("ADMIN", 9000);
    // With no user choice made at all the selection is valid; an empty list, set below, means that
    // every tick was removed and is refused.
    EXPECT_TRUE(checkLicenceCheckSelection(a).isEmpty());
    a.Benutzer = QStringList();
    // The end, 1.5. at 23:00, lies before the start on 2.5. Both faults are reported in one pass,
    // the users first.
    a.Zeitraum = {{EncodeDateTime(2024, 5, 2), EncodeDateTime(2024, 5, 1, 23)}};
    EXPECT_EQ(checkLicenceCheckSelection(a),
              QStringList({QStringLiteral("(337) Keinen Benutzer ausgewählt"),
                           QStringLiteral("(050) \"Datum von\" ist größer als \"Datum bis\"")}));
}

// The start-up offers the user's open checks of the tenant for acceptance: the period from the
// first to the last of them, those without a card and the accepted ones left out.
TEST_P(SichtkontrolleEngine, TheStartUpPeriodSpansTheUsersOpenChecksOfTheTenant)
{
    const auto Tag = [](int jahr, int monat, int tag) {
        return QDateTimeToDateTime(QDateTime(QDate(jahr, monat, tag), QTime(0, 0)));
    };
    double von = 0, bis = 0;
    // Walter has no checks yet: the result is false, and there is no period to offer.
    EXPECT_FALSE(FSSichtkontrolleZeitraum(&m_connection, 1, QStringLiteral("WALTER"), von, bis));
    // Only 11 and 12 count. The others are accepted, without a card, of tenant 2 or of another
    // user, and their dates lie outside 2.3. to 9.5.2026, so any of them counted by mistake would
    // move one end of the period. Card 5 has no row in KARTEN: here the reference in the check is
    // enough, unlike in the list.
    const struct
    {
        int id, karte, mandant, akzeptiert;
        const char *benutzer;
        TDateTime datum;
    } zeilen[] = {
        {11, 5, 1, 0, "WALTER", Tag(2026, 3, 2)}, {12, 5, 1, 0, "WALTER", Tag(2026, 5, 9)},
        {13, 5, 1, 1, "WALTER", Tag(2025, 1, 1)}, {14, -1, 1, 0, "WALTER", Tag(2025, 1, 2)},
        {15, 5, 2, 0, "WALTER", Tag(2025, 1, 3)}, {16, 5, 1, 0, "KARL", Tag(2027, 1, 3)}};
    for (const auto &z : zeilen)
        Pruefung(z.id, z.karte, z.mandant, z.benutzer, z.akzeptiert, z.datum, "offen");
    ASSERT_TRUE(FSSichtkontrolleZeitraum(&m_connection, 1, QStringLiteral("WALTER"), von, bis));
    EXPECT_NEAR(von, Tag(2026, 3, 2), 1e-6);
    EXPECT_NEAR(bis, Tag(2026, 5, 9), 1e-6);
}
