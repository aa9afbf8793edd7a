// The card half of the file import: loading, file facts and the status record.
#include "fileimport.h"

#include "un_CTCard.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_DTGKarte_complete.h"
#include "un_Fehlertexte.h"

#include <QFileInfo>

namespace FileImportModel {

bool LoadCard(TDTGDaten &halter, const QString &datei, bool nurInfo, QString &fehler)
{
    if (halter.Karte->LoadFromFile(datei, nurInfo))
        return true;
    fehler = halter.Karte->LadeStatus() == TObjDTGKarte::LadeFalschesFormat ? MessageText(79)
                                                                            : MessageText(80);
    return false;
}

Facts CardFacts(const TDTGDaten &halter)
{
    const TObjDTGKarte &k = *halter.Karte;
    return {k.Dateidatum(), double(k.Dateigroesse()), k.Pruefsumme(), k.RecordAnzahl()};
}

std::uint8_t CardOrigin(const TDTGDaten &halter)
{
    if (!halter.Karte->Geladen())
        return 0;
    return halter.Karte->HatKarte() && halter.Karte->GetCard().HasSignatures() ? 6 : 4;
}

void FillCardStatus(TDTGDaten &halter, const QString &datei, bool repariert)
{
    TObjDTGKarte &k = *halter.Karte;
    const QFileInfo info(datei);
    TRecStatusdaten &s = halter.StatusFK;
    s = TRecStatusdaten();
    s.Geladen = k.Geladen();
    s.Herkunft = CardOrigin(halter);
    TRecImportdatei &r = s.Importdatei;
    r.Importdateiname = info.fileName();
    r.Importdateipfad = info.absolutePath();
    r.ImportdateiDatum = k.Dateidatum();
    r.DownloadDatum = k.NamensZeit();
    r.ImportdateiGroesse = double(k.Dateigroesse());
    r.ImportdateiChecksum = k.Pruefsumme();
    r.ObjektAnzahl = k.RecordAnzahl();
    r.LtzAktivitaet = k.GetLetzterDownload();
    r.Kartentyp = k.Kartentyp();
    r.KartenNr = k.GetKartennummer();
    if (k.Kartentyp() == 2) {
        r.Nachname = k.GetName();
        r.Vorname.clear();
    } else {
        r.Nachname = k.GetNachname();
        r.Vorname = k.GetVorname();
    }
    r.KZNichtEUKonform = repariert ? 1 : 0;
}

int CardSignatureFailures(const TDTGDaten &halter)
{
    if (!halter.StatusFK.Geladen)
        return 0;
    return halter.Karte->Signaturfehler() ? 1 : 0;
}

bool CardHasActivityData(const TDTGDaten &halter)
{
    return HasActivityData(*halter.Karte);
}

} // namespace FileImportModel
