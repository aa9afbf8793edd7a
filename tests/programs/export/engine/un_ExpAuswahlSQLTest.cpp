/*
 * Runs the built export statements against real tables on each configured engine and compares the
 * IDs they return. The fixture fills a small set of vehicles, cards, days, chart discs and
 * corrected data, then adds a user whose unit holds one vehicle and one card. Tests build a
 * statement, bind its values and collect the IDs, first with tenant and range conditions, then
 * with an access list filter made from the structure tree. Expected sets follow directly from the
 * fixture rows, so changing a row means checking the cases that select it.
 */
#include "un_ExpAuswahlSQL.h"

#include "structure_rows.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Struktur.h"
#include "tu_hlib.h"

#include <set>

using namespace TestEngines;

namespace {

TDateTime Tag(int y, int m, int d, int h = 0, int n = 0)
{
    return EncodeDateTime(y, m, d, h, n);
}

/**
 * Tenant 1 with the vehicles 1 (B-AA 1), 2 (M-ZZ 9) and 4 (inactive), tenant 2 with vehicle 3;
 * the cards 11 Adam, Eva (D1000) and 12 Zimmer, Otto (D9000) of tenant 1 and 13 Berg, Udo
 * (D5000) of tenant 2. Days 101 to 103 of vehicle units, 201 to 205 of cards, chart discs 301
 * to 303 and corrected data 401 and 402. ANNA may see vehicle 1 and card 11 only.
 */
class ExportSelectionEngine : public TTabellenTest
{
protected:
    // The rows come first, then the structure and its switch, and the tree is loaded last, when
    // everything it is checked against is stored.
    void SetUp() override
    {
        Anlegen({QStringLiteral("TAGE"), QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("SBKOPF"),
                 QStringLiteral("SBEREIGNISSE"), QStringLiteral("EDITDIGITALEDATEN"),
                 QStringLiteral("BENUTZER"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("SVSTRUKTUR"), QStringLiteral("SVBENUTZERGRUPPE"),
                 QStringLiteral("SVMETHODE"), QStringLiteral("SVMETHODENRELATION"),
                 QStringLiteral("SVACL")});
        // A failed ASSERT inside a helper leaves only that helper, so SetUp has to ask for failure
        // or skipping itself before it inserts into tables that may not exist.
        if (HasFatalFailure() || IsSkipped())
            return;
        const struct
        {
            // Status 1 marks vehicle 4 as inactive, since the vehicle export asks for KfzStatus =
            // 0. It belongs to tenant 1, so a lost status condition would show it at once.
            int id, mandant, status;
            const char *regnr, *vin;
        } fahrzeuge[] = {{1, 1, 0, "B-AA 1", "VIN-A"},
                         {2, 1, 0, "M-ZZ 9", "VIN-Z"},
                         {3, 2, 0, "H-CC 3", "VIN-C"},
                         {4, 1, 1, "K-DD 4", "VIN-D"}};
        for (const auto &f : fahrzeuge)
            Insert(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                  "Matchcode, FahrzeugNr, KfzStatus) values (:a, :b, :c, 1, :d, "
                                  ":e, :f, :g)"),
                   {f.id, f.mandant, QString::fromLatin1(f.vin), QString::fromLatin1(f.regnr),
                    QStringLiteral("M%1").arg(f.id), QStringLiteral("00%1").arg(f.id), f.status});
        const struct
        {
            int id, mandant;
            const char *nachname, *vorname, *nummer;
        } karten[] = {{11, 1, "Adam", "Eva", "D1000"},
                      {12, 1, "Zimmer", "Otto", "D9000"},
                      {13, 2, "Berg", "Udo", "D5000"}};
        // NachVorname is computed with GetNamensSchluessel and not typed in, so the stored key has
        // the form that function produces.
        for (const auto &k : karten)
            Insert(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                  "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                                  "PublicKarte) values (:a, :b, 1, 1, :c, :d, :e, :f, :g, 0)"),
                   {k.id, k.mandant, QString::fromLatin1(k.nummer), QString::fromLatin1(k.nummer),
                    QString::fromLatin1(k.nachname), QString::fromLatin1(k.vorname),
                    GetNamensSchluessel(QString::fromLatin1(k.nachname),
                                        QString::fromLatin1(k.vorname))});
        // Days: ID, Satzart, tenant, card, vehicle, day, and the flags 1, 3 and 7 (-1: NULL).
        const struct
        {
            // Each row is there to separate two conditions. Day 204 joins card 11 with vehicle 2
            // and lies one day before March; 205 has Satzart 1000 and must stay out of every list
            // of days, although its card, tenant and date would fit.
            int id, satzart, mandant, karte, fahrzeug;
            TDateTime datum;
            // A flag of 0 or NULL counts as new and 9 as exported: 201 and 204 are found as new
            // days, 202 as an exported one.
            int export1, export3;
        } tage[] = {{101, 100, 1, 0, 1, Tag(2025, 3, 10), -1, -1},
                    {102, 100, 1, 0, 2, Tag(2025, 4, 2), 9, 9},
                    {103, 100, 2, 0, 3, Tag(2025, 3, 15), 0, 0},
                    {201, 200, 1, 11, 1, Tag(2025, 3, 1), 0, 0},
                    {202, 300, 1, 12, 2, Tag(2025, 3, 31), 9, 9},
                    {203, 400, 2, 13, 3, Tag(2025, 3, 20), -1, -1},
                    {204, 210, 1, 11, 2, Tag(2025, 2, 28), -1, -1},
                    {205, 1000, 1, 11, 1, Tag(2025, 3, 5), -1, -1}};
        for (const auto &t : tage) {
            // An empty QVariant is bound as NULL, which differs from the stored 0. The value for
            // export3 goes into Export3, Export5 and Export7 alike, so variants that use different
            // flags see the same state.
            const QVariant e1 = t.export1 < 0 ? QVariant() : QVariant(t.export1);
            const QVariant e3 = t.export3 < 0 ? QVariant() : QVariant(t.export3);
            Insert(QStringLiteral("insert into TAGE (ID, Satzart, Mandant, ID_Karte, "
                                  "ID_Fahrzeug, Datum, Beginn, Ende, Export1, Export3, Export5, "
                                  "Export7) values (:a, :b, :c, :d, :e, :f, :g, :h, :i, :j, :k, "
                                  ":l)"),
                   {t.id, t.satzart, t.mandant, t.karte, t.fahrzeug, Zeit(t.datum),
                    Zeit(t.datum + 0.25), Zeit(t.datum + 0.5), e1, e3, e3, e3});
        }
        // Chart discs around the month's bounds (UTC): 301 begins inside March's last local
        // evening, 302 ends inside its first local hour, 303 lies wholly after the month.
        const struct
        {
            // March in Berlin runs from 28 February 23:00 to 31 March 21:59:59.999 UTC. Disc 301
            // begins at 20:00 on the last evening and 302 ends at 23:30 on 28 February, so both
            // overlap it; 303 begins on 1 April at 22:30. Disc 302 has a Datum in February, so a
            // test on Datum alone would lose it.
            int id, karte, fahrzeug;
            TDateTime datum, beginn, ende;
        } scheiben[] = {
            {301, 11, 1, Tag(2025, 3, 31), Tag(2025, 3, 31, 20), Tag(2025, 4, 1, 6)},
            {302, 12, 2, Tag(2025, 2, 28), Tag(2025, 2, 28, 18), Tag(2025, 2, 28, 23, 30)},
            {303, 11, 1, Tag(2025, 4, 2), Tag(2025, 4, 1, 22, 30), Tag(2025, 4, 2, 5)}};
        for (const auto &s : scheiben) {
            Insert(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, "
                                  "Datum, Beginn, Ende, Satzart) values (:a, 1, :b, :c, :d, :e, "
                                  ":f, 1000)"),
                   {s.id, s.karte, s.fahrzeug, Zeit(s.datum), Zeit(s.beginn), Zeit(s.ende)});
            // The event gets the disc's times and an ID 1000 higher, so an ID read from the wrong
            // table, such as 1301 for 301, cannot pass for a disc.
            Insert(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) "
                                  "values (:a, :b, :c, :d, 3)"),
                   {s.id + 1000, s.id, Zeit(s.beginn), Zeit(s.ende)});
        }
        Insert(QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                              "ID_Fahrzeug, Datum) values (401, 1, 200, 11, 1, :a)"),
               {Zeit(Tag(2025, 3, 10))});
        Insert(QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                              "ID_Fahrzeug, Datum) values (402, 2, 200, 13, 3, :a)"),
               {Zeit(Tag(2025, 3, 12))});

        // The structure: ANNA in group 1 at the root unit 10, which holds vehicle 1 and card 11.
        TObjACL::PruefeMethodenTabelle(&m_connection);
        // The ID is kept because the assignments below and the access filters in the tests need
        // it.
        m_anna = StructureRows::AddUser(m_connection, QStringLiteral("ANNA"));
        Exec(QStringLiteral("Insert into SVSTRUKTUR ( ID, Mandant, Ebene, ID_Parent, "
                            "Bezeichnung, Kuerzel ) values ( 10, 1, 0, -1, 'Firma', '' )"));
        Exec(QStringLiteral("Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe, Bezeichnung ) "
                            "values ( 1, 1, 1, 'G1' )"));
        StructureRows::Assign(m_connection, 1, svoGruppeBenutzer, m_anna);
        StructureRows::Assign(m_connection, 10, svoEinheitGruppe, 1);
        StructureRows::Assign(m_connection, 10, svoFahrzeug, 1);
        StructureRows::Assign(m_connection, 10, svoKarte, 11);
        // The numbers 110 with 10 and 120 with 10 are the ones the vehicle and card statements
        // pass to the access filter; without these grants ANNA's lists would not match the
        // expected rows.
        StructureRows::Grant(m_connection, 1, 110, 10);
        StructureRows::Grant(m_connection, 1, 120, 10);
        tuEinstellungen e(&m_connection);
        TRecEinstellungenSV sv;
        sv.Aktiv = true;
        e.SetSVEinstellungen(1, sv);
        m_baum = std::make_unique<tuStrukturBaum>(&m_connection);
        // A fatal failure here keeps the test body from running, so no test works with a tree that
        // did not load.
        ASSERT_TRUE(m_baum->LadeStruktur(1));
        ASSERT_TRUE(m_baum->IsStrukturverwaltungAktiv());
    }

    static QVariant Zeit(TDateTime t) { return QVariant::fromValue(HvbMain::DateTimeToReading(t)); }

    // Binds by position: the first name found in the text gets the first value. This needs each
    // parameter to occur once and the values to follow the order of the text. A missing value
    // would be bound as an empty QVariant. The function returns void because ASSERT_TRUE requires
    // it.
    void Insert(const QString &sql, const QVariantList &werte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size(); ++i)
            q.ParamByName(namen.at(i)).SetValue(werte.value(i));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString() << " " << sql.toStdString();
    }

    /** The IDs a select gives (the column ID, or EditDDD_ID of the card-based corrected data). */
    std::multiset<int> Ids(const ExportQueryContext &ctx, const ExportSelection &sel,
                           ExportSelect art, int tenant = 1)
    {
        // Only the SQL text is taken from the statement; the values are bound by SetzeParameter
        // below. A parameter name that differs between the two therefore shows up as a failed
        // query or a wrong set.
        const ExportStatement st = BuildExportStatement(ctx, sel, art, tenant, true);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(st.sql);
        // Corrected data pass false for both the chart disc argument and the last one; the other
        // kinds pass true at the end and mark chart discs in between.
        if (art == ExportSelect::EditedData)
            SetzeParameter(q, ctx, sel, false, tenant, false);
        else
            SetzeParameter(q, ctx, sel, art == ExportSelect::ChartDiscs, tenant, true);
        // A multiset keeps duplicates, so a join that returns a row twice fails the comparison,
        // while the order of the rows does not matter.
        std::multiset<int> ids;
        // EXPECT is used since ASSERT cannot stand in a function that returns a value. After a
        // failed Open the loop ends at once through Active, and the set stays empty.
        EXPECT_TRUE(q.Open()) << q.LastErrorText().toStdString() << "\n" << st.sql.toStdString();
        const QString spalte = art == ExportSelect::EditedData && ctx.variante != 0
                                   ? QStringLiteral("EditDDD_ID")
                                   : QStringLiteral("ID");
        for (; q.Active() && !q.Eof(); q.Next())
            ids.insert(q.FieldByName(spalte).AsInteger());
        return ids;
    }

    int m_anna = 0;
    std::unique_ptr<tuStrukturBaum> m_baum;
};

