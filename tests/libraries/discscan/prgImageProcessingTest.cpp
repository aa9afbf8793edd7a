// The image processor and the small picture functions on hand-made pictures; every expected
// value is worked out by hand from the rules of the filters.
#include "prgImageProcessing.h"
#include "GR32_Transforms2.h"
#include "prgGR32Extension.h"
#include "realfft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace {

// A new QImage holds uninitialised pixels, so the fill is what makes untouched pixels a known
// value in the tests.
QImage Grey(int w, int h, int value = 0)
{
    QImage image(w, h, QImage::Format_Grayscale8);
    image.fill(value);
    return image;
}

// Each value is cut to eight bits, so the lists must stay within 0 to 255; 256 would be stored as
// 0.
QImage Row(const std::vector<int> &values)
{
    QImage image = Grey(static_cast<int>(values.size()), 1);
    for (std::size_t x = 0; x < values.size(); ++x)
        image.scanLine(0)[x] = static_cast<std::uint8_t>(values[x]);
    return image;
}

// Reads through constScanLine, which does not detach the shared pixel data, and widens to int so
// that a failed comparison prints numbers and not characters.
std::vector<int> RowOf(const QImage &image, int y = 0)
{
    std::vector<int> out;
    for (int x = 0; x < image.width(); ++x)
        out.push_back(image.constScanLine(y)[x]);
    return out;
}

int At(const QImage &image, int x, int y)
{
    return image.constScanLine(y)[x];
}

} // namespace

TEST(TPrgImageProcessor, AutoLevelsStretchesSmallPicturesBetweenMinimumAndMaximum)
{
    // 10 x 10 pixels: t = 0, so lo and hi are the extreme values 50 and 150.
    QImage image = Grey(10, 10, 100);
    image.scanLine(0)[0] = 50;
    image.scanLine(9)[9] = 150;
    TPrgImageProcessor processor;
    processor.SetBitmap(image);
    ASSERT_TRUE(processor.AutoLevels());
    EXPECT_EQ(At(processor.Bitmap(), 0, 0), 0);
    EXPECT_EQ(At(processor.Bitmap(), 9, 9), 255);
    // The factor 2.55 is 255 / (150 - 50). Pixel 100 gives 50 x 2.55 = 127.5, so 127 also pins
    // that the result is cut and not rounded.
    EXPECT_EQ(At(processor.Bitmap(), 5, 5), 127); // trunc(50 x 2.55)
}

TEST(TPrgImageProcessor, AutoLevelsIgnoresOutliersAndLeavesUniformPictures)
{
    // 100 x 100 pixels of 50..200 (66 or 67 of each value) and one 0: t = 10 pixels.
    QImage image = Grey(100, 100);
    for (int i = 0; i < 10000; ++i)
        image.scanLine(i / 100)[i % 100] = static_cast<std::uint8_t>(50 + i % 151);
    // A single black pixel stays under the 10 pixels that may be ignored, so the lower level
    // remains 50 and this pixel clamps to 0. Were it counted, the range would be 0 to 200 and the
    // 125 checked below would become 159.
    image.scanLine(0)[0] = 0;
    TPrgImageProcessor processor;
    processor.SetBitmap(image);
    ASSERT_TRUE(processor.AutoLevels());
    EXPECT_EQ(At(processor.Bitmap(), 0, 0), 0);
    EXPECT_EQ(At(processor.Bitmap(), 75, 0), 127); // 125: trunc(75 x 255 / 150)
    EXPECT_EQ(At(processor.Bitmap(), 50, 1), 255); // 200 (index 150)
    // With one grey value the lower and upper level coincide and there is no range to stretch. The
    // call must still report success and hand back the same pixels.
    const QImage uniform = Grey(40, 40, 77);
    processor.SetBitmap(uniform);
    ASSERT_TRUE(processor.AutoLevels());
    EXPECT_EQ(processor.Bitmap(), uniform);
}

