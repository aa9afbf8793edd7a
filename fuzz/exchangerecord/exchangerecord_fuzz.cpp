// libFuzzer entry: one line of an exchange file cut into fields, read with every typed read
// and read into the row of every record type by its field list; the fields joined again by the
// writer must cut into the same fields (a line break in a field as a blank). Seeds: the lines
// of a written exchange file in seeds/.
#include "exchange_file.h"
#include "exchange_record.h"
#include "import_fields.h"
#include "tu_ArchivDateien.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_EditFSDetaildaten.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"
#include "tu_Mandant.h"
#include "tu_SBKopf.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <class T, std::size_t N> void lies(const QString &line, const ExchangeField (&felder)[N])
{
    static T tabelle(nullptr);
    ExchangeRecord r = ExchangeRecord::FromLine(line);
    tabelle.InitSatz();
    readFields(r, tabelle.Rec, ColumnsOf(tabelle), felder);
    (void)r.Problem();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    ExchangeRecord r = ExchangeRecord::FromLine(line);
    for (int n = 0; n <= r.FieldCount() + 1; ++n) {
        (void)r.Integer(n);
        (void)r.Stamp(n);
        (void)r.Decimal(n);
        (void)r.Boolean(n);
        (void)r.Text(n);
    }
    (void)r.Problem();
    QStringList felder;
    for (int n = 1; n <= r.FieldCount(); ++n)
        felder << r.Text(n);
    const ExchangeRecord wieder = ExchangeRecord::FromLine(ExchangeLine(felder));
    if (wieder.FieldCount() != felder.size())
        std::abort();
    for (int n = 1; n <= wieder.FieldCount(); ++n)
        if (wieder.Text(n) != ExchangeText(felder.at(n - 1)))
            std::abort();
    lies<tuMandant>(line, kMandantFelder);
    lies<tuKarten>(line, kFahrerFelder);
    lies<tuEditFSDetaildaten>(line, kFSDetaildatenFelder);
    lies<tuKartenFahrerInfo>(line, kFahrerInfoFelder);
    lies<tuFahrzeuge>(line, kFahrzeugFelder);
    lies<tuSBKopf>(line, kSBKopfFelder);
    lies<tuSBEreignisse>(line, kSBEreignisFelder);
    lies<tuArchivDateien>(line, kArchivdateiFelder);
    lies<tuEditDigitaleDaten>(line, kEditDigitaleDatenFelder);
    return 0;
}
