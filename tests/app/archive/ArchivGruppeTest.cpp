// Several files archived in one archive group: a file that fails inside the group leaves
// nothing of itself and the others are archived (under save points on the servers; embedded a
// file failing after writing hands the pending files back to be archived again); a group whose
// commit fails reports every pending file failed and leaves nothing of them, their sources
// untouched.
#include "ArchivFixture.h"

#include "HvbMain.h"
#include "archive_group.h"
#include "un_DTGDaten.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <memory>
#include <vector>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

class ArchivGruppe : public TArchivTest
{
protected:
    struct Datei
    {
        QString quelle;
        QString aaa;
        std::unique_ptr<TDTGDaten> halter;
        ArchiveResult ergebnis = ArchiveResult::Failed;
        int gemeldet = 0; // how often the group told the outcome
        bool festgeschrieben = false;
        QString fehler;
    };

    /** Loads the card file `name` (card `nummer`) into a holder of its own that joins `g`. */
    std::unique_ptr<Datei> Lade(const QString &name, const char *nummer, ArchiveGroup &g)
    {
        auto d = std::make_unique<Datei>();
        d->quelle = writeOut(name, Kartendatei(nummer));
        d->aaa = QDir(m_import).filePath(QFileInfo(name).completeBaseName() + ".AAA");
        d->halter = Halter();
        d->halter->Group = &g;
        EXPECT_TRUE(loadCard(*d->halter, d->quelle));
        return d;
    }

    void Archiviere(Datei &d, ArchiveGroup &g)
    {
        d.ergebnis = d.halter->Archiviere();
        if (d.ergebnis == ArchiveResult::Pending)
            g.whenSettled([&d](bool festgeschrieben, const QString &fehler) {
                ++d.gemeldet;
                d.festgeschrieben = festgeschrieben;
                d.fehler = fehler;
            });
    }

    int Zeilen(const char *tabelle)
    {
        return Anzahl(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabelle)));
    }

    QStringList Archivdateien() { return QDir(Archiv()).entryList(QDir::Files | QDir::Hidden); }
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchivGruppe, AllEngines, PrintEngine);

/** The servers: each file under a save point of its own. */
class ArchivGruppeServer : public ArchivGruppe
{
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchivGruppeServer,
                         ::testing::Values(TEngine::Firebird, TEngine::MariaDB), PrintEngine);

