/*
 * Archives driver-card files into a test database and an archive folder, and checks that a run is
 * kept whole or leaves nothing behind. The kill tests hand the work to a child process, wait until
 * it reports the chosen step, kill it, and let a second run in the test process settle the
 * leftovers. The other tests archive within the test process and watch the order of steps, name
 * clashes, failed imports, file rights and the journal. Database, import folder and archive folder
 * are shared by the cases of one test, so each case uses dates of its own.
 */
#include "ArchivFixture.h"

#include "TestSupport.h"
#include "tu_hcomplib_text.h"
#include "un_DTGDaten.h"

#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

/** A driver identification of 14 characters for file `i` of case `n`. */
QByteArray KartenNr(int n, int i)
{
    // The length is 14 only while `n` and `i` have one digit each: 5 letters, 2 digits and 7 more
    // characters. Case 2, file 3 gives GROUP230000001.
    return "GROUP" + QByteArray::number(n) + QByteArray::number(i) + "0000001";
}

// The expected archive name of a file built by Kartendatei() without an argument. `zeit` is the
// download time that the source name also carries. Files of other drivers do not match it, which
// is why the group test searches by prefix.
QString KartenArchivname(const QString &zeit)
{
    return QStringLiteral("CR_%1_T_TEST_SURNAME_%2.DDD").arg(zeit, Kartennummer);
}

// Child and test process work on the same database and ini file, so the next run in the test
// process meets exactly what the killed one left.
class ArchivAbsturz : public TArchivTest
{
protected:
    /**
     * Archives `quellen` (more than one: as a group) in a child process that stops at `schritt`
     * of its first file (or before the group's commit) and is killed there with SIGKILL.
     */
    void ArchiviereUndToete(const QStringList &quellen, int schritt)
    {
        // As a local object it also cleans up on failure: if an assertion below returns early, the
        // destructor of QProcess kills the child.
        QProcess kind;
        kind.setProgram(TestSupport::BinaryPath(QStringLiteral(ARCHIVE_CHILD)));
        // The child reads its arguments by position: engine, database, four connection values, ini
        // file, first source, step and a "0". Further sources may only follow after these ten.
        QStringList argumente{QString::number(m_db->Kind()),
                              m_db->Database(),
                              m_db->Config().value(QStringLiteral("server")),
                              m_db->Config().value(QStringLiteral("port")),
                              m_db->Config().value(QStringLiteral("user")),
                              m_db->Config().value(QStringLiteral("password")),
                              GetIniFileName(),
                              quellen.at(0),
                              QString::number(schritt),
                              QStringLiteral("0")};
        // Empty for a single file, so the child then gets ten arguments; a group of three gives
        // twelve.
        argumente << quellen.mid(1);
        kind.setArguments(argumente);
        // Error text of the child goes straight to the test's own error output, which leaves
        // standard output free for the "STEP" message awaited below.
        kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kind.start();
        ASSERT_TRUE(kind.waitForStarted(10000));
        QByteArray ausgabe;
        // Output is collected because the word may arrive in pieces. The loop ends when it is
        // complete, when the child has ended, or after 60 seconds without new output.
        while (!ausgabe.contains("STEP") && kind.state() == QProcess::Running &&
               kind.waitForReadyRead(60000))
            ausgabe += kind.readAllStandardOutput();
        // A child that ended or hung before its step fails here, so a kill at the wrong moment
        // cannot count as a passed case.
        ASSERT_TRUE(ausgabe.contains("STEP")) << ausgabe.constData();
        kind.kill(); // SIGKILL
        ASSERT_TRUE(kind.waitForFinished(10000));
        // CrashExit shows that the signal ended the child. A normal exit would mean that it had
        // finished its run and cleaned up, and nothing would be left to settle.
        ASSERT_EQ(kind.exitStatus(), QProcess::CrashExit);
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchivAbsturz, AllEngines, PrintEngine);

// These tests run in the test process and on SQLite alone, unlike the kill tests, which are
// repeated for the engines in AllEngines.
class ArchivFehler : public TArchivTest
{
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchivFehler, ::testing::Values(TEngine::SQLite), PrintEngine);

} // namespace

