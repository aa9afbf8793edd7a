/*
 * Runs the archive rebuild on each engine against a database and an archive folder that hold two
 * downloads imported and archived beforehand. The fixture also adds one day row that belongs to
 * neither download and records the registered names and the files on disk. Each test sets up a
 * run, answers its messages automatically and compares rows, files and protocol with what was
 * there before. A successful run, refused tenants, a failed backup and a selection without files
 * are covered.
 */
#include "ArchivFixture.h"

#include "HvbMain.h"
#include "fo_DatenReorganisationNeuaufbauArchiv_logic.h"
#include "message_answers.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QFileInfo>

// Declared by hand, so the signature has to stay equal to that of the definition; Rebuild() calls
// it for each holder the run creates.
void SerienimportMitSignaturpruefung(TDTGDaten &halter);

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

// Every test begins with two archived files of tenant 1 and the day row 900400, which no file can
// bring back once it is deleted.
class ArchiveRebuildTest : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // A fatal assertion or a skip in the base SetUp ends just that function. Without this
        // check the import below would go on with a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped())
            return;
        const QString feQuelle =
            writeOut(QStringLiteral("download.ddd"), Datei(QStringLiteral("vu-gen1-a.ddd")));
        const QString kQuelle =
            writeOut(QStringLiteral("CR_20230101_120000_import.DDD"), Kartendatei());
        auto h = Halter();
        ASSERT_TRUE(LadeFE(*h, feQuelle));
        ASSERT_TRUE(loadCard(*h, kQuelle));
        // Two files are loaded and each of the two calls has to report Archived; the count of 2
        // rows in ARCHIVDATEIEN below confirms that both are registered.
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived);
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived);
        m_connection.AutoTransaction = true;
        // A day of other times: no archive file made it, so the rebuild keeps it.
        THvbQuery q;
        q.SetConnection(&m_connection);
        // The fixed ID lets a test look for exactly this row after the rebuild. Card and vehicle
        // are -1, so the row points to neither of the imported ones, and kind 400 is the one
        // Tage() counts separately.
        q.SetSQL(QStringLiteral("INSERT INTO TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                "Datum) VALUES (900400, 1, 400, -1, -1, :D)"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(EncodeDateTime(2023, 5, 6, 0, 0, 0));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        ASSERT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 2);
        // Both records are taken after the import and before a test adds files of its own, so
        // m_dateienVorher has exactly two entries.
        m_namen = Namen();
        m_dateienVorher = Dateien(Archiv());
        ASSERT_EQ(m_dateienVorher.size(), 2);
    }

    // Gives one text per registered file, path and name joined by a bar. Sorting by name makes two
    // results comparable even when the rebuild has inserted the rows in another order or under new
    // IDs.
    QStringList Namen()
    {
        QStringList out;
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT Dateiname, Dateipfad FROM ARCHIVDATEIEN WHERE Mandant = 1 "
                                "ORDER BY Dateiname"));
        q.ForEachRow([&](const THvbRow &row) {
            out << row.Field(row.Index(QStringLiteral("Dateipfad"))).AsString() + QLatin1Char('|') +
                       row.Field(row.Index(QStringLiteral("Dateiname"))).AsString();
            return true;
        });
        return out;
    }

    // Prepares a run for tenant 1 without a backup; tests change single fields before Run(). The
    // run gets plain pointers to the connection, user and tenant of the fixture, so it must not
    // outlive the fixture.
    std::unique_ptr<ArchiveRebuild> Rebuild()
    {
        auto r = std::make_unique<ArchiveRebuild>(&m_connection);
        r->Benutzer = m_benutzerObj.get();
        r->Mandant = m_mandantObj.get();
        r->AlleMandanten = false;
        r->Gewaehlt = {1};
        r->GewaehltTexte = {QStringLiteral("0001 Mandant 1")};
        r->MitDatensicherung = false;
        r->OnHolderCreated = [](TDTGDaten &h) { SerienimportMitSignaturpruefung(h); };
        return r;
    }

    /** The day rows of tenant 1 by kind, in one text. */
    QString Tage()
    {
        // The rows of kind 400 come first, then all rows: ten rows with one of kind 400 give
        // "1/10". A lost manual day therefore changes both numbers, a lost imported day just the
        // second.
        return QStringLiteral("%1/%2")
            .arg(Anzahl(
                QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE Mandant = 1 AND Satzart = 400")))
            .arg(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE Mandant = 1")));
    }

    QStringList m_namen, m_dateienVorher;
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveRebuildTest, AllEngines, PrintEngine);

} // namespace

// Over a folder with the two archived downloads and two files that are no downloads: every file
// is named once with its outcome, the downloads are registered again where they lie under their
// own names, the day rows come back and the day of other times survives; no file is touched.
TEST_P(ArchiveRebuildTest, RegistersEveryFileOfTheFolderInPlace)
{
    const QString tageVorher = Tage();
    const int refsVorher = Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGEDATEIENREF"));
    // Both files are written after SetUp, so they lie in the folder without a row in
    // ARCHIVDATEIEN: one holds text, the other is empty and has the extension of a download.
    writeOut(QStringLiteral("notiz.txt"), "keine Daten", Archiv());
    writeOut(QStringLiteral("leer.ddd"), QByteArray(), Archiv());
    const QStringList vorher = Dateien(Archiv());

    auto r = Rebuild();
    EXPECT_TRUE(r->CheckPlausibilitaet().isEmpty());
    // Two downloads and the two files added above make 4; files that turn out to be unreadable are
    // counted as well.
    EXPECT_EQ(r->ZaehleArchivdateien(), 4);
    TestKit::MessageAnswers answers(mrOk);
    ASSERT_EQ(r->Run(), ArchiveRebuild::Result::Done)
        << r->Protocol.Lines().join('\n').toStdString();
    // The whole list is compared, so a further message during the run would fail the test too.
    EXPECT_EQ(answers.numbers(), QList<int>{131});

    EXPECT_EQ(Namen(), m_namen);
    EXPECT_EQ(Tage(), tageVorher);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID = 900400")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGEDATEIENREF")), refsVorher);
    EXPECT_EQ(Dateien(Archiv()), vorher);

    const QStringList &p = r->Protocol.Lines();
    const QString text = p.join('\n');
    for (const QString &name : vorher) {
        // A file is logged as "- " and its full path. A count of exactly 1 rules out a file that
        // was left out as well as one handled twice.
        const QString zeile = QStringLiteral("- ") + QDir(Archiv()).filePath(name);
        EXPECT_EQ(p.count(zeile), 1) << name.toStdString() << "\n" << text.toStdString();
    }
    const QString ungueltig =
        QStringLiteral("Format ungültig: Datei entspricht nicht Anhang 1B-Format");
    EXPECT_EQ(p.count(QStringLiteral("  => Archivierung OK")), 2) << text.toStdString();
    // The path line of notiz.txt adds 1 to the sum, so at least one line with either failure text
    // is needed to reach 2.
    EXPECT_EQ(p.count(QStringLiteral("- ") + QDir(Archiv()).filePath(QStringLiteral("notiz.txt"))) +
                      p.count(ungueltig) + p.count(QStringLiteral("Lesefehler")) >=
                  2,
              true);
    const int n =
        int(p.indexOf(QStringLiteral("- ") + QDir(Archiv()).filePath(QStringLiteral("notiz.txt"))));
    // A missing line gives -1, and n + 1 would then point to the first protocol line, so the test
    // stops here.
    ASSERT_GE(n, 0);
    // The outcome stands directly below the line of its file. value() gives an empty text past the
    // end, so a protocol that breaks off fails the comparison and does not crash.
    EXPECT_EQ(p.value(n + 1), ungueltig) << text.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("4 Datei(en) ausgewählt")));
    EXPECT_TRUE(p.contains(QStringLiteral("2 Datei(en) fehlerfrei importiert")));
    EXPECT_TRUE(p.contains(QStringLiteral("2 Datei(en) nicht importiert")));
    EXPECT_TRUE(p.contains(QStringLiteral("Mandant: 0001 Mandant 1")));
    EXPECT_TRUE(p.contains(QStringLiteral("- Datensicherung vor Neuaufbau durchführen: Nein")));
    // Two files were not imported, yet the error flag stays off: files that are no downloads do
    // not make the run a failed one.
    EXPECT_FALSE(r->Protocol.ErrorFlag());
}

