#pragma once
// The page of the web map: the page template around the map library, with a layer that gives
// the library the script interface the program's map commands are written in.

#include <QString>

namespace MapPage {

/**
 * The page with its placeholders <~~Name~~>: LeafletDir, TileUrl, Height, Lat, Lng, Zoom,
 * StyleSheet, MapType.
 */
QString PageTemplate();

} // namespace MapPage
