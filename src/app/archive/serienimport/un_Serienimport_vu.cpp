// The vehicle-unit half of loading a batch-import file.
#include "un_Serienimport_p.h"

#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"

#include <QFileInfo>

namespace SerienimportLaden {

namespace {
// Block of the detailed speed (TREP 4) in the check results, which count the overview as 0.
constexpr int BlockGeschwindigkeit = 3;
constexpr std::uint8_t HerkunftMDatei = 8;
constexpr std::uint8_t HerkunftSDatei = 12;
} // namespace

Ergebnis loadVehicleUnit(TDTGDaten &halter, const QString &datei, bool repariert)
{
    Ergebnis e;
    halter.StatusFE = TRecStatusdaten();
    TObjDTCO &dtco = *halter.DTCO;
    if (!dtco.LoadFromFile(datei))
        return e;
    e.Geladen = true;
    dtco.BuildLists(1);
    e.KarteVIN = dtco.GetVIN();
    e.Von = dtco.DatenVon;
    e.Bis = dtco.DatenBis;
    e.SDatei = dtco.IsSDatei();
    e.HatDaten = dtco.HatDaten() && dtco.DateiGroesse > 0;

    const QFileInfo info(datei);
    TRecImportdatei &rec = halter.StatusFE.Importdatei;
    rec.Importdateiname = info.fileName();
    rec.Importdateipfad = info.path();
    rec.ImportdateiDatum = GetFileDate(datei);
    rec.ImportdateiGroesse = double(dtco.DateiGroesse);
    rec.ImportdateiChecksum = dtco.DateiCRC;
    rec.ObjektAnzahl = dtco.GetObjektAnzahl();
    rec.LtzAktivitaet = dtco.GetLetzteAktivitaet();
    rec.VIN = e.KarteVIN;
    rec.VRN = dtco.GetKennzeichenMitLand();
    rec.VRN2 = dtco.GetKennzeichen();
    rec.KZNichtEUKonform = repariert ? 1 : 0;
    halter.StatusFE.Geladen = e.HatDaten;
    halter.StatusFE.IstSDatei = e.SDatei;
    halter.StatusFE.Herkunft = e.HatDaten ? (e.SDatei ? HerkunftSDatei : HerkunftMDatei) : 0;

    e.Fehlschlaege = dtco.GetSignaturPruefergebnisAnzahl();
    if (e.Fehlschlaege == 0) {
        e.Signatur = 0;
    } else {
        const TDTCOSignaturPruefergebnis *r = dtco.GetSignaturPruefergebnis(0);
        e.Signatur = e.Fehlschlaege == 1 && r && r->Block == BlockGeschwindigkeit ? 1 : 2;
    }
    return e;
}

} // namespace SerienimportLaden
