// Remote job records written into groups and read back; times from the calendar.
#include "un_THSvcRemoteJobInfoClass.h"

#include "tu_hlib.h"
#include "un_netrpc.h"
#include "upSvcTelematikTy.h"

#include <gtest/gtest.h>

namespace {

// The two times are seconds after midnight: 3600 is 01:00:00 and 86399 is 23:59:59, the last
// second of a day. The second and fourth times and four download flags stay as constructed, so a
// round trip covers untouched values too.
THSvcRemoteJobInfoClass DownloadJob()
{
    THSvcRemoteJobInfoClass job;
    job.JobID = 4711;
    job.JobMode = 3;
    job.JobExecTime[0] = 3600;
    job.JobExecTime[2] = 86399;
    job.State = JobStateAdd;
    job.JobType = 1;
    job.Download.Overview = true;
    job.Download.Activities = true;
    job.Download.SetDateFrom(EncodeDateTime(2024, 3, 1));
    job.Download.SetDateTo(EncodeDateTime(2024, 3, 31));
    job.Download.CardData = true;
    job.Download.RemoteAuthorisation = true;
    return job;
}

// Compares 18 values, the same number the write test counts in the group. A member added to the
// record has to be added here too, or its loss between writing and reading would go unnoticed.
bool Same(const THSvcRemoteJobInfoClass &a, const THSvcRemoteJobInfoClass &b)
{
    const auto &x = a.Download;
    const auto &y = b.Download;
    return a.JobID == b.JobID && a.JobMode == b.JobMode &&
           std::equal(a.JobExecTime, a.JobExecTime + 4, b.JobExecTime) && a.State == b.State &&
           a.JobType == b.JobType && x.Overview == y.Overview && x.Activities == y.Activities &&
           x.ActivitiesFrom == y.ActivitiesFrom && x.ActivitiesTo == y.ActivitiesTo &&
           x.EventsFaults == y.EventsFaults && x.DetailedSpeed == y.DetailedSpeed &&
           x.TechnicalData == y.TechnicalData && x.CardData == y.CardData &&
           x.SystemData == y.SystemData && x.RemoteAuthorisation == y.RemoteAuthorisation;
}

} // namespace

TEST(THSvcRemoteJobInfoClass, WritesAndReadsBackTheSameRecord)
{
    const THSvcRemoteJobInfoClass job = DownloadJob();
    TNetRPCGroupClass group(QStringLiteral("Job"));
    job.WriteToGroup(&group);
    // 2024-03-01 00:00 UTC is 1709251200 seconds after 1970-01-01 (calendar arithmetic).
    EXPECT_EQ(group.Fields().GetInteger(QStringLiteral("DL_ActivitiesFrom"), 0), 1709251200);
    // The state is a number in the record but a word in the group, so both the field's type and
    // its text are checked.
    EXPECT_EQ(group.Fields().FieldByName(QStringLiteral("State"))->GetValueType(),
              NetRPCTypeString);
    EXPECT_EQ(group.Fields().FieldByName(QStringLiteral("State"))->GetAsString(),
              QStringLiteral("ADD"));
    EXPECT_EQ(group.Fields().Item(0)->Name(), QLatin1String(upSvcTelematikTy::JobID));
    EXPECT_EQ(group.Fields().Count(), 18);
    THSvcRemoteJobInfoClass back;
    EXPECT_TRUE(back.ReadFromGroup(&group));
    EXPECT_TRUE(Same(job, back));
}

