/*
 * Checks regions, holiday names and the holidays computed for a year. Regions and names have to
 * exist first, since each holiday row refers to both by ID. ErmittleFeiertage takes the year from
 * Rec.Datum and writes movable holidays (Typ 1) with their year and fixed ones (Typ 0) with year
 * 0. The tests read the rows back with SQL and compare them with calendar dates, then compute
 * again, delete and refresh to see that nothing is doubled or left behind.
 */
#include "tu_Region.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

class RegionEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        // The settings table has to exist as well, because each computed year is recorded there.
        Anlegen({QStringLiteral("EINSTELLUNGEN")});
        // The three classes create their tables with the default rows, as on a new database.
        m_regionen = std::make_unique<tuRegion>();
        m_namen = std::make_unique<tuRegionFeiertageBez>();
    }

    /** The movable holidays of a region in a year, as "name dd.mm.". */
    QStringList Beweglich(int idRegion, int jahr)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "Select b.Bez, f.Monat, f.Tag, f.Datum from REGIONFEIERTAGE f, REGIONFEIERTAGEBEZ b"
            " where f.ID_FeiertagBez = b.ID and f.ID_Region = :R and f.Jahr = :J and f.Typ = 1 "
            "order by f.Monat, f.Tag"));
        q.ParamByName(QStringLiteral("R")).SetAsInteger(idRegion);
        q.ParamByName(QStringLiteral("J")).SetAsInteger(jahr);
        // If the query fails, its error text becomes the only entry, so the comparison in the
        // caller fails and prints the reason.
        QStringList result;
        if (!q.Open())
            return {q.LastErrorText()};
        for (; !q.Eof(); q.Next()) {
            // Monat, Tag and Jahr are stored beside the full date. The year is compared here
            // because the text built below shows only day and month.
            const double datum = q.FieldByName(QStringLiteral("Datum")).AsDateTime();
            EXPECT_EQ(YearOfDate(datum), jahr);
            // Day and month are padded to two digits, so 9 May reads "09.05.", and the name is
            // trimmed so that trailing blanks do not spoil the text comparison.
            result << QStringLiteral("%1 %2.%3.")
                          .arg(q.FieldByName(QStringLiteral("Bez")).AsString().trimmed())
                          .arg(q.FieldByName(QStringLiteral("Tag")).AsInteger(), 2, 10,
                               QLatin1Char('0'))
                          .arg(q.FieldByName(QStringLiteral("Monat")).AsInteger(), 2, 10,
                               QLatin1Char('0'));
        }
        return result;
    }

    // Held by pointer because a plain member would be constructed before SetUp runs, and so before
    // Anlegen.
    std::unique_ptr<tuRegion> m_regionen;
    std::unique_ptr<tuRegionFeiertageBez> m_namen;
};

} // namespace

