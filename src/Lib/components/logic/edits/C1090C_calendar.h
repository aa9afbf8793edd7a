#pragma once

// The month calendar without a window: the shown date, the week start and the 7 x 7 grid of
// weekday headers and day numbers, with the month and year steps of the calendar popup.

#include "tu_hlibTy.h"

#include <QString>

#include <array>

/** The calendar grid's model: row 0 the weekday headers, rows 1 to 6 the days of the month. */
class CalendarModel
{
public:
    CalendarModel();

    TDateTime CalendarDate() const { return m_date; }
    /** Stores the date (whole days) and updates the grid. */
    void SetCalendarDate(TDateTime date);
    int Year() const;
    int Month() const;
    int Day() const;
    /** Values below 1, a month above 12 or a day beyond the month are ignored; false then. */
    bool SetYear(int value);
    bool SetMonth(int value);
    bool SetDay(int value);
    int StartOfWeek() const { return m_startOfWeek; }
    void SetStartOfWeek(int value);
    bool UseCurrentDate() const { return m_useCurrentDate; }
    void SetUseCurrentDate(bool value);

    static int DaysPerMonth(int year, int month);
    int DaysThisMonth() const { return DaysPerMonth(Year(), Month()); }
    static bool IsLeapYear(int year);

    void PrevMonth();
    void NextMonth();
    void PrevYear();
    void NextYear();

    /** The text of a cell: the weekday header in row 0, else the day number or empty. */
    QString CellText(int column, int row) const;
    /** The cell of the shown day. */
    int CurrentColumn() const;
    int CurrentRow() const;
    int MonthOffset() const { return m_offset; }

    /** Today; tests set their own clock. */
    TDateTime (*Today)() = nullptr;

private:
    void UpdateCalendar();
    bool Rebuild(int year, int month, int day);
    TDateTime m_date = 0;
    int m_offset = 0;
    int m_startOfWeek = 0;
    bool m_useCurrentDate = true;
    std::array<QString, 7> m_headers;
};
