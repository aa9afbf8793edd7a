/*
 * Keeps one date as a whole day count and derives from it the offset that places the day numbers
 * in a grid of 7 columns. A change of the date or the week start must end in UpdateCalendar,
 * because CellText, CurrentColumn and CurrentRow read the stored offset. The setters for year,
 * month and day go through Rebuild, which turns off m_useCurrentDate, while the month steps go
 * through SetCalendarDate, which leaves it alone.
 */
#include "C1090C_calendar.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <cmath>

namespace {

TDateTime SystemToday()
{
    return DateOnly(Now());
}

} // namespace

CalendarModel::CalendarModel() : Today(SystemToday)
{
    // Sunday comes first because index 0 has to match week start 0 and the 1 that DayOfWeek gives
    // for Sunday.
    static const char *const names[] = {"So::Sonntag",  "Mo::Montag",     "Di::Dienstag",
                                        "Mi::Mittwoch", "Do::Donnerstag", "Fr::Freitag",
                                        "Sa::Samstag"};
    for (int i = 0; i < 7; ++i)
        m_headers[i] = TranslateText(QString::fromUtf8(names[i]));
    m_date = Today();
    UpdateCalendar();
}

bool CalendarModel::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalendarModel::DaysPerMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int CalendarModel::Year() const
{
    return YearOfDate(m_date);
}

int CalendarModel::Month() const
{
    return MonthOfDate(m_date);
}

int CalendarModel::Day() const
{
    return DayOfDate(m_date);
}

void CalendarModel::SetCalendarDate(TDateTime date)
{
    m_date = std::trunc(date);
    UpdateCalendar();
}

bool CalendarModel::Rebuild(int year, int month, int day)
{
    bool ok = false;
    const TDateTime date = EncodeDateTime(year, month, day, 0, 0, 0, 0, &ok);
    if (!ok)
        return false;
    m_date = date;
    m_useCurrentDate = false;
    UpdateCalendar();
    return true;
}

bool CalendarModel::SetYear(int value)
{
    if (value < 1 || value > 9999 || value == Year())
        return false;
    return Rebuild(value, Month(), std::min(Day(), DaysPerMonth(value, Month())));
}

bool CalendarModel::SetMonth(int value)
{
    if (value < 1 || value > 12 || value == Month())
        return false;
    // 31 January with month 4 gives min(31, 30), so 30 April; without the cut EncodeDateTime would
    // be handed a day that does not exist.
    return Rebuild(Year(), value, std::min(Day(), DaysPerMonth(Year(), value)));
}

bool CalendarModel::SetDay(int value)
{
    if (value < 1 || value > DaysThisMonth() || value == Day())
        return false;
    return Rebuild(Year(), Month(), value);
}

void CalendarModel::SetStartOfWeek(int value)
{
    // The double modulo brings negative values into 0 to 6 as well: -1 gives 6, Saturday.
    m_startOfWeek = ((value % 7) + 7) % 7;
    UpdateCalendar();
}

void CalendarModel::SetUseCurrentDate(bool value)
{
    m_useCurrentDate = value;
    if (value)
        SetCalendarDate(Today());
}

void CalendarModel::PrevMonth()
{
    const int day = Day();
    // From 31 March, going back 31 days reaches the last day of February. Its day number, say 28,
    // is also the length of that month, so the result is 28 February.
    const TDateTime previous = std::trunc(m_date) - (day - 1) - 1; // last day of the month before
    const int days = DayOfDate(previous);
    SetCalendarDate(previous - days + std::min(day, days));
}

void CalendarModel::NextMonth()
{
    const int day = Day();
    const TDateTime next = std::trunc(m_date) + (DaysThisMonth() - day) + 1; // day 1 after
    const int days = DaysPerMonth(YearOfDate(next), MonthOfDate(next));
    SetCalendarDate(next + std::min(day, days) - 1);
}

void CalendarModel::NextYear()
{
    if (Month() == 2 && Day() == 29)
        SetDay(28);
    SetYear(Year() + 1);
}

void CalendarModel::PrevYear()
{
    if (Month() == 2 && Day() == 29)
        SetDay(28);
    SetYear(Year() - 1);
}

void CalendarModel::UpdateCalendar()
{
    const TDateTime first = std::trunc(m_date) - (Day() - 1);
    const int weekday = DayOfWeek(first); // 1 = Sunday .. 7 = Saturday
    // m_offset is the day number that falls on column 0 of row 1. If the 1st is a Wednesday (4)
    // and the week starts on Monday (1), it is 2 - 3 = -1, so column 2 shows 1. A result of 2
    // would push the 1st out of the grid, hence the step back by a whole week to -5.
    m_offset = 2 - ((weekday - m_startOfWeek + 7) % 7);
    if (m_offset == 2)
        m_offset = -5;
}

QString CalendarModel::CellText(int column, int row) const
{
    if (row == 0)
        return m_headers[(column + m_startOfWeek) % 7];
    const int day = m_offset + column + (row - 1) * 7;
    if (day < 1 || day > DaysThisMonth())
        return QString();
    return QString::number(day);
}

int CalendarModel::CurrentColumn() const
{
    return (Day() - m_offset) % 7;
}

int CalendarModel::CurrentRow() const
{
    return (Day() - m_offset) / 7 + 1;
}
