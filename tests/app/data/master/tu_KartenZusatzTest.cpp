/*
 * Covers four tables kept beside the cards: driver information sheets, other times, control
 * details and corrections of activities. Where a row may already exist, the tests follow the order
 * a caller has to keep: set or pass the key, read, then update on a hit or insert on a miss.
 * Results are checked through queries or a new read. Each test runs once per database engine on
 * the shared m_connection.
 */
#include "tu_KartenZusatz.h"
#include "table_fixture.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_Tage.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

class KartenZusatzEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTENFAHRERINFO"), QStringLiteral("SONSTIGEZEITEN"),
                 QStringLiteral("KONTROLLKARTENDETAILS"), QStringLiteral("TAGE"),
                 QStringLiteral("TAGEDATEIENREF"), QStringLiteral("EDITDIGITALEDATEN"),
                 QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE")});
    }
};

} // namespace

TEST_P(KartenZusatzEngine, DriverInformationSheetIsKeptPerPeriodAndLanguage)
{
    const double von = EncodeDateTime(2024, 1, 1), bis = EncodeDateTime(2024, 1, 31, 23, 59, 59);
    // Printing the same sheet three times: one row, two further prints.
    for (int druck = 0; druck < 3; ++druck) {
        tuKartenFahrerInfo f(&m_connection);
        f.ReadFahrerInfo(5, von, bis, 0);
        // The code -2 means that no row has this key. That is the normal state at the first print
        // and not a failure.
        if (f.GetFehlercode() == -2) {
            // Filled by position, so the order must follow the members of the record. AnzUpdate
            // starts at 0 and grows by one in rounds two and three, which gives the 2 checked
            // below.
            f.Rec = {5, von, bis, 0, 4, 0, Now(), QStringLiteral("DRUCK"), 0, QString()};
            f.InsertSatz();
        } else {
            ++f.Rec.AnzUpdate;
            f.Rec.UpdDatum = Now();
            f.UpdateSatz();
        }
        ASSERT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
    }
    tuKartenFahrerInfo f(&m_connection);
    f.ReadFahrerInfo(5, von, bis, 0);
    ASSERT_EQ(f.GetFehlercode(), 0);
    EXPECT_EQ(f.Rec.AnzUpdate, 2);
    EXPECT_EQ(f.Rec.AnzVerstoesse, 4);
    f.ReadFahrerInfo(5, von, bis, 44);
    EXPECT_EQ(f.GetFehlercode(), -2) << "the language is part of the key";
}

TEST_P(KartenZusatzEngine, OtherTimesAndTheirDayRow)
{
    const double tag = EncodeDateTime(2024, 2, 2);
    tuTage t(&m_connection);
    t.Rec.Mandant = 1;
    t.Rec.Satzart = TageSatzart::SonstigeZeiten;
    t.Rec.ID_Karte = 9;
    t.Rec.Datum = tag;
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0);

    tuSonstigeZeiten s(&m_connection);
    const auto neu = [&](double beginn) {
        s.InitSatz();
        s.Rec.Mandant = 1;
        s.Rec.ID_Karte = 9;
        // This is 14:30. The query below compares with midnight and still finds both rows, so the
        // time of day is cut off on insert.
        s.Rec.Datum = tag + 14.5 / 24; // stored as the whole day
        s.Rec.Beginn = beginn;
        s.Rec.Ende = beginn + 1.0 / 24;
        s.Rec.Zeitgruppe = 2;
        s.InsertSatz();
        return s.GetFehlercode();
    };
    ASSERT_EQ(neu(tag + 8.0 / 24), 0);
    const int erste = s.ID;
    ASSERT_EQ(neu(tag + 10.0 / 24), 0);
    EXPECT_NE(neu(tag + 10.0 / 24), 0) << "the same begin twice is refused";
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN where Datum = :D"),
                     {QVariant::fromValue(DateTimeToQDateTime(tag))}),
              2);

    // The last insert was refused, so ID is set to a row that is known to exist.
    s.ID = erste;
    s.ReadSatz();
    EXPECT_EQ(s.Rec.Datum, tag);
    s.DeleteSatz();
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE")), 1)
        << "without TagLoeschen the day row stays";
    // Only the 10:00 entry is left, so tenant and card are enough to find it. With TagLoeschen
    // set, its delete also takes the matching row in TAGE.
    s.FindSatz({QStringLiteral("Mandant"), QStringLiteral("ID_Karte")}, {1, 9});
    s.TagLoeschen = true;
    s.DeleteSatz();
    ASSERT_EQ(s.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TAGE")), 0);
}

TEST_P(KartenZusatzEngine, ControlActivityReadTwiceUpdatesItsRow)
{
    const double kontrolle = EncodeDateTime(2024, 3, 3, 9, 15);
    for (int lesung = 0; lesung < 2; ++lesung) {
        tuKontrollkartenDetails k(&m_connection);
        k.Rec.Mandant = 1;
        k.Rec.ID_Karte = 4;
        k.Rec.KontrollDatum = kontrolle;
        // Searches by the three fields set above. A miss must leave them in Rec, because the
        // insert below stores them and round two could not find the row otherwise.
        k.ReadByKarteDatum();
        const bool gefunden = k.GetFehlercode() == 0;
        EXPECT_EQ(gefunden, lesung == 1);
        k.Rec.KontrollKartenNr = QStringLiteral("DF00000000001000");
        k.Rec.KontrollKennzeichen = QStringLiteral("B-XY 123");
        k.Rec.KontrollTyp = lesung + 1;
        if (gefunden)
            k.UpdateSatz();
        else
            k.InsertSatz();
        ASSERT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
    }
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KONTROLLKARTENDETAILS")), 1);
    // Anzahl returns the number the query yields, here the type itself: 1 from the insert, 2 after
    // the update.
    EXPECT_EQ(Anzahl(QStringLiteral("Select KontrollTyp from KONTROLLKARTENDETAILS")), 2);
}

