#pragma once

// What the selection sheets of the vehicle protocol windows share: the vehicle ranges, the
// stored vehicle list and the group ranges, their check and the conditions they add to a select.

#include "fo_TagesprotokollFahrer_logic.h" // SelectionError, ProtocolSelect

#include <QString>

#include <array>
#include <vector>

class THvbConnection;

/** The vehicle criteria every vehicle selection sheet holds. */
struct VehicleRangeSelection
{
    int Mandant = 1;
    int Sortierung = 0; ///< 0 registration, 1 VIN, 2 search field
    bool RegNr = false;
    QString RegNrVon, RegNrBis;
    bool VIN = false;
    QString VINVon, VINBis;
    bool FahrzeugAuswahl = false; ///< ticked (and shown) with a stored list
    QString SelectedFEIDs;        ///< ";id;id;" as the selection window delivers it
    std::array<bool, 3> Gruppe{};
    std::array<QString, 3> GruppeVon, GruppeBis;
    bool Deutsch = true; ///< the user interface language is German
};

/** A jump-list entry of the vehicle protocols: the vehicle of a group and its first grid row. */
struct VehicleJump
{
    QString RegNr, VIN, Matchcode;
    int Zeile = 0;
};

/** The texts the print of a vehicle protocol shows beside its criteria. */
struct VehiclePrintTexts
{
    std::array<QString, 3> Bereich; ///< registration, VIN, search field ("von - bis")
    std::array<QString, 3> Gruppe;
    QString Datum, Umfang, Liste;
};

/** A from-to range of vehicle texts, switched on or off. */
struct VehicleTextRange
{
    bool On = false;
    QString Von, Bis;
};

/**
 * Appends the failed vehicle checks in this order: search-field sort with no vehicle of the
 * tenant holding a search field (369, German interface only, asked only with a connection),
 * 091, 092, the search-field range (321) when one is given, 121-123.
 */
void CheckVehicleRanges(const VehicleRangeSelection &auswahl, THvbConnection *connection,
                        std::vector<SelectionError> &fehler, const VehicleTextRange &suchfeld = {});

/**
 * Appends the vehicle conditions in their order: registration and VIN ranges, the search-field
 * range when one is given, the stored list (as parsed integers only) when `mitListe` is set,
 * the three group ranges.
 */
void AppendVehicleConditions(const VehicleRangeSelection &auswahl, ProtocolSelect &select,
                             const VehicleTextRange &suchfeld = {}, bool mitListe = true);

/** "order by" the selection's sort (registration, VIN or search field), then `eigene`. */
QString VehicleOrderBy(const VehicleRangeSelection &auswahl, const QString &eigene);
