/*
 * Checks the helpers behind the card windows: first the pure functions that turn control type
 * bits, card numbers and codes into what is displayed, then the numbering of manual cards. The
 * numbering keeps its counter in EINSTELLUNGEN, so that test runs on a database, once for each
 * engine, with two connections taking turns.
 */
#include "fo_Karten_logic.h"

#include "HvbMain.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

using namespace TestEngines;

// When several bits are set, the highest one decides: 0xC0 has 0x80 and 0x40 and gives 1, 0x60
// gives 2. The low four bits do not count, so 0x0F gives 0 like no bits at all.
TEST(KartenLogik, TheControlTypeShowsItsHighestBit)
{
    const struct
    {
        int Bits, Index;
    } faelle[] = {{0x00, 0}, {0x80, 1}, {0xC0, 1}, {0x40, 2}, {0x60, 2},
                  {0x20, 3}, {0x30, 3}, {0x10, 4}, {0x0F, 0}};
    for (const auto &f : faelle)
        EXPECT_EQ(KontrolltypIndex(f.Bits), f.Index) << f.Bits;
}

// The indices are the last characters of the 16-character number. For kind 2 the ending 234 gives
// 2, 3 and 4; for kind 1 the third character from the end belongs to the number, so Cons stays
// empty. A number that is too short gives empty fields.
TEST(KartenLogik, TheIndexFieldsFollowTheCardNumber)
{
    const KartenIndizes werkstatt = KartenIndizesAus(QStringLiteral("DW00000000001234"), 2);
    EXPECT_EQ(werkstatt.Cons, QStringLiteral("2"));
    EXPECT_EQ(werkstatt.Repl, QStringLiteral("3"));
    EXPECT_EQ(werkstatt.Renew, QStringLiteral("4"));
    const KartenIndizes fahrer = KartenIndizesAus(QStringLiteral("DF00000000001234"), 1);
    EXPECT_TRUE(fahrer.Cons.isEmpty());
    EXPECT_EQ(fahrer.Repl, QStringLiteral("3"));
    EXPECT_EQ(fahrer.Renew, QStringLiteral("4"));
    EXPECT_TRUE(KartenIndizesAus(QStringLiteral("DW0000"), 2).Renew.isEmpty());
}

TEST(KartenLogik, NamesLanguagesAndKinds)
{
    EXPECT_EQ(KartenAnzeigename(QStringLiteral("Berg "), QStringLiteral("  ")),
              QStringLiteral("Berg"));
    EXPECT_EQ(KartenAnzeigename(QStringLiteral("Berg"), QStringLiteral("Ute")),
              QStringLiteral("Berg, Ute"));
    EXPECT_EQ(FahrerInfoSprache(528), QStringLiteral("Niederländisch"));
    EXPECT_EQ(FahrerInfoSprache(40), QStringLiteral("unbekannt"));
    EXPECT_EQ(KartenUebersichtCaption(3),
              QStringLiteral("DRO|VANA Übersicht Kontrollkarte [03010]"));
    EXPECT_EQ(KartenStartSuchfeld(1), 3);
    EXPECT_EQ(KartenStartSuchfeld(4), 1);
}

namespace {

class KartenLogikEngine : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("EINSTELLUNGEN")}); }
};

} // namespace

TEST_P(KartenLogikEngine, ManualCardNumbersAreNeverHandedOutTwice)
{
    if (Stopped())
        return;
    THvbConnection zweite;
    m_db->Configure(zweite);
    zweite.SetDatabaseName(QStringLiteral("zweite"));
    ASSERT_TRUE(zweite.Connect()) << zweite.LastErrorText().toStdString();
    EXPECT_EQ(NaechsteManuelleKartennummer(&m_connection, 1, 1),
              QStringLiteral("0000000000000100"));
    // The other connection raises the row this one wrote; another kind and tenant count apart.
    EXPECT_EQ(NaechsteManuelleKartennummer(&zweite, 1, 1), QStringLiteral("0000000000000200"));
    EXPECT_EQ(NaechsteManuelleKartennummer(&m_connection, 1, 1),
              QStringLiteral("0000000000000300"));
    // Kind 3 has a counter of its own that starts at 1, and its number ends in three zeros where
    // kind 1 has two.
    EXPECT_EQ(NaechsteManuelleKartennummer(&zweite, 1, 3), QStringLiteral("0000000000001000"));
    EXPECT_EQ(NaechsteManuelleKartennummer(&zweite, 2, 1), QStringLiteral("0000000000000100"));
    // The stored value is the bare counter: three calls for tenant 1 and kind 1 leave 3, which was
    // handed out as 300.
    EXPECT_EQ(Anzahl(QStringLiteral("select Wert_Int from EINSTELLUNGEN where Mandant = 1 and "
                                    "Schluessel = 'MANUELLEKARTENNUMMER0'")),
              3);
    EXPECT_FALSE(zweite.InTransaction());
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KartenLogikEngine, AllEngines, PrintEngine);
