// Default data of the rule, text, status and text-module tables and the once-only data updates,
// on every engine.

#include "fo_DM_updates.h"
#include "table_fixture.h"
#include "tu_Baustein.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_KfzStatus.h"
#include "tu_Texte.h"
#include "tu_UAKopf.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <cmath>

using namespace TestEngines;

namespace {

// Gives each test the settings, log and region tables. The rule, text and status tables are left
// to Klassen(), which a test calls first if it needs them.
class StandarddatenEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        // Translations are registered through free functions, outside the fixture, so one left
        // over from another test would change the default texts written here.
        ClearLanguageTexts();
        Anlegen({QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("WHITELISTAUTOIMPORT"), QStringLiteral("EDITDIGITALEDATEN"),
                 QStringLiteral("REGION"), QStringLiteral("REGIONFEIERTAGEBEZ"),
                 QStringLiteral("REGIONFEIERTAGE")});
    }

    /** Constructing the classes creates their tables with the default rows. */
    void Klassen()
    {
        // The objects are needed for their constructors alone. They end with this method, while
        // the tables and rows stay for the test.
        tuUAKopfBez bez(&m_connection);
        tuUAKopf kopf(&m_connection);
        tuUAPosition pos(&m_connection);
        tuTexte texte(&m_connection);
        tuKfzStatusTexte status(&m_connection);
        tuKfzStatusRef ref(&m_connection);
        tuBausteinTexte zeilen(&m_connection);
        tuBaustein baustein(&m_connection);
    }

    // Condenses the database into one string: the row count of eight tables, then key and date of
    // every settings row. Two equal strings mean that no row was added or removed in those tables
    // and no key was stamped anew. Changed contents of the other columns do not show.
    QString Zustand()
    {
        QStringList parts;
        for (const char *t : {"TEXTE", "UAKOPF", "UAKOPFBEZ", "UAPOSITION", "KFZSTATUSTEXTE",
                              "BAUSTEIN", "BAUSTEINTEXTE", "EINSTELLUNGEN"})
            parts << QString::fromLatin1(t) + QLatin1Char('=') +
                         Wert(QStringLiteral("SELECT count(*) N FROM ") + QString::fromLatin1(t));
        THvbQuery q;
        q.SetConnection(&m_connection);
        // The fixed order is needed because the result is compared as text.
        q.SetSQL(
            QStringLiteral("SELECT Schluessel, Wert_Datum FROM EINSTELLUNGEN ORDER BY Schluessel"));
        q.Open();
        // Six decimals of a day are just under a tenth of a second, fine enough to notice a key
        // that was written again.
        for (; !q.Eof(); q.Next())
            parts << q.FieldByName(QStringLiteral("Schluessel")).AsString().trimmed() +
                         QLatin1Char('/') +
                         QString::number(q.FieldByName(QStringLiteral("Wert_Datum")).AsDateTime(),
                                         'f', 6);
        return parts.join(QLatin1Char(' '));
    }
};

} // namespace

