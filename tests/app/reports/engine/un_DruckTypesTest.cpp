#include "un_DruckTypes.h"

#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

namespace {

// 2026-12-13 is a Sunday, 2026-12-14 a Monday.
TRecUniEreignis ereignis(int typ, int day, int bh, int bm, int bs, int eh, int em, int es)
{
    TRecUniEreignis e;
    e.Typ = typ;
    e.Datum = EncodeDateTime(2026, 12, day);
    e.Beginn = EncodeDateTime(2026, 12, day, bh, bm, bs);
    e.Ende =
        eh == 24 ? EncodeDateTime(2026, 12, day + 1) : EncodeDateTime(2026, 12, day, eh, em, es);
    e.Dauer = e.Ende - e.Beginn;
    return e;
}

TDateTime hm(int h, int m)
{
    return (h * 60 + m) / 1440.0;
}

} // namespace

TEST(DayValues, SumsPerKindDropSecondsAndCountOddKindsAsUndetermined)
{
    TObjFahrerTageswert wert;
    // 0:59:59 + 0:00:59 driving: each duration loses its seconds, 0:59 + 0:00.
    AddTageswertEreignis(wert.Rec, ereignis(3, 14, 8, 0, 0, 8, 59, 59));
    AddTageswertEreignis(wert.Rec, ereignis(3, 14, 9, 0, 0, 9, 0, 59));
    EXPECT_EQ(wert.Rec.Summe[3].Anzahl, 2);
    EXPECT_NEAR(wert.Rec.Summe[3].Dauer, hm(0, 59), 1e-9);
    EXPECT_EQ(wert.Rec.Summe[6].Anzahl, 2);
    EXPECT_NEAR(wert.Rec.Summe[6].Dauer, hm(0, 59), 1e-9);
    // 1:30:40 + 0:45:30 give 2:15.
    TObjFahrerTageswert zwei;
    AddTageswertEreignis(zwei.Rec, ereignis(3, 14, 6, 0, 0, 7, 30, 40));
    AddTageswertEreignis(zwei.Rec, ereignis(3, 14, 8, 0, 0, 8, 45, 30));
    EXPECT_NEAR(zwei.Rec.Summe[3].Dauer, hm(2, 15), 1e-9);
    // Kind 9 counts as undetermined and in the total.
    TObjFahrerTageswert neun;
    AddTageswertEreignis(neun.Rec, ereignis(9, 14, 10, 0, 0, 11, 0, 0));
    EXPECT_EQ(neun.Rec.Summe[4].Anzahl, 1);
    EXPECT_EQ(neun.Rec.Summe[6].Anzahl, 1);
    EXPECT_NEAR(neun.Rec.Summe[4].Dauer, hm(1, 0), 1e-9);
    neun.Rec.Festwerte = {7, 8};
    neun.Clear();
    EXPECT_EQ(neun.Rec.Summe[4].Anzahl, 0);
    EXPECT_EQ(neun.Rec.Festwerte[0], 7);
}

TEST(DayValues, VehicleTakesTheOdometerOnlyWhenSet)
{
    TObjFahrzeugTageswert wert;
    TRecUniEreignis e = ereignis(3, 14, 8, 0, 0, 9, 0, 0);
    e.KMEnde = 12345;
    AddFahrzeugTageswertEreignis(wert.Rec, e);
    TRecUniEreignis ohne = ereignis(7, 14, 9, 0, 0, 9, 30, 0);
    AddFahrzeugTageswertEreignis(wert.Rec, ohne);
    EXPECT_EQ(wert.Rec.KmEnde, 12345);
    EXPECT_EQ(wert.Rec.KmAnfang, -1);
    EXPECT_EQ(wert.Rec.Summe[4].Anzahl, 1);
    EXPECT_EQ(wert.Rec.Summe[5].Anzahl, 0);
    EXPECT_NEAR(wert.Rec.Summe[5].Dauer, hm(1, 30), 1e-9);
}

