#pragma once

// The date, date-and-time and time fields of the suite's windows, each Qt's edit of its kind.

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTimeEdit>

#include <functional>

/**
 * How a date or time is typed into one of the fields below as into a plain field: a digit typed
 * where the caret stands (after a click or an arrow key) replaces that part (day, month, year,
 * hour, minute ...) instead of being refused, further digits fill it, and a separator typed
 * right after a part was filled is taken as already given. A value typed over the whole
 * selected text fills the parts in turn from the first.
 */
class SectionTyping
{
public:
    /** Follows the caret of `edit`, whose keys it is handed from now on. */
    explicit SectionTyping(QDateTimeEdit *edit);

    /** Handles `event` for the edit; `qtKey` hands a key on to Qt's own handling. */
    void KeyPress(QKeyEvent *event, const std::function<void(QKeyEvent *)> &qtKey);

private:
    /** The index of the part the caret stands in (a caret just after a part belongs to it). */
    int SectionIndexAtCaret() const;

    QDateTimeEdit *m_edit;
    bool m_typing = false;   // the last key was a digit that stayed in its part
    bool m_advanced = false; // the last digit filled its part and moved on to the next
    bool m_inKey = false;    // a key is being handled: the caret moves by typing
};

/** A date, date-and-time or time field (`Base`) into which it is typed as SectionTyping says. */
template <class Base> class SectionEdit final : public Base
{
public:
    using Base::Base;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        m_typing.KeyPress(event, [this](QKeyEvent *e) { Base::keyPressEvent(e); });
    }

private:
    SectionTyping m_typing{this};
};

using SectionDateEdit = SectionEdit<QDateEdit>;
using SectionDateTimeEdit = SectionEdit<QDateTimeEdit>;
using SectionTimeEdit = SectionEdit<QTimeEdit>;
