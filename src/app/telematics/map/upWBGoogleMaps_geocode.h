#pragma once
// Reverse geocoding: the addresses of a position, each with its accuracy level, from the
// geocoding service whose host and key are settings of the installation.

#include "upBasisNMEA.h"

#include <QString>
#include <QUrl>

#include <vector>

class THvbConnection;

namespace MapPage {

/** Where the map's tiles and addresses come from (tenant 0 settings). */
struct TMapSettings
{
    /** Scheme and host (and port) of the geocoding service; https unless on this machine. */
    QString GeocodeHost;
    /** The service's key: sent with each request, never written to a trace or an error text. */
    QString GeocodeKey;
    /** Milliseconds an answer may take; a silent service gives "not found" after it. */
    int GeocodeTimeoutMs = 10000;
    /** Tile address of the map, with {z}, {x} and {y} (and {s} for sub-domains). */
    QString TileUrl = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
};

/** Keys of the settings table (tenant 0). */
inline const QString SettingGeocodeHost = QStringLiteral("KARTE.GEOCODE_HOST");
inline const QString SettingGeocodeKey = QStringLiteral("KARTE.GEOCODE_KEY");
inline const QString SettingTileUrl = QStringLiteral("KARTE.TILE_URL");

/** The map settings of the installation; defaults where a key is not set. */
TMapSettings LoadMapSettings(THvbConnection *connection);

/** One address line and its accuracy level (0 to 9). */
struct TAddressLine
{
    QString Text;
    int Accuracy = -1;
};

/**
 * Reads a geocoding answer: kml, Response, and every Placemark with an accuracy of at least 0
 * and an address. False when the text is no such answer or holds no address.
 */
bool ReadGeocodeReply(const QByteArray &reply, std::vector<TAddressLine> &lines);

/** The request address of a position: /maps/geo?q=lat,lon&output=xml&key=...&hl=de. */
QUrl GeocodeRequestUrl(const TMapSettings &settings, const TGeoPoint &point);

/**
 * Fetches and reads the addresses of a position. False with an empty list when the service
 * cannot be reached, refuses its certificate, stays silent beyond the time-out or answers
 * nothing usable; the reason (without the key) goes to error.
 */
bool FindAddress(const TMapSettings &settings, const TGeoPoint &point,
                 std::vector<TAddressLine> &lines, QString *error = nullptr);

} // namespace MapPage
