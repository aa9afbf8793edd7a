/*
 * Connects Qt line edits to text engines that decide what may be typed, pasted, stepped or left in
 * a field. Keys, input method text, menu actions and button clicks are caught before QLineEdit
 * edits anything: PullState copies text and selection into the engine, the engine applies its
 * rules, and PushState writes the outcome back. Number and date edits reuse this path and add
 * spin, calculator and calendar buttons, laid out from the right edge inwards by UpdateEditRect.
 * Spin and popup buttons know nothing of the engines and report by signals. Leaving a field asks
 * the engine for acceptance, and a refusal brings the focus back.
 */
#include "C1050C.h"

#include "C1050C_p.h"
#include "upcursor.h"

#include "C1050C_settings.h"
#include "C1090C.h"
#include "DebugOutput.h"
#include "fo_Taschenrechner.h"
#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <exception>

namespace {

// Gives a sequence of one stroke. HandleShortcut compares it as a whole with the hot keys, so a
// hot key made of several strokes is never equal to it.
QKeySequence KeyOfEvent(const QKeyEvent *event)
{
    return QKeySequence(event->keyCombination());
}

} // namespace

// Builds the German key name shown in tooltips: Ctrl+Shift+F becomes "Umsch+Strg+F", because Shift
// is tested before Ctrl and Alt. An empty sequence gives an empty text.
QString ShortCutText(const QKeySequence &shortcut)
{
    if (shortcut.isEmpty())
        return QString();
    // Only the first stroke is named. The emptiness test above keeps the index valid.
    const QKeyCombination combination = shortcut[0];
    QString text;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
        text += QLatin1String("Umsch+");
    if (modifiers & Qt::ControlModifier)
        text += QLatin1String("Strg+");
    if (modifiers & Qt::AltModifier)
        text += QLatin1String("Alt+");
    // The bare key is passed without its modifiers, otherwise PortableText would add their English
    // names behind the German ones.
    text += QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Spin button
// ---------------------------------------------------------------------------------------------

TTimerSpeedButton::TTimerSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

// Stores the values and hands them to Qt's auto-repeat. With start 400, repeat 100 and on set, a
// held button clicks again after 400 ms and then every 100 ms.
void TTimerSpeedButton::SetIntervals(int start, int repeat, bool on)
{
    m_start = start;
    m_repeat = repeat;
    m_on = on;
    // A start interval of 0 means no repetition.
    setAutoRepeat(on && start > 0);
    // The lower limit of 1 keeps zero and negative values out of Qt's timers; with a start of 0
    // repetition is already off.
    setAutoRepeatDelay(std::max(1, start));
    setAutoRepeatInterval(std::max(1, repeat));
}

// The flag is painted by paintEvent, not by the style, since the button itself has the NoFocus
// policy and never gets a native focus frame by tabbing.
void TTimerSpeedButton::SetFocusFlag(bool on)
{
    if (m_focusFlag == on)
        return;
    m_focusFlag = on;
    update();
}

void TTimerSpeedButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!m_focusFlag)
        return;
    QPainter painter(this);
    QRect frame = rect().adjusted(3, 3, -3, -3);
    // The dotted frame moves by one pixel while the button is down, together with the sunken look.
    if (isDown())
        frame.translate(1, 1);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size. In a button of
    // 20 by 10 the frame is 14 by 4, so 13 by 3 is passed to cover exactly that.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

