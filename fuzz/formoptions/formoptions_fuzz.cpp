// libFuzzer entry: a monitor's stored options text, read and written back.
#include "tu_Monitore.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TObjMonitor monitor;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    tuMonitore::ParseFormOptions(monitor, text, QSize(1920, 1080));
    // What was read must read back to the same monitor.
    TObjMonitor again;
    tuMonitore::ParseFormOptions(again, tuMonitore::BuildFormOptions(monitor), QSize(1920, 1080));
    if (again.Top != monitor.Top || again.Zoom != monitor.Zoom)
        __builtin_trap();
    return 0;
}
