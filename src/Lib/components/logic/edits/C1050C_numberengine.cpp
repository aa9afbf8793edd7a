/*
 * Turns keys, pasted text, calculator results and spin steps into the text of integer,
 * hexadecimal, floating-point and fixed-point edits. The text holds the value: reading parses it
 * and applies the limits, writing clamps a number, formats it and replaces the text. A key passes
 * from the most derived FilterKey towards the base, and each level may handle it, refuse it or
 * adjust text and selection first. Leaving the edit runs ValidateText and, only if that succeeds,
 * AfterLeave, which writes the value back in its standard form. The formatting and parsing methods
 * of a class have to agree, because validation, stepping and leaving all go from text to number
 * and back.
 */
#include "C1050C_numberengine.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char *const InvalidValue = "(C1050/003) Ungültiger Wert";
const char *const DoesNotFit = "(C1050/004) Der Wert paßt nicht in das Editfeld.";
const char *const ValueTooWide = "(C1050/011) Der Wert '%s' paßt nicht in das Editfeld.";
// Used as an exclusive bound on both sides, so the accepted integers run from -2147483647 to
// 2147483647 and the lowest int is not among them.
constexpr qint64 Int32Limit = qint64(1) << 31;

// Accepts ASCII digits only, whereas QChar::isDigit would also take the digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Lets a spin step stop at the end of the int range instead of wrapping: 2147483647 plus 1 stays
// 2147483647.
int SaturateInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// The control characters have to be in the set, because FilterKey refuses whatever it does not
// contain, and backspace and the clipboard keys arrive there as characters too.
QString StandardAllowedChars()
{
    QString chars = QStringLiteral("+,-.0123456789");
    chars += EditKeys::Backspace;
    chars += EditKeys::CtrlC;
    chars += EditKeys::CtrlV;
    chars += EditKeys::CtrlX;
    return chars;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Numeric layer
// ---------------------------------------------------------------------------------------------

NumericTextEngine::NumericTextEngine() : m_allowedChars(StandardAllowedChars())
{
    m_text = QStringLiteral("0");
    SetAlignment(taRightJustify);
}

// Returns false when the key was refused or has been dealt with here, as the sign keys are. Other
// keys are left to the decision of EditTextEngine.
bool NumericTextEngine::FilterKey(QChar &key)
{
    if (!m_allowedChars.contains(key)) {
        RejectKey(key, true);
        return false;
    }
    // A sign key changes the sign wherever the caret stands. Minus turns 5 into -5 and -5 back
    // into 5; plus turns -5 into 5 and leaves 5 alone.
    if (key == QLatin1Char('+') || key == QLatin1Char('-')) {
        if (m_text.isEmpty())
            return EditTextEngine::FilterKey(key); // typed as a character
        QString text = m_text;
        int start = m_selStart;
        int length = m_selLength;
        // With the whole text selected the key starts a new number: minus on a selected 12 leaves
        // just the sign with the caret behind it.
        if (length == text.size()) {
            text.clear();
            start = 0;
            length = 0;
        }
        if (text.startsWith(QLatin1Char('-'))) {
            text.remove(0, 1);
            // The caret moves with the digits: in -12 a caret at 2 stands before the 2, and in 12
            // that place is 1.
            start = std::max(0, start - 1);
        } else if (key == QLatin1Char('-')) {
            text.prepend(QLatin1Char('-'));
            ++start;
        }
        ReplaceText(text);
        SetSelection(start, length);
        RejectKey(key, false);
        return false;
    }
    // Nothing can be typed in front of the sign; dropped without a sound.
    if (m_text.startsWith(QLatin1Char('-')) && m_selStart == 0 && m_selLength == 0) {
        key = QChar();
        return false;
    }
    return EditTextEngine::FilterKey(key);
}

bool NumericTextEngine::KeyDown(int key)
{
    // The step does not consume the arrow key; the base class still receives it and supplies the
    // result.
    if (m_showSpinButton) {
        if (key == Qt::Key_Up)
            StepUp();
        else if (key == Qt::Key_Down)
            StepDown();
    }
    return EditTextEngine::KeyDown(key);
}

// After a failed validation the text stays as ValidateText left it, since AfterLeave would replace
// it with a clamped or fallback value.
bool NumericTextEngine::Leave()
{
    if (!ValidateText())
        return false;
    AfterLeave();
    return true;
}

// Turns an empty text or a lone sign into 0. The integer and floating-point versions call this
// first, so that an edit left blank counts as zero and not as an invalid value.
bool NumericTextEngine::ValidateText()
{
    if (m_text.isEmpty() || m_text == QLatin1String("-"))
        SetText(QStringLiteral("0"));
    return true;
}

bool NumericTextEngine::CalculatorStartValue(double &value) const
{
    return ParseDecimal(m_text, m_systemDecimal, value);
}

void NumericTextEngine::ApplyCalculatorResult(double x)
{
    const QString text = FormatGeneral(x, 15, m_systemDecimal);
    // The text is tested before it is set, so a result that is too long leaves the old text in
    // place. The equal limits 0 and 0 keep the range out of the message.
    if (FitsMaxLength(text))
        SetText(text);
    else
        ShowRangeError(MaxLength(), 0, 0);
}

QString NumericTextEngine::LimitText(double value) const
{
    return FormatGeneral(value, 15, m_systemDecimal);
}

// True does not prove that the text was taken: one beyond the maximum length is dropped with a
// beep and still gives true. False can come only from SetTextIfVisible.
bool NumericTextEngine::SetCheckedText(const QString &text)
{
    if (FitsMaxLength(text))
        return SetTextIfVisible(text);
    Beep();
    return true;
}

void NumericTextEngine::ShowInvalidValue()
{
    Beep();
    ShowError(TranslateText(QString::fromUtf8(InvalidValue)));
}

// Equal limits leave out the range, and a maxLen of 0 leaves out the length. Limits 1 and 99 with
// length 5 give "( 1 - 99, max. Länge: 5 )" at the end of the message.
void NumericTextEngine::ShowRangeError(int maxLen, double min, double max)
{
    QString text = TranslateText(QStringLiteral("(C1050/010) Wert nicht im zulässigen Bereich ( "));
    if (min != max) {
        text += LimitText(min) + QLatin1String(" - ") + LimitText(max);
        if (maxLen > 0)
            text += QLatin1String(", ");
    }
    if (maxLen > 0)
        text += TranslateText(QStringLiteral("max. Länge: ")) + QString::number(maxLen);
    text += QLatin1String(" )");
    ShowError(text);
}

// ---------------------------------------------------------------------------------------------
// Integer edit
// ---------------------------------------------------------------------------------------------

IntegerTextEngine::IntegerTextEngine()
{
    SetValue(m_minValue);
}

qint64 IntegerTextEngine::ClampValue(qint64 value, bool beep)
{
    return Clamped<qint64>(value, m_minValue, m_maxValue, beep);
}

// Text that is no number, or lies outside the accepted range, reads as 0 and not as the nearest
// limit. Callers that must tell this from a real 0 run ValidateText first.
int IntegerTextEngine::TextToInteger() const
{
    bool ok = false;
    const qint64 value = m_text.toLongLong(&ok);
    if (!ok || value >= Int32Limit || value <= -Int32Limit)
        return 0;
    return int(value);
}

// Clamps only the result; the text keeps what was typed until AfterLeave writes the value back.
int IntegerTextEngine::Value()
{
    return int(ClampValue(TextToInteger(), false));
}

QString IntegerTextEngine::ValueText(qint64 value) const
{
    return QString::number(value);
}

void IntegerTextEngine::SetValue(int value)
{
    SetText(ValueText(ClampValue(value, false)));
}

// Unlike SetValue, this asks ClampValue to beep and passes the text through the length and
// visibility checks of SetCheckedText.
bool IntegerTextEngine::SetValueChecked(int value)
{
    return SetCheckedText(ValueText(ClampValue(value, true)));
}

bool IntegerTextEngine::FilterKey(QChar &key)
{
    // The character set inherited from NumericTextEngine contains both separators, so they have to
    // be refused here before the base class sees them.
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) {
        RejectKey(key, true);
        return false;
    }
    return NumericTextEngine::FilterKey(key);
}

