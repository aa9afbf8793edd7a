/*
 * Checks how single activities become the day rows of the export, one way for vehicles and one for
 * drivers. The events are copied into a list, the row builder walks through that list and fills a
 * grid, and each grid row keeps an object that the CSV export and the checks read. Mileage is
 * carried from row to row within a vehicle, so the order of the events matters to the result. The
 * builder can report each step and ask whether to cancel.
 */
#include "un_ExpTageszeilen.h"
#include "un_ExpCSV.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"

#include "c1030c.h"
#include "tu_hlib.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace DrovanaExp;

namespace {

// The weekday texts follow Qt's default locale, which holds for the whole process. The old one is
// stored before the constructor changes it and set again at the end of the scope, so a test has to
// keep the object in a named variable.
struct DeutscheWochentage
{
    QLocale vorher;
    DeutscheWochentage() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~DeutscheWochentage() { QLocale::setDefault(vorher); }
};

TDateTime Zeit(int tag, int h, int m, int s = 0)
{
    return EncodeDateTime(2025, 1, tag, h, m, s);
}

/** A vehicle-unit event of the day-row source id in vehicle VIN1 (B-AA 1). */
TRecUniEreignis FE(int id, const char *karte, const char *nach, const char *vor, int typ,
                   TDateTime von, TDateTime bis, int kmBeginn, int kmEnde)
{
    TRecUniEreignis e;
    e.Mandant = 1;
    e.ID = id;
    e.Kartennummer = QString::fromLatin1(karte);
    e.Nachname = QString::fromLatin1(nach);
    e.Vorname = QString::fromLatin1(vor);
    e.VIN = QStringLiteral("VIN1");
    e.RegLand = 13;
    e.RegNr = QStringLiteral("B-AA 1");
    // The whole part of a TDateTime is the day and the fraction the time, so rounding down gives
    // midnight of the day on which the event begins.
    e.Datum = std::floor(von);
    e.Beginn = von;
    e.Ende = bis;
    e.Dauer = bis - von;
    e.Typ = typ;
    e.Herkunft = 7;
    e.KMBeginn = kmBeginn;
    e.KMEnde = kmEnde;
    return e;
}

/** Prints a row readably when a comparison fails. */
std::string Text(const QStringList &z)
{
    return z.join(QLatin1Char('|')).toStdString();
}

QStringList Zeile(const THStringGrid &grid, int r)
{
    QStringList z;
    for (int c = 0; c < grid.ColCount(); ++c)
        z << grid.Cells(c, r);
    return z;
}

} // namespace

