#include "dispositionopener.h"

#include "fo_SchaublattUebersicht.h"

void ZeigeDisposition(TfoAbsBasis &besitzer, THvbConnection *verbindung, int herkunft,
                      const QString &datei, double letzterDownload)
{
    TfoSchaublattUebersicht fenster(verbindung, true, &besitzer);
    fenster.TakeSessionFrom(besitzer);
    fenster.ACL = besitzer.ACL;
    fenster.LoadFormState(true);
    DispositionArchiveFile rec;
    rec.Satzart = herkunft;
    rec.Dateiname = datei;
    rec.Zeit = letzterDownload;
    fenster.SetDTGDaten(rec);
    fenster.ExecuteDatei();
}
