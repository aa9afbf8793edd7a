// The reorganisation of the archive between the folder tree and the blobs of ArchivDateien on
// every engine: the variants offered, the counters, the rollback of a cancelled run, files that
// are deleted only when the database holds their bytes, and no write outside the archive root.
#include "ArchivFixture.h"

#include "archivereorg.h"
#include "fileimport.h"
#include "tu_ArchivDateien.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

// Checks the reorganisation against real rows and real files. Two plain tests compare the offered
// variants and the composed file names with tables and need no database. The ReorgEngine tests
// archive card files through the normal import, bend single rows by hand, call Ausfuehren with
// m_dbDir as the root, and then compare the end state, the counters in Z, the rows read again and
// the files on disk. Paths and contents that a run may remove are captured before it starts.
TEST(ArchiveReorganisation, OffersTheVariantsOfModeAndLocation)
{
    using R = ArchiveReorganisation;
    // Mode and location together pick the list: NurArchiv gives {4} in mode 0 but {1, 2} in mode 1
    // and {1, 3} in mode 3.
    const struct
    {
        int modus;
        int ort;
        QList<int> varianten;
    } faelle[] = {
        {0, R::NurArchiv, {4}},    {0, R::NurDatenbank, {2}}, {0, R::ArchivUndDatenbank, {1, 3}},
        {1, R::NurArchiv, {1, 2}}, {2, R::NurDatenbank, {4}}, {3, R::NurArchiv, {1, 3}},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(testing::Message() << "mode " << c.modus << " location " << c.ort);
        EXPECT_EQ(R::Varianten(c.modus, c.ort), c.varianten);
    }
    EXPECT_EQ(R::VariantenText(2), QStringLiteral("Archivdateien aus Archiv in Datenbank "
                                                  "übernehmen und in Verzeichnis löschen"));
}

TEST(ArchiveReorganisation, PlacesRowsBelowTheRootUnlessTheirPathIsAbsolute)
{
    // No connection is needed, since the name is built from ArchivVerzeichnis and the row's two
    // path fields alone.
    ArchiveReorganisation r(nullptr);
    r.ArchivVerzeichnis = QStringLiteral("/daten/drovana");
    // Backslashes become slashes, and a drive letter counts as absolute on whichever platform the
    // test runs. The last row shows that ".." is joined without being resolved, so the composed
    // name alone does not prove that a file lies below the root.
    const struct
    {
        const char *pfad;
        const char *erwartet;
    } faelle[] = {
        {"archiv/m0001", "/daten/drovana/archiv/m0001/a.DDD"},
        {"archiv\\m0001", "/daten/drovana/archiv/m0001/a.DDD"},
        {"/andere/archiv", "/andere/archiv/a.DDD"},
        {"C:\\Archiv", "C:/Archiv/a.DDD"},
        {"archiv/../../etc", "/daten/drovana/archiv/../../etc/a.DDD"},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.pfad);
        TRecArchivDateien rec;
        rec.Dateipfad = QString::fromLatin1(c.pfad);
        rec.Dateiname = QStringLiteral("a.DDD");
        EXPECT_EQ(r.GetArchivDateiname(rec), QString::fromLatin1(c.erwartet));
    }
}

