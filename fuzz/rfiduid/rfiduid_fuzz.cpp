// libFuzzer target: the answer of a contactless reader to GET DATA for the card UID. Whatever
// the bytes, a number comes only from an answer of at most 127 bytes ending with 90 00, and it
// is the answer's other bytes as upper-case hexadecimal.

#include "fo_RFIDLesen_logic.h"

#include <QByteArray>
#include <QString>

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
    const QByteArray antwort(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString nummer = RfidNummer(RfidUidAusAntwort(antwort));
    const bool gueltig = size > 2 && size <= std::size_t(RfidAntwortPuffer) &&
                         data[size - 2] == 0x90 && data[size - 1] == 0x00;
    check(gueltig == !nummer.isEmpty());
    if (gueltig) {
        check(nummer.size() == qsizetype(2 * (size - 2)));
        for (const QChar c : nummer)
            check((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
        check(QByteArray::fromHex(nummer.toLatin1()) == antwort.left(antwort.size() - 2));
    }
    return 0;
}