class ArchivGruppeSQLite : public ArchivGruppe
{
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchivGruppeSQLite, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

// The middle file fails after its rows are written (its archive copy cannot be made): it is
// rolled back alone, its source stays, and the files before and after it are archived whole.
TEST_P(ArchivGruppeServer, FileFailingInsideTheGroupLeavesNothingOfItself)
{
    ArchiveGroup gruppe(&m_connection);
    auto a = Lade(QStringLiteral("CR_20230401_100000_a.DDD"), "DRIVER00000021", gruppe);
    auto b = Lade(QStringLiteral("CR_20230402_100000_b.DDD"), "DRIVER00000022", gruppe);
    auto c = Lade(QStringLiteral("CR_20230403_100000_c.DDD"), "DRIVER00000023", gruppe);
    const QString zielA = a->halter->GetArchivdateiname();
    const QString zielC = c->halter->GetArchivdateiname();
    // A folder where the middle file's temporary copy would go: the copy fails.
    const QFileInfo ziel(b->halter->GetArchivdateiname());
    ASSERT_FALSE(ziel.fileName().isEmpty());
    const QString sperre = QDir(Archiv()).filePath("." + ziel.fileName() + ".tmp");
    ASSERT_TRUE(QDir().mkpath(sperre));

    Archiviere(*a, gruppe);
    Archiviere(*b, gruppe);
    Archiviere(*c, gruppe);
    EXPECT_EQ(a->ergebnis, ArchiveResult::Pending);
    EXPECT_EQ(b->ergebnis, ArchiveResult::CardFailed);
    EXPECT_EQ(c->ergebnis, ArchiveResult::Pending);
    EXPECT_FALSE(a->halter->StatusFK.Archiviert) << "not archived before the commit";
    EXPECT_TRUE(QFileInfo::exists(a->quelle)) << "untouched before the commit";
    EXPECT_EQ(Archivdateien().filter(QRegularExpression("^CR_")), QStringList())
        << "no archive file has its name before the commit";

    ASSERT_TRUE(gruppe.commit()) << gruppe.errorText().toStdString();
    for (const auto &[d, archiv] : {std::pair{a.get(), zielA}, std::pair{c.get(), zielC}}) {
        SCOPED_TRACE(d->quelle.toStdString());
        EXPECT_EQ(d->gemeldet, 1);
        EXPECT_TRUE(d->festgeschrieben);
        EXPECT_TRUE(d->halter->StatusFK.Archiviert);
        EXPECT_FALSE(QFileInfo::exists(d->quelle));
        EXPECT_TRUE(QFileInfo::exists(d->aaa));
        QFile f(archiv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_EQ(f.size(), QFileInfo(d->aaa).size());
    }
    EXPECT_EQ(b->gemeldet, 0) << "a failed file is not pending";
    EXPECT_TRUE(QFileInfo::exists(b->quelle)) << "the failed file's source stays";
    EXPECT_FALSE(QFileInfo::exists(b->aaa));
    EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN WHERE Kartennummer = :K"),
                     {QStringLiteral("DRIVER0000002200")}),
              0)
        << "the failed file's card is rolled back with it";
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Karte NOT IN "
                                    "(SELECT ID FROM KARTEN)")),
              0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGEDATEIENREF WHERE ID_ArchivDateien "
                                    "NOT IN (SELECT ID FROM ARCHIVDATEIEN)")),
              0);
    // The two archived files hold their own days, as each alone would.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Karte = (SELECT ID FROM "
                                    "KARTEN WHERE Kartennummer = :K)"),
                     {QStringLiteral("DRIVER0000002100")}),
              Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Karte = (SELECT ID FROM "
                                    "KARTEN WHERE Kartennummer = :K)"),
                     {QStringLiteral("DRIVER0000002300")}));
    QDir(sperre).removeRecursively();
    EXPECT_EQ(Archivdateien().filter(QStringLiteral(".tmp")), QStringList());

    // Once the obstacle is gone the failed file is archived like any other.
    b->halter->Group = nullptr;
    ASSERT_TRUE(loadCard(*b->halter, b->quelle));
    EXPECT_EQ(b->halter->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
}