TSpinButton::TSpinButton(QWidget *parent) : QWidget(parent)
{
    m_up = new TTimerSpeedButton(this);
    m_up->setObjectName(QStringLiteral("UpButton"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new TTimerSpeedButton(this);
    m_down->setObjectName(QStringLiteral("DownButton"));
    m_down->setArrowType(Qt::DownArrow);
    // Never null from here on: the key and focus handlers use m_focused without a test.
    m_focused = m_up;
    connect(m_up, &QToolButton::clicked, this, &TSpinButton::UpClick);
    connect(m_down, &QToolButton::clicked, this, &TSpinButton::DownClick);
    // The press comes before the click, so the focus has already moved when UpClick or DownClick
    // reaches the owner.
    connect(m_up, &QToolButton::pressed, this, [this] { HalfPressed(m_up); });
    connect(m_down, &QToolButton::pressed, this, [this] { HalfPressed(m_down); });
    // By default the spin button takes no focus itself. The handling of keys and of the focused
    // half takes effect once a user of the class sets a policy that contains TabFocus.
    setFocusPolicy(Qt::NoFocus);
    resize(20, 10);
}

void TSpinButton::SetIntervals(int start, int repeat, bool permanent)
{
    m_up->SetIntervals(start, repeat, permanent);
    m_down->SetIntervals(start, repeat, permanent);
}

void TSpinButton::Arrange()
{
    // The halves overlap by one pixel: a height of 21 gives 10 and 12, the lower from 9.
    const int h = height();
    const int upper = h / 2;
    m_up->setGeometry(0, 0, width(), upper);
    m_down->setGeometry(0, upper - 1, width(), h - upper + 1);
}

void TSpinButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

// Moves the focus on a press: first to the control set as focus control, if it accepts focus and
// does not have it yet, otherwise to the spin button itself if it can be tabbed to. The hasFocus
// tests matter with auto-repeat, which emits pressed again for each repetition.
void TSpinButton::HalfPressed(TTimerSpeedButton *half)
{
    SetFocusedHalf(half);
    if (m_focusControl && m_focusControl->focusPolicy() != Qt::NoFocus &&
        !m_focusControl->hasFocus())
        m_focusControl->setFocus(Qt::MouseFocusReason);
    else if (focusPolicy() & Qt::TabFocus && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

// Keeps the rule that at most one half shows the focus frame: the old half loses it before the new
// one may get it. Without TabFocus in the policy the choice stays on the upper half.
void TSpinButton::SetFocusedHalf(TTimerSpeedButton *half)
{
    if (!(focusPolicy() & Qt::TabFocus) || half == m_focused)
        return;
    m_focused->SetFocusFlag(false);
    m_focused = half;
    // Without the focus the half is only remembered; focusInEvent draws its frame later.
    if (hasFocus())
        m_focused->SetFocusFlag(true);
}

// Space clicks the half chosen last, while the arrow keys choose a half and click it. Other keys
// go to QWidget, which ignores them, so the parent gets its turn.
void TSpinButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_focused->click();
        break;
    case Qt::Key_Up:
        SetFocusedHalf(m_up);
        m_up->click();
        break;
    case Qt::Key_Down:
        SetFocusedHalf(m_down);
        m_down->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TSpinButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focused->SetFocusFlag(true);
}

void TSpinButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focused->SetFocusFlag(false);
}

// ---------------------------------------------------------------------------------------------
// Popup button
// ---------------------------------------------------------------------------------------------

TPopupSpeedButton::TPopupSpeedButton(QWidget *parent) : QToolButton(parent)
{
    // The user sees that the button holds a menu.
    setCursor(ScreenCursor(GetSubMenuCursor(true)));
}

TPopupSpeedButton::~TPopupSpeedButton() = default;

QPoint TPopupSpeedButton::GetPopupPoint() const
{
    return mapToGlobal(QPoint(width(), height()));
}

// Starts the wait for the menu. A left press waits m_delay milliseconds, so a short click remains
// a click; any other button opens the menu after 1 ms, that is practically at once.
void TPopupSpeedButton::mousePressEvent(QMouseEvent *event)
{
    // Reset on each press: if the release went to the open menu instead of this button, a flag
    // left set would swallow the next click.
    m_menuShown = false;
    QToolButton::mousePressEvent(event);
    // A second button pressed while the first is still held must not start another timer.
    if (m_pressTimer)
        return;
    const int interval = event->button() == Qt::LeftButton ? m_delay : 1;
    // A left press with no delay never opens the menu.
    if (interval <= 0)
        return;
    m_pressTimer = new QTimer(this);
    m_pressTimer->setSingleShot(true);
    m_pressTimer->setInterval(interval);
    connect(m_pressTimer, &QTimer::timeout, this, &TPopupSpeedButton::OpenMenu);
    m_pressTimer->start();
}

// Decides between click and menu. If the timer was still running, stopping it cancels the menu and
// the base class emits the normal click. If the menu has opened, the base class is not called, so
// no clicked signal follows.
void TPopupSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressTimer) {
        m_pressTimer->stop();
        m_pressTimer->deleteLater();
        m_pressTimer = nullptr;
    }
    if (m_menuShown) {
        // The menu was opened by this press: no click follows.
        setDown(false);
        m_menuShown = false;
        event->accept();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

// Runs from the timer's timeout signal, builds the menu on first use and shows it without
// blocking.
void TPopupSpeedButton::OpenMenu()
{
    Guarded("TPopupSpeedButton.OpenMenu", [this] {
        if (m_pressTimer) {
            // The timer is the sender of the signal being handled, so it may not be deleted
            // directly here. Clearing the pointer lets the next press start a new one.
            m_pressTimer->deleteLater();
            m_pressTimer = nullptr;
        }
        if (!m_menu) {
            // The items are read once, when the menu is made.
            m_menu = new QMenu(this);
            QString items = m_items;
            int index = 0;
            while (!items.isEmpty()) {
                // Splits the list at semicolons: "A;B;C" gives three entries with the indexes 0, 1
                // and 2. A semicolon at the end adds no entry, since the rest is then empty and
                // the loop ends; two in a row give an entry without text that still counts in the
                // index.
                const qsizetype at = items.indexOf(QLatin1Char(';'));
                const QString item = at < 0 ? items : items.left(at);
                items = at < 0 ? QString() : items.mid(at + 1);
                QAction *action = m_menu->addAction(item);
                // The index is captured by value; each entry must keep its own number after the
                // loop has gone on.
                connect(action, &QAction::triggered, this,
                        [this, index] { Q_EMIT MenuClick(index); });
                ++index;
            }
        }
        m_menuShown = true;
        setDown(false);
        const QPoint at = GetPopupPoint();
        // The point is the menu's upper right corner, so its width is subtracted. The size hint is
        // used because the menu has no final size before it is shown.
        m_menu->popup(at - QPoint(m_menu->sizeHint().width(), 0));
    });
}

TCalendarPopupSpeedButton::TCalendarPopupSpeedButton(QWidget *parent) : TPopupSpeedButton(parent)
{
    // The order is part of the contract: the index of the chosen entry (0, 1 or 2) is passed on to
    // the date engine's ApplyMenuItem. A translation containing a semicolon would shift these
    // numbers.
    SetPopupMenuItems(TranslateText(QStringLiteral("Löschen")) + QLatin1Char(';') +
                      TranslateText(QStringLiteral("Heute")) + QLatin1Char(';') +
                      TranslateText(QStringLiteral("Unendlich")));
}

// Takes the lower right corner of the surrounding edit, so that the menu ends flush with the edit
// even if other buttons stand to the right of this one. Without a parent the button's own corner
// serves.
QPoint TCalendarPopupSpeedButton::GetPopupPoint() const
{
    const QWidget *edit = parentWidget();
    if (!edit)
        return TPopupSpeedButton::GetPopupPoint();
    return edit->mapToGlobal(QPoint(edit->width(), edit->height()));
}

// ---------------------------------------------------------------------------------------------
// Button edit
// ---------------------------------------------------------------------------------------------

TCustomButtonEdit::TCustomButtonEdit(std::unique_ptr<EditTextEngine> engine, QWidget *parent)
    : QLineEdit(parent), m_engine(std::move(engine)), m_hotKey(Qt::CTRL | Qt::Key_F)
{
    // The engine keeps MaxLength: the control itself would cut texts set longer by code.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    m_engine->OnBeep = [] { QApplication::beep(); };
    // Asked afresh on each call, so buttons shown or hidden later count. An edit 100 pixels wide
    // with buttons of 21 and 15 has 100 - 36 - 10 = 54 pixels for the text.
    m_engine->TextFitsField = [this](const QString &text) {
        int buttons = 0;
        for (const QWidget *b : EmbeddedButtons())
            buttons += b->width();
        return width() - buttons - 10 >= fontMetrics().horizontalAdvance(text);
    };
    setAcceptDrops(false);
    // The designation follows the object name while it equals it.
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        if (m_bez.isEmpty() || m_bez == m_lastName)
            m_bez = name;
        m_lastName = name;
    });
    QLineEdit::setText(m_engine->Text());
    resize(width(), 22);
    SetShowButton(true);
}

