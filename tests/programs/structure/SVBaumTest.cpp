// The organisation tree on every engine: loading, moving entries, saving in one transaction, a
// failed save, and the import of a structure file.

#include "un_SVBaum.h"

#include "table_fixture.h"
#include "tu_SVStruktur.h"

using namespace TestEngines;

namespace {

// A day count with the time of day as its fraction, so .5 is noon.
constexpr double Jetzt = 46375.5; // 19.12.2026 12:00

// Seeds vehicles and cards but no units, so each test begins with an empty structure and builds
// the tree it needs.
class SVBaumTest : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("SVSTRUKTUR"), QStringLiteral("SVACL"),
                 QStringLiteral("SVBENUTZERGRUPPE"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("KARTEN")});
        if (Stopped())
            return;
        // Vehicles 101, 102 of tenant 1 (Germany), 103 public of tenant 2, 104 of tenant 2
        // only (Austria): the lists sort by plate text with its nation, so 103 comes first.
        const char *fahrzeuge[] = {"(101, 1, 'WDB00000000000101', 13, 'K-AB 101', 0)",
                                   "(102, 1, 'WDB00000000000102', 13, 'K-AB 102', 0)",
                                   "(103, 2, 'WDB00000000000103', 1, 'W-XY 103', 1)",
                                   "(104, 2, 'WDB00000000000104', 1, 'W-XY 104', 0)"};
        for (const char *f : fahrzeuge)
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                "PublicFahrzeug) values ") +
                 QLatin1String(f));
        // Both cards have card type 1, so the name decides their order in the lists: Beispiel
        // (202) before Muster (201). Card 202 belongs to tenant 2 but is public, so tenant 1 sees
        // it too.
        const char *karten[] = {"(201, 1, 1, 13, 'DF00000000000201', 'DF000000000201', "
                                "'Muster', 'Max', 0)",
                                "(202, 2, 1, 13, 'DF00000000000202', 'DF000000000202', "
                                "'Beispiel', 'Eva', 1)"};
        for (const char *k : karten)
            Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, PublicKarte) "
                                "values ") +
                 QLatin1String(k));
    }

    /** A tree of tenant 1 loaded from the database, with its free lists. */
    std::unique_ptr<TSVBaum> Lade(int mandant = 1)
    {
        // Each call builds a new tree from the stored rows. Assigning the result to an existing
        // pointer destroys the former tree, and unit pointers taken from that one must be fetched
        // again.
        auto baum = std::make_unique<TSVBaum>(&m_connection);
        QString fehler;
        EXPECT_TRUE(baum->Laden(mandant, fehler)) << fehler.toStdString();
        EXPECT_TRUE(baum->LadeFreieObjekte(fehler)) << fehler.toStdString();
        return baum;
    }

    // For saves that have to succeed; the test of a failing save calls Speichern itself.
    void Speichere(TSVBaum &baum)
    {
        QString fehler;
        EXPECT_TRUE(baum.Speichern(QStringLiteral("ADMIN"), Jetzt, fehler)) << fehler.toStdString();
    }

    // Verschiebe takes positions in a list, not IDs, and the positions shift with every move. Look
    // them up right before use; -1 means the ID is not in the list.
    static int Position(const TStammListe &l, int id)
    {
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].ID == id)
                return int(i);
        return -1;
    }

    // Keeps the list's order, so comparisons with it check the sorting as well as the content.
    static std::vector<int> IDs(const TStammListe &l)
    {
        std::vector<int> ids;
        for (const TObjStamm &e : l)
            ids.push_back(e.ID);
        return ids;
    }
};

} // namespace

