// The activity codes against the values the recording equipment stores (Commission
// Implementing Regulation (EU) 2016/799, Annex IC, Appendix 1, ActivityChangeInfo: the two
// activity bits 00 break/rest, 01 availability, 10 work, 11 driving).

#include "activitycode.h"

#include <gtest/gtest.h>

TEST(ActivityCode, NamesTheStoredValuesOfTheRegulation)
{
    const struct
    {
        const char *why;
        ActivityCode code;
        int stored;
        bool recorded;
    } cases[] = {
        {"break/rest", ActivityCode::Rest, 0b00, true},
        {"availability", ActivityCode::Availability, 0b01, true},
        {"work", ActivityCode::Work, 0b10, true},
        {"driving", ActivityCode::Driving, 0b11, true},
        {"unknown", ActivityCode::Unknown, 4, false},
        {"other time", ActivityCode::OtherTime, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ToInt(c.code), c.stored);
        EXPECT_TRUE(c.stored == c.code);
        EXPECT_TRUE(c.code == c.stored);
        EXPECT_FALSE(c.stored + 1 == c.code);
        EXPECT_TRUE(c.stored + 1 != c.code);
        EXPECT_EQ(IsRecordedActivity(c.stored), c.recorded);
    }
    EXPECT_FALSE(IsRecordedActivity(-1));
}
