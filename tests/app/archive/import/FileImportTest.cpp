// The file import's decisions on real files: the checks before a read against the archive of
// the tenant, the read with its repairs, the signature rules of cards and vehicle units, and
// the clean-up of imported files.
#include "ArchivFixture.h"
#include "ImportTestSupport.h"

#include "archivingrun.h"
#include "cardreaderimport.h"
#include "fileimport.h"
#include "repaired_name.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDateTime>
#include <QUuid>

using namespace TestEngines;
using namespace ImportTestdaten;
using ArchivTestdaten::Datei;

namespace {

// Runs the import on real files for each engine, from the check through the read to archiving and
// the later clean-up. A test usually writes a file, creates a holder, builds a FileImport on it
// and then reads the outcome from two places: the messages in Fehler and the status records in the
// holder. CheckPlausibilitaet empties the holder, so it belongs before readIn, and an ArchivingRun
// needs a holder that readIn has filled. Loader, Repair, Ask and Leserliste are replaced where a
// test must steer a decision or do without a device. The user name is unique per test, which keeps
// the repair folders of different runs apart.
class ImportEngine : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (Stopped())
            return;
        VertraueTestkette(GetIniFileName());
        SetUnattendedMode(true);
        // A user of its own: the repaired files land in its folder, removed afterwards.
        m_benutzerObj->Rec.Benutzer =
            QStringLiteral("import-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    }
    void TearDown() override
    {
        // Also runs when the set-up stopped early, hence the check for null. The folder name comes
        // from the user object, so the folder has to go before the base class cleans up.
        if (m_benutzerObj)
            QDir(GetTempVerzeichnis(m_benutzerObj->Rec.Benutzer)).removeRecursively();
        SetUnattendedMode(false);
        TArchivTest::TearDown();
    }

    // The import works on the caller's holder and does not own it; the holder must live at least
    // as long as the returned object.
    std::unique_ptr<FileImport> Import(TDTGDaten &h, FileImport::Kind kind, int mandant = 1)
    {
        auto i = std::make_unique<FileImport>(kind, h, &m_connection);
        i->Mandant = mandant;
        i->Benutzer = m_benutzerObj->Rec.Benutzer;
        return i;
    }

    // Drops everything but the texts and keeps their order, so a whole list can be compared at
    // once.
    static QStringList Texte(const FileImport &i)
    {
        QStringList t;
        for (const FileImport::Error &e : i.Fehler)
            t << e.Text;
        return t;
    }

    /** Writes the file with the modification time given (seconds since the epoch). */
    QString SchreibeMitZeit(const QString &name, const QByteArray &daten, qint64 zeit,
                            const QString &dir = QString())
    {
        // The file is written first and stamped afterwards, since a later write would change the
        // time again. ReadWrite opens it without cutting the content, and setFileTime needs an
        // open file.
        const QString pfad = writeOut(name, daten, dir);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(
            f.setFileTime(QDateTime::fromSecsSinceEpoch(zeit), QFileDevice::FileModificationTime));
        return pfad;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ImportEngine, AllEngines, PrintEngine);

// Messages are compared in full, number included, so a changed wording fails here. 046 refuses the
// file outright, while 047 is first put as a question.
const QString Text046 =
    QStringLiteral("(046) Eine Datei mit gleichem Namen, Erstelldatum, Größe und "
                   "Kontrollsumme ist bereits archiviert worden!");
const QString Text047 =
    QStringLiteral("(047) Eine Datei mit gleichem Namen aber unterschiedlichem Erstelldatum, Größe "
                   "oder Kontrollsumme ist bereits archiviert worden!");
const QString Text009 = QStringLiteral("(009) Die angegebene Datei ist nicht vorhanden");
const QString Text336 = QStringLiteral("(336) Mandanten-Archivverzeichnis kann nicht als "
                                       "Serienimport-Verzeichnis ausgewählt werden !");
const QString Text374 = QStringLiteral("(374) Signaturfehler. Keine Archivierung möglich !");
const QString Text441 =
    QStringLiteral("(441) Signaturfehler in Geschwindigkeitsaufzeichnung. Archivierung möglich !");

constexpr qint64 Dateizeit = 1672574400; // 2023-01-01 12:00:00 UTC

} // namespace

// A signed card file is read, archived, and afterwards refused or questioned by the archive
// check of its tenant; another tenant's archive does not count.
TEST_P(ImportEngine, CardFileIsReadArchivedAndThenKnownToTheArchive)
{
    const QByteArray karte = SignierteKartendatei();
    ASSERT_FALSE(karte.isEmpty());
    const QString name = QStringLiteral("C_20230101_1200_TEST.DDD");
    // The fixed time matters further down: the same bytes written again must also carry the same
    // date to count as identical.
    QString datei = SchreibeMitZeit(name, karte, Dateizeit);

    auto h = Halter();
    auto imp = Import(*h, FileImport::Kind::Card);
    // Comes before the read because the check empties the holder; the other way round the data
    // just read would be lost.
    ASSERT_TRUE(imp->CheckPlausibilitaet(datei)) << Texte(*imp).join(u'\n').toStdString();
    ASSERT_TRUE(imp->readIn(datei)) << Texte(*imp).join(u'\n').toStdString();
    EXPECT_TRUE(Texte(*imp).isEmpty()) << Texte(*imp).join(u'\n').toStdString();
    EXPECT_TRUE(h->StatusFK.Geladen);
    EXPECT_EQ(h->StatusFK.Herkunft, 6) << "card images with signatures";
    // A reference into the holder and not a copy, so it shows the current state of the record.
    const TRecImportdatei &r = h->StatusFK.Importdatei;
    EXPECT_EQ(r.Importdateiname, name);
    EXPECT_EQ(r.ImportdateiGroesse, double(karte.size()));
    EXPECT_EQ(r.Kartentyp, 1);
    EXPECT_EQ(r.Nachname.trimmed(), QStringLiteral("TEST_SURNAME"));
    EXPECT_EQ(r.Vorname.trimmed(), QStringLiteral("TEST_FIRSTNAME"));
    EXPECT_EQ(r.KZNichtEUKonform, 0);
    EXPECT_TRUE(imp->ArchivierungErlaubt());
    // The text ends with a blank, which is part of the expected value.
    EXPECT_EQ(imp->GroesseText(), QLocale().toString(qint64(karte.size())) + u' ');

    ArchivingRun lauf(*h, &m_connection);
    lauf.Mandant = 1;
    lauf.Benutzer = m_benutzerObj->Rec.Benutzer;
    QStringList protokoll;
    lauf.Protokoll = [&](bool, const QString &t) { protokoll << t; };
    EXPECT_EQ(lauf.Start(), ArchivingRun::Outcome::Archived) << m_fehler.join(u'\n').toStdString();
    EXPECT_EQ(lauf.Meldung(), 126);
    EXPECT_EQ(protokoll.value(0), QStringLiteral("Mandant lt. Anmeldung"));
    EXPECT_TRUE(h->StatusFK.Archiviert);
    // The same import allowed archiving before the run; once the holder is marked as archived, a
    // second run is no longer offered.
    EXPECT_FALSE(imp->ArchivierungErlaubt());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE Importdateiname = "
                                    ":N AND Mandant = 1"),
                     {name}),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN")), 1);
    EXPECT_GT(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE")), 0);
    EXPECT_EQ(Dateien(Archiv(1)).size(), 1);
    EXPECT_TRUE(
        QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("C_20230101_1200_TEST.AAA"))));
    // The imported file now bears the ending AAA, which leaves the old name free for the loop
    // below to write it again.
    EXPECT_FALSE(QFileInfo::exists(datei));

    // The same name again: identical, different (answered "Nein" and "Ja"), other tenant.
    QByteArray anders = karte;
    // Flips one bit of the last byte. Name, size and time stay equal, so the checksum alone tells
    // the two files apart.
    anders[anders.size() - 1] = char(anders.at(anders.size() - 1) ^ 0x01);
    // The tenant decides which archive is asked: the identical bytes are refused for tenant 1 and
    // pass without a question for tenant 2.
    const struct
    {
        const char *why;
        QByteArray daten;
        int mandant;
        bool antwort;
        QStringList fehler;
        int fragen;
    } faelle[] = {
        {"identical", karte, 1, false, {Text046}, 0},
        {"other checksum, no", anders, 1, false, {Text047}, 1},
        {"other checksum, yes", anders, 1, true, {}, 1},
        {"other tenant", karte, 2, false, {}, 0},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        datei = SchreibeMitZeit(name, c.daten, Dateizeit);
        // A new holder and import for each case, so no message or answer is carried into the next
        // one.
        auto h2 = Halter();
        auto i2 = Import(*h2, FileImport::Kind::Card, c.mandant);
        int fragen = 0;
        QString frage;
        i2->Ask = [&](const QString &t) {
            ++fragen;
            frage = t;
            return c.antwort;
        };
        // The check succeeds exactly when no message is left. With the answer "Ja" text 047
        // appears only in the question, with "Nein" it also lands in Fehler.
        EXPECT_EQ(i2->CheckPlausibilitaet(datei), c.fehler.isEmpty());
        EXPECT_EQ(Texte(*i2), c.fehler);
        EXPECT_EQ(fragen, c.fragen);
        // The question joins both texts with a line break, so the user sees the reason together
        // with the choice.
        if (c.fragen)
            EXPECT_EQ(frage,
                      Text047 + QStringLiteral("\r\n") +
                          QStringLiteral("(048) Soll die Datei trotzdem eingelesen werden?"));
        EXPECT_FALSE(h2->HatDaten()) << "the check empties the holder";
    }
}

