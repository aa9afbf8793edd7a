// The evaluation data sets: summary, sections made by two clicks, speed peaks, typed corrections
// and the table models, with expected values worked out by hand.
#include "disctables.h"
#include "discclock.h"
#include "discdistance.h"

#include <gtest/gtest.h>

using namespace DiscEval;

namespace {

// Times are fractions of a day, so T(12, 0) is 0.5 and adding 1.0 moves a time to the following
// day.
double T(int h, int m, int s = 0)
{
    return EncodeTime(h, m, s);
}

constexpr double Date = 46000.0;

} // namespace

TEST(BuildSummary, OneRowPerCodeInTheOrderPaBzSoLz)
{
    const std::vector<Activity> rows{
        {QStringLiteral("LZ"), T(6, 0), T(7, 0), 50}, {QStringLiteral("PA"), T(7, 0), T(7, 45), 0},
        {QStringLiteral("SO"), T(7, 45), T(8, 0), 0}, {QStringLiteral("LZ"), T(8, 0), T(8, 30), 20},
        {QStringLiteral("BZ"), T(8, 30), T(9, 0), 0}, {QStringLiteral("xx"), T(9, 0), T(9, 5), 0},
    };
    const std::vector<SummaryRow> summary = BuildSummary(rows);
    ASSERT_EQ(summary.size(), 5U);
    // A code outside the four known ones gets its own row, sorted ahead of them, so its time is
    // not lost from the summary.
    const char *order[] = {"xx", "PA", "BZ", "SO", "LZ"};
    for (std::size_t i = 0; i < summary.size(); ++i)
        EXPECT_EQ(summary[i].Op, QString::fromLatin1(order[i]));
    // The two LZ rows are added up although other rows lie between them: 1:00 + 0:30 hours and 50
    // + 20 km.
    EXPECT_NEAR(summary[4].Dauer, T(1, 30), 1e-12);
    EXPECT_EQ(summary[4].Km, 70);
    // The three code orders stay apart.
    EXPECT_EQ(ResultCode(QStringLiteral("lz")), 1);
    // PA is 4 as a result code but 2 as a sort key, so neither function can stand in for the
    // other.
    EXPECT_EQ(ResultCode(QStringLiteral("PA")), 4);
    EXPECT_EQ(SortKey(QStringLiteral("PA")), 2);
    EXPECT_EQ(SortKey(QStringLiteral("NA")), 1);
}

TEST(ElapsedOf, MinuteCutForTheShortFormat)
{
    const Activity a{QStringLiteral("LZ"), T(10, 0, 50), T(10, 30, 10), 0};
    // Format 0 drops the seconds of both ends before subtracting, 10:00 to 10:30, which gives 30
    // minutes. Format 1 keeps them and gives 29:20. Another format has no duration, so callers
    // must test the optional before they read it.
    EXPECT_NEAR(*ElapsedOf(a, 0), T(0, 30), 1e-9);
    EXPECT_NEAR(*ElapsedOf(a, 1), T(0, 29, 20), 1e-9);
    EXPECT_FALSE(ElapsedOf(a, 2).has_value());
}

