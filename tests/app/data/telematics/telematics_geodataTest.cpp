/*
 * Checks the storage of telematics data, from single table rows to positions kept as one packed
 * NMEA text per source and day. Imported sentences are read into a list, divided by calendar day,
 * merged with the stored row of that day and written back; loading unpacks the rows and cuts the
 * result to a time window. The takeover test feeds the same storage from raw position rows and
 * makes the database refuse part of the work. Table objects create a missing table when they are
 * constructed, so some are built only for that effect. Results are checked both through the
 * classes and with plain SQL.
 */
#include "NMEAList.h"
#include "table_fixture.h"
#include "tu_EditFSDetaildaten.h"
#include "tu_EditFSSichtkontrolle.h"
#include "tu_GeoDaten.h"
#include "tu_Monitore.h"
#include "tu_TMCANDaten.h"
#include "tu_TMDTCDaten.h"
#include "tu_TMGPSDaten.h"
#include "tu_TMStartStop.h"
#include "tu_TMTemperatur.h"
#include "tu_hlib.h"

#include <QSqlError>
#include <QSqlQuery>

#include <zip.h>

#include <cmath>

using namespace TestEngines;

namespace {

// The worked example of the NMEA 0183 RMC sentence (public reference text).
const QByteArray BeispielRMC =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";

QByteArray MitPruefsumme(const QByteArray &daten)
{
    std::uint8_t x = 0;
    for (const char c : daten)
        x ^= std::uint8_t(c);
    // The padding keeps two digits for small sums: 5 becomes "05". A single digit would make the
    // line unreadable for the importer.
    return '$' + daten + '*' + QByteArray::number(x, 16).toUpper().rightJustified(2, '0');
}

/** An RMC and a GGA sentence of one second at the given day (ddmmyy) and time (hhmmss). */
QByteArray Fix(const char *ddmmyy, const char *hhmmss, const char *breite)
{
    // Time and position are the same in both sentences, so they can be joined into one position
    // with an altitude of 100 m. A pair therefore counts as one in the import results.
    return MitPruefsumme(QByteArray("GPRMC,") + hhmmss + ",A," + breite +
                         ",N,00900.000,E,010.0,090.0," + ddmmyy + ",,") +
           "\r\n" +
           MitPruefsumme(QByteArray("GPGGA,") + hhmmss + "," + breite +
                         ",N,00900.000,E,1,07,1.0,100.0,M,0,M,,") +
           "\r\n";
}

/** A date-time to the whole second. */
long long Sekunde(double zeit)
{
    // Rounds days to the nearest second. Time stamps that went through a database or were computed
    // as fractions of a day may differ in their last bits, so tests compare these values instead
    // of the doubles.
    return std::llround(zeit * 86400.0);
}

bool Nahe(double a, double b, double eps = 1e-6)
{
    // For coordinates the default of 1e-6 degrees is about 11 cm of latitude.
    return std::fabs(a - b) <= eps;
}

class TelematikGeoEngine : public TTabellenTest
{
protected:
    // Only the counter table: each class creates its own table when it is missing.
    void SetUp() override { Anlegen({}); }
};

} // namespace

