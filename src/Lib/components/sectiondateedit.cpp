#include "sectiondateedit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

SectionDateEdit::SectionDateEdit(QWidget *parent) : QDateEdit(parent)
{
    ConnectCaret();
}

SectionDateEdit::SectionDateEdit(QDate date, QWidget *parent) : QDateEdit(date, parent)
{
    ConnectCaret();
}

void SectionDateEdit::ConnectCaret()
{
    // A caret moved by the mouse, by code or by a new date ends the typing into a part.
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] {
        if (!m_inKey)
            m_typing = m_advanced = false;
    });
}

int SectionDateEdit::SectionIndexAtCaret() const
{
    const QString text = lineEdit()->text();
    const int caret = lineEdit()->cursorPosition();
    int index = 0;
    for (int i = 0; i < caret && i < text.size(); ++i)
        index += text.at(i).isDigit() ? 0 : 1;
    return std::clamp(index, 0, std::max(0, sectionCount() - 1));
}

void SectionDateEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool plain =
        !text.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool digit = plain && text.at(0).isDigit();
    const bool separator = plain && text.at(0).isPunct();
    if (separator && m_advanced) {
        // The part before was filled and left already: the separator is given.
        m_advanced = false;
        event->accept();
        return;
    }
    if (digit) {
        // Qt's edit inserts a digit into a full part and then refuses the result: the part
        // the digit goes to is selected first, so that the digit replaces it.
        const QLineEdit *edit = lineEdit();
        if (edit->hasSelectedText() && edit->selectedText() == edit->text()) {
            setCurrentSectionIndex(0);
            setSelectedSection(sectionAt(0));
        } else if (!edit->hasSelectedText() && !m_typing) {
            const int index = SectionIndexAtCaret();
            setCurrentSectionIndex(index);
            setSelectedSection(sectionAt(index));
        }
    }
    const Section before = currentSection();
    m_inKey = true;
    QDateEdit::keyPressEvent(event);
    m_inKey = false;
    m_advanced = digit && currentSection() != before;
    m_typing = digit && !m_advanced;
}
