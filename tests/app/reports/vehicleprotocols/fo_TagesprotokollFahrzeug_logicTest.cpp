// The vehicle day protocol without a window or database. The downloads are built along
// Annex IB Appendix 7 (TREP 01 overview; TREP 02 activities: card insertion records, activity
// change words of slot, card status, activity and minute, and the odometer at midnight), so
// every total below follows from the changes written here.
#include "fo_TagesprotokollFahrzeug_logic.h"

#include "../../tacho/DTCOFixture.h"
#include "TestSupport.h"
#include "c1030c.h"
#include "tu_hlib.h"
#include "un_DTCO.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

const QDate kTag(2023, 3, 10);

/**
 * 10 March 2023: the driver's card is inserted from 00:00 to 11:00, the co-driver's all day.
 * The driver slot rests to 06:00, drives to 10:00, works to 11:00 and rests without card to
 * midnight; the co-driver slot rests to 06:00, is available to 11:00 and then rests.
 */
QByteArray download(std::uint32_t kmMitternacht = 5000, const QDate &tag = kTag)
{
    TIWRecord fahrer;
    fahrer.Einstecken = QDateTime(tag, QTime(0, 0), Qt::UTC);
    fahrer.Entnahme = QDateTime(tag, QTime(11, 0), Qt::UTC);
    TIWRecord beifahrer = fahrer;
    beifahrer.Nachname = "BEI";
    beifahrer.Slot = 1;
    beifahrer.Entnahme = QDateTime(tag.addDays(1), QTime(0, 0), Qt::UTC);
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(Utc(2023, 3, 20), Utc(2023, 3, 20)));
    b.Bytes(Tagesblock(tag, {fahrer, beifahrer},
                       {Wechsel(0, 0, 0), Wechsel(1, 0, 0), Wechsel(0, 3, 360), Wechsel(1, 1, 360),
                        Wechsel(0, 2, 600), Wechsel(0, 0, 660, true), Wechsel(1, 0, 660)},
                       {}, 0, {}, 0, kmMitternacht));
    return b;
}

std::unique_ptr<TObjDTCO> laden(const QByteArray &bytes)
{
    auto dtco = std::make_unique<TObjDTCO>();
    dtco->SetSignaturPruefung(false);
    EXPECT_TRUE(dtco->LoadFromBytes(bytes));
    dtco->BuildLists(1);
    return dtco;
}

VehicleDayRow zeile(const QDate &tag = kTag)
{
    VehicleDayRow r;
    r.VIN = QStringLiteral("WDB12345678901234");
    r.RegNr = QStringLiteral("B-DV 100");
    r.RegLand = 13;
    r.Datum = QDateTimeToDateTime(tag.startOfDay());
    return r;
}

/** Cells 5 to 9 and 11 to 16 of a row: begin, end, span, odometers, durations, total. */
QString werte(const THStringGrid &grid, int row)
{
    QStringList z;
    for (int c : {5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16})
        z << grid.Cells(c, row).trimmed();
    return z.join(QLatin1Char('|'));
}

/** A chart-disc event of the vehicle (origin 2) with its day's odometers. */
TRecUniEreignis scheibe(const QDate &tag, int vonStunde, int bisStunde, int typ, int kmBeginn,
                        int kmEnde)
{
    const VehicleDayRow r = zeile(tag);
    TRecUniEreignis e;
    e.VIN = r.VIN;
    e.RegNr = r.RegNr;
    e.RegLand = r.RegLand;
    e.Nachname = QStringLiteral("Adler");
    e.Vorname = QStringLiteral("Anna");
    e.Typ = typ;
    e.Datum = r.Datum;
    e.Beginn = r.Datum + vonStunde / 24.0;
    e.Ende = r.Datum + bisStunde / 24.0;
    e.Dauer = e.Ende - e.Beginn;
    e.KMBeginn = kmBeginn;
    e.KMEnde = kmEnde;
    e.Herkunft = 2;
    return e;
}

} // namespace

