// The card half of loading a batch-import file.
#include "un_Serienimport_p.h"

#include "un_CTCard.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_DTGKarte_complete.h"

#include <QFileInfo>

namespace SerienimportLaden {

namespace {
constexpr std::uint8_t HerkunftCDatei = 6;  // card images with their signatures
constexpr std::uint8_t HerkunftCRDatei = 4; // card images without signatures
} // namespace

Ergebnis loadCard(TDTGDaten &halter, const QString &datei, bool repariert)
{
    Ergebnis e;
    halter.StatusFK = TRecStatusdaten();
    TObjDTGKarte &karte = *halter.Karte;
    if (!karte.LoadFromFile(datei, false))
        return e;
    e.Geladen = true;
    e.KarteVIN = karte.GetKartennummer();
    e.Von = karte.ErsteZeit();
    e.Bis = karte.GetLetzterDownload();
    // A complete card: one cut short before its activity file has no days to archive.
    e.HatDaten =
        karte.Geladen() && karte.HatKarte() && HasActivityData(karte) && karte.Dateigroesse() > 0;
    // A card file saved without signatures (a "CR" file) is no signature error; in a file
    // with signatures a missing one is.
    const bool signiert = karte.HatKarte() && karte.GetCard().HasSignatures();
    if (karte.HatKarte()) {
        const TCardSignatures &sig = karte.GetCard().Signaturen();
        for (int i = 0; i < sig.GetSignaturfehlerAnzahl(); ++i)
            if (signiert ||
                sig.GetSignaturPruefergebnis(i).Art != TCardSignaturPruefergebnis::Fehlt)
                ++e.Fehlschlaege;
    }
    e.Signatur = e.Fehlschlaege > 0 ? 2 : 0;

    const QFileInfo info(datei);
    TRecImportdatei &rec = halter.StatusFK.Importdatei;
    rec.Importdateiname = info.fileName();
    rec.Importdateipfad = info.path();
    rec.ImportdateiDatum = karte.Dateidatum();
    rec.ImportdateiGroesse = double(karte.Dateigroesse());
    rec.ImportdateiChecksum = karte.Pruefsumme();
    rec.ObjektAnzahl = karte.RecordAnzahl();
    rec.DownloadDatum = e.Bis;
    rec.KartenNr = e.KarteVIN;
    rec.Nachname = karte.GetNachname();
    rec.Vorname = karte.GetVorname();
    rec.KZNichtEUKonform = repariert ? 1 : 0;
    halter.StatusFK.Geladen = e.HatDaten;
    halter.StatusFK.Herkunft = e.HatDaten ? (signiert ? HerkunftCDatei : HerkunftCRDatei) : 0;
    return e;
}

} // namespace SerienimportLaden
