/*
 * Supplies the HTML and script of the map page as one text with <~~Name~~> placeholders. On window
 * load the script opens the web channel, wraps the functions of the "external" object so that
 * their arguments travel as text, and then calls load(). That builds the Leaflet map, adds the
 * older G-style command names on top of it, binds the map events to the callbacks and sets the
 * first view. PageReady comes last, so a script sent after it finds the map, its controls and a
 * valid view. The page's functions share the globals map, external, currentType and lastZoom.
 */
#include "upWBGoogleMaps_page.h"

namespace MapPage {

// Returns the template with its placeholders still in place; they must be replaced before the page
// is loaded, since a bare <~~Lat~~> or <~~Zoom~~> in the script is a syntax error that stops the
// whole script block. <~~Zoom~~> occurs twice and both need the same value: lastZoom starts with
// it, so the first zoom report after setCenter carries equal levels, such as 11 and 11.
// <~~TileUrl~~> stands inside a double-quoted script string, so its value must not hold a bare
// quote or backslash. <~~MapType~~> takes whole statements, run once the map interface is
// installed but before the events are bound.
QString PageTemplate()
{
    // The raw string ends at the first )PAGE", so the page text must not contain that sequence.
    // load() has to run after external is filled, because the event handlers call it without a
    // null check. textOf turns null into empty text and a position into "(50.1115, 8.6805)", which
    // the receiving side has to parse. In decodeLine the lowest bit holds the sign and values are
    // steps from the previous point: "_ibE" gives 0 + 320 + 3072 + 196608 = 200000, halved to
    // 100000, so 1.0 degree; "@" gives 1, so -0.00001. With trackResize off, a changed size takes
    // effect through checkResize.
    return QStringLiteral(R"PAGE(<!DOCTYPE html>
<html><head>
<meta http-equiv="content-type" content="text/html; charset=UTF-8"/>
<link rel="stylesheet" href="<~~LeafletDir~~>/leaflet.css"/>
<script src="<~~LeafletDir~~>/leaflet.js"></script>
<script src="qrc:///qtwebchannel/qwebchannel.js"></script>
<script type="text/javascript">
let external = null;
var map, aLargeMapControl, aMapTypeControl, aScaleControl, aOverviewMapControl;
var G_API_VERSION = "Leaflet " + L.version;
var G_NORMAL_MAP = {letter: "m", label: "Karte"};
var G_SATELLITE_MAP = {letter: "k", label: "Satellit"};
var G_HYBRID_MAP = {letter: "h", label: "Hybrid"};
var G_PHYSICAL_MAP = {letter: "p", label: "Gelände"};
var mapTypes = [G_NORMAL_MAP, G_SATELLITE_MAP, G_HYBRID_MAP, G_PHYSICAL_MAP];
var tileUrl = "<~~TileUrl~~>";
var baseLayers = {}, currentType = G_NORMAL_MAP, lastZoom = <~~Zoom~~>;

// The script interface of the map commands, on the map library.
function GLatLng(lat, lng) { return L.latLng(lat, lng); }
function GSize(w, h) { this.width = w; this.height = h; this.toString = function () { return "(" + w + ", " + h + ")"; }; }
function GPoint(x, y) { this.x = x; this.y = y; }
function GIcon() {}
function GBrowserIsCompatible() { return typeof L !== "undefined"; }
function GUnload() {}
function textOf(v) {
  if (v === null || v === undefined) return "";
  if (v instanceof L.LatLng) return "(" + v.lat + ", " + v.lng + ")";
  if (v instanceof L.LatLngBounds) return "(" + textOf(v.getSouthWest()) + ", " + textOf(v.getNorthEast()) + ")";
  if (v instanceof L.Point) return "(" + v.x + ", " + v.y + ")";
  return String(v);
}
// The first view is still being set up when it reports its first move: no bounds yet.
function boundsNow() { try { return map.getBounds(); } catch (e) { return null; } }
function openInfo(latlng, html, opts) {
  opts = opts || {};
  var p = L.popup({closeButton: !(opts.buttons && opts.buttons.close), autoPan: false})
    .setLatLng(latlng).setContent(html);
  p.on("add", function () { if (opts.onOpenFn) opts.onOpenFn(); });
  p.on("remove", function () { if (opts.onCloseFn) opts.onCloseFn(); });
  p.openOn(map);
}
function GMarker(latlng, icon) {
  var ax = icon.iconAnchor ? icon.iconAnchor.x : 0, ay = icon.iconAnchor ? icon.iconAnchor.y : 0;
  var o = {iconUrl: icon.image, iconSize: [icon.iconSize.width, icon.iconSize.height],
           iconAnchor: [ax, ay], popupAnchor: [0, 0]};
  if (icon.shadow) {
    o.shadowUrl = icon.shadow; o.shadowAnchor = [ax, ay];
    if (icon.shadowSize) o.shadowSize = [icon.shadowSize.width, icon.shadowSize.height];
  }
  var m = L.marker(latlng, {icon: L.icon(o), keyboard: false});
  m.openInfoWindowHtml = function (html, opts) { openInfo(m.getLatLng(), html, opts); };
  m.closeInfoWindow = function () { map.closePopup(); };
  return m;
}
// The encoded-polyline format: 5-bit groups from the lowest, +63, 32 on all but the last.
function decodeLine(text) {
  var points = [], index = 0, lat = 0, lng = 0;
  while (index < text.length) {
    var v = [0, 0];
    for (var k = 0; k < 2; ++k) {
      var shift = 0, result = 0, b;
      do {
        b = text.charCodeAt(index++) - 63;
        result |= (b & 0x1f) << shift;
        shift += 5;
      } while (b >= 0x20 && index < text.length);
      v[k] = (result & 1) ? ~(result >> 1) : (result >> 1);
    }
    lat += v[0]; lng += v[1];
    points.push([lat / 1e5, lng / 1e5]);
  }
  return points;
}
function GPolyline(latlngs, color, weight, opacity) {
  return L.polyline(latlngs, {color: color, weight: weight, opacity: opacity === undefined ? 1 : opacity});
}
GPolyline.fromEncoded = function (o) {
  return L.polyline(decodeLine(o.points), {color: o.color, weight: o.weight, interactive: false});
};
var OverviewControl = L.Control.extend({
  options: {position: "bottomright"},
  initialize: function () { this.ed = {pa: false}; },
  onAdd: function () { return L.DomUtil.create("div", "overview"); },
  show: function () { this.ed.pa = false; },
  hide: function () { this.ed.pa = true; },
  setMapType: function () {}
});
function installMapInterface() {
  map.addOverlay = function (o) {
    o.addTo(map);
    if (o.opacity !== undefined && o.setStyle) o.setStyle({opacity: o.opacity});
    if (external) external.MapAddOverlay(String(L.stamp(o)));
  };
  map.removeOverlay = function (o) { if (o) map.removeLayer(o); };
  map.clearOverlays = function () {
    map.eachLayer(function (l) { if (!(l instanceof L.TileLayer)) map.removeLayer(l); });
    if (external) external.MapClearOverlays();
  };
  map.setCenter = function (ll, z) { map.setView(ll, z === undefined ? map.getZoom() : z, {animate: false}); };
  map.fromLatLngToContainerPixel = function (ll) { return map.latLngToContainerPoint(ll); };
  map.openInfoWindowHtml = function (ll, html, opts) { openInfo(ll, html, opts); };
  map.closeInfoWindow = function () { map.closePopup(); };
  map.setMapType = function (t) {
    if (!t || t === currentType) return;
    map.removeLayer(baseLayers[currentType.letter]);
    currentType = t;
    baseLayers[t.letter].addTo(map);
    if (external) external.MapTypeChanged();
  };
  map.getCurrentMapType = function () { return {getUrlArg: function () { return currentType.letter; }}; };
  map.enableDragging = function () { map.dragging.enable(); };
  map.disableDragging = function () { map.dragging.disable(); };
  map.enableScrollWheelZoom = function () { map.scrollWheelZoom.enable(); };
  map.disableScrollWheelZoom = function () { map.scrollWheelZoom.disable(); };
  map.enableDoubleClickZoom = function () { map.doubleClickZoom.enable(); };
  map.disableDoubleClickZoom = function () { map.doubleClickZoom.disable(); };
  map.enableContinuousZoom = function () {};
  map.getBoundsZoomLevel = function (b) { return map.getBoundsZoom(b); };
  map.checkResize = function () { map.invalidateSize(false); };
}
function load() {
  if (GBrowserIsCompatible()) {
    map = L.map("map", {zoomControl: false, zoomAnimation: false, fadeAnimation: false, trackResize: false,
                        markerZoomAnimation: false, inertia: false});
    mapTypes.forEach(function (t) {
      baseLayers[t.letter] = L.tileLayer(tileUrl, {maxZoom: 19, attribution: "&copy; OpenStreetMap"});
      baseLayers[t.letter].on("load", function () { external.MapTilesLoaded(); });
    });
    baseLayers[currentType.letter].addTo(map);
    installMapInterface();
    aLargeMapControl = L.control.zoom();
    var named = {};
    mapTypes.forEach(function (t) { named[t.label] = baseLayers[t.letter]; });
    aMapTypeControl = L.control.layers(named);
    aScaleControl = L.control.scale();
    aOverviewMapControl = new OverviewControl();
    map.addControl(aLargeMapControl);
    map.addControl(aMapTypeControl);
    map.addControl(aScaleControl);
    map.addControl(aOverviewMapControl);
    map.enableScrollWheelZoom();
    map.enableDoubleClickZoom();
    map.enableContinuousZoom();
    <~~MapType~~>
    map.on("click", function (e) { external.MapClick(e.latlng); });
    map.on("dblclick", function (e) { external.MapDblClick(e.latlng); });
    map.on("zoomstart", function () { external.MapZoomStart(0, "", false); });
    map.on("zoomend", function () { var z = map.getZoom(); external.MapZoomEnd(lastZoom, z); lastZoom = z; });
    map.on("movestart", function () { external.MapMoveStart(boundsNow()); });
    map.on("moveend", function () { external.MapMoveEnd(boundsNow()); });
    map.on("move", function () { external.MapMove(boundsNow()); });
    map.on("mousemove", function (e) { external.MapMouseMove(e.latlng); });
    map.on("baselayerchange", function (e) {
      mapTypes.forEach(function (t) { if (baseLayers[t.letter] === e.layer) currentType = t; });
      external.MapTypeChanged();
    });
    map.setCenter(new GLatLng(<~~Lat~~>, <~~Lng~~>), <~~Zoom~~>);
    external.PageReady();
  } else {
    alert("Sorry, the map library is not compatible with this browser");
  }
}
window.addEventListener("load", function () {
  new QWebChannel(qt.webChannelTransport, function (channel) {
    var bridge = channel.objects.external;
    external = {};
    for (var name in bridge) {
      if (typeof bridge[name] === "function") {
        (function (n) {
          external[n] = function () { return bridge[n].apply(bridge, Array.prototype.map.call(arguments, textOf)); };
        })(name);
      }
    }
    load();
  });
});
</script>
</head>
<body style="margin:0">
<~~StyleSheet~~>
<div id="map" style="width: 100%; height: <~~Height~~>px"></div>
</body></html>
)PAGE");
}

} // namespace MapPage
