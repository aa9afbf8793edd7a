/*
 * Turns the text of date, time, date-time, month-year and duration edits into values and back, and
 * decides key by key what may be typed. BuildLayout fixes the order, separators and widths of the
 * elements, AnalyseText cuts a text into segments that pair by index with that layout, and
 * TextToValue and FormatValue convert through the two. The text is the stored state: values are
 * parsed from it on demand and limited by ClampValue, so a setter that alters the layout has to
 * read the value first, rebuild, then write it again. The duration engine reuses typing and layout
 * but counts whole minutes, or hundredths of an hour, in an int.
 */
#include "C1050C_dateengine.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Messages with '%s' go through FormatMessageText together with the text or value concerned; the
// ones without it go through TranslateText alone.
const char *const InvalidValue = "(C1050/003) Ungültiger Wert";
const char *const DoesNotFit = "(C1050/004) Der Wert paßt nicht in das Editfeld.";
const char *const NotInRange =
    "(C1050/002) Der Wert '%s' befindet sich nicht im zulässigen Bereich.";
const char *const InFuture = "(C1050/005) '%s' liegt in der Zukunft.";
const char *const InvalidDuration = "(C1050/001) '%s' ist keine gültige Zeitdauerangabe.";

// The whole days of a value, cut towards zero: 2.75 gives 2 and -1.25 gives -1.
TDateTime Trunc(TDateTime value)
{
    return std::trunc(value);
}

// The time of day as a fraction. The absolute value keeps it positive for values before day zero:
// -1.25 gives 0.25, which is 06:00.
TDateTime TimeOf(TDateTime value)
{
    return std::fabs(value - std::trunc(value));
}

// Accepts ASCII digits only, so digits of other scripts fail. An empty text passes, and the strict
// parsers rely on that for empty elements.
bool IsDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

/** An integer part: 0 for a non-number; strict refuses anything but digits (empty is 0). */
bool IntPart(const QString &text, qint64 &value, bool strict)
{
    // Nine digits are at most 999999999, which fits an int, so a strict number cannot fail the
    // conversion by overflow and silently become 0.
    if (strict && (!IsDigits(text) || text.size() > 9))
        return false;
    bool ok = false;
    // Without strict, unreadable or overflowing text such as "1a" still succeeds with 0; the range
    // checks of the caller then decide what a zero means.
    const int v = text.toInt(&ok);
    value = ok ? v : 0;
    return true;
}

