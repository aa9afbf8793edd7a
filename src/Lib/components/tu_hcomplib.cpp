/*
 * Builds and runs modal message dialogs with selectable buttons, an optional countdown and a
 * keep-open callback, and paints a status picture into a label. ShowMessageDialog either traces
 * the text and returns the cancel result, when nobody can answer, or has hCreateMessageDialog
 * build the form, hands it the countdown and callback and runs it. On show, the form keeps its
 * text as a template and starts a one-second timer; the ticks rewrite the text until time runs out
 * or the callback declines. InstallMessageDialog registers this path as the handler for user
 * messages. Application title and form style are shared settings that later dialogs pick up.
 */
#include "tu_hcomplib.h"

#include "DebugOutput.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// The name becomes the button's object name; the caption is the text handed to TranslateText, with
// & marking the shortcut letter.
struct TButtonInfo
{
    const char *name;
    const char *caption;
};

// Indexed by button kind, so the rows must stay in the order of the button constants, and the 0 to
// 10 limits in hCreateMessageDialog must match the row count.
const TButtonInfo ButtonTable[11] = {
    {"Yes", "&Ja"},
    {"No", "&Nein"},
    {"OK", "OK"},
    {"Cancel", "Abbrechen"},
    {"Abort", "&Abbrechen"},
    {"Retry", "&Wiederholen"},
    {"Ignore", "&Ignorieren"},
    {"All", "&Alles"},
    {"NoToAll", "&Alle Nein"},
    {"YesToAll", "A&lle Ja"},
    {"Help", "&Hilfe"},
};

bool Contains(const TMsgDlgButtons &buttons, int kind)
{
    for (const TMsgDlgBtn b : buttons)
        if (b == kind)
            return true;
    return false;
}

// Takes the requested button if it is present, then OK, then Yes. With Yes and No shown and OK
// requested, the result is Yes. Help is refused because it does not close the dialog. The final
// mbRetry may be absent from the set; then no button in the row matches it and none is marked as
// default.
int DefaultButtonOf(const TMsgDlgButtons &buttons, int defaultButton)
{
    if (defaultButton != mbHelp && Contains(buttons, defaultButton))
        return defaultButton;
    if (Contains(buttons, mbOK))
        return mbOK;
    if (Contains(buttons, mbYes))
        return mbYes;
    return mbRetry;
}

QString &applicationTitle()
{
    // Created on first use, so the title can also be set or read while other static objects are
    // still being initialised.
    static QString title;
    return title;
}

QString CaptionOf(int kind)
{
    if (kind >= 0 && kind < 4)
        return MsgDlgCaption(kind);
    return ApplicationTitle();
}

// The text with its placeholder ("%s") filled by the countdown text.
QString FillPlaceholder(const QString &templ, const QString &value)
{
    QString r = templ;
    // Only the first placeholder is filled, and a text without one comes back unchanged. Plain
    // replacement leaves other percent signs in the message alone, which a printf-style call would
    // try to interpret.
    const qsizetype pos = r.indexOf(QStringLiteral("%s"));
    if (pos >= 0)
        r.replace(pos, 2, value);
    return r;
}

TFormStyle g_messageDialogFormStyle = fsNormal;

} // namespace

TFormStyle MessageDialogFormStyle()
{
    return g_messageDialogFormStyle;
}

void SetMessageDialogFormStyle(TFormStyle style)
{
    g_messageDialogFormStyle = style;
}

QString ApplicationTitle()
{
    const QString &title = applicationTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void SetApplicationTitle(const QString &title)
{
    applicationTitle() = title;
}

// ---------------------------------------------------------------------------------------------

THMessageForm::THMessageForm(QWidget *parent) : QDialog(parent)
{
    // The hints ask for a title bar without a close button, leaving the buttons, Esc and the
    // countdown as the usual ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setWordWrap(true);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this, &THMessageForm::Tick);
}

// Leading units that are zero are dropped: 90061 seconds give "1-01:01:01", 3661 give "01:01:01",
// 75 give "01:15" and 9 give "09". Zero and negative values give "0".
QString THMessageForm::CountdownText(int remaining)
{
    if (remaining <= 0)
        return QStringLiteral("0");
    const int days = remaining / 86400;
    const int hours = remaining % 86400 / 3600;
    const int minutes = remaining % 3600 / 60;
    const int seconds = remaining % 60;
    if (days > 0)
        return QString::asprintf("%d-%2.2d:%2.2d:%2.2d", days, hours, minutes, seconds);
    if (hours > 0)
        return QString::asprintf("%2.2d:%2.2d:%2.2d", hours, minutes, seconds);
    if (minutes > 0)
        return QString::asprintf("%2.2d:%2.2d", minutes, seconds);
    return QString::asprintf("%2.2d", seconds);
}

// Esc ends up here and is ignored when the dialog has no cancel button. The buttons and the
// countdown close through done(), so this does not hold them back.
void THMessageForm::reject()
{
    if (m_hasCancel)
        QDialog::reject();
}

void THMessageForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_remaining = m_countdown;
    // The label is overwritten on each refresh, so the text with its placeholder is kept here.
    // Text and countdown must be set before the dialog is shown. With a countdown of 0 the timer
    // is not started, and the keep-open callback is never asked.
    m_template = m_message->text();
    if (m_remaining > 0) {
        m_timer->start();
        Refresh();
    }
}

