#include "fo_TagesprotokollFahrerMarvenna_month.h"

#include "TestSupport.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

namespace {

TDateTime um(int d, int h, int m = 0)
{
    return EncodeDateTime(2027, 3, d, h, m);
}

TRecUniEreignis ereignis(const char *karte, int typ, TDateTime b, TDateTime e)
{
    TRecUniEreignis r;
    r.Kartennummer = QString::fromLatin1(karte);
    r.Nachname = QStringLiteral("Fahrer ") + r.Kartennummer;
    r.Vorname = QStringLiteral("V");
    r.PersonalNr = r.Kartennummer;
    r.Typ = typ;
    r.Beginn = b;
    r.Ende = e;
    r.Dauer = e - b;
    r.Herkunft = 3;
    r.Zaehler[1] = 1; // read from the card reader
    r.Zahl2 = -1;
    r.ArbeitsstundenTag = (8 * 60) / 1440.0;
    r.TourismusfahrtenKZ = r.Kartennummer == QLatin1String("DF2") ? 1 : 0;
    return r;
}

TRecUniEreignis sonstige(const char *karte, const char *code, int klasse, TDateTime b, TDateTime e)
{
    TRecUniEreignis r = ereignis(karte, 5, b, e);
    r.Herkunft = 9;
    r.Zaehler = {};
    r.Text1 = QString::fromLatin1(code);
    r.Zahl2 = klasse;
    return r;
}

const MarvennaZeile &zeile(const MarvennaMonat &m, const char *karte, int tag)
{
    for (const MarvennaZeile &z : m.Zeilen())
        if (z.Kartennummer == QLatin1String(karte) && z.Wert.Datum == std::floor(um(tag, 0) + 1e-9))
            return z;
    static const MarvennaZeile leer;
    ADD_FAILURE() << "no row for " << karte << " " << tag;
    return leer;
}

} // namespace

