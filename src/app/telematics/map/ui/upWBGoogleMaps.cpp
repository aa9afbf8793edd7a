#include "upWBGoogleMaps.h"

#include "upMapIcons.h"
#include "upWBGoogleMaps_logic.h"
#include "upWBGoogleMaps_page.h"
#include "webview.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/** The folder of the map library's files as Debian installs them. */
const QString LeafletDir = QStringLiteral("/usr/share/javascript/leaflet");

QString point(const TGeoPoint &p)
{
    return GeoPointToStr(p);
}

/** An icon file as an address the page can load. */
QString fileAddress(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
        path.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
        return path;
    return QUrl::fromLocalFile(path).toString();
}

bool textAsBool(const QString &t)
{
    return t.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           t.trimmed() == QLatin1String("1");
}

int textAsInt(const QString &t, int fallback)
{
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && std::fabs(v) < 1e9 ? int(v) : fallback;
}

} // namespace

// ---------------------------------------------------------------------------------------------
TApplicationWrapper::TApplicationWrapper(TWBGoogleMaps *owner) : QObject(owner), m_owner(owner) {}

void TApplicationWrapper::MapBounds(const QString &Bounds)
{
    TGeoRect r;
    if (StrToGeoRect(Bounds, r))
        m_owner->m_bounds = r;
    ++m_owner->m_answers;
}

void TApplicationWrapper::MapCenter(const QString &LatLng)
{
    TGeoPoint p;
    if (StrToGeoPoint(LatLng, p))
        m_owner->m_center = p;
    ++m_owner->m_answers;
}

void TApplicationWrapper::MapSize(const QString &Size)
{
    QPoint p;
    if (StrToPoint(Size, p))
        m_owner->m_size = p;
    ++m_owner->m_answers;
}

void TApplicationWrapper::MapLatLngLocation(const QString &Position)
{
    QPoint p;
    if (StrToPoint(Position, p))
        m_owner->m_pixel = p;
    ++m_owner->m_answers;
}

void TApplicationWrapper::MapVersion(const QString &Version)
{
    m_owner->m_version = Version;
    ++m_owner->m_answers;
}

void TApplicationWrapper::MapTyp(const QString &Typ)
{
    m_owner->m_typeLetter = Typ;
    ++m_owner->m_answers;
}

void TApplicationWrapper::MapOverviewHidden(const QString &Hidden)
{
    m_owner->m_overviewOpen = !textAsBool(Hidden);
    ++m_owner->m_answers;
}

void TApplicationWrapper::MapZoomStart(const QString &ZoomDirection, const QString &Pivot,
                                       const QString &ReCentering)
{
    if (!m_owner->OnZoomStart)
        return;
    TGeoPoint pivot = NoGeoPoint();
    if (!Pivot.trimmed().isEmpty())
        StrToGeoPoint(Pivot, pivot);
    m_owner->OnZoomStart(textAsInt(ZoomDirection, 0), textAsBool(ReCentering), pivot);
}

void TApplicationWrapper::MapZoomEnd(const QString &oldZoom, const QString &newZoom)
{
    const int o = textAsInt(oldZoom, -1), n = textAsInt(newZoom, -1);
    if (o < 0 || n < 0)
        return;
    m_owner->m_zoom = n;
    if (m_owner->OnZoomEnd)
        m_owner->OnZoomEnd(o, n);
}

void TApplicationWrapper::MapInfoWindowOpened()
{
    if (m_owner->OnInfoWindowOpened)
        m_owner->OnInfoWindowOpened();
}

void TApplicationWrapper::MapInfoWindowClosed()
{
    if (m_owner->OnInfoWindowClosed)
        m_owner->OnInfoWindowClosed();
}

void TApplicationWrapper::MapClearOverlays()
{
    m_owner->m_overlays.clear();
}

