/*
 * Runs hand-made driver events through the week protocol and compares the resulting grid rows with
 * written-out texts. The helper struct does a whole run in its constructor: selection and time
 * groups go in first, then the events go into the day reader, and last the week protocol built on
 * that reader fills the grid. Rows are read back as one string with bars between the columns, so
 * an empty cell shows as nothing between two bars. The database parameters and the print criteria
 * are tested by direct calls, since they need no events.
 */
#include "fo_WochenprotokollFahrer_logic.h"

#include "TestSupport.h"
#include "c1030c.h"
#include "qr_AbsBasis.h"
#include "tu_hlib.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// A TDateTime counts in days, with the time of day as the fraction, so tests may add or subtract
// these values directly.
TDateTime at(int y, int m, int d, int hh = 0, int mm = 0)
{
    return QDateTimeToDateTime(QDateTime(QDate(y, m, d), QTime(hh, mm)));
}

/** An event of card `karte`; kind 5 with origin 9 is an other time of group `gruppe`. */
TRecUniEreignis ereignis(const char *karte, TDateTime beginn, TDateTime ende, int typ,
                         int herkunft = 3, int gruppe = 0)
{
    TRecUniEreignis e;
    e.Kartennummer = QString::fromLatin1(karte);
    e.Nachname = QStringLiteral("Fahrer");
    e.Vorname = e.Kartennummer;
    e.Name = QStringLiteral("Fahrer, ") + e.Kartennummer;
    e.Beginn = beginn;
    e.Ende = ende;
    // The difference of two floating-point day values can miss a whole minute by a tiny amount, so
    // the duration goes through the minute rounding helper before it is stored.
    e.Dauer = TruncToMinute(false, ende - beginn);
    e.Typ = typ;
    e.Herkunft = std::uint8_t(herkunft);
    e.Zahl1 = gruppe;
    return e;
}

/** Runs the week protocol over the events (sorted by card number) and keeps the grid. */
struct Lauf
{
    // The order of these members matters: woche is constructed from reader, and members are
    // initialised in the order of their declaration, so reader has to come first.
    DriverDayProtocol reader;
    DriverWeekProtocol woche{reader};
    THStringGrid grid;

    Lauf(const std::vector<TRecUniEreignis> &events, DriverProtocolSelection auswahl = {})
    {
        // Overrides whatever sorting the caller passed in, so a test that hands over its own
        // selection, as the local time test does, still runs with sorting 1.
        auswahl.Sortierung = 1;
        reader.SetSelection(auswahl);
        TRecZeitGruppen gruppen;
        // Group 0 drives for another firm, 1 counts as work, 2 is holiday, 3 availability.
        const int arten[] = {4, 3, 1, 2};
        // The index is the group number that an event carries in Zahl1, the value is the kind of
        // that group: an event of group 2 is treated as kind 1.
        for (int g = 0; g < 4; ++g)
            gruppen.Gruppen[std::size_t(g)].Art = arten[g];
        woche.SetZeitGruppen(gruppen);
        for (const TRecUniEreignis &e : events)
            reader.AddEreignis(e);
        // Comes last because the rows are built from the events the reader has collected by then.
        woche.buildRows(&grid);
    }
    /** The cells of a row (from 1), trimmed, joined by "|" for the columns asked. */
    QString zeile(int row, std::initializer_list<int> cols) const
    {
        QStringList out;
        for (int c : cols)
            out << grid.Cells(c, row).trimmed();
        return out.join(QLatin1Char('|'));
    }
};

} // namespace

