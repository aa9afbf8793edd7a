// The address search thread: addresses from the geocoding service on loopback, handed to the
// main thread location by location, and the stop request.
#include "../local_http_server.h"
#include "upGeoSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Two results of different accuracy, 8 and 4; the search must keep the more exact one.
const QByteArray Antwort = R"(<?xml version="1.0" encoding="UTF-8" ?>
<kml xmlns="http://earth.google.com/kml/2.0"><Response>
  <Status><code>200</code><request>geocode</request></Status>
  <Placemark id="p1"><address>Römerberg 23, 60311 Frankfurt am Main, Deutschland</address>
    <AddressDetails Accuracy="8"/></Placemark>
  <Placemark id="p2"><address>Frankfurt</address><AddressDetails Accuracy="4"/></Placemark>
</Response></kml>)";

// The wait has to keep the event loop running, because signals from the worker are queued for the
// main thread and would not arrive during a plain wait. It gives up after 10 seconds and reports
// that as false.
bool Warte(QThread &t)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!t.isFinished() && uhr.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // One more pass delivers signals that were queued just before the thread ended.
    QCoreApplication::processEvents();
    return t.isFinished();
}

} // namespace

TEST(GeoSuche, AddressesFromTheServiceArriveInTheMainThread)
{
    LocalHttpServer server(Antwort);
    MapPage::TMapSettings s;
    s.GeocodeHost = server.Address();
    s.GeocodeTimeoutMs = 3000;
    // The thread writes its results into this vector, so it must outlive the search.
    std::vector<TLocationRec> orte(3);
    orte[0].Position = {50.11, 8.68};
    orte[1].Position = {50.12, 8.69};
    orte[2].Position = {50.13, 8.70};
    TGeoSearchThread suche(
        orte,
        [&s](const TGeoPoint &p, std::vector<MapPage::TAddressLine> &zeilen) {
            return MapPage::FindAddress(s, p, zeilen);
        },
        0, 9, false);
    std::vector<int> gemeldet;
    bool imHauptthread = true;
    // As the receiver living in the main thread it makes the connection queued. Without it the
    // lambda would run in the worker thread.
    QObject empfaenger;
    QObject::connect(&suche, &TGeoSearchThread::Gefunden, &empfaenger, [&](int i) {
        // Once false it stays false, so a single delivery in the wrong thread is enough to fail
        // the test.
        imHauptthread = imHauptthread && QThread::currentThread() == qApp->thread();
        gemeldet.push_back(i);
    });
    suche.start();
    ASSERT_TRUE(Warte(suche));
    EXPECT_EQ(gemeldet, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(imHauptthread);
    EXPECT_EQ(server.Requests.size(), 3);
    for (const TLocationRec &o : orte) {
        EXPECT_EQ(o.Genauigkeit, 8);
        EXPECT_EQ(o.Adresse, QStringLiteral("Römerberg 23, 60311 Frankfurt am Main, Deutschland"));
    }
    EXPECT_EQ(suche.Gefundene(), 3);
}

// The call counter selects the behaviour: the first lookup finds two lines, the second nothing,
// and the third throws. The fourth location must not be tried.
TEST(GeoSuche, LevelsAreClampedNothingFoundStaysOpenAndAStopEndsTheSearch)
{
    std::vector<TLocationRec> orte(4);
    // Changed in the worker thread and read here only after the thread has finished.
    int aufrufe = 0;
    TGeoSearchThread suche(
        orte,
        [&](const TGeoPoint &, std::vector<MapPage::TAddressLine> &zeilen) {
            ++aufrufe;
            if (aufrufe == 1)
                zeilen = {{QStringLiteral("Hessen"), 2}, {QStringLiteral("Hauptstraße 1"), 12}};
            if (aufrufe == 3)
                throw std::runtime_error("request failed");
            return !zeilen.empty();
        },
        0, 9, false);
    suche.start();
    ASSERT_TRUE(Warte(suche));
    // Of the levels 2 and 12 the higher wins, and it is stored as 9, the upper limit given to the
    // constructor.
    EXPECT_EQ(orte[0].Genauigkeit, 9) << "a level beyond the range is clamped";
    EXPECT_EQ(orte[0].Adresse, QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(orte[1].Genauigkeit, -1) << "nothing found: no address";
    EXPECT_EQ(aufrufe, 3) << "a failed lookup ends the search";
    EXPECT_TRUE(orte[3].Adresse.isEmpty());

    // Fifty lookups of 20 ms would take about a second, so the stop request after some 50 ms
    // arrives in the middle of the search.
    std::vector<TLocationRec> viele(50);
    TGeoSearchThread gestoppt(
        viele,
        [&](const TGeoPoint &, std::vector<MapPage::TAddressLine> &) {
            QThread::msleep(20);
            return false;
        },
        0, 9, false);
    gestoppt.start();
    QThread::msleep(50);
    gestoppt.Stoppen();
    ASSERT_TRUE(Warte(gestoppt));
}
