#pragma once

// The window-free engine of the time bar and the 24-hour circle: the settings record and the
// shared event list, the stack of areas, the update protocol, the view mapping with zoom and
// pan, the layer order, the circle geometry, cursor information, hints and mouse editing. The
// widgets of the component library drive it and draw what it decides; tests drive it directly.

#include "C2000C_types.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

/** Mouse cursor shapes the engine asks for. */
enum class TBCursorShape { Default, HSplit, Hand, SizeVertical, SizeHorizontal };

/**
 * What the engine asks of its window. Every call has a do-nothing default, so that the engine
 * runs without a window.
 */
class TimeViewHost
{
public:
    virtual ~TimeViewHost() = default;
    /** The list of areas or their bounds changed: create, free and place the area windows. */
    virtual void AreasChanged() {}
    /** The area at index is to be drawn anew (all layers). */
    virtual void RedrawArea(int index) {}
    /** Several areas are drawn anew between these two calls (they may be drawn together). */
    virtual void BeginRedraw() {}
    virtual void EndRedraw() {}
    /** Every time area draws only its cursor layer anew. */
    virtual void RedrawCursorLayers() {}
    /** Start the 1-ms single-shot timer that ends in FlushPendingUpdate. */
    virtual void StartUpdateTimer() {}
    /** The zoom-and-pan controls follow DisplayZoom and DisplayPosition. */
    virtual void ZoomAndPanFollow() {}
    virtual void ZoomChanged() {}
    virtual void PositionChanged() {}
    /** The external info labels show the current event. */
    virtual void LabelsChanged() {}
    /** The external colour legend is drawn anew (at every arrangement). */
    virtual void ExternalLegend() {}
    virtual void SetCursorShape(TBCursorShape shape) {}
};

/** One area of a view: its kind, its place in the control and its vertical anchors. */
struct TTimeArea
{
    tTBAreaTyp Kind = ttbGraph;
    int Id = 0; // stable identity for the window that shows it
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool AnchorTop = true;
    bool AnchorBottom = false;
    int RedrawCount = 0; // how often it was drawn in full
};

/** A GPS fix as the speed segments read it. */
struct TTBGpsFix
{
    TDateTime Time = 0;
    double Latitude = 0;  // degrees
    double Longitude = 0; // degrees
    double Altitude = 0;
};

/** Great-circle distance of two fixes in metres (law of cosines, Earth radius 6378 km). */
double GpsFixDistance(const TTBGpsFix &a, const TTBGpsFix &b);

/** Mouse buttons as the engine receives them. */
enum : std::uint8_t { TBButtonLeft = 1, TBButtonRight = 2 };

/**
 * The common engine of the bar and the circle (the window side is TTimeBarBase).
 */
class TimeViewCore
{
public:
    explicit TimeViewCore(bool circle);
    virtual ~TimeViewCore();
    TimeViewCore(const TimeViewCore &) = delete;
    TimeViewCore &operator=(const TimeViewCore &) = delete;

    bool IsCircle() const { return m_circle; }
    void SetHost(TimeViewHost *host) { m_host = host ? host : &m_nullHost; }
    TimeViewHost &Host() const { return *m_host; }

    tTBParameter &Params() { return m_p; }
    const tTBParameter &Params() const { return m_p; }

    /** The shared list, created on first use (this view registers as viewer). */
    tTBEventList &GetEventList();
    /** Leaves the own list and shares the other view's list. */
    void LinkEventList(TimeViewCore &other);

    /** The control's size in pixels; a change rearranges the areas. */
    void SetSize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The view mapping.
    virtual void RecalcView();
    virtual bool FindVisibleEvents() = 0;
    virtual TDateTime PosToTime(bool rightEdge, double x, double y) const = 0;
    virtual double TimeToPos(TDateTime t) const = 0;
    virtual void SetDisplayFrom(TDateTime t);
    virtual void SetDisplayTo(TDateTime t);
    virtual void ArrangeAreas();
    virtual void RedrawAreas() = 0;
    /** Fills demonstration events (only at design time unless onlyAtDesignTime is false). */
    virtual void CreateDemoData(bool onlyAtDesignTime) = 0;
    void SetDesignMode(bool on) { m_designMode = on; }
    bool DesignMode() const { return m_designMode; }

