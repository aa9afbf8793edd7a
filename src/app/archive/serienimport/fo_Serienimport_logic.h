#pragma once

// What the batch import window decides, without a window: the file filters and the listing of
// a directory, the files the automatic mode collects, the protocol grid of a run with its
// status texts, the deletion of old imported files and the log file of the automatic mode.

#include "db_params.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "un_Serienimport.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class THStringGrid;
class THvbConnection;
class tuMandant;

/** One file of the list: name, time of its last change and size. */
struct BatchImportFile
{
    QString Name;
    QDateTime Datum;
    qint64 Groesse = 0;
};

namespace BatchImport {

/** The number of file filters. */
constexpr int FilterCount = 8;
/** The item text of a filter (untranslated). */
QString FilterName(int index);
/** The masks of a filter; "*.*" for an index above the last. */
QString FilterMasks(int index);
/** The masks of a text: split at ";", trimmed; the first empty mask ends the list. */
QStringList SplitMasks(const QString &text);
/**
 * The ordinary files of a directory matching the masks, in the masks' order (a file matching
 * two masks is listed twice); containers whose name holds "_SB_" are left out.
 */
QList<BatchImportFile> ListFiles(const QString &directory, const QStringList &masks);
/** The files of a ";"-list that exist in the directory, in the list's order. */
QList<BatchImportFile> ListNamedFiles(const QString &directory, const QString &names);
/** The files of a list of names (a name may hold ";") that exist in the directory. */
QList<BatchImportFile> ListNamedFiles(const QString &directory, const QStringList &names);
/** The names of the listed files, in the list's order. */
QStringList Names(const QList<BatchImportFile> &files);
/**
 * The ordinary files of a directory, matching the masks, whose names are no valid UTF-8: the
 * program cannot hand such a name back to the system, so they are named, not imported. Each
 * name is given readably, its bytes above 127 written as "\xNN".
 */
QStringList UnreadableNames(const QString &directory, const QStringList &masks);
/**
 * The files the automatic mode imports from its directory: empty "*.ddd" files are deleted
 * (each reported through `geloescht` with path and size), then encrypted files, containers and
 * RFID files are collected, in the masks' order; nothing for a tenant choice outside 0 to 2.
 */
QStringList CollectAutoImportFiles(const QString &directory, int tenantChoice,
                                   const std::function<void(const QString &, qint64)> &geloescht);
/**
 * The folder of the automatic mode: the automatic-import folder of the settings, else the
 * default one.
 */
QString AutoImportDirectory(const TRecEinstellungenAllgemein &settings);
/**
 * The files the automatic mode imports from its folder (CollectAutoImportFiles with the tenant
 * choice of the settings); each empty file deleted is written to the logbook of the tenant and
 * user (area "ALLGEMEIN", level 10) with its path and size.
 */
QStringList CollectAutoImportFiles(THvbConnection *connection, const QString &directory,
                                   const TRecEinstellungenAllgemein &settings, int mandant,
                                   const QString &benutzer);
/** The batch import window's caption (translated); its runs carry it into the log file. */
QString Caption();
/**
 * The text that tells that another run holds the import claim: the caption when the holder's
 * kind is not 0, else "Archivierung"; "Aktiv" in lower case; "Bitte warten...".
 */
QString ClaimRefusedText(int holderKind);
/**
 * Wraps a status text for the protocol: texts of 56 characters or more break at the last blank
 * at or before position 56 (but not before position 36; else after 35 characters), later lines
 * no longer than the line before; lines are joined with "~". `zeilen` receives their number.
 */
QString WrapStatus(const QString &text, int *zeilen = nullptr);
/** The text of an archiving failure by area and code (untranslated keys, translated). */
QString ArchiveFailureText(int bereich, int code, bool *ohneMandant = nullptr);
/**
 * Deletes the "*.AAA" files of the directory older than the cut-off (today at 0:00 minus the
 * days), then the "*.log" files older than it; the number of "*.AAA" files deleted.
 */
int DeleteOldImportedFiles(const QString &directory, int days, const QDate &heute,
                           QDate *grenze = nullptr);
/** "DROVANA_IMPORT_yyyymmdd_hhnnss.log" of a time. */
QString LogFileName(const QDateTime &zeit);

} // namespace BatchImport

