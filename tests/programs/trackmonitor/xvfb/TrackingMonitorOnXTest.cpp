// The real tracking monitor on an installation after the main program's first start: a vehicle
// whose device stored two positions is shown at the later one on its monitor's web map, and no
// script of the page fails.
#include "HvbMain.h"
#include "TestSupport.h"
#include "XServer.h"
#include "db_params.h"
#include "fo_DM.h"
#include "local_http_server.h"
#include "settings_file.h"
#include "side_run.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Monitore.h"
#include "tu_Registry.h"
#include "upWBGoogleMaps_geocode.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Prepares an installed database in this process and then drives the real program through a list
// of steps. The test first has the main program make its database, then opens it through the data
// module, stores the vehicle, its positions and the monitor, and closes it again. Only then does
// the tracking monitor start as a process of its own, with the steps collected beforehand. While
// it runs, the test's loop handles events so that the local servers can deliver the tile made by
// Kachel() and the address reply. The facts gathered by the steps are compared at the end.
QByteArray Kachel()
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(QColor(230, 240, 230));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return png;
}

// The XML declaration has to be the very first text of the reply, so the raw string starts right
// behind its bracket.
const QByteArray Adressen = R"(<?xml version="1.0" encoding="UTF-8" ?>
<kml xmlns="http://earth.google.com/kml/2.0"><Response>
  <Status><code>200</code><request>geocode</request></Status>
  <Placemark id="p1"><address>Römerberg 23, 60311 Frankfurt am Main, Deutschland</address>
    <AddressDetails Accuracy="8"/></Placemark>
</Response></kml>)";

// Binds the values to the parameter names in the order in which ParseParamNames() lists them, up
// to the end of the shorter list. A failed statement is reported here with its SQL; the result
// lets the caller stop the test.
bool Exec(THvbConnection *c, const QString &sql, const QVariantList &werte = {})
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    const QStringList namen = THvbQuery::ParseParamNames(sql);
    for (int i = 0; i < werte.size() && i < namen.size(); ++i)
        q.ParamByName(namen.at(i)).SetValue(werte.at(i));
    const bool ok = q.ExecSQL();
    EXPECT_TRUE(ok) << q.LastErrorText().toStdString() << " in " << sql.toStdString();
    return ok;
}

/** The markers of the page: latitude and longitude to four places, as a JSON text. */
const QString MarkerScript = QStringLiteral(
    "(function () { if (typeof map === 'undefined' || !map) return 'no map'; var r = [];"
    " map.eachLayer(function (l) { if (l instanceof L.Marker) {"
    " var p = l.getLatLng(); r.push(p.lat.toFixed(4) + ',' + p.lng.toFixed(4)); } });"
    " return JSON.stringify(r); })()");

} // namespace

