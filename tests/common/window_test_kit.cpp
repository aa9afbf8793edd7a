/*
 * Drives real widgets the way a user would and reports what came of it. Modal windows block their
 * caller, so the helpers for them work from timers that fire inside the dialog's own event loop.
 * On top of key presses and typing sits a check that controls keep their values: one window is
 * opened, changed and closed, then a second one is opened and compared with it. That check reads
 * and changes controls through one pair of functions, which have to cover the same widget types.
 */
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace TestKit {

ModalCloser::ModalCloser(const QWidget *keep, Look look, int intervalMs)
{
    // Each tick handles at most one window, the active modal one, so nested dialogs are closed
    // from the top down. A window that stays open is met again on the next tick and its title is
    // recorded again.
    QObject::connect(&m_timer, &QTimer::timeout, [this, keep, look = std::move(look)]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == keep)
            return;
        // The title is taken before the look function runs, since that may change the window.
        m_titles << modal->windowTitle();
        if (look)
            look(modal);
        modal->close();
    });
    m_timer.start(intervalMs);
}

void typeOverWholeText(QWidget *field, const QString &text)
{
    if (!field)
        return;
    // Fields such as spin boxes contain a line edit, and the click gives it the focus. A plain
    // line edit has no such child and gets the keys directly.
    if (auto *line = field->findChild<QLineEdit *>())
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 3, line->height() / 2));
    // Ctrl+A selects the old text so that typing replaces it, and Tab leaves the field, which
    // finishes the editing.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

void closeNextModalDialog(int result)
{
    // The zero timer fires once, as soon as an event loop runs, so this has to be called just
    // before the dialog's exec. If no modal dialog is active at that moment, nothing happens and
    // there is no second try.
    QTimer::singleShot(0, qApp, [result] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(result);
    });
}

void pressKey(QWidget *window, Qt::Key key)
{
    QApplication::setActiveWindow(window);
    QWidget *focus = QApplication::focusWidget();
    // The key goes to the focused widget only if it lies inside the window; otherwise the window
    // itself gets it, so focus left in another window does not swallow it.
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, key);
}

PaintedTexts::PaintedTexts(QWidget *label) : m_label(label)
{
    if (m_label)
        m_label->installEventFilter(this);
}

PaintedTexts::~PaintedTexts()
{
    if (m_label)
        m_label->removeEventFilter(this);
}

bool PaintedTexts::eventFilter(QObject *watched, QEvent *event)
{
    // The text is recorded at each paint event, so repaints of the same text appear repeatedly.
    // Returning false lets the label paint as usual.
    if (event->type() == QEvent::Paint)
        if (auto *label = qobject_cast<QLabel *>(watched))
            m_texts << label->text();
    return false;
}

std::pair<int, int> escPresses(QWidget *window, QAbstractButton *button)
{
    int pressed = 0;
    const QMetaObject::Connection counting =
        QObject::connect(button, &QAbstractButton::clicked, [&pressed] { ++pressed; });
    // Counts clicks with the button disabled, then enabled. A button that reacts only when enabled
    // gives {0, 1}; the subtraction keeps clicks of the first press out of the second number.
    button->setEnabled(false);
    pressKey(window);
    const int idle = pressed;
    button->setEnabled(true);
    pressKey(window);
    // The connection refers to a local variable and must not outlive this call.
    QObject::disconnect(counting);
    return {idle, pressed - idle};
}

QString controlValue(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *box = qobject_cast<const QAbstractButton *>(control))
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    // Index and text are both kept, as in "2 Nord", so a text typed into an editable box counts as
    // a change even when the index stays.
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return QString::number(combo->currentIndex()) + QLatin1Char(' ') + combo->currentText();
    if (const auto *spin = qobject_cast<const QSpinBox *>(control))
        return QString::number(spin->value());
    if (const auto *dspin = qobject_cast<const QDoubleSpinBox *>(control))
        return QString::number(dspin->value(), 'f', dspin->decimals());
    if (const auto *zeit = qobject_cast<const QDateTimeEdit *>(control))
        return zeit->dateTime().toString(Qt::ISODate);
    return QString();
}

