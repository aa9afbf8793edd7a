#include "modemline.h"

#include "Serial.h"

SerialModemLine::SerialModemLine(int port) : m_port(port), m_serial(std::make_unique<TSerial>()) {}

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
