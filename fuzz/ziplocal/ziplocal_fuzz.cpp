// libFuzzer entry: the walk over the local headers of a damaged archive and the archive
// rebuilt from what it found. Every member taken must lie inside the input, and the rebuilt
// archive must be the members copied plus one directory entry each and the end record.
#include "upContainer_repair.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const ZipLocalWalk walk = WalkZipLocalHeaders(bytes);
    qsizetype copied = 0;
    qsizetype previousEnd = 0;
    for (const ZipLocalMember &m : walk.Members) {
        if (m.HeaderOffset < previousEnd || m.End > bytes.size() || m.End <= m.HeaderOffset)
            std::abort();
        previousEnd = m.End;
        copied += m.End - m.HeaderOffset + 46 + m.Name.size();
    }
    if (RebuildZipArchive(bytes, walk).size() != copied + 22)
        std::abort();
    return 0;
}
