#pragma once

// Routines of the main program's start-up that need no window: the maintenance check, the
// login hand-over, the language, the version text and the intro switch.

#include <QLocale>
#include <QString>

#include <cstdint>
#include <functional>

class tuBenutzer;
class tuMandant;
class THvbConnection;
struct TRecSystemEinstellungen;

/** A trace callback of the start-up (the main window's trace). */
using TTraceCallback = std::function<void(const QString &text)>;

/** Purposes of the maintenance check. */
enum TWartungZweck : int {
    WartungZweckLogin = 0,
    WartungZweckAutoImport = 1,
};

/** What the maintenance check found in the marker; Gesperrt tells whether it refuses. */
struct TWartungBefund
{
    bool Gesperrt = false;
    QString Wort; // the word found, or the first line when no word is known
    QString Text; // the notice text before translation
    int Sekunden = 0;
};

/**
 * Judges the first line of a maintenance marker. Known words are searched in their fixed order
 * as case-sensitive substrings; "TerminalRecall" refuses only the automatic import. A line that
 * holds none of the known words (such as "Repair", "ArchivUpdate" or damaged content) refuses
 * as well: an operation the program does not know may still be changing the database.
 */
TWartungBefund BewerteWartungsmarker(const QString &ersteZeile, int zweck);

/**
 * The notice of the maintenance check: "ACHTUNG: <text> <second line>", with the countdown
 * line when seconds is above 0. All parts translated. `herkunft`, when given, follows the text:
 * the operation, machine and start that the marker names.
 */
QString WartungHinweisText(const QString &text, int sekunden, int zweck,
                           const QString &herkunft = {});

/** Shows the notice (text, seconds of the countdown; 0 none); the window layer installs it. */
using TWartungHinweisAnzeige = std::function<void(const QString &meldung, int sekunden)>;
void SetWartungHinweisAnzeige(TWartungHinweisAnzeige anzeige);

/**
 * True when no maintenance operation is marked as running beside the database of the settings
 * (the marker "drovana.Backup" in the database folder). The marker is read in every language.
 * In dialog mode a refusal shows its notice; otherwise the notice goes to the trace only.
 * A marker whose second line names a process of this machine that has ended (a killed
 * operation) is removed, named in the trace and kept for the logbook
 * (WriteWartungsmarkerNotizen), and refuses nothing; one of a running process or of another
 * machine refuses with the operation, the machine and since when in its notice.
 */
bool upDROVANA_CheckKeineWartungAktiv(int zweck, const TRecSystemEinstellungen &einstellungen,
                                      bool dialogModus, const TTraceCallback &trace = {});

/**
 * Writes the notes of the stale markers that the maintenance check removed to the logbook of
 * the connection (once; the check may run before the database is open).
 */
void WriteWartungsmarkerNotizen(THvbConnection *connection);

/** The file version of the program ("1.0.0.0"). */
QString GetFileVersionText();

/** True when the settings file is missing or its System/ShowIntro is 1. */
bool GetShowIntro();

/**
 * Chooses the language files of the configured language and makes its locale the program's
 * (German without a language setting), with Qt's own dialog texts in that language.
 */
void SetLanguage();

/**
 * Installs the translation of Qt's own texts (print dialog, standard buttons) for the locale
 * from Qt's translations folder, replacing the one installed before. False when the file is
 * missing (the texts stay English).
 */
bool InstallQtTranslation(const QLocale &locale);

/** Rows per column of the tenant menu for n entries. */
int MenuZeilenProSpalte(int n);

/**
 * The login dialog as the start-up runs it: user and tenant tables, a copy of the settings,
 * the first-login flag and the mode byte; its result (0 or 1 success, -1 cancelled, -2 and -3
 * refused). Installed by the program; empty: nobody can log in.
 */
using TLoginDialog = std::function<int(tuBenutzer &benutzer, tuMandant &mandant,
                                       const TRecSystemEinstellungen &einstellungen,
                                       bool ersteAnmeldung, std::uint8_t modus)>;
void SetLoginDialog(TLoginDialog dialog);

/**
 * Runs the login dialog; true on the results 0 and 1. Writes "Loginresult = " and the result
 * to the trace; clears the first-login flag in every case.
 */
bool RunLogin(const TRecSystemEinstellungen &einstellungen, tuBenutzer &benutzer,
              tuMandant &mandant, const TTraceCallback &trace, std::uint8_t modus,
              bool &ersteAnmeldung);

/**
 * Number of rows that show the user as logged in at the address (the login re-check); -1 when
 * the query fails.
 */
int AnzahlAngemeldet(THvbConnection *connection, const QString &benutzer, const QString &adresse);

/** Number of users logged in other than the one named; -1 when the query fails. */
int AnzahlAndereBenutzerAktiv(THvbConnection *connection, const QString &benutzer);
