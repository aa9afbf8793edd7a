#pragma once
// The map page's texts and numbers without a browser: the encoded-polyline format, overlay
// names, script string literals, info-window options, the box of points, panning margins,
// geocoding accuracy levels and the joining of address texts.

#include "upBasisNMEA.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace MapPage {

/** The encoded-polyline text of the points (backslashes doubled) and its levels ("B" each). */
struct TEncodedPolyline
{
    QString Points;
    QString Levels;
};

/**
 * Each point's latitude and longitude difference to the previous one (the first to (0, 0)),
 * times 100000, rounded and doubled, inverted when negative, in 5-bit groups from the lowest.
 */
TEncodedPolyline EncodePolyline(const TGeoPointArray &points);

/** The text as the content of a script string literal: it can never end the literal. */
QString ScriptString(const QString &text);

/** A colour 0x00BBGGRR as "#RRGGBB" with upper-case digits. */
QString HtmlColor(std::uint32_t bgr);

/**
 * A name not yet in the list: the prefix ("UnNamed_" when empty) itself when it does not end
 * in "_" and is free, else the prefix with "_" and 8 upper-case hexadecimal digits of random
 * numbers below 2^31 - 1 until one is free.
 */
QString UniqueOverlayName(const QString &prefix, const std::function<bool(const QString &)> &taken,
                          const std::function<std::uint32_t()> &random = {});

/** The info-window options ",{...}" of the close and maximise switches. */
QString InfoWindowOptions(const QString &html, bool closeButton, bool maximise);

/** The middle and corners of the box of points (north-west and south-east). */
struct TPointsBox
{
    TGeoPoint Centre;
    TGeoPoint NorthWest;
    TGeoPoint SouthEast;
};
TPointsBox PointsBox(const TGeoPointArray &points);

/**
 * How far a position x on an axis of size s lies inside the margin m: m - x before it, 0 inside,
 * s - x - m beyond it. A point whose two results are not both 0 is panned to.
 */
int PanOffset(int x, int s, int m);

/** The accuracy levels of an address: 0 unknown place to 9 premises. */
inline constexpr int MinAccuracy = 0;
inline constexpr int MaxAccuracy = 9;
/** The translated text of a level, with "level - " in front when asked; empty outside 0 to 9. */
QString GetAccuracyText(int level, bool withNumber);
/** The percentage of a level; 0 outside 0 to 9. */
std::uint8_t GetAccuracyPercent(int level);
/** Red to yellow to green by the level's percentage (0x00BBGGRR); 0 outside 0 to 9. */
std::uint32_t GetAccuracyColor(int level);

/**
 * The text with the parts of the other text (split at commas) that it does not hold yet, as
 * parts or as words, appended in brackets: "Frankfurt, Hessen" and "hessen, Deutschland" give
 * "Frankfurt, Hessen (Deutschland)".
 */
QString AppendMissingParts(const QString &text, const QString &other);

/** The map types by name, with the letter the page reports for each. */
struct TMapType
{
    const char *Name;
    char Letter;
};
inline constexpr TMapType MapTypes[4] = {{"G_NORMAL_MAP", 'm'},
                                         {"G_SATELLITE_MAP", 'k'},
                                         {"G_HYBRID_MAP", 'h'},
                                         {"G_PHYSICAL_MAP", 'p'}};
/** The name of a letter; "G_NORMAL_MAP" for unknown letters. */
QString MapTypeOfLetter(const QString &letter);
bool IsMapTypeName(const QString &name);

} // namespace MapPage
