// Kilometre strokes, the speed scales of the four disc types and the plot-area search, on
// hand-made strips and pictures.
#include "discdistance.h"
#include "discclock.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace DiscEval;

TEST(FindKmMarks, OneMarkPerStrokeCrossingTheRow)
{
    QImage strip(Columns, 250, QImage::Format_Grayscale8);
    strip.fill(255);
    // Two strokes three columns wide and one a single column wide, so the test covers a run of
    // dark columns and a lone one. Seven dark pixels must give three marks.
    for (const int x : {100, 101, 102, 500, 501, 502, 1700})
        strip.scanLine(AutoKmRow)[x] = 40;
    std::vector<std::uint8_t> marks;
    // The second argument names the row to sample for each column; here the line runs straight
    // along AutoKmRow.
    FindKmMarks(strip, std::vector<int>(Columns, AutoKmRow), marks);
    // The list has one slot more than the strip has columns, and the tests of CountKm and ManualKm
    // build their marks to the same length.
    ASSERT_EQ(marks.size(), static_cast<std::size_t>(Columns) + 1);
    std::vector<int> marked;
    for (std::size_t k = 0; k < marks.size(); ++k)
        if (marks[k] != 0) {
            EXPECT_EQ(marks[k], KmMark);
            marked.push_back(static_cast<int>(k));
        }
    EXPECT_EQ(marked, (std::vector<int>{102, 502, 1700})); // where each stroke is left
    // The call changes the strip it is given: this pixel held 40 before.
    EXPECT_EQ(strip.scanLine(AutoKmRow)[101], 255);        // the sampled pixels are painted
}

TEST(CountKm, MarksCountNearTheDaysEndsOrNearDriving)
{
    QImage strip(Columns, 250, QImage::Format_Grayscale8);
    strip.fill(255);
    std::vector<std::uint8_t> marks(Columns + 1, 0);
    marks[10] = KmMark;
    marks[1800] = KmMark;
    // The mark at 10 counts in each case, being near the day's start. The mark at 1800 needs
    // driving at most 20 columns away (8 minutes at 2.5 columns a minute): 1780 and 1820 still
    // count, 1779 and 1821 no longer do.
    const struct
    {
        int drivingColumn; // -1: no driving
        int km;
    } cases[] = {{-1, 5}, {1820, 10}, {1780, 10}, {1821, 5}, {1779, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drivingColumn);
        // Code 2 stands for a column without driving; the single 0 set below is the driving.
        std::vector<std::uint8_t> codes(Columns, 2);
        if (c.drivingColumn >= 0)
            codes[static_cast<std::size_t>(c.drivingColumn)] = 0;
        const std::vector<std::uint16_t> km = CountKm(strip, marks, codes);
        // The result is a running total: the 5 km of a mark are in from the mark's own column on,
        // and the last column holds the whole day.
        EXPECT_EQ(km[9], 0);
        EXPECT_EQ(km[10], 5);
        EXPECT_EQ(km[Columns - 1], c.km);
    }
}

TEST(ManualKm, EveryMarkCountsAndMidnightGivesNothing)
{
    std::vector<std::uint8_t> marks(Columns + 1, 0);
    marks[900] = KmMark;  // 06:00, during rest as well
    marks[1000] = KmMark; // 06:40
    EXPECT_EQ(ManualKm(marks, EncodeTime(5, 0, 0), EncodeTime(7, 0, 0)), 10);
    // 06:30 is column 975, which leaves out the mark at 900 and keeps the one at 1000.
    EXPECT_EQ(ManualKm(marks, EncodeTime(6, 30, 0), EncodeTime(7, 0, 0)), 5);
    // The end lies before the start as a time of day, and such a span gives 0.
    EXPECT_EQ(ManualKm(marks, EncodeTime(23, 0, 0), EncodeTime(1, 0, 0)), 0);
}

