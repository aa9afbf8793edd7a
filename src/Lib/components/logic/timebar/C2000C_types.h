#pragma once

// The types and the settings record shared by the time bar, the 24-hour circle and their areas:
// area kinds, positions, event infos, per-kind area settings with their defaults, marker shapes,
// cursor information, and the small drawing helpers every view uses.

#include "C2001C.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

/** Kinds of the areas of a time bar or circle. */
enum tTBAreaTyp : int {
    ttbGraph,
    ttbManualEvent,
    ttbShift,
    ttb24h,
    ttbFerryTrainScope,
    ttbTimeLine,
    ttbViolation,
    ttbFormViolation,
    ttbZoomAndPan,
    ttbLegend,
    ttbViolation1003,
    ttbViolation1005,
    ttbViolation1006,
    ttbViolation1102,
    ttbViolation1103,
    ttbViolation1106,
    ttbViolation1107,
    ttbViolation1108,
    ttbViolation1111,
    ttbViolation1112,
    ttbViolation1120,
    ttbViolation1200,
    ttbViolation1202,
    ttbViolation1999,
    ttbViolation2102,
    ttbViolation2104,
    ttbViolation2106,
    ttbViolation2107,
    ttbViolation2108,
    ttbViolation2109,
    ttbViolation2110,
    ttbViolation2111,
    ttbViolation2120,
    ttbCircleGraph,
};
constexpr int TBAreaKindCount = 34;
constexpr int TBFirstViolationKind = ttbViolation1003;
constexpr int TBLastViolationKind = ttbViolation2120;

/** Position of an area or layer: 0 = absent, 1..50. */
using tTBPosition = int;
constexpr tTBPosition tbp_Disabled = 0;
constexpr tTBPosition tbp_Pos49 = 50;

enum tTBTimeLineKind : int { tlk_ScaleAtTop, tlk_ScaleAtBottom, tlk_BothScales };

enum tTB_DaysOfWeek : int {
    ttb_Monday,
    ttb_Tuesday,
    ttb_Wednesday,
    ttb_ThursDay,
    ttb_Friday,
    ttb_Saturday,
    ttb_Sunday,
};

enum tTBEventInfo : int {
    tbi_Date,
    tbi_From,
    tbi_To,
    tbi_Duration,
    tbi_Time,
    tbi_Team,
    tbi_Vehicle,
    tbi_Driver,
    tbi_Kind,
};
constexpr int TBEventInfoCount = 9;

/** A small set of enumeration values (the Pascal-style sets of the settings). */
template <typename E, int N> class TEnumSet
{
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values)
    {
        for (E v : values)
            m_bits.set(std::size_t(v));
    }
    static TEnumSet All()
    {
        TEnumSet s;
        s.m_bits.set();
        return s;
    }
    bool Has(E v) const { return int(v) >= 0 && int(v) < N && m_bits.test(std::size_t(v)); }
    void Include(E v) { m_bits.set(std::size_t(v)); }
    void Exclude(E v) { m_bits.reset(std::size_t(v)); }
    bool Empty() const { return m_bits.none(); }
    bool operator==(const TEnumSet &) const = default;

private:
    std::bitset<N> m_bits;
};
using tTB_DaysOfWeekSet = TEnumSet<tTB_DaysOfWeek, 7>;
using tTBEventInfoSet = TEnumSet<tTBEventInfo, TBEventInfoCount>;
using TAreaKindSet = TEnumSet<tTBAreaTyp, TBAreaKindCount>;

/** The caption of one event info. */
struct tTBEventInfoRec
{
    QString Caption;
};
using tTBEventInfoArray = std::array<tTBEventInfoRec, TBEventInfoCount>;

/** Settings of one area kind. Colours are opaque RGB values. */
struct TAreaProps
{
    QRgb Color = 0xFFFFFFFF;
    int Height = -1;
    int MinHeight = -1;
    QRgb Color1 = 0xFF000000;
    QRgb Color2 = 0xFFFFFFFF;
    QRgb Color3 = 0xFFFFFFFF;
    QString Caption;
    QString ShortCaption;
};
using tTBArrayOfAreaProps = std::array<TAreaProps, TBAreaKindCount>;

/** What lies under the mouse: the time range of its pixel and the events there. */
struct tTBInfoRec
{
    TDateTime CursorTimeFrom = -1;
    TDateTime CursorTimeTo = -1;
    std::vector<TTBEvent *> CursorEvents;
    int CursorEventHigh = -1;
    TTBEvent *CurrentEvent = nullptr;
    int CurrentEventIndex = -1;
    tTBAreaTyp CursorAreaKind = ttbGraph;
};

/** A shape drawn over the time areas: a line or a (filled, hatched, outlined) time range. */
struct TMarkerShape
{
    std::uint8_t Style = 0; // 0 line, 1 filled, 2 rising, 3 falling, 4 cross-hatched, 5 outline
    QRgb Color = 0;         // with alpha
    TDateTime FromTime = 0;
    TDateTime ToTime = 0;
    int LineWidth = 8;
    bool Visible = true;
};
using TMarkerShapes = std::vector<TMarkerShape>;

