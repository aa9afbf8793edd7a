#pragma once

// Shared routines of the component library: the program's own modal message dialog. The
// translation of user texts and the message kinds, which need no window, are in
// tu_hcomplib_text.h of the base library.

#include "tu_hcomplib_text.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPainter;
class QRect;
class QTimer;
class QColor;

/** Decides whether a counting-down dialog stays open at a tick; true keeps it open. */
class THMessageForm;
using TKeepOpenEvent = std::function<bool(THMessageForm *form)>;

/** The message dialog: icon, word-wrapped text, buttons and an optional countdown. */
class THMessageForm final : public QDialog
{
    Q_OBJECT
public:
    explicit THMessageForm(QWidget *parent = nullptr);

    /** Seconds until the dialog closes by itself with result 2 (0 = none). */
    void SetCountdown(int seconds) { m_countdown = seconds; }
    int Remaining() const { return m_remaining; }
    void SetKeepOpen(TKeepOpenEvent keepOpen) { m_keepOpen = std::move(keepOpen); }
    QLabel *MessageLabel() const { return m_message; }
    /** Whether Esc (and any other rejection) closes the dialog: only with a cancel button. */
    void SetHasCancelButton(bool has) { m_hasCancel = has; }

    /** The countdown text of a number of seconds ("0", "ss", "mm:ss", "hh:mm:ss", "d-hh:mm:ss"). */
    static QString CountdownText(int remaining);
    /** One timer step; public so tests can drive the countdown without waiting. */
    void Tick();

    /** Closes as the cancel button would; without a cancel button the dialog stays open. */
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Refresh();
    QTimer *m_timer = nullptr;
    QLabel *m_message = nullptr;
    int m_countdown = 0;
    int m_remaining = 0;
    bool m_hasCancel = true;
    TKeepOpenEvent m_keepOpen;
    QString m_template;
};

/**
 * Builds the dialog unshown: translated text, icon of the kind, the buttons (ascending kinds,
 * or the given order with customOrder), default and cancel button.
 */
THMessageForm *hCreateMessageDialog(const QString &text, int kind, const TMsgDlgButtons &buttons,
                                    bool customOrder, int defaultButton, bool hasCountdown);

/**
 * Shows the message dialog modally, centred on the screen, and returns the pressed button's
 * modal result (Esc presses the cancel button; 2 when the countdown or keepOpen closed it).
 * Unattended, it writes the text to the trace and returns the cancel button's result.
 */
int ShowMessageDialog(const QString &text, int kind, const TMsgDlgButtons &buttons,
                      int helpContext = 0, bool customOrder = false, int defaultButton = mbHelp,
                      int countdown = 0, TKeepOpenEvent keepOpen = {});

/**
 * Installs ShowMessageDialog as the handler of ShowUserMessage, so that the messages of the
 * lower layers show as this dialog. The application calls it once at start-up.
 */
void InstallMessageDialog();

/** Window styles of the message dialog. */
enum TFormStyle : int { fsNormal = 0, fsStayOnTop = 1 };

/**
 * The window style of every message dialog built from now on; normal at program start. A
 * window that stays on top sets it while it is open, so that its messages are not hidden
 * behind it, and sets it back when it closes.
 */
TFormStyle MessageDialogFormStyle();
void SetMessageDialogFormStyle(TFormStyle style);

/**
 * The program's title: the caption of the message dialogs of kind 4 and the text a program
 * shows of itself as a whole (the transfer program's time left). Kept here rather than as
 * Qt's application display name, which the platform would append to every window's caption.
 * Unset, the application's name.
 */
QString ApplicationTitle();
void SetApplicationTitle(const QString &title);

/** A routine that paints part of a status box: the painter and the area given to it. */
using TStatusImagePaint = std::function<void(QPainter &painter, const QRect &area)>;

/**
 * Paints a status box into a picture control (a label showing a pixmap of its own size):
 * filled with color in a black frame; with both paint routines, the left one paints the left
 * 60 % and the right one the right 60 % of the inside, and text holds two parts separated by
 * ";", drawn left- and right-aligned; otherwise the whole text is centred. Texts are
 * translated, in Arial 8.
 */
void DrawStatusImage(QLabel *Image, const QString &Text, const QColor &Color,
                     const TStatusImagePaint &PaintLeft = {},
                     const TStatusImagePaint &PaintRight = {});
