// The speed data window's reading on every engine: downloads built along Annex IB Appendix 7
// (see the logic test), archived as an import does, read back from the archive folder or from
// the database blob.
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug_logic.h"

#include "../../tacho/DTCOFixture.h"
#include "ArchivFixture.h"
#include "un_ArchivierungBasis.h"
#include "un_Fehlertexte.h"

namespace {

/**
 * A download with activities on the given days of March 2023 whose detailed speed holds, on
 * 10 March from 10:00, the given minutes: 30 s at 100 km/h, then 30 s at 40 km/h.
 */
QByteArray download(const QDateTime &bis, const QList<int> &tage, const QList<int> &minuten)
{
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(bis, bis));
    for (int tag : tage)
        b.Bytes(Tagesblock(QDate(2023, 3, tag), {}, {Wechsel(0, 3, 0)}));
    b.U8(0x76).U8(0x04).U16(int(minuten.size()));
    for (int m : minuten)
        b.Zeit(2023, 3, 10, 10, m).Fuellung(30, char(100)).Fuellung(30, char(40));
    b.Signatur();
    return b;
}

class SpeedRunsArchive : public TArchivTest
{
protected:
    void archiviere(const QString &name, const QByteArray &daten, int modus = ArchivModus::Datei)
    {
        auto h = Halter();
        h->Archivierungsmodus = modus;
        ASSERT_TRUE(LadeFE(*h, writeOut(name, daten)));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    }

    /** Reads tenant 1 at 90 km/h; the speeds of the runs in list order. */
    QList<int> lies(VehicleSpeedRuns &runs, int archivmodus)
    {
        VehicleSpeedSelection a;
        a.Mandant = 1;
        a.Archivmodus = archivmodus;
        runs.SetSelection(a);
        EXPECT_TRUE(runs.LeseDaten(&m_connection));
        QList<int> minuten;
        for (const auto &l : runs.Laeufe())
            minuten << int(std::lround((l.Beginn - EncodeDateTime(2023, 3, 10, 10)) * 1440));
        return minuten;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, SpeedRunsArchive, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

} // namespace

// Two downloads of one unit that share a day and minutes 1 and 2 list each run once; each is
// named by a day of its own (the shared day's row names the later one).
TEST_P(SpeedRunsArchive, OverlappingDownloadsFromTheArchiveFolder)
{
    if (IsSkipped())
        return;
    archiviere(QStringLiteral("erster.ddd"), download(Utc(2023, 3, 10, 12), {9, 10}, {0, 1, 2}));
    archiviere(QStringLiteral("zweiter.ddd"), download(Utc(2023, 3, 11, 12), {10, 11}, {1, 2, 3}));
    VehicleSpeedRuns runs;
    EXPECT_EQ(lies(runs, 0), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(runs.RecordTotal(), 2);
    EXPECT_TRUE(runs.Run().Messages().isEmpty())
        << runs.Run().Messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(runs.Laeufe().empty());
    EXPECT_EQ(runs.Lauf(0).RegNr, QStringLiteral("B-DV 100"));
    EXPECT_EQ(runs.Lauf(0).VIN, QStringLiteral("WDB12345678901234"));

    // A file missing from the folder gives (133) once for its row; the other is still read.
    const QString pfad =
        Wert(QStringLiteral("SELECT Dateiname FROM ARCHIVDATEIEN ORDER BY ID")).trimmed();
    ASSERT_TRUE(QFile::remove(QDir(Archiv()).filePath(pfad)));
    EXPECT_EQ(lies(runs, 0), (QList<int>{1, 2, 3}));
    ASSERT_EQ(runs.Run().Messages().size(), 1);
    EXPECT_TRUE(runs.Run().Messages()[0].startsWith(QStringLiteral("(133)")));
    EXPECT_TRUE(runs.Run().Messages()[0].contains(pfad));
}

// In the database the blob is found by the archive row's ID: the day names its archive row
// even when that row is booked to another tenant, and a row of the vehicle's tenant with the
// same file name and other bytes does not stand in for it.
TEST_P(SpeedRunsArchive, BlobOfTheArchiveRowItself)
{
    if (IsSkipped())
        return;
    archiviere(QStringLiteral("erster.ddd"), download(Utc(2023, 3, 10, 12), {10}, {0, 5}),
               ArchivModus::Datenbank);
    ASSERT_GT(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE DTCODatei IS NOT "
                                    "NULL")),
              0);
    const QString name =
        Wert(QStringLiteral("SELECT Dateiname FROM ARCHIVDATEIEN ORDER BY ID")).trimmed();
    ASSERT_TRUE(Exec(QStringLiteral("update ARCHIVDATEIEN set Mandant = 2")));
    THvbQuery zweite;
    zweite.SetConnection(&m_connection);
    zweite.SetSQL(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                                 "DTCODatei) values (9001, 1, :N, 'x', :B)"));
    zweite.ParamByName(QStringLiteral("N")).SetAsString(name);
    zweite.ParamByName(QStringLiteral("B")).SetAsBlob(QByteArray("kein Download"));
    ASSERT_TRUE(zweite.ExecSQL()) << zweite.LastErrorText().toStdString();
    VehicleSpeedRuns runs;
    EXPECT_EQ(lies(runs, 1), (QList<int>{0, 5}));
    EXPECT_TRUE(runs.Run().Messages().isEmpty())
        << runs.Run().Messages().join(QLatin1Char('\n')).toStdString();
}

// The search-field sort needs a search field among the tenant's own vehicles.
TEST_P(SpeedRunsArchive, MatchcodeSortLooksAtTheTenantsVehiclesOnly)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                    "Matchcode) values (1, 1, 'V1', 13, 'A-1', null)")));
    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                    "Matchcode) values (2, 2, 'V2', 13, 'A-2', 'SUCH')")));
    const struct
    {
        int mandant;
        bool deutsch;
        bool meldung;
    } faelle[] = {{1, true, true}, {2, true, false}, {1, false, false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.mandant);
        VehicleSpeedSelection a;
        a.Mandant = f.mandant;
        a.Sortierung = 2;
        a.Deutsch = f.deutsch;
        const auto fehler = CheckSpeedSelection(a, &m_connection);
        EXPECT_EQ(!fehler.empty() && fehler.front().Nummer == 369, f.meldung);
    }
}
