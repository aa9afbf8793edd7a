/*
 * Checks the rules for a vehicle's status entries, the status texts offered for them and the text
 * modules. The KfzStatusAuswahl tests pass plain records and strings to free functions and compare
 * what comes back, without a database. The StatusTexteEngine tests run for the parameters of
 * AllEngines on tables that SetUp creates and fills with four status texts. Their helper Kuerzel
 * runs a statement built by the code under test and returns the abbreviations in result order, so
 * the sorting is part of what is expected. Modules are written and read back through separate
 * tuBaustein objects, so the comparison covers what the database kept.
 */
#include "fo_KfzStatus_logic.h"

#include "HvbMain.h"
#include "table_fixture.h"
#include "tu_Baustein.h"
#include "tu_Mandant.h"

using namespace TestEngines;

// The base record is filled with values that a choice has to replace or keep: for StatusKraftstoff
// the 40 litres give way to the argument 15, for StatusAls the text ID 3 gives way to 9, and
// ID_Stammsatz 77 comes through. The chosen button also sets Typ, with 2 for fuel, 1 for a text
// and 0 for off.
TEST(KfzStatusAuswahl, GivesTheRecordOfTheChosenButton)
{
    TRecKfzStatusRef basis;
    basis.ID = 5;
    basis.ID_Stammsatz = 77;
    basis.Satzart = 1;
    basis.ID_KfzStatus = 3;
    basis.Liter = 40;
    const TRecKfzStatusRef kraftstoff = StatusAusWahl(basis, 2, StatusKraftstoff, 0, 15);
    EXPECT_EQ(kraftstoff.Typ, 2);
    EXPECT_EQ(kraftstoff.KZAktiv, 1);
    EXPECT_EQ(kraftstoff.Liter, 15);
    EXPECT_EQ(kraftstoff.StatusNr, 2);
    EXPECT_EQ(kraftstoff.ID_Stammsatz, 77) << "the other columns as last set";
    const TRecKfzStatusRef als = StatusAusWahl(basis, 1, StatusAls, 9, 0);
    EXPECT_EQ(als.Typ, 1);
    EXPECT_EQ(als.KZAktiv, 1);
    EXPECT_EQ(als.ID_KfzStatus, 9);
    const TRecKfzStatusRef aus = StatusAusWahl(basis, 1, StatusAus, 9, 0);
    EXPECT_EQ(aus.Typ, 0);
    EXPECT_EQ(aus.KZAktiv, 0);
    // The litres are capped at 999, so an input of 1500 comes back as 999 while the 15 above
    // passes unchanged.
    EXPECT_EQ(StatusAusWahl(basis, 1, StatusKraftstoff, 0, 1500).Liter, 999);
}

// Typ decides the third column: 1 passes on the text given as argument, 2 shows the litres even
// though that argument is empty, and 0 leaves the column empty.
TEST(KfzStatusAuswahl, ShowsTheInputsAndNeinAusForAVehicleWithoutRows)
{
    TRecKfzStatusRef r;
    r.StatusNr = 1;
    r.Typ = 1;
    r.KZAktiv = 1;
    EXPECT_EQ(
        KfzStatusSpalten(true, r, QStringLiteral("Kühlung")),
        (QStringList{QStringLiteral("Ja"), QStringLiteral("Status 1"), QStringLiteral("Kühlung")}));
    r.Typ = 2;
    r.Liter = 15;
    EXPECT_EQ(KfzStatusSpalten(true, r, QString()),
              (QStringList{QStringLiteral("Ja"), QStringLiteral("Kraftstoff"),
                           QStringLiteral("15 Liter")}));
    r.Typ = 0;
    r.KZAktiv = 0;
    EXPECT_EQ(KfzStatusSpalten(true, r, QString()),
              (QStringList{QStringLiteral("Nein"), QStringLiteral("Aus"), QString()}));
    // The same record goes in again and only the first argument changes, so a vehicle without rows
    // has to look exactly like one whose status is switched off.
    EXPECT_EQ(KfzStatusSpalten(false, r, QString()),
              (QStringList{QStringLiteral("Nein"), QStringLiteral("Aus"), QString()}))
        << "no status rows: \"Nein\" and \"Aus\"";
}

TEST(KfzStatusAuswahl, ChecksAbbreviationAndDesignation)
{
    // The first argument selects the checks: 1 demands abbreviation and designation, 0 the
    // designation only, and 3 nothing. An input of blanks counts as empty. Each error pairs a
    // message number with the name of the input it belongs to, and the order of the list is
    // compared too.
    EXPECT_EQ(checkStatusText(1, QString(), QString()),
              (QList<FeldFehler>{{297, QStringLiteral("edKuerzel")},
                                 {234, QStringLiteral("edStatusBez")}}));
    EXPECT_EQ(checkStatusText(0, QString(), QStringLiteral(" ")),
              (QList<FeldFehler>{{234, QStringLiteral("edStatusBez")}}));
    EXPECT_TRUE(checkStatusText(3, QString(), QString()).isEmpty());
    EXPECT_EQ(checkTextModule(2, QStringLiteral("  ")),
              (QList<FeldFehler>{{297, QStringLiteral("edKuerzel")}}));
    EXPECT_TRUE(checkTextModule(0, QString()).isEmpty());
}

