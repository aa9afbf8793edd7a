/*
 * Checks the modal message dialog and the painted status box. Some tests call ShowMessageDialog()
 * in unattended mode, where it answers by itself and writes to the debug trace; others prepare a
 * TestKit::ModalAnswer first, which acts on the form while the call blocks. The remaining dialog
 * tests build the form with hCreateMessageDialog() and inspect it directly. Unattended mode, the
 * trace's sink, the form style and the handler for user messages apply to the whole process, so a
 * test that changes one of them resets it before it ends.
 */
#include "tu_hcomplib.h"

#include "DebugOutput.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Captures the trace's system lines while a test runs.
class TraceCapture
{
public:
    // The order matters: if the sink were set first, the header lines could land in Lines, and the
    // test below expects exactly one line for each message.
    TraceCapture()
    {
        DebugOutput::NestingLevel(); // the trace has started and written its header
        DebugOutput::SetSystemSink([this](const QString &line) { Lines << line; });
    }
    // The sink holds this pointer, so it is taken out before Lines is destroyed.
    ~TraceCapture() { DebugOutput::SetSystemSink({}); }
    QStringList Lines;
};

} // namespace

// Switches unattended mode on for one scope. The destructor also runs when an ASSERT leaves the
// test early; otherwise the later tests, which assert that the mode is off, would fail too.
struct TUnattended
{
    TUnattended() { SetUnattendedMode(true); }
    ~TUnattended() { SetUnattendedMode(false); }
};

// Without a user the least committing button wins: Cancel if offered, No for a yes/no question,
// and OK when it is the only one. The trace line names the type of the message, and an error
// carries the "* " mark.
TEST(ShowMessageDialog, UnattendedWritesTheTraceAndAnswersLikeCancel)
{
    const TUnattended unattended;
    TraceCapture trace;
    const struct
    {
        int kind;
        TMsgDlgButtons buttons;
        int result;
        const char *line;
    } cases[] = {
        {mtError, {mbOK}, mrOk, "* ShowMessageDialog[Fehler]:(101) Datei fehlt"},
        {mtConfirmation, {mbYes, mbNo}, mrNo, "ShowMessageDialog[Bestätigung]:(101) Datei fehlt"},
        {mtInformation,
         {mbOK, mbCancel},
         mrCancel,
         "ShowMessageDialog[Information]:(101) Datei fehlt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // One capture serves all the cases, so the line of the previous case has to go before the
        // count is checked.
        trace.Lines.clear();
        EXPECT_EQ(ShowMessageDialog(QStringLiteral("(101) Datei fehlt"), c.kind, c.buttons),
                  c.result);
        ASSERT_EQ(trace.Lines.size(), 1);
        // Only the end is compared because the line starts with a time stamp that differs on each
        // run.
        EXPECT_TRUE(trace.Lines[0].endsWith(QString::fromUtf8(c.line)))
            << trace.Lines[0].toStdString();
    }
}

// Esc has no button of its own: it answers No for yes/no and Cancel for OK/Cancel, as if that
// button had been pressed.
TEST(ShowMessageDialog, ReturnsThePressedButton)
{
    // In unattended mode no form would have to be answered, and the cases would test something
    // else.
    ASSERT_FALSE(UnattendedMode());
    const struct
    {
        const char *press; // button name, or "Esc"
        TMsgDlgButtons buttons;
        int result;
    } cases[] = {
        {"Yes", {mbYes, mbNo}, mrYes},       {"No", {mbYes, mbNo}, mrNo},
        {"Esc", {mbYes, mbNo}, mrNo},        {"OK", {mbOK}, mrOk},
        {"Esc", {mbOK, mbCancel}, mrCancel}, {"Ignore", {mbAbort, mbRetry, mbIgnore}, mrIgnore},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.press);
        // The button name is copied into the lambda, which runs later, from inside the dialog's
        // event loop.
        TestKit::ModalAnswer<THMessageForm> answer(
            [press = QString::fromLatin1(c.press)](THMessageForm *form) {
                if (press == QStringLiteral("Esc")) {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    // sendEvent() delivers the key directly and returns when it has been handled,
                    // so the event may live on the stack and the form needs no keyboard focus.
                    QApplication::sendEvent(form, &esc);
                    return;
                }
                // The buttons carry fixed English object names, so the search does not depend on
                // the translated captions.
                auto *button = form->findChild<QPushButton *>(press);
                ASSERT_NE(button, nullptr);
                button->click();
            });
        EXPECT_EQ(ShowMessageDialog(QStringLiteral("Frage?"), mtConfirmation, c.buttons), c.result);
        EXPECT_TRUE(answer.came());
    }
}

