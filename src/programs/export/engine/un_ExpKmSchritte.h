#pragma once

// The three steps of the mileage export after its rows are written: the card-data list filled
// from the card downloads of the month, applied to the rows, and the rows improved from the
// vehicles' own vehicle-unit downloads. The rows' events change in place, so that the export
// sees the final values.

#include "un_ExpKmQuellen.h"
#include "un_ExpTachoKm.h"

#include "access_list.h"

#include <QString>

#include <functional>

class THStringGrid;
class THvbConnection;

namespace DrovanaExp {

class ExportArchivLeser;

/** What the steps need of their run and window. */
struct TachoKmSchritte
{
    THvbConnection *verbindung = nullptr;
    /** Loads the card and vehicle-unit files (and reports those it cannot load). */
    ExportArchivLeser *leser = nullptr;
    TachoKmMonat monat;
    /** The logged-in tenant, whose card days are read in the plain form. */
    int mandant = 0;
    /** Active: the card days the user may read, of every tenant. */
    AccessListFilter accessList;
    bool ausKartendaten = true;
    bool ausMassenspeicher = true;
    /** 0 card insertion records, 1 midnight records of the vehicle-unit downloads. */
    int herkunftModus = 0;
    /** Registration bounds of the card scan (empty: none). */
    QString vonRegNr, bisRegNr;

    std::function<bool()> abbruch;
    /** The window's message processing. */
    std::function<void()> pumpe;
    std::function<void(const QString &)> protokoll;
    /** A status text and its colour kind. */
    std::function<void(int, const QString &)> status;
    /** The progress bar's position and maximum. */
    std::function<void(int, int)> fortschritt;
    /** The clock of the protocol's begin and end lines. */
    std::function<TDateTime()> jetzt;

    /** The card-data list; filled by the card step, emptied with the grid. */
    TachoKmListe liste;
    /** The text of a failing select (the step then ends with its end line). */
    QString fehler;
};

/**
 * Fills the card-data list from the card days of the month (when the card source is on);
 * false when the select failed.
 */
bool ErmittleKMStandKartendaten(TachoKmSchritte &s);
/** Gives each row the later card value of its registration (when the card source is on). */
void AktualisiereKMStandKartendaten(TachoKmSchritte &s, THStringGrid &grid, int zeilen);
/**
 * Gives each row the odometer of the newest vehicle-unit download covering the month's first
 * or last day when it is later than the row's and beats the card value (when that source is
 * on).
 */
void AktualisiereKMStandMassenspeicher(TachoKmSchritte &s, THStringGrid &grid, int zeilen);

} // namespace DrovanaExp
