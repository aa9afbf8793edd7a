// Runs the tracking monitor's configurator with one monitor window on its web map on the display
// it is given, opens the info windows of a vehicle and of a driver, reads each popup back from
// the page and writes what it saw as "FACT key value" lines (values as JSON texts):
//   trackmonitor_map_probe <report file>
// Blank tiles and the addresses come from small HTTP servers of its own; the database is an
// embedded one in a folder of its own.
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "fo_TrackingBase.h"
#include "fo_TrackingMonitorMain.h"
#include "local_http_server.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Monitore.h"
#include "tu_hcomplib_text.h"
#include "un_MonitorData.h"
#include "upHvbMap.h"
#include "upWBContainer.h"
#include "upWBGoogleMaps_geocode.h"
#include "webview.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Builds a small database, opens one monitor window on it and writes what the web page shows to
// the report. main() opens the report and calls run(), which makes the settings, the database, the
// servers and the window in that order and returns a number from 2 to 7 at the step that failed,
// or 0. until() keeps the window's command queue going while it waits for a state, and popup()
// reads the open info window through a page script. fact() is the way to the report for all of
// them; "code" and "done" are written last.
QFile report;

// Written out at once, so the facts seen so far remain if the program dies later. The reader
// splits at line ends, so a value has to fit on one line, as the JSON texts do.
void fact(const char *key, const QVariant &value)
{
    QTextStream(&report) << "FACT " << key << ' ' << value.toString() << '\n';
    report.flush();
}

void pause(int ms)
{
    // The condition never holds, so the wait always uses up its time.
    TWBContainer::WaitFor([] { return false; }, ms);
}

QByteArray blankTile()
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    // QImage writes its PNG only into a device that is already open for writing.
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return png;
}

// The address has three parts divided by commas; the info window is expected to show them as three
// lines.
const QByteArray Adressen = R"(<?xml version="1.0" encoding="UTF-8" ?>
<kml xmlns="http://earth.google.com/kml/2.0"><Response>
  <Status><code>200</code><request>geocode</request></Status>
  <Placemark id="p1"><address>Römerberg 23, 60311 Frankfurt am Main, Deutschland</address>
    <AddressDetails Accuracy="8"/></Placemark>
</Response></kml>)";

// The values belong to the parameter names in their order in the statement. A failure goes into
// the report as "sql_error", since run() itself returns just a number.
bool exec(THvbConnection *c, const QString &sql, const QVariantList &werte = {})
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    const QStringList namen = THvbQuery::ParseParamNames(sql);
    for (int i = 0; i < werte.size() && i < namen.size(); ++i)
        q.ParamByName(namen.at(i)).SetValue(werte.at(i));
    if (!q.ExecSQL()) {
        fact("sql_error", q.LastErrorText());
        return false;
    }
    return true;
}

/** The popup of the page: its caption, address lines and detail lines, as a JSON text. */
const QString PopupScript = QStringLiteral(R"((function () {
  var all = document.querySelectorAll('.leaflet-popup-content');
  var r = {popups: all.length};
  if (all.length !== 1) return JSON.stringify(r);
  var c = all[0];
  var h4 = c.querySelector('h4');
  r.caption = h4 ? h4.textContent : null;
  r.captionElements = h4 ? h4.querySelectorAll('*').length : -1;
  var tables = c.querySelectorAll('table');
  r.tables = tables.length;
  var span = tables.length > 0 ? tables[0].querySelector('td:nth-child(2) span') : null;
  r.addressLines = span ? span.innerHTML.split(/<br\s*\/?>/i).map(function (s) {
    var d = document.createElement('div'); d.innerHTML = s; return d.textContent.trim(); }) : [];
  r.labels = []; r.values = []; r.backgrounds = [];
  if (tables.length > 1) {
    var rows = tables[1].rows;
    for (var i = 0; i < rows.length; ++i) {
      var cells = rows[i].cells;
      r.labels.push(cells[0].textContent.replace(/\u00a0/g, ' ').trim());
      r.values.push(cells.length > 1 ? cells[1].textContent : null);
      var inner = cells.length > 1 ? cells[1].querySelector('span span') : null;
      r.backgrounds.push(inner ? getComputedStyle(inner).backgroundColor : '');
    }
  }
  r.boldInValues = c.querySelectorAll('td[colspan="1"] b').length;
  return JSON.stringify(r);
})())");

// The page answers later through the callback, so the function waits for it, for ten seconds at
// most. The text is empty when no answer came in that time or when the map's browser is no
// QWebEngineView.
QString popup(THvbMap_GoogleMaps *map)
{
    QString result;
    bool done = false;
    auto *view = qobject_cast<QWebEngineView *>(map->Browser());
    if (!view)
        return QString();
    view->page()->runJavaScript(PopupScript, [&](const QVariant &v) {
        result = v.toString();
        done = true;
    });
    TWBContainer::WaitFor([&] { return done; }, 10000);
    return result;
}

