// Rule sets in the database: the editor's logic, the rule-set and text exchange between two
// databases, on every engine.
#include "ruleset_edit.h"
#include "ruleset_exchange.h"
#include "table_fixture.h"
#include "tu_Texte.h"
#include "tu_UAKopf.h"
#include "upAES.h"
#include "upxmltable.h"

#include <QDir>
#include <QTemporaryDir>

using namespace TestEngines;

namespace {

// Each test runs against a database of the engine given by GetParam, filled with the delivered
// rows. Tests that need two databases open the second through Zweite and compare both as text with
// Stand or Dump.
class RuleSetStore : public TTabellenTest
{
protected:
    void SetUp() override
    {
        // Encrypted exchange files need key material. It is set through a free function and not
        // held by the fixture, so TearDown clears it again before the next test.
        SetKeyMaterial(QByteArray("0123456789abcdef01234567"), DefaultContainerPassword());
        Anlegen({QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH")});
        Standard(&m_connection);
    }
    void TearDown() override
    {
        SetKeyMaterial({}, {});
        TTabellenTest::TearDown();
    }

    /** Constructing the table classes creates the tables with the delivered rows. */
    static void Standard(THvbConnection *c)
    {
        // The objects are dropped at once; only the effect of their constructors counts.
        tuUAKopfBez bez(c);
        tuUAKopf kopf(c);
        tuUAPosition pos(c);
        tuTexte texte(c);
    }

    // Starts from an initialised record so that the number decides the lookup. Returns -1 if no
    // head has it, which the renumbering test also uses to prove that a number is gone.
    int KopfID(THvbConnection *c, const QString &nr)
    {
        tuUAKopf k(c);
        k.InitSatz();
        k.Rec.UANr = nr;
        k.LeseKopf();
        return k.GetFehlercode() == 0 ? k.ID : -1;
    }

    // Gives one line per row with the cells joined by a bar. A query that does not open yields the
    // same empty text as one without rows.
    static QString Dump(THvbConnection *c, const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(c);
        q.SetSQL(sql);
        QStringList rows;
        if (q.Open())
            for (; !q.Eof(); q.Next()) {
                QStringList cells;
                for (const QString &f : q.GetFieldNames()) {
                    const QVariant v = q.FieldByName(f).Value();
                    // Engines may return numbers and padded text differently; four decimals and
                    // trimming make the rows comparable, so 8.5 reads 8.5000.
                    cells << (v.typeId() == QMetaType::Double
                                  ? QString::number(v.toDouble(), 'f', 4)
                                  : v.toString().trimmed());
                }
                rows << cells.join(QLatin1Char('|'));
            }
        return rows.join(QLatin1Char('\n'));
    }

    /** What the exchange carries: heads, positions and the catalogue. */
    static QString Stand(THvbConnection *c)
    {
        // No ID is selected, so two databases compare equal even if they numbered their rows
        // differently. The order by clauses make the row order definite.
        return Dump(c, QStringLiteral("select UANr, Bez, UATyp from UAKOPF order by UANr")) +
               QStringLiteral("\n--\n") +
               Dump(c, QStringLiteral("select UANr, ParameterNr, Sollwert, Toleranz, TypPruefung, "
                                      "TypToleranz, KZAktiv from UAPOSITION order by UANr, "
                                      "ParameterNr")) +
               QStringLiteral("\n--\n") +
               Dump(c, QStringLiteral("select TextNr, Text, TYPPruefung, TYPToleranz, KZAktiv "
                                      "from TEXTE where Satzart = 100 and Sprachcode = 0 order "
                                      "by TextNr"));
    }

    /** A second database of the same engine. */
    void Zweite(THvbConnection &c, std::unique_ptr<TTestDatabase> &db)
    {
        // The caller owns the database object and must keep it as long as the connection is used.
        // The ASSERTs leave only this helper, not the calling test.
        db = std::make_unique<TTestDatabase>(GetParam());
        ASSERT_TRUE(db->CreateAndOpen(c)) << c.LastErrorText().toStdString();
        THvbQuery q;
        q.SetConnection(&c);
        for (const char *t : {"SATZZAEHLER", "EINSTELLUNGEN", "LOGBUCH"}) {
            q.SetSQL(findTable(QString::fromLatin1(t))->CreateSQL);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
        Standard(&c);
    }

    // Folder for the import's temporary files; the round trip checks that no DROVANA_02044.xml
    // stays behind there.
    QString Work() const { return m_dir.filePath(QStringLiteral("temp")); }
};

} // namespace

TEST_P(RuleSetStore, SixStandardSetsAndANewOne)
{
    const struct
    {
        const char *nr;
        int typ;
        int azg;
    } sets[] = {{"0050", 2, 1}, {"0150", 2, 1}, {"0080", 1, 0},
                {"0180", 1, 0}, {"0055", 2, 2}, {"0155", 2, 2}};
    for (const auto &s : sets) {
        SCOPED_TRACE(s.nr);
        RuleSetEditLogic e(&m_connection);
        ASSERT_TRUE(e.LeseSatz(KopfID(&m_connection, QString::fromLatin1(s.nr))));
        EXPECT_EQ(e.Kopf.UATyp, s.typ);
        EXPECT_EQ(e.Kopf.KZAZG, s.azg);
    }

    RuleSetEditLogic e(&m_connection);
    // The mode is set before the record is built. The new set then holds 35 positions that exist
    // only in memory, recognisable by the ID -1.
    e.SetModus(RuleSetEditLogic::Neu);
    e.NeuerSatz();
    EXPECT_EQ(e.UATypen(), (QList<int>{2, 1}));
    EXPECT_EQ(e.Kopf.UATyp, 2);
    EXPECT_EQ(e.Kopf.KZAZG, 1);
    ASSERT_EQ(e.Positionen.size(), 35u);
    for (const auto &p : e.Positionen) {
        EXPECT_EQ(p->ID, -1);
        EXPECT_EQ(p->Sollwert, 0);
        EXPECT_EQ(p->KZAktiv, 1);
    }
    // The checks before saving.
    const struct
    {
        const char *nr;
        const char *bez;
        QList<int> meldungen;
    } checks[] = {
        {"", "Test", {233}}, {"0050", "Test", {232}}, {"T1", "", {234}}, {"T1", "Test", {}}};
    // The whole list of numbers is compared, so an extra message fails as well. The last case
    // leaves T1 and Test in the head, and that is what InsertSatz stores below.
    for (const auto &c : checks) {
        SCOPED_TRACE(c.nr);
        e.Kopf.UANr = QString::fromLatin1(c.nr);
        e.Kopf.Bez = QString::fromLatin1(c.bez);
        QList<int> nummern;
        for (const TAZKMeldung &m : e.PruefeSatz())
            nummern << m.Nummer;
        EXPECT_EQ(nummern, c.meldungen);
    }
    TAZKMeldung m;
    // Parameters are locked until the head is in the database; after InsertSatz the same call
    // succeeds, and no message target is needed then.
    EXPECT_FALSE(e.DarfParameterBearbeiten(&m));
    EXPECT_EQ(m.Nummer, 235);
    EXPECT_EQ(m.Text, QStringLiteral("(235) Bitte neue Vorschrift erst speichern"));
    ASSERT_TRUE(e.InsertSatz());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) N from UAPOSITION where UANr = 'T1'")), 35);
    EXPECT_TRUE(e.DarfParameterBearbeiten(nullptr));
}

// SetzeStandardwerte runs repeatedly on one loaded set, so each case must overwrite what the case
// before left: parameter 5000 goes from 0 and inactive to 56 and active, and later back.
TEST_P(RuleSetStore, KindAndLawResetTheirParameters)
{
    RuleSetEditLogic e(&m_connection);
    ASSERT_TRUE(e.LeseSatz(KopfID(&m_connection, QStringLiteral("0050"))));
    EXPECT_EQ(e.UATypen(), (QList<int>{2, 1, 0}));
    // Searches the positions afresh on each call. An unlisted number gives -1 and -1, which no
    // case expects, so the test fails rather than crashes.
    const auto value = [&e](int nr) {
        for (const auto &p : e.Positionen)
            if (p->ParameterNr == nr)
                return std::make_pair(p->Sollwert, p->KZAktiv);
        return std::make_pair(-1.0, -1);
    };
    const struct
    {
        int typ, azg;
        // Parameter number, expected value and expected active flag.
        std::vector<std::tuple<int, double, int>> expected;
    } cases[] = {
        {1, 1, {{2030, 1, 1}, {3010, 8, 1}, {4010, 36, 1}, {5000, 0, 0}, {2050, 0.25, 1}}},
        {2, 1, {{2030, 3, 1}, {3010, 9, 1}, {4010, 24, 1}, {5000, 56, 1}, {2050, 0.25, 1}}},
        {2, 2, {{2050, 10.0 / 60, 1}, {1000, 9, 1}}},
        {0, 0, {{5000, 0, 0}, {2050, 0.25, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.typ << "/" << c.azg);
        e.SetzeStandardwerte(c.typ, c.azg);
        for (const auto &[nr, soll, aktiv] : c.expected) {
            EXPECT_DOUBLE_EQ(value(nr).first, soll) << nr;
            EXPECT_EQ(value(nr).second, aktiv) << nr;
        }
    }
    // Kind 0 shows decimal hours as hours and minutes, padded to six characters: 10/60 becomes
    // 0:10 and 9.5 becomes 9:30. Kind 1 shows the plain number.
    EXPECT_EQ(RuleSetEditLogic::FormatWert(0, 10.0 / 60), QStringLiteral("  0:10"));
    EXPECT_EQ(RuleSetEditLogic::FormatWert(0, 9.5), QStringLiteral("  9:30"));
    EXPECT_EQ(RuleSetEditLogic::FormatWert(1, 3), QStringLiteral("3"));
}

TEST_P(RuleSetStore, RenumberingMovesEveryPositionInOneTransaction)
{
    // A position the editor does not list (no catalogue row) moves as well.
    ASSERT_TRUE(Exec(QStringLiteral("insert into UAPOSITION (ID, UANr, ParameterNr, Sollwert, "
                                    "Toleranz, TypPruefung, TypToleranz, KZAktiv) values (9000, "
                                    "'0050', 7777, 1, 0, 0, 0, 1)")));
    // Counted after the insert, so the total includes the row the editor does not list.
    const int vorher =
        Anzahl(QStringLiteral("select count(*) N from UAPOSITION where UANr = '0050'"));
    RuleSetEditLogic e(&m_connection);
    ASSERT_TRUE(e.LeseSatz(KopfID(&m_connection, QStringLiteral("0050"))));
    e.Kopf.UANr = QStringLiteral("0080"); // in use: nothing changes
    // 0080 already belongs to another head, so the update is refused and both head and positions
    // stay under 0050.
    EXPECT_FALSE(e.UpdateSatz());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) N from UAPOSITION where UANr = '0050'")),
              vorher);
    EXPECT_EQ(KopfID(&m_connection, QStringLiteral("0050")) > 0, true);

    // The same object tries again after the refusal, so a failed update must not leave it
    // unusable.
    e.Kopf.UANr = QStringLiteral("0051");
    ASSERT_TRUE(e.UpdateSatz());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) N from UAPOSITION where UANr = '0050'")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) N from UAPOSITION where UANr = '0051'")),
              vorher);
    EXPECT_EQ(KopfID(&m_connection, QStringLiteral("0050")), -1);
}

