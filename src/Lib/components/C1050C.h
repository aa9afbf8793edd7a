#pragma once

// The button edit family: single-line edits for texts, integers, hexadecimal numbers,
// floating-point and fixed-point numbers, dates, times, month and year and durations, with an
// embedded button, a spin button, a calculator and a calendar button. Each edit hands every key,
// paste and focus change to its text engine (C1050C_*engine.h), which holds the rules; the
// widget shows the engine's text and selection and places the buttons.

#include "C1050C_dateengine.h"
#include "C1050C_numberengine.h"
#include "savedvalues.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

class QMenu;
class QTimer;
class TFormKalender;

/** Where the glyph of the embedded button comes from. */
enum TGlyphKind : int {
    gkCustom = 0,
    gkDefault = 1,
    gkDropDown = 2,
};

/** The display text of a shortcut with German key names ("Strg+F"). */
QString ShortCutText(const QKeySequence &shortcut);

/** One half of the spin button: a button that repeats while it is held. */
class TTimerSpeedButton final : public QToolButton
{
    Q_OBJECT
public:
    explicit TTimerSpeedButton(QWidget *parent = nullptr);
    /** Delay before the repetition and its period (ms); a delay of 0 means no repetition. */
    void SetIntervals(int start, int repeat, bool on);
    int StartInterval() const { return m_start; }
    int RepeatInterval() const { return m_repeat; }
    bool Permanent() const { return m_on; }
    /** The focus frame of the spin button's focused half. */
    void SetFocusFlag(bool on);
    bool FocusFlag() const { return m_focusFlag; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_start = 0;
    int m_repeat = 0;
    bool m_on = false;
    bool m_focusFlag = false;
};

/** The up and down button of the number and date edits. */
class TSpinButton final : public QWidget
{
    Q_OBJECT
public:
    explicit TSpinButton(QWidget *parent = nullptr);

    TTimerSpeedButton *UpButton() const { return m_up; }
    TTimerSpeedButton *DownButton() const { return m_down; }
    TTimerSpeedButton *FocusedHalf() const { return m_focused; }
    QWidget *FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget *control) { m_focusControl = control; }
    int StartInterval() const { return m_up->StartInterval(); }
    int TimeInterval() const { return m_up->RepeatInterval(); }
    bool PermanentInterval() const { return m_up->Permanent(); }
    void SetIntervals(int start, int repeat, bool permanent);

Q_SIGNALS:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Arrange();
    void HalfPressed(TTimerSpeedButton *half);
    void SetFocusedHalf(TTimerSpeedButton *half);
    TTimerSpeedButton *m_up = nullptr;
    TTimerSpeedButton *m_down = nullptr;
    TTimerSpeedButton *m_focused = nullptr;
    QWidget *m_focusControl = nullptr;
};

/**
 * A speed button that opens a popup menu when it is held longer than PopupDelay or pressed with
 * the right (or middle) button; a short left click is an ordinary click.
 */
class TPopupSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TPopupSpeedButton(QWidget *parent = nullptr);
    ~TPopupSpeedButton() override;

    /** The menu items, separated by ";"; read when the menu is made the first time. */
    const QString &PopupMenuItems() const { return m_items; }
    void SetPopupMenuItems(const QString &items) { m_items = items; }
    int PopupDelay() const { return m_delay; }
    void SetPopupDelay(int ms) { m_delay = ms; }
    QMenu *PopupMenu() const { return m_menu; }
    /** The screen point at which the menu opens: the button's bottom-right corner. */
    virtual QPoint GetPopupPoint() const;

Q_SIGNALS:
    void MenuClick(int aMenuIndex);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void OpenMenu();
    QString m_items;
    int m_delay = 1000;
    QMenu *m_menu = nullptr;
    QTimer *m_pressTimer = nullptr;
    bool m_menuShown = false;
};

/** The calendar button of the date edits: its menu clears, sets today or the highest date. */
class TCalendarPopupSpeedButton final : public TPopupSpeedButton
{
    Q_OBJECT
public:
    explicit TCalendarPopupSpeedButton(QWidget *parent = nullptr);
    QPoint GetPopupPoint() const override;
};

/**
 * The root of the edit family: a single-line edit with an embedded button, a shortcut for it,
 * Escape back to the text of focus entry and a text area that keeps clear of the buttons.
 */