// Embedded there is no save point per file: the middle file fails after its rows are written
// (its archive copy cannot be made), and the whole transaction goes. The file pending before it
// did not fail: it is undone (no copy, source untouched, journal settled) and handed back to be
// archived again; the file after it opens a new transaction. Archived again alone, the handed
// back file is stored whole; the failing one fails alone too.
TEST_P(ArchivGruppeSQLite, FileFailingAfterWritingHandsThePendingFilesBack)
{
    ArchiveGroup gruppe(&m_connection);
    auto a = Lade(QStringLiteral("CR_20230401_100000_a.DDD"), "DRIVER00000021", gruppe);
    auto b = Lade(QStringLiteral("CR_20230402_100000_b.DDD"), "DRIVER00000022", gruppe);
    auto c = Lade(QStringLiteral("CR_20230403_100000_c.DDD"), "DRIVER00000023", gruppe);
    const QFileInfo ziel(b->halter->GetArchivdateiname());
    ASSERT_FALSE(ziel.fileName().isEmpty());
    const QString sperre = QDir(Archiv()).filePath("." + ziel.fileName() + ".tmp");
    ASSERT_TRUE(QDir().mkpath(sperre));

    Archiviere(*a, gruppe);
    EXPECT_FALSE(gruppe.takeReplayWanted());
    Archiviere(*b, gruppe);
    EXPECT_EQ(a->ergebnis, ArchiveResult::Pending);
    EXPECT_EQ(b->ergebnis, ArchiveResult::CardFailed);
    EXPECT_EQ(a->gemeldet, 1) << "told at once";
    EXPECT_FALSE(a->festgeschrieben);
    EXPECT_FALSE(m_connection.InTransaction()) << "the whole transaction went";
    EXPECT_TRUE(gruppe.takeReplayWanted());
    EXPECT_FALSE(gruppe.takeReplayWanted()) << "reading it clears it";
    EXPECT_FALSE(a->halter->StatusFK.Archiviert);
    EXPECT_TRUE(QFileInfo::exists(a->quelle));
    EXPECT_FALSE(QFileInfo::exists(a->aaa));
    EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 0);
    EXPECT_EQ(Zeilen("KARTEN"), 0);
    EXPECT_EQ(Zeilen("TAGE"), 0);
    EXPECT_EQ(Zeilen("TAGEDATEIENREF"), 0);
    EXPECT_EQ(QDir(QDir(m_dbDir).filePath(".archivjournal"))
                  .entryList({QStringLiteral("*.lauf")}, QDir::Files | QDir::Hidden),
              QStringList())
        << "every journal entry settled";

    Archiviere(*c, gruppe);
    EXPECT_EQ(c->ergebnis, ArchiveResult::Pending);
    ASSERT_TRUE(gruppe.commit()) << gruppe.errorText().toStdString();
    EXPECT_EQ(c->gemeldet, 1);
    EXPECT_TRUE(c->festgeschrieben);
    EXPECT_FALSE(QFileInfo::exists(c->quelle));
    EXPECT_TRUE(QFileInfo::exists(c->aaa));
    EXPECT_EQ(a->gemeldet, 1) << "not told twice";
    EXPECT_FALSE(gruppe.takeReplayWanted());
    QDir(sperre).removeRecursively();
    EXPECT_EQ(Archivdateien().filter(QRegularExpression("^CR_")).size(), 1)
        << Archivdateien().join(' ').toStdString();
    EXPECT_EQ(Archivdateien().filter(QStringLiteral(".tmp")), QStringList());

    // Archived again, each alone.
    for (Datei *d : {a.get(), b.get()}) {
        SCOPED_TRACE(d->quelle.toStdString());
        d->halter->Group = nullptr;
        ASSERT_TRUE(loadCard(*d->halter, d->quelle));
        EXPECT_EQ(d->halter->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QFileInfo::exists(d->aaa));
    }
    EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Karte = (SELECT ID FROM "
                                    "KARTEN WHERE Kartennummer = :K)"),
                     {QStringLiteral("DRIVER0000002100")}),
              Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Karte = (SELECT ID FROM "
                                    "KARTEN WHERE Kartennummer = :K)"),
                     {QStringLiteral("DRIVER0000002300")}));
}

// A file that fails before it wrote anything (its archive name is taken by a row already, and
// its card is unknown: there is nothing to update) is dropped alone, embedded as well: the group
// stays open with the file pending before it, nothing is handed back.
TEST_P(ArchivGruppe, FileFailingBeforeWritingIsDroppedAlone)
{
    ArchiveGroup gruppe(&m_connection);
    auto a = Lade(QStringLiteral("CR_20230401_100000_a.DDD"), "DRIVER00000051", gruppe);
    auto b = Lade(QStringLiteral("CR_20230402_100000_b.DDD"), "DRIVER00000052", gruppe);
    auto c = Lade(QStringLiteral("CR_20230403_100000_c.DDD"), "DRIVER00000053", gruppe);
    const QString name = QFileInfo(b->halter->GetArchivdateiname()).fileName();
    ASSERT_FALSE(name.isEmpty());
    QSqlQuery q(m_connection.SqlDatabase());
    ASSERT_TRUE(q.prepare(
        QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateiname) VALUES (900, 1, :N)")));
    q.bindValue(QStringLiteral(":N"), name);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    q.finish();

    Archiviere(*a, gruppe);
    Archiviere(*b, gruppe);
    EXPECT_EQ(a->ergebnis, ArchiveResult::Pending);
    EXPECT_EQ(b->ergebnis, ArchiveResult::CardFailed);
    EXPECT_FALSE(gruppe.takeReplayWanted());
    EXPECT_EQ(a->gemeldet, 0) << "still pending";
    EXPECT_TRUE(m_connection.InTransaction()) << "the group goes on";
    Archiviere(*c, gruppe);
    EXPECT_EQ(c->ergebnis, ArchiveResult::Pending);
    ASSERT_TRUE(gruppe.commit()) << gruppe.errorText().toStdString();
    for (Datei *d : {a.get(), c.get()}) {
        SCOPED_TRACE(d->quelle.toStdString());
        EXPECT_EQ(d->gemeldet, 1);
        EXPECT_TRUE(d->festgeschrieben);
        EXPECT_TRUE(QFileInfo::exists(d->aaa));
    }
    EXPECT_TRUE(QFileInfo::exists(b->quelle));
    EXPECT_FALSE(QFileInfo::exists(b->aaa));
    EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN WHERE Kartennummer = :K"),
                     {QStringLiteral("DRIVER0000005200")}),
              0);
}