void TApplicationWrapper::MapTypeChanged()
{
    if (!m_owner->m_pageLoaded)
        return;
    m_owner->m_typeLetter.clear();
    m_owner->query(QStringLiteral("external.MapTyp(map.getCurrentMapType().getUrlArg());"));
    m_owner->m_mapType = MapPage::MapTypeOfLetter(m_owner->m_typeLetter);
    if (m_owner->m_overviewShown)
        m_owner->ExecScript(QStringLiteral("aOverviewMapControl.setMapType(") + m_owner->m_mapType +
                            QStringLiteral(");"));
}

void TApplicationWrapper::MapMoveStart(const QString &Bounds)
{
    StrToGeoRect(Bounds, m_owner->m_bounds);
    m_owner->m_moving = true;
}

void TApplicationWrapper::MapMove(const QString &Bounds)
{
    MapMoveStart(Bounds);
}

void TApplicationWrapper::MapMoveEnd(const QString &Bounds)
{
    StrToGeoRect(Bounds, m_owner->m_bounds);
    m_owner->m_moving = false;
}

void TApplicationWrapper::MapClick(const QString &) {}
void TApplicationWrapper::MapDblClick(const QString &) {}
void TApplicationWrapper::MapMouseMove(const QString &) {}
void TApplicationWrapper::MapTilesLoaded() {}
void TApplicationWrapper::MapAddOverlay(const QString &) {}

void TApplicationWrapper::PageReady()
{
    m_owner->m_pageReady = true;
    const QStringList waiting = std::exchange(m_owner->m_waiting, {});
    for (const QString &script : waiting)
        m_owner->TWBContainer::ExecScript(script);
}

// ---------------------------------------------------------------------------------------------
TWBGoogleMaps::TWBGoogleMaps(TWebView *view, MapPage::TMapSettings settings, QObject *parent)
    : TWBContainer(view, parent), m_external(new TApplicationWrapper(this)),
      m_settings(std::move(settings))
{
    ScrollBars = false;
    ThreeDBorder = false;
    TextSelection = true;
    CustomContextMenu = false;
    HostStyleSheet.clear();
    ApplySettings();
    // The page lies in the working folder and loads its tiles from the tile server.
    view->AllowLocalFileAccess();
    SetExternal(m_external);
}

TWBGoogleMaps::~TWBGoogleMaps()
{
    OnZoomStart = nullptr;
    OnZoomEnd = nullptr;
    OnInfoWindowOpened = nullptr;
    OnInfoWindowClosed = nullptr;
    SetExternal(nullptr);
}

QString TWBGoogleMaps::GetWorkDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/GM_XXXXXX"));
    return dir.path() + QLatin1Char('/');
}

void TWBGoogleMaps::BuildPage(const QString &styleSheet)
{
    QString page = MapPage::PageTemplate();
    const auto put = [&](const char *name, const QString &value) {
        page.replace(QStringLiteral("<~~%1~~>").arg(QLatin1String(name)), value,
                     Qt::CaseInsensitive);
    };
    put("LeafletDir", QUrl::fromLocalFile(LeafletDir).toString());
    put("TileUrl", MapPage::ScriptString(m_settings.TileUrl));
    put("Height", QString::number(std::max(1, Browser()->height())));
    put("Lat", QString::asprintf("%3.8f", m_startCenter.Lat));
    put("Lng", QString::asprintf("%3.8f", m_startCenter.Lon));
    put("Zoom", QString::number(m_startZoom));
    put("StyleSheet", styleSheet);
    put("MapType", QStringLiteral("map.setMapType(") + m_mapType + QStringLiteral(");"));
    const QString file = GetWorkDir() + QStringLiteral("Map.html");
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(page.toUtf8());
    f.close();
    m_pageReady = false;
    View()->Load(QUrl::fromLocalFile(file));
    m_zoom = m_startZoom;
    m_pageLoaded = true;
}

bool TWBGoogleMaps::WaitForMap(int timeoutMs)
{
    return WaitFor([this] { return m_pageReady; }, timeoutMs);
}

void TWBGoogleMaps::ExecScript(const QString &text)
{
    if (!m_pageReady) {
        m_waiting << text;
        return;
    }
    TWBContainer::ExecScript(text);
}