TEST(LimitingModeClick, TwoClicksMakeASectionAndInsideClicksAreRefused)
{
    std::vector<Section> sections;
    bool checked = false;
    // The flag carries the state from one click to the next: while it is off a click opens a
    // section and sets it, while it is on the click closes the section and clears it.
    LimitingModeClick(sections, Date, T(22, 0), checked);
    EXPECT_TRUE(checked);
    // 02:00 is earlier than the begin of 22:00, so the end is taken to lie on the next day.
    LimitingModeClick(sections, Date, T(2, 0), checked);
    EXPECT_FALSE(checked);
    ASSERT_EQ(sections.size(), 1U);
    EXPECT_NEAR(sections[0].startTime, Date + T(22, 0), 1e-9);
    EXPECT_NEAR(sections[0].endTime, Date + 1.0 + T(2, 0), 1e-9);

    std::vector<Section> day;
    checked = false;
    LimitingModeClick(day, Date, T(6, 0), checked);
    LimitingModeClick(day, Date, T(10, 0), checked);
    ASSERT_EQ(day.size(), 1U);
    LimitingModeClick(day, Date, T(8, 0), checked); // begun inside 06:00 - 10:00: refused
    // A refused first click leaves no trace: the flag stays off and no section is added.
    EXPECT_FALSE(checked);
    EXPECT_EQ(day.size(), 1U);
    // A second section 12:00 - 13:00; one begun at 11:00 whose end at 14:00 would enclose it
    // stays open and the mark stays set.
    LimitingModeClick(day, Date, T(12, 0), checked);
    LimitingModeClick(day, Date, T(13, 0), checked);
    ASSERT_EQ(day.size(), 2U);
    LimitingModeClick(day, Date, T(11, 0), checked);
    EXPECT_TRUE(checked);
    // Unlike a refused first click, a refused second one keeps the section begun at 11:00, still
    // without an end, so that another click can close it.
    LimitingModeClick(day, Date, T(14, 0), checked);
    EXPECT_TRUE(checked);
    ASSERT_EQ(day.size(), 3U);
    EXPECT_NEAR(day[2].startTime, Date + T(11, 0), 1e-9);
    EXPECT_FALSE(day[2].hasEnd);
}

TEST(DeleteSections, RenumbersInBeginOrder)
{
    // The stored order differs from the order in time: the section at 09:00 comes last. Only then
    // can sorting be told apart from plain renumbering.
    std::vector<Section> sections{{1, Date + T(6, 0), Date + T(7, 0)},
                                  {2, Date + T(12, 0), Date + T(13, 0)},
                                  {3, Date + T(9, 0), Date + T(10, 0)}};
    // The copy has to be made before the first deletion, which changes its list in place.
    std::vector<Section> second = sections;
    DeleteSections(sections, {0}, 1);
    ASSERT_EQ(sections.size(), 2U);
    // With 06:00 gone, 09:00 moves ahead of 12:00 and the numbers start again at 1.
    EXPECT_EQ(sections[0].index, 1);
    EXPECT_NEAR(sections[0].startTime, Date + T(9, 0), 1e-9);
    EXPECT_EQ(sections[1].index, 2);
    // The other discs keep their numbers and their order.
    DeleteSections(second, {0}, 2);
    ASSERT_EQ(second.size(), 2U);
    EXPECT_EQ(second[0].index, 2);
    EXPECT_EQ(second[1].index, 3);
    EXPECT_NEAR(second[1].startTime, Date + T(9, 0), 1e-9);
    // The limit under the pointer: a section past midnight is found before midnight.
    std::vector<Section> night{{1, Date + T(22, 0), Date + 1.0 + T(2, 0)},
                               {2, Date + T(23, 0), Date + T(23, 30)}};
    // 23:10 lies in both sections. Only the first one that contains it is deleted, and the section
    // from 23:00 to 23:30 stays.
    EXPECT_TRUE(DeleteEvaluationLimit(night, Date, T(23, 10), 1));
    ASSERT_EQ(night.size(), 1U);
    EXPECT_NEAR(night[0].startTime, Date + T(23, 0), 1e-9);
    EXPECT_FALSE(DeleteEvaluationLimit(night, Date, T(12, 0), 1));
}

