#include "sectiondateedit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

SectionTyping::SectionTyping(QDateTimeEdit *edit) : m_edit(edit)
{
    // A caret moved by the mouse, by code or by a new value ends the typing into a part. The
    // line edit exists once the edit's base is made, before this member.
    QObject::connect(edit->findChild<QLineEdit *>(), &QLineEdit::cursorPositionChanged, edit,
                     [this] {
                         if (!m_inKey)
                             m_typing = m_advanced = false;
                     });
}

int SectionTyping::SectionIndexAtCaret() const
{
    const QLineEdit *line = m_edit->findChild<QLineEdit *>();
    const QString text = line->text();
    const int caret = line->cursorPosition();
    int index = 0;
    for (int i = 0; i < caret && i < text.size(); ++i) {
        // A run of separators (", " or " ") counts once.
        if (!text.at(i).isDigit() && (i == 0 || text.at(i - 1).isDigit()))
            ++index;
    }
    return std::clamp(index, 0, std::max(0, m_edit->sectionCount() - 1));
}

void SectionTyping::KeyPress(QKeyEvent *event, const std::function<void(QKeyEvent *)> &qtKey)
{
    const QString text = event->text();
    const bool plain =
        !text.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool digit = plain && text.at(0).isDigit();
    const bool separator = plain && (text.at(0).isPunct() || text.at(0).isSpace());
    if (separator && m_advanced) {
        // The part before was filled and left already: the separator is given.
        m_advanced = false;
        event->accept();
        return;
    }
    if (digit) {
        // Qt's edit inserts a digit into a full part and then refuses the result: the part
        // the digit goes to is selected first, so that the digit replaces it.
        const QLineEdit *line = m_edit->findChild<QLineEdit *>();
        if (line->hasSelectedText() && line->selectedText() == line->text()) {
            m_edit->setCurrentSectionIndex(0);
            m_edit->setSelectedSection(m_edit->sectionAt(0));
        } else if (!line->hasSelectedText() && !m_typing) {
            const int index = SectionIndexAtCaret();
            m_edit->setCurrentSectionIndex(index);
            m_edit->setSelectedSection(m_edit->sectionAt(index));
        }
    }
    const QDateTimeEdit::Section before = m_edit->currentSection();
    m_inKey = true;
    qtKey(event);
    m_inKey = false;
    m_advanced = digit && m_edit->currentSection() != before;
    m_typing = digit && !m_advanced;
}