void TWBGoogleMaps::query(const QString &script)
{
    // Before the page is made there is no map to ask: the last answer stays.
    if (!m_pageLoaded)
        return;
    const int before = m_answers;
    ExecScript(script);
    WaitFor([&] { return m_answers != before; }, QueryTimeoutMs);
}

void TWBGoogleMaps::SetZoom(int level)
{
    if (level >= 1 && level <= 32)
        ExecScript(QStringLiteral("map.setZoom(%1);").arg(level));
}

void TWBGoogleMaps::SetCenter(const TGeoPoint &p, int zoom)
{
    if (!GeoPointValid(p))
        return;
    QString s = QStringLiteral("map.setCenter(new GLatLng") + point(p);
    if (zoom >= 1 && zoom <= 32)
        s += QLatin1Char(',') + QString::number(zoom);
    ExecScript(s + QStringLiteral(");"));
}

void TWBGoogleMaps::PanTo(const TGeoPoint &p)
{
    ExecScript(QStringLiteral("map.panTo(new GLatLng") + point(p) + QStringLiteral(");"));
}

void TWBGoogleMaps::PanIntoView(const TGeoPoint &p)
{
    if (m_moving || !GeoPointValid(p))
        return;
    const QPoint at = PixelOf(p);
    const QPoint size = GetMapSize();
    constexpr int margin = 50;
    if (MapPage::PanOffset(at.x(), size.x(), margin) != 0 ||
        MapPage::PanOffset(at.y(), size.y(), margin) != 0)
        PanTo(p);
}

void TWBGoogleMaps::SetMapType(const QString &name)
{
    if (!MapPage::IsMapTypeName(name) || name == m_mapType)
        return;
    m_mapType = name;
    if (m_pageLoaded)
        ExecScript(QStringLiteral("map.setMapType(") + name + QStringLiteral(");"));
}

void TWBGoogleMaps::SetOverviewMapOpen(bool open)
{
    ExecScript(QStringLiteral("aOverviewMapControl.") +
               (open ? QStringLiteral("show") : QStringLiteral("hide")) +
               QStringLiteral("(true);"));
}

bool TWBGoogleMaps::GetOverviewMapOpen()
{
    if (!m_overviewShown)
        return false;
    query(QStringLiteral("external.MapOverviewHidden(aOverviewMapControl.ed.pa);"));
    return m_overviewOpen;
}

namespace {
QString control(bool add, const char *name)
{
    return QStringLiteral("map.") +
           (add ? QStringLiteral("addControl") : QStringLiteral("removeControl")) +
           QLatin1Char('(') + QLatin1String(name) + QStringLiteral(");");
}
QString feature(bool enable, const char *name)
{
    return QStringLiteral("map.") +
           (enable ? QStringLiteral("enable") : QStringLiteral("disable")) + QLatin1String(name) +
           QStringLiteral("();");
}
} // namespace

void TWBGoogleMaps::ShowNavigationControl(bool show)
{
    ExecScript(control(show, "aLargeMapControl"));
    ExecScript(feature(show, "ScrollWheelZoom"));
    ExecScript(feature(show, "DoubleClickZoom"));
}

void TWBGoogleMaps::ShowMapTypeControl(bool show)
{
    ExecScript(control(show, "aMapTypeControl"));
}

void TWBGoogleMaps::ShowScaleControl(bool show)
{
    ExecScript(control(show, "aScaleControl"));
}

bool TWBGoogleMaps::ShowOverviewMapControl(bool show)
{
    ExecScript(control(show, "aOverviewMapControl"));
    m_overviewShown = show;
    return m_overviewShown;
}

void TWBGoogleMaps::HideControls()
{
    ShowMapTypeControl(false);
    ShowNavigationControl(false);
    ShowScaleControl(false);
}

void TWBGoogleMaps::ShowControls()
{
    ShowMapTypeControl(true);
    ShowNavigationControl(true);
    ShowScaleControl(true);
}

void TWBGoogleMaps::EnableDragging(bool enable)
{
    ExecScript(enable ? QStringLiteral("map.enableDragging();")
                      : QStringLiteral("map.disableDragging();"));
}

