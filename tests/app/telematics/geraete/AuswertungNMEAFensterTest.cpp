// The GPS evaluation window offscreen with the map kind that needs no browser: a day of stored
// GPS positions beside a card download of the same day, and the print of its grid.
#include "fo_AuswertungNMEA.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_GeoDaten.h"
#include "tu_hlib.h"
#include "upAuswertungNMEA_logic.h"
#include "window_test_kit.h"

#include <QTabWidget>
#include <QTest>

#include <cmath>

using namespace TestEngines;
using TestKit::control;

namespace {

double Um(int stunde, int minute = 0, int sekunde = 0)
{
    return EncodeDateTime(2020, 1, 2, stunde, minute, sekunde);
}

class AuswertungFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("GEODATEN"), QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
    }

    /**
     * Device 7's day: driving east in a zigzag from 06:00 to 06:30 (one fix every 10 s, 0.0025°
     * of longitude each, 0.001° of latitude north and south in turn), standing at one place
     * from 06:30 to 06:50, driving on in the same way until 07:30.
     */
    void SpeichereGPS()
    {
        TNMEAList liste;
        TGeoPoint p{50.0, 8.0};
        const auto fix = [&](int s) {
            TNMEAEntry e;
            e.SentenceType = NmeaSentence::Phvb;
            e.Time = Um(6) + s / 86400.0;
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
        for (int s = 1810; s <= 3000; s += 10)
            fix(s);
        for (int s = 3010; s <= 5400; s += 10)
            fahre(s);
        QByteArray text;
        liste.SaveToStream(text);
        ASSERT_FALSE(text.isEmpty());
        tuGeoDaten geo(&m_connection);
        ASSERT_GT(geo.ImportNMEAStream(7, text, QStringLiteral("DISPO")), 0);
    }

    std::unique_ptr<TfoAuswertungNMEA> Fenster(const QString &datei)
    {
        auto w = std::make_unique<TfoAuswertungNMEA>(nullptr, &m_connection);
        w->RecBenutzer.Benutzer = QStringLiteral("DISPO");
        w->RecBenutzer.Stufe = 9000;
        w->RecSystemEinstellungen.MapKind = 5;
        w->SetZeitanzeige(0);
        w->SetDatensatzID(7);
        w->SetStammArt(false);
        w->SetStammID(0);
        TRecDTGDaten dtg;
        dtg.Art = datei.isEmpty() ? 0 : 4;
        dtg.Dateiname = datei;
        dtg.Tag = Um(0);
        w->SetDTGDaten(dtg);
        w->show();
        w->activateWindow();
        for (int i = 0; i < 500 && !w->Bereit(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(w->Bereit()) << "the map is ready and the views are built";
        for (int i = 0; i < 500 && !w->SucheBeendet(); ++i)
            QTest::qWait(10);
        QCoreApplication::processEvents();
        return w;
    }
};

INSTANTIATE_TEST_SUITE_P(SQLite, AuswertungFenster, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

TEST_P(AuswertungFenster, ADayWithoutArchiveFileShowsOnlyTheGPSTab)
{
    if (Stopped())
        return;
    SpeichereGPS();
    auto w = Fenster(QString());
    auto *tabs = control<QTabWidget>(w, QStringLiteral("rcDisplay"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(tabs->isTabEnabled(0));
    EXPECT_TRUE(tabs->isTabEnabled(1));
    EXPECT_FALSE(tabs->isTabEnabled(2));
    const auto &zeilen = w->Zeilen(1);
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(zeilen[0].Art, 3);
    EXPECT_NEAR(zeilen[0].Beginn, Um(6), 1e-6);
    EXPECT_EQ(zeilen[0].Genauigkeit, -2) << "driving rows never get an address";
    EXPECT_TRUE(w->SucheBeendet());
    // The average driving speed: the fastest item runs 90 times the slowest.
    EXPECT_GT(w->Durchschnitt(), 0);
    EXPECT_NEAR(w->AnimationsRate(450) / w->AnimationsRate(5), 90.0, 1e-9);
    w->StartStopAnimation();
    EXPECT_TRUE(w->AnimationLaeuft());
    w->StartStopAnimation();
    EXPECT_FALSE(w->AnimationLaeuft());
    w->grab().save(QStringLiteral("/tmp/auswertung_gps.png"));
}
