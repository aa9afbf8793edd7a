// The reads of a monitor's refresh on each engine: the latest fix and telematics state of every
// row within its assignment's validity, read for more rows than one statement takes, with the
// rows that must not be taken beside them, and the stored NMEA days for a device without fixes.
#include "NMEAList.h"
#include "table_fixture.h"
#include "tu_GeoDaten.h"
#include "tu_hlib.h"
#include "un_MonitorData.h"
#include "un_TrackingQueries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

// Frames a sentence as NMEA does: the checksum is the XOR of the bytes between '$' and '*', with
// neither of the two included.
QByteArray MitPruefsumme(const QByteArray &daten)
{
    std::uint8_t x = 0;
    for (const char c : daten)
        x ^= std::uint8_t(c);
    // Padding keeps the checksum at two uppercase hex digits: a value of 7 becomes "07".
    return '$' + daten + '*' + QByteArray::number(x, 16).toUpper().rightJustified(2, '0');
}

// A TDateTime counts days, so times are compared as whole seconds: half a day gives 43200.
// Rounding absorbs the small differences a double picks up on its way through a column.
long long Sekunden(TDateTime t)
{
    return std::llround(t * 86400.0);
}

} // namespace

// Rows are written straight into the tables with IDs chosen by the test, since the order of the
// IDs decides between rows of the same time. Times are given as offsets in days from B, which the
// tests use as the middle of the usual validity B - 1 to B + 1.
class TrackingReads : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("TMGPSDATEN"),
                 QStringLiteral("TMDTCDATEN"), QStringLiteral("GEODATEN")});
    }

    // Longitude and altitude are derived from the device, so a fix handed to the wrong row shows
    // up: device 101 gets 8.101 and 201. The speed is 5 throughout. An rc other than 1 makes a fix
    // that the queries of these tests must pass over.
    void Fix(int id, int geraet, TDateTime t, double lat, int rc = 1)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO TMGPSDATEN (ID, ID_Geraete, Datum, gpsLat, gpsLng, "
                                "gpsAlt, gpsDatum, gpsGeschw, gpsRC) VALUES (:ID, :G, :T, :LAT, "
                                ":LNG, :ALT, :T2, 5, :RC)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("G")).SetAsInteger(geraet);
        q.ParamByName(QStringLiteral("T")).SetAsDateTime(t);
        q.ParamByName(QStringLiteral("LAT")).SetAsFloat(lat);
        q.ParamByName(QStringLiteral("LNG")).SetAsFloat(8.0 + geraet * 0.001);
        q.ParamByName(QStringLiteral("ALT")).SetAsFloat(100 + geraet);
        q.ParamByName(QStringLiteral("T2")).SetAsDateTime(t);
        q.ParamByName(QStringLiteral("RC")).SetAsInteger(rc);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Writes a state whose speed is flagged as present. The second driver is flagged absent, so
    // Driver2 can never be found from these rows.
    void Stand(int id, int geraet, TDateTime t, double geschw, const QString &karte = QString())
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO TMDTCDATEN (ID, ID_Geraete, Datum, dtcGeschw, "
                                "dtcGeschwDa, dtcKNrFahrer1, dtcKNrFahrer1Da, dtcKNrFahrer2Da) "
                                "VALUES (:ID, :G, :T, :V, 1, :K, :KDA, 0)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("G")).SetAsInteger(geraet);
        q.ParamByName(QStringLiteral("T")).SetAsDateTime(t);
        q.ParamByName(QStringLiteral("V")).SetAsFloat(geschw);
        q.ParamByName(QStringLiteral("K")).SetAsString(karte);
        // The card's presence flag follows the number: without a card the row says that there is
        // no first driver.
        q.ParamByName(QStringLiteral("KDA")).SetAsInteger(karte.isEmpty() ? 0 : 1);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Builds a row as the reads receive it: only the device and the validity are set, and the
    // position and state times stay at 0 until a read fills them.
    static TMonitorData Zeile(int geraet, TDateTime ab, TDateTime bis)
    {
        TMonitorData d;
        d.Found = true;
        d.ID_Geraet = geraet;
        d.DatumAb = ab;
        d.DatumBis = bis;
        return d;
    }

    /** 2 March 2026, noon. */
    const TDateTime B = EncodeDateTime(2026, 3, 2) + 0.5;
};

TEST_P(TrackingReads, EachRowGetsItsLatestFixAndStateWithinItsValidity)
{
    if (Stopped())
        return;
    constexpr int Geraete = 205; // more rows than one statement reads
    // The latitude a row should end with, 40.01 to 42.05. The decoys at 10, 20.x, 60, 88 and 95
    // lie outside this range, so a wrong pick can't pass for the right one.
    const auto lat = [](int i) { return 40.0 + i * 0.01; };
    m_connection.StartTransaction();
    int id = 1;
    for (int i = 1; i <= Geraete; ++i) {
        const int g = 100 + i;
        // Device 8 has two fixes at B + 0.5. The one with ID 900000 goes in first, so neither the
        // first stored nor the highest ID gives the expected 40.08.
        if (i == 8) // a second fix of the same time, stored first with the higher ID
            Fix(900000, g, B + 0.5, 88.0);
        if (i == 10) { // fixes of another source only
            Fix(id++, g, B + 0.5, lat(i), 2);
        } else {
            Fix(id++, g, B - 2, 10.0); // before the validity
            // Device 7 is left with fixes at B - 2 and B + 2 only, both outside its validity.
            if (i != 7) {
                Fix(id++, g, B, 20.0 + i * 0.01);
                // Device 9 also has a good fix at B, yet it is expected to end without a position:
                // an unusable latest fix is not replaced by an older one.
                Fix(id++, g, B + 0.5, i == 9 ? 95.0 : lat(i)); // 9: off the globe
            }
            Fix(id++, g, B + 2, 60.0); // after the validity
        }
        // Device 12 gets no state within the validity, only the later one below. Device 13 is the
        // one with a driver card, whose number matches the KARTEN row.
        if (i != 12)
            Stand(id++, g, B + 0.3, i, i == 13 ? QStringLiteral("DF00000000000013") : QString());
        // The counterpart of device 8 for states, this time with the higher ID stored last: 14
        // must win over 777.
        if (i == 14)
            Stand(900001, g, B + 0.3, 777);
        Stand(id++, g, B + 1.5, 999); // after the validity
    }
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Nachname, Vorname, "
                                    "Kartentyp, Mitgliedsstaat, Kartennummer, Identnummer) VALUES "
                                    "(1, 1, 'Muster', 'Erika', 1, 1, 'DF00000000000013', "
                                    "'DF000000000000')")));
    ASSERT_TRUE(m_connection.Commit(true));
    // A device without telematics rows whose NMEA day is stored.
    tuGeoDaten geo(&m_connection);
    // Both sentences carry 2 March 2026, at 10:00 and 11:00, and the import must count two. Device
    // 999 gets no row in TMGPSDATEN, so its position can come only from this stored day.
    ASSERT_EQ(geo.ImportNMEAStream(999,
                                   MitPruefsumme("PHVB,020326100000,52.52,13.40,34.5") + "\r\n" +
                                       MitPruefsumme("PHVB,020326110000,52.60,13.50,40") + "\r\n",
                                   QStringLiteral("A")),
              2);

    std::vector<TMonitorData> zeilen;
    for (int i = 1; i <= Geraete; ++i)
        zeilen.push_back(Zeile(100 + i, B - 1, B + 1));
    // A second row for device 111 whose validity ends before the fix at B + 0.5. Its latest fix is
    // therefore the one at B, which shows that the limit is applied by row and not by device.
    zeilen.push_back(Zeile(111, B - 1, B + 0.25)); // device 11 with a shorter validity
    zeilen.push_back(Zeile(999, B - 1, B + 1));
    std::vector<TMonitorData *> alle;
    // The pointers are taken after the last push_back, because a growing vector would move its
    // elements and leave them dangling.
    for (TMonitorData &z : zeilen)
        alle.push_back(&z);
    TrackingQueries abfragen(&m_connection, 1);
    // Later than every fix within the validity and still inside it, so the clock excludes none of
    // the expected rows.
    const TDateTime jetzt = B + 0.9;
    ASSERT_TRUE(abfragen.ReadPositions(alle, jetzt)) << abfragen.LastError().toStdString();

    for (int i = 1; i <= Geraete; ++i) {
        SCOPED_TRACE(i);
        const TMonitorData &d = zeilen[std::size_t(i - 1)];
        // The poll time is set on each row, including those for which nothing was found.
        EXPECT_EQ(d.LastPoll, jetzt);
        if (i == 7 || i == 9 || i == 10) {
            EXPECT_EQ(d.PositionTime, 0) << "no fix of the source within the validity on it";
        } else {
            EXPECT_EQ(Sekunden(d.PositionTime), Sekunden(B + 0.5));
            EXPECT_DOUBLE_EQ(d.Latitude, lat(i)) << "of two fixes of a time the lower ID";
            // Written with the same arithmetic as in Fix, so that both sides are the same double.
            EXPECT_DOUBLE_EQ(d.Longitude, 8.0 + (100 + i) * 0.001);
            EXPECT_DOUBLE_EQ(d.Altitude, 100 + (100 + i));
            EXPECT_DOUBLE_EQ(d.Speed, 5);
        }
        if (i == 12) {
            EXPECT_EQ(d.State.Datum, 0);
        } else {
            EXPECT_EQ(Sekunden(d.State.Datum), Sekunden(B + 0.3));
            EXPECT_DOUBLE_EQ(d.State.dtcGeschw, i) << "of two states of a time the lower ID";
            EXPECT_EQ(d.State.dtcGeschwDa, 1);
        }
        EXPECT_EQ(d.Driver1.Found, i == 13);
        EXPECT_FALSE(d.Driver2.Found);
    }
    EXPECT_EQ(zeilen[12].Driver1.Nachname, QStringLiteral("Muster"));
    EXPECT_EQ(zeilen[12].State.dtcKNrFahrer1, QStringLiteral("DF00000000000013"));
    const TMonitorData &kurz = zeilen[Geraete];
    EXPECT_EQ(Sekunden(kurz.PositionTime), Sekunden(B));
    EXPECT_DOUBLE_EQ(kurz.Latitude, 20.11);
    const TMonitorData &nmea = zeilen[Geraete + 1];
    // The later of the two sentences, 11:00. These sentences carry no speed, and the row shows -1
    // for it.
    EXPECT_EQ(Sekunden(nmea.PositionTime), Sekunden(EncodeDateTime(2026, 3, 2) + 11.0 / 24));
    EXPECT_NEAR(nmea.Latitude, 52.60, 1e-6);
    EXPECT_NEAR(nmea.Longitude, 13.50, 1e-6);
    EXPECT_EQ(nmea.Speed, -1);

    // The next refresh: one new fix; every other row keeps what it has.
    Fix(id++, 101, B + 0.75, 41.0);
    ASSERT_TRUE(abfragen.ReadPositions(alle, jetzt + 0.01)) << abfragen.LastError().toStdString();
    EXPECT_EQ(Sekunden(zeilen[0].PositionTime), Sekunden(B + 0.75));
    // Taking a new fix moves the time of the one before it into PrevPositionTime.
    EXPECT_EQ(Sekunden(zeilen[0].PrevPositionTime), Sekunden(B + 0.5));
    EXPECT_DOUBLE_EQ(zeilen[0].Latitude, 41.0);
    // The movement is dated with the time passed to the refresh, not with the fix's own B + 0.75.
    EXPECT_EQ(zeilen[0].LastMovement, jetzt + 0.01);
    // Still 0, because a fix read a second time must not be taken as a new one; otherwise its own
    // time would land here.
    EXPECT_EQ(zeilen[1].PrevPositionTime, 0);
    EXPECT_DOUBLE_EQ(zeilen[1].Latitude, lat(2));
    EXPECT_EQ(zeilen[13].PrevState.Datum, 0) << "the state is not taken again";
    EXPECT_EQ(zeilen[Geraete + 1].PrevPositionTime, 0);
}