/** Runs the window's commands and events until the test holds or the time is up. */
bool until(TfoTrackingMonitor *m, const std::function<bool()> &test, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        // Commands run before each look at the condition, because the states waited for come about
        // through them.
        m->RunCommands();
        if (test())
            return true;
        pause(50);
    }
    // One last look, so that a change during the final pause still counts.
    return test();
}

int run(const QString &ordner)
{
    const QString ini = ordner + QStringLiteral("/drovana.ini");
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly))
        return 2;
    f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n")
                .arg(ordner)
                .toUtf8());
    f.close();
    // Has to come before GetDBParam() and the data module, which are to work with this file.
    SetIniFileName(ini);
    SetUnattendedMode(true);
    DatabaseWindows windows;
    // Answers the question for the database with yes, as nobody is there to choose; the hook is
    // taken out again after the check.
    windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(windows));
    TfoDM dm;
    TRecSystemEinstellungen s;
    s.DBPfad = ordner;
    GetDBParam(s.DBParam);
    dm.SetSystemEinstellungen(s);
    // Makes the embedded database in the empty folder; without it none of the rows below could be
    // stored.
    if (!dm.CheckDatenbank(true, true))
        return 3;
    SetDatabaseWindows({});
    THvbConnection *c = dm.Connection();
    tuBenutzer admin(c);
    admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
    // The same "x" is handed to the login below.
    admin.Rec.Passwort = QStringLiteral("x");
    admin.SaveSatz();

    // A vehicle whose tachograph names the driver "<b>&" with driving-time status 2, and that
    // driver as an object of his own; both report a position now.
    const TDateTime jetzt = HvbMain::QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
    // In days: the assignments hold from ten days ago to ten days ahead.
    const QVariant ab = HvbMain::DateTimeToReading(jetzt - 10);
    const QVariant bis = HvbMain::DateTimeToReading(jetzt + 10);
    // One minute ago for the positions, and half a minute ago for the tachograph row below.
    const QVariant fix = HvbMain::DateTimeToReading(jetzt - 1.0 / 1440);
    const QVariant stand = HvbMain::DateTimeToReading(jetzt - 0.5 / 1440);
    // The card's number DF00000000000001 appears again in the tachograph row, which is how the
    // vehicle gets its driver. Name and phone number contain markup characters to show whether the
    // page escapes them.
    bool ok =
        exec(c, QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                               "(1, 1, 1, 'F-TM 1', 'VIN1')")) &&
        exec(c, QStringLiteral("insert into KARTEN (ID, Mandant, Nachname, Vorname, Kartentyp, "
                               "Mitgliedsstaat, Kartennummer, Identnummer, Mobil) values (9, 1, "
                               "'<b>&', '', 1, 1, 'DF00000000000001', 'DF000000000000', "
                               "'0171 <i>&')"));
    // The area decides which table the master record is in: 0 goes with the vehicle and 1 with the
    // card.
    const auto zuweisung = [&](int id, int bereich, int stamm, int geraet) {
        return exec(c,
                    QStringLiteral("insert into ZUWEISUNGEN (ID, Mandant, Bereich, Bezeichnung, "
                                   "ID_Stammsatz, ID_Geraet, DatumAb, DatumBis) values (:ID, 1, "
                                   ":B, :N, :S, :G, :Ab, :Bis)"),
                    {id, bereich, QStringLiteral("Zuweisung %1").arg(id), stamm, geraet, ab, bis});
    };
    const auto position = [&](int id, int geraet, double lat, double lon) {
        return exec(c,
                    QStringLiteral("insert into TMGPSDATEN (ID, ID_Geraete, Datum, gpsLat, "
                                   "gpsLng, gpsAlt, gpsDatum, gpsGeschw, gpsRC) values (:ID, :G, "
                                   ":T, :La, :Lo, 100, :T2, 0, 1)"),
                    {id, geraet, fix, lat, lon, fix});
    };
    // Assignment 1 joins vehicle 1 to device 101, assignment 5 joins card 9 to device 105. Each
    // statement runs only if those before it succeeded, so the first error is the one reported.
    ok = ok && zuweisung(1, 0, 1, 101) && zuweisung(5, 1, 9, 105) &&
         position(1, 101, 50.1115, 8.6805) && position(2, 105, 50.12, 8.70) &&
         exec(c,
              QStringLiteral("insert into TMDTCDATEN (ID, ID_Geraete, Datum, dtcGeschw, "
                             "dtcGeschwDa, dtcKNrFahrer1, dtcKNrFahrer1Da, dtcKNrFahrer2Da, "
                             "dtcLZF1Status, dtcLZF1StatusDa, dtcAFahrer1, dtcAFahrer1Da) values "
                             "(1, 101, :T, 55, 1, 'DF00000000000001', 1, 0, 2, 1, 3, 1)"),
              {stand});
    if (!ok)
        return 4;
    // Both servers are declared before the window and therefore outlive it; the page may ask them
    // as long as it exists.
    LocalHttpServer tiles(blankTile(), "image/png");
    LocalHttpServer geocoder(Adressen);
    tuEinstellungen e(c);
    // Stored before the window is built, so that the page starts with the local addresses.
    e.writeCharValue(0, MapPage::SettingTileUrl,
                     tiles.Address() + QStringLiteral("/tiles/{z}/{x}/{y}.png"));
    e.writeCharValue(0, MapPage::SettingGeocodeHost, geocoder.Address());
    TObjMonitor monitor;
    monitor.Benutzer = admin.ID;
    monitor.Mandant = 1;
    monitor.Name = QStringLiteral("Nord");
    monitor.MapType = QStringLiteral("OSM");
    for (const int z : {1, 5}) {
        auto item = std::make_unique<TMonitorItem>();
        item->Zuweisung = z;
        // Taken before the item is added, so assignment 1 gets index 0 and assignment 5 index 1.
        item->ItemIndex = int(monitor.Items.size());
        monitor.Items.push_back(std::move(item));
    }
    tuMonitore store(c);
    if (!store.SaveMonitor(monitor))
        return 5;

    TfoTrackingMonitorMain::Options o;
    o.mapKind = 1;
    // The dash stands in the place of the password, which comes from the standard input instead.
    o.login.arguments = QStringList{QStringLiteral("prog"), QStringLiteral("/Benutzer=ADMIN"),
                                    QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1")};
    QBuffer eingabe;
    // The line that the login reads: the administrator's password and a line end. The buffer is
    // declared before the window that is given its address.
    eingabe.setData("x\n");
    o.login.standardInput = &eingabe;
    TfoTrackingMonitorMain w(&dm, o);
    // Has to run before Monitors() is asked, as the saved monitor gets its window in it.
    fact("start", w.FormCreate());
    if (w.Monitors().size() != 1)
        return 6;
    TfoTrackingMonitor *m = w.Monitors().front();
    m->show();
    // Without a window manager the window is activated by hand, as the map waits for that.
    fact("map_ready", until(
                          m,
                          [m] {
                              if (!m->isActiveWindow())
                                  m->activateWindow();
                              return m->MapReady();
                          },
                          60000));
    // Browser() and WaitForMap() are needed from the web map; with another kind of map the pointer
    // is null and the run ends with 7.
    auto *web = dynamic_cast<THvbMap_GoogleMaps *>(m->Map());
    fact("web_map", web != nullptr);
    if (!web)
        return 7;
    web->WaitForMap();
    // Only puts the refresh into the queue; it is carried out when until() next calls
    // RunCommands().
    const_cast<MonitorCommandQueue &>(m->Queue()).AddCommand(cmdRefreshDisplay, {false});
    const auto bereit = [m] {
        for (const int z : {1, 5}) {
            // A row counts as ready once it exists, has its address and has a marker on the map.
            // Opened earlier, the info window could lack the address that the test compares.
            const TMonitorData *d = m->RowData(z);
            if (!d || !d->AddressValid || d->MarkerID.isEmpty())
                return false;
        }
        return true;
    };
    fact("rows_ready", until(m, bereit, 30000));
    for (const int z : {1, 5}) {
        // One after the other, since the page script reads details only when exactly one popup is
        // open.
        m->ToggleInfoWindow(z);
        QString gelesen;
        until(
            m,
            [&] {
                // Keeps the latest reading even when the time runs out, so the report then shows
                // how many popups there were.
                gelesen = popup(web);
                return gelesen.contains(QLatin1String("\"popups\":1"));
            },
            10000);
        fact(z == 1 ? "vehicle_popup" : "driver_popup", gelesen);
    }
    // Counted after both info windows, so requests caused by opening them are included.
    fact("geocoder_requests", geocoder.Requests.size());
    fact("tile_requests", tiles.Requests.size());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    report.setFileName(QString::fromLocal8Bit(argv[1]));
    // Without the report there is nowhere to write facts; the test then misses "done".
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    // Set before run() makes the first web view.
    SetWebViewModuleFolder(QStringLiteral(DROVANA_MODULE_DIR));
    // Outlives run(), so the database and the windows are closed before the folder is removed.
    QTemporaryDir ordner;
    const int code = run(ordner.path());
    // Written whatever run() returned: "done" alone does not mean success, it only tells a regular
    // end from a crash or a hang.
    fact("code", code);
    fact("done", 1);
    return code;
}
