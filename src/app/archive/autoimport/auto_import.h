#pragma once

// The automatic file import: a timer runs the batch import over the automatic-import folder,
// parks the loose files and tells its state. Nothing here opens a window: the window that runs
// it hands in what it shows and what it opens through hooks, so the cycle runs under test
// without one.

#include "tu_hlib.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class THvbConnection;
class tuMandant;
struct TRecBenutzer;
struct TRecSystemEinstellungen;

/** The download file patterns the automatic import looks for, in this order. */
QStringList AutoImportPatterns();

/**
 * The files (not folders) of the folder that match the first pattern of AutoImportPatterns()
 * with any match, compared without case; empty when none matches or the folder is missing.
 */
QStringList FindAutoImportFiles(const QString &verzeichnis);

/**
 * True when the folder exists and a probe file "__Dummy__.DDD" can be created in it and
 * deleted again (a probe left by an earlier run is deleted first).
 */
bool PruefeVerzeichnis(const QString &verzeichnis);

/**
 * Moves the loose download files of the automatic-import folder into the import folder: for
 * each of "*.ddd", "*.dtg", "*.c1b", "*.v1b", every matching file whose name does not begin with
 * "_" moves under its own name; a file whose target exists stays. Returns the number moved;
 * `verschoben`, when set, hears of each move (source and target path).
 */
int ParkeLoseDateien(
    const QString &verzeichnis, const QString &importVerzeichnis,
    const std::function<void(const QString &quelle, const QString &ziel)> &verschoben = {});

/**
 * The interval of the next-check display as a time: one second for up to 0 seconds, else the
 * whole minutes of the seconds (an interval under a minute therefore adds nothing).
 */
TDateTime IntervallAlsZeit(int sekunden);

/**
 * The four counters a batch import reports. The last two of them are parts of the files not
 * archived, as the archiving information shows them ("- davon ...").
 */
struct TSerienimportZaehler
{
    int Archiviert = 0;       ///< files archived without error
    int Vorhanden = 0;        ///< of the files not archived: already present
    int Fehlerhaft = 0;       ///< files not archived
    int NichtInWhitelist = 0; ///< of the files not archived: refused by the whitelist
};

/** The session and the claim of one batch import run by the automatic import's cycle. */
struct TAutoSerienimportKontext
{
    THvbConnection *Connection = nullptr;
    const TRecBenutzer *Benutzer = nullptr;
    tuMandant *Mandant = nullptr;
    const TRecSystemEinstellungen *SystemEinstellungen = nullptr;
    /** The station and id of the claim the cycle holds (AutoImport::Station, Kennung). */
    QString Station;
    int Kennung = 0;
};

/**
 * Runs the batch import in automatic mode without a window, as the batch import window's
 * automatic mode runs it: over the files it collects in the automatic-import folder of the
 * session's settings, under the cycle's claim, with its protocol written as the log file, and
 * pending events processed while it works. Its four counters: archived (RFID checks included),
 * not archived, and of those already present and refused for want of a tenant in the whitelist.
 */
TSerienimportZaehler runAutoBatchImport(const TAutoSerienimportKontext &kontext);

/** What the automatic-import label shows. */
enum class TAutoImportStatus {
    Aus,                 ///< off: empty label
    Warten,              ///< "Warten auf Prüfung"
    PruefungAktiv,       ///< "Prüfung aktiv"
    Importiert,          ///< "Daten wurden importiert: %d Datei(en) fehlerfrei importiert"
    KeineDaten,          ///< "Keine Daten zu importieren"
    AndererArbeitsplatz, ///< "AKTIV. Warten auf Prüfung", in red
    NichtImportiert,     ///< "%d Datei(en) nicht importiert", in red: none was archived
};

/**
 * The full label text of a status ("Automatischer Dateiimport: …"), translated. Files of the run
 * that were not archived are told after the archived ones ("…, %d Datei(en) nicht
 * importiert"), and files archived before after those ("…, %d Datei(en) bereits vorhanden"; with
 * nothing else to import "Keine Daten zu importieren: %d Datei(en) bereits vorhanden").
 */
QString AutoImportStatusText(TAutoImportStatus status, int archiviert = 0, int nichtImportiert = 0,
                             int bereitsVorhanden = 0);
/** True for a status that shows in red: another station's claim, or files not archived. */
bool AutoImportStatusRot(TAutoImportStatus status, int nichtImportiert = 0);

