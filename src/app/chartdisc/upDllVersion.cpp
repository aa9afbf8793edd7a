#include "upDllVersion.h"

#include "DebugOutput.h"

#include <QFileInfo>
#include <QLibrary>

QString VersionToStr(std::uint32_t high, std::uint32_t low)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(high >> 16)
        .arg(high & 0xFFFFU)
        .arg(low >> 16)
        .arg(low & 0xFFFFU);
}

bool CheckFileversion(QLibrary &module, std::uint32_t high, std::uint32_t low)
{
    std::uint32_t found[2] = {0, 0};
    bool read = false;
    if (module.isLoaded()) {
        using FileversionFn = void (*)(std::uint32_t *);
        if (auto fn = reinterpret_cast<FileversionFn>(module.resolve("Fileversion"))) {
            fn(found);
            read = true;
        }
    }
    if (read) {
        const auto foundHigh = static_cast<std::int32_t>(found[1]);
        const auto wantHigh = static_cast<std::int32_t>(high);
        if (foundHigh > wantHigh || (foundHigh == wantHigh && found[0] >= low))
            return true;
    } else {
        found[0] = found[1] = 0;
    }
    DebugLog(QStringLiteral("Dateiversion von \"%1\" (vorhanden / angefordert):  %2 / %3")
                 .arg(QFileInfo(module.fileName()).fileName(), VersionToStr(found[1], found[0]),
                      VersionToStr(high, low)),
             3);
    return false;
}

bool CheckDllVersion(QLibrary &module, std::uint16_t major, std::uint16_t minor,
                     std::uint16_t lowLow, std::uint16_t lowHigh)
{
    const std::uint32_t high = (std::uint32_t{major} << 16) | minor;
    const std::uint32_t low = (std::uint32_t{lowHigh} << 16) | lowLow;
    return CheckFileversion(module, high, low);
}
