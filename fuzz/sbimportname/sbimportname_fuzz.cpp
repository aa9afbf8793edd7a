// libFuzzer target: the stack and running numbers read from an import file's name, and the
// name a saved file is given. Whatever the name, the numbers are parts of it of at most four
// and two characters without "_", and the new name stays in the file's own folder.

#include "fo_SchaublattImport_logic.h"

#include <QFileInfo>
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
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString stapel = SBImport::GetStapelNr(name);
    const QString lfd = SBImport::GetLfdNr(name);
    check(stapel.size() <= 4 && lfd.size() <= 2);
    check(!stapel.contains(QLatin1Char('_')) && !lfd.contains(QLatin1Char('_')));
    check(name.contains(stapel) && name.contains(lfd));
    if (name.contains(QLatin1Char('/')) || name.isEmpty())
        return 0;
    const QString ziel = SBImport::VerarbeitetName(QStringLiteral("/import/") + name, 45355.0);
    check(QFileInfo(ziel).path() == QStringLiteral("/import"));
    check(ziel.endsWith(QStringLiteral(".aaa")));
    return 0;
}
