#pragma once

// A pty pair made by socat for the serial tests: the program end is the terminal's line as the
// service opens it, the device end is where the terminal simulator sits.

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

class ServicePtyPair final
{
public:
    ServicePtyPair()
    {
        if (!m_dir.isValid())
            return;
        m_socat.setProgram(QStringLiteral("socat"));
        m_socat.setArguments({QStringLiteral("pty,raw,echo=0,link=%1").arg(ProgramEnd()),
                              QStringLiteral("pty,raw,echo=0,link=%1").arg(DeviceEnd())});
        m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_socat.start();
        if (!m_socat.waitForStarted(5000))
            return;
        for (int i = 0; i < 500 && !m_ok; ++i) {
            m_ok = QFileInfo::exists(ProgramEnd()) && QFileInfo::exists(DeviceEnd());
            if (!m_ok)
                QThread::msleep(10);
        }
        // socat ends when a side's last user closes it: a holder keeps the program end open.
        if (m_ok)
            m_holder =
                ::open(ProgramEnd().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~ServicePtyPair()
    {
        if (m_holder >= 0)
            ::close(m_holder);
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.kill();
            m_socat.waitForFinished(5000);
        }
    }
    bool Ok() const { return m_ok; }
    QString ProgramEnd() const { return m_dir.filePath(QStringLiteral("ttyProgram")); }
    QString DeviceEnd() const { return m_dir.filePath(QStringLiteral("ttyDevice")); }
    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    bool m_ok = false;
    int m_holder = -1;
};