class TCustomButtonEdit : public QLineEdit, public SavedValueControl
{
    Q_OBJECT
    Q_PROPERTY(bool SaveProperty READ SaveProperty WRITE SetSaveProperty)
    Q_PROPERTY(QString Bez READ Bez WRITE SetBez)
    Q_PROPERTY(bool ShowButton READ ShowButton WRITE SetShowButton)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_PROPERTY(QString ButtonHint READ ButtonHint WRITE SetButtonHint)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    ~TCustomButtonEdit() override;

    EditTextEngine &Engine() const { return *m_engine; }
    /** Sets the text as code does (rules of the engine: line breaks removed). */
    void SetText(const QString &text);
    QString Text() const { return text(); }

    bool ShowButton() const { return m_button != nullptr; }
    void SetShowButton(bool value);
    QToolButton *EditButton() const { return m_button; }
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int value);
    const QKeySequence &HotKey() const { return m_hotKey; }
    void SetHotKey(const QKeySequence &value);
    const QString &ButtonHint() const { return m_buttonHint; }
    void SetButtonHint(const QString &value);
    TGlyphKind GlyphKind() const { return m_glyphKind; }
    void SetGlyphKind(TGlyphKind value);
    TAlignment Alignment() const { return m_engine->Alignment(); }
    void SetAlignment(TAlignment value);
    int MaxLength() const { return m_engine->MaxLength(); }
    void SetMaxLength(int value) { m_engine->SetMaxLength(value); }
    bool ChangeEvent() const { return m_changeEvent; }
    void SetChangeEvent(bool value) { m_changeEvent = value; }
    bool SaveProperty() const override { return m_saveProperty; }
    void SetSaveProperty(bool value) override { m_saveProperty = value; }
    /** The designation; follows the object name while it equals it. */
    QString Bez() const { return m_bez; }
    void SetBez(const QString &value) { m_bez = value; }
    const QString &TextOnEnter() const { return m_engine->TextOnEnter(); }
    /** Beeps sounded so far. */
    int Beeps() const { return m_engine->Beeps(); }
    /** The saved value is the text (VString); a missing row keeps the designed text. */
    SavedControlValue SavedValue() const override;
    void RestoreSavedValue(const SavedControlValue *stored) override;

    /** Focuses the edit and raises ButtonClick. */
    virtual void ButtonClicked();
    /** Pastes the clipboard's text through the engine's rules. */
    void PasteText(const QString &text);

Q_SIGNALS:
    void ButtonClick();
    void PressHotKey();
    /** The focus left the edit after its text was accepted (OnExit). */
    void Exited();

protected:
    TCustomButtonEdit(std::unique_ptr<EditTextEngine> engine, QWidget *parent);

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    /** Further shortcuts of a subclass (calculator, calendar); true when one was used. */
    virtual bool HandleShortcut(const QKeySequence &pressed);
    /** The embedded buttons from the right edge inwards, visible ones only. */
    virtual QList<QWidget *> EmbeddedButtons() const;
    /** Places the buttons and keeps the text out from under them. */
    void UpdateEditRect();
    /** Takes over text and selection from the control into the engine. */
    void PullState();
    /** Shows the engine's text and selection. */
    void PushState();
    void RefreshHint();
    QToolButton *NewEmbeddedButton(const QString &glyphName, int width);

    std::unique_ptr<EditTextEngine> m_engine;

private:
    void PressKey(QChar key);
    QToolButton *m_button = nullptr;
    int m_buttonWidth = 21;
    QKeySequence m_hotKey;
    QString m_buttonHint;
    TGlyphKind m_glyphKind = gkCustom;
    bool m_changeEvent = true;
    bool m_saveProperty = false;
    QString m_bez;
    QString m_lastName;
    bool m_leaving = false;
};

/** The text edit with an optional button. */
class TStringEdit final : public TCustomButtonEdit
{
    Q_OBJECT
public:
    explicit TStringEdit(QWidget *parent = nullptr);
};

/**
 * The numeric edit: sign keys, spin button, calculator button and the check when the focus
 * leaves. The base of the number, date, time and duration edits.
 */
class TCustomNumerischEdit : public TCustomButtonEdit
{
    Q_OBJECT
    Q_PROPERTY(bool ShowSpinButton READ ShowSpinButton WRITE SetShowSpinButton)
public:
    NumericTextEngine &Numeric() const { return static_cast<NumericTextEngine &>(*m_engine); }

    bool ShowSpinButton() const { return m_spin != nullptr; }
    void SetShowSpinButton(bool value);
    TSpinButton *SpinButton() const { return m_spin; }
    int StartInterval() const { return m_startInterval; }
    int TimeInterval() const { return m_timeInterval; }
    bool PermanentInterval() const { return m_permanent; }
    void SetIntervals(int start, int repeat, bool permanent);
    int Increment() const { return Numeric().Increment(); }
    void SetIncrement(int value) { Numeric().SetIncrement(value); }

