#pragma once

class TDTGDaten;
class THvbConnection;
class TfoAbsBasis;

/** The archive history of a card, shown modally over the overview that opens it. */
void ShowCardArchiveHistory(TfoAbsBasis &opener, THvbConnection *connection, TDTGDaten *daten,
                            int kartenId);
/** The archive history of a vehicle, shown modally over the overview that opens it. */
void ShowVehicleArchiveHistory(TfoAbsBasis &opener, THvbConnection *connection, TDTGDaten *daten,
                               int fahrzeugId);
