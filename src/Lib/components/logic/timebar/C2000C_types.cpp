/*
 * Holds the constant tables behind the area kinds and turns them into default parameters, colours,
 * names and texts. LoadDefaultParameters fills a whole parameter set and calls DefaultAreaProps
 * for each kind, which reads a table row for the first ten kinds, fixed values for the circle, and
 * a colour plus a number for the single-violation kinds. Kind values serve directly as table
 * indices, so the order of the enumeration and of the tables must stay in step. The remaining
 * functions are small lookups and conversions that keep no state of their own; colour helpers
 * build on one another, from percent to alpha to a finished bar colour.
 */
#include "C2000C_types.h"

#include "tu_hcomplib_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Captions stay raw UTF-8 literals here and are translated only when DefaultAreaProps reads the
// row. A null ShortCaption asks for one derived from the caption, which is different from "", an
// explicitly given text.
struct TDefaultRow
{
    QRgb Color;
    int Height;
    int MinHeight;
    QRgb Color1;
    QRgb Color2;
    QRgb Color3;
    const char *Caption;
    const char *ShortCaption;
};

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Silver = BgrColor(0xC0C0C0);

// Kinds 0..9 in kind order; the single-violation kinds and the circle follow separately.
const TDefaultRow DefaultRows[10] = {
    {White, -1, -1, clWindowText, White, White, "", ""},
    {Silver, 10, 3, clWindowText, BgrColor(0x000080), BgrColor(0x00FFFF), "Manuelle Änderungen",
     nullptr},
    {Silver, 10, 3, clWindowText, BgrColor(0x800000), BgrColor(0x0000FF), "Schichten", "Sch"},
    {clBtnFace, 14, 6, clWindowText, BgrColor(0x800080), White, "24 Stunden Zeitraum", "24h"},
    {clBtnFace, 24, 15, BgrColor(0xFF00A0), BgrColor(0xFFFF00), BgrColor(0x008080),
     "Fähre/Zug, Out of Scope, Geschwindigkeitsüberschreitungen", "spezB"},
    {clBtnFace, 22, 22, clWindowText, BgrColor(0x000000), White, "Datum und Uhrzeit", ""},
    {White, 16, 3, clWindowText, BgrColor(0x0000FF), White, "Zusammenfassung der Verstöße", "VS"},
    {clBtnFace, 24, 12, clWindowText, BgrColor(0xFF0000), BgrColor(0x0000FF), "Formverstöße",
     "F-VS"},
    {clBtnFace, 22, 22, clWindowText, White, White, "Einstellung von Zoom und Position der Anzeige",
     ""},
    {clBtnFace, 36, 23, clWindowText, White, White, "Detailinformationen und Legende", ""},
};

// Bar colours of the single-violation kinds, in kind order.
constexpr std::uint32_t ViolationColors[23] = {
    0x0000FF, 0x00FFFF, 0xFFFF00, 0x008000, 0xF0CAA6, 0x000080, 0xC0C0C0, 0x00FF00,
    0x800080, 0xC0DCC0, 0xFF0000, 0xB3DEF5, 0x808000, 0x800000, 0x008080, 0xED9564,
    0x20A5DA, 0x1E69D2, 0xE22B8A, 0x00008B, 0x8FBC8F, 0xE22B8A, 0x008CFF,
};

// The numbers in the names of the single-violation kinds, in kind order.
const std::vector<int> ViolationNumberTable = {1003, 1005, 1006, 1102, 1103, 1106, 1107, 1108,
                                               1111, 1112, 1120, 1200, 1202, 1999, 2102, 2104,
                                               2106, 2107, 2108, 2109, 2110, 2111, 2120};

} // namespace

// The event type is the distinguishing key, not the name: FORMVIOLATION stands in two rows, with
// types 20 and 100. SpecialEventRow returns positions in this table, so reordering rows changes
// its results.
const TSpecialEventRec SpecialEvents[SpecialEventRowCount] = {
    {"OUTSTART", 1}, {"OUTEND", 2},         {"FERRY", 3},           {"", 10},
    {"", 15},        {"FORMVIOLATION", 20}, {"FORMVIOLATION", 100}, {"SPEEDVIOLATION", 1999},
};

// Searches by event type, for example 20 gives row 5 and 100 gives row 6. Types not in the table
// give -1, which callers must check before indexing.
int SpecialEventRow(std::int32_t eventType)
{
    for (int row = 0; row < SpecialEventRowCount; ++row)
        if (SpecialEvents[row].EventType == eventType)
            return row;
    return -1;
}

// Hands out a reference to the static table, so nothing is copied and the order is that of the
// kinds.
const std::vector<int> &ViolationNumbers()
{
    return ViolationNumberTable;
}

// The offset from the first violation kind is the table index: the first kind gives 1003, the
// third 1006. Kinds outside the range give -1 instead of reading past the table.
int ViolationNumberOfKind(int kind)
{
    if (kind < TBFirstViolationKind || kind > TBLastViolationKind)
        return -1;
    return ViolationNumberTable[std::size_t(kind - TBFirstViolationKind)];
}

