#pragma once

// The driver data export of the customer firm Kolmar, without its window: the fixed-width lines
// of the export file, its name, the checks of the export settings and the run that writes the
// file and marks the exported stored rows.

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class THStringGrid;
class THvbConnection;
struct TRecFahrerTageswert;

/** The export variants of "Variante" (the values of `cbExpVariante`). */
enum class KolmarVariante {
    Vorlaeufig = 0,  ///< "Vorläufiger Export", letter V: marks nothing
    Endgueltig = 1,  ///< "Endgültiger Export", letter E: marks the rows read
    Wiederholung = 2 ///< "Wiederholung", letter W: repeats a final export
};

/** The letter of a variant in the file name ("V", "E", "W"). */
QString KolmarVariantenBuchstabe(KolmarVariante variante);

/** A field that did not fit its width: written cut, named in the run's protocol. */
struct KolmarUeberlauf
{
    QString Fahrer; ///< "Nachname, Vorname (Kartennummer)"
    QString Feld;   ///< "Personalnummer", "Kilometer", "Lenkzeit" or "Fahrzeugnummer"
    QString Wert;   ///< the value before it was cut
};

/**
 * Fits a text to 6 characters: a longer one keeps its first 6, a shorter one is padded on the
 * left with "0" (an empty text gives "000000").
 */
QString FormatFeld6(const QString &text);

/**
 * The export line of one day value (34 characters and CR LF, Windows-1252): the day
 * "DD.MM.YYYY", the personnel number, the kilometres driven, the driving minutes and the vehicle
 * number, each fitted to 6. Values that had to be cut are appended to `ueberlauf`.
 */
QByteArray KolmarExportZeile(const TRecFahrerTageswert &wert,
                             std::vector<KolmarUeberlauf> *ueberlauf = nullptr);

/** Whether a day value goes into the file: kilometres or driving time above 0. */
bool IstKolmarExportZeile(const TRecFahrerTageswert &wert);

/**
 * The constant of the file name as the window keeps it: upper case, at most 3 characters; only
 * letters and digits are kept, so it cannot lead out of the export folder.
 */
QString KolmarKonstante(const QString &text);

/**
 * The export file name: folder, constant, "MMYY" of the period's end and the variant letter,
 * ".txt" (constant "FZ", June 2009, preliminary: "FZ0609V.txt").
 */
QString KolmarExportDateiname(const QString &verzeichnis, const QString &konstante, TDateTime bis,
                              KolmarVariante variante);

/** The messages (397), (398) and (400) of the export settings; empty when they pass. */
QStringList CheckKolmarExportParameter(const QString &verzeichnis, const QString &konstante);

/** One stored row that the load run read, as the update list keeps it. */
struct KolmarUpdateEintrag
{
    int Typ = 0;      ///< 0 card day, 1 vehicle-unit day, 2 other times, 3 chart disc
    int Satzart = 0;  ///< `Tage.Satzart`; 0 for chart discs
    int Mandant = 0;  ///< the export tenant
    int Karte = 0;    ///< `ID_Karte`
    int Fahrzeug = 0; ///< `ID_Fahrzeug`; -1 for other times
    TDateTime Datum = 0;
    TDateTime Beginn = 0;
};

/** The list text of an entry: seven values, each followed by ";". */
QString KolmarUpdateText(const KolmarUpdateEintrag &e);
/** Reads a list text back (unreadable numbers read 0). */
KolmarUpdateEintrag KolmarUpdateAusText(const QString &text);

/** What the export run is given. */
struct KolmarExportInput
{
    const THStringGrid *Grid = nullptr; ///< rows 1.. carry TObjFahrerTageswertKolmar
    QString Dateiname;                  ///< from KolmarExportDateiname
    KolmarVariante Variante = KolmarVariante::Vorlaeufig;
    QStringList UpdateListe; ///< sorted texts of KolmarUpdateText
    THvbConnection *Connection = nullptr;
    /** Asked after each row (and given the count written and the grid's rows); true aborts. */
    std::function<bool(int geschrieben, int zeilen)> Abbruch;
    /** Told the text of a step that takes a while ("Exportierte Daten werden aktualisiert…"). */
    std::function<void(const QString &text)> Status;
};

/** What the export run did. */
struct KolmarExportResult
{
    bool Exportiert = false;  ///< the file holds at least one line and is complete
    bool Abgebrochen = false; ///< the user stopped the file loop
    int Zeilen = 0;           ///< lines written
    int DigitaleDaten = 0;    ///< marked day rows of card and vehicle-unit files
    int SonstigeZeiten = 0;   ///< marked other times
    int Schaublattdaten = 0;  ///< marked chart discs
    QStringList Fehler;       ///< messages for the error list
    QStringList Protokoll;    ///< lines for the protocol tab
    std::vector<KolmarUeberlauf> Ueberlauf;
};

/**
 * Writes the export file and, for the final variant, marks every stored row of the update list
 * with 9 in `Export6`. The file is written beside its target and replaces it only when complete;
 * an aborted or failed run leaves the previous file alone and marks nothing. The marks are
 * set in one transaction: a failing statement marks nothing and names the error.
 */
KolmarExportResult ExportKolmar(const KolmarExportInput &input);
