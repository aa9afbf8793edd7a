// The evaluation window driven offscreen on part pictures of the generator's discs: evaluating
// and finishing, the disc switch, the time display, the selection on the view with the pointer
// and keys, zoom, the overlay read back from a rendering, printing into a PDF, the settings
// dialog, the problem report, a missing part picture, and deleting and correcting rows,
// sections and speed peaks through the window's commands.
#include "EvaluateWindowSupport.h"
#include "discclock.h"
#include "discview.h"
#include "frmevaluatemain.h"
#include "frmoptions.h"
#include "list_pictures.h"
#include "message_answers.h"
#include "skins.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using WindowSupport::Call;

namespace {

// Opens a window on the records of `call` and lets it settle. The tests change `call.options`
// after this returns and see the window follow, so the window goes on working with these very
// records. Declare the call before the window, as the tests do, so that the window is destroyed
// first.
std::unique_ptr<TfrmEvaluateMain> Open(Call &call)
{
    // The last argument is null: the window has no parent and belongs to the returned pointer
    // alone.
    auto window =
        std::make_unique<TfrmEvaluateMain>(*call.info, *call.results, *call.options, nullptr);
    // The window itself names the start action that fits its records, so a test sets mode, folders
    // and options in the call before opening. A field that matters at the start has no effect on
    // it when it is set after this line.
    window->SetStartAction(window->StartActionFor());
    window->resize(1100, 800);
    window->show();
    // Showing the window queues events, and handling these can queue more, hence several passes.
    // Tests rely on the start being over on return: those with a missing scan read the recorded
    // message straight after opening.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return window;
}

/** The window on the call's discs, each with its part picture. */
std::unique_ptr<TfrmEvaluateMain> OpenWithPartFiles(Call &call)
{
    // The count comes from the record that the constructor of `Call` filled, so three discs give
    // "part1.bmp" to "part3.bmp". The files have to be there before the window opens. A test of a
    // missing picture therefore calls `WritePartFiles` itself with a smaller count.
    call.WritePartFiles(call.info->DiscCount);
    return Open(call);
}

/** The window on the call's discs, each with its part picture, and with the call's speeds. */
std::unique_ptr<TfrmEvaluateMain> OpenWithSpeeds(Call &call)
{
    // This flag has to stand in the record before the window is built. Without it the command for
    // the speed peaks is disabled and hidden, as SpeedPeakModeNeedsTheSpeedsOfTheCall checks.
    call.info->MaxSpeedAvailable = 1;
    return OpenWithPartFiles(call);
}

// The pages the tests choose by number: 0 is "Bereiche" with the sections, 1 holds the activities
// with their sums, 2 is "Geschwindigkeit" with the speed peaks. A call of mode 5 has a single
// page, the speed page, at index 0, so the numbers don't hold there.
QTabWidget *Pages(const std::unique_ptr<TfrmEvaluateMain> &window)
{
    return TestKit::control<QTabWidget>(window.get(), QStringLiteral("PageControl"));
}

// Finds a command by its object name. Triggering the action runs the command without a menu or
// button, and its enabled, checked and visible states are what most tests read to learn what the
// window offers at the moment.
QAction *Action(const std::unique_ptr<TfrmEvaluateMain> &window, const char *name)
{
    return TestKit::control<QAction>(window.get(), QLatin1String(name));
}

// The view is looked up under its Qt base class and then narrowed to `TDiscView`. Mouse events for
// it go to its `viewport()`, whose coordinates `At` computes. Keys go to the view itself.
TDiscView *View(const std::unique_ptr<TfrmEvaluateMain> &window)
{
    return TestKit::as<TDiscView>(
        TestKit::control<QAbstractScrollArea>(window.get(), QStringLiteral("ImgView")));
}

// Finds one of the tables by name: "grData" the activities, "grSum" their sums, "grSections" the
// sections, "grMaxSpeed" the speed peaks. Tests read numbers from the model behind it and shown
// texts through `Cell`.
QTableView *Grid(const std::unique_ptr<TfrmEvaluateMain> &window, const char *name)
{
    return TestKit::control<QTableView>(window.get(), QLatin1String(name));
}

/** The text a grid shows in a cell, through the column's delegate. */
QString Cell(QTableView *grid, int row, int column)
{
    // The model holds raw values, such as a time as a fraction of a day, and the column's delegate
    // turns them into what the user reads: 0.25 becomes "06:00" when minutes are shown. A column
    // without a styled delegate falls back on the plain text of the value.
    const QVariant value = grid->model()->index(row, column).data();
    if (auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(column)))
        return delegate->displayText(value, QLocale());
    return value.toString();
}

/** Where time of day `hours` lies at `radius` picture pixels on the shown upright disc. */
QPoint At(TDiscView *view, double hours, double radius, QPointF centre = {726.0, 726.0})
{
    // The clock function takes a fraction of a day, so 15 hours go in as 0.625. No turn of the
    // disc is added, which is why the point is right for an upright disc alone.
    const double angle = DiscEval::AngleFromTime(hours / 24.0);
    // A picture point becomes a viewport point by scaling and then adding the view's offset. At
    // half scale the centre 726 lies at 363 plus the offset, and a radius of 600 picture pixels is
    // 300 on the screen. Scale and offset are read afresh, so points taken before a zoom no longer
    // fit after it.
    const QPointF c = centre * view->Scale() + view->Offset();
    return QPointF(c.x() + std::cos(angle) * radius * view->Scale(),
                   c.y() + std::sin(angle) * radius * view->Scale())
        .toPoint();
}

/** Drags a selection on the view from `from` to `to` hours (forwards) at radius 600. */
void Drag(const std::unique_ptr<TfrmEvaluateMain> &window, double from, double to)
{
    // The selection is made as by hand: press at the begin, moves along the circle, release at the
    // end. The intermediate moves lead the pointer forwards through the day, which matters for a
    // range over midnight, where the two end points alone don't tell the direction.
    TDiscView *view = View(window);
    QWidget *viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, At(view, from, 600));
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // When `to` is smaller than `from` the range runs over midnight and 24 hours are added to
        // the span. From 23 to 1 the span is 1 + 24 - 23 = 2 hours, so the eight moves lie 15
        // minutes apart. The fourth gives 24.0, which the next lines turn into 0.0, and the eighth
        // 25.0, which becomes 1.0.
        double h = from + (to < from ? to + 24.0 - from : to - from) * i / steps;
        if (h >= 24.0)
            h -= 24.0;
        QTest::mouseMove(viewport, At(view, h, 600));
    }
    // The release takes `to` itself and not the last computed step, so the end point is free of
    // rounding.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, At(view, to, 600));
}

// Turns a fraction of a day into minutes: 0.25 gives 360. Times in the result buffers count days
// including the disc's date, so the date is subtracted before the call. The activity grid's model
// holds times without the date, and `ShowsRows` passes them as they are.
double Minutes(double dayFraction)
{
    return dayFraction * 1440.0;
}

} // namespace

// Finishing needs rows on all discs of the call, and this test passes through each stage: nothing
// evaluated, one disc of three, then all. The result buffers are read after finishing, when the
// window has handed its work back through the pointers in the result record.
TEST(EvaluateWindow, PartFilesEvaluatedAllThenFinishedHandBackEveryDisc)
{
    Call call(3, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithPartFiles(call);
    QAction *finish = Action(window, "actCloseOK");
    EXPECT_FALSE(finish->isEnabled());
    Action(window, "actEvaluate")->trigger(); // disc 1 only
    // Nine is the number of rows in `DrawnDay`: five drawn activities and the four rests before,
    // between and after them.
    EXPECT_EQ(Grid(window, "grData")->model()->rowCount(), 9);
    EXPECT_FALSE(finish->isEnabled()) << "discs 2 and 3 have no rows yet";
    Action(window, "actEvaluateAll")->trigger();
    // An assertion that ends the test, since triggering a disabled action does nothing and the
    // checks below would then read empty buffers.
    ASSERT_TRUE(finish->isEnabled());
    finish->trigger();
    // Result 1 means finished with the discs handed back. Leaving through the cancel command gives
    // 2, and 0 stands while the window has not been left.
    EXPECT_EQ(window->result(), 1);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(call.results->DiscCount, 3);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n + 1);
        const TRecDiscResultBuffer &buffer = *call.buffers[static_cast<std::size_t>(n)];
        EXPECT_EQ(buffer.Evaluated, 1);
        ASSERT_EQ(buffer.ActivityCount, 9);
        // The second row is the drawn driving from 06:00 to 08:30 on the disc's own date.
        const double date = call.info->Discs[n].Date;
        // Row 0 is the rest from midnight to 06:00, so the first driving has index 1.
        EXPECT_EQ(buffer.Activities[1].Code, 1);
        // The times in the buffer count days from the same origin as the disc's date. For the
        // first disc, dated 46000, 06:00 is 46000.25, and taking the date off leaves 0.25 or 360
        // minutes. The tolerance is one minute of reading error plus a little for the arithmetic.
        EXPECT_NEAR(Minutes(buffer.Activities[1].Begin - date), 360.0, 1.01);
        EXPECT_NEAR(Minutes(buffer.Activities[1].End - date), 510.0, 1.01);
    }
}

// The shortest duration of an action also decides how times are written. With 0 the cells show
// seconds and the window stores 1 as the time display. With 1 they show hours and minutes and it
// stores 0. Each case has a call and a window of its own, so no option is carried over.
TEST(EvaluateWindow, MinimalDurationChoosesTheTimeDisplay)
{
    const struct
    {
        int duration;
        const char *pattern;
        int timeDisplay;
    } cases[] = {{0, "^\\d\\d:\\d\\d:\\d\\d$", 1}, {1, "^\\d\\d:\\d\\d$", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.duration);
        Call call(1, 4);
        call.WritePartFiles(1);
        // Set between writing the pictures and opening, so that the window finds the duration in
        // the record when it starts.
        call.options->MinActionDuration = c.duration;
        auto window = Open(call);
        Action(window, "actEvaluate")->trigger();
        QTableView *grid = Grid(window, "grData");
        // Row 1 is read next, so there have to be at least two rows. Without them `Cell` would ask
        // the model for a cell it doesn't have.
        ASSERT_GT(grid->model()->rowCount(), 1);
        EXPECT_TRUE(QRegularExpression(QLatin1String(c.pattern)).match(Cell(grid, 1, 1)).hasMatch())
            << Cell(grid, 1, 1).toStdString();
        // The window writes the display it has chosen back into the caller's options, so this
        // field is a result and not a setting of the test.
        EXPECT_EQ(call.options->TimeDisplay, c.timeDisplay);
    }
}

// Work on a disc has to survive a switch to another disc and back. Two things are followed: the
// rows of the evaluation and the centre moved by hand. A fresh calibration on return would lose
// the one and overwrite the other.
TEST(EvaluateWindow, ReturningToACalibratedDiscKeepsItsWork)
{
    Call call(2, 4);
    auto window = OpenWithPartFiles(call);
    Action(window, "actEvaluate")->trigger();
    Action(window, "actShiftLeft")->trigger();
    // One step to the left takes one pixel off the centre, 726 to 725, and the record of the call
    // has it at once, without finishing.
    EXPECT_FLOAT_EQ(call.info->Discs[0].CentreX, 725.0F);
    Action(window, "actBlatt02")->trigger();
    // The second disc starts without rows, which also shows that the grid follows the disc chosen
    // and doesn't keep the rows of the first.
    EXPECT_EQ(Grid(window, "grData")->model()->rowCount(), 0);
    Action(window, "actBlatt01")->trigger();
    // Not calibrated again: the rows and the moved centre stay.
    EXPECT_EQ(Grid(window, "grData")->model()->rowCount(), 9);
    Action(window, "actBlatt02")->trigger();
    // Checked once more after leaving the first disc a second time, since leaving a disc could
    // also write to its record.
    EXPECT_FLOAT_EQ(call.info->Discs[0].CentreX, 725.0F);
}