TEST_P(SVBaumTest, AVehicleMovedOverTwoSavesHasOneRowUnderItsLastUnit)
{
    auto baum = Lade();
    ASSERT_TRUE(baum->Wurzeln().empty());
    // The first argument of Frei, Liste and Verschiebe is the kind of object: 3 for vehicles, 4
    // for cards. Vehicle 104 is absent because it is neither public nor of tenant 1.
    EXPECT_EQ(IDs(baum->Frei(3)), (std::vector<int>{103, 101, 102}));
    EXPECT_EQ(IDs(baum->Frei(4)), (std::vector<int>{202, 201})); // by type, then name
    EXPECT_EQ(baum->Frei(3)[1].Anzeige(), QStringLiteral("D K-AB 101 - WDB00000000000101 (101)"));
    EXPECT_EQ(baum->Frei(4)[1].Anzeige(), QStringLiteral("Muster Max - DF00000000000201 (201)"));

    TObjSVEinheit *oben = baum->createRoot(QStringLiteral("Unternehmen"));
    EXPECT_EQ(oben->Bezeichnung, QStringLiteral("Unternehmen (1)"));
    TObjSVEinheit *a = baum->NeueEinheit(oben, QStringLiteral("A"));
    TObjSVEinheit *b = baum->NeueEinheit(oben, QStringLiteral("B"));
    // With true the positions refer to the free list and the entries go to the unit; with false
    // they refer to the unit's list and the entries become free. Without positions the whole list
    // moves.
    baum->Verschiebe(3, a, true, {Position(baum->Frei(3), 101)});
    Speichere(*baum);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVSTRUKTUR where Mandant = 1")), 3);
    EXPECT_EQ(Wert(QStringLiteral("select ID_Parent from SVSTRUKTUR where Ebene = 0")),
              QStringLiteral("-1"));
    // The children are saved in the same call as their new parent, so its number must be known
    // before their rows are written.
    EXPECT_EQ(Wert(QStringLiteral("select ID_Parent from SVSTRUKTUR where Bezeichnung = 'A'")),
              QString::number(oben->ID));

    baum = Lade();
    ASSERT_EQ(baum->Wurzeln().size(), 1u);
    // The units of the first tree are gone with it, so all three pointers are taken anew from the
    // loaded one.
    oben = baum->Wurzeln().front().get();
    ASSERT_EQ(oben->Kinder.size(), 2u);
    a = oben->Kinder[0].get();
    b = oben->Kinder[1].get();
    EXPECT_EQ(IDs(a->Liste(3)), (std::vector<int>{101}));
    EXPECT_EQ(IDs(baum->Frei(3)), (std::vector<int>{103, 102}));
    // Vehicle 101 already has a stored row under A. It goes back to the free list and on to B
    // before the next save, which must leave that one row pointing at B instead of adding a
    // second.
    baum->Verschiebe(3, a, false);
    baum->Verschiebe(3, b, true, {Position(baum->Frei(3), 101)});
    Speichere(*baum);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ID_Stamm = 101 and "
                                    "StammTyp = 3")),
              1);
    EXPECT_EQ(Wert(QStringLiteral("select ID_Struktur from SVACL where ID_Objekt = 101")),
              QString::number(b->ID));
    EXPECT_EQ(Wert(QStringLiteral("select ObjektStatus from SVACL where ID_Objekt = 101")),
              QStringLiteral("0"));
}

TEST_P(SVBaumTest, ACardTakenOffShowsInEveryFreeListAndDeletedUnitsLoseTheirRows)
{
    auto baum = Lade();
    TObjSVEinheit *oben = baum->createRoot(QStringLiteral("Unternehmen"));
    TObjSVEinheit *a = baum->NeueEinheit(oben, QStringLiteral("A"));
    TObjSVEinheit *weg = baum->NeueEinheit(oben, QStringLiteral("weg"));
    baum->Verschiebe(4, a, true); // both cards, the public one of tenant 2 included
    // Position 0 is vehicle 103, first by plate text.
    baum->Verschiebe(3, weg, true, {0});
    Speichere(*baum);
    // Tenant 2 could see only card 202, as 201 is neither its own nor public, and 202 is now
    // assigned.
    EXPECT_TRUE(Lade(2)->Frei(4).empty()); // assigned in tenant 1: free nowhere

    baum = Lade();
    a = baum->Wurzeln().front()->Kinder[0].get();
    weg = baum->Wurzeln().front()->Kinder[1].get();
    // Copied before deleteUnit, so that the later queries do not depend on the unit object still
    // existing.
    const int wegID = weg->ID;
    EXPECT_EQ(IDs(a->Liste(4)), (std::vector<int>{202, 201}));
    baum->Verschiebe(4, a, false, {Position(a->Liste(4), 202)});
    // The root still holds A and weg; deletion is refused for a unit with children, not passed
    // down to them.
    EXPECT_FALSE(baum->deleteUnit(baum->Wurzeln().front().get())); // has children
    ASSERT_TRUE(baum->deleteUnit(weg));
    // The deleted unit's vehicle 103 is free again at once, in its sorted place, although nothing
    // has been saved yet.
    EXPECT_EQ(IDs(baum->Frei(3)), (std::vector<int>{103, 101, 102}));
    Speichere(*baum);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ID_Objekt = 202")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ID_Struktur = :I"), {wegID}),
              0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVSTRUKTUR where ID = :I"), {wegID}), 0);
    // Card 201 is still assigned to A, so only 202 is free again, for its own tenant 2 as well as
    // for tenant 1.
    EXPECT_EQ(IDs(Lade(1)->Frei(4)), (std::vector<int>{202}));
    EXPECT_EQ(IDs(Lade(2)->Frei(4)), (std::vector<int>{202}));
}

