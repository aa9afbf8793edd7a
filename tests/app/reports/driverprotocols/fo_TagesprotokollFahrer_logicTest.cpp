/*
 * Tests the day protocol's logic without a database. Most tests build events by hand, pass them to
 * AddEreignis() and let BaueTageswerte() fill a grid whose cells are checked by column number;
 * where a test needs options, it calls SetSelection() before adding events. The others check the
 * parsing of driver IDs, the SQL text built from a selection, the range checks and the texts for
 * the reports. Times are days with a fraction, so durations are differences and are turned into
 * minutes for comparing.
 */
#include "fo_TagesprotokollFahrer_logic.h"

#include "TestSupport.h"
#include "c1030c.h"
#include "qr_AbsBasis.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <random>

namespace {

TDateTime at(int y, int m, int d, int hh = 0, int mm = 0)
{
    return QDateTimeToDateTime(QDateTime(QDate(y, m, d), QTime(hh, mm)));
}

// A time of day as a fraction of a day, to be added to a date: 6:00 is 360 / 1440 = 0.25.
TDateTime hm(int hh, int mm)
{
    return (hh * 60 + mm) / 1440.0;
}

// Builds an event as a reading would deliver it. The types used below are 0 for rest, 2 for work
// and 3 for driving. The name is derived from the card number, so different cards are also
// different drivers.
TRecUniEreignis ereignis(const QString &karte, TDateTime beginn, TDateTime ende, int typ,
                         int herkunft = 3)
{
    TRecUniEreignis e;
    e.Kartennummer = karte;
    e.Nachname = QStringLiteral("Fahrer ") + karte;
    e.Vorname = QStringLiteral("Vor");
    e.Name = e.Nachname + QStringLiteral(", Vor");
    e.Datum = DateOnly(beginn);
    e.Beginn = beginn;
    e.Ende = ende;
    // Only the duration is cut to whole minutes; begin and end keep their exact values.
    e.Dauer = TruncToMinute(false, ende - beginn);
    e.Typ = typ;
    e.Herkunft = std::uint8_t(herkunft);
    return e;
}

/** Minutes of a duration cell text "h:mm". */
int minuten(const QString &text)
{
    // Anything but two parts gives -1, so an empty cell cannot pass for a duration of 0.
    const QStringList teile = text.trimmed().split(QLatin1Char(':'));
    return teile.size() == 2 ? teile[0].toInt() * 60 + teile[1].toInt() : -1;
}

} // namespace

TEST(ParseFahrerIDs, IntegersOnlyElseTheWholeListIsDropped)
{
    struct Fall
    {
        const char *liste;
        std::vector<int> ids;
        bool ok;
    };
    // Empty entries and blanks around a number are ignored and the order is kept. One bad entry
    // empties the whole list, even after good ones as in ";1;x;". The last case consists of digits
    // only but does not fit into an int.
    const Fall faelle[] = {
        {";12;7;", {12, 7}, true},       {"", {}, true},
        {" ; 5 ;", {5}, true},           {";1;x;", {}, false},
        {";1) or (1=1;", {}, false},     {";3;4 or 1=1 --;", {}, false},
        {";99999999999999;", {}, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.liste);
        // Starts as the opposite of the expected value, so the test fails if the function leaves
        // the flag untouched.
        bool ok = !f.ok;
        EXPECT_EQ(ParseFahrerIDs(QString::fromLatin1(f.liste), &ok), f.ids);
        EXPECT_EQ(ok, f.ok);
    }
}

TEST(ArchivTageSelect, CardSelectionBecomesAnIntegerInListOrNothing)
{
    DriverProtocolSelection a;
    a.KartenAuswahl = true;
    a.SelectedFahrerIDs = QStringLiteral(";3;7;");
    EXPECT_TRUE(ArchivTageSelect(a).sql.contains(QStringLiteral("KARTEN.ID in (3,7)")));
    EXPECT_TRUE(SchaublattSelect(a).sql.contains(QStringLiteral("KARTEN.ID in (3,7)")));
    // A list that does not parse must leave no trace in the statement: neither its text, nor a
    // card condition, nor an unfilled placeholder in braces.
    a.SelectedFahrerIDs = QStringLiteral(";3;0) or (1=1;");
    const QString sql = ArchivTageSelect(a).sql;
    EXPECT_FALSE(sql.contains(QStringLiteral("1=1")));
    EXPECT_FALSE(sql.contains(QStringLiteral("KARTEN.ID in")));
    EXPECT_FALSE(sql.contains(QStringLiteral("{")));
}

