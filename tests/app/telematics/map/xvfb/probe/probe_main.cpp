// Runs the map on the display it is given and writes what it saw as "FACT key value" lines:
//   telematics_map_probe <report file> map
//   telematics_form_probe <report file> form <map kind> [deferred]
// Blank tiles come from a small HTTP server of its own. The map probe reaches into the page
// through the web engine's own view and links the engine; the form probe links nothing of it,
// as a program does, and reports when the engine came into the process.
#include "fo_TelematikBase.h"
#include "local_http_server.h"
#include "tu_hcomplib.h"
#include "upHvbMap.h"
#include "upWBContainer.h"
#include "upWBGoogleMaps.h"
#include "webview.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTextStream>
#ifdef PROBE_PAGE_SCRIPTS
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include <cmath>

namespace {

QFile report;

void fact(const char *key, const QVariant &value)
{
    QTextStream(&report) << "FACT " << key << ' ' << value.toString() << '\n';
    report.flush();
}

void pause(int ms)
{
    TWBContainer::WaitFor([] { return false; }, ms);
}

QByteArray blankTile()
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return png;
}

#ifdef PROBE_PAGE_SCRIPTS
QVariant js(QWidget *widget, const QString &script)
{
    auto *view = qobject_cast<QWebEngineView *>(widget);
    if (!view)
        return {};
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    TWBContainer::WaitFor([&] { return done; }, 5000);
    return result;
}

int countMarkers(QWidget *view)
{
    return js(view, QStringLiteral("(function(){var n=0;map.eachLayer(function(l){if(l instanceof "
                                   "L.Marker)n++;});return n;})()"))
        .toInt();
}

int kindCount(THvbMap_GoogleMaps &map, int kind)
{
    int n = 0;
    for (const auto &o : map.Page()->Overlays())
        n += o.second == kind;
    return n;
}

bool isTrackColour(QRgb c)
{
    // Blue drawn at 0.75 over white: about (64, 64, 255).
    return qBlue(c) > 200 && qRed(c) < 150 && qGreen(c) < 150;
}

bool hitNear(const QImage &image, QPoint at)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && isTrackColour(image.pixel(p)))
                return true;
        }
    return false;
}

