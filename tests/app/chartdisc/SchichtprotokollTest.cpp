// The shift engine of the driver shift protocol: copies of one period merged, shifts cut by
// card, registration, disc, day row and gaps of more than 30 minutes, times in local time, and
// the grid rows with their odometer rule and driver groups.

#include "TestSupport.h"
#include "c1030c.h"
#include "fo_SchaublattprotokollFahrer_logic.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Schichtprotokoll;

namespace {

// Files hand-made activities in ShiftEvents, lets BildeSchichten cut them into shifts and compares
// the sums, times and odometers that come out. Um gives times in January 2024 as day numbers, in
// which 1.0 is a day, so hours appear as fractions of 24 and minutes as fractions of 1440.
// Ereignis builds one activity, AddEreignis merges or files it, and Schichten collects the
// results. Two tests go round this path: the grid test hands finished shift records to ShiftGrid,
// and the vehicle unit test reads a real download day by day through ShiftReader. The tests share
// no state.
double Um(int tag, int stunde, int minute = 0, int sekunde = 0)
{
    return EncodeDateTime(2024, 1, tag, stunde, minute, sekunde);
}

// The defaults describe one driver, card and vehicle, so a test names just what it varies. tagesId
// stands for the day row or, with the source Schaublatt, for the disc; a change of it can cut a
// shift. Odometer readings are not set here, so tests that need them add them afterwards.
TRecUniEreignis Ereignis(double beginn, double ende, int typ, std::uint8_t quelle = Fahrerkarte,
                         int tagesId = 1, const char *regNr = "D B-X 1")
{
    TRecUniEreignis e;
    e.Kartennummer = QStringLiteral("D7");
    e.Nachname = QStringLiteral("Muster");
    e.Vorname = QStringLiteral("Max");
    e.Name = QStringLiteral("Muster, Max");
    e.Beginn = beginn;
    e.Ende = ende;
    // The length is derived from the two ends so that it cannot contradict them: 08:00 to 10:00
    // gives 2/24 of a day.
    e.Dauer = ende - beginn;
    e.Typ = typ;
    e.Herkunft = quelle;
    e.ID = tagesId;
    e.RegNr = QString::fromLatin1(regNr);
    return e;
}

// The record is copied inside the callback, so the result does not depend on how long the shift
// object lives. The events are taken as const, which lets a test form shifts from one list twice
// with different options.
std::vector<TRecFahrerTageswert> Schichten(const ShiftEvents &events, const Optionen &o = {})
{
    std::vector<TRecFahrerTageswert> out;
    events.BildeSchichten(o, [&](const TObjFahrerTageswert &s) { out.push_back(s.Rec); });
    return out;
}

} // namespace

// The begins 08:00:00 and 08:00:30 must meet in one entry, so periods are matched without regard
// to such a difference in seconds.
TEST(Schichtprotokoll, CopiesOfOnePeriodMergeToTheLongerEndOfTheSameKind)
{
    ShiftEvents events;
    events.AddEreignis(Ereignis(Um(8, 8), Um(8, 10), 3), 0);
    // The card read through the card reader: two minutes longer, same kind.
    TRecUniEreignis kopie = Ereignis(Um(8, 8, 0, 30), Um(8, 10, 2), 3);
    kopie.RegNr = QStringLiteral("D B-X 9");
    events.AddEreignis(kopie, 0);
    // Has to stop the test on an empty list, because the next lines read the first entry.
    ASSERT_EQ(events.Anzahl(), 1u);
    EXPECT_DOUBLE_EQ(events.Ereignisse()[0]->Ende, Um(8, 10, 2));
    EXPECT_EQ(events.Ereignisse()[0]->RegNr, QStringLiteral("D B-X 9")) << "always taken";
    // Another kind keeps the first copy's kind and end.
    events.AddEreignis(Ereignis(Um(8, 8), Um(8, 11), 2), 0);
    EXPECT_EQ(events.Ereignisse()[0]->Typ, 3);
    // The third copy ends at 11:00, later than 10:02, but it is of kind 2 while the entry is of
    // kind 3. Only a copy of the same kind may lengthen the entry.
    EXPECT_DOUBLE_EQ(events.Ereignisse()[0]->Ende, Um(8, 10, 2));
}

