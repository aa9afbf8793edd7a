// The editors' logic of the infringement texts and parameter names, on every engine.
#include "table_fixture.h"
#include "texts_edit.h"
#include "tu_Texte.h"

using namespace TestEngines;

namespace {

class TextEdit : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("EINSTELLUNGEN")});
        tuTexte texte(&m_connection); // creates the table with the delivered texts
        // Rows that only the checks look at: kind 0 only, another language only.
        for (const auto &[satzart, nr, uaTyp, sprache] :
             {std::array<int, 4>{10, 9001, 0, 0}, std::array<int, 4>{10, 9002, 2, 1},
              std::array<int, 4>{100, 9003, 0, 1}}) {
            TextEditLogic l(&m_connection, satzart);
            l.SetSprachcode(sprache);
            l.NeuerSatz(uaTyp);
            l.Rec.TextNr = nr;
            l.Rec.Text = QStringLiteral("vorhanden");
            ASSERT_TRUE(l.InsertSatz());
        }
    }
};

} // namespace

TEST_P(TextEdit, NumbersAndTextsAreCheckedBeforeSaving)
{
    const struct
    {
        const char *why;
        int satzart;
        int modus;
        int nr;
        const char *text;
        QList<int> meldungen;
    } cases[] = {
        {"zero", 10, TextEditLogic::Neu, 0, "x", {228}},
        {"beyond 9999", 10, TextEditLogic::Kopie, 10000, "x", {228}},
        {"in use for another kind", 10, TextEditLogic::Neu, 9001, "x", {227}},
        {"in use in another language only", 10, TextEditLogic::Neu, 9002, "x", {}},
        {"parameter in another language", 100, TextEditLogic::Neu, 9003, "x", {227}},
        {"free number, empty text", 100, TextEditLogic::Neu, 9004, " ", {229}},
        {"edit mode tests no number", 10, TextEditLogic::Bearbeiten, 9001, "", {229}},
        {"delete mode tests nothing", 10, TextEditLogic::Loeschen, 0, "", {}},
        {"free number", 10, TextEditLogic::Neu, 8888, "x", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TextEditLogic l(&m_connection, c.satzart);
        l.SetModus(c.modus);
        l.NeuerSatz();
        l.Rec.TextNr = c.nr;
        l.Rec.Text = QString::fromLatin1(c.text);
        QList<int> nummern;
        for (const TAZKMeldung &m : l.PruefeSatz())
            nummern << m.Nummer;
        EXPECT_EQ(nummern, c.meldungen);
    }
}

TEST_P(TextEdit, ANewParameterNameIsStoredForKindZeroAndCanBeChangedAndDeleted)
{
    TextEditLogic l(&m_connection, SatzartParameter);
    l.SetModus(TextEditLogic::Neu);
    l.NeuerSatz(2);
    l.Rec.TextNr = 9100;
    l.Rec.Text = QStringLiteral("Testparameter");
    l.Rec.KZTyp = 1;
    ASSERT_TRUE(l.PruefeSatz().isEmpty());
    ASSERT_TRUE(l.InsertSatz());
    EXPECT_EQ(Wert(QStringLiteral("select UATyp from TEXTE where Satzart = 100 and TextNr = 9100 "
                                  "and Sprachcode = 0")),
              QStringLiteral("0"));
    TextEditLogic e(&m_connection, SatzartParameter);
    ASSERT_TRUE(e.LeseSatz(l.ID));
    EXPECT_EQ(e.Rec.Text.trimmed(), QStringLiteral("Testparameter"));
    EXPECT_EQ(e.Rec.KZTyp, 1);
    e.Rec.Text = QStringLiteral("Geändert");
    ASSERT_TRUE(e.UpdateSatz());
    EXPECT_EQ(Wert(QStringLiteral("select Text from TEXTE where ID = :id"), {l.ID}).trimmed(),
              QStringLiteral("Geändert"));
    ASSERT_TRUE(e.DeleteSatz());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from TEXTE where ID = :id"), {l.ID}), 0);
    EXPECT_FALSE(e.LeseSatz(l.ID));
}

TEST(TextOverview, TheSelectJoinsTheConditionAndTheOrderOfTheSearchColumn)
{
    EXPECT_EQ(TexteUebersichtSQL(QString(), 0, false),
              QStringLiteral("Select ID, Satzart, TextNr, UATyp, Sprachcode, Text, Text2, "
                             "Kuerzel, Rechtsnorm, Baustein, EUCode, LaenderCode, Artikel from "
                             "TEXTE where Satzart = :Satzart and UATyp = :UATyp and Sprachcode = "
                             ":Sprachcode order by TextNr "));
    EXPECT_TRUE(TexteUebersichtSQL(QStringLiteral(" and upper( TEXT2 ) like :String "), 2, true)
                    .endsWith(QStringLiteral(":Sprachcode  and upper( TEXT2 ) like :String order "
                                             "by Text2 desc ")));
    const struct
    {
        const char *feld;
        int index;
    } felder[] = {{"TextNr", 0},     {"TEXT", 1},    {"Text2", 2},
                  {"Rechtsnorm", 3}, {"EUCode", 4},  {"LaenderCode", 5},
                  {"Artikel", 6},    {"Kuerzel", 7}, {"ID", -1}};
    for (const auto &f : felder) {
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(TexteSuchfeldDesFeldes(QString::fromLatin1(f.feld)), f.index);
    }
    EXPECT_TRUE(TexteSuchfeld(0).Zahl);
    EXPECT_FALSE(TexteSuchfeld(2).Gross) << "the second text is searched as typed";
}

INSTANTIATE_TEST_SUITE_P(Engines, TextEdit, AllEngines, PrintEngine);
