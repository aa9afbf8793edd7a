#include "modemline.h"

#include "Serial.h"

namespace {

/** The port scan of up to 99 ports, before the first component would limit it to four. */
std::unique_ptr<TSerial> MadeAfterTheScan()
{
    TCustomSerial::DetectComPorts(99);
    return std::make_unique<TSerial>();
}

} // namespace

SerialModemLine::SerialModemLine(int port) : m_port(port), m_serial(MadeAfterTheScan()) {}

SerialModemLine::~SerialModemLine() = default;

bool SerialModemLine::Open()
{
    TCustomSerial::DetectComPorts(99);
    m_serial->SetCOMPort(m_port);
    return m_serial->Open();
}

void SerialModemLine::Close()
{
    m_serial->Close();
}

bool SerialModemLine::SetDtr(bool on)
{
    return m_serial->SetDtr(on);
}

bool SerialModemLine::Write(const QByteArray &bytes)
{
    return m_serial->WriteString(bytes) == bytes.size();
}

bool SerialModemLine::ModemStatus(std::uint32_t &status)
{
    return m_serial->GetModemStatus(status);
}
