/*
 * Tests the rules behind the vehicle overview without opening its window: search and sorting,
 * checks on new vehicles, rights, the grouping labels, the lock on deleting and the stamp of a
 * manual change. Rules that need data run on each engine through two fixtures, one with plain
 * vehicles and one with a structure tree, groups and grants. The others are plain functions,
 * called with values and compared with their results. A search goes from the chosen field and the
 * search text to a condition, from there to the list query, and ends in rows read back as plates.
 */
#include "fo_FahrzeugUebersicht_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "fo_AbsUebersichtBasis_search.h"
#include "structure_rows.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Struktur.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

/** The vehicle overview's search on the list query, without a window. */
class FahrzeugSuche : public OverviewSearch
{
public:
    // Binds the search to tenant 1 and starts with field 2, the plate. This counts as the first
    // choice of that field, so choosing 2 again turns the sort order.
    explicit FahrzeugSuche(THvbConnection *connection)
    {
        Daten().SetConnection(connection);
        MandantGebunden = true;
        MandantNr = 1;
        Verbindung = QStringLiteral(" and ");
        chooseVehicleSearchField(*this, 2);
    }
    // Sortierung is 1 for rising and 2 for falling order, so the comparison passes "falling" as a
    // flag. The access filter is default-constructed here.
    QString GetSQL() override
    {
        return FahrzeugUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2, AccessListFilter());
    }
    // Goes through the result of the last Suche() from its first row, so it can be called
    // repeatedly. trimmed() removes blanks that an engine may return with the column.
    QStringList Kennzeichen()
    {
        QStringList liste;
        for (Daten().First(); !Daten().Eof(); Daten().Next())
            liste << Daten().FieldByName(QStringLiteral("RegNr")).AsString().trimmed();
        return liste;
    }
};

class FahrzeugEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF")});
        if (Stopped())
            return;
        // Vehicle 5 of tenant 2 has the plate "M-CD 2", which fits the pattern "M-*". Its absence
        // from the results shows that the tenant limit holds along with the search text. Nations
        // 1, 13 and 17 serve the number search.
        const struct
        {
            int id, mandant, land;
            const char *regNr, *vin;
        } fahrzeuge[] = {{1, 1, 13, "M-AB 1", "VIN1"},
                         {2, 1, 1, "W-12", "VIN2"},
                         {3, 1, 13, "MA-X 3", "VIN3"},
                         {4, 1, 17, "M-ZZ 9", "VIN4"},
                         {5, 2, 13, "M-CD 2", "VIN5"}};
        for (const auto &f : fahrzeuge)
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                                "(%1, %2, %3, '%4', '%5')")
                     .arg(f.id)
                     .arg(f.mandant)
                     .arg(f.land)
                     .arg(QString::fromLatin1(f.regNr), QString::fromLatin1(f.vin)));
    }
};

} // namespace

TEST_P(FahrzeugEngine, SearchesPlatesByPatternAndNationsFromANumberOn)
{
    if (Stopped())
        return;
    FahrzeugSuche suche(&m_connection);
    // Field 2 is the plate and field 1 the nation. "M-*" includes the hyphen, so "MA-X 3" does not
    // match. ">13" also finds 13 itself and sorts by nation first: the two plates of 13 come
    // before "M-ZZ 9" of 17. "1" means exactly nation 1, not 13 or 17. "D" is no number and is
    // refused.
    const struct
    {
        int suchfeld;
        const char *term;
        bool ok;
        QStringList platten;
    } cases[] = {
        {2, "", true, {"M-AB 1", "M-ZZ 9", "MA-X 3", "W-12"}},
        {2, "M-*", true, {"M-AB 1", "M-ZZ 9"}},
        {2, "m-*", true, {"M-AB 1", "M-ZZ 9"}}, // compared in upper case
        {1, ">13", true, {"M-AB 1", "MA-X 3", "M-ZZ 9"}},
        {1, "1", true, {"W-12"}},
        {1, "D", false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.term);
        // Without this, choosing the same field as the case before would turn the order, and the
        // second and third plate searches would not both come back rising. With -1 each case
        // counts as a new field.
        suche.Suchfeld = -1;
        chooseVehicleSearchField(suche, c.suchfeld);
        // The edit follows the choice of field, because the length it is given belongs to that
        // field.
        suche.SetSearchEdit(QString::fromLatin1(c.term), GetFahrzeugSuchfeld(c.suchfeld).Laenge);
        EXPECT_EQ(suche.Suche(false), c.ok);
        if (c.ok)
            EXPECT_EQ(suche.Kennzeichen(), c.platten);
        else
            EXPECT_TRUE(suche.Errors().value(0).startsWith(QStringLiteral("(005)")))
                << suche.Errors().join(QLatin1Char('|')).toStdString();
    }
}

