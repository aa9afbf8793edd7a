#pragma once

// Vehicle status texts, the status selection of a vehicle and text modules without a window:
// the overviews' selects, the input checks, the status record a selection gives and the
// columns that show a vehicle's status inputs.

#include "fo_FahrzeugUebersicht_logic.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TRecKfzStatusRef;

/** The language of the texts as the tables store it: the language code as a number (German 0). */
int AktuelleSprachnummer();

/** The status-text overview's select of the language's texts. */
QString KfzStatusUebersichtSQL(const QString &where, int suchfeld, bool absteigend);
/** The texts a status selection offers: the active ones of the language, by abbreviation. */
QString KfzStatusAuswahlSQL();
/** The text-module overview's select of the language's modules. */
QString BausteinUebersichtSQL(const QString &where, bool absteigend);

/** The checks of a status text: abbreviation (297, new and copy) and designation (234). */
QList<FeldFehler> checkStatusText(int modus, const QString &kuerzel, const QString &bezeichnung);
/** The check of a text module: abbreviation (297, new and copy). */
QList<FeldFehler> checkTextModule(int modus, const QString &kuerzel);

/** The choice of a status selection. */
enum StatusWahl : int {
    StatusAus = 0,
    StatusAls = 1,
    StatusKraftstoff = 2,
};

/**
 * The status record a selection gives: the number, the kind, "als" with the chosen text's ID,
 * fuel consumption with the litres; the other columns as in `basis`.
 */
TRecKfzStatusRef StatusAusWahl(const TRecKfzStatusRef &basis, int statusNr, int wahl, int idText,
                               int liter);

/**
 * The three grid cells of one status input: active ("Ja"/"Nein"), kind and detail. A vehicle
 * without a row for the input shows "Nein" and "Aus".
 */
QStringList KfzStatusSpalten(bool vorhanden, const TRecKfzStatusRef &ref, const QString &statusBez);
