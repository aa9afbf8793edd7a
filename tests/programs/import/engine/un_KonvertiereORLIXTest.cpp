/*
 * Checks the conversion of ORLIX lines into records of the exchange file, from the single date up
 * to the rewritten file. A line holds a card number, a date and a one-character code; the card is
 * looked up in the KARTEN table and the code in a list of groups, and both end up in the records.
 * ConvertOrlixLines works on lines in memory, while KonvertiereORLIX adds reading, backup and
 * rewriting around it. The clock is part of the context, so time stamps and backup names can be
 * compared literally. The table cases run once per database engine.
 */
#include "un_KonvertiereORLIX.h"

#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_hlib.h"

#include <QFile>

using namespace TestEngines;

namespace {

// The conversion moment of every case: 5 March 2024 10:11:12.
TDateTime Moment()
{
    return EncodeDateTime(2024, 3, 5, 10, 11, 12);
}

QByteArray Lesen(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE leaves only this helper when it fails; the calling test goes on.
void Schreiben(const QString &name, const QByteArray &inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

} // namespace

TEST(KonvertiereORLIX, ResolvesTwoDigitYearsInTheHundredYearsFromFiftyBefore)
{
    struct Case
    {
        const char *text;
        int year, month, day; // 0: no date
    };
    // Read in 2024: the window runs from 1974 to 2073.
    const Case cases[] = {
        {"01.02.24", 2024, 2, 1},  {"31.12.49", 2049, 12, 31}, {"01.01.75", 1975, 1, 1},
        {"01.01.74", 1974, 1, 1},  {"01.01.73", 2073, 1, 1},   {"1.2.2024", 2024, 2, 1},
        {"29.02.24", 2024, 2, 29}, {"29.02.23", 0, 0, 0},      {"31.02.24", 0, 0, 0},
        {"01-02-24", 0, 0, 0},     {"  .  .  ", 0, 0, 0},      {"", 0, 0, 0},
        {"aa.bb.cc", 0, 0, 0},     {"00.01.24", 0, 0, 0},
    };
    // 73 would be 1973, one year before the window, and so becomes 2073, while 74 is still 1974.
    // Wrong separators, blanks and days that do not exist, such as 29.02.23, give 0, which callers
    // must treat as "no date".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TDateTime d = ParseOrlixDate(QString::fromLatin1(c.text), Moment());
        EXPECT_EQ(d, c.year ? EncodeDateTime(c.year, c.month, c.day) : 0.0);
    }
}

TEST(KonvertiereORLIX, BackupNameCarriesTheMomentBeforeTheExtension)
{
    EXPECT_EQ(GetSicherungsDateiname(QStringLiteral("/imp/orlix.txt"), Moment()),
              QStringLiteral("/imp/orlix_20240305101112.txt"));
    // Without an extension the moment goes to the end of the name.
    EXPECT_EQ(GetSicherungsDateiname(QStringLiteral("/imp/orlix"), Moment()),
              QStringLiteral("/imp/orlix_20240305101112"));
}

// Creates the KARTEN table for each test and supplies cards and a context for the conversion. As a
// parameterised fixture it runs its tests against each engine listed at the end.
class OrlixEngine : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("KARTEN")}); }

    // Inserts one card and returns its ID, which the expected records contain in place of the card
    // number. The fields are set after both init calls so that these cannot reset them. EXPECT is
    // used because ASSERT cannot leave a function that returns a value.
    int Karte(int mandant, const QString &nummer, int publicKarte)
    {
        tuKarten k(&m_connection);
        k.InitSatz();
        tuKarten::InitRecKarten(k.Rec);
        k.Rec.Mandant = mandant;
        k.Rec.Kartentyp = 1;
        k.Rec.Kartennummer = nummer;
        k.Rec.PublicKarte = publicKarte;
        k.InsertSatz();
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        return k.ID;
    }

    // The lookup is built on the caller's table object, so the tests keep karten alive as long as
    // the context. The user name contains a semicolon and a backslash on purpose: both have a
    // meaning in the exchange file and must be escaped.
    OrlixContext Kontext(tuKarten &karten)
    {
        OrlixContext c;
        c.Mandant = 1;
        c.Benutzer = QStringLiteral("Prüfer;A\\B");
        c.FindCard = OrlixCardLookup(karten, 1);
        // The position in the list is the group number written to the record: U is 0, K is 1, s is
        // 3 and S is 9. Empty entries are groups without a code.
        c.Kuerzel = {QStringLiteral("U"), QStringLiteral("K"), QString(), QStringLiteral("s"),
                     QString(),           QString(),           QString(), QString(),
                     QString(),           QStringLiteral("S")};
        c.Clock = Moment;
        return c;
    }
};