// The card filter and the co-driver option decide which vehicle-unit times count; two
// downloads of the same day count once; the day header's midnight odometer ends the day.
TEST(VehicleDayProtocol, CardAndCoDriverFiltersAndDuplicateDownloads)
{
    const auto dtco = laden(download());
    const struct
    {
        const char *why;
        int mitKarten;
        bool beifahrer;
        const char *erwartet;
    } faelle[] = {
        {"all times, driver slot", 0, false,
         "00:00|00:00|24:00||5000|19:00|0:00|1:00|4:00|0:00|24:00"},
        {"with the co-driver", 0, true, "00:00|00:00|24:00||5000|38:00|5:00|1:00|4:00|0:00|48:00"},
        {"only with a card", 1, false, "00:00|11:00|11:00||5000|6:00|0:00|1:00|4:00|0:00|11:00"},
        {"only without a card", 2, false,
         "11:00|00:00|13:00||5000|13:00|0:00|0:00|0:00|0:00|13:00"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        VehicleDaySelection a;
        a.MitKarten = f.mitKarten;
        a.MitBeifahrer = f.beifahrer;
        VehicleDayProtocol p;
        p.SetSelection(a);
        p.AddVehicleUnitDay(*dtco, zeile());
        p.AddVehicleUnitDay(*laden(download()), zeile()); // a second download of the day
        THStringGrid grid;
        p.BaueTageswerte(&grid);
        ASSERT_EQ(p.Zeilen(), 1);
        EXPECT_EQ(werte(grid, 1), QString::fromLatin1(f.erwartet));
    }
}

// A chart-disc day after a vehicle-unit day whose begin odometer is not that day's end marks
// the gap: "*" and yellow cells 9, 10 and 20 on the first row, yellow cell 8 on the next; two
// vehicle-unit days in a row carry the odometer on. The card filter leaves disc days alone.
TEST(VehicleDayProtocol, OdometerGapsAndDiscDays)
{
    VehicleDaySelection a;
    a.MitKarten = 2; // only times without a card: disc times all the same
    VehicleDayProtocol p;
    p.SetSelection(a);
    p.AddVehicleUnitDay(*laden(download(5000, QDate(2023, 3, 9))), zeile(QDate(2023, 3, 9)));
    p.AddVehicleUnitDay(*laden(download(5400)), zeile());
    p.AddEreignis(scheibe(QDate(2023, 3, 11), 8, 10, 3, 5450, 5600));
    THStringGrid grid;
    p.BaueTageswerte(&grid);
    ASSERT_EQ(p.Zeilen(), 3);
    EXPECT_EQ(werte(grid, 2),
              QStringLiteral("11:00|00:00|13:00|5000|5400|13:00|0:00|0:00|0:00|0:00|13:00"));
    EXPECT_EQ(werte(grid, 3),
              QStringLiteral("08:00|10:00|2:00|5450|5600|0:00|0:00|0:00|2:00|0:00|2:00"));
    EXPECT_EQ(grid.Cells(20, 3), QStringLiteral("Adler, A."));
    const QColor gelb(255, 255, 0);
    EXPECT_TRUE(grid.Cells(10, 1).isEmpty());
    EXPECT_NE(grid.FindCell(8, 2)->Color, gelb);
    EXPECT_EQ(grid.Cells(10, 2), QStringLiteral("*"));
    for (int c : {9, 10, 20})
        EXPECT_EQ(grid.FindCell(c, 2)->Color, gelb) << c;
    EXPECT_EQ(grid.FindCell(8, 3)->Color, gelb);
    EXPECT_NE(grid.FindCell(9, 3)->Color, gelb);
    EXPECT_EQ(p.Tageswerte()[1]->Rec.KmDifferenz, 1);
    EXPECT_EQ(p.Tageswerte()[0]->Rec.KmDifferenz, 0);
    EXPECT_EQ(grid.FindCell(0, 1)->Color, QColor(192, 192, 192));
    EXPECT_EQ(grid.FindCell(0, 2)->Color, QColor(Qt::white));
    ASSERT_EQ(p.Sprungliste().size(), 1u);
}

// A day header without odometer (FFFFFF) gives no end odometer.
TEST(VehicleDayProtocol, DayHeaderWithoutOdometer)
{
    VehicleDayProtocol p;
    p.AddVehicleUnitDay(*laden(download(0xFFFFFF)), zeile());
    THStringGrid grid;
    p.BaueTageswerte(&grid);
    ASSERT_EQ(p.Zeilen(), 1);
    EXPECT_EQ(p.Tageswerte()[0]->Rec.KmEnde, -1);
    EXPECT_TRUE(grid.Cells(9, 1).isEmpty());
}

// Pieces end at the next 00:00, exclusive: work from 22:00 to 02:00 counts 2:00 on each day.
TEST(VehicleDayProtocol, MidnightCutCountsWholeMinutes)
{
    VehicleDayProtocol p;
    p.AddEreignis(scheibe(QDate(2023, 3, 10), 22, 26, 2, 100, 200));
    THStringGrid grid;
    p.BaueTageswerte(&grid);
    ASSERT_EQ(p.Zeilen(), 2);
    EXPECT_EQ(grid.Cells(13, 1).trimmed(), QStringLiteral("2:00"));
    EXPECT_EQ(grid.Cells(13, 2).trimmed(), QStringLiteral("2:00"));
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("11.03.2023"));
    EXPECT_EQ(grid.Cells(5, 2), QStringLiteral("00:00"));
}

