#include "tu_Struktur.h"
#include "structure_rows.h"
#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"

#include <set>

using namespace TestEngines;

namespace {

/**
 * A tenant divided into units:
 *
 *   10 Firma (root)
 *   ├── 11 Nord
 *   │   └── 13 Hamburg
 *   └── 12 Süd
 *       └── 15 München
 *
 * Group 1 (members ANNA and BERT) is attached to the root with the vehicle rights list and edit;
 * group 2 (member ANNA) to "Nord" with the card list right; group 3 (member CARL) to "Süd" with
 * the vehicle list right. Unit 99 belongs to another tenant.
 */
class StrukturEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("SVSTRUKTUR"), QStringLiteral("SVBENUTZERGRUPPE"),
                 QStringLiteral("SVMETHODE"), QStringLiteral("SVMETHODENRELATION"),
                 QStringLiteral("SVACL"), QStringLiteral("FAHRZEUGE")});
        if (HasFatalFailure() || IsSkipped())
            return;
        TObjACL::PruefeMethodenTabelle(&m_connection);
        m_anna = Benutzer(QStringLiteral("ANNA"));
        m_bert = Benutzer(QStringLiteral("BERT"));
        m_carl = Benutzer(QStringLiteral("CARL"));
        const struct
        {
            int id, mandant, parent;
            const char *name;
        } einheiten[] = {{10, 1, -1, "Firma"},   {11, 1, 10, "Nord"},    {12, 1, 10, "Süd"},
                         {13, 1, 11, "Hamburg"}, {15, 1, 12, "München"}, {99, 2, -1, "Andere"}};
        for (const auto &e : einheiten)
            Exec(QStringLiteral("Insert into SVSTRUKTUR ( ID, Mandant, Ebene, ID_Parent, "
                                "Bezeichnung, Kuerzel ) values ( %1, %2, 0, %3, '%4', '' )")
                     .arg(e.id)
                     .arg(e.mandant)
                     .arg(e.parent)
                     .arg(QString::fromUtf8(e.name)));
        for (const int g : {1, 2, 3})
            Exec(QStringLiteral("Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe, Bezeichnung ) "
                                "values ( %1, 1, %1, 'G%1' )")
                     .arg(g));
        Acl(1, 2, m_anna);
        Acl(1, 2, m_bert);
        Acl(2, 2, m_anna);
        Acl(3, 2, m_carl);
        Acl(10, 1, 1);
        Acl(11, 1, 2);
        Acl(12, 1, 3);
        Recht(1, 110, 10);
        Recht(1, 110, 30);
        Recht(2, 120, 10);
        Recht(3, 110, 10);
        Aktivieren(1, true);
    }

    int Benutzer(const QString &name) { return StructureRows::AddUser(m_connection, name); }
    void Acl(int container, int typ, int objekt)
    {
        StructureRows::Assign(m_connection, container, typ, objekt);
    }
    void Recht(int gruppe, int rechtegruppe, int recht)
    {
        StructureRows::Grant(m_connection, gruppe, rechtegruppe, recht);
    }

    void Aktivieren(int mandant, bool aktiv)
    {
        tuEinstellungen e(&m_connection);
        TRecEinstellungenSV sv;
        sv.Aktiv = aktiv;
        e.SetSVEinstellungen(mandant, sv);
    }

    static std::set<int> Ids(const std::vector<const tuStrukturBlatt *> &liste)
    {
        std::set<int> ids;
        for (const tuStrukturBlatt *e : liste)
            ids.insert(e->ID);
        return ids;
    }

    int m_anna = 0, m_bert = 0, m_carl = 0;
};

} // namespace

