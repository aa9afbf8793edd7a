// Feeds arbitrary bytes to the search of a language file: the first line of the input is the
// key, the rest the file. Any content must end the search without reading past the records;
// an entry that is found must begin with the key asked for. The escapes of keys and translations
// are run on the same bytes.
#include "uplang.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = bytes.indexOf('\n');
    const QByteArray key = newline < 0 ? QByteArray("Name:") : bytes.left(newline);
    const QByteArray file = newline < 0 ? bytes : bytes.mid(newline + 1);

    TLangRecord entry;
    if (FindLngEntryInBytes(file, key, entry) && !entry.Key.startsWith(key))
        std::abort(); // found means found as itself (key records after the text may follow)

    const QString text = QString::fromLatin1(bytes);
    if (UnescapeLngText(EscapeLngText(text)) != text)
        std::abort(); // every text comes back from its escaped form
    UnescapeLngText(text);
    return 0;
}
