/*
 * Draws GPS positions as coloured tracks with direction arrows and moves a position marker over
 * them. THvbMap holds the positions, the marker state and the logic common to the map kinds, and
 * reaches the actual map through virtual methods. THvbMap_GoogleMaps implements these by passing
 * them to a TWBGoogleMaps page that runs in a web view. Positions are loaded first, from the table
 * or a stream, then DrawTracks puts them on the map. Drawing and marker moves let pending events
 * run, so other methods of the object can be entered in between.
 */
#include "upHvbMap.h"

#include "upHvbMap_logic.h"
#include "upMapIcons.h"
#include "upWBGoogleMaps.h"
#include "upWBGoogleMaps_logic.h"
#include "webview.h"

#include "C2001C.h"
#include "tu_GeoDaten.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>
#include <QVBoxLayout>

#include <cmath>

namespace {

void processMessages()
{
    QCoreApplication::processEvents();
}

/** Local time minus UTC at a moment, in days, to whole minutes. */
double utcOffsetDays(TDateTime utc)
{
    // A TDateTime counts days, so 25569.5 becomes 43,200,000 ms, which is noon UTC on 1 January
    // 1970.
    const qint64 ms = std::llround((utc - 25569.0) * 86400000.0); // 25569: 30.12.1899 to 1970
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    // One hour ahead of UTC gives 3600 s, then 60 minutes, then 60 / 1440 = 0.0417 days.
    return std::round(at.toLocalTime().offsetFromUtc() / 60.0) / (24.0 * 60.0);
}

} // namespace

QString HvbMapPageStyleSheet()
{
    return QStringLiteral("<style type=\"text/css\">"
                          "body { margin: 0; padding: 0; font-family: Arial; } "
                          "h1, h2, h3, h4, h5, h6 { border-bottom: 1px solid #C0E0FF; "
                          "margin-bottom: 2px; }</style>");
}

// ---------------------------------------------------------------------------------------------
THvbMap::THvbMap(QWidget *panel) : m_panel(panel)
{
    // The marker is moved at most once per tick: several positions set within 20 ms lead to one
    // move, to the last of them.
    m_markerTimer.setInterval(20);
    connect(&m_markerTimer, &QTimer::timeout, this, &THvbMap::markerTick);
    m_markerTimer.start();
}

THvbMap::~THvbMap()
{
    m_markerTimer.stop();
}

void THvbMap::markerTick()
{
    // processMessages below can run timer events, so the timer is stopped to keep this method from
    // being entered again before it has finished.
    m_markerTimer.stop();
    if (m_markerShown && m_markerPending) {
        processMessages();
        MoveOverlay(m_markerPosition, m_markerName);
        m_markerPending = false;
        ++m_markerMoves;
        processMessages();
    }
    m_markerTimer.start();
}

void THvbMap::MoveOverlayTo(const QString &name, double lat, double lon)
{
    if (HasGeoValues(lat, lon) && !name.isEmpty())
        MoveOverlay(GeoPoint(lat, lon), name);
}

void THvbMap::ClearOverlays(TOverlayKeepSet keep)
{
    // The position marker is hidden through its own method, because m_markerShown has to change
    // along with the overlay.
    if (!(keep & (1u << OverlayKind::PositionMarker)))
        ShowPositionMarker(false);
    // Bit n of keep stands for overlay kind n, and the mask limits removal to kinds 0 to 4. With
    // keep = 2 the result is 0x1D: all of these but kind 1.
    const unsigned remove = ~unsigned(keep) & 0x1Fu;
    // The list is a copy, so removing overlays does not disturb the loop. The range test on the
    // kind also keeps the shift below valid, as a negative shift count is undefined.
    const auto list = overlayList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->second >= 0 && it->second <= 7 && (remove & (1u << it->second)))
            RemoveOverlay(it->first);
}

int THvbMap::LoadPositions(THvbConnection *connection, int source, bool localTimes, TDateTime start,
                           TDateTime end)
{
    m_positions.Clear();
    if (localTimes) {
        // The table is asked in UTC. Two hours ahead of UTC, a start of 12:00 becomes 10:00, and
        // an entry stored at 10:30 comes back as 12:30.
        start -= utcOffsetDays(start);
        end -= utcOffsetDays(end);
    }
    tuGeoDaten table(connection);
    const int count = table.LoadNMEAList(source, m_positions, start, end);
    if (count < 0)
        return -1;
    if (localTimes)
        for (int i = 0; i < m_positions.Count(); ++i) {
            TNMEAEntry *e = m_positions.GetEntry(i);
            // The offset is worked out for each entry from its own time, so a range across a clock
            // change gets the right shift on both sides.
            e->Time += utcOffsetDays(e->Time);
        }
    return count;
}

