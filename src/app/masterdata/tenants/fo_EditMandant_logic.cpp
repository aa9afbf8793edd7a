/*
 * Holds the database work and the small decisions behind the tenant dialog. The multi-step writes,
 * saveTenant and applyWebBackupToAll, follow one pattern: pause the automatic transactions, start
 * one of their own, write through tuMandant, and either commit or leave through a local lambda
 * that rolls back and hands out the error text. The name template functions share one field order,
 * 0 to 3, that of MandantMasken. The connection test is a module-wide function object that is set
 * once and then read by reference.
 */
#include "fo_EditMandant_logic.h"

#include "HvbMain.h"
#include "master_record_common.h"
#include "transaction_guard.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivDateinamen.h"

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
    // The restricted select already has its "where" from the join, so the condition continues it;
    // the unrestricted one has none yet. A condition of blanks adds nothing, which avoids a
    // dangling "where".
    if (!bedingung.trimmed().isEmpty())
        sql += (eingeschraenkt ? QStringLiteral(" and ") : QStringLiteral(" where ")) + bedingung;
    static const char *const order[] = {"order by MANDANT.Mandant ", "order by MANDANT.Name ",
                                        "order by MANDANT.IdentKennung "};
    // An index outside 0 to 2 falls back to the tenant number, so the array is never read out of
    // bounds.
    sql += QLatin1String(order[suchfeld >= 0 && suchfeld <= 2 ? suchfeld : 0]);
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}

int MandantLoeschSperre(bool hatKarten, bool hatFahrzeuge)
{
    return deleteBlockMessage(hatKarten, hatFahrzeuge, 212, 213, 214);
}

int checkTenantCurrent(THvbConnection *connection, int id, double updDatumGezeigt)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select UpdDatum from MANDANT where ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    // A query that cannot be opened is reported with the same number as a row that is gone.
    if (!q.Open() || q.Eof())
        return 118;
    // Stored time stamps come back to the millisecond at best.
    const double gespeichert = q.FieldByName(QStringLiteral("UpdDatum")).AsDateTime();
    // Times are counted in days, so 1/86400 is one second. A stored time 0.4 seconds newer than
    // the shown one passes as rounding, one 2 seconds newer gives 117. An older stored time also
    // gives 0.
    return gespeichert - updDatumGezeigt > 1.0 / 86400.0 ? 117 : 0;
}

bool WebZugangUnverschluesselt(int webProtokoll, const QString &user, const QString &passwort)
{
    // A user name of blanks counts as none, but a password of blanks counts as a password, since
    // only the name is trimmed.
    return webProtokoll == 1 && (!user.trimmed().isEmpty() || !passwort.isEmpty());
}

bool saveTenant(tuMandant &mandant, bool neu, bool archivpfadGeaendert, QString *fehler)
{
    THvbConnection *connection = mandant.GetConnection();
    // The writes of the table classes belong to this transaction.
    const AutoTransactionPause pause(connection);
    // Every failure leaves through here. The InTransaction test is needed because StartTransaction
    // itself may have failed, and then there is nothing to roll back. The text is passed in by the
    // caller of the lambda, so it is read before the rollback.
    const auto fehlschlag = [&](const QString &text) {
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
    // Runs after the tenant row was written but before the commit, so the archive-file rows and
    // the tenant cannot end up with different directories. The rows are found by the number now in
    // the record.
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
    // A failed commit also goes through the rollback, so that no open transaction is left on the
    // connection.
    if (!connection->Commit())
        return fehlschlag(connection->LastErrorText());
    return true;
}

int applyWebBackupToAll(THvbConnection *connection, const TRecMandant &quelle, QString *fehler)
{
    // The IDs are collected first and the query ends with its block, so no cursor is open on
    // MANDANT while the loop below updates that table.
    QList<int> ids;
    {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select ID from MANDANT where Mandant <> :Mandant order by ID"));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(quelle.Mandant);
        if (!q.Open()) {
            if (fehler)
                *fehler = q.LastErrorText();
            return -1;
        }
        for (; !q.Eof(); q.Next())
            ids << q.FieldByName(QStringLiteral("ID")).AsInteger();
    }
    // The writes of the table classes belong to this transaction.
    const AutoTransactionPause pause(connection);
    const auto fehlschlag = [&](const QString &text) {
        if (connection->InTransaction())
            connection->Rollback();
        if (fehler)
            *fehler = text;
        return -1;
    };
    if (!connection->StartTransaction())
        return fehlschlag(connection->LastErrorText());
    // Through the table class, so the passwords are written in their protected form.
    tuMandant ziel(connection);
    // One object serves all tenants. Each row is read completely before the web fields are
    // replaced, so that UpdateSatz writes back the tenant's own values for everything else.
    // Without the read, the fields of the previous tenant would be carried into the next.
    for (int id : ids) {
        ziel.ID = id;
        ziel.ReadSatz();
        // One unreadable tenant ends the whole run, and the tenants already updated in this
        // transaction are rolled back with it.
        if (ziel.GetFehlercode() != 0)
            return fehlschlag(ziel.GetFehlertext());
        TRecMandant &r = ziel.Rec;
        r.WebBackup = quelle.WebBackup;
        r.WebMandant = quelle.WebMandant;
        r.WebPort = quelle.WebPort;
        r.WebUser = quelle.WebUser;
        r.WebPasswort = quelle.WebPasswort;
        r.WebURL = quelle.WebURL;
        r.WebSubURL = quelle.WebSubURL;
        r.WebProtokoll = quelle.WebProtokoll;
        r.WebProxyIPAdresse = quelle.WebProxyIPAdresse;
        r.WebProxyPort = quelle.WebProxyPort;
        r.WebProxyUser = quelle.WebProxyUser;
        r.WebProxyPasswort = quelle.WebProxyPasswort;
        ziel.UpdateSatz();
        if (ziel.GetFehlercode() != 0)
            return fehlschlag(ziel.GetFehlertext());
    }
    if (!connection->Commit())
        return fehlschlag(connection->LastErrorText());
    // Zero is a success: there was no other tenant to change. Only -1 means failure.
    return int(ids.size());
}

bool updateCardMasterData(THvbConnection *connection, int mandant, bool oeffentlich)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Update KARTEN Set PublicKarte = :PublicKarte Where Mandant = "
                            ":Mandant"));
    q.ParamByName(QStringLiteral("PublicKarte")).SetAsInteger(oeffentlich ? 1 : 0);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    return q.ExecSQL();
}

