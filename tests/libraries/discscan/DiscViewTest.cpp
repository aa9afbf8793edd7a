// The disc view's decisions and the activity band of the overlay, with expected values worked
// out by hand from the disc's clock (12:00 to the right of the centre, 18:00 below it, a
// quarter of a day a quarter turn clockwise) and the band's radii and widths.
#include "discview.h"
#include "evaluateview_logic.h"
#include "overlay_logic.h"

#include <QImage>
#include <QSizeGrip>

#include <gtest/gtest.h>

#include <cmath>

using namespace DiscEval;

namespace {

// One second as a fraction of a day, the unit of all times here.
constexpr double Second = 1.0 / 86400.0;

double T(int h, int m = 0)
{
    return EncodeTime(h, m, 0);
}

Activity Row(const char *code, double begin, double end)
{
    Activity row;
    row.fldType = QString::fromLatin1(code);
    row.fldStartTime = begin;
    row.fldEndTime = end;
    return row;
}

// Replays a drag: the first time presses, the last releases and those between are moves. At least
// two times are needed, since the loop looks one element ahead; with exactly two there are no
// moves.
Selection Dragged(std::initializer_list<double> times)
{
    Selection selection;
    auto it = times.begin();
    selection.Start(*it);
    for (++it; it + 1 != times.end(); ++it)
        selection.MoveTo(*it);
    selection.Finish(*it);
    return selection;
}

} // namespace

TEST(DiscView, PointerTimeFollowsTheClock)
{
    const QPointF centre(500, 500);
    // The disc angle is added to the pointer's own angle, at 15 degrees an hour counted from
    // 12:00. Straight up is -90 degrees, so with a disc angle of 90 it reads 12:00. The last case
    // adds 630 degrees to 90, two full turns, and must read 12:00 too.
    const struct
    {
        QPointF pointer;
        double angle;
        double time;
    } cases[] = {
        {{900, 500}, 0.0, T(12)},        {{500, 900}, 0.0, T(18)},
        {{100, 500}, 0.0, T(0)},         {{500, 100}, 0.0, T(6)},
        {{800, 800}, 0.0, T(15)},        {{200, 800}, 0.0, T(21)},
        {{900, 500}, M_PI / 2.0, T(18)}, {{500, 100}, M_PI / 2.0, T(12)},
        {{900, 500}, -M_PI / 2.0, T(6)}, {{500, 900}, 7.0 * M_PI / 2.0, T(12)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time * 24.0);
        const double t = PointerTime(c.pointer, centre, c.angle);
        // Compares around the clock: a result just below 1.0 is as good as 0.0 for midnight, where
        // a plain difference would be almost a whole day.
        EXPECT_NEAR(std::remainder(t - c.time, 1.0), 0.0, Second);
    }
}

TEST(DiscView, SelectionIsInsertedAsOneRow)
{
    std::vector<Activity> rows;
    Selection selection = Dragged({T(8), T(9), T(10)});
    const InsertResult result = InsertSelection(rows, QStringLiteral("LZ"), selection, {}, 0.0);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].fldType, QStringLiteral("LZ"));
    EXPECT_NEAR(rows[0].fldStartTime, T(8), 1e-12);
    EXPECT_NEAR(rows[0].fldEndTime, T(10), 1e-12);
    // A successful insertion uses the selection up, so the same drag cannot be inserted twice.
    EXPECT_FALSE(selection.Present);
}

