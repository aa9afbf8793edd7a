// The merge of tachograph activities with GPS events and the rows of the activity grids.
#include "tu_hlib.h"
#include "upAuswertungNMEA_logic.h"

#include <gtest/gtest.h>

namespace {

// Times are day counts, so seconds are divided by 86400: 10:00 lies 36000 / 86400 = 0.41667 after
// the start of the day. `s` may be fractional, which the 0.9-second gap further down relies on.
double Uhr(int h, int m, double s = 0)
{
    return EncodeDateTime(2026, 3, 15) + (h * 3600 + m * 60 + s) / 86400.0;
}

// Each event runs from 50.0 to 50.3 in latitude and from 8.0 to 8.3 in longitude, whatever its
// times. Expected positions can therefore be worked out from the share of the time that has
// passed.
TZeitEreignis E(int art, double von, double bis, double km = 0)
{
    TZeitEreignis e;
    e.Art = art;
    e.Beginn = von;
    e.Ende = bis;
    e.Strecke = km;
    // Kind 0 counts as having positions even without distance, since the stop row below is checked
    // for its place. Any other kind needs a distance above zero, so E(2, ...) without one stands
    // for an event without positions.
    e.HatPositionen = km > 0 || art == 0;
    e.LatBeginn = 50.0;
    e.LatEnde = 50.3;
    e.LonBeginn = 8.0;
    e.LonEnde = 8.3;
    return e;
}

struct Erwartet
{
    int art;
    double von, bis, km;
};

} // namespace

// Each case gives tachograph events, GPS events and the pieces they must merge into. The
// tachograph event sets the kind and the outer limits, and the GPS events cut it into pieces and
// supply the distance. In the first case the clipped parts keep their share of time: 20 of 30
// minutes leave 20 of 30 km, and 20 of 30 minutes leave 40 of 60 km. The uncovered stretch from
// 10:20 to 10:40 yields no piece there, while a gap at the start or end does.
TEST(GPSAuswertung, MergeCases)
{
    struct Fall
    {
        const char *name;
        std::vector<TZeitEreignis> tco, gps;
        std::vector<Erwartet> merged;
    } faelle[] = {
        {"driving with GPS at both ends and a gap in between",
         {E(3, Uhr(10, 0), Uhr(11, 0))},
         {E(3, Uhr(9, 50), Uhr(10, 20), 30), E(3, Uhr(10, 40), Uhr(11, 10), 60)},
         {{3, Uhr(10, 0), Uhr(10, 20), 20}, {3, Uhr(10, 40), Uhr(11, 0), 40}}},
        {"no GPS: the tachograph event itself",
         {E(2, Uhr(8, 0), Uhr(9, 0))},
         {E(3, Uhr(10, 0), Uhr(11, 0), 10)},
         {{2, Uhr(8, 0), Uhr(9, 0), 0}}},
        {"leading and trailing gap from the tachograph event",
         {E(3, Uhr(10, 0), Uhr(11, 0))},
         {E(3, Uhr(10, 15), Uhr(10, 45), 30)},
         {{3, Uhr(10, 0), Uhr(10, 15), 0},
          {3, Uhr(10, 15), Uhr(10, 45), 30},
          {3, Uhr(10, 45), Uhr(11, 0), 0}}},
        {"a rest loses the distance of the GPS event it covers",
         {E(0, Uhr(12, 0), Uhr(12, 30))},
         {E(3, Uhr(12, 0), Uhr(12, 30), 5)},
         {{0, Uhr(12, 0), Uhr(12, 30), 0}}},
        {"a GPS event that only touches the tachograph event adds nothing",
         {E(0, Uhr(6, 30), Uhr(7, 15))},
         {E(3, Uhr(6, 0), Uhr(6, 30), 30), E(0, Uhr(6, 30), Uhr(7, 15, 10), 0.3)},
         {{0, Uhr(6, 30), Uhr(7, 15), 0}}},
        {"kinds from 4 on are left out",
         {E(4, Uhr(12, 0), Uhr(12, 30)), E(1, Uhr(13, 0), Uhr(13, 10))},
         {},
         {{1, Uhr(13, 0), Uhr(13, 10), 0}}},
    };
    for (const Fall &f : faelle) {
        const auto m = MergeTCOUndGPS(f.tco, f.gps);
        // The sizes must agree before the loop indexes both lists with the same `i`.
        ASSERT_EQ(m.size(), f.merged.size()) << f.name;
        for (size_t i = 0; i < m.size(); ++i) {
            EXPECT_EQ(m[i].Art, f.merged[i].art) << f.name << " " << i;
            // 1e-9 of a day is about 0.09 ms, which absorbs rounding in the time arithmetic and
            // still catches a shift of a millisecond.
            EXPECT_NEAR(m[i].Beginn, f.merged[i].von, 1e-9) << f.name << " " << i;
            EXPECT_NEAR(m[i].Ende, f.merged[i].bis, 1e-9) << f.name << " " << i;
            EXPECT_NEAR(m[i].Strecke, f.merged[i].km, 1e-6) << f.name << " " << i;
        }
    }
    // The clipped start lies a third of the way along the first GPS event.
    const auto m =
        MergeTCOUndGPS({E(3, Uhr(10, 0), Uhr(11, 0))}, {E(3, Uhr(9, 50), Uhr(10, 20), 30)});
    // The event runs from 9:50 to 10:20 and is cut at 10:00, so 10 of 30 minutes are gone: 50.0 +
    // 0.3 * 10 / 30 = 50.1.
    EXPECT_NEAR(m[0].LatBeginn, 50.1, 1e-9);
}