// In local time a UTC day shows its local begin and end (CET, UTC+1) and is filtered by its
// UTC day.
TEST(VehicleDayProtocol, LocalTimeShowsTheUtcDayInLocalTime)
{
    const TestSupport::TimeZoneGuard berlin("Europe/Berlin");
    VehicleDaySelection a;
    a.Zeitdarstellung = 1;
    a.Datum = true;
    a.DatumVon = a.DatumBis = QDateTimeToDateTime(kTag.startOfDay());
    VehicleDayProtocol p;
    p.SetSelection(a);
    p.AddVehicleUnitDay(*laden(download()), zeile());
    p.AddVehicleUnitDay(*laden(download(5000, QDate(2023, 3, 11))), zeile(QDate(2023, 3, 11)));
    THStringGrid grid;
    p.BaueTageswerte(&grid);
    ASSERT_EQ(p.Zeilen(), 1);
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("10.03.2023"));
    EXPECT_EQ(grid.Cells(5, 1), QStringLiteral("01:00"));
    EXPECT_EQ(grid.Cells(6, 1), QStringLiteral("01:00"));
}

// The order checks in the Part's order, each with its control; a search-field range has none.
TEST(VehicleDayProtocol, SelectionChecks)
{
    VehicleDaySelection a;
    a.Matchcode = true;
    a.MatchcodeVon = QStringLiteral("Z");
    a.MatchcodeBis = QStringLiteral("A");
    EXPECT_TRUE(CheckVehicleDaySelection(a, nullptr).empty());
    a.RegNr = true;
    a.RegNrVon = QStringLiteral("M-B");
    a.RegNrBis = QStringLiteral("M-A");
    a.VIN = true;
    a.VINVon = QStringLiteral("W2");
    a.VINBis = QStringLiteral("W1");
    a.Gruppe[0] = true;
    a.GruppeVon[0] = QStringLiteral("B");
    a.Datum = true;
    a.DatumVon = EncodeDateTime(2023, 3, 11);
    a.DatumBis = EncodeDateTime(2023, 3, 10);
    std::vector<int> nummern;
    QStringList controls;
    for (const SelectionError &e : CheckVehicleDaySelection(a, nullptr)) {
        nummern.push_back(e.Nummer);
        controls << e.Control;
    }
    EXPECT_EQ(nummern, (std::vector<int>{91, 92, 121, 50}));
    EXPECT_EQ(controls.join(QLatin1Char(' ')),
              QStringLiteral("cbRegNrVon cbVINVon edGruppe1Von edDatumVon"));
}