// Inverse of ViolationNumberOfKind, found by trying each kind. The numbers in the table are
// distinct, so the direction of the search does not affect the result. An unknown number falls
// back to the summary kind ttbViolation, not to an error value.
tTBAreaTyp KindOfViolationNumber(int number)
{
    for (int kind = TBLastViolationKind; kind >= TBFirstViolationKind; --kind)
        if (ViolationNumberOfKind(kind) == number)
            return tTBAreaTyp(kind);
    return ttbViolation;
}

// Expects a valid area kind: whatever is neither in the range ttbGraph to ttbLegend nor the circle
// is taken as a single violation and indexes the colour table without a further check.
TAreaProps DefaultAreaProps(tTBAreaTyp kind)
{
    TAreaProps a;
    if (kind >= ttbGraph && kind <= ttbLegend) {
        const TDefaultRow &row = DefaultRows[kind];
        a = {row.Color, row.Height, row.MinHeight, row.Color1, row.Color2, row.Color3, {}, {}};
        a.Caption = TranslateText(QString::fromUtf8(row.Caption));
        // Without a short caption, the first three letters of the already translated caption are
        // used in lower case; an untranslated "Manuelle Änderungen" gives "man".
        a.ShortCaption = row.ShortCaption ? TranslateText(QString::fromUtf8(row.ShortCaption))
                                          : a.Caption.left(3).toLower();
    } else if (kind == ttbCircleGraph) {
        a = {clBtnFace, -1, -1, clWindowText, White, BgrColor(0x808080), {}, {}};
    } else {
        const int number = ViolationNumberOfKind(kind);
        a = {White, 6,  3, clWindowText, BgrColor(ViolationColors[kind - TBFirstViolationKind]),
             White, {}, {}};
        // Only the wording goes through translation; the number is appended afterwards, so one
        // translation entry serves all these kinds.
        a.Caption = TranslateText(QStringLiteral("Verstoß Nr.")) + QString::number(number);
        a.ShortCaption = QString::number(number);
    }
    return a;
}

// Overwrites the listed fields of an existing parameter set, including the edit state. The circle
// flag changes the legend's orientation and the opacity of the marker lines.
void LoadDefaultParameters(tTBParameter &p, bool circle)
{
    p.LayerPos =
        circle ? std::array<tTBPosition, 4>{50, 1, 2, 3} : std::array<tTBPosition, 4>{50, 1, 2, 3};
    p.DisplayZoom = 1.0;
    p.DisplayPosition = 0.0;
    p.FormatZeit = QStringLiteral("hh:nn:ss");
    p.FormatDatum = QStringLiteral("dd/mm/yyyy");
    p.FormatDauer = QStringLiteral("%.2d:%2.2d:%2.2d");
    p.AALevel = 0;
    p.LegendVisibleInfos = tTBEventInfoSet::All();
    // Must follow the assignment of the full set, which would otherwise bring the driver entry
    // back.
    p.LegendVisibleInfos.Exclude(tbi_Driver);
    p.ShiftAreaMarkedDays = {ttb_Sunday};
    p.LegendVertical = circle;
    static const char *const captions[TBEventInfoCount] = {
        "Datum", "Von", "Bis", "Dauer", "Akt. Zeit", "Team", "Fahrzeug", "Fahrer", "Art"};
    // These captions are stored as written, whereas the area captions set below pass through
    // TranslateText. Their order must match the indices of the event infos.
    for (int i = 0; i < TBEventInfoCount; ++i)
        p.EventInfoCaptions[std::size_t(i)].Caption = QString::fromUtf8(captions[i]);
    for (int kind = 0; kind < TBAreaKindCount; ++kind)
        p.AreaProps[std::size_t(kind)] = DefaultAreaProps(tTBAreaTyp(kind));
    p.GraphSpeedMax = 120.0;
    p.GraphSpeedColor = BgrColor(0x00FFFF);
    p.GraphSpeedColorOpacity = 40;
    p.GraphSpeedLine = 100.0;
    p.GraphSpeedLineColor = BgrColor(0x000000);
    p.GraphSpeedLineColorOpacity = 75;
    p.GraphBarColorRest = BgrColor(0x000000);
    p.GraphBarColorStandby = BgrColor(0xFF0000);
    p.GraphBarColorWork = BgrColor(0xC0C0C0);
    p.GraphBarColorDriving = BgrColor(0x0000FF);
    p.GraphBarColorUnknown = BgrColor(0x00FF00);
    // Opacities are percentages, not alpha values; BarColor turns this 80 into alpha 204.
    p.GraphBarOpacity = 80;
    p.GraphAltitudeMax = 2500.0;
    p.GraphAltitudeColor = BgrColor(0x008000);
    p.GraphAltitudeColorOpacity = 40;
    p.GraphZoomMarkerColor = BgrColor(0x00FFFF);
    p.GraphZoomMarkerColorOpacity = 40;
    p.GraphD8Color = BgrColor(0x000000);
    p.GraphD8ColorOpacity = 40;
    p.MarkerLineColor = BgrColor(0x000000);
    // For the circle 50 * 1.6 gives 80 percent; the cap at 100 matters only if the factors are
    // raised.
    p.MarkerLineColorOpacity = circle ? std::min(100, int(std::lround(50 * 1.6))) : 50;
    p.FerryTrainScopeAreaColorOpacity = 60;
    p.ManualEventOpacity = 60;
    p.FullDayAreaOpacity = 100;
    p.GraphAreaHelpLineOpacity = 50;
    p.ShowCursorWithLine = true;
    p.ShowLegendColors = true;
    p.CursorInArea = false;
    p.TimeLineAreaKind = tlk_ScaleAtTop;
    p.TextLines = 14;
    p.EditMode = 0;
    p.EditEvent = nullptr;
    p.EditEventsAllowed = false;
}

