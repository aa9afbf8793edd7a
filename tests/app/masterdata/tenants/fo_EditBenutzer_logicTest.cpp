/*
 * Checks the rules for changing users and tenants, first as plain function calls and then against
 * real tables, once per engine in AllEngines. SetUp creates the tables and four users; tests that
 * need tenants add them with Mandant(), which also gives each one two archive rows. A fatal
 * assertion leaves only the function it stands in, so callers ask Stopped() before they go on.
 * Effects are mostly read back with SQL, so what counts is what reached the database.
 */
#include "fo_EditBenutzer_logic.h"

#include "HvbMain.h"
#include "fo_EditMandant_logic.h"
#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"

#include <QDir>

using namespace TestEngines;

TEST(BenutzerVerwaltung, GuardsTheLastAdministratorInEveryLanguage)
{
    // alt and neu are the levels before and after the change, andere is the number of further
    // administrators. 8999 lies just below the administrator level of 9000: with andere 0 that
    // gives KeinWeitererAdmin, while with andere 1 a drop to 100 becomes a question.
    const struct
    {
        const char *why;
        bool eigener;
        int alt, neu, andere;
        StufenAenderung ergebnis;
    } cases[] = {
        {"another user", false, 9000, 100, 0, StufenAenderung::Frei},
        {"raised", true, 9000, 9500, 0, StufenAenderung::Frei},
        {"the last administrator lowers", true, 9000, 8999, 0, StufenAenderung::KeinWeitererAdmin},
        {"another administrator is left", true, 9000, 100, 1, StufenAenderung::Rueckfrage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(checkLevelChange(c.eigener, c.alt, c.neu, c.andere), c.ergebnis);
    }
    // Equal arguments give 182, different ones 0, which stands for no objection.
    EXPECT_EQ(BenutzerLoeschSperre(7, 7), 182);
    EXPECT_EQ(BenutzerLoeschSperre(7, 8), 0);
}

TEST(BenutzerVerwaltung, OnlyAdministratorsManageAndHigherUsersStayReadOnly)
{
    TRecBenutzer admin;
    admin.ID = 1;
    admin.Stufe = 9000;
    TRecBenutzer fahrer;
    fahrer.ID = 2;
    fahrer.Stufe = 100;
    EXPECT_TRUE(BenutzerAnlegenErlaubt(9000));
    EXPECT_FALSE(BenutzerAnlegenErlaubt(8999));
    // The arguments are the acting user, then the id and level of the user to be changed. Level
    // 9000 may change an equal but not 10000. The driver with level 100 may change himself, id 2,
    // but not user 3, though that one's level of 50 is lower.
    EXPECT_TRUE(BenutzerAenderbar(admin, 5, 9000));
    EXPECT_FALSE(BenutzerAenderbar(admin, 5, 10000));
    EXPECT_TRUE(BenutzerAenderbar(fahrer, 2, 100));
    EXPECT_FALSE(BenutzerAenderbar(fahrer, 3, 50));
    const QString sql = BenutzerUebersichtSQL(100, QString(), 0, false);
    EXPECT_TRUE(sql.contains(QStringLiteral("and Benutzer = :Benutzer")));
    EXPECT_FALSE(
        BenutzerUebersichtSQL(9000, QString(), 1, true).contains(QStringLiteral(":Benutzer")));
}

TEST(BenutzerVerwaltung, AllTenantsMarkedStoreTheEmptyText)
{
    // The last argument is the number of existing tenants: two of three are listed, three of three
    // collapse to the empty text.
    EXPECT_EQ(MandantReferenzen({{1, 10}, {3, 12}}, 3), QStringLiteral(";1|10;3|12;"));
    EXPECT_EQ(MandantReferenzen({{1, 10}, {2, 11}, {3, 12}}, 3), QString());
    EXPECT_TRUE(MandantZugewiesen(QString(), 99)) << "empty: every tenant, also later ones";
    EXPECT_TRUE(MandantZugewiesen(QStringLiteral(";1|10;3|12;"), 3));
    // A bare search for 3| would hit the end of 13|12 and assign tenant 3 by mistake, so the
    // semicolon before an entry has to be part of the match.
    EXPECT_FALSE(MandantZugewiesen(QStringLiteral(";1|10;13|12;"), 3));
}

TEST(MandantVerwaltung, RefusesDeletingTenantsWithMasterData)
{
    EXPECT_EQ(MandantLoeschSperre(false, false), 0);
    EXPECT_EQ(MandantLoeschSperre(true, false), 212);
    EXPECT_EQ(MandantLoeschSperre(false, true), 213);
    EXPECT_EQ(MandantLoeschSperre(true, true), 214);
    EXPECT_TRUE(WebZugangUnverschluesselt(1, QStringLiteral("web"), QString()));
    EXPECT_TRUE(WebZugangUnverschluesselt(1, QString(), QStringLiteral("geheim")));
    // A single blank counts as empty, and with a first argument of 0 filled fields are not
    // reported either.
    EXPECT_FALSE(WebZugangUnverschluesselt(1, QStringLiteral(" "), QString()));
    EXPECT_FALSE(WebZugangUnverschluesselt(0, QStringLiteral("web"), QStringLiteral("geheim")));
    // Compared character by character, the double blank before the filter included, so a change of
    // spacing in the generated SQL fails here.
    EXPECT_EQ(
        MandantUebersichtSQL(true, 5, QStringLiteral("upper( NAME ) like :String "), 1, false),
        QStringLiteral("Select MANDANT.ID, MANDANT.Mandant, MANDANT.Name, "
                       "MANDANT.IdentKennung from MANDANT join BENUTZERMANDREF on "
                       "MANDANT.ID = BENUTZERMANDREF.ID_Mandant where "
                       "BENUTZERMANDREF.ID_Benutzer = 5  and upper( NAME ) like :String "
                       "order by MANDANT.Name "));
}

namespace {

class VerwaltungEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("BENUTZERMANDREF"),
                 QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("KARTEN"),
                 QStringLiteral("LOGBUCH")});
        if (Stopped())
            return;
        // The levels surround the limits: ADMIN and CHEF are administrators, SYSTEM at 10000 is
        // left out of their count and FAHRER is an ordinary user.
        for (const auto &[name, stufe] : {std::pair{"ADMIN", 9000}, std::pair{"CHEF", 9500},
                                          std::pair{"SYSTEM", 10000}, std::pair{"FAHRER", 10}}) {
            tuBenutzer b(&m_connection);
            b.InitSatz();
            b.Rec.Benutzer = QString::fromLatin1(name);
            b.Rec.Nachname = QString::fromLatin1(name);
            b.Rec.Stufe = stufe;
            b.InsertSatz();
            ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
        }
    }

    void Mandant(int nummer, const QString &verzeichnis)
    {
        tuMandant m(&m_connection);
        m.SetzeStandardwerte();
        m.Rec.Mandant = nummer;
        m.Rec.Name = QStringLiteral("M%1").arg(nummer);
        m.Rec.ArchivVerzeichnis = verzeichnis;
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
        // The ids are nummer * 10 + i, so tenant 1 gets 10 and 11 and tenant 2 gets 20 and 21
        // without a clash. One arg() call fills both places of %1: the first file is F10.
        for (int i = 0; i < 2; ++i)
            Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, DateiPfad) "
                                "values (%1, %2, 'F%1', '%3')")
                     .arg(nummer * 10 + i)
                     .arg(nummer)
                     .arg(verzeichnis));
    }
};

} // namespace

