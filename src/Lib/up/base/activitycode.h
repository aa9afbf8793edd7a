#pragma once

/**
 * The activity codes: what a driver did in a period as the recording equipment stores it
 * (Commission Implementing Regulation (EU) 2016/799, Annex IC, Appendix 1, data type
 * ActivityChangeInfo: 0 break/rest, 1 availability, 2 work, 3 driving), and the kinds the suite
 * adds above them. Records and tables keep the code as a plain integer; code compares through
 * these names.
 */
enum class ActivityCode : int {
    Rest = 0,
    Availability = 1,
    Work = 2,
    Driving = 3,
    /** No activity known (card not inserted, a gap). */
    Unknown = 4,
    /** A manually entered other time with a text of its own. */
    OtherTime = 5,
};

/** The stored value of a code. */
constexpr int ToInt(ActivityCode code)
{
    return static_cast<int>(code);
}

/** Whether a stored code is the given activity (also gives `!=` and the reversed order). */
constexpr bool operator==(int stored, ActivityCode code)
{
    return stored == ToInt(code);
}

/** Whether a stored code is one of the four recorded activities, rest to driving. */
constexpr bool IsRecordedActivity(int stored)
{
    return stored >= ToInt(ActivityCode::Rest) && stored <= ToInt(ActivityCode::Driving);
}