// LeseSatz also lists catalogue parameters that have no stored row. Copying must drop these, or
// the copy would hold more rows than its source.
TEST_P(RuleSetStore, ACopyTakesOnlyTheStoredPositions)
{
    RuleSetEditLogic e(&m_connection);
    ASSERT_TRUE(e.LeseSatz(KopfID(&m_connection, QStringLiteral("0050"))));
    const int stored =
        Anzahl(QStringLiteral("select count(*) N from UAPOSITION where UANr = '0050'"));
    ASSERT_LT(stored, int(e.Positionen.size())); // the catalogue lists more than 0050 stores
    e.Kopieren();
    // The lower case letter is stored in upper case, as the queries for C050 show.
    e.Kopf.UANr = QStringLiteral("c050");
    e.Kopf.Bez = QStringLiteral("Kopie");
    ASSERT_TRUE(e.PruefeSatz().isEmpty());
    ASSERT_TRUE(e.InsertSatz());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) N from UAPOSITION where UANr = 'C050'")),
              stored);
    // Equal counts could hide wrong values, so parameter numbers and limits are compared too.
    EXPECT_EQ(Dump(&m_connection, QStringLiteral("select ParameterNr, Sollwert from UAPOSITION "
                                                 "where UANr = '0050' order by ParameterNr")),
              Dump(&m_connection, QStringLiteral("select ParameterNr, Sollwert from UAPOSITION "
                                                 "where UANr = 'C050' order by ParameterNr")));
}

