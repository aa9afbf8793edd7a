#pragma once
// Loading one file into the download holder for the batch import; the vehicle-unit and card
// halves live in separate units because the two models' headers clash.

#include <QString>

class TDTGDaten;

namespace SerienimportLaden {

/** What loading a download file found out. */
struct Ergebnis
{
    bool Geladen = false;  ///< the model took the file
    bool HatDaten = false; ///< it holds data and the file is not empty
    int Signatur = 0;      ///< 0 no failed check, 1 only the detailed speed failed, 2 otherwise
    int Fehlschlaege = 0;  ///< number of failed signature checks
    bool SDatei = false;   ///< a vehicle-unit status file
    QString KarteVIN;      ///< VIN or card number
    double Von = 0;
    double Bis = 0;
};

/** Loads a vehicle-unit file into the holder and fills its vehicle-unit import record. */
Ergebnis loadVehicleUnit(TDTGDaten &halter, const QString &datei, bool repariert);
/** Loads a card file into the holder and fills its card import record. */
Ergebnis loadCard(TDTGDaten &halter, const QString &datei, bool repariert);

} // namespace SerienimportLaden