TEST_P(VerwaltungEngine, CountsTheOtherAdministratorsOnly)
{
    if (Stopped())
        return;
    EXPECT_EQ(AndereAdministratoren(&m_connection, QStringLiteral("ADMIN")), 1);
    Exec(QStringLiteral("update BENUTZER set Stufe = 100 where Benutzer = 'CHEF'"));
    EXPECT_EQ(AndereAdministratoren(&m_connection, QStringLiteral("ADMIN")), 0)
        << "the system user of level 10000 does not count";
}

TEST_P(VerwaltungEngine, DeletingALoginLogsTheUserOutAndWritesTheLogbook)
{
    if (Stopped())
        return;
    tuBenutzer b(&m_connection);
    ASSERT_GE(b.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("FAHRER")}), 0);
    // Without this the user would not be logged in, and the check for Aktiv = 0 below would pass
    // even if deleteLogin() did nothing.
    b.Rec.Aktiv = 1;
    b.UpdateSatz();
    ASSERT_TRUE(deleteLogin(b, 3, QStringLiteral("ADMIN")));
    EXPECT_EQ(Anzahl(QStringLiteral("select Aktiv from BENUTZER where Benutzer = 'FAHRER'")), 0);
    // Mandant and Benutzer are the two arguments given to deleteLogin(), so the row names who
    // deleted the login; whose login it was stands only in Meldung.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from LOGBUCH where Bereich = 'EDITUSER' and "
                                    "Stufe = 10 and Mandant = 3 and Benutzer = 'ADMIN'")),
              1);
    EXPECT_EQ(Wert(QStringLiteral("select Meldung from LOGBUCH")).trimmed(),
              QStringLiteral("Anmeldung für \"FAHRER\" gelöscht"));
}

