/*
 * Checks how a tenant is chosen for an import from a card number, a registration and an
 * identification, on the database engines the suite is instantiated for. The fixture creates the
 * two tables the decision reads, Eintrag fills the whitelist through the class under test, and the
 * tenant rows are inserted with plain SQL. A table of inputs then runs against that one data set,
 * so the rows have to be in place first. Dropping the tenant table comes last because it changes
 * what later lookups can find.
 */
#include "tu_WhitelistAutoimport.h"
#include "table_fixture.h"

using namespace TestEngines;

namespace {

class WhitelistEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("WHITELISTAUTOIMPORT"), QStringLiteral("MANDANT")});
    }

    // The ASSERT leaves only this helper, not the calling test: a failed insert is recorded as a
    // fatal failure, and the test goes on with that row missing.
    void Eintrag(int mandant, const char *karte, const char *kfz, const char *vin,
                 const char *ident)
    {
        tuWhitelistAutoimport w(&m_connection);
        w.Rec.KartenNr = QLatin1String(karte);
        w.Rec.KfzNr = QLatin1String(kfz);
        w.Rec.VIN = QLatin1String(vin);
        w.Rec.IdentKennung = QLatin1String(ident);
        w.Rec.Mandant = mandant;
        // An empty card text begins with its terminating zero, so a row without a card gets
        // Bereich 1: the row for "HH-AB 1" gets 1, the one for "DF00000000007000" gets 0.
        w.Rec.Bereich = karte[0] ? 0 : 1;
        w.InsertSatz();
        ASSERT_EQ(w.GetFehlercode(), 0) << w.GetFehlertext().toStdString();
    }
};

} // namespace

TEST_P(WhitelistEngine, TenantDecisionForCardRegistrationAndIdentification)
{
    Eintrag(7, "DF00000000007000", "", "", "FIRMA7");
    Eintrag(3, "DF00000000003000", "", "", "");
    Eintrag(4, "DF00000000003000", "", "", ""); // the same card number in two tenants
    Eintrag(5, "DF00000000005000", "", "", "");
    Eintrag(5, "DF00000000005000", "", "", ""); // twice in one tenant
    Eintrag(8, "", "HH-AB 1", "VIN8", "");
    Eintrag(9, "", "M-CD 2", "VIN9", "");
    Eintrag(10, "", "M-CD 2", "VIN10", "");
    Eintrag(11, "", "", "", "UNTERNEHMEN11");
    Eintrag(12, "", "", "", "ZWEIMAL");
    Eintrag(13, "", "", "", "ZWEIMAL");
    ASSERT_TRUE(Exec(QStringLiteral(
        "Insert into MANDANT ( ID, Mandant, IdentKennung ) values ( 1, 20, 'UNTERNEHMEN11' )")));
    ASSERT_TRUE(Exec(QStringLiteral(
        "Insert into MANDANT ( ID, Mandant, IdentKennung ) values ( 2, 21, 'ZWEIMAL' )")));
    ASSERT_TRUE(Exec(QStringLiteral(
        "Insert into MANDANT ( ID, Mandant, IdentKennung ) values ( 3, 22, 'NUR_MANDANT' )")));
    ASSERT_TRUE(Exec(QStringLiteral(
        "Insert into MANDANT ( ID, Mandant, IdentKennung ) values ( 4, 23, 'DOPPELT' )")));
    ASSERT_TRUE(Exec(QStringLiteral(
        "Insert into MANDANT ( ID, Mandant, IdentKennung ) values ( 5, 24, 'DOPPELT' )")));

    // The expected tenant is 0 where no decision is possible. For cards the number of different
    // tenants counts, not the number of rows: tenant 5 has its card twice and is still found,
    // while the card shared by 3 and 4 gives 0. An identification has to match exactly one
    // whitelist row. ZWEIMAL matches two, so the tenant table answers with 21 instead of 12 or 13.
    const struct
    {
        const char *why;
        const char *karte;
        const char *kfz;
        const char *ident;
        int mandant;
    } cases[] = {
        {"card number of tenant 7", "DF00000000007000", "", "", 7},
        {"card number wins over an identification", "DF00000000007000", "", "UNTERNEHMEN11", 7},
        {"card number in two tenants is ambiguous", "DF00000000003000", "", "", 0},
        {"card number twice in one tenant", "DF00000000005000", "", "", 5},
        {"card is never found by the whitelist identification", "DF00000000000000", "", "FIRMA7",
         0},
        {"unknown card, identification of exactly one tenant", "DF00000000000000", "",
         "NUR_MANDANT", 22},
        {"unknown card, identification of two tenants", "DF00000000000000", "", "DOPPELT", 0},
        {"registration of tenant 8", "", "HH-AB 1", "", 8},
        {"registration in two tenants is ambiguous", "", "M-CD 2", "", 0},
        {"unknown registration, identification in one whitelist row", "", "X-Y 9", "UNTERNEHMEN11",
         11},
        {"identification in two whitelist rows goes to the tenant table", "", "X-Y 9", "ZWEIMAL",
         21},
        {"VU identification only in the tenant table (an empty registration matches no card entry)",
         "", "", "NUR_MANDANT", 22},
        {"nothing given", "", "", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        tuWhitelistAutoimport w(&m_connection);
        EXPECT_EQ(w.GetMandantFuerImport(QLatin1String(c.karte), QLatin1String(c.kfz),
                                         QLatin1String(c.ident)),
                  c.mandant);
    }

    // The lookups report through the error code and leave the first row in the buffer.
    tuWhitelistAutoimport w(&m_connection);
    w.Rec.VIN = QStringLiteral("VIN9");
    w.ReadByVIN();
    EXPECT_EQ(w.GetFehlercode(), 0);
    EXPECT_EQ(w.Rec.Mandant, 9);
    EXPECT_EQ(w.Rec.KfzNr, QStringLiteral("M-CD 2"));
    w.Rec.IdentKennung = QStringLiteral("ZWEIMAL");
    w.ReadByIdentKennung();
    // Two rows carry ZWEIMAL, so a lookup with several matches reports the same code as one with
    // none.
    EXPECT_EQ(w.GetFehlercode(), TuFehler::NichtVorhanden);
    w.Rec.KfzNr = QStringLiteral("NIE");
    w.ReadByKfzNr();
    EXPECT_EQ(w.GetFehlercode(), TuFehler::NichtVorhanden);
    ASSERT_TRUE(Exec(QStringLiteral("DROP TABLE MANDANT")));
    // Registration X is in no whitelist row, so the decision has to go on to the table just
    // dropped. NUR_MANDANT gave 22 while it existed.
    tuWhitelistAutoimport x(&m_connection);
    EXPECT_EQ(x.GetMandantFuerImport(QString(), QStringLiteral("X"), QStringLiteral("NUR_MANDANT")),
              0)
        << "failures give no tenant";
}

INSTANTIATE_TEST_SUITE_P(AllEngines, WhitelistEngine, AllEngines, PrintEngine);