// A run killed with SIGKILL in each of its steps: the next run settles what it left, and the
// database and the archive folder hold all of the killed run or nothing of it; its source file
// still exists, as itself or renamed to ".AAA".
TEST_P(ArchivAbsturz, KilledRunIsWholeOrGoneAfterTheNextRun)
{
    // The commit is the border: a run killed before it must vanish, a run killed after it must be
    // completed. A new step belongs on one side or the other, with `ganz` set to match.
    const struct
    {
        const char *why;
        TArchivSchritt schritt;
        bool ganz; // the killed run is kept whole (else nothing of it remains)
    } cases[] = {
        {"rows written", TArchivSchritt::ZeilenGeschrieben, false},
        {"file copied", TArchivSchritt::DateiKopiert, false},
        {"committed", TArchivSchritt::Festgeschrieben, true},
        {"source renamed", TArchivSchritt::QuelleBehandelt, true},
    };
    // Becomes a digit of the dates, so it must stay below 10. Case 1 archives a file of 20230501
    // and then one of 20230601, and no case meets the names of another.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ++n;
        const QString zeit = QStringLiteral("2023050%1_100000").arg(n);
        const QByteArray inhalt = Kartendatei();
        const QString quelle = writeOut(QStringLiteral("CR_%1_k.DDD").arg(zeit), inhalt);

        ArchiviereUndToete({quelle}, int(c.schritt));
        // A failed ASSERT in the helper leaves only the helper. Without this check the test would
        // go on with a child that was not killed as planned.
        if (HasFatalFailure())
            return;

        // The next archiving run, of another download, settles what the killed run left.
        const QString naechste =
            writeOut(QStringLiteral("CR_2023060%1_100000_n.DDD").arg(n), Kartendatei());
        // Made after the kill and destroyed at the end of the pass, so it is gone before the next
        // child starts.
        auto h = Halter();
        ASSERT_TRUE(loadCard(*h, naechste));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();

        const QString name = KartenArchivname(zeit);
        // Anzahl serves here to fetch an ID rather than a count; a result of 0 or less is taken as
        // "no such row".
        const int id =
            Anzahl(QStringLiteral("SELECT ID FROM ARCHIVDATEIEN WHERE Dateiname = :N"), {name});
        const QString archiv = QDir(Archiv()).filePath(name);
        if (c.ganz) {
            EXPECT_GT(id, 0);
            QFile f(archiv);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly))
                << Dateien(m_dbDir).join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(f.readAll(), inhalt);
            // The row of the file alone is not enough: a whole run also has its day references
            // and, checked next, its link to a card.
            EXPECT_GT(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGEDATEIENREF WHERE "
                                            "ID_ArchivDateien = :A"),
                             {id}),
                      0);
            EXPECT_GT(
                Anzahl(QStringLiteral("SELECT ID_Karte FROM ARCHIVDATEIEN WHERE ID = :A"), {id}),
                0);
        } else {
            EXPECT_LE(id, 0);
            EXPECT_FALSE(QFileInfo::exists(archiv));
        }
        EXPECT_EQ(Dateien(m_dbDir).filter(QStringLiteral(".tmp")), QStringList())
            << "no temporary copy is left";
        EXPECT_EQ(Dateien(m_dbDir).filter(QStringLiteral(".lauf")), QStringList())
            << "the journal is settled";
        const QString aaa = QDir(m_import).filePath(QStringLiteral("CR_%1_k.AAA").arg(zeit));
        // Comparing the two answers for inequality is an exclusive or: the test fails if both
        // files exist and also if neither does, which would mean a lost or doubled source.
        EXPECT_NE(QFileInfo::exists(quelle), QFileInfo::exists(aaa))
            << "the source exists as itself or as .AAA";
    }
}