bool IntegerTextEngine::ValidateText()
{
    NumericTextEngine::ValidateText();
    bool ok = false;
    // Parsing in 64 bits separates two errors: 3000000000 is read and reported as out of range,
    // while a text of twenty nines cannot be read and is reported as invalid.
    const qint64 value = m_text.toLongLong(&ok);
    if (!ok) {
        ShowInvalidValue();
        return false;
    }
    // The 32-bit test stands first, so ClampValue and its beep are reached only by values an int
    // can hold.
    if (value < Int32Limit && value > -Int32Limit && ClampValue(value, true) == value &&
        FitsMaxLength(m_text))
        return true;
    ShowRangeError(MaxLength(), m_minValue, m_maxValue);
    return false;
}

void IntegerTextEngine::AfterLeave()
{
    // Brings the text into standard form, for example 007 becomes 7.
    SetValue(Value());
}

void IntegerTextEngine::Paste(const QString &clipboard)
{
    // The check reads m_text, the text of the whole edit, so a piece that is a number by itself
    // does not pass on that ground alone.
    PasteChecked(clipboard, [this] {
        bool ok = false;
        m_text.toLongLong(&ok);
        return m_skipPasteCheck || ok;
    });
}

void IntegerTextEngine::StepUp()
{
    // Invalid text is reported and not stepped. The sum is formed in 64 bits because adding the
    // increment as int could overflow; SetValue then applies the limits.
    if (ValidateText())
        SetValue(SaturateInt(qint64(TextToInteger()) + Increment()));
}

