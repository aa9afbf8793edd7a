#pragma once

// The pocket calculator without a window: display, operands, pending operator and the keys.
// The calculator popup shows its display and hands every key and button to it.

#include <QString>

#include <functional>

/**
 * The calculator: four operations, percent, sign change and the currency key, with a display
 * of at most MaxLength characters written with the given decimal separator.
 */
class CalculatorEngine
{
public:
    explicit CalculatorEngine(QChar decimalChar = QLatin1Char(','));

    /** The display text ("Fehler", translated, in the error state). */
    const QString &Display() const { return m_display; }
    bool InError() const { return m_error; }
    QChar DecimalChar() const { return m_decimalChar; }
    int MaxLength() const { return m_maxLength; }
    /** 20 and more give 19, below 1 gives 1. */
    void SetMaxLength(int value);
    double CalcFactor() const { return m_calcFactor; }
    void SetCalcFactor(double value) { m_calcFactor = value; }

    /** Shows a value in the shortest general format that fits the display. */
    void SetDisplayValue(double value);
    /**
     * The display as number for the opener. A value beyond the 64-bit integer range or a
     * text that is no number shows its message and gives 0.
     */
    double GetResult() const;

    /**
     * One key as typed (letters in either case): digits, "," and ".", "+", "-", "*", "x", "/",
     * "=", Enter (CR), backspace, "%", "P", "C", "E", "W", "M". Any other key beeps.
     */
    void Key(QChar key);

    void Digit(int digit);
    void DecimalSeparator();
    void Back();
    void Clear();
    /** "+", "-", "x" or "/". */
    void Operator(QChar op);
    void Equals();
    void ChangeSign();
    void Percent();
    void Currency();

    /** The modal result "&Übernahme" gives: 2 in the error state, else 1. */
    int AcceptResult() const { return m_error ? 2 : 1; }

    int Beeps() const { return m_beeps; }
    std::function<void()> OnBeep;

private:
    void Beep();
    /** True (after a beep) in the error state: the key does nothing. */
    bool Blocked();
    void EnterError();
    double DisplayValue();
    void Compute(QChar op, double a, double b);
    bool Append(const QString &text);

    QChar m_decimalChar;
    QString m_display = QStringLiteral("0");
    int m_maxLength = 19;
    double m_calcFactor = 1.95583;
    double m_first = 0;
    double m_second = 0;
    QChar m_pending;
    QChar m_previous;
    bool m_newNumber = false;
    bool m_repeat = false;
    bool m_error = false;
    int m_beeps = 0;
};
