// Centre and angle fits and the calibration on the generator's discs (known centre and turn),
// and the thresholds of the adjustment and the fingerprint search on hand-made pictures.
#include "disccalibration.h"
#include "discpictures.h"
#include "prgGR32Extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double DegToRad = M_PI / 180.0;

// Difference of two angles in degrees, reduced into (-180, 180].
double AngleError(double a, double b)
{
    double d = std::fmod((a - b) / DegToRad, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return d;
}

} // namespace

TEST(CalibrateDisc, FindsCentreAndTurnOfGeneratedDiscsOnBothLids)
{
    using namespace DiscCalibration;
    const struct
    {
        bool dark;
        QPointF centre;
        double turn;
        unsigned seed;
    } cases[] = {
        {true, {726.0, 726.0}, 0.0, 1},    {true, {741.3, 713.6}, 37.3, 2},
        {true, {705.5, 748.2}, 211.7, 3},  {false, {726.0, 726.0}, 0.0, 4},
        {false, {739.4, 718.7}, 123.9, 5}, {false, {712.2, 735.5}, 302.4, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.dark ? "dark" : "light") << " turn " << c.turn);
        const QImage part = DiscPictures::DiscPicture(c.dark, c.centre, c.turn, c.seed);
        const int level = DominantTone(part, 0, 0, 100, 100);
        // The disc switch starts from the middle of the cut and the turn of the finding (0).
        const Calibration result = CalibrateDisc(part, QPointF(726.0, 726.0), 0.0, level);
        EXPECT_EQ(result.UsedCentreFit, c.dark ? CentreFit::FindCenter : CentreFit::FitCenterEdges);
        EXPECT_EQ(result.UsedAngleFit, c.dark ? AngleFit::RefineAngle : AngleFit::KeyholeSearch);
        EXPECT_NEAR(result.Centre.x(), c.centre.x(), 1.0);
        EXPECT_NEAR(result.Centre.y(), c.centre.y(), 1.0);
        // Half a degree on both lids: on a light lid the keyhole search refines the centre
        // between pixels, since a centre 0.8 pixels off turns the nose by 0.4 degrees.
        EXPECT_NEAR(AngleError(result.Angle, c.turn * DegToRad), 0.0, 0.5);
    }
}

TEST(CalibrateDisc, LevelsPickTheFindersAndTheUprightPictureIsMasked)
{
    using namespace DiscCalibration;
    const struct
    {
        int level;
        CentreFit centre;
        AngleFit angle;
    } cases[] = {
        {119, CentreFit::FindCenter, AngleFit::RefineAngle},
        {120, CentreFit::FindCenter, AngleFit::KeyholeSearch},
        {180, CentreFit::FindCenter, AngleFit::KeyholeSearch},
        {181, CentreFit::FitCenterEdges, AngleFit::KeyholeSearch},
    };
    const QPointF centre(733.0, 719.0);
    const QImage part = DiscPictures::DiscPicture(true, centre, 123.0, 9);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CentreFitForLevel(c.level), c.centre);
        EXPECT_EQ(AngleFitForLevel(c.level), c.angle);
        const Calibration result =
            CalibrateDisc(part, QPointF(726.0, 726.0), 0.0, c.level, 12, c.level == 119);
        EXPECT_EQ(result.UsedCentreFit, c.centre);
        EXPECT_EQ(result.UsedAngleFit, c.angle);
    }
    // Level 119: turned upright about the centre, the nose points right; beyond 726 pixels
    // everything is the view's black.
    const Calibration upright = CalibrateDisc(part, QPointF(726.0, 726.0), 0.0, 19);
    const auto grey = [&](double dx, double dy) {
        return upright.Upright
            .pixelColor(qRound(upright.Centre.x() + dx), qRound(upright.Centre.y() + dy))
            .red();
    };
    EXPECT_LT(grey(140.0, 0.0), 80);  // inside the nose: the lid
    EXPECT_GT(grey(0.0, 140.0), 150); // paper beside the hole
    EXPECT_LT(std::min({grey(-200.0, -1.0), grey(-200.0, 0.0), grey(-200.0, 1.0)}), 130);
    EXPECT_EQ(grey(-727.5, 0.0), 0); // the radial line opposite the nose, then the mask
    EXPECT_EQ(upright.Upright.pixelColor(0, 0).red(), 0);
}

TEST(CalibrateDisc, NegativeAnglesAreStoredBelowAFullTurn)
{
    const QImage part = DiscPictures::DiscPicture(true, QPointF(726.0, 726.0), -5.73, 4);
    const DiscCalibration::Calibration result =
        DiscCalibration::CalibrateDisc(part, QPointF(726.0, 726.0), 0.0, 20, 12, false);
    EXPECT_GE(result.Angle, 0.0);
    EXPECT_NEAR(result.Angle, 2.0 * M_PI - 0.1, 0.5 * DegToRad);
}

TEST(DarkRunAngle, NeedsAtLeast167DarkDirections)
{
    // On a ring of radius 2000 neighbouring directions sample different pixels (3.5 apart), so
    // painting the samples of directions 1000 .. 1000 + n - 1 gives a run of exactly n.
    const QPointF centre(2010.0, 2010.0);
    for (const int n : {166, 167}) {
        SCOPED_TRACE(n);
        QImage picture(4021, 4021, QImage::Format_Grayscale8);
        picture.fill(255);
        for (int j = 1000; j < 1000 + n; ++j) {
            const double a = j * 2.0 * M_PI / 3600.0;
            for (int d = 1990; d <= 2010; ++d)
                picture.setPixelColor(qRound(centre.x() + std::cos(a) * d),
                                      qRound(centre.y() - std::sin(a) * d), Qt::black);
        }
        const double angle = DiscCalibration::DarkRunAngle(picture, centre, 2000.0);
        if (n == 166)
            EXPECT_EQ(angle, -1.0);
        else
            EXPECT_NEAR(angle, 1166 * 2.0 * M_PI / 3600.0, 1e-12); // the run's highest direction
    }
}

