#pragma once

// The database tools of the main window's options menu (update the tables, compact, repair,
// update the standard texts, check the chart-disc table, create anew): each needs the database
// for itself, so they share one frame that refuses while another user is logged in, takes the
// connection exclusively, marks the maintenance for the other programs and undoes both on every
// path.

#include <QString>

#include <functional>

class TfoAbsDMBasis;
class TfoDM;
class THvbConnection;

/** How a database tool ended. */
enum class TDBWerkzeugErgebnis {
    AndererBenutzerAktiv, ///< another user is logged in: message (145)
    Abgelehnt,            ///< the user answered No
    NichtExklusiv,        ///< the database could not be taken for this program alone
    MarkerFehler,         ///< the maintenance marker could not be written
    Fehlgeschlagen,       ///< the operation reported failure
    Erfolgreich,
};

/** One database tool: its question (empty: none), its marker word and its operation. */
struct TDBWerkzeug
{
    QString Frage;
    QString Marker;
    /** The work; true on success. Runs with the connection exclusive and the marker written. */
    std::function<bool()> Operation;
};

/**
 * True when no user other than the one named is logged in; otherwise shows "(145) Abbruch! Die
 * maximal zulässige Anzahl von Benutzern sind bereits aktiv!" as an error and returns false. A
 * failing query counts as another user: the tools must not run on a database they cannot see.
 */
bool IstKeinAndererBenutzerAktiv(THvbConnection *connection, const QString &benutzer);

/**
 * Runs a tool in the common frame: the check of other users, the question, the exclusive
 * connection, the marker "drovana.abs"'s maintenance marker in the database folder with the
 * tool's word, the operation; the marker is removed and the exclusive mode given up on every
 * path, also when the operation throws.
 */
TDBWerkzeugErgebnis runDatabaseTool(TfoAbsDMBasis &dm, const QString &benutzer,
                                    const QString &datenbankVerzeichnis,
                                    const TDBWerkzeug &werkzeug);

/**
 * The tool "Datenbank komprimieren": drops the tables an older layout left behind, then closes
 * the database and compacts it (VACUUM on the embedded file); shows "Datenbank erfolgreich
 * komprimiert !" or "Datenbank nicht komprimiert !". When an older table cannot be dropped,
 * nothing is compacted and nothing is shown.
 */
TDBWerkzeug KomprimierenWerkzeug(TfoAbsDMBasis &dm);
/** The tool "Datenbank reparieren": shows success or "Datenbank nicht repariert: %s". */
TDBWerkzeug ReparierenWerkzeug(TfoAbsDMBasis &dm);
/** The tool "Tabellen aktualisieren": the updates from version 4 on and the record counters. */
TDBWerkzeug TabellenAktualisierenWerkzeug(TfoAbsDMBasis &dm);
/**
 * The tool "Standardtexte aktualisieren": asks for the next start to refresh the texts of the
 * languages (UPDATE_TEXTE_SPRACHEN = 1) and renews the default texts of all languages now.
 * `arbeitet` is told when the work begins (true) and ends (false), for the wait cursor.
 */
TDBWerkzeug StandardtexteWerkzeug(TfoDM &dm, std::function<void(bool)> arbeitet = {});
/**
 * The tool "Datenbank neu erstellen": its long question, naming the files of the database
 * `datenbank` that the work makes and renames, the marker "Create" and the window that makes
 * the new database (`erstellen`, true when the new database is in place).
 */
TDBWerkzeug DatenbankErstellenWerkzeug(const QString &datenbank, std::function<bool()> erstellen);
/**
 * The tool "Tabelle Schaublätter/Tätigkeiten prüfen und aktualisieren": no question, the marker
 * "DBUpdate" and the window of the chart-disc tables (`fenster`, shown modally).
 */
TDBWerkzeug SchaublattUpdateWerkzeug(std::function<void()> fenster);
