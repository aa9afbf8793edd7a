#include "Serial.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutex>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int BaudrateValues[BaudrateCount] = {50,     110,    150,    300,    600,    1200,  2400,
                                               4800,   9600,   14400,  19200,  38400,  56000, 57600,
                                               115200, 128000, 230400, 256000, 460800, 921600};

/** The process's port scan: done once, kept for the life of the process. */
struct PortScan
{
    QMutex mutex;
    int scanned = 0;
    std::vector<QString> devices; // device of port j at index j - 1
};

PortScan &Scan()
{
    static PortScan scan;
    return scan;
}

// Settings text layout: position and width of each field.
constexpr int TextLength = 91;
constexpr int CheckPos = 88;
constexpr int MaxTextLength = 127;

QString Padded(qint64 value, int width)
{
    const QString digits = QString::number(value);
    if (digits.size() >= width)
        return digits.left(width);
    return QString(width - digits.size(), QLatin1Char('0')) + digits;
}

int CheckValue(const QString &text)
{
    int x = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(CheckPos, text.size()); ++i)
        x ^= text.at(i).unicode();
    return x;
}

/** A field of ASCII digits only; false for anything else (signs and blanks included). */
bool ParseField(const QString &text, int pos, int width, qint64 &value)
{
    const QString field = text.mid(pos, width);
    if (field.size() != width)
        return false;
    qint64 v = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    value = v;
    return true;
}

} // namespace

int BaudrateValue(TBaudrate rate)
{
    const auto i = std::size_t(rate);
    return i < std::size(BaudrateValues) ? BaudrateValues[i] : 9600;
}

// ---------------------------------------------------------------------------------------------
// TCustomSerial

void TCustomSerial::ScanComPorts(int n)
{
    PortScan &scan = Scan();
    QMutexLocker lock(&scan.mutex);
    if (scan.scanned != 0 || n <= 0)
        return;
    QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    std::sort(infos.begin(), infos.end(), [](const QSerialPortInfo &a, const QSerialPortInfo &b) {
        return a.portName() < b.portName();
    });
    scan.scanned = n;
    for (int j = 0; j < n && j < infos.size(); ++j)
        scan.devices.push_back(infos.at(j).systemLocation());
}

void TCustomSerial::DetectComPorts(int n)
{
    n = std::min(n, MaxPorts);
    if (n > 0)
        ScanComPorts(n);
}

int TCustomSerial::ScannedPortCount()
{
    PortScan &scan = Scan();
    QMutexLocker lock(&scan.mutex);
    return scan.scanned;
}

bool TCustomSerial::PortExists(int port)
{
    return !PortDevice(port).isEmpty();
}

QString TCustomSerial::PortDevice(int port)
{
    PortScan &scan = Scan();
    QMutexLocker lock(&scan.mutex);
    if (port < 1 || port > int(scan.devices.size()))
        return {};
    return scan.devices[std::size_t(port - 1)];
}

TCustomSerial::TCustomSerial()
{
    ScanComPorts(4);
    const int n = ScannedPortCount();
    for (int j = 1; j <= n; ++j) {
        if (PortExists(j)) {
            m_ports << QStringLiteral("COM%1").arg(j);
            if (m_comPort == 0)
                m_comPort = j;
        }
    }
}

TCustomSerial::~TCustomSerial() = default;

void TCustomSerial::SetCOMPort(std::int32_t value)
{
    if (value < 0 || value > ScannedPortCount())
        return;
    m_comPort = (value > 0 && PortExists(value)) ? value : 0;
}

// ---------------------------------------------------------------------------------------------
// TSerial

TSerial::TSerial() = default;

TSerial::~TSerial()
{
    Close();
}

void TSerial::SetActive(bool value)
{
    if (value)
        m_active = Open();
    else
        Close();
}

void TSerial::SetParityBit(TParityBit value)
{
    m_s.ParityBit = value;
    m_parityCheck = value != TParityBit::none;
}

void TSerial::SetBufSizeTrm(std::int32_t value)
{
    m_s.BufSizeTrm = std::max(value, 16);
}

void TSerial::SetBufSizeRec(std::int32_t value)
{
    m_s.BufSizeRec = std::max(value, 16);
    if (m_s.BufSizeRec < m_s.XOffLimit)
        m_s.XOffLimit = m_s.BufSizeRec;
    if (m_s.XOnLimit >= m_s.XOffLimit)
        m_s.XOnLimit = m_s.XOffLimit - 1;
}

