// Feeds arbitrary bytes to the reader of the family settings file as the file's content: every
// read operation, then a write and a read back in the encoding the file was read in.
#include "tu_hclasslib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

/** In memory where the system offers it: saving the file syncs it to disk, which is slow. */
QTemporaryDir &Folder()
{
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/familysettings-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/familysettings-XXXXXX"));
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const QString name = Folder().filePath(QStringLiteral("family.ini"));
    {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    THVelmoraIni ini(name);
    // Every read loads the whole file again: a few sections and keys are enough.
    const QStringList sections = ini.ReadSections();
    for (const QString &section : sections.mid(0, 4)) {
        for (const QString &key : ini.ReadSection(section).mid(0, 4)) {
            (void)ini.ReadString(section, key, QString());
            (void)ini.ReadInteger(section, key, 0);
        }
        (void)ini.ReadSectionValues(section);
    }
    const THVelmoraPathExpander expander(name);
    QString path = QStringLiteral("$(LNG)/$COUNTRY/x");
    (void)expander.Expand(path);

    // A value written and read back comes back unchanged, whatever surrounds it.
    const QString value = QString::fromUtf8("j\xC3\xBCrgen \xE2\x82\xAC");
    if (ini.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Name"), value) &&
        ini.ReadString(QStringLiteral("Fuzz"), QStringLiteral("Name"), QString()) != value) {
        // Another section of the same name earlier in the file may hold the key first.
        if (ini.ReadSections().count(QStringLiteral("Fuzz")) <= 1 &&
            !sections.contains(QStringLiteral("Fuzz"), Qt::CaseInsensitive))
            __builtin_trap();
    }
    return 0;
}
