/*
 * Checks how archived card days are stored, against real database engines, with the tests run once
 * per engine. A day is looked up by its key fields, then inserted or merged into the row found,
 * and finally linked to the archive file it came from. The first test drives that path through a
 * helper and then reads the row back through a second object, so that it sees stored values and
 * not leftovers in memory. The second test puts card, vehicle, day and link into one transaction
 * and makes the last step fail, to show that nothing of the download stays behind.
 */
#include "tu_Tage.h"
#include "table_fixture.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

class TageEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("KFZSTATUSREF"), QStringLiteral("TAGE"),
                 QStringLiteral("TAGEDATEIENREF")});
    }

    /** One day of one download as the archiving writes it: find, insert or merge, link the file. */
    void ArchiviereTag(tuTage &t, int karte, double datum, double beginn, double ende, int datei)
    {
        TRecTage rec;
        tuTage::InitRecTage(rec);
        rec.Mandant = 1;
        rec.Satzart = TageSatzart::KarteLeser;
        rec.ID_Karte = karte;
        rec.Datum = datum;
        rec.Beginn = beginn;
        rec.Ende = ende;
        rec.ID_ArchivDatei = datei;
        // A find that succeeds leaves the stored row in t.Rec and its key in t.ID; MergeTag and
        // UpdateSatz work on those, so the find must come first. After either branch t.ID is the
        // key that the link below needs.
        if (t.FindTag(rec) < 0) {
            t.Rec = rec;
            t.Rec.ErfBenutzer = QStringLiteral("ARCHIV");
            t.InsertSatz();
        } else {
            t.MergeTag(rec);
            t.Rec.UpdBenutzer = QStringLiteral("ARCHIV");
            t.Rec.Export1 = t.Rec.Export2 = t.Rec.Export3 = t.Rec.Export4 = 0;
            t.UpdateSatz();
        }
        ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        // The link's own error code is deliberately not asserted: the test archives file 101 twice
        // for the same day, and the second link is expected to be refused.
        tuTageDateienRef ref(&m_connection);
        ref.ID_Tage = t.ID;
        ref.ID_ArchivDateien = datei;
        ref.InsertSatz();
    }
};

} // namespace

TEST_P(TageEngine, SecondDownloadOfADayMergesIntoTheSameRow)
{
    const double tag = EncodeDateTime(2024, 5, 6);
    tuTage t(&m_connection);
    ArchiviereTag(t, 7, tag, tag + 8.0 / 24, tag + 12.0 / 24, 101); // file A
    const int id = t.ID;
    ArchiviereTag(t, 7, tag, tag + 9.0 / 24, tag + 18.0 / 24, 102); // file B, later end
    ArchiviereTag(t, 7, tag, tag + 6.0 / 24, tag + 10.0 / 24, 101); // file A again, earlier
    EXPECT_EQ(t.ID, id);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE")), 1);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from TAGEDATEIENREF where ID_Tage = :I"), {id}), 2)
        << "both files linked once; the repeated link is refused by the unique index";

    tuTage r(&m_connection);
    TRecTage key;
    tuTage::InitRecTage(key);
    key.Mandant = 1;
    key.Satzart = TageSatzart::KarteLeser;
    key.ID_Karte = 7;
    key.Datum = tag;
    ASSERT_EQ(r.FindTag(key), id);
    // The row keeps the widest span of the three downloads: begins at 8, 9 and 6 o'clock give 6,
    // ends at 12, 18 and 10 give 18. The file is 102, which brought the latest end, although 101
    // was merged last; the count is 3 because the repeated 101 came with other times.
    EXPECT_NEAR(r.Rec.Beginn, tag + 6.0 / 24, 1e-6);
    EXPECT_NEAR(r.Rec.Ende, tag + 18.0 / 24, 1e-6);
    EXPECT_EQ(r.Rec.ID_ArchivDatei, 102);
    EXPECT_EQ(r.Rec.Anz_ArchivDateien, 3);
    EXPECT_EQ(r.Rec.Datum, tag);
    EXPECT_EQ(r.Rec.ErfBenutzer, QStringLiteral("ARCHIV"));

    // The same file with the same times changes nothing.
    TRecTage gleich = r.Rec;
    r.MergeTag(gleich);
    EXPECT_EQ(r.Rec.Anz_ArchivDateien, 3);

    // The day is found by the whole day only; a Datum with a time of day is stored as the day.
    key.Datum = tag + 0.5;
    if (GetParam() != TEngine::Firebird) // Firebird casts the value to the DATE column's type
        EXPECT_EQ(r.FindTag(key), -1);
    // Card 8 gets a row whose Datum still carries the half day. Finding it with the plain day
    // shows that the time was dropped on writing.
    t.InitSatz();
    t.Rec = key;
    t.Rec.ID_Karte = 8;
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0);
    key.Datum = tag;
    key.ID_Karte = 8;
    EXPECT_EQ(r.FindTag(key), t.ID);

    // Deleting a day deletes its links first.
    r.ID = id;
    r.DeleteSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGEDATEIENREF")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE where ID = :I"), {id}), 0);
}

