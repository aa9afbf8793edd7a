// The vehicle activity protocol on every engine: downloads built along Annex IB Appendix 7
// archived as an import does (a day in two downloads shown once), the vehicle's corrections laid
// over the downloaded periods, a chart disc of the vehicle, local time, blobs and a missing
// archive file.
#include "fo_TaetigkeitsprotokollFahrzeug_logic.h"

#include "../../tacho/DTCOFixture.h"
#include "ArchivFixture.h"
#include "fo_DM_tables.h"
#include "qr_AbsBasis.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivierungBasis.h"

namespace {

/** Days of March 2023: rest, driving 06:00 to 10:00 with the card inserted, rest. */
QByteArray download(const QDateTime &bis, const QList<int> &tage)
{
    // Each listed day gets one activity block with the same content. The last argument of Wechsel
    // is the minute of the day: 360 is 06:00 and 600 is 10:00, so the middle change gives a
    // driving period of 4:00.
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(bis, bis));
    for (int tag : tage) {
        // The card session runs from 05:00 to 11:00 UTC and so encloses the whole driving period.
        // That is why the downloaded driving rows are expected with the card mark "Ja".
        TIWRecord karte;
        karte.Einstecken = Utc(2023, 3, tag, 5);
        karte.Entnahme = Utc(2023, 3, tag, 11);
        b.Bytes(Tagesblock(QDate(2023, 3, tag), {karte},
                           {Wechsel(0, 0, 0), Wechsel(0, 3, 360), Wechsel(0, 0, 600)}, {}, 0, {}, 0,
                           5000));
    }
    return b;
}

// A point in March 2023 as a TDateTime, which counts in days: Um(10, 10) - Um(10, 6) is 4/24. No
// time zone is applied.
TDateTime Um(int tag, int stunde, int minute = 0)
{
    return EncodeDateTime(2023, 3, tag, stunde, minute);
}

