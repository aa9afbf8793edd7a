#pragma once

// The export program's own settings and saved selection, their file "DROVANA_EXP.INI" beside
// the program, the table of the export variants and the period of the automatic runs.

#include "tu_hlibTy.h"

#include <QString>

#include <array>
#include <utility>

namespace DrovanaExp {

/**
 * The export program's settings and the selection of its selection pages (its own record, apart
 * from the row of the settings table of the same name).
 */
struct TRecEinstellungen
{
    bool Konfiguriert = false; ///< the export file name of the current variant is set
    int Variante = 0;
    int Umfang = 0;
    int Modus = 0;
    TDateTime Datum = 0; ///< day of the next timed export
    TDateTime ModusUhrzeit = 0;
    int ModusCountdown = 20;
    int ModusStart = 0;
    int ModusClose = 0;
    int ModusZeitraum = 0;
    int ModusZeitraumAb = 56;
    int Standort = 0;
    QString Verzeichnis;
    std::array<QString, 7> Datei;
    int Status = 0;
    int Schaublatt = 0;
    int Option = 0;
    int DateiMandant = 0; ///< key Export/Mandant: the tenant in the file name
    // Saved selection (section Auswahl).
    int Sortierung = 0;
    int Mandant = 0; ///< key Auswahl/Mandant: the tenant choice
    int Name = 0;
    QString NameVon, VornameVon, NameBis, VornameBis;
    int KartenNr = 0;
    QString KartenNrVon, KartenNrBis;
    int RegNr = 0;
    QString RegNrVon, RegNrBis;
    int VIN = 0;
    QString VINVon, VINBis;
    int Matchcode = 0;
    QString MatchcodeVon, MatchcodeBis;
    int FahrzeugNr = 0;
    QString FahrzeugNrVon, FahrzeugNrBis;
    int AuswahlDatum = 0; ///< key Auswahl/Datum: the date range is on
    TDateTime DatumVon = 0;
    TDateTime DatumBis = 0;
    int Zeiten = 1;
    int Beifahrer = 0;
    int KMStandKartendaten = 1;
    int KMStandMassenspeicherdaten = 1;
    int KMStandHerkunft = 0;
};

} // namespace DrovanaExp

/** Number of export variants (0 to 6). */
inline constexpr int ExportVariantCount = 7;

/** The settings file in the program folder. */
QString ExpEinstellungenDatei(const QString &programDir);

/**
 * Reads every key of the file with its default where it is missing or unreadable (letters in a
 * number, a value out of its range, an overlong text). Dates are read in the ISO form this
 * program writes and in the locale forms of older files. The configured flag is false and
 * Datum is today afterwards.
 */
void LeseEinstellungen(DrovanaExp::TRecEinstellungen &rec, const QString &datei, TDateTime heute);
/**
 * Writes every key of the three sections (dates in ISO form) and flushes the file, which is its
 * owner's alone (the selection names drivers, cards and vehicles).
 */
bool SchreibeEinstellungen(const DrovanaExp::TRecEinstellungen &rec, const QString &datei);

/**
 * The period of an automatic run: kind 1 up to today 00:00, kind 2 up to the last day of the
 * previous month at 23:59:59.999; from is that minus the days. Other kinds give (0, 0).
 */
std::pair<TDateTime, TDateTime> BerechneZeitraum(int art, int tage, TDateTime heute);

/** The untranslated name of a variant ("" outside 0 to 6). */
QString VariantenName(int variante);
/** The default export file of a variant. */
QString VariantenStandardDatei(int variante);
/** The export folder in the program folder: "Export", the folder the main program makes. */
QString ExportOrdnerName();
/** Texts of the scope, the mode, the period kind and the file status (untranslated). */
QString UmfangText(int umfang);
QString ExpModusText(int modus);
QString ZeitraumText(int art);
QString StatusText(int status);

/**
 * Default file names: a variant whose stored name is empty (variants 0 to 2 only while the
 * configured flag is false) gets the program folder, the export folder (ExportOrdnerName) and
 * its default file; variant 3 gets the bare default name and Verzeichnis the export folder.
 */
void SetzeStandardDatei(DrovanaExp::TRecEinstellungen &rec, const QString &programDir);
