#pragma once

// The older time ray without a window: its settings, its event list with the add, merge and
// walk operations, the geometry of the ray and the disc, the drawing into an image, the time
// under the mouse and the dragging of event borders. The control (timebar/timeray.h) shows what
// it draws; the evaluations use it as an event container.

#include "timeray_events.h"
#include "timeray_types.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QFont;
class QImage;
class QPainter;

/** The mouse cursor the ray asks for. */
enum class TimeRayCursor { Default, SizeVertical, SizeHorizontal };

/** What the ray drags: nothing, the begin, the end or the kind of an event. */
enum class TimeRayDrag { None, Begin, End, Kind };

/** A rectangle of the ray with exclusive right and bottom edges. */
struct TimeRayRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

/** Where the parts of the ray lie in a client area. */
struct TimeRayGeometry
{
    TimeRayRect Strip;   // hour labels and ticks (empty with HSTextNone)
    TimeRayRect BarArea; // bars, out-of-scope band and ferry band
    int BandTop = 0;     // the bar band runs from BandTop to BandBottom
    int BandBottom = 0;
    int ScopeBottom = 0; // the out-of-scope band from BandBottom to ScopeBottom
    int FerryBottom = 0; // the ferry band from ScopeBottom to FerryBottom
    double Scale = 0;    // pixels per day, 0 for a range below 0.00001 day
};

/** Bar height of a kind 0..12 as a fraction of the bar band; negative outside (no bar). */
double TimeRayBarHeight(int kind);

/**
 * Draws a marker shape at (x, y) with half size s: 0 triangle up, 1 triangle down, 2 square,
 * 3 diamond; filled with the colour, outlined with the painter's pen.
 */
void DrawSignal(QPainter &painter, int shape, int x, int y, int s, QRgb color);

/**
 * Engine of the older time ray (THZeitStrahl): one instance is also a window-free event
 * container, registered as a viewer of its list.
 */
class TimeRayCore
{
public:
    TimeRayCore();
    ~TimeRayCore();
    TimeRayCore(const TimeRayCore &) = delete;
    TimeRayCore &operator=(const TimeRayCore &) = delete;

    /** Asked to draw anew (the control repaints). */
    std::function<void()> OnRepaint;

    // The event list.
    /** The list, created on first use with this ray as its owner. */
    THEventListClass &GetEventList();
    /** Shows a list that another object owns (nullptr: back to an own list on next use). */
    void SetEventList(THEventListClass *list);
    bool OwnsEventList() const { return m_ownList != nullptr; }

    /** Adds without texts, crew mark, special event, joining or positions; then NotifyChange. */
    THSEvent *AddEvent(int kind, int counter, TDateTime begin, TDateTime end, double kilometers);
    /** Adds with texts, crew mark and special event (no joining, no positions). */
    THSEvent *AddEvent(int kind, int counter, TDateTime begin, TDateTime end, double kilometers,
                       const QString &digitMarks, const QString &vehicle, bool team,
                       int specialCode, TDateTime specialTime);
    void DeleteEventAt(TDateTime time);
    /** Joins without summing, then NotifyChange. */
    void MergeEvents(bool crewRule, double largestGap);
    void Clear();
    void First();
    bool Next(THSEvent &event);
    THSEvent *GetCurrentEvent();
    THSEvent *SetCurrentEvent(THSEvent *event);
    /** The event at a time; by time of day on the disc. */
    THSEvent *FindEventAt(TDateTime time);
    /** Counts with the own cursor (which ends on the first event). */
    int EventCount();
    /** Tells the other viewers that the events changed, then draws anew. */
    void NotifyChange();

    // Settings (each setter but NullUhr and StundenModulo calls NotifyChange).
    THSDrawStyle DrawStyle() const { return m_drawStyle; }
    void SetDrawStyle(THSDrawStyle value);
    THSTextPos TextPos() const { return m_textPos; }
    void SetTextPos(THSTextPos value);
    THSLineStyle LineStyle() const { return m_lineStyle; }
    void SetLineStyle(THSLineStyle value);
    QRgb LnColor() const { return m_lnColor; }
    void SetLnColor(QRgb value);
    QRgb BgColor() const { return m_bgColor; }
    void SetBgColor(QRgb value);
    QRgb FgColor() const { return m_fgColor; }
    void SetFgColor(QRgb value);
    TDateTime AnzVon() const { return m_anzVon; }
    void SetAnzVon(TDateTime value);
    TDateTime AnzBis() const { return m_anzBis; }
    void SetAnzBis(TDateTime value);
    QStringList TxtLeft() const { return m_txtLeft; }
    void SetTxtLeft(const QStringList &lines);
    QStringList TxtCenter() const { return m_txtCenter; }
    void SetTxtCenter(const QStringList &lines);
    QStringList TxtRight() const { return m_txtRight; }
    void SetTxtRight(const QStringList &lines);
    int SignalSize() const { return m_signalSize; }
    void SetSignalSize(int value);
    int NullUhr() const { return m_nullUhr; }
    void SetNullUhr(int degrees);
    /** Color0..Color4 and Color7; other kinds 0. */
    QRgb KindColor(int kind) const;
    void SetKindColor(int kind, QRgb value);
    QRgb ColorScope() const { return m_colorScope; }
    void SetColorScope(QRgb value);
    QRgb ColorFerry() const { return m_colorFerry; }
    void SetColorFerry(QRgb value);
    bool CanEdit() const { return m_canEdit; }
    void SetCanEdit(bool value);
    QString FormatDatum() const { return m_formatDatum; }
    void SetFormatDatum(const QString &value);
    QString FormatZeit() const { return m_formatZeit; }
    void SetFormatZeit(const QString &value);
    int StundenModulo() const { return m_stundenModulo; }
    void SetStundenModulo(int value);
    bool ShowAsGPSData() const { return m_showAsGPSData; }
    void SetShowAsGPSData(bool value);

