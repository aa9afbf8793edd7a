#pragma once

// The logbook window without a window: its areas and level classes, the selection's checks,
// its select and the in-memory filters, reading, deleting the selected rows, accepting and the
// lines a reorganisation writes into the logbook.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class THStringGrid;
class THvbConnection;
struct TRecEinstellungenLogbuch;

/** One area of the area list: display text (German key) and the code stored in `Bereich`. */
struct LogbuchBereich
{
    const char *Text;
    const char *Code;
};
/** The 21 areas in list order. */
const std::array<LogbuchBereich, 21> &LogbuchBereiche();
/** The translated display text of a stored area code (any case), else the code as stored. */
QString LogbuchBereichText(const QString &code);

/** One level class: the item text pattern ("%s" = translated name), the name and its bounds. */
struct LogbuchStufe
{
    const char *Text;
    const char *Name;
    int Von;
    int Bis;
};
/** The five level classes in list order; the last, labelled "9000", covers 100 to 9999. */
const std::array<LogbuchStufe, 5> &LogbuchStufen();
/** The class of a level: 0 below 10, 1 for 10-19, 2 for 20-29, 3 for 30-99, else 4. */
int LogbuchStufenKlasse(int stufe);
/** The list item text of a class ("00-09 Hinweis"), translated. */
QString LogbuchStufenText(int klasse);

/** One stored row of the logbook. */
struct LogbuchZeile
{
    double DatumZeit = 0;
    int Mandant = 0;
    QString Benutzer;
    QString Bereich;
    QString Meldung;
    int Stufe = 0;
    int Akzeptiert = 0;
    QString AkzeptVon;
    double AkzeptDatum = 0;
};

/**
 * What the selection sheet asks for. A filter is set when its check box is enabled and
 * ticked; it then holds the ticked items (possibly none). The tenant and user check boxes are
 * enabled only for administrators (level 9000 or more): for anybody else they are ignored and
 * only the own tenant and the own login pass.
 */
struct LogbuchAuswahl
{
    int Benutzerstufe = 0;
    QString Login;
    int AktuellerMandant = 0;

    std::optional<int> Mandant;
    std::optional<QStringList> Benutzer;
    std::optional<QStringList> Bereiche;
    std::optional<QList<int>> Stufen;
    /** "von" and "bis", each date plus time of day. */
    std::optional<std::pair<double, double>> Zeitraum;
    /** The sort box: 0 time, 1 tenant, 2 user, 3 area, 4 level, 5 message. */
    int Sortierung = 0;

    bool AkzeptierModus = false;
    QString VorgabeBereich;
};

/** Whether the user may choose the variant "Reorganisation" and export (level 5000 or more). */
bool LogbuchReorganisationErlaubt(int benutzerstufe);

/**
 * The plausibility check before reading and before a reorganisation: (337), (338), (339),
 * (050) on the dates only, and the variant's permission (365) / (366) in every language.
 * Empty when the selection passes.
 */
QStringList checkLogbookSelection(const LogbuchAuswahl &auswahl, int variante,
                                  const TRecEinstellungenLogbuch &einstellungen);

/** The select of a read; its parameters are those LogbuchParameter gives. */
QString LogbuchSQL(const LogbuchAuswahl &auswahl);
/** The parameters of LogbuchSQL: name and value (date-times as the double). */
std::vector<std::pair<QString, double>> LogbuchZeitParameter(const LogbuchAuswahl &auswahl);

/**
 * The text of a row in grid column `spalte`: 0 date and time ("dd.MM.yyyy HH:mm:ss"), 1 tenant,
 * 2 user, 3 area (its display text), 4 level class (translated name), 5 message.
 */
QString LogbuchZelle(const LogbuchZeile &zeile, int spalte);
/** The captions of the six grid columns, translated. */
QStringList LogbuchSpaltentitel();
/**
 * The rows as the print and the export take them: six columns, the captions in row 0, then a
 * row of the texts of each row.
 */
void FuelleLogbuchGrid(THStringGrid &grid, const std::vector<LogbuchZeile> &zeilen);

/** The in-memory filters in their order: tenant, user, area, level. */
bool LogbuchZeilePasst(const LogbuchAuswahl &auswahl, const LogbuchZeile &zeile);

/** What a read gives. */
struct LogbuchErgebnis
{
    bool Ok = false;
    bool Abgebrochen = false;
    /** The record count of the select (before the in-memory filters). */
    int Anzahl = 0;
    /** The rows that passed the filters, in the select's order. */
    std::vector<LogbuchZeile> Zeilen;
    QString Fehler;
};

/**
 * Reads the selection. `weiter` (may be empty) is asked before each row with the rows read so
 * far and the record count; false stops the read (Abgebrochen).
 */
LogbuchErgebnis readLogbook(THvbConnection *connection, const LogbuchAuswahl &auswahl,
                            const std::function<bool(int gelesen, int gesamt)> &weiter = {});

/**
 * Deletes exactly the given rows: each is found by all the columns it was written with (time
 * stamp, tenant, user, area, message, level), so other rows of the same instant stay. Runs in
 * one transaction; rows deleted before a failure stay deleted. Returns the count of rows whose
 * delete hit a row, or nothing on failure (with the engine's text in `fehler`).
 */
std::optional<int> deleteLogbookRows(THvbConnection *connection,
                                     const std::vector<LogbuchZeile> &zeilen,
                                     QString *fehler = nullptr,
                                     const std::function<void(int geloescht)> &fortschritt = {});

/**
 * Marks exactly the given rows as accepted by `login` at `jetzt` (Akzeptiert 9). Returns the
 * count of rows marked, or nothing on failure.
 */
std::optional<int> AkzeptiereLogbuchZeilen(THvbConnection *connection,
                                           const std::vector<LogbuchZeile> &zeilen,
                                           const QString &login, double jetzt);

/** The captions and values the reorganisation's log lines name. */
struct LogbuchReorgAngaben
{
    QString MandantCaption, BenutzerCaption, StufeCaption, DatumCaption;
    /** The tenant as "%d %s", or empty when the tenant check box is off. */
    QString Mandant;
    /** The ticked logins, classes; empty lists with the check box off give "no selection". */
    std::optional<QStringList> Benutzer, Stufen;
    /** "%s %s - %s %s" or empty when the date check box is off. */
    QString Zeitraum;
    int Geloescht = 0;
};
/** The six texts a reorganisation writes into the logbook (area "DELETELOGBUCH", level 10). */
QStringList LogbuchReorgTexte(const LogbuchReorgAngaben &angaben);

/** One entry of the tenant box or the user list. */
struct LogbuchEintrag
{
    int Nummer = 0;
    QString Kuerzel;
    QString Name;
};
/** The tenants by number: number and name. */
std::vector<LogbuchEintrag> LogbuchMandanten(THvbConnection *connection);
/**
 * The users of level at most `stufe` by login (login and last name); below level 9000 only the
 * own login.
 */
std::vector<LogbuchEintrag> LogbuchBenutzer(THvbConnection *connection, int stufe,
                                            const QString &login);

/** How compacting the embedded database after a reorganisation ended. */
enum class LogbuchKompression {
    Komprimiert,
    Fehlgeschlagen,
    /** Another connection holds the database: nothing was done. */
    Belegt,
};
/**
 * Compacts the embedded database of the connection: takes it for this connection alone
 * (refused while another connection holds it), writes the maintenance marker "Compact" beside
 * `datenbankdatei`, compacts, removes the marker and shares the database again.
 */
LogbuchKompression KomprimiereLogbuchDatenbank(THvbConnection *connection,
                                               const QString &datenbankdatei);
