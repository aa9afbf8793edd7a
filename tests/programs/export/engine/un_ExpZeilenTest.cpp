/*
 * Checks how export events become grid rows, working in memory on hand-built events of one fixed
 * day. Small helpers build an event, a grid sized for a variant and a readable copy of a row, so
 * the expected tables can be written as plain strings. The first tests cover the text wrapping,
 * duration and day-splitting functions alone. The later ones run buildEventRows over several
 * variants and then with its date filter and cancel callback. The expected weekday names depend on
 * the default locale, which a guard object sets for the test that compares them.
 */
#include "un_ExpZeilen.h"
#include "un_ExpCSV.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"

#include "c1030c.h"
#include "tu_hlib.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace DrovanaExp;

namespace {

// Date-time values count in days, so 150 * Minute is 2.5 hours.
constexpr double Minute = 1.0 / 1440.0;

/** An event of Adam, Eva (card D1) in vehicle D B-AA 1 on Wednesday, 15 January 2025. */
TObjUniEreignis Ereignis(int typ, int vonH, int vonM, int minuten)
{
    TObjUniEreignis e;
    e.Mandant = 7;
    e.Kartennummer = QStringLiteral("D1");
    e.PersonalNr = QStringLiteral("4711");
    e.Nachname = QStringLiteral("Adam");
    e.Vorname = QStringLiteral("Eva");
    // The row tests expect this 13 as the "D" before the plate, and Herkunft 3 further down as
    // "DTG".
    e.RegLand = 13;
    e.RegNr = QStringLiteral("B-AA 1");
    e.Datum = EncodeDateTime(2025, 1, 15);
    e.Beginn = EncodeDateTime(2025, 1, 15, vonH, vonM);
    // The end is derived from the start, so a long duration may pass midnight while Datum keeps
    // the 15th.
    e.Ende = e.Beginn + minuten * Minute;
    e.Dauer = minuten * Minute;
    e.Typ = typ;
    e.Herkunft = 3;
    e.Zaehler = {1, 0, 0};
    return e;
}

// Reads one grid row from left to right as strings. Row 0 is the heading, so callers pass the
// event index plus 1.
QStringList Zeile(THStringGrid &grid, int r)
{
    QStringList z;
    for (int c = 0; c < grid.ColCount(); ++c)
        z << grid.Cells(c, r);
    return z;
}

// Gives the grid exactly the columns GridSpalten defines for the variant, which the tests rely on
// when they index both by the same column. Two rows are only a start: buildEventRows has to make
// room for the rest.
void NeuesGrid(THStringGrid &grid, int variante)
{
    grid.SetColCount(int(GridSpalten(variante).size()));
    grid.SetRowCount(2);
}

/** The German locale for the weekday names while a test runs. */
struct DeutscheWochentage
{
    // A default-constructed QLocale copies the current default. Members are initialised before the
    // constructor body runs, so this holds the old locale.
    QLocale vorher;
    DeutscheWochentage() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~DeutscheWochentage() { QLocale::setDefault(vorher); }
};

} // namespace

TEST(ExpZeilen, RemarksAreWrappedForTheirCell)
{
    const QString ohneBlank = QString(70, QLatin1Char('x'));
    QString einBlank;
    // The blank lands at index 39. The first expected piece is therefore mid(0, 39), the blank
    // itself is dropped and the next piece starts at 40. The changing letters make a shifted cut
    // visible.
    for (int i = 1; i <= 100; ++i)
        einBlank += i == 40 ? QLatin1Char(' ') : QChar(QLatin1Char('a' + i % 26));
    // "~" marks a break and teile counts the pieces, so an unbroken or empty text still counts as
    // 1.
    const struct
    {
        const char *why;
        QString text;
        int limit;
        QString erwartet;
        int teile;
    } faelle[] = {
        {"short", QStringLiteral("kurz"), 30, QStringLiteral("kurz"), 1},
        {"exactly the limit", QString(30, 'y'), 30, QString(30, 'y'), 1},
        {"70 without blanks", ohneBlank, 30, QString(25, 'x') + "~" + QString(45, 'x'), 2},
        {"100 with a blank at 40", einBlank, 30,
         einBlank.mid(0, 39) + "~" + einBlank.mid(40, 25) + "~" + einBlank.mid(65), 3},
        {"a blank right after the cut", QString(45, 'b') + " " + QString(10, 'c'), 30,
         QString(45, 'b') + "~" + QString(10, 'c'), 2},
        {"limit 0 wraps every text", QStringLiteral("Werkstatt"), 0, QStringLiteral("Werkstatt"),
         1},
        {"empty", QString(), 0, QString(), 1},
    };
    for (const auto &f : faelle) {
        const Umbruch u = UmbrecheText(f.text, f.limit);
        EXPECT_EQ(u.text, f.erwartet) << f.why;
        EXPECT_EQ(u.teile, f.teile) << f.why;
    }
}

