// The GPS evaluation window offscreen with the map kind that needs no browser: a day of stored
// GPS positions alone and beside a driver card download of the same day, the addresses of the
// stops from a geocoding service on loopback, and the print of its grid read back as text.
#include "../../local_http_server.h"
#include "ActivityCardFile.h"
#include "C2000C.h"
#include "TestSupport.h"
#include "ThreadProgressBar.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AuswertungNMEA.h"
#include "fo_Drucken.h"
#include "list_preset.h"
#include "message_answers.h"
#include "reportdocument.h"
#include "reportengine.h"
#include "table_fixture.h"
#include "telematics_windows.h"
#include "tu_GeoDaten.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"
#include "upAuswertungNMEA_logic.h"
#include "upHvbMap.h"
#include "upWBGoogleMaps_geocode.h"
#include "window_registry.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace TestEngines;
using TestKit::control;

namespace {

constexpr double Sekunde = 1.0 / 86400.0;

double Um(int stunde, int minute = 0, int sekunde = 0)
{
    return EncodeDateTime(2020, 1, 2, stunde, minute, sekunde);
}

const QByteArray Antwort = R"(<?xml version="1.0" encoding="UTF-8" ?>
<kml xmlns="http://earth.google.com/kml/2.0"><Response>
  <Status><code>200</code><request>geocode</request></Status>
  <Placemark id="p1"><address>Hauptstraße 5, 61348 Bad Homburg, Deutschland</address>
    <AddressDetails Accuracy="8"/></Placemark>
</Response></kml>)";

class AuswertungFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("GEODATEN"), QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("PROPERTIES"), QStringLiteral("EINSTELLUNGEN")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
    }

    /**
     * Device 7's day, one fix every 10 s: driving east from 06:00 to 06:30 (0.0025° of
     * longitude per fix, some 65 km/h, in a zigzag of 0.001° of latitude), a break of 45
     * minutes at one place (the logger goes on reporting the same position), driving on in the
     * same way from 07:15 to 07:45.
     */
    void SpeichereGPS(double start = Um(6))
    {
        TNMEAList liste;
        TGeoPoint p{50.0, 8.0};
        const auto fix = [&](int s) {
            TNMEAEntry e;
            e.SentenceType = NmeaSentence::Phvb;
            e.Time = start + s * Sekunde;
            e.FixStatus = 1;
            e.Satellites = 8;
            e.HDOP = 1;
            e.Position = p;
            e.Altitude = 100;
            liste.Add(e);
        };
        int n = 0;
        const auto fahre = [&](int s) {
            if (n++ > 0) {
                p.Lon += 0.0025;
                p.Lat = n % 2 ? 50.001 : 50.0;
            }
            fix(s);
        };
        for (int s = 0; s <= 1800; s += 10)
            fahre(s);
        m_halt = p;
        for (int s = 1810; s < 4500; s += 10)
            fix(s);
        for (int s = 4500; s <= 6300; s += 10)
            fahre(s);
        QByteArray text;
        liste.SaveToStream(text);
        ASSERT_FALSE(text.isEmpty());
        tuGeoDaten geo(&m_connection);
        ASSERT_GT(geo.ImportNMEAStream(7, text, QStringLiteral("DISPO")), 0);
    }

    /**
     * Driver 3's card: rest, driving 06:00 to 06:30 (from 06:15 in the co-driver slot), rest,
     * driving 07:15 to 07:45, rest; the sample card's vehicle of the day is FINLAND "TEST-VRN".
     */
    QString SpeichereKarte()
    {
        EXPECT_TRUE(Exec(QStringLiteral(
            "insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname) values (3, 1, 1, 13, 'DF00000012345600', "
            "'DF000000123456', 'Abel', 'Ute')")));
        const QByteArray datei = ActivityCardFile::CardFile(
            {{QDate(2020, 1, 2),
              {{0, 0}, {360, 3}, {375, 3, 0, 0, 1}, {390, 0}, {435, 3}, {465, 0}}}});
        const QString pfad = m_dir.filePath(QStringLiteral("C_karte.DDD"));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datei);
        return pfad;
    }

    /** The window on a file of kind `art` and its day, for driver 3 or the vehicle `fahrzeug`. */
    std::unique_ptr<TfoAuswertungNMEA> Fenster(const QString &datei, const QString &geocoder,
                                               int art = 4, double tag = Um(0), int fahrzeug = 0,
                                               int zeitmodus = 0)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("DISPO");
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        session.RecSystemEinstellungen.MapKind = 5;
        auto w = std::make_unique<TfoAuswertungNMEA>(session, nullptr, &m_connection);
        w->SetZeitanzeige(zeitmodus);
        TRecTaetigkeitsFarben farben;
        InitTaetigkeitsFarben(farben);
        w->SetFarben(farben);
        w->SetDatensatzID(7);
        w->SetStammArt(fahrzeug > 0);
        w->SetStammID(fahrzeug > 0 ? fahrzeug : datei.isEmpty() ? 0 : 3);
        if (!geocoder.isEmpty()) {
            MapPage::TMapSettings s;
            s.GeocodeHost = geocoder;
            s.GeocodeTimeoutMs = 3000;
            w->SetAdresssuche(
                [s](const TGeoPoint &p, std::vector<MapPage::TAddressLine> &zeilen) {
                    return MapPage::FindAddress(s, p, zeilen);
                },
                0, 9);
        }
        TRecDTGDaten dtg;
        dtg.Art = datei.isEmpty() ? 0 : std::uint8_t(art);
        dtg.Dateiname = datei;
        dtg.Tag = tag;
        w->SetDTGDaten(dtg);
        w->resize(1200, 820);
        w->show();
        w->activateWindow();
        for (int i = 0; i < 500 && !w->Bereit(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(w->Bereit()) << "the map is ready and the views are built";
        for (int i = 0; i < 1000 && !w->searchFinished(); ++i)
            QTest::qWait(10);
        QTest::qWait(50);
        return w;
    }

    /** The print of the active grid through the print dialog, read back by pdftotext. */
    QString Drucke(TfoAuswertungNMEA &w)
    {
        const QString pdf = m_dir.filePath(QStringLiteral("protokoll.pdf"));
        QFile::remove(pdf);
        TestKit::MessageAnswers meldungen(mrOk);
        // A print that is never made fails the test instead of holding it.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        QObject::connect(&notbremse, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<TfoDrucken *>(QApplication::activeModalWidget()))
                d->reject();
        });
        notbremse.start(30000);
        TestKit::ModalAnswer<TfoDrucken> druck(
            [&](TfoDrucken *d) {
                EXPECT_TRUE(RenderReportPdf(d->Report()->Engine().Document(), pdf));
                d->reject();
            },
            [](TfoDrucken *d) { return d->Generiert(); });
        control<QMenu>(&w, QStringLiteral("pmGrid"))
            ->findChild<QAction *>(QStringLiteral("pmmDruck"))
            ->trigger();
        EXPECT_TRUE(druck.came());
        EXPECT_TRUE(notbremse.isActive()) << "the print was made";
        EXPECT_EQ(meldungen.texts(), QStringList());
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    TGeoPoint m_halt;
};

/** The frame the archive views open their windows from: runs every modal window at once. */
class TTestHost final : public WindowHost
{
public:
    TTestHost(TfoAbsBasis &opener, THvbConnection *connection)
        : m_opener(opener), m_connection(connection)
    {
    }
    TfoAbsBasis &Opener() override { return m_opener; }
    THvbConnection *Connection() override { return m_connection; }
    TfoAbsDMBasis *DataModule() override { return nullptr; }
    TDTGDaten *HeldDownload() override { return nullptr; }
    void RunModal(const std::function<void()> &run) override
    {
        ++Modal;
        run();
    }
    bool OpenWindow(const QString &, const WindowPreset &) override { return false; }
    void KeepWindow(QWidget *, bool) override {}
    void ShowSettings(const QString &) override {}
    void UpdateActionStates() override {}
    bool MayDropHeldDownload() override { return true; }
    void TakeOverOwnUser(const TRecBenutzer &) override {}

    int Modal = 0;

private:
    TfoAbsBasis &m_opener;
    THvbConnection *m_connection;
};