// ---------------------------------------------------------------------------------------------
TEST(GeoZip, ArchiveHoldsOneMemberDataNmeaAndBadArchivesAreRefused)
{
    const QByteArray text = BeispielRMC + "\r\n";
    QByteArray zip;
    ASSERT_TRUE(tuGeoDaten::packNmea(text, zip));
    ASSERT_TRUE(zip.startsWith("PK\x03\x04"));
    {
        // Checked with libzip directly: one member, named Data.nmea, deflated, DOS archive
        // attribute.
        zip_error_t err;
        zip_error_init(&err);
        // The 0 leaves the buffer with the caller, so zip has to stay unchanged while the archive
        // is open. Once opening succeeds, the archive owns the source, which is why there is no
        // separate free for it.
        zip_source_t *src =
            zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &err);
        zip_t *za = zip_open_from_source(src, ZIP_RDONLY, &err);
        // Ends the test before the calls below would use a null archive.
        ASSERT_NE(za, nullptr);
        EXPECT_EQ(zip_get_num_entries(za, 0), 1);
        EXPECT_STREQ(zip_get_name(za, 0, 0), "Data.nmea");
        zip_stat_t st;
        zip_stat_index(za, 0, 0, &st);
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
        zip_uint8_t os = 0;
        zip_uint32_t attr = 0;
        zip_file_get_external_attributes(za, 0, 0, &os, &attr);
        EXPECT_EQ(os, ZIP_OPSYS_DOS);
        EXPECT_EQ(attr, 0x20u);
        // Closes the archive without writing anything and releases the source with it.
        zip_discard(za);
        zip_error_fini(&err);
    }
    QByteArray zurueck;
    ASSERT_TRUE(tuGeoDaten::unpackNmea(zip, zurueck));
    EXPECT_EQ(zurueck, text);

    // The new name has nine characters like the old one, so the offsets inside the archive stay
    // right and only the name is wrong. The replacement covers each place where the name is
    // stored.
    QByteArray andererName = zip;
    andererName.replace("Data.nmea", "Data.txt1");
    // The damaged case overwrites six bytes in place. The fixed local header has 30 bytes and the
    // member name nine, so offset 40 lies behind the name and the archive still begins like a good
    // one.
    const struct
    {
        const char *was;
        QByteArray daten;
    } faelle[] = {
        {"empty", QByteArray()},
        {"no archive", QByteArray("NMEA text, not zipped")},
        {"cut off", zip.left(zip.size() / 2)},
        {"other member name", andererName},
        {"damaged compressed data", QByteArray(zip).replace(40, 6, "XXXXXX")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        // Filled beforehand so that a failure has to clear the output; a caller must not go on
        // with the text of an earlier call. The reason has to be filled in too.
        QByteArray aus = "left over";
        QString grund;
        EXPECT_FALSE(tuGeoDaten::unpackNmea(f.daten, aus, &grund));
        EXPECT_TRUE(aus.isEmpty());
        EXPECT_FALSE(grund.isEmpty());
    }
}

// ---------------------------------------------------------------------------------------------
TEST_P(TelematikGeoEngine, MonitorColourAndTextWidths)
{
    tuMonitore m(&m_connection);
    ASSERT_TRUE(m.TabelleVorhanden(QStringLiteral("MONITORE")));
    // ClearSatz sets defaults rather than plain zeros: the colour becomes 255 and the entry date
    // the current time, checked to within an hour, which is 1/24 of a day.
    m.ClearSatz();
    EXPECT_EQ(m.Rec.IconColor, 255);
    EXPECT_LT(std::fabs(m.Rec.ErfDatum - Now()), 1.0 / 24);
    m.Rec.Benutzer = 3;
    m.Rec.Mandant = 1;
    // Longer than the column on purpose. The text is cut to 80 characters instead of making the
    // insert fail, which strict engines would otherwise do. Trailing blanks of the short name are
    // gone after reading.
    m.Rec.Bezeichnung = QString(100, QLatin1Char('b'));
    m.Rec.Kuerzel = QStringLiteral("FLOTTE NORD   ");
    m.InsertSatz();
    ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("SELECT IconColor FROM MONITORE")).toDouble(), 255.0);
    // Written past the class because its integer field cannot hold a fraction. The column itself
    // stores floating-point numbers.
    Exec(QStringLiteral("UPDATE MONITORE SET IconColor = 4095.6"));
    tuMonitore r(&m_connection);
    // ReadSatz loads the row whose ID is set, so a second object needs nothing but the ID to prove
    // that the values came from the database.
    r.ID = m.ID;
    r.ReadSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(r.Rec.IconColor, 4096) << "rounded when read";
    EXPECT_EQ(r.Rec.Bezeichnung, QString(80, QLatin1Char('b')));
    EXPECT_EQ(r.Rec.Kuerzel, QStringLiteral("FLOTTE NORD"));
    EXPECT_EQ(r.Rec.Benutzer, 3);
}