// Two drivers in March 2027: each gets 31 rows with his own master data, also before his first
// day; a short break counts as work; a night drive is cut at 00:00 and the next day inherits
// its kind; a sick day keeps its code; the 19th is a holiday.
TEST(MarvennaMonat, EveryDayOfTheMonthPerDriver)
{
    const TestSupport::TimeZoneGuard zone("UTC"); // the night window needs no move
    MarvennaMonat m;
    m.Jahr = 2027;
    m.Monat = 3;
    m.IstFeiertag = [](TDateTime t) { return std::floor(t + 1e-9) == std::floor(um(19, 0)); };
    const std::vector<TRecUniEreignis> ereignisse = {
        ereignis("DF1", 3, um(3, 8), um(3, 12)),       ereignis("DF1", 2, um(3, 12), um(3, 13)),
        ereignis("DF1", 0, um(3, 13), um(3, 13, 20)), // under 30 minutes: work
        ereignis("DF1", 3, um(3, 13, 20), um(3, 17)),  ereignis("DF1", 3, um(10, 22), um(11, 2)),
        sonstige("DF1", "M", 4, um(15, 0), um(15, 8)), ereignis("DF1", 3, um(19, 6), um(19, 10)),
        ereignis("DF2", 2, um(12, 6), um(12, 19)),
    };
    ASSERT_TRUE(m.BuildZeilen(ereignisse));
    ASSERT_EQ(m.Zeilen().size(), 62u);
    for (int i = 0; i < 62; ++i) {
        const MarvennaZeile &z = m.Zeilen()[std::size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(z.Kartennummer, QLatin1String(i < 31 ? "DF1" : "DF2"));
        EXPECT_EQ(z.Wert.Datum, std::floor(um(i % 31 + 1, 0) + 1e-9));
        EXPECT_EQ(z.ErsterDesFahrers, i % 31 == 0);
        EXPECT_EQ(z.Tourismus, i >= 31); // the driver's own flags on every day
    }
    const MarvennaZeile &leer = zeile(m, "DF2", 1);
    EXPECT_TRUE(leer.Leertag);
    EXPECT_EQ(leer.Wert.Code, QStringLiteral("RS"));
    EXPECT_EQ(leer.Nachname, QStringLiteral("Fahrer DF2"));

    const MarvennaZeile &d3 = zeile(m, "DF1", 3);
    EXPECT_EQ(d3.Wert.Code, QStringLiteral("TN"));
    EXPECT_EQ(MarvennaMinuten(d3.Wert.Lenk), 4 * 60 + 220);
    EXPECT_EQ(MarvennaMinuten(MarvennaArbeitszeit(d3.Wert)), 80);
    EXPECT_EQ(MarvennaMinuten(d3.Spalten.Amplitude), 9 * 60);
    EXPECT_EQ(MarvennaMinuten(d3.Spalten.Ueberstunden.Ueberstunden), 60);

    const MarvennaZeile &d10 = zeile(m, "DF1", 10);
    const MarvennaZeile &d11 = zeile(m, "DF1", 11);
    EXPECT_EQ(MarvennaMinuten(d10.Wert.Lenk), 120);
    EXPECT_EQ(MarvennaMinuten(d11.Wert.Lenk), 120);
    EXPECT_EQ(MarvennaMinuten(d10.Nacht), 120); // 22:00-24:00
    EXPECT_EQ(MarvennaMinuten(d11.Nacht), 120); // 00:00-02:00
    EXPECT_TRUE(d11.Uebertragen);
    EXPECT_EQ(MarvennaMinuten(d10.Spalten.Ueberstunden.Fehlzeit * -1 + 1e-9), 6 * 60);

    const MarvennaZeile &d15 = zeile(m, "DF1", 15);
    EXPECT_EQ(d15.Wert.Code, QStringLiteral("M"));
    EXPECT_EQ(MarvennaMinuten(d15.Spalten.Erweitert), 8 * 60);
    EXPECT_TRUE(d15.Spalten.RO.isEmpty());

    const MarvennaZeile &d19 = zeile(m, "DF1", 19);
    EXPECT_EQ(d19.Spalten.Code, QStringLiteral("JF"));
    EXPECT_EQ(MarvennaMinuten(d19.Spalten.Erweitert), 11 * 60);

    EXPECT_EQ(MarvennaMinuten(zeile(m, "DF2", 12).Spalten.Mehrzeit), 2 * 60);
    EXPECT_TRUE(m.Ueberschneidungen().isEmpty());
}

// An event of unknown kind over midnight is split between its days and counted once.
TEST(MarvennaMonat, UnknownTimeOverMidnightCountsOnce)
{
    MarvennaMonat m;
    m.Jahr = 2027;
    m.Monat = 3;
    ASSERT_TRUE(m.BuildZeilen({ereignis("DF1", 4, um(5, 20), um(6, 4))}));
    const int summe = MarvennaMinuten(zeile(m, "DF1", 5).Wert.Unbekannt) +
                      MarvennaMinuten(zeile(m, "DF1", 6).Wert.Unbekannt);
    EXPECT_EQ(summe, 8 * 60);
    EXPECT_EQ(MarvennaMinuten(zeile(m, "DF1", 5).Wert.Unbekannt), 4 * 60);
}

// A stopped walk writes nothing more.
TEST(MarvennaMonat, AStoppedWalkReportsIt)
{
    MarvennaMonat m;
    m.Jahr = 2027;
    m.Monat = 3;
    m.Abbruch = [] { return true; };
    EXPECT_FALSE(m.BuildZeilen({ereignis("DF1", 3, um(5, 8), um(5, 9))}));
    EXPECT_TRUE(m.Zeilen().empty());
}

// In local time a card activity stored in UTC and an other time entered in local time can meet
// out of order: the day begun before the end of the driver's previous row is named once in the
// overlap lines (header, then the day with its begin, end and "Nein" for no chart disc).
TEST(MarvennaMonat, AnOverlapWithThePreviousRowIsNamed)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    MarvennaMonat m;
    m.Jahr = 2027;
    m.Monat = 3;
    m.Lokal = true;
    // Key order: the card's 23:30 UTC (00:30 local on the 2nd) before the other time 23:40
    // local on the 1st.
    ASSERT_TRUE(m.BuildZeilen({ereignis("DF1", 3, um(1, 23, 30), um(2, 0, 30)),
                               sonstige("DF1", "X", 2, um(1, 23, 40), um(1, 23, 55))}));
    const QStringList &u = m.Ueberschneidungen();
    ASSERT_EQ(u.size(), 4) << u.join('\n').toStdString();
    EXPECT_EQ(u[0], QStringLiteral("  ") + QString(160, QLatin1Char('=')));
    EXPECT_TRUE(u[1].startsWith(QStringLiteral("     Nachname ")));
    EXPECT_TRUE(u[3].startsWith(QStringLiteral("  => Fahrer DF1 ")));
    EXPECT_TRUE(u[3].contains(QStringLiteral("01.03.2027 23:40")));
    EXPECT_TRUE(u[3].contains(QStringLiteral("Nein")));
    EXPECT_TRUE(u[3].endsWith(QStringLiteral("Zeitüberschneidung !")));
}
