/*
 * Checks the month grid and date arithmetic of the calendar model without a window. Each case sets
 * up a new model, moves it by a setter or a step, and compares cell texts, the current cell or the
 * resulting date.
 */
#include "C1090C_calendar.h"

#include "tu_hlib.h"

#include <gtest/gtest.h>

namespace {

TDateTime D(int y, int m, int d)
{
    return EncodeDateTime(y, m, d);
}

} // namespace

TEST(CalendarModel, DayOneStandsInTheColumnOfItsWeekday)
{
    // Row 0 holds the weekday names, so day one stands in row 1. The column is the weekday counted
    // from startOfWeek, where 0 is Sunday: for a Sunday with the week from Monday, (0 - 1 + 7) % 7
    // = 6.
    const struct
    {
        TDateTime date;
        int startOfWeek;
        int column;
    } cases[] = {
        {D(2026, 2, 1), 1, 6}, // a Sunday, week from Monday: last column
        {D(2026, 6, 1), 1, 0}, // a Monday: first column
        {D(2026, 2, 1), 0, 0}, // a Sunday, week from Sunday
        {D(2026, 8, 1), 0, 6}, // a Saturday
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        CalendarModel model;
        model.SetStartOfWeek(c.startOfWeek);
        model.SetCalendarDate(c.date);
        EXPECT_EQ(model.CellText(c.column, 1), QStringLiteral("1"));
        EXPECT_EQ(model.CurrentColumn(), c.column);
        EXPECT_EQ(model.CurrentRow(), 1);
    }
    CalendarModel model;
    model.SetStartOfWeek(1);
    QStringList header;
    for (int column = 0; column < 7; ++column)
        header << model.CellText(column, 0);
    EXPECT_EQ(header.join(QLatin1Char(',')), QStringLiteral("Mo,Di,Mi,Do,Fr,Sa,So"));
}

TEST(CalendarModel, MonthAndYearSteps)
{
    // A step keeps the day where the target month has it and otherwise takes that month's last
    // day, so 31 January becomes 28 or 29 February. December carries into the next year.
    const struct
    {
        TDateTime from;
        void (CalendarModel::*step)();
        TDateTime to;
    } cases[] = {
        {D(2026, 1, 31), &CalendarModel::NextMonth, D(2026, 2, 28)},
        {D(2024, 1, 31), &CalendarModel::NextMonth, D(2024, 2, 29)},
        {D(2026, 3, 31), &CalendarModel::PrevMonth, D(2026, 2, 28)},
        {D(2026, 12, 15), &CalendarModel::NextMonth, D(2027, 1, 15)},
        {D(2024, 2, 29), &CalendarModel::NextYear, D(2025, 2, 28)},
        {D(2024, 2, 29), &CalendarModel::PrevYear, D(2023, 2, 28)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        CalendarModel model;
        model.SetCalendarDate(c.from);
        (model.*c.step)();
        EXPECT_EQ(model.CalendarDate(), c.to);
    }
    CalendarModel model;
    model.SetCalendarDate(D(2026, 4, 10));
    // A refused value must leave the date as it was, hence the check that the day is still 10.
    EXPECT_FALSE(model.SetDay(31)); // April has 30 days
    EXPECT_EQ(model.Day(), 10);
    EXPECT_FALSE(model.SetMonth(13));
    EXPECT_TRUE(model.SetDay(30));
    EXPECT_FALSE(model.UseCurrentDate());
}