// Fixture for the tests that read the protocol from a database. Downloads go through the archiving
// code, while corrections and chart discs are inserted directly as rows; lies() then turns a
// reading into plain strings that a test can compare in one go.
class VehicleActivityArchive : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so the state has to
        // be asked for here before any statement runs on the connection.
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char *t : {"SBKOPF", "SBEREIGNISSE", "EDITDIGITALEDATEN"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL));
    }

    void archiviere(const QString &name, const QByteArray &daten, int modus = ArchivModus::Datei)
    {
        // The default mode keeps the download as a file only; a test that reads it from the
        // database has to pass another mode. A failing ASSERT ends this helper but not the calling
        // test, which runs on and is reported as failed.
        auto h = Halter();
        h->Archivierungsmodus = modus;
        ASSERT_TRUE(LadeFE(*h, writeOut(name, daten)));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    }

    // Stores one piece of a correction. von and bis bound the piece itself, while TypBeginn and
    // TypEnde name the downloaded period it belongs to, here fixed to the driving of 10 March from
    // 06:00 to 10:00. Pieces of one split therefore share these two values and differ in lfdNr.
    void korrektur(int fahrzeug, int lfdNr, TDateTime von, TDateTime bis, int typEdit,
                   const QString &bemerkung)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
            "Beginn, Ende, LfdNr, Typ, TypEdit, TypBeginn, TypEnde, Herkunft, Bemerkung) values "
            "(:ID, 1, 2, -1, :F, :D, :B, :E, :N, 3, :T, :TB, :TE, 7, :R)"));
        // The row ID is derived from lfdNr (piece 2 becomes 102), so each call within a test needs
        // a number of its own.
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(100 + lfdNr);
        q.ParamByName(QStringLiteral("F")).SetAsInteger(fahrzeug);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(Um(10, 0));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(von);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(bis);
        q.ParamByName(QStringLiteral("N")).SetAsInteger(lfdNr);
        q.ParamByName(QStringLiteral("T")).SetAsInteger(typEdit);
        q.ParamByName(QStringLiteral("TB")).SetAsDateTime(Um(10, 6));
        q.ParamByName(QStringLiteral("TE")).SetAsDateTime(Um(10, 10));
        q.ParamByName(QStringLiteral("R")).SetAsString(bemerkung);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Builds a chart disc in three linked steps: a card (77), a header that ties card and vehicle
    // to 12 March, and an event that points to header 1. The IDs are fixed, so this fits once into
    // a test's database.
    void schaublatt(int fahrzeug)
    {
        ASSERT_TRUE(Exec(QStringLiteral(
            "insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname) values (77, 1, 1, 13, 'SB1', 'SB1', 'Adler', "
            "'Anna')")));
        THvbQuery kopf;
        kopf.SetConnection(&m_connection);
        kopf.SetSQL(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                   "Beginn, Ende, KMBeginn, KMEnde, Satzart, Team) values (1, 1, "
                                   "77, :F, :D, :B, :E, 5650, 5800, 1000, 0)"));
        kopf.ParamByName(QStringLiteral("F")).SetAsInteger(fahrzeug);
        kopf.ParamByName(QStringLiteral("D")).SetAsDateTime(Um(12, 0));
        kopf.ParamByName(QStringLiteral("B")).SetAsDateTime(Um(12, 8));
        kopf.ParamByName(QStringLiteral("E")).SetAsDateTime(Um(12, 10));
        ASSERT_TRUE(kopf.ExecSQL()) << kopf.LastErrorText().toStdString();
        // The activity comes from this event: its type 3 from 08:00 to 10:00 is the "LZ" row of
        // 2:00 with origin "SB" that the tests expect.
        THvbQuery e;
        e.SetConnection(&m_connection);
        e.SetSQL(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) "
                                "values (1, 1, :B, :E, 3)"));
        e.ParamByName(QStringLiteral("B")).SetAsDateTime(Um(12, 8));
        e.ParamByName(QStringLiteral("E")).SetAsDateTime(Um(12, 10));
        ASSERT_TRUE(e.ExecSQL()) << e.LastErrorText().toStdString();
    }

    /**
     * Date, type, number, from, to, duration, card, origin of each row of the driver slot that
     * is not rest (the rest periods around the card session are the download reader's).
     */
    QStringList lies(VehicleActivityProtocol &p, const VehicleActivitySelection &a)
    {
        p.SetSelection(a);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a list.
        EXPECT_TRUE(p.LeseDaten(&m_connection));
        QStringList zeilen;
        for (const VehicleActivityRow &z : p.Zeilen()) {
            // Cell 12 tells whether the row belongs to the co-driver slot and cell 6 holds the
            // type text. Only the returned strings are filtered; p.Zeilen() still holds the rows
            // left out here.
            if (z.Zellen[12] != TranslateText("Nein") || z.Zellen[6] == QStringLiteral("RZ"))
                continue;
            QStringList t;
            // Trimming keeps the padding of the cells out of the comparison. The strings stay in
            // the order of the protocol's rows, so comparing the lists checks the sorting too.
            for (int c : {3, 6, 7, 8, 9, 10, 11, 14})
                t << z.Zellen[std::size_t(c)].trimmed();
            zeilen << t.join(QLatin1Char('|'));
        }
        return zeilen;
    }

    // Tenant 1, 10 to 12 March. Both bounds are midnight values, yet the last day counts in full:
    // the disc of 12 March at 08:00 is expected in the result. Mode 0 reads the archived files.
    static VehicleActivitySelection auswahl(int archivmodus = 0)
    {
        VehicleActivitySelection a;
        a.Mandant = 1;
        a.Archivmodus = archivmodus;
        a.Datum = true;
        a.DatumVon = Um(10, 0);
        a.DatumBis = Um(12, 0);
        return a;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, VehicleActivityArchive, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

} // namespace

