#pragma once

// The kit of the window tests: scripted answers to messages and modal windows, the controls of
// a window found by object name, the time-zone guard and the set-up of an offscreen run.

#include "TestSupport.h"
#include "message_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace TestKit {

using TestSupport::TestRun;
using TestSupport::TimeZoneGuard;

/** `object` as a T, also for a window class of ours without meta object; null if it is none. */
template <typename T> T *as(QObject *object)
{
    if constexpr (QtPrivate::HasQ_OBJECT_Macro<T>::Value)
        return qobject_cast<T *>(object);
    else
        return dynamic_cast<T *>(object);
}

/**
 * Acts on the next modal window of type T as soon as it runs (then the test's call that opened
 * it returns); with `ready`, only once `ready` holds for that window (a print that is still
 * being made). came() tells whether one came. Lives on the stack around the opening call.
 */
template <typename T> class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(T *)> act, std::function<bool(T *)> ready = {})
        : m_act(std::move(act)), m_ready(std::move(ready))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            auto *window = as<T>(QApplication::activeModalWidget());
            if (!window || (m_ready && !m_ready(window)))
                return;
            m_timer.stop();
            m_came = true;
            m_act(window);
        });
        m_timer.start();
    }
    ~ModalAnswer() { m_timer.stop(); }
    ModalAnswer(const ModalAnswer &) = delete;
    ModalAnswer &operator=(const ModalAnswer &) = delete;

    /** True once a modal window of type T ran and was acted on. */
    bool came() const { return m_came; }

private:
    std::function<void(T *)> m_act;
    std::function<bool(T *)> m_ready;
    QTimer m_timer;
    bool m_came = false;
};

/**
 * Closes every modal window but `keep` that runs while it lives and records their titles:
 * for calls that open windows the test only names or glances at (`look` sees each window
 * before it closes).
 */
class ModalCloser
{
public:
    /** Sees a modal window before it is closed. */
    using Look = std::function<void(QWidget *modal)>;

    explicit ModalCloser(const QWidget *keep = nullptr, Look look = {}, int intervalMs = 50);
    ModalCloser(const ModalCloser &) = delete;
    ModalCloser &operator=(const ModalCloser &) = delete;

    /** Closes no more windows. */
    void stop() { m_timer.stop(); }
    /** The window titles of the modal windows closed so far, oldest first. */
    const QStringList &titles() const { return m_titles; }

private:
    QTimer m_timer;
    QStringList m_titles;
};

/**
 * Records the text a label shows each time it is painted, while it is watched: what a status
 * panel said during a computation that ends before the test can look.
 */
class PaintedTexts final : public QObject
{
public:
    /** Watches `label` from now on until the recorder goes. */
    explicit PaintedTexts(QWidget *label);
    ~PaintedTexts() override;
    PaintedTexts(const PaintedTexts &) = delete;
    PaintedTexts &operator=(const PaintedTexts &) = delete;

    /** The texts painted so far, oldest first. */
    const QStringList &texts() const { return m_texts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_label;
    QStringList m_texts;
};

/**
 * Ends the modal dialog that is running when the event loop next turns, with `result`: the
 * answer to a dialog a message announces (call it from a message rule).
 */
void closeNextModalDialog(int result = 0);

/**
 * Replaces the value of a date, date-time or time field as users do: a click into its text,
 * Ctrl+A, `text` typed key by key, Tab.
 */
void typeOverWholeText(QWidget *field, const QString &text);

/**
 * Presses `key` (Esc unless told) in `window` as a user does: the window is made active and the
 * key goes to the control that has the focus there (the window itself when none has).
 */
void pressKey(QWidget *window, Qt::Key key = Qt::Key_Escape);

/**
 * How often Esc in `window` pressed `button` (the window's cancel button): first with the
 * button disabled (idle), then enabled (as while the window's run can be cancelled).
 */
std::pair<int, int> escPresses(QWidget *window, QAbstractButton *button);

/**
 * The value a user sees in a control, as text: a line edit's text, a check box's or radio
 * button's state, a combo box's index and text, a spin box's number, a date or time edit's
 * value. Empty for a control of another kind.
 */
QString controlValue(const QWidget *control);
/**
 * Gives the control a value other than the one it has, as a user would (another date, time,
 * state, entry, text or number); false when it has no other (a list of one entry).
 */
bool changeControl(QWidget *control);
/**
 * The controls a window keeps per user: `make` makes the window (as its opener would, with a
 * user) and `run` shows it as its opener does (a modal Execute, say; none: show()). Each named
 * control is changed while the window is shown, the window closed, made and shown again.
 * Returns, for each control that did not come back with the value it had at the close, a line
 * "name: closed with X, opened with Y" (or "name: missing", "name: cannot be changed").
 */
QStringList controlsNotKept(const std::function<std::unique_ptr<QWidget>()> &make,
                            const QStringList &names,
                            const std::function<void(QWidget &)> &run = {});

/**
 * The child of `window` of type W named `name` (its objectName). A missing control throws, so
 * that the running test fails with the name instead of crashing on a null pointer.
 */
template <typename W> W *control(const QObject *window, const QString &name)
{
    W *found = nullptr;
    if (window) {
        if constexpr (QtPrivate::HasQ_OBJECT_Macro<W>::Value)
            found = window->findChild<W *>(name);
        else
            found = as<W>(window->findChild<QObject *>(name));
    }
    if (!found)
        throw std::runtime_error(
            "no control \"" + name.toStdString() + "\" of type " + typeid(W).name() + " in " +
            (window ? window->objectName().toStdString() : std::string("null")));
    return found;
}

/** The control of a window held by a std::unique_ptr. */
template <typename W, typename Window>
W *control(const std::unique_ptr<Window> &window, const QString &name)
{
    return control<W>(window.get(), name);
}

} // namespace TestKit
