/*
 * Reads back the pictures that the icon functions write and probes single pixels, then checks what
 * a map-and-guide map answers while no map is behind it. The icon tests write into temporary
 * directories that are deleted with their objects, so no picture outlives its test. Sizes are
 * asserted before the pixels are probed, since the probed positions only make sense at that size.
 */
#include "upMapIcons.h"
#include "C2001C.h"
#include "upHvbMap.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Fits the arrow colour (0, 0, 255, 191) used below: alpha 191 is above 128, blue 255 above 150
// and red 0 below 100.
bool coloured(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return qAlpha(c) > 128 && qBlue(c) > 150 && qRed(c) < 100;
}

} // namespace

TEST(MapIcons, DirectionArrowsForEveryBearing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(CreateDirectionIcons(folder, QColor(0, 0, 255, 191), 24, false));
    // One file per whole degree, 0 to 359, with the bearing padded to three digits, so 7 becomes
    // 007.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("Direction*.png")}).size(), 360);
    EXPECT_EQ(DirectionIconFile(folder, 7, QStringLiteral(".png")),
              folder + QStringLiteral("Direction007.png"));
    // Twice the icon size; the tip of the arrow lies towards its bearing.
    const QImage north(DirectionIconFile(folder, 0, QStringLiteral(".png")));
    const QImage east(DirectionIconFile(folder, 90, QStringLiteral(".png")));
    const QImage south(DirectionIconFile(folder, 180, QStringLiteral(".png")));
    ASSERT_EQ(north.size(), QSize(48, 48));
    // The centre is (24, 24) and y grows downwards: (24, 21) lies three pixels north of it and is
    // painted, (24, 40) lies 16 south and is not. The south and east probes mirror this.
    EXPECT_TRUE(coloured(north, 24, 21));
    EXPECT_FALSE(coloured(north, 24, 40));
    EXPECT_TRUE(coloured(south, 24, 27));
    EXPECT_FALSE(coloured(south, 24, 8));
    EXPECT_TRUE(coloured(east, 27, 24));
    EXPECT_FALSE(coloured(east, 8, 24));
    EXPECT_EQ(qAlpha(north.pixel(0, 0)), 0) << "transparent around the arrow";
}

TEST(MapIcons, PositionMarkerAndShadow)
{
    QTemporaryDir dir;
    const QString icon = dir.filePath(QStringLiteral("PositionMarker.png"));
    ASSERT_TRUE(CreatePositionMarkerIcon(icon, QColor(255, 0, 0), 64, false));
    const QImage marker(icon);
    ASSERT_EQ(marker.size(), QSize(64, 64));
    EXPECT_GT(qRed(marker.pixel(32, 32)), 200) << "the cross through the centre";
    EXPECT_EQ(qAlpha(marker.pixel(1, 1)), 0);

    TMarkerShadow shadow;
    ASSERT_TRUE(CreateMarkerShadow(icon, shadow));
    EXPECT_EQ(shadow.File, dir.filePath(QStringLiteral("PositionMarker_Shadow.png")));
    EXPECT_EQ(shadow.Width, 64 + 32);
    EXPECT_EQ(shadow.Height, 64);
    const QImage image(shadow.File);
    ASSERT_EQ(image.size(), QSize(96, 64));
    // The greatest alpha must be above 0, or an empty picture would pass, and near half of 255.
    // Red 0 in every pixel shows that the marker's own colour is not carried over.
    int maxAlpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            maxAlpha = std::max(maxAlpha, qAlpha(image.pixel(x, y)));
            EXPECT_EQ(qRed(image.pixel(x, y)), 0);
        }
    EXPECT_GT(maxAlpha, 0);
    EXPECT_LE(maxAlpha, 130) << "half transparent";
    EXPECT_FALSE(CreateMarkerShadow(dir.filePath(QStringLiteral("missing.png")), shadow));
}

TEST(THvbMapMapAndGuide, NoMapGivesTheNeutralValues)
{
    QWidget panel;
    THvbMap_MapAndGuide map(&panel);
    std::vector<MapPage::TAddressLine> lines;
    EXPECT_TRUE(map.FindAddress({50, 8}, lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(map.GetMetersPerPixel(), -1);
    EXPECT_EQ(map.GetCenter().Lat, 0);
    EXPECT_FALSE(GeoPointValid(map.GetBounds().First));
    EXPECT_FALSE(map.OpenInfoWindowAt({50, 8}, QString(), true, false));
    EXPECT_TRUE(map.OpenOverlayInfoWindow(QStringLiteral("x"), QString(), true, false));
    EXPECT_TRUE(map.AddMarker({50, 8}, QString(), 24, QStringLiteral("M"), 1).isEmpty());
    EXPECT_FALSE(map.SetMarkerPosition(NoGeoPoint()));
    EXPECT_TRUE(map.SetMarkerPosition(50, 8));
    EXPECT_FALSE(map.PanIntoView(GeoNoValue, 8));
    EXPECT_EQ(map.GetMaxAccuracy(), 0);
    TTBEvent event;
    // Position1 holds the latitudes of start and end, Position2 the longitudes. The end has 50.2
    // but no longitude, so the event is refused until 8.4 is filled in.
    event.Position1 = {50.0, 50.2};
    event.Position2 = {8.0, GeoNoValue};
    EXPECT_FALSE(map.PanToEvent(&event)) << "end position missing";
    EXPECT_FALSE(map.SetMarkerToEvent(&event));
    event.Position2.End = 8.4;
    EXPECT_TRUE(map.PanToEvent(&event));
    EXPECT_TRUE(map.SetMarkerToEvent(&event));
    EXPECT_FALSE(map.PanToEvent(nullptr));
    map.ShowPositionMarker(true);
    EXPECT_TRUE(map.PositionMarkerShown());
    map.ClearTrack();
    EXPECT_TRUE(map.PositionMarkerShown());
    map.Clear();
    EXPECT_EQ(map.PositionCount(), 0);
}