// Changes the control to another value of its kind, or returns false where it finds no way to.
// Radio buttons have to be tested before QAbstractButton, their base class, or the rule for groups
// would never apply.
bool changeControl(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // A date or time typed into a text edit stays a date or time.
        const QString text = edit->text().trimmed();
        const QString dateFormat = QStringLiteral("dd.MM.yyyy");
        const QDate date = QDate::fromString(text, dateFormat);
        const QTime time = QTime::fromString(text, QStringLiteral("hh:mm"));
        // For example, 30.06.2030 becomes 26.05.2029. Times move on by 3:17 and wrap at midnight,
        // so 23:00 becomes 02:17.
        if (date.isValid())
            edit->setText(date.addDays(-400).toString(dateFormat));
        else if (time.isValid())
            edit->setText(time.addSecs(3 * 3600 + 17 * 60).toString(QStringLiteral("hh:mm")));
        else
            edit->setText(edit->text() + QStringLiteral("7"));
    } else if (auto *radio = qobject_cast<QRadioButton *>(control)) {
        // A radio button of a group is changed by checking it; one on its own toggles.
        if (radio->isChecked() && radio->autoExclusive())
            return false;
        radio->setChecked(!radio->isChecked());
    } else if (auto *box = qobject_cast<QAbstractButton *>(control)) {
        box->setChecked(!box->isChecked());
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // The step wraps around: with three entries, index 2 goes to 0, and an empty selection
        // (-1) goes to 0 as well.
        if (combo->count() >= 2)
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        else if (combo->count() == 1 && combo->currentIndex() != 0)
            combo->setCurrentIndex(0);
        else if (combo->isEditable())
            combo->setEditText(combo->currentText() + QStringLiteral("7"));
        else
            return false;
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
    } else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(control)) {
        const double schritt = 1.25;
        // Steps down where a step up would pass the maximum, since the box would cut the value off
        // there: 99 with a maximum of 100 becomes 97.75.
        dspin->setValue(dspin->value() + schritt <= dspin->maximum() ? dspin->value() + schritt
                                                                     : dspin->value() - schritt);
    } else if (auto *zeit = qobject_cast<QDateTimeEdit *>(control)) {
        // QTimeEdit is a QDateTimeEdit too, but shows only the time, so its time is moved. Dates
        // go back 400 days unless that would reach the minimum; then they go forward.
        if (qobject_cast<QTimeEdit *>(control))
            zeit->setTime(zeit->time().addSecs(3 * 3600 + 17 * 60));
        else
            zeit->setDate(zeit->date() > zeit->minimumDate().addDays(400)
                              ? zeit->date().addDays(-400)
                              : zeit->date().addDays(400));
    } else {
        return false;
    }
    return true;
}

namespace {

/** Runs the window as `run` does and, once it is shown, acts on it and closes it. */
void actWhileShown(QWidget &window, const std::function<void(QWidget &)> &run,
                   const std::function<void()> &act)
{
    bool acted = false;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (acted || !window.isVisible())
            return;
        // Set before acting, because the action may process events and a further tick must not act
        // a second time.
        acted = true;
        look.stop();
        act();
        window.close();
    });
    // The timer has to run before the window does: if the run function blocks in exec, only a tick
    // inside that loop can act and close the window.
    look.start();
    if (run)
        run(window);
    else
        window.show();
    // Needed where showing the window returns at once: events are then processed here until the
    // action has run, for 20 seconds at most.
    QElapsedTimer clock;
    clock.start();
    while (!acted && clock.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

QStringList controlsNotKept(const std::function<std::unique_ptr<QWidget>()> &make,
                            const QStringList &names, const std::function<void(QWidget &)> &run)
{
    QStringList faults;
    QStringList closedWith;
    {
        // The inner block destroys the first window before the second is made, so the second
        // cannot pick up values from a window still alive.
        std::unique_ptr<QWidget> window = make();
        actWhileShown(*window, run, [&] {
            for (const QString &name : names) {
                auto *c = window->findChild<QWidget *>(name);
                if (!c) {
                    faults << name + QStringLiteral(": missing");
                    // The empty entry keeps this list in step with the names, which are compared
                    // by index below.
                    closedWith << QString();
                    continue;
                }
                if (!changeControl(c))
                    faults << name + QStringLiteral(": cannot be changed");
                // Read back from the control instead of taking the value that was set, because the
                // control may have limited or reformatted it.
                closedWith << controlValue(c);
            }
        });
    }
    std::unique_ptr<QWidget> window = make();
    actWhileShown(*window, run, [&] {
        for (int i = 0; i < names.size() && i < closedWith.size(); ++i) {
            auto *c = window->findChild<QWidget *>(names[i]);
            if (!c)
                continue;
            const QString opened = controlValue(c);
            if (opened != closedWith[i])
                faults << names[i] + QStringLiteral(": closed with ") + closedWith[i] +
                              QStringLiteral(", opened with ") + opened;
        }
    });
    return faults;
}

} // namespace TestKit
