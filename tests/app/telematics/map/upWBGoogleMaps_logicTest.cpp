/*
 * Checks the map page's helpers that turn points, names, colours and texts into what its script
 * takes, without a page or a server. Most cases stand in tables of input and expected result, and
 * a trace names the row that failed. The expected texts are compared character by character, so a
 * change in escaping or in the order of options shows up here.
 */
#include "upWBGoogleMaps_logic.h"

#include <gtest/gtest.h>

using namespace MapPage;

TEST(MapPage, EncodesPolylinesInTheMapFormat)
{
    // The worked example of the published encoded-polyline format: (38.5, -120.2),
    // (40.7, -120.95), (43.252, -126.453).
    const TEncodedPolyline e =
        EncodePolyline({{38.5, -120.2}, {40.7, -120.95}, {43.252, -126.453}});
    // Points after the first are stored as differences: 40.7 - 38.5 = 2.2 becomes 220000 and gives
    // "_ulL".
    EXPECT_EQ(e.Points, QStringLiteral("_p~iF~ps|U_ulLnnqC_mqNvxq`@"));
    EXPECT_EQ(e.Levels, QStringLiteral("BBB"));

    // Each group of five bits is written as its value plus 63, so 0 gives "?". The 32 set bits
    // make six full groups, marked as continued (31 + 32 + 63 = 126, "~"), and a last one of two
    // bits (3 + 63 = 66, "B").
    const struct
    {
        const char *why;
        TGeoPointArray points;
        QString encoded;
    } cases[] = {
        {"no points", {}, QString()},
        {"one point, one pair", {{0, 0}}, QStringLiteral("??")},
        // -0.000001 rounds to 0 but is negative: the inverted zero, 32 set bits.
        {"a tiny negative difference", {{-0.000001, 0}}, QStringLiteral("~~~~~~B?")},
        // -179.98333 * 100000 = -17998333: doubled, inverted, in groups of five from the lowest
        // (checked with an independent script of the published algorithm).
        {"a long negative longitude", {{0, -179.98333}}, QStringLiteral("?x~oia@")},
        // -0.00015 gives the single group 29, the character "\", doubled for the script.
        {"a backslash is doubled", {{-0.00015, 0}}, QStringLiteral("\\\\?")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const TEncodedPolyline r = EncodePolyline(c.points);
        EXPECT_EQ(r.Points, c.encoded);
        // One level letter per point, however many characters the point itself takes.
        EXPECT_EQ(r.Levels.size(), qsizetype(c.points.size()));
    }
}

TEST(MapPage, NamesTextsAndNumbers)
{
    QStringList list{QStringLiteral("PositionMarker"), QStringLiteral("DirectionIcon_0000000A")};
    const auto taken = [&](const QString &n) { return list.contains(n); };
    // Stands in for the random source, so the suffixes are known: 10 is written as 0000000A. The
    // free name "Marker" draws no number, which is why the next call still gets 10.
    std::uint32_t next = 10;
    const auto random = [&] { return next++; };
    EXPECT_EQ(UniqueOverlayName(QStringLiteral("Marker"), taken, random), QStringLiteral("Marker"));
    EXPECT_EQ(UniqueOverlayName(QStringLiteral("PositionMarker"), taken, random),
              QStringLiteral("PositionMarker_0000000A"));
    next = 10;
    // The name without a number is free, yet the closing underscore asks for a suffix. 10 is
    // taken, so 11 is drawn.
    EXPECT_EQ(UniqueOverlayName(QStringLiteral("DirectionIcon_"), taken, random),
              QStringLiteral("DirectionIcon_0000000B"))
        << "drawn again while taken";
    EXPECT_TRUE(UniqueOverlayName(QString(), taken).startsWith(QStringLiteral("UnNamed_")));
    EXPECT_EQ(UniqueOverlayName(QString(), taken).size(), 16);

    EXPECT_EQ(ScriptString(QStringLiteral("a\"b\\c\r\nd")), QStringLiteral("a\\\"b\\\\c\\r\\nd"));
    // The lowest byte is red, so the bytes change places: 0xC08040 has red 40, green 80 and blue
    // C0.
    EXPECT_EQ(HtmlColor(0x0000FF), QStringLiteral("#FF0000"));
    EXPECT_EQ(HtmlColor(0xC08040), QStringLiteral("#4080C0"));
    EXPECT_EQ(InfoWindowOptions(QStringLiteral("<b>x</b>"), false, true),
              QStringLiteral(",{buttons:{close:{show:8}},maxContent: \"\\u003cb>x\\u003c/b>\","
                             "onCloseFn:function() { external.MapInfoWindowClosed(); },"
                             "onOpenFn:function() { external.MapInfoWindowOpened(); }}"));

    const TPointsBox one = PointsBox({{50.5, 8.25}});
    EXPECT_EQ(one.Centre.Lat, 50.5);
    EXPECT_EQ(one.Centre.Lon, 8.25);
    const TPointsBox box = PointsBox({{50, 8}, {52, 7}, {51, 10}});
    EXPECT_EQ(box.NorthWest.Lat, 52);
    EXPECT_EQ(box.NorthWest.Lon, 7);
    EXPECT_EQ(box.SouthEast.Lat, 50);
    EXPECT_EQ(box.SouthEast.Lon, 10);
    // The centre is the middle of the extremes, not the mean of the points: (7 + 10) / 2 = 8.5.
    EXPECT_EQ(box.Centre.Lat, 51);
    EXPECT_EQ(box.Centre.Lon, 8.5);

    // Axis of 400 pixels, margin 50.
    const struct
    {
        // A point outside the span from 50 to 350 is moved to its nearer edge: 50 - 10 = 40, 350 -
        // 380 = -30. The edges themselves need no move.
        int x, offset;
    } pans[] = {{10, 40}, {50, 0}, {200, 0}, {349, 0}, {350, 0}, {380, -30}, {-20, 70}};
    for (const auto &p : pans) {
        SCOPED_TRACE(p.x);
        EXPECT_EQ(PanOffset(p.x, 400, 50), p.offset);
    }

    EXPECT_EQ(MapTypeOfLetter(QStringLiteral("k")), QStringLiteral("G_SATELLITE_MAP"));
    // An unknown letter falls back to the normal map, while full names are matched with their
    // case.
    EXPECT_EQ(MapTypeOfLetter(QStringLiteral("x")), QStringLiteral("G_NORMAL_MAP"));
    EXPECT_TRUE(IsMapTypeName(QStringLiteral("G_PHYSICAL_MAP")));
    EXPECT_FALSE(IsMapTypeName(QStringLiteral("g_physical_map")));
}

TEST(MapPage, AccuracyLevels)
{
    const struct
    {
        int level;
        int percent;
        // Red is the lowest byte here too, so the levels run from red through yellow at 4 towards
        // green at 9.
        std::uint32_t color;
    } levels[] = {
        {0, 0, 0x0000FF},  {1, 10, 0x0033FF}, {2, 20, 0x0066FF}, {3, 30, 0x009AFF},
        {4, 50, 0x00FFFF}, {5, 60, 0x00FFCD}, {6, 80, 0x00FF66}, {7, 90, 0x00FF33},
        {8, 90, 0x00FF33}, {9, 95, 0x00FF1A},
    };
    for (const auto &l : levels) {
        SCOPED_TRACE(l.level);
        EXPECT_EQ(GetAccuracyPercent(l.level), l.percent);
        EXPECT_EQ(GetAccuracyColor(l.level), l.color);
    }
    EXPECT_EQ(GetAccuracyText(4, true), QStringLiteral("4 - Ortschaft (Stadt, Dorf)"));
    EXPECT_EQ(GetAccuracyText(6, false), QStringLiteral("Straße"));
    EXPECT_EQ(GetAccuracyText(10, false), QString());
}

TEST(MapPage, AppendMissingParts)
{
    const struct
    {
        // Parts are compared without regard to case or surrounding blanks, and only those missing
        // go into the brackets. An empty text still gets the blank before them.
        const char *text, *other, *result;
    } cases[] = {
        {"Frankfurt, Hessen", "hessen, Deutschland", "Frankfurt, Hessen (Deutschland)"},
        {"Frankfurt, Hessen", "hessen,frankfurt", "Frankfurt, Hessen"},
        {"Main Street 1, Springfield", "Springfield, Oregon, USA",
         "Main Street 1, Springfield (Oregon, USA)"},
        {"", "a, b", " (a, b)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AppendMissingParts(QString::fromUtf8(c.text), QString::fromUtf8(c.other)),
                  QString::fromUtf8(c.result));
    }
}