TEST_P(RuleSetStore, ParameterDialogStoresOnePosition)
{
    // A parameter added to the catalogue after the rule set was stored.
    tuTexte t(&m_connection);
    t.InitSatz();
    // Satzart 100 marks the catalogue rows that the editor lists as parameters.
    t.Rec.Satzart = 100;
    t.Rec.TextNr = 7000;
    t.Rec.UATyp = 0;
    t.Rec.Text = QStringLiteral("Neuer Parameter");
    t.Rec.TYPToleranz = 1;
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0);
    RuleSetEditLogic e(&m_connection);
    ASSERT_TRUE(e.LeseSatz(KopfID(&m_connection, QStringLiteral("0080"))));
    // Borrowed from e, which owns the positions; the pointer holds only while that list is
    // unchanged.
    TObjUAPos *neu = nullptr;
    for (auto &p : e.Positionen)
        if (p->ParameterNr == 7000)
            neu = p.get();
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->ID, -1);
    EXPECT_EQ(neu->Sollwert, 0);
    neu->Sollwert = 9.5;
    // The first save inserts the row and assigns an ID; the second is expected to change that
    // stored row.
    ASSERT_TRUE(neu->SpeicherePosition());
    EXPECT_GT(neu->ID, 0);
    neu->Sollwert = 10.0 / 60;
    neu->KZAktiv = 0;
    ASSERT_TRUE(neu->SpeicherePosition());
    EXPECT_EQ(Wert(QStringLiteral("select KZAktiv from UAPOSITION where UANr = '0080' and "
                                  "ParameterNr = 7000")),
              QStringLiteral("0"));
    // Anzahl reads a plain field here, not a count. The 1 matches the catalogue row, as the test
    // did not set it on the position.
    EXPECT_EQ(Anzahl(QStringLiteral("select TypToleranz from UAPOSITION where UANr = '0080' and "
                                    "ParameterNr = 7000")),
              1);

    // Deleting the set takes its positions along, including the one just added.
    ASSERT_TRUE(e.DeleteSatz());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) N from UAPOSITION where UANr = '0080'")), 0);
}

