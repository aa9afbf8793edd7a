#include "tu_hcomplib_text.h"

#include "tu_hlib.h"
#include "tu_localty.h"
#include "uplang.h"

#include <gtest/gtest.h>

namespace {

class DateTextsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SetDatumFormat(1, 1);
        ClearLanguageTexts();
    }
};

} // namespace

TEST_F(DateTextsTest, PatternsFollowTheConfiguredOrderAndSeparators)
{
    const struct
    {
        int format;
        int separator;
        const char *date;
        const char *text; // 2024-03-05 07:08:09
    } cases[] = {
        {1, 1, "dd'.'mm'.'yyyy", "05.03.2024"}, {2, 3, "yyyy'-'mm'-'dd", "2024-03-05"},
        {3, 2, "mm'/'dd'/'yyyy", "03/05/2024"}, {4, 1, "yyyy'.'dd'.'mm", "2024.05.03"},
        {5, 1, "mm'.'yyyy'.'dd", "03.2024.05"}, {6, 2, "dd'/'yyyy'/'mm", "05/2024/03"},
        {9, 9, "dd'.'mm'.'yyyy", "05.03.2024"}, // invalid settings: the usual order
    };
    const TDateTime value = EncodeDateTime(2024, 3, 5, 7, 8, 9);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        SetDatumFormat(c.format, c.separator);
        EXPECT_EQ(GetDatumFormat(), QLatin1String(c.date));
        EXPECT_EQ(DatumToStr(value), QLatin1String(c.text));
    }
    SetDatumFormat(1, 1);
    EXPECT_EQ(GetZeitFormat(), QStringLiteral("hh':'nn"));
    EXPECT_EQ(GetZeitSekFormat(), QStringLiteral("hh':'nn':'ss"));
    EXPECT_EQ(GetDatumZeitFormat(), QStringLiteral("dd'.'mm'.'yyyy hh':'nn"));
    EXPECT_EQ(GetDatumZeitSekFormat(), QStringLiteral("dd'.'mm'.'yyyy hh':'nn':'ss"));
    EXPECT_EQ(DatumZeitToStr(value), QStringLiteral("05.03.2024 07:08"));
    EXPECT_EQ(ZeitToStr(value), QStringLiteral("07:08"));
    EXPECT_EQ(FormatDateTimePattern(GetDatumZeitSekFormat(), value),
              QStringLiteral("05.03.2024 07:08:09"));
    EXPECT_EQ(DatumZeitSekToStr(value), QStringLiteral("05.03.2024 07:08:09"));
}

TEST_F(DateTextsTest, ValuesThatStandForNoDateGiveEmptyTexts)
{
    EXPECT_EQ(DatumToStrLeer(10.0), QString());
    EXPECT_EQ(DatumToStrLeer(10.5), QStringLiteral("09.01.1900"));
    EXPECT_EQ(DatumToStrLeer(0), QString());
    EXPECT_EQ(DatumToStr(0), QStringLiteral("30.12.1899"));
    const TDateTime limit = EncodeDateTime(1900, 1, 31);
    EXPECT_EQ(DatumZeitToStrLeer(limit), QString());
    EXPECT_EQ(DatumZeitToStrLeer(EncodeDateTime(1900, 1, 31, 0, 1)),
              QStringLiteral("31.01.1900 00:01"));
    EXPECT_EQ(DatumZeitToStrLeer(EncodeDateTime(2999, 12, 30)), QString());
    EXPECT_EQ(DatumZeitToStrLeer(EncodeDateTime(2999, 12, 29, 23, 59)),
              QStringLiteral("29.12.2999 23:59"));
}

TEST_F(DateTextsTest, PartsOfAValue)
{
    const TDateTime value = EncodeDateTime(2024, 3, 5, 7, 8, 9);
    const struct
    {
        std::uint16_t parts;
        const char *text;
    } cases[] = {
        {dztDatum | dztZeit, "05.03.2024"},
        {dztDatumZeit | dztDatum, "05.03.2024 07:08"},
        {dztJahr4 | dztJahr2, "2024"},
        {dztJahr2 | dztMonat, "03.24"},
        {dztTag | dztSekunde, "05 09"},
        {dztStunde | dztMinute | dztSekunde, "07:08:09"},
        {0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DatumZeitTeileToStr(c.parts, value), QLatin1String(c.text));
    }
    SetDatumFormat(2, 3);
    EXPECT_EQ(DatumZeitTeileToStr(dztDatum, value), QStringLiteral("2024-03-05"));
}

TEST_F(DateTextsTest, NamesOfDaysCountriesAndLanguages)
{
    const struct
    {
        QString got;
        const char *expected;
    } cases[] = {
        {WochentagText(1), "Montag"},
        {WochentagText(7), "Sonntag"},
        {WochentagText(0), "unbekannt"},
        {WochentagText(8), "unbekannt"},
        {JaNeinText(true), "Ja"},
        {JaNeinText(false), "Nein"},
        {LandText(276), "Deutschland"},
        {LandText(826), "Großbritannien"},
        {LandText(999), "999"},
        {SpracheText(0x656E), "Englisch"},
        {SpracheText(SprachCode('a', 'r')), "Arabisch"},
        {SpracheText(1), "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
    }
    AddLanguageText(QStringLiteral("Montag"), QStringLiteral("Monday"));
    EXPECT_EQ(WochentagText(1), QStringLiteral("Monday"));
    EXPECT_EQ(LandNamen().size(), 35u);
    EXPECT_EQ(SpracheNamen().size(), 27u);
    EXPECT_EQ(THLocalCountryTable().size(), 35u);
    EXPECT_EQ(THLocalLanguageTable().size(), 27u);
}
