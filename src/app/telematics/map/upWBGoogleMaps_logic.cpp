/*
 * Turns points, colours, names and addresses into the texts and numbers the map page works with.
 * The functions keep no state between calls; UniqueOverlayName gets the test for taken names, and
 * if wanted the random source, from its caller. The three accuracy functions read one table behind
 * the same range check, and InfoWindowOptions sends its HTML through ScriptString before it enters
 * a script.
 */
#include "upWBGoogleMaps_logic.h"

#include "tu_hcomplib_text.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace MapPage {

namespace {

// Writes 5 bits per character, lowest first; 0x20 marks that more follow, and adding 63 makes the
// character printable. 100 is 3 * 32 + 4: the first character is (32 + 4) + 63 = 99, "c", the
// second 3 + 63 = 66, "B".
void appendNumber(QString &out, std::uint32_t v)
{
    while (v >= 0x20) {
        out += QChar(char16_t((0x20 | (v & 0x1F)) + 63));
        v >>= 5;
    }
    out += QChar(char16_t(v + 63));
}

std::uint32_t signedValue(double difference)
{
    const auto rounded = std::int64_t(std::llround(difference * 100000.0));
    std::uint32_t v = std::uint32_t(rounded) << 1;
    if (difference < 0)
        v = ~v;
    return v;
}

struct TAccuracy
{
    const char *Text;
    std::uint8_t Percent;
};

// The index is the accuracy level, so the order is fixed and the size must match MaxAccuracy + 1.
// Readers check the level with validLevel first.
constexpr TAccuracy Accuracies[10] = {
    {"Unbekannter Ort", 0},
    {"Land", 10},
    {"Region (Bundesland/Bundesstaat, Provinz, Präfektur ...)", 20},
    {"Kreis (Bezirk, Gemeinde ...)", 30},
    {"Ortschaft (Stadt, Dorf)", 50},
    {"Postleitzahl", 60},
    {"Straße", 80},
    {"Kreuzung", 90},
    {"Adresse", 90},
    {"Grundstück (Name des Gebäude/Grundstücks, Einkaufszentrum ...)", 95},
};

bool validLevel(int level)
{
    return level >= MinAccuracy && level <= MaxAccuracy;
}

} // namespace

TEncodedPolyline EncodePolyline(const TGeoPointArray &points)
{
    TEncodedPolyline result;
    double lat = 0, lon = 0;
    for (const TGeoPoint &p : points) {
        appendNumber(result.Points, signedValue(p.Lat - lat));
        appendNumber(result.Points, signedValue(p.Lon - lon));
        lat = p.Lat;
        lon = p.Lon;
        result.Levels += QLatin1Char('B');
    }
    // A last group of 29 gives 29 + 63 = 92, the backslash itself; inside a script literal it
    // would swallow the character after it.
    result.Points.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return result;
}

