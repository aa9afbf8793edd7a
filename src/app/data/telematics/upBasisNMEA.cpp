/*
 * Decodes NMEA lines into entries, converts numbers, dates and coordinates between text and
 * values, and calculates distance and bearing. Parse cuts a line into fields with nextField, which
 * shortens a shared view, so the order of the calls is the order of the fields. It does not test
 * the checksum; that is a separate call to NMEAChecksumOK. GeoNoValue marks a number that is
 * missing or unreadable, and HasGeoValue tests for it.
 */
#include "upBasisNMEA.h"

#include <QPoint>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double MsPerDay = 86400000.0;
constexpr double EarthRadiusMetres = 6378.0 * 1000.0;
/** Lines longer than this fail the checksum test (NMEA sentences have at most 82 characters). */
constexpr std::size_t MaxLineLength = 254;

// Removes blanks and tabs only. The result still points into the caller's text.
std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

/** The next field: up to the next ",", else up to the next "*", else the whole rest. */
std::string_view nextField(std::string_view &rest)
{
    // "M*47" yields "M" and leaves "47". Once the rest is used up, further calls return empty
    // fields, so a short line needs no length test in Parse.
    std::size_t end = rest.find(',');
    if (end == std::string_view::npos)
        end = rest.find('*');
    if (end == std::string_view::npos) {
        const std::string_view field = rest;
        rest = {};
        return field;
    }
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return field;
}

// Reads t[at] and t[at + 1] without a length test; the callers check for six characters first.
bool twoDigits(std::string_view t, std::size_t at, int &value)
{
    const char a = t[at], b = t[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return false;
    value = (a - '0') * 10 + (b - '0');
    return true;
}

/** ddmmyy from the first six characters; a two-digit year of 80 or less is 20yy. */
bool readDate(std::string_view t, int &y, int &m, int &d)
{
    // Only digits are tested here. Whether the day and month exist is decided by
    // NmeaComposeDateTime.
    if (t.size() < 6 || !twoDigits(t, 0, d) || !twoDigits(t, 2, m) || !twoDigits(t, 4, y))
        return false;
    y += y <= 80 ? 2000 : 1900;
    return true;
}

/** hhmmss from the first six characters; fractions are ignored. */
bool readTime(std::string_view t, int &h, int &n, int &s)
{
    return t.size() >= 6 && twoDigits(t, 0, h) && twoDigits(t, 2, n) && twoDigits(t, 4, s) &&
           h < 24 && n < 60 && s < 60;
}

// Gives the days since 1 January 1970. Years are counted from March, which puts the leap day last,
// in blocks of 400 years with 146097 days. 1 March 2000 is block 5, day 0: 5 * 146097 - 719468 =
// 11017.
std::int64_t daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

// The month must be 1 to 12, since it indexes the table; NmeaComposeDateTime tests it beforehand.
int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return days[m - 1];
}

/** ddmm.mmmm or dddmm.mmmm with its hemisphere field behind it. */
bool readCoordinate(std::string_view &rest, bool required, double &value)
{
    // Both fields are consumed before anything is judged, so the next call starts at the right
    // field even after a bad number.
    double v = 0;
    const bool numberOk = GeoStrToFloat(nextField(rest), v);
    const std::string_view side = nextField(rest);
    if (!numberOk) {
        value = 0;
        return !required;
    }
    // The last two digits before the point are minutes. 4807.038 becomes 48.07038, split into 48
    // degrees and 7.038 minutes, which gives 48.1173; S or W makes it negative.
    const double x = v / 100.0;
    const double degrees = std::trunc(x);
    value = degrees + (x - degrees) * 100.0 / 60.0;
    const char h = side.empty() ? ' ' : side.front();
    if (h == 'S' || h == 'W')
        value = -value;
    else if (h != 'N' && h != 'E')
        return !required;
    return true;
}

} // namespace

bool NmeaComposeDateTime(int year, int month, int day, int hour, int minute, int second, int msec,
                         TDateTime &value)
{
    // The month is tested before daysInMonth uses it. An impossible date such as 30 February sets
    // the value to 0 and returns false.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999) {
        value = 0;
        return false;
    }
    // Days since 30 December 1899 plus the time of day, as every reader composes it, so that
    // the same text always gives the bit-identical value.
    const double date = double(daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30));
    value = date + (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / MsPerDay;
    return true;
}

QByteArray NmeaFixedText(double value, int decimals, int precision)
{
    // Rounds twice: first to the given number of significant digits, then to the decimals printed.
    // 123.456 with precision 4 and 2 decimals becomes 123.5 and prints as "123.50". A text that
    // does not fit the buffer comes back empty.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    const double rounded = std::strtod(buffer, nullptr);
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    return QByteArray(buffer, n > 0 && n < int(sizeof buffer) ? n : 0);
}