INSTANTIATE_TEST_SUITE_P(SQLite, AuswertungFenster, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

// Without an archive file only the GPS tab works; the break shows as a stop with the address
// the worker found, the drives as driving without address; the bars are drawn.
TEST_P(AuswertungFenster, ADayWithoutArchiveFileShowsTheGPSRowsAndTheAddressOfTheStop)
{
    if (Stopped())
        return;
    SpeichereGPS();
    LocalHttpServer geocoder(Antwort);
    auto w = Fenster(QString(), geocoder.Address());
    auto *tabs = control<QTabWidget>(w, QStringLiteral("rcDisplay"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(tabs->isTabEnabled(0));
    EXPECT_TRUE(tabs->isTabEnabled(1));
    EXPECT_FALSE(tabs->isTabEnabled(2));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("GPS && (D)TCO")) << "shown as one ampersand";

    const auto &zeilen = w->Zeilen(1);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].Art, 3);
    EXPECT_NEAR(zeilen[0].Beginn, Um(6), Sekunde);
    EXPECT_NEAR(zeilen[0].Ende, Um(6, 30), 21 * Sekunde);
    EXPECT_EQ(zeilen[1].Art, 8) << "the break is a stop";
    EXPECT_NEAR(zeilen[1].Beginn, zeilen[0].Ende, Sekunde);
    EXPECT_NEAR(zeilen[1].Ende, Um(7, 14, 50), Sekunde) << "the stop ends at its last fix";
    EXPECT_LT(zeilen[1].Strecke, 0.001) << "no distance of the next drive";
    EXPECT_NEAR(zeilen[1].Lat, m_halt.Lat, 0.003);
    EXPECT_NEAR(zeilen[1].Lon, m_halt.Lon, 0.006);
    EXPECT_EQ(zeilen[2].Art, 3);
    EXPECT_NEAR(zeilen[2].Beginn, Um(7, 14, 50), Sekunde);
    EXPECT_NEAR(zeilen[2].Ende, Um(7, 45), Sekunde);
    // 180 and 181 steps of 0.0025° of longitude at 50° north: about 32.2 and 32.4 km.
    EXPECT_NEAR(zeilen[0].Strecke + zeilen[2].Strecke,
                (180 + 181) * 0.0025 * 111.32 * std::cos(50.0 * M_PI / 180), 1.5);

    // The stop's address came from the worker: one request per place, the driving rows none.
    EXPECT_TRUE(w->searchFinished());
    EXPECT_EQ(geocoder.Requests.size(), 1);
    const THStringGrid &grid = *control<THStringGridView>(w, QStringLiteral("sgGPS"))->Grid();
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("SZ"));
    EXPECT_EQ(grid.Cells(7, 2),
              QStringLiteral("    Hauptstraße 5, 61348 Bad Homburg, Deutschland"));
    EXPECT_EQ(zeilen[1].Genauigkeit, 8);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("LZ"));
    EXPECT_EQ(grid.Cells(7, 1), QString());
    EXPECT_EQ(zeilen[0].Genauigkeit, -2) << "driving rows never get an address";
    // Every other fix is left out by the 10-second filter, so the zigzag's straight line counts.
    const double kmh =
        grid.Cells(6, 1).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    EXPECT_NEAR(kmh, 0.3578 / (20.0 / 3600), 2.0);
    EXPECT_TRUE(control<QLabel>(w, QStringLiteral("laStatusGreen"))->isVisible());

    // The GPS bar is drawn: the drives in another colour than the stop and the empty hours.
    auto *gps = control<TTimeBar>(w, QStringLiteral("tbGPS"));
    EXPECT_TRUE(gps->isVisible());
    EXPECT_FALSE(control<TTimeBar>(w, QStringLiteral("tbMerged"))->isVisible());
    const QImage bild = gps->Render();
    const int y = bild.height() - 12;
    const QRgb fahrt = bild.pixel(int(gps->Bar().TimeToPos(Um(6, 15))), y);
    const QRgb leer = bild.pixel(int(gps->Bar().TimeToPos(Um(15))), y);
    EXPECT_NE(fahrt, leer) << "the drive is drawn";
    EXPECT_NE(fahrt, bild.pixel(int(gps->Bar().TimeToPos(Um(6, 50))), y)) << "the stop is not";
    EXPECT_GT(gps->height(), 100) << "the only visible bar fills the diagram";

    // A click on the stop row puts the cursor at its begin and shows the stop's details.
    auto *sg = control<THStringGridView>(w, QStringLiteral("sgGPS"));
    sg->setCurrentIndex(sg->model()->index(2, 1));
    w->sgDoOnClick(1);
    QTest::qWait(60);
    EXPECT_NEAR(w->CursorZeit(), zeilen[1].Beginn, 240 * Sekunde) << "within one pixel";
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("laStatusGPS"))->text(), QStringLiteral("SZ"));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("laDatumBoth"))->text(),
              QStringLiteral("02.01.2020"));

    // A new size of the data panel shows the whole route again.
    ASSERT_NE(w->Map(), nullptr);
    const int gezeigt = w->Map()->AllPositionsShown();
    w->resize(w->width() + 80, w->height() + 40);
    QTest::qWait(30);
    EXPECT_GT(w->Map()->AllPositionsShown(), gezeigt);

    // The fastest speed item runs 90 times the slowest.
    EXPECT_GT(w->Durchschnitt(), 60);
    EXPECT_LT(w->Durchschnitt(), 70);
    EXPECT_NEAR(w->AnimationsRate(450) / w->AnimationsRate(5), 90.0, 1e-9);
    const double vorher = w->CursorZeit();
    w->StartStopAnimation();
    EXPECT_TRUE(w->AnimationLaeuft());
    QTest::qWait(300);
    EXPECT_GT(w->CursorZeit(), vorher) << "the marker moves on";
    w->StartStopAnimation();
    EXPECT_FALSE(w->AnimationLaeuft());
    w->grab().save(QStringLiteral("/tmp/auswertung_gps.png"));
}

