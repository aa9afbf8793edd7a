/*
 * Tells a short click, a long press and a right click on a button with a popup menu apart, and
 * checks that a calendar button without a delay stays a plain button. Input is simulated, and the
 * event loop runs between press and release so that the delay can elapse. The steps of the first
 * test share one button, its menu and its click counter, so they depend on their order.
 */
#include "C1050C.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the event loop in steps of 10 ms and stops as soon as the condition holds; 2000 ms give at
// most 200 steps. The condition is asked again at the end, so a change during the last step still
// counts. With ms below 10 nothing is waited for.
template <typename Condition> bool WaitFor(Condition condition, int ms = 2000)
{
    for (int i = 0; i < ms / 10 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

} // namespace

TEST(TPopupSpeedButton, ShortClickLongPressAndRightClick)
{
    TPopupSpeedButton button;
    button.SetPopupMenuItems(QStringLiteral("eins;zwei;drei"));
    button.SetPopupDelay(150);
    button.resize(20, 20);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QToolButton::clicked, [&clicks] { ++clicks; });

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.PopupMenu(), nullptr);

    // Held longer than the delay: the menu opens and no click follows.
    QTest::mousePress(&button, Qt::LeftButton);
    ASSERT_TRUE(
        WaitFor([&button] { return button.PopupMenu() && button.PopupMenu()->isVisible(); }));
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QMenu *menu = button.PopupMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    int chosen = -1;
    QObject::connect(&button, &TPopupSpeedButton::MenuClick,
                     [&chosen](int index) { chosen = index; });
    // Indexes count from 0, so the second action, "zwei", reports 1.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(chosen, 1);
    menu->close();

    // The items are read once: later changes do not reach the menu.
    button.SetPopupMenuItems(QStringLiteral("vier"));
    QTest::mousePress(&button, Qt::RightButton);
    // Waits on the pointer taken earlier, so this passes only if the same menu object is shown
    // again.
    ASSERT_TRUE(WaitFor([menu] { return menu->isVisible(); }));
    QTest::mouseRelease(&button, Qt::RightButton);
    EXPECT_EQ(menu->actions().size(), 3);
    menu->close();
    EXPECT_EQ(clicks, 1);
}

TEST(TCalendarPopupSpeedButton, WithoutDelayALongPressIsAClick)
{
    TDatumEdit edit;
    edit.SetCalendarStartInterval(0);
    edit.show();
    int clicks = 0;
    QObject::connect(edit.CalendarButton(), &QToolButton::clicked, [&clicks] { ++clicks; });
    edit.CalendarButton()->disconnect(&edit); // no calendar window in this test
    QTest::mousePress(edit.CalendarButton(), Qt::LeftButton);
    QTest::qWait(50);
    QTest::mouseRelease(edit.CalendarButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit.CalendarButton()->PopupMenu(), nullptr);
}
