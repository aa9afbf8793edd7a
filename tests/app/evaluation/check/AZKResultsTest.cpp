// Result records, groups and filters, parameter sets of the check engine.
#include "AZKTimeline.h"
#include "tu_AZK_p.h"

#include <gtest/gtest.h>

using namespace azktest;

TEST(TAZKDatenResults, FiltersAndGroups)
{
    const struct
    {
        int art;
        int code;
        // The index is the filter number. In these rows filter 0 lets everything through and
        // filter 5 nothing, while filter 1 follows art: it passes the rows with art 1 and rejects
        // those with art 0.
        std::array<bool, 6> passes; // filters 0..5
    } cases[] = {
        {1, 1120, {true, true, false, true, true, false}},
        {1, 1003, {true, true, true, false, false, false}},
        {0, 7, {true, false, false, true, false, false}},
        {0, 3, {true, false, false, false, false, false}},
        {1, 2130, {true, true, false, true, true, false}},
    };
    for (const auto &c : cases) {
        for (int filter = 0; filter < 6; ++filter) {
            SCOPED_TRACE(testing::Message() << c.code << " filter " << filter);
            EXPECT_EQ(ErgebnisPasstFilter(filter, c.art, c.code), c.passes[std::size_t(filter)]);
        }
    }
    // Code 1003 with art 1 passes filters 0 to 2 above, so the refusal here is due to the negative
    // filter number alone.
    EXPECT_EQ(ErgebnisPasstFilter(-1, 1, 1003), false);
}

TEST(TAZKDatenResults, CarryTheDriverAndDifferOnlyInTheRunningNumber)
{
    Timeline t(EncodeDateTime(2024, 3, 4, 6, 0));
    // 271 minutes are one more than the 270 allowed before a break, which produces the code 1112
    // examined in the loop.
    t.Drive(271).Rest(45).Drive(60);
    // Only the last block gets another registration number. The result 1112 begins with the first
    // block at 06:00 and has to show that block's number, not this one.
    t.Last().RegNr = QStringLiteral("D HH-XY 9");
    const auto rows = RuleSet("0050", 2, 1);
    TErgebnisListe list;
    Check(t.List(), rows, "0050", "0050", false, &list);
    ASSERT_GE(list.Count(), 2);
    const QString a = list.Text(0), b = list.Text(1);
    // section() includes both ends, so fields 0 to 3 are compared here. What follows them is the
    // running number, which has to differ.
    EXPECT_EQ(a.section(';', 0, 3), b.section(';', 0, 3));
    EXPECT_EQ(a.section(';', 0, 0), QStringLiteral("Muster"));
    EXPECT_EQ(a.section(';', 2, 2), QStringLiteral("7"));
    EXPECT_NE(a.section(';', 4), b.section(';', 4));
    for (int i = 0; i < list.Count(); ++i) {
        const auto &r = list.At(i);
        EXPECT_EQ(r.Kartennummer, QStringLiteral("D1000000000001"));
        EXPECT_EQ(r.ID_Karte, 7);
        EXPECT_EQ(GetAZKErgebnisWerte(r).UANr, QStringLiteral("0050"));
        if (GetAZKErgebnisWerte(r).Code == 1112) {
            EXPECT_EQ(r.RegNr, QStringLiteral("D HH-AB 123"));
            EXPECT_EQ(r.Beginn, EncodeDateTime(2024, 3, 4, 6, 0));
        }
    }
}

TEST(TAZKDatenResults, ValuesRoundTripThroughTheEvent)
{
    TRecUniEreignis rec;
    TAZKErgebnisWerte w;
    w.Grenzwert = 9.0 / 24;
    w.Istwert = 601.0 / 1440;
    w.Art = 1;
    w.Code = 1003;
    w.Qualifier = 1;
    w.IntervallBeginn = 45000.25;
    w.IntervallEnde = 45000.5;
    w.UANr = QStringLiteral("0050");
    SetAZKErgebnisWerte(rec, w);
    const TAZKErgebnisWerte r = GetAZKErgebnisWerte(rec);
    // Compared exactly, without tolerance: the event has to keep the doubles bit for bit, even 601
    // / 1440, which has no exact binary form.
    EXPECT_EQ(r.Grenzwert, w.Grenzwert);
    EXPECT_EQ(r.Istwert, w.Istwert);
    EXPECT_EQ(r.Code, 1003);
    EXPECT_EQ(r.Qualifier, 1);
    EXPECT_EQ(r.IntervallEnde, 45000.5);
    EXPECT_EQ(rec.Auswertungswerte[20], 0xEB); // 1003 little-endian at offset 20
    EXPECT_EQ(rec.Auswertungswerte[21], 0x03);
}