TEST_P(TageEngine, EveryWriteOfOneDownloadIsOneTransaction)
{
    TRecKarten karte;
    karte.Mandant = 1;
    karte.Kartentyp = 1;
    karte.Mitgliedsstaat = 13;
    karte.Kartennummer = QStringLiteral("DF00000000001000");
    karte.ErfGrund = KartenHerkunft::Kartenleser;
    TRecFahrzeuge fahrzeug;
    tuFahrzeuge::InitRecFahrzeuge(fahrzeug);
    fahrzeug.Mandant = 1;
    fahrzeug.VIN = QStringLiteral("WDB1234567890ABCD");
    fahrzeug.RegNr = QStringLiteral("B-XY 123");
    const double tag = EncodeDateTime(2024, 5, 6);

    // The road of one download; a file link that already exists makes its last step fail.
    const auto download = [&](int datei, bool doppelterLink) {
        // The steps run in order of dependence: the day needs k.ID from the card, and the link
        // needs t.ID from the day. An error does not stop the later steps; ok remembers it and
        // decides between Commit and Rollback at the end.
        if (!m_connection.StartTransaction())
            return false;
        bool ok = true;
        tuKarten k(&m_connection);
        if (k.FindKarte(karte) < 0) {
            k.Rec = karte;
            k.InsertSatz();
        } else {
            k.SetRecKarten(karte);
            k.UpdateSatz();
        }
        ok = ok && k.GetFehlercode() == 0;
        tuFahrzeuge f(&m_connection);
        if (f.FindFahrzeug(fahrzeug) < 0) {
            f.Rec = fahrzeug;
            f.InsertSatz();
        } else {
            f.SetRecFahrzeuge(fahrzeug);
            f.UpdateSatz();
        }
        ok = ok && f.GetFehlercode() == 0;
        tuTage t(&m_connection);
        TRecTage rec;
        tuTage::InitRecTage(rec);
        rec.Mandant = 1;
        rec.Satzart = TageSatzart::KarteLeser;
        rec.ID_Karte = k.ID;
        rec.Datum = tag;
        // The end grows with the file number, 0.26 of a day for 201 and 0.27 for 202, so a later
        // download really changes the row when it is merged.
        rec.Ende = tag + 0.25 + (datei % 100) / 100.0;
        rec.ID_ArchivDatei = datei;
        if (t.FindTag(rec) < 0) {
            t.Rec = rec;
            t.InsertSatz();
        } else {
            t.MergeTag(rec);
            t.UpdateSatz();
        }
        ok = ok && t.GetFehlercode() == 0;
        tuTageDateienRef ref(&m_connection);
        ref.ID_Tage = t.ID;
        ref.ID_ArchivDateien = datei;
        ref.InsertSatz();
        // The same link object is inserted a second time, and GetFehlercode then reports that
        // second, refused insert.
        if (doppelterLink)
            ref.InsertSatz();
        ok = ok && ref.GetFehlercode() == 0;
        if (ok)
            return m_connection.Commit(true);
        m_connection.Rollback();
        return false;
    };

    const QStringList tabellen = {QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                                  QStringLiteral("KFZSTATUSREF"), QStringLiteral("TAGE"),
                                  QStringLiteral("TAGEDATEIENREF")};
    EXPECT_FALSE(download(201, true));
    EXPECT_FALSE(m_connection.InTransaction());
    for (const QString &t : tabellen) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from %1").arg(t)), 0)
            << "rolled back whole";
    }
    // File 201 can be stored now because its first attempt left no link. Download 202 then finds
    // card, vehicle and day and takes the update branches, so those tables stay at one row while
    // the links grow to two.
    ASSERT_TRUE(download(201, false));
    ASSERT_TRUE(download(202, false));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KARTEN")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from FAHRZEUGE")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGEDATEIENREF")), 2);
    // TAGE holds a single row here, so the query without a condition reads that row's value.
    // Download 203 would have raised it to 3 and entered its own file number, had the rollback not
    // undone the merge.
    EXPECT_EQ(Anzahl(QStringLiteral("Select Anz_ArchivDateien from TAGE")), 2);
    // A failed third download leaves the first two as they were.
    EXPECT_FALSE(download(203, true));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGEDATEIENREF")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Select Anz_ArchivDateien from TAGE")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Select ID_ArchivDatei from TAGE")), 202);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, TageEngine, AllEngines, PrintEngine);
