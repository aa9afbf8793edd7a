// The day row frame on its own, offscreen: its value operations and its two optional areas.

#include "fr_SchaublattUebersicht.h"

#include "C0201C.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr TDateTime Hours(int hours, int minutes = 0)
{
    return (hours * 60 + minutes) / 1440.0;
}

} // namespace

TEST(TfrSchaublattUebersicht, EachValueOperationWritesItsOwnLabel)
{
    using Set = void (TfrSchaublattUebersicht::*)(TDateTime);
    // Two-digit hours: the text is the same with or without a padding blank.
    const struct
    {
        // Object name of the label, used for the lookup and as the trace text on failure.
        const char *label;
        Set set;
        TDateTime value;
        const char *text;
    } cases[] = {
        {"laLZ", &TfrSchaublattUebersicht::SetLZ, Hours(10, 5), "10:05"},
        {"laAZ", &TfrSchaublattUebersicht::SetAZ, Hours(11, 30), "11:30"},
        {"laRZ", &TfrSchaublattUebersicht::SetRZ, Hours(12, 59), "12:59"},
        {"laSollLZ", &TfrSchaublattUebersicht::SetSollLZ, Hours(10), "10:00"},
        {"laSollAZ", &TfrSchaublattUebersicht::SetSollAZ, Hours(13, 1), "13:01"},
        {"laSollRZ", &TfrSchaublattUebersicht::SetSollRZ, Hours(11), "11:00"},
        {"laWocheLZ", &TfrSchaublattUebersicht::SetWocheLZ, Hours(56), "56:00"},
        {"laWocheAZ", &TfrSchaublattUebersicht::SetWocheAZ, Hours(60, 15), "60:15"},
        {"laWocheRZ", &TfrSchaublattUebersicht::SetWocheRZ, Hours(45), "45:00"},
        {"laWocheSollLZ", &TfrSchaublattUebersicht::SetWocheSollLZ, Hours(90), "90:00"},
        {"laWocheSollAZ", &TfrSchaublattUebersicht::SetWocheSollAZ, Hours(48), "48:00"},
        {"laWocheSollRZ", &TfrSchaublattUebersicht::SetWocheSollRZ, Hours(24, 1), "24:01"},
    };
    // One frame serves both loops. A new frame per case would hide a setter that overwrites a
    // neighbouring label. The week texts also show that hours are not wrapped at a day: 56 hours
    // read "56:00".
    TfrSchaublattUebersicht frame;
    for (const auto &c : cases)
        (frame.*c.set)(c.value);
    // Read back after all were set: no operation wrote into another one's label.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const auto *label = frame.findChild<QLabel *>(QLatin1String(c.label));
        // A missing label ends the whole test here, since the next line dereferences the pointer;
        // the labels after it are then not checked.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QLatin1String(c.text));
    }
}

TEST(TfrSchaublattUebersicht, AnAreaChangesTheHeightOnlyWhenItsFlagChanges)
{
    // The steps share this frame and build on each other, so a row can't be moved or removed
    // without recalculating those after it. "Ferry on below manual", for example, reaches 102 as
    // 76 + 6 + 20 only because the manual area is still shown from before.
    TfrSchaublattUebersicht frame;
    using Show = void (TfrSchaublattUebersicht::*)(bool);
    const Show ferry = &TfrSchaublattUebersicht::ShowFaehreZugBereich;
    const Show manual = &TfrSchaublattUebersicht::ShowManuelleEreignisse;
    // Heights: 76 at creation, +20 with the ferry/train area, +6 with the manual-event area; the
    // ferry/train area is placed third below a shown manual-event area, else second (-1: the
    // step places nothing).
    const struct
    {
        const char *why;
        Show show;
        bool on;
        int height;
        // Expected position of the ferry/train area in the bar; 0 is a checked value too and
        // stands for the area being switched off.
        int ferryPosition;
    } steps[] = {
        {"ferry on", ferry, true, 96, 2},           {"ferry on again", ferry, true, 96, 2},
        {"ferry off", ferry, false, 76, 0},         {"manual on", manual, true, 82, 0},
        {"manual on again", manual, true, 82, 0},   {"ferry on below manual", ferry, true, 102, 3},
        {"manual off", manual, false, 96, -1},      {"ferry off", ferry, false, 76, 0},
        {"manual off again", manual, false, 76, 0},
    };
    EXPECT_EQ(frame.maximumHeight(), 76);
    for (const auto &s : steps) {
        SCOPED_TRACE(s.why);
        (frame.*s.show)(s.on);
        EXPECT_EQ(frame.maximumHeight(), s.height);
        // Only -1 skips the check. This is the "manual off" step, where the ferry/train area stays
        // shown while the area above it goes.
        if (s.ferryPosition >= 0)
            EXPECT_EQ(TestKit::control<TZeitStrahl>(&frame, QStringLiteral("zsZeitstrahl"))
                          ->Bar()
                          .GetAreaPos(ttbFerryTrainScope),
                      s.ferryPosition);
    }
}

