// The vehicle-unit half of the file import: loading, file facts and the status record.
#include "fileimport.h"

#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"

#include <QFileInfo>

namespace FileImportModel {

bool LoadVu(TDTGDaten &halter, const QString &datei, bool nurInfo, QString &fehler)
{
    if (!halter.DTCO->LoadFromFile(datei, nurInfo, false)) {
        fehler = halter.DTCO->FehlerText().isEmpty() ? MessageText(80) : halter.DTCO->FehlerText();
        return false;
    }
    // A file of no block at all (only the reading header the model adds) is no download.
    if (!nurInfo && halter.DTCO->GetObjektAnzahl() <= 1) {
        fehler = MessageText(79);
        return false;
    }
    return true;
}

Facts VuFacts(const TDTGDaten &halter)
{
    const TObjDTCO &d = *halter.DTCO;
    return {d.DateiDatum, double(d.DateiGroesse), d.DateiCRC, d.GetObjektAnzahl()};
}

void FillVuStatus(TDTGDaten &halter, const QString &datei, bool repariert)
{
    TObjDTCO &d = *halter.DTCO;
    const QFileInfo info(datei);
    TRecStatusdaten &s = halter.StatusFE;
    s = TRecStatusdaten();
    s.Geladen = d.HatDaten();
    s.IstSDatei = s.Geladen && d.IsSDatei();
    s.Herkunft = !s.Geladen ? 0 : (s.IstSDatei ? 12 : 8);
    TRecImportdatei &r = s.Importdatei;
    r.Importdateiname = info.fileName();
    r.Importdateipfad = info.absolutePath();
    r.ImportdateiDatum = d.DateiDatum;
    r.DownloadDatum = 0;
    r.ImportdateiGroesse = double(d.DateiGroesse);
    r.ImportdateiChecksum = d.DateiCRC;
    r.ObjektAnzahl = d.GetObjektAnzahl();
    r.LtzAktivitaet = d.GetLetzteAktivitaet();
    r.VIN = d.GetVIN();
    r.VRN = d.GetKennzeichenMitLand();
    r.VRN2 = d.GetKennzeichen();
    r.Land = d.GetZulassungsland();
    r.KZNichtEUKonform = repariert ? 1 : 0;
}

} // namespace FileImportModel
