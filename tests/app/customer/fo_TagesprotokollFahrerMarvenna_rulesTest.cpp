#include "fo_TagesprotokollFahrerMarvenna_rules.h"

#include "tu_Einstellungen.h"

#include <gtest/gtest.h>

namespace {

TDateTime hm(int h, int m = 0)
{
    return (h * 60 + m) / 1440.0;
}

int minuten(TDateTime t)
{
    return MarvennaMinuten(t);
}

} // namespace

// The long-amplitude supplement raises driving + work to 8:00 (amplitude from 12:00) or 7:00
// (from 11:00); the minimum-amplitude one tops up to the minimum, at most the largest top-up.
TEST(MarvennaRules, SupplementsTopUpTheWorkTime)
{
    const struct
    {
        int Amplitude, Lenk, Arbeit; // minutes
        int Plus;
    } lang[] = {
        {750, 300, 105, 75}, // 12:30, 6:45 → 1:15 to 8:00
        {690, 300, 105, 15}, // 11:30, 6:45 → 0:15 to 7:00
        {720, 300, 180, 0},  // 12:00, 8:00 already
        {659, 200, 100, 0},  // 10:59: no supplement
        {1440, 100, 0, 0},   // a whole day is outside [12:00, 24:00)
    };
    for (const auto &f : lang) {
        SCOPED_TRACE(f.Amplitude);
        TDateTime arbeit = f.Arbeit / 1440.0;
        EXPECT_EQ(minuten(LangeAmplitudeZuschlag(f.Amplitude / 1440.0, f.Lenk / 1440.0, arbeit)),
                  f.Plus);
        EXPECT_EQ(minuten(arbeit), f.Arbeit + f.Plus);
    }

    TRecEinstellungenMarvenna e; // minimum 6:00, largest top-up 1:00
    const struct
    {
        int Amplitude, Lenk, Arbeit;
        int Plus;
    } mindest[] = {
        {300, 200, 70, 60},  // 5:00, 4:30 → the largest top-up, not 1:30
        {330, 200, 130, 30}, // 5:30, 5:30 → 0:30
        {360, 200, 100, 0},  // at the minimum
    };
    for (const auto &f : mindest) {
        SCOPED_TRACE(f.Amplitude);
        TDateTime arbeit = f.Arbeit / 1440.0;
        EXPECT_EQ(
            minuten(MindestAmplitudeZuschlag(e, f.Amplitude / 1440.0, f.Lenk / 1440.0, arbeit)),
            f.Plus);
        EXPECT_EQ(minuten(arbeit), f.Arbeit + f.Plus);
    }
}

// Overtime against the hours per day: a rest day counts all of it, a holiday misses nothing.
TEST(MarvennaRules, OvertimeAndMissingTimeByCode)
{
    TRecEinstellungenMarvenna e;
    const struct
    {
        const char *Code;
        int LenkArbeit, Soll;
        int Ueber, Fehl;
    } faelle[] = {
        {"TN", 600, 480, 120, 0}, {"TN", 420, 480, 0, -60}, {"RS", 120, 480, 120, 0},
        {"JF", 120, 480, 0, 0},   {"TN", 480, 480, 0, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.Code);
        const auto u =
            computeOvertime(e, QString::fromLatin1(f.Code), f.LenkArbeit / 1440.0, f.Soll / 1440.0);
        EXPECT_EQ(minuten(u.Ueberstunden), f.Ueber);
        EXPECT_EQ(std::lround(u.Fehlzeit * 1440), f.Fehl);
    }
}