// Integer division rounds down, so 50 percent becomes 127. Values below 0 or above 100 are clamped
// to 0 and 255.
int PercentToAlpha(int percent)
{
    return std::clamp(percent * 255 / 100, 0, 255);
}

// Replaces the alpha the colour already had; the old byte is masked out first, since the new one
// is only OR-ed in.
QRgb ColorWithAlpha(QRgb color, int alpha)
{
    return (color & 0x00FFFFFFu) | (std::uint32_t(std::clamp(alpha, 0, 255)) << 24);
}

QRgb ColorWithOpacity(QRgb color, int percent)
{
    return ColorWithAlpha(color, PercentToAlpha(percent));
}

// Returns the distance from the top edge, so a taller bar has a smaller value. At height 100,
// activity 3 (fraction 0.9) starts at 10 and activity 0 (0.3) at 70. Other codes than 0 to 4 give
// the full height, which leaves a bar of no height.
int BarTop(int height, int activity)
{
    static constexpr double fractions[5] = {0.3, 0.5, 0.7, 0.9, 0.1};
    const double fraction = activity >= 0 && activity <= 4 ? fractions[activity] : 0.0;
    return int(std::lround((1.0 - fraction) * height));
}

// Codes outside 0 to 4 come out black, with the same bar opacity as the others.
QRgb BarColor(const tTBParameter &p, int activity)
{
    QRgb c = 0xFF000000;
    switch (activity) {
    case 0:
        c = p.GraphBarColorRest;
        break;
    case 1:
        c = p.GraphBarColorStandby;
        break;
    case 2:
        c = p.GraphBarColorWork;
        break;
    case 3:
        c = p.GraphBarColorDriving;
        break;
    case 4:
        c = p.GraphBarColorUnknown;
        break;
    default:
        break;
    }
    return ColorWithOpacity(c, p.GraphBarOpacity);
}

// Single violations get their number appended, such as "ttbViolation1003", while the summary kind
// is plain "ttbViolation". Values outside the known kinds give a null string.
QString AreaKindName(tTBAreaTyp kind)
{
    static const char *const names[10] = {
        "ttbGraph",    "ttbManualEvent", "ttbShift",         "ttb24h",        "ttbFerryTrainScope",
        "ttbTimeLine", "ttbViolation",   "ttbFormViolation", "ttbZoomAndPan", "ttbLegend"};
    if (kind >= ttbGraph && kind <= ttbLegend)
        return QString::fromLatin1(names[kind]);
    if (kind == ttbCircleGraph)
        return QStringLiteral("ttbCircleGraph");
    if (kind >= TBFirstViolationKind && kind <= TBLastViolationKind)
        return QStringLiteral("ttbViolation") + QString::number(ViolationNumberOfKind(kind));
    return {};
}

QString ActivitySymbolName(int code)
{
    static const char *const names[10] = {"REST",  "STANDBY",  "WORK",   "DRIVE",    "ASK",
                                          "FERRY", "OUTSTART", "OUTEND", "HANDEDIT", "NODRIVE"};
    if (code < 0 || code > 9)
        return {};
    return QString::fromLatin1(names[code]);
}

// The alternative wording affects only codes 0 and 3. Code 9 yields an empty text, and codes
// without a case, such as 5, keep the previous text, which is then passed through translation as
// well.
QString GetActivityText(int code, bool altWording, const QString &previous)
{
    QString text = previous;
    switch (code) {
    case 0:
        text = altWording ? QStringLiteral("stehen") : QStringLiteral("Pause");
        break;
    case 1:
        text = QStringLiteral("Bereit");
        break;
    case 2:
        text = QStringLiteral("Arbeit");
        break;
    case 3:
        text = altWording ? QStringLiteral("fahren") : QStringLiteral("Fahrt");
        break;
    case 4:
    case 7:
        text = QStringLiteral("Unbekannt");
        break;
    case 9:
        text.clear();
        break;
    default:
        break;
    }
    return TranslateText(text);
}
