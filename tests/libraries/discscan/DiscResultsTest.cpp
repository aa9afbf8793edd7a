// The records of the module's interface byte by byte, the offset question and the writing of
// the results into the caller's buffers.
#include "discresults.h"
#include "DiscReader.h"
#include "discclock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace DiscEval;

namespace {

// Clock times are fractions of a day: T(6, 0) is 0.25, and 1.0 + T(1, 0) is 01:00 of the following
// day. Adding Date makes an absolute time of one.
double T(int h, int m, int s = 0)
{
    return EncodeTime(h, m, s);
}

constexpr double Date = 46000.0; // 9 December 2025

// Copies the bytes out instead of dereferencing a cast pointer, because many of the offsets asked
// for (37, 39, 405) are not aligned for their type. The caller must name exactly the field's
// width, or neighbouring bytes slip into the value.
template <typename Value> Value At(const void *record, std::size_t offset)
{
    Value v{};
    std::memcpy(&v, static_cast<const char *>(record) + offset, sizeof v);
    return v;
}

} // namespace

TEST(DiscReaderRecords, FieldsLieAtTheDocumentedBytes)
{
    auto info = std::make_unique<TRecCalibrateInfo>();
    char16_t text[8] = u"de";
    info->Discs[2].CentreX = 726.5F;
    info->Discs[2].Date = Date;
    info->Discs[2].InUse = 1;
    info->Discs[2].PlotAreaRow = 105;
    info->Discs[2].Text = {text, 7};
    info->DiscCount = 3;
    info->Mode = 4;
    info->ColourPA = 0x00FF0000;
    info->Label.Capacity = 256;
    info->OffsetTime = T(1, 0);
    info->AskOffset = 1;
    info->CaptionSuffix.Capacity = 255;
    // An entry is 51 bytes long: its last field, the text capacity, starts at 47 and takes 4.
    // Filling the third entry instead of the first checks this stride as well as the offsets
    // within an entry.
    const std::size_t disc3 = 51 * 2;
    EXPECT_EQ(At<float>(info.get(), disc3 + 0), 726.5F);
    EXPECT_EQ(At<double>(info.get(), disc3 + 12), Date);
    EXPECT_EQ(At<std::uint8_t>(info.get(), disc3 + 20), 1);
    EXPECT_EQ(At<std::uint16_t>(info.get(), disc3 + 37), 105);
    EXPECT_EQ(At<char16_t *>(info.get(), disc3 + 39), text);
    EXPECT_EQ(At<std::int32_t>(info.get(), disc3 + 47), 7);
    // 306 is 6 * 51, so the count follows the six disc entries without padding.
    EXPECT_EQ(At<std::uint8_t>(info.get(), 306), 3);
    EXPECT_EQ(At<std::uint8_t>(info.get(), 307), 4);
    EXPECT_EQ(At<std::uint32_t>(info.get(), 352), 0x00FF0000U);
    // A text field is a pointer followed by its capacity. The + 8 here and at 442 holds only where
    // pointers are 8 bytes wide.
    EXPECT_EQ(At<std::int32_t>(info.get(), 388 + 8), 256);
    EXPECT_EQ(At<double>(info.get(), 405), T(1, 0));
    EXPECT_EQ(At<std::uint8_t>(info.get(), 429), 1);
    EXPECT_EQ(At<std::int32_t>(info.get(), 442 + 8), 255);

    auto buffer = std::make_unique<TRecDiscResultBuffer>();
    // The second row is filled so that the stride of 23 bytes counts: code 1, begin 8, end 8,
    // kilometres 2 and a float of 4. The negative distance shows that the 16-bit field keeps its
    // sign.
    buffer->Activities[1] = {2, Date + T(6, 0), Date + T(7, 0), -3, 0.0F};
    buffer->ActivityCount = 2;
    buffer->MaxSpeeds[0] = {93.0F, Date + T(8, 0), 650.0F};
    buffer->MaxSpeedCount = 1;
    EXPECT_EQ(At<std::uint8_t>(buffer.get(), 11 + 23), 2);
    EXPECT_EQ(At<double>(buffer.get(), 11 + 23 + 1), Date + T(6, 0));
    EXPECT_EQ(At<std::int16_t>(buffer.get(), 11 + 23 + 17), -3);
    // The row array has room for 1024 entries: 11 + 1024 * 23 = 23563. The speeds start after this
    // 2-byte count and take 16 bytes each, so their own count lies at 23565 + 1024 * 16 = 39949.
    EXPECT_EQ(At<std::uint16_t>(buffer.get(), 23563), 2);
    EXPECT_EQ(At<float>(buffer.get(), 23565), 93.0F);
    EXPECT_EQ(At<double>(buffer.get(), 23565 + 4), Date + T(8, 0));
    EXPECT_EQ(At<float>(buffer.get(), 23565 + 12), 650.0F);
    EXPECT_EQ(At<std::uint16_t>(buffer.get(), 39949), 1);

    TRecDiscResults results;
    results.Buffers[5] = buffer.get();
    results.DiscCount = 6;
    // Five 8-byte pointers precede the sixth, hence 40; the count follows the sixth pointer at 48.
    EXPECT_EQ(At<TRecDiscResultBuffer *>(&results, 40), buffer.get());
    EXPECT_EQ(At<std::uint16_t>(&results, 48), 6);

    // Nothing is assigned to this record, so the bytes read below come from its own initialisers.
    const TRecDiscOptions options; // the main program's defaults
    EXPECT_EQ(At<std::uint32_t>(&options, 0), 0x00008000U);
    EXPECT_EQ(At<std::int32_t>(&options, 4), 100);
    EXPECT_EQ(At<std::uint8_t>(&options, 271), 1);
    EXPECT_EQ(At<std::uint8_t>(&options, 283), 12);
    EXPECT_EQ(At<std::uint8_t>(&options, 290), 1);
    EXPECT_EQ(At<std::int32_t>(&options, 291), 1);
    EXPECT_EQ(At<std::uint8_t>(&options, 295), 1);
}

