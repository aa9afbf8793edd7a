// Feeds arbitrary bytes to the reader of settings files. Whatever it reads must come back the
// same after writing and reading it again, and a value set must be read back as set.
#include "ini_text.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IniText ini = IniText::Parse(bytes);
    const IniText again = IniText::Parse(ini.Serialize());
    const QStringList sections = ini.SectionNames();
    if (again.SectionNames() != sections)
        std::abort();
    for (const QString &section : sections) {
        for (const QString &key : ini.Keys(section)) {
            QString a, b;
            if (!ini.Value(section, key, a) || !again.Value(section, key, b) || a != b)
                std::abort();
        }
    }
    // A plain value set through the writer reads back unchanged, its key in any case.
    const QString section = sections.isEmpty() ? QStringLiteral("System") : sections.first();
    ini.SetValue(section, QStringLiteral("DBPfad"), QStringLiteral("/srv/db"));
    QString value;
    if (!IniText::Parse(ini.Serialize()).Value(section, QStringLiteral("dbpfad"), value) ||
        value != QStringLiteral("/srv/db"))
        std::abort();
    return 0;
}
