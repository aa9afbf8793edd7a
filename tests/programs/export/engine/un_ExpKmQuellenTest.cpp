// The odometer sources of the mileage export: the vehicles-used records of the sample driver
// card (values as the independent decoder of tests/data/card-efs read them) and the odometer
// records of the sample vehicle-unit download.
#include "un_ExpKmQuellen.h"

#include "ArchivFixture.h"
#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DrovanaExp;

namespace {

/** The month of `monat` 2020: its first day and its end (23:59:59.999). */
std::pair<TDateTime, TDateTime> Monat(int jahr, int monat)
{
    const QDate d(jahr, monat, 1);
    return {EncodeDateTime(jahr, monat, 1),
            EncodeDateTime(jahr, monat, d.daysInMonth()) + EndOfDayTime()};
}

} // namespace

// The card used TEST-VRN every day from 1 January 2020 on: the last use of January ends on
// the 31st at 23:59:59 with 198000 km, that of February on the 29th with 178000 km; bounds
// that leave the registration out give nothing; a later entry is kept.
TEST(ExpKmQuellen, TheCardsVehicleUsesGiveTheLastUseOfTheMonth)
{
    const QByteArray bild = CardSampleFiles::SampleEF(QStringLiteral("vehicles"));
    ASSERT_EQ(bild.size(), 2 + 200 * 31);
    const struct
    {
        int monat;
        QString von, bis;
        TDateTime datum;
        int km;
    } faelle[] = {
        {1, {}, {}, EncodeDateTime(2020, 1, 31, 23, 59, 59), 198000},
        {2, {}, {}, EncodeDateTime(2020, 2, 29, 23, 59, 59), 178000},
        {2, QStringLiteral("TEST-VRN"), QStringLiteral("TEST-VRN"),
         EncodeDateTime(2020, 2, 29, 23, 59, 59), 178000},
        {2, QStringLiteral("U"), {}, 0, 0},
        {2, {}, QStringLiteral("TEST"), 0, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.monat);
        SCOPED_TRACE(f.von.toStdString() + "/" + f.bis.toStdString());
        TachoKmListe liste;
        const auto [von, bis] = Monat(2020, f.monat);
        ErmittleKilometerstaende(bild, QStringLiteral("Holder, Test"), f.von, f.bis, liste, bis,
                                 von);
        if (f.km == 0) {
            EXPECT_TRUE(liste.isEmpty());
            continue;
        }
        ASSERT_EQ(liste.size(), 1);
        const TObjTachoKm &e = liste.value(QStringLiteral("TEST-VRN"));
        EXPECT_NEAR(e.Datum, f.datum, 1.0 / 86400 / 2);
        EXPECT_EQ(e.KM, f.km);
        EXPECT_EQ(e.Herkunft, 4);
        EXPECT_EQ(e.Fahrer, QStringLiteral("Holder, Test"));
    }
    TachoKmListe liste;
    liste.insert(QStringLiteral("TEST-VRN"),
                 TObjTachoKm{EncodeDateTime(2020, 2, 1), 1, 4, QStringLiteral("x")});
    const auto [von, bis] = Monat(2020, 1);
    ErmittleKilometerstaende(bild, QString(), {}, {}, liste, bis, von);
    EXPECT_EQ(liste.value(QStringLiteral("TEST-VRN")).KM, 1);
}

// Through the card file: the holder as "surname, first names" of its identification.
TEST(ExpKmQuellen, TheLoadedCardNamesItsHolder)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("karte.ddd"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ArchivTestdaten::Kartendatei());
    f.close();
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    ASSERT_TRUE(karte.LoadFromFile(pfad, false));
    TachoKmListe liste;
    const auto [von, bis] = Monat(2020, 1);
    ErmittleKilometerstaende(karte, {}, {}, liste, bis, von);
    EXPECT_EQ(liste.value(QStringLiteral("TEST-VRN")).Fahrer,
              QStringLiteral("TEST_SURNAME, TEST_FIRSTNAME"));
    EXPECT_EQ(liste.value(QStringLiteral("TEST-VRN")).KM, 198000);
}

TEST(ExpKmQuellen, AVehicleUnitValueBeatsTheCardValueOnlyWhenLaterAndHigher)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    TachoKmListe liste;
    liste.insert(QStringLiteral("B-XY 1"),
                 TObjTachoKm{EncodeDateTime(2026, 3, 20, 10), 5000, 4, QString()});
    const struct
    {
        QString reg;
        TDateTime datum;
        int km;
        bool lokal;
        bool neuer;
    } faelle[] = {
        {QStringLiteral("B-ZZ 9"), EncodeDateTime(2026, 3, 1), 1, false, true},
        {QStringLiteral("B-XY 1 "), EncodeDateTime(2026, 3, 21), 5001, false, true},
        {QStringLiteral("B-XY 1"), EncodeDateTime(2026, 3, 21), 5000, false, false},
        {QStringLiteral("B-XY 1"), EncodeDateTime(2026, 3, 19), 9000, false, false},
        // 10:30 local is 09:30 UTC: before the card's 10:00 UTC (11:00 local).
        {QStringLiteral("B-XY 1"), EncodeDateTime(2026, 3, 20, 10, 30), 9000, true, false},
        {QStringLiteral("B-XY 1"), EncodeDateTime(2026, 3, 20, 10, 30), 9000, false, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.reg.toStdString());
        EXPECT_EQ(IstKMStandNeuer(liste, f.reg, f.datum, f.km, f.lokal), f.neuer);
    }
    EXPECT_TRUE(IstKMStandNeuer({}, QStringLiteral("B-XY 1"), 0, 0, false));
}

// The download holds days from 31 July to 29 August 2022: the midnight records of August give
// a value of August, the highest (mode 0 without insertion records) never below the last (1);
// a month without records gives nothing.
TEST(ExpKmQuellen, TheVehicleUnitGivesItsOdometerOfTheMonth)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("vu.ddd"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd")));
    f.close();
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    ASSERT_TRUE(dtco.LoadFromFile(pfad));
    dtco.BuildLists(1);
    const auto [von, bis] = Monat(2022, 8);
    TDateTime letzteDatum = 0, hoechsteDatum = 0;
    int letzteKm = 0, hoechsteKm = 0;
    ASSERT_TRUE(GetKilometerstandImZeitraum(dtco, 1, letzteDatum, letzteKm, bis, von));
    EXPECT_GE(letzteDatum, von);
    EXPECT_LE(letzteDatum, bis);
    EXPECT_GT(letzteKm, 0);
    ASSERT_TRUE(GetKilometerstandImZeitraum(dtco, 0, hoechsteDatum, hoechsteKm, bis, von));
    EXPECT_GE(hoechsteDatum, von);
    EXPECT_LE(hoechsteDatum, bis);
    EXPECT_GE(hoechsteKm, letzteKm);
    const auto [vonMai, bisMai] = Monat(2022, 5);
    TDateTime d = 0;
    int km = 0;
    EXPECT_FALSE(GetKilometerstandImZeitraum(dtco, 1, d, km, bisMai, vonMai));
}
