// The older time-ray control offscreen: the event edit form driven with QTest, a right click
// that adds an event through the form, and the mouse texts in the caller's labels.

#include "timeray.h"

#include "C1050C.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Times are counted in days, so an hour is 1/24 and a minute 1/1440; Day + 8 * Hour is eight in
// the morning of that day.
constexpr double Minute = 1.0 / 1440.0;
constexpr double Hour = 1.0 / 24.0;
const double Day = EncodeDateTime(2024, 6, 3);

// Selecting everything first makes the typed digits replace the old time instead of being inserted
// into it. Only digits are typed; the edit supplies the colon, so "1800" reads back as "18:00".
void TypeTime(TZeitEdit *edit, const char *digits)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(digits));
}

// A ray that shows exactly one day on 1440 pixels, so one pixel is one minute and an x position
// converts directly: x = 600 is 10:00. The mouse and pixel tests below depend on this width.
struct DayRay
{
    THZeitStrahl ray;
    DayRay()
    {
        ray.resize(1440, 60);
        ray.SetTextPos(HSTextNone);
        ray.SetAnzVon(Day);
        ray.SetAnzBis(Day + 1);
    }
};

} // namespace

// The form's fields hold times without a date, so the day has to come from the event given to
// SetEvent(). The swap happens only in the result: both edits still show what was typed, while
// GetEvent() returns 06:00 as the start and 18:00 as the end.
TEST(TfoEditZSEvt, BeginAfterEndIsSwappedOnTheRememberedDay)
{
    TfoEditZSEvt form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ereignis bearbeiten"));
    THSEvent e;
    e.StartTime = Day + 8 * Hour;
    e.EndTime = Day + 9 * Hour;
    e.Kind = 2;
    e.Kilometers = 12;
    form.SetEvent(e);
    form.show();
    TypeTime(form.edVon, "1800");
    TypeTime(form.edBis, "0600");
    EXPECT_EQ(form.edVon->text(), QStringLiteral("18:00"));
    EXPECT_EQ(form.edBis->text(), QStringLiteral("06:00"));
    // A fresh event, so the 12 kilometers and the kind 2 checked below have to come out of the
    // form, although neither was edited.
    THSEvent out;
    form.GetEvent(out);
    // The tolerance of 1e-6 day is about 0.09 seconds, enough for rounding in the day fractions
    // but far below a minute.
    EXPECT_NEAR(out.StartTime, Day + 6 * Hour, 1e-6);
    EXPECT_NEAR(out.EndTime, Day + 18 * Hour, 1e-6);
    EXPECT_EQ(out.Kilometers, 12);
    EXPECT_EQ(out.Kind, 2);
}

// Kinds 0 to 4 have a button each; 7 has none of its own and falls to the delete button. The
// preselected button has to be both the default one and marked red by its style sheet.
TEST(TfoEditZSEvt, TheButtonOfTheKindIsTheDefault)
{
    const struct
    {
        int kind;
        const char *button;
    } cases[] = {{0, "btPause"},    {1, "btBereitschaft"}, {2, "btArbeitszeit"},
                 {3, "btLenkzeit"}, {4, "btUnbekannt"},    {7, "btLoeschen"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        TfoEditZSEvt form;
        THSEvent e;
        e.StartTime = Day + 8 * Hour;
        e.EndTime = Day + 10 * Hour + 30 * Minute;
        e.Kind = c.kind;
        form.SetEvent(e);
        auto *button = form.findChild<QPushButton *>(QLatin1String(c.button));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isDefault());
        EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("red")));
        // 08:00 to 10:30 gives 02:30. The duration is derived from the two times, so its edit is
        // for display only.
        EXPECT_EQ(form.edDauer->text(), QStringLiteral("02:30"));
        EXPECT_FALSE(form.edDauer->isEnabled());
    }
    const char *captions[] = {"Pause", "Bereitschaft", "Arbeitszeit", "Lenkzeit",
                              "Unbekannte Zeit"};
    TfoEditZSEvt form;
    // The index into captions is the kind itself, so the order of the array matters.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(form.KindButton(k)->text(), QString::fromUtf8(captions[k]));
    EXPECT_EQ(form.btLoeschen->text(), QStringLiteral("Löschen"));
    EXPECT_EQ(form.btAbbrechen->text(), QStringLiteral("Abbrechen"));
}