// The second argument of AddEreignis selects what identifies the driver in the key. Neither record
// is given a personnel number, so under 2 their keys are equal and the second driver's period
// merges into the first's. Under 0 the other card and name keep the two apart.
TEST(Schichtprotokoll, DriversWithoutPersonnelNumberShareKeysUnderThatSort)
{
    ShiftEvents events;
    TRecUniEreignis a = Ereignis(Um(8, 8), Um(8, 10), 3);
    TRecUniEreignis b = a;
    b.Kartennummer = QStringLiteral("D9");
    b.Nachname = QStringLiteral("Abel");
    events.AddEreignis(a, 2);
    events.AddEreignis(b, 2);
    EXPECT_EQ(events.Anzahl(), 1u);
    // Without emptying the list, the entry filed under the other sort would still be counted
    // below.
    events.ClearEreignisListe();
    events.AddEreignis(a, 0);
    events.AddEreignis(b, 0);
    EXPECT_EQ(events.Anzahl(), 2u);
}

TEST(Schichtprotokoll, ShiftsAreCutByGapRegistrationDiscAndDayRow)
{
    // The gap is judged in whole minutes: 10:00 to 10:30:59 counts as 30 and keeps one shift,
    // 10:00 to 10:31 counts as 31 and cuts. The disc cases use 50 as the disc's ID; two activities
    // with that ID stay together although their kinds differ.
    const struct
    {
        const char *why;
        std::vector<TRecUniEreignis> ereignisse;
        // Becomes SchichtendeTagwechsel. The last two cases have the same events around midnight
        // and differ just in this flag: two shifts with it, one without.
        bool tagwechsel;
        std::size_t schichten;
    } cases[] = {
        {"a gap of 31 minutes",
         {Ereignis(Um(8, 8), Um(8, 10), 3), Ereignis(Um(8, 10, 31), Um(8, 12), 3)},
         true,
         2},
        {"a gap of 30 minutes and 59 seconds",
         {Ereignis(Um(8, 8), Um(8, 10), 3), Ereignis(Um(8, 10, 30, 59), Um(8, 12), 3)},
         true,
         1},
        {"another registration without a gap",
         {Ereignis(Um(8, 8), Um(8, 10), 3),
          Ereignis(Um(8, 10), Um(8, 12), 3, Fahrerkarte, 1, "D B-X 2")},
         true,
         2},
        {"a disc followed by card data",
         {Ereignis(Um(8, 6), Um(8, 8), 3, Schaublatt, 50), Ereignis(Um(8, 8), Um(8, 10), 3)},
         true,
         2},
        {"two activities of one disc",
         {Ereignis(Um(8, 6), Um(8, 8), 3, Schaublatt, 50),
          Ereignis(Um(8, 8), Um(8, 9), 0, Schaublatt, 50)},
         true,
         1},
        {"another day row with the option on",
         {Ereignis(Um(8, 22), Um(9, 0), 3, Fahrerkarte, 1),
          Ereignis(Um(9, 0), Um(9, 2), 3, Fahrerkarte, 2)},
         true,
         2},
        {"another day row with the option off",
         {Ereignis(Um(8, 22), Um(9, 0), 3, Fahrerkarte, 1),
          Ereignis(Um(9, 0), Um(9, 2), 3, Fahrerkarte, 2)},
         false,
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new list for each case, since several cases begin at 08:00 on the same day and their
        // periods would merge with those of the case before.
        ShiftEvents events;
        for (const auto &e : c.ereignisse)
            events.AddEreignis(e, 0);
        Optionen o;
        o.SchichtendeTagwechsel = c.tagwechsel;
        EXPECT_EQ(Schichten(events, o).size(), c.schichten);
    }
}

TEST(Schichtprotokoll, AShiftSumsItsActivitiesAndTakesTheLastOdometerWithoutTheDayOption)
{
    ShiftEvents events;
    TRecUniEreignis fahrt = Ereignis(Um(8, 8), Um(8, 10), 3);
    fahrt.KMBeginn = 1000;
    fahrt.KMEnde = 1150;
    fahrt.KM = 150;
    // The rest is given no odometer readings, and the shift must still keep 1000 as its begin and
    // reach 1250 as its end.
    TRecUniEreignis pause = Ereignis(Um(8, 10), Um(8, 10, 45), 0);
    TRecUniEreignis weiter = Ereignis(Um(8, 10, 45), Um(8, 12), 3);
    weiter.KMBeginn = 1150;
    weiter.KMEnde = 1250;
    for (const auto &e : {fahrt, pause, weiter})
        events.AddEreignis(e, 0);
    Optionen o;
    o.SchichtendeTagwechsel = false;
    const auto s = Schichten(events, o);
    ASSERT_EQ(s.size(), 1u);
    // 08:00 to 12:00 is a span of 4 hours. Summe is indexed by the kind of activity: index 3
    // gathers 2:00 and 1:15 of driving, index 0 the 0:45 of rest, and index 6 holds both together,
    // 3.25 + 0.75 = 4 hours.
    EXPECT_NEAR(s[0].Spanne, 4.0 / 24, 1e-9);
    EXPECT_NEAR(s[0].Summe[3].Dauer, 3.25 / 24, 1e-9);
    EXPECT_NEAR(s[0].Summe[0].Dauer, 0.75 / 24, 1e-9);
    EXPECT_NEAR(s[0].Summe[6].Dauer, 4.0 / 24, 1e-9);
    EXPECT_EQ(s[0].Werte[0], 1000);
    EXPECT_EQ(s[0].Werte[1], 1250);
    // The distance is the last reading minus the first, 1250 - 1000. Only the first drive was
    // given a KM, 150, so adding up that field would not do.
    EXPECT_EQ(s[0].Werte[2], 250);
    // With the option on the odometers stay those of the first event.
    o.SchichtendeTagwechsel = true;
    EXPECT_EQ(Schichten(events, o)[0].Werte[1], 1150);
}

TEST(Schichtprotokoll, LocalTimeMovesAWinterNightPeriodToTheNextDay)
{
    // Berlin is one hour ahead of UTC in January, so 23:30 on the 8th becomes 00:30 on the 9th.
    // The zone has to be set before shifts are formed: Lokal is an option of that step, and the
    // events themselves are filed unconverted.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    ShiftEvents events;
    events.AddEreignis(Ereignis(Um(8, 23, 30), Um(9, 0, 30), 3), 0);
    TRecUniEreignis manuell = Ereignis(Um(10, 8), Um(10, 9), 5, Manuell, 3, "");
    events.AddEreignis(manuell, 0);
    Optionen o;
    o.Lokal = true;
    const auto s = Schichten(events, o);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0].Beginn, Um(9, 0, 30), 1e-9);
    // The shift's date follows the converted begin, so it is the 9th although the activity was
    // filed under the 8th.
    EXPECT_DOUBLE_EQ(s[0].Datum, std::floor(Um(9, 0)));
    EXPECT_NEAR(s[1].Beginn, Um(10, 8), 1e-9) << "other times stay as entered";
}