MandantMasken MaskenSatz(int satz)
{
    // Only 1 and 2 have templates here; any other number gets the defaults of ArchivMasken.
    if (satz == 1)
        return {QStringLiteral("<LAND><VRN2><DATUMZEIT>.V1B"),
                QStringLiteral("<LAND><KARTENNR><DATUMZEIT>.C1B"),
                QStringLiteral("<LAND><KARTENNR><DATUMZEIT>.C1B"),
                QStringLiteral("S_<LAND><VRN2><DATUMZEIT>.A1B")};
    if (satz == 2)
        return {QStringLiteral("V_<VRN2>_<LAND2>_<DATUM>.TGD"),
                QStringLiteral("C_<KARTENNR>_<LAND2>_<DATUM>.TGD"),
                QStringLiteral("C_<KARTENNR>_<LAND2>_<DATUM>.TGD"),
                QStringLiteral("S_<VRN2>_<LAND2>_<DATUM>.TGD")};
    return {ArchivMasken::FEDownload, ArchivMasken::FEKartenDownload, ArchivMasken::KartenLeser,
            ArchivMasken::FEDownloadSDatei};
}

int MaskenHerkunft(int feld)
{
    // The position is the field and the value its file kind: field 2, the card reader, gives 3. A
    // field outside 0 to 3 is treated as field 0 and gives 7.
    static const int herkunft[] = {7, 5, 3, 12};
    return herkunft[feld >= 0 && feld < 4 ? feld : 0];
}

QString MaskenBeispiel(const QString &maske, int feld, const QString &verzeichnis, int mandant,
                       double heute)
{
    TRecImportdatei rec;
    rec.Dateimaske = maske;
    rec.VIN = QStringLiteral("VIN12345678901234");
    rec.VRN = QStringLiteral("D AA BB1234");
    rec.VRN2 = QStringLiteral("AA BB1234");
    rec.Land = 13;
    // Cuts off the time of day so that the sample dates are whole days: 45000.6 becomes 45000, the
    // download dates 44999 and the activity range 44997 to 44998.
    const double tag = std::floor(heute);
    rec.FEDatum = tag - 1;
    rec.DownloadDatum = tag - 1;
    rec.ImportdateiDatum = tag - 1;
    rec.LtzAktivitaet = tag - 2;
    rec.AktivitaetVon = tag - 3;
    rec.AktivitaetBis = tag - 2;
    rec.Vorname = QStringLiteral("Max");
    rec.Nachname = QStringLiteral("Mustermann");
    rec.Kartentyp = 1;
    rec.KartenNr = QStringLiteral("DF00000012345600");
    rec.Mandant = mandant;
    // The sample goes through the same function with the file kind of the field, so the kind takes
    // part in the name and not just the template.
    return BuildDateiname(std::uint8_t(MaskenHerkunft(feld)), verzeichnis, rec);
}

QString StandardArchivVerzeichnis(int mandant)
{
    return GetStandardArchivVerzeichnis(mandant);
}

QString ArchivVerzeichnisAnzeige(const QString &gespeichert)
{
    // A drive letter marks a folder of another system: shown as stored.
    if (gespeichert.contains(QLatin1Char(':')))
        return gespeichert;
    QString anzeige = gespeichert;
    return anzeige.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void writeDefaultTimeGroups(THvbConnection *connection, int mandant, int sprache)
{
    // namen and kurz belong together by position, so an entry moved in one must be moved in the
    // other.
    static const char *const namen[] = {"Urlaub",   "Krankheit",      "Aussendienst", "Innendienst",
                                        "Gruppe 4", "Gruppe 5",       "Gruppe 6",     "Gruppe 7",
                                        "Gruppe 8", "Sonstige Zeiten"};
    static const char *const kurz[] = {"Url", "Kra", "Aus", "InD", "Gr4",
                                       "Gr5", "Gr6", "Gr7", "Gr8", "SoZ"};
    TRecZeitGruppen gruppen;
    // The size of the record's array sets the number of rounds; both tables must have at least
    // that many entries.
    for (std::size_t i = 0; i < gruppen.Gruppen.size(); ++i) {
        gruppen.Gruppen[i].Name = TranslateText(QString::fromUtf8(namen[i]));
        gruppen.Gruppen[i].Kuerzel = TranslateText(QString::fromUtf8(kurz[i]));
    }
    tuEinstellungen(connection).SetZeitGruppen(mandant, sprache, gruppen);
}

namespace {

// Set once at start by the area of the web backup.
WebBackupConnectionTest connectionTest;

} // namespace

// A later call replaces the earlier function, and an empty one switches the test off again.
void SetWebBackupConnectionTest(WebBackupConnectionTest test)
{
    connectionTest = std::move(test);
}

const WebBackupConnectionTest &RegisteredWebBackupConnectionTest()
{
    // This refers to the module's own object, so a holder of the reference sees a later
    // replacement too.
    return connectionTest;
}
