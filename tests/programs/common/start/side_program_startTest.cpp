/*
 * Checks how a side program begins: whether its folder holds a usable installation, how it logs a
 * user in, and which rights it then loads. The folder check runs on temporary directories alone.
 * The login and rights tests share a fixture that creates the tables and inserts one client and
 * one administrator before each test. Both work on the fixture's user record, which a successful
 * login has to fill before anything relies on it.
 */
#include "side_program_start.h"
#include "side_program_login.h"

#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace TestEngines;

TEST(SideProgramStart, WantsTheMainProgramAndTheSettingsFileBesideIt)
{
    const struct
    {
        const char *why;
        bool programm, ini;
        bool ok;
    } faelle[] = {{"both", true, true, true},
                  {"no main program", false, true, false},
                  {"no settings file", true, false, false},
                  {"empty folder", false, false, false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        QTemporaryDir dir;
        // Opening for writing is enough to create the file, which stays empty and gets no execute
        // permission. Only its presence counts for the expected result.
        if (f.programm)
            QFile(dir.filePath(QStringLiteral("drovana"))).open(QIODevice::WriteOnly);
        if (f.ini)
            QFile(dir.filePath(QStringLiteral("drovana.ini"))).open(QIODevice::WriteOnly);
        EXPECT_EQ(SideProgramInstallationPresent(dir.path()), f.ok);
    }
    // A folder of that name is no program.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("drovana"));
    QFile(dir.filePath(QStringLiteral("drovana.ini"))).open(QIODevice::WriteOnly);
    EXPECT_FALSE(SideProgramInstallationPresent(dir.path()));
}

namespace {

class SideProgramLogin : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("BENUTZERMANDREF"),
                 QStringLiteral("MANDANT"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("LOGBUCH"), QStringLiteral("PROPERTIES"),
                 QStringLiteral("SVSTRUKTUR"), QStringLiteral("SVACL")});
        // A fatal assertion inside a helper leaves only that helper, so SetUp has to stop here
        // itself or it would insert into tables that may not exist.
        if (HasFatalFailure())
            return;
        SetUnattendedMode(false);
        tuMandant m;
        m.InitSatz();
        m.Rec.Mandant = 1;
        m.Rec.ArchivVerzeichnis = m_archiv.path();
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0);
        tuBenutzer b;
        b.InitSatz();
        b.Rec.Benutzer = QStringLiteral("ADMIN");
        // Stored in capitals, while the first test passes "admin" and "geheim1", so that login
        // also covers differing case.
        b.Rec.Passwort = QStringLiteral("GEHEIM1");
        b.Rec.Stufe = 9000;
        b.InsertSatz();
        ASSERT_EQ(b.GetFehlercode(), 0);
    }

    QTemporaryDir m_archiv;
    tuBenutzer m_benutzer;
    tuMandant m_mandant;
};

} // namespace

TEST_P(SideProgramLogin, OnlyTheFirstLoginTakesTheSwitchesAndThePipedPassword)
{
    QBuffer eingabe;
    eingabe.setData("geheim1\n");
    SideProgramLoginSource quelle;
    quelle.arguments = QStringList{QStringLiteral("prog"), QStringLiteral("/Benutzer=admin"),
                                   QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1")};
    quelle.standardInput = &eingabe;
    TRecSystemEinstellungen s;
    s.Unbeaufsichtigt = true;
    bool erste = true;
    EXPECT_TRUE(RunSideProgramLogin(nullptr, nullptr, m_benutzer, m_mandant, s, erste, quelle));
    EXPECT_FALSE(erste);
    EXPECT_EQ(m_benutzer.Rec.Benutzer, QStringLiteral("ADMIN"));
    EXPECT_EQ(m_mandant.Rec.Mandant, 1);

    // A later login shows the dialog although the switches still stand there.
    s.Unbeaufsichtigt = false;
    // The password is made readable again, so the second login cannot miss it merely because the
    // input was used up.
    eingabe.setData("geheim1\n");
    eingabe.seek(0);
    tuBenutzer andere;
    tuMandant mandant;
    // Must exist before the call, which blocks while its dialog is open. The check of came() below
    // proves the dialog appeared, since false alone could also mean a login that failed without
    // one.
    TestKit::ModalAnswer<QWidget> abbrechen(
        [](QWidget *w) { TestKit::control<QPushButton>(w, QStringLiteral("btCan"))->click(); });
    EXPECT_FALSE(RunSideProgramLogin(nullptr, nullptr, andere, mandant, s, erste, quelle));
    EXPECT_TRUE(abbrechen.came());
}

TEST_P(SideProgramLogin, WithoutStructureAdministrationNothingIsRestricted)
{
    // A positive result is success.
    ASSERT_GT(m_benutzer.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1")), 0);
    const SideProgramRights r = LoadSideProgramRights(&m_connection, &m_benutzer, 1);
    EXPECT_FALSE(r.structureActive);
    EXPECT_FALSE(r.accessList.Active());
    // The list object is expected even when nothing is restricted.
    ASSERT_NE(r.acl, nullptr);
}

INSTANTIATE_TEST_SUITE_P(SQLite, SideProgramLogin, ::testing::Values(TEngine::SQLite), PrintEngine);