// A group of three files killed with SIGKILL: before its commit nothing of any file remains
// and each can be archived again; once committed (killed while the second file is being
// finished), the next run finishes every file.
TEST_P(ArchivAbsturz, KilledGroupIsWholeOrGoneAfterTheNextRun)
{
    // Travels in the same argument as the TArchivSchritt values, so it must differ from each of
    // them.
    constexpr int VorDemFestschreiben = 100;
    const struct
    {
        const char *why;
        int schritt;
        bool ganz;
    } cases[] = {
        {"every file pending, nothing committed", VorDemFestschreiben, false},
        {"committed, the second file being finished", int(TArchivSchritt::Festgeschrieben), true},
        {"committed, the second source renamed", int(TArchivSchritt::QuelleBehandelt), true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ++n;
        QStringList zeiten;
        QStringList quellen;
        for (int i = 1; i <= 3; ++i) {
            // The zeros are added after arg() on purpose. Within the pattern, "%20000" would be
            // read as place marker %20 followed by "000", and the time would lose a digit. Case 2,
            // file 3 gives 20230802_130000.
            zeiten << QStringLiteral("2023080%1_1%2").arg(n).arg(i) + QStringLiteral("0000");
            // Each file gets a driver of its own, so the group covers three different cards.
            quellen << writeOut(QStringLiteral("CR_%1_g.DDD").arg(zeiten.last()),
                                Kartendatei(KartenNr(n, i)));
        }
        ArchiviereUndToete(quellen, c.schritt);
        if (HasFatalFailure())
            return;

        // The next archiving run settles what the killed group left.
        const QString naechste =
            writeOut(QStringLiteral("CR_2023090%1_100000_n.DDD").arg(n), Kartendatei());
        {
            // The inner block ends this object before the checks, which create further objects to
            // archive the sources again.
            auto h = Halter();
            ASSERT_TRUE(loadCard(*h, naechste));
            ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
                << m_fehler.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(Dateien(m_dbDir).filter(QStringLiteral(".tmp")), QStringList())
            << "no temporary copy is left";
        EXPECT_EQ(Dateien(m_dbDir).filter(QStringLiteral(".lauf")), QStringList())
            << "the journal is settled";
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // The archive file is named after the download time first.
            const QString praefix = QStringLiteral("CR_%1_").arg(zeiten.at(i));
            // A function rather than a value, because the folder is read a second time after the
            // file has been archived again. Only a single match yields a name, so a duplicate copy
            // fails the case of a kept group.
            const auto archivName = [&] {
                const QStringList da =
                    QDir(Archiv()).entryList({praefix + QLatin1Char('*')}, QDir::Files);
                return da.size() == 1 ? da.first() : QString();
            };
            const QString name = archivName();
            // The surname part of the name is left open by the percent sign. The download time in
            // the prefix keeps the three files apart.
            const int id = Anzahl(QStringLiteral("SELECT ID FROM ARCHIVDATEIEN WHERE Dateiname "
                                                 "LIKE :N"),
                                  {praefix + QLatin1Char('%')});
            const QString aaa =
                QDir(m_import).filePath(QStringLiteral("CR_%1_g.AAA").arg(zeiten.at(i)));
            if (c.ganz) {
                EXPECT_GT(id, 0);
                EXPECT_FALSE(name.isEmpty())
                    << Dateien(m_dbDir).join(QLatin1Char(' ')).toStdString();
                // Row and folder must agree on the name. Trimming keeps blanks at the end of the
                // column from counting as a difference.
                EXPECT_EQ(
                    Wert(QStringLiteral("SELECT Dateiname FROM ARCHIVDATEIEN WHERE ID = :A"), {id})
                        .trimmed(),
                    name);
                EXPECT_GT(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGEDATEIENREF WHERE "
                                                "ID_ArchivDateien = :A"),
                                 {id}),
                          0);
                // Stricter than the test with one file: after the next run the rename must be done
                // for all three sources, including those the killed child had not reached.
                EXPECT_FALSE(QFileInfo::exists(quellen.at(i)));
                EXPECT_TRUE(QFileInfo::exists(aaa));
            } else {
                EXPECT_LE(id, 0);
                EXPECT_EQ(name, QString()) << "no archive file";
                EXPECT_TRUE(QFileInfo::exists(quellen.at(i))) << "the source is untouched";
                EXPECT_FALSE(QFileInfo::exists(aaa));
                // Archivable again, as if the killed group had never run.
                auto h = Halter();
                // Loading the untouched source again shows that no leftover row or file makes
                // archiving treat it as already known.
                ASSERT_TRUE(loadCard(*h, quellen.at(i)));
                EXPECT_EQ(h->Archiviere(), ArchiveResult::Archived)
                    << m_fehler.join(QLatin1Char('\n')).toStdString();
                EXPECT_FALSE(archivName().isEmpty());
            }
        }
    }
}

