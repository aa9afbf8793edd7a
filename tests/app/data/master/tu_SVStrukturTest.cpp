// The structure administration's table classes, the rights catalogue's seeding and the creation
// of the structure tables, on every engine.

#include "tu_SVStruktur.h"

#include "table_fixture.h"
#include "tu_Benutzer.h"

using namespace TestEngines;

namespace {

class SVTabellen : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("SVSTRUKTUR"), QStringLiteral("SVACL"),
                 QStringLiteral("SVBENUTZERGRUPPE"), QStringLiteral("SVMETHODE"),
                 QStringLiteral("SVMETHODENRELATION")});
    }

    // Creates a group through an object of its own, so a test's own group object keeps its state,
    // and returns the new ID. The default short name is in lower case, which the group test relies
    // on when it compares the stored and the read form.
    int NeueGruppe(int mandant, int nummer, const QString &kuerzel = QStringLiteral("ab"))
    {
        tuBenutzerGruppe g(&m_connection);
        g.InitSatz();
        g.Rec.Mandant = mandant;
        g.Rec.Gruppe = nummer;
        g.Rec.Bezeichnung = QStringLiteral("Gruppe %1").arg(nummer);
        g.Rec.Kuerzel = kuerzel;
        g.InsertSatz();
        EXPECT_EQ(g.GetFehlercode(), 0) << g.GetFehlertext().toStdString();
        return g.ID;
    }

    // Makes a user a member of a group by a row in SVACL: the group is the ID_Struktur, the user
    // the object. StammTyp, ID_Stamm and ObjektStatus stay at the -1 that InitSatz gives them.
    void Mitglied(int gruppe, int benutzer)
    {
        tuACL a(&m_connection);
        a.InitSatz();
        a.ID_Struktur = gruppe;
        a.ObjektTyp = SVObjekt::Benutzer;
        a.ID_Objekt = benutzer;
        a.InsertSatz();
        EXPECT_EQ(a.GetFehlercode(), 0) << a.GetFehlertext().toStdString();
    }
};

} // namespace

TEST_P(SVTabellen, UnitsTakeTheirNumbersFromTheRecordCounterAndKeepTheirValues)
{
    tuStruktur s(&m_connection);
    s.InitSatz();
    // InitSatz marks level and parent as unset with -1. The top unit below sets only its level, so
    // it is stored without a parent.
    EXPECT_EQ(s.Rec.Ebene, -1);
    EXPECT_EQ(s.Rec.ID_Parent, -1);
    EXPECT_GT(s.Rec.ErfDatum, 0);
    s.Rec.Mandant = 3;
    s.Rec.Ebene = 0;
    s.Rec.Bezeichnung = QStringLiteral("Unternehmen (3)");
    s.Rec.Kuerzel = QStringLiteral("U");
    s.Rec.ErfBenutzer = QStringLiteral("ADMIN");
    s.InsertSatz();
    ASSERT_EQ(s.GetFehlercode(), 0) << s.GetFehlertext().toStdString();
    // Kept before the object is reused: the next insert replaces s.ID, and the second unit needs
    // this number as its parent.
    const int oben = s.ID;
    s.InitSatz();
    s.Rec.Mandant = 3;
    s.Rec.Ebene = 1;
    s.Rec.ID_Parent = oben;
    s.Rec.Bezeichnung = QString(60, QLatin1Char('x')); // cut to the column's 50
    s.InsertSatz();
    ASSERT_EQ(s.GetFehlercode(), 0);
    // The record counter gives consecutive numbers, and its LastID must equal the ID just given.
    // If the two drifted apart, a later insert could receive a number already in use.
    EXPECT_EQ(s.ID, oben + 1);
    EXPECT_EQ(Wert(QStringLiteral("select LastID from SATZZAEHLER where upper(Tabelle) = "
                                  "'SVSTRUKTUR'")),
              QString::number(s.ID));

    tuStruktur r(&m_connection);
    r.ID = s.ID;
    r.ReadSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(r.Rec.ID_Parent, oben);
    EXPECT_EQ(r.Rec.Ebene, 1);
    EXPECT_EQ(r.Rec.Bezeichnung, QString(50, QLatin1Char('x')));
    r.Rec.Bezeichnung = QStringLiteral("Standort Nord");
    r.UpdateSatz();
    EXPECT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(Wert(QStringLiteral("select Bezeichnung from SVSTRUKTUR where ID = :I"), {s.ID}),
              QStringLiteral("Standort Nord"));
}

