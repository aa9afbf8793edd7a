#pragma once

// The entries of the driver selection controls that protocol and check windows share: the
// driver cards of a tenant by name and by card number, and the distinct group values.

#include "access_list.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class THvbConnection;

/** One driver card as the name and card-number range combos list it. */
struct DriverListEntry
{
    int ID = 0;
    QString Nachname, Vorname, Kartennummer;
    QString NachVorname; ///< the name key the card table sorts and compares by
};

/** What the range combos of a driver selection offer. */
struct DriverSelectionLists
{
    std::vector<DriverListEntry> NachName;         ///< ordered by NachVorname
    std::vector<DriverListEntry> NachKartennummer; ///< ordered by Kartennummer
    std::array<QStringList, 3> Gruppen;            ///< distinct non-empty Gruppe1..Gruppe3
};

/**
 * Reads the cards of the tenant (and the public cards) that the access list lets the user see,
 * and the tenant's group values. A query that fails leaves its list empty; without a
 * connection everything is empty.
 */
DriverSelectionLists LoadDriverSelectionLists(THvbConnection *connection, int mandant,
                                              const AccessListFilter &accessList = {});