/**
 * One batch import window's run and protocol: counters, the protocol grid (row 0 the header,
 * 8 columns), the handling of each event of the batch import, the info rows and the log file.
 */
class BatchImportRun
{
public:
    explicit BatchImportRun(THvbConnection *connection = nullptr);
    ~BatchImportRun();

    /** 0 interactive, 1 files named by the opener, 2 automatic. */
    int Modus = 0;
    QString Caption;
    TRecBenutzer Benutzer;
    tuMandant *Mandant = nullptr;
    TRecSystemEinstellungen System;
    TRecEinstellungenAllgemein Einstellungen;
    /** The program's version the protocol names; the build's by default. */
    QString ProgrammVersion;

    bool AbbruchAngefordert = false;
    int Ausgewaehlt = 0;
    int Importiert = 0;
    int BereitsVorhanden = 0;
    int OhneMandant = 0;
    int ErgebnisImportiert = 0;
    int ErgebnisBereitsVorhanden = 0;
    int ErgebnisNichtImportiert = 0;
    int ErgebnisOhneMandant = 0;
    int LetzteKarteID = 0;
    int Protokollzeilen = 0;
    QDateTime Startzeit;
    /** Per protocol row: the number of status lines (the row's height in default heights). */
    QList<int> Zeilenhoehen;
    /** The log file the last automatic run wrote; empty when none. */
    QString Logdatei;

    /** Called whenever the protocol changed. */
    std::function<void()> OnProtokollGeaendert;
    /** Progress: percentage and the three status fields. */
    std::function<void(int prozent, const QString &, const QString &, const QString &)>
        OnFortschritt;
    /** Gives the window a chance to process pending messages (at most every 250 ms). */
    std::function<void()> OnNachrichten;
    /** Receives every event of the batch import (the opener's unattended hook). */
    TObjSerienimport::TDateiEreignis OnDateiEreignis;

    THStringGrid &Protokoll();
    TObjSerienimport &Importobjekt();

    /** Empties the grid to the header row. */
    void clearProtocol();
    /** Adds an info row (column 1 on the tooltip colour); an empty text adds nothing. */
    void InfoZeile(const QString &text);
    /** Adds a row naming a file that was not imported and why (column 1 in red). */
    void FehlerZeile(const QString &text);
    /** "Version: Programm: %s (Rev. %s)  -  Datenbank: %d". */
    QString VersionZeile() const;
    /**
     * Runs the batch import over the names in the directory and writes the protocol; the
     * closing steps (old files, log file in mode 2) run also when the import throws.
     */
    void startImport(const QString &verzeichnis, const QStringList &namen,
                     const QString &filterLabel, const QString &masken);
    /** Writes the protocol as the log file of the automatic mode; its path, empty on failure. */
    QString writeLogFile(const QString &verzeichnis, const QDateTime &zeit);
    /**
     * The automatic mode without a window, for the session set in the fields above: reads the
     * settings of its tenant and user, collects the files of the automatic-import folder and
     * imports those that exist under the import claim of `station` (kind `kennung`), which the
     * automatic import's cycle holds and the run renews but leaves held; the protocol goes into
     * the log file. Another station's claim stops the run before the import (traced).
     */
    void runAutomatic(const QString &station, int kennung);
    /** The handler of the batch import's events (public for tests). */
    void Ereignis(std::uint8_t phase, std::uint8_t status, bool &abbruch,
                  const TRecDateiInfo &info);

private:
    void NeueZeile(int laufnummer);
    void SetzeStatus(const QString &text, bool fehler);
    void Logbuch(const QString &text, const QString &datei);
    THvbConnection *m_connection;
    std::unique_ptr<THStringGrid> m_grid;
    std::unique_ptr<TObjSerienimport> m_import;
    int m_zeileLauf = -1;
    qint64 m_letzteNachricht = 0;
};
