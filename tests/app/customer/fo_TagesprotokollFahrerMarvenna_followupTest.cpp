#include "fo_TagesprotokollFahrerMarvenna_followup.h"

#include "fo_TagesprotokollFahrerMarvenna_accounting.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"

#include <gtest/gtest.h>

namespace {

TDateTime hm(int h, int m = 0)
{
    return (h * 60 + m) / 1440.0;
}

/** A day of driver K1 in March 2027: driving and work from `beginn`, the rest a break. */
MarvennaZeile tag(const TRecEinstellungenMarvenna &e, int d, TDateTime beginn, TDateTime ende,
                  TDateTime lenk, TDateTime arbeit, int art = 3, bool zuschlag = true)
{
    MarvennaZeile z;
    z.Nachname = QStringLiteral("Fahrer");
    z.Vorname = QStringLiteral("Eins");
    z.Kartennummer = QStringLiteral("K1");
    z.FahrerZuschlag = zuschlag;
    MarvennaTageswert &w = z.Wert;
    w.Datum = EncodeDateTime(2027, 3, d);
    w.Beginn = w.Datum + beginn;
    w.Ende = w.Datum + ende;
    w.Spanne = ende - beginn;
    w.Lenk = lenk;
    w.Arbeit = arbeit;
    w.Pause = std::max<TDateTime>(0, w.Spanne - lenk - arbeit);
    w.Tagesart = art;
    w.Code = e.KuerzelNormal;
    w.StundenProTag = hm(8);
    z.Spalten = MarvennaMonatsZeile(e, w, false);
    return z;
}

int minuten(TDateTime t)
{
    return MarvennaMinuten(t);
}

} // namespace

// The supplements of a supplement driver: an amplitude of 12:30 with 6:45 driving + work gets
// 1:15 (to 8:00), 11:30 gets 0:15 (to 7:00), an amplitude of 5:00 with 4:30 the largest top-up
// 1:00 (not 1:30). Without the flag nothing changes. Overtime follows the raised work.
TEST(MarvennaFollowUp, SupplementsRaiseTheWorkTime)
{
    const TRecEinstellungenMarvenna e;
    const struct
    {
        int Von, Bis, Lenk, Arbeit; // minutes
        bool Zuschlag;
        int Arbeitsende; // work afterwards, minutes
        int Fehlzeit;    // missing time afterwards, minutes (negative)
    } faelle[] = {
        {360, 1110, 300, 105, true, 180, 0},    // 06:00-18:30: 12:30
        {360, 1050, 300, 105, true, 120, -60},  // 06:00-17:30: 11:30
        {360, 660, 200, 70, true, 130, -150},   // 06:00-11:00: 5:00, 4:30 driving + work
        {360, 1110, 300, 105, false, 105, -75}, // no supplement driver
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.Bis);
        std::vector<MarvennaZeile> z{tag(e, 2, f.Von / 1440.0, f.Bis / 1440.0, f.Lenk / 1440.0,
                                         f.Arbeit / 1440.0, 3, f.Zuschlag)};
        MarvennaNachlauf(e, z, {});
        EXPECT_EQ(minuten(z[0].Wert.Arbeit), f.Arbeitsende);
        EXPECT_EQ(minuten(z[0].Spalten.Ueberstunden.Fehlzeit), f.Fehlzeit);
    }
}

// A day past midnight shows its driving and carries it: the next day, of the same kind with
// other driving (class 3), counts with it and both get the combined-day flag, unless together
// they reach the minimum amplitude (then only the monthly list's flag). A day of another kind
// after it is no combination; the carry ends there.
TEST(MarvennaFollowUp, ADayPastMidnightCarriesItsDriving)
{
    const TRecEinstellungenMarvenna e;
    std::vector<MarvennaZeile> z;
    // 1st 20:00-24:00 driving 3:00; 2nd other driving (kind 5, class 3) 00:00-02:00.
    z.push_back(tag(e, 1, hm(20), hm(23, 59), hm(3), 0));
    MarvennaZeile zweiter = tag(e, 2, 0, hm(2), 0, 0, 5);
    zweiter.Wert.SonstigeKlasse = 3;
    zweiter.Wert.Sonstige = hm(2);
    zweiter.Wert.Pause = 0;
    zweiter.Spalten = MarvennaMonatsZeile(e, zweiter.Wert, false);
    z.push_back(zweiter);
    // 3rd: past midnight again, 4th driving 1:00 of kind 3: a kind-5 carry does not apply.
    z.push_back(tag(e, 3, hm(21), hm(23, 59), hm(2), 0, 5));
    z.push_back(tag(e, 4, hm(8), hm(9), hm(1), 0));
    z[0].Wert.Tagesart = 5;
    MarvennaNachlauf(e, z, {});

    EXPECT_EQ(minuten(z[0].AngezeigteLenkzeit), 180);
    EXPECT_EQ(minuten(z[0].Spalte9), 180);
    EXPECT_FALSE(z[0].Wert.Kombiniert);
    // 3:00 carried + 2:00 = 5:00, below the minimum 6:00: both lists combine the day.
    EXPECT_TRUE(z[1].Wert.Kombiniert);
    EXPECT_TRUE(z[1].KombiniertFahrerliste);
    EXPECT_EQ(minuten(z[1].AngezeigteLenkzeit), 120);
    // After a day past midnight a day of another kind neither combines nor gets a top-up.
    EXPECT_FALSE(z[3].Wert.Kombiniert);
    EXPECT_EQ(minuten(z[3].Wert.Arbeit), 0);
}

// With the carry reaching the minimum amplitude only the monthly list's day is combined.
TEST(MarvennaFollowUp, ACarryReachingTheMinimumCombinesOnlyTheMonthlyList)
{
    const TRecEinstellungenMarvenna e;
    std::vector<MarvennaZeile> z;
    z.push_back(tag(e, 1, hm(18), hm(23, 59), hm(5), 0, 5));
    MarvennaZeile zweiter = tag(e, 2, 0, hm(2), 0, 0, 5);
    zweiter.Wert.SonstigeKlasse = 3;
    zweiter.Wert.Sonstige = hm(2);
    zweiter.Wert.Pause = 0;
    zweiter.Spalten = MarvennaMonatsZeile(e, zweiter.Wert, false);
    z.push_back(zweiter);
    MarvennaNachlauf(e, z, {});
    EXPECT_TRUE(z[1].Wert.Kombiniert);
    EXPECT_FALSE(z[1].KombiniertFahrerliste);
}

// A combined rest day counts as paid in the accounting: a short driving day coded as rest.
TEST(MarvennaFollowUp, ACombinedDayIsPaid)
{
    const TRecEinstellungenMarvenna e;
    std::vector<MarvennaZeile> z{tag(e, 1, hm(8), hm(10), hm(2), 0, 3, false)};
    z[0].Spalten.Code = e.KuerzelRuhe;
    MarvennaTageswert w = z[0].Wert;
    w.Code = e.KuerzelRuhe;
    w.Tagesart = 5; // no activity kind that makes a rest day paid by itself
    EXPECT_FALSE(IstBezahlterTag(e, w));
    MarvennaNachlauf(e, z, {});
    ASSERT_TRUE(z[0].Wert.Kombiniert);
    w.Kombiniert = true;
    EXPECT_TRUE(IstBezahlterTag(e, w));
}