TEST_P(KartenZusatzEngine, CorrectionsOfSplitActivities)
{
    const double tag = EncodeDateTime(2024, 4, 4);
    const double h8 = tag + 8.0 / 24, h9 = tag + 9.0 / 24, h10 = tag + 10.0 / 24;
    // The driver queries below filter on this row, by its ID 5 and by its name key MEIER.
    ASSERT_TRUE(Exec(
        QStringLiteral("Insert into KARTEN ( ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
                       "Identnummer, NachVorname )"
                       " values ( 5, 1, 1, 13, 'DF00000000001000', 'DF000000000010', 'MEIER' )")));
    tuEditDigitaleDaten e(&m_connection);
    const auto neu = [&](int satzart, int lfdNr, double beginn, double ende) {
        e.InitSatz();
        // Filled by position as well. Kind 1 belongs to card 5 and kind 2 to vehicle 6, with -1
        // for the side that does not apply. The last two values are 8:00 and 10:00 in every row,
        // so the parts and the whole refer to the same span.
        e.Rec = {1,
                 satzart,
                 satzart == 1 ? 5 : -1,
                 satzart == 2 ? 6 : -1,
                 tag,
                 beginn,
                 ende,
                 lfdNr,
                 3,
                 2,
                 h8,
                 h10};
        e.InsertSatz();
        EXPECT_EQ(e.GetFehlercode(), 0) << e.GetFehlertext().toStdString();
        return e.ID;
    };
    neu(1, 1, h8, h9);
    neu(1, 2, h9, h10);
    TRecEditDigitaleDaten key{1, 1, 5, -1, tag, h8, h10, 0, 3, 2, h8, h10};
    // LfdNr 0 marks a correction of the whole span, 1 and 2 mark its parts. FindKorrektur looks
    // for the whole and returns 0 if there is none, while ZaehleKorrekturen counts the parts.
    EXPECT_EQ(e.FindKorrektur(key), 0) << "only split parts";
    EXPECT_EQ(e.ZaehleKorrekturen(key), 2);
    const int ganz = neu(1, 0, h8, h10);
    EXPECT_EQ(e.FindKorrektur(key), ganz);
    EXPECT_EQ(e.Rec.LfdNr, 0);
    neu(2, 0, h8, h10);

    const auto fahrer = [&](double von, double bis, const QString &nameVon, const QString &nameBis,
                            const QString &zusatz) {
        return e.HatKorrekturenImZeitraum(1, von, bis, nameVon, nameBis, {}, {}, {}, {}, zusatz);
    };
    EXPECT_TRUE(fahrer(tag, tag + 1, {}, {}, {}));
    // The period starts at 9:01. The driver corrections begin at 8:00, 9:00 and 8:00, so none
    // counts, even though two of them last until 10:00.
    EXPECT_FALSE(fahrer(h9 + 1.0 / 1440, tag + 1, {}, {}, {}))
        << "a correction beginning before the period is not counted";
    EXPECT_TRUE(fahrer(tag, tag + 1, QStringLiteral("M"), QStringLiteral("N"), {}));
    EXPECT_FALSE(fahrer(tag, tag + 1, QStringLiteral("A"), QStringLiteral("B"), {}));
    EXPECT_TRUE(fahrer(tag, tag + 1, QStringLiteral("A"), QString(), {}))
        << "a range with one empty bound is ignored";
    EXPECT_TRUE(
        fahrer(tag, tag + 1, {}, {}, QStringLiteral("and ( KARTEN.ID = 5 or KARTEN.ID = 7 )")));
    // Card 7 does not exist, so the same kind of filter now leaves no correction.
    EXPECT_FALSE(fahrer(tag, tag + 1, {}, {}, QStringLiteral("( KARTEN.ID = 7 )")));
    // Refused text makes the answer false. Dropping the text and running without a filter would
    // give true, as in the first call.
    EXPECT_FALSE(fahrer(tag, tag + 1, {}, {}, QStringLiteral("or 1 = 1")))
        << "only key comparisons get into the statement";
    EXPECT_TRUE(e.HatFahrzeugKorrekturenImZeitraum(1, tag, tag + 1, {}, {}, {}, {}, {}, {}, {}));
    EXPECT_FALSE(e.HatFahrzeugKorrekturenImZeitraum(2, tag, tag + 1, {}, {}, {}, {}, {}, {}, {}));

    // Removes the two parts only. The whole correction with LfdNr 0 stays, which is why one row of
    // kind 1 is left and FindKorrektur still returns its ID.
    EXPECT_TRUE(e.LoescheKorrekturen(1, 1, tag, h8, h10, 5, -1));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN where Satzart = 1")),
              1);
    EXPECT_EQ(e.ZaehleKorrekturen(key), 0);
    EXPECT_EQ(e.FindKorrektur(key), ganz);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KartenZusatzEngine, AllEngines, PrintEngine);