TEST_P(TelematikGeoEngine, TelematicsTablesStoreTheirRows)
{
    // These three create their tables here. The loop builds the other two objects only for the
    // same effect and drops them again before it asks for the table.
    tuTMGPSDaten gps(&m_connection);
    tuTMCANDaten can(&m_connection);
    tuTMStartStop sst(&m_connection);
    for (const char *t :
         {"TMGPSDATEN", "TMDTCDATEN", "TMCANDATEN", "TMTEMPERATUR", "TMSTARTSTOP"}) {
        SCOPED_TRACE(t);
        if (QLatin1String(t) == QLatin1String("TMDTCDATEN")) {
            tuTMDTCDaten dtc(&m_connection);
        } else if (QLatin1String(t) == QLatin1String("TMTEMPERATUR")) {
            tuTMTemperatur tmp(&m_connection);
        }
        EXPECT_TRUE(gps.TabelleVorhanden(QString::fromLatin1(t)));
    }

    // A driver card number of 20 characters keeps its first 16.
    tuTMDTCDaten dtc(&m_connection);
    dtc.ClearSatz();
    dtc.Rec.ID_Geraete = 7;
    dtc.Rec.Datum = EncodeDateTime(2024, 5, 6, 7, 8, 9);
    dtc.Rec.gpsLat = 52.5;
    dtc.Rec.gpsRC = 1;
    dtc.Rec.dtcKNrFahrer1 = QStringLiteral("DF000012345678901234");
    dtc.Rec.dtcKNrFahrer1Da = 1;
    dtc.Rec.dtcKMStand = 123456;
    dtc.InsertSatz();
    ASSERT_EQ(dtc.GetFehlercode(), 0) << dtc.GetFehlertext().toStdString();
    tuTMDTCDaten dl(&m_connection);
    dl.ID = dtc.ID;
    dl.ReadSatz();
    ASSERT_EQ(dl.GetFehlercode(), 0);
    EXPECT_EQ(dl.Rec.dtcKNrFahrer1, QStringLiteral("DF00001234567890"));
    EXPECT_EQ(dl.Rec.dtcKNrFahrer1Da, 1);
    EXPECT_EQ(dl.Rec.dtcKMStand, 123456);
    EXPECT_EQ(dl.Rec.gpsRC, 1);
    EXPECT_DOUBLE_EQ(dl.Rec.gpsLat, 52.5);
    // Compared by whole second, since an engine may store the time with another precision than the
    // double.
    EXPECT_EQ(Sekunde(dl.Rec.Datum), Sekunde(dtc.Rec.Datum));

    // Updating one temperature row changes that row only.
    tuTMTemperatur t(&m_connection);
    // Both rows start with the same values, so an update that hit more than its own row would show
    // in the first one.
    int ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        t.ClearSatz();
        t.Rec.ID_Geraete = 7;
        t.Rec.tmpTemp1 = -18.5;
        t.Rec.tmpTemp1Da = 1;
        t.InsertSatz();
        ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        ids[i] = t.ID;
    }
    t.ID = ids[1];
    // Reading first loads the current values into the record, so fields not assigned below are
    // written back as they were.
    t.ReadSatz();
    t.Rec.tmpTemp1 = -20.25;
    t.Rec.tmpTemp2 = 4.5;
    t.Rec.tmpTemp2Da = 1;
    t.Rec.tmpTemp4 = 3.0;
    t.Rec.tmpTemp4Da = 1;
    t.UpdateSatz();
    ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
    tuTMTemperatur r(&m_connection);
    r.ID = ids[0];
    r.ReadSatz();
    EXPECT_DOUBLE_EQ(r.Rec.tmpTemp1, -18.5);
    // The fields ending in Da separate a measured value from a missing one: 0 for the second
    // sensor here means no value, whatever tmpTemp2 contains.
    EXPECT_EQ(r.Rec.tmpTemp2Da, 0);
    r.ID = ids[1];
    r.ReadSatz();
    EXPECT_DOUBLE_EQ(r.Rec.tmpTemp1, -20.25);
    EXPECT_DOUBLE_EQ(r.Rec.tmpTemp2, 4.5);
    EXPECT_EQ(r.Rec.tmpTemp2Da, 1);
    EXPECT_EQ(r.Rec.tmpTemp3Da, 0);
    EXPECT_DOUBLE_EQ(r.Rec.tmpTemp4, 3.0);
    EXPECT_EQ(r.Rec.tmpTemp4Da, 1);

    // The bus values and start/stop rows go through their own parameter names too.
    can.ClearSatz();
    can.Rec.canTreibstVerbr = 31.5;
    can.Rec.canTreibstVerbrDa = 1;
    can.Rec.canGeschwUeberschr = 1;
    can.InsertSatz();
    ASSERT_EQ(can.GetFehlercode(), 0) << can.GetFehlertext().toStdString();
    sst.ClearSatz();
    sst.Rec.sstStartStop = 1;
    sst.Rec.sstKMStand = 99;
    sst.InsertSatz();
    ASSERT_EQ(sst.GetFehlercode(), 0) << sst.GetFehlertext().toStdString();
    // Read back with SQL by column name, so a value bound to the wrong parameter would be noticed
    // even if reading made the same mix-up.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT canGeschwUeberschr FROM TMCANDATEN")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT sstKMStand FROM TMSTARTSTOP")), 99);
}

