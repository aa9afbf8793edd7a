#pragma once

#include "tu_hlibTy.h"

#include <QString>

#include <array>

/** The import program's own settings, kept in DROVANA_IMP.INI beside the program. */
struct TRecImpEinstellungen
{
    int Mandant = 0; ///< 0 tenant of the file, 1 of the login, 2 the chosen one
    int Variante = 0;
    bool Mandanten = true;
    bool Fahrer = true;
    bool Fahrzeug = true;
    bool Whitelist = false;
    bool Schaublatt = true;
    bool SchaublattBmp = false;
    bool SonstigeZeiten = true;
    bool Fahrerkarten = true;
    bool Massenspeicher = true;
    bool EditDigitaleDaten = true;
    int Modus = 0;              ///< 0 by hand, 1 automatic, 2 daily at ModusUhrzeit
    TDateTime ModusUhrzeit = 0; ///< time of day (part of a day)
    int ModusStart = 0;         ///< 1: re-arm the timer after the settings dialog
    int ModusClose = 0;         ///< 1: end the program after an import
    QString Verzeichnis;
    QString Datei;                        ///< kept and written, not used
    std::array<QString, 3> DateiVariante; ///< Datei_0 … Datei_2
    int Typ = 1;                          ///< 0 folder, 1 file
    int Status = 1;                       ///< after an import: 0 keep, 1 rename, 2 delete
    int ImportMandant = 0;                ///< the tenant chosen in the main window
    int Index = 0;                        ///< 1: "Doppelte Datensätze ignorieren"
    /** The next day of the timed run; today after each read, never stored. */
    TDateTime NaechsterTermin = 0;
};

/** The settings file's name in the program folder. */
QString ImpEinstellungenDatei(const QString &programmOrdner);

/**
 * Reads the settings file (defaults where a key is missing or unreadable; a missing file gives
 * all defaults); heute becomes the next timer day.
 */
TRecImpEinstellungen LadeImpEinstellungen(const QString &datei, TDateTime heute);

/**
 * Writes the keys the program changes and keeps every other line of the file as it stands.
 * False when the file cannot be written.
 */
bool SpeichereImpEinstellungen(const QString &datei, const TRecImpEinstellungen &rec);
