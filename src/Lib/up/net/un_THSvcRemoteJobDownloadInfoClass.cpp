#include "un_THSvcRemoteJobDownloadInfoClass.h"

#include "tu_hlib.h"

void THSvcRemoteJobDownloadInfoClass::SetDateFrom(TDateTime value)
{
    ActivitiesFrom = DateTimeToTimeReal(value);
}

void THSvcRemoteJobDownloadInfoClass::SetDateTo(TDateTime value)
{
    ActivitiesTo = DateTimeToTimeReal(value);
}

TDateTime THSvcRemoteJobDownloadInfoClass::GetDateFrom() const
{
    return TimeRealToDateTime(ActivitiesFrom);
}

TDateTime THSvcRemoteJobDownloadInfoClass::GetDateTo() const
{
    return TimeRealToDateTime(ActivitiesTo);
}