TEST(GPSAuswertung, RowsSplitAtOneSecondGaps)
{
    // The limit belongs to the split: a gap of exactly one second already starts a new row,
    // whereas 0.9 seconds still joins. The second argument marks the events as GPS events.
    const auto zwei =
        buildRows({E(3, Uhr(10, 0), Uhr(10, 10), 10), E(3, Uhr(10, 10, 1), Uhr(10, 20), 10)}, true);
    EXPECT_EQ(zwei.size(), 2u) << "a gap of exactly one second";
    const auto eine = buildRows(
        {E(3, Uhr(10, 0), Uhr(10, 10), 10), E(3, Uhr(10, 10, 0.9), Uhr(10, 20), 10)}, true);
    ASSERT_EQ(eine.size(), 1u) << "a gap of 0.9 seconds";
    EXPECT_NEAR(eine[0].Strecke, 20, 1e-9);
    // 10 km and 10 km over the 20 minutes from 10:00 to 10:20 give 60 km/h for the joined row.
    EXPECT_NEAR(eine[0].Geschwindigkeit, 60, 0.1);
    EXPECT_EQ(eine[0].Genauigkeit, -2) << "driving rows never get an address";

    // With the GPS flag set, kind 0 comes out as kind 8, while the same kind keeps its 0 in the
    // call with `false` below.
    const auto halt =
        buildRows({E(0, Uhr(11, 0), Uhr(11, 30)), E(3, Uhr(11, 30), Uhr(11, 40), 8)}, true);
    ASSERT_EQ(halt.size(), 2u);
    EXPECT_EQ(halt[0].Art, 8) << "a GPS rest is a stop";
    // -1 means that an address is still open, in contrast to the -2 of driving rows, which are not
    // looked up.
    EXPECT_EQ(halt[0].Genauigkeit, -1);
    // The stop is placed midway between the event's ends: (50.0 + 50.3) / 2 = 50.15.
    EXPECT_NEAR(halt[0].Lat, 50.15, 1e-9);
    EXPECT_EQ(AktivitaetsText(halt[0].Art), QStringLiteral("SZ"));
    // The second event has no length and begins where the first one does. Joining it must not pull
    // the row's end back from 7:15 to 6:30.
    const auto gleich =
        buildRows({E(0, Uhr(6, 30), Uhr(7, 15)), E(0, Uhr(6, 30), Uhr(6, 30))}, false);
    ASSERT_EQ(gleich.size(), 1u);
    EXPECT_NEAR(gleich[0].Ende, Uhr(7, 15), 1e-9) << "an instant at the begin keeps the end";
    // Without a duration no speed can be computed, so the row carries -1 instead of the result of
    // a division by zero.
    const auto tco = buildRows({E(0, Uhr(11, 0), Uhr(11, 0))}, false);
    EXPECT_EQ(tco[0].Art, 0);
    EXPECT_EQ(tco[0].Geschwindigkeit, -1) << "no duration";
}