TEST_P(RegionEngine, HolidaysOfTwoYearsFollowEaster)
{
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from REGION")), 2)
        << "group 0: Germany and Luxembourg";
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from REGIONFEIERTAGEBEZ")), 18);
    tuRegionFeiertage feiertage;
    const int standard = feiertage.GetRegionID(0, 1, QStringLiteral("STANDARD"));
    const int luxemburg = feiertage.GetRegionID(0, 2, QStringLiteral("LUXEMBURG"));
    ASSERT_GT(standard, 0);
    ASSERT_NE(standard, luxemburg);

    // Only the year of the date counts: 1 June is used here and 1 January for the repeated run
    // below, which finds the year 2025 complete.
    for (const int jahr : {2024, 2025}) {
        feiertage.InitSatz();
        feiertage.Rec.Datum = EncodeDateTime(jahr, 6, 1);
        ASSERT_TRUE(feiertage.ErmittleFeiertage(0));
    }
    // Easter Sunday 31 March 2024 and 20 April 2025 (Gregorian calendar); Buss- und Bettag is
    // the Wednesday before 23 November: 20 November 2024, 19 November 2025.
    EXPECT_EQ(
        Beweglich(standard, 2024),
        (QStringList{
            QStringLiteral("Karfreitag 29.03."), QStringLiteral("Ostersonntag 31.03."),
            QStringLiteral("Ostermontag 01.04."), QStringLiteral("Chr. Himmelfahrt 09.05."),
            QStringLiteral("Pfingstsonntag 19.05."), QStringLiteral("Pfingstmontag 20.05."),
            QStringLiteral("Fronleichnam 30.05."), QStringLiteral("Buss- und Bettag 20.11.")}));
    // The same distances from 20 April 2025: +39 gives 29 May, +49 gives 8 June and +60 gives 19
    // June.
    EXPECT_EQ(
        Beweglich(standard, 2025),
        (QStringList{
            QStringLiteral("Karfreitag 18.04."), QStringLiteral("Ostersonntag 20.04."),
            QStringLiteral("Ostermontag 21.04."), QStringLiteral("Chr. Himmelfahrt 29.05."),
            QStringLiteral("Pfingstsonntag 08.06."), QStringLiteral("Pfingstmontag 09.06."),
            QStringLiteral("Fronleichnam 19.06."), QStringLiteral("Buss- und Bettag 19.11.")}));
    // The set of holidays depends on the region: Luxembourg has five movable ones, the standard
    // region eight.
    EXPECT_EQ(Beweglich(luxemburg, 2025).size(), 5);
    EXPECT_EQ(Anzahl(QStringLiteral(
                         "Select count(*) from REGIONFEIERTAGE where ID_Region = :R and Typ = 0"),
                     {standard}),
              8)
        << "fixed holidays once, with year 0";
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from REGIONFEIERTAGE where ID_Region = :R and "
                                    "Typ = 0 and Jahr = 0"),
                     {luxemburg}),
              7);

    // Computing a year again adds nothing; each computed year is recorded as a setting.
    const int vorher = Anzahl(QStringLiteral("Select count(*) from REGIONFEIERTAGE"));
    feiertage.InitSatz();
    feiertage.Rec.Datum = EncodeDateTime(2025, 1, 1);
    ASSERT_TRUE(feiertage.ErmittleFeiertage(0));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from REGIONFEIERTAGE")), vorher);
    tuEinstellungen e;
    // The key ends in the computed year, so each year has its own entry, and Wert_Datum holds a
    // date for it.
    EXPECT_TRUE(e.LeseSchluessel(0, QStringLiteral("UPDATE_FEIERTAGE_2024")));
    EXPECT_GT(e.Rec.Wert_Datum, EncodeDateTime(2020, 1, 1));

    // The state regions of group 1; a region code that is not found falls back to its ID.
    tuRegion land(nullptr, 1);
    // Constructing the object for group 1 has not created its regions, so
    // LegeAlleStandardRegionenAn must run before GetRegionID can find a state.
    EXPECT_TRUE(land.StandardRegionenFehlen());
    ASSERT_TRUE(land.LegeAlleStandardRegionenAn(0));
    EXPECT_FALSE(land.StandardRegionenFehlen());
    tuRegionFeiertage laender(nullptr, 1);
    const int sachsen = laender.GetRegionID(0, 4, QStringLiteral("D_SACHSEN"));
    // The 4 returned is the second argument handed back, not a row that was found. A caller cannot
    // tell the two apart from the number alone.
    EXPECT_EQ(laender.GetRegionID(0, 4, QStringLiteral("NIRGENDS")), 4);
    // 2024 was already computed and recorded for group 0. Group 1 must still get its own rows for
    // that year.
    laender.Rec.Datum = EncodeDateTime(2024, 1, 1);
    ASSERT_TRUE(laender.ErmittleFeiertage(0));
    EXPECT_TRUE(Beweglich(sachsen, 2024).contains(QStringLiteral("Buss- und Bettag 20.11.")));
    // The movable holidays differ between regions too: 30 May 2024 is in the standard region's
    // list but not in this one.
    EXPECT_FALSE(Beweglich(sachsen, 2024).contains(QStringLiteral("Fronleichnam 30.05.")));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from REGIONFEIERTAGE where ID_Region = :R and "
                                    "Monat = 10 and Tag = 31"),
                     {sachsen}),
              1)
        << "Reformationstag";

    // Deleting a region deletes its holidays.
    tuRegion r;
    r.ID = luxemburg;
    r.ReadSatz();
    r.DeleteSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from REGIONFEIERTAGE where ID_Region = :R"),
                     {luxemburg}),
              0);
    // RegionOhneFeiertage takes the region from Rec, so the field has to be set before each call.
    feiertage.Rec.ID_Region = luxemburg;
    EXPECT_TRUE(feiertage.RegionOhneFeiertage());
    feiertage.Rec.ID_Region = standard;
    feiertage.Rec.Jahr = 2024;
    EXPECT_FALSE(feiertage.RegionOhneFeiertage());
    // Removes the year in Rec.Jahr. The eight movable holidays of 2025 for the same region must
    // stay.
    ASSERT_TRUE(feiertage.LoescheJahr());
    EXPECT_TRUE(Beweglich(standard, 2024).isEmpty());
    EXPECT_EQ(Beweglich(standard, 2025).size(), 8);
}

TEST_P(RegionEngine, RegionsAndNamesAreRefreshedForALanguage)
{
    tuRegion regionen;
    ASSERT_TRUE(regionen.AktualisiereRegionen(0));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from REGION")), 2)
        << "existing regions are updated, not doubled";
    // No region exists for language 7 yet, so the call that only updated rows for language 0 now
    // inserts two.
    ASSERT_TRUE(regionen.AktualisiereRegionen(7));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from REGION where Sprachcode = 7")), 2)
        << "missing ones are inserted";
    EXPECT_GT(regionen.GetIDByName(7, QStringLiteral("luxemburg")), 0);
    tuRegionFeiertageBez namen;
    namen.AktualisiereNamen(0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from REGIONFEIERTAGEBEZ")), 18);
    EXPECT_GT(namen.GetIDByBez(0, QStringLiteral("Hl. Drei Könige")), 0);
    // Language 3 has no names here. A missing name gives 0, so callers test for a value greater
    // than 0.
    EXPECT_EQ(namen.GetIDByBez(3, QStringLiteral("Neujahr")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, RegionEngine, AllEngines, PrintEngine);
