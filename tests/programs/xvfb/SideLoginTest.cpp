// A scheduler's runs of the export and the import program: logged in from the login switches
// with the password on standard input, each run by itself, and a wrong password ends the run
// with the code of a failed login without waiting at a window, as does a run beside the main
// program where the same user works.
#include "SideInstallation.h"
#include "side_run.h"

using namespace SideE2E;

namespace {

// Each test that uses this value sets it through OpenDatabase or InstallAndStartOnce and then
// sends the same value on standard input, so both sides must agree. It has 9 characters, below the
// limit of 12 tested at the end.
const QString Passwort = QStringLiteral("PLANUNG#7");

// The dash stands where the password would be. Callers write the password to standard input as one
// line, so it does not appear in the argument list. User and tenant must match what the helpers
// set up: ADMIN and tenant 1.
QStringList Schalter()
{
    return {QStringLiteral("/Benutzer=ADMIN"), QStringLiteral("/Passwort=-"),
            QStringLiteral("/Mandant=1")};
}

/**
 * The settings of a scheduler's runs: the export writes the file at once and ends, the import
 * reads it at once and ends.
 */
void PlanEinstellungen(const Installation &inst, const QString &datei)
{
    ASSERT_TRUE(Write(inst.Path(QStringLiteral("DROVANA_EXP.INI")),
                      "[Allgemein]\nVariante=1\nUmfang=2\nModus=1\nModusClose=1\n"
                      "ModusCountdown=0\n[Export]\nDatei_1=" +
                          datei.toUtf8() + "\nStatus=0\n[Auswahl]\nMandant=1\n"));
    // Datei_0 names the same file as Datei_1 of the export above, so the import reads what the
    // export has just written. The export therefore has to run first.
    ASSERT_TRUE(Write(inst.Path(QStringLiteral("DROVANA_IMP.INI")),
                      "[Allgemein]\nVariante=0\nModus=1\nModusClose=1\n[Import]\nTyp=1\n"
                      "Status=0\nDatei_0=" +
                          datei.toUtf8() + "\n"));
}

/** The installation's database with the administrator's password and the tenant filled in. */
void FillTheTenant(Installation &inst)
{
    const auto dm = inst.OpenDatabase(Passwort);
    ASSERT_TRUE(dm);
    QString fehler;
    ASSERT_TRUE(FillTenant(dm->Connection(), inst.Dir(), fehler)) << fehler.toStdString();
    // Closed before a program is started, so that the run does not meet the test's own connection
    // to the database.
    dm->CloseDatabase();
}

} // namespace

// All three rounds use one installation without resetting it. A run that left its user logged in
// or the database locked would show as a refused login in the next run.
TEST(SchedulerRun, ExportAndImportLogInByThemselvesInEveryRun)
{
    Installation inst({QStringLiteral("drovana_exp"), QStringLiteral("drovana_imp")});
    ASSERT_TRUE(inst.Ok());
    // An ASSERT inside a helper leaves only the helper. This wrapper ends the test as well, so no
    // program is started on a half-filled database.
    ASSERT_NO_FATAL_FAILURE(FillTheTenant(inst));
    const QDir out = Installation::OutFolder(QStringLiteral("anmeldung"));
    const QString datei = inst.Path(QStringLiteral("Export/leer.txt"));
    PlanEinstellungen(inst, datei);
    for (int lauf = 1; lauf <= 3; ++lauf) {
        SCOPED_TRACE(lauf);
        const Lauf exp = inst.Start(QStringLiteral("drovana_exp"), Schalter(),
                                    Passwort.toUtf8() + "\n", out, {}, 90000);
        // Fatal, unlike the checks after it: an exit code means something only once the program
        // has ended by itself.
        ASSERT_TRUE(exp.ended) << exp.trace.toStdString();
        EXPECT_EQ(exp.exitCode, 0) << exp.trace.toStdString();
        EXPECT_FALSE(exp.trace.contains("Autologin nicht erfolgreich"));
        EXPECT_TRUE(QFileInfo::exists(datei));
        const Lauf imp = inst.Start(QStringLiteral("drovana_imp"), Schalter(),
                                    Passwort.toUtf8() + "\n", out, {}, 90000);
        ASSERT_TRUE(imp.ended) << imp.trace.toStdString();
        EXPECT_EQ(imp.exitCode, 0) << imp.trace.toStdString();
        EXPECT_FALSE(imp.trace.contains("Autologin nicht erfolgreich"));
        // Goes through pointers, so the two results are not copied.
        for (const Lauf *r : {&exp, &imp})
            EXPECT_FALSE(r->trace.contains(Passwort.toUtf8()));
    }
}

