/*
 * Fills the driver selection lists with five separate queries: two over the cards, which differ
 * only in their sort column, and three over the group columns. Each query stands alone, so one
 * that cannot be opened is skipped while the others still fill their lists.
 */
#include "driver_selection_lists.h"

#include "HvbMain.h"

DriverSelectionLists LoadDriverSelectionLists(THvbConnection *connection, int mandant,
                                              const AccessListFilter &accessList)
{
    DriverSelectionLists lists;
    if (!connection)
        return lists;
    // Pass 0 sorts by name and fills NachName, pass 1 sorts by card number and fills
    // NachKartennummer. The art used in the order by clause must match the one that picks the
    // target list below.
    for (int art = 0; art < 2; ++art) {
        THvbQuery q;
        q.SetConnection(connection);
        // Columns named with the table: the access list joins a second table.
        q.SetSQL(accessList.Cards(
            QStringLiteral("Select KARTEN.ID, KARTEN.Mandant, KARTEN.Nachname, KARTEN.Vorname, "
                           "KARTEN.NachVorname, KARTEN.Kartennummer, KARTEN.KartenTyp from KARTEN "
                           "{FROMACL} where (( KARTEN.Mandant = :Mandant ) or ( "
                           "KARTEN.PublicKarte = 1 )) {WHEREACL} order by ") +
            (art == 0 ? QStringLiteral("KARTEN.NachVorname")
                      : QStringLiteral("KARTEN.Kartennummer"))));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        if (!q.Open())
            continue;
        std::vector<DriverListEntry> &ziel = art == 0 ? lists.NachName : lists.NachKartennummer;
        for (; !q.Eof(); q.Next()) {
            DriverListEntry e;
            e.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
            e.Nachname = q.FieldByName(QStringLiteral("Nachname")).AsString();
            e.Vorname = q.FieldByName(QStringLiteral("Vorname")).AsString();
            e.Kartennummer = q.FieldByName(QStringLiteral("Kartennummer")).AsString();
            e.NachVorname = q.FieldByName(QStringLiteral("NachVorname")).AsString();
            ziel.push_back(std::move(e));
        }
    }
    // With i = 0 column Gruppe1 goes to Gruppen[0], with i = 2 Gruppe3 goes to Gruppen[2]; "order
    // by 1" sorts by the single selected column.
    for (int i = 0; i < 3; ++i) {
        THvbQuery q;
        q.SetConnection(connection);
        // The column name comes from this loop, never from input.
        q.SetSQL(QStringLiteral("Select distinct Gruppe%1 Wert from KARTEN where Mandant = "
                                ":Mandant order by 1")
                     .arg(i + 1));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        if (!q.Open())
            continue;
        for (; !q.Eof(); q.Next()) {
            const QString wert = q.FieldByName(QStringLiteral("Wert")).AsString();
            // Dropping empty values keeps a blank entry out of the group list.
            if (!wert.isEmpty())
                lists.Gruppen[std::size_t(i)] << wert;
        }
    }
    return lists;
}
