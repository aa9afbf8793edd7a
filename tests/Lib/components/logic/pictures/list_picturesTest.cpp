// The list pictures: national flags probed at the centres of their fields, the activity and
// condition pictures present, small and told apart.

#include "list_pictures.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

struct Probe
{
    int x, y;
    QRgb rgb;
};

} // namespace

TEST(CountryFlag, FieldsHaveTheColoursOfTheFlagDescriptions)
{
    // 60 x 40 pixels; points well inside one field each. Colours as the national descriptions
    // give them in RGB (Germany: federal design rules; France: the 2020 navy/red; the Union
    // flag: Pantone 280/186; Denmark: Pantone 186; Türkiye: flag law red; Czechia, Hungary:
    // their state descriptions).
    const struct
    {
        const char *code;
        std::vector<Probe> probes;
    } faelle[] = {
        {"", {{30, 6, 0x000000}, {30, 20, 0xDD0000}, {30, 34, 0xFFCE00}}},
        {"276", {{30, 6, 0x000000}, {30, 20, 0xDD0000}, {30, 34, 0xFFCE00}}},
        {"348", {{30, 6, 0xCD2A3E}, {30, 20, 0xFFFFFF}, {30, 34, 0x436F4D}}},
        {"250", {{10, 20, 0x000091}, {30, 20, 0xFFFFFF}, {50, 20, 0xE1000F}}},
        {"203", {{55, 5, 0xFFFFFF}, {55, 35, 0xD7141A}, {5, 20, 0x11457E}}},
        {"208", {{5, 5, 0xC8102E}, {50, 20, 0xFFFFFF}, {20, 5, 0xFFFFFF}, {50, 35, 0xC8102E}}},
        {"826", {{30, 20, 0xC8102E}, {30, 2, 0xC8102E}, {20, 3, 0x012169}}},
        // The crescent's white between the two circles, the star's centre, the red field.
        {"792", {{3, 3, 0xE30A17}, {11, 20, 0xFFFFFF}, {33, 20, 0xFFFFFF}, {55, 35, 0xE30A17}}},
        // A code without a flag: a grey field.
        {"999", {{30, 20, 0xC0C0C0}}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.code);
        const QImage flagge = CountryFlag(QString::fromLatin1(f.code), QSize(60, 40));
        ASSERT_EQ(flagge.size(), QSize(60, 40));
        for (const Probe &p : f.probes) {
            SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
            EXPECT_EQ(QColor(flagge.pixel(p.x, p.y)).rgb() & 0xFFFFFF, p.rgb);
        }
    }
    EXPECT_EQ(CountryFlag(QString()).size(), QSize(20, 13));
}

TEST(ListPictures, ActivityAndConditionPicturesAreSmallAndDistinct)
{
    std::vector<const QImage *> bilder;
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const QImage &bild = ActivityPicture(ActivityPictureKind(k));
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), QSize(16, 16));
        for (const QImage *frueher : bilder)
            EXPECT_NE(*frueher, bild);
        bilder.push_back(&bild);
        // Cells point at the picture: every call gives the same object.
        EXPECT_EQ(&ActivityPicture(ActivityPictureKind(k)), &bild);
    }
    // Kinds outside the list show the unknown activity.
    EXPECT_EQ(&ActivityPicture(ActivityPictureKind(17)),
              &ActivityPicture(ActivityPictureKind::Unknown));
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const QImage &bild = ConditionPicture(k);
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), QSize(16, 16));
        for (const QImage *frueher : bilder)
            EXPECT_NE(*frueher, bild);
        bilder.push_back(&bild);
    }
    EXPECT_TRUE(ConditionPicture(0).isNull());
    EXPECT_TRUE(ConditionPicture(4).isNull());
}