TEST_P(TelematikGeoEngine, LicenceClassesAndVisualChecks)
{
    tuEditFSDetaildaten d(&m_connection);
    for (const char *klasse : {"B", "CE"}) {
        // The object is reused for the second class; clearing it keeps values of the first row out
        // of the second.
        d.ClearSatz();
        d.Rec.ID_Karte = 12;
        d.Rec.FSKlasse = QString::fromLatin1(klasse);
        d.Rec.FSGueltigBis = EncodeDateTime(2030, 1, 1);
        d.Rec.Export9 = 1;
        d.InsertSatz();
        ASSERT_EQ(d.GetFehlercode(), 0) << d.GetFehlertext().toStdString();
    }
    tuEditFSDetaildaten s(&m_connection);
    // A hit returns a positive number and fills the record, a miss returns -1. Card and class both
    // have to match: class D is missing for card 12, and card 13 has no rows at all.
    EXPECT_GT(s.ReadByKlasse(12, QStringLiteral("CE")), 0);
    EXPECT_EQ(s.Rec.FSKlasse, QStringLiteral("CE"));
    EXPECT_EQ(s.Rec.Export9, 1);
    EXPECT_EQ(s.ReadByKlasse(12, QStringLiteral("D")), -1);
    EXPECT_EQ(s.ReadByKlasse(13, QStringLiteral("B")), -1);

    tuEditFSSichtkontrolle k(&m_connection);
    k.ClearSatz();
    k.Rec.ID_Karte = 12;
    k.Rec.Mandant = 1;
    k.Rec.RFID = QStringLiteral("04A1B2C3D4E5F60708091011"); // 24: keeps 20
    k.Rec.Bemerkung = QString(300, QLatin1Char('x'));
    k.Rec.Ident_Station = QStringLiteral("PFORTE 1");
    k.InsertSatz();
    ASSERT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
    // The object keeps the ID of the row it inserted, so the update goes to that row without
    // reading it first.
    k.Rec.Ident_Station = QStringLiteral("WERKSTATT");
    k.UpdateSatz();
    ASSERT_EQ(k.GetFehlercode(), 0);
    tuEditFSSichtkontrolle r(&m_connection);
    r.ID = k.ID;
    r.ReadSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    // 300 characters are cut to 256.
    EXPECT_EQ(r.Rec.Bemerkung, QString(256, QLatin1Char('x')));
    EXPECT_EQ(r.Rec.RFID, QStringLiteral("04A1B2C3D4E5F6070809"));
    EXPECT_EQ(r.Rec.Ident_Station, QStringLiteral("WERKSTATT"));
}