TCustomButtonEdit::~TCustomButtonEdit() = default;

// Common setup of the edit and calculator buttons. NoFocus matters: a click on the button would
// otherwise take the focus from the edit and start the leaving check. The enabled state is copied
// because changeEvent covers only later changes. The caller places the button through
// UpdateEditRect.
QToolButton *TCustomButtonEdit::NewEmbeddedButton(const QString &glyphName, int width)
{
    auto *button = new QToolButton(this);
    button->setObjectName(glyphName);
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(width);
    button->setEnabled(isEnabled());
    button->show();
    return button;
}

// Creates or deletes the button; a repeated call with the same value only renews the layout.
void TCustomButtonEdit::SetShowButton(bool value)
{
    if (value && !m_button) {
        m_button = NewEmbeddedButton(QStringLiteral("EditButton"), m_buttonWidth);
        m_button->setText(QStringLiteral("…"));
        connect(m_button, &QToolButton::clicked, this, &TCustomButtonEdit::ButtonClicked);
        RefreshHint();
        // The kind may have been set while there was no button, so it is applied now. The "…" set
        // above survives only with gkCustom, as the other two kinds clear the text.
        SetGlyphKind(m_glyphKind);
    } else if (!value && m_button) {
        delete m_button; // owned by this edit; not reachable by anyone else
        m_button = nullptr;
    }
    UpdateEditRect();
}

void TCustomButtonEdit::SetButtonWidth(int value)
{
    m_buttonWidth = value;
    if (m_button)
        m_button->setFixedWidth(value);
    UpdateEditRect();
}

void TCustomButtonEdit::SetHotKey(const QKeySequence &value)
{
    m_hotKey = value;
    RefreshHint();
}

void TCustomButtonEdit::SetButtonHint(const QString &value)
{
    m_buttonHint = value;
    RefreshHint();
}

void TCustomButtonEdit::RefreshHint()
{
    if (m_button)
        m_button->setToolTip(m_buttonHint + TranslateText(QStringLiteral(" (Tastatur: ")) +
                             ShortCutText(m_hotKey) + QStringLiteral(" )"));
}

// Remembers the kind even without a button; SetShowButton applies it later.
void TCustomButtonEdit::SetGlyphKind(TGlyphKind value)
{
    m_glyphKind = value;
    if (!m_button)
        return;
    switch (value) {
    case gkDropDown:
        m_button->setArrowType(Qt::DownArrow);
        m_button->setText(QString());
        // This overwrites m_buttonWidth with the width of a scroll bar, and changing to another
        // kind later does not bring the former width back.
        SetButtonWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        break;
    case gkDefault:
        // This family has no default glyph: the button becomes empty.
        m_button->setArrowType(Qt::NoArrow);
        m_button->setText(QString());
        m_button->setIcon(QIcon());
        break;
    case gkCustom:
        break;
    }
}

// Engine and widget each hold an alignment and must be changed together.
void TCustomButtonEdit::SetAlignment(TAlignment value)
{
    m_engine->SetAlignment(value);
    setAlignment(value == taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                 : value == taCenter     ? Qt::AlignHCenter | Qt::AlignVCenter
                                         : Qt::AlignLeft | Qt::AlignVCenter);
}

QList<QWidget *> TCustomButtonEdit::EmbeddedButtons() const
{
    QList<QWidget *> buttons;
    if (m_button)
        buttons << m_button;
    return buttons;
}