// The steps build on each other: scope 1 must run while B still lacks X1, scope 0 then adds it,
// and scope 2 finally replaces the whole content.
TEST_P(RuleSetStore, RuleSetsRoundTripInEveryScope)
{
    // Database A gets a rule set of its own and a changed limit; B keeps the delivered sets.
    RuleSetEditLogic e(&m_connection);
    e.SetModus(RuleSetEditLogic::Neu);
    e.NeuerSatz();
    e.Kopf.UANr = QStringLiteral("X1");
    e.Kopf.Bez = QStringLiteral("Eigene Vorschrift");
    e.Positionen[0]->Sollwert = 8.75;
    ASSERT_TRUE(e.InsertSatz());
    ASSERT_TRUE(Exec(QStringLiteral(
        "update UAPOSITION set Sollwert = 8.5 where UANr = '0050' and ParameterNr = 1000")));

    THvbConnection b;
    std::unique_ptr<TTestDatabase> dbB;
    Zweite(b, dbB);
    // Kept to show at the end that the imports really changed B.
    const QString stateB = Stand(&b);

    QTemporaryDir out;
    // The encrypted pass comes last and must leave a single file, so the plain one is gone and the
    // encrypted one serves the imports into B.
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted);
        // The empty selection exports all sets: the six delivered ones and X1 make 7.
        const TAZKExportErgebnis x = ExportRuleSets(&m_connection, out.path(), {}, encrypted);
        ASSERT_TRUE(x.Ok);
        EXPECT_EQ(x.Vorschriften, 7);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 1);
        EXPECT_EQ(QFileInfo(x.Datei).fileName(), encrypted ? QStringLiteral("_DROVANA_02044.xml")
                                                           : QStringLiteral("DROVANA_02044.xml"));

        // Scope 0 into the database it came from inserts nothing.
        const TAZKImportErgebnis same = ImportRuleSets(&m_connection, x.Datei, 0, Work());
        ASSERT_TRUE(same.Importiert);
        EXPECT_EQ(same.NeuGesamt() + same.UpdateGesamt(), 0);
        EXPECT_FALSE(QFileInfo::exists(Work() + QStringLiteral("/DROVANA_02044.xml")));
    }
    const QString datei = QDir(out.path()).filePath(QStringLiteral("_DROVANA_02044.xml"));

    // Scope 1 updates what B has and leaves out what it lacks.
    const TAZKImportErgebnis upd = ImportRuleSets(&b, datei, 1, Work());
    ASSERT_TRUE(upd.Importiert);
    // Index 0 counts heads, index 1 positions. Six of the seven heads in the file exist in B and
    // are updated.
    EXPECT_EQ(upd.Neu[0] + upd.Neu[1], 0);
    EXPECT_EQ(upd.Update[0], 6);
    EXPECT_EQ(Dump(&b, QStringLiteral("select UANr from UAKOPF where UANr = 'X1'")), QString());
    EXPECT_EQ(Dump(&b, QStringLiteral("select Sollwert from UAPOSITION where UANr = '0050' and "
                                      "ParameterNr = 1000")),
              QStringLiteral("8.5000"));

    // Scope 0 adds what B lacks.
    const TAZKImportErgebnis neu = ImportRuleSets(&b, datei, 0, Work());
    ASSERT_TRUE(neu.Importiert);
    // X1 arrives with its 35 positions; the exact count also shows that the six known sets gained
    // none.
    EXPECT_EQ(neu.Neu[0], 1);
    EXPECT_EQ(neu.Neu[1], 35);

    // Scope 2 replaces everything: B then holds what A holds; the counters go on.
    {
        THvbQuery q;
        q.SetConnection(&b);
        // Emptying one delivered set gives scope 2 rows to bring back, not just values to change.
        q.SetSQL(QStringLiteral("delete from UAPOSITION where UANr = '0180'"));
        ASSERT_TRUE(q.ExecSQL());
    }
    // Reads the last ID recorded for a table, or -1 without a counter row.
    const auto lastID = [&b](const char *t) {
        THvbQuery q;
        q.SetConnection(&b);
        q.SetSQL(QStringLiteral("select LastID from SATZZAEHLER where Tabelle = :t"));
        q.ParamByName(QStringLiteral("t")).SetAsString(QString::fromLatin1(t));
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("LastID")).AsInteger() : -1;
    };
    // Taken before the replacement: a counter that started over could hand out IDs that were
    // already used.
    const int kopfZaehler = lastID("UAKOPF");
    const TAZKImportErgebnis all = ImportRuleSets(&b, datei, 2, Work());
    ASSERT_TRUE(all.Importiert);
    EXPECT_EQ(Stand(&b).toStdString(), Stand(&m_connection).toStdString());
    EXPECT_GE(lastID("UAKOPF"), kopfZaehler);
    // Names per language still belong to existing heads.
    EXPECT_EQ(Dump(&b, QStringLiteral("select count(*) N from UAKOPFBEZ where ID_UAKopf not in "
                                      "(select ID from UAKOPF)")),
              QStringLiteral("0"));
    EXPECT_NE(stateB, Stand(&b));
}