TEST(CheckPlausibilitaet, EachRangeRefusesFromAboveTo)
{
    struct Fall
    {
        const char *name;
        std::function<void(DriverProtocolSelection &)> setItemText;
        int nummer; // 0: passes
    };
    // The limits are inclusive, so equal values pass. The case with "a" and "B" shows that cards
    // are compared by character code: small letters come after capitals, so "a" is above "B" and
    // the range is refused.
    const Fall faelle[] = {
        {"name",
         [](auto &a) {
             a.Name = true;
             a.NameVonNachname = "Zeller";
             a.NameBisNachname = "Adam";
         },
         82},
        {"name equal",
         [](auto &a) {
             a.Name = true;
             a.NameVonNachname = a.NameBisNachname = "Adam";
         },
         0},
        {"card",
         [](auto &a) {
             a.KartenNr = true;
             a.KartenNrVon = "D2";
             a.KartenNrBis = "D1";
         },
         83},
        {"card case",
         [](auto &a) {
             a.KartenNr = true;
             a.KartenNrVon = "a";
             a.KartenNrBis = "B";
         },
         83},
        {"group 1",
         [](auto &a) {
             a.Gruppe[0] = true;
             a.GruppeVon[0] = "B";
             a.GruppeBis[0] = "A";
         },
         121},
        {"group 2",
         [](auto &a) {
             a.Gruppe[1] = true;
             a.GruppeVon[1] = "B";
             a.GruppeBis[1] = "A";
         },
         122},
        {"group 3",
         [](auto &a) {
             a.Gruppe[2] = true;
             a.GruppeVon[2] = "B";
             a.GruppeBis[2] = "A";
         },
         123},
        {"date",
         [](auto &a) {
             a.Datum = true;
             a.DatumVon = at(2026, 3, 2);
             a.DatumBis = at(2026, 3, 1);
         },
         50},
        {"date equal",
         [](auto &a) {
             a.Datum = true;
             a.DatumVon = a.DatumBis = at(2026, 3, 2);
         },
         0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        DriverProtocolSelection a;
        f.setItemText(a);
        // No connection is needed, as these checks look only at the selection; the personnel sort,
        // which does look at the cards, is not chosen here.
        const auto fehler = CheckPlausibilitaet(a, nullptr);
        if (f.nummer == 0) {
            EXPECT_TRUE(fehler.empty());
        } else {
            ASSERT_EQ(fehler.size(), 1u);
            EXPECT_EQ(fehler[0].Nummer, f.nummer);
            // The message starts with its number padded to three digits: 82 gives "(082)".
            EXPECT_TRUE(fehler[0].Text.startsWith(
                QStringLiteral("(%1)").arg(f.nummer, 3, 10, QLatin1Char('0'))))
                << fehler[0].Text.toStdString();
        }
    }
}

TEST(DriverDayProtocol, SameActivityFromTwoSourcesCountsOnceAndTheLaterEndWins)
{
    DriverDayProtocol p;
    p.AddEreignis(ereignis("D1", at(2026, 3, 2, 6), at(2026, 3, 2, 8), 3));     // vehicle unit copy
    p.AddEreignis(ereignis("D1", at(2026, 3, 2, 6), at(2026, 3, 2, 8, 30), 3)); // card reader copy
    p.AddEreignis(ereignis("D1", at(2026, 3, 2, 8, 30), at(2026, 3, 2, 9), 0));
    // The first two events share card, begin and type and become one; the rest is the second.
    EXPECT_EQ(p.EreignisAnzahl(), 2u);
    THStringGrid grid;
    p.BaueTageswerte(grid);
    ASSERT_EQ(p.Zeilen(), 1);
    // The merged driving ends at 8:30, giving 150 minutes; counting both copies would give 120 +
    // 150 = 270. With the 30 minutes of rest the total in column 14 is 180.
    EXPECT_EQ(minuten(grid.Cells(11, 1)), 150); // LZ 6:00-8:30
    EXPECT_EQ(minuten(grid.Cells(8, 1)), 30);
    EXPECT_EQ(minuten(grid.Cells(14, 1)), 180);
}

TEST(DriverDayProtocol, DriversWithoutPersonnelNumberNeverMergeTheirEvents)
{
    DriverProtocolSelection a;
    a.Sortierung = 2; // by personnel number, which none of them has
    DriverDayProtocol p;
    p.SetSelection(a);
    // Both events begin at the same moment and both sort keys are empty, so only the card number
    // keeps the drivers apart.
    p.AddEreignis(ereignis("D1", at(2026, 3, 2, 6), at(2026, 3, 2, 8), 3));
    p.AddEreignis(ereignis("D2", at(2026, 3, 2, 6), at(2026, 3, 2, 7), 2));
    EXPECT_EQ(p.EreignisAnzahl(), 2u);
    THStringGrid grid;
    p.BaueTageswerte(grid);
    // Summed over all rows, so the test does not depend on the order in which the two drivers
    // appear.
    int lz = 0, ar = 0;
    for (int r = 1; r <= p.Zeilen(); ++r) {
        lz += minuten(grid.Cells(11, r));
        ar += minuten(grid.Cells(10, r));
    }
    EXPECT_EQ(lz, 120);
    EXPECT_EQ(ar, 60);
}

TEST(DriverDayProtocol, AnEventOverMidnightSplitsIntoWholeMinutesEachSide)
{
    DriverDayProtocol p;
    p.AddEreignis(ereignis("D1", at(2026, 3, 2, 22), at(2026, 3, 3, 2), 0));
    THStringGrid grid;
    p.BaueTageswerte(grid);
    ASSERT_EQ(p.Zeilen(), 2);
    EXPECT_EQ(grid.Cells(3, 1), DatumToStr(at(2026, 3, 2)));
    // 22:00 to 02:00 gives two hours on each side. The first day's end is shown as 23:59, but its
    // duration runs to midnight: 120 minutes, not 119.
    EXPECT_EQ(minuten(grid.Cells(8, 1)), 120);
    EXPECT_EQ(minuten(grid.Cells(7, 1)), 120);
    EXPECT_EQ(grid.Cells(6, 1), ZeitToStr(at(2026, 3, 2, 23, 59)));
    EXPECT_EQ(grid.Cells(3, 2), DatumToStr(at(2026, 3, 3)));
    EXPECT_EQ(minuten(grid.Cells(8, 2)), 120);
    EXPECT_EQ(grid.Cells(5, 2), ZeitToStr(at(2026, 3, 3)));
}

TEST(DriverDayProtocol, ZeroLengthDaysWriteNoRowAndGroupStartsAreMarked)
{
    DriverDayProtocol p;
    p.AddEreignis(ereignis("D1", at(2026, 3, 2, 6), at(2026, 3, 2, 6), 3));
    p.AddEreignis(ereignis("D1", at(2026, 3, 4, 6), at(2026, 3, 4, 7), 3));
    p.AddEreignis(ereignis("D1", at(2026, 3, 5, 6), at(2026, 3, 5, 7), 3));
    p.AddEreignis(ereignis("D2", at(2026, 3, 5, 6), at(2026, 3, 5, 7), 3));
    THStringGrid grid;
    p.BaueTageswerte(grid);
    // The event on 2 March begins and ends at 6:00 and gives no row. The rows left are D1 on 4
    // March, D1 on 5 March and D2 on 5 March.
    ASSERT_EQ(p.Zeilen(), 3);
    // Grey marks the first row of a driver, here rows 1 and 3; the jump list has one entry for
    // each of these starts.
    EXPECT_EQ(grid.GetCell(0, 1)->Color, QColor(192, 192, 192));
    EXPECT_EQ(grid.GetCell(0, 2)->Color, QColor(Qt::white));
    EXPECT_EQ(grid.GetCell(0, 3)->Color, QColor(192, 192, 192));
    ASSERT_EQ(p.Sprungliste().size(), 2u);
    EXPECT_EQ(p.Sprungliste()[1].Kartennummer, QStringLiteral("D2"));
    // Each row carries its day value as an object, not just the cell texts.
    for (int r = 1; r <= 3; ++r)
        EXPECT_NE(grid.RowObject<TObjFahrerTageswert>(r), nullptr);
}

TEST(DriverDayProtocol, LocalModeDatesRowsByTheLocalDate)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin"); // UTC+1 in March before the change
    DriverProtocolSelection a;
    a.Zeitdarstellung = 1;
    DriverDayProtocol p;
    p.SetSelection(a);
    // 2 March 23:30 UTC to 3 March 00:30 UTC is 00:30 to 01:30 on 3 March local time.
    p.AddEreignis(ereignis("D1", at(2026, 3, 2, 23, 30), at(2026, 3, 3, 0, 30), 3));
    THStringGrid grid;
    p.BaueTageswerte(grid);
    // The cut at 00:00 UTC is 01:00 in Berlin, so both parts fall on the same local date and the
    // second begins at 1:00. Together they still make the full 60 minutes.
    ASSERT_EQ(p.Zeilen(), 2); // cut at the UTC midnight
    EXPECT_EQ(grid.Cells(3, 1), DatumToStr(at(2026, 3, 3)));
    EXPECT_EQ(grid.Cells(5, 1), ZeitToStr(at(2026, 3, 3, 0, 30)));
    EXPECT_EQ(grid.Cells(3, 2), DatumToStr(at(2026, 3, 3)));
    EXPECT_EQ(grid.Cells(5, 2), ZeitToStr(at(2026, 3, 3, 1, 0)));
    EXPECT_EQ(minuten(grid.Cells(11, 1)) + minuten(grid.Cells(11, 2)), 60);
}