// Places the buttons from the right edge inwards and keeps the text clear of them. At width 100,
// frame 2 and buttons of 21 and 15, the first stands at 77, the second at 62, and the right text
// margin is 36. It has to run after each change of size, font, button width or set of buttons.
void TCustomButtonEdit::UpdateEditRect()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    int right = width() - frame;
    int used = 0;
    for (QWidget *button : EmbeddedButtons()) {
        const int w = button->width();
        right -= w;
        // The limit of 1 keeps the height positive in an edit lower than its two frame lines.
        button->setGeometry(right, frame, w, std::max(1, height() - 2 * frame));
        used += w;
    }
    setTextMargins(0, 0, used, 0);
}

void TCustomButtonEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    UpdateEditRect();
}

void TCustomButtonEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        for (QWidget *button : EmbeddedButtons())
            button->setEnabled(isEnabled());
    if (event->type() == QEvent::FontChange)
        UpdateEditRect();
}

// Copies the widget's text and selection into the engine. It must come before an engine call that
// depends on the caret, since mouse and arrow keys move the caret in the widget alone. Without a
// selection the caret position is passed with length 0.
void TCustomButtonEdit::PullState()
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    m_engine->SetState(text(), start, length);
}

// Writes the engine's state back to the widget and completes what PullState began.
void TCustomButtonEdit::PushState()
{
    // Setting the text drops the selection and moves the caret, and the selection must fit the new
    // text, so the text comes first. An equal text is not set again.
    if (text() != m_engine->Text())
        QLineEdit::setText(m_engine->Text());
    if (m_engine->SelLength() > 0)
        setSelection(m_engine->SelStart(), m_engine->SelLength());
    else
        setCursorPosition(m_engine->SelStart());
}

// Does not pull first, because the new text replaces what the widget shows. The engine may change
// the text, so the widget takes the engine's version.
void TCustomButtonEdit::SetText(const QString &text)
{
    m_engine->SetText(text);
    PushState();
}

SavedControlValue TCustomButtonEdit::SavedValue() const
{
    SavedControlValue value;
    value.VString = text();
    return value;
}

// A null pointer means that nothing was stored and leaves the text as it is.
void TCustomButtonEdit::RestoreSavedValue(const SavedControlValue *stored)
{
    if (stored)
        SetText(stored->VString);
}

// The focus is set before the signal, so a receiver finds the edit entered and its text current.
void TCustomButtonEdit::ButtonClicked()
{
    setFocus(Qt::OtherFocusReason);
    Q_EMIT ButtonClick();
}

void TCustomButtonEdit::PasteText(const QString &text)
{
    Guarded("TCustomButtonEdit.Paste", [&] {
        PullState();
        m_engine->Paste(text);
        PushState();
    });
}

// Returns true if the key was used up. The hot key works only while the button exists. If
// something is connected to PressHotKey, that signal replaces the button click; otherwise the key
// acts like the click.
bool TCustomButtonEdit::HandleShortcut(const QKeySequence &pressed)
{
    if (m_button && !m_hotKey.isEmpty() && pressed == m_hotKey) {
        setFocus(Qt::ShortcutFocusReason);
        if (isSignalConnected(QMetaMethod::fromSignal(&TCustomButtonEdit::PressHotKey)))
            Q_EMIT PressHotKey();
        else
            ButtonClicked();
        return true;
    }
    return false;
}

// Feeds one character to the engine. Callers must have called PullState before and must call
// PushState afterwards. For Ctrl+V the engine is asked first, and only if it lets the key through
// is the clipboard text pasted.
void TCustomButtonEdit::PressKey(QChar key)
{
    if (m_engine->KeyPress(key) && key == EditKeys::CtrlV) {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        m_engine->Paste(clipboard ? clipboard->text() : QString());
    }
}

// Sorts keys into those the engine handles and those left to QLineEdit. Hot keys come first, then
// the editing commands, then single keys, then typed text. What changes the text here goes to the
// engine and comes back through the PushState at the end.
void TCustomButtonEdit::keyPressEvent(QKeyEvent *event)
{
    Guarded("TCustomButtonEdit.KeyPress", [&] {
        PullState();
        if (HandleShortcut(KeyOfEvent(event))) {
            event->accept();
            return;
        }
        const int key = event->key();
        if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
            event->accept(); // the control's own history would bypass the rules
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            PressKey(EditKeys::CtrlV);
        } else if (event->matches(QKeySequence::Cut)) {
            // copy() takes the selection of the widget, which still stands because PushState has
            // not run yet. Without a selection the clipboard keeps its content.
            if (m_engine->SelLength() > 0)
                copy();
            PressKey(EditKeys::CtrlX);
        } else if (event->matches(QKeySequence::Copy)) {
            m_engine->KeyPress(EditKeys::CtrlC);
            copy();
            event->accept();
            return;
        } else if (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down ||
                   key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            // The engine gets these keys as key-down first. Only a Backspace it did not use is
            // passed on as a character, so one key press deletes once.
            const bool used = m_engine->KeyDown(key);
            if (!used && key == Qt::Key_Backspace)
                PressKey(EditKeys::Backspace);
            PushState();
            if (!used && key == Qt::Key_Escape) {
                event->ignore(); // a dialog may still close on it
                return;
            }
        } else {
            const QString typed = event->text();
            // "a" is printable and goes to the engine. Enter (code 13) and Ctrl+A are not and go
            // to QLineEdit.
            const bool printable = !typed.isEmpty() && typed.at(0).unicode() >= 32 &&
                                   typed.at(0).unicode() != 127 &&
                                   !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (!printable) {
                QLineEdit::keyPressEvent(event); // caret movement and selection
                // Returns without PushState: the engine still holds the caret from before the key,
                // and pushing it would undo the movement just made.
                return;
            }
            for (const QChar c : typed)
                PressKey(c);
        }
        PushState();
        event->accept();
    });
}

