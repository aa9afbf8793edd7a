// The forecast window offscreen: the frame's value boxes, their colours by pixel, the export.

#include "fo_ShowZeitdisposition.h"

#include "C0201C.h"
#include "fr_ShowZeitdisposition.h"
#include "fr_ShowZeitdisposition_logic.h"
#include "tu_hlib.h"
#include "un_Zeitdispo.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// One minute as a fraction of a day, the unit in which TDateTime values are added and subtracted
// here.
constexpr double Min = 1.0 / 1440.0;

// Turns a span into days: H(4, 31) is 271 minutes, about 0.1882. The minutes are summed as
// integers first, so equal spans give identical doubles.
double H(int hours, int minutes = 0)
{
    return (hours * 60 + minutes) * Min;
}

/** The colour of a value box away from its text: its right upper inner corner. */
QColor background(QLabel *box)
{
    // Grabbing renders the box, so the test sees the colour painted rather than a property that a
    // style could override.
    const QImage image = box->grab().toImage();
    return image.pixelColor(image.width() - 6, 5);
}

TEST(ShowZeitDispositionWindow, ShowsTheEvaluatedDisposition)
{
    // Three hours of driving after a regular weekly rest, within the week, with 4:31 in the
    // block: the block is over its 4:30 and shows red; a reduction's deadline today is yellow.
    TObjZeitDispositionInfos infos;
    TObjZeitdisposition dispo;
    // The clock is pinned ten months after the events, so the outcome does not depend on the day
    // the test runs.
    dispo.SetClock([] { return EncodeDateTime(2027, 1, 1); });
    dispo.Infos = &infos;
    const TDateTime start = EncodeDateTime(2026, 3, 2);
    infos.AddEvent(0, 0, start - H(45), start, 1);
    infos.AddEvent(3, 0, start, start + H(4, 31), 1);
    infos.FahrerInfo.Anzeigename = QStringLiteral("Max Muster");
    infos.FahrerInfo.KartenNr = QStringLiteral("DF00000012345600");
    ASSERT_EQ(dispo.Berechne(false), 6);
    // The reduction is planted after Berechne because its deadline is built from the Bezugszeit of
    // the finished result, one hour later.
    dispo.Ergebnis.ReductionCount = 1;
    dispo.Ergebnis.ReductionSlots[0] = {true,  start - 20.0, start - 19.0,
                                        H(24), H(21),        dispo.Ergebnis.Bezugszeit + H(1)};

    // The braces matter: with WindowSession() this line would declare a function instead of a
    // window.
    TfoShowZeitDisposition window(WindowSession{});
    // Execute tells by its return value whether it had a disposition: -1 before the pointer is
    // set, 0 afterwards. The window is given an address only, so dispo and infos are declared
    // first and outlive it.
    EXPECT_EQ(window.Execute(false), -1) << "nothing to show without a disposition";
    window.Disposition = &dispo;
    EXPECT_EQ(window.Execute(false), 0);
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("[04200]")));
    TfrShowZeitdisposition *frame = window.GetFrame();
    ASSERT_EQ(TestKit::control<QScrollArea>(&window, QStringLiteral("sbDaten"))->widget(), frame);
    EXPECT_EQ(frame->Control(QStringLiteral("paFahrername"))->text(), QStringLiteral("Max Muster"));
    EXPECT_EQ(frame->Control(QStringLiteral("paLZDauer"))->text(), QStringLiteral("4:31"));
    // 4:30 less the 4:31 driven leaves minus one minute, shown with its sign.
    EXPECT_EQ(frame->Control(QStringLiteral("paRestLZ"))->text(), QStringLiteral("-0:01"));
    EXPECT_EQ(frame->Control(QStringLiteral("paLtzWRZDauer"))->text(), QStringLiteral("45:00"));
    EXPECT_FALSE(TestKit::control<QTextEdit>(frame, QStringLiteral("edVerstoesse"))->isVisible());

    EXPECT_EQ(background(frame->Control(QStringLiteral("paRestLZ"))), QColor(Qt::red));
    EXPECT_EQ(background(frame->Control(QStringLiteral("paWRZAusgleichBis1"))), QColor(Qt::yellow));
    // A box without a warning serves as control: if red or yellow were the general colour, the two
    // checks above would prove nothing.
    const QColor normal = background(frame->Control(QStringLiteral("paLZDauer")));
    EXPECT_NE(normal, QColor(Qt::red));
    EXPECT_NE(normal, QColor(Qt::yellow));

    QStringList lines;
    frame->ExportZeilen(lines);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1;Zeiten in UTC-Zeit;Max Muster;")));
    window.close();
}

