#include "upstproz.h"

#include "DebugOutput.h"

#include <QCoreApplication>
#include <QProcess>

void StartProgram(const QString &program, const QStringList &parameters)
{
    QProcess::startDetached(program, parameters);
}

namespace {
// Waits for the process in steps, letting the caller's windows handle their events meanwhile.
void WaitWithEvents(QProcess &process, int stepMs)
{
    while (!process.waitForFinished(stepMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
}
} // namespace

bool StartAndWait(const QString &program, const QStringList &parameters)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, parameters);
    if (!process.waitForStarted())
        return false;
    WaitWithEvents(process, 1000);
    return true;
}

bool StartupAndWaitRc(const QString &program, const QStringList &parameters, std::int64_t &exitCode,
                      int showMode)
{
    Q_UNUSED(showMode)
    DebugLog(QStringLiteral("StartupAndWaitRc"), DebugEnter);
    exitCode = -1;
    bool result = false;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, parameters);
    if (!process.waitForStarted()) {
        DebugLog(QStringLiteral("CreateProcess failed"), DebugInfo);
    } else {
        // Short steps instead of asking without pause: the caller stays responsive and no
        // processor is kept busy while the program runs.
        WaitWithEvents(process, 50);
        if (process.exitStatus() == QProcess::NormalExit) {
            exitCode = std::uint32_t(process.exitCode());
            result = true;
        } else {
            DebugLog(QStringLiteral("GetExitCodeProcess failed"), DebugInfo);
        }
        DebugLog(QStringLiteral("CloseHandle"), DebugInfo);
    }
    DebugLog(QStringLiteral("StartupAndWaitRc"), DebugLeave);
    return result;
}
