// libFuzzer target: the structure file. Whatever the bytes, a file is either refused with a
// reason and no lines, or gives lines whose first is a top unit, each at most one level below
// the one before, with names of 1 to 50 characters, and writing them and reading them back
// gives the same lines.

#include "un_StrukturDatei.h"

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
    const QByteArray datei(reinterpret_cast<const char *>(data), qsizetype(size));
    std::vector<TStrukturZeile> zeilen;
    QString fehler;
    if (!readStructureFile(datei, zeilen, fehler)) {
        check(zeilen.empty() && !fehler.isEmpty());
        return 0;
    }
    check(!zeilen.empty() && fehler.isEmpty() && zeilen.front().Ebene == 0);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        check(!zeilen[i].Name.isEmpty() && zeilen[i].Name.size() <= MaxStrukturName);
        check(zeilen[i].Ebene >= 0);
        if (i > 0)
            check(zeilen[i].Ebene <= zeilen[i - 1].Ebene + 1);
    }
    std::vector<TStrukturZeile> wieder;
    check(readStructureFile(writeStructureFile(zeilen), wieder, fehler));
    check(wieder == zeilen);
    return 0;
}