// Columns 3 date, 5 begin, 6 end, 7 span, 8 driving, 10 work, 13 the day's rest.
TEST(DriverWeekProtocol, CutsTheMergedEventsIntoDayRows)
{
    // The expected rest in column 13 is counted from 1439 minutes, not 1440: two hours of driving
    // leave 1439 - 120 = 1319 minutes, shown as 21:59. A part that runs up to midnight shows 23:59
    // as its end but keeps its full length, so 22:00 to 23:59 still counts 2:00.
    const struct
    {
        const char *why;
        std::vector<TRecUniEreignis> events;
        std::vector<QString> rows;
    } cases[] = {
        {"work 22:00-02:00 counts 2:00 + 2:00",
         {ereignis("A", at(2026, 3, 2, 22), at(2026, 3, 3, 2), 2)},
         {"02.03.2026|22:00|23:59|2:00|0:00|2:00|", "03.03.2026|00:00|02:00|2:00|0:00|2:00|"}},
        {"one activity from the vehicle unit and the card reader counts once, the later end kept",
         {ereignis("A", at(2026, 3, 2, 8), at(2026, 3, 2, 9), 3),
          ereignis("A", at(2026, 3, 2, 8), at(2026, 3, 2, 10), 3)},
         {"02.03.2026|08:00|10:00|2:00|2:00||21:59"}},
        {"after driving, the rest across midnight belongs to neither day",
         {ereignis("A", at(2026, 3, 2, 20), at(2026, 3, 2, 23), 3),
          ereignis("A", at(2026, 3, 2, 23), at(2026, 3, 3, 0), 0),
          ereignis("A", at(2026, 3, 3, 0), at(2026, 3, 3, 5), 0),
          ereignis("A", at(2026, 3, 3, 5), at(2026, 3, 3, 6), 2)},
         {"02.03.2026|20:00|23:00|3:00|3:00||20:59",
          "03.03.2026|05:00|06:00|1:00|0:00|1:00|22:59"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Lauf lauf(c.events);
        // Stops the test when the number of rows differs, because the loop below reads one grid
        // row for each expected text.
        ASSERT_EQ(lauf.woche.Zeilen(), int(c.rows.size()));
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(lauf.zeile(int(r) + 1, {3, 5, 6, 7, 8, 10, 13}), c.rows[r]);
    }
}

// In local time the select starts a day earlier (in UTC) and only the chosen days are shown.
TEST(DriverWeekProtocol, LocalTimeReadsADayEarlierAndShowsTheChosenDays)
{
    // Has to stand before the select and the rows are computed, as both depend on the local zone.
    // Berlin is one hour ahead of UTC on these dates.
    const TestSupport::TimeZoneGuard berlin("Europe/Berlin");
    DriverProtocolSelection auswahl;
    auswahl.Zeitdarstellung = 1;
    auswahl.Datum = true;
    auswahl.DatumVon = at(2026, 3, 2);
    auswahl.DatumBis = at(2026, 3, 2);
    const ProtocolSelect select = ArchivTageSelect(auswahl);
    const double ms = 1.0 / 86400000;
    // Local midnight of 2 March is 23:00 UTC on 1 March, and one day earlier gives 28 February
    // 23:00. The upper end is 23:59:59.999 local time, which is 22:59:59.999 UTC. Half a
    // millisecond of tolerance absorbs floating-point error without hiding a wrong millisecond.
    EXPECT_NEAR(select.params.value(QStringLiteral("VonDatum")).toDouble(), at(2026, 2, 28, 23),
                ms / 2);
    EXPECT_NEAR(select.params.value(QStringLiteral("BisDatum")).toDouble(),
                at(2026, 3, 2, 22, 59) + 59999 * ms, ms / 2);
    // UTC 23:30-01:00 is 00:30-02:00 on the chosen day; the morning before lies outside.
    Lauf lauf({ereignis("A", at(2026, 3, 1, 10), at(2026, 3, 1, 11), 2),
               ereignis("A", at(2026, 3, 1, 23, 30), at(2026, 3, 2, 1), 2)},
              auswahl);
    // The first event was fed in too and becomes 11:00 to 12:00 on 1 March local time, so a single
    // row proves that the day filter works on local days.
    ASSERT_EQ(lauf.woche.Zeilen(), 1);
    EXPECT_EQ(lauf.zeile(1, {3, 5, 6, 10}), QStringLiteral("02.03.2026|00:30|02:00|1:30"));
}

// Column 15 week, 16 work of the week, 17 and 18 the weekly rest and its begin.
TEST(DriverWeekProtocol, WeekPassShowsTheWeeklyRest)
{
    // 8 March 2026 is a Sunday, so the next day opens week 11. The gap is shown on the last row
    // before the change: from 18:00 to 19:01 on the next day is 25:01. Without a change of week
    // nothing is shown, however long the gap, and column 16 runs on, as 2:00 and then 4:00 around
    // New Year 2026.
    const struct
    {
        const char *why;
        std::vector<TRecUniEreignis> events;
        std::vector<QString> rows;
    } cases[] = {
        {"a week change shows the gap above 1:00",
         {ereignis("A", at(2026, 3, 8, 8), at(2026, 3, 8, 18), 2),
          ereignis("A", at(2026, 3, 9, 19, 1), at(2026, 3, 9, 20), 2)},
         {"10|10:00|25:01|18:00", "11|0:59||"}},
        {"a gap of exactly 1:00 leaves the columns empty",
         {ereignis("A", at(2026, 3, 8, 22), at(2026, 3, 8, 23), 2),
          ereignis("A", at(2026, 3, 9, 0), at(2026, 3, 9, 1), 2)},
         {"10|1:00||", "11|1:00||"}},
        {"a gap of 1:01 is shown",
         {ereignis("A", at(2026, 3, 8, 22), at(2026, 3, 8, 23), 2),
          ereignis("A", at(2026, 3, 9, 0, 1), at(2026, 3, 9, 1), 2)},
         {"10|1:00|1:01|23:00", "11|0:59||"}},
        {"a rest of the whole day is above 1439 minutes",
         {ereignis("A", at(2026, 3, 4, 0), at(2026, 3, 5, 0), 0)},
         {"10||24:00|23:59"}},
        {"the turn of the year 2022/2023 changes the week on Monday 2 January",
         {ereignis("A", at(2023, 1, 1, 8), at(2023, 1, 1, 10), 2),
          ereignis("A", at(2023, 1, 2, 8), at(2023, 1, 2, 10), 2)},
         {"52|2:00|22:00|10:00", "01|2:00||"}},
        {"31 December 2025 and 1 January 2026 lie in one week",
         {ereignis("A", at(2025, 12, 31, 8), at(2025, 12, 31, 10), 2),
          ereignis("A", at(2026, 1, 1, 8), at(2026, 1, 1, 10), 2)},
         {"01|2:00||", "01|4:00||"}},
        {"the next week of another driver is no weekly rest",
         {ereignis("A", at(2026, 3, 8, 8), at(2026, 3, 8, 18), 2),
          ereignis("B", at(2026, 3, 9, 19, 1), at(2026, 3, 9, 20), 2)},
         {"10|10:00||", "11|0:59||"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Lauf lauf(c.events);
        ASSERT_EQ(lauf.woche.Zeilen(), int(c.rows.size()));
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(lauf.zeile(int(r) + 1, {15, 16, 17, 18}), c.rows[r]);
    }
}

// Work 08:00-10:00 and an other time 10:00-12:00 of one group: columns 9 driving for another
// firm, 11 manual, 12 sum, 16 week's work, 19 and 22 holiday, 20 and 23 extra work.
TEST(DriverWeekProtocol, OtherTimesLandInTheColumnsOfTheirGroupKind)
{
    // The two hours of work from the card are in every row, so 2:00 in columns 12 and 16 means
    // that the other time added nothing there. Only group 1 raises them, to 2:00 + 2:00 = 4:00.
    const struct
    {
        int gruppe;
        const char *row;
    } cases[] = {
        {0, "2:00||2:00|2:00||||"},         // kind 4
        {1, "|2:00|4:00|4:00||4:00||4:00"}, // kind 3
        {2, "||2:00|2:00|2:00||2:00|"},     // kind 1
        {3, "||2:00|2:00||||"},             // kind 2: nowhere
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gruppe);
        Lauf lauf({ereignis("A", at(2026, 3, 2, 8), at(2026, 3, 2, 10), 2),
                   ereignis("A", at(2026, 3, 2, 10), at(2026, 3, 2, 12), 5, 9, c.gruppe)});
        ASSERT_EQ(lauf.woche.Zeilen(), 1);
        EXPECT_EQ(lauf.zeile(1, {9, 11, 12, 16, 19, 20, 22, 23}), QString::fromLatin1(c.row));
        // The day value behind the row keeps the group number itself, not the kind the group maps
        // to.
        EXPECT_EQ(lauf.woche.Tageswerte().front()->Rec.Zeitgruppe, c.gruppe);
    }
}

// An unchecked criterion prints "Keine Auswahl (alle Daten)"; the weekly hours go as text and
// the minimum as a number.
TEST(DriverWeekProtocol, PrintSelectionNamesWhatWasChosen)
{
    DriverDayProtocol reader;
    DriverProtocolSelection auswahl;
    auswahl.KartenNr = true;
    auswahl.KartenNrVon = QStringLiteral("A");
    auswahl.KartenNrBis = QStringLiteral("B");
    reader.SetSelection(auswahl);
    // No rows are built here: the criteria come from the reader's selection and the options alone.
    DriverWeekProtocol woche(reader);
    WeekProtocolOptions optionen;
    // 2400 minutes are the 40:00 in criterion 24. The 46:00 beside it is not set by this test, so
    // a changed default would show up here.
    optionen.WochenstundenMin = 2400;
    optionen.NeueSeite = true;
    const TRecAuswahl r = woche.GetAuswahl(optionen);
    EXPECT_EQ(r.Kriterium(2).Wert, QStringLiteral("Keine Auswahl (alle Daten)"));
    EXPECT_EQ(r.Kriterium(3).Wert, QStringLiteral("A - B"));
    EXPECT_EQ(r.Kriterium(14).Wert, QStringLiteral("Keine Auswahl (alle Daten)"));
    EXPECT_EQ(r.Kriterium(24).Wert, QStringLiteral("40:00 / 46:00"));
    EXPECT_EQ(r.Detail, 2400);
    EXPECT_EQ(r.Option, 1);
}
