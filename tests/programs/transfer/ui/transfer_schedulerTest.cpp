// The scheduler window: its list, the title with the time left, the due entries handed to the
// owner and its end when nothing is left.
#include "fo_DROVANA_TAScheduler.h"
#include "schedule.h"

#include "TestSupport.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

/** Monday 15 December 2025 at the given time. */
TDateTime Montag(int hour, int minute, int second = 0)
{
    // The weekday matters, as the schedule below has an entry for Tuesdays and the list shows the
    // day's short name.
    return EncodeDateTime(2025, 12, 15, hour, minute, second);
}

QStringList Row(QTableWidget *grid, int row)
{
    // A missing cell becomes an empty text, so the result has one entry for each column and the
    // comparison stays in step.
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

} // namespace

TEST(TransferScheduler, AnEmptyScheduleClosesAtTheFirstTickWithoutTheOwner)
{
    THSchedule schedule([] { return Montag(12, 0); });
    int calls = 0;
    TfoDROVANA_TAScheduler w(
        WindowSession{}, &schedule, [&](auto *, const QString &, int) { ++calls; }, {}, 20);
    // Nobody closes the window from outside; Execute comes back only because the window ends
    // itself with mrOk.
    EXPECT_EQ(w.Execute(), mrOk);
    EXPECT_EQ(calls, 0);
}

TEST(TransferScheduler, ListsTheTerminalsWithTimeLeftAndShowsTheShortestInTheTitle)
{
    SetApplicationTitle(QStringLiteral("DRO|VANA Datentransfer"));
    TDateTime now = Montag(12, 0);
    // The clock reads now by reference, so the test moves time on by assigning to it instead of
    // waiting.
    THSchedule schedule([&] { return now; });
    // The second argument is a mask of weekdays: 127 has all seven bits set, so 18:00 today counts
    // and is 6 hours ahead of 12:00.
    schedule.AddTime(QStringLiteral("T2"), 127, 0, EncodeDateTime(1899, 12, 30, 18, 0));
    // Only on Tuesdays at 13:00: 25 hours ahead.
    schedule.AddTime(QStringLiteral("T3"), 2, 0, EncodeDateTime(1899, 12, 30, 13, 0));
    // Due 59 seconds after 12:00:00, so the title shows 0:00:59 while the list still gives the
    // time as 12:00.
    schedule.AddInterval(QStringLiteral("T1"), 1, 3, 59);

    QStringList seen;
    QString title;
    TfoDROVANA_TAScheduler w(
        WindowSession{}, &schedule,
        [&](TfoDROVANA_TAScheduler *window, const QString &terminal, int kind) {
            seen << QStringLiteral("%1/%2").arg(terminal).arg(kind);
            // Takes the entry out so that it is not due again; done() then makes Execute return
            // mrAbort.
            schedule.RemoveInterval(terminal);
            window->done(mrAbort); // the look at the list was taken before
        },
        {}, 20);
    auto *grid = TestKit::control<QTableWidget>(&w, QStringLiteral("sgAbrufZeit"));
    // Must be set up before Execute, which blocks until the window closes. After 60 ms several
    // ticks of 20 ms can have filled the list.
    QTimer::singleShot(60, &w, [&] {
        title = ApplicationTitle();
        EXPECT_EQ(grid->rowCount(), 3);
        // Rows are ordered by time left (59 seconds, 6 hours, 25 hours) and not in the order of
        // adding, which was T2, T3, T1.
        EXPECT_EQ(Row(grid, 0),
                  (QStringList{QStringLiteral("T1"), QStringLiteral("Mo 12:00"),
                               QStringLiteral("0:00:59"), QStringLiteral("Übertragungsfehler")}));
        EXPECT_EQ(Row(grid, 1),
                  (QStringList{QStringLiteral("T2"), QStringLiteral("Mo 18:00"),
                               QStringLiteral("6:00:00"), QStringLiteral("normaler Abruf")}));
        EXPECT_EQ(Row(grid, 2),
                  (QStringList{QStringLiteral("T3"), QStringLiteral("Di 13:00"),
                               QStringLiteral("25:00:00"), QStringLiteral("normaler Abruf")}));
        w.grab().save(TestSupport::BinaryPath(QStringLiteral("transfer_scheduler.png")));
        // One minute on, T1 is overdue by a second while T2 and T3 are still hours away, so only
        // "T1/1" reaches the handler.
        now = Montag(12, 1);
    });
    EXPECT_EQ(w.Execute(), mrAbort);
    EXPECT_EQ(title, QStringLiteral("DRO|VANA verbleibende Zeit 0:00:59"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("T1/1")});
    EXPECT_EQ(ApplicationTitle(), QStringLiteral("DRO|VANA Datentransfer"))
        << "the title comes back when the window closes";
}

TEST(TransferScheduler, RetriesRunUntilUsedUpThenTheWindowClosesItself)
{
    TDateTime now = Montag(10, 0);
    THSchedule schedule([&] { return now; });
    ASSERT_TRUE(schedule.AddInterval(QStringLiteral("T1"), 1, 2, 60));
    QStringList errors;
    int recalls = 0;
    // In the first recall AddInterval returns true and the handler throws; in the second it
    // returns false and the handler ends normally. That gives two recalls but one error, and with
    // nothing left the window closes with mrOk.
    TfoDROVANA_TAScheduler w(
        WindowSession{}, &schedule,
        [&](TfoDROVANA_TAScheduler *, const QString &terminal, int) {
            ++recalls;
            // The recall fails again: re-armed once, then the retries are used up.
            if (schedule.AddInterval(terminal, 1, 2, 60))
                throw std::runtime_error("Prepare failed");
        },
        [&](const QString &text) { errors << text; }, 10);
    // Each tick one minute passes.
    QTimer minute;
    // A TDateTime counts in days, so this adds 61 seconds, just more than the interval of 60: one
    // step is enough to make the retry due.
    QObject::connect(&minute, &QTimer::timeout, [&] { now += 61.0 / 86400.0; });
    minute.start(15);
    EXPECT_EQ(w.Execute(), mrOk);
    EXPECT_EQ(recalls, 2);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Prepare failed")})
        << "a failing handler is reported and the schedule goes on";
}
