#include "ArchivFixture.h"

#include "backup_zip.h"
#include "fo_DatenReorganisation_logic.h"
#include "message_answers.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFileInfo>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

class DigitalReorg : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        const QByteArray fe = Datei(QStringLiteral("vu-gen1-a.ddd"));
        ASSERT_FALSE(fe.isEmpty());
        const QString feQuelle = writeOut(QStringLiteral("download.ddd"), fe);
        const QString kQuelle =
            writeOut(QStringLiteral("CR_20230101_120000_import.DDD"), Kartendatei());
        auto h = Halter();
        ASSERT_TRUE(LadeFE(*h, feQuelle));
        ASSERT_TRUE(loadCard(*h, kQuelle));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived);
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived);
        m_vorher = Zeilen();
        ASSERT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 2);
        m_program = m_dir.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(m_program));
    }

    DigitalDataReorganisation Reorg(int ort = 0)
    {
        DigitalDataReorganisation r(&m_connection);
        r.Input.Mandant = 1;
        r.Input.ArchivVerzeichnis = QStringLiteral("archiv/m0001");
        r.Input.Archivierungsort = ort;
        r.Input.BisDatum = Heute();
        r.Input.Benutzer = QStringLiteral("TESTER");
        r.Input.ProgramDirectory = m_program;
        r.Input.BisDatumText = DatumToStr(Heute());
        return r;
    }

    static double Heute() { return std::floor(QDateTimeToDateTime(QDateTime::currentDateTime())); }

    int TageDerDateien()
    {
        return Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_ArchivDatei IN "
                                     "(SELECT ID FROM ARCHIVDATEIEN)"));
    }

    QStringList ArchivDateien() { return Dateien(Archiv()); }

    QString m_vorher, m_program;
};

INSTANTIATE_TEST_SUITE_P(Engines, DigitalReorg, AllEngines, PrintEngine);

} // namespace

// Packing on: the zip named after tenant, cut-off and start holds both files; afterwards the
// rows of the two files and the files themselves are gone, the logbook has its three lines and
// the run ends with (131).
TEST_P(DigitalReorg, PacksThenDeletesRowsAndFiles)
{
    DigitalDataReorganisation r = Reorg();
    std::vector<TObjDatei> files;
    ASSERT_TRUE(r.LadeDateiliste(files));
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(ArchivDateien().size(), 2);
    for (const TObjDatei &f : files)
        EXPECT_TRUE(QFileInfo::exists(f.GetPfadname())) << f.GetPfadname().toStdString();
    const int tage = Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE"));
    const int eigene = TageDerDateien();
    ASSERT_GT(eigene, 0);

    TestKit::MessageAnswers answers(mrOk);
    const double jetzt = EncodeDateTime(2026, 3, 4, 5, 6, 7);
    ASSERT_EQ(r.Run(files, {true, true}, true, jetzt), DigitalDataReorganisation::Result::Done);
    EXPECT_EQ(answers.numbers(), QList<int>{131});

    const QString zip =
        GetBackupDir() + QStringLiteral("DROVANA_M0001_%1_20260304_050607.zip")
                             .arg(FormatDateTimePattern(QStringLiteral("yyyymmdd"), Heute()));
    EXPECT_EQ(r.LastZip(), zip);
    QStringList members;
    QString error;
    ASSERT_TRUE(ListBackupZip(zip, members, error)) << error.toStdString();
    QStringList names;
    for (const QString &m : members)
        names << QFileInfo(m).fileName();
    names.sort();
    QStringList expected;
    for (const TObjDatei &f : files)
        expected << f.Dateiname;
    expected.sort();
    EXPECT_EQ(names, expected);

    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGEDATEIENREF")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE")), tage - eigene);
    EXPECT_TRUE(ArchivDateien().isEmpty()) << ArchivDateien().join(' ').toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'DATAREORG' "
                                    "AND Stufe = 0")),
              3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung = :M"),
                     {QStringLiteral("Datenreorganisation abgeschlossen")}),
              1);
    const QStringList &p = r.Protocol.Lines();
    EXPECT_TRUE(p.filter(QStringLiteral("Datei gelöscht: ")).size() == 2)
        << p.join('\n').toStdString();
    EXPECT_EQ(p.filter(QStringLiteral("zur Sicherung hinzugefuegt")).size(), 2);
    EXPECT_TRUE(p.first().endsWith(QStringLiteral(" Datenreorganisation")));
    EXPECT_TRUE(QFileInfo::exists(QDir(m_program).filePath(QStringLiteral("datenreorg.log"))));
}

