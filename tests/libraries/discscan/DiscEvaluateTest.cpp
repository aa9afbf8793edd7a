// The evaluation of the generator's discs with an activity trace of known bands: the rows come
// back within a minute of the drawn bounds, with the standard and the high-quality strip.
#include "discevaluate.h"
#include "DiscReader.h"
#include "discclock.h"
#include "discpictures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DiscEval;

namespace {

// Degrees clockwise from the nose of a time of day in minutes: the disc's 24-hour scale with
// 12:00 at the nose, four minutes a degree.
double Degrees(int minutes)
{
    return (minutes - 720) / 4.0;
}

struct Drawn
{
    const char *type;
    int from; // minutes of the day
    int to;
    double height; // dark pixels above the trace line
};

const Drawn Day[] = {
    {"LZ", 6 * 60, 8 * 60 + 30, 25.0},        {"SO", 9 * 60 + 15, 10 * 60, 16.0},
    {"BZ", 10 * 60, 10 * 60 + 45, 8.0},       {"LZ", 10 * 60 + 45, 13 * 60, 25.0},
    {"LZ", 17 * 60 + 20, 17 * 60 + 50, 25.0},
};

// The rows the drawn day should give, rests filled in.
const Drawn Expected[] = {
    {"PA", 0, 6 * 60, 0},
    {"LZ", 6 * 60, 8 * 60 + 30, 0},
    {"PA", 8 * 60 + 30, 9 * 60 + 15, 0},
    {"SO", 9 * 60 + 15, 10 * 60, 0},
    {"BZ", 10 * 60, 10 * 60 + 45, 0},
    {"LZ", 10 * 60 + 45, 13 * 60, 0},
    {"PA", 13 * 60, 17 * 60 + 20, 0},
    {"LZ", 17 * 60 + 20, 17 * 60 + 50, 0},
    {"PA", 17 * 60 + 50, 24 * 60, 0},
};

QImage TracedDisc(QPointF centre, double turn, bool darkLid, unsigned seed)
{
    DiscPictures::Disc disc;
    disc.Centre = centre;
    disc.TurnDegrees = turn;
    disc.Traces = false;
    for (const Drawn &d : Day)
        disc.Activity.push_back({Degrees(d.from), Degrees(d.to), d.height});
    DiscPictures::Scene scene;
    scene.DarkLid = darkLid;
    scene.Seed = seed;
    scene.Discs.push_back(disc);
    return DiscPictures::Draw(scene);
}

} // namespace

TEST(EvaluateDisc, GeneratedTracesComeBackWithinAMinute)
{
    const struct
    {
        QPointF centre;
        double turn;
        bool dark;
        bool highQuality;
    } cases[] = {
        {{726.0, 726.0}, 0.0, true, false},
        {{731.4, 719.6}, 37.3, true, false},
        {{718.2, 733.7}, 211.7, false, false},
        {{731.4, 719.6}, 37.3, true, true},
    };
    unsigned seed = 11;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << (c.highQuality ? " HQ" : ""));
        const QImage picture = TracedDisc(c.centre, c.turn, c.dark, seed++);
        EvaluationOptions options;
        options.HighQuality = c.highQuality;
        std::vector<Section> sections;
        ColumnState state;
        const DiscEvaluation result = EvaluateDisc(picture, c.centre, c.turn * M_PI / 180.0,
                                                   options, TraceParameters{}, sections, state);
        ASSERT_TRUE(result.Ok);
        ASSERT_EQ(result.Rows.size(), std::size(Expected));
        for (std::size_t i = 0; i < result.Rows.size(); ++i) {
            SCOPED_TRACE(i);
            const Activity &row = result.Rows[i];
            EXPECT_EQ(row.fldType, QString::fromLatin1(Expected[i].type));
            EXPECT_NEAR(row.fldStartTime * 1440.0, Expected[i].from, 1.0 + 1e-6);
            EXPECT_NEAR(row.fldEndTime * 1440.0, Expected[i].to, 1.0 + 1e-6);
        }
    }
}

TEST(EvaluateDisc, SavesTheStripAndStopsWhenItCannot)
{
    const QImage picture = TracedDisc({726.0, 726.0}, 0.0, true, 3);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EvaluationOptions options;
    options.HighQuality = false;
    std::vector<Section> sections;
    ColumnState state;
    const DiscEvaluation saved =
        EvaluateDisc(picture, {726.0, 726.0}, 0.0, options, {}, sections, state, dir.path(), 2);
    EXPECT_TRUE(saved.Ok);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("flat2.bmp"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("flat3.bmp"))); // cannot be written
    const DiscEvaluation failed =
        EvaluateDisc(picture, {726.0, 726.0}, 0.0, options, {}, sections, state, dir.path(), 3);
    EXPECT_FALSE(failed.Ok);
    EXPECT_FALSE(failed.Error.isEmpty());
    EXPECT_TRUE(failed.Rows.empty());
}

