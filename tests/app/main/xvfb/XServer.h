#pragma once
// An X server of the test's own for the main program's suites on a real display.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QThread>

/** An X server of its own (Xvfb) on the first free display from :90 on. */
class XServer
{
public:
    XServer()
    {
        for (int n = 90; n < 190; ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            m_xvfb.start(QStringLiteral("Xvfb"),
                         {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1280x800x24"),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!m_xvfb.waitForStarted(5000))
                return;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 10000 && m_xvfb.state() == QProcess::Running) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    Display = QStringLiteral(":%1").arg(n);
                    return;
                }
                QThread::msleep(50);
            }
            m_xvfb.kill();
            m_xvfb.waitForFinished();
        }
    }
    ~XServer()
    {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000))
            m_xvfb.kill();
    }
    QString Display;

private:
    QProcess m_xvfb;
};
