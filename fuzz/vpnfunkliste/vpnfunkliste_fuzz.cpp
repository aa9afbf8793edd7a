// libFuzzer target: the radio series download's vehicle list read from any bytes. Every line
// reads without a crash; the lines come out sorted and non-blank; a vehicle written back as a
// line is one line that reads as the same vehicle.

#include "fo_SerienimportFESK_logic.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    const QStringList zeilen = FunkListeSK::Zeilen(puffer);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        check(!zeilen.at(i).trimmed().isEmpty());
        check(i == 0 || zeilen.at(i - 1) <= zeilen.at(i));
        FunkFahrzeugSK f;
        if (!readRadioLine(zeilen.at(i), f))
            continue;
        const QString zeile = FunkZeileSK(f);
        check(!zeile.contains(QLatin1Char('\n')) && !zeile.contains(QLatin1Char('\r')));
        FunkFahrzeugSK g;
        check(readRadioLine(zeile, g));
        if (!f.VIN.contains(QLatin1Char('\r')) && !f.Kennzeichen.contains(QLatin1Char('\r'))) {
            check(g.VIN == f.VIN);
            check(g.Kennzeichen == f.Kennzeichen);
        }
        check(g.LetzterAbruf == std::floor(f.LetzterAbruf));
    }
    return 0;
}