TEST_P(StandarddatenEngine, NewTablesHoldTheDefaultRows)
{
    Klassen();
    // Rule sets and parameters.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM UAKOPF")), 6);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Bez FROM UAKOPF WHERE UANr = '0155'")).trimmed(),
              QStringLiteral("EG Standard Unternehmer 561/2006 (Österreich)"));
    // Anzahl gives the first column as a number, so it is used for single values as well as for
    // counts.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT KZAZG FROM UAKOPF WHERE UANr = '0055'")), 2);
    // Four sets with 33 parameters and two with 35: 4 * 33 + 2 * 35 = 202. The loop below checks
    // each share, so a row filed under the wrong set is noticed although the sum is right.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM UAPOSITION")), 202);
    const std::pair<const char *, int> proSatz[] = {{"0050", 33}, {"0150", 33}, {"0080", 33},
                                                    {"0180", 33}, {"0055", 35}, {"0155", 35}};
    for (const auto &p : proSatz) {
        SCOPED_TRACE(p.first);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM UAPOSITION WHERE UANr = :n"),
                         {QString::fromLatin1(p.first)}),
                  p.second);
    }
    // The default rows have fixed IDs with gaps: there are 202 rows, but the IDs reach 266.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT min(ID) N FROM UAPOSITION WHERE UANr = '0150'")), 97);
    EXPECT_EQ(Anzahl(QStringLiteral(
                  "SELECT ID FROM UAPOSITION WHERE UANr = '0155' AND ParameterNr = 4032")),
              266);
    EXPECT_DOUBLE_EQ(
        Wert(QStringLiteral(
                 "SELECT Sollwert FROM UAPOSITION WHERE UANr = '0055' AND ParameterNr = 2050"))
            .toDouble(),
        0.1667);
    EXPECT_EQ(Anzahl(QStringLiteral(
                  "SELECT KZAktiv FROM UAPOSITION WHERE UANr = '0080' AND ParameterNr = 5000")),
              0);
    EXPECT_EQ(Anzahl(QStringLiteral(
                  "SELECT TypPruefung FROM UAPOSITION WHERE UANr = '0180' AND ParameterNr = 3060")),
              0);
    EXPECT_EQ(Anzahl(QStringLiteral(
                  "SELECT Toleranz FROM UAPOSITION WHERE UANr = '0150' AND ParameterNr = 9000")),
              1);
    // Inserting through the class draws the ID from the row counter. With 266 as the highest
    // default ID the next must be 267; a counter that had not been moved along would hand out an
    // ID already in use.
    tuUAPosition pos(&m_connection);
    pos.InitSatz();
    pos.Rec.UANr = QStringLiteral("0050");
    pos.Rec.ParameterNr = 7777;
    pos.InsertSatz();
    EXPECT_EQ(pos.GetFehlercode(), 0);
    EXPECT_EQ(pos.ID, 267) << "the counter row follows the fixed IDs";

    // Texts: 39 + 39 infringement texts and 35 parameter names in the current language.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM TEXTE WHERE Sprachcode = 0")), 113);
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT count(*) N FROM TEXTE WHERE Satzart = 10 AND UATyp = 1")),
        39);
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT count(*) N FROM TEXTE WHERE Satzart = 10 AND UATyp = 2")),
        39);
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT count(*) N FROM TEXTE WHERE Satzart = 100 AND UATyp = 0")),
        35);
    tuTexte texte(&m_connection);
    const struct
    {
        int uaTyp;
        const char *euCode;
        const char *artikel;
    } t1003[] = {{2, "561-6-1", "Art. 6 (1) VO(EG)561/2006"}, {1, "AETR-6-1", "Art. 6 (1) AETR"}};
    // LeseText finds the row by Satzart, TextNr and UATyp and fills in the rest. Both kinds of
    // text 1003 share wording and Kuerzel and differ in code and article, so reading the wrong
    // kind shows up in those two.
    for (const auto &c : t1003) {
        SCOPED_TRACE(c.uaTyp);
        texte.InitSatz();
        texte.Rec.Satzart = 10;
        texte.Rec.TextNr = 1003;
        texte.Rec.UATyp = c.uaTyp;
        texte.LeseText();
        ASSERT_EQ(texte.GetFehlercode(), 0);
        EXPECT_EQ(texte.Rec.EUCode, QString::fromLatin1(c.euCode));
        EXPECT_EQ(texte.Rec.Artikel, QString::fromLatin1(c.artikel));
        EXPECT_EQ(texte.Rec.Kuerzel, QStringLiteral("TLZ1003"));
        EXPECT_EQ(texte.Rec.Text, QStringLiteral("*TAGESLENKZEITÜBERSCHREITUNG*"));
    }
    // A text number can occur once per UATyp. A maximum of 0 means that it is switched off in all
    // of its rows; the minimum of 1 in the next loop means that it is switched on in all of them.
    for (int nr : {1200, 1202, 1004, 1, 5, 9, 105, 13, 14})
        EXPECT_EQ(Anzahl(QStringLiteral(
                             "SELECT max(KZAktiv) N FROM TEXTE WHERE Satzart = 10 AND TextNr = :n"),
                         {nr}),
                  0)
            << nr;
    for (int nr : {10, 11, 12})
        EXPECT_EQ(Anzahl(QStringLiteral(
                             "SELECT min(KZAktiv) N FROM TEXTE WHERE Satzart = 10 AND TextNr = :n"),
                         {nr}),
                  1)
            << nr;
    // A text that is not found sets the error code but leaves the caller's wording in the record.
    texte.InitSatz();
    texte.Rec.Satzart = 10;
    texte.Rec.TextNr = 4711;
    texte.Rec.Text = QStringLiteral("bleibt");
    texte.LeseText();
    EXPECT_EQ(texte.GetFehlercode(), TuFehler::NichtVorhanden);
    EXPECT_EQ(texte.Rec.Text, QStringLiteral("bleibt"));

    // Status kinds: the state words in capitals.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM KFZSTATUSTEXTE WHERE Sprachcode = 0")),
              7);
    EXPECT_EQ(Wert(QStringLiteral("SELECT StatusAn FROM KFZSTATUSTEXTE WHERE Kuerzel = 'SIRENE'"))
                  .trimmed(),
              QStringLiteral("AN"));
    EXPECT_EQ(
        Wert(QStringLiteral("SELECT StatusAus FROM KFZSTATUSTEXTE WHERE Kuerzel = 'ROLL ANH O'"))
            .trimmed(),
        QStringLiteral("GESCHLOSSEN"));

    // Text modules: seven areas and their lines cut into pieces of at most 100 characters.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEIN WHERE KZAktiv = 1")), 7);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEINTEXTE")), 12);
    // Piece lengths per area. These three areas take 2 + 4 + 2 = 8 of the 12 lines, which leaves 4
    // for the other four areas.
    const std::pair<int, QList<int>> laengen[] = {
        {1, {99, 51}}, {2, {99, 46, 100, 23}}, {5, {95, 80}}};
    tuBaustein baustein(&m_connection);
    for (const auto &l : laengen) {
        SCOPED_TRACE(l.first);
        // One object serves all areas: opening an area replaces the lines of the one before.
        ASSERT_TRUE(baustein.OpenBereich(l.first, 0));
        QList<int> ist;
        for (const QString &z : std::as_const(baustein.Zeilen))
            ist << z.size();
        EXPECT_EQ(ist, l.second);
    }
    // Zeilen still holds area 5, the last one opened by the loop, so this check depends on the
    // order of laengen. value(0) gives an empty string for an empty list, so a missing line fails
    // the check instead of stopping the program.
    EXPECT_TRUE(baustein.Zeilen.value(0).startsWith(QStringLiteral("Wir weisen")));
}

