// libFuzzer target of the vehicle activity protocol's gathering: a vehicle-unit download that
// the loader accepts has its days taken into the event list under every sort, merged with a
// correction of its first period, and turned into grid rows. Nothing may crash or hang.
#include "fo_TaetigkeitsprotokollFahrzeug_logic.h"
#include "tu_hlib.h"
#include "un_DTCO.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TObjDTCO *dtco = [] {
        auto *m = new TObjDTCO(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(),
                                                                 QStringLiteral("/nonexistent")));
        m->SetSignaturPruefung(false);
        return m;
    }();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    dtco->Clear();
    if (!dtco->LoadFromBytes(bytes))
        return 0;
    dtco->BuildLists(1);
    const auto &liste = dtco->GetUniEreignisListe();
    if (liste.Count() == 0)
        return 0;
    const TObjUniEreignis *erstes = liste.Object(0);
    const TDateTime von = erstes ? DateOnly(erstes->Beginn) : 0;
    for (int sortierung = 0; sortierung < 3; ++sortierung) {
        VehicleActivitySelection a;
        a.Sortierung = sortierung;
        a.MitKarten = sortierung;
        a.MitBeifahrer = sortierung != 1;
        a.Zeitdarstellung = sortierung == 2 ? 1 : 0;
        a.Datum = sortierung == 2;
        a.DatumVon = von;
        a.DatumBis = von + 3;
        VehicleActivityProtocol p;
        p.SetSelection(a);
        TRecUniEreignis fahrzeug;
        fahrzeug.ID = 1;
        fahrzeug.Gruppe1 = QStringLiteral("G1");
        // At most 40 days, as a real download holds them; a damaged date is not walked.
        for (int t = 0; std::isfinite(von) && t < 40; ++t)
            p.AddVehicleUnitDay(*dtco, fahrzeug, von + t);
        if (erstes) {
            TRecUniEreignis k = *erstes;
            k.Bearbeitet = 1;
            k.LfdNr = 1;
            k.TypEdit = 2;
            k.TypBeginn = erstes->Beginn;
            k.TypEnde = erstes->Ende;
            k.Bemerkung = QStringLiteral("Ein Text, der länger ist als eine Zeile des Protokolls.");
            p.AddEreignis(k);
            k.LfdNr = 2;
            p.AddEreignis(k);
        }
        p.buildRows();
    }
    return 0;
}