int runMap(const MapPage::TMapSettings &settings)
{
    QWidget window;
    window.resize(900, 700);
    QString error;
    const auto made = THvbMap_GoogleMaps::Create(&window, settings, &error);
    fact("map_made", made != nullptr);
    if (!made) {
        fact("map_error", error);
        return 1;
    }
    THvbMap_GoogleMaps &map = *made;
    window.show();
    map.SetStartCenter({50.1, 8.6});
    // Asked and moved before the page exists: the question is not put to a page without map,
    // the move waits for the map.
    map.GetCenter();
    map.SetZoom(11);
    map.InitMap();
    QElapsedTimer waited;
    waited.start();
    map.WaitForMap();
    fact("waited_ms", waited.elapsed());
    // A busy test machine may keep the page's answers waiting longer than a user's would.
    map.Page()->QueryTimeoutMs = 30000;
    // A query returns with the page's next answer; while the map is still settling that may be
    // another callback's, so the version is asked until it comes.
    QString version;
    for (int i = 0; i < 20 && version.isEmpty() && map.Page()->PageLoaded(); ++i)
        version = map.GetApiVersion();
    const bool ready = map.Page()->PageLoaded() && !version.isEmpty();
    fact("ready", ready);
    if (!ready)
        return 1;
    fact("api", map.GetApiVersion());
    fact("page_overflow",
         js(map.Browser(), QStringLiteral("getComputedStyle(document.body).overflow")));
    fact("context_menu_policy", int(map.Browser()->contextMenuPolicy()));
    pause(500);
    // A drive at 50 km/h for ten minutes, one fix a second, swinging 30 degrees either side of
    // east-north-east every minute.
    double lat = 50.1, lon = 8.55;
    for (int i = 0; i < 600; ++i) {
        const double course = (70 + 30 * std::sin(i * 2 * M_PI / 60)) * M_PI / 180;
        lat += 13.9 * std::cos(course) / 111320.0;
        lon += 13.9 * std::sin(course) / (111320.0 * std::cos(lat * M_PI / 180));
        TNMEAEntry e;
        e.SentenceType = NmeaSentence::Phvb;
        e.Time = 45000 + i / 86400.0;
        e.Position = {lat, lon};
        map.Positions().Add(e);
    }
    map.BuildTracks();
    fact("tracks", int(map.Positions().Tracks.size()));
    map.ShowAllPositions();
    pause(500);
    map.DrawTracks(0.75);
    pause(1500);
    fact("lines", kindCount(map, 0));
    fact("arrows", kindCount(map, 2));
    const TGeoPointArray &points = map.Points();
    double pixels = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint a = map.Page()->PixelOf(points[i - 1]), b = map.Page()->PixelOf(points[i]);
        pixels += std::hypot(double(b.x() - a.x()), double(b.y() - a.y()));
    }
    fact("track_pixels", pixels);
    fact("meters_per_pixel", map.GetMetersPerPixel());

    const QPoint offset = map.Browser()->mapTo(&window, QPoint(0, 0));
    QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    if (shot.isNull() || shot.pixel(shot.width() / 2, shot.height() / 2) == qRgb(0, 0, 0))
        shot = window.grab().toImage();
    int hits = 0;
    for (int k = 1; k <= 9; k += 2) {
        const TGeoPoint p = points[points.size() * std::size_t(k) / 10];
        hits += hitNear(shot, map.Page()->PixelOf(p) + offset);
    }
    fact("track_probes_hit", hits);
    const QPoint middle = map.Page()->PixelOf(points[points.size() / 2]) + offset;
    fact("beside_track_clear", !hitNear(shot, middle + QPoint(0, -40)));

    // The position marker: a hundred moves within one tick of its timer move it once.
    map.ShowPositionMarker(true);
    pause(200);
    fact("marker_name", map.MarkerName());
    const int before = map.MarkerMoves();
    for (int i = 0; i < 100; ++i)
        map.SetMarkerPosition(50.1 + i * 0.0001, 8.6);
    pause(300);
    fact("marker_moves", map.MarkerMoves() - before);
    fact("marker_lat", js(map.Browser(), QStringLiteral("PositionMarker.getLatLng().lat")));
    // Its picture and its shadow, as the page loaded them (a width of 0: not loaded).
    pause(300);
    fact("marker_icon_width",
         js(map.Browser(), QStringLiteral("PositionMarker._icon.naturalWidth")).toInt());
    fact("marker_shadow_width",
         js(map.Browser(), QStringLiteral("PositionMarker._shadow ? "
                                          "PositionMarker._shadow.naturalWidth : -1"))
             .toInt());
    fact("marker_icon_src", js(map.Browser(), QStringLiteral("PositionMarker._icon.src")));

    // Keep-sets: track lines and arrows go, markers stay; then only plain markers stay.
    const QString other =
        map.AddMarker({50.12, 8.62}, map.MarkerIconFile, 64, QStringLiteral("Other"), 1);
    pause(200);
    fact("markers_before", countMarkers(map.Browser()));
    map.ClearTrack();
    pause(300);
    fact("after_cleartrack_lines", kindCount(map, 0) + kindCount(map, 2));
    fact("after_cleartrack_markers", countMarkers(map.Browser()));
    map.ClearOverlays(keepKinds({1}));
    pause(300);
    fact("after_keep1_marker_shown", map.PositionMarkerShown());
    fact("after_keep1_markers", countMarkers(map.Browser()));
    map.ShowPositionMarker(true);
    map.ShowPositionMarker(false);
    map.ShowPositionMarker(true);
    fact("marker_name_again", map.MarkerName());

    // Zoom and info-window callbacks reach the map's events.
    int zoomEnds = 0, opened = 0, closed = 0;
    map.OnZoomEnd = [&](THvbMap *, int, int) { ++zoomEnds; };
    map.OnInfoWindowOpened = [&](THvbMap *) { ++opened; };
    map.OnInfoWindowClosed = [&](THvbMap *) { ++closed; };
    const int zoom = map.GetZoom();
    map.SetZoom(zoom + 1);
    TWBContainer::WaitFor([&] { return zoomEnds > 0; }, 5000);
    fact("zoom_end_events", zoomEnds);
    fact("zoom_step", map.GetZoom() - zoom);
    map.OpenInfoWindowAt({50.11, 8.6}, QStringLiteral("<b>Halt</b> \"1\""), true, false);
    TWBContainer::WaitFor([&] { return opened > 0; }, 5000);
    map.CloseInfoWindow();
    TWBContainer::WaitFor([&] { return closed > 0; }, 5000);
    fact("info_opened", opened);
    fact("info_closed", closed);
    fact("info_unknown_overlay",
         map.OpenOverlayInfoWindow(QStringLiteral("NoSuch"), QString(), true, false));
    fact("other_marker", other);

    // 1,000 points sent and drawn: the page has the line when its next answer arrives.
    TGeoPointArray many;
    for (int i = 0; i < 1000; ++i)
        many.push_back({50.0 + i * 0.0002, 8.5 + std::sin(i / 50.0) * 0.01});
    QElapsedTimer clock;
    clock.start();
    const QString line = map.AddPolyline(many, 0x00FF00, 1.0, 3);
    map.GetCenter();
    fact("polyline_ms", clock.elapsed());
    fact("polyline_points", js(map.Browser(), line + QStringLiteral(".getLatLngs().length")));
    const QVariant lastLat = js(map.Browser(), line + QStringLiteral(".getLatLngs()[999].lat"));
    fact("polyline_last_lat", lastLat);
    return 0;
}

