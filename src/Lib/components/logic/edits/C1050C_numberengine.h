#pragma once

// The numeric layer of the edit family without a window: allowed characters and sign keys,
// spin steps, the check on leaving, the calculator hand-over and the integer, hexadecimal,
// floating-point and fixed-point rules. Decimal texts are converted with the edit's own
// separator character; nothing process-wide is switched.

#include "C1050C_textengine.h"

#include <QtGlobal>

/**
 * The numeric edit: the characters a key may bring in, "+" and "-" as sign keys, Up and Down
 * as spin keys, the calculator hand-over and the check when the focus leaves.
 */
class NumericTextEngine : public EditTextEngine
{
public:
    NumericTextEngine();

    const QString &AllowedChars() const { return m_allowedChars; }
    void SetAllowedChars(const QString &chars) { m_allowedChars = chars; }
    bool ShowSpinButton() const { return m_showSpinButton; }
    void SetShowSpinButton(bool value) { m_showSpinButton = value; }
    int Increment() const { return m_increment; }
    void SetIncrement(int value) { m_increment = value; }

    double CalcFactor() const { return m_calcFactor; }
    void SetCalcFactor(double value) { m_calcFactor = value; }
    int CalcMaxLength() const { return m_calcMaxLength; }
    void SetCalcMaxLength(int value) { m_calcMaxLength = qBound(1, value, 19); }
    /** The decimal separator of the system (the settings file's), used by the calculator. */
    QChar SystemDecimalChar() const { return m_systemDecimal; }
    void SetSystemDecimalChar(QChar value) { m_systemDecimal = value; }

    bool KeyDown(int key) override;
    bool Leave() override;

    virtual void StepUp() {}
    virtual void StepDown() {}
    /** The check on leaving: true accepts the text, false showed a message. */
    virtual bool ValidateText();
    /** The calculator's start value from the text; false when the text is no number. */
    virtual bool CalculatorStartValue(double &value) const;
    /** Takes the calculator's result. */
    virtual void ApplyCalculatorResult(double x);
    /** The range message "(C1050/010) ..." with the limits and the length. */
    virtual void ShowRangeError(int maxLen, double min, double max);

protected:
    bool FilterKey(QChar &key) override;
    /** What leaving does after a successful check (the number edits write the value again). */
    virtual void AfterLeave() {}
    /** "(C1050/003) Ungültiger Wert" with a beep. */
    void ShowInvalidValue();
    /**
     * Pastes `clipboard` at the caret. When `valid` rejects the text, the invalid-value message
     * and the old text, all selected; false then and in a read-only edit (with a beep).
     */
    template <typename Valid> bool PasteChecked(const QString &clipboard, Valid valid)
    {
        if (ReadOnly()) {
            Beep();
            return false;
        }
        const QString saved = m_text;
        InsertText(clipboard);
        if (valid())
            return true;
        ShowInvalidValue();
        SetText(saved);
        SelectAll();
        return false;
    }
    /** The text of a limit in the range message. */
    virtual QString LimitText(double value) const;
    /** `value` within [min, max] (equal limits: any value); a beep at a change when `beep`. */
    template <typename T> T Clamped(T value, T min, T max, bool beep)
    {
        if (min == max)
            return value;
        T clamped = value;
        if (value < min)
            clamped = min;
        else if (value > max)
            clamped = max;
        if (clamped != value && beep)
            Beep();
        return clamped;
    }
    /** Writes the text of a checked value when it fits the maximum length, else beeps. */
    bool SetCheckedText(const QString &text);

    QString m_allowedChars;

private:
    bool m_showSpinButton = false;
    int m_increment = 1;
    double m_calcFactor = 1.95583;
    int m_calcMaxLength = 19;
    QChar m_systemDecimal = QLatin1Char(',');
};

/** The signed 32-bit integer edit with limits (equal limits: none). */
class IntegerTextEngine : public NumericTextEngine
{
public:
    IntegerTextEngine();

    int MinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value) { m_maxValue = value; }

    /** The number of the text, within the limits. */
    int Value();
    /** Writes the number within the limits, silently. */
    virtual void SetValue(int value);
    /** Writes the number within the limits (beep when corrected); false when it is not visible. */
    virtual bool SetValueChecked(int value);
    /** Limits applied: equal limits leave the value. */
    qint64 ClampValue(qint64 value, bool beep);
    /** The text as number: 0 for a non-number and for magnitudes of 2^31 and more. */
    virtual int TextToInteger() const;

    bool ValidateText() override;
    void Paste(const QString &clipboard) override;
    void StepUp() override;
    void StepDown() override;
    void ApplyCalculatorResult(double x) override;