bool THvbMap::LoadPositionsFromStream(const QByteArray &text, NmeaTypeSet accepted, bool append)
{
    // With append the positions already loaded are meant to stay; the call goes straight to the
    // list and draws nothing.
    return m_positions.LoadFromStream(text, accepted, append);
}

bool THvbMap::SetMarkerPosition(double lat, double lon)
{
    return SetMarkerPosition(GeoPoint(lat, lon));
}

bool THvbMap::SetMarkerPosition(const TGeoPoint &p)
{
    if (!GeoPointValid(p))
        return false;
    // Only notes the target; markerTick moves the overlay, and only while the marker is shown. An
    // invalid point is refused and leaves the former target in place.
    m_markerPosition = p;
    m_markerPending = true;
    return true;
}

void THvbMap::ShowPositionMarker(bool show)
{
    if (show == m_markerShown)
        return;
    if (show) {
        // Without a usable position the marker starts in the middle of the visible map.
        if (!GeoPointValid(m_markerPosition))
            m_markerPosition = GetCenter();
        // A map kind that sets no icon extension gets no icon file drawn.
        if (!m_iconExtension.isEmpty())
            CreatePositionMarkerIcon(MarkerIconFile, QColor(255, 0, 0), 64,
                                     m_iconExtension == QLatin1String(".bmp"));
        // The current name goes in as prefix, and the name returned replaces it, since MoveOverlay
        // and RemoveOverlay address the marker by that name. An empty result leaves the old name.
        const QString name =
            AddMarker(m_markerPosition, MarkerIconFile, 64, m_markerName, OverlayKind::Marker);
        if (!name.isEmpty())
            m_markerName = name;
    } else {
        RemoveOverlay(m_markerName);
    }
    m_markerShown = show;
}

void THvbMap::ShowPositionAt(int which)
{
    ShowPositionMarker(true);
    if (m_positions.Tracks.empty())
        return;
    TGeoPointArray points;
    // 0 means the end of the recording, the last point of the last track; another value means the
    // first point of the first track.
    const int index = which == 0 ? int(m_positions.Tracks.size()) - 1 : 0;
    // The count is tested first because back() and front() are undefined on an empty list.
    if (m_positions.GetTrackPointsByIndex(points, index) > 0)
        SetMarkerPosition(which == 0 ? points.back() : points.front());
}

bool THvbMap::PanIntoView(double lat, double lon)
{
    if (!HasGeoValues(lat, lon))
        return false;
    PanIntoView(GeoPoint(lat, lon));
    return true;
}

bool THvbMap::SetMarkerToEvent(const TTBEvent *event)
{
    // The marker goes to where the event ended; a null event gives false before it is accessed.
    return event && SetMarkerPosition(event->Position1.End, event->Position2.End);
}

bool THvbMap::PanToEvent(const TTBEvent *event)
{
    if (!event || !HasGeoValues(event->Position1.Begin, event->Position2.Begin) ||
        !HasGeoValues(event->Position1.End, event->Position2.End))
        return false;
    // The middle between begin and end is brought into view: latitudes 50.0 and 51.0 give 50.5.
    // Both ends must be valid, or the mean would point to an unrelated place.
    PanIntoView(GeoPoint((event->Position1.Begin + event->Position1.End) / 2,
                         (event->Position2.Begin + event->Position2.End) / 2));
    return true;
}

void THvbMap::ShowAllPositions()
{
    // Fitting the view can change the zoom, and the zoom handlers of the window would clear and
    // redraw the tracks. The flag holds back these two events until the view is set.
    m_eventsSuppressed = true;
    TGeoPointArray all;
    m_positions.GetTrackPoints(all, nullptr);
    ShowPoints(all);
    m_eventsSuppressed = false;
    ++m_allPositionsShown;
}

int THvbMap::BuildTracks()
{
    return m_positions.CleanTrackPoints(m_points);
}

