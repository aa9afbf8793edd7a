#pragma once

// The date, time, date-time, month-year and duration edits without a window: the layout of
// the elements and separators (from the settings or set by code), the mask typing, the value
// conversions, limits, the future rule, snapping to the first or last day and the spin steps.

#include "C1050C_numberengine.h"
#include "tu_hlibTy.h"

#include <array>

/** Order of day, month and year. */
enum TDatumFormat : int {
    df_TTMMJJJJ = 0,
    df_JJJJMMTT = 1,
    df_MMTTJJJJ = 2,
    df_JJJJTTMM = 3,
    df_MMJJJJTT = 4,
    df_TTJJJJMM = 5,
};

/** Order of month and year of the month-year edit. */
enum TMonatJahrFormat : int {
    mj_MMJJJJ = 0,
    mj_JJJJMM = 1,
};

/** Snapping of set values to the first or last day of their month. */
enum TFirstLastDay : int {
    flNone = 0,
    flFirstDay = 1,
    flLastDay = 2,
};

/** What an edit of the family holds (its EditKind). */
enum class DateEditKind : int {
    Date = 0,
    Time = 1,
    DateTime = 2,
    MonthYear = 3,
    Duration = 4,
};

/** Kinds of the elements of a layout. */
enum class ElementKind : int {
    Day = 0,
    Month = 1,
    Year = 2,
    Hour = 3,
    Minute = 4,
    Second = 5,
    None = 6,
};

inline constexpr TDateTime EmptyDateTime = 0;
inline constexpr TDateTime FirstDateTime = 1;
/** 31.12.3999 (days since 30.12.1899). */
inline constexpr TDateTime InfiniteDate = 767010;
inline constexpr TDateTime LastSecondOfDay = (23 * 3600 + 59 * 60 + 59) / 86400.0;
inline constexpr TDateTime InfiniteDateTime = InfiniteDate + LastSecondOfDay;
inline constexpr TDateTime InfiniteDateTimeNoSec = InfiniteDate + (23 * 60 + 59) / 1440.0;

/**
 * Where the elements of a text lie: for each layout position its start and length in the text
 * (-1 when the text does not reach it) and the position the caret is in.
 */
struct TextAnalysis
{
    int Separators = 0;
    std::array<int, 6> Start{-1, -1, -1, -1, -1, -1};
    std::array<int, 6> Length{0, 0, 0, 0, 0, 0};
    /** Layout position of the caret (0..5; 6 when beyond the layout). */
    int CaretPosition = 0;
    /** True when the text holds no separator. */
    bool Plain = true;
};

/**
 * The edit of a point in time (date, time, date-time, month-year), and the base of the
 * duration edit: a fixed sequence of numeric elements separated by separator characters.
 */
class DateTextEngine : public NumericTextEngine
{
public:
    /** source: the settings the layout is read from while UseVelmoraFormat is on. */
    explicit DateTextEngine(DateEditKind kind, EditFormatSource source = {});

    DateEditKind EditKind() const { return m_kind; }
    const std::array<ElementKind, 6> &Layout() const { return m_layout; }
    const std::array<int, 6> &ElementWidths() const { return m_widths; }
    const std::array<QString, 6> &Separators() const { return m_separators; }
    const QString &SeparatorChars() const { return m_separatorChars; }
    QChar Placeholder() const { return m_placeholder; }

    bool UseVelmoraFormat() const { return m_useVelmoraFormat; }
    void SetUseVelmoraFormat(bool value);
    TDatumFormat DatumFormat() const { return m_datumFormat; }
    void SetDatumFormat(TDatumFormat value);
    TMonatJahrFormat MonatJahrFormat() const { return m_monatJahrFormat; }
    void SetMonatJahrFormat(TMonatJahrFormat value);
    QChar TrennerDatum() const { return m_trennerDatum; }
    void SetTrennerDatum(QChar value);
    QChar TrennerZeit() const { return m_trennerZeit; }
    void SetTrennerZeit(QChar value);
    QChar TrennerDatumZeit() const { return m_trennerDatumZeit; }
    void SetTrennerDatumZeit(QChar value);
    bool ZeroEmpty() const { return m_zeroEmpty; }
    void SetZeroEmpty(bool value);
    bool NoFutureValue() const { return m_noFutureValue; }
    void SetNoFutureValue(bool value);
    bool LetzteSekunde() const { return m_letzteSekunde; }
    void SetLetzteSekunde(bool value) { m_letzteSekunde = value; }
    bool InputSec() const { return m_inputSec; }
    void SetInputSec(bool value);
    TFirstLastDay FirstLastDay() const { return m_firstLastDay; }
    void SetFirstLastDay(TFirstLastDay value);
    /** Month-year edit: Value is the last day of the month. */
    bool LastDay() const { return m_firstLastDay == flLastDay; }
    void SetLastDay(bool value) { m_firstLastDay = value ? flLastDay : flFirstDay; }
    int Epoche() const { return m_epoche; }
    void SetEpoche(int value) { m_epoche = value; }
    TDateTime MinValue() const { return m_minValue; }
    void SetMinValue(TDateTime value);
    TDateTime MaxValue() const { return m_maxValue; }
    void SetMaxValue(TDateTime value);

    /** The clock of "now" and "today" (tests set their own). */
    std::function<TDateTime()> NowSource;

    TDateTime Value() { return GetValue(); }
    virtual TDateTime GetValue();
    virtual void SetValue(TDateTime value);
    virtual bool SetValueChecked(TDateTime value);
    TDateTime ClampValue(bool beep, TDateTime value);
    /** The value of a text; false when an element cannot be read (a date that does not exist). */
    bool TextToValue(const QString &text, TDateTime &value, bool strict = false) const;
    TDateTime TextToValueOrMin() const;
    /** The text of a value in the layout; empty for values up to FirstDateTime with zeroEmpty. */
    QString FormatValue(bool zeroEmpty, TDateTime value) const;
    TDateTime ApplyFirstLastDay(TDateTime value) const;
    virtual TextAnalysis AnalyseText(const QString &text, int caret) const;

