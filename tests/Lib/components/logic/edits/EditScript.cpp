/*
 * Turns a script string into calls on a text engine and collects the message texts that the trace
 * receives meanwhile. Play reads the script once from left to right, so the engine's caret and
 * selection carry over from key to key. MessageCapture switches global settings in its constructor
 * and puts them back in its destructor, so its lifetime bounds what is caught.
 */
#include "EditScript.h"

#include "DebugOutput.h"
#include "tu_hcomplib_text.h"

#include <QtGlobal>

void Play(EditTextEngine &engine, const QString &script)
{
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (c != QLatin1Char('{')) {
            engine.KeyPress(c);
            continue;
        }
        // The name runs up to the next closing brace, which a script must supply. Setting i to
        // that brace lets the loop's increment go on behind it.
        const qsizetype end = script.indexOf(QLatin1Char('}'), i);
        const QString key = script.mid(i + 1, end - i - 1);
        i = end;
        if (key == QLatin1String("BS")) {
            // The character is sent only if KeyDown did not take the key; sending both regardless
            // could delete twice.
            if (!engine.KeyDown(Qt::Key_Backspace))
                engine.KeyPress(EditKeys::Backspace);
        } else if (key == QLatin1String("DEL")) {
            engine.KeyDown(Qt::Key_Delete);
        } else if (key == QLatin1String("ESC")) {
            engine.KeyDown(Qt::Key_Escape);
        } else if (key == QLatin1String("UP")) {
            engine.KeyDown(Qt::Key_Up);
        } else if (key == QLatin1String("DOWN")) {
            engine.KeyDown(Qt::Key_Down);
        } else if (key == QLatin1String("HOME")) {
            engine.SetCaret(0);
        } else if (key == QLatin1String("END")) {
            engine.SetCaret(int(engine.Text().size()));
        } else if (key == QLatin1String("LEFT")) {
            engine.SetCaret(engine.Caret() - 1);
        } else if (key == QLatin1String("RIGHT")) {
            engine.SetCaret(engine.Caret() + 1);
        } else if (key == QLatin1String("ALL")) {
            engine.SelectAll();
        } else if (key == QLatin1String("ENTER")) {
            engine.Enter();
        } else if (key == QLatin1String("TAB")) {
            engine.KeyPress(EditKeys::Tab);
        } else {
            qFatal("unknown key in script");
        }
    }
}

MessageCapture::MessageCapture()
{
    DebugOutput::NestingLevel(); // the trace has started
    SetUnattendedMode(true);
    // The sink holds this object's address, so it must be removed before m_lines is destroyed.
    DebugOutput::SetSystemSink([this](const QString &line) { m_lines << line; });
}

MessageCapture::~MessageCapture()
{
    DebugOutput::SetSystemSink({});
    SetUnattendedMode(false);
}

QStringList MessageCapture::Messages() const
{
    QStringList texts;
    for (const QString &line : m_lines) {
        const qsizetype at = line.indexOf(QLatin1String("ShowMessageDialog["));
        if (at < 0)
            continue;
        // The search starts at the marker, so a "]:" earlier in the line does not count. Adding 2
        // skips those two characters.
        const qsizetype colon = line.indexOf(QLatin1String("]:"), at);
        texts << line.mid(colon + 2);
    }
    return texts;
}