TEST_P(StandarddatenEngine, RuleValuesAndRuleSetOperations)
{
    Klassen();
    tuUAKopf kopf(&m_connection);
    TUAWerteBlock soll, grenze;
    // An unknown rule set returns false, yet the block is filled with usable defaults, here 9
    // hours in slot 0 and a count of 2.
    EXPECT_FALSE(kopf.LeseUAWerte(QStringLiteral("9999"), soll, grenze));
    // Durations are kept as fractions of a day; times 24 * 60 gives minutes, 540 in this case.
    EXPECT_NEAR(soll.Dauer[0] * 24 * 60, 9 * 60, 1e-6);
    EXPECT_EQ(soll.Anzahl2, 2);
    ASSERT_TRUE(kopf.LeseUAWerte(QStringLiteral("0080"), soll, grenze));
    EXPECT_EQ(soll.Dauer[22], 0.0) << "parameter 5000 of 0080 is inactive but read";
    EXPECT_EQ(grenze.Dauer[22], 0.0);
    EXPECT_NEAR(soll.Dauer[12] * 24, 1, 1e-6) << "2030 of the AETR sets";

    // 4.51 h is cut to whole minutes; the tolerance raises the limit.
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE UAPOSITION SET Sollwert = 4.51, Toleranz = 0.25 WHERE "
                                    "UANr = '0050' AND ParameterNr = 2000")));
    ASSERT_TRUE(kopf.LeseUAWerte(QStringLiteral("0050"), soll, grenze));
    // 4.51 h are 270.6 minutes, and the fraction is dropped, not rounded up to 271.
    EXPECT_NEAR(soll.Dauer[5] * 24 * 60, 270, 1e-6);
    // The tolerance is in hours too: 0.25 h are 15 minutes, so the limit is 270 + 15 = 285.
    EXPECT_NEAR(grenze.Dauer[5] * 24 * 60, 285, 1e-6);
    EXPECT_NEAR(grenze.Dauer[9] * 24 * 60, 11 * 60, 1e-6);

    // Completion of the EU set adds exactly the two working-time parameters.
    tuUAPosition pos(&m_connection);
    EXPECT_TRUE(pos.ErgaenzePositionenEG(QStringLiteral("0050")));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM UAPOSITION WHERE UANr = '0050'")), 35);
    // The column still holds 4.51: cutting to whole minutes happens when the values are read and
    // does not alter the stored row.
    EXPECT_DOUBLE_EQ(
        Wert(QStringLiteral(
                 "SELECT Sollwert FROM UAPOSITION WHERE UANr = '0050' AND ParameterNr = 2000"))
            .toDouble(),
        4.51)
        << "an existing parameter stays";
    // Returns false because the set exists already, and the new name "anders" must not replace the
    // stored one.
    EXPECT_FALSE(kopf.ErgaenzeKopf(QStringLiteral("0050"), QStringLiteral("anders"), 1, 0, 0));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Bez FROM UAKOPF WHERE UANr = '0050'")).trimmed(),
              QStringLiteral("EG Standard 561/2006"));

    // Names per language overlay the table's own name; deleting keeps them.
    kopf.SchreibeBezeichnungen(250);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM UAKOPFBEZ WHERE Sprachcode = 250")), 6);
    // Finds the row by its default wording, so this statement has to be adapted if the default
    // name of the AETR set changes.
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE UAKOPFBEZ SET Bez = 'AETR standard (fr)' WHERE "
                                    "Sprachcode = 250 AND Bez = 'AETR Standard'")));
    TRegistryIni registry;
    ASSERT_TRUE(registry.OpenKey(tuEinstellungen::RegistrySchluessel(), true));
    // kopf was constructed before this setting was written, and LeseKopf below still has to
    // deliver the name for 250. The language is thus looked up after construction, not fixed by
    // the constructor.
    registry.WriteString(QStringLiteral("Language"), QStringLiteral("250"));
    registry.CloseKey();
    kopf.InitSatz();
    kopf.Rec.UANr = QStringLiteral("0080");
    kopf.LeseKopf();
    ASSERT_EQ(kopf.GetFehlercode(), 0);
    EXPECT_EQ(kopf.Rec.Bez, QStringLiteral("AETR standard (fr)"));
    // kopf holds the set that LeseKopf found. Deleting it takes its rows in UAPOSITION along,
    // while all six names for language 250 remain, including the one of the deleted set.
    kopf.DeleteSatz();
    EXPECT_EQ(kopf.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM UAPOSITION WHERE UANr = '0080'")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM UAKOPFBEZ WHERE Sprachcode = 250")), 6);
}