void IntegerTextEngine::StepDown()
{
    if (ValidateText())
        SetValue(SaturateInt(qint64(TextToInteger()) - Increment()));
}

void IntegerTextEngine::ApplyCalculatorResult(double x)
{
    // Has to come before the conversion to qint64, which is undefined for NaN, infinity and
    // doubles beyond its range.
    if (!std::isfinite(x) || x < -2147483647.0 || x > 2147483647.0) {
        ShowRangeError(0, -2147483647.0, 2147483647.0);
        return;
    }
    // Halves go to the even neighbour (the default rounding mode).
    const qint64 rounded = qint64(std::nearbyint(x));
    // A result outside the limits is reported, not clamped, so the user does not get a number
    // other than the calculated one. Equal limits mean that no limits apply.
    if (!FitsMaxLength(ValueText(rounded)) ||
        (m_minValue != m_maxValue && (rounded < m_minValue || rounded > m_maxValue))) {
        ShowRangeError(MaxLength(), m_minValue, m_maxValue);
        return;
    }
    if (!SetValueChecked(int(rounded)))
        ShowError(TranslateText(QString::fromUtf8(DoesNotFit)));
}

// ---------------------------------------------------------------------------------------------
// Hexadecimal edit
// ---------------------------------------------------------------------------------------------

HexTextEngine::HexTextEngine()
{
    // The decimal test in IntegerTextEngine::Paste would refuse a text such as 1F.
    m_skipPasteCheck = true;
    SetCharCase(ecUpperCase);
    m_allowedChars += QLatin1String("ABCDEFabcdef");
    SetText(QStringLiteral("0"));
}

QString HexTextEngine::FormatHex(qint64 value) const
{
    // Adding 1 before the negation keeps the lowest qint64 from overflowing. For -31 this gives 30
    // + 1 = 31, hence 1F; with the prefix $ the text becomes -$1F, the sign in front of the
    // prefix.
    const quint64 magnitude = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
    QString text = m_prefix + QString::number(magnitude, 16).toUpper();
    if (value < 0)
        text.prepend(QLatin1Char('-'));
    // The case applies to the prefix as well, which is why SetHexDisplayPrefix stores it folded in
    // the same way; ValidateText and FilterKey compare it exactly.
    if (CharCase() == ecUpperCase)
        text = text.toUpper();
    else if (CharCase() == ecLowerCase)
        text = text.toLower();
    return text;
}

