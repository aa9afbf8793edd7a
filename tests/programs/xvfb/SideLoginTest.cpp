// A scheduler's runs of the export and the import program: logged in from the login switches
// with the password on standard input, each run by itself, and a wrong password ends the run
// with the code of a failed login without waiting at a window.
#include "SideInstallation.h"

using namespace SideE2E;

namespace {

const QString Passwort = QStringLiteral("PLANUNG#7");

QStringList Schalter()
{
    return {QStringLiteral("/Benutzer=ADMIN"), QStringLiteral("/Passwort=-"),
            QStringLiteral("/Mandant=1")};
}

} // namespace

TEST(SchedulerRun, ExportAndImportLogInByThemselvesInEveryRun)
{
    Installation inst({QStringLiteral("drovana_exp"), QStringLiteral("drovana_imp")});
    ASSERT_TRUE(inst.Ok());
    {
        const auto dm = inst.OpenDatabase(Passwort);
        ASSERT_TRUE(dm);
        QString fehler;
        ASSERT_TRUE(FillTenant(dm->Connection(), inst.Dir(), fehler)) << fehler.toStdString();
        dm->CloseDatabase();
    }
    const QDir out = Installation::OutFolder(QStringLiteral("anmeldung"));
    const QString datei = inst.Path(QStringLiteral("Export/leer.txt"));
    ASSERT_TRUE(Write(inst.Path(QStringLiteral("DROVANA_EXP.INI")),
                      "[Allgemein]\nVariante=1\nUmfang=2\nModus=1\nModusClose=1\n"
                      "ModusCountdown=0\n[Export]\nDatei_1=" +
                          datei.toUtf8() + "\nStatus=0\n[Auswahl]\nMandant=1\n"));
    ASSERT_TRUE(Write(inst.Path(QStringLiteral("DROVANA_IMP.INI")),
                      "[Allgemein]\nVariante=0\nModus=1\nModusClose=1\n[Import]\nTyp=1\n"
                      "Status=0\nDatei_0=" +
                          datei.toUtf8() + "\n"));
    for (int lauf = 1; lauf <= 3; ++lauf) {
        SCOPED_TRACE(lauf);
        const Lauf exp = inst.Start(QStringLiteral("drovana_exp"), Schalter(),
                                    Passwort.toUtf8() + "\n", out, {}, 90000);
        ASSERT_TRUE(exp.ended) << exp.trace.toStdString();
        EXPECT_EQ(exp.exitCode, 0) << exp.trace.toStdString();
        EXPECT_FALSE(exp.trace.contains("Autologin nicht erfolgreich"));
        EXPECT_TRUE(QFileInfo::exists(datei));
        const Lauf imp = inst.Start(QStringLiteral("drovana_imp"), Schalter(),
                                    Passwort.toUtf8() + "\n", out, {}, 90000);
        ASSERT_TRUE(imp.ended) << imp.trace.toStdString();
        EXPECT_EQ(imp.exitCode, 0) << imp.trace.toStdString();
        EXPECT_FALSE(imp.trace.contains("Autologin nicht erfolgreich"));
        for (const Lauf *r : {&exp, &imp})
            EXPECT_FALSE(r->trace.contains(Passwort.toUtf8()));
    }
}

TEST(SchedulerRun, AWrongPasswordEndsTheRunWithTwoAndNoWindow)
{
    Installation inst({QStringLiteral("drovana_exp"), QStringLiteral("drovana_imp")});
    ASSERT_TRUE(inst.Ok());
    ASSERT_TRUE(inst.OpenDatabase(Passwort));
    const QDir out = Installation::OutFolder(QStringLiteral("anmeldung-falsch"));
    ASSERT_TRUE(Write(inst.Path(QStringLiteral("DROVANA_EXP.INI")),
                      "[Allgemein]\nVariante=1\nModus=1\nModusClose=1\n[Export]\nDatei_1=" +
                          inst.Path(QStringLiteral("Export/x.txt")).toUtf8() + "\n"));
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
            EXPECT_LT(t.elapsed(), 30000);
            EXPECT_EQ(r.exitCode, 2) << r.trace.toStdString();
            EXPECT_FALSE(r.trace.contains("FALSCH"));
        }
    }
}