void TWBGoogleMaps::ShowTextInfo(const TGeoPoint &p, const QString &text)
{
    ExecScript(QStringLiteral("map.openInfoWindowHtml(new GLatLng") + point(p) +
               QStringLiteral(", document.createTextNode(\"") + MapPage::ScriptString(text) +
               QStringLiteral("\"));"));
}

bool TWBGoogleMaps::OpenOverlayInfoWindow(const QString &name, const QString &html, bool close,
                                          bool max)
{
    if (!HasOverlay(name))
        return false;
    ExecScript(name + QStringLiteral(".openInfoWindowHtml(\"") + MapPage::ScriptString(html) +
               QLatin1Char('"') + MapPage::InfoWindowOptions(html, close, max) +
               QStringLiteral(");"));
    return true;
}

bool TWBGoogleMaps::OpenInfoWindowAt(const TGeoPoint &p, const QString &html, bool close, bool max)
{
    if (!GeoPointValid(p))
        return false;
    ExecScript(QStringLiteral("map.openInfoWindowHtml(new GLatLng") + point(p) +
               QStringLiteral(",\"") + MapPage::ScriptString(html) + QLatin1Char('"') +
               MapPage::InfoWindowOptions(html, close, max) + QStringLiteral(");"));
    return true;
}

bool TWBGoogleMaps::CloseOverlayInfoWindow(const QString &name)
{
    if (!HasOverlay(name))
        return false;
    ExecScript(name + QStringLiteral(".closeInfoWindow();"));
    return true;
}

void TWBGoogleMaps::CloseInfoWindow()
{
    ExecScript(QStringLiteral("map.closeInfoWindow();"));
}

void TWBGoogleMaps::ResizeMap(int height)
{
    ExecScript(QStringLiteral("if (document && document.body && document.getElementById('map')) {"
                              " document.getElementById('map').style.height = '%1px';"
                              " map.checkResize(); }")
                   .arg(height));
}

void TWBGoogleMaps::ShowPoints(const TGeoPointArray &points)
{
    if (points.empty())
        return;
    const MapPage::TPointsBox box = MapPage::PointsBox(points);
    QString s =
        QStringLiteral("map.setCenter(new GLatLng") + point(box.Centre) + QStringLiteral(");");
    if (points.size() == 1)
        s += QStringLiteral("map.setZoom(16);");
    else
        s += QStringLiteral("var tmppolyline = new GPolyline([new GLatLng") + point(box.NorthWest) +
             QStringLiteral(",new GLatLng") + point(box.SouthEast) +
             QStringLiteral("],\"#000000\", 1);"
                            "map.setZoom(map.getBoundsZoomLevel(tmppolyline.getBounds()));");
    ExecScript(s);
}

bool TWBGoogleMaps::HasOverlay(const QString &name) const
{
    return std::any_of(m_overlays.begin(), m_overlays.end(),
                       [&](const auto &o) { return o.first == name; });
}

QString TWBGoogleMaps::UniqueOverlayName(const QString &prefix) const
{
    return MapPage::UniqueOverlayName(prefix, [this](const QString &n) { return HasOverlay(n); });
}

QString TWBGoogleMaps::AddMarker(const TGeoPoint &p, const QString &iconFile, int iconSize,
                                 const QString &prefix, int kind)
{
    const QString name = UniqueOverlayName(prefix);
    TMarkerShadow shadow;
    CreateMarkerShadow(iconFile, shadow);
    const QString h = QString::number(iconSize / 2.0);
    QString s =
        QStringLiteral("var icon = new GIcon();icon.iconSize = new GSize(%1,%1);").arg(iconSize);
    s += QStringLiteral("icon.iconAnchor = new GPoint(%1,%1);").arg(h);
    s += QStringLiteral("icon.image = \"") + fileAddress(iconFile) + QStringLiteral("\";");
    s += QStringLiteral("icon.infoWindowAnchor = new GPoint(%1, %1);").arg(h);
    if (!shadow.File.isEmpty()) {
        s += QStringLiteral("icon.shadow = \"") + fileAddress(shadow.File) + QStringLiteral("\";");
        s += QStringLiteral("icon.shadowSize = new GSize(%1,%2);")
                 .arg(shadow.Width)
                 .arg(shadow.Height);
    }
    s += QStringLiteral("var ") + name + QStringLiteral(" = new GMarker(new GLatLng") + point(p) +
         QStringLiteral(", icon);map.addOverlay(") + name + QStringLiteral(");");
    ExecScript(s);
    m_overlays.emplace_back(name, kind);
    return name;
}

