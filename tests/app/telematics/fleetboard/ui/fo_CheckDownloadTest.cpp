/*
 * Drives the retry window shown after a failed download, using a clock the test moves by hand and
 * calling the timer handler directly, so no countdown is waited for. Ergebnis is 0 while nothing
 * is decided, 1 once the countdown continues and 2 after the abort button.
 */
#include "fo_CheckDownload.h"
#include "window_test_kit.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

FleetboardRetryFrage Frage(int countdown, int versuche = 1, int maximum = 5)
{
    FleetboardRetryFrage f;
    f.Meldung = QStringLiteral("HTTP-Status 500 vom FleetBoard-Server");
    f.Bereich = QStringLiteral("Verbindung Web-Server");
    f.Herkunft = QStringLiteral("FLEETBOARD");
    f.Code = 500;
    f.Versuche = versuche;
    f.Maximum = maximum;
    f.Countdown = countdown;
    return f;
}

// Controls are found by object name, so renaming one in the window breaks these tests; the failure
// message gives the name searched for.
template <typename W> W *Child(QWidget &w, const char *name)
{
    W *c = w.findChild<W *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

TEST(TfoCheckDownload, CountsDownWithTheInjectedClockAndContinues)
{
    const struct
    {
        int countdown;
        const char *shown;
        int seconds; // until it continues
    } cases[] = {
        {90, "00:01:30", 90}, {0, "00:00:01", 1}, {-5, "00:00:01", 1}, {3600, "00:59:00", 59 * 60}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.countdown);
        TDateTime jetzt = EncodeDateTime(2026, 12, 18, 10, 0);
        // The clock captures jetzt by reference, so changing the variable moves the window's time.
        TfoCheckDownload d(WindowSession{}, Frage(c.countdown), nullptr,
                           [&jetzt] { return jetzt; });
        d.show();
        EXPECT_EQ(Child<QLabel>(d, "laAutoAnmeldung")->text(), QLatin1String(c.shown));
        EXPECT_EQ(Child<QLabel>(d, "laWebResult")->text(),
                  QStringLiteral("(500) HTTP-Status 500 vom FleetBoard-Server"));
        EXPECT_TRUE(Child<QTimer>(d, "tiTimer")->isActive());
        // Times count days, hence the division. For 90 seconds the handler runs at 89.5 and then
        // 90.5, which keeps rounding away from the limit.
        jetzt += (c.seconds - 0.5) / 86400.0;
        d.tiTimerTimer();
        EXPECT_EQ(d.Ergebnis(), 0) << "still counting";
        jetzt += 1.0 / 86400.0;
        d.tiTimerTimer();
        EXPECT_EQ(d.Ergebnis(), 1);
        EXPECT_EQ(d.Maximum(), 5);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(TfoCheckDownload, StopWaitsForTheUserAndTheAttemptsCannotFallBelowTheFailures)
{
    TDateTime jetzt = EncodeDateTime(2026, 12, 18, 10, 0);
    TfoCheckDownload d(WindowSession{}, Frage(90, 3, 5), nullptr, [&jetzt] { return jetzt; });
    d.show();
    auto *versuche = Child<QSpinBox>(d, "edAnzVersuche");
    EXPECT_EQ(versuche->minimum(), 3);
    EXPECT_EQ(versuche->value(), 5);
    EXPECT_EQ(d.StatusText(1), QStringLiteral("3 von 5 Versuchen"));
    // Three attempts have already failed, so the spin box raises 1 to its minimum of 3.
    versuche->setValue(1);
    EXPECT_EQ(versuche->value(), 3);
    versuche->setValue(8);
    EXPECT_EQ(d.StatusText(1), QStringLiteral("3 von 8 Versuchen"));

    QTest::mouseClick(Child<QPushButton>(d, "bbStop"), Qt::LeftButton);
    EXPECT_FALSE(Child<QTimer>(d, "tiTimer")->isActive());
    jetzt += 1.0; // a day later: nothing continues by itself
    QTest::qWait(20);
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(Child<QPushButton>(d, "bbAbbruch"), Qt::LeftButton);
    EXPECT_EQ(d.Ergebnis(), 2);
    // The changed maximum is reported even when the user aborts.
    EXPECT_EQ(d.Maximum(), 8);
}

// Closing must also stop the timer, or the hidden window could still decide to continue.
TEST(TfoCheckDownload, ClosingWithoutAButtonAnswersNothing)
{
    TfoCheckDownload d(WindowSession{}, Frage(90));
    d.show();
    d.close();
    EXPECT_EQ(d.Ergebnis(), 0);
    EXPECT_FALSE(Child<QTimer>(d, "tiTimer")->isActive());
}
