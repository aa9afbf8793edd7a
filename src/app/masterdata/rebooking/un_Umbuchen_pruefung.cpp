/*
 * Answers the questions that come up before a rebooking: whether others are logged in, how many
 * rows it would touch, whether the user may do it, and which tenants or cards can be chosen. The
 * counts for drivers and vehicles run through one shared helper and add their own tables to its
 * result. Nothing here changes the database; each function opens its own query on the connection
 * passed in. Failed queries show up differently: as -1 for the logged-in users, as 0 in the counts
 * and as an empty list in the selections.
 */
#include "un_Umbuchen.h"

#include "HvbMain.h"
#include "access_list.h"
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

// Counts the active users except the given one. A caller must treat -1 apart from 0: it means the
// query failed and the number is unknown.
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

// Runs a count statement whose result column has to be named Anzahl. A statement used with von and
// bis must also deliver Von and Bis. A query that cannot be opened counts as 0.
int zaehle(THvbConnection *c, const QString &sql, const Werte &werte, double *von = nullptr,
           double *bis = nullptr)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    binde(q, werte);
    if (!q.Open())
        return 0;
    // Min and Max over no rows are null, so the period is read only when there are rows; otherwise
    // the caller's two values stay as they were.
    if (von && bis && q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0) {
        *von = q.FieldByName(QStringLiteral("Von")).AsDateTime();
        *bis = q.FieldByName(QStringLiteral("Bis")).AsDateTime();
    }
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
}

/** The rows of `tabelle` of the tenant whose `spalte` is `id`. */
int zaehleVon(THvbConnection *c, const char *tabelle, const char *spalte, int mandant, int id)
{
    // Table and column names cannot be bound as parameters, so they are put into the text and must
    // be constants of the code; the tenant and the ID are bound.
    return zaehle(c,
                  QStringLiteral("Select count(*) Anzahl from %1 Where Mandant = :Mandant and %2 = "
                                 ":ID")
                      .arg(QLatin1String(tabelle), QLatin1String(spalte)),
                  {{"Mandant", mandant}, {"ID", id}});
}

/**
 * What a driver's and a vehicle's counts share: the whitelist rows whose `nrSpalte` is `nr`,
 * the days with their period, the chart discs and the archive files whose `idSpalte` is `id`.
 */
RebookingCounts zaehleGemeinsam(THvbConnection *c, int mandant, const char *idSpalte, int id,
                                const char *nrSpalte, const QString &nr)
{
    RebookingCounts n;
    n.Whitelist = zaehle(c,
                         QStringLiteral("Select count(*) Anzahl from WHITELISTAUTOIMPORT Where "
                                        "Mandant = :Mandant and %1 = :Nr")
                             .arg(QLatin1String(nrSpalte)),
                         {{"Mandant", mandant}, {"Nr", nr}});
    // The period is written straight into the result's own fields, and only if days were found.
    n.Tage = zaehle(c,
                    QStringLiteral("Select count(*) Anzahl, Min(Datum) Von, Max(Datum) Bis from "
                                   "TAGE Where Mandant = :Mandant and %1 = :ID")
                        .arg(QLatin1String(idSpalte)),
                    {{"Mandant", mandant}, {"ID", id}}, &n.TageVon, &n.TageBis);
    n.Schaublaetter = zaehleVon(c, "SBKOPF", idSpalte, mandant, id);
    n.Archivdateien = zaehleVon(c, "ARCHIVDATEIEN", idSpalte, mandant, id);
    return n;
}

} // namespace

// The whitelist is matched by card number, everything else by the card's ID. Stamm is the card's
// own row, so it is 1 when the card belongs to this tenant and 0 otherwise, as for a public card
// of another tenant.
RebookingCounts CountDriver(THvbConnection *c, int mandant, int kartenId,
                            const QString &kartennummer)
{
    RebookingCounts n = zaehleGemeinsam(c, mandant, "ID_Karte", kartenId, "KartenNr", kartennummer);
    n.SonstigeZeiten = zaehleVon(c, "SONSTIGEZEITEN", "ID_Karte", mandant, kartenId);
    n.Stamm = zaehleVon(c, "KARTEN", "ID", mandant, kartenId);
    return n;
}

