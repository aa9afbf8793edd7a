// The evaluation window's tools on the disc picture, driven offscreen through its actions,
// menus and keys: the manual km evaluation of a disc with a drawn distance trace, the km line
// and the speeds read from it, the plot-area start row and its circles, the five filters on
// pictures whose results follow by hand from the filter rules, the fixed cuts of an A4 scan,
// the calibration from a fingerprint and the developers' intermediate pictures.
#include "EvaluateWindowSupport.h"
#include "discclock.h"
#include "discpictures.h"
#include "discview.h"
#include "frmevaluatemain.h"
#include "message_answers.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using WindowSupport::Call;

namespace {

std::unique_ptr<TfrmEvaluateMain> Open(Call &call)
{
    auto window =
        std::make_unique<TfrmEvaluateMain>(*call.info, *call.results, *call.options, nullptr);
    window->SetStartAction(window->StartActionFor());
    window->resize(1100, 800);
    window->show();
    window->activateWindow();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return window;
}

QAction *Action(const std::unique_ptr<TfrmEvaluateMain> &window, const char *name)
{
    return TestKit::control<QAction>(window.get(), QLatin1String(name));
}

TDiscView *View(const std::unique_ptr<TfrmEvaluateMain> &window)
{
    return TestKit::as<TDiscView>(
        TestKit::control<QAbstractScrollArea>(window.get(), QStringLiteral("ImgView")));
}

QAbstractItemModel *Grid(const std::unique_ptr<TfrmEvaluateMain> &window, const char *name)
{
    return TestKit::control<QTableView>(window.get(), QLatin1String(name))->model();
}

/** A point of the picture at `radius` from `centre` at `minutes` of the day (upright disc). */
QPointF OnDisc(QPointF centre, double minutes, double radius)
{
    const double angle = DiscEval::AngleFromTime(minutes / 1440.0);
    return centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
}

/** Where a point of the picture lies on the view. */
QPoint InView(TDiscView *view, QPointF picturePoint)
{
    return (picturePoint * view->Scale() + view->Offset()).toPoint();
}

/**
 * The drawn day's disc with a distance trace: zigzag strokes between the radii 280 and 320,
 * one every ten minutes, each a stroke of 5 km, in groups from `from` for `strokes` strokes.
 */
QImage KmDisc(const std::vector<std::pair<int, int>> &groups)
{
    const QPointF centre(726.0, 726.0);
    QImage canvas = WindowSupport::TracedDisc(31, true, true).convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        // The printed radial line at midnight would cross the sampling circles as a stroke.
        p.setPen(QPen(QColor(DiscPictures::Paper, DiscPictures::Paper, DiscPictures::Paper), 6.0));
        p.drawLine(OnDisc(centre, 0.0, 270.0), OnDisc(centre, 0.0, 335.0));
        p.setPen(QPen(QColor(60, 60, 60), 2.0));
        for (const auto &[from, strokes] : groups) {
            QPolygonF zigzag;
            for (int k = 0; k <= strokes; ++k)
                zigzag << OnDisc(centre, from + 10.0 * k, k % 2 == 0 ? 280.0 : 320.0);
            p.drawPolyline(zigzag);
        }
    }
    return canvas.convertToFormat(QImage::Format_Grayscale8);
}

/** A part picture of 200 x 40 whose every row is `row`. */
QImage RowPicture(const std::vector<int> &row)
{
    QImage picture(static_cast<int>(row.size()), 40, QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.scanLine(y)[x] = static_cast<uchar>(row[static_cast<std::size_t>(x)]);
    return picture;
}

/** `count` times `value`, then the rest. */
std::vector<int> Repeat(int count, int value, std::vector<int> rest = {})
{
    std::vector<int> row(static_cast<std::size_t>(count), value);
    row.insert(row.end(), rest.begin(), rest.end());
    return row;
}

std::vector<int> Concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> row;
    for (const std::vector<int> &part : parts)
        row.insert(row.end(), part.begin(), part.end());
    return row;
}

void WritePart(const Call &call, int n, const QImage &picture)
{
    ASSERT_TRUE(DiscImage::SaveGreyBmp(
        picture, QDir(call.work).filePath(QStringLiteral("part%1.bmp").arg(n))));
}

} // namespace