TEST(SpeedFromRadius, ScalesOfTheFourTypes)
{
    const double rk = 478.0;
    const struct
    {
        int type;
        // Distance in pixels outward from the radius rk; a negative one lies inside it.
        double x;
        double speed;
        // Tight where the expected value comes from the scale's numbers, wide for the 100 km/h
        // circles, whose radii are only good to about a km/h.
        double tolerance;
    } cases[] = {
        {180, 19.4, 32.33, 0.01},
        {180, 19.6, 21.78, 0.01}, // the scale changes at n = 20
        {180, 36.4, 40.44, 0.01},
        {180, 36.6, 41.38, 0.01},
        {180, -1.0, 20.24, 0.01},
        {100, 0.0, 11.0 / 2.41, 1e-4},
        {125, 0.0, 7.5, 1e-4},
        {140, 0.0, 21.83 / 1.7915, 1e-4},
        // The 100 km/h circle of each type, to a km/h.
        {100, 230.0, 100.0, 1.5},
        {125, 180.0, 100.0, 1.5},
        {140, 157.0, 100.0, 1.5},
        {180, 142.0, 100.0, 1.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " x " << c.x);
        const std::optional<float> speed = SpeedFromRadius(c.type, rk + c.x, rk);
        // Must be an ASSERT: the next line dereferences the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(speed.has_value());
        EXPECT_NEAR(*speed, c.speed, c.tolerance);
    }
    for (const int type : {0, 120, 200}) {
        EXPECT_FALSE(IsKnownDiscType(type));
        // An unknown type gives no value at all, which callers can tell apart from a speed of 0.
        EXPECT_FALSE(SpeedFromRadius(type, 500.0, rk).has_value());
    }
    EXPECT_STREQ(UnknownDiscTypeText, "Unbekannter Schaublatt-Typ.");
}

TEST(FindPlotArea, MovesTheStartRowToTheDarkRingByAtMostEight)
{
    // A dark ring of radii 360 .. 386 (r0 = 109 puts the plot area exactly there).
    QImage picture(1100, 1100, QImage::Format_Grayscale8);
    picture.fill(230);
    const QPointF centre(550.0, 550.0);
    for (int y = 0; y < 1100; ++y)
        for (int x = 0; x < 1100; ++x) {
            const double r = std::hypot(x - centre.x(), y - centre.y());
            // The half pixels on both sides take in the pixels whose distance rounds to 360 up to
            // 386.
            if (r >= 359.5 && r <= 386.5)
                picture.scanLine(y)[x] = 30;
        }
    EXPECT_EQ(FindPlotArea(picture, centre, 105), 109);
    EXPECT_EQ(FindPlotArea(picture, centre, 109), 109);
    // The ring is 21 rows away, so the call stops at 130 - 8 = 122 without reaching it.
    EXPECT_EQ(FindPlotArea(picture, centre, 130), 122); // at most 8 rows a call
    QImage white(1100, 1100, QImage::Format_Grayscale8);
    white.fill(255);
    // Without a dark ring the start row and the centre come back unchanged.
    EXPECT_EQ(FindPlotArea(white, centre, 105), 105);
    EXPECT_EQ(FindPlotCentre(white, centre, 105), centre);
}

TEST(AutoFindPlotArea, TwoRoundsMoveAtMostSixteenRowsAndTwoPixels)
{
    // A dark ring of radii 360 .. 386 around (550, 550), searched from a start row 30 off and a
    // centre 3 pixels off.
    QImage picture(1100, 1100, QImage::Format_Grayscale8);
    picture.fill(230);
    for (int y = 0; y < 1100; ++y)
        for (int x = 0; x < 1100; ++x) {
            const double r = std::hypot(x - 550.0, y - 550.0);
            if (r >= 359.5 && r <= 386.5)
                picture.scanLine(y)[x] = 30;
        }
    QPointF centre(553.0, 547.0);
    int r0 = 139;
    AutoFindPlotArea(picture, centre, r0);
    // Two rounds of 8 rows each: the search ends at 123, still 14 short of the ring's row 109.
    EXPECT_EQ(r0, 139 - 16);
    EXPECT_LE(std::abs(centre.x() - 553.0), 2.0);
    EXPECT_LE(std::abs(centre.y() - 547.0), 2.0);
    EXPECT_EQ(*PendingSpeed(125, 470.0, 478.0), 0.0F); // inside the km line
    EXPECT_NEAR(*PendingSpeed(125, 478.0 + 177.6, 478.0), 100.0F, 1e-4);
    // As with SpeedFromRadius, an unknown type leaves the optional empty, even at a radius outside
    // the km line.
    EXPECT_FALSE(PendingSpeed(99, 600.0, 478.0).has_value());
}