/** The settings record of one bar or circle, read by all its areas. */
struct tTBParameter
{
    std::shared_ptr<tTBEventList> EventList;
    std::array<tTBPosition, 4> LayerPos{50, 1, 2, 3}; // cursor, bars, speed, altitude
    double DisplayZoom = 1.0;
    double DisplayPosition = 0.0;
    TDateTime DisplayFrom = 0;
    TDateTime DisplayTo = 1;
    TDateTime Span = 1;
    TDateTime ViewFrom = 0;
    TDateTime ViewTo = 1;
    TDateTime ViewSpan = 1;
    QString Caption;
    int MouseDownX = 0;
    int MouseY = 0;
    int MouseX = 0;
    std::uint8_t MouseButtons = 0; // 1 left, 2 right
    TDateTime MouseDownTime = 0;
    int FirstVisible = -1;
    int LastVisible = -1;
    bool VisibleValid = false;
    QString FormatZeit = QStringLiteral("hh:nn:ss");
    QString FormatDatum = QStringLiteral("dd/mm/yyyy");
    QString FormatDauer = QStringLiteral("%.2d:%2.2d:%2.2d");
    int AALevel = 0;
    tTBEventInfoSet LegendVisibleInfos;
    tTB_DaysOfWeekSet ShiftAreaMarkedDays;
    bool LegendVertical = false;
    float CircleCenterX = 0;
    float CircleCenterY = 0;
    float CircleRadius = 0;
    float CircleInnerRadius = 0;
    tTBInfoRec CursorInfo;
    tTBEventInfoArray EventInfoCaptions;
    tTBArrayOfAreaProps AreaProps;
    double GraphSpeedMax = 120.0;
    QRgb GraphSpeedColor = 0;
    int GraphSpeedColorOpacity = 40;
    double GraphSpeedLine = 100.0;
    QRgb GraphSpeedLineColor = 0;
    int GraphSpeedLineColorOpacity = 75;
    QRgb GraphBarColorRest = 0;
    QRgb GraphBarColorStandby = 0;
    QRgb GraphBarColorWork = 0;
    QRgb GraphBarColorDriving = 0;
    QRgb GraphBarColorUnknown = 0;
    int GraphBarOpacity = 80;
    double GraphAltitudeMax = 2500.0;
    QRgb GraphAltitudeColor = 0;
    int GraphAltitudeColorOpacity = 40;
    QRgb GraphZoomMarkerColor = 0;
    int GraphZoomMarkerColorOpacity = 40;
    QRgb GraphD8Color = 0;
    int GraphD8ColorOpacity = 40;
    QRgb MarkerLineColor = 0;
    int MarkerLineColorOpacity = 50;
    int FerryTrainScopeAreaColorOpacity = 60;
    int ManualEventOpacity = 60;
    int FullDayAreaOpacity = 100;
    int GraphAreaHelpLineOpacity = 50;
    bool ZoomEnabled = false;
    bool ShowCursorWithLine = true;
    bool ShowLegendColors = true;
    bool CursorInArea = false;
    tTBTimeLineKind TimeLineAreaKind = tlk_ScaleAtTop;
    int TextLines = 14;
    QStringList TextLeft;
    QStringList TextRight;
    QStringList TextCentered;
    std::uint8_t EditMode = 0; // 0 none, 1 activity, 2 begin, 3 end
    TTBEvent *EditEvent = nullptr;
    bool EditEventsAllowed = false;
    TMarkerShapes MarkerShapes;
};

/** A colour of the stored form $BBGGRR (red in the low byte) as an opaque RGB value. */
constexpr QRgb BgrColor(std::uint32_t bgr)
{
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
/** The system colours of the defaults: button face and window text. */
constexpr QRgb clBtnFace = 0xFFF0F0F0;
constexpr QRgb clWindowText = 0xFF000000;

/** Fills the record with the defaults of a bar (circle false) or a circle; translates captions. */
void LoadDefaultParameters(tTBParameter &p, bool circle);
/** The default settings of one area kind (translated captions). */
TAreaProps DefaultAreaProps(tTBAreaTyp kind);

/** percent·255 div 100, at most 255 (negative as 0). */
int PercentToAlpha(int percent);
/** The colour with the alpha of an opacity in percent. */
QRgb ColorWithOpacity(QRgb color, int percent);
/** The colour with an alpha value 0..255. */
QRgb ColorWithAlpha(QRgb color, int alpha);

/** The top edge of an activity bar in an area of that height: (1 − fraction)·height, rounded. */
int BarTop(int height, int activity);
/** The bar colour of an activity (other codes black) with GraphBarOpacity. */
QRgb BarColor(const tTBParameter &p, int activity);

/** 1003 … 2120 for the single-violation kinds, else -1. */
int ViolationNumberOfKind(int kind);
/** The kind of a violation number; ttbViolation for an unknown one. */
tTBAreaTyp KindOfViolationNumber(int number);
/** The 23 violation numbers of the single-violation kinds, in kind order. */
const std::vector<int> &ViolationNumbers();

/** The special-event table: symbol name and event type per row. */
struct TSpecialEventRec
{
    const char *Symbol;
    std::int32_t EventType;
};
constexpr int SpecialEventRowCount = 8;
extern const TSpecialEventRec SpecialEvents[SpecialEventRowCount];
/** The row of an event type in the special-event table; -1 when it is none. */
int SpecialEventRow(std::int32_t eventType);

/** The enumeration name of an area kind ("ttbGraph", "ttbViolation1003", ...). */
QString AreaKindName(tTBAreaTyp kind);

/** The resource name of an activity symbol code 0..9; empty for other codes. */
QString ActivitySymbolName(int code);

/** The translated activity text; AltWording for GPS data (standing/driving). */
QString GetActivityText(int code, bool altWording, const QString &previous = QString());

/** The rows of the shared colour legend: 0..4 activities, 5 ferry/train, 6 out of scope. */
constexpr int TBLegendEntries = 7;