TEST(EvaluateTools, ManualKmEvaluationCountsEveryStrokeOfEachRow)
{
    Call call(1, 4);
    // Six strokes in the morning's driving, four in the noon driving, two in the afternoon's
    // rest, far from any driving.
    WritePart(call, 1, KmDisc({{380, 6}, {670, 4}, {870, 2}}));
    TestKit::MessageAnswers answers;
    auto window = Open(call);
    Action(window, "actEvaluate")->trigger();
    QAbstractItemModel *rows = Grid(window, "grData");
    ASSERT_EQ(rows->rowCount(), 9);
    const auto km = [&](int row) { return rows->index(row, 4).data().toInt(); };
    // The evaluation counts strokes only near driving: the rest's strokes are not counted.
    EXPECT_EQ(km(6), 0);

    // The popup of the activity list offers the command first.
    auto *popup = TestKit::control<QMenu>(window.get(), QStringLiteral("pmGrid"));
    ASSERT_FALSE(popup->actions().isEmpty());
    EXPECT_EQ(popup->actions().first(), Action(window, "actDoManuel_KM_Eval"));
    EXPECT_EQ(popup->actions().first()->text(), QStringLiteral("Km Auswertung"));
    popup->actions().first()->trigger();

    const int expected[] = {0, 30, 0, 0, 0, 20, 10, 0, 0};
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(km(row), expected[row]);
    }
    // The summary follows: driving 50 km, rest 10 km.
    QAbstractItemModel *summary = Grid(window, "grSum");
    for (int row = 0; row < summary->rowCount(); ++row) {
        const QString code = summary->index(row, 0).data().toString();
        const int sum = summary->index(row, 2).data().toInt();
        if (code == QLatin1String("LZ"))
            EXPECT_EQ(sum, 50);
        else if (code == QLatin1String("PA"))
            EXPECT_EQ(sum, 10);
        else
            EXPECT_EQ(sum, 0) << code.toStdString();
    }
    Action(window, "actCloseOK")->trigger();
    ASSERT_EQ(window->result(), 1);
    const TRecDiscResultBuffer &buffer = *call.buffers[0];
    ASSERT_EQ(buffer.ActivityCount, 9);
    EXPECT_EQ(buffer.Activities[1].Km, 30);
    EXPECT_EQ(buffer.Activities[6].Km, 10);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

TEST(EvaluateTools, KmLineKeysMoveEverySpeedByOnePixelOfRadius)
{
    Call call(1, 4);
    call.WritePartFiles(1);
    call.info->MaxSpeedAvailable = 1;
    auto window = Open(call);
    TestKit::control<QTabWidget>(window.get(), QStringLiteral("PageControl"))->setCurrentIndex(2);
    TDiscView *view = View(window);
    const QPointF centre(726.0, 726.0);
    const auto click = [&](double minutes, double radius) {
        const QPoint at = InView(view, OnDisc(centre, minutes, radius));
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    };
    view->setFocus();
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    click(14 * 60, 640);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    click(16 * 60, 640);
    QAbstractItemModel *peaks = Grid(window, "grMaxSpeed");
    ASSERT_EQ(peaks->rowCount(), 2);
    // A 125 km/h disc: (radius - km line + 14.4) / 1.92, the km line first at 478 + 10, then
    // three pixels further in.
    const double kmLines[] = {488.0, 485.0};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const double radius = peaks->index(row, 3).data().toDouble();
        const double speed = peaks->index(row, 1).data().toDouble();
        // Recorded as a whole number, halves away from zero.
        EXPECT_EQ(speed, std::round((radius - kmLines[row] + 14.4) / 1.92)) << radius;
    }
}

