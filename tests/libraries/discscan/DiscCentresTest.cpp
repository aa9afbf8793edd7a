// The Parts' edge cases of the disc finding on dark scans and of the centre and angle fits, on
// hand-drawn holes.
#include "prgGR32Extension.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Paper on a dark lid with round holes of diameter 186 (pixel centres on integers).
QImage Holes(const std::vector<QPointF> &centres, QSize size = QSize(2000, 2000))
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(QColor(25, 25, 25));
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 214, 214));
    p.drawRect(150, 150, size.width() - 300, size.height() - 300);
    p.setBrush(QColor(25, 25, 25));
    for (const QPointF c : centres)
        p.drawEllipse(c + QPointF(0.5, 0.5), 93.0, 93.0);
    p.end();
    return canvas.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

TEST(FindDiscCentres, HolesCloserThan120ReducedPixelsAreOneDisc)
{
    const struct
    {
        std::vector<QPointF> holes;
        std::size_t discs;
    } cases[] = {
        {{{700.0, 1000.0}, {1100.0, 1000.0}}, 1U}, // 400 apart: 57 reduced pixels
        {{{500.0, 1000.0}, {1500.0, 1000.0}}, 2U}, // 1000 apart: 142 reduced pixels
        {{{1000.0, 1000.0}}, 1U},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.discs);
        std::vector<DiscCut> list;
        ASSERT_TRUE(FindDiscCentres(Holes(c.holes), list, 1452, 60));
        ASSERT_EQ(list.size(), c.discs);
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].Position, static_cast<int>(i));
            EXPECT_NEAR(list[i].Centre.x(), c.holes[i].x(), 14.0);
            EXPECT_NEAR(list[i].Centre.y(), c.holes[i].y(), 14.0);
        }
    }
    std::vector<DiscCut> none;
    QString error;
    EXPECT_FALSE(
        FindDiscCentres(QImage(7169, 100, QImage::Format_Grayscale8), none, 1452, 60, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(none.empty());
}

TEST(FindCenter, StaysOnTheCentreOfAnIdealHole)
{
    const QPointF centre(1000.0, 1000.0);
    double diameter = 186.0;
    double turn = 0.0;
    QPointF refined;
    FindCenter(Holes({centre}), centre, diameter, turn, 120, refined);
    EXPECT_NEAR(refined.x(), centre.x(), 1.0);
    EXPECT_NEAR(refined.y(), centre.y(), 1.0);
    EXPECT_NEAR(diameter, 186.0, 6.0);
    // Started 12 pixels off, it moves back onto the hole.
    FindCenter(Holes({centre}), centre + QPointF(12.0, -7.0), diameter, turn, 120, refined);
    EXPECT_NEAR(refined.x(), centre.x(), 1.5);
    EXPECT_NEAR(refined.y(), centre.y(), 1.5);
}

TEST(RefineAngle, KeepsTheTurnWithoutADarkLine)
{
    const QImage paper = Holes({{1000.0, 1000.0}});
    EXPECT_EQ(RefineAngle(paper, QPointF(1000.0, 1000.0), 120, 181.0, 0.3), 0.3);
    // Near the border the rays leave the picture: outside reads as bright paper.
    EXPECT_EQ(RefineAngle(paper, QPointF(5.0, 5.0), 10, 181.0, 1.0), 1.0);
}