// The source file is renamed only after the commit; in mode 1 the blob is committed first.
TEST_P(ArchivFehler, SourceIsTouchedOnlyAfterTheCommit)
{
    for (const int modus : {ArchivModus::Datei, ArchivModus::Datenbank}) {
        SCOPED_TRACE(modus);
        // The mode number goes into the date to keep the two passes apart; mode 1 gives
        // 20230702_100000.
        const QString zeit = QStringLiteral("2023070%1_100000").arg(modus + 1);
        const QByteArray inhalt = Kartendatei();
        const QString quelle = writeOut(QStringLiteral("CR_%1_s.DDD").arg(zeit), inhalt);
        const QString aaa = QDir(m_import).filePath(QStringLiteral("CR_%1_s.AAA").arg(zeit));
        const QString name = KartenArchivname(zeit);

        // The archiving connection would see its own rows before the commit. Only a second
        // connection can tell what is already committed.
        THvbConnection anderer; // another station looks at what is committed
        m_db->Configure(anderer);
        ASSERT_TRUE(anderer.Connect());
        // Returns "-" when there is no row, so that "not committed" differs from a committed row
        // with an empty blob, as file mode leaves it. Both returns must have the type QByteArray,
        // or the lambda's return type cannot be deduced.
        const auto festgeschrieben = [&]() {
            THvbQuery q;
            q.SetConnection(&anderer);
            q.SetSQL(QStringLiteral("SELECT DTCODatei FROM ARCHIVDATEIEN WHERE Dateiname = :N"));
            q.ParamByName(QStringLiteral("N")).SetAsString(name);
            if (!q.Open() || q.Eof())
                return QByteArray("-");
            return q.FieldByName(QStringLiteral("DTCODatei")).AsBytes();
        };
        // Declared before `h`, whose handler refers to it: locals are destroyed in reverse order,
        // so the list outlives the handler.
        std::vector<TArchivSchritt> gesehen;
        auto h = Halter();
        h->Archivierungsmodus = modus;
        // Called from within Archiviere() at each step, so the checks see the state in the middle
        // of the run. The handler has to be set before archiving starts.
        h->OnSchritt = [&](TArchivSchritt s) {
            gesehen.push_back(s);
            // By this step the source has been renamed, so the checks below no longer apply; the
            // end state is checked after the run.
            if (s == TArchivSchritt::QuelleBehandelt)
                return;
            EXPECT_TRUE(QFileInfo::exists(quelle)) << int(s);
            EXPECT_FALSE(QFileInfo::exists(aaa)) << int(s);
            const QByteArray blob = festgeschrieben();
            // In file mode the row is there but holds no content. A null and an empty QByteArray
            // compare as equal, so either passes.
            if (s == TArchivSchritt::Festgeschrieben)
                EXPECT_EQ(blob, modus == ArchivModus::Datenbank ? inhalt : QByteArray());
            else
                EXPECT_EQ(blob, QByteArray("-")) << "nothing committed yet";
        };
        ASSERT_TRUE(loadCard(*h, quelle));
        EXPECT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
        // Database mode puts no file into the archive folder and reports one step fewer.
        EXPECT_EQ(gesehen.size(), modus == ArchivModus::Datenbank ? 3u : 4u);
        EXPECT_FALSE(QFileInfo::exists(quelle));
        EXPECT_TRUE(QFileInfo::exists(aaa));
        EXPECT_EQ(QFileInfo::exists(QDir(Archiv()).filePath(name)),
                  modus != ArchivModus::Datenbank);
    }
}