TEST_P(TrackingReads, RefreshesWithAnyNumberOfNewsTakeEachNewsAndPrepareNothingAgain)
{
    if (Stopped())
        return;
    constexpr int Geraete = 9;
    int id = 1;
    for (int i = 1; i <= Geraete; ++i) {
        Fix(id++, 100 + i, B, 20.0 + i);
        Stand(id++, 100 + i, B, i);
    }
    std::vector<TMonitorData> zeilen;
    for (int i = 1; i <= Geraete; ++i)
        zeilen.push_back(Zeile(100 + i, B - 1, B + 1));
    std::vector<TMonitorData *> alle;
    for (TMonitorData &z : zeilen)
        alle.push_back(&z);
    TrackingQueries abfragen(&m_connection, 1);
    ASSERT_TRUE(abfragen.ReadPositions(alle, B + 0.9)) << abfragen.LastError().toStdString();
    // What each device must show: its latest fix and state.
    std::vector<TDateTime> zeit(Geraete, B);
    // Together with zeit, these hold the expected values by device and are updated beside each
    // insert, so every refresh can be checked for all nine rows.
    std::vector<double> breite, geschw;
    for (int i = 1; i <= Geraete; ++i) {
        breite.push_back(20.0 + i);
        geschw.push_back(i);
    }
    // The server's own count of the statements this session prepared.
    const auto vorbereitet = [&] {
        // The counter belongs to the session, so it has to be asked on the same connection the
        // queries use.
        THvbQuery status;
        status.SetConnection(&m_connection);
        status.SetSQL(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'"));
        EXPECT_TRUE(status.Open()) << status.LastErrorText().toStdString();
        return status.FieldByName(QStringLiteral("Value")).AsInteger();
    };
    // In each refresh the first k devices have a newer fix and state; the first six refreshes
    // meet every number of rows the later ones need statements for.
    const int news[] = {1, 2, 3, 5, 7, 9, 4, 6, 1, 3, 2};
    int vorher = 0;
    for (std::size_t r = 0; r < std::size(news); ++r) {
        SCOPED_TRACE(r);
        // The baseline is read after the refreshes with 1, 2, 3, 5, 7 and 9 news. The five that
        // follow, with 4, 6, 1, 3 and 2, must not raise it. Only MariaDB is asked for this
        // counter.
        if (r == 6 && GetParam() == TestEngines::TEngine::MariaDB)
            vorher = vorbereitet();
        // Each round is 0.01 days later than the one before. The last lands on B + 0.11, before
        // the refresh time and within the validity.
        const TDateTime t = B + 0.01 * double(r + 1);
        m_connection.StartTransaction();
        for (int i = 1; i <= news[r]; ++i) {
            // Round and device are both readable from the latitude: r = 3 and i = 2 give 33.02.
            const double lat = 30.0 + double(r) + i * 0.01;
            Fix(id++, 100 + i, t, lat);
            Stand(id++, 100 + i, t, 100.0 + double(r));
            zeit[std::size_t(i - 1)] = t;
            breite[std::size_t(i - 1)] = lat;
            geschw[std::size_t(i - 1)] = 100.0 + double(r);
        }
        ASSERT_TRUE(m_connection.Commit(true));
        ASSERT_TRUE(abfragen.ReadPositions(alle, B + 0.9)) << abfragen.LastError().toStdString();
        // Rows without news are checked too. After the round with four news, device 105 must still
        // show 35.05 from the round before, in which all nine had news.
        for (int i = 1; i <= Geraete; ++i) {
            SCOPED_TRACE(i);
            const TMonitorData &d = zeilen[std::size_t(i - 1)];
            EXPECT_EQ(Sekunden(d.PositionTime), Sekunden(zeit[std::size_t(i - 1)]));
            EXPECT_DOUBLE_EQ(d.Latitude, breite[std::size_t(i - 1)]);
            EXPECT_EQ(Sekunden(d.State.Datum), Sekunden(zeit[std::size_t(i - 1)]));
            EXPECT_DOUBLE_EQ(d.State.dtcGeschw, geschw[std::size_t(i - 1)]);
        }
    }
    if (GetParam() == TestEngines::TEngine::MariaDB) {
        EXPECT_EQ(vorbereitet(), vorher) << "the refreshes ran the statements prepared before";
    }
}

TEST_P(TrackingReads, AFailingReadReportsItsErrorAndLeavesTheRow)
{
    if (Stopped())
        return;
    // Only the table of the fixes goes; the states stay readable.
    ASSERT_TRUE(Exec(QStringLiteral("DROP TABLE TMGPSDATEN")));
    TMonitorData d = Zeile(101, B - 1, B + 1);
    Stand(1, 101, B, 50);
    TrackingQueries abfragen(&m_connection, 1);
    EXPECT_FALSE(abfragen.ReadPositions(d, B));
    EXPECT_FALSE(abfragen.LastError().isEmpty());
    EXPECT_EQ(d.PositionTime, 0);
    // A state within the validity was stored, yet the row doesn't get it: after a failed read of
    // the fixes the row is left as it was.
    EXPECT_EQ(d.State.Datum, 0);
}

// Runs each TEST_P above once for every engine, with PrintEngine naming the runs.
INSTANTIATE_TEST_SUITE_P(Engines, TrackingReads, TestEngines::AllEngines, TestEngines::PrintEngine);