TEST_P(TelematikGeoEngine, ImportMergesPerDayAndLoadCutsToTheWindow)
{
    tuGeoDaten g(&m_connection);
    // Three calendar days, RMC and GGA of each second; the last day's fixes out of order.
    const QByteArray stream =
        Fix("010324", "080000", "5000.000") + Fix("010324", "170000", "5001.000") +
        Fix("020324", "000000", "5002.000") + Fix("030324", "235959", "5004.000") +
        Fix("030324", "100000", "5003.000");
    std::vector<double> fortschritt;
    // Here progress runs from 0 to 100, while the list class reports 0 to 1.
    g.OnProgress = [&](tuGeoDaten *, double p) { fortschritt.push_back(p); };
    // Ten sentences give five positions, because an RMC and the GGA of its second count once.
    EXPECT_EQ(g.ImportNMEAStream(4, stream, QStringLiteral("IMPORTEUR9")), 5);
    ASSERT_EQ(g.GetFehlercode(), 0) << g.GetFehlertext().toStdString();
    ASSERT_FALSE(fortschritt.empty());
    EXPECT_DOUBLE_EQ(fortschritt.front(), 0.0);
    EXPECT_DOUBLE_EQ(fortschritt.back(), 100.0);
    EXPECT_TRUE(std::is_sorted(fortschritt.begin(), fortschritt.end()));

    // One row per day and source. The fix at midnight belongs to 2 March, so the days hold 2, 1
    // and 2 positions, together 5.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM GEODATEN WHERE ID_SOURCE = 4")), 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT SUM(RecordCount) FROM GEODATEN")), 5);
    // The user name is cut to eight characters, from IMPORTEUR9 to IMPORTEU.
    EXPECT_EQ(
        Anzahl(QStringLiteral(
            "SELECT COUNT(*) FROM GEODATEN WHERE Satzart = 500 AND ErfBenutzer = 'IMPORTEU'")),
        3);
    {
        QByteArray text;
        tuGeoDaten r(&m_connection);
        // The record only points to the text. ReadSatz unpacks the stored archive into it, so the
        // QByteArray has to live as long as reads go through this object.
        r.Rec.Stream = &text;
        // 3 March, whose fixes came out of order.
        r.ID = Anzahl(QStringLiteral(
            "SELECT ID FROM GEODATEN WHERE RecordCount = 2 ORDER BY StartDateTime DESC"));
        r.ReadSatz();
        ASSERT_EQ(r.GetFehlercode(), 0);
        // The start is the earliest time of the day, not the first one in the stream: 23:59:59
        // arrived before 10:00.
        EXPECT_EQ(Sekunde(r.Rec.StartDateTime), Sekunde(EncodeDateTime(2024, 3, 3, 10, 0, 0)));
        EXPECT_EQ(Sekunde(r.Rec.EndDateTime), Sekunde(EncodeDateTime(2024, 3, 3, 23, 59, 59)));
        TNMEAList l;
        l.LoadFromStream(text, nmeaTypes({NmeaSentence::Phvb}), false);
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(Sekunde(r.Rec.StartDateTime), Sekunde(l.First().Time));
        EXPECT_EQ(Sekunde(r.Rec.EndDateTime), Sekunde(l.Last().Time));
        // The stored lines carry the altitude of the GGA sentence of their second.
        EXPECT_TRUE(text.startsWith("$PHVB,030324100000,50.05,9,100*")) << text.constData();
    }

    // The same stream again adds nothing; a second source is kept apart.
    EXPECT_EQ(g.ImportNMEAStream(4, stream, QStringLiteral("X")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT SUM(RecordCount) FROM GEODATEN")), 5);
    // Nothing to import is no failure: the result is 0, whereas a refused import gives -1.
    EXPECT_EQ(g.ImportNMEAStream(4, QByteArray(), QStringLiteral("X")), 0);
    EXPECT_EQ(g.ImportNMEAStream(4, QByteArray("no NMEA at all\r\n"), QStringLiteral("X")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM GEODATEN")), 3);
    // One more position of 2 March extends that day's row.
    EXPECT_EQ(
        g.ImportNMEAStream(4, Fix("020324", "060000", "5002.500"), QStringLiteral("NACHTRAG")), 1);
    // Only 2 March was touched and grew from one position to two. The user of the change is kept
    // apart from the one who created the row.
    EXPECT_EQ(
        Anzahl(QStringLiteral(
            "SELECT COUNT(*) FROM GEODATEN WHERE UpdBenutzer = 'NACHTRAG' AND RecordCount = 2")),
        1);

    // A window from 1 March 12:00 to 3 March 12:00 cuts into the first and last day.
    TNMEAList l;
    // Six positions are stored by now. 1 March 08:00 lies before the window and 3 March 23:59:59
    // after it, so four remain: 17:00, midnight, 06:00 and 10:00. Whole days are read from the
    // table, then cut to the exact times.
    EXPECT_EQ(g.LoadNMEAList(4, l, EncodeDateTime(2024, 3, 1, 12, 0, 0),
                             EncodeDateTime(2024, 3, 3, 12, 0, 0)),
              4);
    ASSERT_EQ(l.Count(), 4);
    EXPECT_TRUE(Nahe(l[0].Position.Lat, 50.0 + 1.0 / 60));
    EXPECT_TRUE(Nahe(l[3].Position.Lat, 50.0 + 3.0 / 60));
    for (int i = 1; i < l.Count(); ++i)
        EXPECT_LT(l[i - 1].Time, l[i].Time);
    // The same days for another source find nothing, so rows are selected by source as well as by
    // time.
    EXPECT_EQ(g.LoadNMEAList(5, l, EncodeDateTime(2024, 3, 1), EncodeDateTime(2024, 3, 4)), 0);
}

TEST_P(TelematikGeoEngine, DamagedStoredDayReadsEmptyAndIsNeverOverwritten)
{
    tuGeoDaten g(&m_connection);
    ASSERT_EQ(g.ImportNMEAStream(4, Fix("010324", "080000", "5000.000"), QStringLiteral("A")), 1);
    const int id = Anzahl(QStringLiteral("SELECT ID FROM GEODATEN"));
    // Replace the stored archive by bytes that are no archive.
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("UPDATE GEODATEN SET Data = :Data"));
        // The bytes begin with the signature of a ZIP archive, so looking at the first four is not
        // enough to recognise the damage.
        q.ParamByName(QStringLiteral("Data")).SetAsBlob(QByteArray("PK\x03\x04 not really", 16));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    QByteArray text = "old";
    tuGeoDaten r(&m_connection);
    r.Rec.Stream = &text;
    r.ID = id;
    r.ReadSatz();
    EXPECT_EQ(r.GetFehlercode(), 0) << "reads as no positions";
    EXPECT_TRUE(text.isEmpty());
    // An unreadable day reads like an empty one, with error code 0 and no text. DatenLesbar is the
    // only thing here that tells them apart, and it has to be asked before a row is written back.
    EXPECT_FALSE(r.DatenLesbar());
    TNMEAList l;
    EXPECT_EQ(g.LoadNMEAList(4, l, EncodeDateTime(2024, 3, 1), EncodeDateTime(2024, 3, 2)), 0);

    // Merging into that day would replace what is stored: refused, the row stays as it was.
    EXPECT_EQ(g.ImportNMEAStream(4, Fix("010324", "090000", "5000.000"), QStringLiteral("B")), -1);
    // The return value -1 says that the import failed, the error code says why. A count of 0 would
    // look like nothing new.
    EXPECT_EQ(g.GetFehlercode(), -3);
    EXPECT_FALSE(g.GetFehlertext().isEmpty());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT RecordCount FROM GEODATEN")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM GEODATEN")), 1);
    // No user of a change was entered, so the refusal came before the row was touched.
    EXPECT_EQ(Wert(QStringLiteral("SELECT UpdBenutzer FROM GEODATEN")), QString());
}

