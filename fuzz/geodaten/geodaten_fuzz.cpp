// libFuzzer entry: a stored geodata archive from outside, unpacked with its size checks, and
// the same bytes read as NMEA text (every sentence kind), joined, written back, cut into days
// and tracks and thinned.
#include "DebugOutput.h"
#include "NMEAList.h"
#include "tu_GeoDaten.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// libzip 1.7.3 (Debian 12) loses a few small blocks when zip_open refuses some damaged central
// directories; that is the library's, not ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libzip.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool quiet = [] {
        DebugOutput::SetSystemSink([](const QString &) {});
        return true;
    }();
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray nmea;
    tuGeoDaten::unpackNmea(bytes, nmea);

    TNMEAList a;
    a.LoadFromStream(nmea.isEmpty() ? bytes : nmea,
                     nmeaTypes({NmeaSentence::Phvb, NmeaSentence::Rmc, NmeaSentence::Gga}), false);
    QByteArray compact;
    a.SaveCompactToStream(compact);
    TNMEAList b;
    b.LoadFromStream(compact, nmeaTypes({NmeaSentence::Phvb}), false);
    if (!b.IsEmpty()) {
        TNMEAList day;
        b.ExtractDay(day, b.First().Time);
        QByteArray text;
        day.SaveToStream(text);
        TGeoPointArray points;
        day.CleanTrackPoints(points);
        day.FilterTime(true, 30.0 / 86400.0);
    }
    return 0;
}
