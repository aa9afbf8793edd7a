/*
 * Drives the plain text, integer, hexadecimal and decimal edit engines with scripted keys, pasted
 * or assigned texts, spin steps and calculator results. The checks cover the resulting text and,
 * where it matters, value, caret, beeps and captured messages. Typing and leaving are separate
 * stages: keys are filtered as they arrive, while limits and final formatting are applied by
 * Leave. Table rows use a new engine each, so state from one row cannot affect another.
 */
#include "C1050C_numberengine.h"

#include "EditScript.h"

#include <gtest/gtest.h>

namespace {

// The unnamed namespace keeps this helper local, so another test source can define the same name
// without a clash at link time.
QString U(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// A text assigned by code may exceed MaxLength and is not cut. From then on keys are refused, even
// backspace: x, y, z and {BS} make the 4 beeps.
TEST(EditTextEngine, TextSetLongerThanMaxLengthTakesNoKey)
{
    EditTextEngine e;
    e.SetMaxLength(5);
    e.SetText(QStringLiteral("abcdefg"));
    Play(e, QStringLiteral("xyz{BS}"));
    EXPECT_EQ(e.Text(), QStringLiteral("abcdefg"));
    EXPECT_EQ(e.Beeps(), 4);
    // With text selected the key goes through.
    Play(e, QStringLiteral("{ALL}x"));
    EXPECT_EQ(e.Text(), QStringLiteral("x"));

    // At exactly MaxLength the edit stops taking characters, without a beep.
    EditTextEngine full;
    full.SetMaxLength(5);
    Play(full, QStringLiteral("abcdefg"));
    EXPECT_EQ(full.Text(), QStringLiteral("abcde"));
    EXPECT_EQ(full.Beeps(), 0);
}

// Escape does not use up the remembered text: the second {ESC} restores "alt" again without a new
// {ENTER} in between.
TEST(EditTextEngine, EscapeRestoresTheTextOfFocusEntryEveryTime)
{
    EditTextEngine e;
    e.SetText(QStringLiteral("alt"));
    Play(e, QStringLiteral("{ENTER}{END}neu{ESC}"));
    EXPECT_EQ(e.Text(), QStringLiteral("alt"));
    Play(e, QStringLiteral("{END}x{ESC}"));
    EXPECT_EQ(e.Text(), QStringLiteral("alt"));
}

// Line breaks are dropped without a space in their place, both when pasting and when assigning, so
// "eins" and "zwei" run together.
TEST(EditTextEngine, LineBreaksLeaveASingleLine)
{
    EditTextEngine e;
    e.Paste(QStringLiteral("eins\r\nzwei\r\n"));
    EXPECT_EQ(e.Text(), QStringLiteral("einszwei"));
    e.SetText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(e.Text(), QStringLiteral("ab"));
}

// Sign keys act on the whole number wherever the caret stands: minus toggles the sign, plus
// removes it. With everything selected they replace the text instead, leaving "-" or nothing.
TEST(IntegerTextEngine, SignKeys)
{
    // In the last row the digit typed in front of the minus is dropped, and that happens without a
    // beep.
    const struct
    {
        const char *start;
        const char *script;
        const char *text;
    } cases[] = {
        {"12", "{HOME}-", "-12"}, {"12", "{END}-", "-12"}, {"12", "{HOME}{RIGHT}-", "-12"},
        {"-12", "{END}-", "12"},  {"-12", "{END}+", "12"}, {"12", "{END}+", "12"},
        {"12", "{ALL}-", "-"},    {"12", "{ALL}+", ""},    {"", "-", "-"},
        {"-5", "{HOME}7", "-5"},
    };
    for (const auto &c : cases) {
        // The trace needs both start text and script, as several rows share the same start.
        SCOPED_TRACE(std::string(c.start) + " " + c.script);
        IntegerTextEngine e;
        e.SetText(U(c.start));
        Play(e, U(c.script));
        EXPECT_EQ(e.Text(), U(c.text));
        EXPECT_EQ(e.Beeps(), 0);
    }
}

TEST(IntegerTextEngine, RefusesSeparatorsAndLetters)
{
    IntegerTextEngine e;
    // {ALL} makes the first digit replace the initial text. The comma, the dot and the letter
    // account for the 3 beeps.
    Play(e, QStringLiteral("{ALL}1,2.3a"));
    EXPECT_EQ(e.Text(), QStringLiteral("123"));
    EXPECT_EQ(e.Beeps(), 3);
}

// 95 fits the maximum length of 2, so typing lets it through and the range is enforced on leaving.
// The refused text stays visible, while Value() is already capped to 90.
TEST(IntegerTextEngine, LeavingOutsideTheLimitsKeepsTheFocus)
{
    MessageCapture messages;
    IntegerTextEngine e;
    e.SetMinValue(0);
    e.SetMaxValue(90);
    e.SetMaxLength(2);
    Play(e, QStringLiteral("{ENTER}95"));
    EXPECT_FALSE(e.Leave());
    EXPECT_EQ(messages.Joined(),
              U("(C1050/010) Wert nicht im zulässigen Bereich ( 0 - 90, max. Länge: 2 )"));
    EXPECT_EQ(e.Text(), QStringLiteral("95"));
    EXPECT_EQ(e.Value(), 90);
}

// Leading zeros are removed, and an empty text or a lone minus becomes 0. The accepted range is
// symmetric, so -2147483648 is refused although a 32-bit int could hold it. With no limits set,
// the parentheses in the message stay empty.
TEST(IntegerTextEngine, LeavingNormalisesOrRefuses)
{
    const struct
    {
        const char *text;
        bool accepted;
        const char *after;
        const char *message;
    } cases[] = {
        {"007", true, "7", ""},
        {"", true, "0", ""},
        {"-", true, "0", ""},
        {"2147483647", true, "2147483647", ""},
        {"2147483648", false, "2147483648", "(C1050/010) Wert nicht im zulässigen Bereich (  )"},
        {"-2147483648", false, "-2147483648", "(C1050/010) Wert nicht im zulässigen Bereich (  )"},
        {"1-2", false, "1-2", "(C1050/003) Ungültiger Wert"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        MessageCapture messages;
        IntegerTextEngine e;
        e.SetText(U(c.text));
        EXPECT_EQ(e.Leave(), c.accepted);
        EXPECT_EQ(e.Text(), U(c.after));
        EXPECT_EQ(messages.Joined(), U(c.message));
    }
    // A number too large for the integer range reads as 0, not as the nearest limit.
    IntegerTextEngine big;
    big.SetText(QStringLiteral("2147483648"));
    EXPECT_EQ(big.Value(), 0);
}

// The first {UP} reaches 10 and the other two change nothing. Surplus steps are not remembered, so
// a single {DOWN} gives 9.
TEST(IntegerTextEngine, SpinStopsAtTheLimits)
{
    IntegerTextEngine e;
    e.SetShowSpinButton(true);
    e.SetMinValue(0);
    e.SetMaxValue(10);
    e.SetValue(9);
    Play(e, QStringLiteral("{UP}{UP}{UP}"));
    EXPECT_EQ(e.Text(), QStringLiteral("10"));
    Play(e, QStringLiteral("{DOWN}"));
    EXPECT_EQ(e.Text(), QStringLiteral("9"));

    IntegerTextEngine free;
    free.SetShowSpinButton(true);
    free.SetValue(-1);
    Play(free, QStringLiteral("{DOWN}"));
    EXPECT_EQ(free.Text(), QStringLiteral("-2"));
}

// Halves go to the even neighbour: 3.5 becomes 4 but 2.5 becomes 2.
TEST(IntegerTextEngine, CalculatorResultsRoundHalvesToEven)
{
    const struct
    {
        double result;
        const char *text;
    } cases[] = {{3.5, "4"}, {2.5, "2"}, {-1.5, "-2"}, {7.0, "7"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        IntegerTextEngine e;
        e.ApplyCalculatorResult(c.result);
        EXPECT_EQ(e.Text(), U(c.text));
    }
    MessageCapture messages;
    IntegerTextEngine limited;
    limited.SetMinValue(0);
    limited.SetMaxValue(255);
    limited.SetMaxLength(3);
    // 300 fits an integer but breaks the edit's limits, so the message names those. 3e9 does not
    // fit an integer at all, and the message names the integer range instead. Both results are
    // discarded and the text remains 0.
    limited.ApplyCalculatorResult(300);
    limited.ApplyCalculatorResult(3e9);
    EXPECT_EQ(messages.Messages(),
              QStringList({U("(C1050/010) Wert nicht im zulässigen Bereich ( 0 - 255, max. Länge: "
                             "3 )"),
                           U("(C1050/010) Wert nicht im zulässigen Bereich ( -2147483647 - "
                             "2147483647 )")}));
    EXPECT_EQ(limited.Text(), QStringLiteral("0"));
}

// Negative numbers are written as sign, prefix and magnitude, so -1 is -$1 and not a two's
// complement pattern. A text without the prefix is accepted and gets it on leaving.
TEST(HexTextEngine, WritesAndChecksHexadecimalTexts)
{
    HexTextEngine e;
    e.SetHexDisplayPrefix(QStringLiteral("$"));
    e.SetValue(255);
    EXPECT_EQ(e.Text(), QStringLiteral("$FF"));
    e.SetValue(-1);
    EXPECT_EQ(e.Text(), QStringLiteral("-$1"));
    e.SetText(QStringLiteral("FF"));
    EXPECT_TRUE(e.Leave());
    EXPECT_EQ(e.Text(), QStringLiteral("$FF"));
    EXPECT_EQ(e.Value(), 255);

    // Nothing is typed into the sign and prefix.
    e.SetCaret(0);
    Play(e, QStringLiteral("A"));
    EXPECT_EQ(e.Text(), QStringLiteral("$FF"));
    EXPECT_EQ(e.Beeps(), 1);

    MessageCapture messages;
    HexTextEngine normal;
    // With this setting lower-case digits are not converted, and "ff" is refused as invalid.
    normal.SetCharCase(ecNormal);
    normal.SetText(QStringLiteral("ff"));
    EXPECT_FALSE(normal.Leave());
    EXPECT_EQ(messages.Joined(), U("(C1050/003) Ungültiger Wert"));

    messages.Clear();
    HexTextEngine limited;
    limited.SetMinValue(0);
    limited.SetMaxValue(255);
    limited.SetMaxLength(2);
    // The text is read as hexadecimal, so "100" is 256 and exceeds 255. The upper limit appears in
    // the message as FF, without a prefix.
    limited.SetText(QStringLiteral("100"));
    EXPECT_FALSE(limited.Leave());
    EXPECT_EQ(messages.Joined(),
              U("(C1050/010) Wert nicht im zulässigen Bereich ( 0 - FF, max. Länge: 2 )"));
}

// The configured separator is the one accepted; the other character beeps. A second separator is
// not inserted: on "1.25" the key moves the caret behind the existing one, to position 2. In an
// empty or fully selected edit a zero is put in front, giving "0,".
TEST(FloatTextEngine, DecimalSeparatorKeys)
{
    const struct
    {
        TDezimalTrenner trenner;
        const char *start;
        const char *script;
        const char *text;
        int caret;
        int beeps;
    } cases[] = {
        {dtPunkt, "12", "{END},", "12", 2, 1},      {dtPunkt, "12", "{END}.", "12.", 3, 0},
        {dtPunkt, "1.25", "{HOME}.", "1.25", 2, 0}, {dtKomma, "", ",", "0,", 2, 0},
        {dtKomma, "7", "{ALL},", "0,", 2, 0},       {dtKomma, "7", "{END}.", "7", 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.script);
        FloatTextEngine e;
        // The separator is set before the text because changing it later would rewrite a text
        // already there.
        e.SetDezimalTrenner(c.trenner);
        e.SetText(U(c.start));
        Play(e, U(c.script));
        EXPECT_EQ(e.Text(), U(c.text));
        EXPECT_EQ(e.Caret(), c.caret);
        EXPECT_EQ(e.Beeps(), c.beeps);
    }
}

// Steps are 1, but a step that would cross zero flips the sign instead: -0.3 goes to 0.3, not to
// 0.7.
TEST(FloatTextEngine, SpinAcrossZeroMirrors)
{
    const struct
    {
        const char *start;
        const char *key;
        const char *text;
    } cases[] = {
        {"-0.3", "{UP}", "0.3"},
        {"2.5", "{UP}", "3.5"},
        {"0.3", "{DOWN}", "-0.3"},
        {"-2", "{DOWN}", "-3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        FloatTextEngine e;
        e.SetDezimalTrenner(dtPunkt);
        e.SetShowSpinButton(true);
        e.SetText(U(c.start));
        Play(e, U(c.key));
        EXPECT_EQ(e.Text(), U(c.text));
    }
}

TEST(FloatTextEngine, SeparatorChangeRewritesTheText)
{
    FloatTextEngine e(QLatin1Char(','));
    e.SetDezimalTrenner(dtKomma);
    e.SetText(QStringLiteral("12,5"));
    // The existing text is converted along with the setting, so the value 12.5 survives the
    // change.
    e.SetDezimalTrenner(dtPunkt);
    EXPECT_EQ(e.Text(), QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(e.Value(), 12.5);
    // The other character is no separator for this edit.
    e.SetText(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(e.Value(), 0);
}

TEST(FloatTextEngine, LimitsAreWrittenWithTheSystemSeparator)
{
    MessageCapture messages;
    // No separator is chosen here, so the character given to the constructor appears in the
    // limits.
    FloatTextEngine e(QLatin1Char(','));
    e.SetMinValue(0.5);
    e.SetMaxValue(2.5);
    e.SetText(QStringLiteral("3"));
    EXPECT_FALSE(e.Leave());
    EXPECT_EQ(messages.Joined(), U("(C1050/010) Wert nicht im zulässigen Bereich ( 0,5 - 2,5 )"));
}

TEST(FixedFloatTextEngine, KeepsItsDecimals)
{
    FixedFloatTextEngine e(QLatin1Char(','));
    EXPECT_EQ(e.Text(), QStringLiteral("0,00"));
    // A third decimal is refused with a beep. A separator typed into "12345" after the 1 turns the
    // rest into decimals and drops what exceeds two places, leaving "1,23".
    const struct
    {
        const char *start;
        const char *script;
        const char *text;
        int beeps;
    } cases[] = {
        {"1,23", "{END}4", "1,23", 1},
        {"12345", "{HOME}{RIGHT},", "1,23", 0},
        {"1,2", "{END}5", "1,25", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        FixedFloatTextEngine f(QLatin1Char(','));
        f.SetText(U(c.start));
        Play(f, U(c.script));
        EXPECT_EQ(f.Text(), U(c.text));
        EXPECT_EQ(f.Beeps(), c.beeps);
    }
    FixedFloatTextEngine pasted(QLatin1Char(','));
    pasted.SelectAll();
    pasted.Paste(QStringLiteral("1,23456"));
    EXPECT_EQ(pasted.Text(), QStringLiteral("1,23"));

    FixedFloatTextEngine whole(QLatin1Char(','));
    // Without decimals the shown text is rounded, not cut: 3.75 becomes 4.
    whole.SetDisplayDecimalPlaces(false);
    whole.SetValue(3.75);
    EXPECT_EQ(whole.Text(), QStringLiteral("4"));

    FixedFloatTextEngine calc(QLatin1Char(','));
    // 0.125 is exact in binary, so this is a true half, and it goes to the even digit: 0,12
    // instead of 0,13.
    calc.ApplyCalculatorResult(0.125);
    EXPECT_EQ(calc.Text(), QStringLiteral("0,12"));

    FixedFloatTextEngine leave(QLatin1Char(','));
    // Missing decimals are filled with zeros on leaving.
    leave.SetText(QStringLiteral("2,5"));
    EXPECT_TRUE(leave.Leave());
    EXPECT_EQ(leave.Text(), QStringLiteral("2,50"));
}