    bool KeyDown(int key) override;
    void Paste(const QString &clipboard) override;
    bool ValidateText() override;
    void StepUp() override { Step(1); }
    void StepDown() override { Step(-1); }

    /** The start date of the calendar popup. */
    TDateTime CalendarStartDate();
    /** Takes the date chosen in the calendar popup (no limits applied here). */
    void ApplyCalendarDate(TDateTime date);
    /** The calendar button's menu: 0 "Löschen", 1 "Heute", 2 "Unendlich". */
    void ApplyMenuItem(int index);

protected:
    bool FilterKey(QChar &key) override;
    /** Reads the settings into the format fields (while UseVelmoraFormat is on). */
    virtual void ReadConfiguredFormat();
    void BuildLayout();
    virtual bool IsValidSeparator(QChar c) const;
    /** The date message of the kind: 006 date, 007 time, 008 date-time, 009 month-year. */
    virtual const char *InvalidMessage() const;
    void ShowDateRangeError(const QString &text);
    virtual void Step(int direction);
    /** Widens a two-digit year at its position; the caret follows. */
    void CompleteYear(QString &text, int *caret) const;
    void ClearSelection();
    int ElementIndex(ElementKind kind) const;
    TDateTime Today() const;
    TDateTime CurrentTime() const;
    /** The separator the duration uses between hours and minutes. */
    QChar DurationSeparator() const
    {
        return m_industrialTime ? m_trennerZeitIndustrial : m_trennerZeitNormal;
    }
    void RejectDateKey(QChar &key, bool beep);

    DateEditKind m_kind;
    EditFormatSource m_source;
    std::array<ElementKind, 6> m_layout{};
    std::array<int, 6> m_widths{};
    std::array<QString, 6> m_separators;
    QString m_separatorChars;
    QString m_digitChars = QStringLiteral("0123456789");
    QString m_editChars;
    QChar m_placeholder = QLatin1Char('_');
    bool m_useVelmoraFormat = true;
    TDatumFormat m_datumFormat = df_TTMMJJJJ;
    TMonatJahrFormat m_monatJahrFormat = mj_MMJJJJ;
    QChar m_trennerDatum = QLatin1Char('.');
    QChar m_trennerZeit = QLatin1Char(':');
    QChar m_trennerDatumZeit = QLatin1Char(' ');
    bool m_zeroEmpty = true;
    bool m_noFutureValue = false;
    bool m_letzteSekunde = false;
    bool m_inputSec = false;
    TFirstLastDay m_firstLastDay = flNone;
    int m_epoche = 80;
    TDateTime m_minValue = EmptyDateTime;
    TDateTime m_maxValue = InfiniteDateTime;
    // Duration: the separators; they live here so that the layout built on construction sees
    // them.
    QChar m_trennerTage = QLatin1Char('.');
    QChar m_trennerZeitNormal = QLatin1Char(':');
    QChar m_trennerZeitIndustrial = QLatin1Char(',');
    bool m_industrialTime = false;
};

/** The text of a duration: minutes (or hundredths of an hour) as hours and minutes. */
QString FormatDuration(qint64 value, bool industrial, bool leadingZero, QChar separator);

/**
 * The duration of a text such as 1.2:30, 2:05 or 1,75 (industrial); false when the minutes
 * are 60 or more in the normal notation, a decimal part is no number, or the value leaves the
 * 32-bit range. strict: integer parts must be digits too.
 */
bool ParseDuration(const QString &text, bool industrial, QChar daysSeparator, QChar timeSeparator,
                   int &value, bool strict = false);

/** The duration edit: a signed whole number of minutes or hundredths of an hour. */
class DurationTextEngine final : public DateTextEngine
{
public:
    explicit DurationTextEngine(EditFormatSource source = {});

    int MinValue() const { return m_minInt; }
    void SetMinValue(int value) { m_minInt = value; }
    int MaxValue() const { return m_maxInt; }
    void SetMaxValue(int value) { m_maxInt = value; }
    bool IndustrialTime() const { return m_industrialTime; }
    void SetIndustrialTime(bool value);
    int HoursFactor() const { return m_hoursFactor; }
    bool FuehrendeNull() const { return m_fuehrendeNull; }
    void SetFuehrendeNull(bool value);
    QChar TrennerTage() const { return m_trennerTage; }
    void SetTrennerTage(QChar value);
    QChar TrennerZeitNormal() const { return m_trennerZeitNormal; }
    void SetTrennerZeitNormal(QChar value);
    QChar TrennerZeitIndustrial() const { return m_trennerZeitIndustrial; }
    void SetTrennerZeitIndustrial(QChar value);

    int Value();
    void SetValue(int value);
    bool SetValueChecked(int value);
    qint64 ClampValue(qint64 value, bool beep);

    TextAnalysis AnalyseText(const QString &text, int caret) const override;
    void Paste(const QString &clipboard) override;
    bool ValidateText() override;

protected:
    bool FilterKey(QChar &key) override;
    void ReadConfiguredFormat() override;
    bool IsValidSeparator(QChar c) const override;
    void Step(int direction) override;

private:
    bool ParseText(const QString &text, int &value, bool strict = false) const;
    void ShowDurationRangeError(qint64 value, const QString &converted);

    int m_minInt = 0;
    int m_maxInt = 0;
    int m_hoursFactor = 60;
    bool m_fuehrendeNull = false;
};
