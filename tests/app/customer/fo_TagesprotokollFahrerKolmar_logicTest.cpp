#include "fo_TagesprotokollFahrerKolmar_logic.h"

#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

namespace {

constexpr double kStunde = 1.0 / 24;

/** An event of driver DF1 on 2026-03-02 from `von` to `bis` hours. */
TRecUniEreignis ereignis(double von, double bis, int typ, int herkunft, const char *kennzeichen,
                         int km)
{
    TRecUniEreignis e;
    const TDateTime tag = EncodeDateTime(2026, 3, 2);
    e.Kartennummer = QStringLiteral("DF1");
    e.Nachname = QStringLiteral("Alpha");
    e.Vorname = QStringLiteral("Anna");
    e.PersonalNr = QStringLiteral("100");
    e.Datum = tag;
    e.Beginn = tag + von * kStunde;
    e.Ende = tag + bis * kStunde;
    e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
    e.Typ = typ;
    e.Herkunft = std::uint8_t(herkunft);
    e.Uebernahmetext = QString::fromLatin1(kennzeichen);
    e.KM = km;
    return e;
}

struct Zeile
{
    int Tag;
    double Lenkstunden;
    int Km;
    const char *Kennzeichen;
};

void pruefe(const std::vector<TRecUniEreignis> &ereignisse, bool gefKM,
            const std::vector<Zeile> &erwartet)
{
    DriverDayProtocol leser;
    for (const TRecUniEreignis &e : ereignisse)
        leser.AddEreignis(e);
    KolmarProtocol k;
    k.SchaublattGefKM = gefKM;
    k.BuildZeilen(leser, nullptr);
    ASSERT_EQ(k.Zeilen(), int(erwartet.size()));
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(i);
        const TRecFahrerTageswert &w = k.Tageswerte()[i]->Rec;
        EXPECT_EQ(w.Datum, EncodeDateTime(2026, 3, erwartet[i].Tag));
        EXPECT_EQ(std::llround(w.Summe[3].Dauer * 1440),
                  std::llround(erwartet[i].Lenkstunden * 60));
        EXPECT_EQ(w.Werte[2], erwartet[i].Km);
        EXPECT_EQ(w.Zusatztext1, QString::fromLatin1(erwartet[i].Kennzeichen));
    }
}

} // namespace

// A vehicle change at 13:00 opens a row, going back to the first vehicle at 15:00 a third; each
// row carries the kilometres of the vehicle use that began it.
TEST(KolmarRows, VehicleChangesSplitTheDay)
{
    pruefe({ereignis(8, 13, 3, 3, "A", 100), ereignis(13, 15, 3, 3, "B", 50),
            ereignis(15, 16, 3, 3, "A", 100)},
           false, {{2, 5, 100, "A"}, {2, 2, 50, "B"}, {2, 1, 100, "A"}});
}

// Without a registration the card's day stays one row with no registration.
TEST(KolmarRows, CardDaysWithoutRegistrationGiveOneRow)
{
    pruefe({ereignis(8, 10, 3, 3, "", 0), ereignis(10, 11, 0, 3, "", 0)}, false, {{2, 2, 0, ""}});
}

// 22:00 to 02:00 counts 2:00 on each day (pieces end at the next midnight, exclusive); a chart
// disc's distance goes to the first day only when the option is off.
TEST(KolmarRows, MidnightSplitsAndDiscKilometres)
{
    pruefe({ereignis(22, 26, 3, 2, "D X 1", 120)}, false,
           {{2, 2, 120, "D X 1"}, {3, 2, 0, "D X 1"}});
}

// With "Gefahrene Kilometer aus einzelnen Lenkzeiten" the disc's driving events are summed per
// row; without, each carries the disc's distance once.
TEST(KolmarRows, DiscKilometresPerDrivingEventWhenAsked)
{
    pruefe({ereignis(8, 10, 3, 2, "D X 1", 30), ereignis(11, 12, 3, 2, "D X 1", 40)}, true,
           {{2, 3, 70, "D X 1"}});
    pruefe({ereignis(8, 10, 3, 2, "D X 1", 120), ereignis(11, 12, 3, 2, "D X 1", 120)}, false,
           {{2, 3, 120, "D X 1"}});
}

// The variants by level, their export mark and the proposed period (the month before).
TEST(KolmarSelection, VariantsMarksAndPeriod)
{
    ASSERT_EQ(KolmarVarianten(100).size(), 1u);
    EXPECT_EQ(KolmarVarianten(100)[0].Wert, KolmarVariante::Endgueltig);
    ASSERT_EQ(KolmarVarianten(5000).size(), 3u);
    EXPECT_EQ(KolmarVarianten(5000)[0].Wert, KolmarVariante::Vorlaeufig);
    EXPECT_EQ(KolmarExport6(KolmarVariante::Vorlaeufig), 0);
    EXPECT_EQ(KolmarExport6(KolmarVariante::Endgueltig), 0);
    EXPECT_EQ(KolmarExport6(KolmarVariante::Wiederholung), 9);
    QDate von, bis;
    KolmarVorschlagZeitraum(QDate(2010, 1, 15), von, bis);
    EXPECT_EQ(von, QDate(2009, 12, 1));
    EXPECT_EQ(bis, QDate(2009, 12, 31));
    KolmarVorschlagZeitraum(QDate(2024, 3, 31), von, bis);
    EXPECT_EQ(von, QDate(2024, 2, 1));
    EXPECT_EQ(bis, QDate(2024, 2, 29));
}