QString ScriptString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\'':
            out += QStringLiteral("\\'");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case 0x2028:
        case 0x2029:
        case '<': // "</script>" inside a page's script
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString HtmlColor(std::uint32_t bgr)
{
    // Red is in the lowest byte: 0x00102030 gives "#302010".
    const unsigned r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// A free "Track" is returned as it is; if it is taken, a random 42 gives "Track_0000002A". An
// empty prefix becomes "UnNamed_" and so always gets digits. The loop ends only at a free name, so
// a random source passed in must vary from call to call.
QString UniqueOverlayName(const QString &prefix, const std::function<bool(const QString &)> &taken,
                          const std::function<std::uint32_t()> &random)
{
    QString name = prefix.isEmpty() ? QStringLiteral("UnNamed_") : prefix;
    if (!name.endsWith(QLatin1Char('_')) && !taken(name))
        return name;
    if (!name.endsWith(QLatin1Char('_')))
        name += QLatin1Char('_');
    for (;;) {
        const std::uint32_t r =
            random ? random() : QRandomGenerator::global()->bounded(0x7FFFFFFFu);
        const QString candidate =
            name + QStringLiteral("%1").arg(r % 0x7FFFFFFFu, 8, 16, QLatin1Char('0')).toUpper();
        if (!taken(candidate))
            return candidate;
    }
}

QString InfoWindowOptions(const QString &html, bool closeButton, bool maximise)
{
    QStringList entries;
    if (!closeButton)
        entries << QStringLiteral("buttons:{close:{show:8}}");
    if (maximise)
        entries << QStringLiteral("maxContent: \"") + ScriptString(html) + QLatin1Char('"');
    // Both callbacks are in every result; the HTML is used only with maximise.
    entries << QStringLiteral("onCloseFn:function() { external.MapInfoWindowClosed(); }")
            << QStringLiteral("onOpenFn:function() { external.MapInfoWindowOpened(); }");
    return QStringLiteral(",{") + entries.join(QLatin1Char(',')) + QLatin1Char('}');
}

TPointsBox PointsBox(const TGeoPointArray &points)
{
    // The corners start at the opposite extremes, so the first point replaces all four values.
    // Without points they stay that way and the centre is (0, 0).
    TPointsBox box{{0, 0}, {-90, 180}, {90, -180}};
    for (const TGeoPoint &p : points) {
        box.NorthWest.Lat = std::max(box.NorthWest.Lat, p.Lat);
        box.NorthWest.Lon = std::min(box.NorthWest.Lon, p.Lon);
        box.SouthEast.Lat = std::min(box.SouthEast.Lat, p.Lat);
        box.SouthEast.Lon = std::max(box.SouthEast.Lon, p.Lon);
    }
    box.Centre = {(box.NorthWest.Lat + box.SouthEast.Lat) / 2,
                  (box.NorthWest.Lon + box.SouthEast.Lon) / 2};
    return box;
}

// With size 500 and margin 50, x = 20 gives 30, x = 200 gives 0 and x = 480 gives -30.
int PanOffset(int x, int s, int m)
{
    if (x < m)
        return m - x;
    if (x < s - m)
        return 0;
    return s - x - m;
}

QString GetAccuracyText(int level, bool withNumber)
{
    if (!validLevel(level))
        return QString();
    const QString text = TranslateText(QString::fromUtf8(Accuracies[level].Text));
    return withNumber ? QString::number(level) + QStringLiteral(" - ") + text : text;
}

std::uint8_t GetAccuracyPercent(int level)
{
    return validLevel(level) ? Accuracies[level].Percent : 0;
}

std::uint32_t GetAccuracyColor(int level)
{
    if (!validLevel(level))
        return 0;
    const double p = Accuracies[level].Percent;
    // The factor 512 reaches full strength at half way and the rest is capped: 20 percent gives
    // red 255 and green 102, 50 percent gives 255 for both, which is yellow.
    const auto part = [](double v) { return std::uint32_t(std::min(255.0, std::round(v))); };
    const std::uint32_t red = part((100 - p) * 512 / 100);
    const std::uint32_t green = part(p * 512 / 100);
    return red | (green << 8);
}

QString AppendMissingParts(const QString &text, const QString &other)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // No word holds a blank, so a part of several words can only be found in parts.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("[, ]")));
    const auto known = [&](const QString &part) {
        return parts.contains(part, Qt::CaseInsensitive) ||
               words.contains(part, Qt::CaseInsensitive);
    };
    QString result = text;
    bool appended = false;
    for (const QString &part : other.split(QLatin1Char(','))) {
        if (known(part))
            continue;
        // The first new part opens the bracket, later ones follow a comma; the closing bracket is
        // added only if one was opened.
        result += (appended ? QStringLiteral(", ") : QStringLiteral(" (")) + part.trimmed();
        appended = true;
    }
    if (appended)
        result += QLatin1Char(')');
    return result;
}

QString MapTypeOfLetter(const QString &letter)
{
    // The whole text must equal the letter, so an empty or longer text also ends at the first map
    // type.
    for (const TMapType &t : MapTypes)
        if (letter == QLatin1Char(t.Letter))
            return QString::fromLatin1(t.Name);
    return QString::fromLatin1(MapTypes[0].Name);
}

bool IsMapTypeName(const QString &name)
{
    return std::any_of(std::begin(MapTypes), std::end(MapTypes),
                       [&](const TMapType &t) { return name == QLatin1String(t.Name); });
}

} // namespace MapPage
