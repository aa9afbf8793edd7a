// libFuzzer target: card images into a card row. The input is six length bytes followed by
// the images of EF Application_Identification, Identification, Driving_Licence_Info,
// Control_Activity_Data, ICC and IC in that order (a short input gives short images).

#include "tu_Karten.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 6)
        return 0;
    QByteArray images[6];
    std::size_t pos = 6;
    for (int i = 0; i < 6; ++i) {
        const std::size_t n = std::min<std::size_t>(data[i], size - pos);
        images[i] = QByteArray(reinterpret_cast<const char *>(data + pos), qsizetype(n));
        pos += n;
    }
    const TKartenAbbilder karte{images[0], images[1], images[2], images[3], images[4], images[5]};
    TRecKarten rec;
    tuKarten::SetKartendaten(karte, rec);
    return 0;
}