// A file archived already has its card brought up to date, and that is kept although the run
// fails. Kept inside the group, it must outlive a later file that fails after writing: the card
// keeps its new date, the file pending before it is archived.
TEST_P(ArchivGruppe, FileKeptAlthoughFailingOutlivesALaterFailure)
{
    const auto archivdatum = [this] {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "SELECT LtzArchivDatum_FK AS D FROM KARTEN WHERE Kartennummer = 'DRIVER0000006200'"));
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("D")).AsDateTime() : 0.0;
    };
    {
        // Archived once alone; its source comes back for the second time.
        auto vorher = Halter();
        const QString quelle =
            writeOut(QStringLiteral("CR_20230402_100000_b.DDD"), Kartendatei("DRIVER00000062"));
        ASSERT_TRUE(loadCard(*vorher, quelle));
        ASSERT_EQ(vorher->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    }
    const double erstesDatum = archivdatum();
    ASSERT_GT(erstesDatum, 0.0);
    QThread::msleep(20);

    ArchiveGroup gruppe(&m_connection);
    auto a = Lade(QStringLiteral("CR_20230401_100000_a.DDD"), "DRIVER00000061", gruppe);
    auto b = Lade(QStringLiteral("CR_20230402_100000_b.DDD"), "DRIVER00000062", gruppe);
    auto c = Lade(QStringLiteral("CR_20230403_100000_c.DDD"), "DRIVER00000063", gruppe);
    const QFileInfo ziel(c->halter->GetArchivdateiname());
    ASSERT_FALSE(ziel.fileName().isEmpty());
    const QString sperre = QDir(Archiv()).filePath("." + ziel.fileName() + ".tmp");
    ASSERT_TRUE(QDir().mkpath(sperre));

    Archiviere(*a, gruppe);
    Archiviere(*b, gruppe);
    Archiviere(*c, gruppe);
    EXPECT_EQ(a->ergebnis, ArchiveResult::Pending);
    EXPECT_EQ(b->ergebnis, ArchiveResult::CardFailed) << "archived already";
    EXPECT_EQ(c->ergebnis, ArchiveResult::CardFailed);
    EXPECT_FALSE(gruppe.takeReplayWanted()) << "nothing pending was undone";
    ASSERT_TRUE(gruppe.commit()) << gruppe.errorText().toStdString();
    EXPECT_EQ(a->gemeldet, 1);
    EXPECT_TRUE(a->festgeschrieben);
    EXPECT_TRUE(QFileInfo::exists(a->aaa));
    EXPECT_GT(archivdatum(), erstesDatum) << "the card's update is kept";
    EXPECT_TRUE(QFileInfo::exists(c->quelle));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN WHERE Kartennummer = :K"),
                     {QStringLiteral("DRIVER0000006300")}),
              0);
    EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 2);
    QDir(sperre).removeRecursively();
}

