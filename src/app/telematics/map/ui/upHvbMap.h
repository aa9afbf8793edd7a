#pragma once
// The map of every window that shows GPS positions, whatever draws it: the loaded positions
// and their tracks, the position marker, the overlays and the map's events.

#include "NMEAList.h"
#include "upWBGoogleMaps_geocode.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TTBEvent;
class TWebView;
class QWidget;
class TWBGoogleMaps;

/** Overlay kinds; keep-sets of ClearOverlays hold these, 3 standing for the position marker. */
namespace OverlayKind {
inline constexpr int TrackLine = 0;
inline constexpr int Marker = 1;
inline constexpr int DirectionIcon = 2;
inline constexpr int PositionMarker = 3;
} // namespace OverlayKind

/** A set of overlay kinds 0 to 7, one bit each. */
using TOverlayKeepSet = std::uint8_t;
constexpr TOverlayKeepSet keepKinds(std::initializer_list<int> kinds)
{
    TOverlayKeepSet set = 0;
    for (const int k : kinds)
        if (k >= 0 && k < 8)
            set = TOverlayKeepSet(set | (1u << k));
    return set;
}

/**
 * Map object of a window (abstract): owns the positions and the position marker, declares the
 * map operations that a provider implements. Operations a provider cannot carry out do nothing
 * and return a neutral value, so every window works with every map kind.
 */
class THvbMap : public QObject
{
    Q_OBJECT

public:
    explicit THvbMap(QWidget *panel);
    ~THvbMap() override;

    std::function<void(THvbMap *, double percent)> OnProgress;
    std::function<void(THvbMap *, int direction, bool recentering, const TGeoPoint &pivot)>
        OnZoomStart;
    std::function<void(THvbMap *, int oldZoom, int newZoom)> OnZoomEnd;
    std::function<void(THvbMap *)> OnInfoWindowOpened;
    std::function<void(THvbMap *)> OnInfoWindowClosed;
    /** Width of track lines in pixels. */
    int LineWidth = 5;
    QString MarkerIconFile;

    // The map operations.
    virtual int GetZoom() { return 0; }
    virtual void SetZoom(int) {}
    virtual void SetMapType(const QString &) {}
    virtual QString GetMapType() { return QString(); }
    virtual bool GetOverviewMapOpen() { return true; }
    virtual void SetOverviewMapOpen(bool) {}
    virtual void MoveOverlayTo(const QString &name, double lat, double lon);
    virtual void InitMap() {}
    virtual void ResizeMap() {}
    virtual void ClearOverlays(TOverlayKeepSet keep);
    virtual QString AddPolyline(const TGeoPointArray &, std::uint32_t, double, int) { return {}; }
    virtual void AddDirectionIcons(const TGeoPointArray &, std::uint32_t, double, double) {}
    virtual QString AddMarker(const TGeoPoint &, const QString &, int, const QString &, int)
    {
        return QString();
    }
    virtual void ShowPoints(const TGeoPointArray &) {}
    virtual void MoveOverlay(const TGeoPoint &, const QString &) {}
    virtual void RemoveOverlay(const QString &) {}
    virtual void PanTo(const TGeoPoint &) {}
    virtual void PanIntoView(const TGeoPoint &) {}
    virtual void SetCenter(const TGeoPoint &) {}
    virtual void SetStartCenter(const TGeoPoint &) {}
    virtual void ShowTextInfo(const TGeoPoint &, const QString &) {}
    virtual void WaitForMap() {}
    /** Addresses of a point with their accuracies; true (and none) without a geocoding map. */
    virtual bool FindAddress(const TGeoPoint &, std::vector<MapPage::TAddressLine> &)
    {
        return true;
    }
    virtual QString GetApiVersion() { return QString(); }
    virtual double GetMetersPerPixel() { return -1; }
    virtual QPoint GetMapSize() { return {}; }
    virtual TGeoPoint GetCenter() { return {0, 0}; }
    virtual TGeoRect GetBounds() { return {NoGeoPoint(), NoGeoPoint()}; }
    virtual int GetMaxAccuracy() { return 0; }
    virtual int GetMinAccuracy() { return 0; }
    virtual std::uint32_t GetAccuracyColor(int) { return 0; }
    virtual QString GetAccuracyText(int, bool) { return QString(); }
    virtual std::uint8_t GetAccuracyPercent(int) { return 0; }
    virtual QString GetWorkDir() { return QString(); }
    virtual void HideControls() {}
    virtual void ShowControls() {}
    virtual void ShowMapTypeControl(bool) {}
    virtual void ShowNavigationControl(bool) {}
    virtual void ShowScaleControl(bool) {}
    virtual bool ShowOverviewMapControl(bool show) { return show; }
    virtual void EnableDragging(bool) {}
    virtual bool OpenOverlayInfoWindow(const QString &, const QString &, bool, bool)
    {
        return true;
    }
    virtual bool OpenInfoWindowAt(const TGeoPoint &, const QString &, bool, bool) { return false; }
    virtual bool CloseOverlayInfoWindow(const QString &) { return true; }
    virtual void CloseInfoWindow() {}

