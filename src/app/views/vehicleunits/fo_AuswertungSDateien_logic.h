#pragma once

// The status-file evaluation without its window: the selection checks, the archived
// vehicle-unit files of origin 12 of the selected vehicles and period, their input-status
// records with each vehicle's status configuration, sorted and written into the 15-column grid
// that the status report prints.

#include "access_list.h"
#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class THStringGrid;
class THvbConnection;
class TObjEingangszustand;

/** A range criterion of the selection: ticked, "von" and "bis". */
struct SDateiBereich
{
    bool Aktiv = false;
    QString Von;
    QString Bis;
};

/** What the user selected. */
struct SDateiAuswahl
{
    int Mandant = 0;    ///< the tenant's number
    int Sortierung = 0; ///< 0 registration, 1 VIN, 2 search field
    SDateiBereich RegNr, VIN, Matchcode;
    SDateiBereich Gruppe1, Gruppe2, Gruppe3, Abteilung, Kostenstelle, Hauptgruppe, Untergruppe;
    /** Input designations (StatusBez) from .. to. */
    SDateiBereich Eingangszustand;
    bool Datum = false;
    TDateTime DatumVon = 0;
    TDateTime DatumBis = 0;
    int Zeitmodus = 0; ///< 0 UTC, 1 local time
    int Archivort = 0; ///< 0 archive directory, 1 database, 2 both
    /** Restricts the vehicles to the user's organisation units. */
    AccessListFilter AccessList;
};

/** The evaluation: entries (owned) and the grid rows that refer to them. */
class SDateiAuswertung
{
public:
    SDateiAuswertung();
    ~SDateiAuswertung();

    /** Messages 091, 092 and 050 of an invalid selection; empty when it is fine. */
    static std::vector<int> CheckPlausibilitaet(const SDateiAuswahl &auswahl);
    /** Sort key of an entry: nation and registration, VIN or search field, time, status. */
    static QString SortKey(const TObjEingangszustand &e, int sortierung);

    struct Ergebnis
    {
        int Dateien = 0;    ///< archive files selected
        int Eintraege = 0;  ///< input-status records collected
        int Zeilen = 0;     ///< grid rows written
        QStringList Fehler; ///< (133) per file that could not be loaded
        int Meldung = 0;    ///< 67 cancelled, 111 nothing selected, 356 no rows; 0 rows shown
    };
    /**
     * Runs the evaluation into the grid (15 columns, header in row 0). `abbrechen` is asked
     * between files and entries; a true answer stops the run and keeps the rows written.
     */
    Ergebnis Auswerten(THvbConnection *verbindung, const SDateiAuswahl &auswahl, THStringGrid &grid,
                       const std::function<bool()> &abbrechen = {});

    /** The grid's columns: caption, width in letters "M", alignment. */
    struct Spalte
    {
        const char *Caption;
        int Breite;
        std::uint8_t Ausrichtung;
    };
    static const Spalte Spalten[15];
    static void GridKopf(THStringGrid &grid);

    /** The output's progress: the truncated percentage of the sorted entries done. */
    std::function<void(int prozent)> OnFortschritt;

private:
    std::vector<std::unique_ptr<TObjEingangszustand>> m_eintraege;
};

struct TRecAuswahl;

/** A vehicle of the range lists. */
struct SDateiFahrzeug
{
    int ID = 0;
    int RegLand = 0;
    QString RegNr;
    QString VIN;
    QString Matchcode;
};

/** A status text of the input range lists. */
struct SDateiStatustext
{
    int ID = 0;
    QString Kuerzel;
    QString StatusBez;
};

/** A tenant of the tenant list. */
struct SDateiMandant
{
    int ID = 0;
    int Mandant = 0;
    QString Name;
    QString ArchivVerzeichnis;
};

/**
 * The tenant's vehicles the user may see for the range lists, ordered by registration (0), VIN (1)
 * or search field (2); the search-field list leaves out vehicles without one.
 */
std::vector<SDateiFahrzeug> SDateiFahrzeuge(THvbConnection *verbindung, int mandant, int ordnung,
                                            const AccessListFilter &accessList = {});
/** The active status texts with a short name, ordered by designation. */
std::vector<SDateiStatustext> SDateiStatustexte(THvbConnection *verbindung);
/** Every tenant, ordered by number. */
std::vector<SDateiMandant> SDateiMandanten(THvbConnection *verbindung);

/**
 * The selection lines of the status report: 1 sort, 4-6 registration, VIN and search field,
 * 7-13 the groups, 14 the dates; an unticked criterion reads "Keine Auswahl (alle Daten)".
 */
void SDateiDruckAuswahl(const SDateiAuswahl &auswahl, TRecAuswahl &druck);