namespace {

// Turns night hours on with the same period for each kind. The default runs over midnight, from
// 22:00 to 6:00.
DriverProtocolSelection nacht(TDateTime von = hm(22, 0), TDateTime bis = hm(6, 0))
{
    DriverProtocolSelection a;
    a.Nachtstunden = true;
    for (NightPeriod &p : a.Nacht)
        p = {true, von, bis};
    return a;
}

} // namespace

TEST(DriverDayProtocol, NightHoursOfTheRowsKinds)
{
    struct Fall
    {
        const char *name;
        TDateTime von, bis;
        std::vector<TRecUniEreignis> events;
        int kind;
        int erwartet; // minutes on 2 March
    };
    const QString k = QStringLiteral("D1");
    // A day's night hours come from its own date only: from the start to midnight and from
    // midnight to the end. Driving from 21:30 to 23:00 gives 60 minutes after 22:00, and 5:00 to
    // 7:30 gives 60 before 6:00, together 120. The rest that began on 1 March counts 360 minutes,
    // because its hours from 22:00 belong to the day before. An end of 00:00 means midnight at the
    // end of the day, so 23:00 to 23:30 gives 30.
    const std::vector<Fall> faelle = {
        {"driving 21:30-23:00 and 05:00-07:30",
         hm(22, 0),
         hm(6, 0),
         {ereignis(k, at(2026, 3, 2, 21, 30), at(2026, 3, 2, 23), 3),
          ereignis(k, at(2026, 3, 2, 5), at(2026, 3, 2, 7, 30), 3)},
         3,
         120},
        {"23:15 to midnight",
         hm(22, 0),
         hm(6, 0),
         {ereignis(k, at(2026, 3, 2, 23, 15), at(2026, 3, 3), 3)},
         3,
         45},
        {"one stretch 00:00-06:00",
         hm(0, 0),
         hm(6, 0),
         {ereignis(k, at(2026, 3, 2, 5), at(2026, 3, 2, 8), 2),
          ereignis(k, at(2026, 3, 2, 10), at(2026, 3, 2, 12), 2)},
         2,
         60},
        {"rest over the whole morning",
         hm(22, 0),
         hm(6, 0),
         {ereignis(k, at(2026, 3, 1, 20), at(2026, 3, 2, 9), 0)},
         0,
         360},
        {"other times never count",
         hm(22, 0),
         hm(6, 0),
         {ereignis(k, at(2026, 3, 2, 1), at(2026, 3, 2, 3), 5, 9)},
         3,
         0},
        {"another kind",
         hm(22, 0),
         hm(6, 0),
         {ereignis(k, at(2026, 3, 2, 1), at(2026, 3, 2, 3), 2)},
         3,
         0},
        {"saved 23:00-00:00",
         hm(23, 0),
         hm(0, 0),
         {ereignis(k, at(2026, 3, 2, 22), at(2026, 3, 2, 23, 30), 3)},
         3,
         30},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        DriverDayProtocol p;
        p.SetSelection(nacht(f.von, f.bis));
        for (const TRecUniEreignis &e : f.events)
            p.AddEreignis(e);
        // Card number and date are all that the lookup needs from the row.
        TRecFahrerTageswert w;
        w.Kartennummer = k;
        w.Datum = at(2026, 3, 2);
        // Half a second is added so that a sum of day fractions just below a whole minute still
        // converts to that minute.
        EXPECT_EQ(DateTimeToMinutes(p.BerechneNachtstunden(w, f.kind) + 0.5 / 86400), f.erwartet);
        // The function also leaves its result in the row, under the index of the kind.
        EXPECT_EQ(w.Nacht[std::size_t(f.kind)], p.BerechneNachtstunden(w, f.kind));
    }
}

