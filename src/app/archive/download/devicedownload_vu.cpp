// The vehicle-unit half of the device download helpers.
#include "devicedownload.h"

#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"

namespace DeviceDownload {

namespace {
constexpr int BlockGeschwindigkeit = 3; // block identifier of the detailed speed (TREP 4)
}

bool LoadVuFile(TDTGDaten &halter, const QString &pfad, std::uint8_t herkunft)
{
    halter.StatusFE = TRecStatusdaten();
    if (!halter.DTCO->LoadFromFile(pfad))
        return false;
    TRecImportdatei &rec = halter.StatusFE.Importdatei;
    rec.VIN = halter.DTCO->GetVIN();
    rec.VRN = halter.DTCO->GetKennzeichenMitLand();
    rec.VRN2 = halter.DTCO->GetKennzeichen();
    return TakeLoadedFile(halter.StatusFE, pfad, halter.DTCO->HatDaten(), herkunft);
}

QString VuVin(const TDTGDaten &halter)
{
    return halter.DTCO->GetVIN();
}

int VuSignatureFailures(const TDTGDaten &halter)
{
    return halter.DTCO->GetSignaturPruefergebnisAnzahl();
}

bool VuSignatureAccepted(const TDTGDaten &halter)
{
    const int n = halter.DTCO->GetSignaturPruefergebnisAnzahl();
    if (n == 0)
        return true;
    const TDTCOSignaturPruefergebnis *r = halter.DTCO->GetSignaturPruefergebnis(0);
    return n == 1 && r && r->Block == BlockGeschwindigkeit;
}

} // namespace DeviceDownload
