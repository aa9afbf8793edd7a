// Feeds arbitrary bytes to the reader of the export program's settings file. Whatever it reads
// must lie in the ranges the program relies on, and written and read again it must come back
// the same.
#include "fuzz_input.h"
#include "un_ExpEinstellungen.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString datei = ExpEinstellungenDatei(FuzzScratch().path());
    if (!WriteFuzzInput(datei, data, size))
        return 0;
    DrovanaExp::TRecEinstellungen r;
    LeseEinstellungen(r, datei, 45000);
    if (r.Variante < 0 || r.Variante >= ExportVariantCount || r.Umfang < 0 || r.Umfang > 2 ||
        r.Modus < 0 || r.Modus > 2 || r.Status < 0 || r.Status > 4 || r.ModusZeitraum < 0 ||
        r.ModusZeitraum > 2 || r.ModusCountdown < 0 || r.ModusCountdown > 180 || r.Standort < 0 ||
        r.Standort > 999999 || r.ModusUhrzeit < 0 || r.ModusUhrzeit >= 1)
        std::abort();
    if (!SchreibeEinstellungen(r, datei))
        return 0;
    DrovanaExp::TRecEinstellungen b;
    LeseEinstellungen(b, datei, 45000);
    if (b.Variante != r.Variante || b.Datei != r.Datei || b.NameVon != r.NameVon ||
        b.DatumVon != r.DatumVon || b.DatumBis != r.DatumBis || b.Verzeichnis != r.Verzeichnis)
        std::abort();
    return 0;
}
