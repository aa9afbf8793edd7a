// libFuzzer entry: delivered other-times lines converted against a fixed card and group set;
// every written record must read back as an exchange record with readable fields.
#include "exchange_record.h"
#include "un_KonvertiereORLIX.h"

#include "tu_hlib.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    OrlixContext c;
    c.Mandant = 1;
    c.Benutzer = QStringLiteral("fuzz;\\");
    c.FindCard = [](const QString &nummer) { return nummer.startsWith(u'D') ? 7 : -1; };
    c.Kuerzel = {QStringLiteral("U"), QStringLiteral("K"), QString(), QStringLiteral("s")};
    c.Clock = [] { return EncodeDateTime(2024, 3, 5, 10, 11, 12); };
    const OrlixResult r = ConvertOrlixLines(text.split(u'\n'), c);
    for (qsizetype i = 1; i < r.Lines.size(); ++i) {
        ExchangeRecord rec = ExchangeRecord::FromLine(r.Lines[i]);
        (void)rec.Integer(2);
        (void)rec.Integer(3);
        const bool tag = rec.Type() == QLatin1String("146") || rec.Type() == QLatin1String("141");
        (void)rec.Stamp(tag ? 8 : 6);
        if (!rec.Ok())
            std::abort(); // a converted record the reader cannot read
    }
    return 0;
}
