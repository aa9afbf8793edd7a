// The real transfer program on an X server of the test's own, played by the side driver.
#include "TestSupport.h"
#include "XServer.h"
#include "db_params.h"
#include "fo_DM.h"
#include "ftp_server.h"
#include "settings_file.h"
#include "side_run.h"
#include "tu_Einstellungen.h"
#include "tu_Registry.h"
#include "tu_Terminal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

#include <sys/stat.h>

namespace {

/** The pictures and reports stay in the build folder; a fresh one for each test. */
QString OutFolder(const QString &name)
{
    QDir out(TestSupport::BinaryPath(QStringLiteral("e2e-transfer/") + name));
    // Leftovers of an earlier run go first, otherwise a check for a picture could pass on an old
    // file. Two tests must therefore not use the same name.
    out.removeRecursively();
    // Recreates the folder itself: the QDir still holds its path after the removal.
    out.mkpath(QStringLiteral("."));
    return out.path();
}

} // namespace

TEST(TransferProgramOnX, AloneItSaysWhyOnTheScreenAndOnStandardErrorAndEndsWithEight)
{
    // A missing X server is a failure in CI, where it has to be installed, but merely skips the
    // test on a developer's machine.
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        if (TestSupport::InCi())
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";
    const QString out = OutFolder(QStringLiteral("alone"));
    QTemporaryDir runtime;
    // The programs get this folder as their runtime folder, so the test does not meet a main
    // program running in the user's own session.
    ASSERT_TRUE(MakePrivate(runtime));
    SideRun ta(x.Display, out, QStringLiteral("drovana_ta"), runtime.path());
    // Steps are queued before Start. This one waits for the message containing (252), takes its
    // picture and answers OK; without the answer the program would stay at the message until
    // Finish gives up after 60 seconds.
    ta.Step({QStringLiteral("message"), QStringLiteral("(252)"), QStringLiteral("OK"),
             QStringLiteral("01-nicht-aktiv")});
    ASSERT_TRUE(ta.Start(QStringLiteral(DROVANA_TA), {}));
    ASSERT_TRUE(ta.Finish(60000)) << ta.Failures().toStdString();
    EXPECT_EQ(ta.Failures(), QString());
    EXPECT_EQ(ta.ExitCode(), 8);
    EXPECT_EQ(ta.Facts().value(QStringLiteral("message")),
              QStringLiteral("(252) DRO|VANA ist nicht aktiv. Bitte Programm von DRO|VANA aus "
                             "starten"));
    // The reason comes first; the program's debug trace follows it.
    EXPECT_EQ(ta.StandardError().section(u'\n', 0, 0),
              QStringLiteral("drovana_ta: DRO|VANA is not active: this program runs only linked "
                             "to a running main program of the same user; start it from the "
                             "main program."));
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("01-nicht-aktiv.png"))));
}

