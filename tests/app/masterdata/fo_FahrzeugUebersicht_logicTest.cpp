/*
 * Runs the vehicle overview's search, its sort order and its checks on new, changed and deleted
 * vehicles without opening the window. The search tests drive a small OverviewSearch subclass:
 * choosing a field sets column and order, SetSearchEdit takes the term, and Suche runs the query
 * that GetSQL builds from that state. The engine tests share five vehicles of two tenants,
 * inserted afresh by SetUp. The remaining tests call plain functions that need no database.
 */
#include "fo_FahrzeugUebersicht_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "fo_AbsUebersichtBasis_search.h"
#include "table_fixture.h"
#include "tu_Fahrzeuge.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

/** The vehicle overview's search on the list query, without a window. */
class FahrzeugSuche : public OverviewSearch
{
public:
    // Ties the search to tenant 1 and preselects field 2, the plate. This first choice leaves the
    // order ascending; choosing the same field again would turn it.
    explicit FahrzeugSuche(THvbConnection *connection)
    {
        Daten().SetConnection(connection);
        MandantGebunden = true;
        MandantNr = 1;
        Verbindung = QStringLiteral(" and ");
        WaehleFahrzeugSuchfeld(*this, 2);
    }
    // Puts the statement together from the current condition, field and order, so a changed field
    // or order takes effect with the next Suche. A Sortierung of 2 asks for descending order, 1 is
    // ascending.
    QString GetSQL() override
    {
        return FahrzeugUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2, AccessListFilter());
    }
    // Walks the result from its first row and returns the plates in query order, without the
    // blanks that a fixed-width column may add. The cursor stands at the end afterwards.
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
        // KFZSTATUSREF stays empty. The tests still expect the vehicles in the list, so the query
        // must not drop those without a status text.
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF")});
        if (Stopped())
            return;
        // Vehicle 5 belongs to tenant 2. Its plate M-CD 2 fits the pattern M-*, so it would show
        // up in the results if the tenant condition were lost.
        const struct
        {
            int id, mandant, land;
            const char *regNr, *vin;
        } fahrzeuge[] = {{1, 1, 13, "M-AB 1", "VIN1"},
                         {2, 1, 1, "W-12", "VIN2"},
                         {3, 1, 13, "MA-X 3", "VIN3"},
                         {4, 1, 17, "M-ZZ 9", "VIN4"},
                         {5, 2, 13, "M-CD 2", "VIN5"}};
        // Both texts go into a single arg call, so a percent sign in one of them could not be
        // taken for a place marker.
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
    // Field 2 takes a pattern and sorts the hyphen ahead of letters, so M-ZZ 9 precedes MA-X 3.
    // Field 1 is the nation's number: ">13" includes 13 itself and adds 17, sorted by nation, a
    // bare "1" matches exactly, and "D" is refused with message 005 as it is no number.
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
        // Forgets the field of the previous case. Several cases in a row use field 2, and choosing
        // it again would count as a second click and turn the order.
        suche.Suchfeld = -1;
        WaehleFahrzeugSuchfeld(suche, c.suchfeld);
        suche.SetSearchEdit(QString::fromLatin1(c.term), GetFahrzeugSuchfeld(c.suchfeld).Laenge);
        EXPECT_EQ(suche.Suche(false), c.ok);
        if (c.ok)
            EXPECT_EQ(suche.Kennzeichen(), c.platten);
        else
            EXPECT_TRUE(suche.Errors().value(0).startsWith(QStringLiteral("(005)")))
                << suche.Errors().join(QLatin1Char('|')).toStdString();
    }
}

