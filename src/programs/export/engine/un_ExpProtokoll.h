#pragma once

// The export protocol without its memo: the line format, the head of a reading run, the log
// file beside the export file, and the column tables of the data grid per variant.

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

/** The label padded with "." to exactly 60 characters (a longer one is cut to 60). */
QString ProtokollLabel(const QString &label);
/** A value line: the padded label, ": " and the value. */
QString ProtokollZeile(const QString &label, const QString &wert);
/** A continuation line: 62 blanks and the text, so that it lines up with the values. */
QString ProtokollFortsetzung(const QString &text);

/** "DROVANA_EXP_<yyyymmddhhnnss>.LOG" of the time. */
QString GetExportLogDateiname(TDateTime jetzt);

/** Where SpeichereProtokoll wrote the log, or why it could not. */
struct ExportLogResult
{
    bool ok = false;
    QString path;
    QString error;
};

/**
 * Saves the lines as a text file named by GetExportLogDateiname in the folder of the export
 * file; when that fails, in the export folder ("Export/") of the program folder. Nothing happens
 * for an empty protocol (ok, no path).
 */
ExportLogResult SpeichereProtokoll(const QStringList &zeilen, const QString &exportDatei,
                                   const QString &programDir, TDateTime jetzt);

namespace DrovanaExp {

/** A column of the export data grid (its own record, apart from the report's of that name). */
struct TRecGridColumn
{
    QString Caption;
    int Taetigkeit = -1;          ///< -1 text column, 0 to 5 activity column
    int Breite = 0;               ///< width in characters
    std::uint8_t Ausrichtung = 0; ///< 0 left, 1 right, 2 centred
    std::uint8_t Wertart = 9;     ///< 0 number, 4 date, 5 time, 7 date and time, 8 duration, 9 text
};

} // namespace DrovanaExp

/** The columns of a variant's data grid (empty outside 0 to 6). */
std::vector<DrovanaExp::TRecGridColumn> GridSpalten(int variante);
/** The short name of an activity column: "RZ", "BE", "AR", "LZ", "??", "Man". */
QString TaetigkeitKurzname(int art);

/** What the head of a reading run records, as the window shows it (texts translated). */
struct ExportProtocolHead
{
    QString caption;  ///< the window caption
    QString vom;      ///< the translated "vom"
    QString jetzt;    ///< the current date-time with seconds, formatted
    QString benutzer; ///< login name
    QString nachname, vorname;
    int datenbankArt = 0;
    QString dbPfad, dbServer, dbName;
    QString version; ///< program version, " / " and database version
    int variante = 0;
    int modus = 0;
    QString varianteName, umfangName, modusName;
    QString uhrzeit; ///< ModusUhrzeit as hh:nn:ss
    int modusStart = 0, modusClose = 0, option = 0, modusCountdown = 0;
    int modusZeitraum = 0, modusZeitraumAb = 0;
    QString zeitraumName;
    QString exportDatei;
    QString statusText;
    /** The selection lines, already made by the caller from the page's controls. */
    QStringList auswahl;
};

/**
 * The head lines of a reading run, in their order; the labels and fixed texts pass tr (the
 * translation routine), "Ja"/"Nein" through ja.
 */
QStringList ProtokollKopf(const ExportProtocolHead &h, QString (*tr)(const QString &));