TEST(AdjustDisc, AdjustsDiscsWithTheDarkFieldAndLeavesOthers)
{
    QImage disc = DiscPictures::DiscPicture(true, QPointF(726.0, 726.0), 30.0, 3);
    const DiscCalibration::Adjustment adjusted = DiscCalibration::AdjustDisc(disc);
    EXPECT_TRUE(adjusted.Adjusted);
    EXPECT_DOUBLE_EQ(adjusted.ScaleFactor, 1.45);
    EXPECT_NEAR(adjusted.HoleCentre.x(), 726.0, 1.5);
    EXPECT_NEAR(adjusted.HoleCentre.y(), 726.0, 1.5);
    // The synthetic keyhole: black inside, nose to the right.
    EXPECT_EQ(disc.pixelColor(726 + 100, 726).red(), 0);
    QImage plain(1452, 1452, QImage::Format_Grayscale8);
    plain.fill(200);
    const QImage before = plain;
    const DiscCalibration::Adjustment none = DiscCalibration::AdjustDisc(plain);
    EXPECT_FALSE(none.Adjusted);
    EXPECT_DOUBLE_EQ(none.ScaleFactor, 1.0);
    EXPECT_EQ(plain, before);
}

TEST(AdjustDisc, DiscWhoseGapLiesBeyondTheCutStaysAsItIs)
{
    // The disc at the scan's left edge: the cut ends 686 pixels left of the centre, so the
    // phase ring (700 +- 10) leaves the picture where the gap lies while the test ring sees it.
    QImage disc =
        DiscPictures::DiscPicture(true, QPointF(726.0, 726.0), 0.0, 9).copy(40, 0, 1412, 1452);
    const QImage before = disc;
    ASSERT_GE(DiscCalibration::DarkRunAngle(disc, QPointF(686.0, 726.0), 290.0), 0.0);
    const DiscCalibration::Adjustment adjusted = DiscCalibration::AdjustDisc(disc);
    EXPECT_FALSE(adjusted.Adjusted);
    EXPECT_DOUBLE_EQ(adjusted.ScaleFactor, 1.0);
    EXPECT_EQ(disc, before);
}

TEST(PaintSyntheticKeyhole, PaintsABlackNoseWithAWhiteBorder)
{
    // R = 64: q = 500, nose length c = 80, border w = round(1.5) = 2.
    QImage picture(400, 300, QImage::Format_Grayscale8);
    picture.fill(128);
    DiscCalibration::PaintSyntheticKeyhole(picture, QPointF(150.0, 150.0), 64.0);
    const auto grey = [&](int x, int y) { return picture.pixelColor(x, y).red(); };
    EXPECT_EQ(grey(150, 150), 0);
    EXPECT_EQ(grey(150 + 100, 150), 0); // along the nose, which ends at 150 + 32 + 80
    EXPECT_EQ(grey(150 + 116, 150), 128);
    EXPECT_EQ(grey(150 - 65, 150), 255); // the border left of the hole
    EXPECT_EQ(grey(150 - 68, 150), 128); // beyond the border
    EXPECT_EQ(grey(150, 150 - 80), 128); // above the hole
}

TEST(CalibrateFromFingerprint, AcceptsBelowTenThousand)
{
    const QPointF start(100.0, 100.0);
    QImage part(200, 200, QImage::Format_Grayscale8);
    part.fill(0);
    for (const int last : {54, 55}) { // 39 x 255 + 54 = 9999, + 55 = 10000
        SCOPED_TRACE(last);
        QImage print(40, 40, QImage::Format_Grayscale8);
        print.fill(0);
        for (int i = 0; i < 39; ++i)
            print.setPixelColor(i, 0, QColor(255, 255, 255));
        print.setPixelColor(0, 1, QColor(last, last, last));
        const DiscCalibration::FingerprintMatch match =
            DiscCalibration::CalibrateFromFingerprint(part, print, start);
        EXPECT_EQ(match.BestSum, 39 * 255 + last);
        EXPECT_EQ(match.Accepted, last == 54);
        // Every candidate ties: the first, (-10, -10), wins when accepted.
        EXPECT_EQ(match.Centre, last == 54 ? QPointF(90.0, 90.0) : start);
    }
    EXPECT_EQ(DiscCalibration::FingerprintFileName(2, 3), QStringLiteral("fprint23.bmp"));
}

TEST(MaskOutsideDisc, PaintsBeyondTheRadiusOnly)
{
    QImage view(1600, 1600, QImage::Format_Grayscale8);
    view.fill(100);
    DiscCalibration::MaskOutsideDisc(view, 255, 726.0, QPointF(800.0, 800.0));
    EXPECT_EQ(view.pixelColor(800 + 725, 800).red(), 100);
    EXPECT_EQ(view.pixelColor(800 + 726, 800).red(), 100);
    EXPECT_EQ(view.pixelColor(800 + 727, 800).red(), 255);
    EXPECT_EQ(view.pixelColor(0, 0).red(), 255);
}