    // The update protocol.
    void UpdateAreas(const TAreaKindSet &kinds);
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return m_updating; }
    /** While the view is being built (the form reads it), updates change nothing. */
    void SetLoading(bool on) { m_loading = on; }
    void Repaint();
    void RefreshAll();

    // Areas.
    const std::vector<TTimeArea> &Areas() const { return m_areas; }
    int AreaCount() const { return int(m_areas.size()); }
    bool RemoveArea(int index, bool rearrange);
    int IndexOfArea(tTBAreaTyp kind) const;
    tTBPosition GetAreaPos(tTBAreaTyp kind) const;
    void SetAreaColor(QRgb value, tTBAreaTyp kind);
    void SetAreaHeight(int value, tTBAreaTyp kind);
    void SetAreaHeightOf(tTBAreaTyp kind, int value) { SetAreaHeight(value, kind); }
    void SetAreaColor1(QRgb value, tTBAreaTyp kind);
    void SetAreaColor2(QRgb value, tTBAreaTyp kind);
    void SetAreaColor3(QRgb value, tTBAreaTyp kind);
    QString GetAreaCaption(tTBAreaTyp kind) const;
    QString GetViolationCaption(int number) const;
    bool ZoomEnabledWithoutControl() const { return m_zoomWithoutControl; }
    void SetZoomEnabledWithoutControl(bool on);
    void RecomputeZoomEnabled();
    bool LayerUpdatesOff() const { return m_layerUpdatesOff; }
    void SetLayerUpdatesOff(bool on) { m_layerUpdatesOff = on; }

    // Setters of the settings that ask for updates.
    void SetDisplayRange(TDateTime from, TDateTime to);
    void SetAALevel(int level);
    void SetCaption(const QString &caption);
    void SetFormatDatum(const QString &format);
    void SetFormatZeit(const QString &format);
    void SetFormatDauer(const QString &format);
    void SetLegendVisibleInfos(const tTBEventInfoSet &infos);
    void SetShowLegendColors(bool on);
    /** activity 0..4. */
    void SetGraphBarColor(int activity, QRgb color);
    void SetGraphBarOpacity(int percent);
    void SetGraphD8Color(QRgb color);
    void SetGraphD8ColorOpacity(int percent);
    void SetFerryTrainScopeAreaColorOpacity(int percent);
    void SetManualEventOpacity(int percent);
    void SetManualEventColors(QRgb added, QRgb changed);
    void SetFerryColor(QRgb color);
    void SetScopeColor(QRgb color);
    void SetMarkerLineColor(QRgb color);
    void SetMarkerLineColorOpacity(int percent);
    void SetShowCursorWithLine(bool on);

    // Texts.
    QString GetDateString(TDateTime t) const;
    QString GetTimeString(TDateTime t) const;
    /** "begin - end" with the date-time format of the settings. */
    QString TimeRangeText(const TTBEvent &e) const;

    // Events (none of them redraws).
    std::uint64_t AddEvent(int eventType, int activity, TDateTime startTime, TDateTime endTime,
                           double kilometers = 0, const TTBValuePair *position1 = nullptr,
                           const TTBValuePair *position2 = nullptr,
                           const TTBValuePair *position3 = nullptr, bool team = false,
                           const QString &info = QString(), int infoCode = 0,
                           const QString &vehicle = QString(), TDateTime infoTime = -1,
                           int counter = 0, std::uint8_t flags = 0,
                           const QString &driver = QString());
    std::uint64_t AddMarker(int eventType, TDateTime time);
    std::uint64_t CalcSpeedSegment(const TTBGpsFix &fix1, const TTBGpsFix &fix2, double speedLimit);
    void ClearEvents();
    int EventCount();
    TTBEvent *GetEvent(int index);
    bool FindEventIndexShared(TDateTime time, bool firstMode, int &index);
    bool FindEventIndexOfKind(TDateTime time, bool forward, int eventType, int &index);
    int FindEventById(std::uint64_t id);
    int FindBlockById(std::uint64_t id);
    TTBBlock GetBlock(int index);
    void JoinEvents(bool sumValues, bool teamRule, double maxGap);
    void RecalcBlocks();
    /** Sums durations (EndTime), count (StartTime), kilometres and counters into result. */
    void SumActivity(int activity, bool wholeRest, bool trimRest, TTBEvent &result);

    // Marker shapes (each change redraws the cursor layers; bad indices do nothing).
    int AddMarkerShape(std::uint8_t style, QRgb color, TDateTime fromTime, TDateTime toTime,
                       bool visible);
    int AddMarkerShapeAtPos(std::uint8_t style, QRgb color, double x1, double x2, bool visible);
    void ChangeMarkerShape(int index, QRgb color, TDateTime fromTime, TDateTime toTime,
                           bool visible);
    void ChangeMarkerShapeAtPos(int index, QRgb color, double x1, double x2, bool visible);
    void MoveMarkerShape(int index, double x1, double x2);
    void SetMarkerShapeVisible(int index, bool visible);
    TMarkerShape *GetMarkerShape(int index);

    /**
     * Copies from another bar or circle: bit 1 (2) the settings, bit 0 (1) the events (with new
     * identities), bit 2 (4) the areas (only between views of the same kind).
     */
    void AssignSettings(const TimeViewCore &source, int what);

    // Cursor information, hints and editing.
    void UpdateCursorInfo(int areaIndex, int x, int y);
    QString GetInfoText(tTBEventInfo info, const TTBEvent *event) const;
    /** The tool-tip of an area at the last cursor position: description, and title. */
    QString HintText(int areaIndex, QString &title) const;
    void AreaMouseEnter(int areaIndex);
    void AreaMouseLeave(int areaIndex);
    void AreaMouseDown(int areaIndex, std::uint8_t buttons, bool ctrl, int x, int y);
    void AreaMouseMove(int areaIndex, std::uint8_t buttons, bool ctrl, int x, int y);
    void AreaMouseUp(int areaIndex, std::uint8_t releasedButton, bool ctrl, int x, int y);
    /** The area's time mapping: (T − ViewFrom)/ViewSpan · width. */
    double TimeToX(TDateTime t, int width) const;
    bool IsTimeArea(int areaIndex) const;
    /** Asks the bar from an area (codes 0..5); the circle answers 0. */
    virtual double NotifyFromArea(int areaIndex, int code);

    /** The colour-legend pictures (strip and external image) and the rectangles they fit. */
    struct LegendCache
    {
        int Width = -1;
        int Height = -1;
        int Left = 0;
        int Top = 0;
        std::shared_ptr<void> Picture; // owned by the painter (a QImage)
        bool Valid = false;
    };
    LegendCache &StripLegendCache() { return m_stripLegend; }
    LegendCache &ExternalLegendCache() { return m_externalLegend; }
    void ClearLegendCache();