TEST(ExpTageszeilen, VehicleDaysAreCutAtMidnightCarryTheirMileageAndMarkGaps)
{
    const DeutscheWochentage deutsch;
    ExportEventList liste;
    // The drive crosses midnight but is expected as one row of 15 January, from 22:00 to 02:00
    // with 4:00 hours. The team flag reappears in the CSV line.
    TRecUniEreignis nacht =
        FE(100, "D1", "Adam", "Eva", 3, Zeit(15, 22, 0), Zeit(16, 2, 0), 120000, 120300);
    nacht.Team = 1;
    liste.UebernehmeFahrzeugEreignis(nacht);
    // Under a minute: no row, and its mileage is not carried.
    liste.UebernehmeFahrzeugEreignis(
        FE(101, "D1", "Adam", "Eva", 2, Zeit(16, 5, 0), Zeit(16, 5, 0, 40), 0, 130000));
    // The begin is 0, so the row takes over the end of the last row, 120300, and shows 120500 -
    // 120300 = 200 km. Had the dropped event counted, the begin would be 130000.
    liste.UebernehmeFahrzeugEreignis(
        FE(102, "D1", "Adam", "Eva", 3, Zeit(16, 6, 0), Zeit(16, 8, 0), 0, 120500));
    // This event has its own begin of 120750, which is kept. The row before ends at 120500, so 250
    // km are missing between the two.
    liste.UebernehmeFahrzeugEreignis(
        FE(103, "D1", "Adam", "Eva", 2, Zeit(16, 9, 0), Zeit(16, 10, 0), 120750, 120800));
    // A second vehicle with a much lower odometer: the step from 120800 to 5000 must be neither
    // carried over nor marked as a gap.
    TRecUniEreignis anders =
        FE(200, "D5", "Zimmer", "Otto", 1, Zeit(16, 11, 0), Zeit(16, 12, 0), 5000, 5050);
    anders.VIN = QStringLiteral("VIN2");
    anders.RegNr = QStringLiteral("M-ZZ 9");
    liste.UebernehmeFahrzeugEreignis(anders);
    // The co-driver of the night drive.
    TRecUniEreignis beifahrer =
        FE(100, "D9", "Berg", "Udo", 1, Zeit(15, 22, 0), Zeit(15, 23, 0), -1, -1);
    beifahrer.Beifahrer = 1;
    liste.UebernehmeFahrzeugEreignis(beifahrer);

    THStringGrid grid;
    grid.SetColCount(int(GridSpalten(0).size()));
    grid.SetRowCount(2);
    ExportTageszeilen bau;
    int schritte = 0;
    bau.schritt = [&] { ++schritte; };
    ASSERT_EQ(bau.BildeFahrzeugTageszeilen(liste.Ereignisse(), grid), 5);
    // The step callback runs once per event, also for the one that gives no row: six steps for
    // five rows.
    EXPECT_EQ(schritte, 6);
    // The grid was set to 20 columns; building the rows leaves 19.
    ASSERT_EQ(grid.ColCount(), 19);
    const std::vector<QStringList> erwartet = {
        {"1", "Adam, Eva", "D", "B-AA 1", "VIN1", "15.01.2025", "Mi.", "22:00", "02:00", " 4:00",
         "120000", "120300", "300", " 0:00", " 0:00", " 0:00", " 4:00", " 0:00", " 4:00"},
        {"1", "Adam, Eva", "D", "B-AA 1", "VIN1", "16.01.2025", "Do.", "06:00", "08:00", " 2:00",
         "120300", "120500", "200", " 0:00", " 0:00", " 0:00", " 2:00", " 0:00", " 2:00"},
        {"1", "Adam, Eva", "D", "B-AA 1", "VIN1", "16.01.2025", "Do.", "09:00", "10:00", " 1:00",
         "120750", "120800", "50", " 0:00", " 0:00", " 1:00", " 0:00", " 0:00", " 1:00"},
        {"1", "Berg, Udo", "D", "B-AA 1", "VIN1", "15.01.2025", "Mi.", "22:00", "23:00", " 1:00",
         "", "", "", " 0:00", " 1:00", " 0:00", " 0:00", " 0:00", " 1:00"},
        {"1", "Zimmer, Otto", "D", "M-ZZ 9", "VIN2", "16.01.2025", "Do.", "11:00", "12:00", " 1:00",
         "5000", "5050", "50", " 0:00", " 1:00", " 0:00", " 0:00", " 0:00", " 1:00"},
    };
    for (int r = 0; r < int(erwartet.size()); ++r)
        EXPECT_EQ(Zeile(grid, r + 1), erwartet[r]) << r;
    // The gap between 120500 and 120750 of one vehicle: the upper row's end, distance and
    // driver, the lower row's begin.
    const QColor gelb(0xFF, 0xFF, 0x00);
    // All cells are compared, so a mark in a wrong place is found too. Row and column are printed,
    // as the colours alone would not tell which cell differs.
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c < 19; ++c) {
            const bool markiert = (r == 2 && (c == 1 || c == 11 || c == 12)) || (r == 3 && c == 10);
            EXPECT_EQ(grid.GetCell(c, r)->Color, markiert ? gelb : QColor(Qt::white))
                << r << "/" << c;
        }
    EXPECT_TRUE(grid.RowObject<ExportFahrzeugTag>(2)->KMLuecke);
    EXPECT_EQ(grid.RowObject<ExportFahrzeugTag>(1)->Partner, QStringLiteral("Berg, Udo"));
    EXPECT_EQ(grid.Row(), 1);

    struct
    {
        QString text;
        int anzahl = 0;
    } csv;
    CsvZiel ziel{[&](const QString &z) { csv.text += z; }, {}, [&] { ++csv.anzahl; }};
    EXPECT_EQ(ExportiereTagesprotokoll(grid, ziel), 5);
    EXPECT_EQ(csv.anzahl, 5);
    // The CSV gives begin and end with their dates, so the end of the night drive is seen to lie
    // on 16 January, which the grid does not show.
    EXPECT_TRUE(csv.text.startsWith(
        QStringLiteral("100;15.01.2025;Adam, Eva;Berg, Udo;1;B-AA 1;300;15.01.2025 22:00;"
                       "16.01.2025 02:00;00:00;04:00;00:00;00:00;\r\n"
                       "100;16.01.2025;Adam, Eva;;0;B-AA 1;200;16.01.2025 06:00;16.01.2025 08:00;"
                       "00:00;02:00;00:00;00:00;\r\n")))
        << csv.text.toStdString();
}

