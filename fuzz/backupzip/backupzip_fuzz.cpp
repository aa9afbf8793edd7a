// libFuzzer target: any file offered as a backup zip. Listing and checking it give an answer,
// and extracting it writes nothing outside the target directory: every file written lies below
// it and is one of the members the extraction names.

#include "backup_zip.h"
#include "fuzz_input.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <algorithm>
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
    QTemporaryDir &work = FuzzScratch();
    const QString zip = FuzzInputFile(QStringLiteral("input.zip"), data, size);
    if (zip.isEmpty())
        return 0;
    QStringList members;
    QString error;
    check(ListBackupZip(zip, members, error) || !error.isEmpty());

    QTemporaryDir base(work.filePath(QStringLiteral("out-XXXXXX")));
    BackupZipLimits limits;
    limits.MaxMemberBytes = 1 << 20;
    limits.MaxTotalBytes = 4 << 20;
    QStringList extracted;
    const BackupOutcome real = ExtractBackupZip(zip, base.path(), {}, extracted, limits);
    check(real.Ok || !real.Error.isEmpty());
    QDirIterator it(base.path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(base.path()).relativeFilePath(it.next());
        check(!file.startsWith(QStringLiteral("..")));
        check(extracted.contains(file) ||
              std::any_of(extracted.begin(), extracted.end(), [&](const QString &m) {
                  return QDir::cleanPath(QString(m).replace(QLatin1Char('\\'), QLatin1Char('/'))) ==
                         file;
              }));
    }
    // Nothing appears beside the target directory.
    check(QDir(work.path()).entryList(QDir::Files).size() == 1);
    return 0;
}
