/*
 * Writes small exchange files, runs ImportRun over them and checks the table rows, error list and
 * log that result, on the engines of AllEngines. The free functions build single records as text,
 * Datei joins records into a file in m_dir, and its path goes to Pruefe, Importiere or both.
 * Pruefe answers with a bool; Importiere returns 0 on success and -2 where a bad record undoes the
 * run. SetUp must have created the tables and cards first, because the records carry the card ids
 * it stores. Fixture, runs and row counts of a test share m_connection.
 */
#include "import_run.h"

#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>

using namespace TestEngines;

namespace {

// The dates lie in February 2024, so tag must stay within 1 to 29. Without a time the stamp means
// midnight.
QString Stamp(int tag, int h = 0, int m = 0, int s = 0)
{
    return DateTimeToStampStr(EncodeDateTime(2024, 2, tag, h, m, s));
}

// Records written by the field lists of the exchange file.
QString Sonstige(int id, int mandant, int karte, int tag, int gruppe,
                 const QString &beginn = QString())
{
    // The chained arg calls fill the lowest marker left, so their order must follow the markers:
    // the three-argument call fills %4 to %6. beginn replaces only %5, the sixth field counting
    // the leading 120 as the first, which lets a test plant a bad stamp there.
    return QStringLiteral(
               "120;%1;%2;%3;%4;%5;%6;%7;Urlaub;;%8;export;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;")
        .arg(id)
        .arg(mandant)
        .arg(karte)
        .arg(Stamp(tag), beginn.isEmpty() ? Stamp(tag) : beginn, Stamp(tag, 23, 59, 59))
        .arg(gruppe)
        .arg(Stamp(28));
}

QString Tag(const char *satzart, int id, int mandant, int kind, int karte, int tag)
{
    // %6 and %9 occur twice, and arg replaces all occurrences of a marker, so nine values fill
    // eleven places. The day runs from midnight to 23:59:59 of tag.
    return QStringLiteral("%1;%2;%3;%4;%5;-1;%6;%6;%7;0;0;0;-1;%8;export;%9;;%9;;"
                          "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;")
        .arg(QLatin1String(satzart))
        .arg(id)
        .arg(mandant)
        .arg(kind)
        .arg(karte)
        .arg(Stamp(tag), Stamp(tag, 23, 59, 59), Stamp(28), DateTimeToStampStr(0));
}

QString Loesche(const char *satzart, int mandant, int karte, int tag, int kind = 400)
{
    // The second character picks the layout: "125" takes this one, which has no field for kind, so
    // that argument is ignored; "145" takes the one below. satzart needs at least two characters.
    if (satzart[1] == '2')
        return QStringLiteral("%1;0;%2;%3;%4;%4;%5;-1;;;%6;x;0;0;0;0;0;0;")
            .arg(QLatin1String(satzart))
            .arg(mandant)
            .arg(karte)
            .arg(Stamp(tag), Stamp(tag, 23, 59, 59), Stamp(28));
    // Here the kind stands between tenant and card, so the range is limited to one kind, 400
    // unless the caller names another.
    return QStringLiteral("%1;0;%2;%3;%4;-1;%5;%5;%6;0;0;0;-1;")
        .arg(QLatin1String(satzart))
        .arg(mandant)
        .arg(kind)
        .arg(karte)
        .arg(Stamp(tag), Stamp(tag, 23, 59, 59));
}

} // namespace

class ImportRunEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("SONSTIGEZEITEN"), QStringLiteral("TAGE"),
                 QStringLiteral("TAGEDATEIENREF")});
        // A fatal failure or skip inside a helper only leaves that helper, so SetUp has to ask
        // before it inserts cards.
        if (Stopped())
            return;
        m_k1 = Karte(1, QStringLiteral("DF00000000000100"));
        m_k2 = Karte(1, QStringLiteral("DF00000000000200"));
        // The only card of tenant 2; a record of tenant 1 that names it must be refused.
        m_fremd = Karte(2, QStringLiteral("DF00000000000300"));
    }

    int Karte(int mandant, const QString &nummer)
    {
        tuKarten k(&m_connection);
        k.InitSatz();
        tuKarten::InitRecKarten(k.Rec);
        k.Rec.Mandant = mandant;
        k.Rec.Kartentyp = 1;
        k.Rec.Kartennummer = nummer;
        k.InsertSatz();
        // ASSERT_EQ would not compile here, since it needs a function returning void. After a
        // failed insert the test goes on with whatever ID holds.
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        return k.ID;
    }

    QString Datei(const QString &name, const QStringList &records, bool kopf = true)
    {
        const QString pfad = m_dir.filePath(name);
        // WriteOnly truncates, so a second call with the same name replaces the content and paths
        // handed out earlier stay usable. The file is closed when f goes out of scope, before a
        // caller can import it.
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(((kopf ? QStringList{QStringLiteral("000;DROVANA;")} : QStringList()) + records)
                    .join(QStringLiteral("\r\n"))
                    .toUtf8() +
                "\r\n"); // every line of the format ends with CR LF
        return pfad;
    }

    int Zeilen(const char *tabelle)
    {
        // A table name cannot be bound as a query parameter, so it is put into the text; pass
        // literals only. The count covers all tenants and cards.
        return Anzahl(QStringLiteral("Select count(*) from %1").arg(QLatin1String(tabelle)));
    }

    int m_k1 = 0, m_k2 = 0, m_fremd = 0;
};