// The bad files run against one database in each scope, and its state is compared after each
// import, so a partly applied file would show up at once.
TEST_P(RuleSetStore, BadFilesChangeNothing)
{
    QTemporaryDir out;
    const QString stand = Stand(&m_connection);
    const auto write = [&out](const QString &table, const QString &name,
                              const std::function<void(THXMLTableClass &)> &fill) {
        THXMLTableClass t;
        t.SetTableName(table);
        const QString file = QDir(out.path()).filePath(name);
        // One name is written twice in this test; without the removal, Open would meet the earlier
        // file.
        QFile::remove(file);
        t.Open(file);
        fill(t);
        t.Save();
        return file;
    };
    // The fields must be defined before record fills them. Leaving out UAWert yields the file that
    // message 343 is about.
    const auto ruleFields = [](THXMLTableClass &t, bool withWert) {
        auto &f = t.FieldDefs();
        f.AddField(QStringLiteral("Programm"), TXMLFieldType::STRING);
        f.AddField(QStringLiteral("Satzart"), TXMLFieldType::INTEGER);
        f.AddField(QStringLiteral("UA"), TXMLFieldType::STRING);
        f.AddField(QStringLiteral("UABez"), TXMLFieldType::STRING);
        f.AddField(QStringLiteral("UATyp"), TXMLFieldType::INTEGER);
        f.AddField(QStringLiteral("KennNr"), TXMLFieldType::INTEGER);
        if (withWert)
            f.AddField(QStringLiteral("UAWert"), TXMLFieldType::FLOAT);
        f.AddField(QStringLiteral("UAToleranz"), TXMLFieldType::FLOAT);
        f.AddField(QStringLiteral("UAPruefung"), TXMLFieldType::INTEGER);
        f.AddField(QStringLiteral("UATolTyp"), TXMLFieldType::INTEGER);
        f.AddField(QStringLiteral("UAAktiv"), TXMLFieldType::INTEGER);
    };
    // Type, tolerance and flags are set to -1, which tells the import to keep the stored value, so
    // a record changes at most the designation and the limit.
    const auto record = [](THXMLTableClass &t, const char *programm, const char *ua, int nr,
                           const char *bez, double wert) {
        auto *r = t.Records().Append();
        r->FieldByName(QStringLiteral("Programm"))->SetAsString(QString::fromLatin1(programm));
        r->FieldByName(QStringLiteral("Satzart"))->SetAsInteger(0);
        r->FieldByName(QStringLiteral("UA"))->SetAsString(QString::fromLatin1(ua));
        r->FieldByName(QStringLiteral("UABez"))->SetAsString(QString::fromLatin1(bez));
        r->FieldByName(QStringLiteral("UATyp"))->SetAsInteger(-1);
        r->FieldByName(QStringLiteral("KennNr"))->SetAsInteger(nr);
        if (r->IndexOf(QStringLiteral("UAWert")) >= 0)
            r->FieldByName(QStringLiteral("UAWert"))->SetAsFloat(wert);
        r->FieldByName(QStringLiteral("UAToleranz"))->SetAsFloat(-1);
        r->FieldByName(QStringLiteral("UAPruefung"))->SetAsInteger(-1);
        r->FieldByName(QStringLiteral("UATolTyp"))->SetAsInteger(-1);
        r->FieldByName(QStringLiteral("UAAktiv"))->SetAsInteger(-1);
    };
    // The lambda is called at once, so the text file exists before the cases are built.
    const QString textFile = [&] {
        const TAZKExportErgebnis x = ExportTexts(&m_connection, out.path(), 0, false);
        return x.Datei;
    }();
    // The entries are built from top to bottom, and the order counts: the case with the encrypted
    // name copies the DROVANA_02044.xml that the second entry wrote.
    const struct
    {
        const char *why;
        QString file;
        int meldung;
    } cases[] = {
        {"a text file", textFile, 344},
        {"a second record of another program",
         write(QStringLiteral("DROVANA_02044"), QStringLiteral("DROVANA_02044.xml"),
               [&](THXMLTableClass &t) {
                   ruleFields(t, true);
                   // An acceptable record comes first, so the test also shows that it has no
                   // effect when a later one spoils the file.
                   record(t, "002", "0050", 1000, "", 7);
                   record(t, "001", "0050", 1010, "", 7);
               }),
         344},
        {"a field missing",
         write(QStringLiteral("MISSING"), QStringLiteral("MISSING.xml"),
               [&](THXMLTableClass &t) {
                   ruleFields(t, false);
                   record(t, "002", "0050", 1000, "", 7);
               }),
         343},
        {"a number too long for the table",
         write(QStringLiteral("LONG"), QStringLiteral("LONG.xml"),
               [&](THXMLTableClass &t) {
                   ruleFields(t, true);
                   record(t, "002", "00500", 1000, "", 7);
               }),
         344},
        {"no XML at all",
         [&] {
             const QString f = QDir(out.path()).filePath(QStringLiteral("junk.xml"));
             QFile file(f);
             file.open(QIODevice::WriteOnly);
             file.write("<not an exchange file");
             return f;
         }(),
         344},
        {"an encrypted name that does not decrypt",
         [&] {
             const QString f = QDir(out.path()).filePath(QStringLiteral("_DROVANA_02044.xml"));
             // The leading underscore in the name announces encryption, but the copied content is
             // plain XML.
             QFile::copy(QDir(out.path()).filePath(QStringLiteral("DROVANA_02044.xml")), f);
             return f;
         }(),
         344},
        {"a missing file", QDir(out.path()).filePath(QStringLiteral("none.xml")), 342},
        {"a missing folder", QStringLiteral("/nonexistent-folder/DROVANA_02044.xml"), 341},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Scope 2 is the hardest case, since it replaces existing rows; a bad file has to be
        // rejected without losing them.
        for (const int scope : {0, 1, 2}) {
            const TAZKImportErgebnis r = ImportRuleSets(&m_connection, c.file, scope, Work());
            EXPECT_FALSE(r.Importiert);
            ASSERT_EQ(r.Fehler.size(), 1);
            EXPECT_EQ(r.Fehler[0].Nummer, c.meldung) << qPrintable(r.Fehler[0].Text);
            EXPECT_EQ(Stand(&m_connection), stand);
        }
    }

    for (const bool texts : {false, true}) {
        const TAZKExportErgebnis x =
            texts ? ExportTexts(&m_connection, QStringLiteral("/nonexistent-folder"), 0, false)
                  : ExportRuleSets(&m_connection, QStringLiteral("/nonexistent-folder"), {}, false);
        EXPECT_FALSE(x.Ok);
        ASSERT_EQ(x.Fehler.size(), 1);
        EXPECT_EQ(x.Fehler[0].Text, QStringLiteral("(341) \"Verzeichnis\" nicht vorhanden"));
    }

    // A record with -1 and an empty designation keeps what is stored.
    const QString keep = write(QStringLiteral("DROVANA_02044"), QStringLiteral("DROVANA_02044.xml"),
                               [&](THXMLTableClass &t) {
                                   ruleFields(t, true);
                                   record(t, "002", "0050", 1000, "", -1);
                               });
    // Scope 1 counts the head and the position as updated although their contents stay the same.
    const TAZKImportErgebnis r = ImportRuleSets(&m_connection, keep, 1, Work());
    ASSERT_TRUE(r.Importiert);
    EXPECT_EQ(r.Update[0], 1);
    EXPECT_EQ(r.Update[1], 1);
    EXPECT_EQ(Stand(&m_connection), stand);
}