TEST_P(StandarddatenEngine, RefreshingAnotherLanguageKeepsTheUsersFlags)
{
    Klassen();
    tuTexte texte(&m_connection);
    // The first call for a language creates its full set of 113 texts beside the 113 of language
    // 0. The second call further down finds them present and must update them without adding rows.
    texte.AktualisiereTexte(250);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM TEXTE WHERE Sprachcode = 250")), 113);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM TEXTE WHERE Sprachcode = 0")), 113);

    // The user switches a text off, gives it a weight and edits its wording.
    ASSERT_TRUE(Exec(QStringLiteral(
        "UPDATE TEXTE SET KZAktiv = 0, KZVerstoss = 7, KZBussgeld = 3, Text = 'eigener Text' "
        "WHERE Sprachcode = 250 AND Satzart = 10 AND TextNr = 1003 AND UATyp = 2")));
    // A second text with a different switch, Freigabe, and without a registered translation: its
    // wording must return to the default while the switch stays at 0.
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE TEXTE SET Freigabe = 0, Text = 'x' WHERE Sprachcode = "
                                    "250 AND Satzart = 100 AND TextNr = 2000")));
    // Registered after the first refresh, so the translated wording can reach the table only
    // through the second one.
    AddLanguageText(QStringLiteral("*TAGESLENKZEITÜBERSCHREITUNG*"),
                    QStringLiteral("*DEPASSEMENT DU TEMPS DE CONDUITE*"));
    texte.AktualisiereTexte(250);
    // Removed before the checks, so the translation read below comes from the table. The refreshes
    // at the end of the test then work without it as well.
    ClearLanguageTexts();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM TEXTE WHERE Sprachcode = 250")), 113);
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("SELECT * FROM TEXTE WHERE Sprachcode = 250 AND Satzart = 10 AND "
                            "TextNr = 1003 AND UATyp = 2"));
    ASSERT_TRUE(q.Open());
    ASSERT_FALSE(q.Eof());
    // The edited wording is replaced by the translation, while the three flags set by the user
    // survive. A refresh thus owns the text and the user owns the flags.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Text")).AsString().trimmed(),
              QStringLiteral("*DEPASSEMENT DU TEMPS DE CONDUITE*"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("KZAktiv")).AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("KZVerstoss")).AsInteger(), 7);
    EXPECT_EQ(q.FieldByName(QStringLiteral("KZBussgeld")).AsInteger(), 3);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Text FROM TEXTE WHERE Sprachcode = 250 AND Satzart = 100 "
                                  "AND TextNr = 2000"))
                  .trimmed(),
              QStringLiteral("Höchstzulässige Lenkdauer"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Freigabe FROM TEXTE WHERE Sprachcode = 250 AND Satzart "
                                    "= 100 AND TextNr = 2000")),
              0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Text FROM TEXTE WHERE Sprachcode = 0 AND Satzart = 10 "
                                  "AND TextNr = 1003 AND UATyp = 2"))
                  .trimmed(),
              QStringLiteral("*TAGESLENKZEITÜBERSCHREITUNG*"))
        << "the first language stays";

    // Status kinds and text modules refreshed twice stay seven per language.
    tuKfzStatusTexte status(&m_connection);
    tuBaustein baustein(&m_connection);
    // The first round creates the rows for language 250, the second must recognise them; otherwise
    // the counts below would be 14.
    for (int i = 0; i < 2; ++i) {
        status.AktualisiereStatus(250);
        baustein.AktualisiereBausteine(250);
    }
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT count(*) N FROM KFZSTATUSTEXTE WHERE Sprachcode = 250")), 7);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEIN WHERE Sprachcode = 250")), 7);
    // No translation is registered at this point, so the single line of area 6 appears in its
    // source wording under 250 too.
    ASSERT_TRUE(baustein.OpenBereich(6, 250));
    EXPECT_EQ(baustein.Zeilen, QStringList{QStringLiteral("Unterschrift/Disponent")});
}

