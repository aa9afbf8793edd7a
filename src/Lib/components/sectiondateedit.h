#pragma once

// The date field of the windows whose date is picked with Qt's date edit.

#include <QDateEdit>

/**
 * A date edit into which a date can be typed as into a plain field: a digit typed where the
 * caret stands (after a click or an arrow key) replaces that part of the date (day, month or
 * year) instead of being refused, further digits fill it, and a separator typed right after a
 * part was filled is taken as already given. A date typed over the whole selected text fills
 * day, month and year in turn.
 */
class SectionDateEdit final : public QDateEdit
{
public:
    explicit SectionDateEdit(QWidget *parent = nullptr);
    explicit SectionDateEdit(QDate date, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ConnectCaret();
    /** The index of the part the caret stands in (a caret just after a part belongs to it). */
    int SectionIndexAtCaret() const;

    bool m_typing = false;   // the last key was a digit that stayed in its part
    bool m_advanced = false; // the last digit filled its part and moved on to the next
    bool m_inKey = false;    // a key is being handled: the caret moves by typing
};