void TSerial::SetXOffLimit(std::int32_t value)
{
    if (value <= m_s.XOnLimit)
        value = m_s.XOnLimit + 1;
    m_s.XOffLimit = std::min(value, m_s.BufSizeRec);
}

void TSerial::SetXOnLimit(std::int32_t value)
{
    if (value >= m_s.XOffLimit)
        value = m_s.XOffLimit - 1;
    m_s.XOnLimit = std::max(value, 0);
}

TSerial::TTimeouts TSerial::Timeouts() const
{
    TTimeouts t;
    const int perChar = std::max(1, 10000 / BaudrateValue(m_s.Baudrate));
    if (m_s.RecTimeOut > 0) {
        t.ReadInterval = m_s.RecTimeOut;
        t.ReadMultiplier = perChar;
        t.ReadConstant = m_s.RecTimeOut;
    }
    if (m_s.TrmTimeOut > 0) {
        t.WriteMultiplier = perChar;
        t.WriteConstant = m_s.TrmTimeOut;
    }
    return t;
}

bool TSerial::Open()
{
    if (m_port || (m_comPort == 0 && m_devicePath.isEmpty()))
        return false;
    const QString device = m_devicePath.isEmpty() ? PortDevice(m_comPort) : m_devicePath;
    if (device.isEmpty())
        return false;
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    port->setReadBufferSize(0);
    // Four data bits and DTR/DSR flow control have no counterpart here: such settings cannot open.
    if (m_s.DataBits == TDataBits::db_4 || m_s.HandshakeDtrDsr)
        return false;
    if (!port->open(QIODevice::ReadWrite))
        return false;
    const auto parity = [this] {
        switch (m_s.ParityBit) {
        case TParityBit::odd:
            return QSerialPort::OddParity;
        case TParityBit::even:
            return QSerialPort::EvenParity;
        case TParityBit::mark:
            return QSerialPort::MarkParity;
        case TParityBit::space:
            return QSerialPort::SpaceParity;
        case TParityBit::none:
            break;
        }
        return QSerialPort::NoParity;
    }();
    const auto stop = m_s.StopBits == TStopBits::sb_2    ? QSerialPort::TwoStop
                      : m_s.StopBits == TStopBits::sb_15 ? QSerialPort::OneAndHalfStop
                                                         : QSerialPort::OneStop;
    const auto flow = m_s.HandshakeRtsCts    ? QSerialPort::HardwareControl
                      : m_s.HandshakeXOnXOff ? QSerialPort::SoftwareControl
                                             : QSerialPort::NoFlowControl;
    // A pseudo terminal carries bytes, not line framing: it refuses parity (and may refuse
    // other framing), which is no reason to refuse it as a line.
    const bool pty = QFileInfo(device).canonicalFilePath().startsWith(QLatin1String("/dev/pts/"));
    const bool framed = port->setParity(parity) && port->setStopBits(stop) &&
                        port->setDataBits(QSerialPort::DataBits(int(m_s.DataBits) + 4));
    const bool ok = port->setBaudRate(BaudrateValue(m_s.Baudrate)) && (framed || pty) &&
                    port->setFlowControl(flow);
    if (!ok) {
        port->close();
        return false;
    }
    // Modem lines: a pseudo terminal has none; their failure does not stop the port.
    if (!m_s.HandshakeRtsCts)
        port->setRequestToSend(m_s.RTSActive);
    port->setDataTerminalReady(m_s.DTRActive);
    port->clearError();
    m_port = std::move(port);
    m_active = true;
    return true;
}

void TSerial::Close()
{
    if (m_port) {
        m_port->close();
        m_port.reset();
    }
    m_active = false;
}

std::int32_t TSerial::Read(void *buffer, std::int32_t count)
{
    if (!m_port || count <= 0)
        return 0;
    auto *out = static_cast<char *>(buffer);
    std::int32_t got = 0;
    const TTimeouts t = Timeouts();
    const bool wait = m_syncWait && t.ReadConstant > 0;
    QDeadlineTimer deadline(wait ? qint64(t.ReadConstant) + qint64(t.ReadMultiplier) * count : 0);
    while (got < count) {
        if (m_port->bytesAvailable() == 0) {
            const qint64 left = deadline.remainingTime();
            if (!m_port->waitForReadyRead(int(std::max<qint64>(left, 0))) &&
                m_port->bytesAvailable() == 0)
                break;
        }
        const qint64 n = m_port->read(out + got, count - got);
        if (n < 0)
            break;
        got += std::int32_t(n);
        if (deadline.hasExpired())
            break;
    }
    return got;
}