TEST_P(StandarddatenEngine, OnceOnlyUpdatesRunOnceAndNeverAgain)
{
    Klassen();
    int regionSchritte = 0;
    // The callback stands in for the region step: it counts its calls and reports success. The
    // count shows that the step ran, and the key UPDATE_REGION that its success was recorded.
    TfoDMUpdate update(&m_connection, QStringLiteral("HVB"), 1, GetParam() == TEngine::SQLite,
                       [&]() { return ++regionSchritte > 0; });
    update.Ausfuehren(nullptr);
    EXPECT_EQ(regionSchritte, 1);
    EXPECT_FALSE(update.KeyFehlt(QStringLiteral("UPDATE_REGION")));
    // Each step leaves its own key in the settings, so one that failed to record itself is named
    // in the output.
    for (const char *key :
         {"UPDATE_AZ_PRUEFUNG1", "UPDATE_561_PRUEFUNG1", "UPDATE_WHITELIST", "UPDATE_TEXTE",
          "UPDATE_TEXTE_TYPTOLERANZ", "INSERT_UAKOPF_AUSTRIA", "INSERT_TEXTE_AZG_AUSTRIA",
          "UPDATE_TEXTE_AZG_DEUTSCH", "UPDATE_UAKOPF_AZG_DEUTSCH", "UPDATE_UAPOSITION_AZG_DEUTSCH",
          "UPDATE_UAPOSITION_PERS_BEFOERDERUNG", "UPDATE_PARAMETER_ARBZG", "UPDATE_UAKOPF",
          "UPDATE_TEXTE_SPRACHEN_LFDNR_1", "UPDATE_BAUSTEINTEXTE2", "UPDATE_TEXTE_PARAMETER1",
          "UPDATE_VERSTOSSTEXTE3", "UPDATE_REGION"})
        EXPECT_FALSE(update.KeyFehlt(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(update.KeyFehlt(QStringLiteral("UPDATE_EDIT_DIGITALE_DATEN")))
        << "nothing to correct, so it stays open";
    // Every rule set has the working-time parameters; the seven languages have their defaults.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM UAPOSITION WHERE ParameterNr = 2050")),
              6);
    // A new table starts with 0.1667 for this parameter; the update run replaces it with 0.16667.
    // The exact comparison therefore also proves that the step did its work.
    EXPECT_DOUBLE_EQ(
        Wert(QStringLiteral(
                 "SELECT Sollwert FROM UAPOSITION WHERE UANr = '0055' AND ParameterNr = 2050"))
            .toDouble(),
        0.16667);
    EXPECT_DOUBLE_EQ(
        Wert(QStringLiteral(
                 "SELECT Sollwert FROM UAPOSITION WHERE UANr = '0050' AND ParameterNr = 2050"))
            .toDouble(),
        0.25);
    EXPECT_EQ(Anzahl(QStringLiteral(
                  "SELECT KZAktiv FROM UAPOSITION WHERE UANr = '0180' AND ParameterNr = 5000")),
              0);
    // Each language must be complete by itself; a total over all languages could hide rows that
    // were written under the wrong code.
    for (int sprache : TfoDMUpdate::Sprachen) {
        SCOPED_TRACE(sprache);
        EXPECT_EQ(
            Anzahl(QStringLiteral("SELECT count(*) N FROM TEXTE WHERE Sprachcode = :s"), {sprache}),
            113);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEIN WHERE Sprachcode = :s"),
                         {sprache}),
                  7);
        EXPECT_EQ(
            Anzahl(QStringLiteral("SELECT count(*) N FROM KFZSTATUSTEXTE WHERE Sprachcode = :s"),
                   {sprache}),
            7);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM UAKOPFBEZ WHERE Sprachcode = :s"),
                         {sprache}),
                  6);
    }

    // Taken after the first run, when the keys are set, so whatever a further run adds or stamps
    // again makes the strings differ.
    const QString vorher = Zustand();
    update.Ausfuehren(nullptr);
    // A new object has no memory of the first run, so it can skip the steps only because of the
    // keys in the database. It is built without the region callback.
    TfoDMUpdate(&m_connection, QStringLiteral("HVB"), 1, GetParam() == TEngine::SQLite)
        .Ausfuehren(nullptr);
    EXPECT_EQ(Zustand().toStdString(), vorher.toStdString()) << "no update runs a second time";
    EXPECT_EQ(regionSchritte, 1);

    // A database that has the first key but not the second runs update 1 again and gets both.
    ASSERT_TRUE(Exec(
        QStringLiteral("DELETE FROM EINSTELLUNGEN WHERE Schluessel = 'UPDATE_561_PRUEFUNG1'")));
    // This row is the evidence for the next call: it can return, with its value 288, only if the
    // update really runs again and does not merely write the missing key.
    ASSERT_TRUE(
        Exec(QStringLiteral("DELETE FROM UAPOSITION WHERE UANr = '0150' AND ParameterNr = 4032")));
    // Called directly rather than through Ausfuehren, so just this one step is repeated.
    update.UpdateParameterTexte();
    EXPECT_FALSE(update.KeyFehlt(QStringLiteral("UPDATE_561_PRUEFUNG1")));
    EXPECT_FALSE(update.KeyFehlt(QStringLiteral("UPDATE_AZ_PRUEFUNG1")));
    EXPECT_EQ(Anzahl(QStringLiteral(
                  "SELECT Sollwert FROM UAPOSITION WHERE UANr = '0150' AND ParameterNr = 4032")),
              288);
}