// The end is given as midnight of 31 March, but the statement extends it to the end of that day;
// disc 301, which begins at 22:00 local time, depends on this.
ExportDateRange Maerz()
{
    return {true, Tag(2025, 3, 1), Tag(2025, 3, 31)};
}

} // namespace

// Each case starts from a fresh context and selection, so nothing carries over from the case
// before. Cases without a range of their own show what tenant, umfang and Satzart select alone.
TEST_P(ExportSelectionEngine, EachVariantScopeAndRangeSelectsItsRows)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    using S = std::multiset<int>;
    // Sets the tenant choice on the general and the driver page, so one helper serves variants
    // whichever of the two they read.
    const auto alle = [](ExportSelection &s) {
        s.general.tenantIndex = 1;
        s.driver.tenantIndex = 1;
    };
    const struct
    {
        const char *why;
        int variante, umfang;
        ExportSelect art;
        std::function<void(ExportSelection &)> auswahl;
        S ids;
        // Last and with a default, so that only the cases for tenant 2 have to name it.
        int tenant = 1;
    } faelle[] = {
        {"v0 days of the tenant", 0, 2, ExportSelect::Days, {}, S{101, 102}},
        {"v0 new days only", 0, 0, ExportSelect::Days, {}, S{101}},
        {"v0 exported days only", 0, 1, ExportSelect::Days, {}, S{102}},
        {"v0 all tenants", 0, 2, ExportSelect::Days, alle, S{101, 102, 103}},
        {"v0 registration", 0, 2, ExportSelect::Days,
         [](ExportSelection &s) {
             s.general.registration = {true, "B-AA 1", "B-AA 1"};
         },
         S{101}},
        {"v0 March in local time", 0, 2, ExportSelect::Days,
         [](ExportSelection &s) { s.general.date = Maerz(); }, S{101}},
        {"v2 card days", 2, 2, ExportSelect::Days, {}, S{201, 202, 204}},
        {"v2 March", 2, 2, ExportSelect::Days, [](ExportSelection &s) { s.general.date = Maerz(); },
         S{201, 202}},
        {"v2 one name", 2, 2, ExportSelect::Days,
         [](ExportSelection &s) {
             // Both bounds are the same person, which selects the days of card 11: 201 and 204.
             s.general.name = {true, "Adam", "Eva", "Adam", "Eva"};
         },
         S{201, 204}},
        {"v2 names in reverse order select nothing", 2, 2, ExportSelect::Days,
         [](ExportSelection &s) {
             // The range check refuses such a selection with a message; if it reaches the SQL all
             // the same, between with reversed bounds matches no row.
             s.general.name = {true, "Zimmer", "Otto", "Adam", "Eva"};
         },
         S{}},
        {"v2 exported", 2, 1, ExportSelect::Days, {}, S{202}},
        {"v2 registration", 2, 2, ExportSelect::Days,
         [](ExportSelection &s) {
             // The vehicle decides here, not the card: 202 belongs to card 12 and 204 to card 11,
             // but both were driven with vehicle 2.
             s.general.registration = {true, "M-ZZ 9", "M-ZZ 9"};
         },
         S{202, 204}},
        {"v2 card numbers, all tenants", 2, 2, ExportSelect::Days,
         [&](ExportSelection &s) {
             alle(s);
             // Both ends are included, so cards 11 (D1000) and 13 (D5000) match and card 12
             // (D9000) does not. Card 13 belongs to tenant 2 and appears only because all tenants
             // are chosen.
             s.general.cardNumber = {true, "D1000", "D5000"};
         },
         S{201, 203, 204}},
        {"v4 all tenants", 4, 2, ExportSelect::Days, alle, S{201, 202, 203, 204}},
        {"v4 logged-in tenant", 4, 2, ExportSelect::Days, {}, S{201, 202, 204}},
        {"v3 pass of tenant 2", 3, 2, ExportSelect::Days, {}, S{203}, 2},
        {"v6 new days", 6, 0, ExportSelect::Days, {}, S{201, 204}},
        {"v1 chart discs of March", 1, 2, ExportSelect::ChartDiscs,
         [](ExportSelection &s) { s.general.date = Maerz(); }, S{301, 302}},
        {"v0 chart discs of March", 0, 2, ExportSelect::ChartDiscs,
         [](ExportSelection &s) { s.general.date = Maerz(); }, S{301, 302}},
        {"v0 new chart discs", 0, 0, ExportSelect::ChartDiscs, {}, S{301, 302, 303}},
        {"v5 active vehicles", 5, 2, ExportSelect::ChartDiscs, {}, S{1, 2}},
        {"v5 registration range", 5, 2, ExportSelect::ChartDiscs,
         [](ExportSelection &s) {
             // Text order puts B-AA 1 after B and before C, so a single letter can serve as a
             // bound.
             s.linvia.registration = {true, "B", "C"};
         },
         S{1}},
        {"v5 vehicle number", 5, 2, ExportSelect::ChartDiscs,
         [](ExportSelection &s) {
             // Vehicle 4 has the number 004 and lies in the range, but it is inactive, so only
             // vehicle 2 remains.
             s.linvia.vehicleNumber = {true, "002", "009"};
         },
         S{2}},
        {"v1 corrected data", 1, 2, ExportSelect::EditedData, {}, S{401}},
        // The vehicle's ID comes first among the columns named ID.
        {"v0 corrected data, all tenants", 0, 0, ExportSelect::EditedData, alle, S{1, 3}},
        {"v3 corrected data of tenant 2", 3, 2, ExportSelect::EditedData, {}, S{402}, 2},
        {"v2 corrected data of March", 2, 2, ExportSelect::EditedData,
         [&](ExportSelection &s) {
             alle(s);
             s.general.date = Maerz();
         },
         S{401, 402}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        ExportQueryContext ctx;
        ctx.variante = f.variante;
        ctx.umfang = f.umfang;
        ExportSelection sel;
        // Cases without a choice hold an empty std::function, and calling that would throw.
        if (f.auswahl)
            f.auswahl(sel);
        EXPECT_EQ(Ids(ctx, sel, f.art, f.tenant), f.ids);
    }
}

