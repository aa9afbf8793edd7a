#pragma once

// The address book without a window: the overview's search columns and select, and the checks
// of a new address.

#include <QString>

class OverviewSearch;
class THvbConnection;

/** One search column of the address overview (index = grid column). */
struct AdressSuchfeld
{
    const char *Label;
    int Laenge;
    const char *Spalte;
    const char *Order;
};

/** The four search columns: 0 name, 1 postcode, 2 town, 3 mail address. */
const AdressSuchfeld &GetAdressSuchfeld(int index);
/** Chooses a column: the current one again switches the direction, another starts ascending. */
void chooseAddressSearchField(OverviewSearch &suche, int index);
/** The tenant's addresses (":Mandant") with the search condition and the column's order. */
QString AdressUebersichtSQL(const QString &where, int suchfeld, bool absteigend);
/**
 * The check of a new or copied address: an empty name (015), a name another address of the
 * tenant has in any letter case (028); 0 when it passes.
 */
int checkNewAddress(THvbConnection *connection, int mandant, const QString &name);
