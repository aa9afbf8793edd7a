#pragma once
// The web map page: built from its template, driven by one script per operation, answering
// through the page's "external" object.

#include "upBasisNMEA.h"
#include "upWBContainer.h"
#include "upWBGoogleMaps_geocode.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TWBGoogleMaps;

/** The page's "external" object: the callbacks of the map page. Every parameter is text. */
class TApplicationWrapper final : public QObject
{
    Q_OBJECT

public:
    explicit TApplicationWrapper(TWBGoogleMaps *owner);

    Q_INVOKABLE void MapBounds(const QString &Bounds);
    Q_INVOKABLE void MapCenter(const QString &LatLng);
    Q_INVOKABLE void MapSize(const QString &Size);
    Q_INVOKABLE void MapLatLngLocation(const QString &Position);
    Q_INVOKABLE void MapVersion(const QString &Version);
    Q_INVOKABLE void MapTyp(const QString &Typ);
    Q_INVOKABLE void MapOverviewHidden(const QString &Hidden);
    Q_INVOKABLE void MapZoomStart(const QString &ZoomDirection, const QString &Pivot,
                                  const QString &ReCentering);
    Q_INVOKABLE void MapZoomEnd(const QString &oldZoom, const QString &newZoom);
    Q_INVOKABLE void MapInfoWindowOpened();
    Q_INVOKABLE void MapInfoWindowClosed();
    Q_INVOKABLE void MapClearOverlays();
    Q_INVOKABLE void MapTypeChanged();
    Q_INVOKABLE void MapMoveStart(const QString &Bounds);
    Q_INVOKABLE void MapMove(const QString &Bounds);
    Q_INVOKABLE void MapMoveEnd(const QString &Bounds);
    Q_INVOKABLE void MapClick(const QString &LatLng);
    Q_INVOKABLE void MapDblClick(const QString &LatLng);
    Q_INVOKABLE void MapMouseMove(const QString &LatLng);
    Q_INVOKABLE void MapTilesLoaded();
    Q_INVOKABLE void MapAddOverlay(const QString &Overlay);
    /** The page has built its map and bound its callbacks. */
    Q_INVOKABLE void PageReady();

private:
    TWBGoogleMaps *m_owner;
};

/** Controller of the map page in one web view. */
class TWBGoogleMaps final : public TWBContainer
{
    Q_OBJECT

public:
    TWBGoogleMaps(TWebView *view, MapPage::TMapSettings settings, QObject *parent = nullptr);
    ~TWBGoogleMaps() override;

    // Callback targets bound by the map provider.
    std::function<void(int direction, bool recentering, const TGeoPoint &pivot)> OnZoomStart;
    std::function<void(int oldZoom, int newZoom)> OnZoomEnd;
    std::function<void()> OnInfoWindowOpened;
    std::function<void()> OnInfoWindowClosed;

    /** Milliseconds a query waits for the page's answer; the last value stays without one. */
    int QueryTimeoutMs = 3000;

    bool PageLoaded() const { return m_pageLoaded; }
    /**
     * Runs a script in the map page. The map exists only once the page has built it: a script
     * sent before waits for that and runs then, in the order sent.
     */
    void ExecScript(const QString &text);
    /** Builds the page with the style sheet and loads it. */
    void BuildPage(const QString &styleSheet);
    /** Processes events until the page has built its map; false after the time-out. */
    bool WaitForMap(int timeoutMs = 30000);

    void SetStartCenter(const TGeoPoint &p) { m_startCenter = p; }
    int GetZoom() const { return m_zoom; }
    void SetZoom(int level);
    void SetCenter(const TGeoPoint &p, int zoom = 0);
    void PanTo(const TGeoPoint &p);
    void PanIntoView(const TGeoPoint &p);
    void SetMapType(const QString &name);
    QString GetMapType() const { return m_mapType; }
    void SetOverviewMapOpen(bool open);
    bool GetOverviewMapOpen();
    void ShowNavigationControl(bool show);
    void ShowMapTypeControl(bool show);
    void ShowScaleControl(bool show);
    bool ShowOverviewMapControl(bool show);
    void HideControls();
    void ShowControls();
    void EnableDragging(bool enable);
    void ShowTextInfo(const TGeoPoint &p, const QString &text);
    bool OpenOverlayInfoWindow(const QString &name, const QString &html, bool close, bool max);
    bool OpenInfoWindowAt(const TGeoPoint &p, const QString &html, bool close, bool max);
    bool CloseOverlayInfoWindow(const QString &name);
    void CloseInfoWindow();
    void ResizeMap(int height);
    void ShowPoints(const TGeoPointArray &points);

    /** Adds an icon marker; returns its unique name (kind as given). */
    QString AddMarker(const TGeoPoint &p, const QString &iconFile, int iconSize,
                      const QString &prefix, int kind);
    /** Adds the points as an encoded line; the name, empty without points. */
    QString AddPolyline(const TGeoPointArray &points, std::uint32_t bgr, double opacity,
                        int weight);
    void MoveOverlay(const TGeoPoint &p, const QString &name);
    void RemoveOverlay(const QString &name);
    /** Removes every overlay from the page. */
    void ClearAll();
    /** The overlays on the page in the order they came, with their kinds. */
    const std::vector<std::pair<QString, int>> &Overlays() const { return m_overlays; }
    bool HasOverlay(const QString &name) const;
    QString UniqueOverlayName(const QString &prefix) const;

    TGeoRect GetBounds();
    TGeoPoint GetCenter();
    QPoint GetMapSize();
    QString GetApiVersion();
    QPoint PixelOf(const TGeoPoint &p);
    double GetMetersPerPixel();
    bool FindAddress(const TGeoPoint &p, std::vector<MapPage::TAddressLine> &lines);
    /** The working folder of the page and its icon files ("/" at the end). */
    static QString GetWorkDir();

private:
    friend class TApplicationWrapper;
    /** Runs a query script and waits for its callback. */
    void query(const QString &script);
    void removeOverlayAt(std::size_t index);

    TApplicationWrapper *m_external;
    MapPage::TMapSettings m_settings;
    std::vector<std::pair<QString, int>> m_overlays;
    bool m_pageLoaded = false;
    bool m_pageReady = false;
    QStringList m_waiting; ///< scripts sent before the page had built its map
    int m_startZoom = 11;
    int m_zoom = 11;
    TGeoPoint m_startCenter{50.1115, 8.6805};
    QString m_mapType = QStringLiteral("G_NORMAL_MAP");
    bool m_overviewShown = true;
    bool m_moving = false;
    int m_answers = 0;
    // The answers of the queries.
    TGeoRect m_bounds{{0, 0}, {0, 0}};
    TGeoPoint m_center{0, 0};
    QPoint m_size;
    QPoint m_pixel;
    QString m_version;
    QString m_typeLetter;
    bool m_overviewOpen = false;
};