void THMessageForm::Refresh()
{
    m_message->setText(FillPlaceholder(m_template, CountdownText(m_remaining)));
}

void THMessageForm::Tick()
{
    // Stopped while the callback runs, so that a slow callback, or one with its own event loop,
    // cannot cause nested ticks. The timer is started again only if the dialog stays open.
    m_timer->stop();
    --m_remaining;
    Refresh();
    bool goOn = m_remaining > 0;
    // The callback is asked only while time is left; it can end the dialog early but not prolong
    // it. A countdown of 3 shows 02, 01 and 0 on its ticks and closes on the third.
    if (goOn && m_keepOpen)
        goOn = m_keepOpen(this);
    if (!goOn) {
        done(mrCancel);
        return;
    }
    m_timer->start();
}

// The form has no parent, so the caller owns it and must delete it. A kind outside 0 to 3 gets no
// icon and has the application title as its caption.
THMessageForm *hCreateMessageDialog(const QString &text, int kind, const TMsgDlgButtons &buttons,
                                    bool customOrder, int defaultButton, bool hasCountdown)
{
    DebugLog(QStringLiteral("function hCreateMessageDialog"), DebugEnter);
    const QString translated = TranslateText(text);
    DebugLog(QStringLiteral("Messagetext = ") + translated, DebugInfo);

    auto *form = new THMessageForm();
    form->setWindowTitle(CaptionOf(kind));
    form->setModal(true);
    if (MessageDialogFormStyle() == fsStayOnTop)
        form->setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto *layout = new QVBoxLayout(form);
    auto *top = new QHBoxLayout();
    layout->addLayout(top);
    if (kind >= 0 && kind < 4) {
        static const QStyle::StandardPixmap icons[4] = {
            QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
            QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
        auto *image = new QLabel(form);
        image->setObjectName(QStringLiteral("Image"));
        image->setPixmap(form->style()->standardIcon(icons[kind]).pixmap(32, 32));
        image->setFixedSize(32, 32);
        top->addWidget(image, 0, Qt::AlignTop);
    }
    QLabel *message = form->MessageLabel();
    message->setText(translated);
    // The text is laid out within half the screen's width, measured with the longest
    // countdown text in place of its placeholder, and the label gets exactly that size.
    const int maxWidth = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry().width() / 2
                             : 800;
    const QString measured =
        hasCountdown ? FillPlaceholder(translated, QStringLiteral("00-99:99:99")) : translated;
    // The zero height is no limit: the text wraps at maxWidth, and the returned rectangle has the
    // height it needs.
    const QRect textRect = message->fontMetrics().boundingRect(
        QRect(0, 0, maxWidth, 0), Qt::TextWordWrap | Qt::TextExpandTabs, measured);
    message->setMinimumSize(textRect.width() + 2, textRect.height());
    top->addWidget(message, 1);

    // With customOrder the buttons appear in the caller's sequence, otherwise by ascending kind:
    // Cancel and OK given in that order are shown as OK, Cancel.
    std::vector<int> order;
    if (customOrder) {
        for (const TMsgDlgBtn b : buttons)
            order.push_back(b);
    } else {
        for (int k = 0; k <= 10; ++k)
            if (Contains(buttons, k))
                order.push_back(k);
    }
    const int defaultKind = DefaultButtonOf(buttons, defaultButton);
    const int cancelKind = MsgDlgCancelButton(buttons);
    // A negative kind means there is no cancel button, and reject() then keeps the dialog open.
    form->SetHasCancelButton(cancelKind >= 0);
    auto *row = new QHBoxLayout();
    row->addStretch(1);
    for (const int k : order) {
        // A custom order is taken over unchecked, so kinds that would index outside ButtonTable
        // are dropped here.
        if (k < 0 || k > 10)
            continue;
        auto *button =
            new QPushButton(TranslateText(QString::fromUtf8(ButtonTable[k].caption)), form);
        button->setObjectName(QString::fromLatin1(ButtonTable[k].name));
        const int result = MsgDlgButtonResult(TMsgDlgBtn(k));
        if (k == mbHelp) {
            // No help file: the button stays, but does not close the dialog.
            button->setAutoDefault(false);
        } else {
            QObject::connect(button, &QPushButton::clicked, form,
                             [form, result] { form->done(result); });
        }
        if (k == defaultKind) {
            button->setDefault(true);
            button->setFocus();
        }
        if (k == cancelKind)
            button->setProperty("cancelButton", true);
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);

    DebugLog(QStringLiteral("function hCreateMessageDialog"), DebugLeave);
    return form;
}

int ShowMessageDialog(const QString &text, int kind, const TMsgDlgButtons &buttons, int helpContext,
                      bool customOrder, int defaultButton, int countdown, TKeepOpenEvent keepOpen)
{
    Q_UNUSED(helpContext)
    const int cancelKind = MsgDlgCancelButton(buttons);
    const int cancelResult = MsgDlgCancelResult(buttons);
    // The cast fails when no application object exists or it is not a QApplication; widgets cannot
    // be created in either case.
    if (UnattendedMode() || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // No one to answer: the text goes to the trace and the dialog counts as closed.
        TraceUserMessage(FillPlaceholder(TranslateText(text), QStringLiteral("0")), kind,
                         CaptionOf(kind));
        return cancelResult;
    }
    std::unique_ptr<THMessageForm> form(
        hCreateMessageDialog(text, kind, buttons, customOrder, defaultButton, countdown > 0));
    // Has to precede exec(), because showEvent reads the countdown to decide whether the timer
    // starts.
    form->SetCountdown(countdown);
    form->SetKeepOpen(std::move(keepOpen));
    // The final size must be known before centring, since the move is computed from the form's
    // rectangle.
    form->adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form->move(screen->geometry().center() - form->rect().center());
    const int result = form->exec();
    // Esc (reject) presses the cancel button.
    if (result == QDialog::Rejected && cancelKind >= 0)
        return cancelResult;
    return result;
}

// Until this has been called, user messages do not reach these dialogs by way of the handler.
// Parameters the handler does not receive take their declared defaults.
void InstallMessageDialog()
{
    SetUserMessageHandler([](const QString &text, int kind, const TMsgDlgButtons &buttons) {
        return ShowMessageDialog(text, kind, buttons);
    });
}

void DrawStatusImage(QLabel *Image, const QString &Text, const QColor &Color,
                     const TStatusImagePaint &PaintLeft, const TStatusImagePaint &PaintRight)
{
    // The picture is made in the label's current size, so the label must have been laid out or
    // sized before; without an area nothing is drawn.
    if (!Image || Image->width() <= 0 || Image->height() <= 0)
        return;
    QPixmap picture(Image->size());
    const QRect client(QPoint(0, 0), Image->size());
    {
        // The enclosing block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&picture);
        painter.fillRect(client, Color);
        painter.setPen(Qt::black);
        // A one-pixel pen draws the right and bottom edges just outside the given size, so the
        // rectangle is one smaller to keep the frame visible.
        painter.drawRect(client.adjusted(0, 0, -1, -1));
        const QRect inner = client.adjusted(1, 1, -1, -1);
        const bool both = PaintLeft && PaintRight;
        QRect left = inner, right = inner;
        if (both) {
            // The two areas overlap in the middle fifth.
            const int part = inner.width() * 60 / 100;
            // With an inner area from 1 to 100, part is 60: the left area covers 1 to 60 and the
            // right one 41 to 100, sharing 41 to 60. The right side is painted later and so lies
            // on top there.
            left.setWidth(part);
            right.setLeft(inner.right() + 1 - part);
        }
        if (PaintLeft) {
            // Saving and restoring keeps pens, clipping or transforms set by one callback from
            // affecting the other side or the text.
            painter.save();
            PaintLeft(painter, left);
            painter.restore();
        }
        if (PaintRight) {
            painter.save();
            PaintRight(painter, right);
            painter.restore();
        }
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setBackgroundMode(Qt::TransparentMode);
        const QFontMetrics metrics(font);
        const int top = inner.top() + (inner.height() - metrics.height()) / 2;
        if (both) {
            // Split at the first semicolon: "A;B;C" puts "A" on the left and "B;C" on the right,
            // each translated separately. Without a semicolon the whole text goes left. With fewer
            // than two callbacks the text is not split at all but centred.
            const qsizetype split = Text.indexOf(QLatin1Char(';'));
            const QString first = TranslateText(split < 0 ? Text : Text.left(split));
            const QString second = split < 0 ? QString() : TranslateText(Text.mid(split + 1));
            painter.drawText(QRect(left.left() + 2, top, left.width() - 2, metrics.height()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, first);
            painter.drawText(QRect(right.left(), top, right.width() - 2, metrics.height()),
                             Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, second);
        } else {
            painter.drawText(QRect(inner.left(), top, inner.width(), metrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                             TranslateText(Text));
        }
    }
    Image->setPixmap(picture);
}
