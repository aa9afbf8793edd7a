/*
 * Checks the lookups from nation and region codes to texts, and the two strings built from a card
 * identification: one for display, one as a key. The lookups are probed at the edges of their
 * tables, where a code without an entry must give a fallback text. The card records are filled by
 * hand, and both builders run on the same record so that their different padding shows.
 */
#include "un_NationTexte.h"

#include <gtest/gtest.h>

TEST(NationTexte, NationTextsByCode)
{
    // 53, 100 and 252 lie in the gap between the two code ranges and fall back to "UNK", the text
    // that code 52 has itself.
    const struct
    {
        int code;
        const char *text;
    } cases[] = {
        {0, ""},     {1, "A"},     {13, "D"},    {15, "E"},    {20, "FR"},
        {21, "UK"},  {52, "UNK"},  {53, "UNK"},  {100, "UNK"}, {252, "UNK"},
        {253, "EC"}, {254, "EUR"}, {255, "WLD"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetNationText(c.code), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(GetNationName(13), QStringLiteral("Deutschland"));
    EXPECT_EQ(GetNationName(20), QStringLiteral("Färöer"));
    EXPECT_EQ(GetNationName(0), QStringLiteral("na"));
    EXPECT_EQ(GetNationName(255), QStringLiteral("Übrige Weltimplementation"));
    // Annex IB NationNumeric: 0 to 52, then 253 to 255.
    EXPECT_EQ(GetNationCount(), 56);
}

TEST(NationTexte, RegionTextsByCode)
{
    // 17 is the last region with a text; 18 and -1 get the same "na" as code 0.
    EXPECT_EQ(GetRegionText(0), QStringLiteral("na"));
    EXPECT_EQ(GetRegionText(5), QStringLiteral("Spanien - Cataluña"));
    EXPECT_EQ(GetRegionText(17), QStringLiteral("Spanien - Pais Vasco"));
    EXPECT_EQ(GetRegionText(18), QStringLiteral("na"));
    EXPECT_EQ(GetRegionText(-1), QStringLiteral("na"));
}

TEST(NationTexte, CardIdentTextAndKey)
{
    // The display text pads the nation to three characters ("D  "), while the key writes its code
    // as three digits: 013, then the 14-character number, then 0 and 1.
    TDTCO_Rec_CardIdent driver;
    driver.Kartentyp = 1;
    driver.Nation = 13;
    driver.Nummer = QStringLiteral("DF000012345678");
    driver.Ersatzindex = QStringLiteral("0");
    driver.Erneuerungsindex = QStringLiteral("1");
    EXPECT_EQ(FormatKartenIdent(driver), QStringLiteral("D  /DF000012345678 0 1"));
    EXPECT_EQ(GetKartenSchluessel(driver), QStringLiteral("013DF00001234567801"));

    // In the key, W123 is padded to 13 characters so that the Folgeindex 2 lands in the 14th place
    // and both keys are 19 long. The display text adds the index without padding.
    TDTCO_Rec_CardIdent workshop;
    workshop.Kartentyp = 2;
    workshop.Nation = 18;
    workshop.Nummer = QStringLiteral("W123");
    workshop.Folgeindex = QStringLiteral("2");
    workshop.Ersatzindex = QStringLiteral("0");
    workshop.Erneuerungsindex = QStringLiteral("0");
    EXPECT_EQ(FormatKartenIdent(workshop), QStringLiteral("FIN/W1232 0 0"));
    EXPECT_EQ(GetKartenSchluessel(workshop), QStringLiteral("018W123         200"));

    // A nation alone does not make a card: both strings stay empty.
    TDTCO_Rec_CardIdent empty;
    empty.Nation = 13;
    EXPECT_TRUE(FormatKartenIdent(empty).isEmpty());
    EXPECT_TRUE(GetKartenSchluessel(empty).isEmpty());
}
