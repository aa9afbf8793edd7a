// The address worker of a monitor window against a geocoding service on loopback: a new
// position stays yellow until the service's address arrives, then shows it; an answer that is
// no XML gives "unbekannt" without blocking the window.
#include "../../../app/telematics/local_http_server.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "fo_TrackingBase.h"
#include "fo_TrackingMonitorMain.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tracking_test_database.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Monitore.h"
#include "un_MonitorData.h"
#include "upWBGoogleMaps_geocode.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The less accurate address comes first, 4 before 8, so code that simply took the first Placemark
// would fail the test.
const QByteArray Antwort = R"(<?xml version="1.0" encoding="UTF-8" ?>
<kml xmlns="http://earth.google.com/kml/2.0"><Response>
  <Status><code>200</code><request>geocode</request></Status>
  <Placemark id="p1"><address>Frankfurt am Main, Deutschland</address>
    <AddressDetails Accuracy="4"/></Placemark>
  <Placemark id="p2"><address>Römerberg 23, 60311 Frankfurt am Main, Deutschland</address>
    <AddressDetails Accuracy="8"/></Placemark>
</Response></kml>)";

// Days since 30 December 1899, with the fraction as the time of day: noon on 9 December 2025.
constexpr TDateTime Beginn = 46000.5;

} // namespace