void THvbMap::Clear()
{
    // The call is virtual, so a derived map can empty itself in its own way before the data behind
    // it is dropped.
    ClearOverlays(0);
    m_positions.Clear();
    m_points.clear();
}

void THvbMap::ClearTrack()
{
    // Removes what DrawTracks drew, while both marker kinds and kind 4 stay.
    ClearOverlays(keepKinds({OverlayKind::Marker, OverlayKind::PositionMarker, 4}));
}

void THvbMap::DrawTracks(double opacity)
{
    if (OnProgress)
        OnProgress(this, 0);
    ClearTrack();
    processMessages();
    // Progress is weighted by positions and not by tracks: tracks of 100 and 300 positions report
    // 25 and then 100.
    int total = 0;
    for (const TGeoTrack &t : m_positions.Tracks)
        total += t.Count;
    int drawn = 0;
    for (std::size_t i = 0; i < m_positions.Tracks.size(); ++i) {
        TGeoPointArray points;
        m_positions.GetTrackPointsByIndex(points, int(i));
        const TGeoTrack &track = m_positions.Tracks[i];
        // Points are thinned by a distance of 20 pixels expressed in metres, at 5 m per pixel 100
        // m. The result fits the current zoom only.
        const TGeoPointArray sampled = HvbMapLogic::SamplePoints(points, GetMetersPerPixel() * 20);
        AddPolyline(sampled, track.Color, opacity, LineWidth);
        AddDirectionIcons(sampled, track.Color, opacity, 50);
        drawn += track.Count;
        // Tracks that hold no positions give a total of 0, which must not become a divisor.
        if (OnProgress && total > 0)
            OnProgress(this, drawn * 100.0 / total);
        // Lets the window repaint and react between two tracks of a long drawing.
        processMessages();
    }
}

// ---------------------------------------------------------------------------------------------
std::unique_ptr<THvbMap_GoogleMaps>
THvbMap_GoogleMaps::Create(QWidget *panel, const MapPage::TMapSettings &settings, QString *error)
{
    // Without a web view there is no map object at all, and the caller gets null; the error
    // pointer is handed on for the reason.
    std::unique_ptr<TWebView> view(CreateWebView(panel, error));
    if (!view)
        return nullptr;
    return std::make_unique<THvbMap_GoogleMaps>(panel, settings, std::move(view));
}

