#pragma once

// The user administration without a window: the overview's select, who may create, delete and
// change whom, the guard of the last administrator, the tenant assignments as text and the
// deletion of a login.

#include <QList>
#include <QPair>
#include <QString>

class THvbConnection;
class tuBenutzer;
struct TRecBenutzer;

/** The levels that make a user an administrator (9000) and a system user (10000). */
constexpr int StufeAdministrator = 9000;

/**
 * The overview's select of users up to the own level within the activity range; a user below
 * 9000 sees only the own row. `where` is the base's condition (joined with " and ").
 */
QString BenutzerUebersichtSQL(int eigeneStufe, const QString &where, int suchfeld, bool absteigend);

/** "&Neu" and "&Löschen" of the user overview: only for an administrator. */
bool BenutzerAnlegenErlaubt(int eigeneStufe);

/**
 * Whether the logged-in user may change the edited user: an administrator changes users up to
 * the own level; a higher user is shown read-only, and so is everyone to a non-administrator
 * but the own row.
 */
bool BenutzerAenderbar(const TRecBenutzer &angemeldet, int bearbeiteteId, int bearbeiteteStufe);

/** Users of level 9000 to 9999 other than the named one. */
int AndereAdministratoren(THvbConnection *connection, const QString &benutzer);

/** What a change of the own level needs. */
enum class StufenAenderung {
    Frei,              ///< no lowering of the own level
    KeinWeitererAdmin, ///< refused with (447): no other administrator is left
    Rueckfrage,        ///< to be confirmed; No gives (446)
};

/**
 * The guard of the last administrator, in every language: lowering the own level below 9000
 * (or at all, as an administrator) needs another user of level 9000 to 9999.
 */
StufenAenderung checkLevelChange(bool eigenerSatz, int alteStufe, int neueStufe,
                                 int andereAdministratoren);

/** The delete of a user: refused with (182) for the logged-in user, before any question. */
int BenutzerLoeschSperre(int angemeldeteId, int bearbeiteteId);

/** True when the tenant assignments (";1|10;2|11;", empty for all) allow the tenant. */
bool MandantZugewiesen(const QString &referenzen, int mandant);
/**
 * The assignments of the marked tenants (number, ID) in list order; empty when every one of
 * `anzahl` tenants is marked (all tenants, also those created later).
 */
QString MandantReferenzen(const QList<QPair<int, int>> &markiert, int anzahl);

/**
 * "Anmeldung löschen": marks the user as logged out, deletes the user's work-area rows, saves
 * the row and writes the logbook entry (area "EDITUSER", level 10). False (row unchanged) when
 * the save failed.
 */
bool deleteLogin(tuBenutzer &benutzer, int mandant, const QString &angemeldet,
                 QString *fehler = nullptr);