TEST(Schichtprotokoll, GridRowsDropShortShiftsAndKeepTheBeginReadingWithoutDriving)
{
    // ShiftGrid works on this grid by reference, so the grid is declared first and outlives it.
    THStringGrid grid;
    ShiftGrid rows(grid);
    rows.InitGrid();
    EXPECT_EQ(grid.ColCount(), 22);
    EXPECT_EQ(grid.Cells(7, 0), QStringLiteral("RZ"));
    Optionen o;
    TObjFahrerTageswert kurz;
    // 50 seconds, less than one minute: the row is dropped and the count stays at 0.
    kurz.Rec.Spanne = 50.0 / 86400;
    rows.AddSchichtZeile(kurz, o);
    EXPECT_EQ(rows.Zeilen(), 0);

    TObjFahrerTageswert ohneFahrt;
    ohneFahrt.Rec.Nachname = QStringLiteral("Muster");
    ohneFahrt.Rec.Kartennummer = QStringLiteral("D7");
    ohneFahrt.Rec.Beginn = Um(8, 8);
    ohneFahrt.Rec.Ende = Um(8, 8, 25, 40);
    // The 25 minutes 40 seconds are cut to 25 minutes, which column 6 shows as " 0:25", with a
    // blank in place of the tens of hours.
    ohneFahrt.Rec.Spanne = TruncToMinute(false, ohneFahrt.Rec.Ende - ohneFahrt.Rec.Beginn);
    // The readings claim 40 kilometres, but no driving time is entered in Summe. The row must then
    // repeat the begin reading 1000 as its end and show a distance of 0.
    ohneFahrt.Rec.Werte = {1000, 1040, 40};
    rows.AddSchichtZeile(ohneFahrt, o);
    ASSERT_EQ(rows.Zeilen(), 1);
    EXPECT_EQ(grid.Cells(6, 1), QStringLiteral(" 0:25"));
    EXPECT_EQ(grid.Cells(14, 1), QStringLiteral("1000"));
    EXPECT_EQ(grid.Cells(15, 1), QStringLiteral("1000"));
    EXPECT_EQ(grid.Cells(16, 1), QStringLiteral("0"));
    EXPECT_EQ(rows.Schicht(1)->Rec.Werte[1], 1000) << "the report reads the same";
    EXPECT_EQ(grid.GetCell(0, 1)->Color, QColor(192, 192, 192));

    // Sorted by card number, another name on the same card is the same driver.
    TObjFahrerTageswert zweite = ohneFahrt;
    zweite.Rec.Nachname = QStringLiteral("Muster-Abel");
    o.Sortierung = 1;
    rows.AddSchichtZeile(zweite, o);
    EXPECT_EQ(rows.Sprungliste().size(), 1u);
    // Both rows belong to one driver and still differ in colour: grey in row 1, white in row 2.
    EXPECT_EQ(grid.GetCell(0, 2)->Color, QColor(Qt::white));
}

