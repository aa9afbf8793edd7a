// libFuzzer entry: a geocoding service's answer from outside, read into address lines.
#include "upWBGoogleMaps_geocode.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<MapPage::TAddressLine> lines;
    MapPage::ReadGeocodeReply(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                              lines);
    return 0;
}