// Missing files and files inside a tenant's archive folder are refused before any read.
TEST_P(ImportEngine, MissingFilesAndArchiveFoldersAreRefused)
{
    // The folder belongs to tenant 2 while the import runs for tenant 1: the refusal is not
    // limited to the archive of the import's own tenant.
    ASSERT_TRUE(QDir().mkpath(Archiv(2)));
    const QString imArchiv = writeOut(QStringLiteral("C_X.DDD"), SignierteKartendatei(), Archiv(2));
    // An empty name and an existing folder get the same answer as a missing file, because only a
    // regular file is accepted.
    const struct
    {
        const char *why;
        QString datei;
        QString fehler;
    } faelle[] = {
        {"missing", QDir(m_import).filePath(QStringLiteral("fehlt.DDD")), Text009},
        {"empty name", QString(), Text009},
        {"folder", m_import, Text009},
        {"tenant archive", imArchiv, Text336},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        auto h = Halter();
        auto imp = Import(*h, FileImport::Kind::Card);
        EXPECT_FALSE(imp->CheckPlausibilitaet(c.datei));
        EXPECT_EQ(Texte(*imp), QStringList{c.fehler});
    }
}

// Card files: a changed signed EF is shown but never archivable; vehicle units: one failed
// check in the detailed speed block is accepted (441), any other failure is not (374).
TEST_P(ImportEngine, SignatureRulesDecideWhetherArchivingIsAllowed)
{
    // The message and the permission are separate results: 441 is reported and archiving stays
    // allowed, 374 is reported and blocks it.
    const struct
    {
        const char *why;
        FileImport::Kind kind;
        QByteArray daten;
        QStringList fehler;
        bool erlaubt;
    } faelle[] = {
        {"card signed", FileImport::Kind::Card, SignierteKartendatei(), {}, true},
        {"card changed", FileImport::Kind::Card, SignierteKartendatei(true), {Text374}, false},
        {"vu as downloaded",
         FileImport::Kind::Vu,
         Datei(QStringLiteral("vu-gen1-a.ddd")),
         {},
         true},
        {"vu speed block changed",
         FileImport::Kind::Vu,
         DownloadMitGeaendertemBlock(4),
         {Text441},
         true},
        {"vu day block changed",
         FileImport::Kind::Vu,
         DownloadMitGeaendertemBlock(2),
         {Text374},
         false},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        // Guards the table itself: a helper that could not supply its bytes would otherwise show
        // up as a confusing read failure.
        ASSERT_FALSE(c.daten.isEmpty());
        QString datei = writeOut(c.kind == FileImport::Kind::Card ? QStringLiteral("C_1.DDD")
                                                                  : QStringLiteral("M_1.DDD"),
                                 c.daten);
        auto h = Halter();
        auto imp = Import(*h, c.kind);
        // A failed signature does not make the read fail. The data are loaded for display, and
        // only ArchivierungErlaubt holds the file back.
        ASSERT_TRUE(imp->readIn(datei)) << Texte(*imp).join(u'\n').toStdString();
        EXPECT_EQ(Texte(*imp), c.fehler);
        EXPECT_EQ(imp->ArchivierungErlaubt(), c.erlaubt);
        if (c.kind == FileImport::Kind::Vu) {
            // Vehicle units fill StatusFE and cards fill StatusFK, so code that looks at one
            // record misses the files of the other kind.
            EXPECT_EQ(h->StatusFE.Herkunft, 8);
            EXPECT_EQ(h->StatusFE.Importdatei.VIN, QStringLiteral("LZYTCTE60F1047099"));
        }
    }
}

