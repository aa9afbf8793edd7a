/*
 * Checks the rules around an export selection as plain function calls, and the SQL texts built
 * from it as literal strings; no test here opens a database connection. Most tests fill an
 * ExportSelection, pick a case by variante and umfang, and compare the answer with a table of
 * expected values. The numbers of variante decide which page of the selection counts, so the same
 * filled page can matter for one number and be ignored for another. The golden texts reuse one
 * ExportQueryContext from step to step, which makes their order significant.
 */
#include "un_ExpAuswahlRegeln.h"
#include "un_ExpAuswahlSQL.h"
#include "un_ExpEinstellungen.h"

#include "TestSupport.h"
#include "tu_hlib.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {
// Prints milliseconds too, because the upper bound of a period is the last millisecond of its day
// and would otherwise look like 23:59:59.
QString Iso(TDateTime t)
{
    return DateTimeToQDateTime(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}
} // namespace

// A reversed range yields a message number, while equal bounds are a valid range of one value. The
// comparison covers the whole vector, so a surplus message or a different order fails as well.
TEST(ExpAuswahlRegeln, RangesInReverseOrderAreRefusedEqualOnesPass)
{
    const struct
    {
        const char *why;
        int variante;
        ExportSelection sel;
        std::vector<int> meldungen;
    } faelle[] = {
        {"names Zimmer to Adam",
         2,
         [] {
             // The selection is built in a lambda that is called on the spot, since the table is
             // const and a single nested member cannot be set in its initializer otherwise.
             ExportSelection s;
             s.general.name = {true, "Zimmer", "", "Adam", ""};
             return s;
         }(),
         {82}},
        {"equal names",
         2,
         [] {
             ExportSelection s;
             s.general.name = {true, "Adam", "Eva", "Adam", "Eva"};
             return s;
         }(),
         {}},
        {"names off",
         2,
         [] {
             // The leading false switches the range off, so the same reversed names as in the
             // first case produce no message.
             ExportSelection s;
             s.general.name = {false, "Zimmer", "", "Adam", ""};
             return s;
         }(),
         {}},
        {"driver page names",
         6,
         [] {
             ExportSelection s;
             // Variante 6 takes its names from the driver page; the general page stays untouched
             // here, so message 82 can come from this range alone.
             s.driver.name = {true, "Zimmer", "", "Adam", ""};
             return s;
         }(),
         {82}},
        {"cards, registrations and dates",
         0,
         [] {
             ExportSelection s;
             // Three ranges are reversed at once: the check goes on after the first error and
             // reports cards (83), registrations (91) and dates (50) in that order.
             s.general.cardNumber = {true, "D9", "D1"};
             s.general.registration = {true, "M-ZZ", "B-AA"};
             s.general.date = {true, 45700, 45600};
             return s;
         }(),
         {83, 91, 50}},
        {"same day",
         1,
         [] {
             ExportSelection s;
             // As raw numbers 45700.2 to 45700.1 is reversed, but both lie on day 45700. Only the
             // day may count, otherwise a time of day left in the fields would block a valid
             // selection.
             s.general.date = {true, 45700.2, 45700.1};
             return s;
         }(),
         {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        std::vector<int> gesehen;
        for (const ExportCheckError &e : checkSelectionRanges(f.variante, f.sel))
            gesehen.push_back(e.message);
        EXPECT_EQ(gesehen, f.meldungen);
    }
    ExportSelection s;
    s.general.name = {true, "Zimmer", "", "Adam", ""};
    // Besides the number, an error names the control it belongs to. at(0) throws on an empty list,
    // so a missing error fails the test instead of reading past the end.
    EXPECT_EQ(checkSelectionRanges(2, s).at(0).control, QStringLiteral("cbNameVon"));
}

// The function changes its argument in place, so the administrator case works on a copy taken
// first. The limit lies between 8999 and 9000: at 9000 Modus keeps its 1, one below it is reset.
TEST(ExpAuswahlRegeln, AUserBelowAdministratorGetsTheRestrictedSettings)
{
    DrovanaExp::TRecEinstellungen r;
    r.Umfang = 2;
    r.Modus = 1;
    r.Status = 4;
    r.Mandant = 1;
    DrovanaExp::TRecEinstellungen admin = r;
    BeschraenkeEinstellungen(admin, 9000);
    EXPECT_EQ(admin.Modus, 1);
    BeschraenkeEinstellungen(r, 8999);
    EXPECT_EQ(r.Umfang, 0);
    EXPECT_EQ(r.Modus, 0);
    // Status falls from 4 to 2 and not to 0 like the other three fields.
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Mandant, 0);
}

// Flags depend on four inputs together. With umfang 0, variante 6 sets them and with umfang 1 it
// does not, whereas variante 4 does so even with 1; a count of 0 gives false, and so does the test
// output for variante 3.
TEST(ExpAuswahlRegeln, WhichExportsSetTheirFlags)
{
    ExportSelection test;
    test.tervo.testOutput = true;
    const ExportSelection normal;
    const struct
    {
        int variante, umfang;
        // A reference, so test and normal have to be declared before the table and outlive it.
        const ExportSelection &sel;
        int anzahl;
        bool mit;
    } faelle[] = {{0, 2, normal, 1, true},  {0, 0, normal, 0, false}, {3, 0, normal, 5, true},
                  {3, 0, test, 5, false},   {5, 0, normal, 5, false}, {6, 0, normal, 5, true},
                  {6, 1, normal, 5, false}, {4, 1, normal, 5, true}};
    for (const auto &f : faelle)
        EXPECT_EQ(MitExportKennzeichnung(f.variante, f.umfang, f.sel, f.anzahl), f.mit)
            << f.variante << " " << f.umfang << " " << f.anzahl;
}

// A name passes if the surname or the first name lies in its own range, ignoring case. Zander,
// Bert fails on Becker to Meier but passes on Anna to Fritz; Zander, Zoe fails on both. Card
// numbers compare as text, so D2 lies between D100 and D500.
TEST(ExpAuswahlRegeln, EventFilters)
{
    ExportSelection s;
    s.general.name = {true, "Becker", "Anna", "Meier", "Fritz"};
    s.general.cardNumber = {true, "D100", "D500"};
    const struct
    {
        const char *nachname, *vorname, *karte;
        bool name, karteIn;
    } faelle[] = {{"becker", "Zoe", "D100", true, true},
                  {"MEIER", "Zoe", "d500", true, true},
                  {"Zander", "Bert", "D600", true, false},
                  {"Zander", "Zoe", "D050", false, false},
                  {"Adam", "Fritz", "D2", true, true}};
    for (const auto &f : faelle) {
        const ExportEventKey e{QString::fromLatin1(f.nachname), QString::fromLatin1(f.vorname),
                               QString::fromLatin1(f.karte)};
        EXPECT_EQ(IstNameImBereich(2, s, e), f.name) << f.nachname;
        EXPECT_EQ(IstKarteImBereich(2, s, e), f.karteIn) << f.karte;
        // These variants skip the filter: even Zander, Zoe with D050 passes, because variante 6
        // does not look at the general page's names and variante 3 does not apply the card range.
        EXPECT_TRUE(IstNameImBereich(6, s, e));
        EXPECT_TRUE(IstKarteImBereich(3, s, e));
    }
    EXPECT_TRUE(MitUnbekanntenZeiten(3, true));
    EXPECT_TRUE(MitUnbekanntenZeiten(4, true));
    EXPECT_FALSE(MitUnbekanntenZeiten(4, false));
    EXPECT_FALSE(MitUnbekanntenZeiten(2, true));
}

TEST(ExpAuswahlRegeln, LocalPeriodsBecomeUtcBounds)
{
    // Fixes the zone, so the expected UTC values do not depend on the machine. The object needs a
    // name, as a temporary would end with this statement.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    ExportSelection s;
    // The period spans the change to summer time on 30 March 2025, so its ends have different
    // offsets: 1 March 00:00 minus one hour is 28 February 23:00, and 31 March 23:59:59.999 minus
    // two hours is 21:59:59.999.
    s.general.date = {true, EncodeDateTime(2025, 3, 1), EncodeDateTime(2025, 3, 31)};
    ExportQueryContext ctx;
    ctx.variante = 1;
    const ExportStatement st = BuildExportStatement(ctx, s, ExportSelect::ChartDiscs, 1, false);
    std::map<QString, QString> werte;
    for (const auto &[name, wert] : st.params)
        werte[name] = wert.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    EXPECT_EQ(werte[QStringLiteral("VonDatum1")], QStringLiteral("2025-02-28 23:00:00.000"));
    EXPECT_EQ(werte[QStringLiteral("BisDatum1")], QStringLiteral("2025-03-31 21:59:59.999"));
    EXPECT_EQ(werte[QStringLiteral("VonDatum2")], werte[QStringLiteral("VonDatum1")]);
    // Without local time the bounds stay as entered, and the last day still runs to its final
    // millisecond.
    ctx.lokaleZeit = false;
    const ExportStatement utc = BuildExportStatement(ctx, s, ExportSelect::ChartDiscs, 1, false);
    for (const auto &[name, wert] : utc.params)
        if (name == QStringLiteral("BisDatum2"))
            EXPECT_EQ(wert.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                      QStringLiteral("2025-03-31 23:59:59.999"));

    // The edited-data question asks from the day before.
    const auto [von, bis] = FragezeitraumEditDaten(s.general.date, true, 0);
    EXPECT_EQ(Iso(von), QStringLiteral("2025-02-27 23:00:00.000"));
    EXPECT_EQ(Iso(bis), QStringLiteral("2025-03-31 21:59:59.999"));
    EXPECT_TRUE(FrageNachEditDaten(0, 2, s));
    EXPECT_FALSE(FrageNachEditDaten(1, 2, s));
    EXPECT_FALSE(FrageNachEditDaten(0, 4, s));
}

// Compares complete statements, double spaces included, so any change to the text shows up here.
// Umfang 0 also accepts Export1 Is Null, which keeps rows that never got a flag among the new
// ones.
TEST(ExpAuswahlSQL, GoldenTexts)
{
    ExportSelection s;
    s.general.registration = {true, "A", "B"};
    s.general.date = {true, 45700, 45701};
    s.general.sortIndex = 0;
    ExportQueryContext ctx;
    ctx.variante = 0;
    ctx.umfang = 0;
    EXPECT_EQ(BildeSQLAuswahl(ctx, s, false),
              QStringLiteral(
                  "Select FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, FAHRZEUGE.Gruppe1, "
                  "FAHRZEUGE.Gruppe2, FAHRZEUGE.Gruppe3, FAHRZEUGE.FahrzeugNr, TAGE.ID, "
                  "TAGE.Mandant, TAGE.Datum, TAGE.Beginn, TAGE.Ende, ARCHIVDATEIEN.Dateiname, "
                  "ARCHIVDATEIEN.Dateipfad, ARCHIVDATEIEN.DTCODatei from TAGE left join "
                  "FAHRZEUGE on FAHRZEUGE.ID = TAGE.ID_Fahrzeug left join ARCHIVDATEIEN on "
                  "ARCHIVDATEIEN.ID = TAGE.ID_Archivdatei where TAGE.Satzart = :Satzart  and "
                  "TAGE.mandant = :Mandant and FAHRZEUGE.RegNr between :VonRegNr and :BisRegNr "
                  "and TAGE.Datum between :VonDatum and :BisDatum  and ((TAGE.Export1 = "
                  ":Export1) or (TAGE.Export1 Is Null)) order by TAGE.Mandant, TAGE.id_karte, "
                  "FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, TAGE.Datum, TAGE.Beginn"));
    // The general registration and date ranges from above are still set, yet variante 5 reads the
    // linvia page and neither of them appears in the text.
    ctx.variante = 5;
    ctx.umfang = 2;
    s.linvia.vin = {true, "V1", "V9"};
    s.linvia.sortIndex = 2;
    EXPECT_EQ(BildeSQLAuswahl(ctx, s, true),
              QStringLiteral("Select ID, Mandant, VIN, RegNr, RegLand, Matchcode, FahrzeugNr, "
                             "AktDatum, AktKMStand from FAHRZEUGE Where (KfzStatus = 0) and "
                             "Mandant = :Mandant  and VIN between :VonVIN and :BisVIN  Order by "
                             "Mandant, Matchcode, RegNr"));
    ctx.accessList = AccessListFilter([](const QString &sql, const QString &alias, int typ,
                                         int gruppe, int recht) {
        return QString(sql)
            .replace(QStringLiteral("{FROMACL}"), QStringLiteral(",SVACL"))
            .replace(QStringLiteral("{WHEREACL}"),
                     QStringLiteral("and(%1 %2 %3 %4)").arg(alias).arg(typ).arg(gruppe).arg(recht));
    });
    EXPECT_EQ(BildeSQLAuswahl(ctx, s, true),
              QStringLiteral("Select ID, Mandant, VIN, RegNr, RegLand, Matchcode, FahrzeugNr, "
                             "AktDatum, AktKMStand from FAHRZEUGE ,SVACL Where (KfzStatus = 0) "
                             "and(FAHRZEUGE 3 110 10)  and VIN between :VonVIN and :BisVIN  "
                             "Order by Mandant, Matchcode, RegNr"));
    ctx.variante = 4;
    ctx.umfang = 1;
    ExportSelection k;
    k.general.sortIndex = 2;
    // Both sides are cut to their last 220 characters, so the long column list at the front is not
    // part of the comparison. The access filter set above is still active.
    EXPECT_EQ(BildeSQLEditDigitaleDaten(ctx, k, 1).right(220),
              QStringLiteral("from EDITDIGITALEDATEN, KARTEN ,SVACL where "
                             "(EDITDIGITALEDATEN.id_karte = KARTEN.id) and(KARTEN 4 120 10)  and "
                             "EDITDIGITALEDATEN.mandant = :Mandant  and  "
                             "(EDITDIGITALEDATEN.Export5 = :Export5) order by KARTEN.PersonalNr, "
                             "EDITDIGITALEDATEN.Datum, EDITDIGITALEDATEN.Beginn, "
                             "EDITDIGITALEDATEN.Ende, EDITDIGITALEDATEN.LfdNr ")
                  .right(220));
    ctx.variante = 9;
    // An unknown variante gives an empty text, not a statement for some default case.
    EXPECT_TRUE(BildeSQLAuswahl(ctx, k, false).isEmpty());
}