// Treats committed text as typed, character by character. The base class is not called, as it
// would insert the text itself, past the engine.
void TCustomButtonEdit::inputMethodEvent(QInputMethodEvent *event)
{
    Guarded("TCustomButtonEdit.InputMethod", [&] {
        PullState();
        for (const QChar c : event->commitString())
            PressKey(c);
        PushState();
        event->accept();
    });
}

void TCustomButtonEdit::contextMenuEvent(QContextMenuEvent *event)
{
    Guarded("TCustomButtonEdit.ContextMenu", [&] {
        // The caller owns the standard menu. It must live until exec returns, since the chosen
        // action fires while exec runs.
        std::unique_ptr<QMenu> menu(createStandardContextMenu());
        // The menu's editing goes through the rules of the edit, like the keys.
        for (QAction *action : menu->actions()) {
            const QString name = action->objectName();
            if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo")) {
                action->setEnabled(false);
            } else if (name == QLatin1String("edit-paste")) {
                // Removes QLineEdit's own slot first; otherwise the action would also edit the
                // text directly. Cut and delete below follow the same pattern, while the remaining
                // actions keep their standard behaviour.
                action->disconnect();
                connect(action, &QAction::triggered, this, [this] {
                    const QClipboard *clipboard = QGuiApplication::clipboard();
                    PasteText(clipboard ? clipboard->text() : QString());
                });
            } else if (name == QLatin1String("edit-cut")) {
                action->disconnect();
                connect(action, &QAction::triggered, this, [this] {
                    PullState();
                    copy();
                    PressKey(EditKeys::CtrlX);
                    PushState();
                });
            } else if (name == QLatin1String("edit-delete")) {
                action->disconnect();
                connect(action, &QAction::triggered, this, [this] {
                    PullState();
                    m_engine->KeyDown(Qt::Key_Delete);
                    PushState();
                });
            }
        }
        menu->exec(event->globalPos());
    });
}

void TCustomButtonEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Guarded("TCustomButtonEdit.Enter", [&] {
        // No new entry when a popup closes, nor when the focus returns after a refused leaving:
        // the engine would otherwise take the refused text as the starting point of a new visit.
        if (m_leaving || event->reason() == Qt::PopupFocusReason)
            return;
        PullState();
        m_engine->Enter();
        PushState();
    });
}

// Lets the engine check the text on leaving. Exited is emitted only after acceptance and after
// PushState, so receivers see the final text.
void TCustomButtonEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    Guarded("TCustomButtonEdit.Leave", [&] {
        // A menu or another window taking the focus for a while is no leaving.
        if (m_leaving || event->reason() == Qt::PopupFocusReason ||
            event->reason() == Qt::ActiveWindowFocusReason)
            return;
        // Set during the check because a message shown by the engine moves the focus itself; the
        // focus events this causes must not start a second check or a new entry.
        m_leaving = true;
        PullState();
        const bool accepted = m_engine->Leave();
        PushState();
        m_leaving = false;
        if (accepted) {
            Q_EMIT Exited();
        } else {
            // The text was refused with a message: the focus comes back.
            QTimer::singleShot(0, this, [this] {
                m_leaving = true;
                setFocus(Qt::OtherFocusReason);
                m_leaving = false;
            });
        }
    });
}

TStringEdit::TStringEdit(QWidget *parent)
    : TCustomButtonEdit(std::make_unique<EditTextEngine>(), parent)
{
    setAcceptDrops(true);
}

// ---------------------------------------------------------------------------------------------
// Numeric edit
// ---------------------------------------------------------------------------------------------

TCustomNumerischEdit::TCustomNumerischEdit(std::unique_ptr<NumericTextEngine> engine,
                                           QWidget *parent)
    : TCustomButtonEdit(std::move(engine), parent), m_calcHotKey(Qt::CTRL | Qt::Key_B)
{
    // The engine brings its own alignment; this carries it over to the widget.
    SetAlignment(Numeric().Alignment());
}

// The engine is told in any case, even when the widget already matches. The intervals come from
// the members, so values set before the button existed take effect now.
void TCustomNumerischEdit::SetShowSpinButton(bool value)
{
    Numeric().SetShowSpinButton(value);
    if (value && !m_spin) {
        m_spin = new TSpinButton(this);
        m_spin->setObjectName(QStringLiteral("SpinButton"));
        m_spin->setFixedWidth(15);
        m_spin->SetIntervals(m_startInterval, m_timeInterval, m_permanent);
        // A press on a half brings the focus into this edit, so stepping happens in an entered
        // field.
        m_spin->SetFocusControl(this);
        m_spin->setEnabled(isEnabled());
        connect(m_spin, &TSpinButton::UpClick, this, &TCustomNumerischEdit::StepUp);
        connect(m_spin, &TSpinButton::DownClick, this, &TCustomNumerischEdit::StepDown);
        m_spin->show();
    } else if (!value && m_spin) {
        delete m_spin; // owned by this edit
        m_spin = nullptr;
    }
    UpdateEditRect();
}

