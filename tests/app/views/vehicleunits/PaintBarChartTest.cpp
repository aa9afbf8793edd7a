// The bar chart painter: the tick step rule and bars measured in a QImage.
#include "un_PaintBarChart.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Counts the pure red pixels in column x, each comparison adding 0 or 1. That is the height of the
// bar crossing the column only as long as nothing else in the chart is painted in exactly this
// red.
int RedHeight(const QImage &img, int x)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        n += img.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}

int RedColumnsFrom(const QImage &img, int y)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += img.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}

} // namespace

TEST(PaintBarChart, NiceStepRoundsToAMultipleOfFive)
{
    // The expected steps are multiples of 5 times a power of ten: 13 / 5 = 2.6 rounds to 3 and
    // gives 15, while 0.37 / 0.05 = 7.4 rounds to 7 and gives 0.35.
    const struct
    {
        double raw;
        double step;
    } cases[] = {{42, 40}, {2.2, 2}, {7.3, 5}, {13, 15}, {0.37, 0.35}, {1, 1}, {1000, 1000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_NEAR(NiceStep(1, c.raw), c.step, 1e-9);
        // Four ticks over four times the maximum leave the same raw step, so the result must
        // depend on the quotient alone.
        EXPECT_NEAR(NiceStep(4, 4 * c.raw), c.step, 1e-9);
    }
    // No positive maximum or no ticks: no step, and no endless search.
    EXPECT_EQ(NiceStep(5, 0), 0);
    EXPECT_EQ(NiceStep(0, 10), 0);
    EXPECT_EQ(NiceStep(5, -3), 0);
}

TEST(PaintBarChart, BarsAreScaledToTheLargestValue)
{
    QImage img(640, 400, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    const TBarChartItems items{{QStringLiteral("0;-;8"), 10},
                               {QStringLiteral("9;-;16"), 40},
                               {QStringLiteral("17;-;24"), 25}};
    PaintBarChart(p, QRect(0, 0, 640, 400), items, QStringLiteral("Dauer"), QStringLiteral("Km/h"));
    p.end();
    // Every bar is red, the tallest four times the first, the last 2.5 times.
    std::vector<int> heights;
    for (int x = 0; x < img.width(); ++x) {
        const int h = RedHeight(img, x);
        // Scanning from left to right, a new height is noted only if it differs by more than 3
        // pixels from the last one. Neighbouring columns of one bar thus count once, but two
        // adjacent bars of nearly equal height would merge, so the test values must lie well
        // apart.
        if (h > 0 && (heights.empty() || std::abs(heights.back() - h) > 3))
            heights.push_back(h);
    }
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_NEAR(double(heights[1]) / heights[0], 4.0, 0.15);
    EXPECT_NEAR(double(heights[2]) / heights[0], 2.5, 0.1);
    // The rectangle is cleared to white first.
    EXPECT_EQ(img.pixel(639, 0), qRgb(255, 255, 255));
}

TEST(PaintBarChart, NoUsableMaximumDrawsAxesOnly)
{
    for (double value : {0.0, -5.0}) {
        SCOPED_TRACE(value);
        // The image is left unfilled, so the zero red count below also relies on the painter
        // clearing its whole rectangle.
        QImage img(400, 300, QImage::Format_RGB32);
        QPainter p(&img);
        PaintBarChart(p, QRect(0, 0, 400, 300), {{QStringLiteral("a"), value}},
                      QStringLiteral("Dauer"), QStringLiteral("Km/h"));
        p.end();
        int red = 0;
        for (int y = 0; y < 300; ++y)
            red += RedColumnsFrom(img, y);
        EXPECT_EQ(red, 0);
        // The base axis is drawn black across the right part.
        int black = 0;
        for (int y = 0; y < 300; ++y)
            black += img.pixel(390, y) == qRgb(0, 0, 0);
        EXPECT_GE(black, 1);
    }
}

TEST(PaintBarChart, PrinterSizedAndScreenSizedChartsMatchInProportion)
{
    const TBarChartItems items{{QStringLiteral("a"), 30}, {QStringLiteral("b"), 60}};
    const auto ratio = [&](int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        QPainter p(&img);
        PaintBarChart(p, QRect(0, 0, w, h), items, QStringLiteral("Dauer"),
                      QStringLiteral("U/Min"));
        p.end();
        std::vector<int> hs;
        for (int x = 0; x < w; ++x) {
            const int r = RedHeight(img, x);
            if (r > 0 && (hs.empty() || std::abs(hs.back() - r) > 3))
                hs.push_back(r);
        }
        // Anything but two distinct heights yields 0.0, which fails the comparisons below instead
        // of reading past the list.
        return hs.size() == 2 ? double(hs[1]) / hs[0] : 0.0;
    };
    EXPECT_NEAR(ratio(500, 300), 2.0, 0.1);
    // The tolerance is tighter here because rounding to whole pixels weighs less on taller bars.
    EXPECT_NEAR(ratio(2000, 1200), 2.0, 0.05);
}
