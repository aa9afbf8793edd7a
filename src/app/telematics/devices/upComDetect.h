#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

/** One serial port as the port selection shows it. */
class TComPortInfos
{
public:
    std::int32_t PortNumber = 0;
    QString PortName;
    QString FriendlyName;
    /** The device the system lists for the port; empty when it is not present. */
    QString DeviceName;
    /** The device's hardware ids, one a line (CR LF between them). */
    QString HardwareID;
    QString DeviceDesc;
    QString LocationInformation;

    bool IsPresent() const { return !DeviceName.isEmpty(); }
    /**
     * Whether a line of `HardwareID` holds "VID_vvvv&PID_pppp" (any letter case); a vendor or
     * product of 0 is left out of the search.
     */
    bool HasVidPid(std::uint16_t vid, std::uint16_t pid) const;
};

/**
 * The serial ports of this machine, numbered as the serial component numbers them (the system's
 * serial devices in name order from 1), plus every number the settings file maps to a device
 * of its own ([COMPorts] COM<n>, for devices the system does not list, such as a pseudo
 * terminal). At most one entry per number, ascending.
 */
class TDetectComPorts
{
public:
    TDetectComPorts();
    ~TDetectComPorts();
    TDetectComPorts(const TDetectComPorts &) = delete;
    TDetectComPorts &operator=(const TDetectComPorts &) = delete;

    void Refresh();
    int PortCount() const { return int(m_ports.size()); }
    const TComPortInfos *PortByIndex(int index) const;
    const TComPortInfos *FindPort(std::int32_t number) const;

private:
    std::vector<std::unique_ptr<TComPortInfos>> m_ports;
};

/**
 * The device of a COM number through the settings file's mapping ([COMPorts] COM<n>); empty
 * when the number is not mapped.
 */
QString MappedComDevice(std::int32_t number);