TEST(DiscView, SelectionEndsFollowTheDrag)
{
    // The section spans two days, which is what places a drag from 02:00 to 04:00 on the second
    // one; without sections the same times would stay on the first.
    const std::vector<Section> pastMidnight{{1, 45000.0 + T(20), 45001.0 + T(6), true}};
    // The moves in between tell which way the pointer went. From 06:00 to 21:00 is 15 hours
    // forwards but only 9 backwards, so the two ends alone would not settle the long way round. A
    // backward drag has its ends swapped, so that the begin comes first.
    const struct
    {
        const char *name;
        Selection selection;
        std::vector<Section> sections;
        double begin;
        double end;
    } cases[] = {
        {"backwards", Dragged({T(10), T(9), T(8)}), {}, T(8), T(10)},
        {"forwards over midnight", Dragged({T(23), T(0), T(1)}), {}, T(23), 1.0 + T(1)},
        {"backwards over midnight", Dragged({T(1), T(0), T(23)}), {}, T(23), 1.0 + T(1)},
        {"over midnight in sections", Dragged({T(23), T(1)}), pastMidnight, T(23), 1.0 + T(1)},
        {"after midnight in sections", Dragged({T(2), T(4)}), pastMidnight, 1.0 + T(2), 1.0 + T(4)},
        {"long way round", Dragged({T(6), T(12), T(18), T(21)}), {}, T(6), T(21)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Activity> rows;
        // InsertSelection changes the selection it is given, and the one in the table is const.
        Selection selection = c.selection;
        ASSERT_TRUE(InsertSelection(rows, QStringLiteral("BZ"), selection, c.sections, 45000.0).Ok);
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_NEAR(rows[0].fldStartTime, c.begin, 1e-9);
        EXPECT_NEAR(rows[0].fldEndTime, c.end, 1e-9);
    }
}

TEST(DiscView, InsertedRowReplacesWhatItCovers)
{
    // Each case inserts LZ from 08:00 to 10:00. Overlapped rows are shortened to what is left
    // outside: BZ 07:00 - 09:00 ends at 08:00 and PA 09:00 - 12:00 begins at 10:00. A row reaching
    // out on both sides becomes two, and one that merely touches 10:00 is left alone.
    const struct
    {
        const char *name;
        std::vector<Activity> rows;
        std::vector<Activity> expected;
    } cases[] = {
        {"cuts both neighbours",
         {Row("BZ", T(7), T(9)), Row("PA", T(9), T(12)), Row("SO", T(12), T(13))},
         {Row("BZ", T(7), T(8)), Row("LZ", T(8), T(10)), Row("PA", T(10), T(12)),
          Row("SO", T(12), T(13))}},
        {"splits a row around it",
         {Row("PA", T(6), T(12))},
         {Row("PA", T(6), T(8)), Row("LZ", T(8), T(10)), Row("PA", T(10), T(12))}},
        {"removes covered rows",
         {Row("SO", T(8), T(9)), Row("PA", T(9), T(10)), Row("BZ", T(10), T(11))},
         {Row("LZ", T(8), T(10)), Row("BZ", T(10), T(11))}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Activity> rows = c.rows;
        Selection selection = Dragged({T(8), T(10)});
        ASSERT_TRUE(InsertSelection(rows, QStringLiteral("LZ"), selection, {}, 0.0).Ok);
        ASSERT_EQ(rows.size(), c.expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].fldType, c.expected[i].fldType);
            EXPECT_NEAR(rows[i].fldStartTime, c.expected[i].fldStartTime, 1e-12);
            EXPECT_NEAR(rows[i].fldEndTime, c.expected[i].fldEndTime, 1e-12);
        }
    }
}

TEST(DiscView, SelectionWithoutLengthIsRefusedWithAMessage)
{
    const std::vector<Activity> before{Row("PA", T(6), T(12))};
    // One selection was never begun, the other begins and ends at 09:00. Both have no length and
    // must leave the rows as they were.
    Selection none;
    Selection click = Dragged({T(9), T(9)});
    for (Selection *selection : {&none, &click}) {
        std::vector<Activity> rows = before;
        const InsertResult result =
            InsertSelection(rows, QStringLiteral("LZ"), *selection, {}, 0.0);
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Error.isEmpty());
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_NEAR(rows[0].fldEndTime, T(12), 1e-12);
    }
}

TEST(DiscView, RecordUnderThePointer)
{
    const std::vector<Activity> rows{Row("LZ", T(6), T(8)), Row("PA", T(8), T(12)),
                                     Row("SO", 1.0 - T(1), 1.0 + T(2))};
    // The row given as current is no more than a starting point: from row 2 the search still finds
    // row 1. A shared bound such as 08:00 belongs to the row that begins there. 01:00 is found in
    // the SO row, which runs to 02:00 of the next day, and 14:00, covered by no row, gives the
    // next one to begin.
    const struct
    {
        int current;
        double t;
        int expected;
    } cases[] = {{0, T(7), 0}, {0, T(9), 1},  {2, T(9), 1}, {1, T(8), 1},
                 {0, T(1), 2}, {0, T(14), 2}, {-1, T(6), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.t * 24.0);
        EXPECT_EQ(FindRecord(rows, c.current, c.t), c.expected);
    }
    // Without rows the answer is -1, which must not be used as an index.
    EXPECT_EQ(FindRecord({}, 0, T(7)), -1);
}