namespace {

// The duration follows from the two ends, so a record starts out consistent, and a joined one can
// be checked for a duration that has grown with it.
ActivityRecord Satz(int art, double von, double bis, QString karte = {}, bool beifahrer = false,
                    bool team = false)
{
    ActivityRecord r;
    r.Art = art;
    r.Beginn = von;
    r.Ende = bis;
    r.Dauer = bis - von;
    r.Kartennummer = std::move(karte);
    r.Beifahrer = beifahrer;
    r.Team = team;
    // `karte` has been moved from by now, so the text is taken from the member. The copy lets a
    // test recognise which of two joined records has survived.
    r.Text = r.Kartennummer;
    return r;
}

// Holds the expected values of one record; card number, team flag and text are not part of the
// comparison.
struct Spanne
{
    int art;
    double von, bis, dauer;
    bool beifahrer = false;
};

// A failed ASSERT leaves only this helper and not the calling test, and it requires the void
// return type. Comparing the sizes first keeps both indexes in range.
void Vergleiche(const std::vector<ActivityRecord> &ist, const std::vector<Spanne> &soll,
                const char *fall)
{
    ASSERT_EQ(ist.size(), soll.size()) << fall;
    for (std::size_t i = 0; i < soll.size(); ++i) {
        EXPECT_EQ(ist[i].Art, soll[i].art) << fall << " #" << i;
        EXPECT_NEAR(ist[i].Beginn, soll[i].von, 1e-9) << fall << " #" << i;
        EXPECT_NEAR(ist[i].Ende, soll[i].bis, 1e-9) << fall << " #" << i;
        EXPECT_NEAR(ist[i].Dauer, soll[i].dauer, 1e-9) << fall << " #" << i;
        EXPECT_EQ(ist[i].Beifahrer, soll[i].beifahrer) << fall << " #" << i;
    }
}

} // namespace

// Pieces of the driver slot join when kind, card and crew flag agree and one ends where the next
// begins. Co-driver records stay as they are, and one lying between two driver pieces does not
// break the chain.
TEST(GPSAuswertung, VehicleUnitListJoinsTheDriverSlotOnly)
{
    const QString a = QStringLiteral("E51372045G000001"), b = QStringLiteral("D0000000000001");
    // One hour as a fraction of a day, the unit in which durations are compared.
    const double h = 1.0 / 24;
    struct Fall
    {
        const char *name;
        std::vector<ActivityRecord> liste;
        // The order counts as well: the joined driving period is expected behind the co-driver
        // record, at the place of its last piece. In the midnight case 17:16 to 2:18 lasts 1440 -
        // 1036 + 138 = 542 minutes.
        std::vector<Spanne> soll;
    } faelle[] = {
        {"driving in three pieces of one card becomes one period",
         {Satz(3, Uhr(8, 0), Uhr(9, 0), a), Satz(3, Uhr(9, 0), Uhr(9, 30), a),
          Satz(3, Uhr(9, 30), Uhr(10, 0), a)},
         {{3, Uhr(8, 0), Uhr(10, 0), 2 * h}}},
        {"a co-driver period between two pieces is passed over and kept",
         {Satz(3, Uhr(8, 0), Uhr(9, 0), a), Satz(1, Uhr(8, 0), Uhr(10, 0), b, true),
          Satz(3, Uhr(9, 0), Uhr(10, 0), a)},
         {{1, Uhr(8, 0), Uhr(10, 0), 2 * h, true}, {3, Uhr(8, 0), Uhr(10, 0), 2 * h}}},
        {"co-driver pieces are not joined with each other",
         {Satz(1, Uhr(8, 0), Uhr(9, 0), b, true), Satz(1, Uhr(9, 0), Uhr(10, 0), b, true)},
         {{1, Uhr(8, 0), Uhr(9, 0), h, true}, {1, Uhr(9, 0), Uhr(10, 0), h, true}}},
        {"another card, a gap, another kind or crew flag keep the pieces apart",
         {Satz(0, Uhr(0, 0), Uhr(1, 0), a), Satz(0, Uhr(1, 0), Uhr(2, 0), QString()),
          Satz(0, Uhr(2, 1), Uhr(3, 0)), Satz(2, Uhr(3, 0), Uhr(4, 0)),
          Satz(2, Uhr(4, 0), Uhr(5, 0), QString(), false, true)},
         {{0, Uhr(0, 0), Uhr(1, 0), h},
          {0, Uhr(1, 0), Uhr(2, 0), h},
          {0, Uhr(2, 1), Uhr(3, 0), 59 * h / 60},
          {2, Uhr(3, 0), Uhr(4, 0), h},
          {2, Uhr(4, 0), Uhr(5, 0), h}}},
        {"a rest over midnight joins",
         {Satz(0, Uhr(17, 16), Uhr(0, 0) + 1, a), Satz(0, Uhr(0, 0) + 1, Uhr(2, 18) + 1, a)},
         {{0, Uhr(17, 16), Uhr(2, 18) + 1, (24 * 60 - 17 * 60 - 16 + 138) / 1440.0}}},
    };
    // The reference is not const because the list is compacted in place and then compared.
    for (Fall &f : faelle) {
        compactVehicleUnitActivities(f.liste);
        Vergleiche(f.liste, f.soll, f.name);
    }
}