THvbMap_GoogleMaps::THvbMap_GoogleMaps(QWidget *panel, const MapPage::TMapSettings &settings,
                                       std::unique_ptr<TWebView> view)
    : THvbMap(panel), m_view(std::move(view))
{
    // The lines below use the view without a test, so the constructor must be given one, as Create
    // ensures.
    Q_ASSERT(m_view);
    m_iconExtension = QStringLiteral(".png");
    LineWidth = 3;
    MarkerIconFile = GetWorkDir() + QStringLiteral("PositionMarker") + m_iconExtension;
    // A layout already on the panel is reused, since a Qt widget can have only one.
    if (!panel->layout()) {
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(m_view->Widget());
    m_page = new TWBGoogleMaps(m_view.get(), settings, this);
    // The handlers are looked up when the event comes, so the window can set them after the map
    // was constructed.
    m_page->OnZoomStart = [this](int direction, bool recentering, const TGeoPoint &pivot) {
        if (!m_eventsSuppressed && OnZoomStart)
            OnZoomStart(this, direction, recentering, pivot);
    };
    m_page->OnZoomEnd = [this](int oldZoom, int newZoom) {
        if (!m_eventsSuppressed && OnZoomEnd)
            OnZoomEnd(this, oldZoom, newZoom);
    };
    // Info window events pass even while m_eventsSuppressed is set; only the zoom events are held
    // back.
    m_page->OnInfoWindowOpened = [this] {
        if (OnInfoWindowOpened)
            OnInfoWindowOpened(this);
    };
    m_page->OnInfoWindowClosed = [this] {
        if (OnInfoWindowClosed)
            OnInfoWindowClosed(this);
    };
}

THvbMap_GoogleMaps::~THvbMap_GoogleMaps()
{
    // The page works with a plain pointer to the view, so it has to go before the view is
    // released.
    delete m_page;
    m_view.reset();
}

QWidget *THvbMap_GoogleMaps::Browser() const
{
    return m_view->Widget();
}

std::vector<std::pair<QString, int>> THvbMap_GoogleMaps::overlayList()
{
    // Returned by value, which lets ClearOverlays remove overlays while it walks the list.
    return m_page->Overlays();
}

int THvbMap_GoogleMaps::GetZoom()
{
    return m_page->GetZoom();
}
void THvbMap_GoogleMaps::SetZoom(int level)
{
    m_page->SetZoom(level);
}
void THvbMap_GoogleMaps::SetMapType(const QString &name)
{
    // The window also calls this before InitMap, when the page has not been built yet.
    m_page->SetMapType(name);
}
QString THvbMap_GoogleMaps::GetMapType()
{
    return m_page->GetMapType();
}
bool THvbMap_GoogleMaps::GetOverviewMapOpen()
{
    return m_page->GetOverviewMapOpen();
}
void THvbMap_GoogleMaps::SetOverviewMapOpen(bool open)
{
    m_page->SetOverviewMapOpen(open);
}
void THvbMap_GoogleMaps::InitMap()
{
    m_page->BuildPage(HvbMapPageStyleSheet());
}

void THvbMap_GoogleMaps::ResizeMap()
{
    // Until the page has loaded there is nothing to resize, so earlier calls are dropped.
    if (m_page->PageLoaded())
        m_page->ResizeMap(Browser()->height());
}

void THvbMap_GoogleMaps::ClearOverlays(TOverlayKeepSet keep)
{
    // When nothing is to be kept, the page clears itself in one call instead of overlay by
    // overlay. The marker is hidden first, otherwise m_markerShown would still say it is on the
    // map.
    if (keep == 0) {
        ShowPositionMarker(false);
        m_page->ClearAll();
        return;
    }
    THvbMap::ClearOverlays(keep);
}

QString THvbMap_GoogleMaps::AddPolyline(const TGeoPointArray &points, std::uint32_t color,
                                        double opacity, int weight)
{
    return m_page->AddPolyline(points, color, opacity, weight);
}

void THvbMap_GoogleMaps::AddDirectionIcons(const TGeoPointArray &points, std::uint32_t color,
                                           double opacity, double spacingFactor)
{
    const int alpha = int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    // The colour carries red in its lowest byte and blue in the third, so the bytes are taken
    // apart for QColor and swapped for the ARGB value.
    const QColor icon(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF),
                      alpha);
    // Red 0x0000FF at opacity 0.75 gives alpha 191 (0xBF) and the value BFFF0000, which names the
    // folder. Each colour and opacity thus has its own set of icons.
    const std::uint32_t argb = (std::uint32_t(alpha) << 24) | (color & 0xFF) << 16 |
                               (color & 0xFF00) | ((color >> 16) & 0xFF);
    const QString folder = GetWorkDir() + QStringLiteral("DirIcons") +
                           QStringLiteral("%1").arg(argb, 4, 16, QLatin1Char('0')).toUpper() +
                           QLatin1Char('/');
    // The factor counts pixels: 50 at 2 m per pixel puts the arrows 100 m apart, so their density
    // on the screen does not depend on the zoom.
    const double spacing = GetMetersPerPixel() * spacingFactor;
    for (const HvbMapLogic::TArrow &a : HvbMapLogic::DirectionArrows(points, spacing)) {
        QString file = DirectionIconFile(folder, a.Bearing, m_iconExtension);
        // The icons are drawn when the first one is missing and then reused from disk. If the file
        // still does not exist, for instance in a folder that cannot be written, the marker is
        // added with an empty file name.
        if (!QFileInfo::exists(file)) {
            QDir().mkpath(folder);
            CreateDirectionIcons(folder, icon, 24, false);
            if (!QFileInfo::exists(file))
                file.clear();
        }
        AddMarker(a.Point, file, 24, QStringLiteral("DirectionIcon_"), OverlayKind::DirectionIcon);
    }
}

QString THvbMap_GoogleMaps::AddMarker(const TGeoPoint &p, const QString &iconFile, int iconSize,
                                      const QString &prefix, int kind)
{
    return m_page->AddMarker(p, iconFile, iconSize, prefix, kind);
}