TEST(DayValues, NightPartCountsBothNightWindows)
{
    struct Case
    {
        int bh, bm, eh, em;
        TDateTime expected;
    };
    const Case cases[] = {
        {22, 30, 23, 30, hm(1, 0)}, {5, 30, 8, 0, hm(0, 30)}, {5, 0, 7, 0, hm(1, 0)},
        {19, 0, 21, 0, hm(1, 0)},   {21, 0, 23, 0, hm(2, 0)}, {10, 0, 12, 0, 0},
        {4, 0, 22, 0, hm(4, 0)}, // touches both windows: 2:00 morning + 2:00 evening
        {0, 0, 24, 0, hm(10, 0)},   {20, 0, 24, 0, hm(4, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bh << ":" << c.bm << "-" << c.eh << ":" << c.em);
        EXPECT_NEAR(NachtAnteil(ereignis(2, 14, c.bh, c.bm, 0, c.eh, c.em, 0)), c.expected, 1e-9);
    }
}

TEST(DayValues, ExpenseSundayRestBoundsAndContinuedNight)
{
    // Sunday rest: 15 minutes exactly adds nothing, 16 minutes is counted.
    TObjSpesenTageswert sonntag;
    int last = -1;
    AddSpesenEreignis(sonntag.Rec, ereignis(0, 13, 10, 0, 0, 10, 15, 0), last, false);
    EXPECT_EQ(sonntag.Rec.SonntagRuhe, 0);
    AddSpesenEreignis(sonntag.Rec, ereignis(0, 13, 11, 0, 0, 11, 16, 0), last, false);
    EXPECT_NEAR(sonntag.Rec.SonntagRuhe, hm(0, 16), 1e-9);
    EXPECT_NEAR(sonntag.Rec.Ruhe, hm(0, 31), 1e-9);

    // Availability to 23:59:59 carries into the next day's continued night.
    TObjSpesenTageswert tag1, tag2;
    last = -1;
    AddSpesenEreignis(tag1.Rec, ereignis(1, 14, 23, 0, 0, 23, 59, 59), last, false);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(tag1.Rec.NachtFortgesetzt, 0);
    AddSpesenEreignis(tag2.Rec, ereignis(1, 15, 0, 0, 0, 1, 0, 0), last, false);
    EXPECT_NEAR(tag2.Rec.NachtFortgesetzt, hm(1, 0), 1e-9);
    EXPECT_NEAR(tag2.Rec.NachtBereitschaftKurz, hm(1, 0), 1e-9);
    EXPECT_EQ(last, -1);
    // An availability that does not reach midnight does not carry.
    TObjSpesenTageswert tag3;
    last = -1;
    AddSpesenEreignis(tag3.Rec, ereignis(1, 14, 22, 0, 0, 23, 0, 0), last, false);
    EXPECT_EQ(last, -1);
    AddSpesenEreignis(tag3.Rec, ereignis(1, 15, 0, 0, 0, 1, 0, 0), last, false);
    EXPECT_EQ(tag3.Rec.NachtFortgesetzt, 0);
    // A piece cut at midnight ends at the next 00:00: it ends its day (no 0-4 hours on the
    // first day) and carries into the next day's first piece of the same kind.
    TObjSpesenTageswert abend, morgen;
    last = -1;
    AddSpesenEreignis(abend.Rec, ereignis(2, 14, 21, 30, 0, 24, 0, 0), last, false);
    EXPECT_EQ(last, 2);
    EXPECT_NEAR(abend.Rec.NachtArbeit, hm(2, 30), 1e-9);
    EXPECT_EQ(abend.Rec.NachtFortgesetzt, 0);
    AddSpesenEreignis(morgen.Rec, ereignis(2, 15, 0, 0, 0, 3, 0, 0), last, false);
    EXPECT_NEAR(morgen.Rec.NachtFortgesetzt, hm(3, 0), 1e-9);
    // Holiday work on a Monday goes to the holiday sum.
    TObjSpesenTageswert feiertag;
    AddSpesenEreignis(feiertag.Rec, ereignis(2, 14, 8, 0, 0, 10, 0, 0), last, true);
    EXPECT_NEAR(feiertag.Rec.FeiertagArbeit, hm(2, 0), 1e-9);
    EXPECT_EQ(feiertag.Rec.SonntagArbeit, 0);
}

TEST(DayValues, OtherTimesKeepCountingAsWorkAfterLaterActivities)
{
    // An other time of group 2 (counted as work), then driving: the working total holds both.
    TObjFahrerTageswertTennfeld wert;
    TRecUniEreignis schulung = ereignis(7, 14, 8, 0, 0, 10, 0, 0);
    schulung.Zahl1 = 2;
    AddTennfeldTageswertEreignis(wert.Rec, schulung);
    AddTennfeldTageswertEreignis(wert.Rec, ereignis(3, 14, 10, 0, 0, 11, 0, 0));
    EXPECT_NEAR(wert.Rec.Summe[16].Dauer, hm(3, 0), 1e-9);
    EXPECT_NEAR(wert.Rec.Summe[15].Dauer, hm(2, 0), 1e-9);
    EXPECT_EQ(wert.Rec.Summe[16].Anzahl, 2);
}