// The constructor has already chosen the plate, so the first search is rising. Of the tenant's
// plates "M-AB 1" is the lowest and "W-12" the highest, so a look at the first row is enough to
// tell the direction.
TEST_P(FahrzeugEngine, SortsByPlateAndAClickOnTheSameTitleTurnsTheOrder)
{
    if (Stopped())
        return;
    FahrzeugSuche suche(&m_connection);
    suche.SetSearchEdit(QString(), 13);
    ASSERT_TRUE(suche.Suche(false));
    EXPECT_EQ(suche.Kennzeichen().first(), QStringLiteral("M-AB 1"));
    chooseVehicleSearchField(suche, FahrzeugSuchfeldDerSpalte(2));
    ASSERT_TRUE(suche.Suche(false));
    EXPECT_EQ(suche.Kennzeichen().first(), QStringLiteral("W-12"));
    chooseVehicleSearchField(suche, 2);
    ASSERT_TRUE(suche.Suche(false));
    EXPECT_EQ(suche.Kennzeichen().first(), QStringLiteral("M-AB 1"));
    // A change to another field starts with rising order again, whatever the order was before. No
    // search is needed, as only the column and the direction are checked.
    chooseVehicleSearchField(suche, 0);
    EXPECT_EQ(suche.SuchSpalte, QStringLiteral("VIN"));
    EXPECT_EQ(suche.Sortierung, 1);
}