// Two programs with two inputs each make four runs: one wrong line, and no input at all. Each must
// end with 2, so a missing password is treated as a wrong one and not asked for in a window.
TEST(SchedulerRun, AWrongPasswordEndsTheRunWithTwoAndNoWindow)
{
    Installation inst({QStringLiteral("drovana_exp"), QStringLiteral("drovana_imp")});
    ASSERT_TRUE(inst.Ok());
    // Gives the database a known password, so that FALSCH is certain to be wrong. The tenant is
    // not filled, because no run is expected to get past the login.
    ASSERT_TRUE(inst.OpenDatabase(Passwort));
    const QDir out = Installation::OutFolder(QStringLiteral("anmeldung-falsch"));
    ASSERT_TRUE(Write(inst.Path(QStringLiteral("DROVANA_EXP.INI")),
                      "[Allgemein]\nVariante=1\nModus=1\nModusClose=1\n[Export]\nDatei_1=" +
                          inst.Path(QStringLiteral("Export/x.txt")).toUtf8() + "\n"));
    // The import gets Typ=0 with a folder here, where PlanEinstellungen gives it Typ=1 with a
    // single file.
    ASSERT_TRUE(Write(inst.Path(QStringLiteral("DROVANA_IMP.INI")),
                      "[Allgemein]\nModus=1\nModusClose=1\n[Import]\nTyp=0\nVerzeichnis=" +
                          inst.Path(QStringLiteral("Import")).toUtf8() + "\n"));
    for (const char *programm : {"drovana_exp", "drovana_imp"}) {
        SCOPED_TRACE(programm);
        for (const QByteArray &eingabe : {QByteArray("FALSCH\n"), QByteArray()}) {
            SCOPED_TRACE(eingabe.toStdString());
            QElapsedTimer t;
            t.start();
            const Lauf r =
                inst.Start(QString::fromLatin1(programm), Schalter(), eingabe, out, {}, 60000);
            ASSERT_TRUE(r.ended) << "the run waits at a window";
            // Half of the 60000 given to Start. A run that does end by itself, but only after 30
            // seconds or more, still fails here.
            EXPECT_LT(t.elapsed(), 30000);
            EXPECT_EQ(r.exitCode, 2) << r.trace.toStdString();
            EXPECT_FALSE(r.trace.contains("FALSCH"));
        }
    }
}

// Two processes share one installation, home and runtime folder. The main program logs in and is
// held at its main window, the export runs beside it, and only then does a file created by the
// test let the main program go on and quit.
TEST(SchedulerRun, BesideTheMainProgramOfTheSameUserTheRunIsRefusedAtOnceAndSaysWhy)
{
    REQUIRE_XVFB();
    XServer x;
    ASSERT_FALSE(x.Display.isEmpty()) << "Xvfb did not start";
    const QDir out = Installation::OutFolder(QStringLiteral("neben-dem-hauptprogramm"));
    QTemporaryDir installation, home, runtime;
    ASSERT_NO_FATAL_FAILURE(InstallAndStartOnce(QStringLiteral(MAIN_PROGRAM), x.Display, out.path(),
                                                installation, home, runtime, Passwort));
    const QDir inst(installation.path());
    ASSERT_TRUE(Write(inst.filePath(QStringLiteral("DROVANA_EXP.INI")),
                      "[Allgemein]\nVariante=1\nModus=1\nModusClose=1\nModusCountdown=0\n"
                      "[Export]\nDatei_1=" +
                          inst.filePath(QStringLiteral("Export/x.txt")).toUtf8() + "\n"));

    // The office works in the main program, logged in as the user the scheduler's run uses.
    SideRun haupt(x.Display, out.path(), QStringLiteral("drovana"), runtime.path());
    haupt.Home(home.path());
    haupt.WorkingDirectory(installation.path());
    MainProgramAnswers(haupt);
    const QString weiter = out.filePath(QStringLiteral("weiter"));
    haupt.Value(QStringLiteral("password"), Passwort);
    haupt.Value(QStringLiteral("weiter"), weiter);
    // The name after the @ refers to a value set above. Values and steps are all laid down before
    // Start.
    haupt.Login(QStringLiteral("@password"), QStringLiteral("b01-anmeldung"));
    haupt.Step({QStringLiteral("gone"), QStringLiteral("foLogin")});
    haupt.Step({QStringLiteral("window"), QStringLiteral("TfoDROVANAMain"),
                QStringLiteral("b02-hauptfenster")});
    // Keeps the main program logged in until the test creates the file. The wait has to outlast
    // the export: up to 10 s to start and 60 s to finish, 70 s in all, against 120 s here.
    haupt.Step({QStringLiteral("waitfile"), QStringLiteral("@weiter"), QStringLiteral("t=120000")});
    haupt.Step(
        {QStringLiteral("click"), QStringLiteral("TfoDROVANAMain"), QStringLiteral("mmBeenden")});
    ASSERT_TRUE(haupt.Start(inst.filePath(QStringLiteral("drovana")), {}));
    // The export may start only once the main window stands. Started earlier, it could reach the
    // login before the main program and be let in.
    ASSERT_TRUE(haupt.WaitFor(QStringLiteral("STEP window TfoDROVANAMain"), 120000))
        << haupt.Failures().toStdString();

    QProcess exp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The export needs no display. A window it opened would be answered by nobody, so waiting at
    // one would show as a run that does not finish.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    exp.setProcessEnvironment(env);
    exp.setWorkingDirectory(installation.path());
    QElapsedTimer uhr;
    // Started before the process, so the time measured includes the program's own start.
    uhr.start();
    exp.start(inst.filePath(QStringLiteral("drovana_exp")), Schalter());
    ASSERT_TRUE(exp.waitForStarted(10000));
    exp.write(Passwort.toUtf8() + "\n");
    // Ends the input after the password line, so a program that reads to the end of its input does
    // not block.
    exp.closeWriteChannel();
    // Only remembered here and asserted further down. Leaving the test at this point would skip
    // the release and the orderly end of the main program.
    const bool beendet = exp.waitForFinished(60000);
    const qint64 dauer = uhr.elapsed();
    const QString spur = QString::fromUtf8(exp.readAllStandardError());
    Write(out.filePath(QStringLiteral("drovana_exp-stderr.txt")), spur.toUtf8());
    // Opening for writing creates the empty file, and the temporary object closes it at once. Its
    // existence is the signal the main program's waitfile step is waiting for.
    QFile(weiter).open(QIODevice::WriteOnly);
    ASSERT_TRUE(haupt.Finish(60000)) << haupt.Failures().toStdString();
    EXPECT_EQ(haupt.Failures(), QString());
    EXPECT_EQ(haupt.ExitCode(), 0);

    ASSERT_TRUE(beendet);
    EXPECT_EQ(exp.exitCode(), 2) << spur.toStdString();
    // The main program's lock time-out is 5 s: nothing waited for it.
    EXPECT_LT(dauer, 5000) << spur.toStdString();
    // Two reasons are expected together: the user is already logged in, and another program is
    // using the database. The exit code alone would not tell this from a wrong password, since
    // both give 2.
    EXPECT_TRUE(spur.contains(QStringLiteral("(094) Der Benutzer ist bereits angemeldet!")))
        << spur.toStdString();
    EXPECT_TRUE(spur.contains(QStringLiteral("die Datenbank wird von einem anderen Programm")))
        << spur.toStdString();
    EXPECT_FALSE(spur.contains(Passwort));
}