// A tenant whose archive lives in the database alone, or whose rows name files of another
// folder, is refused with a line of its own and keeps every row; the run fails with (132).
TEST_P(ArchiveRebuildTest, RefusesTenantsWhoseFilesTheFolderDoesNotHold)
{
    // One refusal: a name for the trace, the change that brings it about and the text expected in
    // the protocol. The text is UTF-8, which is why it is converted with fromUtf8 before the
    // search.
    struct Fall
    {
        const char *name;
        std::function<void()> vorbereiten;
        const char *zeile;
    };
    // The cases run in this order on the same database. The second one sets Archivierungsziel back
    // to 0, since otherwise the refusal of the first would still apply.
    const std::vector<Fall> faelle = {
        {"database only",
         [&] {
             tuEinstellungen e(&m_connection);
             TRecEinstellungenAllgemein rec =
                 e.GetEinstellungenAllgemein(1, QStringLiteral("TESTER"));
             rec.Mandant = 1;
             rec.Benutzer = QStringLiteral("TESTER");
             rec.Archivierungsziel = 1;
             e.SetEinstellungenAllgemein(rec);
         },
         "Archivdateien werden nur in der Datenbank gespeichert. Neuaufbau nicht möglich !"},
        {"older folder",
         [&] {
             tuEinstellungen e(&m_connection);
             TRecEinstellungenAllgemein rec =
                 e.GetEinstellungenAllgemein(1, QStringLiteral("TESTER"));
             rec.Mandant = 1;
             rec.Benutzer = QStringLiteral("TESTER");
             rec.Archivierungsziel = 0;
             e.SetEinstellungenAllgemein(rec);
             // Just the row with the lowest ID gets another path, so one of the two files lies
             // outside the folder and the message has to say 1.
             Exec(QStringLiteral("UPDATE ARCHIVDATEIEN SET Dateipfad = 'archiv/alt' WHERE ID = "
                                 "(SELECT MIN(ID) FROM ARCHIVDATEIEN)"));
         },
         "1 Archivdatei(en) liegen nicht im Archivverzeichnis des Mandanten. Neuaufbau nicht "
         "möglich !"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The change comes before the snapshots, so they already contain it and differ from the
        // later state just by what the run does.
        f.vorbereiten();
        const QString zeilen = Zeilen();
        const QStringList namen = Namen();
        auto r = Rebuild();
        TestKit::MessageAnswers answers(mrOk);
        EXPECT_EQ(r->Run(), ArchiveRebuild::Result::Failed);
        EXPECT_EQ(answers.numbers(), QList<int>{132});
        EXPECT_EQ(Zeilen(), zeilen);
        EXPECT_EQ(Namen(), namen);
        EXPECT_EQ(Dateien(Archiv()), m_dateienVorher);
        const QStringList &p = r->Protocol.Lines();
        // filter() looks for a part of a line, so the expected text may have other text before or
        // after it.
        EXPECT_FALSE(p.filter(QString::fromUtf8(f.zeile)).isEmpty()) << p.join('\n').toStdString();
        // No line about deleting days may appear: the refusal has to come before the first
        // deletion, not after it.
        EXPECT_TRUE(p.filter(QStringLiteral("Löschen der Tage")).isEmpty());
        EXPECT_TRUE(r->Protocol.ErrorFlag());
    }
}

// The backup runs first; when it fails no tenant is touched. Without any file in the chosen
// tenants' folders the run is refused by (264).
TEST_P(ArchiveRebuildTest, FailedBackupTouchesNothingAndEmptyFoldersAreRefused)
{
    const QString zeilen = Zeilen();
    auto r = Rebuild();
    r->MitDatensicherung = true;
    int gesichert = 0;
    // The callback counts its calls and returns -1, which the run has to treat as a failed backup.
    // The counter proves that it was asked once and that the failure was not ignored.
    r->Datensicherung = [&] {
        ++gesichert;
        return -1;
    };
    TestKit::MessageAnswers answers(mrOk);
    EXPECT_EQ(r->Run(), ArchiveRebuild::Result::Failed);
    EXPECT_EQ(gesichert, 1);
    EXPECT_EQ(answers.numbers(), QList<int>{132});
    EXPECT_EQ(Zeilen(), zeilen);
    EXPECT_TRUE(r->Protocol.Lines().contains(
        QStringLiteral("- Datensicherung vor Neuaufbau durchführen: Ja")));

    auto leer = Rebuild();
    // Tenant 2 has no archived file, so the count is 0 and CheckPlausibilitaet() returns the
    // message; an empty text would mean that the run may start.
    leer->Gewaehlt = {2};
    EXPECT_EQ(leer->ZaehleArchivdateien(), 0);
    EXPECT_EQ(
        leer->CheckPlausibilitaet(),
        QStringLiteral("(264) Keine Dateien im Archiv vorhanden. Reorganisation nicht möglich !"));
    // With all tenants the selection {2} no longer limits the count, and the two files of tenant 1
    // appear.
    leer->AlleMandanten = true;
    EXPECT_EQ(leer->ZaehleArchivdateien(), 2);
}
