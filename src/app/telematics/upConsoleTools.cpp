#include "upConsoleTools.h"

#include <QFileInfo>
#include <QProcess>

namespace {

const QString StillRunning = QStringLiteral("The process is still running");

} // namespace

TCustomConsoleProcess::TCustomConsoleProcess(QObject *parent) : QObject(parent) {}

TCustomConsoleProcess::~TCustomConsoleProcess()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

bool TCustomConsoleProcess::refuseWhileRunning()
{
    if (!m_running)
        return false;
    m_error = StillRunning;
    return true;
}

bool TCustomConsoleProcess::SetProgram(const QString &program)
{
    if (refuseWhileRunning())
        return false;
    m_program = program;
    return true;
}

bool TCustomConsoleProcess::SetArguments(const QStringList &arguments)
{
    if (refuseWhileRunning())
        return false;
    m_arguments = arguments;
    return true;
}

bool TCustomConsoleProcess::SetWindowTitle(const QString &title)
{
    if (refuseWhileRunning())
        return false;
    m_windowTitle = title;
    return true;
}

bool TCustomConsoleProcess::SetShowWindow(bool show)
{
    if (refuseWhileRunning())
        return false;
    m_showWindow = show;
    return true;
}

bool TCustomConsoleProcess::SetFullScreen(bool fullScreen)
{
    if (refuseWhileRunning())
        return false;
    m_fullScreen = fullScreen;
    return true;
}

bool TCustomConsoleProcess::SetCurrentDir(const QString &dir)
{
    if (refuseWhileRunning())
        return false;
    m_currentDir = dir;
    return true;
}

bool TCustomConsoleProcess::SetHookIO(bool hook)
{
    if (refuseWhileRunning())
        return false;
    m_hookIO = hook;
    return true;
}

qint64 TCustomConsoleProcess::ProcessId() const
{
    return m_process ? m_process->processId() : 0;
}

bool TCustomConsoleProcess::Start()
{
    if (refuseWhileRunning())
        return false;
    m_exitCode = 0;
    m_terminated = false;
    m_error.clear();
    // The previous child has ended; its object goes with its last signals delivered.
    m_process = std::make_unique<QProcess>();
    QString dir = m_currentDir.trimmed();
    if (dir.isEmpty()) {
        const QFileInfo file(m_program);
        if (file.path() != QStringLiteral("."))
            dir = file.absolutePath();
    }
    if (!dir.isEmpty())
        m_process->setWorkingDirectory(dir);
    if (m_hookIO) {
        m_process->setProcessChannelMode(QProcess::SeparateChannels);
        connect(m_process.get(), &QProcess::readyReadStandardOutput, this,
                &TCustomConsoleProcess::readOutput);
        connect(m_process.get(), &QProcess::readyReadStandardError, this,
                &TCustomConsoleProcess::readError);
    } else {
        m_process->setProcessChannelMode(QProcess::ForwardedChannels);
        m_process->setInputChannelMode(QProcess::ForwardedInputChannel);
    }
    connect(m_process.get(), &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus) { finish(exitCode); });
    m_process->start(m_program, m_arguments);
    if (!m_process->waitForStarted(30000)) {
        m_error = m_process->errorString();
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
        return false;
    }
    m_running = true;
    return true;
}

void TCustomConsoleProcess::Terminate(std::uint32_t exitCode)
{
    if (!m_running || !m_process)
        return;
    m_terminated = true;
    m_terminateCode = exitCode;
    m_process->kill();
}

void TCustomConsoleProcess::readOutput()
{
    const QByteArray bytes = m_process->readAllStandardOutput();
    if (!bytes.isEmpty() && OnStdOut)
        OnStdOut(bytes);
}

void TCustomConsoleProcess::readError()
{
    const QByteArray bytes = m_process->readAllStandardError();
    if (!bytes.isEmpty() && OnStdErr)
        OnStdErr(bytes);
}

void TCustomConsoleProcess::finish(int exitCode)
{
    // What the child wrote last is still in the pipes: read before the end is reported.
    if (m_hookIO) {
        readOutput();
        readError();
    }
    m_exitCode = m_terminated ? m_terminateCode : std::uint32_t(exitCode);
    m_running = false;
    Q_EMIT Ended();
}