TEST_P(VehicleActivityArchive, DownloadsCorrectionsAndDiscsMergeIntoOneRowPerPeriod)
{
    if (IsSkipped())
        return;
    // Both downloads contain 10 March, which must still give one row. 9 March is archived as well
    // but lies before the selected period.
    archiviere(QStringLiteral("erster.ddd"), download(Utc(2023, 3, 10, 12), {9, 10}));
    archiviere(QStringLiteral("zweiter.ddd"), download(Utc(2023, 3, 11, 12), {10, 11}));
    // Both downloads come from the same unit and lead to one vehicle, so the number this query
    // yields is the ID of that vehicle.
    const int fahrzeug = Anzahl(QStringLiteral("SELECT ID FROM FAHRZEUGE"));
    // The driving of 10 March split: 06:00-07:00 work, then driving to 10:00.
    const QString bemerkung = QStringLiteral("Beladen an der Rampe in Hamburg"); // 31
    // The pieces cover the downloaded period without a gap: 1:00 of type 2 ("AR") and 3:00 of type
    // 3 ("LZ") make up the 4:00 of driving.
    korrektur(fahrzeug, 1, Um(10, 6), Um(10, 7), 2, bemerkung);
    korrektur(fahrzeug, 2, Um(10, 7), Um(10, 10), 3, QString());
    schaublatt(fahrzeug);

    // The corrections are already stored but not selected, so this reading must show the driving
    // of 10 March undivided and with the number 0.
    VehicleActivityProtocol ohne;
    const QStringList nur = lies(ohne, auswahl());
    EXPECT_TRUE(ohne.Run().Messages().isEmpty())
        << ohne.Run().Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(nur, (QStringList{QStringLiteral("10.03.2023|LZ|0|06:00|10:00|4:00|Ja|DTG"),
                                QStringLiteral("11.03.2023|LZ|0|06:00|10:00|4:00|Ja|DTG"),
                                QStringLiteral("12.03.2023|LZ|0|08:00|10:00|2:00|Nein|SB")}))
        << nur.join(QLatin1Char('\n')).toStdString();
    // Rows of the selects: the vehicle's day rows of 10 and 11 March, one disc event.
    EXPECT_EQ(ohne.RecordTotal(), 3);

    // A protocol object of its own keeps the events of the first reading out of this one.
    VehicleActivitySelection mit = auswahl();
    mit.Korrekturen = true;
    VehicleActivityProtocol p;
    const QStringList zeilen = lies(p, mit);
    // Piece 1 takes the downloaded period's row; piece 2 is a row of its own.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("10.03.2023|AR|1|06:00|07:00|1:00|Ja|DTG"),
                                   QStringLiteral("10.03.2023|LZ|2|07:00|10:00|3:00|Nein|DTG"),
                                   QStringLiteral("11.03.2023|LZ|0|06:00|10:00|4:00|Ja|DTG"),
                                   QStringLiteral("12.03.2023|LZ|0|08:00|10:00|2:00|Nein|SB")}))
        << zeilen.join(QLatin1Char('\n')).toStdString();
    // Cell 7 is the number of the correction piece, so "1" finds the row that took over the
    // downloaded period.
    const VehicleActivityRow *geteilt = nullptr;
    for (const VehicleActivityRow &z : p.Zeilen())
        if (z.Zellen[7] == QStringLiteral("1"))
            geteilt = &z;
    ASSERT_NE(geteilt, nullptr);
    // The remark is put behind the original type and broken at "~", which replaces the blank
    // before "in". The two parts make the row two lines high.
    EXPECT_EQ(geteilt->Zeilen, 2);
    EXPECT_EQ(geteilt->Zellen[18],
              QStringLiteral("Ursprünglicher Typ LZ: Beladen an der Rampe~in Hamburg"));
    EXPECT_EQ(geteilt->Bild, 2);
    // The composed text is stored in the event too, not just in the cell.
    EXPECT_EQ(geteilt->Ereignis->Bemerkung, geteilt->Zellen[18]);
    EXPECT_TRUE(geteilt->Silber == false);
    ASSERT_EQ(p.Sprungliste().size(), 1U);
    EXPECT_TRUE(p.Zeilen().front().Silber);
}