TEST_P(FahrzeugEngine, SortsByPlateAndAClickOnTheSameTitleTurnsTheOrder)
{
    if (Stopped())
        return;
    FahrzeugSuche suche(&m_connection);
    suche.SetSearchEdit(QString(), 13);
    ASSERT_TRUE(suche.Suche(false));
    EXPECT_EQ(suche.Kennzeichen().first(), QStringLiteral("M-AB 1"));
    // Table column 2 leads to the search field already chosen, so this acts as a click on the same
    // title and the last plate comes first.
    WaehleFahrzeugSuchfeld(suche, FahrzeugSuchfeldDerSpalte(2));
    ASSERT_TRUE(suche.Suche(false));
    EXPECT_EQ(suche.Kennzeichen().first(), QStringLiteral("W-12"));
    WaehleFahrzeugSuchfeld(suche, 2);
    ASSERT_TRUE(suche.Suche(false));
    EXPECT_EQ(suche.Kennzeichen().first(), QStringLiteral("M-AB 1"));
    // A different field starts in ascending order again, whatever the order was before.
    WaehleFahrzeugSuchfeld(suche, 0);
    EXPECT_EQ(suche.SuchSpalte, QStringLiteral("VIN"));
    EXPECT_EQ(suche.Sortierung, 1);
}

TEST_P(FahrzeugEngine, RefusesANewVehicleWithoutOrWithATakenVinOrPlate)
{
    if (Stopped())
        return;
    // The expected pairs are a message number and the control it belongs to. The VIN has to be
    // unique within the tenant, so VIN5 of tenant 2 is free; the plate counts together with its
    // nation, so M-AB 1 is taken for nation 13 and free for 1. Blanks alone count as nothing
    // given, and both faults are reported together.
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
        EXPECT_EQ(PruefeNeuesFahrzeug(&m_connection, 1, QString::fromLatin1(c.vin), c.land,
                                      QString::fromLatin1(c.regNr)),
                  c.fehler);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEngines, FahrzeugEngine, AllEngines, PrintEngine);

// 0 lets the deletion through; otherwise the result is the number of the message, with one of its
// own for both reasons together.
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
    // Three markers, the first, a middle one and the last, are set beforehand, so the zeroes below
    // are not just initial values.
    for (int *e : {&rec.Export1, &rec.Export7, &rec.Export15})
        *e = 1;
    rec.UpdGrund = 8;
    // The previous reason 8 gives way to 9, the value that HerkunftText shows as "manuell", and
    // the user name is cut after 8 characters.
    MarkiereManuelleAenderung(rec, QStringLiteral("VERWALTER10"), 45000.5);
    EXPECT_EQ(rec.UpdGrund, 9);
    EXPECT_EQ(rec.UpdBenutzer, QStringLiteral("VERWALTE")) << "the column holds 8 characters";
    EXPECT_DOUBLE_EQ(rec.UpdDatum, 45000.5);
    for (const int e : {rec.Export1, rec.Export2, rec.Export3, rec.Export4, rec.Export5,
                        rec.Export6, rec.Export7, rec.Export8, rec.Export9, rec.Export10,
                        rec.Export11, rec.Export12, rec.Export13, rec.Export14, rec.Export15})
        EXPECT_EQ(e, 0);
}

TEST(FahrzeugPruefung, OutOfServiceFillsTodayAndActiveClearsTheDate)
{
    const double heute = EncodeDateTime(2026, 12, 18, 14, 5);
    // Status 1 without a date takes today at midnight, dropping 14:05; a date already entered
    // stays, and status 0 clears it.
    EXPECT_DOUBLE_EQ(KfzStatusDatumFuer(1, 0, heute), EncodeDateTime(2026, 12, 18));
    EXPECT_DOUBLE_EQ(KfzStatusDatumFuer(1, EncodeDateTime(2025, 1, 2), heute),
                     EncodeDateTime(2025, 1, 2));
    EXPECT_DOUBLE_EQ(KfzStatusDatumFuer(0, EncodeDateTime(2025, 1, 2), heute), 0);
    EXPECT_EQ(HerkunftText(9, true), QStringLiteral("manuell"));
    EXPECT_EQ(HerkunftText(0, true), QStringLiteral("keine Änderung"));
    // With a reason of 0 the second argument decides whether a text appears; an unknown reason
    // such as 10 gives an empty text.
    EXPECT_EQ(HerkunftText(0, false), QString());
    EXPECT_EQ(HerkunftText(10, true), QString());
}
