/*
 * Turns the vehicle criteria of a selection sheet into error messages, SQL conditions and a sort
 * clause. CheckVehicleRanges reports reversed ranges together with the control concerned,
 * AppendVehicleConditions extends the statement and its parameters side by side, and
 * VehicleOrderBy supplies the clause that ends the statement. The checks and the conditions read
 * the same switches, so a range that is switched off is neither checked nor queried.
 */
#include "vehicle_selection.h"

#include "HvbMain.h"
#include "un_Fehlertexte.h"
#include "vehicle_selection_lists.h"

#include <QStringList>

namespace {

// The field name serves as column and as parameter suffix: "RegNr" gives "FAHRZEUGE.RegNr between
// :VonRegNr and :BisRegNr". Distinct fields therefore never share a parameter. The trailing blank
// separates the next condition.
void bereich(ProtocolSelect &s, bool an, const QString &feld, const QString &von,
             const QString &bis)
{
    if (!an)
        return;
    s.sql += QStringLiteral("and FAHRZEUGE.%1 between :Von%1 and :Bis%1 ").arg(feld);
    s.params[QStringLiteral("Von") + feld] = von;
    s.params[QStringLiteral("Bis") + feld] = bis;
}

} // namespace

void CheckVehicleRanges(const VehicleRangeSelection &a, THvbConnection *connection,
                        std::vector<SelectionError> &fehler, const VehicleTextRange &suchfeld)
{
    const auto add = [&](int nummer, const char *control) {
        fehler.push_back({nummer, MessageText(nummer), QString::fromLatin1(control)});
    };
    if (a.Deutsch && a.Sortierung == 2 && connection) {
        // Only the tenant's vehicles count: another tenant's search fields sort nothing here.
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select count(*) Anzahl from FAHRZEUGE where Mandant = :Mandant "
                                "and Matchcode is not null and Matchcode <> ''"));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(a.Mandant);
        // Only a successful count of 0 raises the message; a query that fails to open adds none.
        if (q.Open() && !q.Eof() && q.FieldByName(QStringLiteral("Anzahl")).AsInteger() == 0)
            add(369, "cbSortierung");
    }
    // Equal bounds pass, so a range may name a single vehicle.
    if (a.RegNr && a.RegNrVon > a.RegNrBis)
        add(91, "cbRegNrVon");
    if (a.VIN && a.VINVon > a.VINBis)
        add(92, "cbVINVon");
    if (suchfeld.On && suchfeld.Von > suchfeld.Bis)
        add(321, "cbMatchcodeVon");
    static const char *const gruppen[] = {"edGruppe1Von", "edGruppe2Von", "edGruppe3Von"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Index 1, for example, reports 122 at edGruppe2Von.
        if (a.Gruppe[i] && a.GruppeVon[i] > a.GruppeBis[i])
            add(121 + int(i), gruppen[i]);
    }
}

void AppendVehicleConditions(const VehicleRangeSelection &a, ProtocolSelect &s,
                             const VehicleTextRange &suchfeld, bool mitListe)
{
    bereich(s, a.RegNr, QStringLiteral("RegNr"), a.RegNrVon, a.RegNrBis);
    bereich(s, a.VIN, QStringLiteral("VIN"), a.VINVon, a.VINBis);
    bereich(s, suchfeld.On, QStringLiteral("Matchcode"), suchfeld.Von, suchfeld.Bis);
    if (mitListe && a.FahrzeugAuswahl) {
        // The stored list never becomes statement text: only parsed integers do.
        const std::vector<int> ids = ParseFahrzeugIDs(a.SelectedFEIDs);
        // An empty list adds no condition, because "in ()" is not valid SQL; the list then
        // restricts nothing.
        if (!ids.empty()) {
            QStringList texte;
            for (int id : ids)
                texte << QString::number(id);
            s.sql += QStringLiteral("and ( FAHRZEUGE.ID in (") + texte.join(QLatin1Char(',')) +
                     QStringLiteral(") ) ");
        }
    }
    for (std::size_t i = 0; i < 3; ++i)
        bereich(s, a.Gruppe[i], QStringLiteral("Gruppe%1").arg(i + 1), a.GruppeVon[i],
                a.GruppeBis[i]);
}

// `eigene` follows a comma and must not be empty. Sort values other than 1 and 2 order by
// registration.
QString VehicleOrderBy(const VehicleRangeSelection &a, const QString &eigene)
{
    if (a.Sortierung == 1)
        return QStringLiteral("order by FAHRZEUGE.VIN, ") + eigene;
    if (a.Sortierung == 2)
        return QStringLiteral("order by FAHRZEUGE.Matchcode, FAHRZEUGE.VIN, ") + eigene;
    return QStringLiteral("order by FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, ") + eigene;
}
