/*
 * Feeds the calculator engine one character at a time and compares its display, error state, beep
 * count and result. Most cases use a comma as the decimal character, given to the constructor. The
 * last test also catches the message shown for a value that is too large.
 */
#include "calculatorengine.h"

#include "EditScript.h"

#include <gtest/gtest.h>

TEST(CalculatorEngine, KeySequences)
{
    // A second "=" repeats the last operation: 2+3 gives 5, then 8. The percent key takes its
    // share of the left operand, so 200+10% adds 20. With a length of 5, "0,333" shows that the
    // comma and the leading zero count too. After "x", the E key multiplies by 1.95583, turning
    // 100 into 195,583.
    const struct
    {
        const char *keys;
        int maxLength;
        const char *display;
    } cases[] = {
        {"2+3=", 19, "5"},      {"2+3==", 19, "8"},   {"10-3=", 19, "7"},       {"10-3==", 19, "4"},
        {"200+10%", 19, "220"}, {"1/3=", 5, "0,333"}, {"6x7=", 19, "42"},       {"6X7=", 19, "42"},
        {"6*7\r", 19, "42"},    {"5m", 19, "-5"},     {"12\b", 19, "1"},        {"7\b", 19, "0"},
        {",5", 19, "0,5"},      {"1+2+3=", 19, "6"},  {"100xE", 19, "195,583"}, {"E", 19, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        CalculatorEngine calc(QLatin1Char(','));
        calc.SetMaxLength(c.maxLength);
        for (const char k : std::string(c.keys))
            calc.Key(QLatin1Char(k));
        EXPECT_EQ(calc.Display(), QString::fromUtf8(c.display));
        EXPECT_FALSE(calc.InError());
    }
}

TEST(CalculatorEngine, CurrencyKeyDividesByTheFactor)
{
    CalculatorEngine calc(QLatin1Char(','));
    for (const char k : std::string("100E"))
        calc.Key(QLatin1Char(k));
    EXPECT_TRUE(calc.Display().startsWith(QStringLiteral("51,129"))) << qPrintable(calc.Display());
    // The display is compared by its first digits and the result within a tolerance, as the
    // quotient 51.129... does not end and neither form holds it exactly.
    EXPECT_NEAR(calc.GetResult(), 100 / 1.95583, 1e-9);
}

TEST(CalculatorEngine, DivisionByZeroLeavesOnlyClear)
{
    CalculatorEngine calc(QLatin1Char(','));
    for (const char k : std::string("5/0="))
        calc.Key(QLatin1Char(k));
    EXPECT_TRUE(calc.InError());
    EXPECT_EQ(calc.Display(), QStringLiteral("Fehler"));
    EXPECT_EQ(calc.AcceptResult(), 2);
    // The count so far is the baseline, so the check covers just the four keys that follow. Each
    // of them, "=" included, must beep and leave the error text standing.
    const int beeps = calc.Beeps();
    for (const char k : std::string("12+="))
        calc.Key(QLatin1Char(k));
    EXPECT_EQ(calc.Beeps(), beeps + 4);
    EXPECT_EQ(calc.Display(), QStringLiteral("Fehler"));
    calc.Key(QLatin1Char('c'));
    EXPECT_FALSE(calc.InError());
    EXPECT_EQ(calc.Display(), QStringLiteral("0"));
    EXPECT_EQ(calc.AcceptResult(), 1);
}

TEST(CalculatorEngine, RefusedKeysBeep)
{
    // A refused key adds one beep and leaves the display alone: the second comma, the sixth digit
    // at a length of 5, and a letter without a function.
    const struct
    {
        const char *keys;
        int maxLength;
        const char *display;
        int beeps;
    } cases[] = {
        {"1,2,", 19, "1,2", 1},
        {"123456", 5, "12345", 1},
        {"q", 19, "0", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        CalculatorEngine calc(QLatin1Char(','));
        calc.SetMaxLength(c.maxLength);
        for (const char k : std::string(c.keys))
            calc.Key(QLatin1Char(k));
        EXPECT_EQ(calc.Display(), QString::fromUtf8(c.display));
        EXPECT_EQ(calc.Beeps(), c.beeps);
    }
}

TEST(CalculatorEngine, MaxLengthStaysWithinOneToNineteen)
{
    CalculatorEngine calc;
    calc.SetMaxLength(25);
    EXPECT_EQ(calc.MaxLength(), 19);
    calc.SetMaxLength(0);
    EXPECT_EQ(calc.MaxLength(), 1);
}

TEST(CalculatorEngine, ValuesTooLargeForTheDisplay)
{
    CalculatorEngine calc(QLatin1Char(','));
    calc.SetMaxLength(3);
    calc.SetDisplayValue(123456);
    EXPECT_TRUE(calc.InError());

    // The capture must exist before the value is set, since the message appears during that call.
    // The value is dropped as well, leaving a result of 0.
    MessageCapture messages;
    CalculatorEngine big(QLatin1Char(','));
    big.SetDisplayValue(1e300);
    EXPECT_EQ(big.GetResult(), 0);
    EXPECT_EQ(
        messages.Joined(),
        QString::fromUtf8("(C1050/013) Der Wert im Display des Taschenrechners ist zu groß."));
}