namespace {

/** The periods of the unit's place list of a card that begin on a day. */
std::vector<const TFahrerOrtsdatenObj *> PeriodsOn(const TObjDTCO &dtco, const QString &key,
                                                   double tag)
{
    // The pointers lead into the unit's own list, so they hold only as long as the unit lives and
    // its list is not rebuilt. A period counts for the day it begins on, even if it ends on the
    // next one. The day passed in must be a whole number, as it is compared for equality with the
    // floored begin.
    std::vector<const TFahrerOrtsdatenObj *> out;
    const auto &orte = dtco.GetOrtsdatenListe();
    for (int o = 0; o < orte.Count(); ++o)
        if (orte.Object(o)->Beginn.KartenSchluessel == key &&
            std::floor(orte.Object(o)->Beginn.Zeit) == tag)
            out.push_back(orte.Object(o));
    return out;
}

} // namespace

// The real first-generation download, every driver day: with the unit's work periods (or its
// card insertions) each converted activity lies inside a period of its driver that begins on
// the day and carries that period's places and odometers; without a list the whole day is
// converted.
TEST(Schichtprotokoll, UnitDaysAreCutByWorkPeriodsOrCardInsertions)
{
    // The same file is loaded three times because each unit carries one place list: from work
    // periods, from card insertions, or none at all.
    TObjDTCO places, insertions, whole;
    for (TObjDTCO *unit : {&places, &insertions, &whole}) {
        ASSERT_TRUE(
            unit->LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")), false));
        unit->BuildLists(1);
    }
    ASSERT_EQ(whole.GetOrtsdatenListe().Count(), 0) << "a loaded unit has no place list";
    places.BuildOrtsdatenListe();
    insertions.BuildOrtsdatenAusKarten();
    // Without this, an empty list would let the comparisons with work periods pass without
    // checking an activity.
    ASSERT_GT(places.GetOrtsdatenListe().Count(), 0);

    // One record serves for every driver in the file. The activities are picked by the card key
    // passed beside it, not by this card number.
    TRecUniEreignis fahrer;
    fahrer.Kartennummer = QStringLiteral("K1");
    fahrer.Nachname = QStringLiteral("Fahrer");
    // Calls the day reader directly, so no database is needed. The selection has to be set first,
    // since HerkunftInfo decides how the day is cut: 0 by work periods, 1 by card insertions.
    const auto read = [&](const TObjDTCO &unit, int herkunftInfo, const QString &key, double tag) {
        ShiftEvents events;
        ShiftReader reader(events);
        ShiftSelection a;
        a.Herkunft = 3;
        a.HerkunftInfo = herkunftInfo;
        reader.SetSelection(a);
        reader.readVehicleUnitDay(unit, tag, key, fahrer);
        std::vector<Schichtereignis> out;
        // Ereignisse gives pointers into a list that ends with this call, so the events are copied
        // out.
        for (const Schichtereignis *e : events.Ereignisse())
            out.push_back(*e);
        return out;
    };

    // Set when a day of the file shows the special case. They are checked after the loops, so the
    // test cannot pass on a file that has neither.
    bool partOfADay = false, insertionWithoutWorkPeriod = false;
    const auto &drivers = whole.GetFahrerListe();
    for (int f = 0; f < drivers.Count(); ++f) {
        const TObjFahrerEintrag &driver = *drivers.Object(f);
        // A driver entry without a card has no key to look for, and the next line reads through
        // the pointer.
        if (!driver.Karte)
            continue;
        const QString key = GetKartenSchluessel(driver.Karte->Karte);
        for (int t = 0; t < driver.Tage.Count(); ++t) {
            const TObjTagesEintrag &day = *driver.Tage.Object(t);
            const double tag = std::floor(day.Datum);
            SCOPED_TRACE(DatumToStr(tag).toStdString());
            // Counts the activities with the card inserted. The unit without a place list must
            // return exactly this number, with no places and no odometer readings, because no
            // period supplies them.
            std::size_t inserted = 0;
            for (int i = 0; i < day.Taetigkeiten.Count(); ++i)
                inserted += day.Taetigkeiten.Object(i)->KarteNichtGesteckt ? 0 : 1;
            const auto all = read(whole, 0, key, tag);
            EXPECT_EQ(all.size(), inserted);
            for (const Schichtereignis &e : all)
                EXPECT_TRUE(e.Text1.isEmpty() && e.KMBeginn == 0);

            std::size_t cut[2] = {0, 0};
            for (int info : {0, 1}) {
                const TObjDTCO &unit = info == 0 ? places : insertions;
                const auto periods = PeriodsOn(unit, key, tag);
                const auto events = read(unit, info, key, tag);
                cut[info] = events.size();
                for (const Schichtereignis &e : events) {
                    // One minute of tolerance at both ends: an activity from 07:59:30 still
                    // belongs to a period that begins at 08:00.
                    const auto in = std::find_if(periods.begin(), periods.end(), [&](auto *p) {
                        return e.Beginn >= p->Beginn.Zeit - 1.0 / 1440 &&
                               e.Ende <= p->Ende.Zeit + 1.0 / 1440;
                    });
                    // Must end the test on failure, as the iterator is read in the lines below.
                    ASSERT_NE(in, periods.end()) << DatumZeitToStr(e.Beginn).toStdString();
                    EXPECT_EQ(e.Text1, (*in)->Beginn.Ort);
                    EXPECT_EQ(e.Text2, (*in)->Ende.Ort);
                    EXPECT_EQ(e.KMBeginn, (*in)->Beginn.Km);
                    EXPECT_EQ(e.KMEnde, (*in)->Ende.Km);
                    // An end reading below the begin counts as no distance: 500 to 0 gives 0, not
                    // -500.
                    EXPECT_EQ(e.KM, std::max(0, e.KMEnde - e.KMBeginn));
                    EXPECT_EQ(e.Herkunft, Fahrzeugeinheit);
                    if (info == 1)
                        EXPECT_TRUE(e.Text1.isEmpty()) << "insertions carry no places";
                }
            }
            // Periods may run into the next day; one that leaves an activity of its own day
            // out, and a day whose driver has an insertion but no work period beginning on it.
            partOfADay |= cut[0] > 0 && cut[0] < all.size() &&
                          PeriodsOn(places, key, tag).size() == 1 &&
                          PeriodsOn(places, key, tag)[0]->Ende.Zeit < tag + 1;
            insertionWithoutWorkPeriod |= cut[0] == 0 && cut[1] > 0;
        }
    }
    EXPECT_TRUE(partOfADay);
    EXPECT_TRUE(insertionWithoutWorkPeriod);
}

// Filing after the entry filed last: the key of that entry, a key between it and the next,
// and keys elsewhere, which are looked for in the whole map.
TEST(Schichtprotokoll, KeysAreLookedForAfterTheEntryFiledLastThenEverywhere)
{
    std::map<int, int> map{{10, 0}, {20, 0}, {30, 0}};
    const struct
    {
        int last; // 0: none
        int key;
        bool found;
        // A key that is not found yields the next higher entry, the place where it would be
        // inserted: 25 gives 30, 15 gives 20, and 35 gives the end.
        int at; // the key of the entry given, 0 for the end
    } cases[] = {{20, 20, true, 20}, {20, 25, false, 30}, {30, 35, false, 0}, {20, 15, false, 20},
                 {20, 30, true, 30}, {10, 40, false, 0},  {0, 10, true, 10},  {0, 5, false, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // The end iterator stands for "nothing filed yet"; the search must then cover the whole
        // map.
        const auto last = c.last ? map.find(c.last) : map.end();
        const auto [it, found] = FindAfterLast(map, last, c.key);
        EXPECT_EQ(found, c.found);
        // The end iterator must not be read, so it is turned into 0, which is no key of the map.
        EXPECT_EQ(it == map.end() ? 0 : it->first, c.at);
    }
}
