#pragma once

// The data lines of the CSV export variants, written from the rows of the export data grid
// into a line sink: the time-recording protocol (3), the activities by personnel number (4)
// and the driver activity protocol (6).

#include <QString>

#include <functional>

class THStringGrid;

namespace DrovanaExp {

/** Where the writers put their lines and what they report. */
struct CsvZiel
{
    /** One line with its CR LF. */
    std::function<void(const QString &)> zeile;
    /** A line of the run protocol. */
    std::function<void(const QString &)> protokoll;
    /** After each written line (progress and record count of the run). */
    std::function<void()> geschrieben;
};

/** A duration as total hours and minutes, "%2.2d:%2.2d": 08:30, 27:05. */
QString DauerToStr(double dauer);

/**
 * Variant 3: card number, day, kind, begin, end, duration and registration of each event row;
 * rows without a card number are left out. Gives the lines written.
 */
int ExportiereZeiterfassung(const THStringGrid &grid, const CsvZiel &ziel);

/**
 * Variant 4: the personnel number brought to 8 characters (leading zeros; a longer one keeps
 * its first 8 and is named in the protocol), day, kind, begin and end; rows without a
 * personnel number are left out.
 */
int ExportierePersonalnummer(const THStringGrid &grid, const CsvZiel &ziel);

/** Variant 6: the texts of every column of the row as the grid shows them, escaped. */
int ExportiereFahrerTaetigkeiten(const THStringGrid &grid, const CsvZiel &ziel);

} // namespace DrovanaExp
