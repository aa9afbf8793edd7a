#pragma once

// One export run without its window: the export file's name, the rule for a file that is
// there already, the writer of the variant into a working file beside the target, the export
// flags, one transaction, and the working file taking the target's name only at the commit.

#include "tu_hlibTy.h"
#include "un_ExpAustausch.h"
#include "un_ExpEinstellungen.h"

#include <QString>
#include <QStringList>

#include <functional>

class THvbConnection;

namespace DrovanaExp {

struct CsvZiel;

/** What the name of a run's file depends on beside the settings. */
struct ExportNamensangaben
{
    int mandant = 0;           ///< variant 3: the tenant of the pass
    bool vonHand = true;       ///< manual mode or a run started by a click
    TDateTime jetzt = 0;       ///< the moment of the run
    bool tervoDatum = false;   ///< variant 3: the page's date box
    TDateTime tervoBis = 0;    ///< variant 3: the page's upper date
    TDateTime linviaMonat = 0; ///< variant 5: the month of the page
};

/** The full name of the export file of the configured variant. */
QString GetExportDateiname(const TRecEinstellungen &e, const ExportNamensangaben &n);

/** The column header line of variant 3 (empty for the others), with its CR LF. */
QString Spaltenkopf(int variante);

/** How a run ended. */
enum class ExportlaufErgebnis {
    Erfolg,      ///< written and committed
    Abgelehnt,   ///< refused because the file exists (nothing changed)
    Abgebrochen, ///< cancelled; rolled back
    Fehler,      ///< failed; rolled back
};

/** The window's side of a run. */
struct ExportlaufUmgebung
{
    THvbConnection *verbindung = nullptr;
    std::function<void(const QString &)> protokoll;
    std::function<void(int art, const QString &text)> status;
    /** Status 1 in manual mode: "Überschreiben ?"; true overwrites. */
    std::function<bool()> frageUeberschreiben;
    std::function<bool()> abbruch;
    std::function<void()> pumpe;
    std::function<void(int maximum)> fortschrittStart;
    std::function<void()> fortschrittSchritt;
    /** The CSV writer of variants 0 and 3 to 6; gives the lines written. */
    std::function<int(const CsvZiel &ziel)> csv;
    /** Rows of the grid for the progress of the CSV variants. */
    int gridZeilen = 0;
    /** Whether the flags are set at all (MitExportKennzeichnung of the window). */
    std::function<bool(int anzahl)> mitKennzeichnung;
};

/** The outcome of a run with the counts of the protocol. */
struct ExportlaufBericht
{
    ExportlaufErgebnis ergebnis = ExportlaufErgebnis::Fehler;
    QString datei;
    int anzahlExportiert = 0;
    int anzahlDatensaetze = 0;
    QString fehler;
};

/**
 * One run: `schluessel` are the export keys of the reading run (the writer adds its own);
 * `kontext` is the writer's context for variants 1 and 2 (its folder and moment are set
 * here). The working file is ".<name>.<pid>.part" in the target's folder; on failure it and
 * the companions written are removed, and the file that was there stays as it was.
 */
ExportlaufBericht ExportDurchfuehren(const TRecEinstellungen &e, const ExportNamensangaben &n,
                                     AustauschKontext kontext, const QStringList &schluessel,
                                     const ExportlaufUmgebung &u);

} // namespace DrovanaExp