TEST(OptionsFromRecord, ReadsTheSwitchesAndKeepsTheDurationInRange)
{
    TRecDiscOptions record;
    record.HighQuality = 0;
    record.NoiseFilter = 1;
    record.MinActionDuration = 99;
    const EvaluationOptions o = OptionsFromRecord(record);
    EXPECT_FALSE(o.HighQuality);
    EXPECT_TRUE(o.NoiseFilter);
    EXPECT_FALSE(o.Sharpen);
    EXPECT_EQ(o.MinimalDuration, 10);
}

TEST(EvaluateKm, CountsEveryStrokeOfAnActivityAndNothingAcrossMidnight)
{
    // Radial strokes across the circle of radius 308 at 06:00, 06:30, 07:00 and 13:00.
    QImage canvas(1100, 1100, QImage::Format_RGB32);
    canvas.fill(QColor(214, 214, 214));
    const QPointF centre(550.0, 550.0);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 40, 40), 3.0));
        for (const int minutes : {6 * 60, 6 * 60 + 30, 7 * 60, 13 * 60}) {
            const double a = AngleFromTime(minutes / 1440.0);
            p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * 280.0,
                       centre + QPointF(std::cos(a), std::sin(a)) * 330.0);
        }
    }
    const QImage picture = canvas.convertToFormat(QImage::Format_Grayscale8);
    std::vector<Activity> rows{
        {QStringLiteral("LZ"), 5 * 60 / 1440.0, 7 * 60 / 1440.0 + 0.005, 0},
        {QStringLiteral("PA"), 7.5 / 24.0, 12.0 / 24.0, 9},
        {QStringLiteral("PA"), 12.0 / 24.0, 14.0 / 24.0, 0}, // rest: counted all the same
        {QStringLiteral("PA"), 23.0 / 24.0, 1.0 / 24.0, 0},  // ends before it begins
    };
    EvaluationOptions options;
    EvaluateKm(picture, centre, 0.0, options, rows);
    EXPECT_EQ(rows[0].fldKM, 15);
    EXPECT_EQ(rows[1].fldKM, 0);
    EXPECT_EQ(rows[2].fldKM, 5);
    EXPECT_EQ(rows[3].fldKM, 0);
}

TEST(StepFilter, RemovesExcursionsAndKeepsSteps)
{
    std::vector<int> excursion{5, 5, 5, 5, 8, 8, 5, 5, 5, 5, 5, 5};
    StepFilter(excursion, 4, 1);
    EXPECT_EQ(excursion, std::vector<int>(12, 5));
    std::vector<int> step{5, 5, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    const std::vector<int> before = step;
    StepFilter(step, 2, 1);
    EXPECT_EQ(step, before);
}

TEST(EvaluateDisc, PreciseModeFindsTheDrivingOfAGeneratedDisc)
{
    const QImage picture = TracedDisc({731.4, 719.6}, 37.3, true, 21);
    EvaluationOptions options;
    options.HighQuality = false;
    options.Precise = true;
    std::vector<Section> sections;
    ColumnState state;
    const DiscEvaluation result =
        EvaluateDisc(picture, {731.4, 719.6}, 37.3 * M_PI / 180.0, options, {}, sections, state);
    ASSERT_TRUE(result.Ok);
    // Without rounding the band edges leave slivers; every drawn band has its row within two
    // minutes (times of day: the day section the mode adds may start late and put them on
    // the next day).
    const auto minutes = [](double t) { return (t - std::floor(t + 1e-9)) * 1440.0; };
    for (const Drawn &d : Day) {
        SCOPED_TRACE(testing::Message() << d.type << " " << d.from);
        const bool seen =
            std::any_of(result.Rows.begin(), result.Rows.end(), [&](const Activity &r) {
                return r.fldType == QString::fromLatin1(d.type) &&
                       std::fabs(minutes(r.fldStartTime) - d.from) <= 2.0 &&
                       std::fabs(minutes(r.fldEndTime) - d.to) <= 2.0;
            });
        EXPECT_TRUE(seen);
    }
    for (const Activity &row : result.Rows)
        EXPECT_LE(row.fldStartTime, row.fldEndTime);
    EXPECT_EQ(sections.size(), 1U); // the day section is kept
}