// The filter follows the object each variant is built on. Day 204 was driven with vehicle 2, which
// ANNA may not see, yet variante 2 returns it because card 11 is hers; variante 0 goes by the
// vehicle instead.
TEST_P(ExportSelectionEngine, TheAccessListFormKeepsTheUsersUnits)
{
    const struct
    {
        const char *why;
        int variante;
        ExportSelect art;
        std::multiset<int> ids;
    } faelle[] = {{"v0 days of vehicle 1", 0, ExportSelect::Days, {101}},
                  {"v2 days of card 11", 2, ExportSelect::Days, {201, 204}},
                  {"v1 discs of card 11", 1, ExportSelect::ChartDiscs, {301, 303}},
                  {"v0 discs of vehicle 1", 0, ExportSelect::ChartDiscs, {301, 303}},
                  {"v5 vehicle 1", 5, ExportSelect::ChartDiscs, {1}},
                  {"v0 corrected data of vehicle 1", 0, ExportSelect::EditedData, {1}},
                  {"v4 corrected data of card 11", 4, ExportSelect::EditedData, {401}}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        ExportQueryContext ctx;
        ctx.variante = f.variante;
        ctx.umfang = 2;
        ctx.accessList = MakeAccessListFilter(*m_baum, m_anna);
        ExportSelection sel;
        // All tenants are chosen on purpose, so the narrowing must come from the access list and
        // not from the tenant.
        sel.general.tenantIndex = 1;
        EXPECT_EQ(Ids(ctx, sel, f.art), f.ids);
    }
    // A user without any unit selects nothing.
    ExportQueryContext ctx;
    ctx.variante = 2;
    ctx.umfang = 2;
    // No user with this ID is added in the fixture, so it has no group and no unit. The result
    // must be empty; falling back to the tenant's rows would show days the user has no right to.
    ctx.accessList = MakeAccessListFilter(*m_baum, m_anna + 100);
    EXPECT_TRUE(Ids(ctx, ExportSelection{}, ExportSelect::Days).empty());
}