TEST(EvaluateTools, StartRowKeysMoveThePlotAreaAndItsCirclesCanBeHidden)
{
    Call call(1, 4);
    call.WritePartFiles(1);
    call.info->Discs[0].PlotAreaRow = 100;
    auto window = Open(call);
    TDiscView *view = View(window);
    view->setFocus();
    const QPointF centre(726.0, 726.0);
    // Is the plot area's inner circle (radius 469 - r0) drawn in pure red at 01:30 and 07:30?
    const auto circleAt = [&](double radius) {
        const QImage shown = window->RenderView();
        int found = 0;
        for (const double minutes : {90.0, 450.0}) {
            bool seen = false;
            for (double r = radius - 1.0; r <= radius + 1.0; r += 0.25) {
                const QPoint p = InView(view, OnDisc(centre, minutes, r));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        seen = seen ||
                               QColor(shown.pixel(p + QPoint(dx, dy))).rgb() == qRgb(255, 0, 0);
            }
            found += seen ? 1 : 0;
        }
        return found == 2;
    };
    ASSERT_TRUE(circleAt(369.0));
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(call.info->Discs[0].PlotAreaRow, 111);
    EXPECT_TRUE(circleAt(358.0));
    EXPECT_FALSE(circleAt(369.0));

    QAction *show = Action(window, "actShowPlotArea");
    EXPECT_EQ(show->text(), QStringLiteral("Ereignis-Bereich zeigen"));
    ASSERT_TRUE(show->isChecked());
    show->trigger();
    EXPECT_FALSE(show->isChecked());
    EXPECT_EQ(call.options->ShowPlotArea, 0);
    EXPECT_FALSE(circleAt(358.0));
    show->trigger();
    EXPECT_EQ(call.options->ShowPlotArea, 1);
    EXPECT_TRUE(circleAt(358.0));

    // The row stays within what the evaluation reads, 0 .. 214, and never wraps below 0.
    call.info->Discs[0].PlotAreaRow = 0;
    Action(window, "actDecEvalStartY")->trigger();
    EXPECT_EQ(call.info->Discs[0].PlotAreaRow, 0);
    call.info->Discs[0].PlotAreaRow = 214;
    Action(window, "actIncEvalStartY")->trigger();
    EXPECT_EQ(call.info->Discs[0].PlotAreaRow, 214);
}

TEST(EvaluateTools, PlotAreaCirclesFollowTheRecordWhenTheWindowOpens)
{
    Call call(1, 4);
    call.WritePartFiles(1);
    call.options->ShowPlotArea = 0;
    auto window = Open(call);
    EXPECT_FALSE(Action(window, "actShowPlotArea")->isChecked());
}