protected:
    /** Takes the areas of a source of the same kind (AssignSettings bit 2). */
    virtual void AssignAreas(const TimeViewCore &source) = 0;
    void RedrawAreaAt(int index);
    void EditDrag(int areaIndex, int x, int y);
    void ChooseEdit(int areaIndex, int x, int y);
    void UpdateEditCursor();
    int AddAreaRecord(tTBAreaTyp kind, int index);

    tTBParameter m_p;
    std::vector<TTimeArea> m_areas;
    TimeViewHost m_nullHost;
    TimeViewHost *m_host = &m_nullHost;
    int m_width = 0;
    int m_height = 0;
    int m_nextAreaId = 1;
    bool m_circle = false;
    bool m_updating = false;
    bool m_loading = false;
    bool m_designMode = false;
    bool m_zoomWithoutControl = false;
    bool m_layerUpdatesOff = false;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_lastArea = -1;
    LegendCache m_stripLegend;
    LegendCache m_externalLegend;
};

/** The zoom level 1..16 of a ratio: the largest n with 2^(n−1) ≤ r. */
int ZoomLevelOfRatio(double ratio);

/** The engine of the horizontal time bar. */
class TimeBarCore final : public TimeViewCore
{
public:
    TimeBarCore();

    void RecalcView() override;
    bool FindVisibleEvents() override;
    TDateTime PosToTime(bool rightEdge, double x, double y = 0) const override;
    double TimeToPos(TDateTime t) const override;
    double TimeToPosAlt(TDateTime t) const { return TimeToPos(t); }
    void ArrangeAreas() override;
    void RedrawAreas() override;
    void CreateDemoData(bool onlyAtDesignTime) override;
    double NotifyFromArea(int areaIndex, int code) override;
    void AssignAreas(const TimeViewCore &source) override;

    /** Adds an area (graph and zoom-and-pan at most once); height -1 keeps the stored one. */
    int AddArea(tTBAreaTyp kind, int height = -1, int index = -1);
    /** Moves, removes (position 0) or creates the area of that kind at a position 1..50. */
    void SetAreaPos(tTBAreaTyp kind, tTBPosition pos);
    void MoveArea(int fromIndex, int toIndex);
    bool RemoveAreasOfKind(tTBAreaTyp kind, bool rearrange);
    /** Layer 0..3 to a position; the cursor layer (0) always stays last. */
    void SetLayerPos(int layer, tTBPosition pos, bool redraw);
    /** The ten standard areas in kind order with their default heights. */
    void AddStandardAreas();