// A tourism driver's four working days of 13:00 in one week: three shortened to the floor of
// 11:00 ("O"), the fourth keeps its value ("R"); credited codes take their hours.
TEST(MarvennaRules, TourismShorteningThreeTimesAWeek)
{
    TRecEinstellungenMarvenna e; // 3 a week, at most 3:00, floor 11:00
    int woche = 0;
    MarvennaKuerzungsTag tag;
    tag.Code = QStringLiteral("TN");
    tag.Amplitude = hm(13);
    tag.Tourismus = true;
    tag.Arbeitstag = true;
    const char *ro[] = {"O", "O", "O", "R"};
    const int werte[] = {660, 660, 660, 780};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto r = ErwMehrzeitTag(e, tag, woche);
        EXPECT_EQ(minuten(r.Wert), werte[i]);
        EXPECT_EQ(r.RO, QString::fromLatin1(ro[i]));
    }
    // Above floor + largest shortening the day is shortened by 3:00.
    woche = 0;
    tag.Amplitude = hm(15);
    EXPECT_EQ(minuten(ErwMehrzeitTag(e, tag, woche).Wert), 12 * 60);
    const struct
    {
        const char *Code;
        bool Tourismus;
        int Wert;
        const char *RO;
    } codes[] = {{"C", false, 660, ""},
                 {"M", false, 480, ""},
                 {"JF", false, 660, ""},
                 {"RS", false, 0, ""},
                 {"TN", false, 900, "R"}};
    for (const auto &c : codes) {
        SCOPED_TRACE(c.Code);
        tag.Code = QString::fromLatin1(c.Code);
        tag.Tourismus = c.Tourismus;
        woche = 0;
        const auto r = ErwMehrzeitTag(e, tag, woche);
        EXPECT_EQ(minuten(r.Wert), c.Wert);
        EXPECT_EQ(r.RO, QString::fromLatin1(c.RO));
    }
}

// 22 weekdays and 2 Saturdays: the two smallest values are left out and the rest is averaged
// over 22; the list sorts by value (9:30 before 10:00, which text order would swap with 0);
// without counted days there is no average.
TEST(MarvennaRules, MonthlyAverageLeavesOutTheSurplusDays)
{
    std::vector<MarvennaWochenEintrag> eintraege;
    for (int i = 0; i < 22; ++i)
        eintraege.push_back({hm(12), i + 1});
    eintraege.push_back({hm(10), 23});
    eintraege.push_back({hm(9, 30), 24});
    eintraege.push_back({0, 25}); // a rest day
    const MarvennaAbschluss r = AbschlussFahrer(eintraege, 24, 22);
    EXPECT_EQ(r.Ausgeschlossen, (std::vector<int>{25, 24}));
    ASSERT_TRUE(r.Durchschnitt.has_value());
    EXPECT_EQ(minuten(*r.Durchschnitt + 1e-9), (22 * 720 + 600) / 22);

    EXPECT_FALSE(AbschlussFahrer({{hm(8), 1}}, 0, 0).Durchschnitt.has_value());
    EXPECT_TRUE(AbschlussFahrer({}, 0, 3).Ausgeschlossen.empty());
}

// Route costs from a span of 6:00 on working days; the bonus marks above 11:00 and 12:00.
TEST(MarvennaRules, RouteCostsAndBonusMarks)
{
    TRecEinstellungenMarvenna e;
    const struct
    {
        bool KZ;
        int Spanne;
        const char *Code;
        int Tagesart, Klasse;
        bool Zahlt;
    } strecke[] = {
        {true, 360, "TN", 2, 4, true},   {true, 359, "TN", 2, 4, false},
        {false, 600, "TN", 2, 4, false}, {true, 600, "RS", 5, 2, true},
        {true, 600, "RS", 0, 3, true},   {true, 600, "RS", 0, 1, false},
    };
    for (const auto &s : strecke) {
        SCOPED_TRACE(s.Spanne);
        EXPECT_EQ(IstStreckenkostenTag(e, s.KZ, s.Spanne / 1440.0, QString::fromLatin1(s.Code),
                                       s.Tagesart, s.Klasse),
                  s.Zahlt);
    }
    EXPECT_EQ(PraemienText(e, true, hm(11, 30)), QStringLiteral("   x            "));
    EXPECT_EQ(PraemienText(e, true, hm(12, 30)), QStringLiteral("               x"));
    EXPECT_EQ(PraemienText(e, true, hm(11)), QStringLiteral("                "));
    EXPECT_TRUE(PraemienText(e, false, hm(13)).isEmpty());
}
