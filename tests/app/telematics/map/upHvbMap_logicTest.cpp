#include "upHvbMap_logic.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace HvbMapLogic;

namespace {

/** Degrees of latitude per metre on the sphere of 6378 km. */
const double Metre = 180.0 / (6378000.0 * std::numbers::pi);

} // namespace

TEST(HvbMapLogic, SamplePoints)
{
    // Ten points 30 m apart northwards: one per 100 m keeps 0, 4, 8 (running 120 m) and 9.
    TGeoPointArray line;
    for (int i = 0; i < 10; ++i)
        line.push_back({50 + 30 * i * Metre, 8});
    const TGeoPointArray sampled = SamplePoints(line, 100);
    ASSERT_EQ(sampled.size(), 4u);
    EXPECT_EQ(sampled[0].Lat, line[0].Lat);
    EXPECT_EQ(sampled[1].Lat, line[4].Lat);
    EXPECT_EQ(sampled[2].Lat, line[8].Lat);
    EXPECT_EQ(sampled[3].Lat, line[9].Lat);
    EXPECT_EQ(SamplePoints({{50, 8}, {51, 8}}, 1e9).size(), 2u);
    EXPECT_TRUE(SamplePoints({{50, 8}}, 10).empty());
    EXPECT_TRUE(SamplePoints({}, 10).empty());
}

TEST(HvbMapLogic, DirectionArrows)
{
    // Two points: an arrow at each, bearing east; farther apart than the spacing, the second
    // point gets a second, identical arrow.
    const std::vector<TArrow> two = DirectionArrows({{0, 8}, {0, 8.001}}, 1000);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].Bearing, 90);
    EXPECT_EQ(two[1].Point.Lon, 8.001);
    const std::vector<TArrow> far = DirectionArrows({{0, 8}, {0, 8.001}}, 10);
    ASSERT_EQ(far.size(), 3u);
    EXPECT_EQ(far[1].Point.Lon, far[2].Point.Lon);
    EXPECT_EQ(far[1].Bearing, far[2].Bearing);

    // Southwards a kilometre in 10 m steps with 105 m spacing: the start, the end of every
    // eleventh step (110 m) and the end; bearing 180.
    TGeoPointArray south;
    for (int i = 0; i <= 100; ++i)
        south.push_back({50 - 10 * i * Metre, 8});
    const std::vector<TArrow> arrows = DirectionArrows(south, 105);
    EXPECT_EQ(arrows.size(), 1u + 9u + 1u);
    for (const TArrow &a : arrows)
        EXPECT_EQ(a.Bearing, 180);
    // Westwards gives 270 (-90 brought into 0 to 359).
    EXPECT_EQ(DirectionArrows({{0, 8}, {0, 7.999}}, 1000)[0].Bearing, 270);
}