TEST(EvaluateTools, FiltersChangeThePictureAsTheirRulesSay)
{
    // Each picture is doubled, filtered and halved; the profiles below follow by hand from the
    // rules (running means with "div 3", averages shifted right by one bit). The means keep
    // the outermost rows and columns, so the smoothing and sharpening are shown on a picture
    // that changes from row to row only: every row pass leaves it as it is.
    const std::vector<int> step = Concat({Repeat(100, 100), Repeat(100, 150)});
    const struct
    {
        const char *action;
        const char *caption;
        bool downwards; ///< the profile runs down the columns, else along the rows
        std::vector<int> picture;
        std::vector<int> shown;
    } cases[] = {
        // Levels 100 and 151 become 0 and 255 (factor 255 / 51 = 5); the edge's 125 gives 125.
        {"actAutoLevels", "Auto Kontrast", false, Concat({Repeat(100, 100), Repeat(100, 151)}),
         Concat({Repeat(99, 0), {62}, Repeat(100, 255)})},
        // The running mean truncates: behind the edge it settles at 149, never back at 150.
        {"actSmooth", "Unsharf Filter", true, step,
         Concat({Repeat(99, 100), {117, 144}, Repeat(99, 149)})},
        // Twice 2 p - mean: under- and overshoot at the edge. The first pass keeps the outermost
        // columns, from which the second pass's row means start: behind the edge they settle
        // one below the 151 of the first pass, so 2 x 151 - 149 = 153; the last row is kept.
        {"actSharpen", "Scharf Filter", true, step,
         Concat({Repeat(98, 100), {101, 99, 164}, Repeat(98, 153), {151}})},
        // Threshold 20: the spike of 8 is flattened, the one of 30 stays (only the doubling and
        // halving soften it).
        {"actNoiseFilter", "Störung Filter", false,
         Concat({Repeat(50, 100), {108}, Repeat(99, 100), {130}, Repeat(49, 100)}),
         Concat({Repeat(49, 100), {102, 104}, Repeat(98, 100), {107, 122}, Repeat(49, 100)})},
        // The slopes of the bump between two flat points at the same level grow by 1 %.
        {"actIncContrast", "Mehr Kontrast", false, Concat({Repeat(100, 20), {240}, Repeat(99, 20)}),
         Concat({Repeat(99, 20), {75, 186}, Repeat(99, 20)})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_EQ(c.picture.size(), 200U);
        ASSERT_EQ(c.shown.size(), 200U);
        Call call(1, 4);
        call.info->Discs[0].PlotAreaRow = 100;
        const QImage rows = RowPicture(c.picture);
        WritePart(call, 1, c.downwards ? rows.transformed(QTransform(0, 1, 1, 0, 0, 0)) : rows);
        TestKit::MessageAnswers answers;
        auto window = Open(call);
        auto *filters = TestKit::control<QMenu>(window.get(), QStringLiteral("miFilter"));
        QAction *action = Action(window, c.action);
        EXPECT_TRUE(filters->actions().contains(action));
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        action->trigger();
        const QImage shown = View(window)->Picture();
        ASSERT_EQ(shown.size(), c.downwards ? QSize(40, 200) : QSize(200, 40));
        for (const int line : {5, 20, 34}) {
            SCOPED_TRACE(line);
            for (int i = 0; i < 200; ++i) {
                const QPoint at = c.downwards ? QPoint(line, i) : QPoint(i, line);
                EXPECT_EQ(qGray(shown.pixel(at)), c.shown[static_cast<std::size_t>(i)]) << i;
            }
        }
        EXPECT_TRUE(answers.texts().isEmpty());
    }
}

TEST(EvaluateTools, FiltersAccumulateAndThePopupListsThem)
{
    Call call(1, 4);
    call.info->Discs[0].PlotAreaRow = 100;
    WritePart(call, 1,
              RowPicture(Concat({Repeat(100, 100), Repeat(100, 150)}))
                  .transformed(QTransform(0, 1, 1, 0, 0, 0)));
    auto window = Open(call);
    QAction *smooth = Action(window, "actSmooth");
    smooth->trigger();
    smooth->trigger();
    // The second pass starts from the 149 the first left behind the rising edge, and its
    // running mean settles one below once more.
    const QImage shown = View(window)->Picture();
    EXPECT_EQ(qGray(shown.pixel(20, 150)), 148);
    EXPECT_EQ(qGray(shown.pixel(20, 50)), 100);
    // The image popup lists the five filters under "Filter".
    auto *popup = TestKit::control<QMenu>(window.get(), QStringLiteral("pmImgView"));
    QMenu *filters = nullptr;
    for (QAction *entry : popup->actions())
        if (entry->menu() && entry->text() == QLatin1String("Filter"))
            filters = entry->menu();
    ASSERT_NE(filters, nullptr);
    const QList<QAction *> expected{Action(window, "actAutoLevels"), Action(window, "actSharpen"),
                                    Action(window, "actSmooth"), Action(window, "actNoiseFilter"),
                                    Action(window, "actIncContrast")};
    EXPECT_EQ(filters->actions(), expected);
}

TEST(EvaluateTools, FixedCutsMakeThePartPicturesOfTheLayout)
{
    Call call(6, 1);
    call.info->ReadFromFile = 1;
    const QImage scan = DiscPictures::A4Scan(true, 3, 5);
    ASSERT_EQ(scan.size(), QSize(2480, 3508));
    ASSERT_TRUE(DiscImage::SaveGreyBmp(scan, QDir(call.work).filePath(QStringLiteral("scan.bmp"))));
    TestKit::MessageAnswers answers;
    auto window = Open(call);
    const auto part = [&](int n) {
        return DiscImage::LoadGreyImage(
            QDir(call.work).filePath(QStringLiteral("part%1.bmp").arg(n)));
    };
    // Mode 1 cut three discs; the second is cut at the scan's right edge.
    EXPECT_EQ(part(2).size(), QSize(2480 - 1074, 1452));
    EXPECT_FALSE(Action(window, "actBlatt04")->isEnabled());

    Action(window, "actShowScannedImg")->trigger();
    Action(window, "actCrop6Block")->trigger();
    const struct
    {
        int left, top, right, bottom;
    } layout[] = {{0, 0, 1215, 1135},       {1216, 0, 2430, 1135}, {0, 1136, 1215, 2336},
                  {1216, 1136, 2430, 2336}, {0, 2337, 1215, 3510}, {1215, 2337, 2430, 3510}};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const auto &r = layout[n - 1];
        const QImage cut = part(n);
        ASSERT_EQ(cut.size(), QSize(r.right - r.left, r.bottom - r.top));
        for (const QPoint at : {QPoint(0, 0), QPoint(700, 500), QPoint(cut.width() - 1, 1000)})
            EXPECT_EQ(qGray(cut.pixel(at)), qGray(scan.pixel(at + QPoint(r.left, r.top))));
        EXPECT_TRUE(Action(window, QByteArray("actBlatt0" + QByteArray::number(n)).constData())
                        ->isEnabled());
    }
    // Rows below the scan's last row stay black.
    const QImage fifth = part(5);
    for (const int x : {0, 600, 1214})
        EXPECT_EQ(qGray(fifth.pixel(x, fifth.height() - 1)), 0);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

TEST(EvaluateTools, FingerprintBringsTheCentreBackAndAPoorOneLeavesIt)
{
    Call call(2, 4);
    call.WritePartFiles(2);
    // A mark in the hole that a fingerprint of the centre recognises.
    QImage disc = WindowSupport::TracedDisc(21);
    {
        QPainter p(&disc);
        p.fillRect(QRect(714, 716, 12, 12), QColor(200, 200, 200));
        p.fillRect(QRect(732, 729, 4, 12), QColor(200, 200, 200));
    }
    WritePart(call, 1, disc);
    auto window = Open(call);
    Action(window, "actSaveFingerPrint")->trigger();
    ASSERT_TRUE(QFile::exists(QDir(call.work).filePath(QStringLiteral("fprint41.bmp"))));
    const auto move = [&](const char *name, int times) {
        for (int i = 0; i < times; ++i)
            Action(window, name)->trigger();
    };
    const auto centreAfterSwitch = [&] {
        Action(window, "actBlatt02")->trigger();
        const QPointF centre(call.info->Discs[0].CentreX, call.info->Discs[0].CentreY);
        Action(window, "actBlatt01")->trigger();
        return centre;
    };
    move("actShiftRight", 4);
    move("actShiftDown", 3);
    Action(window, "actCalibrateFromFingerPrint")->trigger();
    EXPECT_EQ(centreAfterSwitch(), QPointF(726.0, 726.0));

    // Fifteen pixels off: the best square within ten pixels differs too much.
    move("actShiftRight", 15);
    Action(window, "actCalibrateFromFingerPrint")->trigger();
    EXPECT_EQ(centreAfterSwitch(), QPointF(741.0, 726.0));
}

TEST(EvaluateTools, EvalBitmapsAreWrittenAndShowTheUnrolledDisc)
{
    Call call(1, 4);
    call.WritePartFiles(1);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(call.folder.path()));
    TestKit::MessageAnswers answers;
    auto window = Open(call);
    Action(window, "actCreateEvalBmp")->trigger();
    QDir::setCurrent(before);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    const QDir here(call.folder.path());
    const struct
    {
        const char *name;
        QSize size;
    } files[] = {{"tmp1.bmp", {2000, 2000}},
                 {"tmp2.bmp", {2000, 2000}},
                 {"result1.bmp", {7200, 1000}},
                 {"result2.bmp", {3600, 500}},
                 {"result3.bmp", {3600, 500}}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QImage picture(here.filePath(QLatin1String(f.name)));
        EXPECT_EQ(picture.size(), f.size);
    }
    // Column 3600 + 5 (t - 720) holds minute t; row 999 - 4 (r - 245) the radius r of the disc.
    // The driving band from 06:00 to 08:30 lies at the radii 359 .. 384, rest is paper.
    const QImage unrolled(here.filePath(QStringLiteral("result1.bmp")));
    const auto at = [&](int minutes, int radius) {
        return qGray(unrolled.pixel(3600 + 5 * (minutes - 720), 999 - 4 * (radius - 245)));
    };
    EXPECT_LT(at(7 * 60 + 30, 370), 100);
    EXPECT_GT(at(15 * 60, 370), 150);
    EXPECT_EQ(View(window)->Picture().size(), QSize(3600, 500));
}