TEST(DiscView, ZoomStepsStopAtTheirLimits)
{
    double scale = 4.95;
    scale = ZoomIn(scale);
    // A step is 0.1. From 4.95 one more is allowed, and at 5.05 the scale stays where it is.
    EXPECT_NEAR(scale, 5.05, 1e-9);
    EXPECT_NEAR(ZoomIn(scale), 5.05, 1e-9);
    scale = 0.55;
    // Two steps lead from 0.55 over 0.45 to 0.35, the lower stop.
    scale = ZoomOut(ZoomOut(scale));
    EXPECT_NEAR(scale, 0.35, 1e-9);
    EXPECT_NEAR(ZoomOut(scale), 0.35, 1e-9);
    // The tighter side decides: 800 / 1600 is 0.5 but 600 / 2400 only 0.25. Without a picture size
    // the result is 0.
    EXPECT_NEAR(OptimalScale({800, 600}, {1600, 2400}), 0.25, 1e-12);
    EXPECT_EQ(OptimalScale({800, 600}, {}), 0.0);
}

TEST(DiscView, AutoScrollNearTheEdges)
{
    const QRect visible(0, 0, 800, 600);
    const QRect narrow(0, 0, 40, 40);
    // The step is the pointer's way since the last position, both axes added, but at least 20.
    // Moving 5 to the right gives 20, moving 90 gives 90, and 10 across with 30 down gives 40 on
    // both axes. In a view so narrow that opposite edges are near at once, left and bottom take
    // precedence.
    const struct
    {
        const char *name;
        QRect visible;
        QPoint previous;
        QPoint current;
        QPoint steps;
    } cases[] = {
        {"middle", visible, {395, 300}, {400, 300}, {0, 0}},
        {"right", visible, {785, 300}, {790, 300}, {20, 0}},
        {"left, fast", visible, {100, 300}, {10, 300}, {-90, 0}},
        {"top", visible, {400, 12}, {400, 10}, {0, -20}},
        {"bottom left", visible, {20, 560}, {10, 590}, {-40, 40}},
        {"left wins, bottom wins", narrow, {20, 20}, {20, 20}, {-20, 20}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AutoScrollSteps(c.previous, c.current, c.visible), c.steps);
    }
}