// A failure inside the transaction leaves every row and every file; the run ends with (132).
TEST_P(DigitalReorg, FailureInTheTransactionLeavesEverything)
{
    DigitalDataReorganisation r = Reorg();
    std::vector<TObjDatei> files;
    ASSERT_TRUE(r.LadeDateiliste(files));
    const QStringList vorherDateien = ArchivDateien();
    r.BeforeDelete = [&](const TObjDatei &f) { return f.ID != files.back().ID; };
    TestKit::MessageAnswers answers(mrOk);
    EXPECT_EQ(r.Run(files, {true, true}, false, 0), DigitalDataReorganisation::Result::Failed);
    EXPECT_EQ(answers.numbers(), QList<int>{132});
    EXPECT_EQ(Zeilen(), m_vorher);
    EXPECT_EQ(ArchivDateien(), vorherDateien);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'DATAREORG'")),
              0);
    EXPECT_TRUE(r.Protocol.ErrorFlag());
}

// Ranges and marks decide what goes: a driver range lists the card file, a vehicle range the
// vehicle-unit file; an unmarked row stays with its file; location 1 never touches files.
TEST_P(DigitalReorg, RangesMarksAndLocation)
{
    {
        DigitalDataReorganisation r = Reorg();
        r.Input.Range.Art = ReorgRange::Kind::Driver;
        r.Input.Range.VonNachname = r.Input.Range.BisNachname = QStringLiteral("TEST_SURNAME");
        r.Input.Range.VonVorname = r.Input.Range.BisVorname = Wert(
            QStringLiteral("SELECT Vorname FROM KARTEN WHERE Kartennummer = :K"), {Kartennummer});
        std::vector<TObjDatei> files;
        ASSERT_TRUE(r.LadeDateiliste(files));
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(files[0].Dateiname.startsWith(QStringLiteral("CR_")));
    }
    {
        DigitalDataReorganisation r = Reorg();
        r.Input.Range.Art = ReorgRange::Kind::Vehicle;
        r.Input.Range.VonRegNr = r.Input.Range.BisRegNr = QStringLiteral("5104JNL");
        std::vector<TObjDatei> files;
        ASSERT_TRUE(r.LadeDateiliste(files));
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(files[0].Dateiname.startsWith(QStringLiteral("M_")));
    }
    {
        DigitalDataReorganisation r = Reorg();
        r.Input.BisDatum = Heute() - 1;
        std::vector<TObjDatei> files;
        EXPECT_FALSE(r.LadeDateiliste(files)) << "archived today, after the cut-off";
    }
    DigitalDataReorganisation r = Reorg(1);
    EXPECT_FALSE(r.FilesOnDisk());
    std::vector<TObjDatei> files;
    ASSERT_TRUE(r.LadeDateiliste(files));
    TestKit::MessageAnswers answers(mrOk);
    ASSERT_EQ(r.Run(files, {true, false}, true, 0), DigitalDataReorganisation::Result::Done);
    EXPECT_TRUE(r.LastZip().isEmpty()) << "no packing without files on disk";
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 1);
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE ID = :I"), {files[1].ID}),
        1);
    EXPECT_EQ(ArchivDateien().size(), 2) << "location 1 keeps the files";
}

// Packing asked for and none of the files on disk: nothing is deleted, no message, no log.
TEST_P(DigitalReorg, EmptyPackStopsBeforeDeleting)
{
    DigitalDataReorganisation r = Reorg();
    std::vector<TObjDatei> files;
    ASSERT_TRUE(r.LadeDateiliste(files));
    for (const TObjDatei &f : files)
        ASSERT_TRUE(QFile::remove(f.GetPfadname()));
    TestKit::MessageAnswers answers(mrOk);
    EXPECT_EQ(r.Run(files, {true, true}, true, 0), DigitalDataReorganisation::Result::Failed);
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(Zeilen(), m_vorher);
    EXPECT_FALSE(QFileInfo::exists(QDir(m_program).filePath(QStringLiteral("datenreorg.log"))));
    EXPECT_TRUE(r.Protocol.Lines().last().contains(QStringLiteral("Fehler! Datenreorganisation "
                                                                  "fehlerhaft!")));
}

TEST(ReorgRange, ChecksOrderOfTheActiveRange)
{
    const struct
    {
        ReorgRange::Kind art;
        const char *von, *bis;
        int message;
    } cases[] = {
        {ReorgRange::Kind::Driver, "MEIER", "ALT", 82},
        {ReorgRange::Kind::Driver, "ALT", "ALT", 0},
        {ReorgRange::Kind::Vehicle, "B-X 2", "B-X 1", 91},
        {ReorgRange::Kind::Vehicle, "B-X 1", "B-X 2", 0},
        {ReorgRange::Kind::None, "Z", "A", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.von);
        ReorgRange r;
        r.Art = c.art;
        r.VonNachname = r.VonRegNr = QString::fromLatin1(c.von);
        r.BisNachname = r.BisRegNr = QString::fromLatin1(c.bis);
        const auto errors = CheckReorgRange(r);
        if (c.message == 0)
            EXPECT_TRUE(errors.empty());
        else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_TRUE(errors[0].Text.startsWith(QStringLiteral("(0%1)").arg(c.message)));
        }
    }
}