// Three ways to insert a selection are tried on one disc: a plain letter, a letter in replace mode
// and a letter with Shift. The rows are counted after each, so a key that works twice or not at
// all shows at once. Finishing then proves that the rows reach the result buffer with their codes
// and times.
TEST(EvaluateWindow, DragAndKeyInsertOneRowAndTheReplaceModeIdlesTheButtons)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithPartFiles(call);
    // Selections for activities are drawn on page 1. The same drag on another page would meet that
    // page's own handling of the pointer.
    Pages(window)->setCurrentIndex(1);
    Drag(window, 8.0, 10.0);
    QTest::keyClick(View(window), 'L');
    QTableView *grid = Grid(window, "grData");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(Cell(grid, 0, 0), QStringLiteral("LZ"));

    // Replace mode: the toolbar buttons do nothing, the key still inserts.
    Drag(window, 11.0, 12.0);
    Action(window, "actSelectionReplaceMode")->trigger();
    // Insert and replace mode exclude each other: choosing the one unchecks the other.
    EXPECT_FALSE(Action(window, "actSelectionInsertMode")->isChecked());
    TestKit::control<QPushButton>(window.get(), QStringLiteral("btnSelArbeit"))->click();
    // The count is still one: the button has neither inserted the new selection nor replaced the
    // first row. The selection is left in place, and the key two lines on inserts it.
    EXPECT_EQ(grid->model()->rowCount(), 1);
    QTest::keyClick(View(window), 'S');
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(Cell(grid, 1, 0), QStringLiteral("SO"));

    // The capital letter typed with Shift inserts too, though Shift+P changes codes elsewhere.
    Drag(window, 13.0, 13.5);
    // Focus is set on the view first, because with Shift the same letter has another meaning
    // elsewhere in the window.
    View(window)->setFocus();
    QTest::keyClick(View(window), Qt::Key_P, Qt::ShiftModifier);
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(Cell(grid, 2, 0), QStringLiteral("PA"));

    Action(window, "actCloseOK")->trigger();
    ASSERT_EQ(window->result(), 1);
    // The rows arrive in the order of the day. Code 1 is LZ and 3 is SO, the numbering `DrawnDay`
    // uses.
    const TRecDiscResultBuffer &buffer = *call.buffers[0];
    ASSERT_EQ(buffer.ActivityCount, 3);
    const double date = call.info->Discs[0].Date;
    EXPECT_EQ(buffer.Activities[0].Code, 1);
    // The times come from pointer positions, so they are as fine as a pixel. At radius 600 the
    // circle is about 3770 picture pixels long, or 0.38 minutes a pixel, and at half scale a
    // screen pixel is about 0.76 minutes. One and a half minutes allows for two such pixels.
    EXPECT_NEAR(Minutes(buffer.Activities[0].Begin - date), 480.0, 1.5);
    EXPECT_NEAR(Minutes(buffer.Activities[0].End - date), 600.0, 1.5);
    EXPECT_EQ(buffer.Activities[1].Code, 3);
    EXPECT_NEAR(Minutes(buffer.Activities[1].Begin - date), 660.0, 1.5);
    EXPECT_TRUE(answers.texts().isEmpty());
}

// The limit is tested against the scale before the step, not after it. From 4.95 a step of 0.1 is
// still allowed and ends at 5.05. From 5.05 the next one is refused and the scale stays.
TEST(EvaluateWindow, ZoomInStopsAboveFive)
{
    Call call(1, 4);
    auto window = OpenWithPartFiles(call);
    View(window)->SetScale(4.95);
    Action(window, "actZoomIn")->trigger();
    EXPECT_NEAR(View(window)->Scale(), 5.05, 1e-9);
    Action(window, "actZoomIn")->trigger();
    EXPECT_NEAR(View(window)->Scale(), 5.05, 1e-9);
    Action(window, "actZoomActual")->trigger();
    EXPECT_DOUBLE_EQ(View(window)->Scale(), 1.0);
}

// Reads the overlay back from the rendered view instead of asking the model, so it covers the way
// from the rows through geometry and colours to the pixels. The selection over midnight is
// inserted first, since a band that wraps from the end of the day to its begin is the hard case.
TEST(EvaluateWindow, OverlayShowsTheBandInTheActivityColoursAcrossMidnight)
{
    Call call(1, 4);
    auto window = OpenWithPartFiles(call);
    Action(window, "actEvaluate")->trigger();
    // Other work from 23:00 over midnight to 01:00 replaces the rest there.
    Pages(window)->setCurrentIndex(1);
    Drag(window, 23.0, 1.0);
    QTest::keyClick(View(window), 'S');
    TDiscView *view = View(window);
    // The rendering has the same coordinates as the viewport, so points from `At` can be used on
    // it directly.
    const QImage picture = window->RenderView();
    // The band is plotted in steps along the clock: one of the nine pixels around the point.
    const auto colourAt = [&](double hours, double radius, QRgb wanted) {
        // `wanted` is returned as soon as one neighbour has it. Otherwise the colour at the point
        // itself comes back, so a failure shows what is really there.
        const QPoint p = At(view, hours, radius);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (QColor(picture.pixel(p + QPoint(dx, dy))).rgb() == wanted)
                    return wanted;
        return QColor(picture.pixel(p)).rgb();
    };
    // These are the colours the constructor of `Call` puts into the record, where the red part is
    // the lowest byte: 0x000000FF there is `qRgb(255, 0, 0)` here. Change both together.
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255),
               yellow = qRgb(255, 255, 0);
    // Each code is probed at a radius of its own, LZ the furthest out at 412 and PA the nearest at
    // 400. The last three cases lie on the inserted stretch, before, at and after midnight, where
    // the drawn day had rest.
    const struct
    {
        const char *name;
        double hours;
        double radius;
        QRgb colour;
    } cases[] = {
        {"LZ at 07:00", 7.0, 412, red},
        {"SO at 09:40", 9.0 + 40 / 60.0, 408, blue},
        {"BZ at 10:20", 10.0 + 20 / 60.0, 404, green},
        {"PA at 15:00", 15.0, 400, yellow},
        {"SO before midnight", 23.5, 408, blue},
        {"SO at midnight", 0.0, 408, blue},
        {"SO after midnight", 0.5, 408, blue},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colourAt(c.hours, c.radius, c.colour), c.colour);
    }
    // The grey picture itself, not the band, beyond the widest band.
    const QColor outside(picture.pixel(At(view, 7.0, 440)));
    // Grey has equal parts of red and blue, while the band at 07:00 is pure red. Radius 440 is
    // therefore clear of the overlay if the two parts agree.
    EXPECT_EQ(outside.red(), outside.blue());
}

// The label of a peak changes to red once the speed is above the limit. One peak is set by a
// click, and the same view is then rendered under two limits, so that nothing but the limit
// differs between the pictures.
TEST(EvaluateWindow, PeakAboveTheLimitIsLabelledRed)
{
    Call call(1, 4);
    // A green of half strength, so that the normal peak colour can't be counted as red.
    call.options->PeakColour = 0x00008000;
    auto window = OpenWithSpeeds(call);
    auto *pages = Pages(window);
    pages->setCurrentIndex(2);
    TDiscView *view = View(window);
    // The click lies 150 pixels outside the km line at 478. By the formula of the speed list test
    // that is (150 + 14.4) / 1.92, about 86 km/h.
    const QPoint peak = At(view, 15.0, 478 + 150);
    QTest::mouseMove(view->viewport(), peak);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, peak);
    ASSERT_EQ(Grid(window, "grMaxSpeed")->model()->rowCount(), 1);
    const double speed = Grid(window, "grMaxSpeed")->model()->index(0, 1).data().toDouble();
    // Guards the next part: the second limit is derived from this speed, and a value near zero
    // would make it meaningless.
    ASSERT_GT(speed, 20.0);
    // Moves the pointer far from the peak, so that nothing drawn at the pointer falls into the box
    // whose pixels are counted.
    QTest::mouseMove(view->viewport(), At(view, 3.0, 100));
    const auto redInLabel = [&](int limit) {
        // The limit is changed in the record of the open window. The next rendering reads it from
        // there, without a new window or evaluation.
        call.options->SpeedLimit = limit;
        const QImage picture = window->RenderView();
        int count = 0;
        // The box counted is 45 pixels wide and 18 high, to the right of the peak and just below
        // it, where the label stands.
        for (int y = peak.y() + 2; y < peak.y() + 20; ++y)
            for (int x = peak.x() + 15; x < peak.x() + 60; ++x) {
                const QColor c(picture.pixel(x, y));
                // Pure red: the disc outline (255, 32, 16) does not count.
                count += c.red() > 200 && c.green() < 20 && c.blue() < 20 ? 1 : 0;
            }
        return count;
    };
    // A limit of 200 is above the speed, so no red text is expected, and one or two stray pixels
    // are let pass.
    EXPECT_LT(redInLabel(200), 3);
    // The cast cuts the fraction and one more is taken off, so the limit is below the speed in
    // each case: 85.6 gives 84. The label now has to leave clearly more red than stray pixels
    // would.
    EXPECT_GT(redInLabel(static_cast<int>(speed) - 1), 10);
}

// Printing must give one page with real text and must not disturb the view. The PDF is judged by
// the programs pdfinfo and pdftotext, which have to be found on the PATH for this test.
TEST(EvaluateWindow, PrintGivesAPdfPageAndKeepsTheZoom)
{
    Call call(1, 4);
    auto window = OpenWithPartFiles(call);
    Action(window, "actEvaluate")->trigger();
    // A scale unlike that of a new window or a whole number, so that a zoom changed for printing
    // and not put back would show.
    View(window)->SetScale(0.7);
    const QString pdf = QDir(call.work).filePath(QStringLiteral("disc.pdf"));
    // The function stands in for the choice of a printer: it directs the output into a file and
    // returns true to go on, so no dialog waits for a user.
    window->SetPrintSetup([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    Action(window, "actPrint")->trigger();
    EXPECT_DOUBLE_EQ(View(window)->Scale(), 0.7);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Also false when the program could not be started, so a missing tool ends the test here and
    // not in the check of its output.
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QProcess text;
    // The dash sends the text to standard output, where the next lines read it.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    // The title can be found by pdftotext because it is printed as text and not as part of a
    // picture.
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput())
                    .contains(QStringLiteral("DiscReader-Auswertung")));
}

// The dialog has to show the values of the record on opening, and a slider moved before cancelling
// must leave no trace in it.
TEST(EvaluateWindow, SettingsShowTheRecordAtOnceAndCancelChangesNothing)
{
    Call call(1, 4);
    // Set before opening, so that the label can be told from a default.
    call.options->MinRecognitionDifference = 15;
    auto window = OpenWithPartFiles(call);
    // The copy is taken after the window has opened, so that anything the opening itself writes to
    // the options doesn't count as a change made by the dialog.
    const TRecDiscOptions before = *call.options;
    QString shown;
    // The answer has to be in place before the command is triggered: the dialog runs modally
    // inside the trigger, which returns after the dialog is closed. The function runs while the
    // dialog is open, reads the label, moves a slider and rejects.
    TestKit::ModalAnswer<TfrmOptions> answer([&](TfrmOptions *dialog) {
        shown = TestKit::control<QLabel>(dialog, QStringLiteral("lblMinDiffVal"))->text();
        TestKit::control<QSlider>(dialog, QStringLiteral("tbBrightness"))->setValue(500);
        dialog->reject();
    });
    Action(window, "actOptions")->trigger();
    // Without this a dialog that didn't open would leave `shown` empty, and the unchanged record
    // below would prove nothing.
    ASSERT_TRUE(answer.came());
    EXPECT_EQ(shown, QStringLiteral("(15)"));
    // Comparing the whole record also finds a change in a field this test doesn't name.
    EXPECT_EQ(std::memcmp(&before, call.options.get(), sizeof before), 0);
}

// A small shell script takes the place of the mail program. PATH is pointed at the folder with the
// script, then at one without it, which gives the normal course and the error box without sending
// anything.
TEST(EvaluateWindow, ProblemReportGoesToTheMailProgramElseItsErrorBox)
{
    Call call(1, 4);
    auto window = OpenWithPartFiles(call);
    // PATH belongs to the whole process, so the old value is kept to be put back for the tests
    // that follow.
    const QByteArray oldPath = qgetenv("PATH");
    const QString bin = QDir(call.folder.path()).filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString record = QDir(call.folder.path()).filePath(QStringLiteral("record.txt"));
    QFile script(QDir(bin).filePath(QStringLiteral("xdg-email")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its arguments one to a line into the record file. Its first line names the
    // shell by full path, so it still runs when PATH holds nothing but the script's folder.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                 QFile::encodeName(record) + "\"\n");
    script.close();
    // Without the right to execute, the script would not be found as a program.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TestKit::MessageAnswers answers;
    qputenv("PATH", QFile::encodeName(bin));
    Action(window, "actSubmitBug")->trigger();
    QFile recorded(record);
    // The record is read right after the trigger, so the command has to wait until the mail
    // program is done.
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QString args = QString::fromUtf8(recorded.readAll());
    EXPECT_TRUE(args.contains(QStringLiteral("Fehlermeldung"))) << args.toStdString();
    // The picture goes along as a JPEG made from the part picture: the file has to be named among
    // the arguments and, as the next line checks, to exist in the working folder.
    EXPECT_TRUE(args.contains(QDir(call.work).filePath(QStringLiteral("part1.jpg"))));
    EXPECT_TRUE(QFile::exists(QDir(call.work).filePath(QStringLiteral("part1.jpg"))));
    EXPECT_TRUE(answers.texts().isEmpty());

    qputenv("PATH", QFile::encodeName(call.folder.path())); // no mail program
    Action(window, "actSubmitBug")->trigger();
    // Put back before the checks, so that a failed assertion below can't leave later tests without
    // their programs.
    qputenv("PATH", oldPath);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts()[0].startsWith(QStringLiteral("Error sending mail (")));
}

// One picture is written for two discs. The fault is reported when the second disc is chosen, and
// the first must still be usable afterwards, up to leaving the window in the ordinary way.
TEST(EvaluateWindow, MissingPartPictureIsReportedAndTheWindowStaysUsable)
{
    Call call(2, 4);
    call.WritePartFiles(1);
    TestKit::MessageAnswers answers;
    auto window = Open(call);
    Action(window, "actBlatt02")->trigger();
    // Exactly one message, so opening on the intact first disc was silent and the missing picture
    // isn't reported twice.
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.numbers(), QList<int>{1});
    EXPECT_TRUE(answers.texts()[0].contains(QStringLiteral("part2.bmp")));
    Action(window, "actBlatt01")->trigger();
    Action(window, "actEvaluate")->trigger();
    EXPECT_EQ(Grid(window, "grData")->model()->rowCount(), 9);
    EXPECT_TRUE(Action(window, "actCloseCancel")->isEnabled());
    Action(window, "actCloseCancel")->trigger();
    EXPECT_EQ(window->result(), 2);
}

