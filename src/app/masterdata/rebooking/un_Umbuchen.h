#pragma once

// Rebooking without a window: a driver card or a vehicle with everything archived for it moved
// into another tenant, or a driver's archive merged onto another card of the same kind. One run
// is one transaction; archive files are copied into the target directory before the commit and
// the sources are deleted only after it, and a failed run removes the files it created.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class AccessListFilter;
class THvbConnection;
class tuBenutzer;

/** The counts of the check for one tenant. */
struct RebookingCounts
{
    int Whitelist = 0;
    int Tage = 0;
    double TageVon = 0;
    double TageBis = 0;
    int SonstigeZeiten = 0;
    int Schaublaetter = 0;
    /** Rows of the master table: the card (or the vehicle) exists in that tenant. */
    int Stamm = 0;
    int Archivdateien = 0;

    int Summe() const
    {
        return Whitelist + Tage + SonstigeZeiten + Schaublaetter + Stamm + Archivdateien;
    }
};

/** What every run needs besides its own keys. */
struct RebookingSession
{
    THvbConnection *Connection = nullptr;
    /** The logged-in user: name, level and allowed tenants (not owned). */
    const tuBenutzer *Benutzer = nullptr;
    /** The logged-in tenant (its logbook rows). */
    int LoginMandant = 0;
    /** 0 files only, 1 database only, 2 both: files are moved in 0 and 2. */
    int ArchivModus = 0;
    /** Each protocol line as it is written (the window's pane); may be empty. */
    std::function<void(const QString &)> OnZeile;
    /** Asked between rows; true stops the run (rolled back). Only before the file step. */
    std::function<bool()> Abbruch;
    /**
     * The progress as it goes: the steps finished of the run's steps, and the rows done of the
     * current step's rows; may be empty.
     */
    std::function<void(int schritt, int schritte, int zeile, int zeilen)> OnFortschritt;
};

/** The outcome of a run. */
struct RebookingResult
{
    bool Ok = false;
    bool Abgebrochen = false;
    /** The error text of a failed run (message 268 carries it). */
    QString Fehler;
    /** Every protocol line of the run. */
    QStringList Protokoll;
    int DateienKopiert = 0;
    int FahrzeugeVerschoben = 0;
};

/** Moving one driver card into another tenant. */
struct DriverRebooking
{
    int KartenID = 0;
    QString Kartennummer;
    int AktMandant = 0;
    int NeuMandant = 0;
    /** Delete the source card row that stays behind (only when the target held the card). */
    bool QuelleLoeschen = false;
};

/**
 * Moving (variant 0), or inserting a copy of (variant 1), one vehicle into another tenant; or
 * (variant 2) archiving its downloads from `AbDatum` on a second time into the other tenant.
 */
struct VehicleRebooking
{
    int FahrzeugID = 0;
    QString VIN;
    QString RegNr;
    int AktMandant = 0;
    int NeuMandant = 0;
    int Variante = 0;
    double AbDatum = 0;
    bool QuelleLoeschen = false;
};

/** Merging one driver's archive onto another card of the same kind, then deleting the card. */
struct DriverMerge
{
    int AlteKartenID = 0;
    QString AlteKartennummer;
    int AltMandant = 0;
    /** The chosen card: its record number and tenant, and its card number and person. */
    int NeueKartenID = 0;
    int NeuMandant = 0;
    QString NeueKartennummer;
    QString Nachname;
    QString Vorname;
    double GebDatum = 0;
};

/** The number of users recorded as logged in other than `benutzer`. */
int OtherUsersLoggedIn(THvbConnection *connection, const QString &benutzer);

/** The check counts of a driver card (by record number and card number) in a tenant. */
RebookingCounts CountDriver(THvbConnection *connection, int mandant, int kartenId,
                            const QString &kartennummer);
/** The check counts of a vehicle (by record number, VIN and registration) in a tenant. */
RebookingCounts CountVehicle(THvbConnection *connection, int mandant, int fahrzeugId,
                             const QString &vin, const QString &regNr);

/**
 * Why a user may not rebook into a tenant: below level 5000 (9000 for merging drivers), or the
 * tenant not among the user's allowed tenants; empty when he may.
 */
QString RebookingRefusal(const tuBenutzer &benutzer, int zielMandant, bool fahrerZusammenfuehren);

RebookingResult RebookDriver(const RebookingSession &session, const DriverRebooking &auftrag);
RebookingResult RebookVehicle(const RebookingSession &session, const VehicleRebooking &auftrag);
RebookingResult MergeDriver(const RebookingSession &session, const DriverMerge &auftrag);

/**
 * The protocol file of the user's runs, "umbuchen_mandant.log" in his data folder; empty when
 * his name gives no safe folder.
 */
QString RebookingLogFile(const QString &benutzer);

/** One tenant of the target list: record number, tenant number and name. */
struct RebookingTenant
{
    int ID = 0;
    int Mandant = 0;
    QString Name;
};
/** The tenants the user may rebook into, by tenant number (every tenant for administrators). */
std::vector<RebookingTenant> RebookingTargets(THvbConnection *connection,
                                              const tuBenutzer &benutzer);

/** One card the old driver may be merged onto. */
struct MergeCandidate
{
    int ID = 0;
    int Mandant = 0;
    QString Kartennummer;
    QString Nachname;
    QString Vorname;
    double GebDatum = 0;
};
/**
 * The cards of the kind of the old tenant or public ones, never the old card itself, the user
 * may read; sorted 0 by name, 1 by card number, 2 by tenant.
 */
std::vector<MergeCandidate> MergeCandidates(THvbConnection *connection, const AccessListFilter &acl,
                                            int altMandant, int kartentyp, int alteKartenId,
                                            int sortierung);
