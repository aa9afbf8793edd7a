/*
 * Tests the search of an overview list against real tables: a term is checked, turned into a
 * condition with parameters, and the rows found are compared by ID. ArchivUebersicht supplies the
 * columns and the statement, and the fixture fills ARCHIVDATEIEN with five rows and creates the
 * overview. A search needs the field, then the term with its maximum length, then Suche; a refused
 * term leaves the open list untouched. These tests run for each engine of the instantiation, while
 * the two plain tests at the end cover menu rights and the sort marker once.
 */
#include "fo_AbsUebersichtBasis_search.h"

#include "table_fixture.h"
#include "tu_hcomplib_text.h"

#include <gtest/gtest.h>

namespace {

/** An overview of the archive files: search by file name (text) or origin (number). */
class ArchivUebersicht final : public OverviewSearch
{
public:
    void SetSuchfeld(int index) override
    {
        // Choosing the current column again flips the direction between 1 and 2. The comparison
        // has to come before the base call, while Suchfeld still holds the previous choice.
        if (index == Suchfeld)
            Sortierung = Sortierung == 1 ? 2 : 1;
        OverviewSearch::SetSuchfeld(index);
        SuchSpalte = index == 0 ? QStringLiteral("a.Dateiname") : QStringLiteral("a.Herkunft");
        // Decides how the term is read: saText allows letters and *, saZahl accepts digits with an
        // optional > in front, so "12a" is refused for the origin.
        Suchart = index == 0 ? saText : saZahl;
    }
    QString GetSQL() override
    {
        QString sql = QStringLiteral("select a.ID, a.Dateiname, a.Herkunft from ARCHIVDATEIEN a");
        if (MandantGebunden) {
            sql += QStringLiteral(" where a.Mandant = :Mandant");
            // The statement already has its where, so the condition from GetWhere must continue
            // with "and". This has to be set before GetWhere is called.
            Verbindung = QStringLiteral(" and ");
        }
        // SuchSpalte becomes part of the statement text and is not a parameter, so it must hold a
        // column name before the first search. Only the direction 2 adds desc; any other value
        // sorts ascending.
        return sql + GetWhere() + QStringLiteral(" order by ") + SuchSpalte +
               (Sortierung == 2 ? QStringLiteral(" desc ") : QString());
    }
};

class TfoAbsUebersichtBasisSearch : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("ARCHIVDATEIEN")});
        // A fatal failure or a skip inside Anlegen ends only that function, so SetUp has to stop
        // by itself before it inserts into a missing table.
        if (HasFatalFailure() || IsSkipped())
            return;
        const struct
        {
            // Row 4 has the same name and origin as row 1 but belongs to tenant 2: an unbound
            // search for "meier" finds both, a search bound to tenant 2 only row 4.
            int id, mandant;
            const char *name;
            int herkunft;
        } rows[] = {
            {1, 1, "Meier", 100}, {2, 1, "MEIERHOF", 50},  {3, 1, "Abel", 250},
            {4, 2, "Meier", 100}, {5, 1, "50 Prozent", 7},
        };
        for (const auto &r : rows) {
            THvbQuery q;
            q.SetConnection(&m_connection);
            q.SetSQL(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Herkunft) "
                                    "values (:ID, :M, :N, :H)"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(r.id);
            q.ParamByName(QStringLiteral("M")).SetAsInteger(r.mandant);
            q.ParamByName(QStringLiteral("N")).SetAsString(QString::fromUtf8(r.name));
            q.ParamByName(QStringLiteral("H")).SetAsInteger(r.herkunft);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
        m_overview = std::make_unique<ArchivUebersicht>();
    }

    /** The IDs of the list after a search for the term. */
    QList<int> Search(int field, const QString &term, int maxLength = 40)
    {
        // With the field that is already chosen this also flips the sort direction; tests that
        // need a fixed start set Suchfeld to -1 first.
        m_overview->SetSuchfeld(field);
        m_overview->SetSearchEdit(term, maxLength);
        m_overview->Suche(false);
        return Ids();
    }

    QList<int> Ids()
    {
        QList<int> ids;
        THvbQuery &q = m_overview->Daten();
        // A list that was never opened gives the same empty result as one without rows.
        if (!q.Active())
            return ids;
        for (q.First(); !q.Eof(); q.Next())
            ids << q.FieldByName(QStringLiteral("ID")).AsInteger();
        // Reading moves the current row to the end; going back to the first row leaves the list as
        // usable for GetID as before.
        q.First();
        return ids;
    }

    std::unique_ptr<ArchivUebersicht> m_overview;
};

} // namespace

