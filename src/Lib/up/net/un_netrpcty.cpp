#include "un_netrpcty.h"

#include <mutex>

namespace {

std::recursive_mutex g_hookLock;
TNetRPCDiagnostic g_proc;
TNetRPCDiagnostic g_method;
std::mutex g_limitsLock;
TNetRPCLimits g_limits;

} // namespace

void SetNetRPCDiagnosticProc(TNetRPCDiagnostic proc)
{
    const std::lock_guard lock(g_hookLock);
    g_proc = std::move(proc);
}

void SetNetRPCDiagnosticMethod(TNetRPCDiagnostic method)
{
    const std::lock_guard lock(g_hookLock);
    g_method = std::move(method);
}

void NetRPCDiagnostic(const QString &className, const char *routine, const QString &message)
{
    // Called under the lock, so that a receiver is never called after it has been unset.
    const std::lock_guard lock(g_hookLock);
    const TNetRPCDiagnostic &target = g_proc ? g_proc : g_method;
    if (target)
        target(className, QString::fromLatin1(routine), message);
}

TNetRPCLimits NetRPCLimits()
{
    const std::lock_guard lock(g_limitsLock);
    return g_limits;
}

void SetNetRPCLimits(const TNetRPCLimits &limits)
{
    const std::lock_guard lock(g_limitsLock);
    g_limits = limits;
}