bool NMEAChecksumOK(std::string_view line)
{
    // The checksum is the XOR of the characters between "$" and "*", compared with the two hex
    // digits that follow. "$A*41" passes, because "A" is 0x41. Characters after those digits are
    // ignored.
    if (line.empty() || line.front() != '$' || line.size() > MaxLineLength)
        return false;
    std::uint8_t x = 0;
    std::size_t i = 1;
    for (; i < line.size() && line[i] != '*'; ++i)
        x ^= std::uint8_t(line[i]);
    // At least two characters must follow the "*", or the digits below would be read past the end.
    if (i >= line.size() || line.size() - i - 1 < 2)
        return false;
    const int hi = hexDigit(line[i + 1]), lo = hexDigit(line[i + 2]);
    return hi >= 0 && lo >= 0 && hi * 16 + lo == x;
}

bool NMEAChecksumOK(const QString &line)
{
    // The view points into these bytes, so they need a name that lives until the call has
    // returned.
    const QByteArray bytes = line.toLatin1();
    return NMEAChecksumOK(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QByteArray NMEAChecksumHex(std::string_view body)
{
    // Expects the text without "$" and "*". "AB" gives 0x41 ^ 0x42 = 3, written as "03".
    std::uint8_t x = 0;
    for (const char c : body)
        x ^= std::uint8_t(c);
    static const char digits[] = "0123456789ABCDEF";
    const char hex[2] = {digits[x >> 4], digits[x & 15]};
    return QByteArray(hex, 2);
}

bool TNMEAEntry::Parse(std::string_view line, NmeaTypeSet accepted)
{
    *this = TNMEAEntry();
    // The entry was reset as a whole just before, so nothing from an earlier line survives when it
    // is reused.
    Position = {0, 0};
    std::string_view rest = line;
    const std::string_view address = nextField(rest);
    // The type table is searched from its last entry down, by the address's last three
    // characters: the talker is ignored.
    static constexpr std::string_view types[] = {"HVB", "RMC", "GGA", "GSA", "GSV"};
    if (address.size() >= 3) {
        const std::string_view tail = address.substr(address.size() - 3);
        for (int t = 4; t >= 0; --t)
            if (tail == types[t]) {
                // The table position plus one is the sentence number, so the table order has to
                // agree with the NmeaSentence constants in the switch below.
                SentenceType = std::uint8_t(t + 1);
                break;
            }
    }
    // The bound keeps the shift small. An unknown address keeps the default type, and a type the
    // caller did not ask for ends here with its fields undecoded.
    if (SentenceType > 7 || !(accepted & (1u << SentenceType)))
        return false;
    Altitude = GeoNoValue;
    bool valid = true;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;

    switch (SentenceType) {
    case NmeaSentence::Phvb: {
        // Date and time share one field: "310524143005" is 31 May 2024, 14:30:05.
        const std::string_view stamp = nextField(rest);
        if (stamp.size() < 12 || !readDate(stamp.substr(0, 6), y, mo, d) ||
            !readTime(stamp.substr(6, 6), h, mi, s) ||
            !NmeaComposeDateTime(y, mo, d, h, mi, s, 0, Time))
            valid = false;
        double lat = 0, lon = 0;
        // The conversion stands left of && so that it always runs and consumes its field, even
        // when the line is already invalid. The other sentences follow the same pattern.
        valid = GeoStrToFloat(nextField(rest), lat) && valid;
        valid = GeoStrToFloat(nextField(rest), lon) && valid;
        Position = {lat, lon};
        // The altitude is optional: a missing one leaves GeoNoValue and the line stays valid.
        if (valid && !GeoStrToFloat(nextField(rest), Altitude))
            Altitude = GeoNoValue;
        break;
    }
    case NmeaSentence::Rmc: {
        // The time comes first but the date only after the course, so the result is kept until
        // both can be composed.
        const bool timeOk = readTime(nextField(rest), h, mi, s);
        const std::string_view status = nextField(rest);
        // "V" keeps the line valid but does not set FixStatus; anything other than "A" or "V"
        // makes it invalid.
        if (!status.empty() && status.front() == 'A')
            FixStatus = 1;
        else if (status.empty() || status.front() != 'V')
            valid = false;
        valid = readCoordinate(rest, true, Position.Lat) && valid;
        valid = readCoordinate(rest, true, Position.Lon) && valid;
        valid = GeoStrToFloat(nextField(rest), Speed) && valid;
        valid = GeoStrToFloat(nextField(rest), Course) && valid;
        // A missing speed or course has already made the line invalid. The field still gets 0, so
        // no GeoNoValue is left in it.
        if (!HasGeoValue(Speed))
            Speed = 0;
        if (!HasGeoValue(Course))
            Course = 0;
        if (!readDate(nextField(rest), y, mo, d) || !timeOk ||
            !NmeaComposeDateTime(y, mo, d, h, mi, s, 0, Time))
            valid = false;
        nextField(rest); // magnetic variation
        nextField(rest); // its hemisphere
        const std::string_view mode = nextField(rest);
        static constexpr std::string_view modes[] = {"N", "A", "D", "E", "S"};
        // Stops before index 0, so "N" and unknown letters leave Mode at its default.
        for (int i = 4; i >= 1; --i)
            if (mode == modes[i]) {
                Mode = std::uint8_t(i);
                break;
            }
        break;
    }
    case NmeaSentence::Gga: {
        if (readTime(nextField(rest), h, mi, s))
            Time = (h * 3600000.0 + mi * 60000.0 + s * 1000.0) / MsPerDay;
        else
            valid = false;
        valid = readCoordinate(rest, true, Position.Lat) && valid;
        valid = readCoordinate(rest, true, Position.Lon) && valid;
        const std::string_view quality = nextField(rest);
        const char q = quality.empty() ? ' ' : quality.front();
        // Only the qualities 1, 2 and 6 are kept; any other becomes 0 without making the line
        // invalid.
        FixStatus = q == '1' ? 1 : q == '2' ? 2 : q == '6' ? 6 : 0;
        const std::string_view sats = trimmed(nextField(rest));
        int n = 0;
        // The whole field must be one integer, so "08" is accepted and "8x" is not.
        const auto [ptr, ec] = std::from_chars(sats.data(), sats.data() + sats.size(), n);
        if (sats.empty() || ec != std::errc() || ptr != sats.data() + sats.size())
            valid = false;
        else
            Satellites = std::uint8_t(n);
        valid = GeoStrToFloat(nextField(rest), HDOP) && valid;
        valid = GeoStrToFloat(nextField(rest), Altitude) && valid;
        nextField(rest); // altitude unit
        valid = GeoStrToFloat(nextField(rest), Speed) && valid;
        if (!HasGeoValue(HDOP))
            HDOP = 0;
        if (!HasGeoValue(Speed))
            Speed = 0;
        break;
    }
    // Reached by GSA and GSV, which are recognised by name but have no decoding here.
    default:
        return false;
    }
    return valid;
}

bool TNMEAEntry::Parse(const QString &line, NmeaTypeSet accepted)
{
    const QByteArray bytes = line.toLatin1();
    return Parse(std::string_view(bytes.constData(), std::size_t(bytes.size())), accepted);
}

TGeoPoint GeoPoint(double lat, double lon)
{
    return {lat, lon};
}

TGeoPoint NoGeoPoint()
{
    return {GeoNoValue, GeoNoValue};
}

bool HasGeoValue(double value)
{
    // An exact comparison is enough, because the marker is assigned and not calculated. It would
    // fail if GeoNoValue were NaN, which is unequal to itself.
    return value != GeoNoValue;
}

bool HasGeoValues(double a, double b)
{
    return HasGeoValue(a) && HasGeoValue(b);
}

bool GeoPointValid(const TGeoPoint &p)
{
    return HasGeoValues(p.Lat, p.Lon);
}

TGeoRect GeoRect(double a, double b, double c, double d)
{
    // The second pair of arguments becomes the first corner of the rectangle.
    return {{c, d}, {a, b}};
}

QString GeoFloatToStr(double value)
{
    // With two digits before the point, 15 significant digits just fill 13 decimals: 11.5 gives
    // "11.5000000000000".
    return QString::fromLatin1(NmeaFixedText(value, 13, 15));
}

bool GeoStrToFloat(std::string_view text, double &value)
{
    // Set first, so that every failure leaves the marker behind instead of an old number.
    value = GeoNoValue;
    text = trimmed(text);
    // from_chars does not accept a leading plus sign. It also ignores the locale, so the decimal
    // separator is always a point.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Trailing characters are refused, and so are the words for infinity and NaN that from_chars
    // would accept.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool GeoStrToFloat(const QString &text, double &value)
{
    const QByteArray bytes = text.toLatin1();
    return GeoStrToFloat(std::string_view(bytes.constData(), std::size_t(bytes.size())), value);
}

QString GeoPointToStr(const TGeoPoint &p)
{
    return QLatin1Char('(') + GeoFloatToStr(p.Lat) + QLatin1Char(',') + GeoFloatToStr(p.Lon) +
           QLatin1Char(')');
}

QString StripBrackets(const QString &text)
{
    // A bracket and its partner share the same position in the two strings.
    static const QString opening = QStringLiteral("([{");
    static const QString closing = QStringLiteral(")]}");
    int start = 0;
    while (start < text.size() && !opening.contains(text.at(start)))
        ++start;
    if (start >= text.size())
        return text;
    // Pairs the first opening bracket with the last closing one of its kind, so nested brackets
    // stay inside: "((1,2),(3,4))" gives "(1,2),(3,4)". Without a partner the text comes back
    // unchanged.
    const QChar close = closing.at(opening.indexOf(text.at(start)));
    const int end = text.lastIndexOf(close);
    if (end <= start)
        return text;
    return text.mid(start + 1, end - start - 1).trimmed();
}

bool StrToGeoPoint(const QString &text, TGeoPoint &p)
{
    p = NoGeoPoint();
    const QString inner = StripBrackets(text);
    const int comma = inner.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    // If only the second number is bad, the result is false, but Lat already holds the first one
    // and Lon the marker.
    if (!GeoStrToFloat(inner.left(comma).trimmed(), p.Lat))
        return false;
    return GeoStrToFloat(inner.mid(comma + 1).trimmed(), p.Lon);
}

bool StrToPoint(const QString &text, QPoint &p)
{
    TGeoPoint g;
    const bool ok = StrToGeoPoint(text, g);
    // Out-of-range values give no point rather than an undefined conversion.
    const auto toInt = [](double v) {
        // Halves go to the even neighbour in the default rounding mode, so 2.5 becomes 2. NaN
        // fails the comparison and gives 0.
        const double r = std::nearbyint(v);
        return std::fabs(r) < 2e9 ? int(r) : 0;
    };
    p = QPoint(toInt(g.Lat), toInt(g.Lon));
    return ok;
}

bool StrToGeoRect(const QString &text, TGeoRect &r)
{
    // The outer brackets are required. For "(1,2),(3,4)" this call would strip the wrong pair, and
    // reading the points then fails.
    const QString inner = StripBrackets(text);
    const int close = inner.indexOf(QLatin1Char(')'));
    if (close < 0)
        return false;
    const int comma = inner.indexOf(QLatin1Char(','), close + 1);
    if (comma < 0)
        return false;
    // A missing bracket or comma leaves r untouched, while an unreadable point leaves it all zero.
    r = TGeoRect{{0, 0}, {0, 0}};
    TGeoPoint a, b;
    if (!StrToGeoPoint(inner.left(close + 1), a))
        return false;
    if (!StrToGeoPoint(inner.mid(comma + 1), b))
        return false;
    // The latitudes keep their order and the longitudes change places: "((1,2),(3,4))" gives the
    // corners (1,4) and (3,2).
    r.First = {a.Lat, b.Lon};
    r.Second = {b.Lat, a.Lon};
    return true;
}

double GeoDistance(const TGeoPoint &a, const TGeoPoint &b)
{
    if (a.Lat == b.Lat && a.Lon == b.Lon)
        return 0;
    constexpr double rad = std::numbers::pi / 180.0;
    const double p1 = a.Lat * rad, p2 = b.Lat * rad;
    // Cosine of the angle between the points on a sphere, which acos turns into an arc and the
    // radius into metres. One degree of latitude is about 111,317 m.
    const double c =
        std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos((b.Lon - a.Lon) * rad);
    // Rounding can carry the cosine of nearly identical points slightly above 1.
    if (!(c < 1.0))
        return 0;
    return std::acos(c < -1.0 ? -1.0 : c) * EarthRadiusMetres;
}

double EntryDistance(const TNMEAEntry &a, const TNMEAEntry &b)
{
    return GeoDistance(a.Position, b.Position);
}

double GeoBearing(const TGeoPoint &a, const TGeoPoint &b)
{
    constexpr double rad = std::numbers::pi / 180.0;
    const double p1 = a.Lat * rad, p2 = b.Lat * rad;
    // Treats the area as flat, with the longitude difference shortened by the cosine of the mean
    // latitude. This suits points that lie close together.
    const double x = std::cos((p1 + p2) / 2) * (b.Lon * rad - a.Lon * rad);
    const double y = p2 - p1;
    // Handles points on one meridian: 0 to the north, otherwise 180, which is also the result for
    // identical points.
    if (x == 0)
        return y > 0 ? 0 : 180;
    // The arguments are swapped against the usual order, so the angle runs clockwise from north:
    // 90 is east and -90 is west.
    return std::atan2(x, y) / rad;
}