TEST_P(FahrzeugEngine, RefusesANewVehicleWithoutOrWithATakenVinOrPlate)
{
    if (Stopped())
        return;
    // An error is a number with the name of the input field it belongs to: 52 and 53 for a missing
    // and a taken VIN, 54 and 55 for a missing and a taken plate. Blanks alone count as missing,
    // and blanks around a plate do not hide that it is taken. A plate is taken only together with
    // its nation, a VIN only within the tenant.
    const struct
    {
        const char *why;
        const char *vin;
        int land;
        const char *regNr;
        QList<FeldFehler> fehler;
    } cases[] = {
        {"new and free", "NEU1", 13, "HH-N 1", {}},
        {"nothing given", " ", 13, "  ", {{52, "edVIN"}, {54, "edRegNr"}}},
        {"VIN taken", "VIN1", 13, "HH-N 1", {{53, "edVIN"}}},
        {"VIN of another tenant", "VIN5", 13, "HH-N 1", {}},
        {"plate taken", "NEU1", 13, "M-AB 1", {{55, "edRegNr"}}},
        {"plate taken, blanks around it", "NEU1", 13, "  M-AB 1 ", {{55, "edRegNr"}}},
        {"plate of another nation", "NEU1", 1, "M-AB 1", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Compares whole lists, so the order counts too: with nothing given both errors are
        // reported, the VIN before the plate.
        EXPECT_EQ(checkNewVehicle(&m_connection, 1, QString::fromLatin1(c.vin), c.land,
                                  QString::fromLatin1(c.regNr)),
                  c.fehler);
    }
}

// The unique indexes hold VIN and registration within a tenant on every engine: the dialog
// does not check an edited vehicle, the database refuses it.
TEST_P(FahrzeugEngine, TheUniqueIndexesRefuseATakenVinOrPlateOfTheTenant)
{
    if (Stopped())
        return;
    // The rows of the fixture stand aside of the numbers the table class gives new rows.
    Exec(QStringLiteral("update FAHRZEUGE set ID = ID + 1000"));
    tuFahrzeuge f(&m_connection);
    // Vehicle 3 has ID 1003 after the shift. ReadSatz loads its whole row, so the update below
    // differs from the stored row in the plate only and a refusal can come from nothing else.
    f.ID = 1003;
    f.ReadSatz();
    ASSERT_EQ(f.GetFehlercode(), 0);
    f.Rec.RegNr = QStringLiteral("M-AB 1"); // vehicle 1's plate, same nation
    f.UpdateSatz();
    EXPECT_NE(f.GetFehlercode(), 0);
    EXPECT_FALSE(f.GetFehlertext().isEmpty());
    // The refused update must leave the stored plate as it was.
    EXPECT_EQ(Wert(QStringLiteral("select RegNr from FAHRZEUGE where ID = 1003")).trimmed(),
              QStringLiteral("MA-X 3"));

    // Each refused case breaks one index only: the first has a free plate, the third a free VIN.
    // The second shows that the nation is part of the plate's index, as "W-12" is stored under
    // nation 1. Tenant 3 has no rows at the start, so it can use a VIN and a plate of tenant 1.
    // Accepted rows stay in the table for the cases after them.
    const struct
    {
        const char *why;
        int mandant;
        const char *vin;
        int land;
        const char *regNr;
        bool refused;
    } cases[] = {
        {"VIN of the tenant", 1, "VIN2", 13, "NEU-1", true},
        {"plate of the tenant, another nation", 1, "NEU2", 13, "W-12", false},
        {"plate and nation of the tenant", 1, "NEU3", 17, "M-ZZ 9", true},
        {"VIN and plate of another tenant", 3, "VIN1", 13, "M-AB 1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new object for each case, so that no error code is carried over from the case before.
        tuFahrzeuge neu(&m_connection);
        neu.InitSatz();
        neu.Rec.Mandant = c.mandant;
        neu.Rec.VIN = QString::fromLatin1(c.vin);
        neu.Rec.RegLand = c.land;
        neu.Rec.RegNr = QString::fromLatin1(c.regNr);
        neu.InsertSatz();
        EXPECT_EQ(neu.GetFehlercode() != 0, c.refused) << neu.GetFehlertext().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(AllEngines, FahrzeugEngine, AllEngines, PrintEngine);

TEST(FahrzeugGruppierung, ShowsTheStructurePathByLevel)
{
    TRecEinstellungenSV sv;
    // The five names belong to levels 0 to 4. Level 0 is the top unit and gets no field, so field
    // i shows level i + 1: four fields for five levels.
    sv.Ebenen = 5;
    sv.Bezeichnungen = {QStringLiteral("Firma"), QStringLiteral("Niederlassung"),
                        QStringLiteral("Bereich"), QStringLiteral("Team"), QStringLiteral("Zug")};
    const std::array<QString, 4> labels = {
        QStringLiteral("Abteilung"), QStringLiteral("Kostenstelle"), QStringLiteral("Hauptgruppe"),
        QStringLiteral("Untergruppe")};
    const std::array<QString, 4> eigene = {QStringLiteral("A"), QStringLiteral("K"),
                                           QStringLiteral("H"), QStringLiteral("U")};
    // No unit: the labels and the vehicle's own values.
    auto f = StrukturGruppierung({}, sv, labels, eigene);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(f[i].Sichtbar);
        EXPECT_EQ(f[i].Label, labels[i]);
        EXPECT_EQ(f[i].Text, eigene[i]);
    }
    // A unit directly below the top unit: only "Abteilung", named and filled by level 1.
    f = StrukturGruppierung({QStringLiteral("Spedition"), QStringLiteral("Nord")}, sv, labels,
                            eigene);
    // Field 0 takes name 1, "Niederlassung", and path entry 1, "Nord". The path ends there, so
    // fields 1 to 3 are hidden instead of falling back to the vehicle's own values.
    EXPECT_TRUE(f[0].Sichtbar);
    EXPECT_EQ(f[0].Label, QStringLiteral("Niederlassung"));
    EXPECT_EQ(f[0].Text, QStringLiteral("Nord"));
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_FALSE(f[i].Sichtbar) << i;
    // Three configured levels: a deeper path shows levels 1 and 2 only.
    sv.Ebenen = 3;
    // Three levels are 0 to 2, which leaves fields 0 and 1. The path has five entries, but "T1"
    // and "Z1" lie beyond the configured depth. Field 1 shows entry 2, "HH", under name 2,
    // "Bereich".
    f = StrukturGruppierung({QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("HH"),
                             QStringLiteral("T1"), QStringLiteral("Z1")},
                            sv, labels, eigene);
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<bool, 4>{f[0].Sichtbar, f[1].Sichtbar, f[2].Sichtbar, f[3].Sichtbar}),
              (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(f[1].Text, QStringLiteral("HH"));
    EXPECT_EQ(f[1].Label, QStringLiteral("Bereich"));
}

namespace {

/**
 * Two units below the top unit "Firma": vehicle 1 in "Nord", vehicle 2 in "Süd". Group 1
 * (ANNA) has at "Nord" the rights to list, change and delete vehicles, at "Süd" only to list.
 */
class FahrzeugRechteEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("SVSTRUKTUR"), QStringLiteral("SVBENUTZERGRUPPE"),
                 QStringLiteral("SVMETHODE"), QStringLiteral("SVMETHODENRELATION"),
                 QStringLiteral("SVACL")});
        if (Stopped())
            return;
        TObjACL::PruefeMethodenTabelle(&m_connection);
        m_anna = StructureRows::AddUser(m_connection, QStringLiteral("ANNA"));
        // -1 marks the top unit without a parent. The other two hang below unit 10.
        const struct
        {
            int id, parent;
            const char *name;
        } einheiten[] = {{10, -1, "Firma"}, {11, 10, "Nord"}, {12, 10, "Sued"}};
        for (const auto &e : einheiten)
            Exec(QStringLiteral("Insert into SVSTRUKTUR ( ID, Mandant, Ebene, ID_Parent, "
                                "Bezeichnung, Kuerzel ) values ( %1, 1, 0, %2, '%3', '' )")
                     .arg(e.id)
                     .arg(e.parent)
                     .arg(QString::fromLatin1(e.name)));
        for (const int g : {1, 2})
            Exec(QStringLiteral("Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe, Bezeichnung ) "
                                "values ( %1, 1, %1, 'G%1' )")
                     .arg(g));
        // The third argument tells what is assigned: 2 puts a user into a group, 1 a group at a
        // unit, 3 a vehicle at a unit. ANNA is in both groups, group 1 sits at "Nord" (11) with
        // vehicle 1, and group 2 at "Sued" (12) with vehicle 2. Her rights therefore depend on the
        // vehicle's unit alone.
        StructureRows::Assign(m_connection, 1, 2, m_anna);
        StructureRows::Assign(m_connection, 2, 2, m_anna);
        StructureRows::Assign(m_connection, 11, 1, 1);
        StructureRows::Assign(m_connection, 12, 1, 2);
        StructureRows::Assign(m_connection, 11, 3, 1);
        StructureRows::Assign(m_connection, 12, 3, 2);
        // Group 1 gets all three rights on 110, group 2 only 10, the right to list.
        for (const int recht : {10, 30, 40})
            StructureRows::Grant(m_connection, 1, 110, recht);
        StructureRows::Grant(m_connection, 2, 110, 10);
        tuEinstellungen e(&m_connection);
        TRecEinstellungenSV sv;
        sv.Aktiv = true;
        e.SetSVEinstellungen(1, sv);
    }

    // The ID that AddUser gave the user; the assignments and the rights checks need it.
    int m_anna = 0;
};

} // namespace

