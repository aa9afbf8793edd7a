// Feeds arbitrary bytes to the routines that read texts from outside: UTF-8 checks and
// decoding (container tables of contents, web answers), the own 6-bit coding (settings
// values), stamps and dates (archive keys, file names) and the token splitting of joined
// records. Checks the round trips that must hold for any input.
#include "tu_hlib.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IsValidUtf8(bytes.constData(), bytes.size());
    const QByteArray latin = Utf8ToLatin1(bytes);
    if (latin.size() > bytes.size())
        std::abort(); // decoding never grows the text

    if (DecodeBytes64(EncodeBytes64(bytes)) != bytes)
        std::abort();
    DecodeBytes64(bytes);
    EncodeBytes36(bytes);

    const QString text = QString::fromLatin1(bytes);
    StampStrToDateTime(text, -1);
    ParseDateDMY(text);
    ParseTimeHM(text, 0.5);
    StrToIntDefTrim(text, 0);
    StrToFloatDefSep(text, false, 0.0);
    HexStrToInt(text);

    QString rest = text;
    const QString joined = JoinValues({text, 1}, QStringLiteral(";"), true);
    QString line = joined;
    if (ExtractTokenEsc(line, QStringLiteral(";"), true) != text)
        std::abort(); // an escaped value comes back whole
    for (int guard = 0; !rest.isEmpty() && guard < 100000; ++guard)
        ExtractToken(rest, QStringLiteral(";"));
    return 0;
}
