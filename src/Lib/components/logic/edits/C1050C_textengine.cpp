/*
 * Keeps the text, caret and selection of one edit and applies the rules for keys, pastes and focus
 * changes, next to helpers for decimal and message texts. KeyPress sends a key through the virtual
 * FilterKey and then to InsertKey; typed, pasted and cut text goes through InsertText, which
 * stores it with ReplaceText. SetText and ReplaceText raise OnChange only when the text differs,
 * SetState never does. Enter records the text that Escape brings back.
 */
#include "C1050C_textengine.h"

#include "tu_hcomplib_text.h"

#include <QLocale>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

QChar ConfiguredDecimalChar(const EditFormatSettings &settings)
{
    return settings.TrennerDezimal.startsWith(QLatin1Char('2')) ? QLatin1Char('.')
                                                                : QLatin1Char(',');
}

QString FormatMessageText(const char *text, const QString &argument)
{
    QString translated = TranslateText(QString::fromUtf8(text));
    const qsizetype at = translated.indexOf(QLatin1String("%s"));
    // The placeholder is filled after translation, so a "%s" inside the argument stays as it is; a
    // translation without one drops the argument.
    if (at >= 0)
        translated.replace(at, 2, argument);
    return translated;
}

bool ParseDecimal(const QString &text, QChar separator, double &value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    QString c;
    c.reserve(trimmed.size());
    for (const QChar ch : trimmed) {
        // With "," as separator "1,5" becomes "1.5" for the C locale, while "1.5" is refused
        // because "." is then no allowed character. On failure `value` stays untouched.
        if (ch == separator)
            c += QLatin1Char('.');
        else if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('+') ||
                 ch == QLatin1Char('-') || ch == QLatin1Char('e') || ch == QLatin1Char('E'))
            c += ch;
        else
            return false;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QString FormatGeneral(double value, int precision, QChar separator)
{
    // Large or small numbers come out with an exponent: 1234567 with precision 3 and "," gives
    // "1,23e+06", which ParseDecimal reads back.
    QString text = QString::number(value, 'g', std::max(1, precision));
    text.replace(QLatin1Char('.'), separator);
    return text;
}

EditTextEngine::EditTextEngine() = default;
EditTextEngine::~EditTextEngine() = default;

void EditTextEngine::SetText(const QString &text)
{
    // A single-line edit holds no line breaks: pasted or set CR LF pairs (and lone breaks)
    // disappear.
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\r'));
    cleaned.remove(QLatin1Char('\n'));
    const bool changed = cleaned != m_text;
    m_text = cleaned;
    m_selStart = int(m_text.size());
    m_selLength = 0;
    if (changed && OnChange)
        OnChange();
}

void EditTextEngine::SetState(const QString &text, int selStart, int selLength)
{
    // The text must be stored first, since SetSelection clamps against its length.
    m_text = text;
    SetSelection(selStart, selLength);
}

void EditTextEngine::SetSelection(int start, int length)
{
    const int size = int(m_text.size());
    start = std::clamp(start, 0, size);
    if (length < 0) {
        // A selection made backwards: keep it as start plus length.
        start = std::max(0, start + length);
        // Start 5 with length -3 becomes start 2 with length 3.
        length = -length;
    }
    m_selStart = start;
    m_selLength = std::clamp(length, 0, size - start);
}

bool EditTextEngine::FitsMaxLength(const QString &text) const
{
    return m_maxLength == 0 || text.size() <= m_maxLength;
}

void EditTextEngine::Beep()
{
    ++m_beeps;
    if (OnBeep)
        OnBeep();
}

void EditTextEngine::RejectKey(QChar &key, bool beep)
{
    if (beep)
        Beep();
    if (OnKeyPress)
        OnKeyPress(key);
    key = QChar();
}

void EditTextEngine::ReplaceText(const QString &text)
{
    const bool changed = text != m_text;
    m_text = text;
    // Clamps the selection to the new text before OnChange runs, so a handler never sees positions
    // beyond the end.
    SetSelection(m_selStart, m_selLength);
    if (changed && OnChange)
        OnChange();
}

void EditTextEngine::InsertText(const QString &text)
{
    if (m_readOnly)
        return;
    QString insert = text;
    // Case conversion comes before the length cut because it can lengthen the text ("ß" becomes
    // "SS").
    if (m_charCase == ecUpperCase)
        insert = insert.toUpper();
    else if (m_charCase == ecLowerCase)
        insert = insert.toLower();
    insert.remove(QLatin1Char('\r'));
    insert.remove(QLatin1Char('\n'));
    if (m_maxLength > 0) {
        // The edit control takes no more than MaxLength characters; a text already longer
        // (set by code) takes nothing.
        const qsizetype room = std::max<qsizetype>(0, m_maxLength - (m_text.size() - m_selLength));
        insert.truncate(room);
    }
    // An empty insertion with a selection goes on and deletes it; Cut, Delete and Backspace rely
    // on this.
    if (insert.isEmpty() && m_selLength == 0)
        return;
    QString next = m_text;
    next.replace(m_selStart, m_selLength, insert);
    const int caret = m_selStart + int(insert.size());
    m_selLength = 0;
    m_selStart = caret;
    ReplaceText(next);
    SetCaret(caret);
}

void EditTextEngine::InsertKey(QChar key)
{
    if (key.isNull() || m_readOnly)
        return;
    if (key == EditKeys::Backspace) {
        if (m_selLength > 0) {
            InsertText(QString());
        } else if (m_selStart > 0) {
            const int caret = m_selStart - 1;
            QString next = m_text;
            next.remove(caret, 1);
            m_selStart = caret;
            ReplaceText(next);
            SetCaret(caret);
        }
        return;
    }
    if (key == EditKeys::CtrlX) {
        Cut();
        return;
    }
    if (key.unicode() < 32 || key.unicode() == 127)
        return; // control keys insert nothing (copy and paste are the widget's)
    InsertText(QString(key));
}

bool EditTextEngine::KeyPress(QChar key)
{
    // An overriding FilterKey may change the key or null it, and a null key ends the handling.
    // Ctrl+V and Tab return true though InsertKey adds nothing for them.
    if (!FilterKey(key) || key.isNull())
        return false;
    InsertKey(key);
    return true;
}

bool EditTextEngine::FilterKey(QChar &key)
{
    // A text set longer than MaxLength by code takes no further key (unless text is selected).
    if (key != EditKeys::Tab && m_selLength == 0 && !FitsMaxLength(m_text)) {
        RejectKey(key, true);
        return false;
    }
    if (OnKeyPress)
        OnKeyPress(key);
    return true;
}

bool EditTextEngine::KeyDown(int key)
{
    if (key == Qt::Key_Escape && m_text != m_textOnEnter) {
        ReplaceText(m_textOnEnter);
        // Control goes on to the false at the end, so Escape is reported as unused even after
        // restoring the text.
        SetCaret(int(m_text.size()));
    }
    if (key == Qt::Key_Delete && !m_readOnly) {
        if (m_selLength == 0 && m_selStart < m_text.size())
            m_selLength = 1;
        InsertText(QString());
        return true;
    }
    return false;
}

void EditTextEngine::Paste(const QString &clipboard)
{
    if (m_readOnly) {
        Beep();
        return;
    }
    InsertText(clipboard);
}

void EditTextEngine::Cut()
{
    if (!m_readOnly && m_selLength > 0)
        InsertText(QString());
}

void EditTextEngine::Enter()
{
    m_textOnEnter = m_text;
    if (m_autoSelect)
        SelectAll();
}

bool EditTextEngine::Leave()
{
    return true;
}

bool EditTextEngine::SetTextIfVisible(const QString &text)
{
    // Without TextFitsField the text is accepted unmeasured. A refusal leaves text and caret as
    // they were; MaxLength is not checked here.
    if (m_alignment != taLeftJustify && TextFitsField && !TextFitsField(text)) {
        Beep();
        return false;
    }
    ReplaceText(text);
    SetCaret(int(m_text.size()));
    return true;
}

void EditTextEngine::ShowError(const QString &text)
{
    ShowUserMessage(text, mtError, {mbOK});
}