TEST_P(StandarddatenEngine, CardUpdatesRunOnceAndDoTheirChange)
{
    // This test does without Klassen() and creates the four tables it needs straight from their
    // definitions.
    for (const char *t : {"KARTEN", "TAGE", "SBKOPF", "ARCHIVDATEIEN"})
        ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL)) << t;
    // Inserts one card by SQL, so that ID and tenant can be chosen freely. A failed ASSERT inside
    // the lambda leaves only the lambda, and the test itself goes on. NachVorname starts as 'ALT',
    // which shows later whether an update has touched the row.
    auto karte = [&](int id, int mandant, const QString &nachname, const QString &vorname) {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, "
                                "Vorname, NachVorname) VALUES (:ID, :Mandant, 1, 13, :Nr, :Nr2, "
                                ":Nachname, :Vorname, 'ALT')"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        // The ID is padded to three digits here and to two in the second number. Both stay unique
        // per card, with a constant width for IDs up to 99.
        q.ParamByName(QStringLiteral("Nr"))
            .SetAsString(QStringLiteral("DF00000000000%1").arg(id, 3, 10, QLatin1Char('0')));
        q.ParamByName(QStringLiteral("Nr2"))
            .SetAsString(QStringLiteral("DF0000000000%1").arg(id, 2, 10, QLatin1Char('0')));
        q.ParamByName(QStringLiteral("Nachname")).SetAsString(nachname);
        q.ParamByName(QStringLiteral("Vorname")).SetAsString(vorname);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    };
    // The running number is both the row's ID and its day in March 2024, so the test may add at
    // most 31 days. It uses 11.
    int tagId = 0;
    auto tag = [&](int karteId, int mandant, int satzart) {
        const int id = ++tagId;
        ASSERT_TRUE(Exec(
            QStringLiteral("INSERT INTO TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum) "
                           "VALUES (%1, %2, %3, %4, 0, '2024-03-%5')")
                .arg(id)
                .arg(mandant)
                .arg(satzart)
                .arg(karteId)
                .arg(id, 2, 10, QLatin1Char('0'))));
    };
    // Gives the remaining card IDs in ascending order as one string, so that one comparison covers
    // both the deleted and the kept cards.
    auto karten = [&]() {
        QStringList ids;
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT ID FROM KARTEN ORDER BY ID"));
        EXPECT_TRUE(q.Open());
        for (; !q.Eof(); q.Next())
            ids << QString::number(q.FieldByName(QStringLiteral("ID")).AsInteger());
        return ids.join(QLatin1Char(','));
    };

    TfoDMUpdate update(&m_connection, QStringLiteral("HVB"), 1, GetParam() == TEngine::SQLite);
    update.UpdateKartenstammUmlaute();
    EXPECT_TRUE(update.KeyFehlt(QStringLiteral("UPDATE_KARTENSTAMM_UMLAUTE")))
        << "no card changed, so it stays open";

    // Tenant 1: cards seen only in vehicle-unit downloads (day kind 210) go unless a chart disc
    // or an archived card download (origin 3 to 6) belongs to them.
    karte(1, 1, QStringLiteral("Müller"), QStringLiteral("Jürgen"));
    tag(1, 1, 210);
    // Card 2 also has a day of another kind, 300, and stays.
    karte(2, 1, QStringLiteral("Schmidt"), QString());
    tag(2, 1, 210);
    tag(2, 1, 300);
    // Card 3 is kept by the chart disc inserted below. Its umlauts and overlong first names serve
    // the name key checks at the end of the test.
    karte(3, 1, QStringLiteral("Öz"), QString(30, QChar(0x00C4)));
    tag(3, 1, 210);
    ASSERT_TRUE(Exec(
        QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn) "
                       "VALUES (1, 1, 3, 0, '2024-03-01', '2024-03-01 08:00:00')")));
    // Card 4 is kept by an archived file of origin 5, which lies within 3 to 6.
    karte(4, 1, QStringLiteral("Vier"), QString());
    tag(4, 1, 210);
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateiname, ID_Karte, "
                                    "Herkunft) VALUES (1, 1, 'C_4.DDD', 4, 5)")));
    // Card 5 has an archived file as well, but of origin 7, outside the range, so it goes.
    karte(5, 1, QStringLiteral("Fünf"), QString());
    tag(5, 1, 210);
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateiname, ID_Karte, "
                                    "Herkunft) VALUES (2, 1, 'M_5.DDD', 5, 7)")));
    // Card 6 has no day of kind 210 and card 7 has no days at all. Neither was seen in a
    // vehicle-unit download, so both stay.
    karte(6, 1, QStringLiteral("Sechs"), QString());
    tag(6, 1, 300);
    karte(7, 1, QStringLiteral("Sieben"), QString());
    // Card 8 would go by its days but belongs to tenant 2, which this updater does not handle.
    karte(8, 2, QStringLiteral("Acht"), QString());
    tag(8, 2, 210);
    // Card 9 has two days of kind 210. It is the last card of tenant 1 and must go like card 1, so
    // the end of the walk has to be evaluated too.
    karte(9, 1, QStringLiteral("Neun"), QString());
    tag(9, 1, 210);
    tag(9, 1, 210);

    EXPECT_TRUE(update.UpdateKartenDownloadFE());
    EXPECT_EQ(karten(), QStringLiteral("2,3,4,6,7,8"))
        << "the last card of the walk goes too; tenant 2 is not this run's";
    EXPECT_FALSE(update.KeyFehlt(QStringLiteral("UPDATE_KARTEN_DOWNLOAD_FE_1")));
    // Card 10 meets the condition for deletion, but the key of tenant 1 is already set. It stays
    // until the run without a tenant further down.
    karte(10, 1, QStringLiteral("Zehn"), QString());
    tag(10, 1, 210);
    EXPECT_FALSE(update.UpdateKartenDownloadFE());
    EXPECT_EQ(karten(), QStringLiteral("2,3,4,6,7,8,10")) << "runs once";

    // A tenant that makes cards from vehicle-unit downloads on purpose keeps them.
    tuEinstellungen e(&m_connection);
    TRecEinstellungenAllgemein allgemein = e.GetEinstellungenAllgemein(2, QStringLiteral("DISPO"));
    // With this setting on, the update returns false and leaves its key unset. Once the setting is
    // off, the same object can still do the work, as the second call shows.
    allgemein.KartenstammAusFE = true;
    e.SetEinstellungenAllgemein(allgemein);
    TfoDMUpdate mandant2(&m_connection, QStringLiteral("DISPO"), 2, GetParam() == TEngine::SQLite);
    EXPECT_FALSE(mandant2.UpdateKartenDownloadFE());
    EXPECT_TRUE(mandant2.KeyFehlt(QStringLiteral("UPDATE_KARTEN_DOWNLOAD_FE_2")));
    allgemein.KartenstammAusFE = false;
    e.SetEinstellungenAllgemein(allgemein);
    EXPECT_TRUE(mandant2.UpdateKartenDownloadFE());
    // Card 8 is gone now. Card 10 remains because it belongs to tenant 1, although its days alone
    // would qualify it.
    EXPECT_EQ(karten(), QStringLiteral("2,3,4,6,7,10"));
    // Without a tenant every tenant's cards are walked under the plain key.
    TfoDMUpdate ohneMandant(&m_connection, QStringLiteral("HVB"), 0, GetParam() == TEngine::SQLite);
    EXPECT_TRUE(ohneMandant.UpdateKartenDownloadFE());
    EXPECT_FALSE(ohneMandant.KeyFehlt(QStringLiteral("UPDATE_KARTEN_DOWNLOAD_FE")));
    EXPECT_EQ(karten(), QStringLiteral("2,3,4,6,7"));

    // Name keys: surname without umlauts padded to 36, then the first names; cut to the column.
    update.UpdateKarten();
    EXPECT_FALSE(update.KeyFehlt(QStringLiteral("UPDATE_KARTEN")));
    // Card 3 has 30 times "Ä" as first names, which would become 60 letters. The surname part
    // takes 36 places and 18 * 2 = 36 letters follow, so the expected key ends at 72 characters.
    const QString ae18 = QStringLiteral("AE").repeated(18);
    // Card 2 has no first names, and its expected key ends right after the surname, without
    // padding.
    const std::pair<int, QString> erwartet[] = {
        {2, QStringLiteral("SCHMIDT")},
        {3, QStringLiteral("OEZ").leftJustified(36, QLatin1Char(' ')) + ae18},
        {7, QStringLiteral("SIEBEN")}};
    for (const auto &[id, schluessel] : erwartet) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Wert(QStringLiteral("SELECT NachVorname FROM KARTEN WHERE ID = :ID"), {id}),
                  schluessel);
    }
    // Back to the marker, so that a second run would show itself by writing a real key.
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE KARTEN SET NachVorname = 'ALT'")));
    update.UpdateKarten();
    EXPECT_EQ(Wert(QStringLiteral("SELECT NachVorname FROM KARTEN WHERE ID = 2")),
              QStringLiteral("ALT"))
        << "runs once";
    // The first call, on the empty table, left the key open. Now there are cards with umlauts to
    // change, so the step does its work and is recorded. It has its own key and runs although
    // UpdateKarten is already done.
    update.UpdateKartenstammUmlaute();
    EXPECT_FALSE(update.KeyFehlt(QStringLiteral("UPDATE_KARTENSTAMM_UMLAUTE")));
    EXPECT_EQ(Wert(QStringLiteral("SELECT NachVorname FROM KARTEN WHERE ID = 3")),
              QStringLiteral("OEZ").leftJustified(36, QLatin1Char(' ')) + ae18);
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE KARTEN SET NachVorname = 'ALT'")));
    update.UpdateKartenstammUmlaute();
    EXPECT_EQ(Wert(QStringLiteral("SELECT NachVorname FROM KARTEN WHERE ID = 3")),
              QStringLiteral("ALT"))
        << "runs once";
}

