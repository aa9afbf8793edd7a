/*
 * Builds the list of serial ports in two passes and answers queries on it. Refresh first numbers
 * the devices the system lists, then lets the settings file's mappings replace or add entries. The
 * list is empty until Refresh has run, and each further run discards the old entries.
 */
#include "upComDetect.h"

#include "settings_file.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace {
// Refresh tries the numbers 1 to 255, so a mapping with a higher number does not appear in the
// list.
constexpr int HighestMappedPort = 255;
}

// Vendor 0x10 and product 0x2A search for "VID_0010&PID_002A". It is a substring search, so the
// "USB\" prefix does not matter. With both numbers 0 the search text is empty and matches every
// port.
bool TComPortInfos::HasVidPid(std::uint16_t vid, std::uint16_t pid) const
{
    QString search;
    if (vid != 0)
        search = QStringLiteral("Vid_%1").arg(vid, 4, 16, QLatin1Char('0'));
    if (pid != 0) {
        if (vid != 0)
            search += QLatin1Char('&');
        search += QStringLiteral("Pid_%1").arg(pid, 4, 16, QLatin1Char('0'));
    }
    search = search.toUpper();
    const QStringList lines = HardwareID.split(QStringLiteral("\r\n"));
    return std::any_of(lines.begin(), lines.end(),
                       [&search](const QString &l) { return l.toUpper().contains(search); });
}

QString MappedComDevice(std::int32_t number)
{
    // the same setting through which the vehicle-unit download finds its device
    return ReadIniString(QStringLiteral("COMPorts"), QStringLiteral("COM%1").arg(number), QString())
        .trimmed();
}

TDetectComPorts::TDetectComPorts() = default;
TDetectComPorts::~TDetectComPorts() = default;

// Pointers handed out earlier by PortByIndex or FindPort dangle after this call, as the entries
// they point to are destroyed.
void TDetectComPorts::Refresh()
{
    m_ports.clear();
    QList<QSerialPortInfo> present = QSerialPortInfo::availablePorts();
    // The order is that of the text, not of the digits in it: "/dev/ttyS10" comes before
    // "/dev/ttyS2" and gets the lower number.
    std::sort(present.begin(), present.end(),
              [](const QSerialPortInfo &a, const QSerialPortInfo &b) {
                  return a.systemLocation() < b.systemLocation();
              });
    auto fill = [](TComPortInfos &p, const QSerialPortInfo &info) {
        p.FriendlyName = info.description().trimmed();
        p.DeviceDesc = info.description().trimmed();
        p.LocationInformation = info.manufacturer().trimmed();
        QStringList ids;
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            ids << QStringLiteral("USB\\VID_%1&PID_%2")
                       .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                       .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'))
                       .toUpper();
        p.HardwareID = ids.join(QStringLiteral("\r\n"));
    };
    // Finds or creates, which keeps one entry per number when a mapping uses a number the first
    // pass has already given out. The reference stays good while the vector grows, because the
    // entries live on the heap.
    auto entry = [this](std::int32_t number) -> TComPortInfos & {
        for (auto &p : m_ports)
            if (p->PortNumber == number)
                return *p;
        m_ports.push_back(std::make_unique<TComPortInfos>());
        TComPortInfos &p = *m_ports.back();
        p.PortNumber = number;
        p.PortName = QStringLiteral("COM%1").arg(number);
        return p;
    };
    for (int i = 0; i < present.size(); ++i) {
        TComPortInfos &p = entry(i + 1);
        p.DeviceName = present.at(i).systemLocation();
        fill(p, present.at(i));
    }
    for (int n = 1; n <= HighestMappedPort; ++n) {
        const QString device = MappedComDevice(n);
        if (device.isEmpty())
            continue;
        TComPortInfos &p = entry(n);
        // Wipes what the first pass stored under this number, so the mapping wins over the listed
        // device. If the mapped device is missing, the entry stays with an empty DeviceName and
        // IsPresent() is false.
        p = TComPortInfos{n, p.PortName, {}, {}, {}, {}, {}};
        if (!QFileInfo::exists(device))
            continue; // mapped, but not there now
        p.DeviceName = device;
        // Resolving links on both sides lets a mapping to a symbolic link pick up the description
        // and ids of the listed device behind it.
        const QString canonical = QFileInfo(device).canonicalFilePath();
        for (const QSerialPortInfo &info : present)
            if (QFileInfo(info.systemLocation()).canonicalFilePath() == canonical)
                fill(p, info);
    }
    std::sort(m_ports.begin(), m_ports.end(),
              [](const auto &a, const auto &b) { return a->PortNumber < b->PortNumber; });
}

const TComPortInfos *TDetectComPorts::PortByIndex(int index) const
{
    return index >= 0 && index < PortCount() ? m_ports[size_t(index)].get() : nullptr;
}

const TComPortInfos *TDetectComPorts::FindPort(std::int32_t number) const
{
    for (const auto &p : m_ports)
        if (p->PortNumber == number)
            return p.get();
    return nullptr;
}
