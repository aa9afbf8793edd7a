// libFuzzer target: archive names built from a template and card and vehicle values taken from
// the input. Whatever the values, the name is one file directly inside the archive directory,
// and the cleaned name part holds no character a file name may not hold.

#include "un_ArchivDateinamen.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool Erlaubt(char32_t c)
{
    return !(c <= 34 || c == U'*' || c == U'/' || c == U':' || c == U'<' || c == U'>' ||
             c == U'?' || c == U'\\' || c == U'|' || c >= 127);
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t herkunft = data[0] % 14;
    // Fields separated by 0x1F: template, VRN, VIN, first names, surname, card number.
    const QStringList teile =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))
            .split(QChar(0x1F));
    TRecImportdatei rec;
    rec.Dateimaske = teile.value(0);
    rec.VRN = teile.value(1);
    rec.VRN2 = teile.value(1);
    rec.VIN = teile.value(2);
    rec.Vorname = teile.value(3);
    rec.Nachname = teile.value(4);
    rec.KartenNr = teile.value(5);
    rec.Land = int(data[0]);
    rec.Mandant = int(size);
    rec.FEDatum = double(size) * 37.5;
    rec.DownloadDatum = -double(size);

    const QString dir = QStringLiteral("/archiv/m0001");
    const QString pfad = BuildDateiname(herkunft, dir, rec);
    if (!pfad.isEmpty()) {
        check(pfad.startsWith(dir + QLatin1Char('/')));
        const QString name = pfad.mid(dir.size() + 1);
        check(!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String(".."));
        for (const char32_t c : name.toUcs4())
            check(Erlaubt(c));
    }

    const QString bereinigt = BereinigeDateiname(teile.value(0), QStringLiteral("-"));
    const qsizetype trenner = bereinigt.lastIndexOf(QLatin1Char('/'));
    for (const char32_t c : bereinigt.mid(trenner + 1).toUcs4())
        check(Erlaubt(c));
    return 0;
}