TEST_P(StandarddatenEngine, TextModuleAndItsLinesAreWrittenTogether)
{
    Klassen();
    tuBaustein b(&m_connection);
    b.InitSatz();
    b.Rec.Bereich = 9;
    b.Rec.Kuerzel = QStringLiteral("Neu");
    b.Rec.KZAktiv = 1;
    // The empty line in the middle is not stored, and the numbering has no gap for it: two rows
    // with 2 as the highest LfdNr.
    b.Zeilen = QStringList{QStringLiteral("eins"), QString(), QStringLiteral("zwei")};
    b.InsertSatz();
    ASSERT_EQ(b.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEINTEXTE WHERE ID_Baustein = :i"),
                     {b.ID}),
              2);
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT max(LfdNr) N FROM BAUSTEINTEXTE WHERE ID_Baustein = :i"),
               {b.ID}),
        2);

    // The line counter points at an existing line: writing the lines fails, and the module row
    // goes with them instead of staying without its text.
    const int bausteine = Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEIN"));
    const int zeilen = Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEINTEXTE"));
    // With LastID at 0 the next line would get ID 1, which is taken by an earlier one. The module
    // row has a counter of its own and could be written without trouble, so the failure comes only
    // after it.
    ASSERT_TRUE(
        Exec(QStringLiteral("UPDATE SATZZAEHLER SET LastID = 0 WHERE Tabelle = 'BAUSTEINTEXTE'")));
    tuBaustein c(&m_connection);
    c.InitSatz();
    c.Rec.Bereich = 9;
    c.Rec.Kuerzel = QStringLiteral("Kaputt");
    c.Zeilen = QStringList{QStringLiteral("Zeile")};
    c.InsertSatz();
    // Any error code will do, since engines report a duplicate key differently. What counts is
    // that both tables have their former row counts.
    EXPECT_NE(c.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEIN")), bausteine);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEINTEXTE")), zeilen);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEIN WHERE Kuerzel = 'Kaputt'")),
              0);

    // Deleting without the switch keeps the lines (no caller sets it).
    b.DeleteSatz();
    // b.ID must still name the deleted module here, as it is the only way to find the lines left
    // behind.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM BAUSTEINTEXTE WHERE ID_Baustein = :i"),
                     {b.ID}),
              2);
}