// The file import and the archive viewer tell a repaired copy by one rule: "_REP" in capitals in
// the file's own name, whatever its folder is called.
TEST_P(ImportEngine, RepairedCopyIsToldByTheNameAsTheViewerTellsIt)
{
    // One undamaged download serves all the cases, so no repair takes place and the result can
    // only come from the name.
    const QByteArray download = Datei(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_FALSE(download.isEmpty());
    const struct
    {
        const char *why;
        QString ordner;
        QString name;
        bool repariert;
    } faelle[] = {
        {"written by the repair", QString(), QStringLiteral("M_1_REP.DDD"), true},
        {"lower case", QString(), QStringLiteral("M_2_rep.DDD"), false},
        {"mixed case", QString(), QStringLiteral("M_3_Rep.DDD"), false},
        {"only the folder", QStringLiteral("Ablage_REP"), QStringLiteral("M_4.DDD"), false},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        QString dir;
        // Puts the marker into the folder alone: a search through the whole path would wrongly
        // find it in Ablage_REP.
        if (!c.ordner.isEmpty()) {
            dir = QDir(m_import).filePath(c.ordner);
            ASSERT_TRUE(QDir().mkpath(dir));
        }
        QString datei = writeOut(c.name, download, dir);
        auto h = Halter();
        auto imp = Import(*h, FileImport::Kind::Vu);
        ASSERT_TRUE(imp->readIn(datei)) << Texte(*imp).join(u'\n').toStdString();
        EXPECT_EQ(imp->Repariert(), c.repariert);
        // Asks the shared rule with the same path, so a change to only one side shows up as a
        // difference.
        EXPECT_EQ(IsRepairedFileName(datei), c.repariert);
    }
}

// A damaged download is read from its repaired copy; a file no repair mends ends with the
// view's reason after at most three attempts, and a declined repair ends at once.
TEST_P(ImportEngine, DamagedFilesAreRepairedAtMostThreeTimes)
{
    const QByteArray beschaedigt = BeschaedigterDownload();
    ASSERT_FALSE(beschaedigt.isEmpty());
    {
        QString datei = writeOut(QStringLiteral("M_20220907_1009.DDD"), beschaedigt);
        auto h = Halter();
        auto imp = Import(*h, FileImport::Kind::Vu);
        ASSERT_TRUE(imp->readIn(datei)) << Texte(*imp).join(u'\n').toStdString();
        // The path is passed in and out: readIn replaces it with that of the repaired copy, here
        // M_20220907_1009.DDD becomes M_20220907_1009_REP.DDD. Callers must go on with the changed
        // value.
        EXPECT_EQ(datei, QDir(m_import).filePath(QStringLiteral("M_20220907_1009_REP.DDD")));
        EXPECT_TRUE(imp->Repariert());
        EXPECT_EQ(h->StatusFE.Importdatei.KZNichtEUKonform, 1);
        EXPECT_EQ(h->StatusFE.Importdatei.Importdateiname,
                  QStringLiteral("M_20220907_1009_REP.DDD"));
        // The repair folder of the user holds a file under the name without the marker, while the
        // repaired copy lies in the import folder.
        EXPECT_TRUE(QFileInfo::exists(QDir(GetRepairedFilesVerzeichnis(m_benutzerObj->Rec.Benutzer))
                                          .filePath(QStringLiteral("M_20220907_1009.DDD"))));
    }
    // Each failed load is followed by a repair, the last one included, so three loads go with
    // three repairs. A declined repair stops after the first pair.
    const struct
    {
        const char *why;
        bool reparieren;
        int ladungen;
        int reparaturen;
        bool repariert;
    } faelle[] = {
        {"repairs that never mend", true, 3, 3, true},
        {"repair declined", false, 1, 1, false},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        QString datei = writeOut(QStringLiteral("M_kaputt.DDD"), QByteArray("not a download"));
        auto h = Halter();
        auto imp = Import(*h, FileImport::Kind::Vu);
        int ladungen = 0, reparaturen = 0;
        // Never succeeds and hands its reason back through the last parameter. It ignores the
        // path, so the files named by the repair below need not exist.
        imp->Loader = [&](const QString &, bool, QString &fehler) {
            ++ladungen;
            fehler = QStringLiteral("reason of the view");
            return false;
        };
        imp->Repair = [&](const QString &, int art, QString &d) {
            ++reparaturen;
            EXPECT_EQ(art, 1);
            if (!c.reparieren)
                return false;
            // The count at the end gives each attempt a name of its own; the first one yields
            // M_kaputt_REP.DDD1. No file is created.
            d = FuegeVorEndungEin(d, QStringLiteral("_REP")) + QString::number(reparaturen);
            return true;
        };
        EXPECT_FALSE(imp->readIn(datei));
        EXPECT_EQ(ladungen, c.ladungen);
        EXPECT_EQ(reparaturen, c.reparaturen);
        // Remains true although the read failed in the end: it tells that a repair was made, not
        // that it helped.
        EXPECT_EQ(imp->Repariert(), c.repariert);
        // The reason appears once, not once per attempt, and the holder is left empty.
        EXPECT_EQ(Texte(*imp), QStringList{QStringLiteral("reason of the view")});
        EXPECT_FALSE(h->HatDaten());
    }
}

// The archiving run reports every failure: a failed card run (-3) says (127) as a failed
// vehicle-unit run does; the whitelist rule without a tenant says (244).
TEST_P(ImportEngine, ArchivingRunReportsEveryOutcome)
{
    // Outcome and ArchiveResult are different levels: the whitelist case ends with its own
    // outcome, while the result below it is plain Failed.
    const struct
    {
        const char *why;
        int regel;
        bool archivKaputt;
        ArchivingRun::Outcome ende;
        ArchiveResult ergebnis;
        int meldung;
    } faelle[] = {
        {"card fails", 0, true, ArchivingRun::Outcome::Failed, ArchiveResult::CardFailed, 127},
        {"whitelist without tenant", 2, false, ArchivingRun::Outcome::Whitelist,
         ArchiveResult::Failed, 244},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        {
            tuEinstellungen e(&m_connection);
            TRecEinstellungenAllgemein rec = e.GetEinstellungenAllgemein(1, QString());
            rec.Mandant = 1;
            // Written in both rounds, so the rule of one case cannot act on the other.
            rec.MandantArchivierung = c.regel;
            rec.AutoimportVerzeichnis = m_autoImport;
            e.SetEinstellungenAllgemein(rec);
        }
        // Two calls, because the round before may have left a plain file at this path:
        // removeRecursively clears a folder, QFile::remove a file.
        QDir(Archiv(1)).removeRecursively();
        QFile::remove(Archiv(1));
        if (c.archivKaputt) {
            // A file where the tenant's archive folder should be: the copy cannot be made.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(Archiv(1)).path()));
            writeOut(QFileInfo(Archiv(1)).fileName(), "x", QFileInfo(Archiv(1)).path());
        }
        QString datei = writeOut(QStringLiteral("C_20230101_1200_RUN.DDD"), SignierteKartendatei());
        auto h = Halter();
        auto imp = Import(*h, FileImport::Kind::Card);
        ASSERT_TRUE(imp->readIn(datei));
        ArchivingRun lauf(*h, &m_connection);
        lauf.Mandant = 1;
        lauf.Benutzer = m_benutzerObj->Rec.Benutzer;
        EXPECT_EQ(lauf.Start(), c.ende);
        EXPECT_EQ(lauf.Ergebnis(), c.ergebnis);
        EXPECT_EQ(lauf.Meldung(), c.meldung);
        EXPECT_FALSE(h->StatusFK.Archiviert);
        // The failed copy must leave no row behind, or the archive would list a file it does not
        // hold.
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 0);
        EXPECT_EQ(h->WhitelistNeu, nullptr) << "the run's list is not left behind";
    }
}

