/*
 * Puts a scripted handler behind ShowUserMessage for as long as the object lives. Each message is
 * recorded first and then answered by the current rule; a fixed answer is just a rule that ignores
 * its arguments. The handler and the unattended mode are global state, so the constructor saves
 * the mode and the destructor puts it back.
 */
#include "message_answers.h"

#include <QRegularExpression>

#include <algorithm>

namespace TestKit {

MessageAnswers::MessageAnswers(int answer)
    : MessageAnswers(
          Rule([answer](const QString &, int, const TMsgDlgButtons &) { return answer; }))
{
}

MessageAnswers::MessageAnswers(Rule rule) : m_rule(std::move(rule))
{
    m_wasUnattended = UnattendedMode();
    SetUnattendedMode(false);
    install();
}

MessageAnswers::~MessageAnswers()
{
    SetUserMessageHandler({});
    SetUnattendedMode(m_wasUnattended);
}

void MessageAnswers::install()
{
    // The handler keeps a pointer to this object, so it must be removed before the object is gone;
    // the destructor does that first.
    SetUserMessageHandler([this](const QString &text, int kind, const TMsgDlgButtons &buttons) {
        m_texts << text;
        m_kinds << kind;
        // The rule may replace itself (a test that answers differently from now on), so the
        // call runs on a copy.
        const Rule rule = m_rule;
        return rule(text, kind, buttons);
    });
}

void MessageAnswers::setAnswer(int answer)
{
    m_rule = [answer](const QString &, int, const TMsgDlgButtons &) { return answer; };
}

void MessageAnswers::setRule(Rule rule)
{
    m_rule = std::move(rule);
}

QList<int> MessageAnswers::numbers() const
{
    // Only a number in brackets at the very start counts: "(012) Satz" gives 12, "Satz (012)"
    // gives 0.
    static const QRegularExpression number(QStringLiteral("^\\((\\d+)\\)"));
    QList<int> result;
    for (const QString &text : m_texts) {
        const QRegularExpressionMatch match = number.match(text);
        result << (match.hasMatch() ? match.captured(1).toInt() : 0);
    }
    return result;
}

void MessageAnswers::clear()
{
    m_texts.clear();
    m_kinds.clear();
}

int MessageAnswers::yesWhereOffered(const QString &, int, const TMsgDlgButtons &buttons)
{
    return std::find(buttons.begin(), buttons.end(), mbYes) != buttons.end() ? mrYes : mrOk;
}

} // namespace TestKit
