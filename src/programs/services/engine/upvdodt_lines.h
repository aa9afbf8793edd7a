#pragma once

#include "upvdodt.h"

#include <memory>

class QTcpSocket;
class TSerial;

/**
 * The terminal on a serial line: 115200 baud, 8 data bits, 1 stop bit, no parity. The port is
 * chosen by its COM number; the settings file may name the device of a number.
 */
class TVDODownloadTerminalSerial final : public TVDODownloadTerminalBase
{
public:
    TVDODownloadTerminalSerial();
    ~TVDODownloadTerminalSerial() override;

    bool Open() override;
    void Close() override;

    /** Keeps the number asked for (GetPort returns it) and hands it to the port. */
    void SetPort(int number);
    int GetPort() const { return m_requestedPort; }

protected:
    void WriteData(const char *data, qint32 count) override;
    qint32 ReadData(char *buffer, qint32 count) override;

private:
    std::unique_ptr<TSerial> m_serial;
    int m_requestedPort = 0;
};

/** The terminal on a TCP connection, by default 127.0.0.1 port 8000. */
class TVDODownloadTerminalTCPIP final : public TVDODownloadTerminalBase
{
public:
    /** Time limits of the connection in milliseconds; the defaults are the protocol's. */
    struct LinkTiming
    {
        int ConnectMs = 20000;
        int DisconnectMs = 20000;
    };

    TVDODownloadTerminalTCPIP();
    ~TVDODownloadTerminalTCPIP() override;

    bool Open() override;
    void Close() override;

    QString Address() const { return m_address; }
    void SetAddress(const QString &address) { m_address = address; }
    QString Port() const { return m_port; }
    void SetPort(const QString &port) { m_port = port; }
    void SetLinkTiming(const LinkTiming &timing) { m_linkTiming = timing; }

protected:
    void WriteData(const char *data, qint32 count) override;
    qint32 ReadData(char *buffer, qint32 count) override;

private:
    /** Lets the thread's events run until done() or the time is up. */
    bool WaitUntil(const std::function<bool()> &done, int milliseconds);

    QString m_address = QStringLiteral("127.0.0.1");
    QString m_port = QStringLiteral("8000");
    LinkTiming m_linkTiming;
    std::unique_ptr<QTcpSocket> m_socket;
};