// Holds one vehicle, one assignment and one monitor with a single row. Assignment 1 is the key by
// which the tests ask for the row's data, and 0 is the index of its line in the list.
class TrackingAddress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int adminID = 0;
        ASSERT_TRUE(MakeTrackingDatabase(m_dir, DM, adminID));
        Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                            "(1, 1, 1, 'F-TM 1', 'VIN1')"));
        // The validity reaches one day to each side of Beginn, so the fixes the tests store near
        // it are taken.
        Exec(QStringLiteral("insert into ZUWEISUNGEN (ID, Mandant, Bereich, Bezeichnung, "
                            "ID_Stammsatz, ID_Geraet, DatumAb, DatumBis) values (1, 1, 0, 'Z 1', "
                            "1, 101, :Ab, :Bis)"),
             {HvbMain::DateTimeToReading(Beginn - 1), HvbMain::DateTimeToReading(Beginn + 1)});
        TObjMonitor m;
        // The monitor is stored for the administrator that Monitor() logs in as; saved for another
        // user it would not be among the windows opened.
        m.Benutzer = adminID;
        m.Mandant = 1;
        m.Name = QStringLiteral("Nord");
        m.MapType = QStringLiteral("OSM");
        auto item = std::make_unique<TMonitorItem>();
        item->Zuweisung = 1;
        m.Items.push_back(std::move(item));
        tuMonitore t(DM->Connection());
        ASSERT_TRUE(t.SaveMonitor(m));
    }

    void TearDown() override
    {
        // The window works on the data module it was given as a plain pointer, so it goes first.
        // The data module follows here, before the members are destroyed, so that the database is
        // closed when m_dir removes its directory.
        w.reset();
        DM.reset();
        SetIniFileName(QString());
        SetUnattendedMode(true);
    }

    // Binds the values to the parameters in the order ParseParamNames returns them: for ":Ab,
    // :Bis" the first value is the start and the second the end of the validity.
    void Exec(const QString &sql, const QVariantList &werte = {})
    {
        THvbQuery q;
        q.SetConnection(DM->Connection());
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < werte.size() && i < namen.size(); ++i)
            q.ParamByName(namen.at(i)).SetValue(werte.at(i));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString() << " in " << sql.toStdString();
    }

    // Stores a fix for device 101 with speed 0. The ID counts up from 1, so several fixes in one
    // test never collide.
    void Position(TDateTime t, double lat, double lon)
    {
        THvbQuery q;
        q.SetConnection(DM->Connection());
        q.SetSQL(QStringLiteral("insert into TMGPSDATEN (ID, ID_Geraete, Datum, gpsLat, gpsLng, "
                                "gpsAlt, gpsDatum, gpsGeschw, gpsRC) values (:ID, 101, :T, :La, "
                                ":Lo, 100, :T2, 0, 1)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(++m_gpsID);
        q.ParamByName(QStringLiteral("T")).SetAsDateTime(t);
        q.ParamByName(QStringLiteral("La")).SetAsFloat(lat);
        q.ParamByName(QStringLiteral("Lo")).SetAsFloat(lon);
        q.ParamByName(QStringLiteral("T2")).SetAsDateTime(t);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    /** The configurator on the database with the geocoding service of the address given. */
    TfoTrackingMonitor *Monitor(const QString &geocoder)
    {
        // The address of the service is stored before the window is created, so the start already
        // finds it.
        tuEinstellungen e(DM->Connection());
        EXPECT_TRUE(e.writeCharValue(0, MapPage::SettingGeocodeHost, geocoder));
        TfoTrackingMonitorMain::Options o;
        o.mapKind = 5; // no web map offscreen; the address worker runs all the same
        o.login.arguments =
            QStringList{QStringLiteral("prog"), QStringLiteral("/Benutzer=ADMIN"),
                        QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1")};
        // The "-" given as password in the arguments makes the login read it from this buffer, one
        // line. The buffer is a member and therefore outlives the window.
        m_eingabe.setData("x\n");
        o.login.standardInput = &m_eingabe;
        w = std::make_unique<TfoTrackingMonitorMain>(DM.get(), o);
        // -1 means that the start went through and the program goes on; other values are exit
        // codes.
        EXPECT_EQ(w->FormCreate(), -1);
        // Without exactly one monitor there is nothing to test. The caller checks for the null
        // pointer.
        if (w->Monitors().size() != 1)
            return nullptr;
        return w->Monitors().front();
    }

    // Queue() hands out a const reference, hence the cast. The command is run at once, so when
    // this returns the stored fixes have been read, while the address is still to come.
    static void Refresh(TfoTrackingMonitor *m)
    {
        const_cast<MonitorCommandQueue &>(m->Queue()).AddCommand(cmdRefreshDisplay, {false});
        m->RunCommands();
    }

    /** Lets the window's thread take the worker's reports until the row has its address. */
    static bool WaitForAddress(TfoTrackingMonitor *m, int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        // Each turn needs both steps: qWait lets events through, so the service can answer, and
        // RunCommands then works off what was reported. The return value reads the flag afresh, so
        // an address arriving in the last turn counts.
        while (t.elapsed() < ms && !m->RowData(1)->AddressValid) {
            QTest::qWait(20);
            m->RunCommands();
        }
        return m->RowData(1)->AddressValid;
    }

    // Yellow only if all five cells are. The style is checked as well, because a brush with
    // NoBrush paints nothing whatever its colour.
    static bool Yellow(TfoTrackingMonitor *m)
    {
        const QTreeWidgetItem *zeile = m->ObjectList()->Row(0);
        for (int c = 0; c < 5; ++c)
            if (zeile->background(c).color() != QColor(Qt::yellow) ||
                zeile->background(c).style() == Qt::NoBrush)
                return false;
        return true;
    }

    static QString AddressText(TfoTrackingMonitor *m) { return m->ObjectList()->Row(0)->text(4); }

    std::unique_ptr<TfoDM> DM;
    std::unique_ptr<TfoTrackingMonitorMain> w;
    QTemporaryDir m_dir;
    QBuffer m_eingabe;
    int m_gpsID = 0;
};

TEST_F(TrackingAddress, ANewPositionStaysYellowUntilTheServiceAnswers)
{
    LocalHttpServer geocoder(Antwort);
    Position(Beginn, 50.1115, 8.6805);
    TfoTrackingMonitor *m = Monitor(geocoder.Address());
    ASSERT_NE(m, nullptr);
    m->RunCommands(); // the rows are loaded
    Refresh(m);       // the position is read; the worker asks the service
    // The list gives assignment IDs, not devices: 1, not 101.
    ASSERT_EQ(m->Assignments(), QList<int>{1});
    ASSERT_GT(m->RowData(1)->PositionTime, 0);
    // The service answers only while the window's thread runs: until then the row is yellow.
    EXPECT_FALSE(m->RowData(1)->AddressValid);
    EXPECT_TRUE(Yellow(m));
    ASSERT_TRUE(WaitForAddress(m));
    EXPECT_EQ(AddressText(m), QStringLiteral("Römerberg 23, 60311 Frankfurt am Main, Deutschland"))
        << "the most accurate of the answer's addresses";
    EXPECT_FALSE(Yellow(m));
    ASSERT_EQ(geocoder.Requests.size(), 1);
    // The second word of the request line is the target, path and query, from which the q
    // parameter is taken. It must start with the latitude of the stored fix.
    const QUrlQuery gefragt(QUrl(QString::fromLatin1(geocoder.Requests[0].split(' ').value(1))));
    EXPECT_TRUE(gefragt.queryItemValue(QStringLiteral("q")).startsWith(QStringLiteral("50.1115")))
        << geocoder.Requests[0].constData();

    // A refresh without a new fix asks nothing; a new fix makes the row yellow again, the old
    // address shown until the new one arrives.
    Refresh(m);
    // Gives a request sent by mistake time to arrive before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(geocoder.Requests.size(), 1);
    // One minute later, 1/1440 of a day, and at another place.
    Position(Beginn + 1.0 / 1440, 50.12, 8.69);
    Refresh(m);
    // Checked straight after the refresh, before the event loop has run and could deliver the new
    // address.
    EXPECT_TRUE(Yellow(m));
    EXPECT_EQ(AddressText(m), QStringLiteral("Römerberg 23, 60311 Frankfurt am Main, Deutschland"));
    ASSERT_TRUE(WaitForAddress(m));
    EXPECT_FALSE(Yellow(m));
    EXPECT_EQ(geocoder.Requests.size(), 2);
}

TEST_F(TrackingAddress, AnAnswerThatIsNoXMLGivesUnknown)
{
    // Well-formed or not, this body has no Placemark to take an address from.
    LocalHttpServer geocoder("<html>Internal trouble</html>", "text/html");
    Position(Beginn, 50.1115, 8.6805);
    TfoTrackingMonitor *m = Monitor(geocoder.Address());
    ASSERT_NE(m, nullptr);
    m->RunCommands();
    Refresh(m);
    // The flag also becomes true for a failed lookup. Without that the wait would run its full 15
    // seconds and the row would stay yellow.
    ASSERT_TRUE(WaitForAddress(m));
    EXPECT_EQ(AddressText(m), QStringLiteral("unbekannt"));
    EXPECT_FALSE(Yellow(m));
    // A failed lookup is not asked again for the same position.
    EXPECT_EQ(geocoder.Requests.size(), 1);
}
