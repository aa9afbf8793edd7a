// The real inspection program on an X server of the test's own: it lists the virtual reader, a
// driver's tag laid on it is shown and accepted, and the main program's logbook of the visual
// checks shows the record.
#include "ReaderLock.h"
#include "TCardEmulator.h"
#include "TestSupport.h"
#include "XServer.h"
#include "side_run.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Plays one visual check from end to end with the real programs and compares what they show with
// what they store. The main program is installed and started once, then the database and the
// settings file are prepared for the check. The inspection program runs next: its steps are queued
// before it starts, and the emulated tag is laid on the reader in the middle of them. Last, the
// main program must show the stored record in its logbook. Both programs work on the same
// installation, so the order of these stages cannot be changed.
const QByteArray ContactlessAtr = QByteArray::fromHex("3B8F8001804F0CA000000306030001000000006A");

// The folder is emptied first, so the pictures looked for at the end must come from this run and
// cannot be left from an earlier one.
QString OutFolder(const QString &name)
{
    QDir out(TestSupport::BinaryPath(QStringLiteral("e2e-drivinglicence/") + name));
    out.removeRecursively();
    out.mkpath(QStringLiteral("."));
    return out.path();
}

/** Runs the statements on the embedded database; the first failure, else empty. */
QString Sql(const QString &datenbank, const QStringList &statements)
{
    QString fehler;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e-sql"));
        db.setDatabaseName(datenbank);
        // The programs under test use the same file, so a lock is waited for up to five seconds
        // instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            fehler = db.lastError().text();
        for (const QString &s : statements) {
            QSqlQuery q(db);
            if (fehler.isEmpty() && !q.exec(s))
                fehler = q.lastError().text() + QStringLiteral(" in ") + s;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("e2e-sql"));
    return fehler;
}

QString Wert(const QString &datenbank, const QString &sql)
{
    QString wert = QStringLiteral("<none>");
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e-wert"));
        db.setDatabaseName(datenbank);
        // Opened for reading only, so a check can neither change the data nor create a missing
        // database file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                wert = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("e2e-wert"));
    return wert;
}

// Uses lstat, so a symbolic link is reported with its own mode and not with that of its target.
// The file type bits are masked off and the rest is written as four octal digits, for example
// "0600".
QString Modus(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1").arg(info.st_mode & 0777, 4, 8, QLatin1Char('0'));
}

} // namespace