// Puts a rename, three assignments and a new unit into one save whose insert of the unit fails,
// then repeats the save with the cause removed.
TEST_P(SVBaumTest, AFailureInTheMiddleOfASaveLeavesTheStoredTreeAsItWas)
{
    auto baum = Lade();
    TObjSVEinheit *oben = baum->createRoot(QStringLiteral("Unternehmen"));
    baum->NeueEinheit(oben, QStringLiteral("A"));
    Speichere(*baum);
    baum = Lade();
    oben = baum->Wurzeln().front().get();
    TObjSVEinheit *a = oben->Kinder[0].get();
    a->Bezeichnung = QStringLiteral("A umbenannt");
    a->Status = 2;
    baum->Verschiebe(3, a, true); // written before the failing insert
    TObjSVEinheit *neu = baum->NeueEinheit(a, QStringLiteral("neu"));
    // A damaged record counter: the new unit's number is taken already.
    Exec(QStringLiteral("update SATZZAEHLER set LastID = 0 where upper(Tabelle) = 'SVSTRUKTUR'"));
    QString fehler;
    EXPECT_FALSE(baum->Speichern(QStringLiteral("ADMIN"), Jetzt, fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // Still the root and A only, and no assignment: what was written before the failing insert has
    // been rolled back too.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVSTRUKTUR")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL")), 0);
    EXPECT_EQ(Wert(QStringLiteral("select Bezeichnung from SVSTRUKTUR where ID = :I"), {a->ID}),
              QStringLiteral("A"));
    // The tree keeps its edits for the next try.
    EXPECT_EQ(neu->Status, 0);
    // The statuses must survive the failure. Had they been reset as after a good save, the second
    // Speichern would have nothing to tell it what is still to be written.
    EXPECT_EQ(a->Status, 2);
    EXPECT_EQ(a->Liste(3).front().Status, 0);
    // With the counter at 10 the next number is 11, which the new unit must get below.
    Exec(QStringLiteral("update SATZZAEHLER set LastID = 10 where upper(Tabelle) = 'SVSTRUKTUR'"));
    Speichere(*baum);
    EXPECT_EQ(neu->ID, 11);
    // The three vehicles moved before the failed save are stored by the repeated one, without
    // being moved again.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ID_Struktur = :I"), {a->ID}),
              3);
}

TEST_P(SVBaumTest, AnImportReplacesTheStoredStructureOnlyWhenSaved)
{
    auto baum = Lade();
    TObjSVEinheit *oben = baum->createRoot(QStringLiteral("Unternehmen"));
    // Stores two units, Unternehmen and alt, and three assignments, one for each vehicle in the
    // free list. These are the counts checked again after the import.
    baum->Verschiebe(3, baum->NeueEinheit(oben, QStringLiteral("alt")), true);
    Speichere(*baum);

    baum = Lade();
    ASSERT_TRUE(baum->AusDatenbank());
    std::vector<TStrukturZeile> zeilen;
    QString fehler;
    // The number of leading tabs is the level: A 0, B 1, C 2 and D 0 again, which makes D a second
    // root.
    ASSERT_TRUE(readStructureFile("A\r\n\tB\r\n\t\tC\r\nD\r\n", zeilen, fehler));
    baum->Importiere(zeilen);
    ASSERT_EQ(baum->Wurzeln().size(), 2u); // A and D
    EXPECT_EQ(baum->Wurzeln()[1]->Bezeichnung, QStringLiteral("D"));
    EXPECT_EQ(baum->Wurzeln()[0]->Kinder[0]->Kinder[0]->Bezeichnung, QStringLiteral("C"));
    // The import drops the old units from the tree in memory, so their vehicles are free again
    // there while the database still has them assigned.
    EXPECT_EQ(IDs(baum->Frei(3)), (std::vector<int>{103, 101, 102}));
    // Nothing is written before the save.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVSTRUKTUR")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL")), 3);
    // Exporting the imported tree must give back the same rows, in the same order and on the same
    // levels.
    EXPECT_EQ(baum->ExportZeilen(), zeilen);
    Speichere(*baum);
    // A, B, C and D have replaced the two old units, and the assignments of the old unit went with
    // it.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVSTRUKTUR")), 4);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL")), 0);
    EXPECT_EQ(Wert(QStringLiteral("select Ebene from SVSTRUKTUR where Bezeichnung = 'C'")),
              QStringLiteral("2"));

    // Two top rows: the one read last stays with its subtree (D sorts after A).
    baum = Lade();
    ASSERT_EQ(baum->Wurzeln().size(), 1u);
    EXPECT_EQ(baum->Wurzeln().front()->Bezeichnung, QStringLiteral("D"));
    // A's branch is left out of the loaded tree and not hung under D.
    EXPECT_TRUE(baum->Wurzeln().front()->Kinder.empty());
}

// Runs every TEST_P above once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, SVBaumTest, AllEngines, PrintEngine);