// Beside a card download: the merged rows carry the GPS distances into the tachograph driving,
// and the printed driver activity protocol names the driver, the day and the rows.
TEST_P(AuswertungFenster, BesideACardFileTheMergedRowsArePrinted)
{
    if (Stopped())
        return;
    SpeichereGPS();
    const QString datei = SpeichereKarte();
    LocalHttpServer geocoder(Antwort);
    auto w = Fenster(datei, geocoder.Address());
    auto *tabs = control<QTabWidget>(w, QStringLiteral("rcDisplay"));
    EXPECT_TRUE(tabs->isTabEnabled(0));
    EXPECT_TRUE(tabs->isTabEnabled(2));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("laStammName"))->text(),
              QStringLiteral("Abel, Ute / DF00000012345600"));
    tabs->setCurrentIndex(0);
    QTest::qWait(20);
    EXPECT_TRUE(control<TTimeBar>(w, QStringLiteral("tbMerged"))->isVisible());
    EXPECT_FALSE(control<TTimeBar>(w, QStringLiteral("tbGPS"))->isVisible());

    const auto &zeilen = w->Zeilen(0);
    std::vector<int> arten;
    for (const TAktivitaetsZeile &z : zeilen)
        arten.push_back(z.Art);
    // The card's day ends with its last activity change.
    ASSERT_EQ(arten, (std::vector<int>{0, 3, 0, 3})) << "rest, driving, break, driving";
    EXPECT_NEAR(zeilen[2].Beginn, Um(6, 30), Sekunde);
    EXPECT_NEAR(zeilen[2].Ende, Um(7, 15), Sekunde) << "the break is not cut by the drive's end";
    EXPECT_NEAR(zeilen[1].Beginn, Um(6), Sekunde);
    EXPECT_NEAR(zeilen[1].Ende, Um(6, 30), Sekunde);
    EXPECT_NEAR(zeilen[3].Beginn, Um(7, 15), Sekunde);
    EXPECT_NEAR(zeilen[3].Ende, Um(7, 45), Sekunde);
    EXPECT_GT(zeilen[1].Strecke, 30) << "the GPS distance of the first drive";
    EXPECT_GT(zeilen[3].Strecke, 30);
    EXPECT_EQ(zeilen[2].Strecke, 0) << "a rest carries no distance";

    // Every merged row names the file's kind (a card file, 4) and the vehicle of its card
    // activity; the drive recorded in two pieces is one activity of the card.
    const THStringGrid &merged = *control<THStringGridView>(w, QStringLiteral("sgMerged"))->Grid();
    for (int r = 1; r <= int(zeilen.size()); ++r) {
        const auto *o = merged.RowObject<TObjUniEreignis>(r);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Herkunft, 4);
        EXPECT_EQ(o->Flags, (std::array<std::uint8_t, 3>{0, 1, 0})) << "a card file of kind 3 or 4";
        EXPECT_EQ(o->Uebernahmetext, QStringLiteral("FIN TEST-VRN")) << "row " << r;
        EXPECT_EQ(o->Team, 0);
    }

    // Both tabs with time bars: GPS and tachograph share the diagram.
    tabs->setCurrentIndex(2);
    QTest::qWait(20);
    auto *gps = control<TTimeBar>(w, QStringLiteral("tbGPS"));
    auto *tco = control<TTimeBar>(w, QStringLiteral("tbTCO"));
    EXPECT_TRUE(gps->isVisible());
    EXPECT_TRUE(tco->isVisible());
    EXPECT_LE(std::abs(gps->height() - tco->height()), 1);
    EXPECT_LE(gps->geometry().bottom(), tco->geometry().top());
    w->grab().save(QStringLiteral("/tmp/auswertung_beide.png"));
    tabs->setCurrentIndex(0);
    QTest::qWait(20);

    const QString seite = Drucke(*w);
    EXPECT_TRUE(seite.contains(QStringLiteral("DF00000012345600"))) << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("Ute Abel")));
    EXPECT_TRUE(seite.contains(QStringLiteral("02.01.2020")));
    EXPECT_TRUE(seite.contains(QStringLiteral("06:30")));
    EXPECT_TRUE(seite.contains(QStringLiteral("07:45")));
    EXPECT_EQ(seite.count(QStringLiteral("FIN TEST-VRN")), 4) << "the vehicle of every row";
}