// The engine refuses the group's commit: every pending file is reported failed with the
// engine's reason, nothing of them is stored, no archive file is left and their sources stay
// untouched; each can be archived again.
TEST_P(ArchivGruppeSQLite, FailedCommitFailsEveryPendingFile)
{
    // A constraint checked only at the commit, broken inside the group's transaction.
    QSqlQuery q(m_connection.SqlDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA foreign_keys = ON")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE ELTERN (ID INTEGER PRIMARY KEY)")));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE KIND (REF INTEGER REFERENCES ELTERN(ID) "
                                      "DEFERRABLE INITIALLY DEFERRED)")));

    std::vector<std::unique_ptr<Datei>> dateien;
    {
        ArchiveGroup gruppe(&m_connection);
        for (const char *n : {"DRIVER00000031", "DRIVER00000032"}) {
            const QString name =
                QStringLiteral("CR_2023050%1_100000_f.DDD").arg(dateien.size() + 1);
            dateien.push_back(Lade(name, n, gruppe));
            Archiviere(*dateien.back(), gruppe);
            ASSERT_EQ(dateien.back()->ergebnis, ArchiveResult::Pending)
                << m_fehler.join(QLatin1Char('\n')).toStdString();
        }
        ASSERT_TRUE(m_connection.InTransaction());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO KIND (REF) VALUES (99)")));
        EXPECT_FALSE(gruppe.commit());
        EXPECT_FALSE(gruppe.errorText().isEmpty());
        EXPECT_FALSE(m_connection.InTransaction()) << "rolled back";
    }
    for (const auto &d : dateien) {
        SCOPED_TRACE(d->quelle.toStdString());
        EXPECT_EQ(d->gemeldet, 1);
        EXPECT_FALSE(d->festgeschrieben);
        EXPECT_TRUE(d->fehler.contains(QStringLiteral("FOREIGN KEY"), Qt::CaseInsensitive))
            << d->fehler.toStdString();
        EXPECT_FALSE(d->halter->StatusFK.Archiviert);
        EXPECT_TRUE(QFileInfo::exists(d->quelle));
        EXPECT_FALSE(QFileInfo::exists(d->aaa));
    }
    EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 0);
    EXPECT_EQ(Zeilen("KARTEN"), 0);
    EXPECT_EQ(Zeilen("TAGE"), 0);
    EXPECT_EQ(Zeilen("TAGEDATEIENREF"), 0);
    EXPECT_EQ(Archivdateien(), QStringList()) << "neither archive file nor temporary copy";
    EXPECT_EQ(QDir(QDir(m_dbDir).filePath(".archivjournal"))
                  .entryList({QStringLiteral("*.lauf")}, QDir::Files | QDir::Hidden),
              QStringList())
        << "every journal entry settled";

    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM KIND")));
    for (const auto &d : dateien) {
        d->halter->Group = nullptr;
        ASSERT_TRUE(loadCard(*d->halter, d->quelle));
        EXPECT_EQ(d->halter->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 2);
}

// The keys of a run killed before its commit are handed out again: a dead run's entry whose key
// another file holds by now is not taken for committed. Its copy goes, its source stays.
TEST_P(ArchivGruppeSQLite, DeadRunWhoseKeyAnotherFileHoldsIsNotFinished)
{
    const QString erste = writeOut(QStringLiteral("CR_20230601_100000_a.DDD"), Kartendatei());
    auto h = Halter();
    ASSERT_TRUE(loadCard(*h, erste));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    h.reset();
    const int id = Anzahl(QStringLiteral("SELECT ID FROM ARCHIVDATEIEN"));
    ASSERT_GT(id, 0);

    // The entry of a dead run that took the same key for another file.
    const QString temp = writeOut(QStringLiteral(".CR_tot.DDD.tmp"), "halb", Archiv());
    const QString ziel = QDir(Archiv()).filePath(QStringLiteral("CR_tot.DDD"));
    const QString quelle =
        writeOut(QStringLiteral("CR_tot_quelle.DDD"), Kartendatei("DRIVER00000041"));
    writeOut(QStringLiteral("tot.lauf"),
             QStringLiteral("ID=%1\nTemp=%2\nZiel=%3\nQuelle=%4\nAAA=1\n")
                 .arg(id)
                 .arg(temp, ziel, quelle)
                 .toUtf8(),
             QDir(m_dbDir).filePath(QStringLiteral(".archivjournal")));

    auto naechste = Halter();
    ASSERT_TRUE(loadCard(*naechste, writeOut(QStringLiteral("CR_20230602_100000_b.DDD"),
                                             Kartendatei("DRIVER00000042"))));
    ASSERT_EQ(naechste->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp)) << "the dead run's copy goes";
    EXPECT_FALSE(QFileInfo::exists(ziel)) << "and is not taken for an archive file";
    EXPECT_TRUE(QFileInfo::exists(quelle)) << "its source stays to be archived";
    EXPECT_FALSE(QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("CR_tot_quelle.AAA"))));
}