TEST_P(RuleSetStore, TextsRoundTrip)
{
    QTemporaryDir out;
    // B has only the delivered texts, so these values can reach it through the file alone; the
    // final comparison selects both columns.
    ASSERT_TRUE(Exec(QStringLiteral("update TEXTE set Text2 = 'Langtext', KZTyp = 1 where "
                                    "Satzart = 10 and TextNr = 1003 and UATyp = 2")));
    const TAZKExportErgebnis x = ExportTexts(&m_connection, out.path(), 0, true);
    ASSERT_TRUE(x.Ok);
    // 78 and 35 make the total of 113; the import later reports the same two numbers by index.
    EXPECT_EQ(x.Vorschriften, 78);
    EXPECT_EQ(x.Parameter, 35);
    EXPECT_EQ(x.Gesamt, 113);

    THvbConnection b;
    std::unique_ptr<TTestDatabase> dbB;
    Zweite(b, dbB);
    // With both flags off nothing is selected for import, which is refused with message 345.
    const TAZKImportErgebnis none = ImportTexts(&b, x.Datei, false, false, 0, Work());
    ASSERT_EQ(none.Fehler.size(), 1);
    EXPECT_EQ(none.Fehler[0].Nummer, 345);

    const TAZKImportErgebnis r = ImportTexts(&b, x.Datei, true, true, 0, Work());
    ASSERT_TRUE(r.Importiert);
    EXPECT_EQ(r.Update[0], 78);
    EXPECT_EQ(r.Update[1], 35);
    EXPECT_EQ(r.Logbuch.value(0), QStringLiteral("Texte importiert"));
    EXPECT_EQ(r.Logbuch.size(), 7);
    const QString texte = QStringLiteral("select Satzart, TextNr, UATyp, Text, Text2, KZTyp, "
                                         "Rechtsnorm from TEXTE order by Satzart, UATyp, TextNr");
    EXPECT_EQ(Dump(&b, texte), Dump(&m_connection, texte));

    // A rule-set file is no text file.
    const TAZKExportErgebnis rs = ExportRuleSets(&m_connection, out.path(), {}, false);
    const TAZKImportErgebnis bad = ImportTexts(&b, rs.Datei, true, true, 0, Work());
    ASSERT_EQ(bad.Fehler.size(), 1);
    EXPECT_EQ(bad.Fehler[0].Nummer, 344);
}