TEST_P(StrukturEngine, RightsFollowTheGroupsDownTheTree)
{
    tuStrukturBaum baum(&m_connection);
    EXPECT_FALSE(baum.IsStrukturverwaltungAktiv());
    ASSERT_TRUE(baum.LadeStruktur(1));
    ASSERT_TRUE(baum.IsStrukturverwaltungAktiv());
    ASSERT_NE(baum.Wurzel(), nullptr);
    EXPECT_EQ(baum.Wurzel()->ID, 10);
    EXPECT_EQ(baum.FindEinheit(99), nullptr);
    EXPECT_EQ(baum.GetPfadNamen(13), (QStringList{QStringLiteral("Firma"), QStringLiteral("Nord"),
                                                  QStringLiteral("Hamburg")}));

    // Group 2 at "Nord" replaces, for ANNA, everything group 1 gave her from the root there.
    const struct
    {
        int *benutzer;
        int gruppe, recht;
        std::set<int> einheiten;
    } faelle[] = {
        {&m_anna, 110, 10, {10, 12, 15}}, {&m_anna, 110, 30, {10, 12, 15}},
        {&m_anna, 120, 10, {11, 13}},     {&m_bert, 110, 10, {10, 11, 12, 13, 15}},
        {&m_bert, 120, 10, {}},           {&m_carl, 110, 10, {12, 15}},
        {&m_carl, 110, 30, {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << *f.benutzer << " " << f.gruppe << "/" << f.recht);
        EXPECT_EQ(Ids(baum.GetEinheitenMitRecht(*f.benutzer, f.gruppe, f.recht)), f.einheiten);
    }
    // Each unit lists the users of its groups, inherited ones included.
    const tuStrukturBlatt *muenchen = baum.FindEinheit(15);
    ASSERT_NE(muenchen, nullptr);
    std::set<int> benutzer;
    for (const tuBenutzerItem *b : muenchen->Benutzer)
        benutzer.insert(b->ID);
    EXPECT_EQ(benutzer, (std::set<int>{m_anna, m_bert, m_carl}));
}

TEST_P(StrukturEngine, AccessListPlaceholders)
{
    tuStrukturBaum baum(&m_connection);
    ASSERT_TRUE(baum.LadeStruktur(1));
    const QString select =
        QStringLiteral("from Fahrzeuge {FROMACL} where Mandant = :Mandant {WHEREACL} ");
    // CARL holds the vehicle list right in the units 12 and 15.
    EXPECT_EQ(baum.ReplaceACL(select, QStringLiteral("FAHRZEUGE"), svoFahrzeug, m_carl, 110, 10),
              QStringLiteral("from Fahrzeuge ,SVACL where Mandant = :Mandant "
                             "and(SVACL.ObjektTyp=3 and SVACL.ID_Objekt=FAHRZEUGE.ID and "
                             "(SVACL.ID_Struktur=12 or SVACL.ID_Struktur=15)) "));
    // A right held nowhere: no rows.
    EXPECT_EQ(baum.ReplaceACL(select, QStringLiteral("FAHRZEUGE"), svoFahrzeug, m_carl, 110, 40),
              QStringLiteral("from Fahrzeuge ,SVACL where Mandant = :Mandant and(0=1) "));
    // Without the WHERE placeholder nothing changes.
    const QString ohneWhere = QStringLiteral("from Fahrzeuge {FROMACL} where Mandant = 1");
    EXPECT_EQ(baum.ReplaceACL(ohneWhere, QStringLiteral("FAHRZEUGE"), svoFahrzeug, m_carl, 110, 10),
              ohneWhere);
    // Inactive: both placeholders go.
    Aktivieren(1, false);
    ASSERT_TRUE(baum.LadeStruktur(1));
    EXPECT_FALSE(baum.IsStrukturverwaltungAktiv());
    EXPECT_EQ(baum.Einheiten().size(), 0u);
    EXPECT_EQ(baum.ReplaceACL(select, QStringLiteral("FAHRZEUGE"), svoFahrzeug, m_carl, 110, 10),
              QStringLiteral("from Fahrzeuge  where Mandant = :Mandant  "));
}

TEST_P(StrukturEngine, RewrittenListSelectRunsAndJoinsOncePerUnit)
{
    for (const int id : {1, 2, 3})
        Exec(QStringLiteral(
                 "Insert into FAHRZEUGE ( ID, Mandant, VIN, RegLand, RegNr ) values ( %1, "
                 "1, 'V%1', 1, 'R%1' )")
                 .arg(id));
    Acl(13, svoFahrzeug, 1); // Hamburg
    Acl(15, svoFahrzeug, 2); // München
    Acl(12, svoFahrzeug, 2); // Süd as well
    tuStrukturBaum baum(&m_connection);
    ASSERT_TRUE(baum.LadeStruktur(1));
    const QString select = QStringLiteral(
        "Select FAHRZEUGE.ID from FAHRZEUGE {FROMACL} where FAHRZEUGE.Mandant = 1 {WHEREACL} "
        "order by FAHRZEUGE.ID");
    const auto ids = [&](int benutzer) {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(
            baum.ReplaceACL(select, QStringLiteral("FAHRZEUGE"), svoFahrzeug, benutzer, 110, 10));
        std::vector<int> liste;
        EXPECT_TRUE(q.Open()) << q.LastErrorText().toStdString();
        for (; !q.Eof(); q.Next())
            liste.push_back(q.FieldByName(QStringLiteral("ID")).AsInteger());
        return liste;
    };
    // BERT may list in every unit: vehicle 2 lies in two of them and comes twice.
    EXPECT_EQ(ids(m_bert), (std::vector<int>{1, 2, 2}));
    // ANNA lost the vehicle rights below "Nord".
    EXPECT_EQ(ids(m_anna), (std::vector<int>{2, 2}));
    EXPECT_EQ(ids(m_carl), (std::vector<int>{2, 2}));

    // The rights on one object, and the path shown in its edit window.
    const TRechteListe rechte = baum.GetObjektRechte(svoFahrzeug, m_anna, 1);
    EXPECT_FALSE(tuStrukturBaum::HatRecht(rechte, m_anna, 110, 10));
    EXPECT_TRUE(tuStrukturBaum::HatRecht(rechte, m_anna, 120, 10));
    EXPECT_TRUE(baum.GetObjektRechte(svoFahrzeug, m_anna, 3).empty());
    EXPECT_EQ(
        baum.GetStrukturPfad(svoFahrzeug, m_anna, 1),
        (QStringList{QStringLiteral("Firma"), QStringLiteral("Nord"), QStringLiteral("Hamburg")}));
    EXPECT_TRUE(baum.GetStrukturPfad(svoFahrzeug, m_anna, 3).isEmpty());
}

TEST_P(StrukturEngine, TenantWithoutRootGivesNoRights)
{
    Exec(QStringLiteral("Update SVSTRUKTUR set ID_Parent = 77 where ID = 10"));
    tuStrukturBaum baum(&m_connection);
    ASSERT_TRUE(baum.LadeStruktur(1));
    EXPECT_EQ(baum.Wurzel(), nullptr);
    EXPECT_EQ(baum.Gruppen().size(), 3u);
    EXPECT_NE(baum.FindBenutzer(m_anna), nullptr);
    EXPECT_EQ(baum.GetACLWhere(QStringLiteral("KARTEN"), svoKarte, m_bert, 110, 10),
              QStringLiteral("(0=1)"));
}

INSTANTIATE_TEST_SUITE_P(AllEngines, StrukturEngine, AllEngines, PrintEngine);

TEST_P(StrukturEngine, OneLoadGivesTheMenuRightsAndTheAccessListsAlike)
{
    tuBenutzer anna(&m_connection);
    anna.ID = m_anna;
    anna.ReadSatz();
    TObjACL acl;
    tuStrukturBaum *global = GetStrukturBaum();
    ASSERT_TRUE(LoadUserRights(&m_connection, &anna, 1, acl));
    EXPECT_TRUE(acl.IstAktiv());
    EXPECT_TRUE(global->IsStrukturverwaltungAktiv());
    EXPECT_EQ(global->Mandant(), 1);
    // Every pair of the catalogue: the menu's check says yes exactly where the tree gives the
    // user the right in some unit.
    for (int i = 1; i <= TObjACL::AnzahlMethoden(); ++i) {
        const TRecBenutzerRechte &m = TObjACL::Methode(i);
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(m.Gruppe).arg(m.Recht).toStdString());
        EXPECT_EQ(acl.HatRecht(m.Gruppe, m.Recht),
                  !global->GetEinheitenMitRecht(m_anna, m.Gruppe, m.Recht).empty());
    }
    // The lists read the same tree: the condition equals that of a tree loaded on its own.
    const QString sql = QStringLiteral("from FAHRZEUGE {FROMACL} where Mandant = :Mandant "
                                       "{WHEREACL} ");
    tuStrukturBaum eigen(&m_connection);
    ASSERT_TRUE(eigen.LadeStruktur(1));
    const QString gefiltert =
        global->ReplaceACL(sql, QStringLiteral("FAHRZEUGE"), 3, m_anna, 110, 10);
    EXPECT_TRUE(gefiltert.contains(QStringLiteral("SVACL"))) << gefiltert.toStdString();
    EXPECT_EQ(gefiltert, eigen.ReplaceACL(sql, QStringLiteral("FAHRZEUGE"), 3, m_anna, 110, 10));

    // Switched off for the tenant: neither the menu nor the lists apply rights.
    Aktivieren(1, false);
    EXPECT_FALSE(LoadUserRights(&m_connection, &anna, 1, acl));
    EXPECT_FALSE(acl.IstAktiv());
    EXPECT_TRUE(acl.HatRecht(9010, 9930));
    EXPECT_FALSE(global->IsStrukturverwaltungAktiv());
    EXPECT_EQ(global->ReplaceACL(sql, QStringLiteral("FAHRZEUGE"), 3, m_anna, 110, 10),
              QStringLiteral("from FAHRZEUGE  where Mandant = :Mandant  "));
    global->SetConnection(nullptr); // this test's connection ends with it
}