// A scheduler's password is judged as one typed into the login: 11 and 12 characters log in,
// a longer one ends the run with the code of a failed login and the reason in the trace.
TEST(SchedulerRun, APasswordLongerThanTwelveIsRefusedWithItsReason)
{
    Installation inst({QStringLiteral("drovana_exp"), QStringLiteral("drovana_imp")});
    ASSERT_TRUE(inst.Ok());
    ASSERT_NO_FATAL_FAILURE(FillTheTenant(inst));
    const QDir out = Installation::OutFolder(QStringLiteral("anmeldung-laenge"));
    const QString datei = inst.Path(QStringLiteral("Export/laenge.txt"));
    PlanEinstellungen(inst, datei);
    const QString vierzig = QStringLiteral("VIERZIG-ZEICHEN-VIERZIG-ZEICHEN-VIERZIG!");
    // Guards the sample itself, so that a later edit of the text cannot silently change the length
    // under test.
    ASSERT_EQ(vierzig.size(), 40);
    const QString zuLang = QStringLiteral("Kennwort zu lang (höchstens 12 Zeichen)");
    // The lengths are 11, 12, 13 and 40: both sides of the limit, and one far beyond it.
    for (const QString &passwort : {QStringLiteral("ELF-ZEICHEN"), QStringLiteral("ZWOELF-ZEICH"),
                                    QStringLiteral("DREIZEHN-ZEIC"), vierzig}) {
        SCOPED_TRACE(passwort.size());
        // What a login field of 12 characters kept of the password when it was chosen.
        {
            // For the 13 characters of DREIZEHN-ZEIC the database gets DREIZEHN-ZEI. A program
            // that quietly cut its input to 12 would thus log in and end with 0, so only a real
            // refusal gives 2. Passwords of up to 12 characters are stored whole.
            const auto dm = inst.OpenDatabase(passwort.left(12));
            ASSERT_TRUE(dm);
            dm->CloseDatabase();
        }
        const bool zuLangGegeben = passwort.size() > 12;
        for (const char *programm : {"drovana_exp", "drovana_imp"}) {
            SCOPED_TRACE(programm);
            const Lauf r = inst.Start(QString::fromLatin1(programm), Schalter(),
                                      passwort.toUtf8() + "\n", out, {}, 90000);
            ASSERT_TRUE(r.ended) << "the run waits at a window";
            EXPECT_EQ(r.exitCode, zuLangGegeben ? 2 : 0) << r.trace.right(3000).toStdString();
            // Checked in both directions: the reason must be in the trace for 13 and 40 characters
            // and must be absent for 11 and 12.
            EXPECT_EQ(QString::fromUtf8(r.trace).contains(zuLang), zuLangGegeben)
                << r.trace.right(3000).toStdString();
            EXPECT_FALSE(r.trace.contains(passwort.toUtf8()));
        }
    }
}
