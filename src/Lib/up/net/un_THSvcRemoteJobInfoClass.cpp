#include "un_THSvcRemoteJobInfoClass.h"

#include "un_netrpc.h"
#include "upSvcTelematikTy.h"

#include <cmath>

namespace ty = upSvcTelematikTy;

namespace {

const char *const StateNames[] = {"", "HOLD", "ADD", "DELETE", "FINISHED"};
const char *const ExecTimeNames[] = {ty::JobExecTime1, ty::JobExecTime2, ty::JobExecTime3,
                                     ty::JobExecTime4};

} // namespace

std::uint8_t JobStateFromText(const QString &text)
{
    const QString wanted = text.trimmed();
    for (std::uint8_t state = 1; state <= JobStateFinished; ++state) {
        if (wanted.compare(QLatin1String(StateNames[state]), Qt::CaseInsensitive) == 0)
            return state;
    }
    return JobStateNone;
}

QString JobStateText(std::uint8_t state)
{
    return state <= JobStateFinished ? QString::fromLatin1(StateNames[state]) : QString();
}

void THSvcRemoteJobInfoClass::SetTime(int n, TDateTime value)
{
    if (n < 1 || n > 4)
        return;
    // Whole milliseconds of the day first, so that 14:30:15.500 is not rounded up.
    const double fraction = std::fabs(value - std::trunc(value));
    const auto ms = std::int64_t(std::llround(fraction * 86400000.0));
    JobExecTime[n - 1] = std::int32_t(ms / 1000 % 86400);
}

TDateTime THSvcRemoteJobInfoClass::GetTime(int n) const
{
    if (n < 1 || n > 4 || JobExecTime[n - 1] < 0)
        return 0;
    // Times from 86400 on have no time of day; they count whole days on.
    return JobExecTime[n - 1] / 86400.0;
}

void THSvcRemoteJobInfoClass::Reset()
{
    *this = THSvcRemoteJobInfoClass();
}

void THSvcRemoteJobInfoClass::WriteToGroup(TNetRPCGroupClass *group) const
{
    if (!group)
        return;
    TNetRPCFieldListClass &fields = group->Fields();
    fields.AddInteger(QLatin1String(ty::JobID), JobID);
    fields.AddInteger(QLatin1String(ty::JobMode), JobMode);
    for (int i = 0; i < 4; ++i)
        fields.AddInteger(QLatin1String(ExecTimeNames[i]), JobExecTime[i]);
    fields.AddInteger(QLatin1String(ty::JobType), JobType);
    if (JobType == 1) {
        const THSvcRemoteJobDownloadInfoClass &d = Download;
        fields.AddInteger(QLatin1String(ty::DL_Overview), d.Overview ? 1 : 0);
        fields.AddInteger(QLatin1String(ty::DL_Activities), d.Activities ? 1 : 0);
        // Tachograph times travel as the 32-bit pattern of the signed integer.
        fields.AddInteger(QLatin1String(ty::DL_ActivitiesFrom), std::int32_t(d.ActivitiesFrom));
        fields.AddInteger(QLatin1String(ty::DL_ActivitiesTo), std::int32_t(d.ActivitiesTo));
        fields.AddInteger(QLatin1String(ty::DL_EventsFaults), d.EventsFaults ? 1 : 0);
        fields.AddInteger(QLatin1String(ty::DL_DetailedSpeed), d.DetailedSpeed ? 1 : 0);
        fields.AddInteger(QLatin1String(ty::DL_TechnicalData), d.TechnicalData ? 1 : 0);
        fields.AddInteger(QLatin1String(ty::DL_CardData), d.CardData ? 1 : 0);
        fields.AddInteger(QLatin1String(ty::DL_SystemData), d.SystemData ? 1 : 0);
        fields.AddInteger(QLatin1String(ty::DL_RemoteAuthorisation), d.RemoteAuthorisation ? 1 : 0);
    }
    fields.SetField(QLatin1String(ty::State), JobStateText(State));
}

bool THSvcRemoteJobInfoClass::ReadFromGroup(const TNetRPCGroupClass *group)
{
    Reset();
    if (!group)
        return true;
    const TNetRPCFieldListClass &fields = group->Fields();
    bool complete = true;
    const auto integer = [&](const char *name, auto &target) {
        if (const TNetRPCFieldClass *field = fields.FieldByName(QLatin1String(name)))
            target = static_cast<std::remove_reference_t<decltype(target)>>(field->GetAsInteger());
        else
            complete = false;
    };
    const auto flag = [&](const char *name, bool &target) {
        std::int32_t value = 0;
        integer(name, value);
        target = value != 0;
    };
    integer(ty::JobID, JobID);
    integer(ty::JobMode, JobMode);
    for (int i = 0; i < 4; ++i)
        integer(ExecTimeNames[i], JobExecTime[i]);
    integer(ty::JobType, JobType);
    if (JobType == 1) {
        THSvcRemoteJobDownloadInfoClass &d = Download;
        flag(ty::DL_Overview, d.Overview);
        flag(ty::DL_Activities, d.Activities);
        integer(ty::DL_ActivitiesFrom, d.ActivitiesFrom);
        integer(ty::DL_ActivitiesTo, d.ActivitiesTo);
        flag(ty::DL_EventsFaults, d.EventsFaults);
        flag(ty::DL_DetailedSpeed, d.DetailedSpeed);
        flag(ty::DL_TechnicalData, d.TechnicalData);
        flag(ty::DL_CardData, d.CardData);
        flag(ty::DL_SystemData, d.SystemData);
        flag(ty::DL_RemoteAuthorisation, d.RemoteAuthorisation);
    }
    if (const TNetRPCFieldClass *field = fields.FieldByName(QLatin1String(ty::State)))
        State = JobStateFromText(field->GetAsString());
    else
        complete = false;
    return complete;
}