namespace {

/** Runs fill on the installation's database (the settings file set for this process). */
template <typename F> bool Fuelle(const QString &folder, F fill)
{
    TfoDM dm;
    TRecSystemEinstellungen s;
    s.DBPfad = folder;
    // Reads the parameters from the settings file currently set, so the caller has to call
    // SetIniFileName first.
    GetDBParam(s.DBParam);
    dm.SetSystemEinstellungen(s);
    dm.ConfigDatabase();
    // When the database cannot be opened, fill is not run and the caller gets false.
    if (!dm.OpenDatabase())
        return false;
    dm.StartTransactionIfNone();
    // fill works inside the transaction started above and must not close the connection.
    const bool ok = fill(dm.Connection());
    // Commits whatever fill returned, and does so before closing; the caller learns of a failure
    // through the return value.
    dm.CommitIfActive();
    dm.CloseDatabase();
    return ok;
}

/** A count in the embedded database, read beside the running programs; -1 when it fails. */
int Zaehle(const QString &datenbank, const QString &sql)
{
    // Stays at -1 unless the query delivers a row, so a failed read can be told from a count of 0.
    int n = -1;
    {
        // The connection and its query live in this inner block because both must be gone before
        // removeDatabase; Qt otherwise warns that the connection is still in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e-lesen"));
        db.setDatabaseName(datenbank);
        // Read-only access cannot disturb the programs writing to the same file, and a lock held
        // by them is waited for up to two seconds.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("e2e-lesen"));
    return n;
}

// The permission bits as four octal digits, such as "0700", or "missing" when there is no such
// entry. lstat does not follow a symbolic link, so a link put in place of a folder shows its own
// mode.
QString Modus(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1").arg(info.st_mode & 0777, 4, 8, QLatin1Char('0'));
}

// An unreadable file gives the same empty array as an empty one.
QByteArray Lies(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TransferProgramOnX, RecallsAnFtpServerBesideTheRunningMainProgramWhichArchives)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        if (TestSupport::InCi())
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";
    FtpServerProcess server;
    // Port 0 means that the server did not come up; otherwise the number is entered in the
    // terminal's record further down.
    ASSERT_NE(server.Port(), 0) << "pyftpdlib did not start";
    const QString out = OutFolder(QStringLiteral("recall"));
    QTemporaryDir installation, home, runtime;
    ASSERT_TRUE(MakePrivate(runtime));
    ASSERT_TRUE(
        MakeInstallation(QFileInfo(QStringLiteral(MAIN_PROGRAM)).path(), installation.path()));
    const QDir inst(installation.path());
    const QString hauptprogramm = inst.filePath(QStringLiteral("drovana"));
    const QString password = QStringLiteral("ABRUF#2026");
    // Shared by both runs of the main program and applied before Start. The two runs have to see
    // the same home and working directory, as the second builds on what the first has set up.
    const auto umgebung = [&](SideRun &run) {
        // A home of its own: the program's user settings stay in the test's folders.
        run.Home(home.path());
        run.WorkingDirectory(installation.path());
        MainProgramAnswers(run);
    };

    // The first start: database, one-time password, own password.
    {
        // The first start has a scope of its own: it has ended before the test writes to the
        // database directly.
        SideRun erst(x.Display, out, QStringLiteral("drovana-erster-start"), runtime.path());
        umgebung(erst);
        erst.FirstStart(password, QStringLiteral("a"));
        // Queued behind the steps of the first start, so the main program closes itself and Finish
        // can return.
        erst.Step({QStringLiteral("click"), QStringLiteral("TfoDROVANAMain"),
                   QStringLiteral("mmBeenden")});
        ASSERT_TRUE(erst.Start(hauptprogramm, {}));
        ASSERT_TRUE(erst.Finish(180000)) << erst.Failures().toStdString();
        ASSERT_EQ(erst.Failures(), QString());
        EXPECT_EQ(erst.ExitCode(), 0);
    }

    // The office sets up the FTP terminal and the automatic import (every 5 s).
    SetIniFileName(inst.filePath(QStringLiteral("drovana.ini")));
    // Both settings paths hold for the whole test process. They point into the test's folders
    // while the database is filled and are cleared again right after it.
    TRegistryIni::SetFileName(home.filePath(QStringLiteral(".config/drovana/registry.ini")));
    const QString ftpPasswort = QString::fromLatin1(FtpServerProcess::Password);
    ASSERT_TRUE(Fuelle(installation.path(), [&](THvbConnection *c) {
        tuTerminal t(c);
        t.InitSatz();
        t.Rec.Mandant = 1;
        t.Rec.Terminal = QStringLiteral("FTP1");
        t.Rec.TerminalBez = QStringLiteral("Hof Nord");
        t.Rec.TerminalTyp = 49;
        t.Rec.IPAdresse = QStringLiteral("127.0.0.1");
        // The port is known only once the server runs, which is why the terminal is entered here
        // and not prepared as data.
        t.Rec.FTPPort = server.Port();
        t.Rec.FTPBenutzer = QString::fromLatin1(FtpServerProcess::User);
        t.Rec.FTPPasswort = ftpPasswort;
        t.Rec.FTPPfad = QStringLiteral("/inbox");
        t.InsertSatz();
        EXPECT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        tuEinstellungen e(c);
        // Reads the existing settings first and changes a few fields, so the remaining ones are
        // written back as they were.
        TRecEinstellungenAllgemein a = e.GetEinstellungenAllgemein(1, QStringLiteral("ADMIN"));
        // SetEinstellungenAllgemein receives nothing but the record, so tenant and user have to be
        // in it.
        a.Mandant = 1;
        a.Benutzer = QStringLiteral("ADMIN");
        a.AutoimportAktiv = true;
        a.PruefintervallSekunden = 5;
        e.SetEinstellungenAllgemein(a);
        return t.GetFehlercode() == 0;
    }));
    SetIniFileName(QString());
    TRegistryIni::SetFileName(QString());
    // The folder has to exist before the copy, since QFile::copy creates no folders.
    ASSERT_TRUE(QDir(server.Root()).mkpath(QStringLiteral("inbox")));
    // The part 5104JNL identifies the file later on, both in the count on the database and in the
    // search through the installation.
    const QString vuName = QStringLiteral("M_20220907_1009_5104JNL.DDD");
    ASSERT_TRUE(QFile::copy(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")),
                            QDir(server.Root()).filePath(QStringLiteral("inbox/") + vuName)));
    // The original bytes are kept for the comparison with the archived copy, as the recall removes
    // the file from the server.
    const QByteArray vu = Lies(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")));
    // A file used as a signal: both programs' runs wait until it exists, and the test creates it
    // when its waiting loop ends.
    const QString weiter = QDir(out).filePath(QStringLiteral("weiter"));

    // The main program logged in with the automatic import on; the transfer program started by
    // hand beside it joins it and recalls every terminal at once.
    SideRun haupt(x.Display, out, QStringLiteral("drovana"), runtime.path());
    umgebung(haupt);
    // Values are stored under a name and used in steps as @name, so the login step carries
    // "@password" and not the password itself.
    haupt.Value(QStringLiteral("password"), password);
    haupt.Value(QStringLiteral("weiter"), weiter);
    haupt.Login(QStringLiteral("@password"), QStringLiteral("c01-anmeldung"));
    haupt.Step({QStringLiteral("gone"), QStringLiteral("foLogin")});
    haupt.Step({QStringLiteral("window"), QStringLiteral("TfoDROVANAMain"),
                QStringLiteral("c02-hauptfenster")});
    // The 240 seconds exceed the 200 seconds of the loop below, so the test's own limit is the one
    // meant to run out first.
    haupt.Step({QStringLiteral("waitfile"), QStringLiteral("@weiter"), QStringLiteral("t=240000")});
    haupt.Step({QStringLiteral("shot"), QStringLiteral("TfoDROVANAMain"),
                QStringLiteral("c05-hauptfenster-nach-dem-abruf")});
    // The main program ends only after the programs it is linked to.
    haupt.Value(QStringLiteral("taEnde"), QDir(out).filePath(QStringLiteral("ta-beendet")));
    // The second signal appears after the transfer program has ended. Its 90 seconds leave room
    // for the 60 that the test grants that program.
    haupt.Step({QStringLiteral("waitfile"), QStringLiteral("@taEnde"), QStringLiteral("t=90000")});
    haupt.Step({QStringLiteral("sleep"), QStringLiteral("1000")});
    haupt.Step(
        {QStringLiteral("click"), QStringLiteral("TfoDROVANAMain"), QStringLiteral("mmBeenden")});
    ASSERT_TRUE(haupt.Start(hauptprogramm, {}));
    // The transfer program must not start before the main window is up: without a running main
    // program it would end with 8, as in the test above.
    ASSERT_TRUE(haupt.WaitFor(QStringLiteral("STEP window TfoDROVANAMain"), 120000))
        << haupt.Failures().toStdString();

    // The same runtime folder as the main program's run, which is what lets the two find each
    // other.
    SideRun ta(x.Display, out, QStringLiteral("drovana_ta"), runtime.path());
    ta.Home(home.path());
    ta.Value(QStringLiteral("weiter"), weiter);
    ta.Step({QStringLiteral("window"), QStringLiteral("foDROVANA_TAMain"),
             QStringLiteral("c03-datentransfer")});
    // Stores the content of the terminal grid as the fact "terminals", checked at the end for the
    // name entered in the database.
    ta.Step({QStringLiteral("fact"), QStringLiteral("foDROVANA_TAMain"),
             QStringLiteral("gdTerminal"), QStringLiteral("terminals")});
    ta.Step({QStringLiteral("click"), QStringLiteral("foDROVANA_TAMain"),
             QStringLiteral("cbEmpfangeArchivdateien")});
    ta.Step({QStringLiteral("click"), QStringLiteral("foDROVANA_TAMain"),
             QStringLiteral("bbAlleSofortAbruf")});
    // The button for recalling all terminals asks back with message (00/006); the recall goes on
    // once Yes is pressed.
    ta.Step({QStringLiteral("message"), QStringLiteral("(00/006)"), QStringLiteral("Yes"),
             QStringLiteral("c04-sofort-abrufen")});
    ta.Step({QStringLiteral("waitfile"), QStringLiteral("@weiter"), QStringLiteral("t=240000")});
    // Read after the signal, so the protocol covers the recall; it serves as the failure text when
    // nothing was archived.
    ta.Step({QStringLiteral("fact"), QStringLiteral("foDROVANA_TAMain"),
             QStringLiteral("sgProtokoll"), QStringLiteral("protocol")});
    ta.Step({QStringLiteral("shot"), QStringLiteral("foDROVANA_TAMain"),
             QStringLiteral("c06-datentransfer-nach-dem-abruf")});
    ta.Step(
        {QStringLiteral("click"), QStringLiteral("foDROVANA_TAMain"), QStringLiteral("meBeenden")});
    ASSERT_TRUE(ta.Start(inst.filePath(QStringLiteral("drovana_ta")), {}));

    // The file leaves the server and arrives in the archive of tenant 1.
    const QString datenbank = inst.filePath(QStringLiteral("drovana.sqlite"));
    QElapsedTimer uhr;
    uhr.start();
    int archiviert = 0;
    // Ends early when either program has stopped, since no file could arrive any more and waiting
    // the full 200 seconds would gain nothing.
    while (uhr.elapsed() < 200000 && ta.Running() && haupt.Running()) {
        archiviert =
            Zaehle(datenbank, QStringLiteral("Select count(*) from ARCHIVDATEIEN where "
                                             "Mandant = 1 and Dateiname like '%5104JNL%'"));
        // A failed read gives -1 and counts as "not yet", so a briefly locked database is simply
        // asked again a second later.
        if (archiviert > 0)
            break;
        QThread::msleep(1000);
    }
    // Opening for writing creates the empty file, and the temporary object closes it at once. This
    // also happens after a timeout, so that both programs go on and end in the regular way.
    QFile(weiter).open(QIODevice::WriteOnly);
    ASSERT_TRUE(ta.Finish(60000)) << ta.Failures().toStdString();
    // Created after ta.Finish has returned, which keeps the required order: the transfer program
    // ends first, the main program second.
    QFile(QDir(out).filePath(QStringLiteral("ta-beendet"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(haupt.Finish(60000)) << haupt.Failures().toStdString();
    EXPECT_EQ(ta.Failures(), QString());
    EXPECT_EQ(haupt.Failures(), QString());
    EXPECT_EQ(ta.ExitCode(), 0);
    EXPECT_EQ(haupt.ExitCode(), 0);
    EXPECT_EQ(archiviert, 1) << ta.Facts().value(QStringLiteral("protocol")).toStdString();

    EXPECT_EQ(QDir(QDir(server.Root()).filePath(QStringLiteral("inbox"))).entryList(QDir::Files),
              QStringList())
        << "fetched files are deleted on the server";
    EXPECT_TRUE(ta.Facts().value(QStringLiteral("terminals")).contains(QStringLiteral("Hof Nord")))
        << ta.Facts().value(QStringLiteral("terminals")).toStdString();
    // The work folder of the recall is the user's own and empty again.
    const QString arbeit = QDir(runtime.path()).filePath(QStringLiteral("drovana-transfer"));
    EXPECT_EQ(Modus(arbeit), QStringLiteral("0700"));
    // The subfolder is named after the record entered above: tenant 1 in four digits and the
    // terminal FTP1.
    EXPECT_EQ(Modus(QDir(arbeit).filePath(QStringLiteral("0001_FTP1"))), QStringLiteral("0700"));
    // Hidden files are listed too, so a leftover with a leading dot would also be found.
    EXPECT_EQ(QDir(QDir(arbeit).filePath(QStringLiteral("0001_FTP1")))
                  .entryList(QDir::Files | QDir::Hidden),
              QStringList());
    // The archived file is the one the server had.
    QStringList archivdateien;
    // Searches the whole installation by name, so the test does not depend on the archive's folder
    // structure.
    for (QDirIterator it(installation.path(), {QStringLiteral("*5104JNL*")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString f = it.next();
        archivdateien << QDir(installation.path()).relativeFilePath(f) + QLatin1Char(' ') +
                             Modus(f);
        // Copies below AutoImport and files with another suffix are listed but not compared with
        // the original.
        if (f.endsWith(QLatin1String(".DDD"), Qt::CaseInsensitive) &&
            !f.contains(QLatin1String("/AutoImport/")))
            EXPECT_EQ(Lies(f), vu) << f.toStdString();
    }
    // The list of files and modes goes into the test report and the output even when all checks
    // pass.
    RecordProperty("files", archivdateien.join(u';').toStdString());
    std::cout << "files: " << archivdateien.join(u'\n').toStdString() << std::endl;
    // No password in any trace.
    for (const SideRun *r : {&ta, &haupt})
        for (const QString &secret : {password, ftpPasswort})
            EXPECT_FALSE(r->StandardError().contains(secret));
    for (const char *bild :
         {"c02-hauptfenster.png", "c03-datentransfer.png", "c05-hauptfenster-nach-dem-abruf.png",
          "c06-datentransfer-nach-dem-abruf.png"})
        EXPECT_TRUE(QFile::exists(QDir(out).filePath(QLatin1String(bild)))) << bild;
}
