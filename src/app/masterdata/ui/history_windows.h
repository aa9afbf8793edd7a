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

/** The rebooking of a card into another tenant; true when a run was committed. */
bool RebookCardTenant(TfoAbsBasis &opener, THvbConnection *connection, int kartenId);
/** The merge of a card's driver onto another card of the kind; true when committed. */
bool MergeCardDriver(TfoAbsBasis &opener, THvbConnection *connection, int kartenId, int kartentyp);