// Beside a real vehicle-unit download of a vehicle: the merged rows take the driver, the slot and
// the card flag of the vehicle unit's activity covering them, and the vehicle protocol prints
// them. The file's 12 August 2022 (UTC), read from its activity block by hand: no card in the
// driver slot until 17:01, card E51372045G000001 of ORTEGA SANCHEZ, JUAN JESUS in it from 17:01
// to 18:49 with driving from 17:04 and work and driving in turn until rest from 18:48; in the
// co-driver slot, without a card, rest until 17:04, availability to 18:50, then rest.
TEST_P(AuswertungFenster, BesideAVehicleUnitFileTheRowsNameTheDriverOfTheVehicleUnit)
{
    if (Stopped())
        return;
    const double tag = EncodeDateTime(2022, 8, 12, 0, 0, 0);
    SpeichereGPS(tag + 17.0 / 24);
    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) "
                                    "values (5, 1, 'LZYTCTE60F1047099', 15, '5104JNL')")));
    const QString datei = m_dir.filePath(QStringLiteral("M_fe.DDD"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd")));
    }
    auto w = Fenster(datei, QString(), 8, tag, 5);
    auto *tabs = control<QTabWidget>(w, QStringLiteral("rcDisplay"));
    tabs->setCurrentIndex(0);
    QTest::qWait(20);
    const auto &zeilen = w->Zeilen(0);
    const double minute = 1.0 / 1440;
    struct Erwartet
    {
        int art, von, bis; // minutes of the day
        bool beifahrer, karte;
        const char *name;
    };
    const char *fahrer = "ORTEGA SANCHEZ, JUAN JESUS";
    const Erwartet erwartet[] = {
        {0, 0, 17 * 60 + 4, true, false, ""}, // covered by the co-driver slot's rest alone
        {3, 17 * 60 + 4, 17 * 60 + 6, false, true, fahrer},
        {2, 17 * 60 + 6, 17 * 60 + 35, false, true, fahrer},
        {3, 17 * 60 + 35, 17 * 60 + 44, false, true, fahrer},
        {2, 17 * 60 + 44, 17 * 60 + 59, false, true, fahrer},
        {3, 17 * 60 + 59, 18 * 60 + 18, false, true, fahrer},
        {2, 18 * 60 + 18, 18 * 60 + 21, false, true, fahrer},
        {3, 18 * 60 + 21, 18 * 60 + 24, false, true, fahrer},
        {2, 18 * 60 + 24, 18 * 60 + 29, false, true, fahrer},
        {3, 18 * 60 + 29, 18 * 60 + 48, false, true, fahrer},
        {0, 18 * 60 + 48, 24 * 60, false, false, ""}, // the card's last minute and none after
    };
    ASSERT_EQ(zeilen.size(), std::size(erwartet));
    const THStringGrid &grid = *control<THStringGridView>(w, QStringLiteral("sgMerged"))->Grid();
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const Erwartet &e = erwartet[i];
        EXPECT_EQ(zeilen[i].Art, e.art) << "row " << i;
        EXPECT_NEAR(zeilen[i].Beginn, tag + e.von * minute, 0.5 * minute) << "row " << i;
        EXPECT_NEAR(zeilen[i].Ende, tag + e.bis * minute, 1.5 * minute) << "row " << i;
        const auto *o = grid.RowObject<TObjUniEreignis>(int(i) + 1);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Herkunft, 8);
        EXPECT_EQ(o->Flags, (std::array<std::uint8_t, 3>{0, 0, 1})) << "a vehicle-unit file";
        EXPECT_EQ(o->Beifahrer != 0, e.beifahrer) << "row " << i;
        EXPECT_EQ(o->KarteGesteckt != 0, e.karte) << "row " << i;
        EXPECT_EQ(o->Name, QString::fromLatin1(e.name)) << "row " << i;
        EXPECT_EQ(o->Team, 0);
        EXPECT_EQ(o->VIN, QStringLiteral("LZYTCTE60F1047099"));
    }

    const QString seite = Drucke(*w);
    EXPECT_TRUE(seite.contains(QStringLiteral("5104JNL"))) << seite.toStdString();
    EXPECT_EQ(seite.count(QString::fromLatin1(fahrer)), 9) << seite.toStdString();
    // Card and co-driver columns: the first rest lies in the co-driver slot without a card.
    const auto zeile = [&](const char *muster) {
        return seite.contains(
            QRegularExpression(QString::fromLatin1(muster), QRegularExpression::MultilineOption));
    };
    EXPECT_TRUE(zeile(R"(RZ\s+00:00\s+17:04.*\sNein\s+Ja\s*$)"));
    EXPECT_TRUE(zeile(R"(LZ\s+17:04\s+17:06.*\sJa\s+Nein\s+ORTEGA SANCHEZ, JUAN JESUS\s*$)"));
    EXPECT_TRUE(zeile(R"(RZ\s+18:48\s.*\sNein\s+Nein\s*$)"));
    // The selection lines the window hands over: the day, the registration and the VIN.
    EXPECT_TRUE(zeile(R"(^\s*Kennzeichen\s+5104JNL\s*$)")) << seite.toStdString();
    EXPECT_TRUE(zeile(R"(^\s*VIN\s+LZYTCTE60F1047099\s*$)"));
    EXPECT_TRUE(zeile(R"(\sDatum\s+12\.08\.2022 - 12\.08\.2022\s)"));
    w->grab().save(QStringLiteral("/tmp/auswertung_fe.png"));
}

