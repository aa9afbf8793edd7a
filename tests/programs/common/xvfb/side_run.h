#pragma once
// A real program of the suite on the test's own X server, played by the side driver (driver/):
// the plan's values and steps, the start with the driver loaded, the exit code, standard error
// and the report read back.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMultiMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

/**
 * An installation as the main program's first start finds it: the suite's programs and modules
 * of the build (hard links, so that each program finds its kin beside itself) and a settings
 * file that names the embedded database in the folder. False when a file cannot be linked.
 */
inline bool MakeInstallation(const QString &programFolder, const QString &folder)
{
    const QDir from(programFolder);
    for (const QFileInfo &f : from.entryInfoList(QDir::Files)) {
        if (!f.isExecutable() && !f.fileName().endsWith(QLatin1String(".so")))
            continue;
        const QByteArray target = QFile::encodeName(QDir(folder).filePath(f.fileName()));
        if (::link(QFile::encodeName(f.absoluteFilePath()).constData(), target.constData()) != 0 &&
            !QFile::copy(f.absoluteFilePath(), QFile::decodeName(target)))
            return false;
    }
    QFile ini(QDir(folder).filePath(QStringLiteral("drovana.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n")
                  .arg(folder)
                  .toUtf8());
    ini.close();
    return ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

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
    /** The user's home of the run, and with it the folder of the user's settings. */
    void Home(const QString &home)
    {
        Env(QStringLiteral("HOME"), home);
        Env(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
    }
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
        // The browser's sandbox refuses to run as root; the programs themselves never set this.
        if (::geteuid() == 0)
            env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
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
        if (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ms))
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
    /** Waits until a line of the report starts with the text (or the program ended). */
    bool WaitFor(const QString &start, int ms) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            for (const QString &l : Report())
                if (l.startsWith(start))
                    return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(200);
        }
        return false;
    }
    /**
     * The main program's first start on a fresh installation: the proposed database kept, the
     * one-time password taken from its message, the own password chosen, the login with it, the
     * main window (picture 01 to 05 under the prefix).
     */
    void FirstStart(const QString &password, const QString &prefix)
    {
        Value(QStringLiteral("password"), password);
        Step({QStringLiteral("window"), QStringLiteral("foDatenbankAuswahl"),
              prefix + QStringLiteral("01-datenbankauswahl")});
        Step({QStringLiteral("click"), QStringLiteral("foDatenbankAuswahl"),
              QStringLiteral("bbSpeichern")});
        Step({QStringLiteral("message"), QStringLiteral("Einmal-Kennwort"), QStringLiteral("OK"),
              prefix + QStringLiteral("02-einmal-kennwort"),
              QStringLiteral("Einmal-Kennwort (\\S+) an"), QStringLiteral("onetime")});
        Login(QStringLiteral("@onetime"), prefix + QStringLiteral("03-anmeldung"));
        Step({QStringLiteral("window"), QStringLiteral("foAenderungPasswort"),
              prefix + QStringLiteral("04-kennwort-aendern")});
        Step({QStringLiteral("type"), QStringLiteral("foAenderungPasswort"),
              QStringLiteral("edPasswortNeu"), QStringLiteral("@password")});
        Step({QStringLiteral("type"), QStringLiteral("foAenderungPasswort"),
              QStringLiteral("edWiederholung"), QStringLiteral("@password")});
        Step({QStringLiteral("click"), QStringLiteral("foAenderungPasswort"),
              QStringLiteral("btOK")});
        Step({QStringLiteral("gone"), QStringLiteral("foAenderungPasswort")});
        Login(QStringLiteral("@password"), QString());
        Step({QStringLiteral("gone"), QStringLiteral("foLogin")});
        Step({QStringLiteral("window"), QStringLiteral("TfoDROVANAMain"),
              prefix + QStringLiteral("05-hauptfenster")});
    }
    /** The login window: ADMIN with the password (a plan value as "@name"). */
    void Login(const QString &password, const QString &picture)
    {
        Step({QStringLiteral("window"), QStringLiteral("foLogin"), picture});
        Step({QStringLiteral("type"), QStringLiteral("foLogin"), QStringLiteral("edBenutzer"),
              QStringLiteral("ADMIN")});
        Step({QStringLiteral("type"), QStringLiteral("foLogin"), QStringLiteral("edPasswort"),
              password});
        Step({QStringLiteral("click"), QStringLiteral("foLogin"), QStringLiteral("btOK")});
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

/** What the main program's end may ask: held data go, no backup. */
inline void MainProgramAnswers(SideRun &run)
{
    run.Step({QStringLiteral("answer"), QStringLiteral("(008)"), QStringLiteral("Yes")});
    run.Step({QStringLiteral("answer"), QStringLiteral("(061)"), QStringLiteral("Yes")});
    run.Step({QStringLiteral("answer"), QStringLiteral("(239)"), QStringLiteral("No")});
}

/**
 * The main program's first start in the installation and its end through the menu, with its
 * user settings in `home`; empty when it went as it should, else what went wrong.
 */
inline QString FirstStartOfMainProgram(const QString &display, const QString &out,
                                       const QString &runtime, const QString &home,
                                       const QString &installation, const QString &password)
{
    SideRun erst(display, out, QStringLiteral("drovana-erster-start"), runtime);
    erst.Home(home);
    erst.WorkingDirectory(installation);
    MainProgramAnswers(erst);
    erst.FirstStart(password, QStringLiteral("a"));
    erst.Step(
        {QStringLiteral("click"), QStringLiteral("TfoDROVANAMain"), QStringLiteral("mmBeenden")});
    if (!erst.Start(QDir(installation).filePath(QStringLiteral("drovana")), {}))
        return QStringLiteral("the main program did not start");
    const bool ended = erst.Finish(180000);
    if (!ended || !erst.Failures().isEmpty())
        return QStringLiteral("first start: ") + erst.Failures();
    if (erst.ExitCode() != 0)
        return QStringLiteral("first start ended with %1").arg(erst.ExitCode());
    return QString();
}

/** The user's own folder of the programs' marks and links: for the user alone. */
inline bool MakePrivate(const QTemporaryDir &folder)
{
    return QFile::setPermissions(folder.path(),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

/**
 * An installation of the programs beside `mainProgram` in `installation` that the main program
 * has had its first start in with `password`, its user settings in `home` and `runtime` as the
 * user's own folder; the test fails where one of these does not go.
 */
inline void InstallAndStartOnce(const QString &mainProgram, const QString &display,
                                const QString &out, const QTemporaryDir &installation,
                                const QTemporaryDir &home, const QTemporaryDir &runtime,
                                const QString &password)
{
    ASSERT_TRUE(MakePrivate(runtime));
    ASSERT_TRUE(MakeInstallation(QFileInfo(mainProgram).path(), installation.path()));
    ASSERT_EQ(FirstStartOfMainProgram(display, out, runtime.path(), home.path(),
                                      installation.path(), password),
              QString());
}