TEST(TrackingMonitorOnX, AVehicleIsShownAtItsLastStoredPositionWithoutAScriptError)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        if (TestSupport::InCi())
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    // Declared before all that uses the display, so it goes last when the test ends.
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";
    QDir outDir(TestSupport::BinaryPath(QStringLiteral("e2e-trackmonitor/map")));
    // Clears what an earlier run left, or an old screenshot could satisfy the check for the
    // picture at the end.
    outDir.removeRecursively();
    ASSERT_TRUE(outDir.mkpath(QStringLiteral(".")));
    const QString out = outDir.path();
    QTemporaryDir installation, home, runtime;
    const QString password = QStringLiteral("KARTE#2026");
    // A fatal check inside a called function ends only that function; this macro ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(InstallAndStartOnce(QStringLiteral(MAIN_PROGRAM), x.Display, out,
                                                installation, home, runtime, password));
    const QDir inst(installation.path());

    // The office: a vehicle with its telematics device, two positions stored for it (an hour and
    // a minute ago), a monitor "Nord" of ADMIN with the vehicle, tiles and addresses from
    // servers of the test.
    LocalHttpServer kacheln(Kachel(), "image/png");
    LocalHttpServer geocoder(Adressen);
    // The data module below has to find the settings of the new installation, so both file names
    // are set before it is made.
    SetIniFileName(inst.filePath(QStringLiteral("drovana.ini")));
    TRegistryIni::SetFileName(home.filePath(QStringLiteral(".config/drovana/registry.ini")));
    {
        // The block ends the data module's life before the program opens the same database.
        TfoDM dm;
        TRecSystemEinstellungen s;
        s.DBPfad = installation.path();
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        dm.ConfigDatabase();
        ASSERT_TRUE(dm.OpenDatabase());
        dm.StartTransactionIfNone();
        THvbConnection *c = dm.Connection();
        const TDateTime jetzt = HvbMain::QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
        // Times count in days, so the assignment runs from ten days ago to ten days ahead and
        // covers both positions.
        const QVariant ab = HvbMain::DateTimeToReading(jetzt - 10);
        const QVariant bis = HvbMain::DateTimeToReading(jetzt + 10);
        // A day has 1440 minutes: 60.0 / 1440 is one hour and 1.0 / 1440 one minute.
        const QVariant frueher = HvbMain::DateTimeToReading(jetzt - 60.0 / 1440);
        const QVariant zuletzt = HvbMain::DateTimeToReading(jetzt - 1.0 / 1440);
        ASSERT_TRUE(Exec(c, QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, "
                                           "VIN) values (1, 1, 1, 'F-TM 1', 'VIN1')")));
        // Joins vehicle 1 to device 101 for that period; the positions name only the device, so
        // this row is what leads from them to the vehicle.
        ASSERT_TRUE(Exec(c,
                         QStringLiteral("insert into ZUWEISUNGEN (ID, Mandant, Bereich, "
                                        "Bezeichnung, ID_Stammsatz, ID_Geraet, DatumAb, DatumBis) "
                                        "values (1, 1, 0, 'Sattelzug', 1, 101, :Ab, :Bis)"),
                         {ab, bis}));
        // The time is passed twice because the statement has two parameters for it, :T for Datum
        // and :T2 for gpsDatum.
        const auto position = [&](int id, const QVariant &zeit, double lat, double lon) {
            return Exec(c,
                        QStringLiteral("insert into TMGPSDATEN (ID, ID_Geraete, Datum, gpsLat, "
                                       "gpsLng, gpsAlt, gpsDatum, gpsGeschw, gpsRC) values (:ID, "
                                       "101, :T, :La, :Lo, 100, :T2, 0, 1)"),
                        {id, zeit, lat, lon, zeit});
        };
        // The earlier position lies clearly elsewhere: a marker set from it would read
        // "50.0000,8.5000" in the fact compared below.
        ASSERT_TRUE(position(1, frueher, 50.0, 8.5));
        ASSERT_TRUE(position(2, zuletzt, 50.1115, 8.6805));
        tuEinstellungen e(c);
        // The braces are the placeholders that the map fills in for each tile. The setting must be
        // stored before the program starts, or the page would not ask the test's server.
        e.writeCharValue(0, MapPage::SettingTileUrl,
                         kacheln.Address() + QStringLiteral("/tiles/{z}/{x}/{y}.png"));
        e.writeCharValue(0, MapPage::SettingGeocodeHost, geocoder.Address());
        tuBenutzer admin(c);
        admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
        TObjMonitor monitor;
        monitor.Benutzer = admin.ID;
        monitor.Mandant = 1;
        monitor.Name = QStringLiteral("Nord");
        monitor.MapType = QStringLiteral("OSM");
        auto item = std::make_unique<TMonitorItem>();
        // Refers to the ID of the ZUWEISUNGEN row above, not to the vehicle or the device.
        item->Zuweisung = 1;
        item->ItemIndex = 0;
        monitor.Items.push_back(std::move(item));
        tuMonitore store(c);
        ASSERT_TRUE(store.SaveMonitor(monitor));
        // Another process reads these rows, so they must be committed before the database is
        // closed.
        dm.CommitIfActive();
        dm.CloseDatabase();
    }
    SetIniFileName(QString());
    TRegistryIni::SetFileName(QString());

    // The steps are only collected up to Start(); their order is the order of the program's
    // windows, from the login to the end of the program.
    SideRun tm(x.Display, out, QStringLiteral("drovana_tm"), runtime.path());
    tm.Home(home.path());
    // The login refers to the password by this name, so the step itself does not carry its text.
    tm.Value(QStringLiteral("password"), password);
    tm.Login(QStringLiteral("@password"), QString());
    tm.Step({QStringLiteral("gone"), QStringLiteral("foLogin")});
    tm.Step({QStringLiteral("window"), QStringLiteral("TfoTrackingMonitorMain"),
             QStringLiteral("e01-konfigurator")});
    tm.Step({QStringLiteral("fact"), QStringLiteral("TfoTrackingMonitorMain"),
             QStringLiteral("lvMonitore"), QStringLiteral("monitors")});
    tm.Step({QStringLiteral("trigger"), QStringLiteral("TfoTrackingMonitorMain"),
             QStringLiteral("acAlleAnzeigen")});
    tm.Step({QStringLiteral("window"), QStringLiteral("TfoTrackingMonitor")});
    tm.Step({QStringLiteral("activate"), QStringLiteral("TfoTrackingMonitor")});
    // The expected text has four decimal places because MarkerScript formats with toFixed(4). The
    // page needs time to load, hence the long limit.
    tm.Step({QStringLiteral("js"), QStringLiteral("TfoTrackingMonitor"), MarkerScript,
             QStringLiteral("markers"), QStringLiteral("50.1115,8.6805"),
             QStringLiteral("t=90000")});
    // Gives the page two more seconds after the marker shows, so that a script error raised
    // shortly afterwards is still in the list read below.
    tm.Step({QStringLiteral("sleep"), QStringLiteral("2000")});
    tm.Step({QStringLiteral("fact"), QStringLiteral("TfoTrackingMonitor"),
             QStringLiteral("lvItems"), QStringLiteral("rows")});
    // An empty array gives "[]". If the page had no such list the result would be different, so
    // the check below also notices that.
    tm.Step({QStringLiteral("js"), QStringLiteral("TfoTrackingMonitor"),
             QStringLiteral("JSON.stringify(window.__e2eErrors)"), QStringLiteral("errors")});
    tm.Step({QStringLiteral("shot"), QStringLiteral("TfoTrackingMonitor"),
             QStringLiteral("e02-monitor-karte")});
    // Comes last and lets the program end by itself, which the loop below waits for.
    tm.Step({QStringLiteral("trigger"), QStringLiteral("TfoTrackingMonitorMain"),
             QStringLiteral("acBeenden")});
    ASSERT_TRUE(tm.Start(inst.filePath(QStringLiteral("drovana_tm")), {}));
    // The servers of tiles and addresses answer from this thread while the program runs.
    QElapsedTimer uhr;
    uhr.start();
    // A single blocking wait would leave the requests unanswered and the map without tiles. After
    // four minutes the loop gives up, and Finish() decides.
    while (tm.Running() && uhr.elapsed() < 240000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    ASSERT_TRUE(tm.Finish(30000)) << tm.Failures().toStdString();
    // Compared with an empty text rather than tested for emptiness, so that a failed check prints
    // the failures.
    EXPECT_EQ(tm.Failures(), QString());
    EXPECT_EQ(tm.ExitCode(), 0);
    const auto facts = tm.Facts();
    EXPECT_TRUE(facts.value(QStringLiteral("monitors")).contains(QStringLiteral("Nord")));
    // One marker, at the later of the two stored positions.
    EXPECT_EQ(facts.value(QStringLiteral("markers")), QStringLiteral("[\"50.1115,8.6805\"]"));
    EXPECT_EQ(facts.value(QStringLiteral("errors")), QStringLiteral("[]"));
    EXPECT_TRUE(facts.value(QStringLiteral("rows")).contains(QStringLiteral("F-TM 1")))
        << facts.value(QStringLiteral("rows")).toStdString();
    // Shows that the tile address stored in the settings was really used by the page.
    EXPECT_GT(kacheln.Requests.size(), 0);
    // The password must not turn up in the program's messages.
    EXPECT_FALSE(tm.StandardError().contains(password));
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("e02-monitor-karte.png"))));
}