// Shown in local time (Berlin, an hour ahead of UTC in January) the merged rows find the card
// activities of their UTC times: every row still names the card's vehicle.
TEST_P(AuswertungFenster, InLocalTimeTheMergedRowsFindTheirCardActivities)
{
    if (Stopped())
        return;
    TestSupport::TimeZoneGuard berlin("Europe/Berlin");
    SpeichereGPS();
    const QString datei = SpeichereKarte();
    auto w = Fenster(datei, QString(), 4, Um(0), 0, 1);
    const auto &zeilen = w->Zeilen(0);
    std::vector<int> arten;
    for (const TAktivitaetsZeile &z : zeilen)
        arten.push_back(z.Art);
    ASSERT_EQ(arten, (std::vector<int>{0, 3, 0, 3}));
    EXPECT_NEAR(zeilen[0].Beginn, Um(1), Sekunde) << "the card's day begins at 01:00 local";
    EXPECT_NEAR(zeilen[1].Beginn, Um(7), Sekunde);
    EXPECT_NEAR(zeilen[1].Ende, Um(7, 30), Sekunde);
    const THStringGrid &grid = *control<THStringGridView>(w, QStringLiteral("sgMerged"))->Grid();
    for (int r = 1; r <= int(zeilen.size()); ++r)
        EXPECT_EQ(grid.RowObject<TObjUniEreignis>(r)->Uebernahmetext,
                  QStringLiteral("FIN TEST-VRN"))
            << "row " << r;
}

