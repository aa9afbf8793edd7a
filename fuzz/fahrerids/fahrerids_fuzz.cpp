// libFuzzer target: the stored card selection list of the driver protocols. Whatever the text,
// the list is either taken as integers or dropped as a whole, and no text of it reaches the
// statement of either select.

#include "fo_TagesprotokollFahrer_logic.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString liste = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    bool ok = false;
    const std::vector<int> ids = ParseFahrerIDs(liste, &ok);
    if (!ok && !ids.empty())
        std::abort();
    DriverProtocolSelection auswahl;
    auswahl.KartenAuswahl = true;
    auswahl.SelectedFahrerIDs = liste;
    const QString sql = ArchivTageSelect(auswahl).sql;
    // The statement's card condition holds digits, minus signs and commas only.
    const qsizetype in = sql.indexOf(QLatin1String("KARTEN.ID in ("));
    if (in >= 0) {
        const qsizetype ende = sql.indexOf(QLatin1Char(')'), in);
        for (qsizetype i = in + 14; i < ende; ++i) {
            const QChar c = sql.at(i);
            if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('-'))
                std::abort();
        }
    } else if (!ids.empty()) {
        std::abort();
    }
    return 0;
}