TEST(ShowMessageDialog, BuildsButtonsInOrderWithTranslatedCaptions)
{
    // The set is given as No, Yes, Help but comes out as Yes, No, Help: a standard dialog arranges
    // the buttons in its own order. mbNo is passed as the default and so overrides Yes.
    std::unique_ptr<THMessageForm> form(hCreateMessageDialog(
        QStringLiteral("Text"), mtWarning, {mbNo, mbYes, mbHelp}, false, mbNo, false));
    const QList<QPushButton *> buttons = form->findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->objectName(), QStringLiteral("Yes"));
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(buttons[1]->objectName(), QStringLiteral("No"));
    EXPECT_TRUE(buttons[1]->isDefault());
    EXPECT_EQ(buttons[2]->objectName(), QStringLiteral("Help"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Warnung"));
    EXPECT_NE(form->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Message"))->text(), QStringLiteral("Text"));

    // Here the buttons keep the order of the list, No before Yes, and there is no image. mbHelp as
    // the default button stands for "none given".
    std::unique_ptr<THMessageForm> custom(
        hCreateMessageDialog(QStringLiteral("Text"), mtCustom, {mbNo, mbYes}, true, mbHelp, false));
    const QList<QPushButton *> customButtons = custom->findChildren<QPushButton *>();
    ASSERT_EQ(customButtons.size(), 2);
    EXPECT_EQ(customButtons[0]->objectName(), QStringLiteral("No"));
    EXPECT_TRUE(customButtons[1]->isDefault()); // no default given: Yes
    EXPECT_EQ(custom->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
}

// The countdown text shows only the units it needs. 65 is 1 minute 5 seconds, 3725 is 1 hour, 2
// minutes and 5 seconds, and 90061 = 86400 + 3600 + 60 + 1 puts one day in front. Zero is a single
// digit, while 5 gets a leading zero.
TEST(ShowMessageDialog, CountsDownAndClosesWithCancel)
{
    EXPECT_EQ(THMessageForm::CountdownText(0), QStringLiteral("0"));
    EXPECT_EQ(THMessageForm::CountdownText(5), QStringLiteral("05"));
    EXPECT_EQ(THMessageForm::CountdownText(65), QStringLiteral("01:05"));
    EXPECT_EQ(THMessageForm::CountdownText(3725), QStringLiteral("01:02:05"));
    EXPECT_EQ(THMessageForm::CountdownText(90061), QStringLiteral("1-01:01:01"));

    int ticks = 0;
    QString seen;
    TestKit::ModalAnswer<THMessageForm> answer([&](THMessageForm *form) {
        // Read before the first tick, so this is the text with the full two seconds.
        seen = form->MessageLabel()->text();
        form->Tick(); // 2 -> 1, keepOpen asked
        seen += QLatin1Char('|') + form->MessageLabel()->text();
    });
    // The %s in the text is replaced by the remaining time. The last argument is asked on each
    // tick whether the dialog stays open; its false closes the dialog with mrCancel, although OK
    // is the only button. Tick() is called by hand, so the test does not have to wait for a timer.
    const int result = ShowMessageDialog(QStringLiteral("Schließt in %s s"), mtInformation, {mbOK},
                                         0, false, mbHelp, 2, [&ticks](THMessageForm *) {
                                             ++ticks;
                                             return false; // close now
                                         });
    EXPECT_TRUE(answer.came());
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(seen, QStringLiteral("Schließt in 02 s|Schließt in 01 s"));
}

// ShowUserMessage() reaches this dialog only through the installed handler, so the text and the
// answer have to pass through that handler unchanged.
TEST(ShowMessageDialog, ShowsTheMessagesOfTheLowerLayersOnceInstalled)
{
    ASSERT_FALSE(UnattendedMode());
    InstallMessageDialog();
    QString shown;
    TestKit::ModalAnswer<THMessageForm> answer([&shown](THMessageForm *form) {
        shown = form->MessageLabel()->text();
        auto *button = form->findChild<QPushButton *>(QStringLiteral("Yes"));
        ASSERT_NE(button, nullptr);
        button->click();
    });
    EXPECT_EQ(ShowUserMessage(QStringLiteral("Frage?"), mtConfirmation, {mbYes, mbNo}), mrYes);
    EXPECT_TRUE(answer.came());
    EXPECT_EQ(shown, QStringLiteral("Frage?"));
    // The handler is global; left in place, it would open a modal form for later messages in the
    // same process.
    SetUserMessageHandler({});
}

// Neither Retry nor Ignore means cancel, so Esc has no answer to give and the form has to stay
// open, unlike with the yes/no question above.
TEST(ShowMessageDialog, RetryIgnoreHasRetryAsDefaultAndStaysOpenOnEsc)
{
    ASSERT_FALSE(UnattendedMode());
    bool openAfterEsc = false;
    bool retryDefault = false;
    TestKit::ModalAnswer<THMessageForm> answer([&](THMessageForm *form) {
        auto *retry = form->findChild<QPushButton *>(QStringLiteral("Retry"));
        ASSERT_NE(retry, nullptr);
        retryDefault = retry->isDefault();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form, &esc);
        // Noted before the click on Ignore, which closes the form. That click is also what ends
        // the blocked call, since Esc does not.
        openAfterEsc = form->isVisible();
        form->findChild<QPushButton *>(QStringLiteral("Ignore"))->click();
    });
    EXPECT_EQ(ShowMessageDialog(QStringLiteral("Datei gesperrt"), mtWarning, {mbRetry, mbIgnore}),
              mrIgnore);
    EXPECT_TRUE(answer.came());
    EXPECT_TRUE(retryDefault);
    EXPECT_TRUE(openAfterEsc);
}

// The style is taken over when the form is built: the second form keeps its flag although the
// style is already back to normal when it is checked.
TEST(ShowMessageDialog, FollowsTheMessageDialogFormStyle)
{
    EXPECT_EQ(MessageDialogFormStyle(), fsNormal);
    std::unique_ptr<THMessageForm> normal(
        hCreateMessageDialog(QStringLiteral("Text"), mtInformation, {mbOK}, false, mbHelp, false));
    EXPECT_FALSE(normal->windowFlags() & Qt::WindowStaysOnTopHint);
    SetMessageDialogFormStyle(fsStayOnTop);
    std::unique_ptr<THMessageForm> onTop(
        hCreateMessageDialog(QStringLiteral("Text"), mtInformation, {mbOK}, false, mbHelp, false));
    SetMessageDialogFormStyle(fsNormal);
    EXPECT_TRUE(onTop->windowFlags() & Qt::WindowStaysOnTopHint);
}

// A box of 101 x 21 with a frame of one pixel leaves an inside of 99 x 19 that starts at (1, 1).
// The semicolon splits the text into a left and a right part.
TEST(DrawStatusImage, FramesFillsAndSplitsTheBox)
{
    QLabel image;
    image.resize(101, 21);
    QRect leftArea, rightArea;
    const auto paintLeft = [&leftArea](QPainter &painter, const QRect &area) {
        leftArea = area;
        // Fills x = 1 to 5 in green, so the pixel at x = 2 shows that the routine really paints
        // into the label's image.
        painter.fillRect(area.left(), area.top(), 5, area.height(), Qt::green);
    };
    const auto paintRight = [&rightArea](QPainter &, const QRect &area) { rightArea = area; };
    DrawStatusImage(&image, QStringLiteral("links;rechts"), QColor(255, 255, 0), paintLeft,
                    paintRight);
    const QImage shot = image.pixmap().toImage();
    ASSERT_EQ(shot.size(), QSize(101, 21));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(100, 20), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(50, 1), QColor(255, 255, 0)); // inside, above the text
    EXPECT_EQ(shot.pixelColor(2, 10), QColor(Qt::green));
    // The inside is 99 pixels wide: each area takes 60 % of it, 59 pixels, from its own edge.
    EXPECT_EQ(leftArea, QRect(1, 1, 59, 19));
    // The right area ends at the inner right edge, x = 99, so it starts at 99 - 59 + 1 = 41. The
    // two areas overlap from 41 to 59.
    EXPECT_EQ(rightArea, QRect(41, 1, 59, 19));

    // Cleared so that the rectangles of the first call cannot satisfy the next check.
    leftArea = rightArea = QRect();
    DrawStatusImage(&image, QStringLiteral("Mitte"), Qt::white, paintLeft);
    EXPECT_EQ(leftArea, QRect(1, 1, 99, 19)) << "one routine alone gets the whole inside";
}