TEST_P(OrlixEngine, ConvertsEachLineIntoItsDeleteAndInsertRecords)
{
    // A driver card number fills its 16 characters: 13 identification, then the consecutive,
    // replacement and renewal indexes.
    const QString nummer = QStringLiteral("DF00000123456100");
    // Three cards for a lookup on behalf of client 1: its own, a private one of client 2 that must
    // not be found, and a public one of client 2 that must be.
    const int id = Karte(1, nummer, 0);
    Karte(2, QStringLiteral("FREMD00000000001"), 0);
    const int oeffentlich = Karte(2, QStringLiteral("OEFFENTLICH00001"), 1);
    tuKarten karten(&m_connection);
    const OrlixContext kontext = Kontext(karten);

    const QString k = QString::number(id);
    const QString p = QString::number(oeffentlich);
    // "Prüfer;A\B" written with the exchange file's escapes.
    const QString u = QStringLiteral("Prüfer\\~A\\\\B");
    // Each arg() fills the lowest-numbered marker left, at all its places, so the chained calls
    // below must keep this order: record type, running number, card ID, user. The second template
    // takes the group before the user.
    const QString tag = QStringLiteral("%1;%2;1;400;%3;-1;20240201000000;20240201000000;"
                                       "20240201235959;0;0;0;-1;20240305101112;%4;20240305101112;"
                                       "%4;18991230000000;;0;0;0;0;0;0;;");
    const QString zeit = QStringLiteral("%1;%2;1;%3;20240201000000;20240201000000;20240201235959;"
                                        "%4;;;20240305101112;%5;0;0;0;0;0;0;");

    struct Case
    {
        QString line;
        QStringList records; // after the header
        QString fehler;      // beginning of the one error entry; empty when accepted
    };
    // Positions are fixed: 16 characters card number, 8 date, 1 code. A known code gives four
    // records, 146, 126, 141 and 120; a blank or missing code gives just 146 and 125, with group
    // -1. The code is compared without regard to case, so "k" finds K. Wrong dates, cards and
    // codes give no records, only an error.
    const QList<Case> cases = {
        // Group 3 has the code "s"; group 9 the code "S": the search from 9 down finds 9.
        {nummer + QStringLiteral("01.02.24S"),
         {tag.arg(QStringLiteral("146")).arg(0).arg(k).arg(u),
          zeit.arg(QStringLiteral("126")).arg(1).arg(k).arg(9).arg(u),
          tag.arg(QStringLiteral("141")).arg(2).arg(k).arg(u),
          zeit.arg(QStringLiteral("120")).arg(3).arg(k).arg(9).arg(u)},
         QString()},
        {nummer + QStringLiteral("01.02.24k  and the rest is ignored"),
         {tag.arg(QStringLiteral("146")).arg(0).arg(k).arg(u),
          zeit.arg(QStringLiteral("126")).arg(1).arg(k).arg(1).arg(u),
          tag.arg(QStringLiteral("141")).arg(2).arg(k).arg(u),
          zeit.arg(QStringLiteral("120")).arg(3).arg(k).arg(1).arg(u)},
         QString()},
        {nummer + QStringLiteral("01.02.24 "),
         {tag.arg(QStringLiteral("146")).arg(0).arg(k).arg(u),
          zeit.arg(QStringLiteral("125")).arg(1).arg(k).arg(-1).arg(u)},
         QString()},
        {nummer + QStringLiteral("01.02.24"),
         {tag.arg(QStringLiteral("146")).arg(0).arg(k).arg(u),
          zeit.arg(QStringLiteral("125")).arg(1).arg(k).arg(-1).arg(u)},
         QString()},
        {QStringLiteral("OEFFENTLICH0000101.02.24 "),
         {tag.arg(QStringLiteral("146")).arg(0).arg(p).arg(u),
          zeit.arg(QStringLiteral("125")).arg(1).arg(p).arg(-1).arg(u)},
         QString()},
        {nummer + QStringLiteral("31.02.24U"), {}, QStringLiteral("Datum fehlerhaft")},
        {QStringLiteral("FREMD0000000000101.02.24U"),
         {},
         QStringLiteral("Fahrerkarte FREMD00000000001 nicht gefunden")},
        // Shifted by one blank: the 16 characters are not trimmed, so no card has them.
        {QStringLiteral(" ") + nummer.left(15) + QStringLiteral("01.02.24U"),
         {},
         QStringLiteral("Fahrerkarte  DF0000012345610 nicht gefunden")},
        {nummer + QStringLiteral("01.02.24X"), {}, QStringLiteral("Zeitart \"X\" nicht definiert")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The empty line before and the blank one after must yield neither records nor errors.
        const OrlixResult r =
            ConvertOrlixLines({QString(), c.line, QStringLiteral("   ")}, kontext);
        // The header is there even when the only line was rejected.
        EXPECT_EQ(r.Lines, QStringList{QStringLiteral("000;DROVANA;")} + c.records);
        if (c.fehler.isEmpty()) {
            EXPECT_EQ(r.Fehleranzahl, 0);
            EXPECT_TRUE(r.Fehler.isEmpty());
        } else {
            EXPECT_EQ(r.Fehleranzahl, 1);
            ASSERT_EQ(r.Fehler.size(), 1);
            EXPECT_TRUE(r.Fehler[0].startsWith(c.fehler)) << r.Fehler[0].toStdString();
            EXPECT_TRUE(r.Fehler[0].endsWith(QStringLiteral("\"%1\" konnte nicht verarbeitet "
                                                            "werden.")
                                                 .arg(c.line)))
                << r.Fehler[0].toStdString();
        }
    }

    // Running numbers go on across lines; a wrong line in between writes nothing.
    const OrlixResult zwei = ConvertOrlixLines({nummer + QStringLiteral("01.02.24 "),
                                                nummer + QStringLiteral("31.02.24 "),
                                                nummer + QStringLiteral("01.02.24U")},
                                               kontext);
    // Header + 2 records + 0 + 4 = 7. The first line uses numbers 0 and 1, the rejected one uses
    // none, so the third starts at 2 and ends at 5.
    ASSERT_EQ(zwei.Lines.size(), 7);
    EXPECT_TRUE(zwei.Lines[3].startsWith(QStringLiteral("146;2;")));
    EXPECT_TRUE(zwei.Lines[6].startsWith(QStringLiteral("120;5;1;%1;").arg(k)));
    EXPECT_EQ(zwei.Fehleranzahl, 1);
}

TEST_P(OrlixEngine, RewritesTheFileInPlaceAndKeepsTheDeliveredContent)
{
    const int id = Karte(1, QStringLiteral("DF00000123456001"), 0);
    tuKarten karten(&m_connection);
    const OrlixContext kontext = Kontext(karten);

    const QString datei = m_dir.filePath(QStringLiteral("orlix.txt"));
    const QByteArray geliefert = "DF0000012345600101.02.24U\r\n\r\nDF0000012345600102.02.24 \r\n";
    Schreiben(datei, geliefert);
    OrlixResult r;
    const QString sicherung = KonvertiereORLIX(datei, kontext, r);
    EXPECT_EQ(sicherung, m_dir.filePath(QStringLiteral("orlix_20240305101112.txt")));
    EXPECT_EQ(Lesen(sicherung), geliefert);
    const QStringList zeilen =
        QString::fromUtf8(Lesen(datei)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Header + four records for "U" + two for the blank code = 7; the empty line between them is
    // skipped. Hence the 120 record has number 3 at index 4, and the 125 record number 5 at index
    // 6.
    ASSERT_EQ(zeilen.size(), 7);
    EXPECT_EQ(zeilen[0], QStringLiteral("000;DROVANA;"));
    EXPECT_TRUE(zeilen[4].startsWith(QStringLiteral("120;3;1;%1;20240201000000;").arg(id)));
    EXPECT_TRUE(zeilen[6].startsWith(QStringLiteral("125;5;1;%1;20240202000000;").arg(id)));
    EXPECT_EQ(r.Fehleranzahl, 0);

    // An exchange file already: read as it is, the backup written all the same. The backup
    // name of the same moment is taken, so the conversion waits for the clock to move on.
    const QByteArray austausch = "000;DROVANA;\r\n120;1;1;5;\r\n";
    Schreiben(datei, austausch);
    int aufrufe = 0;
    OrlixContext spaeter = kontext;
    // The counter is compared before it is raised: calls one and two return the old moment, and
    // from the third on it is one second later (1/86400 of a day). The free name therefore ends in
    // 101113.
    spaeter.Clock = [&aufrufe] { return Moment() + (aufrufe++ > 1 ? 1.0 / 86400 : 0.0); };
    const QString zweite = KonvertiereORLIX(datei, spaeter, r);
    EXPECT_EQ(zweite, m_dir.filePath(QStringLiteral("orlix_20240305101113.txt")));
    EXPECT_EQ(Lesen(zweite), austausch);
    EXPECT_EQ(Lesen(datei), austausch);
    EXPECT_EQ(Lesen(sicherung), geliefert) << "an existing backup is never overwritten";

    // A file that cannot be read: no backup name, a listed error.
    EXPECT_TRUE(
        KonvertiereORLIX(m_dir.filePath(QStringLiteral("fehlt.txt")), kontext, r).isEmpty());
    EXPECT_EQ(r.Fehler.size(), 1);
}

// The first AllEngines is only the prefix of the test names, the second supplies the parameter
// values.
INSTANTIATE_TEST_SUITE_P(AllEngines, OrlixEngine, AllEngines, PrintEngine);
