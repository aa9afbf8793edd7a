#pragma once

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <functional>

/** How the reading of one exchange file ended. */
enum class ExchangeFileOutcome {
    Valid,      ///< a "000" line was read
    NoHeader,   ///< no "000" line before the first record: not an exchange file
    Cancelled,  ///< the run was cancelled between two lines
    Unreadable, ///< the file could not be opened
};

/**
 * The files of an import folder that end in ".txt" (any case), sorted by name so that a run is
 * repeatable; full paths.
 */
QStringList ImportDateien(const QString &verzeichnis);

/**
 * The handler key of a record line for an import variant (0, 1 or 2): "005", "010", "011",
 * "012", "020", "110", "111" in every variant; "120", "125"/"126", "130", "140"/"141",
 * "145"/"146", "150" in variants 1 and 2. Empty for every other line.
 */
QString DispatchType(const QString &line, int variante);

/**
 * Reads an exchange file line by line: lines empty after trimming are skipped; a line starting
 * with "000" makes the file valid; a record line before the first "000" line ends the reading.
 * Every record line with a handler in the variant goes to `handle`; other lines are ignored.
 * `cancelled` is asked before every line. The text is UTF-8, or Windows-1252 when it is not
 * valid UTF-8.
 */
ExchangeFileOutcome
ReadExchangeFile(const QString &pfad, int variante, const std::function<bool()> &cancelled,
                 const std::function<void(const QString &satzart, const QString &line)> &handle,
                 QString *fehler = nullptr);

/** "DROVANA_IMP_yyyymmddhhnnss.LOG" for the moment. */
QString GetProtokollDateiname(TDateTime jetzt);

/**
 * Moves a file handled by a successful import out of the way: variants 0 and 1 to the same base
 * name with ".AAA", variant 2 to the base name, "_", the moment and ".AAA". An existing target is
 * never replaced: the file then keeps its name. The new name, or empty when it was not moved.
 */
QString BenenneImportierteDateiUm(const QString &pfad, int variante, TDateTime jetzt);