TEST(EvaluateTools, DebugMenuHoldsTheDeveloperCommands)
{
    Call call(1, 4);
    call.WritePartFiles(1);
    auto window = Open(call);
    auto *bar = TestKit::control<QMenuBar>(window.get(), QStringLiteral("MainMenu"));
    QMenu *debug = nullptr;
    QStringList titles;
    for (QAction *entry : bar->actions()) {
        titles << entry->text();
        if (entry->text() == QLatin1String("Debug"))
            debug = entry->menu();
    }
    // "Filter" comes between the hidden debug menu and "&Info".
    EXPECT_EQ(titles.indexOf(QStringLiteral("Filter")),
              titles.indexOf(QStringLiteral("Debug")) + 1);
    EXPECT_EQ(titles.indexOf(QStringLiteral("&Info")),
              titles.indexOf(QStringLiteral("Filter")) + 1);
    ASSERT_NE(debug, nullptr);
    EXPECT_FALSE(debug->menuAction()->isVisible());
    for (const char *name :
         {"actCalibrateFromFingerPrint", "actSaveScannedImg", "actCrop6Block", "actCreateEvalBmp"})
        EXPECT_TRUE(debug->actions().contains(Action(window, name))) << name;
    EXPECT_TRUE(Action(window, "actSaveScannedImg")->isCheckable());
    EXPECT_FALSE(Action(window, "actSaveScannedImg")->isChecked());
}
