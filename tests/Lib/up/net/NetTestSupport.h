#pragma once

#include "un_netrpcty.h"

#include <QString>
#include <QStringList>

#include <mutex>

/** Helpers of the socket, mail and remote-call tests. */
namespace NetTest {

/** Collects the remote-call diagnostics while it lives. */
class DiagnosticRecorder
{
public:
    DiagnosticRecorder()
    {
        SetNetRPCDiagnosticProc(
            [this](const QString &cls, const QString &routine, const QString &message) {
                const std::lock_guard lock(m_lock);
                m_lines << routine + QStringLiteral(": ") + message;
            });
    }
    ~DiagnosticRecorder() { SetNetRPCDiagnosticProc(nullptr); }
    QStringList Lines() const
    {
        const std::lock_guard lock(m_lock);
        return m_lines;
    }
    bool Contains(const QString &text) const
    {
        const std::lock_guard lock(m_lock);
        for (const QString &line : m_lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

private:
    mutable std::mutex m_lock;
    QStringList m_lines;
};

/** Sets remote-call limits for the lifetime of the guard. */
class LimitsGuard
{
public:
    explicit LimitsGuard(const TNetRPCLimits &limits) : m_old(NetRPCLimits())
    {
        SetNetRPCLimits(limits);
    }
    ~LimitsGuard() { SetNetRPCLimits(m_old); }

private:
    TNetRPCLimits m_old;
};

} // namespace NetTest