TEST_P(ImportRunEngine, AFailingRecordInTheSecondOfThreeFilesRollsEverythingBack)
{
    TRecImpEinstellungen e;
    e.Variante = 1;
    const QString a = Datei(QStringLiteral("a.txt"),
                            {Sonstige(11, 1, m_k1, 1, 3), Tag("140", 21, 1, 400, m_k1, 1),
                             Tag("141", 22, 1, 400, m_k1, 2)});
    // The bad record, with 31 February as its begin, comes after all of a and a good record of b,
    // so the zero counts below also cover rows that are valid by themselves.
    const QString b = Datei(QStringLiteral("b.txt"),
                            {Sonstige(12, 1, m_k2, 1, 3),
                             Sonstige(13, 1, m_k2, 2, 3, QStringLiteral("2024023100000"))});
    const QString c = Datei(QStringLiteral("c.txt"), {Tag("140", 23, 1, 400, m_k2, 1)});

    ImportRun pruefung(&m_connection, e, 1);
    EXPECT_FALSE(pruefung.Pruefe({a, b, c}));
    EXPECT_EQ(pruefung.State().FehlerLauf(), 1) << "the error of b decides, though c is clean";
    // A file with a bad record still counts as a valid file.
    EXPECT_EQ(pruefung.GueltigeDateien(), 3);
    ASSERT_EQ(pruefung.State().Fehler().size(), 1);
    EXPECT_TRUE(pruefung.State().Fehler()[0].contains(QStringLiteral("Feld 6")))
        << pruefung.State().Fehler()[0].toStdString();

    // This run never called Pruefe, so Importiere has to meet the bad record by itself.
    ImportRun lauf(&m_connection, e, 1);
    EXPECT_EQ(lauf.Importiere({a, b, c}), -2);
    EXPECT_EQ(Zeilen("SONSTIGEZEITEN"), 0);
    EXPECT_EQ(Zeilen("TAGE"), 0);
    EXPECT_EQ(Zeilen("TAGEDATEIENREF"), 0);
    // Protokoll is a string list, so contains compares whole lines here, while the check of "Feld
    // 6" above searches within one string.
    EXPECT_TRUE(
        lauf.Protokoll().contains(QStringLiteral("=> Transaktion zurückgesetzt (Rollback)")));

    // Mended, the same three files go in; a second import finds every row present.
    Datei(QStringLiteral("b.txt"), {Sonstige(12, 1, m_k2, 1, 3)});
    ImportRun zweite(&m_connection, e, 1);
    EXPECT_TRUE(zweite.Pruefe({a, b, c}));
    EXPECT_EQ(zweite.Importiere({a, b, c}), 0);
    EXPECT_EQ(Zeilen("SONSTIGEZEITEN"), 2);
    EXPECT_EQ(Zeilen("TAGE"), 3);
    EXPECT_EQ(Zeilen("TAGEDATEIENREF"), 3);
    // Anzahl reads a single value here instead of a count: the group 3 written by record 12, the
    // only row of this card.
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select Zeitgruppe from SONSTIGEZEITEN where ID_Karte = :k"), {m_k2}),
        3);
    // Checked again: everything is present, which still lets an import follow.
    ImportRun dritte(&m_connection, e, 1);
    EXPECT_TRUE(dritte.Pruefe({a}));
    EXPECT_EQ(dritte.State().LetztesGesamt(), 2) << "the 140 and the 120; the 141 is not counted";
    const QStringList p = dritte.Protokoll();
    const qsizetype sz = p.indexOf(QStringLiteral("Sonstige Zeiten:"));
    ASSERT_GE(sz, 0);
    // value() yields an empty string past the end of the list, so a short log fails the comparison
    // without an out-of-range access. Record 11 is already stored, hence 0 new and 1 present.
    EXPECT_EQ(p.value(sz + 1), QStringLiteral("  o Neu............................: 0"));
    EXPECT_EQ(p.value(sz + 2), QStringLiteral("  o Vorhanden......................: 1"));
}