// Deleting also ends with Accepted and is told apart only by the kind -1. After a cancel the kind
// is 0, which is also the number of the pause, so a caller has to look at the dialog result before
// the kind.
TEST(TfoEditZSEvt, ButtonsChooseTheKindAndClose)
{
    const struct
    {
        const char *button;
        int result;
        int kind;
    } cases[] = {{"btLenkzeit", QDialog::Accepted, 3},
                 {"btLoeschen", QDialog::Accepted, -1},
                 {"btAbbrechen", QDialog::Rejected, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        TfoEditZSEvt form;
        THSEvent e;
        e.StartTime = Day + 8 * Hour;
        e.EndTime = Day + 9 * Hour;
        form.SetEvent(e);
        const QString name = QLatin1String(c.button);
        // exec() blocks until the form closes, so the answer has to be in place before it. The
        // name is captured by value, and the button is looked up on the form that actually opened.
        TestKit::ModalAnswer<TfoEditZSEvt> answer([name](TfoEditZSEvt *f) {
            QTest::mouseClick(TestKit::control<QPushButton>(f, name), Qt::LeftButton);
        });
        EXPECT_EQ(form.exec(), c.result);
        EXPECT_TRUE(answer.came());
        EXPECT_EQ(form.ChosenKind(), c.kind);
    }
}

TEST(THZeitStrahl, RightClickOnAnEmptyPlaceAddsFiveMinutes)
{
    DayRay r;
    r.ray.show();
    int modified = 0;
    // Only signals that carry true are counted, so the final 2 stands for one insertion and one
    // deletion.
    QObject::connect(&r.ray, &THZeitStrahl::OnModified,
                     [&modified](QObject *, bool m) { modified += m ? 1 : 0; });
    {
        // The block limits the answer's lifetime: it is gone before the next click sets up its
        // own.
        TestKit::ModalAnswer<TfoEditZSEvt> kind3(
            [](TfoEditZSEvt *f) { QTest::mouseClick(f->KindButton(3), Qt::LeftButton); });
        // x = 600 of 1440 is 10:00. Nothing lies there yet, so the click creates an event from
        // 10:00 to 10:05 with the kind chosen in the form.
        QTest::mouseClick(&r.ray, Qt::RightButton, Qt::NoModifier, QPoint(600, 20));
        EXPECT_TRUE(kind3.came());
    }
    ASSERT_EQ(r.ray.EventCount(), 1);
    // Next() walks through the events, and First() sets the walk back to the start.
    r.ray.First();
    THSEvent e;
    ASSERT_TRUE(r.ray.Next(e));
    EXPECT_EQ(e.Kind, 3);
    EXPECT_NEAR(e.StartTime, Day + 10 * Hour, 1e-6);
    EXPECT_NEAR(e.EndTime - e.StartTime, 5 * Minute, 1e-6);
    EXPECT_EQ(modified, 1);

    // Deleting it through the form.
    {
        TestKit::ModalAnswer<TfoEditZSEvt> remove(
            [](TfoEditZSEvt *f) { QTest::mouseClick(f->btLoeschen, Qt::LeftButton); });
        // x = 601 is 10:01, inside the event from 10:00 to 10:05, so the form now edits that event
        // and its delete button removes it.
        QTest::mouseClick(&r.ray, Qt::RightButton, Qt::NoModifier, QPoint(601, 20));
        EXPECT_TRUE(remove.came());
    }
    EXPECT_EQ(r.ray.EventCount(), 0);
    // Cancelled: nothing changes.
    {
        TestKit::ModalAnswer<TfoEditZSEvt> cancel(
            [](TfoEditZSEvt *f) { QTest::mouseClick(f->btAbbrechen, Qt::LeftButton); });
        // The same spot is empty again. A cancelled form must neither leave the proposed event
        // behind nor report a modification.
        QTest::mouseClick(&r.ray, Qt::RightButton, Qt::NoModifier, QPoint(601, 20));
        EXPECT_TRUE(cancel.came());
    }
    EXPECT_EQ(r.ray.EventCount(), 0);
    EXPECT_EQ(modified, 2);
}

TEST(THZeitStrahl, MouseTextsGoToTheLabels)
{
    DayRay r;
    // The labels belong to the test, and the ray only points to them. Being declared after r, they
    // are destroyed before it, so the ray has to cope with labels that vanish during its lifetime.
    auto von = std::make_unique<QLabel>();
    auto status = std::make_unique<QLabel>();
    auto kfz = std::make_unique<QLabel>();
    auto team = std::make_unique<QLabel>();
    auto zeit = std::make_unique<QLabel>();
    r.ray.LblVon = von.get();
    r.ray.LblStatus = status.get();
    r.ray.LblKfz = kfz.get();
    r.ray.LblTeam = team.get();
    r.ray.LblZeit = zeit.get();
    r.ray.SetCanEdit(false);
    r.ray.AddEvent(3, 0, Day + 10 * Hour, Day + 11 * Hour, 40, {}, QStringLiteral("HH-Q 7"), true,
                   0, 0);
    int over = 0;
    int none = 0;
    QObject::connect(&r.ray, &THZeitStrahl::OnMouseOverEvent,
                     [&over](QObject *, THSEvent *e) { over += e != nullptr; });
    QObject::connect(&r.ray, &THZeitStrahl::OnMouseOverNoEvent,
                     [&none](QObject *, THSEvent *) { ++none; });
    r.ray.show();
    // x = 630 is 10:30, inside the event from 10:00 to 11:00: LblVon shows the start of the event,
    // LblZeit the time under the mouse.
    QTest::mouseMove(&r.ray, QPoint(630, 20));
    EXPECT_EQ(von->text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(zeit->text(), QStringLiteral("10:30:00"));
    EXPECT_EQ(status->text(), QStringLiteral("Fahrt"));
    EXPECT_EQ(kfz->text(), QStringLiteral("HH-Q 7"));
    EXPECT_EQ(team->text(), QStringLiteral("Ja"));
    EXPECT_EQ(over, 1);
    // A destroyed label is forgotten, the others go on.
    status.reset();
    // x = 300 is 05:00, outside the event, so the remaining labels are emptied and the other
    // signal fires.
    QTest::mouseMove(&r.ray, QPoint(300, 20));
    EXPECT_TRUE(von->text().isEmpty());
    EXPECT_TRUE(kfz->text().isEmpty());
    EXPECT_EQ(none, 1);
    EXPECT_EQ(r.ray.LblStatus, nullptr);
}

TEST(THZeitStrahl, RendersTheRayAndTheDisc)
{
    DayRay r;
    r.ray.Core().SetBgColor(0xFFFFFFFF);
    r.ray.AddEvent(3, 0, Day + 10 * Hour, Day + 12 * Hour, 0);
    QImage image = r.ray.Render();
    ASSERT_EQ(image.size(), QSize(1440, 60));
    // x = 660 is 11:00, the middle of the event, and shows opaque red for kind 3; x = 300 is 05:00
    // and shows the background set above.
    EXPECT_EQ(image.pixel(660, 40), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(300, 40), 0xFFFFFFFFu);
    // The same control draws the disc after a change of style; here only the image size is
    // checked, which has to follow the resize.
    r.ray.SetDrawStyle(HScheibe);
    r.ray.resize(200, 200);
    image = r.ray.Render();
    EXPECT_EQ(image.size(), QSize(200, 200));
}
