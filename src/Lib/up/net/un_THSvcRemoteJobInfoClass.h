#pragma once

#include "tu_hlibTy.h"
#include "un_THSvcRemoteJobDownloadInfoClass.h"

#include <QString>

#include <cstdint>

class TNetRPCGroupClass;

/** Job states; their names travel in the field "State". */
enum : std::uint8_t {
    JobStateNone = 0,
    JobStateHold = 1,
    JobStateAdd = 2,
    JobStateDelete = 3,
    JobStateFinished = 4,
};

/** The state code of a state name (trimmed, any case); 0 when it names none. */
std::uint8_t JobStateFromText(const QString &text);
/** The state's name; empty for 0 and unknown codes. */
QString JobStateText(std::uint8_t state);

/** Record of one remote job of the telematics service, as it travels in a group. */
class THSvcRemoteJobInfoClass
{
public:
    std::int32_t JobID = 0;
    std::int32_t JobMode = 0;
    std::int32_t JobExecTime[4] = {-1, -1, -1, -1}; // seconds since midnight; -1 not used
    std::uint8_t State = JobStateNone;
    std::uint8_t JobType = 0; // 1: download job with download details
    THSvcRemoteJobDownloadInfoClass Download;

    /** Stores the time of day of the value in whole seconds; n is 1 to 4. */
    void SetTime(int n, TDateTime value);
    /** The stored time of day (date part 0); midnight when not used. */
    TDateTime GetTime(int n) const;
    void SetTime1(TDateTime value) { SetTime(1, value); }
    void SetTime2(TDateTime value) { SetTime(2, value); }
    void SetTime3(TDateTime value) { SetTime(3, value); }
    void SetTime4(TDateTime value) { SetTime(4, value); }
    TDateTime GetTime1() const { return GetTime(1); }
    TDateTime GetTime2() const { return GetTime(2); }
    TDateTime GetTime3() const { return GetTime(3); }
    TDateTime GetTime4() const { return GetTime(4); }

    /** Appends the record's fields to the group; nothing without a group. */
    void WriteToGroup(TNetRPCGroupClass *group) const;
    /** Resets the record and reads it; true only when every field looked up was present. */
    bool ReadFromGroup(const TNetRPCGroupClass *group);
    /** The record after creation, but with the execution times not used. */
    void Reset();
};