TEST_P(SVTabellen, GroupsNumberPerTenantKeepShortNamesUpperAndLoseTheirMembersFirst)
{
    tuBenutzerGruppe g(&m_connection);
    EXPECT_EQ(g.GetMaxGruppe(1), 0); // a tenant without groups
    g.InitSatz();
    // InitSatz fills both user fields, so a group saved without a named user carries SYS999.
    EXPECT_EQ(g.Rec.ErfBenutzer, QStringLiteral("SYS999"));
    EXPECT_EQ(g.Rec.UpdBenutzer, QStringLiteral("SYS999"));

    const int erste = NeueGruppe(1, 1);
    NeueGruppe(1, 7);
    NeueGruppe(2, 40);
    // This is the highest number, not the count: tenant 1 has the groups 1 and 7 and gives 7. The
    // 40 of tenant 2 must not show up there, and tenant 3 without groups gives 0.
    EXPECT_EQ(g.GetMaxGruppe(1), 7);
    EXPECT_EQ(g.GetMaxGruppe(2), 40);
    EXPECT_EQ(g.GetMaxGruppe(3), 0);

    g.ID = erste;
    g.ReadSatz();
    ASSERT_EQ(g.GetFehlercode(), 0);
    EXPECT_EQ(g.Rec.Kuerzel, QStringLiteral("AB")); // stored in lower case
    // The direct query shows that the change to capitals happens on reading. The row itself keeps
    // "ab", so SQL that compares short names has to allow for the case.
    EXPECT_EQ(Wert(QStringLiteral("select Kuerzel from SVBENUTZERGRUPPE where ID = :I"), {erste}),
              QStringLiteral("ab"));

    // The group number is unique per tenant.
    tuBenutzerGruppe doppelt(&m_connection);
    doppelt.InitSatz();
    doppelt.Rec.Mandant = 1;
    doppelt.Rec.Gruppe = 7;
    doppelt.InsertSatz();
    EXPECT_NE(doppelt.GetFehlercode(), 0);

    Mitglied(erste, 11);
    Mitglied(erste, 12);
    // This row shares ID_Struktur and the object number 11 with the first member and differs in
    // ObjektTyp. A delete that looked at the numbers alone would take it along.
    Exec(QStringLiteral("insert into SVACL (ID_Struktur, ObjektTyp, ID_Objekt, StammTyp, "
                        "ID_Stamm, ObjektStatus) values (%1, 3, 11, 3, 11, 0)")
             .arg(erste)); // a vehicle of the unit with that number: not a member
    g.DeleteSatz();
    EXPECT_EQ(g.GetFehlercode(), 0) << g.GetFehlertext().toStdString();
    EXPECT_EQ(
        Anzahl(QStringLiteral("select count(*) from SVBENUTZERGRUPPE where ID = :I"), {erste}), 0);
    // Both member rows must be gone with the group, since a leftover would refer to an ID that no
    // longer exists. The row of type 3 stays.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ObjektTyp = 2")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ObjektTyp = 3")), 1);
}

TEST_P(SVTabellen, RelationRowsAreWrittenByTheirKeyAndADuplicateIsRefused)
{
    tuACL a(&m_connection);
    a.InitSatz();
    EXPECT_EQ(a.StammTyp, -1);
    EXPECT_EQ(a.ID_Stamm, -1);
    EXPECT_EQ(a.ObjektStatus, -1);
    a.ID_Struktur = 5;
    a.ObjektTyp = SVObjekt::Fahrzeug;
    a.ID_Objekt = 900;
    a.StammTyp = SVObjekt::Fahrzeug;
    a.ID_Stamm = 900;
    a.ObjektStatus = 0;
    a.InsertSatz();
    ASSERT_EQ(a.GetFehlercode(), 0) << a.GetFehlertext().toStdString();
    // The object still holds the same key, so this is an exact repeat. The expected code is -2 on
    // every engine tested, which lets callers recognise a duplicate without knowing the engine's
    // own error numbers.
    a.InsertSatz();
    EXPECT_EQ(a.GetFehlercode(), -2);
    EXPECT_FALSE(a.GetFehlertext().isEmpty());

    // Relation rows have no ID of their own here: unit, object type and object number together
    // form the key, and all three must be set before ReadSatz.
    tuACL r(&m_connection);
    r.ID_Struktur = 5;
    r.ObjektTyp = SVObjekt::Fahrzeug;
    r.ID_Objekt = 900;
    r.ReadSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(r.ID_Stamm, 900);
    r.ID_Struktur = 6; // moved to another unit: found by the key it was read with
    r.UpdateSatz();
    EXPECT_EQ(r.GetFehlercode(), 0) << r.GetFehlertext().toStdString();
    EXPECT_EQ(Wert(QStringLiteral("select ID_Struktur from SVACL where ID_Objekt = 900")),
              QStringLiteral("6"));
    // The row now lies under unit 6. The delete has to use the key as it is after the update,
    // since under the old unit 5 it would find nothing.
    r.DeleteSatz();
    EXPECT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL")), 0);

    tuMethodenRelation m(&m_connection);
    m.InitSatz();
    m.ObjektTyp = 1;
    m.ID_Objekt = 3;
    m.ID_Methode = 19;
    m.InsertSatz();
    ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
    // Allowed was not assigned, so a new relation row grants the method by default.
    EXPECT_EQ(Wert(QStringLiteral("select Allowed from SVMETHODENRELATION where ID_Methode = 19")),
              QStringLiteral("1"));
    m.InsertSatz();
    EXPECT_EQ(m.GetFehlercode(), -2);
}

