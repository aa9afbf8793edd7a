#include "fo_TagesprotokollFahrerMarvenna_day.h"

#include "TestSupport.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

namespace {

TDateTime um(int d, int h, int m = 0)
{
    return EncodeDateTime(2027, 1, d, h, m);
}

TDateTime dauer(int h, int m = 0)
{
    return (h * 60 + m) / 1440.0;
}

TRecUniEreignis ereignis(int typ, TDateTime b, TDateTime e, int herkunft = 3)
{
    TRecUniEreignis r;
    r.Kartennummer = QStringLiteral("DF1");
    r.Typ = typ;
    r.Beginn = b;
    r.Ende = e;
    r.Dauer = e - b;
    r.Herkunft = std::uint8_t(herkunft);
    return r;
}

MarvennaTageswert tag(int d, const char *code)
{
    MarvennaTageswert w;
    w.Datum = um(d, 0);
    w.Code = QString::fromLatin1(code);
    w.StundenProTag = dauer(8);
    return w;
}

} // namespace

// The night window of the settings (22:00-06:00): an activity from 22:00 to 02:00 counts 2:00 on
// each day, midnight exclusive; in a UTC run of a Berlin office the window is moved to UTC, and
// other times, stored as entered, are measured against the local window.
TEST(MarvennaDay, NightHoursByTheSettingsWindow)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    TRecEinstellungenMarvenna e;
    const std::vector<TRecUniEreignis> ereignisse = {
        ereignis(3, um(11, 22), um(12, 2)), ereignis(2, um(12, 8), um(12, 23, 30)),
        ereignis(5, um(13, 21), um(13, 23), 9),
        ereignis(3, um(14, 22), um(15, 0)), // ends at the next midnight
    };
    const struct
    {
        int Tag, Klasse;
        bool Lokal;
        int Sonstige; ///< the day's other-time class
        int Minuten;
    } faelle[] = {
        {11, 3, true, 4, 0}, // the converted times are 23:00-03:00 local: 1:00 on day 11
        {12, 3, true, 4, 0},
        {11, 3, false, 4, 60}, // UTC run: window 21:00-23:00 / to 05:00 UTC
        {12, 3, false, 4, 180},
        {12, 2, false, 4, 120}, // work to 23:30 UTC: 21:00-23:00 UTC is 22:00-24:00 local
        {13, 5, false, 2, 60},  // other time 21:00-23:00 as entered: 1:00
        {13, 5, false, 4, 0},   // no other work on that day
        {14, 3, false, 4, 60},
        {15, 3, false, 4, 0}, // the end at 00:00 belongs to the day before
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.Tag << " " << f.Klasse << " " << f.Lokal);
        MarvennaTageswert w = tag(f.Tag, "TN");
        w.Tagesart = f.Sonstige == 4 ? 3 : 5;
        w.SonstigeKlasse = f.Sonstige;
        const TDateTime n =
            MarvennaNachtstunden(e, ereignisse, QStringLiteral("DF1"), w, f.Klasse, f.Lokal);
        int erwartet = f.Minuten;
        if (f.Lokal) // local run: 23:00-03:00 gives 1:00 and 3:00
            erwartet = f.Tag == 11 ? 60 : 180;
        EXPECT_EQ(MarvennaMinuten(n), erwartet);
    }
    // Without a time zone move: 22:00-02:00 counts 2:00 on each side of midnight.
    EXPECT_EQ(MarvennaMinuten(MarvennaNachtAnteil(e, um(11, 0), um(11, 22), um(12, 2))), 120);
    EXPECT_EQ(MarvennaMinuten(MarvennaNachtAnteil(e, um(12, 0), um(11, 22), um(12, 2))), 120);
}

