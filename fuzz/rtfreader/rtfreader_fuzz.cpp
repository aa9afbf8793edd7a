// Feeds arbitrary bytes as a release-notes file. Reading never fails or hangs, the output stays
// within its limit and holds no raw markup characters from the file: every "<" in the output
// opens one of the few tags the reader writes.
#include "rtf_reader.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &eingabe : {bytes, QByteArray("{\\rtf1 ") + bytes}) {
        const TRtfText t = readRtf(eingabe);
        if (t.Html.size() > 4 * 1024 * 1024 + 64)
            std::abort();
        static const QRegularExpression tag(QStringLiteral("<(?!/?[biu]>|br>)"));
        if (tag.match(t.Html).hasMatch())
            std::abort();
    }
    return 0;
}
