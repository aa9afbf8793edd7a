/*
 * Answers the questions that come before rebooking a card or vehicle to another tenant: whether
 * other users are active, how many rows are affected, whether the user may do it, and where the
 * log goes. The two count methods fill a RebookingCounts table by table through one helper, which
 * binds a list of named values and runs one count statement per call. Nothing here changes data or
 * keeps state between calls. The methods do not call each other, so the caller decides their order
 * and acts on the results.
 */
#include "un_Umbuchen.h"

#include "HvbMain.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib_text.h"
#include "un_Umbuchen_werte.h"

using namespace RebookingSql;

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

// Returns -1 when the query does not open, so a caller must test for a negative value before
// reading 0 as "nobody else". Rows carrying the given user name are left out, however many there
// are.
int OtherUsersLoggedIn(THvbConnection *connection, const QString &benutzer)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral(
        "Select count(*) Anzahl from BENUTZER Where (Aktiv > 0) and (Benutzer <> :Benutzer )"));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(benutzer);
    if (!q.Open())
        return -1;
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
}

namespace {

// Runs one count; the statement must name its result Anzahl, and also Von and Bis when the two
// pointers are passed. A query that does not open gives 0.
int zaehle(THvbConnection *c, const QString &sql, const Werte &werte, double *von = nullptr,
           double *bis = nullptr)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    binde(q, werte);
    if (!q.Open())
        return 0;
    // Min and Max over no rows are NULL, so the period is read only for a count above 0; otherwise
    // the caller's two values stay untouched.
    if (von && bis && q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0) {
        *von = q.FieldByName(QStringLiteral("Von")).AsDateTime();
        *bis = q.FieldByName(QStringLiteral("Bis")).AsDateTime();
    }
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
}

} // namespace

RebookingCounts CountDriver(THvbConnection *c, int mandant, int kartenId,
                            const QString &kartennummer)
{
    RebookingCounts n;
    // Table and column names cannot be bound as parameters, so they are put into the text from
    // literals, while tenant and ID stay bound values.
    const auto anzahl = [&](const char *tabelle, const char *spalte) {
        return zaehle(c,
                      QStringLiteral("Select count(*) Anzahl from %1 Where Mandant = :Mandant and "
                                     "%2 = :ID")
                          .arg(QLatin1String(tabelle), QLatin1String(spalte)),
                      {{"Mandant", mandant}, {"ID", kartenId}});
    };
    n.Whitelist = zaehle(c,
                         QStringLiteral("Select count(*) Anzahl from WHITELISTAUTOIMPORT Where "
                                        "Mandant = :Mandant and KartenNr = :Nr"),
                         {{"Mandant", mandant}, {"Nr", kartennummer}});
    n.Tage = zaehle(c,
                    QStringLiteral("Select count(*) Anzahl, Min(Datum) Von, Max(Datum) Bis from "
                                   "TAGE Where Mandant = :Mandant and ID_Karte = :ID"),
                    {{"Mandant", mandant}, {"ID", kartenId}}, &n.TageVon, &n.TageBis);
    n.SonstigeZeiten = anzahl("SONSTIGEZEITEN", "ID_Karte");
    n.Schaublaetter = anzahl("SBKOPF", "ID_Karte");
    n.Stamm = anzahl("KARTEN", "ID");
    n.Archivdateien = anzahl("ARCHIVDATEIEN", "ID_Karte");
    return n;
}

// The vehicle's tables are matched by different keys: the whitelist by plate, the master record by
// VIN and plate together, the rest by vehicle ID. SonstigeZeiten is not counted and keeps its
// initial value.
RebookingCounts CountVehicle(THvbConnection *c, int mandant, int fahrzeugId, const QString &vin,
                             const QString &regNr)
{
    RebookingCounts n;
    n.Whitelist = zaehle(c,
                         QStringLiteral("Select count(*) Anzahl from WHITELISTAUTOIMPORT Where "
                                        "Mandant = :Mandant and KfzNr = :Nr"),
                         {{"Mandant", mandant}, {"Nr", regNr}});
    n.Tage = zaehle(c,
                    QStringLiteral("Select count(*) Anzahl, Min(Datum) Von, Max(Datum) Bis from "
                                   "TAGE Where Mandant = :Mandant and ID_Fahrzeug = :ID"),
                    {{"Mandant", mandant}, {"ID", fahrzeugId}}, &n.TageVon, &n.TageBis);
    n.Schaublaetter = zaehle(c,
                             QStringLiteral("Select count(*) Anzahl from SBKOPF Where Mandant = "
                                            ":Mandant and ID_Fahrzeug = :ID"),
                             {{"Mandant", mandant}, {"ID", fahrzeugId}});
    n.Stamm = zaehle(c,
                     QStringLiteral("Select count(*) Anzahl from FAHRZEUGE Where Mandant = "
                                    ":Mandant and VIN = :VIN and RegNr = :RegNr"),
                     {{"Mandant", mandant}, {"VIN", vin}, {"RegNr", regNr}});
    n.Archivdateien = zaehle(c,
                             QStringLiteral("Select count(*) Anzahl from ARCHIVDATEIEN Where "
                                            "Mandant = :Mandant and ID_Fahrzeug = :ID"),
                             {{"Mandant", mandant}, {"ID", fahrzeugId}});
    return n;
}

// An empty text means permitted. The level is tested before the tenant: level 6000 passes a plain
// rebooking (5000) but is refused when drivers are merged (9000). Administrators skip only the
// tenant test, not the level.
QString RebookingRefusal(const tuBenutzer &benutzer, int zielMandant, bool fahrerZusammenfuehren)
{
    if (benutzer.Rec.Stufe < (fahrerZusammenfuehren ? 9000 : 5000))
        return Tr("Keine Berechtigung zum Umbuchen");
    if (!benutzer.IstAdministrator() && !benutzer.DarfMandant(zielMandant))
        return Tr("Keine Berechtigung für Mandant %1").arg(zielMandant);
    return {};
}

QString RebookingLogFile(const QString &benutzer)
{
    // The file name is appended without a separator, so the folder has to end with one. An empty
    // folder gives an empty path, not a bare file name.
    const QString ordner = tuBenutzer::TempVerzeichnis(benutzer);
    return ordner.isEmpty() ? QString() : ordner + QStringLiteral("umbuchen_mandant.log");
}