    bool ShowCalculatorButton() const { return m_calcButton != nullptr; }
    void SetShowCalculatorButton(bool value);
    QToolButton *CalculatorButton() const { return m_calcButton; }
    const QKeySequence &CalcHotKey() const { return m_calcHotKey; }
    void SetCalcHotKey(const QKeySequence &value);
    double CalcFactor() const { return Numeric().CalcFactor(); }
    void SetCalcFactor(double value) { Numeric().SetCalcFactor(value); }
    int CalcMaxLength() const { return Numeric().CalcMaxLength(); }
    void SetCalcMaxLength(int value) { Numeric().SetCalcMaxLength(value); }
    /** Opens the calculator below the edit and takes its result. */
    void ShowCalculator();

    void StepUp();
    void StepDown();

protected:
    TCustomNumerischEdit(std::unique_ptr<NumericTextEngine> engine, QWidget *parent);
    bool HandleShortcut(const QKeySequence &pressed) override;
    QList<QWidget *> EmbeddedButtons() const override;
    /** The calendar or other button between the edit button and the spin button. */
    virtual QWidget *MiddleButton() const { return m_calcButton; }
    /** Places a popup below the edit, or above it when it would leave the screen. */
    void PlacePopup(QWidget *popup) const;

private:
    TSpinButton *m_spin = nullptr;
    QToolButton *m_calcButton = nullptr;
    QKeySequence m_calcHotKey;
    int m_startInterval = 400;
    int m_timeInterval = 100;
    bool m_permanent = true;
};

/** The signed 32-bit integer edit with limits. */
class TGanzzahlEdit : public TCustomNumerischEdit
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
public:
    explicit TGanzzahlEdit(QWidget *parent = nullptr);
    IntegerTextEngine &Integer() const { return static_cast<IntegerTextEngine &>(*m_engine); }
    int Value() const { return Integer().Value(); }
    void SetValue(int value);
    int MinValue() const { return Integer().MinValue(); }
    void SetMinValue(int value) { Integer().SetMinValue(value); }
    int MaxValue() const { return Integer().MaxValue(); }
    void SetMaxValue(int value) { Integer().SetMaxValue(value); }

protected:
    TGanzzahlEdit(std::unique_ptr<IntegerTextEngine> engine, QWidget *parent);
};

/** The integer edit written in hexadecimal with an optional prefix. */
class THexEdit final : public TGanzzahlEdit
{
    Q_OBJECT
public:
    explicit THexEdit(QWidget *parent = nullptr);
    HexTextEngine &Hex() const { return static_cast<HexTextEngine &>(*m_engine); }
    QString HexDisplayPrefix() const { return Hex().HexDisplayPrefix(); }
    void SetHexDisplayPrefix(const QString &prefix);
};

/** The floating-point edit with its own decimal separator. */
class TFliesskommaEdit : public TCustomNumerischEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
public:
    explicit TFliesskommaEdit(QWidget *parent = nullptr);
    FloatTextEngine &Float() const { return static_cast<FloatTextEngine &>(*m_engine); }
    double Value() const { return Float().Value(); }
    void SetValue(double value);
    TDezimalTrenner DezimalTrenner() const { return Float().DezimalTrenner(); }
    void SetDezimalTrenner(TDezimalTrenner value);
    QChar DecimalChar() const { return Float().DecimalChar(); }
    double MinValue() const { return Float().MinValue(); }
    void SetMinValue(double value) { Float().SetMinValue(value); }
    double MaxValue() const { return Float().MaxValue(); }
    void SetMaxValue(double value) { Float().SetMaxValue(value); }
    void SetIncrement(double value) { Float().SetIncrement(value); }

protected:
    TFliesskommaEdit(std::unique_ptr<FloatTextEngine> engine, QWidget *parent);
};

/** The fixed-point edit: a fixed number of decimals. */
class TFixesFliesskommaEdit final : public TFliesskommaEdit
{
    Q_OBJECT
public:
    explicit TFixesFliesskommaEdit(QWidget *parent = nullptr);
    FixedFloatTextEngine &Fixed() const { return static_cast<FixedFloatTextEngine &>(*m_engine); }
    int DecimalPlaces() const { return Fixed().DecimalPlaces(); }
    void SetDecimalPlaces(int value);
    bool DisplayDecimalPlaces() const { return Fixed().DisplayDecimalPlaces(); }
    void SetDisplayDecimalPlaces(bool value);
};