TEST(TPrgImageProcessor, SmoothIsARunningMeanThatKeepsTheBorders)
{
    QImage image = Grey(4, 3, 0);
    const int rows[3][4] = {{9, 9, 9, 9}, {0, 30, 0, 30}, {9, 9, 9, 9}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            image.scanLine(y)[x] = static_cast<std::uint8_t>(rows[y][x]);
    }
    TPrgImageProcessor processor;
    processor.SetBitmap(image);
    ASSERT_TRUE(processor.Smooth());
    // Row pass of the middle row: (0+30+0)/3 = 10, then (10+0+30)/3 = 13 (running);
    // column pass: (9+10+9)/3 = 9, (9+13+9)/3 = 10; borders unchanged.
    EXPECT_EQ(RowOf(processor.Bitmap(), 0), (std::vector<int>{9, 9, 9, 9}));
    // The 13 proves that the mean feeds on values already smoothed: with the old left neighbour it
    // would be (30+0+30)/3 = 20. The last column shows the cut, as 32 / 3 = 10.67 gives 10.
    EXPECT_EQ(RowOf(processor.Bitmap(), 1), (std::vector<int>{0, 9, 10, 30}));
    EXPECT_EQ(RowOf(processor.Bitmap(), 2), (std::vector<int>{9, 9, 9, 9}));
}

TEST(TPrgImageProcessor, SharpenClampsToTheGreyRange)
{
    // A hard step from 0 to 255 between columns 2 and 3. Sharpening overshoots at such an edge,
    // and without clamping the cast to eight bits would wrap, for example 260 to 4. With clamping
    // the picture comes out unchanged.
    QImage image = Grey(6, 6, 0);
    for (int y = 0; y < 6; ++y) {
        for (int x = 3; x < 6; ++x)
            image.scanLine(y)[x] = 255;
    }
    TPrgImageProcessor processor;
    processor.SetBitmap(image);
    ASSERT_TRUE(processor.Sharpen());
    for (int y = 0; y < 6; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(RowOf(processor.Bitmap(), y), (std::vector<int>{0, 0, 0, 255, 255, 255}));
    }
}

