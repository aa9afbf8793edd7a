// The main window's decisions: the tenant menu's columns and the rights of its actions, for a
// system user and for a user whose groups differ between two tenants.

#include "un_SVProgramm.h"

#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_SVStruktur.h"

using namespace TestEngines;

namespace {

TEST(SVProgramm, TheTenantMenuBreaksIntoColumnsByTheNumberOfTenants)
{
    // Below 20 tenants the length stays 10. From 20 on it is the number divided by the columns and
    // rounded down: two up to 60 (45 gives 22), three up to 100 (70 gives 23), then four (150
    // gives 37), and five at 160 (32). The pairs sit on both sides of the limits, such as 60 and
    // 61.
    const std::pair<int, int> faelle[] = {{5, 10},   {19, 10},  {20, 10},  {25, 12},
                                          {45, 22},  {60, 30},  {61, 20},  {70, 23},
                                          {100, 33}, {101, 25}, {150, 37}, {160, 32}};
    for (const auto &[anzahl, laenge] : faelle)
        EXPECT_EQ(SVMenueSpaltenlaenge(anzahl), laenge) << anzahl;

    std::vector<std::pair<int, QString>> mandanten;
    for (int i = 1; i <= 25; ++i)
        mandanten.emplace_back(i, QStringLiteral("Mandant %1").arg(i));
    const std::vector<TSVMandantEintrag> menue = SVMandantenMenue(mandanten);
    ASSERT_EQ(menue.size(), 25u);
    EXPECT_EQ(menue[0].Text, QStringLiteral("0001 Mandant 1"));
    std::vector<int> umbrueche;
    for (std::size_t i = 0; i < menue.size(); ++i)
        if (menue[i].NeueSpalte)
            umbrueche.push_back(int(i));
    // 25 tenants give a column length of 12, so columns start at indexes 12 and 24 and the third
    // holds a single tenant. Index 0 carries no break.
    EXPECT_EQ(umbrueche, (std::vector<int>{12, 24}));
}

// Builds users and groups through the program's own record classes, so the rights are read from
// rows such as the program writes.
class SVAktionen : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("BENUTZERMANDREF"),
                 QStringLiteral("MANDANT"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("SVBENUTZERGRUPPE"), QStringLiteral("SVMETHODE"),
                 QStringLiteral("SVMETHODENRELATION"), QStringLiteral("SVACL")});
        if (!Stopped())
            TObjACL::PruefeMethodenTabelle(&m_connection);
    }

    // Returns the number the insert gave the new record; the tests need it for the group
    // assignment and for reading the user back.
    int Benutzer(const QString &name, int stufe)
    {
        tuBenutzer b;
        b.InitSatz();
        b.Rec.Benutzer = name;
        b.Rec.Passwort = QStringLiteral("x");
        b.Rec.Stufe = stufe;
        b.InsertSatz();
        EXPECT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
        return b.ID;
    }

    /** A group of the tenant holding the user and the methods. */
    void Gruppe(int mandant, int benutzer, std::initializer_list<int> methoden)
    {
        tuBenutzerGruppe g(&m_connection);
        g.InitSatz();
        g.Rec.Mandant = mandant;
        // The next free group number within this tenant, so several groups can be added one after
        // the other.
        g.Rec.Gruppe = g.GetMaxGruppe(mandant) + 1;
        g.InsertSatz();
        tuACL a(&m_connection);
        a.InitSatz();
        // The group must be inserted first: its ID is what ties both the user's row and the method
        // rows to it.
        a.ID_Struktur = g.ID;
        a.ObjektTyp = SVObjekt::Benutzer;
        a.ID_Objekt = benutzer;
        a.InsertSatz();
        for (const int m : methoden) {
            tuMethodenRelation r(&m_connection);
            r.InitSatz();
            r.ObjektTyp = 1;
            r.ID_Objekt = g.ID;
            r.ID_Methode = m;
            r.InsertSatz();
            EXPECT_EQ(r.GetFehlercode(), 0);
        }
    }
};

} // namespace