// An archive file of the target name with other content is never deleted: the new copy gets a
// name of its own.
TEST_P(ArchivFehler, ArchiveFileWithOtherContentIsKept)
{
    const QString name = KartenArchivname(QStringLiteral("20230801_100000"));
    // The folder has to be made by hand here, because the occupying file must be in place before
    // the first archiving run.
    ASSERT_TRUE(QDir().mkpath(Archiv()));
    writeOut(name, QByteArray("an older file of this name"), Archiv());
    const QString quelle = writeOut(QStringLiteral("CR_20230801_100000_o.DDD"), Kartendatei());
    auto h = Halter();
    ASSERT_TRUE(loadCard(*h, quelle));
    EXPECT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    QFile alt(QDir(Archiv()).filePath(name));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("an older file of this name"));
    // The query has no condition and relies on this run having added the only row.
    const QString neu = Wert(QStringLiteral("SELECT Dateiname FROM ARCHIVDATEIEN")).trimmed();
    EXPECT_NE(neu, name);
    // completeBaseName() cuts only the last suffix, so the new name must keep the whole regular
    // name and differ from it after that.
    EXPECT_TRUE(neu.startsWith(QFileInfo(name).completeBaseName()));
    QFile f(QDir(Archiv()).filePath(neu));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Relies on Kartendatei() building the same bytes on each call.
    EXPECT_EQ(f.readAll(), Kartendatei());
}

// The automatic import never deletes the only copy of a file: what it cannot take moves into
// the folder "Fehler" of the automatic-import folder.
TEST_P(ArchivFehler, AutomaticImportNeverDeletesTheOnlyCopy)
{
    const QByteArray inhalt = Kartendatei();
    {
        SCOPED_TRACE("the target of the hand-over exists already");
        const QString quelle = writeOut(QStringLiteral("CR_20230901_100000_a.DDD"), inhalt);
        const QString ziel =
            writeOut(QStringLiteral("belegt.DDD"), QByteArray("other"), m_autoImport);
        auto h = Halter();
        // No file is loaded in this part, so the record that DateiInAutoImport reads is filled in
        // by hand with name and folder.
        TRecImportdatei rec;
        rec.Importdateiname = QFileInfo(quelle).fileName();
        rec.Importdateipfad = m_import;
        // The call reports success although the target is taken. The file ends up in the error
        // folder under its own name, not under that of the target.
        EXPECT_TRUE(h->DateiInAutoImport(4, rec, ziel));
        EXPECT_FALSE(QFileInfo::exists(quelle));
        QFile f(QDir(h->FehlerVerzeichnis()).filePath(rec.Importdateiname));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), inhalt);
    }
    {
        SCOPED_TRACE("an automatic import that fails");
        // This mask makes the archiving below fail with CardFailed. It is set before the object is
        // created and the file loaded.
        m_mandantObj->Rec.Dateimaske_KartenLeser = QStringLiteral("..");
        m_mandantObj->UpdateSatz();
        const QString quelle =
            writeOut(QStringLiteral("CR_20230902_100000_b.DDD"), inhalt, m_autoImport);
        auto h = Halter();
        // Marks the file as coming from the automatic import, whose folder it also lies in; set
        // before loading.
        h->Quelle = TDTGDaten::QuelleAutoImport;
        ASSERT_TRUE(loadCard(*h, quelle));
        EXPECT_EQ(h->Archiviere(), ArchiveResult::CardFailed);
        EXPECT_FALSE(QFileInfo::exists(quelle));
        QFile f(QDir(h->FehlerVerzeichnis()).filePath(QFileInfo(quelle).fileName()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), inhalt);
    }
}

// A repaired, not EU-conformant file gets "_REP" and a logbook line, in any language.
TEST_P(ArchivFehler, NonConformantFileIsLoggedInEveryLanguage)
{
    // The German text is the key of the translation, so it must match the text used by the
    // archiving code letter for letter.
    AddLanguageText(QStringLiteral("Nicht EU-konforme Datei archiviert"),
                    QStringLiteral("Non-EU-conformant file archived"));
    const QString quelle = writeOut(QStringLiteral("CR_20231001_100000_r.DDD"), Kartendatei());
    auto h = Halter();
    ASSERT_TRUE(loadCard(*h, quelle));
    // Raised by hand after loading, so the test needs no damaged card file.
    h->StatusFK.Importdatei.KZNichtEUKonform = 1;
    EXPECT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    // The language texts outlive this test's objects, so they are cleared as soon as the run that
    // needs them is over.
    ClearLanguageTexts();
    EXPECT_TRUE(h->NichtEUKonform);
    EXPECT_TRUE(QFileInfo::exists(QDir(Archiv()).filePath(
        QStringLiteral("CR_20231001_100000_T_TEST_SURNAME_%1_REP.DDD").arg(Kartennummer))));
    // Selected by area, which stays German, while only the message itself is translated.
    const QString meldung =
        Wert(QStringLiteral("SELECT Meldung FROM LOGBUCH WHERE Bereich = 'ALLGEMEIN'"));
    // The message names the source file, not the archive name with "_REP"; only its beginning is
    // compared, so more text may follow.
    EXPECT_TRUE(meldung.startsWith(
        QStringLiteral("Non-EU-conformant file archived: CR_20231001_100000_r.DDD")))
        << meldung.toStdString();
}

