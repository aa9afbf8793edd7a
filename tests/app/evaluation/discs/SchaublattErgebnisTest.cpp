// The check results of the disposition overview: rule-set parameters and texts from the
// database, the cells of a result row and the activity a result points to.
#include "fo_SchaublattUebersicht_results.h"

#include "HvbMain.h"
#include "table_fixture.h"
#include "tu_Texte.h"
#include "tu_UAKopf.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"
#include "upAES.h"

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

// Whole days are added to 1 March, so the time of day survives the shift: M(10, 6) is 1 March
// 06:00 plus 9, which is 10 March 2025 06:00.
TDateTime M(int day, int hour = 0, int minute = 0)
{
    return EncodeDateTime(2025, 3, 1, hour, minute) + (day - 1);
}

// Person, times and vehicle go straight into the record, the check values are packed into it by
// SetAZKErgebnisWerte, and AssignRec makes the event object from it. The fixed rule set and
// vehicle come back in the last two cells of a result row.
TObjUniEreignis Ergebnis(int art, int code, double soll, double ist, TDateTime beginn,
                         TDateTime ende)
{
    TRecUniEreignis r;
    r.Nachname = QStringLiteral("Muster");
    r.Vorname = QStringLiteral("Max");
    r.Beginn = beginn;
    r.Ende = ende;
    r.RegNr = QStringLiteral("B-XY 12");
    TAZKErgebnisWerte w;
    w.Art = art;
    w.Code = code;
    w.Grenzwert = soll;
    w.Istwert = ist;
    w.UANr = QStringLiteral("0050");
    SetAZKErgebnisWerte(r, w);
    TObjUniEreignis e;
    e.AssignRec(r);
    return e;
}

} // namespace