TEST_P(TfoAbsUebersichtBasisSearch, AnEmptyTermListsAllRowsWithoutParameters)
{
    QList<int> ids = Search(0, QStringLiteral("  "));
    // Rows 1 and 4 have equal names, so SQL does not fix their order; sorting the IDs keeps the
    // comparison independent of it.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(m_overview->Daten().ParamCount(), 0) << "no condition, nothing bound";
    EXPECT_EQ(m_overview->SaetzeText(), QStringLiteral("Sätze: 5"));
    EXPECT_TRUE(m_overview->Errors().isEmpty());
}

TEST_P(TfoAbsUebersichtBasisSearch, TextAndNumberTerms)
{
    const struct
    {
        const char *why;
        int field;
        const char *term;
        // Traced for " > 60 ": the origins are 100, 50, 250, 100 and 7, so rows 1, 3 and 4 remain.
        // With ">100" the value 100 itself is still included.
        QList<int> ids;
    } cases[] = {
        {"without *: only the equal value, in upper case", 0, "meier", {1, 4}},
        {"a trailing * matches the beginning", 0, "Mei*", {1, 4, 2}},
        {"a digit in a text is just a character", 0, "50 prozent", {5}},
        {"a number alone: equal", 1, "100", {1, 4}},
        {"> : at least", 1, ">100", {1, 4, 3}},
        {"> with blanks", 1, " > 60 ", {1, 4, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Matches neither field, so SetSuchfeld sees a new choice in each case and does not flip
        // the direction left by the case before.
        m_overview->Suchfeld = -1;
        QList<int> ids = Search(c.field, QString::fromUtf8(c.term));
        std::sort(ids.begin(), ids.end());
        QList<int> expected = c.ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected);
        EXPECT_TRUE(m_overview->Errors().isEmpty());
        for (const THvbParam &p : m_overview->Daten().Params())
            EXPECT_FALSE(p.IsNull()) << "every parameter of the statement is bound";
    }
}

TEST_P(TfoAbsUebersichtBasisSearch, TextTermsWithUmlautsAndSharpS)
{
    // MUELLER is here as a counterpart to Müller: neither spelling may find the other. The ß has
    // to survive the comparison in upper case, and SQLite's built-in upper, for one, changes ASCII
    // letters only.
    const struct
    {
        int id;
        const char *name;
    } rows[] = {{6, "Müller"}, {7, "Özdemir"}, {8, "Hauptstraße"}, {9, "MUELLER"}};
    for (const auto &r : rows) {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Herkunft) "
                                "values (:ID, 1, :N, 1)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(r.id);
        q.ParamByName(QStringLiteral("N")).SetAsString(QString::fromUtf8(r.name));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    const struct
    {
        const char *term;
        QList<int> ids;
    } cases[] = {
        {"Müller", {6}},    {"müller", {6}}, {"MÜLLER", {6}},  {"ÖZ*", {7}},
        {"öz*", {7}},       {"ÖZ", {}},      {"*straße", {8}}, {"*STRAßE", {8}},
        {"hauptstr*", {8}}, {"*aße", {8}},   {"mueller", {9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.term);
        m_overview->Suchfeld = -1;
        // Compared without sorting, since each of these terms finds at most one row. "ÖZ" without
        // a * finds none, because Özdemir is not equal to it.
        EXPECT_EQ(Search(0, QString::fromUtf8(c.term)), c.ids);
        EXPECT_TRUE(m_overview->Errors().isEmpty());
    }
}

TEST_P(TfoAbsUebersichtBasisSearch, BadTermsAreRefusedAndTheListStays)
{
    // Leaves exactly one known row in the list; a refused search that reopened or closed it would
    // change the ID or the count checked below.
    ASSERT_EQ(Search(0, QStringLiteral("Abel")), QList<int>{3});
    const QString tooLong(1000, u'A');
    const struct
    {
        const char *why;
        int field;
        QString term;
        // Length and content are refused with different messages: 99999999999 is within the 20
        // characters allowed but above 2147483647, so it gets 005, while 1234567 is a valid
        // integer but longer than 5, so it gets 006. A maximum of 0 still leaves a limit that
        // 1,000 characters exceed.
        int maxLength;
        const char *message;
    } cases[] = {
        {"a % of the user", 0, QStringLiteral("50%"), 40, "(005) Suchbegriff unzulässig"},
        {"a single quote", 0, QStringLiteral("O'Neil"), 40, "(005) Suchbegriff unzulässig"},
        {"a double quote", 0, QStringLiteral("\"x"), 40, "(005) Suchbegriff unzulässig"},
        {"1,000 characters", 0, tooLong, 40, "(006) Suchbegriff zu lang"},
        {"1,000 characters, edit without maximum", 0, tooLong, 0, "(006) Suchbegriff zu lang"},
        {"letters in a number search", 1, QStringLiteral("12a"), 10,
         "(005) Suchbegriff unzulässig"},
        {"a negative number", 1, QStringLiteral("-5"), 10, "(005) Suchbegriff unzulässig"},
        {"beyond the integer range", 1, QStringLiteral("99999999999"), 20,
         "(005) Suchbegriff unzulässig"},
        {"> alone", 1, QStringLiteral(">"), 10, "(005) Suchbegriff unzulässig"},
        {"a long number", 1, QStringLiteral("1234567"), 5, "(006) Suchbegriff zu lang"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // For field 0 the next call therefore flips the direction; with a single row in the list
        // this cannot show.
        m_overview->Suchfeld = 0;
        m_overview->SetSuchfeld(c.field);
        m_overview->SetSearchEdit(c.term, c.maxLength);
        EXPECT_FALSE(m_overview->Suche(false));
        // One overview runs through all the cases, so a list of exactly one text also shows that
        // the error of the previous search is gone.
        EXPECT_EQ(m_overview->Errors(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(Ids(), QList<int>{3}) << "the list stays as it was";
        EXPECT_EQ(m_overview->SaetzeText(), QStringLiteral("Sätze: 1"));
    }
}

TEST_P(TfoAbsUebersichtBasisSearch, TenantBoundListsOnlyTheTenant)
{
    // GetSQL reads this flag when the statement is built, so it has to be set before the search.
    m_overview->MandantGebunden = true;
    m_overview->MandantNr = 2;
    EXPECT_EQ(Search(0, QStringLiteral("meier")), QList<int>{4});
    // With an empty term the tenant condition stands alone: GetWhere must add nothing, and above
    // all no dangling "and".
    EXPECT_EQ(Search(0, QString()), QList<int>{4});
}

TEST_P(TfoAbsUebersichtBasisSearch, EmptySearchShowsNothingAndSelectionStaysOff)
{
    m_overview->SetUebernahme(true);
    m_overview->SetSuchfeld(0);
    m_overview->SetSearchEdit(QString(), 40);
    // Passing true opens the list without rows and still counts as success; the same empty term
    // with false lists everything.
    ASSERT_TRUE(m_overview->Suche(true));
    EXPECT_TRUE(Ids().isEmpty());
    EXPECT_FALSE(m_overview->UebernahmeEnabled());
    ASSERT_TRUE(m_overview->Suche(false));
    // The button follows the rows: selection mode alone, set above, is not enough while the list
    // is empty.
    EXPECT_TRUE(m_overview->UebernahmeEnabled());
    EXPECT_EQ(m_overview->GetID(), 5) << "the first row in file name order";
}

TEST_P(TfoAbsUebersichtBasisSearch, ArchiveFilesOfARecord)
{
    // Only row 2 gets a vehicle ID, so 77 has an archive file and 78 has none. The column is
    // passed by name, and the call needs no overview object.
    ASSERT_TRUE(Exec(QStringLiteral("update ARCHIVDATEIEN set ID_Fahrzeug = 77 where ID = 2")));
    EXPECT_TRUE(OverviewSearch::HatArchivdateien(&m_connection, 77, QStringLiteral("ID_Fahrzeug")));
    EXPECT_FALSE(
        OverviewSearch::HatArchivdateien(&m_connection, 78, QStringLiteral("ID_Fahrzeug")));
}

// TEST_P bodies run only through an instantiation; this one repeats each of them for every engine
// in AllEngines.
INSTANTIATE_TEST_SUITE_P(Engines, TfoAbsUebersichtBasisSearch, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

// A suite name of its own is needed, because googletest does not let a plain TEST share a suite
// with tests that use a fixture class.
TEST(TfoAbsUebersichtBasis, MenuRightsFollowTheLevel)
{
    const struct
    {
        const char *why;
        int level;
        bool filled;
        // Filled by position, so the values follow the member order of OverviewMenu; as all are
        // bool, a changed order there would compile and shift the expectations.
        OverviewMenu menu;
    } cases[] = {
        {"level 8999: no export, no new, no delete", 8999, true, {true, false, false, false}},
        {"level 9000: everything", 9000, true, {true, true, true, true}},
        {"empty list: only new", 9000, false, {false, true, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        OverviewSearch search;
        search.Stufe = c.level;
        if (c.filled) {
            // An open, filled list without a database: a constant select on SQLite.
            THvbConnection connection;
            QTemporaryDir dir;
            connection.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
            connection.SetDatabase(dir.filePath(QStringLiteral("m.sqlite")));
            ASSERT_TRUE(connection.CreateDatabase());
            ASSERT_TRUE(connection.Connect());
            search.Daten().SetConnection(&connection);
            search.Daten().SetSQL(QStringLiteral("select 1 as ID"));
            ASSERT_TRUE(search.Daten().Open());
            // Has to run while the query is open, since the rights depend on the list having a row
            // as well as on the level.
            search.SetMenueRechte();
            // The search object outlives the connection and the directory, which end with this
            // block, so its query is closed before they go.
            search.Daten().Close();
        } else {
            // The query was never opened here, which counts as an empty list: new stays possible,
            // whereas the entries that need a row are off.
            search.SetMenueRechte();
        }
        EXPECT_EQ(search.Menu().Eigenschaften, c.menu.Eigenschaften);
        EXPECT_EQ(search.Menu().Neu, c.menu.Neu);
        EXPECT_EQ(search.Menu().Loeschen, c.menu.Loeschen);
        EXPECT_EQ(search.Menu().ExportierenVisible, c.menu.ExportierenVisible);
    }
}

TEST(TfoAbsUebersichtBasis, OnlyTheSearchColumnShowsTheSortMarker)
{
    OverviewSearch search;
    search.SuchSpalte = QStringLiteral("f.Kennzeichen");
    search.Sortierung = 2;
    // The table alias is ignored and so is the case: "f.Kennzeichen" matches the field
    // KENNZEICHEN, and the result is the direction in Sortierung.
    EXPECT_EQ(search.SortMarker(QStringLiteral("KENNZEICHEN")), 2);
    EXPECT_EQ(search.SortMarker(QStringLiteral("Name")), 0);
    // Resets the display, after which even the former search column has no marker.
    search.InitAnzeige();
    EXPECT_EQ(search.SortMarker(QStringLiteral("Kennzeichen")), 0);
}