TEST(GetStrOffsetSB, PeriodPastMidnightReachesIntoTheNextDay)
{
    // Period 22:00 - 06:00 on a disc of date D covers D 22:00 .. D + 1 06:00.
    const OffsetSettings s{true, true, T(1, 0), T(22, 0), T(6, 0)};
    const std::vector<Activity> rows{
        {QStringLiteral("LZ"), T(8, 0), T(9, 0), 0},              // outside
        {QStringLiteral("PA"), T(21, 0), T(22, 30), 0},           // ends inside: affected
        {QStringLiteral("LZ"), 1.0 + T(5, 0), 1.0 + T(5, 30), 0}, // next day, inside
    };
    // The first row does not count. Beginn comes from the first affected row and Ende from the
    // last one. The PA row moves as a whole: its begin of 21:00 becomes 22:00 although it lies
    // before the period.
    EXPECT_EQ(GetStrOffsetSB(2, Date, rows, s),
              QStringLiteral("(2) Beginn: 09.12.2025 21:00 => 22:00, Ende: 05:30 => 06:30"));
    // A row from before to after the period is not affected: no change.
    const std::vector<Activity> around{{QStringLiteral("LZ"), T(20, 0), 1.0 + T(7, 0), 0}};
    EXPECT_EQ(GetStrOffsetSB(1, Date, around, s),
              QStringLiteral("(1) Beginn: 09.12.2025 20:00 => 20:00, Ende: 07:00 => 07:00 "
                             "KEINE ÄNDERUNG !"));
    // Without rows there is no line at all, not even the one that reports no change.
    EXPECT_TRUE(GetStrOffsetSB(1, Date, {}, s).isEmpty());
}

TEST(ConfirmOffset, AsksAboutDiscsOneToThreeAndWritesTheSettingsBack)
{
    auto info = std::make_unique<TRecCalibrateInfo>();
    for (auto &disc : info->Discs)
        disc.Date = Date;
    // More discs than the question may list, each with a row inside the period, so that the cut
    // after the third shows.
    info->DiscCount = 6;
    info->AskOffset = 1;
    const OffsetSettings s{true, true, T(0, 30), T(6, 0), T(8, 0)};
    const std::vector<std::vector<Activity>> discs(
        6, std::vector<Activity>{{QStringLiteral("LZ"), T(7, 0), T(7, 30), 0}});
    QString asked;
    // Takes the place of the message box: it keeps the question for inspection and declines it,
    // which is what makes ConfirmOffset return false below.
    const auto no = [&](const QString &question) {
        asked = question;
        return false;
    };
    EXPECT_FALSE(ConfirmOffset(*info, s, discs, no)); // the window stays
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Schaublätter übernehmen und Offset "
                                                "berücksichtigen ?\n\nOffset: 00:30, Zeitraum: "
                                                "06:00 bis 08:00\n\n(1) ")));
    EXPECT_TRUE(asked.contains(QStringLiteral("(3) ")));
    EXPECT_FALSE(asked.contains(QStringLiteral("(4) ")));
    // The settings reach the record although the question was declined; writing them back does not
    // depend on the answer.
    EXPECT_EQ(info->OffsetPanelVisible, 1);
    EXPECT_EQ(info->OffsetActive, 1);
    EXPECT_EQ(info->OffsetTime, T(0, 30));
    EXPECT_EQ(info->OffsetFrom, T(6, 0));
    EXPECT_EQ(info->OffsetTo, T(8, 0));
    // Without the ask byte, unticked or without an offset there is no question.
    const struct
    {
        std::uint8_t ask;
        bool active;
        double offset;
    } quiet[] = {{0, true, T(0, 30)}, {1, false, T(0, 30)}, {1, true, 0.0}};
    // Each case switches off just one condition. The callback would answer no, so a result of true
    // already means that it was not called; the text is cleared first because the earlier question
    // is still in it.
    for (const auto &q : quiet) {
        info->AskOffset = q.ask;
        asked.clear();
        EXPECT_TRUE(ConfirmOffset(*info, {true, q.active, q.offset, T(6, 0), T(8, 0)}, discs, no));
        EXPECT_TRUE(asked.isEmpty());
    }
}

