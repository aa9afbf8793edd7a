#pragma once

// The pickers of the e-mail windows, reached through the windows the master data registered by
// name: the address book for the address fields, the record selection for the drivers and
// vehicles whose archive files are chosen.

class TfoAuswahlArchivdateien;
class TfoEMailVersand;
class WindowHost;

/** The address buttons of `mail` pick in the address book ("foAdressenUebersicht"). */
void WireAddressPicker(TfoEMailVersand &mail, WindowHost &host);
/** The driver and vehicle buttons of `window` choose in the record selection. */
void WireRecordSelection(TfoAuswahlArchivdateien &window, WindowHost &host);