// Loads one TObjACL several times in a row, as a tenant switch does, and checks that each load
// replaces the rights of the one before.
TEST_P(SVAktionen, ASystemUserHasEveryActionAndATenantSwitchAppliesTheNewRights)
{
    TSVAktionsrechte alle;
    alle.Benutzerwechsel = alle.Struktur = alle.Einstellungen = alle.Benutzer = alle.Gruppe =
        alle.Mandanten = true;
    tuBenutzer sys;
    sys.ID = Benutzer(QStringLiteral("SYSTEM"), 10000);
    sys.ReadSatz();
    TObjACL acl;
    // Stays set for the rest of the test. User DISPO with level 500 gains nothing from it, so the
    // flag works only together with a high enough level.
    acl.AdminHatAlleRechte = true;
    acl.LadeRechte(&sys, 1); // no group anywhere
    EXPECT_EQ(SVAktionsrechte(sys.Rec.Stufe, &acl), alle);

    tuBenutzer b;
    b.ID = Benutzer(QStringLiteral("DISPO"), 500);
    b.ReadSatz();
    // Tenant 1: structure read (15) and user change (5); tenant 2: group read (6), settings (49).
    Gruppe(1, b.ID, {15, 5});
    Gruppe(2, b.ID, {6, 49});
    acl.LadeRechte(&b, 1);
    TSVAktionsrechte erwartet;
    // Two methods open three actions here; the other three stay off.
    erwartet.Benutzerwechsel = erwartet.Struktur = erwartet.Benutzer = true;
    EXPECT_EQ(SVAktionsrechte(b.Rec.Stufe, &acl), erwartet);
    acl.LadeRechte(&b, 2);
    // Reset to nothing first: the rights from tenant 1 must be gone after the switch, not joined
    // with those of tenant 2.
    erwartet = TSVAktionsrechte();
    erwartet.Gruppe = erwartet.Einstellungen = true;
    EXPECT_EQ(SVAktionsrechte(b.Rec.Stufe, &acl), erwartet);
    // DISPO has no group in tenant 3, so no action is left. A missing TObjACL below has the same
    // result.
    acl.LadeRechte(&b, 3);
    EXPECT_EQ(SVAktionsrechte(b.Rec.Stufe, &acl), TSVAktionsrechte());
    EXPECT_EQ(SVAktionsrechte(b.Rec.Stufe, nullptr), TSVAktionsrechte());
}

TEST_P(SVAktionen, AnAdministratorKeepsHisActionsOnlyUntilTheTenantHasAGroup)
{
    const int admin = Benutzer(QStringLiteral("ADMIN"), 9000);
    const int dispo = Benutzer(QStringLiteral("DISPO"), 500);
    // A tenant just activated: no group, so no right of anyone yet.
    EXPECT_EQ(readStructureGroupCount(&m_connection, 1), 0);
    // Both conditions count: level 9000 passes while the tenant has no group, level 500 fails even
    // then.
    EXPECT_TRUE(SVAdministratorOhneGruppen(9000, readStructureGroupCount(&m_connection, 1)));
    EXPECT_FALSE(SVAdministratorOhneGruppen(500, readStructureGroupCount(&m_connection, 1)));
    // The first group of tenant 1 decides from then on; tenant 2 is still without one.
    Gruppe(1, dispo, {15});
    EXPECT_EQ(readStructureGroupCount(&m_connection, 1), 1);
    // The administrator is not in the new group, yet its mere existence ends his exception. The
    // group count is per tenant, so tenant 2 is not affected.
    EXPECT_FALSE(SVAdministratorOhneGruppen(9000, readStructureGroupCount(&m_connection, 1)));
    EXPECT_TRUE(SVAdministratorOhneGruppen(9000, readStructureGroupCount(&m_connection, 2)));
    EXPECT_GT(admin, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SVAktionen, AllEngines, PrintEngine);