TEST_P(ImportRunEngine, CutFlippedAndOversizedFilesAreRefusedAndImportNothing)
{
    TRecImpEinstellungen e;
    e.Variante = 1;
    const QString gut =
        Sonstige(11, 1, m_k1, 1, 3) + QStringLiteral("\r\n") + Tag("140", 21, 1, 400, m_k1, 1);
    // Cut in the middle of its last record; one bit of a stamp's digit flipped ("2" to "r");
    // a record of 150 MB without a line break behind a good one.
    const QString gekappt = gut.left(gut.size() - 40);
    // A file cut short ends without the CR LF of its last line.
    const auto schreibe = [this](const QString &rest) {
        // Datei is no use for this case because it ends its files with CR LF.
        const QString pfad = m_dir.filePath(QStringLiteral("cut.txt"));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("000;DROVANA;\r\n" + rest).toUtf8());
        return pfad;
    };
    QString gekippt = gut;
    // indexOf finds the first match, the fifth field of the 120 record. Only the copy changes; gut
    // is still needed for the oversized file.
    gekippt[gekippt.indexOf(Stamp(1))] = QChar(u'2' ^ 0x40);
    // The three files are written while this array is built, so they need different names. 150 <<
    // 20 is 157286400 characters, one byte each in UTF-8, against a limit of 1048576; the QString
    // itself takes twice that in memory.
    const struct
    {
        const char *why;
        QString datei;
        const char *fehler; // in the check's error list
    } cases[] = {
        {"cut", schreibe(gekappt), "ohne Zeilenende"},
        {"flipped", Datei(QStringLiteral("flip.txt"), {gekippt}), "Zeitstempel"},
        {"oversized",
         Datei(QStringLiteral("gross.txt"),
               {gut, QStringLiteral("120;") + QString(150 << 20, u'9')}),
         "länger als 1048576 Bytes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ImportRun pruefung(&m_connection, e, 1);
        EXPECT_FALSE(pruefung.Pruefe({c.datei}));
        EXPECT_GT(pruefung.State().FehlerLauf(), 0);
        EXPECT_TRUE(pruefung.State().Fehler().join(u'\n').contains(QString::fromUtf8(c.fehler)))
            << pruefung.State().Fehler().join(u'\n').toStdString();
        for (const QString &z : pruefung.Protokoll())
            EXPECT_LE(z.size(), 2000) << "a protocol line holds the file's line";
        ImportRun lauf(&m_connection, e, 1);
        EXPECT_NE(lauf.Importiere({c.datei}), 0);
        // The good 120 record in front must not remain either. The cases share the tables, so a
        // row left by one would also fail the next.
        EXPECT_EQ(Zeilen("SONSTIGEZEITEN"), 0);
        EXPECT_EQ(Zeilen("TAGE"), 0);
    }
}

