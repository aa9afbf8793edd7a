#pragma once
// NMEA 0183 sentences (RMC, GGA and the system's own position sentence PHVB) and the geographic
// routines of every GPS function: points, rectangles, their texts, distance and bearing.
//
// All numbers in NMEA and geo texts use "." as decimal separator and no thousands separators,
// whatever the locale.

#include "tu_hlibTy.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

class QPoint;

/** Marks a missing coordinate or altitude. */
inline constexpr double GeoNoValue = -1e10;

/** A position in degrees (north and east positive). */
struct TGeoPoint
{
    double Lat = GeoNoValue;
    double Lon = GeoNoValue;
};

using TGeoPointArray = std::vector<TGeoPoint>;

/** Two corners of a box, First then Second (see GeoRect). */
struct TGeoRect
{
    TGeoPoint First;
    TGeoPoint Second;
};

/** Sentence type numbers of TNMEAEntry::SentenceType. */
namespace NmeaSentence {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Phvb = 1;
inline constexpr std::uint8_t Rmc = 2;
inline constexpr std::uint8_t Gga = 3;
inline constexpr std::uint8_t Gsa = 4;
inline constexpr std::uint8_t Gsv = 5;
} // namespace NmeaSentence

/** A set of sentence type numbers 0 to 7, one bit each. */
using NmeaTypeSet = std::uint8_t;

constexpr NmeaTypeSet nmeaTypes(std::initializer_list<std::uint8_t> types)
{
    NmeaTypeSet set = 0;
    for (const std::uint8_t t : types)
        if (t < 8)
            set = NmeaTypeSet(set | (1u << t));
    return set;
}

/** One parsed NMEA 0183 sentence. */
class TNMEAEntry
{
public:
    /** 1: takes part in tracks and output; 0: dropped by a filter, awaiting deletion. */
    std::uint8_t Used = 1;
    /** The track the entry belongs to; -1 for none. */
    std::int32_t TrackNr = -1;
    std::uint8_t SentenceType = NmeaSentence::None;
    /** GGA: horizontal dilution of precision. */
    double HDOP = 0;
    /** GGA: satellites in use. */
    std::uint8_t Satellites = 0;
    /** PHVB and RMC: date and time (UTC as sent); GGA: time of day only. */
    TDateTime Time = 0;
    /** RMC: 1 valid, 0 void; GGA: fix quality 1, 2 or 6, else 0. */
    std::uint8_t FixStatus = 0;
    TGeoPoint Position{0, 0};
    /** Metres above mean sea level, or GeoNoValue. */
    double Altitude = GeoNoValue;
    /** RMC: speed over ground in knots; GGA: geoid separation in metres. */
    double Speed = 0;
    /** RMC: course over ground in degrees. */
    double Course = 0;
    /** RMC mode: 0 "N" or unknown, 1 "A", 2 "D", 3 "E", 4 "S". */
    std::uint8_t Mode = 0;

    void Assign(const TNMEAEntry &other) { *this = other; }
    /**
     * Fills the entry from one line when its type is in the accepted set; false when the
     * sentence is not accepted or a required field cannot be read. The checksum is not tested.
     */
    bool Parse(std::string_view line, NmeaTypeSet accepted);
    bool Parse(const QString &line, NmeaTypeSet accepted);
};

/** True when the line starts with "$" and carries the right two-digit checksum after "*". */
bool NMEAChecksumOK(std::string_view line);
bool NMEAChecksumOK(const QString &line);
/** The two upper-case hexadecimal digits of the XOR of the bytes of a sentence body. */
QByteArray NMEAChecksumHex(std::string_view body);

TGeoPoint GeoPoint(double lat, double lon);
TGeoPoint NoGeoPoint();
bool HasGeoValue(double value);
bool HasGeoValues(double a, double b);
bool GeoPointValid(const TGeoPoint &p);
/** First = (c, d), Second = (a, b), each as (latitude, longitude). */
TGeoRect GeoRect(double a, double b, double c, double d);

/** Fixed-point text with 13 decimals (15 significant digits at most), nothing trimmed. */
QString GeoFloatToStr(double value);
/** Sets the value to GeoNoValue, then reads the text; false (value GeoNoValue) when it fails. */
bool GeoStrToFloat(std::string_view text, double &value);
bool GeoStrToFloat(const QString &text, double &value);
/** "(lat,lon)" without blanks. */
QString GeoPointToStr(const TGeoPoint &p);
/** The text inside its outermost pair of brackets, trimmed; unchanged when there is none. */
QString StripBrackets(const QString &text);
bool StrToGeoPoint(const QString &text, TGeoPoint &p);
/** A pixel position "(x,y)" rounded to integers (halves to even). */
bool StrToPoint(const QString &text, QPoint &p);
/** "((lat1,lon1),(lat2,lon2))" as the other diagonal of the same box; false: do not use it. */
bool StrToGeoRect(const QString &text, TGeoRect &r);

/** Great-circle distance in metres on a sphere of 6378 km; 0 for identical points. */
double GeoDistance(const TGeoPoint &a, const TGeoPoint &b);
double EntryDistance(const TNMEAEntry &a, const TNMEAEntry &b);
/** Bearing in degrees from a to b: 0 north, 90 east, -90 west, in (-180, 180]. */
double GeoBearing(const TGeoPoint &a, const TGeoPoint &b);

/** Date and time of a calendar day as a date-time, composed the same way by every reader. */
bool NmeaComposeDateTime(int year, int month, int day, int hour, int minute, int second, int msec,
                         TDateTime &value);
/**
 * The fixed-point text of a value rounded first to precision significant digits, then written
 * with the given decimals ("." as separator).
 */
QByteArray NmeaFixedText(double value, int decimals, int precision);