TEST(ExpZeilen, DurationsAndDayParts)
{
    // DauerText pads the hour with a blank and DauerToStr with a zero. Both let hours run past 24:
    // 1625 minutes are 27:05.
    EXPECT_EQ(DauerText((27 * 60 + 5) * Minute), QStringLiteral("27:05"));
    EXPECT_EQ(DauerText(5 * Minute), QStringLiteral(" 0:05"));
    EXPECT_EQ(DauerToStr(8.5 / 24), QStringLiteral("08:30"));
    EXPECT_EQ(DauerToStr((27 * 60 + 5) * Minute), QStringLiteral("27:05"));

    // 22:00 to 02:00 is cut at midnight of the next day, which the first part excludes.
    const auto teile = splitByDays(EncodeDateTime(2025, 1, 15, 22), EncodeDateTime(2025, 1, 16, 2));
    ASSERT_EQ(teile.size(), 2u);
    EXPECT_EQ(teile[0].second, EncodeDateTime(2025, 1, 16));
    EXPECT_EQ(teile[1].first, EncodeDateTime(2025, 1, 16));
    // Two hours before midnight and two after add up to 4:00, so the cut loses no time.
    EXPECT_EQ(DauerText((teile[0].second - teile[0].first) + (teile[1].second - teile[1].first)),
              QStringLiteral(" 4:00"));
    // An empty span gives no part at all, while the span below touches the 15th, 16th, 17th and
    // 18th and gives four.
    EXPECT_EQ(splitByDays(EncodeDateTime(2025, 1, 15, 8), EncodeDateTime(2025, 1, 15, 8)).size(),
              0u);
    EXPECT_EQ(splitByDays(EncodeDateTime(2025, 1, 15, 8), EncodeDateTime(2025, 1, 18, 1)).size(),
              4u);
}