TEST(AddSpeedPeak, RecordsFromTenKilometresAnHour)
{
    std::vector<SpeedPeak> peaks;
    // The limit applies to the speed as read, before rounding: 9.99 would round to 10 but is still
    // refused.
    EXPECT_FALSE(AddSpeedPeak(peaks, {}, Date, T(9, 0), 9.99F, 500.0F));
    EXPECT_TRUE(AddSpeedPeak(peaks, {}, Date, T(9, 0), 10.0F, 500.0F));
    EXPECT_TRUE(AddSpeedPeak(peaks, {}, Date, T(8, 0), 92.5F, 650.0F));
    ASSERT_EQ(peaks.size(), 2U);
    // The peak at 08:00 was added second and still comes first.
    EXPECT_NEAR(peaks[0].time, Date + T(8, 0), 1e-9); // kept sorted on time
    EXPECT_EQ(peaks[0].speed, 93.0);                  // halves away from zero
    EXPECT_EQ(peaks[0].pos, 650.0);
    EXPECT_EQ(peaks[1].speed, 10.0);
}

TEST(BuildSpeedPeakList, EditedSpeedsAreDrawnWhereTheScaleReadsThem)
{
    // Type 125, km line 478: 92 km/h lies at x = 92 * 1.92 - 14.4 = 162.24; edited to 110 the
    // peak is drawn at the first whole radius reading 110 +- 0.5: x = 196 (109.06 at 195,
    // 109.58 at 196).
    const std::vector<SpeedPeak> peaks{{Date + T(8, 0), 110.0, 0.0, 478.0 + 162.24}};
    const auto list = BuildSpeedPeakList(peaks, 125, 478.0);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1U);
    // The radius is a whole number on top of the line at 478, so 674 can be compared exactly.
    EXPECT_EQ((*list)[0].radius, 478.0F + 196.0F);
    EXPECT_EQ(peaks[0].pos, 478.0 + 162.24);
    // A disc type without a known speed scale gives no list at all, which is different from an
    // empty one.
    EXPECT_FALSE(BuildSpeedPeakList(peaks, 120, 478.0).has_value());
    const std::vector<SpeedPeak> many(1500, peaks[0]);
    // The list stops at 1024 entries, as many as the result buffer has places for peaks.
    EXPECT_EQ(BuildSpeedPeakList(many, 125, 478.0)->size(), 1024U);
}

TEST(RowTableModel, ShowsTheFieldsUnderTheirLabels)
{
    ActivityModel model(ActivityColumns(0));
    model.SetRows({{QStringLiteral("LZ"), T(10, 0, 50), T(10, 30, 10), 12}});
    ASSERT_EQ(model.rowCount(), 1);
    ASSERT_EQ(model.columnCount(), 5);
    const char *labels[] = {"Ereignis", "Beginn", "Ende", "Dauer", "km"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), QString::fromLatin1(labels[c]));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("LZ"));
    // The duration is not stored in the row but worked out when asked for. With format 0 the
    // seconds are cut, so 10:00:50 to 10:30:10 shows as 30 minutes.
    EXPECT_NEAR(model.data(model.index(0, 3)).toDouble(), T(0, 30), 1e-9);
    EXPECT_EQ(model.data(model.index(0, 4)).toInt(), 12);
    SectionModel sections(SectionColumns());
    sections.SetRows({{1, Date + T(6, 0), 0.0, false}});
    // The cell has to be empty rather than show the 0.0 in the end field, which means nothing
    // while hasEnd is false.
    EXPECT_FALSE(sections.data(sections.index(0, 2)).isValid()); // open end
}