void THvbMap_GoogleMaps::ShowPoints(const TGeoPointArray &points)
{
    m_page->ShowPoints(points);
}
void THvbMap_GoogleMaps::MoveOverlay(const TGeoPoint &p, const QString &name)
{
    m_page->MoveOverlay(p, name);
}
void THvbMap_GoogleMaps::RemoveOverlay(const QString &name)
{
    m_page->RemoveOverlay(name);
}
void THvbMap_GoogleMaps::PanTo(const TGeoPoint &p)
{
    m_page->PanTo(p);
}
void THvbMap_GoogleMaps::PanIntoView(const TGeoPoint &p)
{
    m_page->PanIntoView(p);
}
void THvbMap_GoogleMaps::SetCenter(const TGeoPoint &p)
{
    m_page->SetCenter(p);
}
void THvbMap_GoogleMaps::SetStartCenter(const TGeoPoint &p)
{
    m_page->SetStartCenter(p);
}
void THvbMap_GoogleMaps::ShowTextInfo(const TGeoPoint &p, const QString &text)
{
    m_page->ShowTextInfo(p, text);
}
void THvbMap_GoogleMaps::WaitForMap()
{
    m_page->WaitForMap();
}
bool THvbMap_GoogleMaps::FindAddress(const TGeoPoint &p, std::vector<MapPage::TAddressLine> &lines)
{
    return m_page->FindAddress(p, lines);
}
QString THvbMap_GoogleMaps::GetApiVersion()
{
    return m_page->GetApiVersion();
}
double THvbMap_GoogleMaps::GetMetersPerPixel()
{
    // The thinning of the tracks and the spacing of the arrows both rest on this value, so what is
    // drawn with it is out of scale after a zoom.
    return m_page->GetMetersPerPixel();
}
QPoint THvbMap_GoogleMaps::GetMapSize()
{
    return m_page->GetMapSize();
}
TGeoPoint THvbMap_GoogleMaps::GetCenter()
{
    // Also serves as the marker's first position when none was set, and lets the window keep its
    // centre across a resize.
    return m_page->GetCenter();
}
TGeoRect THvbMap_GoogleMaps::GetBounds()
{
    return m_page->GetBounds();
}
std::uint32_t THvbMap_GoogleMaps::GetAccuracyColor(int level)
{
    // Like the text and the percentage below, this comes from a free function of MapPage and needs
    // no loaded page.
    return MapPage::GetAccuracyColor(level);
}
QString THvbMap_GoogleMaps::GetAccuracyText(int level, bool withNumber)
{
    return MapPage::GetAccuracyText(level, withNumber);
}
std::uint8_t THvbMap_GoogleMaps::GetAccuracyPercent(int level)
{
    return MapPage::GetAccuracyPercent(level);
}
QString THvbMap_GoogleMaps::GetWorkDir()
{
    // Asked of the class and not of m_page, because the constructor needs the folder before the
    // page object exists.
    return TWBGoogleMaps::GetWorkDir();
}
void THvbMap_GoogleMaps::HideControls()
{
    m_page->HideControls();
}
void THvbMap_GoogleMaps::ShowControls()
{
    m_page->ShowControls();
}
void THvbMap_GoogleMaps::ShowMapTypeControl(bool show)
{
    m_page->ShowMapTypeControl(show);
}
void THvbMap_GoogleMaps::ShowNavigationControl(bool show)
{
    m_page->ShowNavigationControl(show);
}
void THvbMap_GoogleMaps::ShowScaleControl(bool show)
{
    m_page->ShowScaleControl(show);
}
bool THvbMap_GoogleMaps::ShowOverviewMapControl(bool show)
{
    return m_page->ShowOverviewMapControl(show);
}
void THvbMap_GoogleMaps::EnableDragging(bool enable)
{
    m_page->EnableDragging(enable);
}
bool THvbMap_GoogleMaps::OpenOverlayInfoWindow(const QString &name, const QString &html, bool close,
                                               bool max)
{
    return m_page->OpenOverlayInfoWindow(name, html, close, max);
}
bool THvbMap_GoogleMaps::OpenInfoWindowAt(const TGeoPoint &p, const QString &html, bool close,
                                          bool max)
{
    return m_page->OpenInfoWindowAt(p, html, close, max);
}
bool THvbMap_GoogleMaps::CloseOverlayInfoWindow(const QString &name)
{
    return m_page->CloseOverlayInfoWindow(name);
}
void THvbMap_GoogleMaps::CloseInfoWindow()
{
    m_page->CloseInfoWindow();
}