// Adds a second tenant to the archive fixture, because the counters and the switch of the archive
// location have to be seen across tenants.
class ReorgEngine : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (Stopped())
            return;
        SetUnattendedMode(true);
        m_mandant2 = std::make_unique<tuMandant>(&m_connection);
        ASSERT_GT(m_mandant2->LeseMandant(2), 0);
    }
    void TearDown() override
    {
        // The tenant object was built on m_connection, so it goes before the base class takes the
        // fixture down.
        m_mandant2.reset();
        SetUnattendedMode(false);
        TArchivTest::TearDown();
    }

    /** Archives a card file of its own number for the tenant; the ID of its row. */
    int Archiviere(int mandant, const QByteArray &nummer, int modus)
    {
        // The last two characters of the card number end up in the name, so DRIVER00000011 gives
        // CR_20230101_120000_11.DDD. Numbers used in one test must differ there, or their files
        // share a path.
        const QString name =
            QStringLiteral("CR_20230101_120000_%1.DDD").arg(QString::fromLatin1(nummer.right(2)));
        QString datei = writeOut(name, Kartendatei(nummer));
        auto h = Halter();
        // Only tenant 2 is set here; any other number keeps the tenant that Halter() supplied. The
        // holder gets a plain pointer, and m_mandant2 stays the owner.
        if (mandant == 2)
            h->Mandant = m_mandant2.get();
        // Must be set before Archiviere: with Datei the bytes stay in a file and the blob is
        // empty, with Datenbank there is a blob and no file.
        h->Archivierungsmodus = modus;
        FileImport imp(FileImport::Kind::Card, *h, &m_connection);
        EXPECT_TRUE(imp.readIn(datei));
        EXPECT_EQ(h->Archiviere(), ArchiveResult::Archived) << m_fehler.join(u'\n').toStdString();
        // Relies on the newest row having the highest ID, so call this directly after archiving,
        // before another insert.
        return Anzahl(QStringLiteral("SELECT MAX(ID) FROM ARCHIVDATEIEN"));
    }

    // Reads the row afresh on each call, so an assertion after a run sees what the database holds
    // and not an object loaded earlier.
    std::unique_ptr<tuArchivDateien> Zeile(int id)
    {
        auto a = std::make_unique<tuArchivDateien>(&m_connection);
        a->FindSatz({QStringLiteral("ID")}, {id});
        EXPECT_EQ(a->GetFehlercode(), 0);
        return a;
    }

    // Composed with QDir rather than GetArchivDateiname, so the expected place does not depend on
    // the code under test. An absolute Dateipfad would replace m_dbDir, as QDir::filePath returns
    // absolute names unchanged.
    QString Pfad(const std::unique_ptr<tuArchivDateien> &a)
    {
        return QDir(QDir(m_dbDir).filePath(a->Rec.Dateipfad)).filePath(a->Rec.Dateiname);
    }

    // A file that cannot be opened and an empty file both give an empty array, so two missing
    // files would compare equal; the import test therefore asserts that its first content is not
    // empty.
    static QByteArray readNext(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Reads the whole record, changes one field and writes it back, which keeps the tenant's other
    // settings. The tenant travels inside the record, as the write takes no other argument for it.
    void SetzeArchivort(int mandant, int ort)
    {
        tuEinstellungen e(&m_connection);
        TRecEinstellungenAllgemein rec = e.GetEinstellungenAllgemein(mandant, QString());
        rec.Mandant = mandant;
        rec.Archivierungsziel = ort;
        e.SetEinstellungenAllgemein(rec);
    }

    int Archivort(int mandant)
    {
        tuEinstellungen e(&m_connection);
        return e.GetEinstellungenAllgemein(mandant, QStringLiteral("TESTER")).Archivierungsziel;
    }

    std::unique_ptr<tuMandant> m_mandant2;
};

INSTANTIATE_TEST_SUITE_P(Engines, ReorgEngine, AllEngines, PrintEngine);

} // namespace