std::int32_t TSerial::Write(const void *buffer, std::int32_t count)
{
    if (!m_port || count <= 0)
        return 0;
    const qint64 n = m_port->write(static_cast<const char *>(buffer), count);
    if (n < 0)
        return 0;
    const TTimeouts t = Timeouts();
    const int limit = t.WriteConstant > 0 ? t.WriteConstant + t.WriteMultiplier * count : 5000;
    QDeadlineTimer deadline(limit);
    while (m_port->bytesToWrite() > 0 && !deadline.hasExpired())
        if (!m_port->waitForBytesWritten(int(deadline.remainingTime())))
            break;
    return std::int32_t(n - m_port->bytesToWrite());
}

void TSerial::ReadString(QByteArray &text)
{
    text.clear();
    if (!m_port)
        return;
    m_port->waitForReadyRead(0);
    text = m_port->readAll();
}

std::int32_t TSerial::WriteString(const QByteArray &text)
{
    return Write(text.constData(), std::int32_t(text.size()));
}

void TSerial::GetQueueCounts(std::int32_t &in, std::int32_t &out)
{
    in = out = 0;
    if (!m_port)
        return;
    m_port->waitForReadyRead(0);
    in = std::int32_t(m_port->bytesAvailable());
    out = std::int32_t(m_port->bytesToWrite());
}

std::int32_t TSerial::InQueCount()
{
    std::int32_t in = 0, out = 0;
    GetQueueCounts(in, out);
    return in;
}

std::int32_t TSerial::OutQueCount()
{
    std::int32_t in = 0, out = 0;
    GetQueueCounts(in, out);
    return out;
}

bool TSerial::GetModemStatus(std::uint32_t &status)
{
    status = 0;
    if (!m_port)
        return false;
    const QSerialPort::PinoutSignals pins = m_port->pinoutSignals();
    if (m_port->error() != QSerialPort::NoError) {
        m_port->clearError();
        return false;
    }
    if (pins & QSerialPort::ClearToSendSignal)
        status |= ModemCtsOn;
    if (pins & QSerialPort::DataSetReadySignal)
        status |= ModemDsrOn;
    if (pins & QSerialPort::RingIndicatorSignal)
        status |= ModemRingOn;
    if (pins & QSerialPort::DataCarrierDetectSignal)
        status |= ModemRlsdOn;
    return true;
}

