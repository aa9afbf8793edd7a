// A server-role end of the remote calls for the tests, in a process of its own. It listens on a
// free port of 127.0.0.1, writes "PORT <n>" on standard output and serves until its standard
// input closes:
//   Echo      the parameters come back as the result's fields and groups
//   EnumJobs  "Result" 0 and one group "Job" per stored job of the device "ID"/"Type"
//   AddJob    stores the job read from the parameters; "Result" 0, or 2 when a field is missing
//   DeleteJob removes the job "JobID"; "Result" 0, or 1 when there is none
#include "un_THSvcRemoteJobInfoClass.h"
#include "un_netrpc_manager.h"

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace {

std::mutex g_lock;
std::map<QString, std::vector<THSvcRemoteJobInfoClass>> g_jobs; // by "ID/Type"

QString DeviceKey(const TNetRPCGroupClass *params)
{
    if (!params)
        return QString();
    const auto *id = params->Fields().FieldByName(QStringLiteral("ID"));
    const auto *type = params->Fields().FieldByName(QStringLiteral("Type"));
    return (id ? id->GetAsString() : QString()) + QLatin1Char('/') +
           (type ? type->GetAsString() : QString());
}

void CopyInto(const TNetRPCGroupClass &from, TNetRPCGroupClass &to)
{
    for (int i = 0; i < from.Fields().Count(); ++i)
        to.Fields().Add(QString())->Assign(*from.Fields().Item(i));
    for (int i = 0; i < from.Groups().Count(); ++i) {
        const TNetRPCGroupClass &child = *from.Groups().Item(i);
        CopyInto(child, *to.Groups().Add(std::make_unique<TNetRPCGroupClass>(child.Name())));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TNetRPCMethodsPublisherManagerClass manager;
    auto &methods = manager.PublishedMethods();
    methods.Register(QStringLiteral("Echo"),
                     [](auto *, int phase, TNetRPCGroupClass *result, TNetRPCGroupClass *params) {
                         if (phase == 0 && params)
                             CopyInto(*params, *result);
                     });
    methods.Register(QStringLiteral("EnumJobs"),
                     [](auto *, int phase, TNetRPCGroupClass *result, TNetRPCGroupClass *params) {
                         if (phase != 0)
                             return;
                         result->Fields().AddInteger(QStringLiteral("Result"), 0);
                         const std::lock_guard lock(g_lock);
                         for (const auto &job : g_jobs[DeviceKey(params)])
                             job.WriteToGroup(result->Groups().Add(
                                 std::make_unique<TNetRPCGroupClass>(QStringLiteral("Job"))));
                     });
    methods.Register(QStringLiteral("AddJob"),
                     [](auto *, int phase, TNetRPCGroupClass *result, TNetRPCGroupClass *params) {
                         if (phase != 0)
                             return;
                         THSvcRemoteJobInfoClass job;
                         const bool complete = job.ReadFromGroup(params);
                         if (complete) {
                             const std::lock_guard lock(g_lock);
                             g_jobs[DeviceKey(params)].push_back(job);
                         }
                         result->Fields().AddInteger(QStringLiteral("Result"), complete ? 0 : 2);
                     });
    methods.Register(QStringLiteral("DeleteJob"), [](auto *, int phase, TNetRPCGroupClass *result,
                                                     TNetRPCGroupClass *params) {
        if (phase != 0)
            return;
        const std::int32_t id =
            params ? params->Fields().GetInteger(QStringLiteral("JobID"), 0) : 0;
        const std::lock_guard lock(g_lock);
        auto &jobs = g_jobs[DeviceKey(params)];
        const auto before = jobs.size();
        std::erase_if(jobs, [id](const auto &j) { return j.JobID == id; });
        result->Fields().AddInteger(QStringLiteral("Result"), jobs.size() < before ? 0 : 1);
    });
    if (!manager.StartListen(QStringLiteral("0"), QStringLiteral("127.0.0.1")))
        return 2;
    manager.Start();
    std::printf("PORT %d\n", int(manager.ListenPort()));
    std::fflush(stdout);
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
    }
    return 0;
}
