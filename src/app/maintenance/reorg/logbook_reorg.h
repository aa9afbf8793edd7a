#pragma once

// The automatic reorganisation of the logbook, run at the start and at the end of the main
// program when the logbook settings ask for it.

#include "tu_hlib.h"

#include <QString>

#include <functional>

class THvbConnection;
struct TRecEinstellungenLogbuch;

/** The circumstances of an automatic logbook reorganisation. */
struct TLogbuchReorgKontext
{
    QString Sprache; ///< the language code; only the German interface (empty) runs
    bool Strukturverwaltung = false;
    int Mandant = 0;
    QString Benutzer;
    TDateTime Jetzt = 0; ///< 0: now
};

/** How a reorganisation ended. */
enum class TLogbuchReorg { NichtFaellig, Reorganisiert, Fehler };

/**
 * One automatic reorganisation of the logbook: when due, deletes the rows older than the keep
 * days in the settings' scope, stores the day of the run in the settings and notes it in the
 * logbook; a failing delete is noted at level 30 and the settings stay as they were.
 * `arbeitet` is told when the work begins (true) and ends (false).
 */
TLogbuchReorg ReorganisiereLogbuch(THvbConnection *connection, TRecEinstellungenLogbuch &einst,
                                   const TLogbuchReorgKontext &kontext,
                                   const std::function<void(bool)> &arbeitet = {});