TEST(WriteResults, FillsTheBuffersOfEveryDisc)
{
    auto info = std::make_unique<TRecCalibrateInfo>();
    info->Discs[0].Date = Date;
    info->Discs[1].Date = Date + 1.0;
    std::vector<std::unique_ptr<TRecDiscResultBuffer>> buffers;
    TRecDiscResults results;
    for (int i = 0; i < 2; ++i) {
        buffers.push_back(std::make_unique<TRecDiscResultBuffer>());
        // The results record holds plain pointers, while the vector owns the buffers and has to
        // outlive the call.
        results.Buffers[i] = buffers.back().get();
    }
    buffers[1]->ActivityCount = 77; // not evaluated: left as the caller put it
    std::vector<DiscResult> discs(2);
    discs[0].Evaluated = true;
    // Row times count from the disc's own day and gain its Date when they are written, whereas the
    // speed peaks further down carry the date already. The codes test three paths: lower case is
    // accepted, PA becomes 4 and an unknown code becomes 0.
    discs[0].Activities = {{QStringLiteral("lz"), T(6, 0), T(7, 0), 42},
                           {QStringLiteral("PA"), T(7, 0), 1.0 + T(1, 0), 0},
                           {QStringLiteral("??"), 1.0 + T(1, 0), 1.0 + T(2, 0), 0}};
    discs[1].SpeedPeaks = {{Date + 1.0 + T(9, 0), 95.0, 0.0, 640.0}};
    const QStringList messages = WriteResults(results, *info, discs, Date + 1.5);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(results.DiscCount, 2);
    const TRecDiscResultBuffer &first = *buffers[0];
    EXPECT_EQ(first.Evaluated, 1);
    EXPECT_EQ(first.HandBack, Date + 1.5);
    ASSERT_EQ(first.ActivityCount, 3);
    EXPECT_EQ(first.Activities[0].Code, 1);
    EXPECT_EQ(first.Activities[0].Begin, Date + T(6, 0));
    EXPECT_EQ(first.Activities[0].Km, 42);
    EXPECT_EQ(first.Activities[1].Code, 4);
    EXPECT_EQ(first.Activities[1].End, Date + 1.0 + T(1, 0));
    EXPECT_EQ(first.Activities[2].Code, 0);
    const TRecDiscResultBuffer &second = *buffers[1];
    EXPECT_EQ(second.Evaluated, 0);
    EXPECT_EQ(second.ActivityCount, 77);
    // Peaks are written even for a disc that was not evaluated; only its activity rows and their
    // count stay untouched.
    ASSERT_EQ(second.MaxSpeedCount, 1);
    EXPECT_EQ(second.MaxSpeeds[0].Speed, 95.0F);
    EXPECT_EQ(second.MaxSpeeds[0].Distance, 640.0F);
}

TEST(WriteResults, KeepsTheFirst1024AndNamesTheDisc)
{
    auto info = std::make_unique<TRecCalibrateInfo>();
    auto buffer = std::make_unique<TRecDiscResultBuffer>();
    TRecDiscResults results;
    results.Buffers[1] = buffer.get();
    std::vector<DiscResult> discs(2);
    discs[1].Evaluated = true;
    // Both lists exceed the 1024 places of the buffer, by 6 and by 476 entries, so each has to be
    // cut and reported separately.
    discs[1].Activities.assign(1030, {QStringLiteral("LZ"), T(1, 0), T(2, 0), 1});
    discs[1].SpeedPeaks.assign(1500, {Date, 50.0, 0.0, 600.0});
    const QStringList messages = WriteResults(results, *info, discs, Date);
    EXPECT_EQ(buffer->ActivityCount, 1024);
    EXPECT_EQ(buffer->MaxSpeedCount, 1024);
    ASSERT_EQ(messages.size(), 3); // disc 1 has no buffer; disc 2 has too many of both
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Schaublatt 1:")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Schaublatt 2:")));
    // The message quotes the number of rows found, not the 1024 that were kept.
    EXPECT_TRUE(messages[1].contains(QStringLiteral("1030")));
    EXPECT_TRUE(messages[2].contains(QStringLiteral("1500")));
}
