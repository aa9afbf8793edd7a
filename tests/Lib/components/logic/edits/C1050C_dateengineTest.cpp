/*
 * Drives the date and duration text engines with scripted keys, assigned texts and Leave, then
 * compares text, value, beep count and captured messages. Table tests build a fresh engine for
 * each row, so no text, caret or beep count carries over from the row before. Date engines come
 * from Make, which puts a fixed clock in place so that checks against today can be repeated. Where
 * a message is expected, a MessageCapture exists before Leave runs and is cleared before it is
 * used for a second expectation.
 */
#include "C1050C_dateengine.h"

#include "EditScript.h"
#include "tu_hlib.h"

#include <gtest/gtest.h>

namespace {

// Expected messages contain umlauts, so the literals must be decoded as UTF-8 before they are
// compared.
QString U(const char *text)
{
    return QString::fromUtf8(text);
}

// The time defaults to midnight, so D(2026, 12, 16) can be compared directly with a value that has
// no time part.
TDateTime D(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return EncodeDateTime(year, month, day, hour, minute, second);
}

/** A fixed clock: 16.12.2026 10:30. */
TDateTime FixedNow()
{
    return D(2026, 12, 16, 10, 30);
}

// The lambda holds its own copy of the settings and so stays valid after Make returns. NowSource
// is assigned after construction, so the constructor has already run when the clock becomes fixed.
std::unique_ptr<DateTextEngine> Make(DateEditKind kind, EditFormatSettings settings = {})
{
    auto e = std::make_unique<DateTextEngine>(kind, [settings] { return settings; });
    e->NowSource = FixedNow;
    return e;
}

} // namespace

