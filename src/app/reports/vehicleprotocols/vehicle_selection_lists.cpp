/*
 * Loads the entries of the vehicle range combos and group combos from the database. The vehicles
 * are queried twice, once per sort order, through the same access list, while the group values
 * come from a shared table helper.
 */
#include "vehicle_selection_lists.h"

#include "HvbMain.h"
#include "activity_gathering.h"
#include "un_ArchivHilfen.h"

namespace {

// `order` becomes part of the statement text as a column name, so it must be a fixed name from the
// code and never user input.
std::vector<VehicleListEntry> vehicles(THvbConnection *connection, int mandant,
                                       const AccessListFilter &accessList, const char *order)
{
    std::vector<VehicleListEntry> out;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(accessList.Vehicles(
        QStringLiteral("Select FAHRZEUGE.ID, FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, "
                       "FAHRZEUGE.Matchcode from FAHRZEUGE {FROMACL} where ( FAHRZEUGE.Mandant = "
                       ":Mandant ) {WHEREACL} order by FAHRZEUGE.") +
        QString::fromLatin1(order)));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    // A failed query gives an empty list, which looks the same to the caller as a tenant without
    // vehicles.
    if (!q.Open())
        return out;
    for (; !q.Eof(); q.Next()) {
        VehicleListEntry e;
        e.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        e.RegLand = q.FieldByName(QStringLiteral("RegLand")).AsInteger();
        // The texts are trimmed after the database has sorted them, so the order follows the
        // stored values.
        e.RegNr = q.FieldByName(QStringLiteral("RegNr")).AsString().trimmed();
        e.VIN = q.FieldByName(QStringLiteral("VIN")).AsString().trimmed();
        e.Matchcode = q.FieldByName(QStringLiteral("Matchcode")).AsString().trimmed();
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace

VehicleSelectionLists LoadVehicleSelectionLists(THvbConnection *connection, int mandant,
                                                const AccessListFilter &accessList)
{
    VehicleSelectionLists lists;
    if (!connection)
        return lists;
    lists.NachRegNr = vehicles(connection, mandant, accessList, "RegNr");
    lists.NachVIN = vehicles(connection, mandant, accessList, "VIN");
    // Index 0 takes column Gruppe1, index 2 takes Gruppe3. The access list is not passed to this
    // helper.
    for (int i = 0; i < 3; ++i)
        FillComboAusTabelle(lists.Gruppen[std::size_t(i)], QStringLiteral("Gruppe%1").arg(i + 1),
                            QStringLiteral("FAHRZEUGE"), mandant, connection);
    return lists;
}

std::vector<int> ParseFahrzeugIDs(const QString &liste, bool *ok)
{
    return ParseSelectedIDs(liste, ok);
}