TEST(THSvcRemoteJobInfoClass, OtherJobTypesCarryNoDownloadDetails)
{
    // Only the job type differs from the download job, so the absent DL_ field can only be due to
    // the type.
    THSvcRemoteJobInfoClass job = DownloadJob();
    job.JobType = 2;
    TNetRPCGroupClass group(QStringLiteral("Job"));
    job.WriteToGroup(&group);
    EXPECT_EQ(group.Fields().FieldByName(QStringLiteral("DL_Overview")), nullptr);
    // Download fields present on the wire are not read for another job type.
    group.Fields().AddInteger(QStringLiteral("DL_Overview"), 1);
    THSvcRemoteJobInfoClass back;
    EXPECT_TRUE(back.ReadFromGroup(&group));
    EXPECT_FALSE(back.Download.Overview);
    EXPECT_EQ(back.Download.ActivitiesFrom, 0u);
}

TEST(THSvcRemoteJobInfoClass, ReadsStatesAndMissingFields)
{
    // Case and surrounding blanks don't matter. An unknown word or an empty text gives
    // JobStateNone, and the read still succeeds.
    const struct
    {
        QString text;
        std::uint8_t state;
    } states[] = {{QStringLiteral("finished"), JobStateFinished},
                  {QStringLiteral(" Hold "), JobStateHold},
                  {QStringLiteral("DELETE"), JobStateDelete},
                  {QStringLiteral("PAUSED"), JobStateNone},
                  {QString(), JobStateNone}};
    for (const auto &s : states) {
        THSvcRemoteJobInfoClass job;
        TNetRPCGroupClass group(QStringLiteral("Job"));
        job.WriteToGroup(&group);
        // The lookup by STATE finds the field written as State, as names match without regard to
        // case.
        group.Fields().FieldByName(QStringLiteral("STATE"))->SetAsString(s.text);
        EXPECT_TRUE(job.ReadFromGroup(&group)) << s.text.toStdString();
        EXPECT_EQ(job.State, s.state) << s.text.toStdString();
    }
    // JobExecTime3 is left out: the read returns false and its slot, index 2, becomes -1, yet the
    // fourth time and the state are still taken over.
    TNetRPCGroupClass partial(QStringLiteral("Job"));
    for (const char *name :
         {"JobID", "JobMode", "JobExecTime1", "JobExecTime2", "JobExecTime4", "JobType"})
        partial.Fields().AddInteger(QLatin1String(name), 9);
    partial.Fields().SetField(QStringLiteral("State"), QStringLiteral("HOLD"));
    THSvcRemoteJobInfoClass job;
    EXPECT_FALSE(job.ReadFromGroup(&partial));
    EXPECT_EQ(job.JobExecTime[2], -1);
    EXPECT_EQ(job.JobExecTime[3], 9);
    EXPECT_EQ(job.State, JobStateHold);
    // A null group counts as success and resets the record: the first time, 9 after the read
    // before, becomes -1.
    EXPECT_TRUE(job.ReadFromGroup(nullptr));
    EXPECT_EQ(job.JobExecTime[0], -1);
}

TEST(THSvcRemoteJobInfoClass, StoresTimesOfDayAndTachographTimes)
{
    THSvcRemoteJobInfoClass job;
    // The date and the 500 milliseconds are dropped. The time reads back on 1899-12-30, day zero
    // of the date values, so just the fraction of a day remains.
    job.SetTime1(EncodeDateTime(2020, 6, 1, 14, 30, 15, 500));
    EXPECT_EQ(job.JobExecTime[0], 14 * 3600 + 30 * 60 + 15); // 52215
    EXPECT_EQ(job.GetTime1(), EncodeDateTime(1899, 12, 30, 14, 30, 15));
    EXPECT_EQ(job.GetTime2(), 0.0);
    THSvcRemoteJobDownloadInfoClass d;
    // The start of 1970 is second 0, which reads back as 0.0 and not as day 25569. Dates before
    // 1970 are stored as 0 as well.
    d.SetDateFrom(EncodeDateTime(1970, 1, 1));
    EXPECT_EQ(d.ActivitiesFrom, 0u);
    EXPECT_EQ(d.GetDateFrom(), 0.0);
    d.SetDateTo(EncodeDateTime(1960, 5, 1));
    EXPECT_EQ(d.ActivitiesTo, 0u);
}