/**
 * The base of the edits of a point in time: the layout from the settings file, the mask
 * typing, the calendar button with its menu and the calendar popup.
 */
class TCustomDatumButtonEdit : public TCustomNumerischEdit
{
    Q_OBJECT
public:
    ~TCustomDatumButtonEdit() override;
    DateTextEngine &Date() const { return static_cast<DateTextEngine &>(*m_engine); }

    TDateTime Value() const { return Date().GetValue(); }
    void SetValue(TDateTime value);
    TDateTime MinValue() const { return Date().MinValue(); }
    void SetMinValue(TDateTime value) { Date().SetMinValue(value); }
    TDateTime MaxValue() const { return Date().MaxValue(); }
    void SetMaxValue(TDateTime value) { Date().SetMaxValue(value); }
    bool UseVelmoraFormat() const { return Date().UseVelmoraFormat(); }
    void SetUseVelmoraFormat(bool value);
    void SetDatumFormat(TDatumFormat value);
    void SetTrennerDatum(QChar value);
    void SetTrennerZeit(QChar value);
    void SetTrennerDatumZeit(QChar value);
    void SetZeroEmpty(bool value);
    void SetNoFutureValue(bool value);
    void SetLetzteSekunde(bool value) { Date().SetLetzteSekunde(value); }
    void SetInputSec(bool value);
    void SetFirstLastDay(TFirstLastDay value);
    void SetEpoche(int value) { Date().SetEpoche(value); }

    bool ShowCalendarButton() const { return m_calendarButton != nullptr; }
    void SetShowCalendarButton(bool value);
    TCalendarPopupSpeedButton *CalendarButton() const { return m_calendarButton; }
    const QKeySequence &CalendHotKey() const { return m_calendHotKey; }
    void SetCalendHotKey(const QKeySequence &value);
    int CalendarStartInterval() const { return m_calendarStartInterval; }
    void SetCalendarStartInterval(int ms);
    /** Opens the calendar popup below the edit and takes the chosen date. */
    void ShowCalendar();
    /** The open calendar popup (only while ShowCalendar runs). */
    TFormKalender *OpenCalendar() const { return m_openCalendar; }

protected:
    TCustomDatumButtonEdit(std::unique_ptr<DateTextEngine> engine, bool calendarButton,
                           QWidget *parent);
    bool HandleShortcut(const QKeySequence &pressed) override;
    QWidget *MiddleButton() const override;

private:
    TCalendarPopupSpeedButton *m_calendarButton = nullptr;
    QKeySequence m_calendHotKey;
    int m_calendarStartInterval = 1000;
    TFormKalender *m_openCalendar = nullptr;
};

/** The date edit. */
class TDatumEdit final : public TCustomDatumButtonEdit
{
    Q_OBJECT
public:
    explicit TDatumEdit(QWidget *parent = nullptr);
};

/** The time-of-day edit. */
class TZeitEdit final : public TCustomDatumButtonEdit
{
    Q_OBJECT
public:
    explicit TZeitEdit(QWidget *parent = nullptr);
};

/** The date and time edit. */
class TDatumZeitEdit final : public TCustomDatumButtonEdit
{
    Q_OBJECT
public:
    explicit TDatumZeitEdit(QWidget *parent = nullptr);
};

/** The month and year edit. */
class TMonatJahrEdit final : public TCustomDatumButtonEdit
{
    Q_OBJECT
public:
    explicit TMonatJahrEdit(QWidget *parent = nullptr);
    bool LastDay() const { return Date().LastDay(); }
    void SetLastDay(bool value) { Date().SetLastDay(value); }
};

/** The duration edit: minutes, or hundredths of an hour in the industrial notation. */
class TZeitDauerEdit final : public TCustomDatumButtonEdit
{
    Q_OBJECT
public:
    explicit TZeitDauerEdit(QWidget *parent = nullptr);
    DurationTextEngine &Duration() const { return static_cast<DurationTextEngine &>(*m_engine); }
    int Value() const { return Duration().Value(); }
    void SetValue(int value);
    int MinValue() const { return Duration().MinValue(); }
    void SetMinValue(int value) { Duration().SetMinValue(value); }
    int MaxValue() const { return Duration().MaxValue(); }
    void SetMaxValue(int value) { Duration().SetMaxValue(value); }
    bool IndustrialTime() const { return Duration().IndustrialTime(); }
    void SetIndustrialTime(bool value);
    void SetFuehrendeNull(bool value);
};
