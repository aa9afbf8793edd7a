#pragma once

// The month calendar grid and the calendar popup "Datum auswählen" of the date edits.

#include "C1090C_calendar.h"

#include <QDialog>
#include <QTableWidget>

class QLabel;
class QPushButton;

/** The month calendar drawn as a 7 x 7 grid: weekday headers and the days of the month. */
class THKalender final : public QTableWidget
{
    Q_OBJECT
public:
    explicit THKalender(QWidget *parent = nullptr);

    CalendarModel &Model() { return m_model; }
    TDateTime CalendarDate() const { return m_model.CalendarDate(); }
    void SetCalendarDate(TDateTime date);
    int StartOfWeek() const { return m_model.StartOfWeek(); }
    void SetStartOfWeek(int value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    void SetDay(int value);
    void PrevMonth();
    void NextMonth();
    void PrevYear();
    void NextYear();

Q_SIGNALS:
    /** The shown date changed (OnChange). */
    void Changed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateCalendar();
    void CellClicked(int row, int column);
    CalendarModel m_model;
    bool m_readOnly = false;
    bool m_updating = false;
};

/** The modal calendar popup: result 1 takes the date (0 after "&Löschen"), 2 cancels. */
class TFormKalender final : public QDialog
{
    Q_OBJECT
public:
    explicit TFormKalender(QWidget *parent = nullptr);

    /** A date other than 0 is shown as a whole day; 0 shows today. */
    void SetDatum(TDateTime date);
    TDateTime GetDatum() const { return m_datum; }
    THKalender *Kalender() const { return m_calendar; }
    QPushButton *ButtonUebernahme() const { return m_take; }
    QPushButton *ButtonLoeschen() const { return m_clear; }
    QPushButton *ButtonAbbruch() const { return m_cancel; }
    QLabel *DayLabel() const { return m_dayLabel; }
    QLabel *YearLabel() const { return m_yearLabel; }

private:
    void Refresh();
    THKalender *m_calendar = nullptr;
    QLabel *m_dayLabel = nullptr;
    QLabel *m_yearLabel = nullptr;
    QPushButton *m_take = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_cancel = nullptr;
    TDateTime m_datum = 0;
};
