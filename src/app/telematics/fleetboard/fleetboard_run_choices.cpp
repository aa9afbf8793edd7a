// The choice lists and fleet rows of the takeover window and the account settings, and the
// choices a fleet row puts into the takeover.

#include "fleetboard_run.h"

#include "HvbMain.h"
#include "tu_Karten.h"

#include <QDateTime>

namespace {

/** The rows of a statement with one bound value (the tenant or the user). */
std::vector<FleetboardAuswahlEintrag>
Liste(THvbConnection *c, const QString &sql, int wert,
      const std::function<FleetboardAuswahlEintrag(THvbQuery &)> &eintrag)
{
    std::vector<FleetboardAuswahlEintrag> l;
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    if (sql.contains(QLatin1String(":Mandant")))
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(wert);
    if (sql.contains(QLatin1String(":Benutzer")))
        q.ParamByName(QStringLiteral("Benutzer")).SetAsInteger(wert);
    if (!q.Open())
        return l;
    for (; !q.Eof(); q.Next())
        l.push_back(eintrag(q));
    return l;
}

QString Feld(THvbQuery &q, const char *name)
{
    return q.FieldByName(QLatin1String(name)).AsString().trimmed();
}

} // namespace

std::vector<FleetboardAuswahlEintrag> readFleetboardTenants(THvbConnection *connection,
                                                            int benutzerId)
{
    const auto eintrag = [](THvbQuery &q) {
        return FleetboardAuswahlEintrag{Feld(q, "Mandant"), Feld(q, "Name")};
    };
    auto l = Liste(connection,
                   QStringLiteral("Select Mandant.ID, Mandant.Mandant, Mandant.Name from "
                                  "BENUTZERMANDREF BenutzerMandRef, MANDANT Mandant Where "
                                  "BenutzerMandRef.ID_Mandant = Mandant.ID and "
                                  "BenutzerMandRef.ID_Benutzer = :Benutzer Order By "
                                  "Mandant.Mandant "),
                   benutzerId, eintrag);
    if (l.empty())
        l = Liste(connection,
                  QStringLiteral("Select ID, Mandant, Name from MANDANT Order by Mandant"), 0,
                  eintrag);
    return l;
}

std::vector<FleetboardAuswahlEintrag> readFleets(THvbConnection *connection, int mandant)
{
    return Liste(
        connection,
        QStringLiteral("Select * from MANDANTFLEETBOARD Where Mandant = :Mandant Order "
                       "By Flottenname "),
        mandant, [](THvbQuery &q) {
            return FleetboardAuswahlEintrag{Feld(q, "Flottenname"), Feld(q, "FlottennameBez")};
        });
}

std::vector<FleetboardAuswahlEintrag> readDrivers(THvbConnection *connection, int mandant,
                                                  const AccessListFilter &accessList,
                                                  FleetboardDrivers which)
{
    const QString select =
        which == FleetboardDrivers::OwnDriverCards
            ? QStringLiteral("Select ID, Mandant, Nachname, Vorname, NachVorname, Kartennummer, "
                             "KartenTyp from KARTEN {FROMACL} where (( Mandant = :Mandant ) and "
                             "( KartenTyp = 1)) {WHEREACL} order by NachVorname ")
            : QStringLiteral("Select ID, Mandant, Nachname, Vorname, NachVorname, Kartennummer, "
                             "KartenTyp from KARTEN {FROMACL} where (( Mandant = :Mandant ) or "
                             "( PublicKarte = 1 )) {WHEREACL} order by NachVorname ");
    return Liste(connection, accessList.Cards(select), mandant, [](THvbQuery &q) {
        return FleetboardAuswahlEintrag{
            GetNamensSchluessel(Feld(q, "Nachname"), Feld(q, "Vorname")),
            QStringLiteral("%1, %2").arg(Feld(q, "Nachname"), Feld(q, "Vorname")),
            q.FieldByName(QStringLiteral("ID")).AsInteger()};
    });
}

std::vector<FleetboardAuswahlEintrag> readVehicles(THvbConnection *connection, int mandant,
                                                   const AccessListFilter &accessList)
{
    const QString select = QStringLiteral(
        "Select ID, Mandant, RegLand, RegNr, VIN, Matchcode, FahrzeugNr from FAHRZEUGE "
        "{FROMACL} where ( Mandant = :Mandant ) {WHEREACL} order by RegNr ");
    return Liste(connection, accessList.Vehicles(select), mandant, [](THvbQuery &q) {
        return FleetboardAuswahlEintrag{Feld(q, "RegNr"), Feld(q, "RegNr"),
                                        q.FieldByName(QStringLiteral("ID")).AsInteger()};
    });
}

std::vector<FleetboardZeile> readActiveFleets(THvbConnection *connection, int mandant,
                                              const QString &flotte)
{
    std::vector<FleetboardZeile> l;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID from MANDANTFLEETBOARD Where Mandant = :Mandant and Aktiv "
                            "= 1 ") +
             (flotte.isEmpty() ? QString() : QStringLiteral("and Flottenname = :Flottenname ")) +
             QStringLiteral("Order by Flottenname "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!flotte.isEmpty())
        q.ParamByName(QStringLiteral("Flottenname")).SetAsString(flotte);
    if (!q.Open())
        return l;
    std::vector<int> ids;
    for (; !q.Eof(); q.Next())
        ids.push_back(q.FieldByName(QStringLiteral("ID")).AsInteger());
    for (const int id : ids) {
        FleetboardZeile z;
        if (readFleetRow(connection, id, z))
            l.push_back(z);
    }
    return l;
}

bool readFleetRow(THvbConnection *connection, int id, FleetboardZeile &zeile)
{
    tuMandantFleetboard t(connection);
    t.ID = id;
    t.ReadSatz();
    if (t.GetFehlercode() != 0 || t.ID != id)
        return false;
    zeile.ID = id;
    zeile.Rec = t.Rec;
    return true;
}

FleetboardManuelleAuswahl FleetboardAuswahlAusZeile(const TRecMandantFleetboard &row,
                                                    TDateTime jetzt)
{
    FleetboardManuelleAuswahl a;
    a.UmfangZeit = true;
    if (DateOnly(row.LtzDownloadBis) == 0) {
        a.Von = row.UmfangZeitVon;
        a.Bis = row.UmfangZeitBis;
    } else {
        a.Von = TruncToMinute(false, row.LtzDownloadBis) + 1.0 / 1440.0;
        a.Bis = jetzt;
    }
    if (row.UmfangZeitBisDatum == 1 || a.Bis < a.Von)
        a.Bis = jetzt;
    if (row.UmfangFahrer == 1 && row.UmfangFahrzeug == 1)
        a.Umfang = 3;
    else if (row.UmfangFahrer == 1 && row.UmfangFahrzeug == 0)
        a.Umfang = 1;
    else if (row.UmfangFahrzeug == 1 && row.UmfangFahrer == 0)
        a.Umfang = 2;
    a.FahrerVon = row.UmfangFahrerVon;
    a.FahrerBis = row.UmfangFahrerBis;
    a.RegNrVon = row.UmfangFahrzeugVon;
    a.RegNrBis = row.UmfangFahrzeugBis;
    return a;
}
