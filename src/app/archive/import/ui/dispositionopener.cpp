#include "dispositionopener.h"

#include "fo_SchaublattUebersicht.h"
#include "settings_file.h"

void ZeigeDisposition(TfoAbsBasis &besitzer, THvbConnection *verbindung, int herkunft,
                      const QString &datei, double letzterDownload)
{
    TfoSchaublattUebersicht fenster(&besitzer);
    fenster.RecBenutzer = besitzer.RecBenutzer;
    fenster.Mandant = besitzer.Mandant;
    fenster.RecSystemEinstellungen = besitzer.RecSystemEinstellungen;
    fenster.ACL = besitzer.ACL;
    fenster.Verbindung = verbindung;
    fenster.Deutsch = GetLanguageCode().isEmpty();
    fenster.LoadFormState(true);
    fenster.AutomatischerStart = true;
    DispositionArchiveFile rec;
    rec.Satzart = herkunft;
    rec.Dateiname = datei;
    rec.Zeit = letzterDownload;
    fenster.SetDTGDaten(rec);
    fenster.ExecuteDatei();
}