// In mode 0 with `ReadFromFile` set the window takes a scan from the working folder when it
// starts. Neither a missing file nor one that can't be decoded may stop the window from opening:
// it reports the name of the file and offers to cancel.
TEST(EvaluateWindow, ScanReadFromFileMissingOrBrokenIsReported)
{
    const struct
    {
        const char *name;
        QByteArray jpeg; // empty: no scan file at all
        const char *text;
    } cases[] = {
        {"missing", {}, "scan.bmp / scan.jpg"},
        {"broken JPEG", QByteArray("\xFF\xD8\xFF\xE0 not really a picture", 30), "scan.jpg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Call call(1, 0);
        call.info->ReadFromFile = 1;
        // An empty array means that no scan file is written, which is the first case.
        if (!c.jpeg.isEmpty()) {
            QFile file(QDir(call.work).filePath(QStringLiteral("scan.jpg")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.jpeg);
        }
        // Has to exist before `Open`, as the message comes while the window starts and would
        // otherwise wait for a user.
        TestKit::MessageAnswers answers;
        auto window = Open(call);
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_TRUE(answers.texts()[0].contains(QLatin1String(c.text)))
            << answers.texts()[0].toStdString();
        // With no picture there is nothing to finish, so the way out left is the cancel command.
        EXPECT_FALSE(Action(window, "actCloseOK")->isEnabled());
        EXPECT_TRUE(Action(window, "actCloseCancel")->isEnabled());
        EXPECT_TRUE(window->isVisible());
    }
}

// The import writes the picture of the current disc to its part file, so the two files are
// compared byte for byte before and after. A broken JPEG follows in the same window and must leave
// the picture imported before it as it was.
TEST(EvaluateWindow, JpegImportReplacesOnlyTheCurrentDiscAndABrokenOneIsReported)
{
    Call call(2, 4);
    call.WritePartFiles(2);
    const QString jpeg = QDir(call.folder.path()).filePath(QStringLiteral("import.jpg"));
    // Another seed and a light lid, so the imported disc differs from the part picture it
    // replaces.
    ASSERT_TRUE(WindowSupport::TracedDisc(99, false).save(jpeg, "JPEG", 90));
    const QString broken = QDir(call.folder.path()).filePath(QStringLiteral("broken.jpg"));
    {
        // The inner block closes both files at its end, so the shortened JPEG is completely on the
        // disk before it is imported.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QFile good(jpeg);
        ASSERT_TRUE(good.open(QIODevice::ReadOnly));
        file.write(good.read(600)); // the header and the start of the data only
    }
    // Reads the file anew on each call. One that can't be opened gives an empty array, which
    // differs from the bytes of any picture.
    const auto bytes = [&](int n) {
        QFile file(QDir(call.work).filePath(QStringLiteral("part%1.bmp").arg(n)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Kept from before the window opens, as the state both files are compared with later.
    const QByteArray part1 = bytes(1), part2 = bytes(2);
    TestKit::MessageAnswers answers;
    auto window = Open(call);
    const auto import = [&](const QString &path) {
        // The file dialog is modal too, so its answer is prepared first. `accept` is protected in
        // `QFileDialog` and can't be called directly, hence the call by name, made directly so
        // that it takes effect inside this function.
        TestKit::ModalAnswer<QFileDialog> answer([path](QFileDialog *dialog) {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        Action(window, "actLoadFromJPEG")->trigger();
        EXPECT_TRUE(answer.came());
    };
    import(jpeg);
    // The first file has changed and the second hasn't: the import touches the current disc and no
    // other.
    EXPECT_NE(bytes(1), part1);
    EXPECT_EQ(bytes(2), part2);
    // The first element of `LastFolder` holds the length of the text in bytes of the local 8-bit
    // encoding. A path with an umlaut can therefore be longer here than its number of characters.
    EXPECT_EQ(call.options->LastFolder[0], call.folder.path().toLocal8Bit().size());
    EXPECT_TRUE(answers.texts().isEmpty());

    const QByteArray imported = bytes(1);
    import(broken);
    ASSERT_EQ(answers.texts().size(), 1);
    // The refused file has not overwritten the disc. The picture must be checked before it is
    // stored for this to hold.
    EXPECT_EQ(bytes(1), imported);
    Action(window, "actEvaluate")->trigger();
    // The current disc can still be evaluated after the refusal, with the picture of the good
    // import.
    EXPECT_GT(Grid(window, "grData")->model()->rowCount(), 0);
}

// The look is applied to the whole application, so a window has to put back the palette it found
// when it is destroyed. Each case begins with the palette the one before has returned, so a look
// left behind would show at once.
TEST(EvaluateWindow, SkinNumberChoosesTheLookAndTheWindowGivesItBack)
{
    const QColor before = QApplication::palette().color(QPalette::Window);
    const struct
    {
        std::uint8_t skin;
        const char *name;
    } cases[] = {
        {2, "Office2007 Blue (internal)"}, {4, "Vista (internal)"}, {7, "XPSilver (internal)"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Call call(1, 4);
        call.WritePartFiles(1);
        call.info->Skin = c.skin;
        auto window = Open(call);
        // The expected colour is taken from the skin manager by name. What is tested is which look
        // a number chooses, not the colours themselves.
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                  SkinManager::SkinPalette(QLatin1String(c.name), 0, 0).color(QPalette::Window));
        // Destroys the window now and not at the end of the loop, because giving back the look is
        // tied to its end.
        window.reset();
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), before);
    }
}

// Two texts of the caller: the label goes into the title of the window, the caller's name into the
// version box.
TEST(EvaluateWindow, CaptionTakesTheLabelAndTheVersionBoxNamesTheCaller)
{
    Call call(1, 4);
    call.WritePartFiles(1);
    // `Set` stores a pointer into these strings, not a copy. They have to stay alive and unchanged
    // as long as the window may read the records, and the window, declared after them, goes first.
    std::u16string label, caller;
    Call::Set(call.info->Label, label, QStringLiteral("Schaublatt 4711"));
    Call::Set(call.info->Caller, caller, QStringLiteral("Drovana 5.1"));
    auto window = Open(call);
    // The title begins with a space before the label, and the comparison is exact.
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Schaublatt 4711 DiscReader-Auswertung"));
    QString text, title;
    TestKit::ModalAnswer<QMessageBox> answer([&](QMessageBox *box) {
        text = box->text();
        title = box->windowTitle();
        box->accept();
    });
    Action(window, "actShowVersion")->trigger();
    ASSERT_TRUE(answer.came());
    EXPECT_EQ(text, QStringLiteral("DiscReader: 3.2.0.249 (Drovana 5.1)"));
    // The box carries the same title as the window, label included.
    EXPECT_EQ(title, window->windowTitle());
}

// In mode 5 there are no activities to evaluate. The window has the speed page alone, and a single
// recorded peak is enough to allow finishing.
TEST(EvaluateWindow, SpeedAnalysisOnlyFinishesWithTheRecordedPeaks)
{
    Call call(1, 5);
    TestKit::MessageAnswers answers;
    auto window = OpenWithSpeeds(call);
    auto *pages = Pages(window);
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Geschwindigkeit"));
    EXPECT_TRUE(Action(window, "actAutoScroll")->isChecked());
    EXPECT_FALSE(Action(window, "actEvaluate")->isEnabled());
    EXPECT_FALSE(Action(window, "actCloseOK")->isEnabled());
    TDiscView *view = View(window);
    // At 14:00, 120 pixels outside the km line, which by the scale of this disc is (120 + 14.4) /
    // 1.92 = 70 km/h.
    const QPoint peak = At(view, 14.0, 478 + 120);
    QTest::mouseMove(view->viewport(), peak);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, peak);
    ASSERT_TRUE(Action(window, "actCloseOK")->isEnabled());
    Action(window, "actCloseOK")->trigger();
    EXPECT_EQ(window->result(), 1);
    const TRecDiscResultBuffer &buffer = *call.buffers[0];
    ASSERT_EQ(buffer.MaxSpeedCount, 1);
    EXPECT_GT(buffer.MaxSpeeds[0].Speed, 10.0F);
    // The time of a peak includes the date, like those of the activities. 14:00 is 840 minutes,
    // and two minutes of tolerance cover reading the click to the pixel.
    EXPECT_NEAR(Minutes(buffer.MaxSpeeds[0].Time - call.info->Discs[0].Date), 840.0, 2.0);
    EXPECT_TRUE(answers.texts().isEmpty());
}

// Mode 3 shows the empty disc from the library folder and needs no part pictures. Commands that
// work on a scanned disc are hidden or disabled, and no message may appear.
TEST(EvaluateWindow, TemplateModeShowsTheEmptyDiscWithoutScanningOrZoom)
{
    Call call(1, 3);
    // The template has to lie in the library folder before the window opens.
    ASSERT_TRUE(DiscImage::SaveGreyBmp(DiscPictures::Vorlage(),
                                       QDir(call.library).filePath(QStringLiteral("vorlage.bmp"))));
    TestKit::MessageAnswers answers;
    auto window = Open(call);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    EXPECT_FALSE(View(window)->Picture().isNull());
    EXPECT_FALSE(Action(window, "actScan")->isVisible());
    EXPECT_FALSE(Action(window, "actZoomIn")->isVisible());
    EXPECT_FALSE(Action(window, "actEvaluate")->isVisible());
    EXPECT_FALSE(Action(window, "actBlatt01")->isEnabled());
}

namespace {

/** Clicks on the disc at time of day `hours`, `radius` picture pixels from the centre. */
void ClickAt(const std::unique_ptr<TfrmEvaluateMain> &window, double hours, double radius)
{
    // One click on the disc, whose effect depends on the page shown: on page 0 it begins or ends a
    // section, on page 2 it records a speed peak. The pointer is moved there first, as it would be
    // by hand, so that what follows the pointer is up to date at the click.
    TDiscView *view = View(window);
    const QPoint at = At(view, hours, radius);
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

/** Chooses row `row` of a grid by a click on its first cell. */
void ChooseRow(QTableView *grid, int row, int column = 0)
{
    // `visualRect` gives viewport coordinates, so the click goes to the viewport and not to the
    // grid. The row has to be in view for the click to reach it.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

/** Double-clicks the cell (row, column) of a grid as a user does: a click, then the second. */
void DoubleClickCell(QTableView *grid, int row, int column)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

/** Opens the popup of a grid as a right click does and picks the entry of `action`. */
void PickFromPopup(QTableView *grid, const char *menuName, QAction *action)
{
    // Sends the event of a right click, waits for nothing and expects the popup to be open at
    // once. The assertions leave this helper but not the test that called it, so the caller checks
    // the effect of the command itself.
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    // The popup is looked up as a child of the grid, by its object name.
    auto *menu = TestKit::control<QMenu>(grid, QLatin1String(menuName));
    ASSERT_TRUE(menu->isVisible()) << menuName;
    ASSERT_TRUE(menu->actions().contains(action)) << action->objectName().toStdString();
    ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    // A click on the place of the entry, not a trigger, so that the way through the menu is tested
    // too. The geometry is valid because the menu is visible.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QCoreApplication::processEvents();
}

/** Corrects the cell (row, column) of a grid by typing into its editor, then Return. */
void TypeIntoCell(QTableView *grid, int row, int column, const QString &text)
{
    // Works while editing is switched on. In a read-only grid no editor appears, and the check
    // below ends the helper with the cell unchanged.
    DoubleClickCell(grid, row, column);
    auto *editor = grid->viewport()->findChild<QLineEdit *>(QStringLiteral("edCell"));
    ASSERT_NE(editor, nullptr) << "no editor in row " << row << ", column " << column;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Home);
    // An editor with an input mask keeps its fixed characters, and typing from the first place
    // overwrites the digits: "1100" becomes "11:00". Clearing is for editors without a mask, where
    // the old text would otherwise stand beside the new.
    if (editor->inputMask().isEmpty())
        editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the events that follow the Return run, so that the editor is done with and the model is
    // up to date when the caller reads it.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

/** One row of the activity grid: code, begin and end in minutes from the disc's date, km. */
struct ShownRow
{
    // The codes are those the grid holds as text, such as "LZ", not the numbers of the result
    // buffer.
    const char *code;
    double from, to;
    int km;
};

/**
 * Whether the activity grid shows `wanted`, begins and ends within two minutes (the clicks and
 * the trace are read to the pixel); else the rows shown.
 */
::testing::AssertionResult ShowsRows(const std::unique_ptr<TfrmEvaluateMain> &window,
                                     const std::vector<ShownRow> &wanted)
{
    // Reads the model directly: column 0 the code, 1 and 2 begin and end as fractions of the day,
    // 4 the kilometres. All rows are collected even after the first difference, so that a failure
    // prints the whole list.
    QAbstractItemModel *model = Grid(window, "grData")->model();
    QStringList shown;
    bool same = model->rowCount() == static_cast<int>(wanted.size());
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString code = model->index(r, 0).data().toString();
        const double from = Minutes(model->index(r, 1).data().toDouble());
        const double to = Minutes(model->index(r, 2).data().toDouble());
        const int km = model->index(r, 4).data().toInt();
        shown << QStringLiteral("%1 %2-%3 %4")
                     .arg(code)
                     .arg(from, 0, 'f', 1)
                     .arg(to, 0, 'f', 1)
                     .arg(km);
        // `same` starts as false when the numbers of rows differ, so `wanted` is indexed only when
        // it has as many rows as the model.
        if (same) {
            const ShownRow &w = wanted[static_cast<std::size_t>(r)];
            // Code and kilometres have to agree exactly, while the times may be two minutes off:
            // 361.5 passes for 360, 362.5 doesn't.
            same = code == QLatin1String(w.code) && std::fabs(from - w.from) <= 2.0 &&
                   std::fabs(to - w.to) <= 2.0 && km == w.km;
        }
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "shown: " << shown.join(QStringLiteral("; ")).toStdString();
}

// Shortcuts reach the active window alone. Tests call this before keys that are shortcuts and
// again after a popup or editor, which may have taken the activation.
void Activate(const std::unique_ptr<TfrmEvaluateMain> &window)
{
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    QTest::qWaitForWindowActive(window.get());
}

} // namespace

// One long session on one disc: limit the evaluation by sections, remove them again, delete and
// correct rows, delete a peak, finish. Each step builds on the rows the last one left, so the row
// numbers below hold for this order alone.
TEST(EvaluateWindow, DeletedSectionsRowsAndPeaksAndACorrectedRowAreHandedBack)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithSpeeds(call);
    Activate(window);
    auto *pages = Pages(window);
    QTableView *sections = Grid(window, "grSections");
    QTableView *peaks = Grid(window, "grMaxSpeed");
    QTableView *data = Grid(window, "grData");

    // Two evaluation sections, 05:00 to 12:00 and 17:30 to 18:00, clicked on the "Bereiche" page.
    pages->setCurrentIndex(0);
    // Clicks count in pairs, the first for the begin and the second for the end of a section, so
    // four clicks make two sections.
    for (const double hours : {5.0, 12.0, 17.5, 18.0})
        ClickAt(window, hours, 600);
    ASSERT_EQ(sections->model()->rowCount(), 2);
    // Two speed peaks at 15:00 and 16:00 on the "Geschwindigkeit" page.
    pages->setCurrentIndex(2);
    ClickAt(window, 15.0, 478 + 150);
    ClickAt(window, 16.0, 478 + 100);
    ASSERT_EQ(peaks->model()->rowCount(), 2);

    Action(window, "actEvaluate")->trigger();
    // The drawn day inside the two sections only.
    const std::vector<ShownRow> sectioned{
        {"PA", 300, 360, 0}, {"LZ", 360, 510, 0}, {"PA", 510, 555, 0},   {"SO", 555, 600, 0},
        {"BZ", 600, 645, 0}, {"LZ", 645, 720, 0}, {"LZ", 1050, 1070, 0}, {"PA", 1070, 1080, 0}};
    // Activities are cut at the section limits. The driving from 10:45 to 13:00 ends at 12:00,
    // minute 720, and that from 17:20 begins at 17:30, minute 1050. What lies between the sections
    // gives no row at all.
    EXPECT_TRUE(ShowsRows(window, sectioned));

    // The second section deleted from the section grid's popup: the evening is no longer read.
    pages->setCurrentIndex(0);
    ChooseRow(sections, 1);
    PickFromPopup(sections, "pmSections", Action(window, "actDeleteSection"));
    ASSERT_EQ(sections->model()->rowCount(), 1);
    Action(window, "actEvaluate")->trigger();
    // The six rows of the first section remain. The two others came from the section just deleted.
    EXPECT_TRUE(ShowsRows(window, {sectioned.begin(), sectioned.begin() + 6}));

    // The limit under the pointer deleted with Alt+A: the whole day is read again.
    QTest::mouseMove(View(window)->viewport(), At(View(window), 8.0, 600));
    // The command is enabled because 08:00 lies within the remaining section from 05:00 to 12:00.
    ASSERT_TRUE(Action(window, "actDeleteEvaluationLimit")->isEnabled());
    Activate(window);
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(sections->model()->rowCount(), 0);
    // With no section left the command isn't merely disabled, it disappears from the menu.
    EXPECT_FALSE(Action(window, "actDeleteEvaluationLimit")->isVisible());
    Action(window, "actEvaluate")->trigger();
    ASSERT_EQ(data->model()->rowCount(), 9);

    // The night's rest before 06:00 deleted with Ctrl+D.
    ChooseRow(data, 0);
    Activate(window);
    QTest::keyClick(data, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(data->model()->rowCount(), 8);
    EXPECT_EQ(Cell(data, 0, 0), QStringLiteral("LZ"));
    EXPECT_EQ(Cell(data, 0, 1), QStringLiteral("06:00"));

    // Editing switched on from the list's popup; the other work becomes availability, the
    // driving after it begins at 11:00 and gets 42 km.
    PickFromPopup(data, "pmGrid", Action(window, "actEnableGridEditing"));
    // The popup entry toggles, so its state is checked before cells are edited.
    ASSERT_TRUE(Action(window, "actEnableGridEditing")->isChecked());
    Activate(window);
    // After the night's rest is gone, row 2 is the other work from 09:15 to 10:00 and row 4 the
    // driving from 10:45 to 13:00.
    DoubleClickCell(data, 2, 0);
    auto *code = data->viewport()->findChild<QComboBox *>(QStringLiteral("cbCode"));
    ASSERT_NE(code, nullptr);
    // The letter chooses the entry that begins with it, BZ, and Return takes it over.
    QTest::keyClick(code, Qt::Key_B);
    QTest::keyClick(code, Qt::Key_Return);
    QCoreApplication::processEvents();
    TypeIntoCell(data, 4, 1, QStringLiteral("1100"));
    TypeIntoCell(data, 4, 4, QStringLiteral("42"));
    // The corrected begin moves no neighbour: the row before still ends at 10:45, minute 645, and
    // a gap stays until 11:00, minute 660. The two BZ rows that now touch are not joined into one.
    EXPECT_TRUE(ShowsRows(window, {{"LZ", 360, 510, 0},
                                   {"PA", 510, 555, 0},
                                   {"BZ", 555, 600, 0},
                                   {"BZ", 600, 645, 0},
                                   {"LZ", 660, 780, 42},
                                   {"PA", 780, 1040, 0},
                                   {"LZ", 1040, 1070, 0},
                                   {"PA", 1070, 1440, 0}}));
    // The summary follows: availability 1:30 from both rows.
    QTableView *sum = Grid(window, "grSum");
    // Remembers that a row was found, so that a missing sum fails and isn't passed over by the
    // loop.
    bool availability = false;
    for (int r = 0; r < sum->model()->rowCount(); ++r)
        if (Cell(sum, r, 0) == QLatin1String("BZ")) {
            availability = true;
            // 45 minutes of corrected work and 45 of drawn availability make 90.
            EXPECT_NEAR(Minutes(sum->model()->index(r, 1).data().toDouble()), 90.0, 2.0);
        }
    EXPECT_TRUE(availability);

    // The first speed peak deleted from the speed grid's popup.
    pages->setCurrentIndex(2);
    // The first peak is the one at 15:00, so the one that is handed back has to be that of 16:00,
    // minute 960.
    ChooseRow(peaks, 0);
    PickFromPopup(peaks, "pmMaxSpeed", Action(window, "actDeleteMaxSpeedRec"));
    ASSERT_EQ(peaks->model()->rowCount(), 1);

    Action(window, "actCloseOK")->trigger();
    ASSERT_EQ(window->result(), 1);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    const TRecDiscResultBuffer &buffer = *call.buffers[0];
    const double date = call.info->Discs[0].Date;
    // The same rows as the grid showed, now with the code numbers of the buffer: 1 LZ, 2 BZ, 3 SO,
    // 4 PA. No 3 occurs any more, since the other work was changed to 2.
    const struct
    {
        int code;
        double from, to;
        int km;
    } wanted[] = {{1, 360, 510, 0},  {4, 510, 555, 0},  {2, 555, 600, 0},   {2, 600, 645, 0},
                  {1, 660, 780, 42}, {4, 780, 1040, 0}, {1, 1040, 1070, 0}, {4, 1070, 1440, 0}};
    ASSERT_EQ(buffer.ActivityCount, 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buffer.Activities[i].Code, wanted[i].code);
        EXPECT_NEAR(Minutes(buffer.Activities[i].Begin - date), wanted[i].from, 1.01);
        EXPECT_NEAR(Minutes(buffer.Activities[i].End - date), wanted[i].to, 1.01);
        EXPECT_EQ(buffer.Activities[i].Km, wanted[i].km);
    }
    ASSERT_EQ(buffer.MaxSpeedCount, 1);
    EXPECT_NEAR(Minutes(buffer.MaxSpeeds[0].Time - date), 960.0, 2.0);
}

// Two ways to an empty list. Deleting all rows asks first, and a cancel leaves them. Deleting them
// singly asks nothing, and the disc counts as evaluated until the last row is gone.
TEST(EvaluateWindow, DeleteAllAsksFirstAndTheLastRowGoneLeavesTheDiscUnevaluated)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers(mrCancel);
    auto window = OpenWithPartFiles(call);
    Action(window, "actEvaluate")->trigger();
    QTableView *data = Grid(window, "grData");
    ASSERT_EQ(data->model()->rowCount(), 9);
    QAction *deleteAll = Action(window, "actDeleteAll");
    ASSERT_TRUE(deleteAll->isEnabled());
    deleteAll->trigger();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Alle Datensätze entfernen ?")});
    EXPECT_EQ(answers.kinds(), QList<int>{mtConfirmation});
    EXPECT_EQ(data->model()->rowCount(), 9) << "cancelled";
    // The answer is changed while the window is open and holds for the questions that follow.
    answers.setAnswer(mrOk);
    deleteAll->trigger();
    EXPECT_EQ(data->model()->rowCount(), 0);
    EXPECT_EQ(Grid(window, "grSum")->model()->rowCount(), 0);
    EXPECT_FALSE(deleteAll->isEnabled());
    EXPECT_FALSE(Action(window, "actDeleteSelected")->isEnabled());
    // An empty disc can't be handed back, so finishing is withdrawn together with the delete
    // commands.
    EXPECT_FALSE(Action(window, "actCloseOK")->isEnabled());

    // Deleting rows one by one: the disc stays evaluated (its flat view offered) until the
    // last row goes.
    Action(window, "actEvaluate")->trigger();
    QAction *flat = Action(window, "actShowFlatView");
    QAction *deleteRow = Action(window, "actDeleteSelected");
    // Runs from nine rows down to two and so leaves one row. After each deletion the commands have
    // to be as for an evaluated disc.
    for (int left = 9; left > 1; --left) {
        ChooseRow(data, 0);
        deleteRow->trigger();
        ASSERT_EQ(data->model()->rowCount(), left - 1);
        EXPECT_TRUE(flat->isEnabled()) << left - 1 << " rows left";
    }
    // The last row needs no click, as it is the current one after the deletion before it. With it
    // the flat view and the delete command go off.
    deleteRow->trigger();
    EXPECT_EQ(data->model()->rowCount(), 0);
    EXPECT_FALSE(flat->isEnabled());
    EXPECT_FALSE(deleteRow->isEnabled());
}

// The same double click is made with editing off, on and off again. In between, two wrong entries
// are refused with a message of their own kind each, and the cells keep their values.
TEST(EvaluateWindow, CellsAreCorrectedOnlyWithEditingOnAndWrongTextIsRefused)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithPartFiles(call);
    Activate(window);
    Action(window, "actEvaluate")->trigger();
    QTableView *data = Grid(window, "grData");
    QAction *editing = Action(window, "actEnableGridEditing");
    ASSERT_FALSE(editing->isChecked());
    DoubleClickCell(data, 1, 4);
    EXPECT_EQ(data->viewport()->findChild<QLineEdit *>(QStringLiteral("edCell")), nullptr)
        << "the list is read-only until \"Ändern\"";

    editing->trigger();
    ASSERT_TRUE(editing->isChecked());
    // The end of row 1 as shown, to be compared after each refused entry.
    const QString before = Cell(data, 1, 2);
    // Typing "2500" into the time mask gives "25:00", the text the message quotes. The kilometres
    // are held to 0 to 32767, so a negative number is refused as well.
    const struct
    {
        int column;
        const char *typed;
        const char *message;
    } cases[] = {
        {2, "2500", "\"25:00\" ist keine gültige Uhrzeit."},
        {4, "-3", "\"-3\" ist keine Kilometerzahl von 0 bis 32767."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The messages of the case before are dropped, so that the comparison below sees this
        // case's alone.
        answers.clear();
        TypeIntoCell(data, 1, c.column, QString::fromLatin1(c.typed));
        EXPECT_EQ(answers.texts(), QStringList{QString::fromUtf8(c.message)});
        // Both cells are checked in both cases, so an entry that lands in the wrong column is
        // found too.
        EXPECT_EQ(Cell(data, 1, 2), before);
        EXPECT_EQ(Cell(data, 1, 4), QStringLiteral("0"));
    }
    // Switched off again, the list is read-only.
    editing->trigger();
    EXPECT_FALSE(editing->isChecked());
    DoubleClickCell(data, 1, 4);
    EXPECT_EQ(data->viewport()->findChild<QLineEdit *>(QStringLiteral("edCell")), nullptr);
}

// Commands on the limits appear when there is a section, and the one for a single limit is enabled
// while the pointer stands in a section. The commands that empty a whole table do so without
// asking.
TEST(EvaluateWindow, LimitCommandsShowWithSectionsAndTheAllCommandsEmptyTheirTables)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithSpeeds(call);
    Activate(window);
    auto *pages = Pages(window);
    QAction *limit = Action(window, "actDeleteEvaluationLimit");
    QAction *allLimits = Action(window, "actDeleteAllEvaluationsLimits");
    auto *popup = TestKit::control<QMenu>(View(window), QStringLiteral("pmImgView"));
    // Membership in the popup is tested apart from visibility: the entries are there from the
    // start and are hidden while there are no sections.
    ASSERT_TRUE(popup->actions().contains(limit));
    ASSERT_TRUE(popup->actions().contains(allLimits));
    EXPECT_FALSE(limit->isVisible());
    EXPECT_FALSE(allLimits->isVisible());
    EXPECT_FALSE(Action(window, "actDeleteAllSections")->isEnabled());

    pages->setCurrentIndex(0);
    // Four clicks again make two sections, 05:00 to 07:00 and 09:00 to 11:00, with a gap for the
    // pointer between them.
    for (const double hours : {5.0, 7.0, 9.0, 11.0})
        ClickAt(window, hours, 600);
    ASSERT_EQ(Grid(window, "grSections")->model()->rowCount(), 2);
    EXPECT_TRUE(limit->isVisible());
    EXPECT_TRUE(allLimits->isVisible());
    // The pointer at 10:00 lies in the second section, at 08:00 in none.
    QTest::mouseMove(View(window)->viewport(), At(View(window), 10.0, 600));
    // Moving the pointer is enough to update the command, no click is needed.
    EXPECT_TRUE(limit->isEnabled());
    QTest::mouseMove(View(window)->viewport(), At(View(window), 8.0, 600));
    EXPECT_FALSE(limit->isEnabled());
    // Alt+B empties the sections (and is not the "Abbrechen" button meanwhile).
    QTest::keyClick(window.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Grid(window, "grSections")->model()->rowCount(), 0);
    EXPECT_FALSE(allLimits->isVisible());
    // A section begun but not ended goes with the rest: the next click begins a new one.
    ClickAt(window, 13.0, 600);
    // The begin clicked at 13:00 has no end yet and no row in the table. Emptying the table must
    // forget it as well.
    Action(window, "actDeleteAllSections")->trigger();
    EXPECT_EQ(Grid(window, "grSections")->model()->rowCount(), 0);
    ClickAt(window, 14.0, 600);
    ClickAt(window, 15.0, 600);
    ASSERT_EQ(Grid(window, "grSections")->model()->rowCount(), 1);
    // The end tells whether the begin was forgotten. Had the click at 13:00 survived, the section
    // would run from 13:00 to 14:00 and the click at 15:00 would begin another.
    EXPECT_EQ(Cell(Grid(window, "grSections"), 0, 2).right(5), QStringLiteral("15:00"));

    pages->setCurrentIndex(2);
    ClickAt(window, 15.0, 478 + 150);
    ClickAt(window, 16.0, 478 + 100);
    ASSERT_EQ(Grid(window, "grMaxSpeed")->model()->rowCount(), 2);
    Action(window, "actDeleteAllMaxSpeedRecord")->trigger();
    EXPECT_EQ(Grid(window, "grMaxSpeed")->model()->rowCount(), 0);
    EXPECT_FALSE(Action(window, "actDeleteMaxSpeedRec")->isEnabled());
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

// The numbers of sections follow the clicks, not the time of day, and so does the order of the
// rows. After a deletion the first disc counts again from 1, while the second keeps the old
// numbers. The same steps are run on both to show the difference.
TEST(EvaluateWindow, DeletingASectionNumbersTheRestAgainOnTheFirstDiscOnly)
{
    Call call(2, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithPartFiles(call);
    Activate(window);
    auto *pages = Pages(window);
    QTableView *sections = Grid(window, "grSections");
    const struct
    {
        int disc;
        const char *left; ///< number and begin hour of the sections left, in the order shown
    } cases[] = {{1, "1 at 6, 2 at 9"}, {2, "2 at 6, 3 at 9"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.disc);
        Action(window, c.disc == 1 ? "actBlatt01" : "actBlatt02")->trigger();
        pages->setCurrentIndex(0);
        // Three sections clicked out of order: 12:00-13:00 (no. 1), 06:00-07:00, 09:00-10:00.
        for (const double hours : {12.0, 13.0, 6.0, 7.0, 9.0, 10.0})
            ClickAt(window, hours, 600);
        ASSERT_EQ(sections->model()->rowCount(), 3);
        // Row 0 is the section from 12:00, as it was clicked first. The ones of 06:00 and 09:00
        // had the numbers 2 and 3.
        ChooseRow(sections, 0);
        PickFromPopup(sections, "pmSections", Action(window, "actDeleteSection"));
        QStringList left;
        for (int r = 0; r < sections->model()->rowCount(); ++r) {
            // The begin of a section includes the date, so the whole days are taken off: what is
            // left of a begin at 06:00 is 0.25, which gives 360 minutes and then 6 hours.
            const double begin = sections->model()->index(r, 1).data().toDouble();
            left << QStringLiteral("%1 at %2")
                        .arg(Cell(sections, r, 0))
                        .arg(qRound(Minutes(begin - std::floor(begin)) / 60.0));
        }
        EXPECT_EQ(left.join(QStringLiteral(", ")).toStdString(), c.left);
    }
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

namespace {

/** The menu of the window's menu bar or the view's popup that holds `action`, by its title. */
QString MenuOf(const std::unique_ptr<TfrmEvaluateMain> &window, QAction *action)
{
    // Returns the first menu that lists the action. A popup without a title is named by its object
    // name, such as "pmImgView", and an action in no menu gives an empty text, which the table
    // below expects for the button commands.
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        if (menu->actions().contains(action))
            return menu->title().isEmpty() ? menu->objectName() : menu->title();
    }
    return {};
}

/** Presses `key` on the window as the user does. */
void Press(const std::unique_ptr<TfrmEvaluateMain> &window, QKeySequence key)
{
    // The sequence goes to the window and not to a certain control, so the shortcut itself is
    // tested.
    Activate(window);
    QTest::keySequence(window.get(), key);
    QCoreApplication::processEvents();
}

} // namespace

// The table fixes how the commands look to the user, and the second half ties the buttons to their
// commands. The call has speeds, as the peak command would be hidden without them.
TEST(EvaluateWindow, CommandsHaveTheirCaptionsKeysAndPlaces)
{
    Call call(2, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithSpeeds(call);
    const struct
    {
        // An empty `key` makes an empty key sequence, which equals that of an action without a
        // shortcut. An empty `menu` means the action is in no menu.
        const char *name, *text, *key, *menu;
        bool checkable, visible;
    } actions[] = {
        {"actSetMaxSpeedMode", "Spitzengeschwindigkeitsauswertung", "F8", "Modus", true, true},
        {"actBegrenzungModus", "Grenzen", "F5", "Modus", true, true},
        {"actLimitingMode", "Auswertungsgrenzen festlegen", "", "pmImgView", true, false},
        {"actFilterTooShortActions", "Kurze Ereignisse ausfiltern", "", "Optionen", true, true},
        {"actHi_Quality_Evaluation", "Hochauflösende Auswertung", "", "Optionen", true, true},
        {"actIsAnimated", "Animation", "", "Optionen", true, false},
        {"actPreciseEval", "Precise Evaluation", "", "", true, false},
        {"actSaveFlatBitmap", "@Save Flat Bitmap", "", "Debug", true, true},
        {"actEvaulateAll1", "Alle Auswerten", "", "Schaublatt", false, true},
        {"actSelectionDelete", "Löschen", "", "", false, true},
        {"actSelectionConvertToEvalLimit", "Begrenzung", "", "", false, true},
        {"actEvaluateBtn", "Aus&werten", "", "", false, true},
        {"actZoomInBtn", "+", "", "", false, true},
        {"actZoomOutBtn", "-", "", "", false, true},
        {"actHardcopyBtn", "Hardcopy", "", "", false, true},
    };
    for (const auto &a : actions) {
        SCOPED_TRACE(a.name);
        QAction *action = Action(window, a.name);
        EXPECT_EQ(action->text().toStdString(), a.text);
        EXPECT_EQ(action->shortcut(), QKeySequence(QLatin1String(a.key)));
        EXPECT_EQ(MenuOf(window, action).toStdString(), a.menu);
        EXPECT_EQ(action->isCheckable(), a.checkable);
        EXPECT_EQ(action->isVisible(), a.visible);
    }
    // The designed captions the menus show otherwise.
    EXPECT_EQ(Action(window, "actFilterTooShortActions")->iconText(),
              QStringLiteral("@Kurze Eriegnisse ausfiltern"));
    EXPECT_EQ(Action(window, "actHi_Quality_Evaluation")->iconText(),
              QStringLiteral("Hoch-Qualitative Auswertung"));
    EXPECT_EQ(Action(window, "actLimitingMode")->iconText(),
              QStringLiteral("@Auswertungsgrenzen festlegen"));
    // The mode for the limits is on from the start, so clicks on the "Bereiche" page set sections
    // without a command before them.
    EXPECT_TRUE(Action(window, "actBegrenzungModus")->isChecked());
    // The buttons and the menu entry of the evaluation of all discs.
    const struct
    {
        const char *button, *action;
    } buttons[] = {{"bbAuswerten", "actEvaluateBtn"},
                   {"btnZoomIn", "actZoomInBtn"},
                   {"btnZoomOut", "actZoomOutBtn"},
                   {"btnHardcopy", "actHardcopyBtn"}};
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.button);
        auto *button = TestKit::control<QPushButton>(window.get(), QLatin1String(b.button));
        // The tool tip of a button is compared with that of its action, so that the two can't
        // drift apart. Three of the texts are then checked word for word.
        EXPECT_EQ(button->toolTip(), Action(window, b.action)->toolTip());
    }
    EXPECT_EQ(Action(window, "actZoomInBtn")->toolTip(), QStringLiteral("Vergrößern"));
    EXPECT_EQ(Action(window, "actZoomOutBtn")->toolTip(), QStringLiteral("Verkleinern"));
    EXPECT_EQ(Action(window, "actHardcopyBtn")->toolTip(), QStringLiteral("Hardcopy drucken"));
    EXPECT_EQ(Action(window, "actHardcopyBtn")->statusTip(), QStringLiteral("Schaublatt drucken"));
    auto *miEvaluateAll = Action(window, "miEvaluateAll");
    EXPECT_EQ(MenuOf(window, miEvaluateAll), QStringLiteral("Datei"));
    // Tested by its beginning, so that text after the caption doesn't matter. The ampersand marks
    // the letter underlined in the menu.
    EXPECT_TRUE(miEvaluateAll->text().startsWith(QStringLiteral("&Alle Schaublätter auswerten")));

    // The evaluate button evaluates the current disc, the menu entry all of them.
    TestKit::control<QPushButton>(window.get(), QStringLiteral("bbAuswerten"))->click();
    EXPECT_EQ(Grid(window, "grData")->model()->rowCount(), 9);
    ASSERT_TRUE(miEvaluateAll->isEnabled());
    miEvaluateAll->trigger();
    // There are two discs and the button has evaluated the first, so finishing becomes possible
    // through the menu entry that covers both.
    EXPECT_TRUE(Action(window, "actCloseOK")->isEnabled());
    // The zoom buttons step the scale by a tenth.
    View(window)->SetScale(1.0);
    TestKit::control<QPushButton>(window.get(), QStringLiteral("btnZoomIn"))->click();
    EXPECT_NEAR(View(window)->Scale(), 1.1, 1e-9);
    TestKit::control<QPushButton>(window.get(), QStringLiteral("btnZoomOut"))->click();
    EXPECT_NEAR(View(window)->Scale(), 1.0, 1e-9);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

// F8 and F5 choose a mode and its page together. They differ when pressed again: F8 leaves for
// page 1, while F5 switches its mode off and stays on page 0.
TEST(EvaluateWindow, F8AndF5ChooseThePageWhoseClicksTheyAre)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithSpeeds(call);
    auto *pages = Pages(window);
    QAction *speed = Action(window, "actSetMaxSpeedMode");
    QAction *limits = Action(window, "actBegrenzungModus");
    ASSERT_EQ(pages->currentIndex(), 0);
    ASSERT_TRUE(speed->isEnabled());

    Press(window, QKeySequence(Qt::Key_F8));
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_TRUE(speed->isChecked());
    EXPECT_FALSE(limits->isChecked());
    ClickAt(window, 15.0, 478 + 150);
    EXPECT_EQ(Grid(window, "grMaxSpeed")->model()->rowCount(), 1);
    Press(window, QKeySequence(Qt::Key_F8));
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_FALSE(speed->isChecked());

    Press(window, QKeySequence(Qt::Key_F5));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(limits->isChecked());
    ClickAt(window, 6.0, 600);
    // Between the two clicks of a section the limiting mode is checked. It goes off with the
    // second click, which also makes the row.
    EXPECT_TRUE(Action(window, "actLimitingMode")->isChecked()) << "a section is begun";
    ClickAt(window, 7.0, 600);
    EXPECT_FALSE(Action(window, "actLimitingMode")->isChecked());
    EXPECT_EQ(Grid(window, "grSections")->model()->rowCount(), 1);
    // With the limit mode off a click on the "Bereiche" page begins no section.
    Press(window, QKeySequence(Qt::Key_F5));
    EXPECT_FALSE(limits->isChecked());
    EXPECT_EQ(pages->currentIndex(), 0);
    ClickAt(window, 9.0, 600);
    ClickAt(window, 10.0, 600);
    // Still the one section from before: the two clicks would have made a second if the mode were
    // on.
    EXPECT_EQ(Grid(window, "grSections")->model()->rowCount(), 1);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

TEST(EvaluateWindow, SpeedPeakModeNeedsTheSpeedsOfTheCall)
{
    Call call(1, 4);
    auto window = OpenWithPartFiles(call);
    EXPECT_FALSE(Action(window, "actSetMaxSpeedMode")->isEnabled());
    EXPECT_FALSE(Action(window, "actSetMaxSpeedMode")->isVisible());
}

// The menu entries write straight to the options of the call. The later part shows which of them
// the evaluation reads when it runs, not when they are switched.
TEST(EvaluateWindow, EvaluationOptionsFollowTheirMenuEntries)
{
    Call call(1, 4);
    // With a duration of 0 the filter for short events is a free choice. The last part sets 1 and
    // loses that choice.
    call.options->MinActionDuration = 0;
    call.options->HighQuality = 0;
    TestKit::MessageAnswers answers;
    auto window = OpenWithPartFiles(call);
    QAction *filter = Action(window, "actFilterTooShortActions");
    QAction *quality = Action(window, "actHi_Quality_Evaluation");
    // Without rounding the short events may be kept.
    ASSERT_TRUE(filter->isEnabled());
    EXPECT_TRUE(filter->isChecked());
    EXPECT_FALSE(quality->isChecked());
    // Switched on and off again, so that both directions reach the record.
    quality->trigger();
    EXPECT_EQ(call.options->HighQuality, 1);
    quality->trigger();
    EXPECT_EQ(call.options->HighQuality, 0);
    // This entry and the one for the precise evaluation are not shown in a menu, as the table of
    // the commands says, yet triggering them still changes the options.
    Action(window, "actIsAnimated")->trigger();
    EXPECT_EQ(call.options->AnimateSearches, 1);
    Action(window, "actPreciseEval")->trigger();
    EXPECT_EQ(call.options->Precise, 1);
    // Back to the ordinary evaluation for the runs below.
    Action(window, "actPreciseEval")->trigger();

    // The marked strip is saved as "flat.bmp" only while its debug entry is checked.
    const QString flat = QDir(call.work).filePath(QStringLiteral("flat.bmp"));
    Action(window, "actEvaluate")->trigger();
    // An evaluation without the debug entry leaves no file. Checked first, as afterwards the file
    // would stay.
    EXPECT_FALSE(QFile::exists(flat));
    Action(window, "actSaveFlatBitmap")->trigger();
    Action(window, "actEvaluate")->trigger();
    ASSERT_TRUE(QFile::exists(flat));
    const QImage saved = DiscImage::LoadGreyImage(flat);
    EXPECT_EQ(saved.size(), QSize(3600, 250));

    // With rounding to whole minutes the filter is forced on.
    call.options->MinActionDuration = 1;
    // Switched off by hand first, so that the check proves the evaluation turns it on again and
    // doesn't just find it on.
    filter->setChecked(false);
    Action(window, "actEvaluate")->trigger();
    EXPECT_FALSE(filter->isEnabled());
    EXPECT_TRUE(filter->isChecked());
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

// The three menu heads are hidden in mode 3 and shown in mode 4. Part picture and template are
// both written in each case, so either mode finds its picture and opens without a message.
TEST(EvaluateWindow, MenusOfTheDiscsOptionsAndFiltersAreHiddenForTheTemplate)
{
    const struct
    {
        std::uint8_t mode;
        bool shown;
    } cases[] = {{3, false}, {4, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        Call call(1, c.mode);
        call.WritePartFiles(1);
        ASSERT_TRUE(DiscImage::SaveGreyBmp(
            DiscPictures::Vorlage(), QDir(call.library).filePath(QStringLiteral("vorlage.bmp"))));
        TestKit::MessageAnswers answers;
        auto window = Open(call);
        for (const char *head : {"actSchauBlattMenu", "actOptionsMenu", "actFilterMenu"}) {
            SCOPED_TRACE(head);
            EXPECT_EQ(Action(window, head)->isVisible(), c.shown);
        }
        EXPECT_EQ(Action(window, "actSchauBlattMenu")->text(), QStringLiteral("Schaublatt"));
        EXPECT_EQ(Action(window, "actOptionsMenu")->text(), QStringLiteral("Optionen"));
        EXPECT_EQ(Action(window, "actFilterMenu")->text(), QStringLiteral("Filter"));
    }
}

// Both buttons are enabled by a selection, but clicking them changes neither rows nor sections and
// keeps the selection. That it is kept is seen at the end, when a letter still inserts it.
TEST(EvaluateWindow, SelectionDeleteAndLimitAreOfferedWithASelectionAndChangeNothing)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithPartFiles(call);
    Pages(window)->setCurrentIndex(1);
    const char *buttons[] = {"btnSelectionDelete", "btnSelectionConvertToEvalLimit"};
    for (const char *name : buttons)
        EXPECT_FALSE(TestKit::control<QPushButton>(window.get(), QLatin1String(name))->isEnabled());
    Drag(window, 8.0, 10.0);
    for (const char *name : buttons) {
        SCOPED_TRACE(name);
        auto *button = TestKit::control<QPushButton>(window.get(), QLatin1String(name));
        ASSERT_TRUE(button->isEnabled());
        button->click();
        EXPECT_EQ(Grid(window, "grData")->model()->rowCount(), 0);
        EXPECT_EQ(Grid(window, "grSections")->model()->rowCount(), 0);
    }
    // The selection is still there to be inserted.
    QTest::keyClick(View(window), 'L');
    EXPECT_EQ(Grid(window, "grData")->model()->rowCount(), 1);
}

namespace {

/** Whether the opaque pixels of `picture` stand at `at` in `shot` (exactly, colour for colour). */
bool ShowsPicture(const QImage &shot, const QImage &picture, QPoint at)
{
    // One format on this side makes the alpha test below meaningful. The masks then drop the alpha
    // byte, so the comparison doesn't depend on whether the screenshot has one.
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const QRgb c = p.pixel(x, y);
            // Transparent and partly transparent pixels are passed over, and white ones too, as
            // they count as background of the picture.
            if (qAlpha(c) < 255 || (c & 0xFFFFFFU) == 0xFFFFFFU)
                continue;
            ++opaque;
            // A pixel outside the screenshot counts as a difference, so a picture cut off by the
            // edge isn't found and no pixel is read out of range.
            if (!shot.rect().contains(at + QPoint(x, y)) ||
                (shot.pixel(at + QPoint(x, y)) & 0xFFFFFFU) != (c & 0xFFFFFFU))
                return false;
        }
    // A picture without a single pixel to compare is not shown. Otherwise a blank one would be
    // found everywhere.
    return opaque > 0;
}

/** Whether `picture` stands anywhere in `area` of `shot`. */
bool ShowsPictureIn(const QImage &shot, const QImage &picture, QRect area)
{
    // `area` holds the places tried for the upper left corner, not the space the picture covers.
    // The caller has to leave off the picture's width and height if it is to fit.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ShowsPicture(shot, picture, {x, y}))
                return true;
    return false;
}

/** The picture with its black yellow, as a highlighted code cell shows it. */
QImage Yellowed(const QImage &picture)
{
    // Works on a copy and changes fully opaque black pixels alone, so the other colours of the
    // picture stay and are still compared.
    QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (qAlpha(p.pixel(x, y)) == 255 && (p.pixel(x, y) & 0xFFFFFFU) == 0)
                p.setPixel(x, y, qRgb(255, 255, 0));
    return p;
}

/** Rows of `grid` whose column 0 shows `code`. */
int RowOf(QTableView *grid, const QString &code)
{
    // Gives the first row with the code, or -1. It reads the model, since the code cells show a
    // picture and not this text.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 0).data().toString() == code)
            return r;
    return -1;
}

QToolButton *NavigatorButton(const std::unique_ptr<TfrmEvaluateMain> &window, const char *name,
                             int button)
{
    // The buttons are the direct children of the navigator in the order of the hints tested below:
    // 0 first, 1 previous, 2 next, 3 last, 4 insert, 5 delete, 6 edit, 7 save, 8 cancel. Adding a
    // tool button to the navigator in another place would shift these numbers.
    auto *navigator = TestKit::control<QWidget>(window.get(), QLatin1String(name));
    return navigator->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly).at(button);
}

} // namespace

// Compares screenshots with the pictures pixel by pixel, in the two lists, in the closed code box
// and in its opened list. It depends on exact places and colours, so a change of row height,
// margin or picture shows here.
TEST(EvaluateWindow, ListsShowEachCodeInItsColourAndByItsPicture)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithPartFiles(call);
    Action(window, "actEvaluate")->trigger();
    // The sums stand above the activities; both titles in Arial of 13 pixels.
    EXPECT_LT(Grid(window, "grSum")->geometry().bottom(), Grid(window, "grData")->geometry().top());
    for (const char *name : {"grSum", "grData"}) {
        const QFont titles = Grid(window, name)->horizontalHeader()->font();
        EXPECT_EQ(titles.family(), QStringLiteral("Arial")) << name;
        EXPECT_EQ(titles.pixelSize(), 13) << name;
    }
    const struct
    {
        const char *code;
        QColor colour;
        ActivityPictureKind picture;
    } codes[] = {{"LZ", QColor(128, 0, 0), ActivityPictureKind::Driving},
                 {"BZ", QColor(0, 128, 0), ActivityPictureKind::Availability},
                 {"SO", QColor(128, 128, 0), ActivityPictureKind::Work},
                 {"PA", QColor(0, 0, 128), ActivityPictureKind::Rest}};
    for (const char *name : {"grData", "grSum"}) {
        QTableView *grid = Grid(window, name);
        for (const auto &c : codes) {
            SCOPED_TRACE(std::string(name) + " " + c.code);
            const int row = RowOf(grid, QLatin1String(c.code));
            ASSERT_GE(row, 0);
            // The colour of a code goes through the whole row, not just its first cell.
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                EXPECT_EQ(
                    grid->model()->index(row, column).data(Qt::ForegroundRole).value<QColor>(),
                    c.colour);
            // The code cell shows the picture, centred two pixels below its top; in black when
            // the row is not chosen, in yellow when it is.
            grid->clearSelection();
            // Clearing the selection leaves a current cell, which could still be drawn
            // differently. It is taken away as well before the black picture is looked for.
            grid->setCurrentIndex({});
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            // In a cell 40 wide the picture of 16 begins 12 pixels from the left. The cell
            // rectangle and the screenshot both belong to the viewport, so the point can be used
            // as it is.
            const QPoint at(cell.left() + (cell.width() - 16) / 2, cell.top() + 2);
            const QImage picture = ActivityPicture(c.picture).copy(0, 0, 16, 15);
            QImage shot = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(ShowsPicture(shot, picture, at));
            // A pixel at the lower left edge, clear of the picture, shows the ground of the cell.
            EXPECT_NE(QColor(shot.pixel(cell.left() + 1, cell.bottom() - 1)), QColor(Qt::white))
                << "on the button face";
            grid->selectRow(row);
            shot = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(ShowsPicture(shot, Yellowed(picture), at));
        }
    }
    // The code box of the edit row shows the current row's code by its picture, no text.
    QTableView *data = Grid(window, "grData");
    auto *box = TestKit::control<QComboBox>(window.get(), QStringLiteral("dbxOp"));
    for (const auto &c : codes) {
        SCOPED_TRACE(c.code);
        // Making a row current is enough for the edit row to follow. Column 1 is used, and the
        // code is shown all the same.
        data->setCurrentIndex(data->model()->index(RowOf(data, QLatin1String(c.code)), 1));
        EXPECT_EQ(box->currentText(), QLatin1String(c.code));
        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The exact place in the box is left open. Taking 15 off the right and lower edge leaves
        // the corners at which 16 pixels still fit: in a box 60 wide the last one tried is 44.
        EXPECT_TRUE(
            ShowsPictureIn(shot, ActivityPicture(c.picture), shot.rect().adjusted(0, 0, -15, -15)));
    }
    // Dropped down: five rows, the chosen item on yellow with its picture at the top left.
    EXPECT_EQ(box->maxVisibleItems(), 5);
    box->setCurrentIndex(0);
    box->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView *list = box->view();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    EXPECT_EQ(first.height(), 18);
    const QImage popup = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A pixel near the right edge of the item, away from the picture, for the ground of the chosen
    // entry.
    EXPECT_EQ(QColor(popup.pixel(first.right() - 2, first.bottom() - 1)), QColor(Qt::yellow));
    EXPECT_TRUE(
        ShowsPicture(popup, ActivityPicture(ActivityPictureKind::Driving), first.topLeft()));
    const QRect third = list->visualRect(list->model()->index(2, 0));
    EXPECT_TRUE(ShowsPicture(popup, ActivityPicture(ActivityPictureKind::Rest), third.topLeft()));
    box->hidePopup();
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

// The list marks a speed from the limit upwards, so a value equal to the limit is the case that
// matters. A click can't hit it exactly, so the first peak is corrected to 100 through the edit
// row.
TEST(EvaluateWindow, SpeedPeakAtOrAboveTheLimitIsRedInItsList)
{
    Call call(1, 4);
    call.options->SpeedLimit = 100;
    TestKit::MessageAnswers answers;
    auto window = OpenWithSpeeds(call);
    Activate(window);
    Pages(window)->setCurrentIndex(2);
    // A 125 km/h disc reads (x + 14.4) / 1.92 km/h at x pixels outside its km line (478).
    ClickAt(window, 9.0, 478 + 153);  // 87.2: 87 km/h
    ClickAt(window, 10.0, 478 + 220); // 122.1: 122 km/h
    QTableView *peaks = Grid(window, "grMaxSpeed");
    ASSERT_EQ(peaks->model()->rowCount(), 2);
    // The clicks are read to a pixel of the shown (halved) picture: about a km/h.
    EXPECT_NEAR(peaks->model()->index(0, 1).data().toDouble(), 87.2, 1.5);
    EXPECT_NEAR(peaks->model()->index(1, 1).data().toDouble(), 122.1, 1.5);
    // The first corrected to exactly the limit through the edit row.
    peaks->setCurrentIndex(peaks->model()->index(0, 0));
    auto *speed = TestKit::control<QLineEdit>(window.get(), QStringLiteral("dbeMaxSpeedVal"));
    ASSERT_EQ(speed->text(), QString::number(peaks->model()->index(0, 1).data().toDouble()));
    const struct
    {
        // Before the correction 87 is below the limit and 122 above it, afterwards 100 equals it.
        // Below the limit the model gives no colour at all, so `isValid` tells the two states
        // apart.
        int row;
        bool red;
    } before[] = {{0, false}, {1, true}}, after[] = {{0, true}, {1, true}};
    for (const auto &c : before)
        EXPECT_EQ(peaks->model()->index(c.row, 1).data(Qt::ForegroundRole).isValid(), c.red)
            << c.row;
    speed->selectAll();
    QTest::keyClicks(speed, QStringLiteral("100"));
    NavigatorButton(window, "DBNavigator2", 7)->click(); // post
    // An exact comparison is possible, since the value was typed and not read from a pixel.
    ASSERT_EQ(peaks->model()->index(0, 1).data().toDouble(), 100.0);
    for (const auto &c : after) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(peaks->model()->index(c.row, 1).data(Qt::ForegroundRole).value<QColor>(),
                  QColor(Qt::red));
        // The model supplies a second colour for the chosen row, where red would be hard to tell
        // from the highlight. Both are checked for each row, chosen or not.
        EXPECT_EQ(peaks->model()
                      ->index(c.row, 1)
                      .data(DiscEval::HighlightedForegroundRole)
                      .value<QColor>(),
                  QColor(Qt::yellow));
    }
    // Drawn: red text in the row that is not chosen, yellow in the chosen one.
    peaks->selectRow(1);
    const QImage shot = peaks->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Looks for one pixel in the cell that meets the condition. Smoothed letters hold few pixels
    // of the pure colour, so the conditions below accept a range.
    const auto has = [&shot](QRect cell, auto wanted) {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (wanted(QColor(shot.pixel(x, y))))
                    return true;
        return false;
    };
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const auto yellow = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 60; };
    EXPECT_TRUE(has(peaks->visualRect(peaks->model()->index(0, 1)), red));
    EXPECT_TRUE(has(peaks->visualRect(peaks->model()->index(1, 1)), yellow));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

// Uses the navigator the way a user does: walk, correct, take back, insert, delete. The edit row
// and the current row of the list have to agree at each stop.
TEST(EvaluateWindow, NavigatorAndEditRowWalkCorrectInsertAndDeleteActivities)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithPartFiles(call);
    Activate(window);
    // The hints of the buttons; refresh and copy are not offered.
    const char *hints[] = {"Erstes Ereignis",   "Vorheriges Ereignis",
                           "Nächstes Ereignis", "Letztes Ereignis",
                           "Hinfügen",          "Löschen",
                           "Ersetzen",          "Speichern",
                           "Abbrechen"};
    for (const char *navigator : {"DBNavigator1", "DBNavigator2"})
        for (int i = 0; i < 11; ++i) {
            SCOPED_TRACE(std::string(navigator) + " " + std::to_string(i));
            QToolButton *button = NavigatorButton(window, navigator, i);
            // `isHidden` asks about the button itself. `isVisible` would be false for all buttons
            // of a navigator on a page not shown.
            EXPECT_EQ(button->isHidden(), i > 8);
            if (i <= 8)
                EXPECT_EQ(button->toolTip().toStdString(), hints[i]);
        }
    Action(window, "actEvaluate")->trigger();
    QTableView *data = Grid(window, "grData");
    ASSERT_EQ(data->model()->rowCount(), 9);
    auto *code = TestKit::control<QComboBox>(window.get(), QStringLiteral("dbxOp"));
    auto *begin = TestKit::control<QLineEdit>(window.get(), QStringLiteral("dbeBegin"));
    auto *end = TestKit::control<QLineEdit>(window.get(), QStringLiteral("dbeEnd"));
    auto *km = TestKit::control<QLineEdit>(window.get(), QStringLiteral("dbeKM"));
    // The window is captured by reference, and the button is looked up at each use, so its state
    // is the current one.
    const auto button = [&window](int i) { return NavigatorButton(window, "DBNavigator1", i); };

    // Walking: first, next, last, prior; the edit row shows the current activity as the list.
    const struct
    {
        int button, row;
        const char *code;
    } walk[] = {{0, 0, "PA"}, {2, 1, "LZ"}, {3, 8, "PA"}, {1, 7, "LZ"}};
    for (const auto &w : walk) {
        SCOPED_TRACE(w.button);
        button(w.button)->click();
        EXPECT_EQ(data->currentIndex().row(), w.row);
        EXPECT_EQ(code->currentText().toStdString(), w.code);
        EXPECT_EQ(begin->text(), Cell(data, w.row, 1));
        EXPECT_EQ(end->text(), Cell(data, w.row, 2));
    }
    EXPECT_FALSE(button(7)->isEnabled()) << "nothing to save yet";

    // A correction typed into the row is saved by "Speichern", a wrong one refused.
    km->setFocus();
    km->selectAll();
    QTest::keyClicks(km, QStringLiteral("abc"));
    ASSERT_TRUE(button(7)->isEnabled());
    button(7)->click();
    EXPECT_EQ(answers.texts().size(), 1);
    // The refused text has not reached the model, which still has the 0 of the evaluation. The row
    // stays open for editing, so the right number can be typed straight away.
    EXPECT_EQ(data->model()->index(7, 4).data().toInt(), 0);
    km->selectAll();
    QTest::keyClicks(km, QStringLiteral("42"));
    button(7)->click();
    EXPECT_EQ(data->model()->index(7, 4).data().toInt(), 42);
    EXPECT_FALSE(button(7)->isEnabled());
    // "Abbrechen" takes back what was typed.
    km->selectAll();
    QTest::keyClicks(km, QStringLiteral("7"));
    button(8)->click();
    // The field returns to the last saved value, 42, not to the 0 from before it.
    EXPECT_EQ(km->text(), QStringLiteral("42"));
    EXPECT_EQ(data->model()->index(7, 4).data().toInt(), 42);

    // A new availability from 20:00 to 21:00, sorted in after the driving of the evening.
    button(4)->click();
    // The mask leaves its colon in an empty time field, so it is removed before the field is
    // tested for being blank.
    EXPECT_TRUE(begin->text().remove(QLatin1Char(':')).trimmed().isEmpty());
    code->setCurrentIndex(code->findText(QStringLiteral("BZ")));
    begin->setFocus();
    // The cursor goes to the first place, so that the digits fill the mask from the left: "2000"
    // becomes "20:00".
    QTest::keyClick(begin, Qt::Key_Home);
    QTest::keyClicks(begin, QStringLiteral("2000"));
    end->setFocus();
    QTest::keyClick(end, Qt::Key_Home);
    QTest::keyClicks(end, QStringLiteral("2100"));
    button(7)->click();
    ASSERT_EQ(data->model()->rowCount(), 10);
    // Saving sorts the row in by its begin and keeps it current. 20:00 is later than the begin of
    // the last rest at 17:50, so it comes at the end, as row 9. The rest itself is not shortened.
    EXPECT_EQ(data->currentIndex().row(), 9);
    EXPECT_EQ(Cell(data, 9, 0), QStringLiteral("BZ"));
    EXPECT_EQ(Cell(data, 9, 1), QStringLiteral("20:00"));
    EXPECT_EQ(Cell(data, 9, 2), QStringLiteral("21:00"));

    // "Löschen" deletes the current activity without asking.
    const int messages = static_cast<int>(answers.texts().size());
    // The new row is still the current one, so this removes it and the drawn nine remain.
    button(5)->click();
    EXPECT_EQ(data->model()->rowCount(), 9);
    EXPECT_EQ(RowOf(data, QStringLiteral("BZ")), 4) << "only the drawn availability is left";
    EXPECT_EQ(static_cast<int>(answers.texts().size()), messages);
}

// The type of the disc decides where the km line lies and how a distance from it turns into a
// speed. The same kind of click is made under two types, and the speeds prove that the box changes
// the reading.
TEST(EvaluateWindow, DiscTypeBoxShowsAndChangesTheSpeedScale)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithSpeeds(call);
    Activate(window);
    Pages(window)->setCurrentIndex(2);
    auto *type = TestKit::control<QComboBox>(window.get(), QStringLiteral("cbxBlattType"));
    const QStringList offered{QStringLiteral("100"), QStringLiteral("125"), QStringLiteral("140"),
                              QStringLiteral("180")};
    QStringList items;
    for (int i = 0; i < type->count(); ++i)
        items << type->itemText(i);
    EXPECT_EQ(items, offered);
    EXPECT_EQ(type->currentText(), QStringLiteral("125")) << "a disc the database does not know";
    // 180 km/h: the km line at 420, and beyond 36 pixels (x + 37) / 1.7785 km/h: 48.9 at 50.
    type->setCurrentIndex(3);
    // Setting the index in code doesn't send `activated`, which Qt keeps for a choice by the user,
    // so the test sends it itself.
    Q_EMIT type->activated(3);
    // Worked out: (50 + 37) / 1.7785 = 48.9 km/h. The radius of 470 lies inside the line at 478 of
    // the other scale, so a peak here shows that the new type is in force.
    ClickAt(window, 9.0, 420 + 50);
    QTableView *peaks = Grid(window, "grMaxSpeed");
    ASSERT_EQ(peaks->model()->rowCount(), 1);
    // (Read at 125 km/h the click would lie inside the km line and record nothing.)
    EXPECT_NEAR(peaks->model()->index(0, 1).data().toDouble(), 48.9, 1.5);
    // Back to 125: (x + 14.4) / 1.92 from 478 on: 59.6 at 100 pixels.
    type->setCurrentIndex(1);
    Q_EMIT type->activated(1);
    ClickAt(window, 10.0, 478 + 100);
    // The peak recorded under the other type is still in the list, so changing the type doesn't
    // empty it.
    ASSERT_EQ(peaks->model()->rowCount(), 2);
    EXPECT_NEAR(peaks->model()->index(1, 1).data().toDouble(), 59.6, 1.5);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

// Three of the tables take the focus as soon as the mouse is over them, while the list of the
// activities leaves it where it was.
TEST(EvaluateWindow, SumsPeaksAndSectionsTakeTheKeysUnderTheMouse)
{
    Call call(1, 4);
    TestKit::MessageAnswers answers;
    auto window = OpenWithSpeeds(call);
    Activate(window);
    auto *pages = Pages(window);
    const struct
    {
        int page;
        const char *grid;
        bool takes;
    } grids[] = {
        {0, "grSections", true}, {1, "grSum", true}, {2, "grMaxSpeed", true}, {1, "grData", false}};
    for (const auto &g : grids) {
        SCOPED_TRACE(g.grid);
        pages->setCurrentIndex(g.page);
        // The focus is put on the view before each case, so that a grid which has it from before
        // isn't mistaken for one that took it.
        View(window)->setFocus();
        QCoreApplication::processEvents();
        QTableView *grid = Grid(window, g.grid);
        QTest::mouseMove(grid->viewport(), grid->viewport()->rect().center());
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->hasFocus(), g.takes);
    }
}

namespace {

// The form in which the record holds times of the offset, a fraction of a day: 22:00 is 1320 /
// 1440, about 0.917.
double HoursMinutes(int hours, int minutes)
{
    return (hours * 60 + minutes) / 1440.0;
}

// Reads the time from the control as hours and minutes, whatever format it displays.
QString ShownTime(const std::unique_ptr<TfrmEvaluateMain> &window, const char *name)
{
    return TestKit::control<QTimeEdit>(window, QLatin1String(name))
        ->time()
        .toString(QStringLiteral("hh:mm"));
}

// A widget also counts as disabled when a box around it is, so this tells what the user can really
// edit.
bool Enabled(const std::unique_ptr<TfrmEvaluateMain> &window, const char *name)
{
    return TestKit::control<QWidget>(window, QLatin1String(name))->isEnabled();
}

} // namespace

// Three things decide about the controls: whether the panel is shown, whether the box is ticked
// and whether there is an offset. The period needs all of box and offset, the offset itself just
// the box. The times of the call are shown in either case, even in disabled fields.
TEST(EvaluateWindow, OffsetPanelShowsTheCallersOffsetAndItsControlsFollowTheBoxAndTheOffset)
{
    // The panel and its controls as the calibration info of the call leaves them.
    const struct
    {
        std::uint8_t visible, active;
        int offsetMinutes;
        bool panelShown, boxTicked, offsetEnabled, periodEnabled;
    } cases[] = {
        {1, 1, 60, true, true, true, true},    // in use with an offset: all can be edited
        {1, 1, 0, true, true, true, false},    // no offset: no period to shift
        {1, 0, 60, true, false, false, false}, // not in use: nothing to edit
        {0, 0, 60, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.visible) << int(c.active) << c.offsetMinutes);
        Call call(1, 4);
        call.WritePartFiles(1);
        call.info->OffsetPanelVisible = c.visible;
        call.info->OffsetActive = c.active;
        call.info->OffsetTime = c.offsetMinutes / 1440.0;
        call.info->OffsetFrom = HoursMinutes(22, 0);
        call.info->OffsetTo = HoursMinutes(6, 0);
        call.info->AskOffset = 1;
        TestKit::MessageAnswers answers;
        auto window = Open(call);
        auto *panel = TestKit::control<QWidget>(window, QStringLiteral("paOffset"));
        // The panel is on page 1, and `isVisible` is true only when the page around it is shown as
        // well.
        TestKit::control<QTabWidget>(window, QStringLiteral("PageControl"))->setCurrentIndex(1);
        EXPECT_EQ(panel->isVisible(), c.panelShown);
        auto *box = TestKit::control<QCheckBox>(window, QStringLiteral("cbOffsetActive"));
        EXPECT_EQ(box->text(), QStringLiteral("Offset für Schaublattauswertung"));
        EXPECT_EQ(box->isChecked(), c.boxTicked);
        EXPECT_EQ(TestKit::control<QGroupBox>(window, QStringLiteral("gbOffset"))->title(),
                  QStringLiteral("Offset"));
        EXPECT_EQ(TestKit::control<QGroupBox>(window, QStringLiteral("gbZeitraum"))->title(),
                  QStringLiteral("Zeitraum"));
        EXPECT_EQ(TestKit::control<QLabel>(window, QStringLiteral("lblOffsetBis"))->text(),
                  QStringLiteral("bis"));
        // The expected text is counted from midnight: 60 minutes are 3600 seconds and give
        // "01:00", none gives "00:00".
        EXPECT_EQ(ShownTime(window, "edOffsetTime"),
                  QTime(0, 0).addSecs(c.offsetMinutes * 60).toString(QStringLiteral("hh:mm")));
        EXPECT_EQ(ShownTime(window, "edOffsetTimeFrom"), QStringLiteral("22:00"));
        EXPECT_EQ(ShownTime(window, "edOffsetTimeTo"), QStringLiteral("06:00"));
        EXPECT_EQ(Enabled(window, "edOffsetTime"), c.offsetEnabled);
        EXPECT_EQ(Enabled(window, "edOffsetTimeFrom"), c.periodEnabled);
        EXPECT_EQ(Enabled(window, "edOffsetTimeTo"), c.periodEnabled);
    }
}

