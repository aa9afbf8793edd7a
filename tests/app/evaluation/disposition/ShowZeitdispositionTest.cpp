// What the disposition display shows for a result: texts, colours, visibility, export lines.

#include "fr_ShowZeitdisposition_logic.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Zeitdispo.h"

#include <gtest/gtest.h>

namespace {

// TDateTime counts in days, so a minute is 1/1440 of one. Whole numbers added to a TDateTime below
// are therefore days, while hours go through H.
constexpr double Min = 1.0 / 1440.0;

// Gives a span as a fraction of a day. The minutes are added with their own sign, so H(-1) is one
// hour back, but H(-1, 30) would be only 30 minutes back.
double H(int hours, int minutes = 0)
{
    return (hours * 60 + minutes) * Min;
}

/** A disposition whose result is set by hand, over a list with one event. */
struct Fixture
{
    // Links the members by pointer: display reads dispo, and dispo reads infos. No evaluation runs
    // here, so a test that changes one figure must also set the flags and dependent figures that
    // belong to it.
    Fixture()
    {
        // One hour of driving (kind 3) from source 1, the signed data. Nothing is added from an
        // unsigned source, which is why the unsigned date is expected as "n/a".
        infos.AddEvent(3, 0, ref - H(1), ref, 1);
        infos.FahrerInfo.Anzeigename = QStringLiteral("Max Muster");
        infos.FahrerInfo.KartenNr = QStringLiteral("DF00000012345600");
        infos.SigniertBis = ref;
        dispo.Infos = &infos;
        dispo.Status = 4;
        ZeitdispoResult &r = dispo.Ergebnis;
        r.Bezugszeit = ref;
        // Filled by position, so the order of the fields in the struct matters. One hour driven of
        // 4:30 leaves 3:30, given twice: as the plain and as the adjusted remaining time.
        r.Block = {true, ref - H(1), ref, H(1), H(1), H(3, 30), H(3, 30), 0, H(0, 45)};
        r.DailyRest.Present = true;
        r.DailyRest.Begin = ref - H(12);
        r.DailyRest.End = ref - H(1);
        r.DailyRest.Duration = H(11);
        // The rest ended at ref - 1:00; 24 hours later less the shortest rest of 9:00 gives ref +
        // 14:00.
        r.DailyRest.LatestBegin = ref + H(14);
        r.DailyRest.Remaining = H(14);
        r.DailyRest.LeastNext = H(9);
        // 10:00 allowed less 1:00 driven leaves 9:00, again the same for the plain and the
        // adjusted value. The flags left out at the end keep their defaults.
        r.DailyDriving = {true, ref - H(1), H(1), H(10), H(9), H(9)};
        r.WeeklyRest.Begin = ref - H(46);
        r.WeeklyRest.End = ref - H(1);
        r.WeeklyRest.Duration = H(45);
        r.WeeklyRest.LatestBegin = r.WeeklyRest.End + H(144);
        r.WeeklyRest.Remaining = H(143);
        r.WeeklyRest.LeastNext = H(24);
        r.WeeklyDriving = {true, H(1), H(1), H(55)};
        display.Disposition = &dispo;
    }
    const TDateTime ref = EncodeDateTime(2026, 5, 6, 14, 0);
    TObjZeitDispositionInfos infos;
    TObjZeitdisposition dispo;
    // Declared last and so destroyed first, while the disposition it points to still exists.
    DispositionDisplay display;
};

TEST(ShowZeitdisposition, NoDataShowsTheHeaderOnly)
{
    TObjZeitDispositionInfos infos;
    infos.FahrerInfo.Anzeigename = QStringLiteral("Max Muster");
    TObjZeitdisposition dispo;
    dispo.Infos = &infos;
    DispositionDisplay d;
    d.Disposition = &dispo;
    d.ZeigeDisposition();
    EXPECT_EQ(d.Cell(QStringLiteral("laDatenVorhanden")).Text,
              QStringLiteral("Keine Daten vorhanden"));
    EXPECT_EQ(d.Cell(QStringLiteral("laDatenVorhanden")).Farbe, DispositionCell::Warning);
    EXPECT_EQ(d.Cell(QStringLiteral("paDatenBis")).Farbe, DispositionCell::Warning);
    EXPECT_EQ(d.Cell(QStringLiteral("paFahrername")).Text, QStringLiteral("Max Muster"));
    EXPECT_EQ(d.Cell(QStringLiteral("paSignierteDatenBis")).Text, QStringLiteral("n/a"));
    for (const char *name :
         {"paLZBBeginn", "paLtzTRZVonBis", "paTLZDauer", "paLtzWRZVonBis", "paWLZ"})
        EXPECT_TRUE(d.Cell(QString::fromLatin1(name)).Text.isEmpty()) << name;
    EXPECT_EQ(d.Cell(QStringLiteral("laZeitdarstellung")).Text,
              QStringLiteral("Zeiten in UTC-Zeit"));
}

TEST(ShowZeitdisposition, ValuesAndColours)
{
    Fixture f;
    // 57:00 driven against 56:00 a week leaves -1:00. The first flag marks the week as exceeded;
    // the second, for the two weeks, stays false, so only the weekly boxes may turn red.
    f.dispo.Ergebnis.WeeklyDriving = {true, H(57), H(57), H(-1), true, false};
    f.dispo.Ergebnis.DailyDriving.AdjustedRemaining = H(-1);
    f.dispo.Ergebnis.DailyDriving.NegativeAdjustedRemaining = true;
    f.display.ZeigeDisposition();
    const DispositionDisplay &d = f.display;
    EXPECT_EQ(d.Cell(QStringLiteral("paDatenBis")).Text, DatumZeitToStr(f.ref));
    EXPECT_EQ(d.Cell(QStringLiteral("paUnsignierteDatenBis")).Text, QStringLiteral("n/a"));
    // Spans of more than a day are shown in total hours, not as days and hours.
    EXPECT_EQ(d.Cell(QStringLiteral("paLtzWRZDauer")).Text, QStringLiteral("45:00"));
    EXPECT_EQ(d.Cell(QStringLiteral("paRestBisNextWRZ")).Text, QStringLiteral("143:00"));
    EXPECT_EQ(d.Cell(QStringLiteral("paRestLZ")).Text, QStringLiteral("3:30"));
    // The block's adjusted remaining equals the plain one: hidden.
    EXPECT_FALSE(d.Cell(QStringLiteral("paRestLZBereinigt")).Visible);
    EXPECT_FALSE(d.Cell(QStringLiteral("laLZBLZBereinigt")).Visible);
    // The day's adjusted remaining is cut by the week: shown, negative, red.
    EXPECT_TRUE(d.Cell(QStringLiteral("paRestTLZBereinigt")).Visible);
    EXPECT_EQ(d.Cell(QStringLiteral("paRestTLZBereinigt")).Text, QStringLiteral("-1:00"));
    EXPECT_EQ(d.Cell(QStringLiteral("paRestTLZBereinigt")).Farbe, DispositionCell::Violation);
    EXPECT_EQ(d.Cell(QStringLiteral("laTLZLZBereinigt")).Text,
              QStringLiteral("um WLZ/DWLZ bereinigt"));
    EXPECT_EQ(d.Cell(QStringLiteral("paWLZ")).Farbe, DispositionCell::Violation);
    EXPECT_EQ(d.Cell(QStringLiteral("paRestWLZ")).Farbe, DispositionCell::Violation);
    EXPECT_EQ(d.Cell(QStringLiteral("paDWLZ")).Farbe, DispositionCell::Normal);
    EXPECT_EQ(d.Cell(QStringLiteral("laSplittingHinweis")).Text,
              QStringLiteral("Splitting nicht möglich"));
    EXPECT_FALSE(d.Cell(QStringLiteral("laTeambetrieb")).Visible);
    // The time line reaches back 48 days, not hours, and keeps the time of day: 19 March 14:00.
    // Its right end is the midnight after the reference time.
    EXPECT_EQ(d.ZeitstrahlVon, f.ref - 48.0);
    EXPECT_EQ(d.ZeitstrahlBis, EncodeDateTime(2026, 5, 7));
}

TEST(ShowZeitdisposition, ReductionDeadlines)
{
    Fixture f;
    ZeitdispoResult &r = f.dispo.Ergebnis;
    // Relative to ref: one hour past, two hours ahead, then three, four and five days ahead. The
    // first three give one case each of violation, warning and normal.
    const TDateTime deadlines[] = {f.ref - H(1), f.ref + H(2), f.ref + 3.0, f.ref + 4.0,
                                   f.ref + 5.0};
    // More reductions than the display has rows for; the fourth must leave its box empty rather
    // than fail.
    r.ReductionCount = 5;
    for (int i = 0; i < 5; ++i)
        r.ReductionSlots[std::size_t(i)] = {true,  f.ref - 20.0, f.ref - 19.0,
                                            H(24), H(21),        deadlines[i]};
    f.display.ZeigeDisposition();
    const DispositionDisplay &d = f.display;
    EXPECT_EQ(d.Cell(QStringLiteral("paWRZAusgleichBis1")).Farbe, DispositionCell::Violation);
    EXPECT_EQ(d.Cell(QStringLiteral("paWRZAusgleichBis2")).Farbe, DispositionCell::Warning);
    EXPECT_EQ(d.Cell(QStringLiteral("paWRZAusgleichBis3")).Farbe, DispositionCell::Normal);
    EXPECT_EQ(d.Cell(QStringLiteral("paWRZAusgleich1")).Text, QStringLiteral("21:00"));
    EXPECT_TRUE(d.Cell(QStringLiteral("paWRZAusgleichBis4")).Text.isEmpty());
}

TEST(ShowZeitdisposition, LocalTimeInBoxesUtcInViolations)
{
    Fixture f;
    f.dispo.Ergebnis.Verstoesse.push_back(
        {1000, EncodeDateTime(2026, 5, 6, 6, 0), EncodeDateTime(2026, 5, 6, 10, 31),
         EncodeDateTime(2026, 5, 6, 10, 31), H(4, 30), H(4, 31), QString()});
    // Set before ZeigeDisposition, which writes the texts of the cells.
    f.display.SetAnzeigeFlag(true);
    f.display.ZeigeDisposition();
    const DispositionDisplay &d = f.display;
    // The expected text is converted with the same function, so the test holds in whatever time
    // zone the machine uses.
    EXPECT_EQ(d.Cell(QStringLiteral("paDatenBis")).Text, DatumZeitToStr(UTCToLocalTime(f.ref)));
    EXPECT_EQ(d.Cell(QStringLiteral("laZeitdarstellung")).Text,
              QStringLiteral("Zeiten in lokaler Zeit"));
    ASSERT_EQ(d.Verstoesse().size(), 1);
    // Stays in UTC although local time is switched on for the boxes.
    EXPECT_EQ(d.Verstoesse().front(),
              QStringLiteral("1000 von 06/05/2026 06:00 bis 06/05/2026 10:31 um 06/05/2026 10:31 "
                             "Soll: 4:30 Ist: 4:31"));
}

TEST(ShowZeitdisposition, ExportLines)
{
    Fixture f;
    // Holds both characters that need escaping: ";" is written as "\~" and "\" is doubled, so a
    // reader can split a line at each ";" without cutting a name in two.
    f.infos.FahrerInfo.Anzeigename = QStringLiteral("A;B\\C");
    f.display.ZeigeDisposition();
    QStringList lines;
    f.display.ExportZeilen(lines);
    // An assertion that ends the test, because the checks below index up to lines[6].
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("1;Zeiten in UTC-Zeit;A\\~B\\\\C;DF00000012345600;")))
        << lines[0].toStdString();
    // Hidden labels give empty items; every item ends with ";".
    EXPECT_EQ(lines[1],
              QStringLiteral("2;%1;1:00;3:30;;;0:45;0:00;").arg(DatumZeitToStr(f.ref - H(1))));
    EXPECT_EQ(lines[5], QStringLiteral("6;1:00;55:00;1:00;"));
    // Items without a value are still written, so the position of an item in its line does not
    // depend on the data.
    EXPECT_EQ(lines[6], QStringLiteral("7;;;;;;;;;;"));
}

} // namespace
