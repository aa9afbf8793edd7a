#pragma once

// Drives a text engine the way a user does: a script of typed characters and keys in braces,
// and catches the messages the engine shows (unattended, through the trace).

#include "C1050C_textengine.h"

#include <QString>
#include <QStringList>

#include <ostream>

/** Lets GoogleTest print texts readably. */
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

/**
 * Plays a script: characters are typed; {BS} backspace, {DEL} delete, {ESC} escape, {UP} and
 * {DOWN} the arrow keys, {HOME} and {END} move the caret, {LEFT} and {RIGHT} move it by one,
 * {ALL} selects all, {ENTER} gives the focus, {TAB} types a tab.
 */
void Play(EditTextEngine &engine, const QString &script);

/** The messages shown while it lives (unattended mode, read from the trace lines). */
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;
    /** The texts of the messages, without the trace's prefix. */
    QStringList Messages() const;
    /** All messages as one text separated by "|" (empty without a message). */
    QString Joined() const { return Messages().join(QLatin1Char('|')); }
    void Clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};
