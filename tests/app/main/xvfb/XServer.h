#pragma once
// An X server of the test's own for the main program's suites on a real display.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QThread>

/**
 * An X server of its own (Xvfb), 1280×800. The server picks a free display itself and names it
 * on its standard output (-displayfd), so that suites started at the same moment never share
 * one. With a window manager (openbox) the windows get frames and are placed as on a desktop.
 */
class XServer
{
public:
    enum class Desktop { Bare, WithWindowManager };

    explicit XServer(Desktop desktop = Desktop::Bare)
    {
        m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x800x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_xvfb.waitForStarted(5000))
            return;
        QByteArray number;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000 && m_xvfb.state() == QProcess::Running) {
            m_xvfb.waitForReadyRead(100);
            number += m_xvfb.readAllStandardOutput();
            if (number.endsWith('\n')) {
                Display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
                break;
            }
        }
        if (Display.isEmpty()) {
            m_xvfb.kill();
            m_xvfb.waitForFinished();
            return;
        }
        if (desktop == Desktop::WithWindowManager && !StartWindowManager())
            WindowManagerMissing = true;
    }
    ~XServer()
    {
        for (QProcess *p : {&m_windowManager, &m_xvfb}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(2000);
        }
    }
    /** The environment of a program shown on this server. */
    void ShowOn(QProcessEnvironment &env) const
    {
        env.insert(QStringLiteral("DISPLAY"), Display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    QString Display;
    bool WindowManagerMissing = false;

private:
    /**
     * Starts openbox and waits until it has taken the screen (its check window is named). On a
     * busy machine openbox now and then ends while it takes the screen: it is started again, up
     * to three times.
     */
    bool StartWindowManager()
    {
        for (int versuch = 0; versuch < 3; ++versuch) {
            if (TryWindowManager())
                return true;
            m_windowManager.kill();
            m_windowManager.waitForFinished(2000);
        }
        return false;
    }
    bool TryWindowManager()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), Display);
        m_windowManager.setProcessEnvironment(env);
        m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
        m_windowManager.setStandardOutputFile(QProcess::nullDevice());
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_windowManager.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000 && m_windowManager.state() == QProcess::Running) {
            QProcess xprop;
            xprop.setProcessEnvironment(env);
            xprop.start(QStringLiteral("xprop"),
                        {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            xprop.waitForFinished(3000);
            if (xprop.readAllStandardOutput().contains("window id"))
                return true;
            QThread::msleep(200);
        }
        return false;
    }

    QProcess m_xvfb, m_windowManager;
};