TEST(ExpTageszeilen, ACancelWritesNoVehicleDayInProgressButTheDriverDay)
{
    ExportEventList liste;
    liste.UebernehmeFahrzeugEreignis(
        FE(100, "D1", "Adam", "Eva", 3, Zeit(15, 8, 0), Zeit(15, 9, 0), 1, 2));
    THStringGrid grid;
    grid.SetColCount(int(GridSpalten(0).size()));
    grid.SetRowCount(2);
    ExportTageszeilen bau;
    int aufrufe = 0;
    // The first question is answered with no and the second with yes, so the cancel comes when one
    // event has been taken in and its day is still open.
    bau.abbruch = [&] { return ++aufrufe > 1; };
    // The same event stands in the vector twice so that there is a second question at all. The
    // pointers belong to liste, which has to live through both calls.
    const std::vector<TObjUniEreignis *> zwei{liste.Ereignisse().front(),
                                              liste.Ereignisse().front()};
    EXPECT_EQ(bau.BildeFahrzeugTageszeilen(zwei, grid), 0);
    // The counter starts again, otherwise the driver run would be cancelled before its first
    // event. The open driver day is still written, giving 1 row where the vehicle run gives 0.
    aufrufe = 0;
    THStringGrid fahrer;
    fahrer.SetColCount(int(GridSpalten(2).size()));
    EXPECT_EQ(bau.BildeFahrerTageszeilen(zwei, fahrer), 1);
}

TEST(ExpTageszeilen, DriverDaysPerSourceRowWithTheirRemark)
{
    const DeutscheWochentage deutsch;
    ExportEventList liste;
    liste.Variante = 2;
    TRecUniEreignis fahrt = FE(10, "D1", "Adam", "Eva", 3, Zeit(15, 8, 0), Zeit(15, 10, 0), 0, 0);
    fahrt.Herkunft = 3;
    fahrt.KMBeginn = 1000;
    fahrt.KMEnde = 1150;
    fahrt.KM = 150;
    // The copy keeps id 10, so both events fall into one row, from 08:00 to 10:45. Its Dauer is
    // still the drive's two hours, yet 0:45 is expected, so the time must follow from Beginn and
    // Ende. The copied 150 km must not be added a second time either.
    TRecUniEreignis pause = fahrt;
    pause.Typ = 0;
    pause.Beginn = Zeit(15, 10, 0);
    pause.Ende = Zeit(15, 10, 45);
    // Id 11 gives a second row for the same driver and day. Typ 3 is the kind before the
    // correction and TypEdit 5 the one after it; the hour counts under 3, and the remark names the
    // original kind before the text. The "-" in Text1 appears in the vehicle column, although FE
    // has set a registration.
    TRecUniEreignis sonst = FE(11, "D1", "Adam", "Eva", 5, Zeit(15, 13, 0), Zeit(15, 14, 0), 0, 0);
    sonst.Herkunft = 9;
    sonst.Bearbeitet = 1;
    sonst.Typ = 3;
    sonst.TypEdit = 5;
    sonst.Bemerkung = QStringLiteral("Fehler");
    sonst.Text1 = QStringLiteral("-");
    for (const TRecUniEreignis &e : {fahrt, pause, sonst})
        liste.UebernehmeFahrerEreignis(e);
    THStringGrid grid;
    grid.SetColCount(int(GridSpalten(2).size()));
    grid.SetRowCount(2);
    ExportTageszeilen bau;
    std::vector<int> hoehen;
    ASSERT_EQ(bau.BildeFahrerTageszeilen(liste.Ereignisse(), grid, &hoehen), 2);
    // The correction counts under its kind before the correction, driving.
    EXPECT_EQ(
        Zeile(grid, 1).join('|'),
        QStringLiteral("1|Adam|Eva|D1|Mi.|15.01.2025 08:00|15.01.2025 10:45| 2:45| 0:45| 0:00|"
                       " 0:00| 2:00| 0:00| 0:00| 2:45|1000|1150|150|D B-AA 1|"));
    EXPECT_EQ(
        Zeile(grid, 2).join('|'),
        QStringLiteral("1|Adam|Eva|D1|Mi.|15.01.2025 13:00|15.01.2025 14:00| 1:00| 0:00| 0:00|"
                       " 0:00| 1:00| 0:00| 0:00| 1:00|0|0|0|-|Ursprünglicher Typ LZ: Fehler"));
    // One entry per data row, without one for the heading; both remarks fit into a single line.
    EXPECT_EQ(hoehen, (std::vector<int>{1, 1}));
}