TEST_P(FahrzeugRechteEngine, TheRightsOfTheVehiclesUnitsDecideEditAndDelete)
{
    if (Stopped())
        return;
    // The rights are read once before LadeStruktur, because the same tree object restricts them
    // afterwards.
    tuStrukturBaum baum(&m_connection);
    const FahrzeugRechte ohne = readVehicleRights(baum, m_anna, 1);
    EXPECT_TRUE(ohne.Bearbeiten && ohne.Neu && ohne.Loeschen && ohne.ArchivAnzeigen)
        << "no structure loaded: nothing restricted";
    ASSERT_TRUE(baum.LadeStruktur(1));
    // Vehicle 1 leads to unit 11 and there to group 1, which may change and delete. Adding
    // vehicles and showing the archive were not granted, so they are refused as soon as a
    // structure is loaded.
    const FahrzeugRechte nord = readVehicleRights(baum, m_anna, 1);
    EXPECT_TRUE(nord.Bearbeiten);
    EXPECT_TRUE(nord.Loeschen);
    EXPECT_FALSE(nord.Neu);
    EXPECT_FALSE(nord.ArchivAnzeigen);
    // ANNA is also a member of group 1, but its rights hold at unit 11 and do not carry over to
    // unit 12.
    const FahrzeugRechte sued = readVehicleRights(baum, m_anna, 2);
    EXPECT_FALSE(sued.Bearbeiten);
    EXPECT_FALSE(sued.Loeschen);
    // 3 is the same kind of assignment as in the set-up, a vehicle at a unit. The path starts at
    // the top unit.
    EXPECT_EQ(baum.GetStrukturPfad(3, m_anna, 1),
              (QStringList{QStringLiteral("Firma"), QStringLiteral("Nord")}));
}

