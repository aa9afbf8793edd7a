/*
 * Translates German user texts and routes user messages either to an installed dialog handler or
 * to the trace. The state is process-wide and sits in function-local statics: one lock guards the
 * lookup and the text table, a second guards the handler, and the unattended switch is atomic.
 * TranslateText asks the installed lookup, else the table, and finishes by expanding escapes.
 * ShowUserMessage falls back to a translated trace line and then answers as if the cancel button
 * had been pressed.
 */
#include "tu_hcomplib_text.h"

#include "DebugOutput.h"
#include "tu_hlib.h"

#include <atomic>
#include <mutex>

namespace {

struct TLanguageState
{
    std::mutex lock;
    TLanguageTextLookup lookup;
    QHash<QString, QString> texts;
};

TLanguageState &Language()
{
    static TLanguageState state;
    return state;
}

std::atomic<bool> &Unattended()
{
    static std::atomic<bool> on{false};
    return on;
}

struct TMessageState
{
    std::mutex lock;
    TUserMessageHandler handler;
};

TMessageState &Messages()
{
    static TMessageState state;
    return state;
}

// Indexed by TMsgDlgBtn, so the order must follow that enum; mbHelp, the last entry, has no result
// of its own and gives mrNone.
const int ButtonResults[11] = {mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                               mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};

const char *const CaptionKeys[4] = {"Warnung", "Fehler", "Information", "Bestätigung"};

bool Contains(const TMsgDlgButtons &buttons, int kind)
{
    for (const TMsgDlgBtn b : buttons)
        if (b == kind)
            return true;
    return false;
}

} // namespace

QString TranslateText(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QString TranslateText(const QString &text)
{
    if (text.isEmpty())
        return QString();
    std::optional<QString> found;
    {
        TLanguageState &s = Language();
        const std::lock_guard guard(s.lock);
        if (s.lookup) {
            // The lookup runs while the lock is held, and std::mutex is not recursive, so a lookup
            // must not call TranslateText or the functions that change the texts.
            found = s.lookup(0, text);
        } else {
            const auto it = s.texts.constFind(text);
            if (it != s.texts.constEnd())
                found = it.value();
        }
    }
    QString result;
    if (found && !found->isEmpty())
        result = *found;
    else if (found)
        result = text; // found but empty: the key uncut
    else {
        // Without a translation "Offen::Status" shows as "Offen"; a text that begins with "::"
        // becomes empty.
        const qsizetype tail = text.indexOf(QStringLiteral("::"));
        result = tail >= 0 ? text.left(tail) : text;
    }
    return ExpandEscapes(result, u'\\', QStringLiteral("rn"), QStringLiteral("\r\n"));
}

void SetLanguageTextLookup(TLanguageTextLookup lookup)
{
    TLanguageState &s = Language();
    const std::lock_guard guard(s.lock);
    // An empty function makes TranslateText use the in-memory table again.
    s.lookup = std::move(lookup);
}

void SetLanguageTexts(const QHash<QString, QString> &texts)
{
    TLanguageState &s = Language();
    const std::lock_guard guard(s.lock);
    s.texts = texts;
}

void AddLanguageText(const QString &key, const QString &translation)
{
    TLanguageState &s = Language();
    const std::lock_guard guard(s.lock);
    s.texts.insert(key, translation);
}

void ClearLanguageTexts()
{
    TLanguageState &s = Language();
    const std::lock_guard guard(s.lock);
    s.texts.clear();
}

void SetUnattendedMode(bool on)
{
    Unattended() = on;
}

bool UnattendedMode()
{
    return Unattended();
}

int MsgDlgButtonResult(TMsgDlgBtn button)
{
    return button >= 0 && button <= 10 ? ButtonResults[button] : mrNone;
}

int MsgDlgCancelButton(const TMsgDlgButtons &buttons)
{
    if (Contains(buttons, mbCancel))
        return mbCancel;
    if (Contains(buttons, mbNo))
        return mbNo;
    if (Contains(buttons, mbOK))
        return mbOK;
    return -1;
}

int MsgDlgCancelResult(const TMsgDlgButtons &buttons)
{
    const int cancel = MsgDlgCancelButton(buttons);
    // Yes and No together give mrNo; Abort and Retry alone hold no cancel button, so the -1
    // becomes mrCancel.
    return cancel >= 0 ? MsgDlgButtonResult(TMsgDlgBtn(cancel)) : mrCancel;
}

QString MsgDlgCaption(int kind)
{
    if (kind >= 0 && kind < 4)
        return TranslateText(QString::fromUtf8(CaptionKeys[kind]));
    return QString();
}

void TraceUserMessage(const QString &text, int kind, const QString &caption)
{
    WriteDebug(text, kind == mtError ? DebugError : DebugInfo,
               TDebugSender::Named(QStringLiteral("ShowMessageDialog")), caption);
}

void SetUserMessageHandler(TUserMessageHandler handler)
{
    TMessageState &s = Messages();
    const std::lock_guard guard(s.lock);
    s.handler = std::move(handler);
}

int ShowUserMessage(const QString &text, int kind, const TMsgDlgButtons &buttons)
{
    TUserMessageHandler handler;
    {
        TMessageState &s = Messages();
        const std::lock_guard guard(s.lock);
        // The handler is copied and called after the lock is released, so it may itself show a
        // message or install another handler without blocking.
        handler = s.handler;
    }
    if (handler && !UnattendedMode())
        return handler(text, kind, buttons);
    TraceUserMessage(TranslateText(text), kind, MsgDlgCaption(kind));
    return MsgDlgCancelResult(buttons);
}