// Follows the offset from the panel into the question and the record. Finishing is tried twice on
// one window: with the offset in use it asks and is answered with no, with the box unticked it
// goes through unasked.
TEST(EvaluateWindow, OffsetEditedInThePanelIsAskedAboutAndHandedBackOnFinishing)
{
    Call call(1, 4);
    call.WritePartFiles(1);
    call.info->OffsetPanelVisible = 1;
    call.info->OffsetActive = 1;
    call.info->OffsetTime = HoursMinutes(1, 0);
    call.info->OffsetFrom = HoursMinutes(22, 0);
    call.info->OffsetTo = HoursMinutes(6, 0);
    call.info->AskOffset = 1;
    TestKit::MessageAnswers answers(mrNo);
    auto window = Open(call);
    TestKit::control<QTabWidget>(window, QStringLiteral("PageControl"))->setCurrentIndex(1);
    auto *box = TestKit::control<QCheckBox>(window, QStringLiteral("cbOffsetActive"));
    auto *offset = TestKit::control<QTimeEdit>(window, QStringLiteral("edOffsetTime"));

    // Unticked, nothing of the offset can be edited; ticked again, all of it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_FALSE(box->isChecked());
    for (const char *name :
         {"gbOffset", "gbZeitraum", "edOffsetTime", "edOffsetTimeFrom", "edOffsetTimeTo"})
        EXPECT_FALSE(Enabled(window, name)) << name;
    // The click is aimed 8 pixels from the left at half height, where the tick mark is, since a
    // click beyond the text need not switch the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    for (const char *name :
         {"gbOffset", "gbZeitraum", "edOffsetTime", "edOffsetTimeFrom", "edOffsetTimeTo"})
        EXPECT_TRUE(Enabled(window, name)) << name;

    // An offset of nothing has no period; half an hour has one again.
    offset->setTime(QTime(0, 0));
    // Taking the offset to zero disables both ends of the period at once, without leaving the
    // field.
    EXPECT_FALSE(Enabled(window, "edOffsetTimeFrom"));
    EXPECT_FALSE(Enabled(window, "edOffsetTimeTo"));
    offset->setTime(QTime(0, 30));
    EXPECT_TRUE(Enabled(window, "edOffsetTimeFrom"));
    TestKit::control<QTimeEdit>(window, QStringLiteral("edOffsetTimeFrom"))->setTime(QTime(6, 0));
    TestKit::control<QTimeEdit>(window, QStringLiteral("edOffsetTimeTo"))->setTime(QTime(8, 0));

    Action(window, "actEvaluate")->trigger();
    QAction *finish = Action(window, "actCloseOK");
    ASSERT_TRUE(finish->isEnabled());
    finish->trigger();
    // "No" keeps the window, but the edited settings are already handed back.
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().front().startsWith(
        QStringLiteral("Schaublätter übernehmen und Offset berücksichtigen ?\n\nOffset: 00:30, "
                       "Zeitraum: 06:00 bis 08:00\n\n(1) Beginn: ")))
        << answers.texts().front().toStdString();
    // The result is still 0: the window has been neither finished nor cancelled.
    EXPECT_EQ(window->result(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(call.info->OffsetPanelVisible, 1);
    EXPECT_EQ(call.info->OffsetActive, 1);
    EXPECT_NEAR(Minutes(call.info->OffsetTime), 30.0, 1e-6);
    // The period as edited, 06:00 to 08:00, in minutes. It is compared almost exactly, as it comes
    // from typed times and not from pixels.
    EXPECT_NEAR(Minutes(call.info->OffsetFrom), 360.0, 1e-6);
    EXPECT_NEAR(Minutes(call.info->OffsetTo), 480.0, 1e-6);
    EXPECT_EQ(call.buffers[0]->Evaluated, 0) << "nothing is handed back before a yes";

    // Unticked, finishing asks nothing and hands the unticked box back with the results.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    // The first question is dropped, so that an empty list afterwards means nothing more was
    // asked.
    answers.clear();
    finish->trigger();
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(window->result(), 1);
    EXPECT_EQ(call.info->OffsetActive, 0);
    // The buffer that was untouched after the no is filled now, so the rows survived the refused
    // attempt.
    EXPECT_EQ(call.buffers[0]->Evaluated, 1);
}

// The letters L, B, P and A insert the selection drawn on the disc as LZ, BZ, PA and SO, as the
// entries of the popup's "Selektion" do.
TEST(EvaluateWindow, TheLettersLBPAInsertTheSelection)
{
    Call call(1, 4);
    call.WritePartFiles(1);
    TestKit::MessageAnswers answers;
    auto window = Open(call);
    Pages(window)->setCurrentIndex(1);
    QTableView *grid = Grid(window, "grData");
    // Starts from an empty list, so that the number of rows tells how many selections were
    // inserted.
    ASSERT_EQ(grid->model()->rowCount(), 0);
    // Four stretches of an hour that don't overlap, so an inserted row neither replaces nor cuts
    // an earlier one and the count grows by one each time.
    const struct
    {
        const char *action;
        Qt::Key key;
        const char *code;
        double from, to;
    } cases[] = {{"actLZ", Qt::Key_L, "LZ", 6.0, 7.0},
                 {"actBZ", Qt::Key_B, "BZ", 8.0, 9.0},
                 {"actPA", Qt::Key_P, "PA", 10.0, 11.0},
                 {"actSO", Qt::Key_A, "SO", 12.0, 13.0}};
    // The letters are shortcuts of actions and need the window to be active.
    QApplication::setActiveWindow(window.get());
    int rows = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Action(window, c.action)->shortcut(), QKeySequence(c.key));
        Drag(window, c.from, c.to);
        // Typed where the focus is, in the list of the activities, without Shift.
        grid->setFocus();
        QTest::keyClick(grid, c.key);
        // Counts up inside the check: the first case expects one row, the last four.
        ASSERT_EQ(grid->model()->rowCount(), ++rows);
        // Looks for the code in all rows, so the test doesn't depend on where the new row was
        // sorted in.
        bool found = false;
        for (int r = 0; r < rows; ++r)
            found = found || Cell(grid, r, 0) == QLatin1String(c.code);
        EXPECT_TRUE(found);
    }
}