// Closing deletes "*.AAA" files of the folder whose day lies before today minus the days set.
TEST_P(ImportEngine, ImportedFilesOlderThanTheSetDaysAreDeleted)
{
    // A fixed day in place of the clock, chosen so that the count back crosses the end of a
    // leap-year February.
    const double heute = QDateTimeToDateTime(QDateTime(QDate(2024, 3, 31), QTime(15, 0)));
    // 31 March minus 30 days is 1 March. The limit lies at the start of that day, so grenze.AAA
    // from 12:00 is kept although it is 30 days and 3 hours older than 15:00 on 31 March. alt.DDD
    // is by far the oldest and stays because of its ending.
    const struct
    {
        const char *name;
        QDate tag;
        bool bleibt;
    } dateien[] = {
        {"alt.AAA", QDate(2024, 2, 29), false},  // 31 days before
        {"grenze.AAA", QDate(2024, 3, 1), true}, // exactly 30 days before: kept
        {"neu.AAA", QDate(2024, 3, 30), true},
        {"alt.DDD", QDate(2023, 1, 1), true}, // not imported yet
    };
    for (const auto &d : dateien) {
        const QString p = writeOut(QString::fromLatin1(d.name), "x");
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime(d.tag, QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    double grenze = 0;
    // Returns the number of files deleted and passes the limit back through the last parameter.
    EXPECT_EQ(
        FileImport::LoescheImportierteDateien(&m_connection, 1, QString(), m_import, heute, grenze),
        1);
    EXPECT_EQ(grenze, QDateTimeToDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
    for (const auto &d : dateien)
        EXPECT_EQ(QFileInfo::exists(QDir(m_import).filePath(QString::fromLatin1(d.name))), d.bleibt)
            << d.name;

    // Switched off in the tenant's settings: nothing goes.
    tuEinstellungen e(&m_connection);
    TRecEinstellungenAllgemein rec = e.GetEinstellungenAllgemein(1, QString());
    rec.Mandant = 1;
    rec.ImportDateienLoeschen = false;
    e.SetEinstellungenAllgemein(rec);
    // The date value counts days, so this is 400 days later and the remaining AAA files would all
    // be old enough. Only the switch in the settings keeps them.
    EXPECT_EQ(FileImport::LoescheImportierteDateien(&m_connection, 1, QString(), m_import,
                                                    heute + 400, grenze),
              0);
    EXPECT_TRUE(QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("neu.AAA"))));
}

// The reader check: the configured reader must be offered; without a setting the first reader
// offered is taken and stored; without any reader (168).
TEST_P(ImportEngine, CardReaderCheckTakesTheFirstReaderOrSaysWhatIsMissing)
{
    // The last column is the setting stored after the check. A configured reader that is not
    // connected stays configured: "C" is not replaced by "A", even though "A" is offered.
    const struct
    {
        const char *why;
        QString eingestellt;
        QStringList leser;
        bool ok;
        QStringList fehler;
        QString danach;
    } faelle[] = {
        {"configured and present",
         QStringLiteral("B"),
         {QStringLiteral("A"), QStringLiteral("B")},
         true,
         {},
         QStringLiteral("B")},
        {"none set, first taken",
         QString(),
         {QStringLiteral("A"), QStringLiteral("B")},
         true,
         {},
         QStringLiteral("A")},
        {"configured, not connected",
         QStringLiteral("C"),
         {QStringLiteral("A")},
         false,
         {QStringLiteral("(167) Eingestellter Kartenleser ist nicht angeschlossen")},
         QStringLiteral("C")},
        {"none set, none connected",
         QString(),
         {},
         false,
         {QStringLiteral("(168) Bitte Kartenleser über \"Kartenleser einstellen\" auswählen")},
         QString()},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        tuEinstellungen e(&m_connection);
        // Overwrites what the previous case stored, including the reader the check may have saved
        // by itself.
        e.SetLeserEinstellungen({c.eingestellt});
        auto h = Halter();
        CardReaderImport leser(*h, &m_connection);
        // Supplies the list of readers from the table, so no device has to be connected.
        leser.Leserliste = [&] { return c.leser; };
        EXPECT_EQ(leser.PruefeKartenleser(), c.ok);
        EXPECT_EQ(leser.Fehler, c.fehler);
        TRecLeserEinstellungen rec;
        // Read back through the settings and not from the import object, which proves that the
        // chosen reader was really stored.
        e.GetLeserEinstellungen(rec);
        EXPECT_EQ(rec.Name, c.danach);
    }
    // The fixed name is appended straight to the user's temporary folder. Different users get
    // different files, while a new download of the same user goes to the same path.
    EXPECT_EQ(CardReaderImport::TempKartendatei(QStringLiteral("ANNA")),
              GetTempVerzeichnis(QStringLiteral("ANNA")) + QStringLiteral("CR_Download.DDD"));
}