INSTANTIATE_TEST_SUITE_P(AllEngines, FahrzeugRechteEngine, AllEngines, PrintEngine);

// The result is 0 when nothing stands against deleting, otherwise the number of a reason. Both
// reasons together have a number of their own, 211, instead of the first one found.
TEST(FahrzeugPruefung, RefusesDeletingVehiclesWithArchivedDataOrDiscs)
{
    EXPECT_EQ(FahrzeugLoeschSperre(false, false), 0);
    EXPECT_EQ(FahrzeugLoeschSperre(true, false), 176);
    EXPECT_EQ(FahrzeugLoeschSperre(false, true), 210);
    EXPECT_EQ(FahrzeugLoeschSperre(true, true), 211);
}

TEST(FahrzeugPruefung, AManualChangeZeroesEveryExportMarker)
{
    TRecFahrzeuge rec;
    // The first, a middle and the last of the fifteen markers are set through pointers, so a reset
    // that covers only part of them shows up in the loop below.
    for (int *e : {&rec.Export1, &rec.Export7, &rec.Export15})
        *e = 1;
    // Starts with another reason than 9, so the 9 below must come from the call. HerkunftText
    // gives "manuell" for 9.
    rec.UpdGrund = 8;
    markManualChange(rec, QStringLiteral("VERWALTER10"), 45000.5);
    EXPECT_EQ(rec.UpdGrund, 9);
    EXPECT_EQ(rec.UpdBenutzer, QStringLiteral("VERWALTE")) << "the column holds 8 characters";
    EXPECT_DOUBLE_EQ(rec.UpdDatum, 45000.5);
    for (const int e : {rec.Export1, rec.Export2, rec.Export3, rec.Export4, rec.Export5,
                        rec.Export6, rec.Export7, rec.Export8, rec.Export9, rec.Export10,
                        rec.Export11, rec.Export12, rec.Export13, rec.Export14, rec.Export15})
        EXPECT_EQ(e, 0);
}

// Status 1 without a date gets the current day with the time cut off: 14:05 becomes 0:00. A date
// already entered is kept, so saving again does not move it. Status 0 clears the date to 0 even if
// one was given.
TEST(FahrzeugPruefung, OutOfServiceFillsTodayAndActiveClearsTheDate)
{
    const double heute = EncodeDateTime(2026, 12, 18, 14, 5);
    EXPECT_DOUBLE_EQ(KfzStatusDatumFuer(1, 0, heute), EncodeDateTime(2026, 12, 18));
    EXPECT_DOUBLE_EQ(KfzStatusDatumFuer(1, EncodeDateTime(2025, 1, 2), heute),
                     EncodeDateTime(2025, 1, 2));
    EXPECT_DOUBLE_EQ(KfzStatusDatumFuer(0, EncodeDateTime(2025, 1, 2), heute), 0);
    EXPECT_EQ(HerkunftText(9, true), QStringLiteral("manuell"));
    // For reason 0 the flag decides between a text and an empty one. Reason 10 has no text and
    // gives an empty one even with the flag set.
    EXPECT_EQ(HerkunftText(0, true), QStringLiteral("keine Änderung"));
    EXPECT_EQ(HerkunftText(0, false), QString());
    EXPECT_EQ(HerkunftText(10, true), QString());
}
