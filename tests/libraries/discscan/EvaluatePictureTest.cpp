// Discs read from a picture file instead of the scanner, as the import hands them over: the
// scan "scan.jpg" or "scan.bmp" of a drawn day is searched, the disc found, adjusted when its
// scale calls for it, calibrated, turned upright and evaluated, and its rows come back with
// the drawn times.
#include "EvaluateWindowSupport.h"
#include "frmevaluatemain.h"
#include "message_answers.h"
#include "window_test_kit.h"

#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

using WindowSupport::Call;

namespace {

/** A returned row: result code, from and to in minutes of the disc's day. */
struct Row
{
    int code;
    double from, to;
};

/** Saves the picture as the scan file, evaluates it as a user does and reads the rows. */
void EvaluateFile(const QImage &picture, const char *name, std::vector<Row> &got)
{
    Call call(1, 0);
    call.info->ReadFromFile = 1;
    const QString file = QDir(call.work).filePath(QLatin1String(name));
    ASSERT_TRUE(file.endsWith(QLatin1String(".jpg")) ? picture.save(file, "JPG", 92)
                                                     : picture.save(file, "BMP"));
    TestKit::MessageAnswers answers;
    TfrmEvaluateMain window(*call.info, *call.results, *call.options, nullptr);
    window.SetStartAction(window.StartActionFor());
    window.resize(1100, 800);
    window.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    TestKit::control<QAction>(&window, QStringLiteral("actEvaluate"))->trigger();
    auto *finish = TestKit::control<QAction>(&window, QStringLiteral("actCloseOK"));
    ASSERT_TRUE(finish->isEnabled());
    finish->trigger();
    EXPECT_EQ(window.result(), 1);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
    const TRecDiscResultBuffer &buffer = *call.buffers[0];
    const double date = call.info->Discs[0].Date;
    for (int i = 0; i < buffer.ActivityCount; ++i)
        got.push_back({buffer.Activities[i].Code, (buffer.Activities[i].Begin - date) * 1440.0,
                       (buffer.Activities[i].End - date) * 1440.0});
}

} // namespace

TEST(EvaluatePicture, ScanFilesOfADrawnDayComeBackWithTheDrawnTimes)
{
    const struct
    {
        const char *name;
        const char *file;
        QPointF centre;
        double turn;
        bool plainScale;
        double minutes; // the tolerance
        bool darkLid = true;
        unsigned noise = 0; // the picture's noise seed; 0: the next of the table's seeds
    } cases[] = {
        {"upright JPEG", "scan.jpg", {726.0, 726.0}, 0.0, true, 1.01},
        {"off the middle, bitmap", "scan.bmp", {731.3, 721.9}, 0.0, true, 1.01},
        // Turned upright the picture is resampled once more, which blurs the band edges by
        // about a column of the strip: two minutes.
        {"turned JPEG", "scan.jpg", {731.3, 721.9}, 37.3, true, 2.01},
        {"turned the other way, bitmap", "scan.bmp", {722.4, 729.8}, 301.6, true, 2.01},
        // The printed gap field whose phase ring the cut at the picture's edge does not hold:
        // the disc is taken as it lies, not spread by a phase it never found.
        {"gap beyond the cut", "scan.jpg", {731.3, 721.9}, 0.0, false, 1.01},
        {"light lid, upright", "scan.jpg", {726.0, 726.0}, 0.0, true, 1.01, false},
        {"light lid, turned", "scan.bmp", {722.4, 729.8}, 123.9, true, 2.01, false},
        // A scan no larger than the light lid's search pattern, the disc a few pixels off its
        // middle: the cut is placed by that pattern alone.
        {"light lid, off the middle, BMP", "scan.bmp", {731.3, 721.9}, 0.0, true, 1.01, false, 62},
        {"light lid, off the middle, JPEG", "scan.jpg", {731.3, 721.9}, 0.0, true, 1.01, false, 62},
    };
    unsigned seed = 60;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned noise = c.noise != 0 ? c.noise : seed;
        ++seed;
        const QImage picture =
            WindowSupport::TracedDisc(noise, c.darkLid, c.plainScale, c.centre, c.turn);
        std::vector<Row> got;
        ASSERT_NO_FATAL_FAILURE(EvaluateFile(picture, c.file, got));
        std::string rows;
        for (const Row &row : got)
            rows += std::to_string(row.code) + " " + std::to_string(row.from) + "-" +
                    std::to_string(row.to) + "\n";
        ASSERT_EQ(got.size(), std::size(WindowSupport::DrawnDay)) << rows;
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            const WindowSupport::DrawnRow &drawn = WindowSupport::DrawnDay[i];
            EXPECT_EQ(got[i].code, drawn.code) << rows;
            EXPECT_NEAR(got[i].from, drawn.from, c.minutes) << rows;
            EXPECT_NEAR(got[i].to, drawn.to, c.minutes) << rows;
        }
    }
}

TEST(EvaluatePicture, GapTypeDiscsKeepTheirBandsWhole)
{
    // The day beside the scale's gap, the bands 1 / 1.45 high: the disc is spread over the full
    // turn and its bands measured 1.45 times their height. Every drawn band comes back as one
    // row of its activity within two minutes (the spreading resamples the picture once more).
    const struct
    {
        const char *name;
        const char *file;
        QPointF centre;
        double turn;
    } cases[] = {
        {"upright JPEG", "scan.jpg", {726.0, 726.0}, 0.0},
        {"turned, bitmap", "scan.bmp", {722.4, 729.8}, 301.6},
    };
    unsigned seed = 80;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture =
            WindowSupport::TracedDisc(seed++, true, false, c.centre, c.turn, true);
        std::vector<Row> got;
        ASSERT_NO_FATAL_FAILURE(EvaluateFile(picture, c.file, got));
        std::string rows;
        for (const Row &row : got)
            rows += std::to_string(row.code) + " " + std::to_string(row.from) + "-" +
                    std::to_string(row.to) + "\n";
        for (const WindowSupport::DrawnRow &drawn : WindowSupport::DrawnDay) {
            if (drawn.code == 4)
                continue;
            SCOPED_TRACE(drawn.from);
            const auto same = [&](const Row &row) {
                return row.code == drawn.code && std::fabs(row.from - drawn.from) <= 2.01 &&
                       std::fabs(row.to - drawn.to) <= 2.01;
            };
            EXPECT_EQ(std::count_if(got.begin(), got.end(), same), 1) << rows;
        }
    }
}
