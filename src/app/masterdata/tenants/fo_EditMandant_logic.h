#pragma once

// The tenant administration without a window: the overview's select, the refusal to delete a
// tenant with master data, the save of a tenant together with the new archive directory of
// its archived files, the check that the row was not changed meanwhile, the web credentials
// that only travel encrypted and the public card master switch.

#include <QString>

#include <functional>

class THvbConnection;
class tuMandant;
struct TRecMandant;

/**
 * The overview's select: every tenant, or only those assigned to the user when restricted;
 * the condition `bedingung` (without its joint) is joined with " and " when restricted and
 * with " where " otherwise.
 */
QString MandantUebersichtSQL(bool eingeschraenkt, int benutzerId, const QString &bedingung,
                             int suchfeld, bool absteigend);

/** The refusal to delete a tenant: 212 cards, 213 vehicles, 214 both; 0 allowed. */
int MandantLoeschSperre(bool hatKarten, bool hatFahrzeuge);

/**
 * 0 when the row as shown is still the stored one; 118 when it was deleted meanwhile, 117 when
 * it was changed (a newer UpdDatum).
 */
int checkTenantCurrent(THvbConnection *connection, int id, double updDatumGezeigt);

/**
 * Web credentials go only over "https": protocol 1 ("http") with a user or a password is
 * refused (true); without credentials either protocol is allowed.
 */
bool WebZugangUnverschluesselt(int webProtokoll, const QString &user, const QString &passwort);

/**
 * Saves the tenant (insert when `neu`, else update) and, when the archive directory changed,
 * gives every archive-file row of the tenant the new directory, in one transaction: a failure
 * of either changes nothing and comes back as false with the engine's text.
 */
bool saveTenant(tuMandant &mandant, bool neu, bool archivpfadGeaendert, QString *fehler = nullptr);

/**
 * Gives every other tenant (another number than `quelle`'s) the web backup settings of
 * `quelle`: the flag, account, address, protocol and proxy, the passwords in their protected
 * form. All tenants or none: a failure changes nothing and comes back as -1 with the engine's
 * text; otherwise the number of tenants changed.
 */
int applyWebBackupToAll(THvbConnection *connection, const TRecMandant &quelle,
                        QString *fehler = nullptr);

/** Sets PublicKarte of every card of the tenant to the flag; false when the update failed. */
bool updateCardMasterData(THvbConnection *connection, int mandant, bool oeffentlich);

/** The four name templates of a tenant: vehicle unit, card from the vehicle unit, card reader,
 *  S-file. */
struct MandantMasken
{
    QString FEDownload;
    QString FEKartendownload;
    QString Kartenleser;
    QString FEDownloadSDatei;
};
/** The template sets of the buttons: 0 "EUR" (the defaults), 1 "F", 2 "E". */
MandantMasken MaskenSatz(int satz);
/** The origin (archive-file kind) of a template field, in the order of MandantMasken. */
int MaskenHerkunft(int feld);
/**
 * The file name a template gives for sample data (VIN "VIN12345678901234", registration
 * "AA BB1234", dates one to three days before `heute`, a sample driver and card) under the
 * archive directory, for the file kind of the field.
 */
QString MaskenBeispiel(const QString &maske, int feld, const QString &verzeichnis, int mandant,
                       double heute);
/** The default archive directory of a tenant number ("archiv\m0007" style, the archive's). */
QString StandardArchivVerzeichnis(int mandant);
/**
 * The archive folder as the dialog shows it: a stored relative folder in the notation of older
 * rows ("archiv\\m0001") with this system's separators ("archiv/m0001").
 */
QString ArchivVerzeichnisAnzeige(const QString &gespeichert);

/**
 * The ten default groups of other times a new tenant gets in a language: "Urlaub",
 * "Krankheit", "Aussendienst", "Innendienst", "Gruppe 4" to "Gruppe 8", "Sonstige Zeiten" with
 * their short names, each translated.
 */
void writeDefaultTimeGroups(THvbConnection *connection, int mandant, int sprache);

/** The web backup's connection test with a tenant's web settings; its result code. */
using WebBackupConnectionTest = std::function<int(const TRecMandant &settings)>;
/** Set by the area of the web backup at start; without it "Verbindungstest" stays disabled. */
void SetWebBackupConnectionTest(WebBackupConnectionTest test);
/** The connection test set at start; empty when none was set. */
const WebBackupConnectionTest &RegisteredWebBackupConnectionTest();