TEST_P(StandarddatenEngine, StatusSlotsPerOwner)
{
    Klassen();
    tuKfzStatusRef ref(&m_connection);
    ref.InitSatz();
    ref.Rec.Satzart = 1;
    ref.Rec.ID_Stammsatz = 5;
    ref.Rec.StatusNr = 2;
    // Leftover values: a slot that is not found must clear them, or the record would show a status
    // the owner does not have.
    ref.Rec.ID_KfzStatus = 77;
    ref.Rec.Typ = 3;
    EXPECT_FALSE(ref.LeseStatusRef());
    EXPECT_EQ(ref.Rec.ID_KfzStatus, 0);
    EXPECT_EQ(ref.Rec.Typ, 0);
    EXPECT_EQ(ref.GetFehlercode(), -12);
    // The failed read has kept Satzart, ID_Stammsatz and StatusNr, so filling in the status is
    // enough for saving to create this slot.
    ref.Rec.ID_KfzStatus = 3;
    ref.Rec.Typ = 1;
    ASSERT_TRUE(ref.SpeichereStatusRef());
    const int first = ref.ID;
    ref.Rec.Typ = 2;
    ref.Rec.Liter = 40;
    // The second save finds the slot by its owner and number and changes that row: same ID, still
    // one row, now with 40 in Liter.
    ASSERT_TRUE(ref.SpeichereStatusRef());
    EXPECT_EQ(ref.ID, first);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM KFZSTATUSREF")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Liter FROM KFZSTATUSREF")), 40);
    ref.InitSatz();
    // The same ID_Stammsatz under another Satzart is a different owner, so this adds a second row.
    ref.Rec.Satzart = 2;
    ref.Rec.ID_Stammsatz = 5;
    ref.Rec.StatusNr = 1;
    ASSERT_TRUE(ref.SpeichereStatusRef());
    // Just the Satzart is turned back. StatusNr is still 1, whereas the stored row of this owner
    // has 2. It is deleted nevertheless, so deletion goes by the owner and covers all of its
    // slots, and neither StatusNr nor the ID in the object limits it.
    ref.Rec.Satzart = 1;
    EXPECT_TRUE(ref.LoescheStatusRefs());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT count(*) N FROM KFZSTATUSREF")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Satzart FROM KFZSTATUSREF")), 2);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, StandarddatenEngine, AllEngines, PrintEngine);

// A plain test that runs once and not per engine: Stuecke is called on the class and needs neither
// connection nor table.
TEST(tuBaustein, LinesAreCutIntoPiecesOfAtMostHundred)
{
    const QString a100 = QString(100, QLatin1Char('a'));
    const struct
    {
        QString zeile;
        QList<int> laengen;
    } faelle[] = {
        {QString(250, QLatin1Char('x')), {80, 80, 90}},
        {a100 + QLatin1Char(' ') + QString(22, QLatin1Char('b')), {100, 23}},
        {QString(95, QLatin1Char('c')) + QLatin1Char(' ') + QString(20, QLatin1Char('d')),
         {96, 20}},
        {QStringLiteral("kurz"), {4}},
        {QStringLiteral("   "), {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zeile.size());
        QList<int> ist;
        for (const QString &s : tuBaustein::Stuecke(f.zeile))
            ist << s.size();
        EXPECT_EQ(ist, f.laengen);
    }
}
