// libFuzzer target of the vehicle-unit download loader: any bytes are loaded, and whatever was
// read is run through the list building and the queries. Nothing may crash, hang or over-read.
#include "un_DTCO.h"
#include "un_NationTexte.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One model for all inputs, as a view reuses its model for the next file; signatures are
    // not checked (the module is not loaded here).
    static TObjDTCO *dtco = [] {
        auto *m = new TObjDTCO(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(),
                                                                 QStringLiteral("/nonexistent")));
        m->SetSignaturPruefung(false);
        return m;
    }();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    dtco->LoadFromBytes(bytes);
    // Every object, which makes the detailed speed segments from the kept bytes.
    for (int i = 0; i < dtco->GetObjektAnzahl(); ++i)
        dtco->GetObjekt(i);
    dtco->BuildLists(1);
    dtco->BuildSDatenListen();
    dtco->IsSDatei();
    dtco->BuildOrtsdatenListe();
    dtco->BuildOrtsdatenAusKarten();
    const TDTCODateTime tag = dtco->DatenVon;
    dtco->BuildEreignisListe(true, tag);
    dtco->BuildEreignisListe(false, tag);
    dtco->GetLetzteAktivitaet();
    dtco->GetKennzeichenMitLand();
    dtco->GetHersteller();
    dtco->GetKontrollArt();
    dtco->GetWerkstatt();
    QStringList zeilen;
    std::int32_t kmVon = 0, kmBis = 0;
    QString nachname, vorname;
    if (dtco->LetzteKarteFahrer) {
        const QString karte = GetKartenSchluessel(dtco->LetzteKarteFahrer->Karte).mid(3);
        dtco->GetKartensteckZeilen(karte, zeilen, dtco->DatenBis, dtco->DatenVon);
        dtco->GetKmImZeitraum(karte, kmVon, kmBis, dtco->DatenBis, dtco->DatenVon);
    }
    dtco->GetFahrerImZeitraum(nachname, vorname, dtco->DatenBis, dtco->DatenVon);
    return 0;
}