    void SetDisplayZoom(double zoom);
    void SetDisplayPosition(double position);
    /** DisplayPosition that centres time c at zoom f. */
    double PositionForCentre(TDateTime c, double f) const;
    /** The zoom gauge moved to a level 1..16. */
    void ZoomGaugeMoved(int level);
    /** The pan gauge moved to a fraction 0..1. */
    void PanGaugeMoved(double fraction);
    /** Back to zoom 1. */
    void ResetZoom() { ZoomGaugeMoved(1); }

    /** RecalcView now and everything redrawn when the 1-ms timer fires. */
    void ScheduleFullUpdate();
    /** The timer fired: redraws what is pending (once, however many requests came). */
    void FlushPendingUpdate();
    bool UpdatePending() const { return !m_pending.Empty(); }

private:
    TAreaKindSet m_pending;
};

/** The engine of the 24-hour circle. */
class TimeCircleCore final : public TimeViewCore
{
public:
    TimeCircleCore();

    bool FindVisibleEvents() override;
    TDateTime PosToTime(bool rightEdge, double x, double y) const override;
    double TimeToPos(TDateTime) const override { return 0; }
    void SetDisplayFrom(TDateTime t) override;
    void SetDisplayTo(TDateTime t) override;
    void ArrangeAreas() override;
    void RedrawAreas() override {}
    void CreateDemoData(bool onlyAtDesignTime) override;
    void AssignAreas(const TimeViewCore &source) override;

    /** The index of the area of that kind (legend or circle), created when missing. */
    int GetArea(tTBAreaTyp kind);
    /** Chooses the day shown: 0 from the first event, 1 up to the last, 2 centred. */
    void FitToEvents(int mode, bool onlyActivities);

    bool LegendAreaVisible() const { return m_legendVisible; }
    void SetLegendAreaVisible(bool visible);
    int LegendAreaWidth() const { return m_legendWidth; }
    void SetLegendAreaWidth(int width);

    /** The geometry of a disc bitmap of that size (stored in the settings record). */
    void SetGeometry(int width, int height);
    /** The point of a time at radius rho. */
    void TimeToPoint(TDateTime t, double rho, double &x, double &y) const;
    /** The radius of an activity's sector (unknown codes: code/1000). */
    double ActivityRadius(int code) const;

private:
    bool m_legendVisible = false;
    int m_legendWidth = 0;
};

/** One unit of the time scale. */
struct tMarkerDesc
{
    double Step; // days; negative: months (−30) or years (−365)
    const char *Format;
    TDateTime Sample;
    int Minor; // negative: one division per day of the period
    int SubMinor;
};
/** The eight units of the time scale, from seconds to years. */
const tMarkerDesc &TimeScaleUnit(int unit);
constexpr int TimeScaleUnitCount = 8;
/**
 * The first unit whose sample label, textWidth(label) pixels wide, fits its spacing:
 * w + max(5, y0) < round(|step|·width/viewSpan); unit 7 when none does.
 */
template <typename TextWidth>
int ChooseTimeScaleUnit(int width, double viewSpan, int y0, TextWidth textWidth);
/** The first mark of a unit at or before from. */
TDateTime FirstTimeScaleMark(int unit, TDateTime from);
/** The length in days of the period starting at mark t (months and years by the calendar). */
double TimeScalePeriod(int unit, TDateTime t);

/** A date-time written with a format of the class library's syntax (d, m, y, h, n, s, z). */
QString FormatDelphiDateTime(const QString &format, TDateTime t);

template <typename TextWidth>
int ChooseTimeScaleUnit(int width, double viewSpan, int y0, TextWidth textWidth)
{
    int unit = 0;
    for (; unit < TimeScaleUnitCount - 1; ++unit) {
        const tMarkerDesc &d = TimeScaleUnit(unit);
        const int w = textWidth(FormatDelphiDateTime(QString::fromLatin1(d.Format), d.Sample));
        const double g = viewSpan > 0 ? std::abs(d.Step) * width / viewSpan : 0;
        if (w + std::max(5, y0) < int(std::lround(g)))
            break;
    }
    return unit;
}