    /** The status text of a kind (translated). */
    QString StatusText(int kind) const;
    /** A time in FormatZeit / a date in FormatDatum (their defaults when empty). */
    QString TimeText(TDateTime t) const;
    QString DateText(TDateTime t) const;

    // Geometry and drawing.
    void SetSize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /** The ray's parts for a text height (of "00" in the control's font). */
    TimeRayGeometry Geometry(int textHeight) const;
    /** The end of the drawn range: at most 10 days after AnzVon. */
    TDateTime DrawnEnd() const;
    /** The x of a time on the ray (clamped far outside the client area). */
    int TimeToX(TDateTime t, const TimeRayGeometry &g) const;
    /** The time at a point: on the ray by x, on the disc the time of day by the angle. */
    TDateTime PosToTime(int x, int y) const;
    /** The hour labels of the ray: the x of each full hour after AnzVon and its text. */
    std::vector<std::pair<int, QString>> RayHourLabels(const TimeRayGeometry &g) const;
    /** The hour labels of the disc in order of the hours 1..24 (every StundenModulo-th). */
    QStringList DiscHourLabels() const;
    /** Draws the ray or the disc into the image (resized to the client area). */
    void Paint(QImage &image, const QFont &font);
    /** The pixel height of "00" in the font (the strip's measure). */
    static int TextHeight(const QFont &font);

    // The mouse (x, y in the client area; the text height comes from the last drawing).
    /** Mouse moved; with the left button down an event being dragged follows. */
    void MouseMove(int x, int y, bool leftDown);
    /** A button pressed: chooses the event and what is dragged. */
    void MouseDown(int x, int y);
    void MouseUp();
    /** The event under the mouse or being dragged (for the labels), or none. */
    THSEvent *HoverEvent() const { return m_drag ? m_drag : m_hover; }
    TDateTime MouseTime() const { return m_mouseTime; }
    TimeRayCursor Cursor() const { return m_cursor; }
    TimeRayDrag DragMode() const { return m_dragMode; }

    /** The record the edit form starts with at a point: the event there or 5 minutes of rest. */
    THSEvent EditStart(int x, int y, THSEvent **under);
    /**
     * Applies the edit form's result: kind −1 deletes the event under the mouse; otherwise the
     * end is at least 5 minutes after the begin, an existing event takes begin, end, kilometres
     * and kind (its other fields emptied, its place kept), or a new event is added. True when
     * the events changed (then NotifyChange has run).
     */
    bool ApplyEdit(THSEvent *under, const THSEvent &edited, int kind);

private:
    void Changed();
    void LeaveList();
    void PaintRay(QPainter &painter, const QFont &font, int width, int height);
    void PaintDisc(QPainter &painter, const QFont &font, int width, int height);
    void DragTo(int x, int y);
    int BarTopOf(const THSEvent &e, const TimeRayGeometry &g) const;

    std::unique_ptr<THEventListClass> m_ownList;
    THEventListClass *m_list = nullptr;
    THSDrawStyle m_drawStyle = HStrahl;
    THSTextPos m_textPos = HSTextDown;
    THSLineStyle m_lineStyle = HSLineNone;
    QRgb m_lnColor = 0xFF000000;
    QRgb m_bgColor = 0xFFF0F0F0;
    QRgb m_fgColor = 0xFFF0F0F0;
    TDateTime m_anzVon = 0;
    TDateTime m_anzBis = 0;
    QStringList m_txtLeft;
    QStringList m_txtCenter;
    QStringList m_txtRight;
    int m_signalSize = 3;
    int m_nullUhr = 0;
    double m_nullUhrRad = 0;
    QRgb m_colors[6] = {0xFF000000, 0xFF0000FF, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00};
    QRgb m_colorScope = 0xFF808000;
    QRgb m_colorFerry = 0xFF00FFFF;
    bool m_canEdit = true;
    QString m_formatDatum = QStringLiteral("dd/mm/yyyy");
    QString m_formatZeit = QStringLiteral("hh:nn:ss");
    int m_stundenModulo = 1;
    bool m_showAsGPSData = false;

    int m_width = 100;
    int m_height = 40;
    int m_textHeight = 13; // of the last drawing
    THSEvent *m_hover = nullptr;
    THSEvent *m_drag = nullptr;
    TimeRayDrag m_dragMode = TimeRayDrag::None;
    TDateTime m_dragLimit = 0;
    TDateTime m_mouseTime = 0;
    TimeRayCursor m_cursor = TimeRayCursor::Default;
};