TEST(EditActivity, TypedCorrectionsKeepTheDayAndTheOrder)
{
    // Night shift of a disc whose day goes on past midnight: 22:00 to 01:00 of the next day.
    const std::vector<Activity> day{{QStringLiteral("PA"), T(6, 0), T(8, 0), 0},
                                    {QStringLiteral("LZ"), T(8, 0), T(9, 30), 95},
                                    {QStringLiteral("SO"), T(22, 0), 1.0 + T(1, 0), 0},
                                    {QStringLiteral("PA"), T(23, 0), 1.0, 0}};
    // In all these cases a typed end is the first such time after the begin, and a typed begin the
    // last such time before the end. So 07:00 as the end of a row from 08:00 falls on the next
    // day, while 23:50 for the row from 23:00 stays on the same day.
    const struct
    {
        const char *name;
        std::size_t row;
        int column;
        const char *text;
        // The index of the row after sorting. A begin of 05:30 passes the row at 06:00 and lands
        // at 0; 00:15 of the next day passes 23:00 and lands at 3.
        std::size_t movedTo;
        Activity wanted;
    } cases[] = {
        {"code, any case", 1, 0, "bz", 1, {QStringLiteral("BZ"), T(8, 0), T(9, 30), 95}},
        {"km", 1, 4, "120", 1, {QStringLiteral("LZ"), T(8, 0), T(9, 30), 120}},
        {"begin moves the row", 1, 1, "05:30", 0, {QStringLiteral("LZ"), T(5, 30), T(9, 30), 95}},
        {"begin with seconds",
         1,
         1,
         "08:10:20",
         1,
         {QStringLiteral("LZ"), T(8, 10, 20), T(9, 30), 95}},
        {"end past midnight stays there",
         2,
         2,
         "00:30",
         2,
         {QStringLiteral("SO"), T(22, 0), 1.0 + T(0, 30), 0}},
        {"end at midnight shortened",
         3,
         2,
         "23:50",
         3,
         {QStringLiteral("PA"), T(23, 0), T(23, 50), 0}},
        {"begin after midnight",
         2,
         1,
         "00:15",
         3,
         {QStringLiteral("SO"), 1.0 + T(0, 15), 1.0 + T(1, 0), 0}},
        {"end before the begin's time is the next day",
         1,
         2,
         "07:00",
         1,
         {QStringLiteral("LZ"), T(8, 0), 1.0 + T(7, 0), 95}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The edit works in place, so each case needs a fresh copy of the day.
        std::vector<Activity> rows = day;
        const EditResult result = EditActivity(rows, c.row, c.column, QString::fromLatin1(c.text));
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
        EXPECT_EQ(result.Row, c.movedTo);
        // The row has to be looked up by the returned index, since c.row may now hold a different
        // one.
        const Activity &got = rows[result.Row];
        EXPECT_EQ(got.fldType, c.wanted.fldType);
        EXPECT_NEAR(got.fldStartTime, c.wanted.fldStartTime, 1e-9);
        EXPECT_NEAR(got.fldEndTime, c.wanted.fldEndTime, 1e-9);
        EXPECT_EQ(got.fldKM, c.wanted.fldKM);
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(rows[i - 1].fldStartTime, rows[i].fldStartTime);
    }
}

TEST(EditActivity, WrongTextIsRefusedAndChangesNothing)
{
    const std::vector<Activity> day{{QStringLiteral("PA"), T(0, 0), T(6, 0), 0},
                                    {QStringLiteral("LZ"), T(6, 0), T(8, 30), 60}};
    // NA is refused although SortKey knows it. The upper limit of 32767 is the largest value the
    // signed 16-bit kilometre field of the result record can take. Row 2 lies one past the end of
    // the list.
    const struct
    {
        std::size_t row;
        int column;
        const char *text;
        const char *error;
    } cases[] = {
        {1, 0, "NA", "\"NA\" ist kein Ereignis: möglich sind LZ, BZ, PA und SO."},
        {1, 1, "25:00", "\"25:00\" ist keine gültige Uhrzeit."},
        {1, 2, "8:61", "\"8:61\" ist keine gültige Uhrzeit."},
        {1, 2, "", "\"\" ist keine gültige Uhrzeit."},
        {1, 4, "-5", "\"-5\" ist keine Kilometerzahl von 0 bis 32767."},
        {1, 4, "40000", "\"40000\" ist keine Kilometerzahl von 0 bis 32767."},
        {1, 4, "zwölf", "\"zwölf\" ist keine Kilometerzahl von 0 bis 32767."},
        // 07:00 before an end of 06:00 would lie on the day before the disc's.
        {0, 1, "07:00", "Der Beginn liegt nach dem Ende."},
        {1, 3, "02:30", "Dieses Feld kann nicht geändert werden."},
        {2, 0, "LZ", "Dieses Feld kann nicht geändert werden."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Activity> rows = day;
        // UTF-8 is needed because the texts and messages contain umlauts, which Latin-1 would read
        // as two characters each.
        const EditResult result = EditActivity(rows, c.row, c.column, QString::fromUtf8(c.text));
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Error, QString::fromUtf8(c.error));
        ASSERT_EQ(rows.size(), day.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].fldType, day[i].fldType);
            // Exact comparison is right here: a refused edit must not write the times at all, not
            // even a rounded equal.
            EXPECT_EQ(rows[i].fldStartTime, day[i].fldStartTime);
            EXPECT_EQ(rows[i].fldEndTime, day[i].fldEndTime);
            EXPECT_EQ(rows[i].fldKM, day[i].fldKM);
        }
    }
}