// Stored for a spin button created later and passed on at once to an existing one.
void TCustomNumerischEdit::SetIntervals(int start, int repeat, bool permanent)
{
    m_startInterval = start;
    m_timeInterval = repeat;
    m_permanent = permanent;
    if (m_spin)
        m_spin->SetIntervals(start, repeat, permanent);
}

void TCustomNumerischEdit::SetShowCalculatorButton(bool value)
{
    if (value && !m_calcButton) {
        m_calcButton = NewEmbeddedButton(QStringLiteral("CalculatorButton"), 21);
        m_calcButton->setText(QStringLiteral("="));
        m_calcButton->setToolTip(
            TranslateText(QStringLiteral("Taschenrechner aufrufen (Tastatur: ")) +
            ShortCutText(m_calcHotKey) + QStringLiteral(" )"));
        connect(m_calcButton, &QToolButton::clicked, this, &TCustomNumerischEdit::ShowCalculator);
    } else if (!value && m_calcButton) {
        delete m_calcButton; // owned by this edit
        m_calcButton = nullptr;
    }
    UpdateEditRect();
}

void TCustomNumerischEdit::SetCalcHotKey(const QKeySequence &value)
{
    m_calcHotKey = value;
    if (m_calcButton)
        m_calcButton->setToolTip(
            TranslateText(QStringLiteral("Taschenrechner aufrufen (Tastatur: ")) +
            ShortCutText(m_calcHotKey) + QStringLiteral(" )"));
}

// The order decides the layout, as UpdateEditRect places the first widget outermost. Each button
// listed also gets the edit's enabled state and counts in the width kept free of text.
QList<QWidget *> TCustomNumerischEdit::EmbeddedButtons() const
{
    // From the right edge inwards: edit button, calculator or calendar button, spin button.
    QList<QWidget *> buttons = TCustomButtonEdit::EmbeddedButtons();
    if (QWidget *middle = MiddleButton())
        buttons << middle;
    if (m_spin)
        buttons << m_spin;
    return buttons;
}

// The edit button's key is tested first and wins if both hot keys are the same.
bool TCustomNumerischEdit::HandleShortcut(const QKeySequence &pressed)
{
    if (TCustomButtonEdit::HandleShortcut(pressed))
        return true;
    if (m_calcButton && !m_calcHotKey.isEmpty() && pressed == m_calcHotKey) {
        ShowCalculator();
        return true;
    }
    return false;
}

// Pulls first so that a number just typed is the one stepped.
void TCustomNumerischEdit::StepUp()
{
    Guarded("TCustomNumerischEdit.StepUp", [this] {
        PullState();
        Numeric().StepUp();
        PushState();
    });
}

void TCustomNumerischEdit::StepDown()
{
    Guarded("TCustomNumerischEdit.StepDown", [this] {
        PullState();
        Numeric().StepDown();
        PushState();
    });
}

// Puts a popup below the edit, two pixels to the left and overlapping its lower edge by two. If it
// would pass the right screen edge, it is aligned to the edit's right side; if it would pass the
// bottom, it goes above. With a right edge at 1919, an edit at 1850 of width 60 and a popup of
// 200, 1848 + 200 is too far and the left becomes 1708.
void TCustomNumerischEdit::PlacePopup(QWidget *popup) const
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QScreen *screen = this->screen();
    // Screen geometry and mapToGlobal share the same desktop coordinates, which makes them
    // comparable on a second screen too. Without a screen a large square stands in.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
    const QSize size = popup->sizeHint();
    int left = origin.x() - 2;
    if (left + size.width() > area.right())
        left = origin.x() + width() - size.width() - 2;
    int top = origin.y() + height() - 2;
    if (top + size.height() > area.bottom())
        top = origin.y() - size.height() - 2;
    popup->move(left, top);
}

