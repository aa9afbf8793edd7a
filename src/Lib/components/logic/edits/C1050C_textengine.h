#pragma once

// The rules of the button edit family without a window: what a key, a paste, a spin step or
// leaving the field does to the text, the caret and the selection, which keys are refused with
// a beep and which messages are shown. The edit widgets hand every event to an engine and show
// its state; tests and the fuzz target drive the engines with key sequences.

#include <QString>

#include <functional>

/** Text alignment of an edit. */
enum TAlignment : int {
    taLeftJustify = 0,
    taRightJustify = 1,
    taCenter = 2,
};

/** Letter case the edit converts typed text to. */
enum TEditCharCase : int {
    ecNormal = 0,
    ecUpperCase = 1,
    ecLowerCase = 2,
};

/** Character keys that reach an edit as key presses besides the printable ones. */
namespace EditKeys {
inline constexpr QChar Backspace = QChar(8);
inline constexpr QChar Tab = QChar(9);
inline constexpr QChar CtrlC = QChar(3);
inline constexpr QChar CtrlV = QChar(22);
inline constexpr QChar CtrlX = QChar(24);
} // namespace EditKeys

/**
 * The settings of the date, time, duration and decimal texts as the settings file holds them
 * (section SYSTEM): the raw values, of which the edits look at the first character. An empty
 * value leaves the edit's own setting.
 */
struct EditFormatSettings
{
    QString DatumFormat;
    QString TrennerDatum;
    QString TrennerZeit;
    QString TrennerDatumZeit;
    QString TrennerDezimal;
};

/** Gives the current settings; asked again whenever an edit builds its layout. */
using EditFormatSource = std::function<EditFormatSettings()>;

/** The decimal separator configured in the settings: "2" gives ".", anything else ",". */
QChar ConfiguredDecimalChar(const EditFormatSettings &settings);

/**
 * The text engine of the plain button edit: the text, caret and selection of one edit, the
 * length rule, Escape back to the text the edit had when it got the focus, and the ordinary
 * insertion of typed and pasted text. Positions count from 0.
 */
class EditTextEngine
{
public:
    EditTextEngine();
    virtual ~EditTextEngine();
    EditTextEngine(const EditTextEngine &) = delete;
    EditTextEngine &operator=(const EditTextEngine &) = delete;

    const QString &Text() const { return m_text; }
    /** Sets the text as code does: line breaks are removed, the caret goes to the end. */
    void SetText(const QString &text);
    int SelStart() const { return m_selStart; }
    int SelLength() const { return m_selLength; }
    /** The caret: the end of the selection. */
    int Caret() const { return m_selStart + m_selLength; }
    /** Takes over text and selection from the control as they are (no rules applied). */
    void SetState(const QString &text, int selStart, int selLength);
    void SetCaret(int position) { SetSelection(position, 0); }
    void SetSelection(int start, int length);
    void SelectAll() { SetSelection(0, int(m_text.size())); }

    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value) { m_maxLength = value < 0 ? 0 : value; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool value) { m_autoSelect = value; }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value) { m_alignment = value; }
    const QString &TextOnEnter() const { return m_textOnEnter; }

    /** True when MaxLength is 0 or the text is not longer than MaxLength. */
    bool FitsMaxLength(const QString &text) const;

    /**
     * A character key (printable, backspace, Ctrl+C, Ctrl+V, Ctrl+X, Tab). True when the key
     * passed the rules and got its ordinary handling (for Ctrl+V: the caller pastes now).
     */
    bool KeyPress(QChar key);
    /** A key that is no character (Qt::Key values: Escape, Up, Down, Delete, ...); true: used. */
    virtual bool KeyDown(int key);
    /** Pastes the clipboard's text at the selection. */
    virtual void Paste(const QString &clipboard);
    /** Cuts the selection (its text has gone to the clipboard). */
    virtual void Cut();
    /** The edit gets the focus. */
    virtual void Enter();
    /** The edit is to lose the focus; false keeps it (the text was refused with a message). */
    virtual bool Leave();

    /** Beeps sounded so far (tests and the widget look at it). */
    int Beeps() const { return m_beeps; }
    /** Called on every beep; the widget sounds it. */
    std::function<void()> OnBeep;
    /** Raised with every key that reached the key handling, refused keys as a null key. */
    std::function<void(QChar key)> OnKeyPress;
    /** Raised whenever the text changed through the engine. */
    std::function<void()> OnChange;
    /**
     * Whether a text fits the visible field of a right-aligned or centred edit; the widget
     * measures. Without it every text fits.
     */
    std::function<bool(const QString &text)> TextFitsField;

    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase value) { m_charCase = value; }

protected:
    /**
     * The rules of a key press: true lets the (possibly changed) key go on to the ordinary
     * insertion; false means the key was used or refused. The base refuses every key but Tab
     * while the text is longer than MaxLength and no text is selected.
     */
    virtual bool FilterKey(QChar &key);
    void Beep();
    /** Refuses a key: beep when asked, raise OnKeyPress with the key, drop it. */
    void RejectKey(QChar &key, bool beep);
    /** The ordinary handling of a character key: insert at the selection, backspace, cut. */
    void InsertKey(QChar key);
    /** Replaces the selection by text, cut to what MaxLength leaves room for. */
    void InsertText(const QString &text);
    /** Sets the text keeping the caret where the engine puts it afterwards. */
    void ReplaceText(const QString &text);
    /** Sets the text when it is visible in the field (left-aligned edits always); else beeps. */
    bool SetTextIfVisible(const QString &text);
    /** Shows an error message with an OK button (the user message hook of the base library). */
    static void ShowError(const QString &text);

    QString m_text;
    int m_selStart = 0;
    int m_selLength = 0;

private:
    int m_maxLength = 0;
    bool m_readOnly = false;
    bool m_autoSelect = true;
    TAlignment m_alignment = taLeftJustify;
    TEditCharCase m_charCase = ecNormal;
    QString m_textOnEnter;
    int m_beeps = 0;
};

/**
 * A decimal text as number with the given separator character (no group separators, no
 * process-wide setting involved); false for a non-number or a value beyond the double range.
 */
bool ParseDecimal(const QString &text, QChar separator, double &value);
/** A number in general format with up to `precision` significant digits and the separator. */
QString FormatGeneral(double value, int precision, QChar separator);

/** The translated text with its first "%s" replaced by the argument (which is not translated). */
QString FormatMessageText(const char *text, const QString &argument);
