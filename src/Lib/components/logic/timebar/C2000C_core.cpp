/*
 * Keeps the state and rules of the time bar and the 24-hour circle, and leaves drawing, cursor
 * shapes and timers to m_host. Events enter through AddEvent into a list that several views can
 * share. Setters store a parameter and mostly call UpdateAreas, which recomputes the visible range
 * through RecalcView before areas are redrawn. Mouse methods fill CursorInfo, from which hints,
 * legend texts and editing take their events. CursorInfo and EditEvent hold plain pointers into
 * the list, so they must be emptied before its events are cleared, joined or exchanged.
 */
#include "C2000C_core.h"

#include "activitycode.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Times are counted in days, so these constants are fractions of a day.
constexpr double OneMs = 1.0 / 86400000.0;
constexpr double OneSecond = 1.0 / 86400.0;
constexpr double OneHour = 1.0 / 24.0;

// Uses floor and not trunc, so the result also lies in 0 to 1 for negative values: -0.25 gives
// 0.75. The circle needs this for angles before its zero point.
double Frac(double v)
{
    return v - std::floor(v);
}

TAreaKindSet AllKinds()
{
    return TAreaKindSet::All();
}

// Stored as UTF-8 and indexed with month - 1; the reader must convert with fromUtf8 because of the
// umlaut in March.
const char *const GermanShortMonths[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                           "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
const char *const GermanLongMonths[12] = {"Januar",    "Februar", "März",     "April",
                                          "Mai",       "Juni",    "Juli",     "August",
                                          "September", "Oktober", "November", "Dezember"};
// Starts with Sunday, to match DayOfWeek(t) - 1.
const char *const GermanShortDays[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
const char *const GermanLongDays[7] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                       "Donnerstag", "Freitag", "Samstag"};

// The order of the rows is fixed: FirstTimeScaleMark and TimeScalePeriod recognise months (6) and
// years (7) by row number, since these have no constant length in days.
const tMarkerDesc MarkerUnits[TimeScaleUnitCount] = {
    {OneSecond, "h:nn:ss", 20.0 / 24.0, 10, 0},
    {60 * OneSecond, "h:nn", 20.0 / 24.0, 12, 0},
    {OneHour, "h", 20.0 / 24.0, 4, 3},
    {1, "d. mmm", 36576, 4, 6},
    {1, "d.m.", 36576, 4, 6},
    {1, "d.", 36576, 4, 6},
    {-30, "mmm yyyy", 36576, -30, 4},
    {-365, "yyyy", 36576, 12, 2},
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Free helpers
// ---------------------------------------------------------------------------------------------

double GpsFixDistance(const TTBGpsFix &a, const TTBGpsFix &b)
{
    // Great-circle distance in metres by the spherical law of cosines, with an earth radius of
    // 6378 km. One degree of latitude gives about 111317 m.
    constexpr double toRad = std::numbers::pi / 180.0;
    const double p1 = a.Latitude * toRad;
    const double p2 = b.Latitude * toRad;
    const double dl = (b.Longitude - a.Longitude) * toRad;
    // Rounding can push the cosine just past 1 for identical positions: held within -1..1.
    const double c = std::clamp(
        std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl), -1.0, 1.0);
    const double d = std::acos(c) * 6378000.0;
    // Coordinates that are not finite numbers end here as distance 0, so they cannot spoil later
    // sums.
    return std::isfinite(d) ? d : 0.0;
}

// Finds the largest level from 1 to 16 whose factor 2^(level - 1) does not exceed the ratio. A
// ratio of 10 gives level 4, factor 8; anything below 2 gives level 1. Rounding down means that a
// marked range still fits into the view after zooming.
int ZoomLevelOfRatio(double ratio)
{
    for (int n = 16; n >= 2; --n)
        if (std::ldexp(1.0, n - 1) <= ratio)
            return n;
    return 1;
}

// A unit outside the table gives the nearest row instead of reading past its end.
const tMarkerDesc &TimeScaleUnit(int unit)
{
    return MarkerUnits[std::clamp(unit, 0, TimeScaleUnitCount - 1)];
}

// The mark at or before the given time. For hours, 45000.60 (14:24) becomes 1080014 whole hours,
// which is 45000.5833 (14:00). Months and years go back to their first day, because a fixed step
// would drift away from the calendar.
TDateTime FirstTimeScaleMark(int unit, TDateTime from)
{
    const tMarkerDesc &d = TimeScaleUnit(unit);
    if (unit == 6)
        return FirstDayOfMonth(from);
    if (unit == 7)
        return EncodeDateTime(YearOfDate(from), 1, 1);
    return std::trunc(from / d.Step) * d.Step;
}

// Length in days of the period that contains t, so a walk over the marks can step correctly
// through months of 28 to 31 days and through leap years.
double TimeScalePeriod(int unit, TDateTime t)
{
    if (unit == 6)
        return DaysOfMonth(MonthOfDate(t), YearOfDate(t), t);
    if (unit == 7)
        return IsLeapYear(YearOfDate(t)) ? 366 : 365;
    return TimeScaleUnit(unit).Step;
}

// Reads the format from left to right and treats a run of the same letter, in either case, as one
// field. Thus dd/mm/yyyy turns 5 March 2024 into 05.03.2024. Minutes are written with n, because m
// always means the month here. A time that is not finite or cannot be decoded gives an empty
// string, which GetDateString relies on.
QString FormatDelphiDateTime(const QString &format, TDateTime t)
{
    int y = 0, mo = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
    if (!std::isfinite(t) || !DecodeDateTime(t, y, mo, d, h, n, s, z))
        return QString();
    QString out;
    const int len = int(format.size());
    const auto count = [&](int i, QChar c) {
        int k = 0;
        while (i + k < len && format[i + k].toLower() == c)
            ++k;
        return k;
    };
    const auto two = [](int v) { return QString::asprintf("%02d", v); };
    for (int i = 0; i < len;) {
        const QChar c = format[i].toLower();
        // Quoted text is copied without its quotes, so letters such as h or d can appear as plain
        // words. A missing closing quote takes the rest of the format as text.
        if (c == u'\'' || c == u'"') {
            const int end = int(format.indexOf(format[i], i + 1));
            const int stop = end < 0 ? len : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        int k = 1;
        switch (c.unicode()) {
        case 'y':
            // The run is not capped as it is for the other letters: one or two letters give two
            // digits, any longer run gives the four-digit year once.
            k = count(i, u'y');
            out += k <= 2 ? two(y % 100) : QString::asprintf("%04d", y);
            break;
        case 'm':
            // A run longer than four is split: five letters give the long month name followed by
            // the month number.
            k = std::min(count(i, u'm'), 4);
            if (k == 1)
                out += QString::number(mo);
            else if (k == 2)
                out += two(mo);
            else
                out += QString::fromUtf8(k == 3 ? GermanShortMonths[mo - 1]
                                                : GermanLongMonths[mo - 1]);
            break;
        case 'd': {
            k = std::min(count(i, u'd'), 4);
            const int weekday = DayOfWeek(t) - 1; // Sunday = 0
            if (k == 1)
                out += QString::number(d);
            else if (k == 2)
                out += two(d);
            else
                out +=
                    QString::fromUtf8(k == 3 ? GermanShortDays[weekday] : GermanLongDays[weekday]);
            break;
        }
        case 'h':
            k = std::min(count(i, u'h'), 2);
            out += k == 1 ? QString::number(h) : two(h);
            break;
        case 'n':
            k = std::min(count(i, u'n'), 2);
            out += k == 1 ? QString::number(n) : two(n);
            break;
        case 's':
            k = std::min(count(i, u's'), 2);
            out += k == 1 ? QString::number(s) : two(s);
            break;
        case 'z':
            k = std::min(count(i, u'z'), 3);
            out += k == 1 ? QString::number(z) : QString::asprintf("%03d", z);
            break;
        // The slash stands for the date separator, which is a dot in German dates.
        case '/':
            out += u'.';
            break;
        default:
            out += format[i];
            break;
        }
        // k is at least 1 here, so the loop moves forward with every field; the quote branch has
        // already advanced i itself.
        i += k;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// TimeViewCore
// ---------------------------------------------------------------------------------------------

TimeViewCore::TimeViewCore(bool circle) : m_circle(circle)
{
    // Loads the defaults for the kind of view first; the constructors of TimeBarCore and
    // TimeCircleCore then overwrite single values.
    LoadDefaultParameters(m_p, circle);
}

// The list may live on in linked views, so this view must sign off before it goes away.
TimeViewCore::~TimeViewCore()
{
    if (m_p.EventList)
        m_p.EventList->RemoveViewer(this);
}

// Creates the list on first use and registers this view with it, so callers always get a valid
// list. The reference should not be kept across LinkEventList, which exchanges the list.
tTBEventList &TimeViewCore::GetEventList()
{
    if (!m_p.EventList) {
        m_p.EventList = std::make_shared<tTBEventList>();
        m_p.EventList->AddViewer(this);
    }
    return *m_p.EventList;
}

// Afterwards both views work on the same list, and a change made through one is a change for the
// other. The list this view used before is given up.
void TimeViewCore::LinkEventList(TimeViewCore &other)
{
    if (&other == this)
        return;
    // Makes sure that the other view has a list at all, so the pointer taken over below is not
    // null.
    other.GetEventList();
    if (m_p.EventList == other.m_p.EventList)
        return;
    // These pointers lead into the old list, which may be destroyed as soon as this view lets go
    // of it.
    m_p.CursorInfo = {};
    m_p.EditEvent = nullptr;
    if (m_p.EventList)
        m_p.EventList->RemoveViewer(this);
    m_p.EventList = other.m_p.EventList;
    m_p.EventList->AddViewer(this);
    RecalcView();
}

// Negative sizes count as 0, and an unchanged size costs nothing. The new size is stored before
// CreateDemoData, because the bar derives the number of demo events from its width.
void TimeViewCore::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    CreateDemoData(true);
    ArrangeAreas();
}

// Without zoom the view equals the display range. TimeBarCore has its own version that cuts out
// the zoomed part.
void TimeViewCore::RecalcView()
{
    m_p.Span = m_p.DisplayTo - m_p.DisplayFrom;
    m_p.ViewFrom = m_p.DisplayFrom;
    m_p.ViewTo = m_p.DisplayTo;
    m_p.ViewSpan = m_p.Span;
    FindVisibleEvents();
}

// Keeps DisplayFrom below DisplayTo: a start at or after the end pushes the end to one millisecond
// behind the new start. A span of zero would otherwise stop the conversion between time and
// position.
void TimeViewCore::SetDisplayFrom(TDateTime t)
{
    if (!std::isfinite(t) || t == m_p.DisplayFrom)
        return;
    m_p.DisplayFrom = t;
    if (t >= m_p.DisplayTo)
        m_p.DisplayTo = t + OneMs;
    RefreshAll();
}

// Mirror of SetDisplayFrom: an end at or before the start pulls the start to one millisecond
// before it.
void TimeViewCore::SetDisplayTo(TDateTime t)
{
    if (!std::isfinite(t) || t == m_p.DisplayTo)
        return;
    m_p.DisplayTo = t;
    if (t <= m_p.DisplayFrom)
        m_p.DisplayFrom = t - OneMs;
    RefreshAll();
}

// Sets both ends before a single refresh, so no half-changed range is drawn and neither end pushes
// the other. An empty or reversed range becomes one millisecond from its start.
void TimeViewCore::SetDisplayRange(TDateTime from, TDateTime to)
{
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    if (!(to > from))
        to = from + OneMs;
    m_p.DisplayFrom = from;
    m_p.DisplayTo = to;
    RefreshAll();
}

// The common part of the layout; the bar and the circle call it first and then place their own
// areas.
void TimeViewCore::ArrangeAreas()
{
    m_host->ExternalLegend();
}

void TimeViewCore::RedrawAreaAt(int index)
{
    if (index < 0 || index >= AreaCount())
        return;
    // The count lets AddArea see whether the layout has already drawn a new area.
    ++m_areas[std::size_t(index)].RedrawCount;
    m_host->RedrawArea(index);
}

// Central path for nearly all changes. While an update or loading is running nothing happens; that
// loses nothing during an update, because EndUpdate redraws all kinds.
void TimeViewCore::UpdateAreas(const TAreaKindSet &kinds)
{
    if (m_updating || m_loading || kinds.Empty())
        return;
    // Must precede the drawing, so that the areas see the current view range and event indexes.
    RecalcView();
    m_host->BeginRedraw();
    for (int i = 0; i < AreaCount(); ++i)
        if (kinds.Has(m_areas[std::size_t(i)].Kind))
            RedrawAreaAt(i);
    m_host->EndRedraw();
    if (IndexOfArea(ttbLegend) < 0)
        m_host->LabelsChanged();
    // Comes last and applies changed heights; the bar and the circle then redraw just the areas
    // whose size has changed.
    ArrangeAreas();
}

// A flag and not a counter: the first EndUpdate ends all nested updates. Code that may run inside
// another update must therefore remember the earlier state, as ClearEvents does.
void TimeViewCore::BeginUpdate()
{
    m_updating = true;
}

void TimeViewCore::EndUpdate()
{
    if (!m_updating)
        return;
    // Has to be reset before the call, since UpdateAreas returns at once while it is set.
    m_updating = false;
    UpdateAreas(AllKinds());
}

void TimeViewCore::Repaint()
{
    UpdateAreas(AllKinds());
}

// For changes of the display range. In design mode the demo events are generated again for the new
// range; otherwise CreateDemoData merely recomputes the view.
void TimeViewCore::RefreshAll()
{
    RecalcView();
    CreateDemoData(true);
    UpdateAreas(AllKinds());
}

// Stores the record without layout or drawing, which remain with the caller. An index outside 0 to
// the count, such as -1, appends; the returned index is the one really used. Ids are counted
// upwards and, unlike indexes, do not shift when areas move.
int TimeViewCore::AddAreaRecord(tTBAreaTyp kind, int index)
{
    TTimeArea area;
    area.Kind = kind;
    area.Id = m_nextAreaId++;
    if (index < 0 || index > AreaCount())
        index = AreaCount();
    m_areas.insert(m_areas.begin() + index, area);
    return index;
}

bool TimeViewCore::RemoveArea(int index, bool rearrange)
{
    if (index < 0 || index >= AreaCount())
        return false;
    // Read before the erase, which invalidates the record.
    const tTBAreaTyp kind = m_areas[std::size_t(index)].Kind;
    m_areas.erase(m_areas.begin() + index);
    if (kind == ttbLegend)
        m_stripLegend = {};
    // Zooming can depend on the presence of this area, so it is decided anew once the area is
    // gone.
    if (kind == ttbZoomAndPan)
        RecomputeZoomEnabled();
    m_host->AreasChanged();
    // Callers that remove several areas pass false and lay out once at the end.
    if (rearrange)
        ArrangeAreas();
    return true;
}

int TimeViewCore::IndexOfArea(tTBAreaTyp kind) const
{
    for (int i = 0; i < AreaCount(); ++i)
        if (m_areas[std::size_t(i)].Kind == kind)
            return i;
    return -1;
}

// Positions count from 1, so the area at index 2 has position 3; a kind without an area gives
// tbp_Disabled. Of several areas of one kind the first counts.
tTBPosition TimeViewCore::GetAreaPos(tTBAreaTyp kind) const
{
    const int index = IndexOfArea(kind);
    return index < 0 ? tbp_Disabled : std::min(index + 1, 50);
}

void TimeViewCore::SetAreaColor(QRgb value, tTBAreaTyp kind)
{
    m_p.AreaProps[kind].Color = value;
    UpdateAreas({kind});
}

void TimeViewCore::SetAreaHeight(int value, tTBAreaTyp kind)
{
    // A height below the kind's minimum is raised to it. The new height takes effect in the layout
    // at the end of UpdateAreas.
    m_p.AreaProps[kind].Height = std::max(value, m_p.AreaProps[kind].MinHeight);
    UpdateAreas({kind});
}

void TimeViewCore::SetAreaColor1(QRgb value, tTBAreaTyp kind)
{
    m_p.AreaProps[kind].Color1 = value;
    UpdateAreas({kind});
}

void TimeViewCore::SetAreaColor2(QRgb value, tTBAreaTyp kind)
{
    m_p.AreaProps[kind].Color2 = value;
    UpdateAreas({kind});
}

void TimeViewCore::SetAreaColor3(QRgb value, tTBAreaTyp kind)
{
    m_p.AreaProps[kind].Color3 = value;
    UpdateAreas({kind});
}

QString TimeViewCore::GetAreaCaption(tTBAreaTyp kind) const
{
    return m_p.AreaProps[kind].Caption;
}

// KindOfViolationNumber answers ttbViolation for a number that has no kind of its own; such a
// number gets an empty caption.
QString TimeViewCore::GetViolationCaption(int number) const
{
    const tTBAreaTyp kind = KindOfViolationNumber(number);
    return kind == ttbViolation ? QString() : m_p.AreaProps[kind].Caption;
}

void TimeViewCore::SetZoomEnabledWithoutControl(bool on)
{
    m_zoomWithoutControl = on;
    RecomputeZoomEnabled();
}

// Zooming is allowed for either of two reasons: the host asked for it, or a zoom area exists. It
// must be called again whenever one of them changes.
void TimeViewCore::RecomputeZoomEnabled()
{
    m_p.ZoomEnabled = m_zoomWithoutControl || IndexOfArea(ttbZoomAndPan) >= 0;
}

void TimeViewCore::SetAALevel(int level)
{
    m_p.AALevel = std::clamp(level, 0, 4);
    UpdateAreas({ttbTimeLine, ttbLegend});
}

void TimeViewCore::SetCaption(const QString &caption)
{
    m_p.Caption = caption;
    UpdateAreas({ttbGraph, ttbCircleGraph});
}

void TimeViewCore::SetFormatDatum(const QString &format)
{
    m_p.FormatDatum = format;
    UpdateAreas({ttbLegend});
}

void TimeViewCore::SetFormatZeit(const QString &format)
{
    m_p.FormatZeit = format;
    UpdateAreas({ttbLegend});
}

void TimeViewCore::SetFormatDauer(const QString &format)
{
    m_p.FormatDauer = format;
    UpdateAreas({ttbLegend});
}

void TimeViewCore::SetLegendVisibleInfos(const tTBEventInfoSet &infos)
{
    m_p.LegendVisibleInfos = infos;
    UpdateAreas({ttbLegend});
}

void TimeViewCore::SetShowLegendColors(bool on)
{
    m_p.ShowLegendColors = on;
    UpdateAreas({ttbLegend});
}

// The order of the targets is the activity code from 0 to 4: rest, standby, work, driving,
// unknown. Other codes change nothing.
void TimeViewCore::SetGraphBarColor(int activity, QRgb color)
{
    QRgb *target[5] = {&m_p.GraphBarColorRest, &m_p.GraphBarColorStandby, &m_p.GraphBarColorWork,
                       &m_p.GraphBarColorDriving, &m_p.GraphBarColorUnknown};
    if (activity < 0 || activity > 4)
        return;
    *target[activity] = color;
    // The legend contains these colours, so its cached state is dropped before the redraw.
    ClearLegendCache();
    UpdateAreas({ttbGraph, ttbLegend});
}

void TimeViewCore::SetGraphBarOpacity(int percent)
{
    m_p.GraphBarOpacity = std::min(percent, 100);
    UpdateAreas({ttbGraph, ttbLegend, ttbCircleGraph});
}

void TimeViewCore::SetGraphD8Color(QRgb color)
{
    m_p.GraphD8Color = color;
    UpdateAreas({ttbGraph, ttbCircleGraph});
}

void TimeViewCore::SetGraphD8ColorOpacity(int percent)
{
    m_p.GraphD8ColorOpacity = std::min(percent, 100);
    UpdateAreas({ttbGraph, ttbCircleGraph});
}

void TimeViewCore::SetFerryTrainScopeAreaColorOpacity(int percent)
{
    m_p.FerryTrainScopeAreaColorOpacity = std::min(percent, 100);
    UpdateAreas({ttbGraph, ttbFerryTrainScope, ttbLegend, ttbCircleGraph});
}

void TimeViewCore::SetManualEventOpacity(int percent)
{
    m_p.ManualEventOpacity = std::min(percent, 100);
    UpdateAreas({ttbManualEvent, ttbLegend, ttbCircleGraph});
}

// Color2 of this area kind is used for added events and Color3 for changed ones; the legend and
// the circle show both as well and are redrawn too.
void TimeViewCore::SetManualEventColors(QRgb added, QRgb changed)
{
    m_p.AreaProps[ttbManualEvent].Color2 = added;
    m_p.AreaProps[ttbManualEvent].Color3 = changed;
    UpdateAreas({ttbManualEvent});
    UpdateAreas({ttbLegend, ttbCircleGraph});
}

// Color2 of the shared area kind belongs to ferry and train, Color3 to out of scope
// (SetScopeColor). The legend is redrawn in a second step, after its cache has been emptied.
void TimeViewCore::SetFerryColor(QRgb color)
{
    m_p.AreaProps[ttbFerryTrainScope].Color2 = color;
    UpdateAreas({ttbFerryTrainScope});
    ClearLegendCache();
    UpdateAreas({ttbLegend});
}

void TimeViewCore::SetScopeColor(QRgb color)
{
    m_p.AreaProps[ttbFerryTrainScope].Color3 = color;
    UpdateAreas({ttbFerryTrainScope});
    ClearLegendCache();
    UpdateAreas({ttbLegend});
}

void TimeViewCore::SetMarkerLineColor(QRgb color)
{
    m_p.MarkerLineColor = color;
    UpdateAreas(AllKinds());
}

void TimeViewCore::SetMarkerLineColorOpacity(int percent)
{
    m_p.MarkerLineColorOpacity = std::min(percent, 100);
    UpdateAreas(AllKinds());
}

void TimeViewCore::SetShowCursorWithLine(bool on)
{
    m_p.ShowCursorWithLine = on;
    UpdateAreas(AllKinds());
}

// Covers the legend inside the view and the external one; RemoveArea drops only the first.
void TimeViewCore::ClearLegendCache()
{
    m_stripLegend = {};
    m_externalLegend = {};
}

QString TimeViewCore::GetDateString(TDateTime t) const
{
    QString text = FormatDelphiDateTime(m_p.FormatDatum, t);
    // A format that yields no text falls back to the usual German date. A time that cannot be
    // decoded stays empty even then.
    if (text.isEmpty())
        text = FormatDelphiDateTime(QStringLiteral("dd/mm/yyyy"), t);
    return text;
}

QString TimeViewCore::GetTimeString(TDateTime t) const
{
    const QString format = m_p.FormatZeit.isEmpty() ? QStringLiteral("hh:nn:ss") : m_p.FormatZeit;
    return FormatDelphiDateTime(format, t);
}

QString TimeViewCore::TimeRangeText(const TTBEvent &e) const
{
    return DatumZeitToStr(e.StartTime) + QStringLiteral(" - ") + DatumZeitToStr(e.EndTime);
}

// ----- events ---------------------------------------------------------------------------------

std::uint64_t TimeViewCore::AddEvent(int eventType, int activity, TDateTime startTime,
                                     TDateTime endTime, double kilometers,
                                     const TTBValuePair *position1, const TTBValuePair *position2,
                                     const TTBValuePair *position3, bool team, const QString &info,
                                     int infoCode, const QString &vehicle, TDateTime infoTime,
                                     int counter, std::uint8_t flags, const QString &driver)
{
    // Builds the event completely before handing it over. Position pointers may be null, in which
    // case the event keeps its initial positions; otherwise the values are copied, so the caller's
    // pairs need not live on.
    auto e = std::make_unique<TTBEvent>(true);
    e->EventType = eventType;
    e->Activity = activity;
    e->StartTime = startTime;
    e->EndTime = endTime;
    e->Kilometers = kilometers;
    if (position1)
        e->Position1 = *position1;
    if (position2)
        e->Position2 = *position2;
    if (position3)
        e->Position3 = *position3;
    e->Team = team;
    e->Info = info;
    e->InfoCode = infoCode;
    e->Vehicle = vehicle;
    e->InfoTime = infoTime;
    e->Counter = counter;
    e->Flags = flags;
    e->Driver = driver;
    // Read before the move, after which e is null. The caller gets 0 if the list refuses the
    // event.
    const std::uint64_t id = e->Id;
    return GetEventList().Add(std::move(e)) ? id : 0;
}

// A marker is an event whose start and end are the same time. A type without a row in the
// special-event table is refused with 0.
std::uint64_t TimeViewCore::AddMarker(int eventType, TDateTime time)
{
    if (SpecialEventRow(eventType) < 0)
        return 0;
    return AddEvent(eventType, 0, time, time);
}

// Turns two GPS fixes into an activity period: driving (3) above the speed limit, otherwise rest
// (0). The period keeps the distance in kilometres and the latitude, longitude and altitude of
// both fixes as its three value pairs.
std::uint64_t TimeViewCore::CalcSpeedSegment(const TTBGpsFix &fix1, const TTBGpsFix &fix2,
                                             double speedLimit)
{
    const double distance = GpsFixDistance(fix1, fix2) / 1000.0;
    const double duration = std::abs(fix1.Time - fix2.Time);
    // Kilometres per day divided by 24 give km/h: 1 km in 60 s is 1440 km per day, so 60 km/h.
    // Less than a millisecond between the fixes counts as standstill, which avoids a division by
    // zero; the negated comparison also catches a duration that is not a number.
    const double speed = !(duration >= OneMs) ? 0.0 : distance / duration / 24.0;
    const TTBValuePair p1{fix1.Latitude, fix2.Latitude};
    const TTBValuePair p2{fix1.Longitude, fix2.Longitude};
    const TTBValuePair p3{fix1.Altitude, fix2.Altitude};
    return AddEvent(0, speed > speedLimit ? 3 : 0, fix1.Time, fix2.Time, distance, &p1, &p2, &p3);
}

void TimeViewCore::ClearEvents()
{
    // If an outer update is already open it stays open, and its own EndUpdate does the drawing.
    const bool wasUpdating = m_updating;
    BeginUpdate();
    // Must come before Clear, because both refer to events that the list owns.
    m_p.CursorInfo = {};
    m_p.EditEvent = nullptr;
    GetEventList().Clear();
    if (!wasUpdating)
        EndUpdate();
    Repaint();
}

int TimeViewCore::EventCount()
{
    return GetEventList().Count();
}

TTBEvent *TimeViewCore::GetEvent(int index)
{
    return GetEventList().GetItem(index);
}

// Forward searches start at the first event for the time, backward searches at the last one. The
// list reports a miss with a negative index.
bool TimeViewCore::FindEventIndexShared(TDateTime time, bool firstMode, int &index)
{
    index = firstMode ? GetEventList().FindFirstAt(time) : GetEventList().FindLastAt(time);
    return index >= 0;
}

// Looks for an event of the wanted type that covers the time; a negative type accepts the event
// found first. The index is meaningful only when the result is true, because the walk can leave it
// at -1 or at the count.
bool TimeViewCore::FindEventIndexOfKind(TDateTime time, bool forward, int eventType, int &index)
{
    if (!FindEventIndexShared(time, forward, index))
        return false;
    tTBEventList &list = GetEventList();
    const int n = list.Count();
    if (eventType >= 0 && time >= list.GetItem(0)->StartTime &&
        time <= list.GetItem(n - 1)->EndTime) {
        // Steps forward over other types, and stops at the first event that begins after the time.
        if (forward) {
            while (index < n && list.GetItem(index)->EventType != eventType &&
                   !(time < list.GetItem(index)->StartTime))
                ++index;
        } else {
            // Steps backward in the same way until an event ends before the time.
            while (index >= 0 && list.GetItem(index)->EventType != eventType &&
                   time <= list.GetItem(index)->EndTime)
                --index;
        }
    }
    if (index < 0 || index >= n)
        return false;
    const TTBEvent *e = list.GetItem(index);
    // Both ends count as inside. A walk that was stopped by the time and not by the type fails
    // here, so an event of the wrong type is not returned by it.
    return e->StartTime <= time && time <= e->EndTime;
}

int TimeViewCore::FindEventById(std::uint64_t id)
{
    return GetEventList().FindById(id);
}

int TimeViewCore::FindBlockById(std::uint64_t id)
{
    return GetEventList().FindBlockById(id);
}

// Returns a copy, which stays valid when the blocks are rebuilt. An index out of range gives an
// empty block.
TTBBlock TimeViewCore::GetBlock(int index)
{
    const auto &blocks = GetEventList().Blocks();
    if (index < 0 || index >= int(blocks.size()))
        return {};
    return blocks[std::size_t(index)];
}

void TimeViewCore::JoinEvents(bool sumValues, bool teamRule, double maxGap)
{
    // Joining can remove events to which these pointers lead.
    m_p.CursorInfo = {};
    m_p.EditEvent = nullptr;
    GetEventList().JoinEvents(sumValues, teamRule, maxGap);
    // Joining changes the number of events, so the indexes of the visible ones are determined
    // again.
    FindVisibleEvents();
}

void TimeViewCore::RecalcBlocks()
{
    m_p.CursorInfo = {};
    m_p.EditEvent = nullptr;
    GetEventList().PairOutOfScope();
    FindVisibleEvents();
}

// Fills the result with sums: the number of periods in StartTime, their total length in days in
// EndTime, plus kilometres and counter. Activity -1 adds up all activities; special events do not
// count.
void TimeViewCore::SumActivity(int activity, bool wholeRest, bool trimRest, TTBEvent &result)
{
    result.Kilometers = 0;
    result.Counter = 0;
    result.StartTime = 0;
    result.EndTime = 0;
    tTBEventList &list = GetEventList();
    double l1 = 0;
    double l2 = 0;
    // l1 becomes the end of the first activity period if that is a rest, otherwise 0; l2 becomes
    // the end of the last activity period. They mark the rests at the edges of the list.
    if (trimRest) {
        for (int i = 0; i < list.Count(); ++i) {
            const TTBEvent *e = list.GetItem(i);
            if (e->EventType == 0) {
                l1 = e->Activity == ActivityCode::Rest ? e->EndTime : 0;
                break;
            }
        }
        for (int i = list.Count() - 1; i >= 0; --i) {
            const TTBEvent *e = list.GetItem(i);
            if (e->EventType == 0) {
                l2 = e->EndTime;
                break;
            }
        }
    }
    for (int i = 0; i < list.Count(); ++i) {
        const TTBEvent *e = list.GetItem(i);
        if (e->EventType != 0 || (activity != -1 && e->Activity != activity))
            continue;
        if (e->EndTime < e->StartTime)
            continue; // a period that ends before it begins lasts nothing
        // Leaves out the opening and the closing rest. With rests ending at 06:00, 10:45 and
        // 24:00, the last one closing the list, l1 is 06:00 and l2 is 24:00, so only the one
        // ending at 10:45 counts. Nothing is left out if wholeRest is set, or if the first
        // activity is not a rest, since l1 is then 0.
        if (activity == ActivityCode::Rest && !wholeRest && l1 > 0 && l2 > 0 &&
            !(l1 < e->EndTime && e->EndTime < l2))
            continue;
        result.StartTime += 1;
        result.EndTime += e->EndTime - e->StartTime;
        result.Kilometers += e->Kilometers;
        result.Counter += e->Counter;
    }
}

// The bits of what select the parts: 1 the events, 2 the settings, 4 the areas. Settings can pass
// between bar and circle; areas pass only between views of the same kind.
void TimeViewCore::AssignSettings(const TimeViewCore &source, int what)
{
    if (&source == this)
        return;
    const bool sameFamily = source.IsCircle() == IsCircle();
    const tTBParameter &q = source.m_p;
    if (what & 2) {
        for (int kind = 0; kind < TBAreaKindCount; ++kind) {
            TAreaProps &to = m_p.AreaProps[std::size_t(kind)];
            const TAreaProps &from = q.AreaProps[std::size_t(kind)];
            to.Color = from.Color;
            to.MinHeight = from.MinHeight;
            to.Color1 = from.Color1;
            to.Color2 = from.Color2;
            to.Color3 = from.Color3;
            to.Caption = from.Caption;
            // Heights depend on the layout of the view and are therefore not carried over between
            // bar and circle.
            if (sameFamily)
                to.Height = from.Height;
        }
        m_p.DisplayZoom = q.DisplayZoom;
        m_p.DisplayPosition = q.DisplayPosition;
        m_p.DisplayFrom = q.DisplayFrom;
        m_p.DisplayTo = q.DisplayTo;
        m_p.Caption = q.Caption;
        m_p.FormatZeit = q.FormatZeit;
        m_p.FormatDatum = q.FormatDatum;
        m_p.FormatDauer = q.FormatDauer;
        m_p.LegendVisibleInfos = q.LegendVisibleInfos;
        m_p.ShiftAreaMarkedDays = q.ShiftAreaMarkedDays;
        m_p.AALevel = q.AALevel;
        m_p.GraphSpeedMax = q.GraphSpeedMax;
        m_p.GraphSpeedColor = q.GraphSpeedColor;
        m_p.GraphSpeedColorOpacity = q.GraphSpeedColorOpacity;
        m_p.GraphSpeedLine = q.GraphSpeedLine;
        m_p.GraphSpeedLineColor = q.GraphSpeedLineColor;
        m_p.GraphSpeedLineColorOpacity = q.GraphSpeedLineColorOpacity;
        m_p.GraphBarColorRest = q.GraphBarColorRest;
        m_p.GraphBarColorStandby = q.GraphBarColorStandby;
        m_p.GraphBarColorWork = q.GraphBarColorWork;
        m_p.GraphBarColorDriving = q.GraphBarColorDriving;
        m_p.GraphBarColorUnknown = q.GraphBarColorUnknown;
        m_p.GraphBarOpacity = q.GraphBarOpacity;
        m_p.GraphAltitudeMax = q.GraphAltitudeMax;
        m_p.GraphAltitudeColor = q.GraphAltitudeColor;
        m_p.GraphAltitudeColorOpacity = q.GraphAltitudeColorOpacity;
        m_p.GraphZoomMarkerColor = q.GraphZoomMarkerColor;
        m_p.GraphZoomMarkerColorOpacity = q.GraphZoomMarkerColorOpacity;
        m_p.GraphD8Color = q.GraphD8Color;
        m_p.GraphD8ColorOpacity = q.GraphD8ColorOpacity;
        m_p.MarkerLineColor = q.MarkerLineColor;
        m_p.FerryTrainScopeAreaColorOpacity = q.FerryTrainScopeAreaColorOpacity;
        m_p.ManualEventOpacity = q.ManualEventOpacity;
        m_p.FullDayAreaOpacity = q.FullDayAreaOpacity;
        m_p.GraphAreaHelpLineOpacity = q.GraphAreaHelpLineOpacity;
        m_p.ZoomEnabled = q.ZoomEnabled;
        m_p.ShowCursorWithLine = q.ShowCursorWithLine;
        m_p.EditEventsAllowed = q.EditEventsAllowed;
        m_p.TimeLineAreaKind = q.TimeLineAreaKind;
        m_p.TextLines = q.TextLines;
        m_p.TextLeft = q.TextLeft;
        m_p.TextRight = q.TextRight;
        m_p.TextCentered = q.TextCentered;
        m_p.MarkerShapes = q.MarkerShapes;
        // The cursor line is drawn stronger in the circle: its opacity, and the alpha of the
        // marker shapes, are converted between the two kinds of view.
        const double factor = sameFamily ? 1.0 : IsCircle() ? 1.6 : 1 / 1.6;
        // An opacity of 50 in the bar becomes 80 in the circle, and 80 becomes 50 on the way back.
        // The limit of 100 makes this lossy for strong lines: 70 becomes 100 and returns as 63.
        m_p.MarkerLineColorOpacity =
            std::min(100, int(std::lround(q.MarkerLineColorOpacity * factor)));
        if (!sameFamily)
            for (TMarkerShape &shape : m_p.MarkerShapes)
                shape.Color = ColorWithAlpha(
                    shape.Color, std::min(255, int(std::lround(qAlpha(shape.Color) * factor))));
        ClearLegendCache();
    }
    if (what & 1) {
        const bool wasUpdating = m_updating;
        // Set directly, so that ClearEvents sees a running update and neither draws nor ends it;
        // the earlier state is restored after the copy.
        m_updating = true;
        ClearEvents();
        // The cast is needed because GetEventList may have to create the list; the loop itself
        // only reads from it.
        tTBEventList &from = const_cast<TimeViewCore &>(source).GetEventList();
        for (int i = 0; i < from.Count(); ++i) {
            const TTBEvent *e = from.GetItem(i);
            // Each copy is a new event with an identity of its own, so ids from the source view do
            // not find it here.
            AddEvent(e->EventType, e->Activity, e->StartTime, e->EndTime, e->Kilometers,
                     &e->Position1, &e->Position2, &e->Position3, e->Team, e->Info, e->InfoCode,
                     e->Vehicle, e->InfoTime, e->Counter, e->Flags, e->Driver);
        }
        m_updating = wasUpdating;
    }
    // The test for the same family is also a precondition of the circle's AssignAreas, which casts
    // the source to a circle.
    if ((what & 4) && sameFamily)
        AssignAreas(source);
    RecalcView();
}

// ----- marker shapes --------------------------------------------------------------------------

int TimeViewCore::AddMarkerShape(std::uint8_t style, QRgb color, TDateTime fromTime,
                                 TDateTime toTime, bool visible)
{
    // Shapes are kept as times and not as pixels, so they stay at their place in time when the
    // view is zoomed or moved. The returned index is the handle for the later calls.
    TMarkerShape shape;
    shape.Style = style;
    shape.Color = color;
    shape.FromTime = fromTime;
    shape.ToTime = toTime;
    shape.LineWidth = 8;
    shape.Visible = visible;
    m_p.MarkerShapes.push_back(shape);
    RedrawAreas();
    return int(m_p.MarkerShapes.size()) - 1;
}

// The positions are converted with the view as it is now; later zooming does not change the times.
int TimeViewCore::AddMarkerShapeAtPos(std::uint8_t style, QRgb color, double x1, double x2,
                                      bool visible)
{
    return AddMarkerShape(style, color, PosToTime(false, x1, 0), PosToTime(false, x2, 0), visible);
}

// The pointer leads into a vector and can become invalid with the next AddMarkerShape, so it is
// meant for immediate use. An unknown index gives null.
TMarkerShape *TimeViewCore::GetMarkerShape(int index)
{
    if (index < 0 || index >= int(m_p.MarkerShapes.size()))
        return nullptr;
    return &m_p.MarkerShapes[std::size_t(index)];
}

void TimeViewCore::ChangeMarkerShape(int index, QRgb color, TDateTime fromTime, TDateTime toTime,
                                     bool visible)
{
    TMarkerShape *shape = GetMarkerShape(index);
    if (!shape)
        return;
    shape->Color = color;
    shape->FromTime = fromTime;
    shape->ToTime = toTime;
    shape->Visible = visible;
    RedrawAreas();
}

void TimeViewCore::ChangeMarkerShapeAtPos(int index, QRgb color, double x1, double x2, bool visible)
{
    ChangeMarkerShape(index, color, PosToTime(false, x1, 0), PosToTime(false, x2, 0), visible);
}

// Changes the times alone; colour and visibility are passed on as they are.
void TimeViewCore::MoveMarkerShape(int index, double x1, double x2)
{
    const TMarkerShape *shape = GetMarkerShape(index);
    if (shape)
        ChangeMarkerShapeAtPos(index, shape->Color, x1, x2, shape->Visible);
}

void TimeViewCore::SetMarkerShapeVisible(int index, bool visible)
{
    TMarkerShape *shape = GetMarkerShape(index);
    if (!shape)
        return;
    shape->Visible = visible;
    RedrawAreas();
}

// ----- cursor information ---------------------------------------------------------------------

double TimeViewCore::TimeToX(TDateTime t, int width) const
{
    // Maps the view range linearly to 0 to width. In a view of 8 days and 800 pixels, a time 2
    // days after ViewFrom gives 200. An empty view gives 0 and avoids a division by zero.
    if (!(m_p.ViewSpan > 0))
        return 0;
    return (t - m_p.ViewFrom) / m_p.ViewSpan * width;
}

// The zoom area and the legend have no time axis; a cursor line or a drag makes sense in all
// others.
bool TimeViewCore::IsTimeArea(int areaIndex) const
{
    if (areaIndex < 0 || areaIndex >= AreaCount())
        return false;
    const tTBAreaTyp kind = m_areas[std::size_t(areaIndex)].Kind;
    return kind != ttbZoomAndPan && kind != ttbLegend;
}

// Gauges and drags have no effect in the base class; TimeBarCore gives the codes their meaning.
double TimeViewCore::NotifyFromArea(int, int)
{
    return 0;
}

// Records what lies under the pointer: the time range of the pixel and the events that touch it.
// Leaving for the legend or the zoom area keeps the last state, so the legend goes on showing it.
void TimeViewCore::UpdateCursorInfo(int areaIndex, int x, int y)
{
    if (areaIndex < 0 || areaIndex >= AreaCount())
        return;
    const tTBAreaTyp kind = m_areas[std::size_t(areaIndex)].Kind;
    if (kind == ttbZoomAndPan || kind == ttbLegend)
        return;
    m_lastX = x;
    m_lastY = y;
    m_lastArea = areaIndex;
    RecalcView(); // events added since the last drawing count as well
    tTBInfoRec &ci = m_p.CursorInfo;
    ci.CursorAreaKind = kind;
    ci.CurrentEvent = nullptr;
    ci.CurrentEventIndex = -1;
    // The two calls give the left and the right limit of the pixel, so that short events and
    // markers between two pixel positions are hit as well.
    ci.CursorTimeFrom = PosToTime(false, x, y);
    ci.CursorTimeTo = PosToTime(true, x, y);
    ci.CursorEvents.clear();
    // The circle returns -1 for a point outside its ring; no events are looked up then.
    if (m_p.VisibleValid && ci.CursorTimeFrom >= 0) {
        tTBEventList &list = GetEventList();
        for (int i = m_p.FirstVisible; i <= m_p.LastVisible && i < list.Count(); ++i) {
            TTBEvent *e = list.GetItem(i);
            if (e->EndTime >= ci.CursorTimeFrom && e->StartTime <= ci.CursorTimeTo) {
                // The first activity period becomes the current event; markers and violations
                // merely join the list. CurrentEventIndex counts within CursorEvents, not within
                // the event list.
                if (e->EventType == 0 && !ci.CurrentEvent) {
                    ci.CurrentEvent = e;
                    ci.CurrentEventIndex = int(ci.CursorEvents.size());
                }
                ci.CursorEvents.push_back(e);
            }
        }
    }
    // Highest valid index, so -1 means that there is no event under the pointer.
    ci.CursorEventHigh = int(ci.CursorEvents.size()) - 1;
    UpdateAreas({ttbLegend});
}

// Text of one legend field. Without an event only date and time are known, taken from the cursor;
// other fields show the dashes, as does an activity outside 0 to 4.
QString TimeViewCore::GetInfoText(tTBEventInfo info, const TTBEvent *e) const
{
    QString text = QStringLiteral("---");
    if (e) {
        switch (info) {
        case tbi_Date:
            text = GetDateString(e->StartTime);
            break;
        case tbi_From:
            text = GetTimeString(e->StartTime);
            break;
        case tbi_To:
            text = GetTimeString(e->EndTime);
            break;
        case tbi_Duration:
            text = FormatTimeSpan(m_p.FormatDauer, e->EndTime - e->StartTime);
            break;
        case tbi_Time:
            // The time under the pointer and not a time of the event; start and end have fields of
            // their own.
            text = GetTimeString(m_p.CursorInfo.CursorTimeFrom);
            break;
        case tbi_Team:
            text = TranslateText(e->Team ? QStringLiteral("Ja") : QStringLiteral("Nein"));
            break;
        case tbi_Vehicle:
            text = e->Vehicle;
            break;
        case tbi_Driver:
            text = e->Driver;
            break;
        case tbi_Kind:
            if (e->Activity >= 0 && e->Activity <= 4)
                text = GetActivityText(e->Activity, false);
            break;
        }
    } else if (m_p.CursorInfo.CursorTimeFrom > 0) {
        if (info == tbi_Date)
            text = GetDateString(m_p.CursorInfo.CursorTimeFrom);
        else if (info == tbi_Time)
            text = GetTimeString(m_p.CursorInfo.CursorTimeFrom);
    }
    return text;
}

// Collects lines from CursorEvents according to the kind of area, so UpdateCursorInfo has to run
// first. The lambdas each append one group of lines, which lets the circle combine groups that are
// separate areas in the bar.
QString TimeViewCore::HintText(int areaIndex, QString &title) const
{
    title.clear();
    if (areaIndex < 0 || areaIndex >= AreaCount())
        return QString();
    const tTBAreaTyp kind = m_areas[std::size_t(areaIndex)].Kind;
    const tTBInfoRec &ci = m_p.CursorInfo;
    title = m_p.AreaProps[kind].Caption;
    QStringList lines;
    const auto rangesOfType = [&](int type) {
        for (const TTBEvent *e : ci.CursorEvents)
            if (e->EventType == type)
                lines << TimeRangeText(*e);
    };
    const auto graphLines = [&] {
        for (const TTBEvent *e : ci.CursorEvents)
            if (e->EventType == 0)
                lines << GetInfoText(tbi_Kind, e) << TimeRangeText(*e);
    };
    const auto manualLines = [&] {
        for (const TTBEvent *e : ci.CursorEvents) {
            if (!(e->Flags & (TBFlagAdded | TBFlagChanged)))
                continue;
            QString line;
            if (e->Flags & TBFlagAdded)
                line += TranslateText(QStringLiteral("hinzugefügt (FE)"));
            // An event can be both added and changed; it then gets one line with both words
            // joined.
            if ((e->Flags & TBFlagAdded) && (e->Flags & TBFlagChanged))
                line += QStringLiteral(" & ");
            if (e->Flags & TBFlagChanged)
                line += TranslateText(QStringLiteral("geändert (PC)"));
            lines << line << TimeRangeText(*e);
        }
    };
    const auto ferryLines = [&] {
        // The order of this list is the order in the hint: ferry or train, the two out-of-scope
        // types, then speeding. Events of one type stay in the order of CursorEvents.
        for (const int type : {3, 1, 2, 1999}) {
            for (const TTBEvent *e : ci.CursorEvents) {
                if (e->EventType != type)
                    continue;
                const QString text = type == 3 ? QStringLiteral("Fähre/Zug")
                                     : type == 1999
                                         ? QStringLiteral("Geschwindigkeitsüberschreitung")
                                         : QStringLiteral("Out Of Scope");
                lines << TranslateText(text) + QLatin1Char(' ') + TimeRangeText(*e);
            }
        }
    };
    switch (kind) {
    case ttbGraph:
        graphLines();
        title = TranslateText(QStringLiteral("Tätigkeiten"));
        break;
    case ttbManualEvent:
        manualLines();
        break;
    case ttbShift:
        rangesOfType(10);
        break;
    case ttb24h:
        rangesOfType(15);
        break;
    case ttbFerryTrainScope:
        ferryLines();
        break;
    case ttbFormViolation:
        rangesOfType(20);
        break;
    case ttbTimeLine:
        return DatumZeitToStr(ci.CursorTimeFrom);
    case ttbViolation:
        for (const TTBEvent *e : ci.CursorEvents) {
            if (e->EventType < 1003 || e->EventType > 2120)
                continue;
            // An empty line separates several violations; the first one gets none in front.
            if (!lines.isEmpty())
                lines << QString();
            lines << TimeRangeText(*e) << GetViolationCaption(e->EventType);
        }
        break;
    case ttbZoomAndPan:
        return QStringLiteral("Hier ist ein Strecken und Stauchen der Zeitachse, \n"
                              "Verschieben des sichtbaren Abschnittes und Zurück-\n"
                              "setzen dieser Einstellungen möglich.");
    case ttbLegend:
        return QStringLiteral("Hier werden detaillierte Informationen zum Fahrer\n"
                              "und/oder Fahrzeug angezeigt. Die Legende erläutert\n"
                              "die Farbzuweisungen für die Darstellung.");
    case ttbCircleGraph: {
        graphLines();
        // Remembers where the next group begins. The empty line is inserted only if there are
        // lines both before and after that place, so a missing group leaves no gap.
        int before = int(lines.size());
        manualLines();
        if (before > 0 && int(lines.size()) > before)
            lines.insert(before, QString());
        before = int(lines.size());
        ferryLines();
        if (before > 0 && int(lines.size()) > before)
            lines.insert(before, QString());
        title = TranslateText(QStringLiteral("Tätigkeiten und Zusatzinformationen"));
        break;
    }
    default: {
        // The remaining kinds each stand for one violation number. The title is the standard text
        // with the number; a caption that differs from it is put in front as the first line.
        const int number = ViolationNumberOfKind(kind);
        rangesOfType(number);
        const QString standard =
            TranslateText(QStringLiteral("Verstoß Nr.")) + QString::number(number);
        if (m_p.AreaProps[kind].Caption != standard)
            lines.insert(0, m_p.AreaProps[kind].Caption + QStringLiteral("\n"));
        title = standard;
        break;
    }
    }
    QString text = lines.isEmpty() ? TranslateText(QStringLiteral("keine Angaben"))
                                   : lines.join(QLatin1Char('\n'));
    // The caption then serves as the text, and the title is emptied so that it does not appear
    // twice.
    if (text.isEmpty()) {
        title.clear();
        text = m_p.AreaProps[kind].Caption;
    }
    return text;
}

// ----- mouse ----------------------------------------------------------------------------------

void TimeViewCore::AreaMouseEnter(int areaIndex)
{
    // Decides whether the cursor line is shown; a change needs only the cursor layers, not the
    // areas themselves.
    m_p.CursorInArea = IsTimeArea(areaIndex);
    m_host->RedrawCursorLayers();
}

void TimeViewCore::AreaMouseLeave(int)
{
    m_p.CursorInArea = false;
    m_host->RedrawCursorLayers();
}

void TimeViewCore::AreaMouseDown(int areaIndex, std::uint8_t buttons, bool ctrl, int x, int y)
{
    if (areaIndex < 0 || areaIndex >= AreaCount())
        return;
    const int width = m_areas[std::size_t(areaIndex)].Width;
    // Ctrl stands for editing: the cursor line is hidden and no zooming or panning begins.
    if (ctrl) {
        AreaMouseLeave(areaIndex);
    } else if (!m_circle) {
        if ((buttons & TBButtonRight) && m_p.ZoomEnabled && IsTimeArea(areaIndex))
            m_host->SetCursorShape(TBCursorShape::HSplit);
        m_p.MouseX = m_p.MouseDownX;
        // Held within the area; the inner max keeps the upper limit from falling below 0 when the
        // width is 0.
        m_p.MouseDownX = std::clamp(x, 0, std::max(0, width - 1));
        // Code 2 gives the time under the pressed pixel. Panning later keeps this time under the
        // pointer.
        m_p.MouseDownTime = NotifyFromArea(areaIndex, 2);
    }
    // Comes before the edit event is taken, because it determines CurrentEvent.
    UpdateCursorInfo(areaIndex, x, y);
    if (ctrl) {
        m_p.EditEvent = m_p.CursorInfo.CurrentEvent;
        UpdateEditCursor();
    }
}

void TimeViewCore::AreaMouseMove(int areaIndex, std::uint8_t buttons, bool ctrl, int x, int y)
{
    if (areaIndex < 0 || areaIndex >= AreaCount())
        return;
    const int width = m_areas[std::size_t(areaIndex)].Width;
    if (ctrl) {
        AreaMouseLeave(areaIndex);
    } else {
        m_p.CursorInArea = IsTimeArea(areaIndex);
        if (!m_circle) {
            if (m_p.CursorInArea) {
                // The right button marks a range to zoom into, the left one moves the view. Moving
                // needs a zoom above 1, since otherwise the whole range is already visible.
                if ((buttons & TBButtonRight) && m_p.ZoomEnabled)
                    m_host->SetCursorShape(TBCursorShape::HSplit);
                else if ((buttons & TBButtonLeft) && m_p.DisplayZoom > 1)
                    m_host->SetCursorShape(TBCursorShape::Hand);
            }
            m_p.MouseX = std::clamp(x, 0, std::max(0, width - 1));
            // Remembered for AreaMouseUp, which is told only which button was released.
            m_p.MouseButtons = buttons & (TBButtonLeft | TBButtonRight);
        } else {
            m_p.MouseDownX = x;
            m_p.MouseY = y;
        }
        if (!m_circle && IsTimeArea(areaIndex) && (m_p.MouseButtons & TBButtonLeft))
            NotifyFromArea(areaIndex, 4);
        m_host->RedrawCursorLayers();
    }
    UpdateCursorInfo(areaIndex, x, y);
    const bool graph = m_areas[std::size_t(areaIndex)].Kind == ttbGraph;
    // Editing is possible in the graph area alone. Without Ctrl the chosen event is let go; with
    // Ctrl the pointer chooses an event and a grip, and with the left button held as well it drags
    // what was chosen before.
    if (graph && m_p.EditEventsAllowed) {
        if (!ctrl)
            m_p.EditEvent = nullptr;
        else if (!m_circle && !(buttons & TBButtonLeft))
            ChooseEdit(areaIndex, x, y);
        else if (!m_circle && (buttons & TBButtonLeft) && m_p.EditEvent)
            EditDrag(areaIndex, x, y);
        UpdateEditCursor();
    }
}

void TimeViewCore::AreaMouseUp(int areaIndex, std::uint8_t releasedButton, bool ctrl, int x, int y)
{
    if (areaIndex < 0 || areaIndex >= AreaCount())
        return;
    const int width = m_areas[std::size_t(areaIndex)].Width;
    if (ctrl) {
        AreaMouseLeave(areaIndex);
    } else if (!m_circle) {
        m_host->SetCursorShape(TBCursorShape::Default);
        m_p.MouseX = std::clamp(x, 0, std::max(0, width - 1));
        // Relies on the buttons noted by the last move, so a right click without any movement
        // leaves the zoom as it is.
        const bool zoom =
            IsTimeArea(areaIndex) && m_p.ZoomEnabled && (m_p.MouseButtons & TBButtonRight);
        if (zoom)
            NotifyFromArea(areaIndex, 3);
        m_p.MouseButtons = 0;
        m_host->RedrawCursorLayers();
    }
    UpdateCursorInfo(areaIndex, x, y);
    if (!ctrl)
        m_p.EditEvent = nullptr;
}

// Sets the mode for the following drag: 1 changes the activity, 2 the start, 3 the end, 0 nothing.
// The bar's top edge is tested first and wins over the two side grips.
void TimeViewCore::ChooseEdit(int areaIndex, int x, int y)
{
    const TTimeArea &area = m_areas[std::size_t(areaIndex)];
    m_p.EditMode = 0;
    m_p.EditEvent = m_p.CursorInfo.CurrentEvent;
    const TTBEvent *e = m_p.EditEvent;
    if (!e)
        return;
    if (std::abs(BarTop(area.Height, e->Activity) - y) < 10) {
        m_p.EditMode = 1;
        return;
    }
    const double x1 = TimeToX(e->StartTime, area.Width);
    const double x2 = TimeToX(e->EndTime, area.Width);
    // The grip is 8 pixels wide, but at most half the bar, so that start and end do not overlap: a
    // bar of 10 pixels has grips of 5. One pixel always remains.
    const double grip = std::clamp((x2 - x1) / 2, 1.0, 8.0);
    if (x - x1 >= 0 && x - x1 <= grip)
        m_p.EditMode = 2;
    else if (x2 - x >= 0 && x2 - x <= grip)
        m_p.EditMode = 3;
}

void TimeViewCore::EditDrag(int areaIndex, int x, int y)
{
    const TTimeArea &area = m_areas[std::size_t(areaIndex)];
    TTBEvent *e = m_p.EditEvent;
    tTBEventList &list = GetEventList();
    // The position in the list is needed to find the neighbours; an event that is not found ends
    // the editing.
    const int index = list.FindById(e->Id);
    if (index < 0) {
        m_p.EditEvent = nullptr;
        return;
    }
    switch (m_p.EditMode) {
    case 1: {
        const int own = BarTop(area.Height, e->Activity);
        for (int i = 0; i <= 4; ++i) {
            if (i == e->Activity)
                continue;
            const int top = BarTop(area.Height, i);
            // Switches once the pointer is closer to the other height than half the distance
            // between the two. With tops at 20 and 60, the change happens below 40.
            if (std::abs(top - y) < std::abs(own - top) / 2) {
                e->Activity = i;
                break;
            }
        }
        break;
    }
    case 2: {
        const TDateTime t = PosToTime(false, x, y);
        // The start may go back to the end of the previous activity period, or to the start of the
        // display if there is none. Markers and violations in between do not limit it.
        TDateTime limit = m_p.DisplayFrom;
        for (int i = index - 1; i >= 0; --i)
            if (list.GetItem(i)->EventType == 0) {
                limit = list.GetItem(i)->EndTime;
                break;
            }
        // The own end is applied last, so a period can shrink to nothing but not turn negative.
        e->StartTime = std::min(std::max(limit, t), e->EndTime);
        list.MarkDirty();
        break;
    }
    case 3: {
        const TDateTime t = PosToTime(true, x, y);
        // The same for the end: the next activity period or the end of the display is the limit,
        // and the own start is the lower bound.
        TDateTime limit = m_p.DisplayTo;
        for (int i = index + 1; i < list.Count(); ++i)
            if (list.GetItem(i)->EventType == 0) {
                limit = list.GetItem(i)->StartTime;
                break;
            }
        e->EndTime = std::max(std::min(limit, t), e->StartTime);
        list.MarkDirty();
        break;
    }
    default:
        return;
    }
    // Moved times can change which events are visible, so the indexes are renewed before drawing.
    FindVisibleEvents();
    RedrawAreaAt(areaIndex);
}

void TimeViewCore::UpdateEditCursor()
{
    // The mode may be left over from an earlier event; it counts only while an event is chosen.
    const int mode = m_p.EditEvent ? m_p.EditMode : 0;
    m_host->SetCursorShape(mode == 1                ? TBCursorShape::SizeVertical
                           : mode == 2 || mode == 3 ? TBCursorShape::SizeHorizontal
                                                    : TBCursorShape::Default);
}

// ---------------------------------------------------------------------------------------------
// TimeBarCore
// ---------------------------------------------------------------------------------------------

TimeBarCore::TimeBarCore() : TimeViewCore(false)
{
    m_width = 500;
    m_height = 300;
    // Shows the eight days up to the coming midnight, so that the current day is included in full.
    m_p.DisplayTo = std::ceil(Now());
    m_p.DisplayFrom = m_p.DisplayTo - 8;
    m_p.LegendVertical = false;
    m_p.TimeLineAreaKind = tlk_ScaleAtTop;
    m_p.ShiftAreaMarkedDays = {ttb_Sunday};
    m_p.LayerPos = {50, 1, 2, 3};
    RecalcView();
    RecomputeZoomEnabled();
}

// Zoom f shows 1/f of the span, and DisplayPosition from 0 to 1 moves this window over the
// remainder. With 8 days, zoom 4 and position 0.5 the view is 2 days long and starts 8 * 0.75 *
// 0.5 = 3 days after DisplayFrom. The setters keep the zoom at 1 or more, which rules out a
// division by zero.
void TimeBarCore::RecalcView()
{
    const double f = m_p.DisplayZoom;
    m_p.Span = m_p.DisplayTo - m_p.DisplayFrom;
    m_p.ViewFrom = m_p.DisplayFrom + m_p.Span * ((f - 1) / f) * m_p.DisplayPosition;
    m_p.ViewTo = m_p.ViewFrom + m_p.Span / f;
    m_p.ViewSpan = m_p.ViewTo - m_p.ViewFrom;
    FindVisibleEvents();
}

// A negative index from the list means that nothing was found at that end; the indexes may be used
// only if VisibleValid is set.
bool TimeBarCore::FindVisibleEvents()
{
    tTBEventList &list = GetEventList();
    m_p.FirstVisible = list.FindFirstAt(m_p.ViewFrom);
    m_p.LastVisible = list.FindLastAt(m_p.ViewTo);
    m_p.VisibleValid = m_p.FirstVisible >= 0 && m_p.LastVisible >= 0;
    return m_p.VisibleValid;
}

// Takes the middle of the pixel, or of the next pixel for the right edge. With 8 days on 800
// pixels, x = 100 gives 1.005 days after ViewFrom and 1.015 for the right edge.
TDateTime TimeBarCore::PosToTime(bool rightEdge, double x, double) const
{
    const int w = std::max(1, m_width);
    return m_p.ViewFrom + m_p.ViewSpan * ((rightEdge ? x + 1 : x) + 0.5) / w;
}

// Reverse of PosToTime for the left edge: 1.005 days give 1.005 * 100 - 0.5 = 100 again.
double TimeBarCore::TimeToPos(TDateTime t) const
{
    if (!(m_p.ViewSpan > 0))
        return 0;
    return (t - m_p.ViewFrom) * m_width / m_p.ViewSpan - 0.5;
}

// Areas before the graph are stacked from the top, those after it from the bottom, and the graph
// takes what is left. With height 300 and the order 20, graph, 30, 50, the graph reaches from 20
// to 220. Without a graph all areas are stacked from the top.
void TimeBarCore::ArrangeAreas()
{
    TimeViewCore::ArrangeAreas();
    const int g = IndexOfArea(ttbGraph);
    int top = 0;
    int bottom = m_height;
    std::vector<std::pair<int, int>> oldSizes;
    // The sizes before the layout decide at the end which areas need drawing; an area that has
    // merely moved is not drawn again.
    for (const TTimeArea &a : m_areas)
        oldSizes.emplace_back(a.Width, a.Height);
    const auto heightOf = [&](const TTimeArea &a) {
        return std::max(0, m_p.AreaProps[a.Kind].Height);
    };
    for (int i = 0; i < AreaCount(); ++i) {
        TTimeArea &a = m_areas[std::size_t(i)];
        if (g >= 0 && i >= g)
            break;
        a.Left = 0;
        a.Top = top;
        a.Width = m_width;
        a.Height = heightOf(a);
        a.AnchorTop = true;
        a.AnchorBottom = false;
        top += a.Height;
    }
    if (g >= 0) {
        for (int i = AreaCount() - 1; i > g; --i) {
            TTimeArea &a = m_areas[std::size_t(i)];
            a.Height = heightOf(a);
            bottom -= a.Height;
            a.Left = 0;
            a.Top = bottom;
            a.Width = m_width;
            a.AnchorTop = false;
            a.AnchorBottom = true;
        }
        TTimeArea &graph = m_areas[std::size_t(g)];
        graph.Left = 0;
        graph.Top = top;
        graph.Width = m_width;
        // If the other areas need more than the whole height, the graph shrinks to 0 instead of
        // becoming negative.
        graph.Height = std::max(0, bottom - top);
        graph.AnchorTop = true;
        graph.AnchorBottom = true;
    }
    // The host learns the new places first, so that the drawing below meets areas of the right
    // size.
    m_host->AreasChanged();
    // During an update every area is drawn once at its end (EndUpdate), not at each change.
    if (m_updating)
        return;
    for (int i = 0; i < AreaCount(); ++i) {
        const TTimeArea &a = m_areas[std::size_t(i)];
        if (oldSizes[std::size_t(i)] != std::make_pair(a.Width, a.Height))
            RedrawAreaAt(i);
    }
}

void TimeBarCore::RedrawAreas()
{
    m_host->RedrawCursorLayers();
}

void TimeBarCore::CreateDemoData(bool onlyAtDesignTime)
{
    // Real events are left alone outside design mode, unless the caller passes false. The view is
    // recomputed in either case.
    if (!onlyAtDesignTime || m_designMode)
        GetEventList().FillDemoData(m_p.DisplayFrom, m_p.DisplayTo, m_width / 25, 50,
                                    ViolationNumbers(), 7, 10);
    RecalcView();
}

// The graph, the zoom area and the circle graph may exist once; a second one is refused with -1.
// Other kinds can be repeated. A negative height keeps the height already set for the kind.
int TimeBarCore::AddArea(tTBAreaTyp kind, int height, int index)
{
    if ((kind == ttbGraph || kind == ttbZoomAndPan || kind == ttbCircleGraph) &&
        IndexOfArea(kind) >= 0)
        return -1;
    if (height >= 0)
        m_p.AreaProps[kind].Height = std::max(height, m_p.AreaProps[kind].MinHeight);
    const int at = AddAreaRecord(kind, index);
    ArrangeAreas();
    if (kind == ttbZoomAndPan)
        RecomputeZoomEnabled();
    // The layout has usually drawn the new area because its size changed. This catches the case in
    // which it has not.
    if (m_areas[std::size_t(at)].RedrawCount == 0 && !m_updating)
        RedrawAreaAt(at);
    return at;
}

void TimeBarCore::AssignAreas(const TimeViewCore &source)
{
    // Taken from the end without a layout in between, then built up again in the order of the
    // source.
    while (AreaCount() > 0)
        RemoveArea(AreaCount() - 1, false);
    for (const TTimeArea &area : source.Areas()) {
        if (area.Kind == ttbGraph)
            m_p.LayerPos = source.Params().LayerPos;
        AddArea(area.Kind, DefaultAreaProps(area.Kind).Height);
    }
    ArrangeAreas();
}

void TimeBarCore::AddStandardAreas()
{
    // Runs over the numeric values of the enumeration, so the order in which its kinds are
    // declared is the order of the areas.
    for (int kind = ttbGraph; kind <= ttbLegend; ++kind)
        AddArea(tTBAreaTyp(kind), DefaultAreaProps(tTBAreaTyp(kind)).Height);
}

// Position 0 means not shown, others count from 1. Depending on the present and the wanted state
// the area is moved, removed or created. A position behind the last area, such as 50, places it at
// the end.
void TimeBarCore::SetAreaPos(tTBAreaTyp kind, tTBPosition pos)
{
    pos = std::clamp(pos, 0, 50);
    const int current = GetAreaPos(kind);
    const int h = DefaultAreaProps(kind).Height;
    bool changed = false;
    if (current != 0 && pos != 0) {
        MoveArea(current - 1, pos - 1);
        changed = pos != current;
    } else if (current != 0) {
        RemoveArea(current - 1, false);
        changed = true;
    } else if (pos != 0) {
        AddArea(kind, h, pos - 1);
        changed = true;
    }
    if (changed)
        ArrangeAreas();
}

void TimeBarCore::MoveArea(int fromIndex, int toIndex)
{
    if (fromIndex < 0 || fromIndex >= AreaCount())
        return;
    toIndex = std::clamp(toIndex, 0, AreaCount() - 1);
    if (fromIndex != toIndex) {
        TTimeArea area = m_areas[std::size_t(fromIndex)];
        m_areas.erase(m_areas.begin() + fromIndex);
        // The target index applies after the removal: moving index 0 to 2 turns A, B, C into B, C,
        // A.
        m_areas.insert(m_areas.begin() + toIndex, area);
    }
    ArrangeAreas();
}

bool TimeBarCore::RemoveAreasOfKind(tTBAreaTyp kind, bool rearrange)
{
    bool removed = false;
    // Runs backward, so an erase does not shift areas that are still to be checked.
    for (int i = AreaCount() - 1; i >= 0; --i)
        if (m_areas[std::size_t(i)].Kind == kind)
            removed = RemoveArea(i, false) || removed;
    if (removed && rearrange)
        ArrangeAreas();
    return removed;
}

// Position 0 hides a layer, the others give the order from 1 without gaps. The layer is taken out,
// the rest is renumbered, a gap is opened and the layer is put in. From 4, 1, 2, 3, moving layer 3
// to position 1 gives 4, 2, 3, 1.
void TimeBarCore::SetLayerPos(int layer, tTBPosition pos, bool redraw)
{
    if (layer < 0 || layer > 3)
        return;
    pos = std::clamp(pos, 0, 50);
    auto &lp = m_p.LayerPos;
    if (lp[std::size_t(layer)] == pos)
        return;
    // Sorts the layers by position and numbers the shown ones from 1; hidden ones keep their 0.
    const auto renumber = [&lp] {
        std::array<int, 4> order{0, 1, 2, 3};
        std::stable_sort(order.begin(), order.end(),
                         [&lp](int a, int b) { return lp[std::size_t(a)] < lp[std::size_t(b)]; });
        int next = 1;
        for (int l : order)
            if (lp[std::size_t(l)] != 0)
                lp[std::size_t(l)] = next++;
    };
    lp[std::size_t(layer)] = 0;
    if (pos != 0) {
        renumber();
        bool taken = false;
        for (int l = 0; l < 4; ++l)
            taken = taken || lp[std::size_t(l)] == pos;
        // Moves the layers from this position on by one to make room; hidden layers stay at 0, as
        // pos is at least 1 here.
        if (taken)
            for (auto &p : lp)
                if (p >= pos)
                    ++p;
        lp[std::size_t(layer)] = pos;
    }
    renumber();
    // Layer 0 is put behind all others again after each change of another layer. The inner call is
    // for layer 0 itself, so the recursion ends there.
    if (layer != 0)
        SetLayerPos(0, 50, false);
    if (redraw && !m_layerUpdatesOff)
        UpdateAreas({ttbGraph});
}

// The upper limit 32768 is 2^15, the factor of level 16. The method stores the value and lets the
// zoom area follow; the view range is derived from it in the next RecalcView.
void TimeBarCore::SetDisplayZoom(double zoom)
{
    if (!std::isfinite(zoom))
        return;
    zoom = std::clamp(zoom, 1.0, 32768.0);
    if (zoom == m_p.DisplayZoom)
        return;
    m_p.DisplayZoom = zoom;
    if (IndexOfArea(ttbZoomAndPan) >= 0)
        m_host->ZoomAndPanFollow();
}

void TimeBarCore::SetDisplayPosition(double position)
{
    if (!std::isfinite(position))
        return;
    position = std::clamp(position, 0.0, 1.0);
    if (position == m_p.DisplayPosition)
        return;
    m_p.DisplayPosition = position;
    if (IndexOfArea(ttbZoomAndPan) >= 0)
        m_host->ZoomAndPanFollow();
}

// Solves the formula of RecalcView for the position that puts time c in the middle. With 8 days,
// zoom 4 and c at 4 days: (4 - 1) / 8 / 0.75 = 0.5. At zoom 1 the divisor would be 0; the position
// has no effect then, so the middle is returned.
double TimeBarCore::PositionForCentre(TDateTime c, double f) const
{
    if (f <= 1 || !(m_p.Span > 0))
        return 0.5;
    return ((c - m_p.Span / f / 2) - m_p.DisplayFrom) / m_p.Span / ((f - 1) / f);
}

// The gauge moves in powers of two: level 1 is the whole range, level 4 is factor 8.
void TimeBarCore::ZoomGaugeMoved(int level)
{
    level = std::clamp(level, 1, 16);
    m_p.DisplayZoom = std::ldexp(1.0, level - 1);
    NotifyFromArea(IndexOfArea(ttbZoomAndPan), 0);
}

void TimeBarCore::PanGaugeMoved(double fraction)
{
    if (!std::isfinite(fraction))
        return;
    m_p.DisplayPosition = std::clamp(fraction, 0.0, 1.0);
    NotifyFromArea(IndexOfArea(ttbZoomAndPan), 1);
}

// The range is recomputed at once, but the drawing waits for the host's timer, so many quick gauge
// or mouse moves can end in one redraw.
void TimeBarCore::ScheduleFullUpdate()
{
    RecalcView();
    m_pending = TAreaKindSet::All();
    m_host->StartUpdateTimer();
}

void TimeBarCore::FlushPendingUpdate()
{
    const TAreaKindSet kinds = m_pending;
    // Emptied before drawing, so that a request arriving meanwhile is kept. With nothing pending
    // UpdateAreas returns at once.
    m_pending = {};
    UpdateAreas(kinds);
}

// Codes: 0 zoom gauge moved, 1 pan gauge moved, 2 time at the pressed pixel, 3 zoom to the marked
// range, 4 drag the view, 5 redraw the cursor layers. Only code 2 returns a value of interest.
double TimeBarCore::NotifyFromArea(int, int code)
{
    const int w = std::max(1, m_width);
    switch (code) {
    case 0:
        ScheduleFullUpdate();
        m_host->ZoomChanged();
        return 0;
    case 1:
        ScheduleFullUpdate();
        m_host->PositionChanged();
        return 0;
    case 2:
        return PosToTime(false, m_p.MouseDownX);
    case 3: {
        // Counts both end pixels of the marked range. At 8 days on 800 pixels, 120 marked pixels
        // are 1.2 days; the ratio 6.67 is rounded down to zoom 4, which shows 2 days around the
        // marked middle. The minimum of one second keeps the ratio finite.
        const int d = std::abs(m_p.MouseX - m_p.MouseDownX) + 1;
        const double r = m_p.Span / std::max(OneSecond, m_p.ViewSpan / w * d);
        const double f = std::ldexp(1.0, ZoomLevelOfRatio(r) - 1);
        // Read from the old view, so it has to happen before UpdateAreas recomputes the range.
        const TDateTime centre = PosToTime(false, (m_p.MouseDownX + m_p.MouseX) / 2.0);
        const double p = PositionForCentre(centre, f);
        m_p.DisplayZoom = f;
        if (std::isfinite(p))
            m_p.DisplayPosition = p;
        if (IndexOfArea(ttbZoomAndPan) >= 0)
            m_host->ZoomAndPanFollow();
        UpdateAreas(TAreaKindSet::All());
        m_host->ZoomChanged();
        m_host->PositionChanged();
        return 0;
    }
    case 4: {
        if (m_p.DisplayZoom <= 1)
            return 0;
        // Chooses the centre so that the time grabbed on pressing stays under the pointer. In a
        // view of 2 days on 800 pixels, a drag from the middle by 100 pixels to the right moves
        // the centre back by 0.25 days.
        const TDateTime centre = m_p.MouseDownTime - m_p.ViewSpan / w * (m_p.MouseX - w / 2.0);
        const double p = PositionForCentre(centre, m_p.DisplayZoom);
        if (std::isfinite(p))
            m_p.DisplayPosition = p;
        if (IndexOfArea(ttbZoomAndPan) >= 0)
            m_host->ZoomAndPanFollow();
        ScheduleFullUpdate();
        m_host->PositionChanged();
        return 0;
    }
    case 5:
        RedrawAreas();
        return 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// TimeCircleCore
// ---------------------------------------------------------------------------------------------

TimeCircleCore::TimeCircleCore() : TimeViewCore(true)
{
    m_width = 500;
    m_height = 350;
    // The bar's 50 percent, raised by the same factor that AssignSettings uses between the two
    // kinds of view.
    m_p.MarkerLineColorOpacity = std::min(100, int(std::lround(50 * 1.6)));
    m_p.LayerPos[0] = 50;
    m_p.DisplayTo = Now();
    m_p.DisplayFrom = m_p.DisplayTo - 1;
    m_p.LegendVertical = true;
    // The circle area is created first; the legend then takes 150 of the 500 pixels from it.
    GetArea(ttbCircleGraph);
    SetLegendAreaWidth(150);
    RecalcView();
}

// The circle has no zoom, so the whole list counts as visible.
bool TimeCircleCore::FindVisibleEvents()
{
    const int n = GetEventList().Count();
    m_p.FirstVisible = 0;
    m_p.LastVisible = n - 1;
    m_p.VisibleValid = n > 0;
    return m_p.VisibleValid;
}

// The outer radius is 97.5 percent of half the smaller side, but at least 12; the ring begins at
// 36 percent of it. An area of 350 by 350 gives about 170.6 and 61.4. PosToTime and the drawing
// positions depend on these values.
void TimeCircleCore::SetGeometry(int width, int height)
{
    const double r = std::max(12.0, std::min(width, height) / 2.0 * 0.975);
    m_p.CircleRadius = float(r);
    m_p.CircleCenterX = float(width / 2.0);
    m_p.CircleCenterY = float(height / 2.0);
    m_p.CircleInnerRadius = float(0.36 * r);
}

// Reads the ring as a 24-hour dial running clockwise, with midnight on the left, 06:00 at the top
// and noon on the right. Points outside the ring give -1, which UpdateCursorInfo takes as no time.
TDateTime TimeCircleCore::PosToTime(bool rightEdge, double x, double y) const
{
    const double dx = x + 0.5 - m_p.CircleCenterX;
    const double dy = y + 0.5 - m_p.CircleCenterY;
    const double r = std::hypot(dx, dy);
    if (!(r <= m_p.CircleRadius) || r < m_p.CircleInnerRadius || r <= 0)
        return -1;
    // Half the angle a pixel covers at this radius: the left edge of the pixel's time range lies
    // that much before its centre, the right edge after it. (Scaling the angle by 1 - k instead
    // would move late times of the day by minutes.)
    double k = std::numbers::sqrt2 / (2 * r);
    if (rightEdge)
        k = -k;
    double theta = std::asin(std::clamp(dx / r, -1.0, 1.0));
    // The arcsine covers only the upper half of the circle; points below the centre are mirrored
    // into the other half.
    if (dy > 0)
        theta = std::numbers::pi - theta;
    const double g = Frac((theta - k) / (2 * std::numbers::pi) + 0.25);
    // The angle gives just the time of day. One that lies before the start's time of day belongs
    // to the end day: for a range from 100.25 to 101.25, 0.5 becomes 100.5, but 0.1 becomes 101.1.
    const double day =
        g < Frac(m_p.DisplayFrom) ? std::floor(m_p.DisplayTo) : std::floor(m_p.DisplayFrom);
    return day + g;
}

void TimeCircleCore::TimeToPoint(TDateTime t, double rho, double &x, double &y) const
{
    const double a = (1 - 2 * Frac(t)) * std::numbers::pi - std::numbers::pi / 2;
    x = m_p.CircleCenterX - std::sin(a) * rho;
    y = m_p.CircleCenterY - std::cos(a) * rho;
}

// Places the activities between 36 and 75 percent of the radius: rest at 0.36 + 0.39 * 0.1 =
// 0.399, driving at 0.672. Codes outside 0 to 4 are read as thousandths of this band, so 1000
// means its outer edge.
double TimeCircleCore::ActivityRadius(int code) const
{
    static constexpr double q[5] = {0.1, 0.4, 0.6, 0.8, 0.05};
    const double f = code >= 0 && code <= 4 ? q[code] : code / 1000.0;
    return (0.36 + 0.39 * f) * m_p.CircleRadius;
}

// The circle shows exactly one day, so the end always moves along with the start.
void TimeCircleCore::SetDisplayFrom(TDateTime t)
{
    if (!std::isfinite(t))
        return;
    TimeViewCore::SetDisplayFrom(t);
    TimeViewCore::SetDisplayTo(t + 1);
}

void TimeCircleCore::SetDisplayTo(TDateTime t)
{
    if (!std::isfinite(t))
        return;
    TimeViewCore::SetDisplayTo(t);
    TimeViewCore::SetDisplayFrom(t - 1);
}

// The legend takes a strip on the right, at most the whole width; the circle gets the rest at full
// height.
void TimeCircleCore::ArrangeAreas()
{
    TimeViewCore::ArrangeAreas();
    std::vector<std::pair<int, int>> oldSizes;
    for (const TTimeArea &a : m_areas)
        oldSizes.emplace_back(a.Width, a.Height);
    const int legend = IndexOfArea(ttbLegend);
    const int legendWidth = legend >= 0 ? std::clamp(m_legendWidth, 0, m_width) : 0;
    for (TTimeArea &a : m_areas) {
        a.Top = 0;
        a.Height = m_height;
        a.AnchorTop = a.AnchorBottom = true;
        if (a.Kind == ttbLegend) {
            a.Left = m_width - legendWidth;
            a.Width = legendWidth;
        } else {
            a.Left = 0;
            a.Width = m_width - legendWidth;
        }
    }
    m_host->AreasChanged();
    // During an update every area is drawn once at its end (EndUpdate), not at each change.
    if (m_updating)
        return;
    for (int i = 0; i < AreaCount(); ++i) {
        const TTimeArea &a = m_areas[std::size_t(i)];
        if (oldSizes[std::size_t(i)] != std::make_pair(a.Width, a.Height))
            RedrawAreaAt(i);
    }
}

// Creates the area if it is missing. The circle graph goes to the front of the list and the legend
// to the end; other kinds are not possible here and give -1.
int TimeCircleCore::GetArea(tTBAreaTyp kind)
{
    if (kind != ttbLegend && kind != ttbCircleGraph)
        return -1;
    const int existing = IndexOfArea(kind);
    if (existing >= 0)
        return existing;
    AddAreaRecord(kind, kind == ttbCircleGraph ? 0 : -1);
    ArrangeAreas();
    return IndexOfArea(kind);
}

// Keeps width and visibility in step: hiding sets the width to 0, and showing without a width
// takes 150. After hiding, the layout is left to the caller.
void TimeCircleCore::SetLegendAreaVisible(bool visible)
{
    if (visible) {
        if (m_legendWidth == 0)
            m_legendWidth = 150;
        m_legendVisible = true;
        GetArea(ttbLegend);
    } else {
        m_legendVisible = false;
        const int index = IndexOfArea(ttbLegend);
        if (index >= 0)
            RemoveArea(index, false);
        m_legendWidth = 0;
    }
}

void TimeCircleCore::SetLegendAreaWidth(int width)
{
    m_legendWidth = std::max(0, width);
    SetLegendAreaVisible(m_legendWidth > 0);
    // Needed even if the legend already exists, because GetArea lays out only when it creates an
    // area.
    ArrangeAreas();
}

void TimeCircleCore::AssignAreas(const TimeViewCore &source)
{
    SetLegendAreaVisible(static_cast<const TimeCircleCore &>(source).LegendAreaVisible());
    ArrangeAreas();
}

void TimeCircleCore::CreateDemoData(bool onlyAtDesignTime)
{
    if (!onlyAtDesignTime || m_designMode)
        GetEventList().FillDemoData(m_p.DisplayFrom, m_p.DisplayTo, 15, 1, {}, 0, 0);
    RecalcView();
}

// Moves the one-day window to the events: mode 0 begins with the first, mode 1 ends with the last,
// mode 2 centres them; other modes leave the range alone.
void TimeCircleCore::FitToEvents(int mode, bool onlyActivities)
{
    double a = std::numeric_limits<double>::max();
    double b = 0;
    tTBEventList &list = GetEventList();
    for (int i = 0; i < list.Count(); ++i) {
        const TTBEvent *e = list.GetItem(i);
        if (onlyActivities && e->EventType != 0)
            continue;
        a = std::min(a, e->StartTime);
        b = std::max(b, e->EndTime);
    }
    // True as well when no event was counted, because a still has its huge starting value; the
    // window then goes to day 0.
    if (a >= b) {
        SetDisplayFrom(0);
        return;
    }
    if (b - a < 23 * OneHour) {
        // Whole hours, robust against the binary fraction of an exact hour.
        a = std::floor(a * 24 + 1e-7) / 24;
        // Events from 06:20 to 15:10 become 06:00 to 16:00; in mode 2 the window then starts at
        // 23:00 of the day before, with 11:00 in the middle.
        b = std::ceil(b * 24 - 1e-7) / 24;
    }
    switch (mode) {
    case 0:
        SetDisplayFrom(a);
        break;
    case 1:
        SetDisplayTo(b);
        break;
    case 2:
        SetDisplayFrom((a + b - 1) / 2);
        break;
    default:
        break;
    }
}