TEST(ExpZeilen, EventRowsPerVariant)
{
    // Without this the expected "Mi." would depend on the machine's locale.
    const DeutscheWochentage deutsch;
    TObjUniEreignis fahrt = Ereignis(3, 8, 0, 150);
    // The zero length is replaced by 20 seconds below. Variants 3 and 6 show this event as 0:00,
    // variant 4 leaves it out.
    TObjUniEreignis kurz = Ereignis(2, 10, 30, 0);
    kurz.Ende = kurz.Beginn + 20.0 / 86400; // 20 seconds
    kurz.Dauer = 20.0 / 86400;
    TObjUniEreignis korrigiert = Ereignis(1, 11, 0, 60);
    korrigiert.Bearbeitet = 1;
    // The edited type decides the type column, here "RZ", while the original type 1 survives only
    // in the remark as "BE".
    korrigiert.TypEdit = 0;
    korrigiert.LfdNr = 1;
    korrigiert.Bemerkung = QString(49, 'z'); // with its prefix 70 characters without a blank
    korrigiert.Herkunft = 9;
    korrigiert.Zaehler = {0, 0, 0};
    TObjUniEreignis sonst = Ereignis(5, 13, 0, 30);
    sonst.TypText = QStringLiteral("Urlaub");
    sonst.Team = 1;
    // The rows refer back to these objects by pointer, so the events must outlive each grid.
    const std::vector<TObjUniEreignis *> ereignisse{&fahrt, &kurz, &korrigiert, &sonst};

    // The prefix has 23 characters and the remark 49, which makes 72.
    const QString bemerkung = QStringLiteral("Ursprünglicher Typ BE: ") + QString(49, 'z');
    ASSERT_EQ(bemerkung.size(), 72);
    // No blank from the 26th character on: pieces of 25, 25 and the rest of 22.
    const QString drei = bemerkung.left(25) + "~" + bemerkung.mid(25, 25) + "~" + bemerkung.mid(50);
    const struct
    {
        int variante;
        std::vector<QStringList> zeilen;
        std::vector<int> hoehen;
    } faelle[] = {
        {3,
         {{"Adam", "Eva", "D1", "Mi.", "15.01.2025", "LZ", "08:00", "10:30", " 2:30", "D B-AA 1",
           ""},
          {"Adam", "Eva", "D1", "Mi.", "15.01.2025", "AR", "10:30", "10:30", " 0:00", "D B-AA 1",
           ""},
          {"Adam", "Eva", "D1", "Mi.", "15.01.2025", "RZ", "11:00", "12:00", " 1:00", "D B-AA 1",
           drei},
          {"Adam", "Eva", "D1", "Mi.", "15.01.2025", "Urlaub", "13:00", "13:30", " 0:30",
           "D B-AA 1", ""}},
         {1, 1, 3, 1}},
        {4,
         {{"7", "4711", "Adam", "Eva", "D1", "Mi.", "15.01.2025", "LZ", "08:00", "10:30", " 2:30",
           ""},
          {"7", "4711", "Adam", "Eva", "D1", "Mi.", "15.01.2025", "RZ", "11:00", "12:00", " 1:00",
           drei},
          {"7", "4711", "Adam", "Eva", "D1", "Mi.", "15.01.2025", "Urlaub", "13:00", "13:30",
           " 0:30", ""}},
         {1, 3, 1}},
        {6,
         {{"7",     "Adam", "Eva",      "D1",    "Mi.", "15.01.2025", "LZ", "0", "08:00", "10:30",
           " 2:30", "Nein", "D B-AA 1", "1/0/0", "DTG", "",           "",   "",  "4711",  ""},
          {"7",     "Adam", "Eva",      "D1",    "Mi.", "15.01.2025", "AR", "0", "10:30", "10:30",
           " 0:00", "Nein", "D B-AA 1", "1/0/0", "DTG", "",           "",   "",  "4711",  ""},
          {"7",     "Adam", "Eva",      "D1", "Mi.", "15.01.2025", "RZ", "1", "11:00", "12:00",
           " 1:00", "Nein", "D B-AA 1", "",   "Man", "",           "",   "",  "4711",  drei},
          {"7",     "Adam",  "Eva",   "D1", "Mi.",      "15.01.2025", "Urlaub", "0",
           "13:00", "13:30", " 0:30", "Ja", "D B-AA 1", "1/0/0",      "DTG",    "",
           "",      "",      "4711",  ""}},
         {1, 1, 3, 1}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.variante);
        THStringGrid grid;
        NeuesGrid(grid, f.variante);
        EreignisZeilenOptionen o;
        o.variante = f.variante;
        // Counts the progress callback, which comes once per event and not once per row: variant 4
        // writes 3 rows but still reports 4 steps.
        int schritte = 0;
        o.schritt = [&] { ++schritte; };
        std::vector<int> hoehen;
        // The result counts event rows without the heading. The assertion stops here on a
        // mismatch, because the loop below reads exactly that many rows.
        ASSERT_EQ(buildEventRows(o, ereignisse, grid, &hoehen), int(f.zeilen.size()));
        EXPECT_EQ(schritte, 4);
        for (int r = 0; r < int(f.zeilen.size()); ++r)
            EXPECT_EQ(Zeile(grid, r + 1), f.zeilen[r]) << r;
        // A height is the number of text lines in the row, so only the remark in three pieces
        // gives 3.
        EXPECT_EQ(hoehen, f.hoehen);
        // Cells carry their column's alignment and kind; the row its event.
        const auto spalten = GridSpalten(f.variante);
        for (int c = 0; c < grid.ColCount(); ++c) {
            EXPECT_EQ(grid.GetCell(c, 1)->Alignment, spalten[c].Ausrichtung) << c;
            EXPECT_EQ(grid.GetCell(c, 1)->Kind, spalten[c].Wertart) << c;
            EXPECT_EQ(grid.GetCell(c, 1)->Color, QColor(Qt::white)) << c;
        }
        EXPECT_EQ(grid.RowObject<TObjUniEreignis>(1), &fahrt);
    }
}

TEST(ExpZeilen, TheDateFilterAndACancelStopTheRows)
{
    TObjUniEreignis gestern = Ereignis(3, 8, 0, 60);
    // Only Datum moves to the 14th and Beginn stays on the 15th, so the single row expected below
    // shows that the filter goes by Datum.
    gestern.Datum = EncodeDateTime(2025, 1, 14);
    TObjUniEreignis heute = Ereignis(3, 8, 0, 60);
    const std::vector<TObjUniEreignis *> ereignisse{&gestern, &heute};
    for (const int variante : {3, 6}) {
        THStringGrid grid;
        NeuesGrid(grid, variante);
        EreignisZeilenOptionen o;
        o.variante = variante;
        o.lokaleZeit = true;
        o.datumFilter = true;
        // Both limits are the same day, and its event must still pass: the range includes its
        // ends.
        o.datumVon = EncodeDateTime(2025, 1, 15);
        o.datumBis = EncodeDateTime(2025, 1, 15);
        EXPECT_EQ(buildEventRows(o, ereignisse, grid), 1) << variante;
        o.lokaleZeit = false; // the filter needs local time
        EXPECT_EQ(buildEventRows(o, ereignisse, grid), 2) << variante;
        // The filter is still off here, so without the cancel there would be 2 rows. A callback
        // that is true from the first call leaves none.
        o.abbruch = [] { return true; };
        EXPECT_EQ(buildEventRows(o, ereignisse, grid), 0) << variante;
    }
}
