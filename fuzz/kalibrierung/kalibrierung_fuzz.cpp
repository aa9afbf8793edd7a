// libFuzzer target: a card download file the card data object accepts, with its calibration
// records decoded and turned into grid rows and display rows as the calibration search does.

#include "fo_RechercheKalibrierungsdaten_logic.h"
#include "un_ArchivHilfen.h"
#include "un_CTCard.h"
#include "un_DTGKarte.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);

    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    if (!karte.LoadFromStream(buffer, false))
        return 0;
    TCTCard &card = karte.GetCard();
    // The decoder over the images whatever the card type says, and the scan as the search runs
    // it (workshop cards only).
    for (const TObjKalibrierungsdaten &k :
         DecodeKalibrierungen(card.ImageBytes(efIdentification), card.ImageBytes(efCalibration),
                              karte.GetKartennummer())) {
        (void)KalibrierungZeile(k);
        (void)KalibrierungDetails(k);
    }
    KalibrierungsFilter filter;
    filter.VIN = QStringLiteral("*");
    (void)ScanKalibrierungen(karte, filter);
    return 0;
}