TEST(TfrSchaublattUebersicht, PanelsHoldTheDateTheBarAndTheDayAndWeekValues)
{
    TfrSchaublattUebersicht frame;
    // The pixel checks at the end sample the middle of the edges and a point in three panels, so
    // the width is set before the frame is drawn.
    frame.resize(900, frame.height());
    const struct
    {
        const char *panel;
        std::vector<const char *> labels;
    } panels[] = {
        {"paDatumBasis", {"laWoche", "laWochentag", "laDatum"}},
        {"paTag", {"laLZ", "laAZ", "laRZ", "laSollLZ", "laSollAZ", "laSollRZ"}},
        {"paTagDiff", {"laDiffLZ", "laDiffAZ", "laDiffRZ"}},
        {"paWoche",
         {"laWocheLZ", "laWocheAZ", "laWocheRZ", "laWocheSollLZ", "laWocheSollAZ", "laWocheSollRZ",
          "laWocheDiffLZ", "laWocheDiffAZ", "laWocheDiffRZ"}},
    };
    for (const auto &p : panels) {
        SCOPED_TRACE(p.panel);
        auto *panel = TestKit::control<QWidget>(&frame, QLatin1String(p.panel));
        for (const char *name : p.labels) {
            auto *label = TestKit::control<QLabel>(&frame, QLatin1String(name));
            EXPECT_TRUE(panel->isAncestorOf(label)) << name;
            // The date panel's labels are checked for their place only; the others must start at
            // zero. The std::string is needed because comparing two char pointers would compare
            // addresses, not text.
            if (std::string(p.panel) != "paDatumBasis")
                EXPECT_EQ(label->text(), QStringLiteral("00:00")) << name;
        }
    }
    // Day and week panels lie inside a common panel; isAncestorOf also accepts widgets nested more
    // deeply.
    auto *statistik = TestKit::control<QWidget>(&frame, QStringLiteral("paStatistik"));
    for (const char *inner : {"paTag", "paWoche"})
        EXPECT_TRUE(
            statistik->isAncestorOf(TestKit::control<QWidget>(&frame, QLatin1String(inner))));
    EXPECT_TRUE(
        TestKit::control<QWidget>(&frame, QStringLiteral("paStrahl"))
            ->isAncestorOf(TestKit::control<QWidget>(&frame, QStringLiteral("zsZeitstrahl"))));
    // The captions of the day's rows.
    QStringList captions;
    // Value labels carry an object name and captions don't, which is how the two are told apart. A
    // caption that is given a name drops out of this list.
    for (const QLabel *label :
         TestKit::control<QWidget>(&frame, QStringLiteral("paTag"))->findChildren<QLabel *>())
        if (label->objectName().isEmpty())
            captions << label->text();
    // Sorted so that the comparison doesn't depend on the order in which the child labels were
    // created.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Diff."), QStringLiteral("Ist"),
                                     QStringLiteral("Soll")}));
    // A black line of one pixel around the panels, which lie on the window colour.
    const QImage shot = frame.grab().toImage();
    // Widget coordinates are used directly as image pixels here and below, which fits a device
    // pixel ratio of 1.
    EXPECT_EQ(QColor(shot.pixel(0, shot.height() / 2)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, 0)), QColor(Qt::black));
    const QColor face = QApplication::palette().color(QPalette::Window);
    for (const char *name : {"paDatumBasis", "paTag", "paWoche"}) {
        auto *panel = TestKit::control<QWidget>(&frame, QLatin1String(name));
        // One pixel in from the panel's corner, translated to the frame's coordinates because the
        // image shows the whole frame.
        const QPoint corner = panel->mapTo(&frame, QPoint(1, 1));
        EXPECT_EQ(QColor(shot.pixel(corner)), face) << name;
    }
}