#endif

/** True when the web engine's library is in the process. */
bool webEngineInProcess()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

int runForm(int kind, bool deferred, const MapPage::TMapSettings &settings)
{
    int code = 0;
    {
        fact("engine_before_map", webEngineInProcess());
        WindowSession formSession;
        formSession.RecSystemEinstellungen.MapKind = kind;
        TfoTelematikBase form(formSession);
        form.SetMapSettings(settings);
        fact("dialogs_on_top_while_open", MessageDialogFormStyle() == fsStayOnTop);
        int inits = 0;
        form.OnMapInit = [&](TfoTelematikBase *) { ++inits; };
        form.resize(900, 600);
        if (deferred) {
            form.ShowNonModal();
            form.activateWindow();
            pause(1500);
            fact("maps_while_deferred", form.MapsCreated());
            form.ReleaseMapInit();
        } else {
            form.show();
            form.activateWindow();
        }
        TWBContainer::WaitFor([&] { return inits > 0; }, 5000);
        fact("map_inits", inits);
        fact("engine_after_map", webEngineInProcess());
        fact("created_after_ms", form.MapCreatedAfterMs());
        fact("map_ready", form.MapReady());
        fact("web_map", dynamic_cast<THvbMap_GoogleMaps *>(form.Map()) != nullptr);
        fact("message_panel", form.findChild<QLabel *>(QStringLiteral("paMessage")) != nullptr);
        if (auto *web = dynamic_cast<THvbMap_GoogleMaps *>(form.Map())) {
            web->WaitForMap();
            const TGeoPoint before = web->GetCenter();
            form.resize(700, 500);
            pause(800);
            const TGeoPoint after = web->GetCenter();
            fact("centre_moved_m", GeoDistance(before, after));
            fact("meters_per_pixel", web->GetMetersPerPixel());
        }
        // Another window and back: still one map.
        QWidget other;
        other.show();
        other.activateWindow();
        pause(300);
        form.activateWindow();
        pause(1500);
        fact("maps_created", form.MapsCreated());
    }
    fact("dialogs_on_top_after", MessageDialogFormStyle() == fsStayOnTop);
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
#ifdef DROVANA_MODULE_DIR
    SetWebViewModuleFolder(QStringLiteral(DROVANA_MODULE_DIR));
#endif
    if (argc < 3)
        return 2;
    report.setFileName(QString::fromLocal8Bit(argv[1]));
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    LocalHttpServer tiles(blankTile(), "image/png");
    MapPage::TMapSettings settings;
    settings.TileUrl = tiles.Address() + QStringLiteral("/tiles/{z}/{x}/{y}.png");
    const QByteArray mode = argv[2];
#ifdef PROBE_PAGE_SCRIPTS
    const int code = mode == "map" ? runMap(settings) : 2;
#else
    const int code = mode == "form"
                         ? runForm(argc > 3 ? std::atoi(argv[3]) : 1,
                                   argc > 4 && QByteArray(argv[4]) == "deferred", settings)
                         : 2;
#endif
    fact("tile_requests", tiles.Requests.size());
    fact("done", 1);
    return code;
}
