#pragma once
// The images of the tracking monitor, painted by the program: the object image list (vehicle,
// driver and driver-group symbols and the moving-status images), the tray icon and the images
// of the tray menu's side bar.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace TrackingSymbols {

/** The groups of the object image list: 0 none, 1 vehicles, 2 drivers, 3 driver groups, 4 states.
 */
inline constexpr int GroupCount = 5;

/** The index of a group's first image in the object image list. */
int GroupBase(int group);
/** How many symbols a group has (the states: their images). */
int SymbolCount(int group);
/** Every image of the object image list. */
int ImageCount();
/** An image of the object image list by its index (an empty icon outside it). */
QIcon Image(int index);

/** Status images relative to the status base. */
inline constexpr int StatusUnknown = 0;
inline constexpr int StatusMoving = 1;
inline constexpr int StatusStanding = 2;
inline constexpr int StatusHeader = 3;
/** The status image of a moving status (1 moving, 0 standing, else unknown). */
QIcon StatusImage(int movingStatus);

/** The program's tray icon. */
QIcon TrayIcon();
/** A side-bar image by its resource name ("POPUPICON", "POPUPICON_COLOR"). */
QPixmap SideBarImage(const QString &resource);

} // namespace TrackingSymbols
