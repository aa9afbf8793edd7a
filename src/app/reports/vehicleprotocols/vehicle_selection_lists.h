#pragma once

// The entries of the vehicle selection controls that the vehicle protocol windows share: the
// tenant's vehicles by registration and by VIN, and the distinct group values.

#include "access_list.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class THvbConnection;

/** One vehicle as the registration, VIN and search-field range combos list it. */
struct VehicleListEntry
{
    int ID = 0;
    int RegLand = 0;
    QString RegNr, VIN, Matchcode;
};

/** What the range combos of a vehicle selection offer. */
struct VehicleSelectionLists
{
    std::vector<VehicleListEntry> NachRegNr; ///< ordered by RegNr
    std::vector<VehicleListEntry> NachVIN;   ///< ordered by VIN
    std::array<QStringList, 3> Gruppen;      ///< distinct non-empty Gruppe1..Gruppe3
};

/**
 * Reads the tenant's vehicles that the access list lets the user see, and the tenant's group
 * values. A query that fails leaves its list empty; without a connection everything is empty.
 */
VehicleSelectionLists LoadVehicleSelectionLists(THvbConnection *connection, int mandant,
                                                const AccessListFilter &accessList = {});

/**
 * The vehicle IDs of a stored selection list (";12;7;"): integers only. A list holding
 * anything else is dropped as a whole ("Alle"); ok tells which happened.
 */
std::vector<int> ParseFahrzeugIDs(const QString &liste, bool *ok = nullptr);
