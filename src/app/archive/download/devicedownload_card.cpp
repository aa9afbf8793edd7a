// The card half of the device download helpers.
#include "devicedownload.h"

#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"

namespace DeviceDownload {

bool LoadCardFile(TDTGDaten &halter, const QString &pfad, std::uint8_t herkunft)
{
    halter.StatusFK = TRecStatusdaten();
    if (!halter.Karte->LoadFromFile(pfad, false))
        return false;
    TRecImportdatei &rec = halter.StatusFK.Importdatei;
    rec.KartenNr = halter.Karte->GetKartennummer();
    rec.Nachname = halter.Karte->GetNachname();
    rec.Vorname = halter.Karte->GetVorname();
    return TakeLoadedFile(halter.StatusFK, pfad, halter.Karte->Geladen(), herkunft);
}

QString CardNumber(const TDTGDaten &halter)
{
    return halter.Karte->GetKartennummer();
}

QString CardHolderName(const TDTGDaten &halter)
{
    return (halter.Karte->GetVorname().trimmed() + QLatin1Char(' ') +
            halter.Karte->GetNachname().trimmed())
        .trimmed();
}

bool CardSignatureAccepted(const TDTGDaten &halter)
{
    return !halter.Karte->Signaturfehler();
}

} // namespace DeviceDownload