// A named archive file that is gone: (068), and the window works with the GPS data alone; a
// vehicle as master record is named by country, registration and VIN.
TEST_P(AuswertungFenster, AMissingArchiveFileSays068AndTheGPSDataAreShownAlone)
{
    if (Stopped())
        return;
    SpeichereGPS();
    // While the views are built (the message comes then) the progress animation runs in the
    // first status panel; it is gone when they are built.
    bool laeuft = false;
    TestKit::MessageAnswers meldungen([&](const QString &, int, const TMsgDlgButtons &) {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TfoAuswertungNMEA *>(t)) {
                const TAnimationThread *a = f->Fortschritt();
                // The first panel is the 300 pixels wide one at the status bar's left.
                const QWidget *panel = a ? a->parentWidget() : nullptr;
                laeuft = a && !a->Terminated() && a->isVisible() && panel->width() == 300 &&
                         panel->parentWidget() == control<QWidget>(f, QStringLiteral("StatusBar"));
            }
        return int(mrOk);
    });
    auto w = Fenster(m_dir.filePath(QStringLiteral("fehlt.DDD")), QString());
    EXPECT_EQ(meldungen.numbers(), QList<int>{68});
    EXPECT_TRUE(laeuft) << "the animation ran while the views were built";
    EXPECT_EQ(w->Fortschritt(), nullptr);
    EXPECT_EQ(w->findChild<TAnimationThread *>(), nullptr) << "ended and deleted";
    auto *tabs = control<QTabWidget>(w, QStringLiteral("rcDisplay"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(tabs->isTabEnabled(0));
    EXPECT_EQ(w->Zeilen(1).size(), 3u);
    EXPECT_TRUE(w->Zeilen(0).empty());
    EXPECT_FALSE(control<QLabel>(w, QStringLiteral("paWarten"))->isVisible());

    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) "
                                    "values (5, 1, 'WDB12345678901234', 13, 'B-DV 100')")));
    w->SetStammArt(true);
    w->SetStammID(5);
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("laStammArt"))->text(), QStringLiteral("Fahrzeug"));
    EXPECT_TRUE(control<QLabel>(w, QStringLiteral("laStammName"))
                    ->text()
                    .endsWith(QStringLiteral(" / B-DV 100 / WDB12345678901234")));
}

// What the archive day menu hands over opens the evaluation modally: the driver's header, the
// device's GPS rows, the day's archive file beside them, the times in UTC.
TEST_P(AuswertungFenster, TheArchiveDayOpensTheEvaluationOfItsDeviceAndFile)
{
    if (Stopped())
        return;
    SpeichereGPS();
    const QString datei = SpeichereKarte();
    WindowSession openerSession;
    openerSession.RecBenutzer.Benutzer = QStringLiteral("DISPO");
    openerSession.RecBenutzer.Stufe = 9000;
    openerSession.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    openerSession.RecSystemEinstellungen.MapKind = 5;
    TfoAbsCustom opener(openerSession);
    TTestHost host(opener, &m_connection);
    TRecVorgabenListenauswahl tag;
    tag.ID = 3;
    tag.DatumVon = tag.DatumBis = Um(0);
    tag.Text = datei;
    struct
    {
        QString titel, name, status;
        size_t gps = 0, merged = 0;
        bool tcoTab = false;
    } gesehen;
    TestKit::ModalAnswer<TfoAuswertungNMEA> fenster(
        [&](TfoAuswertungNMEA *w) {
            gesehen.titel = w->windowTitle();
            gesehen.name = control<QLabel>(w, QStringLiteral("laStammName"))->text();
            gesehen.gps = w->Zeilen(1).size();
            gesehen.merged = w->Zeilen(0).size();
            gesehen.tcoTab = control<QTabWidget>(w, QStringLiteral("rcDisplay"))->isTabEnabled(0);
            gesehen.status = w->StatusText(1);
            w->done(0);
        },
        [](TfoAuswertungNMEA *w) { return w->Bereit() && w->searchFinished(); });
    OpenGPSRoutendaten(host, tag, 4, 7, false);
    EXPECT_TRUE(fenster.came());
    EXPECT_EQ(host.Modal, 1);
    EXPECT_EQ(gesehen.titel, QStringLiteral("DRO|VANA Auswertung von GPS-Daten [07200]"));
    EXPECT_EQ(gesehen.name, QStringLiteral("Abel, Ute / DF00000012345600"));
    EXPECT_EQ(gesehen.gps, 3u);
    EXPECT_EQ(gesehen.merged, 4u);
    EXPECT_TRUE(gesehen.tcoTab);
    EXPECT_EQ(gesehen.status, QStringLiteral(" Zeiten in UTC-Zeit"));
}