TEST(TPrgImageProcessor, NoiseFilterRemovesOnlySpikesBelowTheThreshold)
{
    // The threshold of 20 is not the height of the spike alone: 112 stands just 12 above its
    // neighbours and survives. The differences to both sides taken together fit the cases, 8 + 8 =
    // 16 below the threshold and 12 + 12 = 24 above it. The ramp has no spike and must pass
    // through.
    const struct
    {
        std::vector<int> in;
        std::vector<int> out;
    } cases[] = {
        {{100, 108, 100}, {100, 100, 100}},
        {{100, 112, 100}, {100, 112, 100}},
        {{100, 100, 108, 100, 100}, {100, 100, 100, 100, 100}},
        {{50, 60, 70, 80}, {50, 60, 70, 80}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        TPrgImageProcessor processor;
        processor.SetBitmap(Row(c.in));
        ASSERT_TRUE(processor.NoiseFilter(20));
        EXPECT_EQ(RowOf(processor.Bitmap()), c.out);
    }
}

TEST(TPrgImageProcessor, IncContrastOnlyAmplifiesSlopesBetweenFlatPointsOfOneLevel)
{
    // One amplification adds one percent: 200 becomes 202 and 100 becomes 101. In the nested case
    // the peak is 50 + 102.01, stored as 152, while the shoulders of 50 keep their value.
    // Single-row pictures suffice because the ranges are searched along a row.
    const struct
    {
        std::vector<int> in;
        std::vector<int> out;
    } cases[] = {
        {{0, 0, 200, 0, 0}, {0, 0, 202, 0, 0}},       // flat at 0 and 3, same level, 3 apart
        {{0, 200, 0, 0, 0}, {0, 200, 0, 0, 0}},       // no flat start before the spike
        {{10, 20, 30, 40, 50}, {10, 20, 30, 40, 50}}, // a ramp never returns to its level
        {{0, 0, 100, 0, 100, 0, 0}, {0, 0, 101, 0, 101, 0, 0}}, // flat at 0 and 5, slopes between
        // Nested ranges: [2, 4] inside [0, 6] is amplified twice (100 x 1.01 x 1.01 = 102.01).
        {{10, 10, 50, 50, 150, 50, 50, 10, 10}, {10, 10, 50, 50, 152, 50, 50, 10, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        TPrgImageProcessor processor;
        processor.SetBitmap(Row(c.in));
        ASSERT_TRUE(processor.IncContrast());
        EXPECT_EQ(RowOf(processor.Bitmap()), c.out);
    }
}

TEST(TPrgImageProcessor, DoublesAndHalvesByInterpolationAndAveraging)
{
    QImage image = Grey(2, 2);
    image.scanLine(0)[0] = 0;
    image.scanLine(0)[1] = 100;
    image.scanLine(1)[0] = 100;
    image.scanLine(1)[1] = 200;
    TPrgImageProcessor processor;
    processor.SetBitmap(image);
    ASSERT_TRUE(processor.DoubleSize());
    ASSERT_EQ(processor.Bitmap().size(), QSize(4, 4));
    // Even positions keep the source pixels, odd ones take the mean with the next pixel, as in (0
    // + 100) / 2 = 50. The last column and row have no next pixel and repeat their value.
    EXPECT_EQ(RowOf(processor.Bitmap(), 0), (std::vector<int>{0, 50, 100, 100}));
    EXPECT_EQ(RowOf(processor.Bitmap(), 1), (std::vector<int>{50, 100, 150, 150}));
    EXPECT_EQ(RowOf(processor.Bitmap(), 2), (std::vector<int>{100, 150, 200, 200}));
    EXPECT_EQ(RowOf(processor.Bitmap(), 3), (std::vector<int>{100, 150, 200, 200}));
    // Works on the doubled picture the processor still holds. Each 2 x 2 block is averaged,
    // (0+50+50+100)/4 = 50, so halving does not bring back the original 0.
    ASSERT_TRUE(processor.HalveSize());
    EXPECT_EQ(RowOf(processor.Bitmap(), 0), (std::vector<int>{50, 125}));
    EXPECT_EQ(RowOf(processor.Bitmap(), 1), (std::vector<int>{125, 200}));
}

TEST(TPrgImageProcessor, RefusesPicturesBeyondItsLimitsAndKeepsThem)
{
    TPrgImageProcessor processor;
    // Doubling 2049 rows would give 4098, the height that Smooth refuses further down. A refusal
    // must set an error text and leave the picture as it was.
    const QImage tall = Grey(4, 2049, 10);
    processor.SetBitmap(tall);
    EXPECT_FALSE(processor.DoubleSize());
    EXPECT_FALSE(processor.LastError().isEmpty());
    EXPECT_EQ(processor.Bitmap(), tall);
    processor.SetBitmap(Grey(4, 4098));
    EXPECT_FALSE(processor.Smooth());
    processor.SetBitmap(QImage());
    EXPECT_FALSE(processor.AutoLevels());
}

TEST(ApplyFilterAction, GivesEightBitGreyOfTheInputSize)
{
    // A width of 50 makes the scan lines longer than their pixels, 152 bytes for 150 in colour and
    // 52 for 50 in grey, so code that ignores the padding would shear the picture.
    QImage colour(50, 40, QImage::Format_RGB888);
    colour.fill(QColor(30, 60, 90));
    for (const FilterAction action :
         {FilterAction::AutoLevels, FilterAction::Sharpen, FilterAction::Smooth,
          FilterAction::NoiseFilter, FilterAction::IncContrast}) {
        SCOPED_TRACE(static_cast<int>(action));
        QString error;
        const QImage out = ApplyFilterAction(colour, action, &error);
        ASSERT_FALSE(out.isNull()) << error.toStdString();
        EXPECT_EQ(out.format(), QImage::Format_Grayscale8);
        EXPECT_EQ(out.size(), QSize(50, 40));
        // The plain mean matters here: Qt's weighted qGray would give 54 for this colour.
        EXPECT_EQ(At(out, 25, 20), 60); // (90 + 60 + 30) div 3, a flat picture stays flat
    }
}

TEST(BoxBlur, ZeroPassesLeaveThePicture)
{
    QImage image = Grey(4, 3, 0);
    const std::vector<int> middle{0, 90, 0, 90};
    for (int x = 0; x < 4; ++x)
        image.scanLine(1)[x] = static_cast<std::uint8_t>(middle[x]);
    // The blur changes its argument in place. As zero passes must leave the pixels alone, the
    // one-pass check below starts from the same values.
    BoxBlur(image, 0);
    EXPECT_EQ(RowOf(image, 1), middle);
    // Rows: (0+90+0)/3 = 30, (30+0+90)/3 = 40; columns: (0+30+0)/3 = 10, (0+40+0)/3 = 13.
    BoxBlur(image, 1);
    EXPECT_EQ(RowOf(image, 1), (std::vector<int>{0, 10, 13, 90}));
    EXPECT_EQ(RowOf(image, 0), (std::vector<int>{0, 0, 0, 0}));
}

TEST(FFTOrderForSize, FollowsTheTable)
{
    // Mostly the whole part of the base 2 logarithm, as 1023 gives 9 and 1024 gives 10. The
    // exceptions are the reason for the table: 0 is raised to 2, 2044 already gets 11, 8192 stays
    // at 12, and the sizes 8193 and -1 fall back to 11.
    const int cases[][2] = {{0, 2},     {7, 2},     {8, 3},     {127, 6},   {128, 7},
                            {1023, 9},  {1024, 10}, {2043, 10}, {2044, 11}, {4095, 11},
                            {4096, 12}, {8192, 12}, {8193, 11}, {-1, 11}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(FFTOrderForSize(c[0]), c[1]);
    }
}

TEST(ForwardFft, AgreesWithTheDefiningSum)
{
    std::vector<double> values(16);
    for (int i = 0; i < 16; ++i)
        values[i] = std::sin(i * 0.7) * 40.0 + (i % 3) * 5.0;
    const std::vector<std::complex<double>> bins = ForwardFft(values, 16);
    for (int k = 0; k < 16; ++k) {
        std::complex<double> sum;
        for (int n = 0; n < 16; ++n)
            sum += values[n] * std::polar(1.0, -2.0 * M_PI * k * n / 16.0);
        // The forward transform carries the factor 1/16, so bin 0 is the mean of the values. The
        // negative exponent above matters too: the opposite sign would flip the imaginary parts.
        sum /= 16.0;
        EXPECT_NEAR(bins[k].real(), sum.real(), 1e-9) << k;
        EXPECT_NEAR(bins[k].imag(), sum.imag(), 1e-9) << k;
    }
}

TEST(Downscale, AveragesBlocksAndLeavesTheLastRowAndColumn)
{
    // 25 x 25 by 10 gives 2 x 2, of which only (0, 0) is computed; its block holds 50 pixels
    // of 0 and 50 of 25: 12.5 rounds to the even 12.
    QImage source = Grey(25, 25, 200);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            source.scanLine(y)[x] = x < 5 ? 0 : 25;
    }
    QImage target;
    Downscale(source, target, 10);
    ASSERT_EQ(target.size(), QSize(2, 2));
    EXPECT_EQ(At(target, 0, 0), 12);
    EXPECT_EQ(At(target, 1, 0), 0);
    EXPECT_EQ(At(target, 0, 1), 0);
    EXPECT_EQ(At(target, 1, 1), 0);
}

TEST(DominantTone, DarkestBelowOneHundredBrightestFromIt)
{
    // The most frequent tone picks the branch. The mean lies below 100 in both rounds, 98.72 and
    // 99.7, yet the second one must return the brightest tone. The corners are inclusive, so 9, 9
    // covers the whole picture.
    for (const int common : {99, 100}) {
        SCOPED_TRACE(common);
        QImage image = Grey(10, 10, common);
        image.scanLine(0)[0] = 20;
        image.scanLine(0)[1] = 150;
        EXPECT_EQ(DominantTone(image, 0, 0, 9, 9), common == 99 ? 20 : 150);
        EXPECT_EQ(DominantTone(image, 2, 2, 50, 50), common); // clipped, one value only
    }
}

TEST(ToneList, BrightestFirstOnLightPicturesDarkestFirstOnDark)
{
    QImage light = Grey(10, 10, 200);
    light.scanLine(0)[0] = 150;
    light.scanLine(0)[1] = 250;
    const std::vector<ToneEntry> a = ToneList(light);
    ASSERT_EQ(a.size(), 3U);
    EXPECT_EQ(a[0].Value, 250);
    EXPECT_EQ(a[2].Value, 150);
    QImage dark = light;
    // One pixel of 30 among 100 is enough to turn the order round. Writing to the copy detaches
    // it, so the light picture keeps its three tones.
    dark.scanLine(0)[2] = 30;
    const std::vector<ToneEntry> b = ToneList(dark);
    ASSERT_EQ(b.size(), 4U);
    EXPECT_EQ(b[0].Value, 30);
    EXPECT_EQ(b[0].Count, 1);
    EXPECT_EQ(b[3].Value, 250);
}

TEST(MeanBrightness, MeansThePixelsAboveOneHundred)
{
    // The limit is strict: (101 + 104) / 2 = 102.5 is cut to 102, whereas counting the 100 as well
    // would give 101. With no pixel above the limit the result is 0 and not a division by zero.
    EXPECT_EQ(MeanBrightness(Row({101, 104, 50, 100})), 102);
    EXPECT_EQ(MeanBrightness(Row({100, 3, 0})), 0);
}

TEST(SmoothRunning7, RunsOverTheInnerValuesOnly)
{
    // Eight values leave two full windows of seven, centred on 3 and 4. The second one already
    // sees the new v[3] = 1, hence 1/7.
    std::vector<float> v{7, 0, 0, 0, 0, 0, 0, 0};
    SmoothRunning7(v.data(), 8, 1);
    EXPECT_FLOAT_EQ(v[3], 1.0f);        // (7 + 0 x 6) / 7
    EXPECT_FLOAT_EQ(v[4], 1.0f / 7.0f); // (0 + 0 + 1 + 0 + 0 + 0 + 0) / 7, running
    EXPECT_FLOAT_EQ(v[0], 7.0f);
    // Six values hold no full window, so even five passes change nothing.
    std::vector<float> shortList{1, 2, 3, 4, 5, 6};
    SmoothRunning7(shortList.data(), 6, 5);
    EXPECT_EQ(shortList, (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

TEST(TPolarAngleTransformation, HalfTurnPhaseIsTheIdentity)
{
    TPolarAngleTransformation t;
    t.SetAngle(360.0);
    t.SetPhase(M_PI);
    t.SetCenter(QPointF(100.0, 80.0));
    // The points lie in different directions from the centre; the last is the centre itself, where
    // the radius is 0 and no angle is defined, and it must still map to itself.
    for (const QPointF p : {QPointF(130, 80), QPointF(100, 20), QPointF(37.5, 141.25),
                            QPointF(170, 10), QPointF(100, 80)}) {
        const QPointF q = t.ReverseTransform(p);
        EXPECT_NEAR(q.x(), p.x(), 1e-9);
        EXPECT_NEAR(q.y(), p.y(), 1e-9);
    }
    t.SetPhase(0.0); // the point reflection through the centre
    // Reflection means twice the centre minus the point: 200 - 130 = 70 and 160 - 60 = 100.
    const QPointF r = t.ReverseTransform(QPointF(130, 60));
    EXPECT_NEAR(r.x(), 70.0, 1e-9);
    EXPECT_NEAR(r.y(), 100.0, 1e-9);
    t.SetPhase(-0.5); // reduced into [0, 2 pi)
    EXPECT_NEAR(t.Phase(), 2.0 * M_PI - 0.5, 1e-12);
}