// Typing checks positions, not calendar validity: a 7 typed at the first separator overwrites the
// month's first digit and gives 16.72.2026 without a beep. A digit deleted inside the text leaves
// "_" in its place, so the digits behind it keep their positions.
TEST(DateTextEngine, TypingFollowsTheMask)
{
    // The mask supplies separators itself, so the two dots typed in "16.12.26" are refused with a
    // beep each, while the text still comes out right. A dot after a single digit pads it, "5."
    // becoming "05.". With the caret on an existing separator a dot is accepted silently, but "/"
    // beeps because it is not this layout's separator.
    const struct
    {
        const char *script;
        const char *text;
        int beeps;
    } cases[] = {
        {"16122026", "16.12.2026", 0},
        {"161220261", "16.12.2026", 1},
        {"5.", "05.", 0},
        {".", "", 1},
        {"5/", "5", 1},
        {"161226", "16.12.26", 0},
        {"16.12.26", "16.12.26", 2},
        {"1a", "1", 1},
        {"1612{BS}", "16.1", 0},
        {"16{BS}", "1", 0},
        {"16122026{HOME}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{BS}", "16._2.2026", 0},
        {"16122026{HOME}{RIGHT}{RIGHT}7", "16.72.2026", 0},
        {"16122026{HOME}{RIGHT}{RIGHT}.", "16.12.2026", 0},
        {"16122026{HOME}{RIGHT}{RIGHT}/", "16.12.2026", 1},
        {"16122026{HOME}{DEL}", "_6.12.2026", 0},
        {"16122026{HOME}{RIGHT}{RIGHT}{DEL}", "16._2.2026", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        auto e = Make(DateEditKind::Date);
        // A new Date edit already shows a date, so it is emptied first to let the script start
        // from nothing.
        e->SetText(QString());
        Play(*e, U(c.script));
        EXPECT_EQ(e->Text(), U(c.text));
        EXPECT_EQ(e->Beeps(), c.beeps);
    }
    // A gap left by deleting is skipped when the value is read: "_2" counts as month 2.
    auto e = Make(DateEditKind::Date);
    e->SetText(QStringLiteral("16._2.2026"));
    EXPECT_EQ(e->Value(), D(2026, 2, 16));
}

// Leave either rewrites the text in full form or refuses and keeps the text as it was, so the user
// can correct it. An empty text is accepted and stays empty.
TEST(DateTextEngine, LeavingCompletesOrRefuses)
{
    // Two-digit years get a century: 26 becomes 2026 but 81 becomes 1981. A missing year, as in
    // "16.12.", is completed to 2000. Day 31 in February and month 13 are refused with the same
    // message number.
    const struct
    {
        const char *text;
        bool accepted;
        const char *after;
        const char *message;
    } cases[] = {
        {"16.12.26", true, "16.12.2026", ""},
        {"16.12.81", true, "16.12.1981", ""},
        {"16.12.", true, "16.12.2000", ""},
        {"", true, "", ""},
        {"31.02.2026", false, "31.02.2026",
         "(C1050/006) '31.02.2026' ist keine gültige Datumsangabe."},
        {"16.13.2026", false, "16.13.2026",
         "(C1050/006) '16.13.2026' ist keine gültige Datumsangabe."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // One capture per row keeps an earlier refusal out of the next row's comparison.
        MessageCapture messages;
        auto e = Make(DateEditKind::Date);
        e->SetText(U(c.text));
        EXPECT_EQ(e->Leave(), c.accepted);
        EXPECT_EQ(e->Text(), U(c.after));
        EXPECT_EQ(messages.Joined(), U(c.message));
    }
}

// The limit works by day: with the clock at 16.12.2026 10:30, the 16th is accepted and the 17th
// refused.
TEST(DateTextEngine, NoFutureValue)
{
    MessageCapture messages;
    auto e = Make(DateEditKind::Date);
    e->SetNoFutureValue(true);
    e->SetText(QStringLiteral("17.12.2026"));
    EXPECT_FALSE(e->Leave());
    EXPECT_EQ(messages.Joined(), U("(C1050/005) '17.12.2026' liegt in der Zukunft."));
    // After the refusal Value() yields today instead of the typed 17.12.2026, so a reader of the
    // value gets no future date.
    EXPECT_EQ(e->Value(), D(2026, 12, 16));
    messages.Clear();
    // 31.12.3999 is exempt from the future check, although it lies far beyond the clock.
    e->SetText(QStringLiteral("31.12.3999"));
    EXPECT_TRUE(e->Leave());
    e->SetText(QStringLiteral("16.12.2026"));
    EXPECT_TRUE(e->Leave());
    EXPECT_EQ(messages.Joined(), QString());
}

// The refused date is one day past the maximum. The message quotes the typed text and writes both
// limits in the edit's own date layout.
TEST(DateTextEngine, RangeMessageNamesTheLimits)
{
    MessageCapture messages;
    auto e = Make(DateEditKind::Date);
    e->SetMinValue(D(2026, 1, 1));
    e->SetMaxValue(D(2026, 12, 31));
    e->SetText(QStringLiteral("01.01.2027"));
    EXPECT_FALSE(e->Leave());
    EXPECT_EQ(messages.Joined(),
              U("(C1050/002) Der Wert '01.01.2027' befindet sich nicht im zulässigen "
                "Bereich.\r\n\r\n( 01.01.2026 - 31.12.2026 )"));
}

TEST(DateTextEngine, ValuesAndTexts)
{
    auto date = Make(DateEditKind::Date);
    EXPECT_EQ(date->Text(), date->FormatValue(false, DateOnly(Now()))); // today
    // This date counts as "no date" and is shown as an empty text.
    date->SetValue(D(1899, 12, 31));
    EXPECT_EQ(date->Text(), QString());
    // Snapping applies to values set by code: the 10th becomes the 31st, the last day of December.
    date->SetFirstLastDay(flLastDay);
    date->SetValue(D(2026, 12, 10));
    EXPECT_EQ(date->Text(), QStringLiteral("31.12.2026"));
    date->SetText(QStringLiteral("10.12.2026"));
    EXPECT_TRUE(date->Leave());
    EXPECT_EQ(date->Text(), QStringLiteral("10.12.2026")); // typed dates are not snapped

    auto last = Make(DateEditKind::Date);
    // The text holds just a date, and the option adds 23:59:59 to the value read from it. The
    // comparison is made on doubles because the time is a fraction of a day.
    last->SetLetzteSekunde(true);
    last->SetText(QStringLiteral("16.12.2026"));
    EXPECT_DOUBLE_EQ(last->Value(), D(2026, 12, 16, 23, 59, 59));

    auto time = Make(DateEditKind::Time);
    EXPECT_EQ(time->Text(), QStringLiteral("00:00"));
    time->SetValue(D(2026, 12, 16, 7, 45, 30));
    EXPECT_EQ(time->Text(), QStringLiteral("07:45"));
    // Switching seconds on rebuilds the text from what was shown, "07:45", so the 30 seconds set
    // earlier are gone and appear as 00. The value has to be set again to bring them back.
    time->SetInputSec(true);
    EXPECT_EQ(time->Text(), QStringLiteral("07:45:00"));
    time->SetValue(D(2026, 12, 16, 7, 45, 30));
    EXPECT_EQ(time->Text(), QStringLiteral("07:45:30"));

    auto dateTime = Make(DateEditKind::DateTime);
    EXPECT_EQ(dateTime->Text(), QString());
    // Item 2 enters the far-future date with the time 23:59, and item 0 empties the edit.
    dateTime->ApplyMenuItem(2);
    EXPECT_EQ(dateTime->Text(), QStringLiteral("31.12.3999 23:59"));
    dateTime->ApplyMenuItem(0);
    EXPECT_EQ(dateTime->Text(), QString());

    auto month = Make(DateEditKind::MonthYear);
    EXPECT_EQ(month->Text(), QStringLiteral("12.2026"));
    // A month text has no day, so the option decides which one the value gets: 02.2026 reads as 28
    // February.
    month->SetLastDay(true);
    month->SetText(QStringLiteral("02.2026"));
    EXPECT_EQ(month->Value(), D(2026, 2, 28));
}

// The first setting selects the order of the date parts and the second the separator: "2" with "3"
// gives 2026-12-31, "3" with "2" gives 12/31/2026. Unknown codes such as "x" and "9" fall back to
// 31.12.2026.
TEST(DateTextEngine, LayoutFromTheSettings)
{
    const struct
    {
        EditFormatSettings settings;
        DateEditKind kind;
        const char *text;
    } cases[] = {
        {{QStringLiteral("2"), QStringLiteral("3"), {}, {}, {}}, DateEditKind::Date, "2026-12-31"},
        {{QStringLiteral("3"), QStringLiteral("2"), {}, {}, {}}, DateEditKind::Date, "12/31/2026"},
        {{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), {}},
         DateEditKind::DateTime,
         "31.12.2026 08:05"},
        {{QStringLiteral("2"), QStringLiteral("3"), {}, {}, {}},
         DateEditKind::MonthYear,
         "2026-12"},
        {{QStringLiteral("x"), QStringLiteral("9"), {}, {}, {}}, DateEditKind::Date, "31.12.2026"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        auto e = Make(c.kind, c.settings);
        e->SetValue(D(2026, 12, 31, 8, 5));
        EXPECT_EQ(e->Text(), U(c.text));
        // The way back is compared as text, not as value, because the Date layout drops 08:05 and
        // the MonthYear layout drops the day too. ASSERT stops here on failure, since formatting
        // an unparsed value would tell nothing.
        TDateTime back = 0;
        ASSERT_TRUE(e->TextToValue(e->Text(), back));
        EXPECT_EQ(e->FormatValue(false, back), U(c.text));
    }
    // Set by code only with the settings switched off.
    auto e = Make(DateEditKind::Date);
    e->SetValue(D(2026, 12, 31));
    e->SetDatumFormat(df_JJJJMMTT);
    EXPECT_EQ(e->Text(), QStringLiteral("31.12.2026"));
    // The layout set before this call had no effect on the text, so it is set again once the
    // settings no longer govern the edit.
    e->SetUseVelmoraFormat(false);
    e->SetDatumFormat(df_JJJJMMTT);
    e->SetTrennerDatum(QLatin1Char('-'));
    e->SetTrennerDatum(QLatin1Char('5')); // no digit as separator
    EXPECT_EQ(e->Text(), QStringLiteral("2026-12-31"));
}

// The caret selects the part to step. Date parts carry over, so 31.12.2026 plus a day is
// 01.01.2027, whereas time parts wrap on their own: 10:59 plus a minute is 10:00 with the hour
// unchanged.
TEST(DateTextEngine, SpinSteps)
{
    // A month or year step that lands on a missing day is cut to the month's last day and beeps
    // once: 31.01.2026 becomes 28.02.2026, and 29.02.2024 becomes 28.02.2025.
    const struct
    {
        DateEditKind kind;
        const char *start;
        int caret;
        const char *key;
        const char *text;
        int beeps;
    } cases[] = {
        {DateEditKind::Date, "31.01.2026", 4, "{UP}", "28.02.2026", 1},
        {DateEditKind::Date, "15.12.2026", 4, "{UP}", "15.01.2027", 0},
        {DateEditKind::Date, "31.12.2026", 1, "{UP}", "01.01.2027", 0},
        {DateEditKind::Date, "29.02.2024", 8, "{UP}", "28.02.2025", 1},
        {DateEditKind::Date, "15.01.2026", 4, "{DOWN}", "15.12.2025", 0},
        {DateEditKind::Time, "10:59", 4, "{UP}", "10:00", 0},
        {DateEditKind::Time, "23:10", 1, "{UP}", "00:10", 0},
        {DateEditKind::Time, "00:10", 1, "{DOWN}", "23:10", 0},
        {DateEditKind::MonthYear, "12.2026", 1, "{UP}", "01.2027", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        auto e = Make(c.kind);
        e->SetShowSpinButton(true);
        e->SetText(U(c.start));
        e->SetCaret(c.caret);
        Play(*e, U(c.key));
        EXPECT_EQ(e->Text(), U(c.text));
        EXPECT_EQ(e->Beeps(), c.beeps);
    }
}

// The calendar opens on the edit's date, but on today when the edit is empty or holds 31.12.3999.
// Today arrives without the clock's 10:30. Handing back 0 empties the edit.
TEST(DateTextEngine, CalendarHandOver)
{
    auto e = Make(DateEditKind::Date);
    e->SetText(QString());
    EXPECT_EQ(e->CalendarStartDate(), D(2026, 12, 16));
    e->SetText(QStringLiteral("01.03.2026"));
    EXPECT_EQ(e->CalendarStartDate(), D(2026, 3, 1));
    e->SetText(QStringLiteral("31.12.3999"));
    EXPECT_EQ(e->CalendarStartDate(), D(2026, 12, 16));
    e->ApplyCalendarDate(D(2025, 5, 4));
    EXPECT_EQ(e->Text(), QStringLiteral("04.05.2025"));
    e->ApplyCalendarDate(0);
    EXPECT_EQ(e->Text(), QString());
}

// Normal durations count minutes, industrial ones hundredths of an hour: 125 is 2:05, while
// industrial 250 is 2,50. Below one hour the hour part is left out unless a leading zero is asked
// for. Formatting writes no days, so 2760 minutes appear as 46:00.
TEST(DurationText, FormatAndParse)
{
    const struct
    {
        qint64 value;
        bool industrial;
        bool leadingZero;
        const char *text;
    } formats[] = {
        {125, false, false, "2:05"},  {45, false, false, "45"},      {45, false, true, "0:45"},
        {-90, false, false, "-1:30"}, {2760, false, false, "46:00"}, {250, true, false, "2,50"},
        {5, true, false, "5"},        {5, true, true, "0,05"},
    };
    for (const auto &c : formats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDuration(c.value, c.industrial, c.leadingZero,
                                 c.industrial ? QLatin1Char(',') : QLatin1Char(':')),
                  U(c.text));
    }
    // A dot separates days from hours: "1.2:30" is 1440 + 120 + 30 = 1590 and "2.5" is 2880 + 300
    // = 3180. A bare "45" is minutes. "1:75" fails because minutes end at 59, but "1,75" is valid
    // in industrial notation.
    const struct
    {
        const char *text;
        bool industrial;
        bool ok;
        int value;
    } parses[] = {
        {"1.2:30", false, true, 1590}, {"2.5", false, true, 3180}, {"45", false, true, 45},
        {"-0:30", false, true, -30},   {"1:75", false, false, 0},  {"1,75", true, true, 175},
        {"", false, true, 0},          {"1,x", true, false, 0},
    };
    for (const auto &c : parses) {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(ParseDuration(U(c.text), c.industrial, QLatin1Char('.'),
                                c.industrial ? QLatin1Char(',') : QLatin1Char(':'), value),
                  c.ok);
        // The 0 in the failing rows is a filler and is not compared.
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(DurationTextEngine, NotationsLimitsAndSign)
{
    DurationTextEngine e;
    e.SetValue(90);
    EXPECT_EQ(e.Text(), QStringLiteral("1:30"));
    // Changing the notation converts the value itself, not just the text: 90 minutes become 90 *
    // 100 / 60 = 150 hundredths, and switching back restores 90.
    e.SetIndustrialTime(true);
    EXPECT_EQ(e.Value(), 150);
    EXPECT_EQ(e.Text(), QStringLiteral("1,50"));
    e.SetIndustrialTime(false);
    EXPECT_EQ(e.Value(), 90);

    // The minus key toggles the sign at the front even with the caret at the end.
    Play(e, QStringLiteral("{END}-"));
    EXPECT_EQ(e.Text(), QStringLiteral("-1:30"));
    Play(e, QStringLiteral("-"));
    EXPECT_EQ(e.Text(), QStringLiteral("1:30"));

    MessageCapture messages;
    DurationTextEngine limited;
    limited.SetMinValue(0);
    limited.SetMaxValue(600);
    // 12:00 is 720 minutes, above the limit of 600. The message gives value and limits as plain
    // minute counts, not as h:mm.
    limited.SetText(QStringLiteral("12:00"));
    EXPECT_FALSE(limited.Leave());
    EXPECT_EQ(limited.Text(), QStringLiteral("12:00"));
    EXPECT_EQ(messages.Joined(), U("(C1050/002) Der Wert '720' befindet sich nicht im zulässigen "
                                   "Bereich.\r\n\r\n( 0 - 600 )"));
    messages.Clear();
    // A text that cannot be parsed yields its own message and no range message.
    limited.SetText(QStringLiteral("1:75"));
    EXPECT_FALSE(limited.Leave());
    EXPECT_EQ(messages.Joined(), U("(C1050/001) '1:75' ist keine gültige Zeitdauerangabe."));

    DurationTextEngine lead;
    lead.SetFuehrendeNull(true);
    lead.SetText(QStringLiteral("45"));
    EXPECT_TRUE(lead.Leave());
    EXPECT_EQ(lead.Text(), QStringLiteral("0:45"));
}

// A third minute digit and a leading colon are refused with a beep.
TEST(DurationTextEngine, TypingAndSpin)
{
    const struct
    {
        const char *script;
        const char *text;
        int beeps;
    } cases[] = {
        {"1:30", "1:30", 0},
        {"1.2:30", "1.2:30", 0},
        {"1:305", "1:30", 1},
        {":", "", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        DurationTextEngine e;
        e.SetText(QString());
        Play(e, U(c.script));
        EXPECT_EQ(e.Text(), U(c.text));
        EXPECT_EQ(e.Beeps(), c.beeps);
    }
    // The caret picks the part here too. With the caret at 0, in the day part, the value stays
    // 1590 and is merely rewritten as 26:30; in the hour part it grows by 60. For a negative
    // duration {UP} moves away from zero, so -1:00 becomes -2:00.
    const struct
    {
        const char *start;
        int caret;
        int value;
        const char *text;
    } spins[] = {
        {"1.2:30", 0, 1590, "26:30"},
        {"1.2:30", 2, 1650, "27:30"},
        {"-1:00", 1, -120, "-2:00"},
        {"1:30", 3, 91, "1:31"},
    };
    for (const auto &c : spins) {
        SCOPED_TRACE(c.start);
        DurationTextEngine e;
        e.SetShowSpinButton(true);
        e.SetText(U(c.start));
        e.SetCaret(c.caret);
        Play(e, QStringLiteral("{UP}"));
        EXPECT_EQ(e.Value(), c.value);
        EXPECT_EQ(e.Text(), U(c.text));
    }
}