    // Positions, tracks and the marker.
    TNMEAList &Positions() { return m_positions; }
    const TGeoPointArray &Points() const { return m_points; }
    /** Loads the stored positions of a source; -1 when the database read failed. */
    int LoadPositions(THvbConnection *connection, int source, bool localTimes, TDateTime start,
                      TDateTime end);
    bool LoadPositionsFromStream(const QByteArray &text, NmeaTypeSet accepted, bool append);
    bool SetMarkerPosition(double lat, double lon);
    bool SetMarkerPosition(const TGeoPoint &p);
    void ShowPositionMarker(bool show);
    bool PositionMarkerShown() const { return m_markerShown; }
    QString MarkerName() const { return m_markerName; }
    /** Marker moves the map carried out (many positions within one tick move it once). */
    int MarkerMoves() const { return m_markerMoves; }
    /** 0: the last point of the last track; 1: the first point of the first track. */
    void ShowPositionAt(int which);
    void ShowStartPosition() { ShowPositionAt(1); }
    bool PanIntoView(double lat, double lon);
    /**
     * The marker to the end position of a time-bar event (latitudes in Position1, longitudes in
     * Position2, GeoNoValue when missing); false without an event or position.
     */
    bool SetMarkerToEvent(const TTBEvent *event);
    /** Pans the middle of the event's start and end into view; false when either is missing. */
    bool PanToEvent(const TTBEvent *event);
    void ShowAllPositions();
    /** How often the map was zoomed to all positions. */
    int AllPositionsShown() const { return m_allPositionsShown; }
    int BuildTracks();
    void Clear();
    void ClearTrack();
    void DrawTracks(double opacity);
    int PositionCount() const { return m_positions.Count(); }
    int MergeFixes(int phase, int phases) { return m_positions.MergeRMCGGA(phase, phases); }

protected:
    QWidget *m_panel;
    bool m_eventsSuppressed = false;
    QString m_iconExtension;
    /** The overlays on the map with their kinds (the provider's list). */
    virtual std::vector<std::pair<QString, int>> overlayList() { return {}; }

private:
    void markerTick();

    TNMEAList m_positions;
    TGeoPointArray m_points;
    bool m_markerShown = false;
    QString m_markerName = QStringLiteral("PositionMarker");
    TGeoPoint m_markerPosition = NoGeoPoint();
    bool m_markerPending = false;
    int m_markerMoves = 0;
    int m_allPositionsShown = 0;
    QTimer m_markerTimer;
};

/** The web map (Leaflet in a web view) behind every map operation. */
class THvbMap_GoogleMaps final : public THvbMap
{
    Q_OBJECT

public:
    /** Takes the view, made in the panel (see CreateWebView). */
    THvbMap_GoogleMaps(QWidget *panel, const MapPage::TMapSettings &settings,
                       std::unique_ptr<TWebView> view);
    ~THvbMap_GoogleMaps() override;
    /** The map in a new web view of the panel; nullptr with the reason when there is none. */
    static std::unique_ptr<THvbMap_GoogleMaps>
    Create(QWidget *panel, const MapPage::TMapSettings &settings, QString *error = nullptr);

    TWBGoogleMaps *Page() const { return m_page; }
    /** The web view's widget. */
    QWidget *Browser() const;

    int GetZoom() override;
    void SetZoom(int level) override;
    void SetMapType(const QString &name) override;
    QString GetMapType() override;
    bool GetOverviewMapOpen() override;
    void SetOverviewMapOpen(bool open) override;
    void InitMap() override;
    void ResizeMap() override;
    void ClearOverlays(TOverlayKeepSet keep) override;
    QString AddPolyline(const TGeoPointArray &points, std::uint32_t color, double opacity,
                        int weight) override;
    void AddDirectionIcons(const TGeoPointArray &points, std::uint32_t color, double opacity,
                           double spacingFactor) override;
    QString AddMarker(const TGeoPoint &p, const QString &iconFile, int iconSize,
                      const QString &prefix, int kind) override;
    void ShowPoints(const TGeoPointArray &points) override;
    void MoveOverlay(const TGeoPoint &p, const QString &name) override;
    void RemoveOverlay(const QString &name) override;
    void PanTo(const TGeoPoint &p) override;
    void PanIntoView(const TGeoPoint &p) override;
    void SetCenter(const TGeoPoint &p) override;
    void SetStartCenter(const TGeoPoint &p) override;
    void ShowTextInfo(const TGeoPoint &p, const QString &text) override;
    void WaitForMap() override;
    bool FindAddress(const TGeoPoint &p, std::vector<MapPage::TAddressLine> &lines) override;
    QString GetApiVersion() override;
    double GetMetersPerPixel() override;
    QPoint GetMapSize() override;
    TGeoPoint GetCenter() override;
    TGeoRect GetBounds() override;
    int GetMaxAccuracy() override { return 9; }
    int GetMinAccuracy() override { return 0; }
    std::uint32_t GetAccuracyColor(int level) override;
    QString GetAccuracyText(int level, bool withNumber) override;
    std::uint8_t GetAccuracyPercent(int level) override;
    QString GetWorkDir() override;
    void HideControls() override;
    void ShowControls() override;
    void ShowMapTypeControl(bool show) override;
    void ShowNavigationControl(bool show) override;
    void ShowScaleControl(bool show) override;
    bool ShowOverviewMapControl(bool show) override;
    void EnableDragging(bool enable) override;
    bool OpenOverlayInfoWindow(const QString &name, const QString &html, bool close,
                               bool max) override;
    bool OpenInfoWindowAt(const TGeoPoint &p, const QString &html, bool close, bool max) override;
    bool CloseOverlayInfoWindow(const QString &name) override;
    void CloseInfoWindow() override;

protected:
    std::vector<std::pair<QString, int>> overlayList() override;

private:
    std::unique_ptr<TWebView> m_view;
    TWBGoogleMaps *m_page;
};

/** No map: every operation does nothing or returns its neutral value. */
class THvbMap_MapAndGuide final : public THvbMap
{
    Q_OBJECT

public:
    explicit THvbMap_MapAndGuide(QWidget *panel) : THvbMap(panel) {}
    void ClearOverlays(TOverlayKeepSet) override {}
};

/** The style sheet the web map's page gets. */
QString HvbMapPageStyleSheet();