// The archive holds personal data: the folders archiving makes for it and each archive file are
// the owner's alone, whatever the user's file-creation mask lets others read.
TEST_P(ArchivAbsturz, ArchiveFoldersAndFilesAreTheOwnersAlone)
{
    // With this mask, files created with the usual default rights would be 0644 and folders 0755.
    // The expected 0600 and 0700 can therefore only come from archiving itself.
    const mode_t alt = ::umask(022);
    const QString quelle = writeOut(QStringLiteral("CR_20230801_100000_p.DDD"), Kartendatei());
    ASSERT_FALSE(QFileInfo::exists(Archiv())) << "made by archiving";
    auto h = Halter();
    ASSERT_TRUE(loadCard(*h, quelle));
    // Kept in a variable so that the mask, which holds for the whole process, is restored before
    // the result is asserted. A failing assertion around the call would leave it changed.
    const ArchiveResult r = h->Archiviere();
    ::umask(alt);
    ASSERT_EQ(r, ArchiveResult::Archived) << m_fehler.join(QLatin1Char('\n')).toStdString();
    // The mask 07777 drops the file type and keeps the permission bits. If stat fails the result
    // is 0, which matches neither expected value.
    const auto rechte = [](const QString &pfad) {
        struct stat info = {};
        return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? (info.st_mode & 07777)
                                                                       : mode_t(0);
    };
    const QString datei =
        QDir(Archiv()).filePath(KartenArchivname(QStringLiteral("20230801_100000")));
    ASSERT_TRUE(QFileInfo::exists(datei)) << Dateien(m_dbDir).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(rechte(datei), mode_t(0600));
    EXPECT_EQ(rechte(Archiv()), mode_t(0700));
}

