/*
 * Holds the search fields of the address overview and builds its statement from them, and checks a
 * new address name before it is stored. The search fields are addressed by their position in one
 * table, which ties column and sort order together.
 */
#include "fo_Adressen_logic.h"

#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_search.h"

#include <iterator>

namespace {

constexpr AdressSuchfeld Suchfelder[] = {
    {"Name", 50, "NAME", "order by Name "},
    {"PLZ", 10, "PLZ", "order by PLZ "},
    {"Ort", 50, "Ort", "order by Ort "},
    {"Email-Adresse", 128, "Email", "order by EMail "},
};

} // namespace

const AdressSuchfeld &GetAdressSuchfeld(int index)
{
    // An index outside the table falls back to the first field, the name.
    return Suchfelder[index >= 0 && index < int(std::size(Suchfelder)) ? index : 0];
}

// Choosing the current field again flips the sort order between 1 and 2; another field starts at 1
// with a text search.
void chooseAddressSearchField(OverviewSearch &suche, int index)
{
    if (index == suche.Suchfeld) {
        suche.Sortierung = suche.Sortierung == 1 ? 2 : 1;
        return;
    }
    const AdressSuchfeld &f = GetAdressSuchfeld(index);
    suche.Suchfeld = index;
    suche.Sortierung = 1;
    suche.Suchart = saText;
    suche.SuchSpalte = QString::fromLatin1(f.Spalte);
}

// The extra condition goes between the tenant condition and the order, so it must start with "and"
// and end with a blank, or be empty. The closing "desc" works because each order text names a
// single column.
QString AdressUebersichtSQL(const QString &where, int suchfeld, bool absteigend)
{
    QString sql = QStringLiteral("Select ID, Name, PLZ, Ort, EMail from ADRESSEN where Mandant = "
                                 ":Mandant ") +
                  where + QLatin1String(GetAdressSuchfeld(suchfeld).Order);
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}

// Returns 15 for a blank name, 28 for one the tenant already has in any letter case, otherwise 0.
int checkNewAddress(THvbConnection *connection, int mandant, const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return 15;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select count(*) Anzahl from ADRESSEN where Mandant = :Mandant and "
                            "upper(Name) = :Name"));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("Name")).SetAsString(n.toUpper());
    if (q.Open() && !q.Eof() && q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0)
        return 28;
    return 0;
}