TEST(DriverDayProtocol, NightHoursOffGiveZeroAndTheGridShowsThem)
{
    DriverProtocolSelection a = nacht();
    // The index here is not the event type: driving is 2 in the selection but 3 in the events.
    a.Nacht[2].aktiv = false; // "Lenkzeit" unticked
    DriverDayProtocol p;
    p.SetSelection(a);
    p.AddEreignis(ereignis("D1", at(2026, 3, 2, 1), at(2026, 3, 2, 3), 3));
    p.AddEreignis(ereignis("D1", at(2026, 3, 2, 3), at(2026, 3, 2, 4), 2));
    THStringGrid grid;
    p.BaueTageswerte(grid);
    ASSERT_EQ(grid.ColCount(), 22);
    ASSERT_EQ(p.Zeilen(), 1);
    // Two hours of driving lie in the night but their kind is switched off, so column 17 stays at
    // 0. The hour of work in column 16 still counts, and there was no rest for column 15.
    EXPECT_EQ(minuten(grid.Cells(17, 1)), 0);
    EXPECT_EQ(minuten(grid.Cells(16, 1)), 60);
    EXPECT_EQ(minuten(grid.Cells(15, 1)), 0);
}

TEST(DriverDayProtocol, NightHoursLookOnlyAtTheRowsCardAndDayWithTheSameResults)
{
    // The per-row lookup against a walk of every collected event, as a reference.
    std::mt19937 rng(7);
    std::vector<TRecUniEreignis> alle;
    for (int karte = 0; karte < 3; ++karte) {
        TDateTime t = at(2026, 3, 1);
        for (int i = 0; i < 300; ++i) {
            // Between 5 and 404 minutes, on average about 204, so 300 events in a row cover some
            // 42 days and reach past the 31 days checked below.
            const TDateTime dauer = double(5 + rng() % 400) / 1440.0;
            alle.push_back(
                ereignis(QStringLiteral("K%1").arg(karte), t, t + dauer, int(rng() % 6), 3));
            // The next event starts where this one ends, so a card's events have neither gaps nor
            // overlaps.
            t += dauer;
        }
    }
    DriverDayProtocol p;
    p.SetSelection(nacht(hm(21, 30), hm(5, 15)));
    for (const auto &e : alle)
        p.AddEreignis(e);
    for (int karte = 0; karte < 3; ++karte) {
        for (TDateTime d = at(2026, 3, 1); d < at(2026, 4, 1); d += 1) {
            for (int kind : {0, 2, 3}) {
                TRecFahrerTageswert w;
                w.Kartennummer = QStringLiteral("K%1").arg(karte);
                w.Datum = d;
                double referenz = 0;
                for (const auto &e : alle) {
                    if (e.Kartennummer != w.Kartennummer || e.Typ != kind)
                        continue;
                    // No event is longer than 404 minutes, so one that touches the day must begin
                    // or end on it; testing the two dates is enough.
                    if (DateOnly(e.Beginn) != d && DateOnly(e.Ende) != d)
                        continue;
                    // The night of 21:30 to 5:15 as it falls on one date: the evening up to
                    // midnight and the early morning of the same day.
                    const double stretches[2][2] = {{d + hm(21, 30), d + 1}, {d, d + hm(5, 15)}};
                    for (const auto &s : stretches) {
                        // An event wholly inside a stretch counts with its stored duration; any
                        // other counts with its overlap, where max() turns the negative result of
                        // a missing overlap into 0.
                        if (s[0] <= e.Beginn && e.Ende <= s[1])
                            referenz += e.Dauer;
                        else
                            referenz +=
                                std::max(0.0, std::min(e.Ende, s[1]) - std::max(e.Beginn, s[0]));
                    }
                }
                EXPECT_NEAR(p.BerechneNachtstunden(w, kind), referenz, 1e-6);
            }
        }
    }
}

TEST(DriverDayProtocol, SelectionTextsForTheReports)
{
    DriverProtocolSelection a = nacht();
    a.NeueSeite = true;
    a.KartenNr = true;
    a.KartenNrVon = QStringLiteral("D1");
    a.KartenNrBis = QStringLiteral("D9");
    DriverDayProtocol p;
    p.SetSelection(a);
    const TRecAuswahl r = p.GetAuswahl();
    // A range that is switched on reads "from - to"; one left off, like criterion 2, says that all
    // data is taken.
    EXPECT_EQ(r.Kriterium(3).Wert, QStringLiteral("D1 - D9"));
    EXPECT_EQ(r.Kriterium(2).Wert, QStringLiteral("Keine Auswahl (alle Daten)"));
    EXPECT_EQ(r.Option, 1);
    // The period comes from the defaults of nacht(), written with two-digit hours.
    EXPECT_EQ(r.Kriterium(21).Wert, QStringLiteral("22:00 - 06:00"));
    a.Nachtstunden = false;
    a.Wochensumme = true;
    p.SetSelection(a);
    EXPECT_EQ(p.GetAuswahl().Abschnitt, 1);
}
