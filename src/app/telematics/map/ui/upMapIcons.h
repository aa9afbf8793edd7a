#pragma once
// The icon files of the map: direction arrows for every whole-degree bearing, the position
// marker and the shadow of a marker icon.

#include <QColor>
#include <QString>

/** The arrow file of a bearing in a set: the folder, "Direction", three digits, the extension. */
QString DirectionIconFile(const QString &folder, int bearing, const QString &extension);

/**
 * Draws one arrow in the colour on a square of twice the icon size and stores it rotated to
 * each bearing 0 to 359 as a PNG with transparency (or a bitmap). False when a file fails.
 */
bool CreateDirectionIcons(const QString &folder, const QColor &color, int iconSize, bool bitmap);

/** Two concentric circles and a cross in the colour on a transparent square of the size. */
bool CreatePositionMarkerIcon(const QString &file, const QColor &color, int size, bool bitmap);

/** The shadow of a marker icon: its file (beside the icon, "_Shadow" before the extension). */
struct TMarkerShadow
{
    int Width = 0;
    int Height = 0;
    QString File;
};

/** A sheared, blurred, half-transparent copy of the icon: width + height / 2 wide. */
bool CreateMarkerShadow(const QString &iconFile, TMarkerShadow &shadow);