protected:
    bool FilterKey(QChar &key) override;
    void AfterLeave() override;
    /** The text of a value (decimal here). */
    virtual QString ValueText(qint64 value) const;
    /** Skips the integer test after pasting (the hexadecimal edit tests its own way). */
    bool m_skipPasteCheck = false;

private:
    int m_minValue = 0;
    int m_maxValue = 0;
};

/** The same value written in hexadecimal, with an optional prefix such as "$". */
class HexTextEngine final : public IntegerTextEngine
{
public:
    HexTextEngine();

    const QString &HexDisplayPrefix() const { return m_prefix; }
    void SetHexDisplayPrefix(const QString &prefix);
    /** The hexadecimal text of a value: sign, prefix, digits without leading zeros. */
    QString FormatHex(qint64 value) const;

    void SetValue(int value) override;
    bool SetValueChecked(int value) override;
    int TextToInteger() const override;
    bool ValidateText() override;
    void Paste(const QString &clipboard) override;
    bool CalculatorStartValue(double &value) const override;

protected:
    bool FilterKey(QChar &key) override;
    void AfterLeave() override;
    QString ValueText(qint64 value) const override;
    QString LimitText(double value) const override;

private:
    QString m_prefix;
};

/** Choice of the decimal separator of a floating-point edit. */
enum TDezimalTrenner : int {
    dtDefault = 0,
    dtKomma = 1,
    dtPunkt = 2,
};

/** The floating-point edit with its own decimal separator. */
class FloatTextEngine : public NumericTextEngine
{
public:
    /** configured: the separator of the settings file (used for dtDefault). */
    explicit FloatTextEngine(QChar configured = QLatin1Char(','));

    TDezimalTrenner DezimalTrenner() const { return m_dezimalTrenner; }
    void SetDezimalTrenner(TDezimalTrenner value);
    QChar DecimalChar() const { return m_decimalChar; }
    double MinValue() const { return m_minValue; }
    void SetMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value) { m_maxValue = value; }
    double Increment() const { return m_floatIncrement; }
    void SetIncrement(double value) { m_floatIncrement = value; }

    /** A text as number with DecimalChar as separator; false for a non-number. */
    bool TextToFloat(const QString &text, double &value) const;
    /** The text of the edit as number, MinValue for a non-number. */
    double TextToFloatOrMin() const;
    /** General format, 15 significant digits, written with DecimalChar. */
    QString FloatToText(double value) const;
    double ClampValue(bool beep, double value);

    double Value();
    virtual void SetValue(double value);
    virtual bool SetValueChecked(double value);

    bool ValidateText() override;
    void Paste(const QString &clipboard) override;
    void StepUp() override;
    void StepDown() override;
    void ApplyCalculatorResult(double x) override;

protected:
    bool FilterKey(QChar &key) override;
    void AfterLeave() override;
    void RebuildAllowedChars();

private:
    QChar m_configured;
    TDezimalTrenner m_dezimalTrenner = dtDefault;
    QChar m_decimalChar;
    double m_minValue = 0;
    double m_maxValue = 0;
    double m_floatIncrement = 1.0;
};

/** The fixed-point edit: a fixed number of decimals while typing, pasting and formatting. */
class FixedFloatTextEngine final : public FloatTextEngine
{
public:
    explicit FixedFloatTextEngine(QChar configured = QLatin1Char(','));

    int DecimalPlaces() const { return m_decimalPlaces; }
    void SetDecimalPlaces(int value);
    bool DisplayDecimalPlaces() const { return m_displayDecimalPlaces; }
    void SetDisplayDecimalPlaces(bool value);
    /** The text with the decimals the edit shows. */
    QString FormatFixed(const QString &text) const;

    void SetValue(double value) override;
    bool SetValueChecked(double value) override;
    bool ValidateText() override;
    void Paste(const QString &clipboard) override;
    void ApplyCalculatorResult(double x) override;

protected:
    bool FilterKey(QChar &key) override;
    void AfterLeave() override;

private:
    int m_decimalPlaces = 2;
    bool m_displayDecimalPlaces = true;
};