// On a card list only the kind and touching times decide. The 6:00 and 6:15 pieces join although
// the slot changes between them, and the result takes the co-driver flag of the later one. The
// rests ending at 7:15 and starting at 7:16 stay apart because of the minute between them.
TEST(GPSAuswertung, CardListJoinsEqualKindsThatTouch)
{
    const double h = 1.0 / 24;
    // The card number serves as a label here, because it also becomes the record's text.
    std::vector<ActivityRecord> liste{
        Satz(0, Uhr(0, 0), Uhr(6, 0), QStringLiteral("R1")),
        Satz(3, Uhr(6, 0), Uhr(6, 15), QStringLiteral("V1")),
        Satz(3, Uhr(6, 15), Uhr(6, 30), QStringLiteral("V2"), true),
        Satz(0, Uhr(6, 30), Uhr(7, 15), QStringLiteral("R2")),
        Satz(0, Uhr(7, 16), Uhr(8, 0), QStringLiteral("R3")),
    };
    compactCardActivities(liste);
    Vergleiche(liste,
               {{0, Uhr(0, 0), Uhr(6, 0), 6 * h},
                {3, Uhr(6, 0), Uhr(6, 30), h / 2, true},
                {0, Uhr(6, 30), Uhr(7, 15), 0.75 * h},
                {0, Uhr(7, 16), Uhr(8, 0), 44 * h / 60}},
               "card");
    EXPECT_EQ(liste[1].Text, QStringLiteral("V2")) << "the later piece keeps its own text";
}

// The result is an index into the list, or -1 when no single record contains the whole span. List
// order decides between several matches, not the closeness of the fit.
TEST(GPSAuswertung, TheFirstCoveringRecordInListOrder)
{
    // The three overlap on purpose: 5:30 to 6:10 lies within both B and C, and B wins because it
    // comes first. 11:00 to 13:00 runs past the end of all three.
    const std::vector<ActivityRecord> liste{
        Satz(3, Uhr(6, 0), Uhr(6, 30), QStringLiteral("A")),
        Satz(0, Uhr(0, 0), Uhr(12, 0), QStringLiteral("B"), true),
        Satz(3, Uhr(5, 0), Uhr(7, 0), QStringLiteral("C")),
    };
    struct Fall
    {
        double von, bis;
        int soll;
    } faelle[] = {
        {Uhr(6, 0), Uhr(6, 30), 0},  // both ends on the record's
        {Uhr(6, 10), Uhr(6, 20), 0}, // inside
        {Uhr(5, 30), Uhr(6, 10), 1}, // over the first record's begin: the long one
        {Uhr(11, 0), Uhr(13, 0), -1},
        {Uhr(6, 0) - 1e-10, Uhr(6, 30) + 1e-10, 0}, // the same minute after a conversion
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(coveringActivity(liste, f.von, f.bis), f.soll) << f.von;
}