TEST(InspectionProgramOnX, ListsTheVirtualReaderRecordsATagsCheckAndTheLogbookShowsIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        // On the build server a missing tool is a failure, elsewhere a skip, so the test cannot
        // drop out there unnoticed. The reader's name below is treated the same way.
        if (TestSupport::InCi())
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    const QString leser =
        TestSupport::ServerConfig("DROVANA_TEST_PCSC").value(QStringLiteral("reader"));
    if (leser.isEmpty()) {
        if (TestSupport::InCi())
            FAIL() << "DROVANA_TEST_PCSC is not set, but CI needs the virtual reader";
        GTEST_SKIP() << "DROVANA_TEST_PCSC is not set";
    }
    // The reader is the suites' one: held for the whole run.
    TReaderLock halten;
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";
    const QString out = OutFolder(QStringLiteral("inspection"));
    QTemporaryDir installation, home, runtime;
    const QString password = QStringLiteral("SICHT#2026");
    // An ASSERT that fails inside the helper leaves only the helper; this wrapper ends the test as
    // well. The first start has to come before the statements below, which need the tables to
    // exist.
    ASSERT_NO_FATAL_FAILURE(InstallAndStartOnce(QStringLiteral(MAIN_PROGRAM), x.Display, out,
                                                installation, home, runtime, password));
    const QDir inst(installation.path());

    // The office: a driver card with its tag and the inspection's acceptance by hand; the
    // program watches the virtual reader.
    const QString datenbank = inst.filePath(QStringLiteral("drovana.sqlite"));
    // The card's FSSKRFID is the UID given to the emulated tag further down; the two must stay
    // equal for the driver to be found. The settings row takes an ID 1000 above the highest one in
    // use, clear of the existing rows.
    ASSERT_EQ(Sql(datenbank,
                  {QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                  "Kartennummer, Identnummer, Nachname, Vorname, FSSKRFID, "
                                  "FSSKTage, PublicKarte) VALUES (9001, 1, 1, 1, 'DF000001', "
                                  "'I1', 'Müller-Łukasz', 'Jan', '04A1B2C3', 90, 0)"),
                   QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, Wert_Char) "
                                  "VALUES ((SELECT MAX(ID) + 1000 FROM EINSTELLUNGEN), 1, "
                                  "'FS_VORLAGE', '30;0;0;;0;;;0;0;')")}),
              QString());
    {
        QFile ini(inst.filePath(QStringLiteral("drovana.ini")));
        // Appending keeps what the first start wrote. The block closes the file, so the new
        // section is on disk before the inspection program is started.
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(QStringLiteral("[DROVANA_FS]\nKartenleser=%1\n").arg(leser).toUtf8());
    }

    SideRun fs(x.Display, out, QStringLiteral("drovana_fs"), runtime.path());
    fs.Home(home.path());
    fs.Value(QStringLiteral("password"), password);
    fs.Login(QStringLiteral("@password"), QStringLiteral("b01-anmeldung"));
    fs.Step({QStringLiteral("gone"), QStringLiteral("foLogin")});
    fs.Step({QStringLiteral("window"), QStringLiteral("Tfo_Main")});
    // The name must be listed before the picture b02-leser is taken, and the test waits for that
    // picture before it lays the tag down.
    fs.Step({QStringLiteral("until"), QStringLiteral("Tfo_Main"), QStringLiteral("cbLeser"),
             QStringLiteral("* ") + leser});
    fs.Step({QStringLiteral("fact"), QStringLiteral("Tfo_Main"), QStringLiteral("cbLeser"),
             QStringLiteral("readers")});
    fs.Step({QStringLiteral("shot"), QStringLiteral("Tfo_Main"), QStringLiteral("b02-leser")});
    // From here on the steps depend on the tag: the driver's name can appear only after the test
    // has laid it on the reader.
    fs.Step({QStringLiteral("until"), QStringLiteral("Tfo_Main"), QStringLiteral("sgData"),
             QStringLiteral("Müller-Łukasz")});
    fs.Step({QStringLiteral("sleep"), QStringLiteral("700")});
    fs.Step({QStringLiteral("fact"), QStringLiteral("Tfo_Main"), QStringLiteral("sgData"),
             QStringLiteral("driver")});
    // The inspector's remark, typed before the decision, is kept beside the decision's text.
    fs.Step({QStringLiteral("type"), QStringLiteral("Tfo_Main"), QStringLiteral("meBemerkung"),
             QStringLiteral("Foto unscharf, Klasse CE")});
    // Waits for the end of the typed remark, so the click on bbAkzeptieren cannot overtake the
    // typing and store half a text.
    fs.Step({QStringLiteral("until"), QStringLiteral("Tfo_Main"), QStringLiteral("meBemerkung"),
             QStringLiteral("Klasse CE")});
    fs.Step({QStringLiteral("shot"), QStringLiteral("Tfo_Main"), QStringLiteral("b03-fahrer")});
    fs.Step({QStringLiteral("click"), QStringLiteral("Tfo_Main"), QStringLiteral("bbAkzeptieren")});
    fs.Step({QStringLiteral("gone"), QStringLiteral("Tfo_Main")});
    // The window has gone after the acceptance, so the program is ended through its action instead
    // of a click on a control.
    fs.Step({QStringLiteral("trigger"), QStringLiteral("Tfo_Main"), QStringLiteral("acProgClose")});
    fs.Step({QStringLiteral("message"), QStringLiteral("wirklich schliessen"),
             QStringLiteral("Yes"), QStringLiteral("b04-beenden")});
    ASSERT_TRUE(fs.Start(inst.filePath(QStringLiteral("drovana_fs")), {}));
    // Holds the tag back until the reader has been listed, so the program meets it as a newly laid
    // tag. Should the step not be reached within two minutes, the failures collected so far are
    // printed.
    ASSERT_TRUE(fs.WaitFor(QStringLiteral("STEP shot Tfo_Main b02-leser"), 120000))
        << fs.Failures().toStdString();
    TCardEmulator tag;
    tag.SetAtr(ContactlessAtr);
    tag.SetUid(QByteArray::fromHex("04A1B2C3"));
    ASSERT_TRUE(halten.Lege(tag));
    // The tag stays on the reader until the last step is done and is stopped only afterwards.
    ASSERT_TRUE(fs.Finish(120000)) << fs.Failures().toStdString();
    tag.Stop();
    EXPECT_EQ(fs.Failures(), QString());
    EXPECT_EQ(fs.ExitCode(), 0);
    // The steps waited for the surname alone; the first name shows that the rest of the card's row
    // has arrived as well.
    EXPECT_TRUE(fs.Facts().value(QStringLiteral("driver")).contains(QStringLiteral("Jan")))
        << fs.Facts().value(QStringLiteral("driver")).toStdString();
    // Code 0, accepted, card 9001, and the remark after the text of the decision, each part closed
    // by a bar. In SQL a NULL in any of these columns would make the whole joined text NULL, so
    // this one comparison covers them all.
    EXPECT_EQ(Wert(datenbank, QStringLiteral("SELECT Vorgang || '/' || KZ_Akzeptiert || '/' || "
                                             "ID_Karte || '/' || Bemerkung FROM "
                                             "EDITFSSICHTKONTROLLE")),
              QStringLiteral("0/1/9001/akzeptiert|Foto unscharf, Klasse CE|"));
    // The program's end logged the user out.
    EXPECT_EQ(Wert(datenbank, QStringLiteral("SELECT Aktiv || '/' || COALESCE(IPAdresse, '') "
                                             "FROM BENUTZER WHERE Benutzer = 'ADMIN'")),
              QStringLiteral("0/"));

    // The main program's logbook of the visual checks.
    SideRun haupt(x.Display, out, QStringLiteral("drovana"), runtime.path());
    haupt.Home(home.path());
    haupt.WorkingDirectory(installation.path());
    MainProgramAnswers(haupt);
    haupt.Value(QStringLiteral("password"), password);
    haupt.Login(QStringLiteral("@password"), QString());
    haupt.Step({QStringLiteral("gone"), QStringLiteral("foLogin")});
    haupt.Step({QStringLiteral("window"), QStringLiteral("TfoDROVANAMain")});
    haupt.Step({QStringLiteral("click"), QStringLiteral("TfoDROVANAMain"),
                QStringLiteral("mmDateiLogbuchFuehrerscheinKontrolle")});
    haupt.Step({QStringLiteral("window"), QStringLiteral("foLogbuchFSSichtkontrolle")});
    haupt.Step({QStringLiteral("click"), QStringLiteral("foLogbuchFSSichtkontrolle"),
                QStringLiteral("bbAuswahl")});
    // The list is read only after the tag's number has appeared in it; a fact taken straight after
    // the click could catch an empty table.
    haupt.Step({QStringLiteral("until"), QStringLiteral("foLogbuchFSSichtkontrolle"),
                QStringLiteral("sgDaten"), QStringLiteral("04A1B2C3")});
    haupt.Step({QStringLiteral("fact"), QStringLiteral("foLogbuchFSSichtkontrolle"),
                QStringLiteral("sgDaten"), QStringLiteral("logbook")});
    haupt.Step({QStringLiteral("shot"), QStringLiteral("foLogbuchFSSichtkontrolle"),
                QStringLiteral("b05-logbuch-sichtkontrolle")});
    haupt.Step({QStringLiteral("close"), QStringLiteral("foLogbuchFSSichtkontrolle")});
    haupt.Step(
        {QStringLiteral("click"), QStringLiteral("TfoDROVANAMain"), QStringLiteral("mmBeenden")});
    ASSERT_TRUE(haupt.Start(inst.filePath(QStringLiteral("drovana")), {}));
    ASSERT_TRUE(haupt.Finish(180000)) << haupt.Failures().toStdString();
    EXPECT_EQ(haupt.Failures(), QString());
    EXPECT_EQ(haupt.ExitCode(), 0);
    const QString logbuch = haupt.Facts().value(QStringLiteral("logbook"));
    EXPECT_TRUE(logbuch.contains(QStringLiteral("04A1B2C3")) &&
                logbuch.contains(QStringLiteral("ADMIN")) &&
                logbuch.contains(QStringLiteral("Foto unscharf, Klasse CE")))
        << logbuch.toStdString();
    // The logbook shows the moment of the check, as recorded, not the day's midnight.
    const QString erfasst =
        Wert(datenbank, QStringLiteral("SELECT strftime('%H:%M:%S', ErfDatum) FROM "
                                       "EDITFSSICHTKONTROLLE"));
    ASSERT_EQ(erfasst.size(), 8) << erfasst.toStdString();
    EXPECT_TRUE(logbuch.contains(erfasst)) << erfasst.toStdString() << "\n"
                                           << logbuch.toStdString();

    // Neither program may write the login password to its error output.
    for (const SideRun *r : {&fs, &haupt})
        EXPECT_FALSE(r->StandardError().contains(password));
    // The database and the settings file must be readable and writable for their owner alone, and
    // still so after both programs have worked with them.
    EXPECT_EQ(Modus(datenbank), QStringLiteral("0600"));
    EXPECT_EQ(Modus(inst.filePath(QStringLiteral("drovana.ini"))), QStringLiteral("0600"));
    for (const char *bild : {"b02-leser.png", "b03-fahrer.png", "b05-logbuch-sichtkontrolle.png"})
        EXPECT_TRUE(QFile::exists(QDir(out).filePath(QLatin1String(bild)))) << bild;
}