TEST_P(ImportRunEngine, TheTenantRuleDecidesWhereTestAndInsertLook)
{
    TRecImpEinstellungen e;
    e.Variante = 1;
    e.Mandant = 1; // the tenant of the login
    // The record names tenant 7 while the login is tenant 1; the row is expected under 1.
    const QString a = Datei(QStringLiteral("a.txt"), {Sonstige(11, 7, m_k1, 1, 2)});
    ImportRun lauf(&m_connection, e, 1);
    EXPECT_EQ(lauf.Importiere({a}), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN where Mandant = 1")), 1);
    // A second import tests tenant 1, where the row went, and finds it.
    ImportRun zweite(&m_connection, e, 1);
    EXPECT_EQ(zweite.Importiere({a}), 0);
    // Had the test looked under the record's tenant 7, it would have missed the row and a second
    // one would be counted here.
    EXPECT_EQ(Zeilen("SONSTIGEZEITEN"), 1);
}

TEST_P(ImportRunEngine, RangeDeletesTouchOnlyTheirCardAndKind)
{
    TRecImpEinstellungen e;
    e.Variante = 1;
    // Record 5 is delivered for day 3 because on day 1 it would be taken for the kind 400 row
    // already there; the update below then moves it to day 1.
    const QString vorher = Datei(QStringLiteral("vorher.txt"),
                                 {Sonstige(1, 1, m_k1, 1, 3), Sonstige(2, 1, m_k1, 2, 3),
                                  Sonstige(3, 1, m_k2, 1, 3), Tag("140", 4, 1, 400, m_k1, 1),
                                  Tag("140", 5, 1, 100, m_k1, 3), Tag("140", 6, 1, 400, m_k2, 1)});
    ASSERT_EQ(ImportRun(&m_connection, e, 1).Importiere({vorher}), 0);
    // Kind 100 on the same day as kind 400: the test of a day ignores the kind, so put it in
    // by hand.
    ASSERT_TRUE(Exec(
        QStringLiteral("Update TAGE set Beginn = :b, Ende = :e where Satzart = 100")
            .replace(
                QStringLiteral(":b"),
                QStringLiteral("(Select Beginn from TAGE where Satzart = 400 and ID_Karte = %1)")
                    .arg(m_k1))
            .replace(QStringLiteral(":e"),
                     QStringLiteral("(Select Ende from TAGE where Satzart = 400 and ID_Karte = %1)")
                         .arg(m_k1))));

    // Both ranges cover day 1 of the first card. Of its other times, record 1 goes and record 2 on
    // day 2 stays; of its days, record 4 of kind 400 goes and record 5 of kind 100 stays.
    const QString loeschen = Datei(QStringLiteral("loeschen.txt"),
                                   {Loesche("125", 1, m_k1, 1), Loesche("145", 1, m_k1, 1)});
    ImportRun lauf(&m_connection, e, 1);
    EXPECT_EQ(lauf.Importiere({loeschen}), 0);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN where ID_Karte = :k"), {m_k1}),
        1);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN where ID_Karte = :k"), {m_k2}),
        1);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from TAGE where ID_Karte = :k and Satzart = 400"),
               {m_k1}),
        0);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from TAGE where ID_Karte = :k and Satzart = 100"),
               {m_k1}),
        1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE where ID_Karte = :k"), {m_k2}), 1);

    // A range of a card that is not the record's tenant's: listed, counted, nothing deleted.
    const QString fremd = Datei(QStringLiteral("fremd.txt"),
                                {Loesche("125", 1, m_fremd, 1), Loesche("125", 1, m_k2, 1)});
    ImportRun dritte(&m_connection, e, 1);
    EXPECT_EQ(dritte.Importiere({fremd}), -2);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN where ID_Karte = :k"), {m_k2}),
        1);
}

TEST_P(ImportRunEngine, DeliveredOtherTimesAreConvertedImportedAndGivenBack)
{
    TRecImpEinstellungen e;
    e.Variante = 2;
    e.Mandant = 1;
    tuKarten karten(&m_connection);
    OrlixContext o;
    o.Mandant = 1;
    o.Benutzer = QStringLiteral("admin");
    o.FindCard = OrlixCardLookup(karten, 1);
    // The position in the list matters: K stands at index 1, and the row imported for it is
    // expected with Zeitgruppe 1.
    o.Kuerzel = {QStringLiteral("U"), QStringLiteral("K")};
    // A fixed time keeps the run independent of the real clock.
    o.Clock = [] { return EncodeDateTime(2024, 3, 5, 10, 11, 12); };

    // A sickness day replaces the leave the card had on that day.
    TRecImpEinstellungen v;
    v.Variante = 1;
    ASSERT_EQ(ImportRun(&m_connection, v, 1)
                  .Importiere({Datei(QStringLiteral("vorher.txt"), {Sonstige(1, 1, m_k1, 1, 0)})}),
              0);

    // A line is the 16-character card number, an 8-character date and a one-character code:
    // DF00000000000100, 01.02.24, K. The second line has a blank as its code and must produce no
    // row for m_k2.
    const QByteArray geliefert = "DF0000000000010001.02.24K\r\nDF0000000000020002.02.24 \r\n";
    const QString pfad = m_dir.filePath(QStringLiteral("orlix.txt"));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(geliefert);
    }
    ImportRun lauf(&m_connection, e, 1);
    lauf.SetOrlixContext(o);
    EXPECT_TRUE(lauf.Pruefe({pfad}));
    EXPECT_EQ(lauf.Importiere({pfad}), 0);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select Zeitgruppe from SONSTIGEZEITEN where ID_Karte = :k"), {m_k1}),
        1);
    // One row, not two: the earlier one with group 0 is gone.
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN where ID_Karte = :k"), {m_k1}),
        1);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from TAGE where Satzart = 400 and ID_Karte = :k"),
               {m_k1}),
        1);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN where ID_Karte = :k"), {m_k2}),
        0);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The delivered file must be byte for byte what it was, CR LF included, which is why it is
    // written and read without text mode.
    EXPECT_EQ(f.readAll(), geliefert);
    // The pattern needs the underscore, so orlix.txt itself does not match; only a leftover
    // derived file would.
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("orlix_*")}, QDir::Files),
              QStringList());
}

// The TEST_P bodies run only through this instantiation, once per value of AllEngines, with
// PrintEngine forming the name suffix.
INSTANTIATE_TEST_SUITE_P(AllEngines, ImportRunEngine, AllEngines, PrintEngine);