// Paid days, days with times and days past midnight by code and kind.
TEST(MarvennaDay, PredicatesOfADay)
{
    TRecEinstellungenMarvenna e;
    const struct
    {
        const char *Code;
        int Spanne, Arbeit, Tagesart, Klasse;
        bool Bezahlt, Zeiten;
    } faelle[] = {
        {"TN", 600, 300, 2, 4, true, true}, {"TN", 0, 0, 2, 4, false, true},
        {"C", 0, 0, 5, 0, true, false},     {"M", 0, 0, 5, 4, true, false},
        {"JF", 0, 0, 0, 4, true, true},     {"RS", 120, 60, 2, 4, true, true},
        {"RS", 120, 0, 5, 1, false, false}, {"RS", 0, 0, 0, 4, false, false},
        {"XY", 0, 0, 5, 2, true, true},     {"XY", 0, 0, 5, 1, false, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.Code);
        MarvennaTageswert w = tag(4, f.Code);
        w.Spanne = f.Spanne / 1440.0;
        w.Arbeit = f.Arbeit / 1440.0;
        w.Tagesart = f.Tagesart;
        w.SonstigeKlasse = f.Klasse;
        EXPECT_EQ(IstBezahlterTag(e, w), f.Bezahlt);
        EXPECT_EQ(HatZeiten(e, w), f.Zeiten);
    }
    MarvennaTageswert w = tag(4, "TN");
    w.Beginn = um(4, 20);
    w.Ende = um(5, 0);
    EXPECT_TRUE(GehtUeberMitternacht(w));
    w.Ende = um(4, 23, 59);
    EXPECT_TRUE(GehtUeberMitternacht(w));
    w.Ende = um(4, 23, 58);
    EXPECT_FALSE(GehtUeberMitternacht(w));
    EXPECT_FALSE(ZaehltFuerUeberstunden(e, QStringLiteral("CS")));
    EXPECT_TRUE(ZaehltFuerUeberstunden(e, QStringLiteral("RS")));
}

// The row values: amplitude, overtime with its sign, extra amplitude above 11:00, the first
// extended value and "R/O" by code; a holiday takes the holiday code.
TEST(MarvennaDay, MonthlyListRowValues)
{
    TRecEinstellungenMarvenna e;
    const struct
    {
        const char *Code;
        bool Feiertag;
        int Lenk, Arbeit, Bereitschaft, Pause, Sonstige;
        const char *Erwartet;
        int Amplitude, Ueber, Fehl, Mehrzeit, Erweitert;
        const char *RO;
    } faelle[] = {
        {"TN", false, 420, 180, 60, 45, 0, "TN", 705, 120, 0, 45, 705, "R"},
        {"TN", false, 240, 120, 0, 30, 0, "TN", 390, 0, -120, 0, 390, "R"},
        {"TN", true, 420, 180, 0, 0, 0, "JF", 600, 0, 0, 0, 660, ""},
        {"RS", false, 60, 0, 0, 0, 0, "RS", 60, 0, -420, 0, 0, ""},
        {"C", false, 0, 0, 0, 0, 660, "C", 0, 0, 0, 0, 660, ""},
        {"M", false, 0, 0, 0, 0, 480, "M", 0, 0, 0, 0, 480, ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.Code << " " << f.Lenk);
        MarvennaTageswert w = tag(4, f.Code);
        w.Lenk = f.Lenk / 1440.0;
        w.Arbeit = f.Arbeit / 1440.0;
        w.Bereitschaft = f.Bereitschaft / 1440.0;
        w.Pause = f.Pause / 1440.0;
        w.Sonstige = f.Sonstige / 1440.0;
        w.Tagesart = f.Sonstige ? 5 : 3;
        w.SonstigeKlasse = 4;
        const MarvennaMonatsWerte r = MarvennaMonatsZeile(e, w, f.Feiertag);
        EXPECT_EQ(r.Code, QString::fromLatin1(f.Erwartet));
        EXPECT_EQ(MarvennaMinuten(r.Amplitude), f.Amplitude);
        EXPECT_EQ(MarvennaMinuten(r.Ueberstunden.Ueberstunden), f.Ueber);
        EXPECT_EQ(std::lround(r.Ueberstunden.Fehlzeit * 1440), f.Fehl);
        EXPECT_EQ(MarvennaMinuten(r.Mehrzeit), f.Mehrzeit);
        EXPECT_EQ(MarvennaMinuten(r.Erweitert), f.Erweitert);
        EXPECT_EQ(r.RO, QString::fromLatin1(f.RO));
    }
}