bool TSerial::SetDtr(bool on)
{
    m_s.DTRActive = on;
    if (!m_port)
        return false;
    const bool ok = m_port->setDataTerminalReady(on);
    m_port->clearError();
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Settings record and text

void TSerial::GetSettings(TSerialSettings &settings) const
{
    settings = m_s;
    settings.COMPort = m_comPort;
    settings.Valid = true;
}

void TSerial::ApplySettings(const TSerialSettings &settings)
{
    if (!settings.Valid)
        return;
    SetCOMPort(settings.COMPort);
    m_s.Baudrate = settings.Baudrate;
    m_s.DataBits = settings.DataBits;
    SetParityBit(settings.ParityBit);
    m_s.StopBits = settings.StopBits;
    SetBufSizeTrm(settings.BufSizeTrm);
    SetBufSizeRec(settings.BufSizeRec);
    m_s.HandshakeRtsCts = settings.HandshakeRtsCts;
    m_s.HandshakeDtrDsr = settings.HandshakeDtrDsr;
    m_s.HandshakeXOnXOff = settings.HandshakeXOnXOff;
    m_s.RTSActive = settings.RTSActive;
    m_s.DTRActive = settings.DTRActive;
    m_s.XOnChar = settings.XOnChar;
    m_s.XOffChar = settings.XOffChar;
    SetXOffLimit(settings.XOffLimit);
    SetXOnLimit(settings.XOnLimit);
    m_s.ErrorChar = settings.ErrorChar;
    m_s.EofChar = settings.EofChar;
    m_s.EventChar = settings.EventChar;
    m_s.ContinueOnXOff = settings.ContinueOnXOff;
    m_s.UseErrorChar = settings.UseErrorChar;
    m_s.EliminateNullChar = settings.EliminateNullChar;
    m_s.AbortOnError = settings.AbortOnError;
    SetRecTimeOut(settings.RecTimeOut);
    SetTrmTimeOut(settings.TrmTimeOut);
}

QString TSerial::SettingsToString(const TSerialSettings &s) const
{
    if (!s.Valid)
        return {};
    const auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    QString t = QStringLiteral("RRS0");
    t += Padded(s.COMPort, 3);
    t += Padded(int(s.Baudrate), 2);
    t += Padded(int(s.DataBits), 1);
    t += Padded(int(s.ParityBit), 1);
    t += Padded(int(s.StopBits), 1);
    t += Padded(s.BufSizeTrm, 8);
    t += Padded(s.BufSizeRec, 8);
    t += b(s.HandshakeRtsCts) + b(s.HandshakeDtrDsr) + b(s.HandshakeXOnXOff) + b(s.RTSActive) +
         b(s.DTRActive);
    t += Padded(s.XOnChar, 3);
    t += Padded(s.XOffChar, 3);
    t += Padded(s.XOffLimit, 8);
    t += Padded(s.XOnLimit, 8);
    t += Padded(s.ErrorChar, 3);
    t += Padded(s.EofChar, 3);
    t += Padded(s.EventChar, 3);
    t += b(s.ContinueOnXOff) + b(s.UseErrorChar) + b(s.EliminateNullChar) + b(s.AbortOnError);
    t += Padded(s.RecTimeOut, 10);
    t += Padded(s.TrmTimeOut, 10);
    t += Padded(CheckValue(t), 3);
    return t;
}

bool TSerial::StringToSettings(const QString &text, TSerialSettings &settings) const
{
    GetSettings(settings);
    settings.Valid = false;
    if (text.size() <= 4 || text.size() > MaxTextLength)
        return false;
    if (!text.startsWith(QLatin1String("RRS0")))
        return false;
    qint64 check = 0;
    if (!ParseField(text, CheckPos, 3, check) || check != CheckValue(text))
        return false;

    TSerialSettings s = settings;
    int pos = 4;
    // Each field in position order; the first one that does not parse ends the text's validity.
    const auto number = [&](int width, qint64 &v) {
        const bool ok = ParseField(text, pos, width, v);
        pos += width;
        return ok;
    };
    const auto flag = [&](bool &out) {
        qint64 v = 0;
        if (!number(1, v))
            return false;
        out = v > 0;
        return true;
    };
    const auto int32 = [&](int width, std::int32_t &out) {
        qint64 v = 0;
        if (!number(width, v) || v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = std::int32_t(v);
        return true;
    };
    const auto character = [&](std::uint8_t &out) {
        qint64 v = 0;
        if (!number(3, v))
            return false;
        out = std::uint8_t(v); // the code without a range check
        return true;
    };
    qint64 v = 0;
    bool ok = int32(3, s.COMPort);
    ok = ok && number(2, v) && v < BaudrateCount;
    if (ok)
        s.Baudrate = TBaudrate(v);
    ok = ok && number(1, v) && v < 5;
    if (ok)
        s.DataBits = TDataBits(v);
    ok = ok && number(1, v) && v < 5;
    if (ok)
        s.ParityBit = TParityBit(v);
    ok = ok && number(1, v) && v < 3;
    if (ok)
        s.StopBits = TStopBits(v);
    ok = ok && int32(8, s.BufSizeTrm) && int32(8, s.BufSizeRec);
    ok = ok && flag(s.HandshakeRtsCts) && flag(s.HandshakeDtrDsr) && flag(s.HandshakeXOnXOff) &&
         flag(s.RTSActive) && flag(s.DTRActive);
    ok = ok && character(s.XOnChar) && character(s.XOffChar);
    ok = ok && int32(8, s.XOffLimit) && int32(8, s.XOnLimit);
    ok = ok && character(s.ErrorChar) && character(s.EofChar) && character(s.EventChar);
    ok = ok && flag(s.ContinueOnXOff) && flag(s.UseErrorChar) && flag(s.EliminateNullChar) &&
         flag(s.AbortOnError);
    ok = ok && int32(10, s.RecTimeOut) && int32(10, s.TrmTimeOut);
    settings = s;
    settings.Valid = ok;
    return ok;
}
