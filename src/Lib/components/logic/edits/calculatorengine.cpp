/*
 * Runs a pocket calculator on a display text and two stored operands. Key maps a character to one
 * of the key methods: digits edit the text, Operator saves the shown number in m_first, and Equals
 * reads the second one into m_second and lets Compute show the result through SetDisplayValue.
 * m_newNumber makes the next digit start a fresh text, and m_repeat makes a further Equals reuse
 * the last operation. Once m_error is set, the other keys only beep until Clear.
 */
#include "calculatorengine.h"

#include "C1050C_textengine.h"
#include "tu_hcomplib_text.h"

#include <cmath>

namespace {

// The display must hold a value of the 64-bit integer range.
constexpr double LowestValue = -9223372036854775808.0;
constexpr double HighestValue = 9223372036854775807.0;

bool InRange(double value)
{
    return value >= LowestValue && value <= HighestValue;
}

} // namespace

CalculatorEngine::CalculatorEngine(QChar decimalChar) : m_decimalChar(decimalChar) {}

void CalculatorEngine::SetMaxLength(int value)
{
    m_maxLength = value >= 20 ? 19 : value < 1 ? 1 : value;
}

void CalculatorEngine::Beep()
{
    ++m_beeps;
    if (OnBeep)
        OnBeep();
}

bool CalculatorEngine::Blocked()
{
    if (m_error)
        Beep();
    return m_error;
}

void CalculatorEngine::EnterError()
{
    m_error = true;
    m_display = TranslateText(QStringLiteral("Fehler"));
    Beep();
}

void CalculatorEngine::SetDisplayValue(double value)
{
    if (!std::isfinite(value)) {
        EnterError();
        return;
    }
    // Fifteen significant digits are tried first, then the precision falls from m_maxLength - 1
    // until the text fits. If even the last try is too long, the value ends as an error and not as
    // a cut number.
    QString text = FormatGeneral(value, 15, m_decimalChar);
    for (int precision = m_maxLength - 1; text.size() > m_maxLength && precision >= 0; --precision)
        text = FormatGeneral(value, precision, m_decimalChar);
    if (text.size() > m_maxLength) {
        EnterError();
        return;
    }
    m_display = text;
}

double CalculatorEngine::DisplayValue()
{
    double value = 0;
    if (m_error || !ParseDecimal(m_display, m_decimalChar, value) || !InRange(value)) {
        if (!m_error)
            EnterError();
        return 0;
    }
    return value;
}

// Parses the display itself and not through DisplayValue, which would switch to the error state;
// this const method leaves the calculator unchanged.
double CalculatorEngine::GetResult() const
{
    double value = 0;
    if (!ParseDecimal(m_display, m_decimalChar, value)) {
        ShowUserMessage(QStringLiteral("(C1050/014) Der Wert im Display des Taschenrechners ist zu "
                                       "groß für den Datentyp (Double)."),
                        mtError, {mbOK});
        return 0;
    }
    if (!InRange(value)) {
        ShowUserMessage(
            QStringLiteral("(C1050/013) Der Wert im Display des Taschenrechners ist zu groß."),
            mtError, {mbOK});
        return 0;
    }
    return value;
}

bool CalculatorEngine::Append(const QString &text)
{
    if (m_display.size() + text.size() > m_maxLength) {
        Beep();
        return false;
    }
    m_display += text;
    return true;
}

void CalculatorEngine::Digit(int digit)
{
    if (Blocked())
        return;
    if (m_newNumber) {
        m_display.clear();
        m_newNumber = false;
    }
    if (m_display == QLatin1String("0"))
        m_display.clear();
    Append(QString::number(digit));
}

void CalculatorEngine::DecimalSeparator()
{
    if (Blocked())
        return;
    if (m_newNumber) {
        m_display.clear();
        m_newNumber = false;
    }
    if (m_display.contains(m_decimalChar)) {
        Beep();
        return;
    }
    if (m_display.isEmpty()) {
        m_display = QLatin1String("0");
        Append(QString(m_decimalChar));
        return;
    }
    Append(QString(m_decimalChar));
}

void CalculatorEngine::Back()
{
    if (Blocked())
        return;
    m_display.chop(1);
    if (m_display.isEmpty())
        m_display = QStringLiteral("0");
}

void CalculatorEngine::Clear()
{
    m_error = false;
    m_display = QStringLiteral("0");
    m_first = 0;
    m_second = 0;
    m_pending = QChar();
    m_previous = QChar();
    m_newNumber = false;
}