// Unlike the driver's count, Stamm is looked up by VIN and registration together instead of the
// ID. SonstigeZeiten is not filled for a vehicle.
RebookingCounts CountVehicle(THvbConnection *c, int mandant, int fahrzeugId, const QString &vin,
                             const QString &regNr)
{
    RebookingCounts n = zaehleGemeinsam(c, mandant, "ID_Fahrzeug", fahrzeugId, "KfzNr", regNr);
    n.Stamm = zaehle(c,
                     QStringLiteral("Select count(*) Anzahl from FAHRZEUGE Where Mandant = "
                                    ":Mandant and VIN = :VIN and RegNr = :RegNr"),
                     {{"Mandant", mandant}, {"VIN", vin}, {"RegNr", regNr}});
    return n;
}

// An empty text means the rebooking is allowed. The level is checked first and applies to
// administrators too; they are exempt only from the tenant check. A user with level 6000 may
// rebook, since 5000 is enough, but not merge drivers, which takes 9000.
QString RebookingRefusal(const tuBenutzer &benutzer, int zielMandant, bool fahrerZusammenfuehren)
{
    if (benutzer.Rec.Stufe < (fahrerZusammenfuehren ? 9000 : 5000))
        return Tr("Keine Berechtigung zum Umbuchen");
    if (!benutzer.IstAdministrator() && !benutzer.DarfMandant(zielMandant))
        return Tr("Keine Berechtigung für Mandant %1").arg(zielMandant);
    return {};
}

// Without a work folder the result is empty instead of a bare file name, which would land in the
// current directory.
QString RebookingLogFile(const QString &benutzer)
{
    const QString ordner = tuBenutzer::TempVerzeichnis(benutzer);
    return ordner.isEmpty() ? QString() : ordner + QStringLiteral("umbuchen_mandant.log");
}

std::vector<RebookingTenant> RebookingTargets(THvbConnection *connection,
                                              const tuBenutzer &benutzer)
{
    std::vector<RebookingTenant> out;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID, Mandant, Name from MANDANT Order by Mandant"));
    q.ForEachRow([&](const THvbRow &row) {
        const int mandant = row.Field(1).AsInteger();
        // The right is checked against the tenant number, not the row's ID; the entry carries
        // both.
        if (benutzer.IstAdministrator() || benutzer.DarfMandant(mandant))
            out.push_back({row.Field(0).AsInteger(), mandant, row.Field(2).AsString()});
        return true;
    });
    return out;
}

// Lists the cards of the same type that the old card could be merged with, never the old card
// itself. Public cards of other tenants are included, which is why each entry carries its tenant.
std::vector<MergeCandidate> MergeCandidates(THvbConnection *connection, const AccessListFilter &acl,
                                            int altMandant, int kartentyp, int alteKartenId,
                                            int sortierung)
{
    static const char *const ordnung[] = {
        "Order by Nachname, Vorname, GebDatum, Kartennummer",
        "Order by Kartennummer, Nachname, Vorname, GebDatum",
        "Order by Mandant, Nachname, Vorname, GebDatum, Kartennummer"};
    // The order is appended after the access list has worked on the statement, because its
    // conditions belong before "Order by". A sort number outside 0 to 2, such as 5 or -1, falls
    // back to the order by name.
    const QString sql =
        acl.Cards(QStringLiteral("Select ID, Mandant, Kartennummer, Nachname, Vorname, GebDatum "
                                 "from KARTEN {FROMACL} where ( Mandant = :Mandant or "
                                 "PublicKarte = 1 ) and (Kartentyp = :Kartentyp ) and (ID <> "
                                 ":FahrerID) {WHEREACL} ")) +
        QLatin1String(ordnung[sortierung >= 0 && sortierung <= 2 ? sortierung : 0]);
    std::vector<MergeCandidate> out;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(altMandant);
    q.ParamByName(QStringLiteral("Kartentyp")).SetAsInteger(kartentyp);
    q.ParamByName(QStringLiteral("FahrerID")).SetAsInteger(alteKartenId);
    q.ForEachRow([&](const THvbRow &row) {
        out.push_back({row.Field(0).AsInteger(), row.Field(1).AsInteger(),
                       row.Field(2).AsString().trimmed(), row.Field(3).AsString().trimmed(),
                       row.Field(4).AsString().trimmed(), row.Field(5).AsDateTime()});
        return true;
    });
    return out;
}
