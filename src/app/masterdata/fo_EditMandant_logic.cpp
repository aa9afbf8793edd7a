/*
 * Holds the database and rule side of editing tenants: building the list query, deciding whether a
 * tenant may be deleted, detecting changes by others and saving. The checks return a message
 * number, with 0 meaning no objection. SpeichereMandant() runs its statements in one transaction,
 * while AktualisiereKartenstamm() is a single update that a caller runs separately.
 */
#include "fo_EditMandant_logic.h"

#include "HvbMain.h"
#include "tu_Mandant.h"

#include <cmath>

QString MandantUebersichtSQL(bool eingeschraenkt, int benutzerId, const QString &bedingung,
                             int suchfeld, bool absteigend)
{
    QString sql = QStringLiteral("Select MANDANT.ID, MANDANT.Mandant, MANDANT.Name, "
                                 "MANDANT.IdentKennung from MANDANT ");
    if (eingeschraenkt)
        sql += QStringLiteral("join BENUTZERMANDREF on MANDANT.ID = BENUTZERMANDREF.ID_Mandant "
                              "where BENUTZERMANDREF.ID_Benutzer = %1 ")
                   .arg(benutzerId);
    // The restricted query already has a "where" from the join, so the condition is attached with
    // "and"; otherwise it opens the "where" itself.
    if (!bedingung.trimmed().isEmpty())
        sql += (eingeschraenkt ? QStringLiteral(" and ") : QStringLiteral(" where ")) + bedingung;
    static const char *const order[] = {"order by MANDANT.Mandant ", "order by MANDANT.Name ",
                                        "order by MANDANT.IdentKennung "};
    // A search field outside 0 to 2 sorts by tenant number instead of reading past the array.
    sql += QLatin1String(order[suchfeld >= 0 && suchfeld <= 2 ? suchfeld : 0]);
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}

int MandantLoeschSperre(bool hatKarten, bool hatFahrzeuge)
{
    if (hatKarten && hatFahrzeuge)
        return 214;
    if (hatKarten)
        return 212;
    if (hatFahrzeuge)
        return 213;
    return 0;
}

int PruefeMandantAktuell(THvbConnection *connection, int id, double updDatumGezeigt)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select UpdDatum from MANDANT where ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    // A failed query and a record that no longer exists both give 118.
    if (!q.Open() || q.Eof())
        return 118;
    // Stored time stamps come back to the millisecond at best.
    const double gespeichert = q.FieldByName(QStringLiteral("UpdDatum")).AsDateTime();
    // Times are in days, so 1.0 / 86400.0 is one second. A stored stamp 0.4 seconds newer than the
    // one shown passes, one 5 seconds newer gives 117.
    return gespeichert - updDatumGezeigt > 1.0 / 86400.0 ? 117 : 0;
}

bool WebZugangUnverschluesselt(int webProtokoll, const QString &user, const QString &passwort)
{
    // Blanks alone do not count as a user name, but they do count as a password.
    return webProtokoll == 1 && (!user.trimmed().isEmpty() || !passwort.isEmpty());
}

bool SpeichereMandant(tuMandant &mandant, bool neu, bool archivpfadGeaendert, QString *fehler)
{
    THvbConnection *connection = mandant.GetConnection();
    const bool auto_ = connection->AutoTransaction;
    connection->AutoTransaction = false;
    // The destructor puts AutoTransaction back on every way out of the function, the failures
    // included.
    struct Zurueck
    {
        THvbConnection *c;
        bool a;
        ~Zurueck() { c->AutoTransaction = a; }
    } zurueck{connection, auto_};
    const auto fehlschlag = [&](const QString &text) {
        // The rollback is skipped when no transaction is open, as can happen when
        // StartTransaction() itself fails.
        if (connection->InTransaction())
            connection->Rollback();
        if (fehler)
            *fehler = text;
        return false;
    };
    if (!connection->StartTransaction())
        return fehlschlag(connection->LastErrorText());
    if (neu)
        mandant.InsertSatz();
    else
        mandant.UpdateSatz();
    if (mandant.GetFehlercode() != 0)
        return fehlschlag(mandant.GetFehlertext());
    // The path of the archived files changes in the same transaction as the tenant, so a failure
    // here also undoes the tenant's own change.
    if (archivpfadGeaendert) {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral(
            "Update ARCHIVDATEIEN Set DateiPfad = :DateiPfad Where Mandant = :Mandant"));
        q.ParamByName(QStringLiteral("DateiPfad")).SetAsString(mandant.Rec.ArchivVerzeichnis);
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant.Rec.Mandant);
        if (!q.ExecSQL())
            return fehlschlag(q.LastErrorText());
    }
    if (!connection->Commit())
        return fehlschlag(connection->LastErrorText());
    return true;
}

// Sets the flag on all cards of the tenant at once; matching no card is not treated specially.
bool AktualisiereKartenstamm(THvbConnection *connection, int mandant, bool oeffentlich)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Update KARTEN Set PublicKarte = :PublicKarte Where Mandant = "
                            ":Mandant"));
    q.ParamByName(QStringLiteral("PublicKarte")).SetAsInteger(oeffentlich ? 1 : 0);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    return q.ExecSQL();
}