// Variant 2: files are taken into the blobs and deleted; a file whose row keeps other bytes
// (overwriting off) is never deleted, so the run ends with the files not all deleted.
TEST_P(ReorgEngine, ImportTakesFilesAndDeletesOnlyWhatTheDatabaseHolds)
{
    const int a = Archiviere(1, "DRIVER00000011", ArchivModus::Datei);
    const int b = Archiviere(1, "DRIVER00000012", ArchivModus::Datei);
    const int c = Archiviere(2, "DRIVER00000013", ArchivModus::Datei);
    {
        // Row b gets a blob that differs from its file, and a fourth row names a file that does
        // not exist. Both must be passed over without stopping the run.
        auto z = Zeile(b);
        z->DTCODatei = QByteArray("other bytes");
        z->UpdateSatz();
        ASSERT_EQ(z->GetFehlercode(), 0);
        tuArchivDateien neu(&m_connection);
        neu.InitSatz();
        neu.Rec.Mandant = 1;
        neu.Rec.Dateipfad = Zeile(a)->Rec.Dateipfad;
        neu.Rec.Dateiname = QStringLiteral("fehlt.DDD");
        neu.InsertSatz();
        ASSERT_EQ(neu.GetFehlercode(), 0) << neu.GetFehlertext().toStdString();
    }
    // Taken before the run, because afterwards two of the three files are gone.
    const QString dateiA = Pfad(Zeile(a)), dateiB = Pfad(Zeile(b)), dateiC = Pfad(Zeile(c));
    const QByteArray inhaltA = readNext(dateiA), inhaltC = readNext(dateiC);
    ASSERT_FALSE(inhaltA.isEmpty());

    ArchiveReorganisation r(&m_connection);
    r.ArchivVerzeichnis = m_dbDir;
    QList<int> fortschritt;
    // The total is 4 because the row without a file and the row with the conflict are counted as
    // well.
    r.OnFortschritt = [&](int erledigt, int gesamt) {
        EXPECT_EQ(gesamt, 4);
        fortschritt << erledigt;
    };
    EXPECT_EQ(r.Ausfuehren(ArchiveReorganisation::ImportierenLoeschen),
              ArchiveReorganisation::Ende::NichtAllesGeloescht);
    EXPECT_EQ(fortschritt, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(r.Z.Mandanten, 2);
    EXPECT_EQ(r.Z.Dateien, 4) << "rows handled when the last file was taken";
    EXPECT_EQ(r.Z.Aktualisiert, 0);
    // Vorhanden is row b, whose blob is kept, and NichtVorhanden is fehlt.DDD. Neither of them
    // counts as Fehler.
    EXPECT_EQ(r.Z.Vorhanden, 1);
    EXPECT_EQ(r.Z.NichtVorhanden, 1);
    EXPECT_EQ(r.Z.Fehler, 0);
    EXPECT_EQ(Zeile(a)->DTCODatei, inhaltA);
    EXPECT_EQ(Zeile(c)->DTCODatei, inhaltC);
    EXPECT_EQ(Zeile(b)->DTCODatei, QByteArray("other bytes"));
    EXPECT_FALSE(QFileInfo::exists(dateiA));
    EXPECT_FALSE(QFileInfo::exists(dateiC));
    EXPECT_TRUE(QFileInfo::exists(dateiB)) << "its bytes are in no blob";
    // The list has an entry although Z.Fehler is 0, so its size and that counter cannot stand in
    // for each other.
    EXPECT_EQ(r.Fehlerliste.size(), 1);

    // Overwriting on: the file replaces the other bytes, then it may go as well.
    r.Ueberschreiben = true;
    EXPECT_EQ(r.Ausfuehren(ArchiveReorganisation::ImportierenLoeschen),
              ArchiveReorganisation::Ende::Fertig);
    EXPECT_EQ(r.Z.Aktualisiert, 1);
    // The counters start again with each run: the files of a and c went in the first run and
    // fehlt.DDD never existed, which makes 3 and not 1 + 3. Missing files do not keep the run from
    // ending as Fertig.
    EXPECT_EQ(r.Z.NichtVorhanden, 3);
    EXPECT_FALSE(QFileInfo::exists(dateiB));
    EXPECT_FALSE(Zeile(b)->DTCODatei.isEmpty());
}

// Variant 4: blobs become files below the root and are emptied; a row pointing outside the root
// is refused and keeps its blob; the tenants whose files moved switch to "nur Archiv".
TEST_P(ReorgEngine, ExportWritesOnlyInsideTheRootAndSwitchesEveryTenantMoved)
{
    // Both tenants start on the other location, so the switch checked at the end can only come
    // from SpeichereErgebnis.
    SetzeArchivort(1, ArchiveReorganisation::NurDatenbank);
    SetzeArchivort(2, ArchiveReorganisation::NurDatenbank);
    const int a = Archiviere(1, "DRIVER00000021", ArchivModus::Datenbank);
    const int c = Archiviere(2, "DRIVER00000023", ArchivModus::Datenbank);
    const QString aussen = m_dir.filePath(QStringLiteral("aussen"));
    int fremd = 0;
    {
        auto z = Zeile(a);
        tuArchivDateien neu(&m_connection);
        neu.InitSatz();
        // The record brings the tenant and the other columns along, but the blob is a member of
        // the table object and has to be copied separately.
        neu.Rec = z->Rec;
        neu.Rec.Dateipfad = aussen;
        neu.Rec.Dateiname = QStringLiteral("fremd.DDD");
        neu.DTCODatei = z->DTCODatei;
        neu.InsertSatz();
        ASSERT_EQ(neu.GetFehlercode(), 0) << neu.GetFehlertext().toStdString();
        fremd = Anzahl(QStringLiteral("SELECT MAX(ID) FROM ARCHIVDATEIEN"));
    }
    const QByteArray blobA = Zeile(a)->DTCODatei, blobC = Zeile(c)->DTCODatei;
    ASSERT_FALSE(blobA.isEmpty());
    ASSERT_FALSE(QFileInfo::exists(Pfad(Zeile(a))));

    ArchiveReorganisation r(&m_connection);
    r.ArchivVerzeichnis = m_dbDir;
    EXPECT_EQ(r.Ausfuehren(ArchiveReorganisation::ExportierenLoeschen),
              ArchiveReorganisation::Ende::Fertig);
    EXPECT_EQ(r.Z.Dateien, 2);
    // The refused row shows up here while the run still ends as Fertig, so the end state alone
    // does not tell that each blob was exported.
    EXPECT_EQ(r.Z.Fehler, 1);
    EXPECT_EQ(readNext(Pfad(Zeile(a))), blobA);
    EXPECT_EQ(readNext(Pfad(Zeile(c))), blobC);
    EXPECT_TRUE(Zeile(a)->DTCODatei.isEmpty());
    EXPECT_TRUE(Zeile(c)->DTCODatei.isEmpty());
    EXPECT_EQ(Zeile(fremd)->DTCODatei, blobA) << "nothing written outside: the blob stays";
    EXPECT_FALSE(QFileInfo::exists(aussen));

    // Only tenant 1 is passed, yet tenant 2 switches too: the object remembers whose files moved.
    // It must be the same object that did the run.
    r.SpeichereErgebnis(ArchiveReorganisation::ExportierenLoeschen, 1, QStringLiteral("TESTER"));
    EXPECT_EQ(Archivort(1), ArchiveReorganisation::NurArchiv);
    EXPECT_EQ(Archivort(2), ArchiveReorganisation::NurArchiv) << "its files moved too";
    tuEinstellungen e(&m_connection);
    ASSERT_TRUE(e.LeseSchluessel(0, QStringLiteral("EDIT_ARCHIVDATEIEN_EXPORT")));
    EXPECT_EQ(e.Rec.Wert_Char, QStringLiteral("TESTER"));
    EXPECT_GT(e.Rec.Wert_Datum, 0);

    // Exported again: the files exist, overwriting off, the blobs are empty.
    EXPECT_EQ(r.Ausfuehren(ArchiveReorganisation::exportGrid), ArchiveReorganisation::Ende::Fertig);
    EXPECT_EQ(r.Z.Vorhanden, 2);
    r.Ueberschreiben = true;
    EXPECT_EQ(r.Ausfuehren(ArchiveReorganisation::exportGrid), ArchiveReorganisation::Ende::Fertig);
    // Aktualisiert reaches 2 although the content of file a stays as it was, so it is no count of
    // files written; the empty blobs appear under NichtVorhanden.
    EXPECT_EQ(r.Z.Aktualisiert, 2);
    EXPECT_EQ(r.Z.NichtVorhanden, 2);
    EXPECT_EQ(readNext(Pfad(Zeile(a))), blobA) << "an empty blob never overwrites a file";
}

// A cancel in the middle rolls back every row taken so far.
TEST_P(ReorgEngine, CancelLeavesEveryRowAsItWas)
{
    const int a = Archiviere(1, "DRIVER00000031", ArchivModus::Datei);
    const int b = Archiviere(1, "DRIVER00000032", ArchivModus::Datei);
    ArchiveReorganisation r(&m_connection);
    r.ArchivVerzeichnis = m_dbDir;
    int gefragt = 0;
    // The first question is answered with false (1 > 1) and the second with true (2 > 1), so
    // exactly one row is taken before the run stops.
    r.Abbruch = [&] { return ++gefragt > 1; };
    EXPECT_EQ(r.Ausfuehren(ArchiveReorganisation::ImportierenLoeschen),
              ArchiveReorganisation::Ende::Abgebrochen);
    EXPECT_EQ(r.Z.Dateien, 1) << "one row was taken before the cancel";
    EXPECT_TRUE(Zeile(a)->DTCODatei.isEmpty());
    EXPECT_TRUE(Zeile(b)->DTCODatei.isEmpty());
    // Row a had already been taken, yet its file is still there: deletion waits until the rows are
    // final, otherwise a rollback would lose the bytes.
    EXPECT_TRUE(QFileInfo::exists(Pfad(Zeile(a))));
    EXPECT_TRUE(QFileInfo::exists(Pfad(Zeile(b))));
}
