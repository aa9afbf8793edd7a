// Feeds arbitrary bytes to the readers of outside files of the version unit: the link-time
// reader of Windows program headers and the version-block parser.
#include "VersionInfo.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TVersion::GetLinkTimeOfImage(bytes);
    TVersionResource resource;
    if (resource.Parse(bytes)) {
        QString translation = QStringLiteral("-1");
        QString text;
        for (int i = 0; i < 10; ++i)
            GetVersionString(resource, i, text, translation);
        GetVersionFlagsText(resource);
    }
    VersionToDigits(QString::fromLatin1(bytes));
    return 0;
}