// a is the second operand and b the first, so 5 - 3 arrives as a = 3 and b = 5. An op that is none
// of the four, such as the null one when no operator is pending, just shows the display value
// again.
void CalculatorEngine::Compute(QChar op, double a, double b)
{
    double result = 0;
    if (op == QLatin1Char('+')) {
        result = a + b;
    } else if (op == QLatin1Char('-')) {
        result = b - a;
    } else if (op == QLatin1Char('x')) {
        result = a * b;
    } else if (op == QLatin1Char('/')) {
        if (a == 0) {
            EnterError();
            return;
        }
        result = b / a;
    } else {
        result = DisplayValue();
    }
    // Reading the display may have failed, here or in the caller, and the error text must not be
    // overwritten by a result.
    if (m_error)
        return;
    SetDisplayValue(result);
    m_repeat = true;
    m_newNumber = true;
    m_previous = m_pending;
    m_pending = QChar();
}

void CalculatorEngine::Operator(QChar op)
{
    if (Blocked())
        return;
    // 5 + 3 followed by "-" computes 8 first, which then becomes m_first. When no digit was typed
    // since the last operator, the new one simply replaces it.
    if (!m_pending.isNull() && !m_newNumber)
        Equals();
    if (m_error)
        return;
    m_first = DisplayValue();
    m_previous = m_pending;
    m_pending = op;
    m_newNumber = true;
    m_repeat = false;
}

void CalculatorEngine::Equals()
{
    if (Blocked())
        return;
    if (m_repeat) {
        // Repeats the last operation on the shown result.
        m_pending = m_previous;
        // After 5 - 3 = the display shows 2 and m_second is still 3, so another "=" gives 2 - 3 =
        // -1.
        const double shown = DisplayValue();
        Compute(m_pending, m_second, shown);
        return;
    }
    m_second = DisplayValue();
    Compute(m_pending, m_second, m_first);
}

void CalculatorEngine::ChangeSign()
{
    if (Blocked())
        return;
    const double value = DisplayValue();
    if (!m_error)
        SetDisplayValue(value * -1);
}

void CalculatorEngine::Percent()
{
    if (Blocked() || m_pending.isNull())
        return;
    // 200 + 10 % makes m_second 200 / 100 * 10 = 20 and shows 220.
    m_second = m_first / 100 * DisplayValue();
    Compute(m_pending, m_second, m_first);
}

void CalculatorEngine::Currency()
{
    if (Blocked())
        return;
    // With the default factor, 100 x and this key give 195.583, as the factor itself stands in for
    // the second operand. A typed 100 without an operator is divided by the factor, about 51.13.
    // In 10 + 100 only the 100 is converted, which gives about 61.13.
    if (m_newNumber) {
        SetDisplayValue(m_calcFactor);
        m_second = m_calcFactor;
        Compute(m_pending, m_second, m_first);
    } else if (m_pending.isNull()) {
        Compute(QLatin1Char('/'), m_calcFactor, DisplayValue());
    } else {
        const double shown = DisplayValue();
        m_second = m_calcFactor == 0 ? 0 : shown / m_calcFactor;
        Compute(m_pending, m_second, m_first);
    }
}

void CalculatorEngine::Key(QChar key)
{
    // Upper case lets one test serve both cases, but Compute knows multiplication as the small
    // "x", so that is what Operator has to get.
    const QChar k = key.toUpper();
    if (k >= QLatin1Char('0') && k <= QLatin1Char('9'))
        Digit(k.unicode() - '0');
    else if (k == EditKeys::Backspace)
        Back();
    else if (k == QLatin1Char('\r') || k == QLatin1Char('\n') || k == QLatin1Char('='))
        Equals();
    else if (k == QLatin1Char('%') || k == QLatin1Char('P'))
        Percent();
    else if (k == QLatin1Char('*') || k == QLatin1Char('X'))
        Operator(QLatin1Char('x'));
    else if (k == QLatin1Char('+') || k == QLatin1Char('-') || k == QLatin1Char('/'))
        Operator(k);
    else if (k == QLatin1Char(',') || k == QLatin1Char('.'))
        DecimalSeparator();
    else if (k == QLatin1Char('C'))
        Clear();
    else if (k == QLatin1Char('E') || k == QLatin1Char('W'))
        Currency();
    else if (k == QLatin1Char('M'))
        ChangeSign();
    else
        Beep();
}