TEST_P(SVTabellen, ACatalogueOfTheWrongSizeIsRefilledWithTheFixedMethodNumbers)
{
    // The table is empty at this point, which is also a wrong size, so the check fills in all 75
    // methods.
    TObjACL::PruefeMethodenTabelle(&m_connection);
    ASSERT_EQ(Anzahl(QStringLiteral("select count(*) from SVMETHODE")), 75);
    // A relation row refers to a method by its number alone. It stays in place through both
    // refills below, so number 74 must go on naming the same right.
    Exec(QStringLiteral("insert into SVMETHODENRELATION (ObjektTyp, ID_Objekt, ID_Methode, "
                        "Allowed) values (1, 4, 74, 1)"));
    // Each case makes the catalogue wrong by one row, once too few and once too many, because both
    // directions must lead to a refill.
    struct TFall
    {
        const char *Name;
        QString Aenderung;
    } faelle[] = {
        {"74 rows", QStringLiteral("delete from SVMETHODE where ID = 75")},
        {"76 rows", QStringLiteral("insert into SVMETHODE (ID, Gruppe, Recht, Beschreibung, "
                                   "Kuerzel) values (99, 1, 1, 'alt', '')")},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        // Marks a row that the size change does not touch. If the refill only added the missing
        // row or removed the extra one, "alt" would still be found below.
        Exec(QStringLiteral("update SVMETHODE set Beschreibung = 'alt' where ID = 74"));
        Exec(f.Aenderung);
        TObjACL::PruefeMethodenTabelle(&m_connection);
        // Count, lowest and highest number belong together: 75 different IDs between 1 and 75
        // leave no gap, and the added row 99 must be gone.
        EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVMETHODE")), 75);
        EXPECT_EQ(Anzahl(QStringLiteral("select min(ID) from SVMETHODE")), 1);
        EXPECT_EQ(Anzahl(QStringLiteral("select max(ID) from SVMETHODE")), 75);
        // Vehicle group, speed data: method 74, as the relation row still says.
        const QString methode = QStringLiteral(" from SVMETHODE m, SVMETHODENRELATION r where "
                                               "r.ID_Methode = m.ID and r.ID_Objekt = 4");
        // Joins the untouched relation row to the refilled catalogue and checks which right its
        // number now leads to.
        EXPECT_EQ(Wert(QStringLiteral("select m.Gruppe") + methode), QStringLiteral("110"));
        EXPECT_EQ(Wert(QStringLiteral("select m.Recht") + methode), QStringLiteral("240"));
        EXPECT_EQ(Wert(QStringLiteral("select m.Beschreibung") + methode),
                  QStringLiteral("Fahrzeug Anzeige Geschwindigkeitsdaten"));
    }
    // The right size: the rows stay as they are.
    Exec(QStringLiteral("update SVMETHODE set Beschreibung = 'eigen' where ID = 1"));
    TObjACL::PruefeMethodenTabelle(&m_connection);
    EXPECT_EQ(Wert(QStringLiteral("select Beschreibung from SVMETHODE where ID = 1")),
              QStringLiteral("eigen"));
}

// Creates only SVMETHODE, so ErstelleStrukturTabellen meets one table that exists and four that
// are missing.
class SVTabellenAnlage : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("SVMETHODE")}); }
};

TEST_P(SVTabellenAnlage, TheMissingStructureTablesAreCreatedAndThePresentOnesKept)
{
    // This row serves as a marker: it is lost if the existing table is dropped and created again.
    Exec(QStringLiteral("insert into SVMETHODE (ID, Gruppe, Recht, Beschreibung, Kuerzel) "
                        "values (1, 10, 10, 'Benutzer lesen', '')"));
    QString fehler;
    ASSERT_TRUE(ErstelleStrukturTabellen(&m_connection, fehler)) << fehler.toStdString();
    // Names are compared without regard to case, because engines may report them in a different
    // case from the one used to create them.
    const QStringList tabellen = m_connection.GetTableNames();
    for (const char *t :
         {"SVSTRUKTUR", "SVACL", "SVBENUTZERGRUPPE", "SVMETHODE", "SVMETHODENRELATION"})
        EXPECT_TRUE(tabellen.contains(QLatin1String(t), Qt::CaseInsensitive)) << t;
    // Still one row, so the table was kept, and creating the tables does not fill the catalogue up
    // to 75 rows. That is left to PruefeMethodenTabelle.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVMETHODE")), 1);
    // All five tables are present this time, and finding nothing to create counts as success.
    ASSERT_TRUE(ErstelleStrukturTabellen(&m_connection, fehler)) << fehler.toStdString();

    // Without a connection the function must return false and put a reason into fehler, the only
    // detail a caller gets.
    m_connection.Disconnect();
    EXPECT_FALSE(ErstelleStrukturTabellen(&m_connection, fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

// Each fixture class needs its own instantiation, since tests written with TEST_P run only for the
// parameters given to their own class.
INSTANTIATE_TEST_SUITE_P(Engines, SVTabellen, AllEngines, PrintEngine);
INSTANTIATE_TEST_SUITE_P(Engines, SVTabellenAnlage, AllEngines, PrintEngine);
