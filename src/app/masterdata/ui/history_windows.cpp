/*
 * Opens the archive history and rebooking windows for a card or vehicle as local objects over the
 * opener. The two history functions first read the master record, because its number, names or
 * registration fill the window; if that read fails, the error text is listed at the opener and no
 * window appears. The two rebooking functions pass on just the IDs and report through their result
 * whether data was changed.
 */
#include "history_windows.h"

#include "fo_ArchivHistorie.h"
#include "fo_UmbuchenFahrer.h"
#include "fo_UmbuchenMandant.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"

void ShowCardArchiveHistory(TfoAbsBasis &opener, THvbConnection *connection, TDTGDaten *daten,
                            int kartenId)
{
    tuKarten karte(connection);
    karte.ID = kartenId;
    karte.ReadSatz();
    if (karte.GetFehlercode() != 0) {
        opener.AddFehler(karte.GetFehlertext(), nullptr, true);
        return;
    }
    TfoArchivhistorie fenster(opener.session(), &opener, connection);
    fenster.LoadFormState(true);
    // The same window class serves vehicles, so here the card fields are filled and FahrzeugID,
    // VIN and RegNr stay at their defaults.
    fenster.KartenID = kartenId;
    fenster.Kartennummer = karte.Rec.Kartennummer.trimmed();
    fenster.Nachname = karte.Rec.Nachname.trimmed();
    fenster.Vorname = karte.Rec.Vorname.trimmed();
    fenster.DTGDaten = daten;
    fenster.Execute();
}

void ShowVehicleArchiveHistory(TfoAbsBasis &opener, THvbConnection *connection, TDTGDaten *daten,
                               int fahrzeugId)
{
    tuFahrzeuge fahrzeug(connection);
    fahrzeug.ID = fahrzeugId;
    fahrzeug.ReadSatz();
    if (fahrzeug.GetFehlercode() != 0) {
        opener.AddFehler(fahrzeug.GetFehlertext(), nullptr, true);
        return;
    }
    TfoArchivhistorie fenster(opener.session(), &opener, connection);
    fenster.LoadFormState(true);
    fenster.FahrzeugID = fahrzeugId;
    fenster.VIN = fahrzeug.Rec.VIN.trimmed();
    fenster.RegNr = fahrzeug.Rec.RegNr.trimmed();
    fenster.DTGDaten = daten;
    fenster.Execute();
}

bool RebookCardTenant(TfoAbsBasis &opener, THvbConnection *connection, int kartenId)
{
    TfoUmbuchenMandant fenster(opener.session(), &opener, connection);
    fenster.LoadFormState(true);
    fenster.KartenID = kartenId;
    fenster.Execute();
    // The result of Execute is ignored; Ausgefuehrt starts as false, so closing the window without
    // a run gives false.
    return fenster.Ausgefuehrt;
}

bool MergeCardDriver(TfoAbsBasis &opener, THvbConnection *connection, int kartenId, int kartentyp)
{
    TfoUmbuchenFahrer fenster(opener.session(), &opener, connection);
    fenster.LoadFormState(true);
    fenster.KartenID = kartenId;
    fenster.Kartentyp = kartentyp;
    fenster.Execute();
    return fenster.Ausgefuehrt;
}
