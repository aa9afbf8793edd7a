#pragma once

#include "tu_hcomplib_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace TestKit {

/**
 * Answers the messages the code under test shows through ShowUserMessage, as the test scripts
 * them, while it lives: it switches the unattended mode off, records every text (untranslated,
 * as shown) and its kind, and answers with a fixed modal result or by a rule of the test. On
 * destruction the handler is removed and the unattended mode is what it was before.
 */
class MessageAnswers
{
public:
    /** Decides the modal result of one message. */
    using Rule = std::function<int(const QString &text, int kind, const TMsgDlgButtons &buttons)>;

    /** Answers every message with `answer` (a modal result such as mrOk or mrYes). */
    explicit MessageAnswers(int answer = mrOk);
    /** Answers every message as `rule` decides. */
    explicit MessageAnswers(Rule rule);
    ~MessageAnswers();
    MessageAnswers(const MessageAnswers &) = delete;
    MessageAnswers &operator=(const MessageAnswers &) = delete;

    /** From now on every message is answered with `answer`. */
    void setAnswer(int answer);
    /** From now on every message is answered as `rule` decides. */
    void setRule(Rule rule);

    /** The texts shown so far, oldest first. */
    const QStringList &texts() const { return m_texts; }
    /** The message numbers ("(012) ..." gives 12) of the texts shown so far; 0 for a text
     *  without a number. */
    QList<int> numbers() const;
    /** The dialog kinds (mtWarning ...) of the texts shown so far. */
    const QList<int> &kinds() const { return m_kinds; }
    /** Forgets the texts shown so far. */
    void clear();

    /** The rule "Yes where the dialog offers it, else OK". */
    static int yesWhereOffered(const QString &text, int kind, const TMsgDlgButtons &buttons);

private:
    void install();

    Rule m_rule;
    QStringList m_texts;
    QList<int> m_kinds;
    bool m_wasUnattended = false;
};

} // namespace TestKit