QString TWBGoogleMaps::AddPolyline(const TGeoPointArray &points, std::uint32_t bgr, double opacity,
                                   int weight)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (points.empty())
        return QString();
    const MapPage::TEncodedPolyline line = MapPage::EncodePolyline(points);
    const QString name = UniqueOverlayName(QStringLiteral("EncodedPolyline_"));
    ExecScript(QStringLiteral("var ") + name + QStringLiteral(" = new GPolyline.fromEncoded({") +
               QStringLiteral("color: \"") + MapPage::HtmlColor(bgr) + QStringLiteral("\",") +
               QStringLiteral("weight: ") + QString::number(weight) + QLatin1Char(',') +
               QStringLiteral("points: \"") + line.Points + QStringLiteral("\",") +
               QStringLiteral("levels: \"") + line.Levels + QStringLiteral("\",") +
               QStringLiteral("zoomFactor: 32,numLevels: 4});") + name +
               QStringLiteral(".opacity = ") + QString::number(opacity) +
               QStringLiteral("; map.addOverlay(") + name + QStringLiteral(");"));
    m_overlays.emplace_back(name, 0);
    return name;
}

void TWBGoogleMaps::MoveOverlay(const TGeoPoint &p, const QString &name)
{
    if (!GeoPointValid(p) || name.isEmpty())
        return;
    ExecScript(name + QStringLiteral(".setLatLng(new GLatLng") + point(p) + QStringLiteral(");"));
}

void TWBGoogleMaps::removeOverlayAt(std::size_t index)
{
    ExecScript(QStringLiteral("map.removeOverlay(") + m_overlays[index].first +
               QStringLiteral(");"));
    m_overlays.erase(m_overlays.begin() + std::ptrdiff_t(index));
}

void TWBGoogleMaps::RemoveOverlay(const QString &name)
{
    for (std::size_t i = 0; i < m_overlays.size(); ++i)
        if (m_overlays[i].first == name) {
            removeOverlayAt(i);
            return;
        }
}

void TWBGoogleMaps::ClearAll()
{
    if (m_pageLoaded)
        ExecScript(QStringLiteral("map.clearOverlays();"));
    m_overlays.clear();
}

TGeoRect TWBGoogleMaps::GetBounds()
{
    query(QStringLiteral("external.MapBounds(map.getBounds());"));
    return m_bounds;
}

TGeoPoint TWBGoogleMaps::GetCenter()
{
    query(QStringLiteral("external.MapCenter(map.getCenter());"));
    return m_center;
}

QPoint TWBGoogleMaps::GetMapSize()
{
    query(QStringLiteral("external.MapSize(map.getSize());"));
    return m_size;
}

QString TWBGoogleMaps::GetApiVersion()
{
    query(QStringLiteral("external.MapVersion(G_API_VERSION);"));
    return m_version;
}

QPoint TWBGoogleMaps::PixelOf(const TGeoPoint &p)
{
    query(QStringLiteral("external.MapLatLngLocation( map.fromLatLngToContainerPixel(new GLatLng") +
          point(p) + QStringLiteral(") );"));
    return m_pixel;
}

double TWBGoogleMaps::GetMetersPerPixel()
{
    const TGeoRect r = GetBounds();
    const QPoint size = GetMapSize();
    const double diagonal = std::sqrt(double(size.x()) * size.x() + double(size.y()) * size.y());
    return diagonal > 0 ? GeoDistance(r.First, r.Second) / diagonal : 0;
}

bool TWBGoogleMaps::FindAddress(const TGeoPoint &p, std::vector<MapPage::TAddressLine> &lines)
{
    return MapPage::FindAddress(m_settings, p, lines);
}