TEST_P(VehicleActivityArchive, LocalTimeBlobsAndAMissingFile)
{
    if (IsSkipped())
        return;
    // The guard has to be a named variable: the zone applies until it is destroyed at the end of
    // the test. Berlin is at UTC+1 on these days, so driving from 06:00 UTC appears as 07:00 to
    // 11:00.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    // Stored both as a blob and as a file, because the first half of the test reads the blob and
    // the second half the file.
    archiviere(QStringLiteral("blob.ddd"), download(Utc(2023, 3, 11, 12), {10, 11}),
               ArchivModus::Beide);
    VehicleActivitySelection a = auswahl(1);
    a.Zeitdarstellung = 1;
    a.DatumVon = a.DatumBis = Um(11, 0);
    VehicleActivityProtocol p;
    const QStringList zeilen = lies(p, a);
    // 11 March local: read from 10 March on, 10 March's driving left out of the grid.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("11.03.2023|LZ|0|07:00|11:00|4:00|Ja|DTG")}))
        << zeilen.join(QLatin1Char('\n')).toStdString();

    // The file read from the archive folder is gone: (133) once for its two days, no rows.
    for (const QString &f : QDir(Archiv()).entryList(QDir::Files))
        QFile::remove(QDir(Archiv()).filePath(f));
    // The blob is still in the database, but a reading in file mode does not fall back to it. Both
    // days belong to the same file, hence one message and not two.
    VehicleActivityProtocol datei;
    EXPECT_TRUE(lies(datei, auswahl(0)).isEmpty());
    ASSERT_EQ(datei.Run().Messages().size(), 1);
    EXPECT_TRUE(datei.Run().Messages()[0].startsWith(QStringLiteral("(133)")));
}

namespace {

// Vehicle and registration are the same for every period built here, so two of them can differ in
// their key only by the begin minute and the slot.
TRecUniEreignis Periode(int typ, TDateTime von, TDateTime bis, bool beifahrer = false)
{
    TRecUniEreignis e;
    e.VIN = QStringLiteral("WDB12345678901234");
    e.RegLand = 13;
    e.RegNr = QStringLiteral("B-DV 100");
    e.Typ = typ;
    e.Beginn = von;
    e.Ende = bis;
    e.Dauer = bis - von;
    e.Beifahrer = beifahrer ? 1 : 0;
    e.Herkunft = 7;
    return e;
}

} // namespace

TEST(VehicleActivityMerge, APeriodInTwoDownloadsCountsOnceAndTheLongerCopyExtendsIt)
{
    VehicleActivityProtocol p;
    p.AddEreignis(Periode(3, Um(10, 6), Um(10, 9)));
    p.AddEreignis(Periode(3, Um(10, 6), Um(10, 10)));      // a later download: longer
    p.AddEreignis(Periode(3, Um(10, 6), Um(10, 8)));       // shorter: no change
    p.AddEreignis(Periode(2, Um(10, 6), Um(10, 11)));      // another kind: no change
    p.AddEreignis(Periode(3, Um(10, 6), Um(10, 9), true)); // the co-driver slot: its own
    const auto liste = p.Ereignisse();
    // Five periods leave two entries. The first ends at 10:00 and not at 11:00, because the period
    // up to 11:00 has type 2 and may not extend one of type 3.
    ASSERT_EQ(liste.size(), 2U);
    // TDateTime is a floating-point number of days; 1e-9 of a day is less than a tenth of a
    // millisecond.
    EXPECT_NEAR(liste[0]->Ende, Um(10, 10), 1e-9);
    EXPECT_EQ(liste[0]->Typ, 3);
    EXPECT_EQ(liste[1]->Beifahrer, 1);
    // The key: nation text in 4, registration in 20, the begin minute, the slot.
    EXPECT_EQ(p.GetEreignisSchluessel(*liste[0]),
              QStringLiteral("D   B-DV 100            2023031006000"));
    // With this sorting the VIN replaces nation and registration at the front of the key: 17
    // characters filled up to 20, then the begin minute 202303100600 and the slot 1.
    VehicleActivitySelection vin;
    vin.Sortierung = 1;
    p.SetSelection(vin);
    EXPECT_EQ(p.GetEreignisSchluessel(*liste[1]),
              QStringLiteral("WDB12345678901234   2023031006001"));
}

