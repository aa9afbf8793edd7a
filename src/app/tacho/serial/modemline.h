#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

class TSerial;

/**
 * The modem lines of a device on a serial port (a radio module of the batch download): open,
 * DTR, a few characters, and the status lines DCD and DSR. The program uses the serial port; a
 * pseudo terminal has no modem lines, so tests use a scripted line.
 */
class ModemLine
{
public:
    virtual ~ModemLine() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool SetDtr(bool on) = 0;
    virtual bool Write(const QByteArray &bytes) = 0;
    /** The status bits (`ModemRlsdOn`, `ModemDsrOn`, ...); false when they cannot be read. */
    virtual bool ModemStatus(std::uint32_t &status) = 0;
};

/** The modem lines of a numbered serial port (detected among up to 99 ports). */
class SerialModemLine final : public ModemLine
{
public:
    explicit SerialModemLine(int port);
    ~SerialModemLine() override;
    bool Open() override;
    void Close() override;
    bool SetDtr(bool on) override;
    bool Write(const QByteArray &bytes) override;
    bool ModemStatus(std::uint32_t &status) override;

private:
    int m_port;
    std::unique_ptr<TSerial> m_serial;
};
