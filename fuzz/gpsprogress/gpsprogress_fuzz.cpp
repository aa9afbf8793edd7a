// libFuzzer target of the GPS logger's progress interpreter: the input is what gpsbabel writes,
// fed in two pieces split where its first byte says, as output arrives from a pipe.
#include "upGPSData.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t teil = std::size_t(data[0]) % size;
    const QByteArray text(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    TGPSProgressParser parser;
    parser.Feed(text.left(qsizetype(teil)));
    parser.Feed(text.mid(qsizetype(teil)));
    for (double w : parser.Werte) {
        if (std::isnan(w))
            std::abort();
        // The activity values approach -100 and never pass it.
        if (w < 0 && w < -100 && w != -1.0)
            std::abort();
    }
    if (parser.Aktivitaet < 0)
        std::abort();
    return 0;
}