QString HexTextEngine::ValueText(qint64 value) const
{
    return FormatHex(value);
}

QString HexTextEngine::LimitText(double value) const
{
    return FormatHex(qint64(value));
}

int HexTextEngine::TextToInteger() const
{
    int value = int(HexStrToInt(m_text));
    // Both values count as 0. The lowest int has no positive counterpart, so the negation below
    // would overflow.
    if (value == -1 || value == std::numeric_limits<int>::min())
        value = 0;
    if (m_text.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

void HexTextEngine::SetValue(int value)
{
    SetText(FormatHex(ClampValue(value, false)));
}

bool HexTextEngine::SetValueChecked(int value)
{
    return SetCheckedText(FormatHex(ClampValue(value, true)));
}

void HexTextEngine::SetHexDisplayPrefix(const QString &prefix)
{
    if (prefix == m_prefix)
        return;
    const int value = TextToInteger();
    m_prefix = CharCase() == ecUpperCase   ? prefix.toUpper()
               : CharCase() == ecLowerCase ? prefix.toLower()
                                           : prefix;
    SetValueChecked(value);
}

// Works on a copy that is brought into the form FormatHex produces, and sets it only when all
// checks have passed. With the prefix $, 001F loses its zeros and becomes $1F; an empty text
// becomes $0.
bool HexTextEngine::ValidateText()
{
    QString t = m_text;
    qsizetype zeros = 0;
    while (zeros < t.size() && t.at(zeros) == QLatin1Char('0'))
        ++zeros;
    t.remove(0, zeros);
    if (t.isEmpty() || t == QLatin1String("-"))
        t = m_prefix + QLatin1Char('0');
    const qsizetype prefixAt = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (t.mid(prefixAt, m_prefix.size()) != m_prefix)
        t.insert(prefixAt, m_prefix);
    // The allowed set also contains signs and separators, so passing this loop does not yet make
    // the text a number; the comparison with FormatHex below decides that.
    for (qsizetype i = prefixAt + m_prefix.size(); i < t.size(); ++i) {
        if (!m_allowedChars.contains(t.at(i))) {
            ShowInvalidValue();
            return false;
        }
    }
    const int value = TextToInteger();
    // The number read must format back to the same text. This catches digits that TextToInteger
    // could not represent and turned into 0.
    if (FormatHex(value) != t) {
        ShowError(TranslateText(QString::fromUtf8(InvalidValue)));
        return false;
    }
    if (ClampValue(value, true) != value || !FitsMaxLength(m_text)) {
        ShowRangeError(MaxLength(), MinValue(), MaxValue());
        return false;
    }
    SetText(t);
    return true;
}

void HexTextEngine::AfterLeave()
{
    SetValue(Value());
    IntegerTextEngine::AfterLeave();
}

bool HexTextEngine::FilterKey(QChar &key)
{
    if (key != QLatin1Char('+') && key != QLatin1Char('-') && key != EditKeys::CtrlC &&
        key != EditKeys::CtrlV && key != EditKeys::CtrlX) {
        // The sign and the prefix after it are protected.
        int zoneEnd = m_text.startsWith(QLatin1Char('-')) ? 1 : 0;
        // The prefix is counted only when it is present, since clearing a fully selected text
        // removes it until the value is formatted again.
        if (!m_prefix.isEmpty() && m_text.mid(zoneEnd, m_prefix.size()) == m_prefix)
            zoneEnd += int(m_prefix.size());
        if (zoneEnd > 0 && m_selStart < zoneEnd) {
            if (m_selLength == 0) {
                RejectKey(key, true);
                return false;
            }
            // Replacing everything may remove sign and prefix too; ValidateText puts the prefix
            // back.
            if (m_selLength == m_text.size()) {
                ReplaceText(QString());
                SetSelection(0, 0);
            } else {
                int start = m_selStart;
                int length = m_selLength;
                // A selection that includes the sign deletes it, and the selection and the
                // protected zone shrink by that one character.
                if (start == 0 && m_text.startsWith(QLatin1Char('-'))) {
                    ReplaceText(m_text.mid(1));
                    length = std::max(0, length - 1);
                    zoneEnd = std::max(0, zoneEnd - 1);
                }
                const int end = start + length;
                // Cuts the prefix out of the selection. In -$1F with -$1 selected, the sign goes
                // first, leaving $1F with zone end 1 and selection end 2, so the key replaces just
                // the 1.
                SetSelection(zoneEnd, std::max(0, end - zoneEnd));
            }
        }
    }
    return IntegerTextEngine::FilterKey(key);
}

void HexTextEngine::Paste(const QString &clipboard)
{
    PasteChecked(clipboard, [this] { return ValidateText(); });
}

bool HexTextEngine::CalculatorStartValue(double &value) const
{
    // The inherited version parses the text as a decimal number, which would fail on or misread
    // hexadecimal digits.
    value = const_cast<HexTextEngine *>(this)->Value();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Floating-point edit
// ---------------------------------------------------------------------------------------------

FloatTextEngine::FloatTextEngine(QChar configured)
    : m_configured(configured), m_decimalChar(configured)
{
    RebuildAllowedChars();
    SetValue(m_minValue);
}

// Only the current decimal character is included, so the other separator is refused as a key. Has
// to run after each change of m_decimalChar.
void FloatTextEngine::RebuildAllowedChars()
{
    QString chars = QStringLiteral("+-0123456789");
    chars += EditKeys::Backspace;
    chars += EditKeys::CtrlC;
    chars += EditKeys::CtrlV;
    chars += EditKeys::CtrlX;
    chars += m_decimalChar;
    m_allowedChars = chars;
}

void FloatTextEngine::SetDezimalTrenner(TDezimalTrenner value)
{
    if (value == m_dezimalTrenner)
        return;
    // The position is looked up with the old character, before it is replaced. Switching 1,5 to
    // dtPunkt gives 1.5; left unchanged, the text could no longer be read with the new separator.
    const qsizetype at = m_text.indexOf(m_decimalChar);
    m_dezimalTrenner = value;
    m_decimalChar = value == dtKomma   ? QLatin1Char(',')
                    : value == dtPunkt ? QLatin1Char('.')
                                       : m_configured;
    RebuildAllowedChars();
    if (at >= 0) {
        QString text = m_text;
        text[at] = m_decimalChar;
        ReplaceText(text);
    }
}

bool FloatTextEngine::TextToFloat(const QString &text, double &value) const
{
    return ParseDecimal(text, m_decimalChar, value);
}

// Unreadable text falls back to the minimum, not to 0 as in the integer edit.
double FloatTextEngine::TextToFloatOrMin() const
{
    double value = 0;
    return TextToFloat(m_text, value) ? value : m_minValue;
}

QString FloatTextEngine::FloatToText(double value) const
{
    return FormatGeneral(value, 15, m_decimalChar);
}

// The parameters are in the opposite order to IntegerTextEngine::ClampValue. Swapped arguments
// would still compile, because bool and double convert into each other.
double FloatTextEngine::ClampValue(bool beep, double value)
{
    return Clamped(value, m_minValue, m_maxValue, beep);
}

double FloatTextEngine::Value()
{
    return ClampValue(false, TextToFloatOrMin());
}

void FloatTextEngine::SetValue(double value)
{
    SetText(FloatToText(ClampValue(false, value)));
}

bool FloatTextEngine::SetValueChecked(double value)
{
    return SetCheckedText(FloatToText(ClampValue(true, value)));
}

bool FloatTextEngine::FilterKey(QChar &key)
{
    if (key == m_decimalChar) {
        const qsizetype at = m_text.indexOf(m_decimalChar);
        // A number has one separator; typing it again moves the caret behind the existing one, in
        // 12,5 to position 3.
        if (at >= 0) {
            SetCaret(int(at) + 1);
            RejectKey(key, false);
            return false;
        }
        // A separator typed first gets a leading zero, so the text becomes 0, and not a bare
        // separator.
        if (m_text.isEmpty() || m_selLength == m_text.size()) {
            ReplaceText(QStringLiteral("0"));
            SetCaret(1);
        }
        return EditTextEngine::FilterKey(key);
    }
    return NumericTextEngine::FilterKey(key);
}

bool FloatTextEngine::ValidateText()
{
    NumericTextEngine::ValidateText();
    double value = 0;
    if (!TextToFloat(m_text, value)) {
        ShowInvalidValue();
        return false;
    }
    if (ClampValue(true, value) == value && FitsMaxLength(m_text))
        return true;
    ShowRangeError(MaxLength(), m_minValue, m_maxValue);
    return false;
}

void FloatTextEngine::AfterLeave()
{
    SetValue(Value());
}

void FloatTextEngine::Paste(const QString &clipboard)
{
    PasteChecked(clipboard, [this] {
        double value = 0;
        return TextToFloat(m_text, value);
    });
}

void FloatTextEngine::StepUp()
{
    if (!ValidateText())
        return;
    const double value = TextToFloatOrMin();
    // A step across zero mirrors the value.
    SetValueChecked(value < 0 && value + m_floatIncrement > 0 ? -value : value + m_floatIncrement);
}

void FloatTextEngine::StepDown()
{
    if (!ValidateText())
        return;
    const double value = TextToFloatOrMin();
    // With an increment of 1, 0.3 would pass zero and becomes -0.3; StepUp brings it back to 0.3.
    // Landing exactly on zero is no crossing, so 1 becomes 0.
    SetValueChecked(value > 0 && value - m_floatIncrement < 0 ? -value : value - m_floatIncrement);
}

void FloatTextEngine::ApplyCalculatorResult(double x)
{
    if (std::isfinite(x) && FitsMaxLength(FloatToText(x)) &&
        (m_minValue == m_maxValue || (m_minValue <= x && x <= m_maxValue))) {
        if (!SetValueChecked(x))
            ShowError(TranslateText(QString::fromUtf8(DoesNotFit)));
    } else {
        ShowRangeError(MaxLength(), m_minValue, m_maxValue);
    }
}

// ---------------------------------------------------------------------------------------------
// Fixed-point edit
// ---------------------------------------------------------------------------------------------

FixedFloatTextEngine::FixedFloatTextEngine(QChar configured) : FloatTextEngine(configured)
{
    // While the base constructor ran, its call of SetValue used the FloatTextEngine version, which
    // knows no fixed decimals; this call formats the start value with them.
    SetValue(MinValue());
}

// Missing decimals are appended as characters, without a conversion: with two places 7 becomes
// 7,00. Surplus decimals are rounded through a double, so 1,239 becomes 1,24. In that second case
// unreadable text is returned as it is.
QString FixedFloatTextEngine::FormatFixed(const QString &text) const
{
    const int decimals = m_displayDecimalPlaces ? m_decimalPlaces : 0;
    QString t = text;
    const qsizetype at = t.indexOf(DecimalChar());
    const qsizetype present = at < 0 ? 0 : t.size() - at - 1;
    if (present < decimals) {
        if (at < 0)
            t += DecimalChar();
        t += QString(decimals - present, QLatin1Char('0'));
        return t;
    }
    double value = 0;
    if (!TextToFloat(t, value))
        return t;
    QString formatted = QString::number(value, 'f', decimals);
    formatted.replace(QLatin1Char('.'), DecimalChar());
    return formatted;
}

void FixedFloatTextEngine::SetDecimalPlaces(int value)
{
    // The text itself is rounded, so digits are lost for good: 1,26 becomes 1,3 with one place,
    // and going back to two places gives 1,30.
    m_decimalPlaces = std::clamp(value, 0, 15);
    SetText(FormatFixed(m_text));
}

void FixedFloatTextEngine::SetDisplayDecimalPlaces(bool value)
{
    m_displayDecimalPlaces = value;
    SetText(FormatFixed(m_text));
}

void FixedFloatTextEngine::SetValue(double value)
{
    SetText(FormatFixed(FloatToText(ClampValue(false, value))));
}

bool FixedFloatTextEngine::SetValueChecked(double value)
{
    return SetCheckedText(FormatFixed(FloatToText(ClampValue(true, value))));
}

bool FixedFloatTextEngine::FilterKey(QChar &key)
{
    const bool separator = key == QLatin1Char(',') || key == QLatin1Char('.');
    if (m_decimalPlaces == 0 && separator) {
        RejectKey(key, true);
        return false;
    }
    const qsizetype at = m_text.indexOf(DecimalChar());
    // Refuses a further digit only behind the separator and only without a selection. In 1,25 with
    // two places, digits can still be typed before the separator or over selected ones.
    if (IsDigit(key) && m_selLength == 0 && at >= 0 && m_selStart > at &&
        m_text.size() - at - 1 >= m_decimalPlaces) {
        RejectKey(key, true);
        return false;
    }
    if (!FloatTextEngine::FilterKey(key))
        return false;
    if ((key == QLatin1Char(',') || key == QLatin1Char('.')) &&
        m_text.size() - Caret() > m_decimalPlaces) {
        // A separator typed into the digits keeps exactly DecimalPlaces digits after it.
        const int caret = m_selStart;
        const int length = m_selLength;
        // The separator is not yet in the text at this point. With two places and the caret at 2,
        // 12345 is cut to 1234, and the key then makes it 12,34.
        ReplaceText(m_text.left(Caret() + m_decimalPlaces));
        SetSelection(caret, length);
    }
    return true;
}

bool FixedFloatTextEngine::ValidateText()
{
    if (!FloatTextEngine::ValidateText())
        return false;
    // Padding can make the text longer than the one already validated, so the formatted text needs
    // a check of its own.
    const QString text = FormatFixed(m_text);
    if (SetTextIfVisible(text))
        return true;
    ShowError(FormatMessageText(ValueTooWide, text));
    return false;
}

void FixedFloatTextEngine::AfterLeave()
{
    SetValue(Value());
    FloatTextEngine::AfterLeave();
}

void FixedFloatTextEngine::Paste(const QString &clipboard)
{
    const bool valid = PasteChecked(clipboard, [this] {
        double value = 0;
        return TextToFloat(m_text, value);
    });
    if (!valid)
        return;
    const qsizetype at = m_text.indexOf(DecimalChar());
    if (at >= 0 && m_text.size() - at - 1 >= m_decimalPlaces) {
        // Decimals beyond DecimalPlaces are cut off, not rounded.
        const int caret = Caret();
        // With two places 1,239 becomes 1,23; with none the separator goes too and 1 remains.
        ReplaceText(m_text.left(m_decimalPlaces > 0 ? at + 1 + m_decimalPlaces : at));
        SetCaret(caret);
    }
}

void FixedFloatTextEngine::ApplyCalculatorResult(double x)
{
    if (!std::isfinite(x)) {
        ShowRangeError(MaxLength(), MinValue(), MaxValue());
        return;
    }
    const double scale = std::pow(10.0, m_decimalPlaces);
    // Rounding comes before the limit check, so the value compared is the one that will be shown.
    // Halves go to the even neighbour: 0.125 with two places gives 12.5, then 12, then 0.12.
    const double rounded = std::nearbyint(x * scale) / scale;
    const QString text = FormatFixed(FloatToText(rounded));
    if (FitsMaxLength(text) &&
        (MinValue() == MaxValue() || (MinValue() <= rounded && rounded <= MaxValue()))) {
        if (!SetValueChecked(rounded))
            ShowError(TranslateText(QString::fromUtf8(DoesNotFit)));
    } else {
        ShowRangeError(MaxLength(), MinValue(), MaxValue());
    }
}
