/*
 * Routes three published methods into one handler, which first turns the call's fields into text
 * and logs them, then acts on the mode: throw, reject, or work on the job maps. Tests fill the
 * maps and set the mode beforehand, point the client at Port() and afterwards read the log and the
 * jobs. One mutex guards mode, maps and log, so they can be changed and read while the service
 * runs.
 */
#pragma once
// A telematics service on an ephemeral loopback port: it keeps jobs per device and answers
// EnumJobs, AddJob and DeleteJob, or rejects them, or takes them and stays silent; it records
// every call it got.

#include "un_THSvcRemoteJobInfoClass.h"
#include "un_netrpc.h"
#include "un_netrpc_manager.h"

#include <QString>

#include <map>
#include <mutex>
#include <vector>

class TelematikTestDienst
{
public:
    enum class Modus { Antworten, Ablehnen, Schweigen };

    /** One call as the service got it: method and its fields by name (as text). */
    struct Aufruf
    {
        QString Methode;
        std::map<QString, QString> Felder;
    };

    TelematikTestDienst()
    {
        // The methods are registered before listening starts, so the first call already finds
        // them.
        auto &m = m_manager.PublishedMethods();
        for (const char *name : {"EnumJobs", "AddJob", "DeleteJob"})
            m.Register(QString::fromLatin1(name),
                       [this, methode = QString::fromLatin1(name)](
                           auto *, int phase, TNetRPCGroupClass *result, TNetRPCGroupClass *p) {
                           // Other phases are ignored, so one call is logged and answered once.
                           if (phase == 0)
                               antworte(methode, result, p);
                       });
        m_manager.StartListen(QStringLiteral("0"), QStringLiteral("127.0.0.1"));
        m_manager.Start();
    }

    int Port() const { return m_manager.ListenPort(); }

    void SetModus(Modus modus)
    {
        const std::lock_guard lock(m_lock);
        m_modus = modus;
    }
    /** The value "Result" of a rejection. */
    int Ablehnungswert = 7;

    /** A job the service holds for a device identification. */
    void Lege(const QString &ident, const THSvcRemoteJobInfoClass &job)
    {
        const std::lock_guard lock(m_lock);
        m_jobs[ident][job.JobID] = job;
    }
    /** A "Job" group that lacks this field (returned besides the complete ones). */
    void LegeUnvollstaendig(const QString &ident, const THSvcRemoteJobInfoClass &job,
                            const QString &fehlt)
    {
        const std::lock_guard lock(m_lock);
        m_unvollstaendig[ident].push_back({job, fehlt});
    }
    // Returns a copy. An unknown identification gives an empty map.
    std::map<int, THSvcRemoteJobInfoClass> Jobs(const QString &ident)
    {
        const std::lock_guard lock(m_lock);
        return m_jobs[ident];
    }
    std::vector<Aufruf> Aufrufe()
    {
        const std::lock_guard lock(m_lock);
        return m_aufrufe;
    }
    void VergissAufrufe()
    {
        const std::lock_guard lock(m_lock);
        m_aufrufe.clear();
    }

private:
    // Takes the lock twice, once for log and mode and once for the jobs, because std::mutex must
    // not be locked again by its holder.
    void antworte(const QString &methode, TNetRPCGroupClass *result, TNetRPCGroupClass *p)
    {
        Modus modus;
        Aufruf aufruf{methode, {}};
        if (p)
            for (int i = 0; i < p->Fields().Count(); ++i)
                aufruf.Felder[p->Fields().Item(i)->Name()] = p->Fields().Item(i)->GetAsString();
        // The index operator adds an empty "ID" when the call had none, and the log then shows it.
        const QString ident = aufruf.Felder[QStringLiteral("ID")];
        {
            const std::lock_guard lock(m_lock);
            // Logged before the mode is looked at, so silent and rejected calls are counted too.
            m_aufrufe.push_back(aufruf);
            modus = m_modus;
        }
        if (modus == Modus::Schweigen)
            throw std::runtime_error("silent"); // the call is taken, no result comes
        if (modus == Modus::Ablehnen) {
            // A rejected EnumJobs gets neither "Result" nor groups, so it reads like an empty
            // list.
            if (methode != QLatin1String("EnumJobs"))
                result->Fields().AddInteger(QStringLiteral("Result"), Ablehnungswert);
            return;
        }
        const std::lock_guard lock(m_lock);
        if (methode == QLatin1String("EnumJobs")) {
            for (const auto &[id, job] : m_jobs[ident]) {
                auto g = std::make_unique<TNetRPCGroupClass>(QStringLiteral("Job"));
                job.WriteToGroup(g.get());
                result->Groups().Add(std::move(g));
            }
            for (const auto &[job, fehlt] : m_unvollstaendig[ident]) {
                // The job is first written in full to a scratch group, then copied field by field
                // without the one named in fehlt. "State" travels as text, the others as integers.
                auto voll = std::make_unique<TNetRPCGroupClass>();
                job.WriteToGroup(voll.get());
                auto g = std::make_unique<TNetRPCGroupClass>(QStringLiteral("Job"));
                for (int i = 0; i < voll->Fields().Count(); ++i) {
                    const TNetRPCFieldClass *f = voll->Fields().Item(i);
                    if (f->Name() == fehlt)
                        continue;
                    if (f->Name() == QLatin1String("State"))
                        g->Fields().SetField(f->Name(), f->GetAsString());
                    else
                        g->Fields().AddInteger(f->Name(), f->GetAsInteger());
                }
                result->Groups().Add(std::move(g));
            }
            return;
        }
        THSvcRemoteJobInfoClass job;
        if (methode == QLatin1String("AddJob")) {
            // An unreadable job is answered with 2 and not stored.
            if (!job.ReadFromGroup(p)) {
                result->Fields().AddInteger(QStringLiteral("Result"), 2);
                return;
            }
            m_jobs[ident][job.JobID] = job;
        } else {
            // Without a "JobID" the key is -1. Erasing a key that is not there changes nothing,
            // and the answer is 0 all the same.
            m_jobs[ident].erase(p->Fields().GetInteger(QStringLiteral("JobID"), -1));
        }
        result->Fields().AddInteger(QStringLiteral("Result"), 0);
    }

    TNetRPCMethodsPublisherManagerClass m_manager;
    std::mutex m_lock;
    Modus m_modus = Modus::Antworten;
    std::map<QString, std::map<int, THSvcRemoteJobInfoClass>> m_jobs;
    std::map<QString, std::vector<std::pair<THSvcRemoteJobInfoClass, QString>>> m_unvollstaendig;
    std::vector<Aufruf> m_aufrufe;
};