TEST(VehicleActivityMerge, TypeAndOriginTextsAndReversedCriteria)
{
    EXPECT_EQ(VehicleActivityTypText(3), QStringLiteral("LZ"));
    EXPECT_EQ(VehicleActivityTypText(22), QStringLiteral("nicht Ok."));
    // A type without a text of its own is shown as its number.
    EXPECT_EQ(VehicleActivityTypText(23), QStringLiteral("23"));
    EXPECT_EQ(VehicleActivityHerkunftText(2), QStringLiteral("SB"));
    EXPECT_EQ(VehicleActivityHerkunftText(12), QStringLiteral("DTG"));
    EXPECT_EQ(VehicleActivityHerkunftText(9), QStringLiteral("Man"));

    VehicleActivitySelection a;
    a.RegNr = a.VIN = a.Matchcode = a.Datum = true;
    // The second group stays unticked and must add no number, so 121 is followed directly by 123.
    a.Gruppe = {true, false, true};
    a.RegNrVon = QStringLiteral("B");
    a.RegNrBis = QStringLiteral("A");
    a.VINVon = QStringLiteral("Z");
    a.VINBis = QStringLiteral("A");
    a.MatchcodeVon = QStringLiteral("M2");
    a.MatchcodeBis = QStringLiteral("M1");
    a.GruppeVon = {QStringLiteral("X"), QString(), QStringLiteral("Q")};
    a.GruppeBis = {QStringLiteral("W"), QString(), QStringLiteral("P")};
    a.DatumVon = Um(12, 0);
    a.DatumBis = Um(11, 0);
    std::vector<int> nummern;
    // The errors arrive in a fixed order: registration, VIN, search field, groups, period. These
    // checks need no connection.
    for (const SelectionError &f : CheckVehicleActivitySelection(a, nullptr))
        nummern.push_back(f.Nummer);
    EXPECT_EQ(nummern, (std::vector<int>{91, 92, 321, 121, 123, 50}));
}

TEST_P(VehicleActivityArchive, SearchFieldsAndCorrectionsCountInTheTenantOnly)
{
    if (IsSkipped())
        return;
    // The vehicle of tenant 1 has no search field; the one of tenant 2 has. Sorting by search
    // field for tenant 1 must therefore raise 369 although the table does contain a value.
    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand) "
                                    "values (5, 1, 'VIN1', 'B-A 1', 13)")));
    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand, "
                                    "Matchcode) values (6, 2, 'VIN2', 'B-A 2', 13, 'LKW2')")));
    VehicleActivitySelection a = auswahl();
    a.Sortierung = 2;
    const auto erste = CheckVehicleActivitySelection(a, &m_connection);
    ASSERT_EQ(erste.size(), 1U) << "another tenant's search field sorts nothing here";
    EXPECT_EQ(erste[0].Nummer, 369);
    // The same selection without Deutsch gives no error.
    a.Deutsch = false;
    EXPECT_TRUE(CheckVehicleActivitySelection(a, &m_connection).empty());

    // A correction of tenant 2 in the period is not asked about; one of tenant 1 is.
    EXPECT_FALSE(HatFahrzeugKorrekturen(a, &m_connection, Now()));
    // One and the same row is moved between the tenants, so the tenant alone decides the two
    // answers that follow.
    korrektur(5, 1, Um(10, 6), Um(10, 7), 2, QString());
    ASSERT_TRUE(Exec(QStringLiteral("update EDITDIGITALEDATEN set Mandant = 2")));
    EXPECT_FALSE(HatFahrzeugKorrekturen(a, &m_connection, Now()));
    ASSERT_TRUE(Exec(QStringLiteral("update EDITDIGITALEDATEN set Mandant = 1")));
    EXPECT_TRUE(HatFahrzeugKorrekturen(a, &m_connection, Now()));
    // The correction of 10 March still belongs to tenant 1 but now lies outside the selected day,
    // 20 March.
    a.DatumVon = a.DatumBis = Um(20, 0);
    EXPECT_FALSE(HatFahrzeugKorrekturen(a, &m_connection, Now()));
}