TEST(TAZKDatenParameters, EffectiveValuesAndNeutralisation)
{
    auto rows = RuleSet("0050", 2, 1);
    SetParam(rows, 1000, 9, 1, 0.25);  // maximum: 9 h + 15 min
    SetParam(rows, 3000, 11, 1, 0.5);  // minimum: 11 h - 30 min
    SetParam(rows, 6000, 1, 1, 0.5);   // no direction: the limit itself
    SetParam(rows, 3040, 3.7, 1, 1.2); // a count: whole numbers
    SetParam(rows, 2000, 4.5, 0);      // inactive maximum: huge
    SetParam(rows, 2010, 0.25, 0);     // inactive minimum: zero
    SetParam(rows, 2030, 3, 0);        // inactive, kept
    SetParam(rows, 1020, 2, 0);        // inactive count: largest integer
    TObjUW unknown = rows.front();
    // A number the rule set does not know. Loading has to pass over it and still deliver the
    // values checked below.
    unknown.ParameterNr = 7777;
    rows.push_back(unknown);

    TAZKDaten::Impl impl;
    impl.parameter = &rows;
    azk::ParamSet set;
    impl.LoadParameterSet(set, "0050");
    // Limits are held in days, so 1440 turns them into minutes. The tolerance works in the
    // driver's favour: 540 + 15 = 555 for a maximum, 660 - 30 = 630 for a minimum. soll() stays at
    // the limit without tolerance.
    EXPECT_DOUBLE_EQ(set.eff(azk::P1000) * 1440, 555);
    EXPECT_DOUBLE_EQ(set.soll(azk::P1000) * 1440, 540);
    EXPECT_DOUBLE_EQ(set.eff(azk::P3000) * 1440, 630);
    EXPECT_DOUBLE_EQ(set.eff(azk::P6000) * 1440, 60);
    // 3.7 + 1.2 = 4.9 is expected as 4, so the sum is not rounded up.
    EXPECT_DOUBLE_EQ(set.eff(azk::P3040), 4);
    EXPECT_DOUBLE_EQ(set.eff(azk::P2000), 99999.99);
    // For an inactive maximum the two values differ in unit: soll() is 99999.99 hours expressed in
    // days, while eff() is 99999.99 itself.
    EXPECT_DOUBLE_EQ(set.soll(azk::P2000) * 24, 99999.99);
    EXPECT_DOUBLE_EQ(set.eff(azk::P2010), 0);
    EXPECT_DOUBLE_EQ(set.eff(azk::P2030) * 24, 3);
    EXPECT_DOUBLE_EQ(set.eff(azk::P1020), 2147483647.0);
    EXPECT_TRUE(set.typ23);
    EXPECT_EQ(set.KZAZG, 1);
    // The smallest active daily rest minimum: 3010 and 3030 both 9 h.
    EXPECT_DOUBLE_EQ(set.minTagesruhe.Soll * 24, 9);

    // Loads into the same set again, so the earlier values have to be overwritten: the limit of
    // 555 minutes falls back to 540.
    impl.ohneToleranz = true;
    impl.LoadParameterSet(set, "0050");
    EXPECT_DOUBLE_EQ(set.eff(azk::P1000) * 1440, 540);
    EXPECT_DOUBLE_EQ(set.eff(azk::P3040), 4); // counts keep their tolerance
}

TEST(TAZKDatenParameters, LawRowsNeedALawAndMultiManningSubstitutes)
{
    auto noLaw = RuleSet("0080", 1, 0);
    TAZKDaten::Impl impl;
    impl.parameter = &noLaw;
    azk::ParamSet set;
    impl.LoadParameterSet(set, "0080");
    // Without a law these rows behave like inactive ones: the maximum becomes unreachably large
    // and the minimum 0, so neither can be violated.
    EXPECT_DOUBLE_EQ(set.eff(azk::P1100), 99999.99);
    EXPECT_DOUBLE_EQ(set.eff(azk::P2042), 0);
    EXPECT_FALSE(set.typ23);

    auto rows = RuleSet("0050", 2, 1);
    impl.parameter = &rows;
    impl.LoadParameterSet(set, "0050");
    // With two drivers the four daily rest minimums all become 9 h and the period grows from 24 h
    // to 30 h. Passing false afterwards brings back 11 h and 24 h without loading the set again,
    // so the original values have to survive the substitution.
    impl.ApplySubstitution(set, true);
    for (const azk::Param p : {azk::P3000, azk::P3010, azk::P3020, azk::P3030})
        EXPECT_DOUBLE_EQ(set.eff(p) * 24, 9);
    EXPECT_DOUBLE_EQ(set.eff(azk::P3060) * 24, 30);
    impl.ApplySubstitution(set, false);
    EXPECT_DOUBLE_EQ(set.eff(azk::P3000) * 24, 11);
    EXPECT_DOUBLE_EQ(set.eff(azk::P3060) * 24, 24);

    // Without rows every limit is 0.
    std::vector<TObjUW> none;
    // An empty list, not a null pointer. A missing row gives 0, unlike an inactive maximum, which
    // gives 99999.99.
    impl.parameter = &none;
    azk::ParamSet empty;
    impl.LoadParameterSet(empty, "0050");
    EXPECT_DOUBLE_EQ(empty.eff(azk::P1000), 0);
}