// Opens the calculator modally with the current number. A result other than 1 leaves the text
// unchanged.
void TCustomNumerischEdit::ShowCalculator()
{
    Guarded("TCustomNumerischEdit.ShowCalculator", [this] {
        // Must precede PullState: gaining the focus can run Enter, which may change text and
        // selection.
        setFocus(Qt::OtherFocusReason);
        PullState();
        // Read again at each opening, so that a changed setting applies and edit and calculator
        // use the same separator.
        Numeric().SetSystemDecimalChar(ConfiguredDecimalChar(ComponentFormatSource()()));
        TFormTaschenrechner calculator(Numeric().SystemDecimalChar());
        PlacePopup(&calculator);
        calculator.SetCalcFactor(Numeric().CalcFactor());
        calculator.SetMaxLength(Numeric().CalcMaxLength());
        double start = 0;
        if (Numeric().CalculatorStartValue(start))
            calculator.SetDisplayValue(start);
        if (calculator.exec() == 1) {
            Numeric().ApplyCalculatorResult(calculator.GetResult());
            PushState();
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Number edits
// ---------------------------------------------------------------------------------------------

TGanzzahlEdit::TGanzzahlEdit(QWidget *parent)
    : TGanzzahlEdit(std::make_unique<IntegerTextEngine>(), parent)
{
}

TGanzzahlEdit::TGanzzahlEdit(std::unique_ptr<IntegerTextEngine> engine, QWidget *parent)
    : TCustomNumerischEdit(std::move(engine), parent)
{
}

// Does not pull first: the value replaces what was typed, and the widget shows the engine's text
// for it.
void TGanzzahlEdit::SetValue(int value)
{
    Integer().SetValue(value);
    PushState();
}

// Hexadecimal is an integer edit with another engine, so value, stepping and key handling are
// inherited.
THexEdit::THexEdit(QWidget *parent) : TGanzzahlEdit(std::make_unique<HexTextEngine>(), parent) {}

void THexEdit::SetHexDisplayPrefix(const QString &prefix)
{
    Hex().SetHexDisplayPrefix(prefix);
    PushState();
}

TFliesskommaEdit::TFliesskommaEdit(QWidget *parent)
    : TFliesskommaEdit(
          std::make_unique<FloatTextEngine>(ConfiguredDecimalChar(ComponentFormatSource()())),
          parent)
{
}

TFliesskommaEdit::TFliesskommaEdit(std::unique_ptr<FloatTextEngine> engine, QWidget *parent)
    : TCustomNumerischEdit(std::move(engine), parent)
{
    // The limits of the range message are written with the configured separator.
    Numeric().SetSystemDecimalChar(ConfiguredDecimalChar(ComponentFormatSource()()));
}

void TFliesskommaEdit::SetValue(double value)
{
    Float().SetValue(value);
    PushState();
}

void TFliesskommaEdit::SetDezimalTrenner(TDezimalTrenner value)
{
    Float().SetDezimalTrenner(value);
    PushState();
}

TFixesFliesskommaEdit::TFixesFliesskommaEdit(QWidget *parent)
    : TFliesskommaEdit(
          std::make_unique<FixedFloatTextEngine>(ConfiguredDecimalChar(ComponentFormatSource()())),
          parent)
{
}

// The engine applies the number of places, and PushState then shows its text, which may have
// changed with the setting.
void TFixesFliesskommaEdit::SetDecimalPlaces(int value)
{
    Fixed().SetDecimalPlaces(value);
    PushState();
}

void TFixesFliesskommaEdit::SetDisplayDecimalPlaces(bool value)
{
    Fixed().SetDisplayDecimalPlaces(value);
    PushState();
}

// ---------------------------------------------------------------------------------------------
// Date edits
// ---------------------------------------------------------------------------------------------

TCustomDatumButtonEdit::TCustomDatumButtonEdit(std::unique_ptr<DateTextEngine> engine,
                                               bool calendarButton, QWidget *parent)
    : TCustomNumerischEdit(std::move(engine), parent), m_calendHotKey(Qt::CTRL | Qt::Key_K)
{
    // Replaces the alignment that the numeric constructor took from the engine.
    SetAlignment(taLeftJustify);
    SetShowCalendarButton(calendarButton);
}

TCustomDatumButtonEdit::~TCustomDatumButtonEdit() = default;

// There is a single middle place, and the calendar button takes it before the one the base class
// would name.
QWidget *TCustomDatumButtonEdit::MiddleButton() const
{
    if (m_calendarButton)
        return m_calendarButton;
    return TCustomNumerischEdit::MiddleButton();
}

// The button must be a child of this edit, since it takes the popup point from its parent.
void TCustomDatumButtonEdit::SetShowCalendarButton(bool value)
{
    if (value && !m_calendarButton) {
        m_calendarButton = new TCalendarPopupSpeedButton(this);
        m_calendarButton->setObjectName(QStringLiteral("CalendarButton"));
        m_calendarButton->setText(QStringLiteral("31"));
        // Overrides the menu cursor set by the constructor of TPopupSpeedButton.
        m_calendarButton->setCursor(Qt::ArrowCursor);
        m_calendarButton->setFocusPolicy(Qt::NoFocus);
        m_calendarButton->setFixedWidth(21);
        // The delay tells click from menu: a short press opens the calendar, a longer one the
        // menu. With 0 the left button never opens the menu, but another mouse button still does.
        m_calendarButton->SetPopupDelay(m_calendarStartInterval);
        m_calendarButton->setEnabled(isEnabled());
        m_calendarButton->setToolTip(
            TranslateText(QStringLiteral("Kalender aufrufen (Tastatur: ")) +
            ShortCutText(m_calendHotKey) + QStringLiteral(" )"));
        connect(m_calendarButton, &QToolButton::clicked, this,
                &TCustomDatumButtonEdit::ShowCalendar);
        // Works like a key press: focus first, then pull, apply and push.
        connect(m_calendarButton, &TPopupSpeedButton::MenuClick, this, [this](int index) {
            Guarded("TCalendarPopupSpeedButton.MenuClick", [&] {
                setFocus(Qt::OtherFocusReason);
                PullState();
                Date().ApplyMenuItem(index);
                PushState();
            });
        });
        m_calendarButton->show();
    } else if (!value && m_calendarButton) {
        delete m_calendarButton; // owned by this edit
        m_calendarButton = nullptr;
    }
    UpdateEditRect();
}

void TCustomDatumButtonEdit::SetCalendHotKey(const QKeySequence &value)
{
    m_calendHotKey = value;
    if (m_calendarButton)
        m_calendarButton->setToolTip(
            TranslateText(QStringLiteral("Kalender aufrufen (Tastatur: ")) +
            ShortCutText(m_calendHotKey) + QStringLiteral(" )"));
}

void TCustomDatumButtonEdit::SetCalendarStartInterval(int ms)
{
    m_calendarStartInterval = ms;
    if (m_calendarButton)
        m_calendarButton->SetPopupDelay(ms);
}

// The calendar key is tested before the inherited ones and wins over the edit and calculator
// buttons if the keys are equal. Without a calendar button the key is not taken.
bool TCustomDatumButtonEdit::HandleShortcut(const QKeySequence &pressed)
{
    if (m_calendarButton && !m_calendHotKey.isEmpty() && pressed == m_calendHotKey) {
        ShowCalendar();
        return true;
    }
    return TCustomNumerischEdit::HandleShortcut(pressed);
}

// Opens the calendar modally at the date the engine derives from the current text, and takes over
// the chosen date only on a result of 1.
void TCustomDatumButtonEdit::ShowCalendar()
{
    Guarded("TCustomDatumButtonEdit.ShowCalendar", [this] {
        setFocus(Qt::OtherFocusReason);
        PullState();
        TFormKalender calendar;
        // Points to a local object and is valid only while exec runs, so it is cleared before the
        // calendar goes out of scope.
        m_openCalendar = &calendar;
        PlacePopup(&calendar);
        calendar.SetDatum(Date().CalendarStartDate());
        const int result = calendar.exec();
        m_openCalendar = nullptr;
        if (result == 1) {
            Date().ApplyCalendarDate(calendar.GetDatum());
            PushState();
        }
    });
}

void TCustomDatumButtonEdit::SetValue(TDateTime value)
{
    Date().SetValue(value);
    PushState();
}

// This setter and those below up to SetFirstLastDay share one pattern: the engine takes the
// setting, then PushState shows its text, as the setting may change how the date is written. A new
// setting needs the same last step or the widget keeps the old text.
void TCustomDatumButtonEdit::SetUseVelmoraFormat(bool value)
{
    Date().SetUseVelmoraFormat(value);
    PushState();
}

void TCustomDatumButtonEdit::SetDatumFormat(TDatumFormat value)
{
    Date().SetDatumFormat(value);
    PushState();
}

void TCustomDatumButtonEdit::SetTrennerDatum(QChar value)
{
    Date().SetTrennerDatum(value);
    PushState();
}

void TCustomDatumButtonEdit::SetTrennerZeit(QChar value)
{
    Date().SetTrennerZeit(value);
    PushState();
}

void TCustomDatumButtonEdit::SetTrennerDatumZeit(QChar value)
{
    Date().SetTrennerDatumZeit(value);
    PushState();
}

void TCustomDatumButtonEdit::SetZeroEmpty(bool value)
{
    Date().SetZeroEmpty(value);
    PushState();
}

void TCustomDatumButtonEdit::SetNoFutureValue(bool value)
{
    Date().SetNoFutureValue(value);
    PushState();
}

void TCustomDatumButtonEdit::SetInputSec(bool value)
{
    Date().SetInputSec(value);
    PushState();
}

void TCustomDatumButtonEdit::SetFirstLastDay(TFirstLastDay value)
{
    Date().SetFirstLastDay(value);
    PushState();
}

TDatumEdit::TDatumEdit(QWidget *parent)
    : TCustomDatumButtonEdit(
          std::make_unique<DateTextEngine>(DateEditKind::Date, ComponentFormatSource()), true,
          parent)
{
    // Only the width belongs to this kind of edit; the height was set to 22 by the constructor of
    // TCustomButtonEdit.
    resize(137, height());
}

// Passing false means no calendar button and therefore no calendar key either, since
// HandleShortcut requires the button.
TZeitEdit::TZeitEdit(QWidget *parent)
    : TCustomDatumButtonEdit(
          std::make_unique<DateTextEngine>(DateEditKind::Time, ComponentFormatSource()), false,
          parent)
{
    resize(81, height());
}

TDatumZeitEdit::TDatumZeitEdit(QWidget *parent)
    : TCustomDatumButtonEdit(
          std::make_unique<DateTextEngine>(DateEditKind::DateTime, ComponentFormatSource()), true,
          parent)
{
    resize(169, height());
}

TMonatJahrEdit::TMonatJahrEdit(QWidget *parent)
    : TCustomDatumButtonEdit(
          std::make_unique<DateTextEngine>(DateEditKind::MonthYear, ComponentFormatSource()), false,
          parent)
{
    resize(105, height());
}

TZeitDauerEdit::TZeitDauerEdit(QWidget *parent)
    : TCustomDatumButtonEdit(std::make_unique<DurationTextEngine>(ComponentFormatSource()), false,
                             parent)
{
    resize(105, height());
}

// Takes a whole number and hides the inherited SetValue for a date; a call through a reference to
// the base class still reaches the date version.
void TZeitDauerEdit::SetValue(int value)
{
    Duration().SetValue(value);
    PushState();
}

void TZeitDauerEdit::SetIndustrialTime(bool value)
{
    Duration().SetIndustrialTime(value);
    PushState();
}

void TZeitDauerEdit::SetFuehrendeNull(bool value)
{
    Duration().SetFuehrendeNull(value);
    PushState();
}
