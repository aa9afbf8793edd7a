#pragma once
// A real program of the suite on the test's own X server, played by the side driver (driver/):
// the plan's values and steps, the start with the driver loaded, the exit code, standard error
// and the report read back.

#include <QDir>
#include <QFile>
#include <QMultiMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class SideRun
{
public:
    /**
     * A run whose pictures and report go into `out` under the name `name` (the report is
     * <name>.txt, standard error <name>.stderr.txt), on `display`, with `runtime` as the
     * user's own folder of the programs' marks and links.
     */
    SideRun(const QString &display, const QString &out, const QString &name, const QString &runtime)
        : m_display(display), m_out(out), m_name(name), m_runtime(runtime)
    {
        m_plan << QStringLiteral("out=") + out
               << QStringLiteral("report=") + name + QStringLiteral(".txt");
    }
    ~SideRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    SideRun(const SideRun &) = delete;
    SideRun &operator=(const SideRun &) = delete;

    void Value(const QString &key, const QString &value) { m_plan << key + u'=' + value; }
    /** One step of the driver: its verb and fields (see driver/driver.cpp). */
    void Step(const QStringList &fields) { m_plan << QStringLiteral("step=") + fields.join(u'\t'); }
    void Env(const QString &key, const QString &value) { m_env.insert(key, value); }
    void WorkingDirectory(const QString &dir) { m_process.setWorkingDirectory(dir); }
    /** Standard input from a file (a password for an unattended login, say). */
    void Input(const QString &file)
    {
        m_process.setStandardInputFile(file);
        m_stdinSet = true;
    }

    bool Start(const QString &program, const QStringList &arguments)
    {
        const QString planFile = QDir(m_out).filePath(m_name + QStringLiteral(".plan"));
        QFile plan(planFile);
        if (!plan.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        plan.write(m_plan.join(u'\n').toUtf8() + '\n');
        plan.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SIDE_XVFB_DRIVER));
        env.insert(QStringLiteral("DROVANA_SIDE_PLAN"), planFile);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LANGUAGE"));
        env.remove(QStringLiteral("DROVANA_RPC_DIR"));
        for (auto it = m_env.cbegin(); it != m_env.cend(); ++it)
            env.insert(it.key(), it.value());
        m_process.setProcessEnvironment(env);
        m_process.setStandardErrorFile(
            QDir(m_out).filePath(m_name + QStringLiteral(".stderr.txt")));
        m_process.setStandardOutputFile(
            QDir(m_out).filePath(m_name + QStringLiteral(".stdout.txt")));
        // Started as a user starts it: no pipe of a parent on its standard input.
        if (!m_stdinSet)
            m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.start(program, arguments);
        return m_process.waitForStarted(10000);
    }
    /** Waits for the end; false when the program is still running (it is then killed). */
    bool Finish(int ms)
    {
        if (m_process.waitForFinished(ms))
            return true;
        m_process.kill();
        m_process.waitForFinished(5000);
        return false;
    }
    bool Running() const { return m_process.state() == QProcess::Running; }
    int ExitCode() const
    {
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    qint64 Pid() const { return m_process.processId(); }

    QStringList Report() const { return Lines(m_name + QStringLiteral(".txt")); }
    QString StandardError() const
    {
        return Lines(m_name + QStringLiteral(".stderr.txt")).join(u'\n');
    }
    /** The facts of the report by key (a key may come more than once). */
    QMultiMap<QString, QString> Facts() const
    {
        QMultiMap<QString, QString> facts;
        for (const QString &l : Report()) {
            if (!l.startsWith(QLatin1String("FACT ")))
                continue;
            const qsizetype blank = l.indexOf(u' ', 5);
            facts.insert(l.mid(5, blank - 5), blank < 0 ? QString() : l.mid(blank + 1));
        }
        return facts;
    }
    /** The FAIL lines and whether the plan was played to its end. */
    QString Failures() const
    {
        QStringList f;
        const QStringList lines = Report();
        for (const QString &l : lines)
            if (l.startsWith(QLatin1String("FAIL ")))
                f << l;
        if (!lines.contains(QStringLiteral("DONE")))
            f << QStringLiteral("the plan did not end (report: %1)").arg(lines.join(u'|'));
        return f.join(u'\n');
    }

private:
    QStringList Lines(const QString &file) const
    {
        QFile f(QDir(m_out).filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QString m_display, m_out, m_name, m_runtime;
    QStringList m_plan;
    QMap<QString, QString> m_env;
    QProcess m_process;
    bool m_stdinSet = false;
};
