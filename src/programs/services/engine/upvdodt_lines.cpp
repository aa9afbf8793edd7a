#include "upvdodt_lines.h"

#include "Serial.h"
#include "comport.h"
#include "servicenet.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

/** Ports the terminal's serial line can be found on when nothing was scanned before. */
constexpr int VdoScannedPorts = 20;
constexpr int VdoAllPorts = 99;
/** Pause of a read that found nothing on the serial line. */
constexpr int SerialIdleUs = 500;

} // namespace

// ---------------------------------------------------------------------------------------------
// TVDODownloadTerminalSerial

TVDODownloadTerminalSerial::TVDODownloadTerminalSerial()
{
    TCustomSerial::ScanComPorts(VdoScannedPorts);
    m_serial = std::make_unique<TSerial>();
}

TVDODownloadTerminalSerial::~TVDODownloadTerminalSerial()
{
    m_serial->Close();
}

void TVDODownloadTerminalSerial::SetPort(int number)
{
    if (TCustomSerial::ScannedPortCount() == 0)
        TCustomSerial::DetectComPorts(VdoAllPorts);
    m_serial->SetCOMPort(number);
    m_requestedPort = number;
}

bool TVDODownloadTerminalSerial::Open()
{
    SetVersionUnknown();
    m_serial->Close();
    m_serial->SetBaudrate(TBaudrate::br_115200);
    m_serial->SetDataBits(TDataBits::db_8);
    m_serial->SetStopBits(TStopBits::sb_1);
    m_serial->SetParityBit(TParityBit::none);
    // Reads take what has arrived; the frame reader keeps its own time.
    m_serial->SetSyncWait(false);
    m_serial->SetRecTimeOut(0);
    // The settings file may name the device of a COM number (a converter or a pseudo terminal).
    const QString device = ComPortGeraet(m_requestedPort);
    m_serial->SetDevicePath(device);
    if (device.isEmpty() || !m_serial->Open()) {
        // A port that is there but cannot be opened is taken by another program.
        SetDosError(device.isEmpty() ? 2 : 5); // ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED
        return false;
    }
    return true;
}

void TVDODownloadTerminalSerial::Close()
{
    m_serial->Close();
}

void TVDODownloadTerminalSerial::WriteData(const char *data, qint32 count)
{
    m_serial->Write(data, count);
}

qint32 TVDODownloadTerminalSerial::ReadData(char *buffer, qint32 count)
{
    const qint32 got = m_serial->Read(buffer, count);
    if (got <= 0)
        QThread::usleep(SerialIdleUs);
    return got;
}

// ---------------------------------------------------------------------------------------------
// TVDODownloadTerminalTCPIP

TVDODownloadTerminalTCPIP::TVDODownloadTerminalTCPIP() = default;

TVDODownloadTerminalTCPIP::~TVDODownloadTerminalTCPIP()
{
    if (m_socket)
        m_socket->abort();
}

bool TVDODownloadTerminalTCPIP::WaitUntil(const std::function<bool()> &done, int milliseconds)
{
    return WaitWithEvents(done, milliseconds, 10,
                          [this](QEventLoop &loop) { WakeOnSocket(loop, m_socket.get()); });
}

bool TVDODownloadTerminalTCPIP::Open()
{
    SetVersionUnknown();
    if (m_socket)
        m_socket->abort();
    m_socket = std::make_unique<QTcpSocket>();
    const quint16 port = ResolveServicePort(m_port);
    if (port == 0)
        return false;
    if (IsDottedIPv4(m_address))
        m_socket->connectToHost(QHostAddress(m_address), port);
    else
        m_socket->connectToHost(m_address, port);
    QTcpSocket *socket = m_socket.get();
    WaitUntil(
        [socket] {
            return socket->state() == QAbstractSocket::ConnectedState ||
                   socket->state() == QAbstractSocket::UnconnectedState;
        },
        m_linkTiming.ConnectMs);
    // Request and answer alternate: small frames go out at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return socket->state() == QAbstractSocket::ConnectedState;
}

void TVDODownloadTerminalTCPIP::Close()
{
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket.get();
    socket->disconnectFromHost();
    WaitUntil([socket] { return socket->state() == QAbstractSocket::UnconnectedState; },
              m_linkTiming.DisconnectMs);
    socket->abort();
}

void TVDODownloadTerminalTCPIP::WriteData(const char *data, qint32 count)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write(data, count);
    m_socket->flush();
}

qint32 TVDODownloadTerminalTCPIP::ReadData(char *buffer, qint32 count)
{
    if (!m_socket)
        return 0;
    // Only a whole request is taken; else the events run once (a broken link brings nothing,
    // which the frame reader's time limit turns into a time-out).
    if (m_socket->bytesAvailable() < count) {
        QTcpSocket *socket = m_socket.get();
        WaitUntil([socket, count] { return socket->bytesAvailable() >= count; }, 10);
        if (m_socket->bytesAvailable() < count)
            return 0;
    }
    return qint32(m_socket->read(buffer, count));
}
