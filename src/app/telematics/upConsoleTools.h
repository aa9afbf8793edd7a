#pragma once
// Runs one outside console program as a child process and hands what it writes, and its end,
// to the owner in the main thread.

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QProcess;

/** Called with the bytes a child wrote, as they came (several lines or part of one). */
using TConsoleOutputProc = std::function<void(const QByteArray &)>;

/**
 * Runner of one console program as a child process. The program and its arguments are given as
 * a list (no command line to split); with HookIO its standard output and error reach OnStdOut and
 * OnStdErr in the thread that owns the object while that thread processes events. Only the own
 * child is ever ended; what it wrote last is read after its end, before the end is reported.
 */
class TCustomConsoleProcess : public QObject
{
    Q_OBJECT

public:
    explicit TCustomConsoleProcess(QObject *parent = nullptr);
    /** Ends a child that still runs: no child outlives its runner. */
    ~TCustomConsoleProcess() override;

    TConsoleOutputProc OnStdOut;
    TConsoleOutputProc OnStdErr;

    // The data properties cannot change while the child runs: their setters then refuse with
    // false and the text "The process is still running".
    QString Program() const { return m_program; }
    bool SetProgram(const QString &program);
    QStringList Arguments() const { return m_arguments; }
    bool SetArguments(const QStringList &arguments);
    /** A title for a console window; kept, there is no console window here. */
    QString WindowTitle() const { return m_windowTitle; }
    bool SetWindowTitle(const QString &title);
    /** Whether a console window would be shown; kept, there is no console window here. */
    bool ShowWindow() const { return m_showWindow; }
    bool SetShowWindow(bool show);
    bool FullScreen() const { return m_fullScreen; }
    bool SetFullScreen(bool fullScreen);
    /** The child's working folder; empty: the folder of the program file. */
    QString CurrentDir() const { return m_currentDir; }
    bool SetCurrentDir(const QString &dir);
    /** Standard output and error through pipes to the events; otherwise passed through. */
    bool HookIO() const { return m_hookIO; }
    bool SetHookIO(bool hook);

    /** Starts the child; false with ErrorText() when it runs already or cannot start. */
    bool Start();
    /** Ends the own child at once; its end is reported with this exit code. */
    void Terminate(std::uint32_t exitCode);
    /** True from a successful start until the end was reported. */
    bool Running() const { return m_running; }
    std::uint32_t ExitCode() const { return m_exitCode; }
    qint64 ProcessId() const;
    QString ErrorText() const { return m_error; }

Q_SIGNALS:
    /** The end was reported: Running() is false and ExitCode() holds the child's code. */
    void Ended();

private:
    bool refuseWhileRunning();
    void readOutput();
    void readError();
    void finish(int exitCode);

    std::unique_ptr<QProcess> m_process;
    QString m_program;
    QStringList m_arguments;
    QString m_windowTitle;
    bool m_showWindow = true;
    bool m_fullScreen = false;
    QString m_currentDir;
    bool m_hookIO = false;
    bool m_running = false;
    bool m_terminated = false;
    std::uint32_t m_exitCode = 0;
    std::uint32_t m_terminateCode = 0;
    QString m_error;
};

/** The console runner the forms use. */
class TConsoleProcess final : public TCustomConsoleProcess
{
    Q_OBJECT

public:
    using TCustomConsoleProcess::TCustomConsoleProcess;
};