TEST_P(TelematikGeoEngine, StoredDayReadsBackAsWritten)
{
    // A day of PHVB lines in time order, one with and one without altitude.
    const QByteArray day = MitPruefsumme("PHVB,050624061500,52.5200066,13.404954,34.5") + "\r\n" +
                           MitPruefsumme("PHVB,050624061501.5,52.52001,13.405,") + "\r\n" +
                           MitPruefsumme("PHVB,050624235959,52.6,13.5,-2") + "\r\n";
    tuGeoDaten g(&m_connection);
    // The lines have to come back as they went in, including the seven decimals, the empty
    // altitude and the negative one.
    ASSERT_EQ(g.ImportNMEAStream(11, day, QStringLiteral("A")), 3);
    TNMEAList l;
    ASSERT_EQ(g.LoadNMEAList(11, l, EncodeDateTime(2024, 6, 5), EncodeDateTime(2024, 6, 6)), 3);
    QByteArray text;
    l.SaveToStream(text);
    // The half second is not kept when reading.
    EXPECT_EQ(text, MitPruefsumme("PHVB,050624061500,52.5200066,13.404954,34.5") + "\r\n" +
                        MitPruefsumme("PHVB,050624061501,52.52001,13.405,") + "\r\n" +
                        MitPruefsumme("PHVB,050624235959,52.6,13.5,-2") + "\r\n")
        << text.constData();
}

