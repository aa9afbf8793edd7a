/*
 * Checks the message box that counts down in its text and closes by itself: the formatting of the
 * seconds, a countdown that runs out, and one ended by a button. The last two call Run, which
 * blocks until the box closes, so they observe and act through handlers connected to Ticked
 * beforehand.
 */
#include "TimedMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(TimedMessageBox, FormatsTheSecondsWhereTheTextAllows)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    // The seconds go in only when the text has exactly one %d and any other percent sign is
    // doubled; otherwise the text comes back unchanged. So "100%% in %d s" gives "100% in 5 s",
    // but "%d Sekunden %" stays as it is.
    const Case cases[] = {
        {"Automatischer Import in %d Sekunden", "Automatischer Import in 5 Sekunden"},
        {"%d", "5"},
        {"100%% in %d s", "100% in 5 s"},
        {"ohne Zahl", "ohne Zahl"},
        {"%d und %d", "%d und %d"},
        {"%s Sekunden", "%s Sekunden"},
        {"%d Sekunden %", "%d Sekunden %"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatCountdownText(QString::fromUtf8(c.text), 5), QString::fromUtf8(c.expected));
    }
}

TEST(TimedMessageBox, CountsDownFiveSecondsAndClosesWithZero)
{
    TimedMessageBox box(QStringLiteral("Import startet in %d Sekunden"), QStringLiteral("Import"),
                        5, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question);
    EXPECT_EQ(box.text(), QStringLiteral("Import startet in 5 Sekunden"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Import"));
    QStringList texte;
    // Reads the label during the signal, so the box must update its text before it emits Ticked.
    QObject::connect(&box, &TimedMessageBox::Ticked, &box, [&](int) { texte << box.text(); });
    // Real seconds: the countdown is the behaviour under test.
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_EQ(box.Run(), 0);
    // Five ticks of one second, less 100 ms of slack for timer inaccuracy.
    EXPECT_GE(uhr.elapsed(), 4900);
    EXPECT_EQ(texte, QStringList({QStringLiteral("Import startet in 4 Sekunden"),
                                  QStringLiteral("Import startet in 3 Sekunden"),
                                  QStringLiteral("Import startet in 2 Sekunden"),
                                  QStringLiteral("Import startet in 1 Sekunden"),
                                  QStringLiteral("Import startet in 0 Sekunden")}));
    EXPECT_FALSE(box.isVisible());
}

TEST(TimedMessageBox, AButtonPressedWhileSecondsRemainIsTheResult)
{
    const QMessageBox::StandardButton buttons[] = {QMessageBox::Cancel, QMessageBox::Ok};
    for (const QMessageBox::StandardButton b : buttons) {
        SCOPED_TRACE(int(b));
        TimedMessageBox box(QStringLiteral("noch %d"), QString(), 3,
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning);
        // An empty title is replaced by this placeholder.
        EXPECT_EQ(box.windowTitle(), QStringLiteral("???"));
        box.SetTickInterval(50);
        QObject::connect(&box, &TimedMessageBox::Ticked, &box, [&](int remaining) {
            // Starting from 3, the first tick reports 2. Remaining must still be 2 after Run,
            // which shows that the click stopped the countdown.
            if (remaining == 2)
                QTest::mouseClick(box.button(b), Qt::LeftButton);
        });
        EXPECT_EQ(box.Run(), int(b));
        EXPECT_EQ(box.Remaining(), 2);
    }
}
