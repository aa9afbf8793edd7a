#include "fo_TagesprotokollFahrerMarvenna_accounting.h"

#include "TestSupport.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

namespace {

TDateTime am(int d, int h)
{
    return EncodeDateTime(2027, 3, d, h);
}

TRecUniEreignis buchungsEreignis(int typ, TDateTime b, TDateTime e)
{
    TRecUniEreignis r;
    r.Kartennummer = QStringLiteral("DF7");
    r.Nachname = QStringLiteral("Roth");
    r.Vorname = QStringLiteral("Rita");
    r.PersonalNr = QStringLiteral("7");
    r.Typ = typ;
    r.Beginn = b;
    r.Ende = e;
    r.Dauer = e - b;
    r.Herkunft = 3;
    r.Zaehler[1] = 1;
    r.Zahl2 = -1;
    r.ArbeitsstundenTag = 8.0 / 24;
    r.Basisgehalt = 2450.5;
    r.StreckenkostenKZ = 1;
    r.BonusKZ = 1;
    return r;
}

} // namespace

// A driver's March 2027: five shifts of 12:00 driving, two hours of work on a Sunday, a
// holiday with driving, a vacation day and rest days otherwise.
TEST(MarvennaBuchhaltung, SumsTheDriversMonth)
{
    const TestSupport::TimeZoneGuard zone("UTC");
    std::vector<TRecUniEreignis> ereignisse;
    for (int d = 1; d <= 5; ++d)
        ereignisse.push_back(buchungsEreignis(3, am(d, 6), am(d, 18)));
    ereignisse.push_back(buchungsEreignis(2, am(7, 8), am(7, 10)));
    ereignisse.push_back(buchungsEreignis(3, am(19, 6), am(19, 12)));
    TRecUniEreignis urlaub = buchungsEreignis(5, am(22, 8), am(22, 19));
    urlaub.Herkunft = 9;
    urlaub.Zaehler = {};
    urlaub.Text1 = QStringLiteral("C");
    ereignisse.push_back(urlaub);

    const auto feiertag = [](TDateTime t) { return std::floor(t + 1e-9) == std::floor(am(19, 0)); };
    MarvennaMonat m;
    m.Jahr = 2027;
    m.Monat = 3;
    m.IstFeiertag = feiertag;
    ASSERT_TRUE(m.BuildZeilen(ereignisse));
    const auto buchungen = MarvennaBuchhaltung(m.Einstellungen, m.Zeilen(), feiertag);
    ASSERT_EQ(buchungen.size(), 1u);
    const MarvennaBuchung &b = buchungen.front();
    EXPECT_EQ(b.Nachname, QStringLiteral("Roth"));
    EXPECT_DOUBLE_EQ(b.Basisgehalt, 2450.5);
    EXPECT_EQ(b.Monat, std::floor(am(1, 0)));
    EXPECT_EQ(MarvennaMinuten(b.Ruhezeit), 23 * 8 * 60); // 23 rest days of 8:00
    EXPECT_EQ(MarvennaMinuten(b.Urlaub), 11 * 60);
    EXPECT_EQ(MarvennaMinuten(b.Sonntagsstunden), 2 * 60);
    EXPECT_EQ(MarvennaMinuten(b.Feiertagsstunden), 6 * 60);
    EXPECT_DOUBLE_EQ(b.Streckenkosten, 5 * 3.25); // the five shifts from 6:00 span
    EXPECT_EQ(MarvennaMinuten(b.Ueberstunden), 5 * 4 * 60);
    EXPECT_EQ(std::lround(b.Fehlstunden * 1440), -6 * 60); // the Sunday's 2:00 of 8:00
    // Eight paid days (5 shifts, Sunday, holiday, vacation), 22 weekdays: nothing left out;
    // (5 × 12:00 + 2:00 + 11:00 + 11:00) / 8 = 10:30, below both bonus thresholds.
    EXPECT_TRUE(b.Ausgeschlossen.empty());
    ASSERT_TRUE(b.Amplitude.has_value());
    EXPECT_EQ(MarvennaMinuten(*b.Amplitude + 1e-9), 10 * 60 + 30);
    EXPECT_EQ(b.Praemie, QStringLiteral("                "));
}