/** A raw telematics position row. */
void RohePosition(THvbConnection *c, int id, int geraet, TDateTime zeit, int rc, double breite)
{
    // Inserts directly instead of through the table class, so a test can choose the ID and set
    // gpsRC to a value such as the mark of an earlier run. Longitude 9.5 and altitude 120.5 are
    // fixed. A failed ASSERT ends only this helper, not the test.
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(QStringLiteral("INSERT INTO TMGPSDATEN (ID, ID_Geraete, gpsDatum, gpsRC, gpsLat, "
                            "gpsLng, gpsAlt) VALUES (:ID, :G, :D, :RC, :LAT, 9.5, 120.5)"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("G")).SetAsInteger(geraet);
    q.ParamByName(QStringLiteral("D")).SetAsDateTime(zeit);
    q.ParamByName(QStringLiteral("RC")).SetAsInteger(rc);
    q.ParamByName(QStringLiteral("LAT")).SetAsFloat(breite);
    ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
}

TEST_P(TelematikGeoEngine, TakeoverOfTwoDevicesOverTwoDaysSurvivesAFailure)
{
    tuTMGPSDaten roh(&m_connection); // creates its table
    // Two devices with two days of four rows give the IDs 1 to 16, and the extra row gets 17. The
    // fourth row of a day has gpsRC 0 and is not taken over. The latitude tells the rows apart:
    // device 7, day 1, second row is 50 + 7 + 0.1 + 0.001 = 57.101.
    int id = 1;
    for (const int geraet : {7, 8})
        for (const int tag : {1, 2})
            for (int i = 0; i < 4; ++i)
                RohePosition(&m_connection, id++, geraet,
                             EncodeDateTime(2024, 3, tag, 8, 0, i * 20), i == 3 ? 0 : 1,
                             50.0 + geraet + tag / 10.0 + i / 1000.0);
    // A row taken over by an earlier run stays out of the count and is deleted.
    RohePosition(&m_connection, id++, 9, EncodeDateTime(2024, 3, 1, 8, 0, 0), 65537, 1.0);

    // The database refuses to delete the rows of device 8: its first day is stored and marked
    // when the delete fails.
    QSqlQuery sql(m_connection.SqlDatabase());
    // Each engine needs its own way to raise an error in a trigger. Firebird takes two statements,
    // and the exception has to exist before the trigger that names it. MariaDB leaves the switch
    // and uses the return at the end, so the lambda has a result on every path. All variants carry
    // the word "verweigert", which the test looks for in the error text.
    const QStringList triggerSql = [&] {
        switch (GetParam()) {
        case TEngine::SQLite:
            return QStringList{QStringLiteral(
                "CREATE TRIGGER verweigert BEFORE DELETE ON TMGPSDATEN WHEN OLD.ID_Geraete = 8 "
                "BEGIN SELECT RAISE(ABORT, 'verweigert'); END")};
        case TEngine::Firebird:
            return QStringList{
                QStringLiteral("CREATE EXCEPTION verweigert 'verweigert'"),
                QStringLiteral("CREATE TRIGGER verweigert FOR TMGPSDATEN BEFORE DELETE AS BEGIN "
                               "IF (OLD.ID_Geraete = 8) THEN EXCEPTION verweigert; END")};
        case TEngine::MariaDB:
            break;
        }
        return QStringList{QStringLiteral(
            "CREATE TRIGGER verweigert BEFORE DELETE ON TMGPSDATEN FOR EACH ROW BEGIN IF "
            "OLD.ID_Geraete = 8 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'verweigert'; "
            "END IF; END")};
    }();
    for (const QString &t : triggerSql)
        ASSERT_TRUE(sql.exec(t)) << sql.lastError().text().toStdString();

    TNMEAList l;
    std::vector<double> fortschritt;
    l.OnProgress = [&](TNMEAList *, double f) { fortschritt.push_back(f); };
    QString fehler;
    EXPECT_FALSE(l.UebernehmeTMGPSDaten(&m_connection, &fehler)) << fehler.toStdString();
    // The message of the database has to reach the caller. Upper and lower case are ignored
    // because engines may change the case of the exception name.
    EXPECT_TRUE(fehler.contains(QStringLiteral("verweigert"), Qt::CaseInsensitive))
        << fehler.toStdString();
    // Device 7 is complete; nothing of device 8 was stored, marked or lost.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM GEODATEN WHERE ID_SOURCE = 7")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM GEODATEN WHERE ID_SOURCE = 8")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TMGPSDATEN WHERE ID_Geraete = 7")), 0);
    // All eight rows of device 8 are still there with their original 0 or 1, so a later run can
    // start from them again.
    EXPECT_EQ(Anzahl(QStringLiteral(
                  "SELECT COUNT(*) FROM TMGPSDATEN WHERE ID_Geraete = 8 AND gpsRC IN (0, 1)")),
              8);

    sql.exec(QStringLiteral("DROP TRIGGER verweigert"));
    // Drops the values of the failed run, so the checks below see the second one from its start at
    // 0.
    fortschritt.clear();
    ASSERT_TRUE(l.UebernehmeTMGPSDaten(&m_connection, &fehler)) << fehler.toStdString();
    // The second run also clears the rows without a fix and the one marked earlier for device 9,
    // not just the positions it stores.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TMGPSDATEN")), 0);
    ASSERT_FALSE(fortschritt.empty());
    EXPECT_EQ(fortschritt.front(), 0.0);
    EXPECT_EQ(fortschritt.back(), 1.0);

    // Four day portions of three positions each, in device and time order.
    tuGeoDaten g(&m_connection);
    for (const int geraet : {7, 8})
        for (const int tag : {1, 2}) {
            // The number names device and day in a failure message: 71 is device 7 on 1 March.
            SCOPED_TRACE(geraet * 10 + tag);
            TNMEAList day;
            // Three of the four raw rows, since the one with gpsRC 0 was left out. Device 7 must
            // not have its days doubled by the second run.
            ASSERT_EQ(g.LoadNMEAList(geraet, day, EncodeDateTime(2024, 3, tag),
                                     EncodeDateTime(2024, 3, tag, 23, 59, 59)),
                      3);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(Sekunde(day[i].Time),
                          Sekunde(EncodeDateTime(2024, 3, tag, 8, 0, i * 20)));
                EXPECT_TRUE(Nahe(day[i].Position.Lat, 50.0 + geraet + tag / 10.0 + i / 1000.0));
                EXPECT_TRUE(Nahe(day[i].Position.Lon, 9.5));
                EXPECT_TRUE(Nahe(day[i].Altitude, 120.5));
            }
        }
    // The takeover has no user of its own and enters SYSTEM.
    EXPECT_EQ(Wert(QStringLiteral("SELECT MAX(ErfBenutzer) FROM GEODATEN")),
              QStringLiteral("SYSTEM"));
}

INSTANTIATE_TEST_SUITE_P(AllEngines, TelematikGeoEngine, AllEngines, PrintEngine);
