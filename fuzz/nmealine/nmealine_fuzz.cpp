// libFuzzer entry: one line from outside read as an NMEA sentence of every kind, and as the
// point and rectangle texts the map page sends.
#include "upBasisNMEA.h"

#include <QPoint>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char *>(data), size);
    if (NMEAChecksumOK(line)) {
        TNMEAEntry e;
        e.Parse(line, nmeaTypes({0, 1, 2, 3, 4, 5, 6, 7}));
    }
    TNMEAEntry unchecked;
    unchecked.Parse(line, nmeaTypes({1, 2, 3}));

    const QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
    TGeoRect r;
    if (StrToGeoRect(text, r))
        (void)GeoDistance(r.First, r.Second);
    TGeoPoint p;
    if (StrToGeoPoint(text, p))
        (void)GeoBearing(p, r.First);
    QPoint px;
    StrToPoint(text, px);
    return 0;
}
