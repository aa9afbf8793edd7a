#pragma once

// The pocket calculator popup "Taschenrechner" of the number edits.

#include "calculatorengine.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

/** The modal calculator: result 1 takes the display value ("&Übernahme"), 2 does not. */
class TFormTaschenrechner final : public QDialog
{
    Q_OBJECT
public:
    /** decimalChar: the separator of the display and of its separator button. */
    explicit TFormTaschenrechner(QChar decimalChar = QLatin1Char(','), QWidget *parent = nullptr);

    CalculatorEngine &Engine() { return m_engine; }
    void SetCalcFactor(double factor) { m_engine.SetCalcFactor(factor); }
    void SetMaxLength(int value) { m_engine.SetMaxLength(value); }
    void SetDisplayValue(double value);
    double GetResult() const { return m_engine.GetResult(); }
    QLineEdit *Display() const { return m_display; }
    QToolButton *SpeedButtonCurrency() const { return m_currency; }
    QPushButton *ButtonUebernahme() const { return m_take; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Key(QChar key);
    void Show();
    CalculatorEngine m_engine;
    QLineEdit *m_display = nullptr;
    QToolButton *m_currency = nullptr;
    QPushButton *m_take = nullptr;
};