/** The settings of the automatic import, as the user's general settings hold them. */
struct TAutoImportEinstellungen
{
    bool Aktiv = false;
    int IntervallSekunden = 180;
    QString Verzeichnis;
    QString ImportVerzeichnis; ///< where loose files are parked
    int Mandant = 0;           ///< the tenant under which the cycle's logbook rows are written
    int Methode = 0;           ///< archiving-tenant method, 2 = by whitelist
    bool FormularAnzeigen = true;
    bool ArchivInfoAnzeigen = false;
};

/** How one import cycle ended. */
enum class TAutoImportZyklus {
    Uebersprungen,       ///< a cycle was already running
    UnterformularAktiv,  ///< another base window is open: waiting
    WartungAktiv,        ///< a maintenance or terminal recall runs
    AndererArbeitsplatz, ///< another station holds the claim
    KeineDateien,        ///< nothing to import
    Importiert,          ///< the batch import ran
};

/**
 * The automatic file import: the timer, one cycle (SetAutoImportAktiv) and the statuses it
 * shows. The hooks connect it to the window; an unset hook does nothing (or allows, for the
 * two checks).
 */
class AutoImport final
{
public:
    struct Hooks
    {
        std::function<void(const QString &)> trace;
        /** The label text and whether it shows in red. */
        std::function<void(const QString &text, bool rot)> status;
        /** A status-bar panel (3: the next check time). */
        std::function<void(int panel, const QString &text)> panel;
        /** The import panel's colour: true aqua (working), false the button face. */
        std::function<void(bool arbeitet)> panelAktiv;
        /** True when another base window is open. */
        std::function<bool()> unterformularAktiv;
        /** True when no maintenance and no terminal recall runs. */
        std::function<bool()> keineWartungAktiv;
        /** Enables or disables the batch-import action and the auto-import menu entry. */
        std::function<void(bool)> eintraegeAktiv;
        /**
         * Runs the batch import in automatic mode (hidden when asked) and hands back its
         * counters; nullopt when it failed.
         */
        std::function<std::optional<TSerienimportZaehler>(bool sichtbar)> serienimport;
        /** Shows the archiving information after an import. */
        std::function<void(const TSerienimportZaehler &)> archivierungInfo;
    };

    AutoImport(THvbConnection *connection, const QString &station, Hooks hooks);
    ~AutoImport();

    void SetEinstellungen(const TAutoImportEinstellungen &einstellungen);
    const TAutoImportEinstellungen &Einstellungen() const { return m_einstellungen; }
    /** Whether the batch import window is to be shown (a minimised main window hides it anyway). */
    void SetFormularSichtbar(bool sichtbar) { m_formularSichtbar = sichtbar; }

    /** One cycle. */
    TAutoImportZyklus SetAutoImportAktiv();

    void StartAutoDateiimport();
    void StopAutoDateiimport();
    void SetAutoImportTimerEnabled(bool an);
    bool TimerAktiv() const;
    /** The timer's interval in milliseconds. */
    int TimerIntervall() const;

    /** The last status shown. */
    TAutoImportStatus Status() const { return m_status; }
    /** The counters of the last batch import. */
    const TSerienimportZaehler &LetzteZaehler() const { return m_zaehler; }
    /**
     * The station and the id under which a cycle holds the import claim: a batch import run
     * inside the cycle renews this claim instead of taking one of its own.
     */
    const QString &Station() const { return m_station; }
    int Kennung() const { return m_kennung; }

private:
    void Trace(const QString &text) const;
    void ZeigeStatus(TAutoImportStatus status, int archiviert = 0, int nichtImportiert = 0,
                     int bereitsVorhanden = 0);
    void showNextCheck();
    void AktiviereDateiimport();
    /** Parks the loose files; each move goes into the trace and the logbook. */
    void ParkLooseFilesAndReport();

    THvbConnection *m_connection;
    QString m_station;
    Hooks m_hooks;
    TAutoImportEinstellungen m_einstellungen;
    std::unique_ptr<QTimer> m_timer;
    TSerienimportZaehler m_zaehler;
    TAutoImportStatus m_status = TAutoImportStatus::Aus;
    int m_zaehlerZyklus = 0;
    int m_kennung = 0;
    bool m_formularSichtbar = true;
};
