#pragma once
// An X server of the test's own for the main program's suites on a real display.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

/**
 * An X server of its own (Xvfb). The server picks a free display itself and names it on its
 * standard output (-displayfd), so that suites started at the same moment never share one.
 */
class XServer
{
public:
    XServer()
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
                return;
            }
        }
        m_xvfb.kill();
        m_xvfb.waitForFinished();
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