// Neither events nor a Berechne call precede the display, so the window has to cope with an
// untouched result and say so in text and colour.
TEST(ShowZeitDispositionWindow, NoDataOnYellow)
{
    TObjZeitDispositionInfos infos;
    TObjZeitdisposition dispo;
    dispo.Infos = &infos;
    TfoShowZeitDisposition window(WindowSession{});
    window.Disposition = &dispo;
    window.Execute(false);
    TfrShowZeitdisposition *frame = window.GetFrame();
    EXPECT_EQ(frame->Control(QStringLiteral("laDatenVorhanden"))->text(),
              QStringLiteral("Keine Daten vorhanden"));
    EXPECT_EQ(background(frame->Control(QStringLiteral("paDatenBis"))), QColor(Qt::yellow));
    window.close();
}

// Uses the frame without its window. The range is checked first, then the drawing, by counting
// pixels before and after two activities are added.
TEST(ShowZeitDispositionWindow, TheTimeBarSpansTheRangeAndDrawsTheActivities)
{
    TObjZeitDispositionInfos infos;
    TObjZeitdisposition dispo;
    dispo.SetClock([] { return EncodeDateTime(2027, 1, 1); });
    dispo.Infos = &infos;
    const TDateTime start = EncodeDateTime(2026, 3, 2);
    infos.AddEvent(0, 0, start - H(45), start, 1);
    infos.AddEvent(3, 0, start, start + H(4, 30), 1);
    ASSERT_GT(dispo.Berechne(false), 0);

    TfrShowZeitdisposition frame;
    frame.Disposition = &dispo;
    frame.ZeigeDisposition();
    ASSERT_NE(TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl")), nullptr);
    // The range the display computed: the reference time's day minus 48 days to the midnight
    // after it.
    EXPECT_EQ(TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))->AnzVon(),
              frame.Anzeige().ZeitstrahlVon);
    EXPECT_EQ(TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))->AnzBis(),
              frame.Anzeige().ZeitstrahlBis);
    EXPECT_EQ(TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))->AnzBis(),
              DateOnly(dispo.Ergebnis.Bezugszeit) + 1);
    // A whole day of tolerance is allowed, since the range starts on a day boundary while
    // Bezugszeit - 48 keeps its time of day.
    EXPECT_NEAR(TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))->AnzVon(),
                dispo.Ergebnis.Bezugszeit - 48, 1.0);

    // Red for driving, blue for availability, by pixel over the whole bar.
    const auto farben = [&frame] {
        TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))->resize(980, 160);
        const QImage bild =
            TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))->Render();
        int rot = 0, blau = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                // Each comparison adds 0 or 1. The low limits on the other two channels keep out
                // white and light grey, whose red is high as well.
                rot += c.red() > 180 && c.green() < 90 && c.blue() < 90;
                blau += c.blue() > 180 && c.red() < 90 && c.green() < 90;
            }
        return std::pair{rot, blau};
    };
    // The bar still shows no activity here, so coloured pixels found later must stem from the two
    // events added below.
    const auto leer = farben();
    EXPECT_EQ(leer.first, 0);
    EXPECT_EQ(leer.second, 0);
    // Ten days before the end, both activities lie well within the range: 6 to 18 o'clock on this
    // day and, with 30 to 42 hours, the same times on the next.
    const TDateTime tag = frame.Anzeige().ZeitstrahlBis - 10;
    TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))
        ->AddEventEx(3, 0, tag + H(6), tag + H(18), 0, QString(), QString(), 0, 0, 0, 0, 0);
    TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))
        ->AddEventEx(1, 0, tag + H(30), tag + H(42), 0, QString(), QString(), 0, 0, 0, 0, 0);
    TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))->Repaint();
    const auto gemalt = farben();
    EXPECT_GT(gemalt.first, 0);
    EXPECT_GT(gemalt.second, 0);
}

} // namespace