TEST_P(ExportSelectionEngine, TheListsOfThePagesHoldTheUsersVehiclesAndCards)
{
    // Collects into a vector, as these lists fill the pages and their order counts.
    const auto ids = [&](int nummer, const AccessListFilter &acl) {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(GetAuswahlSQL(nummer, acl));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(1);
        std::vector<int> r;
        EXPECT_TRUE(q.Open()) << q.LastErrorText().toStdString();
        for (; q.Active() && !q.Eof(); q.Next())
            r.push_back(q.FieldByName(QStringLiteral("ID")).AsInteger());
        return r;
    };
    // An empty filter means no access list, and the tenant alone limits the lists.
    const AccessListFilter ohne;
    EXPECT_EQ(ids(1, ohne), (std::vector<int>{11, 12}));
    EXPECT_EQ(ids(2, ohne), (std::vector<int>{11, 12}));
    // List 3 is sorted by registration, B-AA 1, K-DD 4, M-ZZ 9, which gives 1, 4, 2 and includes
    // the inactive vehicle. List 51 below leaves vehicle 4 out.
    EXPECT_EQ(ids(3, ohne), (std::vector<int>{1, 4, 2}));
    EXPECT_EQ(ids(51, ohne), (std::vector<int>{1, 2}));
    EXPECT_EQ(ids(54, ohne), (std::vector<int>{1, 2}));
    const AccessListFilter anna = MakeAccessListFilter(*m_baum, m_anna);
    for (const int n : {1, 2})
        EXPECT_EQ(ids(n, anna), (std::vector<int>{11})) << n;
    for (const int n : {3, 51, 52, 53, 54})
        EXPECT_EQ(ids(n, anna), (std::vector<int>{1})) << n;
}

// Repeats every TEST_P of the fixture for each value of AllEngines, with PrintEngine supplying the
// readable part of the test names.
INSTANTIATE_TEST_SUITE_P(AllEngines, ExportSelectionEngine, AllEngines, PrintEngine);
