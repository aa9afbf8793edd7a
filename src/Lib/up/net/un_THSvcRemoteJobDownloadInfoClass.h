#pragma once

#include "tu_hlibTy.h"

#include <cstdint>

/** Download details of a remote download job: what the telematics service fetches. */
class THSvcRemoteJobDownloadInfoClass
{
public:
    bool Overview = false;
    bool Activities = false;
    TTimeReal ActivitiesFrom = 0; // tachograph time of the first day
    TTimeReal ActivitiesTo = 0;   // tachograph time of the last day
    bool EventsFaults = false;
    bool DetailedSpeed = false;
    bool TechnicalData = false;
    bool CardData = false;
    bool SystemData = false;
    bool RemoteAuthorisation = false;

    /** Stores the date-time as tachograph time (before 1970: 0). */
    void SetDateFrom(TDateTime value);
    void SetDateTo(TDateTime value);
    /** The stored tachograph time as date-time (0 gives 0). */
    TDateTime GetDateFrom() const;
    TDateTime GetDateTo() const;
    /** All details zero or false. */
    void Reset() { *this = THSvcRemoteJobDownloadInfoClass(); }
};