// Fills with leading zeros up to the width and leaves longer numbers whole: 5 at width 2 gives
// "05", 123 stays "123".
QString Pad(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

ElementKind KindOfLetter(QChar letter)
{
    switch (letter.unicode()) {
    case 'T':
        return ElementKind::Day;
    case 'M':
        return ElementKind::Month;
    default:
        return ElementKind::Year;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and layout
// ---------------------------------------------------------------------------------------------

DateTextEngine::DateTextEngine(DateEditKind kind, EditFormatSource source)
    : m_kind(kind), m_source(std::move(source))
{
    m_editChars =
        QString(EditKeys::Backspace) + EditKeys::CtrlC + EditKeys::CtrlV + EditKeys::CtrlX;
    SetAlignment(taLeftJustify);
    // The layout has to exist before the SetValue calls below, because FormatValue walks it to
    // write the text.
    BuildLayout();
    switch (kind) {
    case DateEditKind::Date:
        m_maxValue = Trunc(InfiniteDateTime);
        SetValue(Today());
        break;
    case DateEditKind::Time:
        // Zero is a real value here, midnight, and must not be shown as an empty field.
        m_zeroEmpty = false;
        m_minValue = 0;
        m_maxValue = LastSecondOfDay;
        SetValue(0);
        break;
    case DateEditKind::DateTime:
        SetValue(EmptyDateTime);
        break;
    case DateEditKind::MonthYear:
        m_firstLastDay = flFirstDay;
        m_maxValue = Trunc(InfiniteDateTime);
        SetValue(Today());
        break;
    // No value is set for this kind; the constructor of DurationTextEngine does so with its own
    // integer SetValue.
    case DateEditKind::Duration:
        m_zeroEmpty = false;
        break;
    }
}

TDateTime DateTextEngine::Today() const
{
    return Trunc(NowSource ? NowSource() : Now());
}

TDateTime DateTextEngine::CurrentTime() const
{
    return NowSource ? NowSource() : Now();
}

void DateTextEngine::ReadConfiguredFormat()
{
    // Without a source the current format fields stay in force.
    if (!m_source)
        return;
    const EditFormatSettings s = m_source();
    // An empty setting becomes a null character, which matches none of the tests below, so the
    // field concerned keeps its value.
    const auto first = [](const QString &v) { return v.isEmpty() ? QChar() : v.at(0); };
    const QChar format = first(s.DatumFormat);
    // The digits '1' to '6' map to the enum values 0 to 5, so "3" selects value 2, the order "MTJ"
    // in BuildLayout.
    if (format >= QLatin1Char('1') && format <= QLatin1Char('6'))
        m_datumFormat = TDatumFormat(format.unicode() - '1');
    switch (first(s.TrennerDatum).unicode()) {
    case '1':
        m_trennerDatum = QLatin1Char('.');
        break;
    case '2':
        m_trennerDatum = QLatin1Char('/');
        break;
    case '3':
        m_trennerDatum = QLatin1Char('-');
        break;
    default:
        break;
    }
    if (first(s.TrennerZeit) == QLatin1Char('1'))
        m_trennerZeit = QLatin1Char(':');
    if (first(s.TrennerDatumZeit) == QLatin1Char('1'))
        m_trennerDatumZeit = QLatin1Char(' ');
    // The order of month and year is derived from the date format: the year comes first exactly
    // for those three formats that place it before the month.
    if (m_kind == DateEditKind::MonthYear)
        m_monatJahrFormat = (m_datumFormat == df_JJJJMMTT || m_datumFormat == df_JJJJTTMM ||
                             m_datumFormat == df_TTJJJJMM)
                                ? mj_JJJJMM
                                : mj_MMJJJJ;
}

// Rebuilds order, separators and widths from the format fields without touching the text. Until
// the caller writes the value again, the old text no longer matches the layout.
void DateTextEngine::BuildLayout()
{
    // Everything is emptied first so that a dropped element, such as the seconds, leaves no kind
    // or separator behind from the previous layout.
    m_layout.fill(ElementKind::None);
    for (QString &s : m_separators)
        s.clear();
    switch (m_kind) {
    case DateEditKind::Date:
    case DateEditKind::DateTime: {
        if (m_useVelmoraFormat)
            ReadConfiguredFormat();
        // The position in this table is the numeric value of TDatumFormat, so both must keep the
        // same order. Value 1 picks "JMT": year, month, day.
        static const char *const orders[] = {"TMJ", "JMT", "MTJ", "JTM", "MJT", "TJM"};
        const char *order = orders[std::clamp(int(m_datumFormat), 0, 5)];
        for (int i = 0; i < 3; ++i)
            m_layout[i] = KindOfLetter(QLatin1Char(order[i]));
        // Entry i is the separator that follows element i. The last element has none, and
        // FilterKey uses that to know where the text ends.
        m_separators[0] = m_trennerDatum;
        m_separators[1] = m_trennerDatum;
        m_separatorChars = m_trennerDatum;
        if (m_kind == DateEditKind::DateTime) {
            m_layout[3] = ElementKind::Hour;
            m_layout[4] = ElementKind::Minute;
            m_layout[5] = m_inputSec ? ElementKind::Second : ElementKind::None;
            m_separators[2] = m_trennerDatumZeit;
            m_separators[3] = m_trennerZeit;
            if (m_inputSec)
                m_separators[4] = m_trennerZeit;
            m_separatorChars += m_trennerZeit;
            m_separatorChars += m_trennerDatumZeit;
        }
        break;
    }
    case DateEditKind::Time:
        m_layout[0] = ElementKind::Hour;
        m_layout[1] = ElementKind::Minute;
        m_layout[2] = m_inputSec ? ElementKind::Second : ElementKind::None;
        m_separators[0] = m_trennerZeit;
        if (m_inputSec)
            m_separators[1] = m_trennerZeit;
        m_separatorChars = m_trennerZeit;
        break;
    case DateEditKind::MonthYear: {
        if (m_useVelmoraFormat)
            ReadConfiguredFormat();
        const bool monthFirst = m_monatJahrFormat == mj_MMJJJJ;
        m_layout[0] = monthFirst ? ElementKind::Month : ElementKind::Year;
        m_layout[1] = monthFirst ? ElementKind::Year : ElementKind::Month;
        m_separators[0] = m_trennerDatum;
        m_separatorChars = m_trennerDatum;
        break;
    }
    case DateEditKind::Duration:
        if (m_useVelmoraFormat)
            ReadConfiguredFormat();
        m_layout[0] = ElementKind::Day;
        m_layout[1] = ElementKind::Hour;
        m_layout[2] = ElementKind::Minute;
        // The first number may be closed by either separator, since only that separator tells
        // whether it was days or hours.
        m_separators[0] = QString(m_trennerTage) + DurationSeparator();
        m_separators[1] = DurationSeparator();
        m_separatorChars = QString(m_trennerTage) + DurationSeparator();
        // Days and hours are practically unlimited in length, minutes take two digits. The return
        // skips the general width rule below, which would cut the first two to two digits.
        m_widths = {999, 999, 2, 0, 0, 0};
        return;
    }
    for (int i = 0; i < 6; ++i)
        m_widths[i] = m_layout[i] == ElementKind::Year   ? 4
                      : m_layout[i] == ElementKind::None ? 0
                                                         : 2;
}

// A digit as separator would split numbers in AnalyseText, and the placeholder is stripped before
// parsing, so neither can serve as one.
bool DateTextEngine::IsValidSeparator(QChar c) const
{
    return !c.isNull() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != m_placeholder;
}

void DateTextEngine::SetDatumFormat(TDatumFormat value)
{
    if (value == m_datumFormat || m_useVelmoraFormat)
        return;
    // The value is read while text and layout still agree. After BuildLayout the old text would be
    // read in the new order, turning 05.03. into the 3rd of May, for instance.
    const TDateTime v = GetValue();
    m_datumFormat = value;
    BuildLayout();
    SetValueChecked(v);
}

void DateTextEngine::SetMonatJahrFormat(TMonatJahrFormat value)
{
    if (value == m_monatJahrFormat)
        return;
    const TDateTime v = GetValue();
    m_monatJahrFormat = value;
    BuildLayout();
    SetValueChecked(v);
}

void DateTextEngine::SetTrennerDatum(QChar value)
{
    if (value == m_trennerDatum || m_useVelmoraFormat || !IsValidSeparator(value))
        return;
    // Read before the change: the text still contains the old separator, which the rebuilt layout
    // no longer recognises.
    const TDateTime v = GetValue();
    m_trennerDatum = value;
    BuildLayout();
    SetValueChecked(v);
}

void DateTextEngine::SetTrennerZeit(QChar value)
{
    if (value == m_trennerZeit || m_useVelmoraFormat || !IsValidSeparator(value))
        return;
    const TDateTime v = GetValue();
    m_trennerZeit = value;
    BuildLayout();
    SetValueChecked(v);
}

void DateTextEngine::SetTrennerDatumZeit(QChar value)
{
    if (value == m_trennerDatumZeit || m_useVelmoraFormat || !IsValidSeparator(value))
        return;
    const TDateTime v = GetValue();
    m_trennerDatumZeit = value;
    BuildLayout();
    SetValueChecked(v);
}

void DateTextEngine::SetUseVelmoraFormat(bool value)
{
    if (value == m_useVelmoraFormat)
        return;
    m_useVelmoraFormat = value;
    // Switching off leaves the last format read and the text as they are; from then on the
    // individual setters take effect again.
    if (!value)
        return;
    const TDateTime v = GetValue();
    BuildLayout(); // reads the settings
    SetValueChecked(v);
}

// Reads with the old layout and writes with the new one. Switching off drops the seconds from the
// text, so 12:30:45 becomes 12:30 and the 45 seconds are lost.
void DateTextEngine::SetInputSec(bool value)
{
    const TDateTime v = GetValue();
    m_inputSec = value;
    BuildLayout();
    SetValue(v);
}

void DateTextEngine::SetZeroEmpty(bool value)
{
    m_zeroEmpty = value;
    SetText(FormatValue(value, TextToValueOrMin()));
}

void DateTextEngine::SetNoFutureValue(bool value)
{
    // The flag is set before ClampValue runs, so a future value already in the field is corrected
    // at once.
    m_noFutureValue = value;
    SetText(FormatValue(m_zeroEmpty, ClampValue(false, TextToValueOrMin())));
}

void DateTextEngine::SetFirstLastDay(TFirstLastDay value)
{
    if (value == m_firstLastDay)
        return;
    m_firstLastDay = value;
    // A month-year text shows no day, so nothing is rewritten for it; TextToValue applies the new
    // setting at the next read.
    if (m_kind == DateEditKind::Date || m_kind == DateEditKind::DateTime)
        SetValue(ApplyFirstLastDay(GetValue()));
}

// The limit is reduced to the part this kind compares. The text is not checked again here;
// GetValue and ValidateText apply the limit later. Equal lower and upper limits switch the range
// off.
void DateTextEngine::SetMinValue(TDateTime value)
{
    m_minValue = m_kind == DateEditKind::Time       ? TimeOf(value)
                 : m_kind == DateEditKind::DateTime ? value
                                                    : Trunc(value);
}

void DateTextEngine::SetMaxValue(TDateTime value)
{
    m_maxValue = m_kind == DateEditKind::Time       ? TimeOf(value)
                 : m_kind == DateEditKind::DateTime ? value
                                                    : Trunc(value);
}

// ---------------------------------------------------------------------------------------------
// Values and texts
// ---------------------------------------------------------------------------------------------

QString DateTextEngine::FormatValue(bool zeroEmpty, TDateTime value) const
{
    // Values up to FirstDateTime count as empty when asked for. Time is left out because its zero
    // is midnight.
    if (zeroEmpty && m_kind != DateEditKind::Time && value <= FirstDateTime)
        return QString();
    const TDateTime v = m_kind == DateEditKind::Date   ? Trunc(value)
                        : m_kind == DateEditKind::Time ? TimeOf(value)
                                                       : value;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    // A value that is not finite or cannot be split into calendar parts gives an empty text rather
    // than a wrong date.
    if (!std::isfinite(v) || !DecodeDateTime(v, year, month, day, hour, minute, second, msec))
        return QString();
    QString text;
    // Writes the elements in layout order, each followed by its separator if it has one: the 5th
    // of March 2024 in the order "TMJ" with '.' becomes "05.03.2024".
    for (int i = 0; i < 6; ++i) {
        switch (m_layout[i]) {
        case ElementKind::Day:
            text += Pad(day, 2);
            break;
        case ElementKind::Month:
            text += Pad(month, 2);
            break;
        case ElementKind::Year:
            text += Pad(year, 4);
            break;
        case ElementKind::Hour:
            text += Pad(hour, 2);
            break;
        case ElementKind::Minute:
            text += Pad(minute, 2);
            break;
        case ElementKind::Second:
            text += Pad(second, 2);
            break;
        case ElementKind::None:
            break;
        }
        if (!m_separators[i].isEmpty())
            text += m_separators[i].at(0);
    }
    return text;
}

// Cuts the text at separators and finds the segment holding the caret. "12.3.2024" with the caret
// at 4 gives starts 0, 3, 5, lengths 2, 1, 4 and caret segment 1. Contents are not checked;
// callers treat a start below 0 as a segment that does not exist.
TextAnalysis DateTextEngine::AnalyseText(const QString &text, int caret) const
{
    TextAnalysis a;
    int position = 0;
    int start = 0;
    int caretSegment = -1;
    // Runs one step past the last character so that the final segment is closed too; an empty text
    // thus yields one segment of length 0.
    for (int i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && !m_separatorChars.contains(text.at(i)))
            continue;
        // Segments beyond the sixth are not stored but still counted in Separators, which lets the
        // strict check in TextToValue refuse them.
        if (position < 6) {
            a.Start[position] = start;
            a.Length[position] = i - start;
        }
        // A caret directly before a separator belongs to the segment on its left, the one just
        // typed.
        if (caretSegment < 0 && caret <= i)
            caretSegment = position;
        if (end)
            break;
        a.Plain = false;
        ++a.Separators;
        ++position;
        start = i + 1;
    }
    if (caretSegment < 0)
        caretSegment = position;
    // A result of 6 means behind the last possible element, so it has to be tested before it
    // indexes the layout.
    a.CaretPosition = std::min(caretSegment, 6);
    return a;
}

// A kind that is missing from the layout, and None, gives 0, the same as the first element;
// callers cannot tell these apart.
int DateTextEngine::ElementIndex(ElementKind kind) const
{
    for (int i = 0; i < 6; ++i)
        if (m_layout[i] == kind && kind != ElementKind::None)
            return i;
    return 0;
}

// Expands a year below 100 in place, with m_epoche as the dividing line. With a limit of 50, "49"
// becomes 2049 and "50" becomes 1950. Texts without a year segment and years from 100 upwards stay
// unchanged.
void DateTextEngine::CompleteYear(QString &text, int *caret) const
{
    int yearAt = -1;
    for (int i = 0; i < 6; ++i)
        if (m_layout[i] == ElementKind::Year)
            yearAt = i;
    if (yearAt < 0)
        return;
    const TextAnalysis a = AnalyseText(text, 0);
    if (a.Start[yearAt] < 0)
        return;
    bool ok = false;
    const QString part = text.mid(a.Start[yearAt], a.Length[yearAt]);
    int number = part.toInt(&ok);
    // An empty or unreadable year counts as 0 and is therefore completed as well.
    if (!ok)
        number = 0;
    if (number >= 100 || number < 0)
        return;
    number += number < m_epoche ? 2000 : 1900;
    text.replace(a.Start[yearAt], a.Length[yearAt], QString::number(number));
    if (caret && *caret >= a.Start[yearAt])
        *caret += 2;
}

// Parses by pairing segments with the layout. On false the output is left untouched. Strict, used
// for pasted text, refuses elements that are not plain digits and surplus elements; otherwise such
// parts read as 0 or are ignored.
bool DateTextEngine::TextToValue(const QString &text, TDateTime &value, bool strict) const
{
    QString t = text;
    // Gaps left by ClearSelection vanish before parsing, so a day with one digit and one gap reads
    // as a one-digit day. A text made of gaps alone counts as empty, which is a valid 0.
    t.remove(m_placeholder);
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    // Done before the analysis because completing the year shifts lengths in the text.
    if (m_kind != DateEditKind::Time)
        CompleteYear(t, nullptr);
    qint64 day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    const TextAnalysis a = AnalyseText(t, 0);
    for (int i = 0; i < 6; ++i) {
        // Missing elements stay 0. For a time that is fine, "12" reads as 12:00, while a date
        // without month or year fails the range check below.
        if (a.Start[i] < 0)
            continue;
        qint64 n = 0;
        if (!IntPart(t.mid(a.Start[i], a.Length[i]), n, strict))
            return false;
        switch (m_layout[i]) {
        case ElementKind::Day:
            day = n;
            break;
        case ElementKind::Month:
            month = n;
            break;
        case ElementKind::Year:
            year = n;
            break;
        case ElementKind::Hour:
            hour = n;
            break;
        case ElementKind::Minute:
            minute = n;
            break;
        case ElementKind::Second:
            second = n;
            break;
        case ElementKind::None:
            if (strict && a.Length[i] > 0)
                return false; // more elements than the layout holds
            break;
        }
    }
    // More than five separators mean more than six segments, and the loop above did not see the
    // rest.
    if (strict && a.Separators > 5)
        return false;
    // The text has no day, but the range check and the encoding need one.
    if (m_kind == DateEditKind::MonthYear)
        day = 1;
    TDateTime date = 0;
    if (m_kind != DateEditKind::Time) {
        bool ok = false;
        // A coarse check only; whether the day exists in that month is left to EncodeDateTime,
        // which reports through ok.
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
            return false;
        date = EncodeDateTime(int(year), int(month), int(day), 0, 0, 0, 0, &ok);
        if (!ok)
            return false;
    }
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    // The time is added as a fraction of a day: 12:30 is 45000 / 86400, about 0.5208.
    TDateTime v = date + (hour * 3600 + minute * 60 + second) / 86400.0;
    if (m_kind == DateEditKind::MonthYear)
        v = ApplyFirstLastDay(v);
    switch (m_kind) {
    case DateEditKind::Date:
        // With m_letzteSekunde a date stands for the end of its day. ClampValue forms the value in
        // the same way, so the exact comparison in ValidateText holds.
        v = Trunc(v) + (m_letzteSekunde ? LastSecondOfDay : 0);
        break;
    case DateEditKind::Time:
        v = TimeOf(v);
        break;
    case DateEditKind::MonthYear:
        v = Trunc(v);
        break;
    default:
        break;
    }
    value = v;
    return true;
}

// An unreadable text counts as the lower limit, so the getters need no failure path.
TDateTime DateTextEngine::TextToValueOrMin() const
{
    TDateTime v = 0;
    return TextToValue(m_text, v) ? v : m_minValue;
}

// Returns the limited value without rewriting the text, so it can differ from what the field
// shows.
TDateTime DateTextEngine::GetValue()
{
    return ClampValue(false, TextToValueOrMin());
}

// Brings a value into the limits, then applies the future rule and the form of the kind.
// ValidateText detects a violation by comparing the result with its input.
TDateTime DateTextEngine::ClampValue(bool beep, TDateTime value)
{
    // Equal limits mean no range at all. This return also skips the future rule and the rounding
    // below.
    if (m_minValue == m_maxValue)
        return value;
    TDateTime x = value;
    bool corrected = false;
    if (x < m_minValue) {
        x = m_minValue;
        corrected = true;
    } else if (x > m_maxValue) {
        x = m_maxValue;
        corrected = true;
    } else if (m_noFutureValue) {
        const TDateTime now = CurrentTime();
        switch (m_kind) {
        case DateEditKind::Date:
            // InfiniteDateTime is far in the future but allowed, since the menu enters it as a
            // value of its own.
            if (Trunc(x) > Trunc(now) && Trunc(x) != Trunc(InfiniteDateTime)) {
                x = now;
                corrected = true;
            }
            break;
        case DateEditKind::Time: {
            // The last time that can be entered is exempt from the future rule: 23:59:59, or
            // without seconds 1439 / 1440, which is 23:59. The tolerance of 1e-9 days, under a
            // tenth of a millisecond, absorbs rounding in the fractions.
            const TDateTime exempt = m_inputSec ? LastSecondOfDay : (23 * 60 + 59) / 1440.0;
            if (TimeOf(x) > TimeOf(now) && std::fabs(TimeOf(x) - exempt) > 1e-9) {
                x = TimeOf(now);
                corrected = true;
            }
            break;
        }
        case DateEditKind::DateTime: {
            const TDateTime exempt = m_inputSec ? InfiniteDateTime : InfiniteDateTimeNoSec;
            if (x > now && std::fabs(x - exempt) > 1e-9) {
                x = now;
                corrected = true;
            }
            break;
        }
        case DateEditKind::MonthYear:
            // Compared with the end of the current month, so that the whole month is allowed: on
            // the 10th of March the 31st passes, while the 1st of April is replaced by the current
            // time.
            if (Trunc(x) > Trunc(LastDayOfMonth(now, false)) &&
                Trunc(LastDayOfMonth(x, false)) != Trunc(InfiniteDateTime)) {
                x = now;
                corrected = true;
            }
            break;
        case DateEditKind::Duration:
            break;
        }
    }
    // Comes after the corrections because the current time may have been put in, and its time of
    // day has to go again for a pure date.
    switch (m_kind) {
    case DateEditKind::Date:
        x = Trunc(x) + (m_letzteSekunde ? LastSecondOfDay : 0);
        break;
    case DateEditKind::Time:
        x = TimeOf(x);
        break;
    case DateEditKind::MonthYear:
        x = Trunc(x);
        break;
    default:
        break;
    }
    if (corrected && beep)
        Beep();
    return x;
}

TDateTime DateTextEngine::ApplyFirstLastDay(TDateTime value) const
{
    // The extra day keeps times within the last calendar day inside the range. Values outside are
    // returned unchanged, among them 0 for empty, which must not become the first day of a month.
    if (value < 1 || value > InfiniteDateTime + 1)
        return value; // outside the calendar the edits show
    switch (m_firstLastDay) {
    case flFirstDay:
        return FirstDayOfMonth(value);
    case flLastDay:
        return LastDayOfMonth(value, true);
    case flNone:
        break;
    }
    return value;
}

// Writes a value without sound or message. The limits are applied to the given day, and the move
// to the first or last day of the month follows after that.
void DateTextEngine::SetValue(TDateTime value)
{
    TDateTime x = value;
    if (m_kind == DateEditKind::Date || m_kind == DateEditKind::MonthYear)
        x = Trunc(x);
    else if (m_kind == DateEditKind::Time)
        x = TimeOf(x);
    x = ClampValue(false, x);
    if (m_kind == DateEditKind::Date || m_kind == DateEditKind::DateTime)
        x = ApplyFirstLastDay(x);
    // Has to come after the month shift so that the last second belongs to the final day.
    if (m_kind == DateEditKind::DateTime && m_letzteSekunde)
        x = Trunc(x) + LastSecondOfDay;
    SetText(FormatValue(m_zeroEmpty, x));
}

bool DateTextEngine::SetValueChecked(TDateTime value)
{
    const QString text = FormatValue(m_zeroEmpty, value);
    // A text that is too long is not written, and the result is still true after the beep. False
    // comes from SetTextIfVisible alone, and Paste answers it with the DoesNotFit message.
    if (FitsMaxLength(text))
        return SetTextIfVisible(text);
    Beep();
    return true;
}

const char *DateTextEngine::InvalidMessage() const
{
    switch (m_kind) {
    case DateEditKind::Date:
        return "(C1050/006) '%s' ist keine gültige Datumsangabe.";
    case DateEditKind::Time:
        return "(C1050/007) '%s' ist keine gültige Zeitangabe.";
    case DateEditKind::DateTime:
        return "(C1050/008) '%s' ist keine gültige Datums- und Zeitangabe.";
    case DateEditKind::MonthYear:
        return "(C1050/009) '%s' ist keine gültige Monats- und Jahrangabe.";
    case DateEditKind::Duration:
        break;
    }
    return InvalidDuration;
}

void DateTextEngine::ShowDateRangeError(const QString &text)
{
    QString message = FormatMessageText(NotInRange, text) + QLatin1String("\r\n\r\n( ");
    // Equal limits mean there is no range to show. The limits are written with zeroEmpty off, so a
    // limit that counts as empty is still formatted.
    if (m_minValue != m_maxValue) {
        message +=
            FormatValue(false, m_minValue) + QLatin1String(" - ") + FormatValue(false, m_maxValue);
        if (MaxLength() > 0)
            message += QLatin1String(", ");
    }
    if (MaxLength() > 0)
        message += TranslateText(QStringLiteral("max. Länge: ")) + QString::number(MaxLength());
    message += QLatin1String(" )");
    ShowError(message);
}

// Checks the text when the entry is to be accepted, and rewrites it in full form on success:
// "5.3.24" becomes "05.03.2024" if 24 lies below m_epoche. On failure it reports the error and
// returns false.
bool DateTextEngine::ValidateText()
{
    const QString saved = m_text;
    TDateTime v = 0;
    if (!TextToValue(m_text, v)) {
        SetText(saved);
        Beep();
        ShowError(FormatMessageText(InvalidMessage(), saved));
        return false;
    }
    // For a value within the limits the result is exactly equal, since TextToValue has already
    // brought v into the form of its kind.
    const TDateTime c = ClampValue(true, v);
    if (c != v) {
        // A value strictly inside the limits can only have been changed by the future rule, hence
        // the other message.
        if (v >= m_maxValue || v <= m_minValue)
            ShowDateRangeError(FormatValue(false, v));
        else
            ShowError(FormatMessageText(InFuture, m_text));
        return false;
    }
    SetText(FormatValue(m_zeroEmpty, v));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Typing
// ---------------------------------------------------------------------------------------------

void DateTextEngine::RejectDateKey(QChar &key, bool beep)
{
    if (beep)
        Beep();
    // A null key tells the caller that nothing is to be inserted. OnKeyPress still runs, but sees
    // the null key.
    key = QChar();
    if (OnKeyPress)
        OnKeyPress(key);
}

// Removes the selection without disturbing the positions of the elements: a full selection empties
// the text, one reaching the end is cut off, and one in the middle is overwritten with
// placeholders.
void DateTextEngine::ClearSelection()
{
    if (m_selLength == 0)
        return;
    if (m_selLength == m_text.size()) {
        ReplaceText(QString());
        SetSelection(0, 0);
    } else if (m_selStart + m_selLength == m_text.size()) {
        const int start = m_selStart;
        ReplaceText(m_text.left(start));
        SetSelection(start, 0);
    } else {
        QString text = m_text;
        // Separators survive so that the later segments keep their place in the layout. Selecting
        // "03." in "12.03.2024" blanks the two digits and leaves both dots standing.
        for (int i = m_selStart; i < m_selStart + m_selLength; ++i)
            if (!m_separatorChars.contains(text.at(i)))
                text[i] = m_placeholder;
        const int start = m_selStart;
        ReplaceText(text);
        SetSelection(start, 0);
    }
}

// Returns true when the key is to be inserted by the caller. False means it was refused or has
// already been carried out here, and key is then null.
bool DateTextEngine::FilterKey(QChar &key)
{
    const bool digit = m_digitChars.contains(key);
    const bool edit = m_editChars.contains(key);
    const bool separator = m_separatorChars.contains(key);
    if (!digit && !edit && !separator) {
        RejectDateKey(key, true);
        return false;
    }
    if (key == EditKeys::Backspace) {
        RejectDateKey(key, false); // key down has handled it
        return false;
    }
    // The copy, paste and cut keys still need the selection, so it is cleared only for digits and
    // separators.
    if (!edit)
        ClearSelection();
    if (edit) {
        if (OnKeyPress)
            OnKeyPress(key);
        return true;
    }
    int caret = m_selStart;
    const bool atEnd = caret >= m_text.size();
    if (digit && !atEnd) {
        // Overwrite mode: the digit takes the place of the next character.
        if (m_separatorChars.contains(m_text.at(caret)))
            ++caret;
        // Only the old character is removed here. The key is inserted after the return, so the
        // length stays the same.
        if (caret < m_text.size()) {
            QString text = m_text;
            text.remove(caret, 1);
            ReplaceText(text);
        }
        SetCaret(caret);
        if (OnKeyPress)
            OnKeyPress(key);
        return true;
    }
    // Inside the text a separator is not inserted: it steps over the same separator at the caret
    // or beeps, and is swallowed either way.
    if (separator && !atEnd) {
        if (m_text.at(caret) == key)
            SetCaret(caret + 1);
        else
            Beep();
        RejectDateKey(key, false);
        return false;
    }
    const TextAnalysis a = AnalyseText(m_text, caret);
    const int p = a.CaretPosition < 6 ? ElementIndex(m_layout[a.CaretPosition]) : 0;
    const int filled = a.Start[p] < 0 ? 0 : a.Length[p];
    if (separator) {
        // A separator needs at least one character before it and must be the one that follows this
        // element.
        if (filled == 0 || !m_separators[p].contains(key)) {
            RejectDateKey(key, true);
            return false;
        }
        // A short element is filled up first: "5" becomes "05" and the returned key makes it
        // "05.". A year is completed by its century instead, since zeros would change its meaning.
        if (filled < m_widths[p]) {
            QString text = m_text;
            if (m_layout[p] == ElementKind::Year)
                CompleteYear(text, nullptr);
            else
                text.insert(a.Start[p], QString(m_widths[p] - filled, QLatin1Char('0')));
            ReplaceText(text);
            SetCaret(int(m_text.size()));
        }
        if (OnKeyPress)
            OnKeyPress(key);
        return true;
    }
    // A digit at the end of the text.
    if (filled == m_widths[p] - 1 && !m_separators[p].isEmpty()) {
        QString text = m_text + key + m_separators[p].at(0);
        if (!FitsMaxLength(text)) {
            RejectDateKey(key, true);
            return false;
        }
        ReplaceText(text);
        SetCaret(int(m_text.size()));
        RejectDateKey(key, false);
        return false;
    }
    if (filled >= m_widths[p]) {
        RejectDateKey(key, true);
        return false;
    }
    if (OnKeyPress)
        OnKeyPress(key);
    return true;
}

bool DateTextEngine::KeyDown(int key)
{
    if (key == Qt::Key_Delete) {
        if (ReadOnly())
            return true;
        // Without a selection, the next character that is not a separator is selected and then
        // handled like one. At the end of the text the selection is empty and nothing happens.
        if (m_selLength == 0) {
            int caret = m_selStart;
            if (caret < m_text.size() && m_separatorChars.contains(m_text.at(caret)))
                ++caret;
            SetSelection(caret, caret < m_text.size() ? 1 : 0);
        }
        ClearSelection();
        return true;
    }
    if (key == Qt::Key_Backspace) {
        if (ReadOnly() || m_text.isEmpty())
            return true;
        if (m_selLength > 0) {
            ClearSelection();
            return true;
        }
        int caret = m_selStart;
        QString text = m_text;
        // At the end the separator goes together with the digit before it, so "05." becomes "0",
        // which undoes the separator FilterKey added. Inside the text the separator stays and the
        // digit before it becomes a placeholder.
        if (caret > 0 && m_separatorChars.contains(text.at(caret - 1))) {
            if (caret == text.size())
                text.chop(1);
            --caret;
        }
        if (caret > 0) {
            if (caret == text.size())
                text.chop(1);
            else
                text[caret - 1] = m_placeholder;
            --caret;
        }
        ReplaceText(text);
        SetCaret(caret);
        return true;
    }
    return NumericTextEngine::KeyDown(key);
}

void DateTextEngine::Paste(const QString &clipboard)
{
    if (ReadOnly()) {
        Beep();
        return;
    }
    // Kept because InsertText changes the field before the result can be checked.
    const QString saved = m_text;
    InsertText(clipboard);
    TDateTime v = 0;
    // Pasted text is read like typed text; a text that cannot be read is refused as a whole
    // instead of dropping the elements that do not make a date.
    if (!TextToValue(m_text, v, true)) {
        Beep();
        ShowError(TranslateText(QString::fromUtf8(InvalidValue)));
        SetText(saved);
        SelectAll();
        return;
    }
    // Rewrites the accepted text in full form, whatever spelling was pasted.
    if (!SetValueChecked(v))
        ShowError(TranslateText(QString::fromUtf8(DoesNotFit)));
}

// ---------------------------------------------------------------------------------------------
// Spin, calendar, menu
// ---------------------------------------------------------------------------------------------

void DateTextEngine::Step(int direction)
{
    const int caret = Caret(); // the check below writes the text anew
    if (!ValidateText())
        return;
    const TDateTime v = GetValue();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (!DecodeDateTime(v, year, month, day, hour, minute, second, msec))
        return;
    // The segments are taken from the text as rewritten by ValidateText, but with the caret from
    // before it.
    const TextAnalysis a = AnalyseText(m_text, caret);
    const ElementKind kind = a.CaretPosition < 6 ? m_layout[a.CaretPosition] : ElementKind::None;
    const int step = Increment() * direction;
    TDateTime date = Trunc(v);
    if (m_kind != DateEditKind::Time) {
        if (kind == ElementKind::Day) {
            date = Trunc(v) + step;
        } else if (kind == ElementKind::Month || kind == ElementKind::Year) {
            if (kind == ElementKind::Month) {
                // Months are counted from zero so that the division carries into the year:
                // December 2024 plus one is 24300, which gives year 2025 and remainder 0, January.
                const int months = year * 12 + (month - 1) + step;
                year = months / 12;
                month = months % 12 + 1;
            } else {
                year += step;
            }
            year = std::clamp(year, 1, 9999);
            const int days = DaysOfMonth(month, year, 0);
            // The day is cut to the length of the new month, so the 31st of January plus one month
            // is the 29th in 2024. The beep marks the changed day; a month-year field shows none
            // and stays silent.
            if (day > days) {
                day = days;
                if (m_kind != DateEditKind::MonthYear)
                    Beep();
            }
            date = EncodeDateTime(year, month, day);
        }
    }
    if (m_kind == DateEditKind::Time || m_kind == DateEditKind::DateTime) {
        // Wraps without carrying into the next element: 23 plus 1 gives 0 on the same date. The
        // second remainder turns negative results positive, so 0 minus 1 gives 23.
        const auto wrap = [](int value, int range) { return ((value % range) + range) % range; };
        if (kind == ElementKind::Hour)
            hour = wrap(hour + step, 24);
        else if (kind == ElementKind::Minute)
            minute = wrap(minute + step, 60);
        else if (kind == ElementKind::Second)
            second = wrap(second + step, 60);
    }
    // Pure dates keep the time part they had, such as the last second, because there is no time
    // element to step.
    const TDateTime time = m_kind == DateEditKind::Date || m_kind == DateEditKind::MonthYear
                               ? TimeOf(v)
                               : (hour * 3600 + minute * 60 + second + msec / 1000.0) / 86400.0;
    const TDateTime next = ClampValue(true, Trunc(date) + time);
    SetText(FormatValue(m_zeroEmpty, next));
    // The new text can be shorter than the old one, so the caret is limited to its length.
    int at = std::min(caret, int(m_text.size()));
    if (at > 0 && at < m_text.size() && m_separatorChars.contains(m_text.at(at - 1)))
        ++at;
    SetCaret(at);
}

TDateTime DateTextEngine::CalendarStartDate()
{
    const TDateTime v = GetValue();
    // An empty or infinite value would open the calendar far from any useful month, so today is
    // used.
    if (v <= 0 || v >= Trunc(InfiniteDateTime))
        return Today();
    return v;
}

void DateTextEngine::ApplyCalendarDate(TDateTime date)
{
    // Written without applying the limits; they take effect when the value is read or the text is
    // validated.
    SetText(FormatValue(m_zeroEmpty, m_letzteSekunde ? Trunc(date) + LastSecondOfDay : date));
}

void DateTextEngine::ApplyMenuItem(int index)
{
    switch (index) {
    case 0:
        SetValue(EmptyDateTime);
        break;
    case 1:
        SetValue(CurrentTime());
        break;
    case 2:
        // Without seconds the matching constant is used, the same one ClampValue exempts from the
        // future rule.
        SetValue(m_inputSec ? InfiniteDateTime : InfiniteDateTimeNoSec);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Duration
// ---------------------------------------------------------------------------------------------

QString FormatDuration(qint64 value, bool industrial, bool leadingZero, QChar separator)
{
    // Units per hour: 90 in minutes is written as 1:30, 150 in hundredths as 1 and 50. The sign is
    // set aside first so that the division works on a positive number.
    const qint64 factor = industrial ? 100 : 60;
    const qint64 magnitude = value < 0 ? -value : value;
    const qint64 hours = magnitude / factor;
    const qint64 rest = magnitude - hours * factor;
    QString text;
    // Below one hour the bare rest is written, so 5 gives "5", or "0:05" with the leading zero.
    // ParseDuration reads both back as 5.
    if (hours > 0 || leadingZero)
        text = QString::number(hours) + separator + Pad(int(rest), 2);
    else
        text = QString::number(rest);
    if (value < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

// Reads a bare number of units, hours with minutes, days with hours, or all three. With '.' and
// ':' the text "1.2:30" gives 1440 + 120 + 30 = 1590. The output is written only on success.
bool ParseDuration(const QString &text, bool industrial, QChar daysSeparator, QChar timeSeparator,
                   int &value, bool strict)
{
    const qint64 factor = industrial ? 100 : 60;
    QString t = text.isEmpty() ? QStringLiteral("0") : text;
    const bool negative = t.startsWith(QLatin1Char('-'));
    // The sign is removed before the parts are read, since the strict check allows digits only,
    // and is applied to the total at the end.
    if (negative)
        t.remove(0, 1);
    const qsizetype d = t.indexOf(daysSeparator);
    const qsizetype s = t.indexOf(timeSeparator);
    // Strict also refuses an exponent, so a pasted "1e3" does not pass as a number of hours.
    const auto decimal = [&](const QString &part, double &out) {
        return ParseDecimal(part, timeSeparator, out) &&
               (!strict || !part.contains(QLatin1Char('e'), Qt::CaseInsensitive));
    };
    qint64 result = 0;
    qint64 a = 0, b = 0, c = 0;
    if (d < 0 && s < 0) {
        if (!IntPart(t, a, strict))
            return false;
        result = a;
    } else if (d >= 0) {
        if (!IntPart(t.left(d), a, strict))
            return false;
        const QString rest = t.mid(d + 1);
        // With the days separator alone the second number is hours: "1.2" is 1440 + 120 = 1560
        // minutes. An empty second part counts as 0.
        if (s < 0) {
            if (!IntPart(rest, b, strict))
                return false;
            result = a * 24 * factor + factor * b;
        } else if (industrial) {
            double hours = 0;
            // The bound keeps the product small enough for the conversion to an integer. In
            // hundredths, 2.5 hours give 250, added to 2400 per day.
            if (!decimal(rest, hours) || std::fabs(hours) > 1e7)
                return false;
            result = a * 24 * factor + qint64(std::nearbyint(factor * hours));
        } else {
            // A time separator in front of the days separator has no meaning and is refused.
            if (s < d || !IntPart(t.mid(s + 1), c, strict) ||
                !IntPart(t.mid(d + 1, s - d - 1), b, strict))
                return false;
            if (c >= 60)
                return false; // (C1050/012): at most 59 minutes
            result = c + a * 24 * factor + factor * b;
        }
    } else if (industrial) {
        double hours = 0;
        if (!decimal(t, hours) || std::fabs(hours) > 1e7)
            return false;
        result = qint64(std::nearbyint(factor * hours));
    } else {
        if (!IntPart(t.mid(s + 1), c, strict) || !IntPart(t.left(s), b, strict))
            return false;
        // The limit of 59 applies only behind a separator; a bare "90" is valid and means 1:30.
        if (c >= 60)
            return false;
        result = c + factor * b;
    }
    if (negative)
        result = -result;
    // The sum is built in 64 bits so that an oversized duration is refused here instead of
    // wrapping in the int.
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return false;
    value = int(result);
    return true;
}

DurationTextEngine::DurationTextEngine(EditFormatSource source)
    : DateTextEngine(DateEditKind::Duration, std::move(source))
{
    // Lets the minus sign count as a typed character; FilterKey turns it into a sign switch.
    m_digitChars += QLatin1Char('-');
    SetValue(0);
}

void DurationTextEngine::ReadConfiguredFormat()
{
    DateTextEngine::ReadConfiguredFormat();
    if (m_source) {
        const QString decimal = m_source().TrennerDezimal;
        if (decimal.startsWith(QLatin1Char('1')))
            m_trennerZeitIndustrial = QLatin1Char(',');
        else if (decimal.startsWith(QLatin1Char('2')))
            m_trennerZeitIndustrial = QLatin1Char('.');
    }
    // Must follow the base call, which has just read these two separators: the date separator
    // doubles as the one after the days.
    m_trennerZeitNormal = m_trennerZeit;
    m_trennerTage = m_trennerDatum;
}

bool DurationTextEngine::IsValidSeparator(QChar c) const
{
    // The separators have to differ from each other, because ParseDuration tells days from hours
    // by the character alone.
    return DateTextEngine::IsValidSeparator(c) && c != m_trennerTage &&
           c != m_trennerZeitIndustrial && c != m_trennerZeitNormal;
}

bool DurationTextEngine::ParseText(const QString &text, int &value, bool strict) const
{
    QString t = text;
    t.remove(m_placeholder);
    return ParseDuration(t, m_industrialTime, m_trennerTage, DurationSeparator(), value, strict);
}

qint64 DurationTextEngine::ClampValue(qint64 value, bool beep)
{
    // As with dates, equal limits switch the range off.
    if (m_minInt == m_maxInt)
        return value;
    const qint64 clamped = std::clamp<qint64>(value, m_minInt, m_maxInt);
    if (clamped != value && beep)
        Beep();
    return clamped;
}

int DurationTextEngine::Value()
{
    int v = 0;
    // An unreadable text counts as the lower limit.
    if (!ParseText(m_text, v))
        v = m_minInt;
    return int(ClampValue(v, false));
}

void DurationTextEngine::SetValue(int value)
{
    SetText(FormatDuration(ClampValue(value, false), m_industrialTime, m_fuehrendeNull,
                           DurationSeparator()));
}

// Unlike SetValue this beeps when a limit changes the value, and refuses a text that is too long
// for the field.
bool DurationTextEngine::SetValueChecked(int value)
{
    const QString text = FormatDuration(ClampValue(value, true), m_industrialTime, m_fuehrendeNull,
                                        DurationSeparator());
    if (FitsMaxLength(text))
        return SetTextIfVisible(text);
    Beep();
    return true;
}

void DurationTextEngine::SetIndustrialTime(bool value)
{
    if (value == m_industrialTime)
        return;
    // Read before the switch, since the text is still written in the old unit and would otherwise
    // be parsed as the new one.
    qint64 v = Value();
    m_industrialTime = value;
    BuildLayout();
    if (value) {
        m_hoursFactor = 100;
        // The duration stays the same while its unit changes: 90 minutes become 150 hundredths,
        // and 150 become 90 again. Rounding makes this inexact for values such as 1 minute, which
        // becomes 2 hundredths.
        v = qint64(std::nearbyint(double(v) / 60 * 100));
    } else {
        m_hoursFactor = 60;
        v = qint64(std::nearbyint(double(v) / 100 * 60));
    }
    // Changing to hundredths enlarges the number by two thirds, so it is limited before the cast
    // to int.
    SetValue(int(
        std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void DurationTextEngine::SetFuehrendeNull(bool value)
{
    const int v = Value();
    m_fuehrendeNull = value;
    SetValue(v);
}

void DurationTextEngine::SetTrennerTage(QChar value)
{
    if (value == m_trennerTage || m_useVelmoraFormat || !IsValidSeparator(value))
        return;
    // The old separator is still in the text, so the value is read before the field changes.
    const int v = Value();
    m_trennerTage = value;
    BuildLayout();
    SetValueChecked(v);
}

void DurationTextEngine::SetTrennerZeitNormal(QChar value)
{
    if (value == m_trennerZeitNormal || m_useVelmoraFormat || !IsValidSeparator(value))
        return;
    const int v = Value();
    m_trennerZeitNormal = value;
    BuildLayout();
    SetValueChecked(v);
}

void DurationTextEngine::SetTrennerZeitIndustrial(QChar value)
{
    if (value == m_trennerZeitIndustrial || m_useVelmoraFormat || !IsValidSeparator(value))
        return;
    const int v = Value();
    m_trennerZeitIndustrial = value;
    BuildLayout();
    SetValueChecked(v);
}

TextAnalysis DurationTextEngine::AnalyseText(const QString &text, int caret) const
{
    const TextAnalysis plain = DateTextEngine::AnalyseText(text, caret);
    // Without a separator the text is a number of minutes; a first separator that is not the
    // days separator follows the hours.
    int shift = 0;
    // Segments are moved to the elements they mean. "30" is minutes, element 2; "2:30" starts at
    // the hours, element 1; "1.2:30" starts at the days and needs no shift.
    if (plain.Plain) {
        shift = 2;
    } else {
        const qsizetype first =
            std::find_if(text.begin(), text.end(),
                         [this](QChar c) { return m_separatorChars.contains(c); }) -
            text.begin();
        if (text.at(first) != m_trennerTage)
            shift = 1;
    }
    if (shift == 0)
        return plain;
    TextAnalysis a = plain;
    // The skipped elements in front must read as missing, not as empty, hence the start of -1.
    a.Start.fill(-1);
    a.Length.fill(0);
    for (int i = 0; i + shift < 6; ++i) {
        a.Start[i + shift] = plain.Start[i];
        a.Length[i + shift] = plain.Length[i];
    }
    a.CaretPosition = std::min(plain.CaretPosition + shift, 6);
    return a;
}

bool DurationTextEngine::FilterKey(QChar &key)
{
    if (key == QLatin1Char('-')) {
        // "-" switches the sign.
        const int caret = m_selStart;
        // The sign is added or removed wherever the caret stands, and the caret moves with its
        // digit. The key is then swallowed, as the text is already changed.
        if (m_text.startsWith(QLatin1Char('-'))) {
            ReplaceText(m_text.mid(1));
            SetCaret(std::max(0, caret - 1));
        } else {
            ReplaceText(QLatin1Char('-') + m_text);
            SetCaret(caret + 1);
        }
        RejectDateKey(key, false);
        return false;
    }
    const bool separator = m_separatorChars.contains(key);
    const bool digit = m_digitChars.contains(key);
    // Comes before the caret is read below, because clearing the selection changes both text and
    // caret.
    if (separator || digit)
        ClearSelection();
    const int caret = m_selStart;
    // Overwriting inside the text works as for dates; only typing at the end has rules of its own.
    if (caret < m_text.size() || (!separator && !digit))
        return DateTextEngine::FilterKey(key);
    const TextAnalysis a = AnalyseText(m_text, caret);
    if (separator) {
        // A separator after a plain number closes the days or the hours; nothing is padded.
        const int p = a.Plain ? 0 : std::min(a.CaretPosition, 5);
        const int filled = a.Plain ? int(m_text.size()) : (a.Start[p] < 0 ? 0 : a.Length[p]);
        const QString digits = a.Plain ? m_text : m_text.mid(std::max(0, a.Start[p]), filled);
        // A lone minus sign is not a number that a separator could close.
        if (filled == 0 || digits == QLatin1String("-") || !m_separators[p].contains(key)) {
            RejectDateKey(key, true);
            return false;
        }
        if (OnKeyPress)
            OnKeyPress(key);
        return true;
    }
    const int p = std::min(a.CaretPosition, 5);
    const int filled = a.Start[p] < 0 ? 0 : a.Length[p];
    // The minus sign does not count towards the two digits of a bare number: "-12" counts as two.
    // No separator is added automatically, as the next key decides what the number means.
    const int digits = filled - (p == 2 && m_text.startsWith(QLatin1Char('-')) && a.Plain ? 1 : 0);
    if (m_widths[p] > 0 && digits >= m_widths[p]) {
        RejectDateKey(key, true);
        return false;
    }
    if (OnKeyPress)
        OnKeyPress(key);
    return true;
}

void DurationTextEngine::Paste(const QString &clipboard)
{
    if (ReadOnly()) {
        Beep();
        return;
    }
    const QString saved = m_text;
    InsertText(clipboard);
    int v = 0;
    // On success the text stays as pasted, and ValidateText brings it into standard form later.
    if (!ParseText(m_text, v, true)) {
        Beep();
        ShowError(TranslateText(QString::fromUtf8(InvalidValue)));
        SetText(saved);
        SelectAll();
    }
}

void DurationTextEngine::ShowDurationRangeError(qint64 value, const QString &converted)
{
    QString message =
        FormatMessageText(NotInRange, QString::number(value)) + QLatin1String("\r\n\r\n( ");
    if (m_minInt != m_maxInt) {
        message += QString::number(m_minInt) + QLatin1String(" - ") + QString::number(m_maxInt);
        if (MaxLength() > 0)
            message += QLatin1String(", ");
    }
    if (MaxLength() > 0)
        message += TranslateText(QStringLiteral("max. Länge: ")) + QString::number(MaxLength());
    message += QLatin1String(" )");
    // The converted text is given when the value was readable but its written form is too long for
    // the field.
    if (!converted.isEmpty())
        message += TranslateText(QStringLiteral(" umgerechnet zu ")) + converted;
    ShowError(message);
}

bool DurationTextEngine::ValidateText()
{
    const QString saved = m_text;
    int n = 0;
    if (!ParseText(m_text, n)) {
        SetText(saved);
        Beep();
        ShowError(FormatMessageText(InvalidDuration, saved));
        return false;
    }
    // Writes the limited value first so that the length of the real text can be tested. The limits
    // are then checked against n, the number as entered.
    SetValue(n);
    if (FitsMaxLength(m_text)) {
        if (ClampValue(n, true) != n) {
            SetText(saved);
            ShowDurationRangeError(n, QString());
            return false;
        }
        return true;
    }
    // Saved for the message, because the typed text is put back afterwards.
    const QString converted = m_text;
    ShowDurationRangeError(n, converted);
    SetText(saved);
    return false;
}

void DurationTextEngine::Step(int direction)
{
    // The position is taken from the text as typed: the check rewrites 1.2:30 as 26:30.
    const int caret = Caret();
    const TextAnalysis a = AnalyseText(m_text, caret);
    if (!ValidateText())
        return;
    int v = 0;
    if (!ParseText(m_text, v))
        v = m_minInt;
    const bool negative = m_text.startsWith(QLatin1Char('-'));
    // Stepping works on the size without the sign, so up makes -1:30 into -2:30. Stepping down
    // past zero makes the size negative and thereby flips the sign.
    qint64 magnitude = negative ? -qint64(v) : v;
    const int position = std::min(a.CaretPosition, 5);
    // Only hours and minutes step: an hour adds m_hoursFactor units, a minute adds one, both times
    // the increment. With the caret in the days the value stays as it is.
    if (position == 1)
        magnitude += qint64(direction) * m_hoursFactor * Increment();
    else if (position == 2)
        magnitude += qint64(direction) * Increment();
    qint64 next = negative ? -magnitude : magnitude;
    // Limited to the int range before the cast; SetValueChecked then applies the limits of the
    // field and beeps if they change the value.
    next =
        std::clamp<qint64>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SetValueChecked(int(next));
    int at = std::min(caret, int(m_text.size()));
    if (at > 0 && at < m_text.size() && m_separatorChars.contains(m_text.at(at - 1)))
        ++at;
    SetCaret(at);
}