TEST_P(RuleSetStore, PrintHandsTheStoredRuleSetToTheDispatcher)
{
    RuleSetEditLogic e(&m_connection);
    ASSERT_TRUE(e.LeseSatz(KopfID(&m_connection, QStringLiteral("0080"))));
    // The printed rows still carry the stored designation, AETR Standard.
    e.Kopf.Bez = QStringLiteral("nicht gespeichert"); // the captions show the editor's input
    TRuleSetDruck d;
    ASSERT_TRUE(e.buildPrintText(d, nullptr));
    EXPECT_EQ(d.DruckTyp, 25);
    EXPECT_EQ(d.Berichtsflag, 1);
    EXPECT_EQ(d.Zeilen.size(),
              Anzahl(QStringLiteral("select count(*) N from UAPOSITION where UANr = '0080'")));
    // value(0) returns an empty list if there are no rows, so the comparison fails without an
    // invalid access.
    const QStringList first = d.Zeilen.value(0);
    EXPECT_EQ(first, (QStringList{"0080", "AETR Standard", "AETR Standard", "Ja", "AETR", "1000",
                                  "Tageslenkzeit normal", "  9:00", "+", "  0:00", "Tag", "Ja"}));
    ASSERT_EQ(d.Auswahl.size(), 7);
    EXPECT_EQ(d.Auswahl[1].second, QStringLiteral("nicht gespeichert"));
    EXPECT_EQ(d.Auswahl[3].second, QStringLiteral("AETR"));
    EXPECT_EQ(d.Auswahl[4].second, QStringLiteral("keine Arbeitszeitprüfung"));

    // The editor object still holds the set, but printing relies on the stored rows and finds
    // none.
    ASSERT_TRUE(e.DeleteSatz());
    TAZKMeldung m;
    EXPECT_FALSE(e.buildPrintText(d, &m));
    EXPECT_EQ(m.Text, QStringLiteral("(111) Keine Daten für Auswahl vorhanden"));
}

// Runs each test once per engine in AllEngines; PrintEngine supplies the name suffix.
INSTANTIATE_TEST_SUITE_P(Engines, RuleSetStore, AllEngines, PrintEngine);