TEST(DiscView, PagesDecideTheClickMode)
{
    // Limit clicks and speed peak clicks are not on together on any of these pages, so a click has
    // one meaning; page 1 has neither.
    const struct
    {
        int page;
        bool autoScroll;
        bool speedPeaks;
        bool limits;
    } cases[] = {{0, false, false, true}, {1, false, false, false}, {2, true, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        const PageModes modes = ModesForPage(c.page);
        EXPECT_EQ(modes.AutoScroll, c.autoScroll);
        EXPECT_EQ(modes.SpeedPeakMode, c.speedPeaks);
        EXPECT_EQ(modes.LimitMode, c.limits);
    }
}

TEST(DiscOverlay, BandInTheActivityColours)
{
    // The recorded colour holds red in its lowest byte, so 0x000000FF is red. Read the other way
    // round, LZ would come out blue.
    const ActivityColours colours{ColourFromRecord(0x000000FF), ColourFromRecord(0x0000FF00),
                                  ColourFromRecord(0x00FF0000), ColourFromRecord(0x0000FFFF)};
    EXPECT_EQ(colours.LZ, QColor(255, 0, 0));
    const std::vector<Activity> rows{Row("LZ", T(11), T(13)), Row("BZ", T(17), T(19)),
                                     Row("SO", T(23), 1.0 + T(1)), Row("PA", T(5), T(7))};
    QImage picture(1000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    DrawActivityBand(picture, rows, QPointF(500, 500), 1.0, 0.0, colours);
    const QRgb white = QColor(Qt::white).rgb();
    // Finds the pixel for a clock time and a radius: 12:00 is angle 0 and an hour is 15 degrees.
    // Image rows grow downwards, so a growing angle runs clockwise and 18:00 lies below the
    // centre.
    const auto at = [&](double hours, int radius) {
        const double angle = (hours - 12.0) * 15.0 * M_PI / 180.0;
        return picture.pixel(static_cast<int>(std::lround(500 + radius * std::cos(angle))),
                             static_cast<int>(std::lround(500 + radius * std::sin(angle))));
    };
    // The band grows outwards from radius 400 by a width that depends on the code: 25 for LZ, 10
    // for BZ, 2 for PA. The SO row runs from 23:00 to 01:00 and must be drawn through midnight
    // without a gap.
    const struct
    {
        const char *name;
        double hours;
        int radius;
        QRgb colour;
    } cases[] = {
        {"LZ at 12:00, inner edge", 12.0, 400, colours.LZ.rgb()},
        {"LZ at 12:00, 25 wide", 12.0, 424, colours.LZ.rgb()},
        {"LZ ends its width", 12.0, 426, white},
        {"BZ at 18:00", 18.0, 409, colours.BZ.rgb()},
        {"BZ 10 wide", 18.0, 411, white},
        {"SO before midnight", 23.5, 410, colours.SO.rgb()},
        {"SO at midnight", 0.0, 410, colours.SO.rgb()},
        {"SO after midnight", 0.5, 410, colours.SO.rgb()},
        {"PA 2 wide", 6.0, 401, colours.PA.rgb()},
        {"PA beyond 2", 6.0, 402, white},
        {"nothing inside the band", 12.0, 390, white},
        {"nothing where no activity", 15.0, 410, white},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(at(c.hours, c.radius), c.colour);
    }
    // A code other than the four known ones has no width: nothing is drawn.
    QImage untouched(1000, 1000, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before whole pictures can be
    // compared.
    untouched.fill(Qt::white);
    // The copy shares its pixels until it is drawn on and then detaches, so drawing cannot alter
    // the reference.
    QImage other = untouched;
    DrawActivityBand(other, {Row("XX", T(0), T(23))}, QPointF(500, 500), 1.0, 0.0, colours);
    EXPECT_EQ(other, untouched);
}

TEST(DiscOverlay, BandFollowsScaleAndDiscAngle)
{
    const ActivityColours colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    const std::vector<Activity> rows{Row("LZ", T(11), T(13))};
    QImage picture(600, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // At scale 0.5 the band lies at radius 200; a disc turned a quarter clockwise shows 12:00
    // straight above the centre.
    DrawActivityBand(picture, rows, QPointF(300, 300), 0.5, M_PI / 2.0, colours);
    EXPECT_EQ(picture.pixel(300, 100), QColor(Qt::red).rgb());
    // The width shrinks with the scale as well: 25 * 0.5 = 12.5 pixels, from y = 100 up to 87.5.
    // So 88 is still red and 85 is white.
    EXPECT_EQ(picture.pixel(300, 88), QColor(Qt::red).rgb());
    EXPECT_EQ(picture.pixel(300, 85), QColor(Qt::white).rgb());
    // This is where 12:00 would lie if the disc angle were ignored.
    EXPECT_EQ(picture.pixel(500, 300), QColor(Qt::white).rgb());
}

TEST(DiscView, PictureIsMergedOverTheViewColourAndNoSizeGripShows)
{
    TDiscView view;
    view.resize(200, 200);
    view.SetBackground(Qt::white);
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 0, 128)); // black at half cover
    view.SetPicture(picture);
    view.SetScale(1.0);
    // The viewport is grabbed rather than the whole view, so that a frame or scroll bars do not
    // shift the picture against the offset used next.
    const QImage shot = view.viewport()->grab().toImage();
    // At scale 1 this is the middle of the 40 by 40 picture, well away from its edges.
    const QPoint inside = (view.Offset() + QPointF(20, 20)).toPoint();
    const QColor merged(shot.pixel(inside));
    // Half black over white: mid grey, neither the picture's black nor the view's white.
    EXPECT_NEAR(merged.red(), 127, 2);
    EXPECT_NEAR(merged.green(), 127, 2);
    EXPECT_EQ(view.cornerWidget(), nullptr);
    // findChildren also searches the children's children, so a grip nested deeper would be found
    // too.
    EXPECT_TRUE(view.findChildren<QSizeGrip *>().isEmpty());
}