TEST_P(VerwaltungEngine, ANewArchiveDirectoryIsWrittenWithTheTenantOrNotAtAll)
{
    Mandant(1, QStringLiteral("archiv/m0001"));
    Mandant(2, QStringLiteral("archiv/m0002"));
    if (Stopped())
        return;
    tuMandant m(&m_connection);
    ASSERT_GT(m.LeseMandant(1), 0);
    m.Rec.ArchivVerzeichnis = QStringLiteral("archiv/neu");
    QString fehler;
    ASSERT_TRUE(saveTenant(m, false, true, &fehler)) << fehler.toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from ARCHIVDATEIEN where DateiPfad = "
                                    "'archiv/neu' and Mandant = 1")),
              2);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from ARCHIVDATEIEN where DateiPfad = "
                                    "'archiv/m0002'")),
              2);
    // saveTenant() must hand the connection back with AutoTransaction on, after a success as after
    // the refusal below.
    EXPECT_TRUE(m_connection.AutoTransaction);

    // A save the unique tenant number refuses changes neither the tenant nor the files.
    ASSERT_GT(m.LeseMandant(2), 0);
    m.Rec.Mandant = 1;
    m.Rec.ArchivVerzeichnis = QStringLiteral("archiv/falsch");
    EXPECT_FALSE(saveTenant(m, false, true, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from ARCHIVDATEIEN where DateiPfad = "
                                    "'archiv/m0002'")),
              2);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from MANDANT where ArchivVerzeichnis = "
                                    "'archiv/falsch'")),
              0);
    EXPECT_TRUE(m_connection.AutoTransaction);
}

TEST_P(VerwaltungEngine, SeesAChangeOrDeleteFromASecondConnection)
{
    Mandant(1, QStringLiteral("archiv/m0001"));
    if (Stopped())
        return;
    tuMandant gezeigt(&m_connection);
    const int id = gezeigt.LeseMandant(1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(checkTenantCurrent(&m_connection, id, gezeigt.Rec.UpdDatum), 0);
    {
        THvbConnection zweite;
        m_db->Configure(zweite);
        zweite.SetDatabaseName(QStringLiteral("zweite"));
        ASSERT_TRUE(zweite.Connect()) << zweite.LastErrorText().toStdString();
        tuMandant anderer(&zweite);
        ASSERT_GT(anderer.LeseMandant(1), 0);
        // UpdDatum counts in days, so 1.0 / 24 is one hour; the stamps differ however fast the
        // test runs.
        anderer.Rec.UpdDatum = gezeigt.Rec.UpdDatum + 1.0 / 24;
        anderer.Rec.Name = QStringLiteral("geändert");
        anderer.UpdateSatz();
        ASSERT_EQ(anderer.GetFehlercode(), 0) << anderer.GetFehlertext().toStdString();
    }
    // 0 stands for unchanged, 117 for changed in the meantime and 118 for a record that is gone.
    EXPECT_EQ(checkTenantCurrent(&m_connection, id, gezeigt.Rec.UpdDatum), 117);
    Exec(QStringLiteral("delete from MANDANT where ID = %1").arg(id));
    EXPECT_EQ(checkTenantCurrent(&m_connection, id, gezeigt.Rec.UpdDatum), 118);
}

TEST_P(VerwaltungEngine, TheCardMasterSwitchUpdatesTheTenantsCardsOnly)
{
    if (Stopped())
        return;
    // All three cards start with PublicKarte 1; two belong to tenant 1 and one to tenant 2, hence
    // the counts below.
    for (const auto &[id, mandant] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 2}})
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "PublicKarte, Kartennummer, Identnummer) values (%1, %2, 1, 13, 1, "
                            "'K%1', 'K%1')")
                 .arg(id)
                 .arg(mandant));
    ASSERT_TRUE(updateCardMasterData(&m_connection, 1, false));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KARTEN where PublicKarte = 0")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("select PublicKarte from KARTEN where ID = 3")), 1);
}

TEST_P(VerwaltungEngine, ANewTenantGetsTheTenDefaultGroupsOfOtherTimes)
{
    if (Stopped())
        return;
    // SetUp does not create EINSTELLUNGEN, and the groups are read from there, so the table has to
    // exist before writeDefaultTimeGroups() runs.
    Exec(findTable(QStringLiteral("EINSTELLUNGEN"))->CreateSQL);
    writeDefaultTimeGroups(&m_connection, 7, 0);
    TRecZeitGruppen gruppen;
    tuEinstellungen(&m_connection).GetZeitGruppen(7, 0, gruppen);
    EXPECT_EQ(gruppen.Gruppen[0].Name, QStringLiteral("Urlaub"));
    EXPECT_EQ(gruppen.Gruppen[3].Kuerzel, QStringLiteral("InD"));
    EXPECT_EQ(gruppen.Gruppen[9].Name, QStringLiteral("Sonstige Zeiten"));
    EXPECT_EQ(gruppen.Gruppen[9].Kuerzel, QStringLiteral("SoZ"));
}

// The last argument names each instance after its engine, so a failure shows which one it came
// from.
INSTANTIATE_TEST_SUITE_P(AllEngines, VerwaltungEngine, AllEngines, PrintEngine);