// The journal entry of an archiving object is kept from run to run, locked while the object
// lives: the next run of another object settles the entries of runs whose object is gone (one
// locking itself, or one beside a lock file of its own) and leaves those of live objects alone.
TEST_P(ArchivFehler, JournalEntriesOfGoneRunsAreSettledAndLiveOnesKept)
{
    const QString journal = QDir(m_dbDir).filePath(QStringLiteral(".archivjournal"));
    // Sorted by name and read afresh on each call, so two results can be compared as lists.
    const auto eintraege = [&] {
        return QDir(journal).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };
    // Returns nothing because the ASSERT macros need a void function; a failure inside ends only
    // this helper. Each call names another driver.
    const auto archiviere = [&](TDTGDaten &h, const QString &name, const char *karte) {
        const QString quelle = writeOut(name, Kartendatei(karte));
        ASSERT_TRUE(loadCard(h, quelle));
        ASSERT_EQ(h.Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    };

    // `a` and `b` stay alive until they are reset near the end, since an entry counts as live only
    // as long as its object exists.
    auto a = Halter();
    archiviere(*a, QStringLiteral("CR_20231101_100000_a.DDD"), "DRIVER00000001");
    const QStringList nachErstem = eintraege();
    ASSERT_EQ(nachErstem.size(), 1) << nachErstem.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(nachErstem.first().endsWith(QLatin1String(".frei"))) << "idle between runs";
    archiviere(*a, QStringLiteral("CR_20231102_100000_a.DDD"), "DRIVER00000002");
    EXPECT_EQ(eintraege(), nachErstem) << "the same entry for the next run";

    auto b = Halter(); // another live object
    archiviere(*b, QStringLiteral("CR_20231103_100000_b.DDD"), "DRIVER00000003");
    const QStringList lebend = eintraege();
    ASSERT_EQ(lebend.size(), 2);

    // Entries of runs that died before their commit, each with its temporary copy.
    ASSERT_TRUE(QDir().mkpath(Archiv()));
    // Builds by hand what a run leaves when it dies before its commit: a half-written copy and an
    // entry pointing to it. No row with these IDs is added, and the source it names does not
    // exist.
    const auto lauf = [&](const QString &name, int id) {
        const QString temp = writeOut(QStringLiteral(".CR_%1.DDD.tmp").arg(id), "halb", Archiv());
        writeOut(name,
                 QStringLiteral("ID=%1\nTemp=%2\nZiel=%3\nQuelle=%4\nAAA=0\n")
                     .arg(id)
                     .arg(temp, QDir(Archiv()).filePath(QStringLiteral("CR_%1.DDD").arg(id)),
                          QDir(m_import).filePath(QStringLiteral("fehlt.DDD")))
                     .toUtf8(),
                 journal);
        return temp;
    };
    const QString tempFrei = lauf(QStringLiteral("900001.lauf"), 900001);
    // A lock file that nobody holds: its mere presence must not make the run count as live.
    writeOut(QStringLiteral("900001.lauf.sperre"), QByteArray(), journal);
    const QString tempGesperrt = lauf(QStringLiteral("900002.lauf"), 900002);
    const QString sperre = QDir(journal).filePath(QStringLiteral("900002.lauf.sperre"));
    // flock() locks belong to the open file, not to the process. This descriptor therefore blocks
    // `c` as another process would, although both are in the test process.
    const int gehalten = ::open(QFile::encodeName(sperre).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(gehalten, 0);
    ASSERT_EQ(::flock(gehalten, LOCK_EX | LOCK_NB), 0); // that run is alive
    // Has no lock file beside it, so it stands for an entry that locks itself and whose holder is
    // gone.
    const QString tempSelbst = lauf(QStringLiteral("e0-gone.lauf"), 900003);
    // An idle entry of a vanished object: it names no copy, and only the entry itself has to go.
    writeOut(QStringLiteral("e1-gone.frei"), "ID=5\n", journal);

    auto c = Halter();
    archiviere(*c, QStringLiteral("CR_20231104_100000_c.DDD"), "DRIVER00000004");

    EXPECT_FALSE(QFileInfo::exists(tempFrei)) << "a dead run's copy goes";
    EXPECT_FALSE(QFileInfo::exists(tempSelbst));
    EXPECT_TRUE(QFileInfo::exists(tempGesperrt)) << "a live run's copy stays";
    // What must remain is the entries of `a` and `b` and the locked run with its lock file, four
    // in all.
    QStringList erwartet = lebend;
    erwartet << QStringLiteral("900002.lauf") << QStringLiteral("900002.lauf.sperre");
    QStringList ist = eintraege();
    // The name of c's own idle entry is not known beforehand, so unknown ".frei" entries are taken
    // out of the comparison. This would also hide a left-over "e1-gone.frei"; the count below, 4 +
    // 1, rules that out.
    ist.removeIf([&](const QString &e) {
        return !lebend.contains(e) && e.endsWith(QLatin1String(".frei"));
    });
    erwartet.sort();
    EXPECT_EQ(ist, erwartet) << eintraege().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(eintraege().size(), erwartet.size() + 1) << "c's own entry";

    ::close(gehalten);
    // Closing the descriptor has released the lock, so 900002 now counts as dead. The objects are
    // reset as well, each taking its own entry with it.
    a.reset();
    b.reset();
    c.reset();
    auto d = Halter();
    archiviere(*d, QStringLiteral("CR_20231105_100000_d.DDD"), "DRIVER00000005");
    // Must come before the check, or d's own idle entry would still be in the journal.
    d.reset();
    EXPECT_EQ(eintraege(), QStringList()) << "every entry settled, the objects' own removed";
    EXPECT_FALSE(QFileInfo::exists(tempGesperrt));
}