TEST(EditSpeedPeak, SpeedTakesPointOrCommaAndRefusesTheRest)
{
    std::vector<SpeedPeak> peaks{{Date + T(8, 0), 92.0, 0.0, 640.24}};
    EXPECT_TRUE(EditSpeedPeak(peaks, 0, QStringLiteral("110,5")).Ok);
    // A typed speed keeps its fraction, whereas AddSpeedPeak rounds a clicked one to whole
    // kilometres an hour.
    EXPECT_EQ(peaks[0].speed, 110.5);
    EXPECT_EQ(peaks[0].pos, 640.24); // the clicked radius stays
    for (const char *text : {"", "-3", "schnell", "inf"}) {
        SCOPED_TRACE(text);
        const EditResult result = EditSpeedPeak(peaks, 0, QString::fromLatin1(text));
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Error,
                  QStringLiteral("\"%1\" ist keine gültige Geschwindigkeit.").arg(text));
        // The list is shared by all rounds of the loop, so the value from the accepted edit must
        // survive each refusal.
        EXPECT_EQ(peaks[0].speed, 110.5);
    }
}

TEST(EraseRows, RemovesTheChosenRowsInAnyOrderOnce)
{
    std::vector<int> rows{10, 11, 12, 13, 14};
    // Index 3 is given twice and 9 does not exist. Indices refer to the list before anything is
    // removed: 10 and 13 go, even though erasing 10 first would move 13 to index 2.
    EraseRows(rows, {3, 0, 3, 9});
    EXPECT_EQ(rows, (std::vector<int>{11, 12, 14}));
}

TEST(RowTableModel, EditableColumnsHandWhatIsTypedOn)
{
    ActivityModel model(ActivityColumns(0));
    model.SetRows({{QStringLiteral("LZ"), T(10, 0), T(10, 30), 12}});
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable); // no editor yet
    QString typed;
    // The callback receives row, column and the typed value, and its return value becomes the
    // result of setData.
    model.SetEditor(ActivityColumnEditable, [&](int row, int column, const QVariant &value) {
        typed = QStringLiteral("%1/%2/%3").arg(row).arg(column).arg(value.toString());
        return true;
    });
    EXPECT_TRUE(model.flags(model.index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 3)) & Qt::ItemIsEditable); // the duration follows
    // Without an editable column the callback is not reached, whatever it would answer.
    EXPECT_FALSE(model.setData(model.index(0, 3), QStringLiteral("1:00")));
    EXPECT_TRUE(model.setData(model.index(0, 4), QStringLiteral("15")));
    EXPECT_EQ(typed, QStringLiteral("0/4/15"));
    // The model does not store the typed value itself: the cell still reads 12 after an accepted
    // edit. Changing the rows and handing them over again is up to the editor.
    EXPECT_EQ(model.data(model.index(0, 4), Qt::EditRole).toInt(), 12);
}
