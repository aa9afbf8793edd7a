// libFuzzer target of the serial settings text: any text is parsed; a text taken as valid must
// give back the same record through its own settings text.
#include "Serial.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TSerial serial;
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    TSerialSettings settings;
    const bool valid = serial.StringToSettings(text, settings);
    if (valid != settings.Valid)
        std::abort();
    if (valid) {
        TSerialSettings again;
        if (!serial.StringToSettings(serial.SettingsToString(settings), again) ||
            !(again == settings))
            std::abort();
        TSerial other;
        other.ApplySettings(settings); // the limit rules hold whatever the text said
        if (other.XOnLimit() >= other.XOffLimit() || other.XOffLimit() > other.BufSizeRec() ||
            other.BufSizeRec() < 16 || other.BufSizeTrm() < 16 || other.XOnLimit() < 0)
            std::abort();
    }
    return 0;
}