// An empty or repeated second text leaves the first one alone, so a cell neither ends in a stray
// separator nor says the same thing twice.
TEST(SchaublattErgebnis, TextsAreJoinedOnlyWhenTheSecondAddsSomething)
{
    EXPECT_EQ(VerbindeTexte(QStringLiteral("a"), QString()), QStringLiteral("a"));
    EXPECT_EQ(VerbindeTexte(QStringLiteral("a"), QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(VerbindeTexte(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a~b"));
}

TEST(SchaublattErgebnis, ResultRowsOfInfringementsOnly)
{
    const double h = 1.0 / 24;
    // The single text entry fits code 1000 together with type 2, the type the lookup below returns
    // for whatever rule set it is asked about.
    std::vector<VerstossText> texte(1);
    texte[0].Satzart = 10;
    texte[0].TextNr = 1000;
    texte[0].UATyp = 2;
    texte[0].Text = QStringLiteral("Tageslenkzeit überschritten");
    texte[0].Rechtsnorm = QStringLiteral("Art. 6 Abs. 1");
    texte[0].EUCode = QStringLiteral("MSI");
    texte[0].Artikel = QStringLiteral("6.1");
    int gefragt = 0;
    // The counter is read after two conversions and must stand at 1: both results together cost
    // one lookup.
    const UATypLookup typ = [&gefragt](const QString &) {
        ++gefragt;
        return 2;
    };

    // Kind 0 gives no row, although the 10 hours exceed the limit of 9. The same code with kind 1
    // gives the full row below.
    EXPECT_FALSE(VerstossZeile(Ergebnis(0, 1000, 9 * h, 10 * h, M(10, 6), M(10, 18)), texte, typ));

    const auto zeile =
        VerstossZeile(Ergebnis(1, 1000, 9 * h, 10.5 * h, M(10, 6), M(10, 18)), texte, typ);
    ASSERT_TRUE(zeile);
    ASSERT_EQ(zeile->size(), 16);
    EXPECT_EQ(zeile->at(0), QStringLiteral("Muster~Max"));
    EXPECT_EQ(zeile->at(1), QStringLiteral("11"));
    EXPECT_EQ(zeile->at(3), QStringLiteral("10.03.2025 06:00"));
    EXPECT_EQ(zeile->at(5), QStringLiteral("10.03.2025 18:00"));
    // Limit, actual value and deviation are fractions of a day shown as hours and minutes: 10.5 *
    // h less 9 * h is 1.5 hours, hence "1:30" in cell 8.
    EXPECT_EQ(zeile->at(6), QStringLiteral("9:00"));
    EXPECT_EQ(zeile->at(7), QStringLiteral("10:30"));
    EXPECT_EQ(zeile->at(8), QStringLiteral("1:30"));
    EXPECT_EQ(zeile->at(10), QStringLiteral("x"));
    EXPECT_EQ(zeile->at(11), QStringLiteral("Tageslenkzeit überschritten"));
    EXPECT_EQ(zeile->at(12), QStringLiteral("Art. 6 Abs. 1"));
    EXPECT_EQ(zeile->at(13), QStringLiteral("MSI~6.1"));
    EXPECT_EQ(zeile->at(14), QStringLiteral("0050"));
    EXPECT_EQ(zeile->at(15), QStringLiteral("B-XY 12"));
    EXPECT_EQ(gefragt, 1);

    // Each case names the cells that must be empty and one cell that must still be filled, so a
    // row left blank altogether would not pass. An end of 0 stands for a result without end.
    const struct
    {
        const char *why;
        TObjUniEreignis ergebnis;
        std::vector<int> leer;
        int spalte;
        QString wert;
    } faelle[] = {
        {"codes 1 and 2 show no value",
         Ergebnis(1, 2, 9 * h, 10 * h, M(10, 6), M(10, 7)),
         {7},
         6,
         QStringLiteral("9:00")},
        {"a code above 8999 shows a whole number, no deviation and no text",
         Ergebnis(1, 9001, 0, 3, M(10, 6), M(10, 7)),
         {8, 11, 12, 13},
         7,
         QStringLiteral("3")},
        {"without end no end columns",
         Ergebnis(1, 1000, 9 * h, 10 * h, M(10, 6), 0),
         {4, 5},
         3,
         QStringLiteral("10.03.2025 06:00")},
        {"code 9 shows neither week nor begin nor end",
         Ergebnis(1, 9, 9 * h, 10 * h, M(10, 6), M(10, 7)),
         {1, 2, 3, 4, 5},
         0,
         QStringLiteral("Muster~Max")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        const auto z = VerstossZeile(f.ergebnis, texte, typ);
        ASSERT_TRUE(z);
        for (const int c : f.leer)
            EXPECT_TRUE(z->at(c).isEmpty()) << c;
        EXPECT_EQ(z->at(f.spalte), f.wert);
    }
}

TEST(SchaublattErgebnis, TheDoubleClickFindsTheActivityOfTheResult)
{
    const auto zeile = [](const char *von) {
        return AktivitaetsZeile{QStringLiteral("Muster"), QStringLiteral("Max"),
                                QStringLiteral("10.03.25"), QString::fromLatin1(von)};
    };
    // The grid in descending order: the latest row first.
    const std::vector<AktivitaetsZeile> zeilen = {zeile("22:00"), zeile("14:10"), zeile("13:55"),
                                                  zeile("06:00")};
    // The row sought is the latest activity that begins no later than the result: for 14:00 the
    // 14:10 row is too late, so 13:55 at index 2 is taken. A time before the first activity falls
    // back to the earliest row, and a day without rows gives -1.
    const struct
    {
        TDateTime beginn;
        int row;
    } faelle[] = {
        {M(10, 14, 10), 1}, // begins with the activity of 14:10
        {M(10, 23, 50), 0}, // after the last activity of the day: 22:00 stays
        {M(10, 14, 0), 2},  // within the activity of 13:55
        {M(10, 5, 0), 3},   // before the first: the first of the day
        {M(11, 8, 0), -1},  // another day
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.row);
        EXPECT_EQ(
            findActivity(zeilen, true, QStringLiteral("Muster"), QStringLiteral("Max"), f.beginn),
            f.row);
    }
    // Reversed, the begins run 06:00, 13:55, 14:10, 22:00, so 14:10 moves from index 1 to 2. The
    // second argument must tell the order the rows are really in.
    const std::vector<AktivitaetsZeile> aufsteigend(zeilen.rbegin(), zeilen.rend());
    EXPECT_EQ(findActivity(aufsteigend, false, QStringLiteral("Muster"), QStringLiteral("Max"),
                           M(10, 14, 10)),
              2);
}

namespace {

class SchaublattRegeln : public TTabellenTest
{
protected:
    void SetUp() override
    {
        SetKeyMaterial(QByteArray("0123456789abcdef01234567"), DefaultContainerPassword());
        Anlegen({QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH")});
        if (Stopped())
            return;
        // The four objects are not used again; constructing them fills the tables with the
        // delivered rule sets and texts that the test reads back.
        tuUAKopfBez bez(&m_connection);
        tuUAKopf kopf(&m_connection);
        tuUAPosition pos(&m_connection);
        tuTexte texte(&m_connection);
    }
    void TearDown() override
    {
        SetKeyMaterial({}, {});
        TTabellenTest::TearDown();
    }
};

} // namespace

TEST_P(SchaublattRegeln, ParametersAndTextsOfTheRuleSets)
{
    std::vector<TObjUW> liste;
    QString error;
    ASSERT_TRUE(LeseUAParameter(&m_connection, QStringLiteral("0050"), QStringLiteral("0080"),
                                liste, &error))
        << error.toStdString();
    // The pointer leads into the list itself, so it holds until the list is filled again. The read
    // on the closed connection at the end reuses the list, after the last use of both pointers.
    const auto finde = [&liste](const char *uanr, int nr) -> const TObjUW * {
        for (const TObjUW &r : liste)
            if (r.UANr == QLatin1String(uanr) && r.ParameterNr == nr)
                return &r;
        return nullptr;
    };
    // 561/2006 Art. 6(1) and AETR Art. 6(1): 9 hours daily driving; rule-set types 2 and 1.
    const TObjUW *eg = finde("0050", 1000);
    const TObjUW *aetr = finde("0080", 1000);
    ASSERT_TRUE(eg && aetr);
    EXPECT_DOUBLE_EQ(eg->Sollwert, 9.0);
    EXPECT_EQ(eg->UATyp, 2);
    EXPECT_EQ(aetr->UATyp, 1);
    EXPECT_FALSE(finde("0150", 1000));

    std::vector<VerstossText> texte;
    ASSERT_TRUE(LeseTexte(&m_connection, GetLanguageNumber(), texte, &error))
        << error.toStdString();
    // Checked first, because the loop over the record kinds would also pass on an empty list.
    EXPECT_FALSE(texte.empty());
    for (const VerstossText &t : texte)
        EXPECT_EQ(t.Satzart, 10);

    // A connection that was never opened must make both reads return false; an empty list with a
    // true result would look like a database without rules.
    THvbConnection geschlossen;
    EXPECT_FALSE(LeseUAParameter(&geschlossen, QStringLiteral("0050"), QStringLiteral("0050"),
                                 liste, &error));
    EXPECT_FALSE(LeseTexte(&geschlossen, 0, texte, &error));
}

INSTANTIATE_TEST_SUITE_P(Engines, SchaublattRegeln, AllEngines, PrintEngine);