namespace {

class StatusTexteEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KFZSTATUSTEXTE"), QStringLiteral("BAUSTEIN"),
                 QStringLiteral("BAUSTEINTEXTE")});
        // The inserts below need the tables from Anlegen, so nothing is written once Stopped()
        // reports true.
        if (Stopped())
            return;
        // Rows 1 and 3 are active in language 0. Row 2 fails only on the active flag and row 4
        // only on the language, so a missing condition shows up as an extra ALT or DOOR.
        const struct
        {
            int id, sprache, aktiv;
            const char *kuerzel, *bez;
        } texte[] = {{1, 0, 1, "TUER", "Tür"},
                     {2, 0, 0, "ALT", "Inaktiv"},
                     {3, 0, 1, "KUEHL", "Kühlung"},
                     {4, 44, 1, "DOOR", "Door"}};
        for (const auto &t : texte)
            Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Sprachcode, Kuerzel, StatusBez, "
                                "KZAktiv) values (%1, %2, '%3', '%4', %5)")
                     .arg(t.id)
                     .arg(t.sprache)
                     .arg(QString::fromLatin1(t.kuerzel), QString::fromUtf8(t.bez))
                     .arg(t.aktiv));
    }

    // The statement passed in must contain the parameter Sprachcode, which is bound to language 0.
    // The values are trimmed because a fixed-width column can come back padded with blanks.
    QStringList Kuerzel(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(0);
        EXPECT_TRUE(q.Open()) << q.LastErrorText().toStdString();
        QStringList liste;
        for (; !q.Eof(); q.Next())
            liste << q.FieldByName(QStringLiteral("Kuerzel")).AsString().trimmed();
        return liste;
    }
};

} // namespace

// The overview keeps the inactive ALT and drops only DOOR, while the selection for a vehicle drops
// both. The order is by abbreviation and not by ID: KUEHL has ID 3 and comes before TUER with ID
// 1.
TEST_P(StatusTexteEngine, OffersActiveTextsOfTheLanguageOnly)
{
    if (Stopped())
        return;
    EXPECT_EQ(
        Kuerzel(KfzStatusUebersichtSQL(QString(), 0, false)),
        (QStringList{QStringLiteral("ALT"), QStringLiteral("KUEHL"), QStringLiteral("TUER")}));
    EXPECT_EQ(Kuerzel(KfzStatusAuswahlSQL()),
              (QStringList{QStringLiteral("KUEHL"), QStringLiteral("TUER")}));
}

TEST_P(StatusTexteEngine, ALongLineComesBackWithoutLoss)
{
    if (Stopped())
        return;
    // 10,000 characters: words of nine letters and a blank, and one word of 120 letters.
    QString zeile;
    // The text grows by ten characters a turn, so the loop ends at exactly 9880 and the last word
    // brings it to 10,000. That word is longer than the 100 characters allowed for a piece, so it
    // can only be stored by cutting inside it.
    while (zeile.size() < 9880)
        zeile += QStringLiteral("abcdefghi ");
    zeile += QString(120, QLatin1Char('x'));
    tuBaustein b(&m_connection);
    b.InitSatz();
    b.Rec.Kuerzel = QStringLiteral("LANG");
    b.Zeilen = {zeile, QString(), QStringLiteral("Ende")};
    b.InsertSatz();
    ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
    tuBaustein gelesen(&m_connection);
    gelesen.ID = b.ID;
    gelesen.ReadSatz();
    ASSERT_EQ(gelesen.GetFehlercode(), 0);
    // 10,000 characters in pieces of at most 100 make at least 100 lines, and "Ende" is one more.
    ASSERT_GE(gelesen.Zeilen.size(), 101);
    EXPECT_EQ(gelesen.Zeilen.last(), QStringLiteral("Ende")) << "the empty line is not kept";
    const QStringList stuecke = gelesen.Zeilen.mid(0, gelesen.Zeilen.size() - 1);
    for (const QString &s : stuecke)
        EXPECT_LE(s.size(), 100);
    // A piece cut at a blank may come back without it: every other character is there, in
    // order.
    EXPECT_EQ(QString(stuecke.join(QString())).remove(QLatin1Char(' ')),
              QString(zeile).remove(QLatin1Char(' ')));
    EXPECT_EQ(Kuerzel(BausteinUebersichtSQL(QString(), false)),
              QStringList{QStringLiteral("LANG")});
}

// (Bereich, Sprachcode, Kuerzel) is unique on every engine; the same abbreviation in another
// area or language is a module of its own.
TEST_P(StatusTexteEngine, TheUniqueIndexRefusesASecondModuleOfAreaLanguageAndAbbreviation)
{
    if (Stopped())
        return;
    // The cases build on one another and must run in this order: the second is refused only
    // because the first is already stored. The last two change one column of the key each and are
    // accepted, which leaves three rows at the end.
    const struct
    {
        const char *why;
        int bereich, sprache;
        bool refused;
    } cases[] = {
        {"first", 1, 0, false},
        {"same area, language and abbreviation", 1, 0, true},
        {"another area", 2, 0, false},
        {"another language", 1, 826, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new object for each case keeps the error of the refused insert out of the next one.
        tuBaustein b(&m_connection);
        b.InitSatz();
        b.Rec.Bereich = c.bereich;
        b.Rec.Sprachcode = c.sprache;
        b.Rec.Kuerzel = QStringLiteral("GRUSS");
        b.Zeilen = {QStringLiteral("Mit freundlichen Grüßen")};
        b.InsertSatz();
        EXPECT_EQ(b.GetFehlercode() != 0, c.refused) << b.GetFehlertext().toStdString();
        if (c.refused)
            EXPECT_FALSE(b.GetFehlertext().isEmpty());
    }
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from BAUSTEIN where Kuerzel = 'GRUSS'")), 3);
}

// Without this instantiation the TEST_P bodies above would not run for any engine. PrintEngine
// supplies the engine's part of the test names.
INSTANTIATE_TEST_SUITE_P(AllEngines, StatusTexteEngine, AllEngines, PrintEngine);
