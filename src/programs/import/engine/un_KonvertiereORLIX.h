#pragma once

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class tuKarten;

/**
 * What the other-times pre-conversion needs of its run: the logged-in tenant and user, the card
 * lookup, the short codes of the tenant's ten other-time groups and the clock.
 */
struct OrlixContext
{
    int Mandant = 0;
    QString Benutzer;
    /** Row ID of a card number in this database, or -1 when no row may be used. */
    std::function<int(const QString &kartennummer)> FindCard;
    /** Short code of each other-time group 0 to 9. */
    std::array<QString, 10> Kuerzel;
    /** The current moment (conversion stamp, century window, backup name). */
    std::function<TDateTime()> Clock;
};

/** The converted lines, the error list entries and the number of rejected lines. */
struct OrlixResult
{
    QStringList Lines;
    QStringList Fehler;
    int Fehleranzahl = 0;
};

/**
 * Converts the lines of a delivered other-times file (card number in characters 1-16, date
 * "dd.MM.yy" in 17-24, time-kind code in 25) into the header and the delete and insert records
 * of an exchange file whose card IDs are those of this database.
 */
OrlixResult ConvertOrlixLines(const QStringList &lines, const OrlixContext &context);

/** One date "dd.MM.yy" (two-digit years in the hundred years from 50 before `heute`); 0 when none.
 */
TDateTime ParseOrlixDate(const QString &text, TDateTime heute);

/** The file name without extension, "_", the moment as "yyyymmddhhnnss" and the extension. */
QString GetSicherungsDateiname(const QString &dateiname, TDateTime jetzt);

/**
 * Rewrites the delivered file in place into an exchange file (a file that starts with
 * "000;DROVANA" keeps its content) after saving the delivered bytes under the backup name, which
 * it returns. An unreadable or unwritable file gives an empty name and an entry in result.Fehler;
 * the delivered content is then untouched.
 */
QString KonvertiereORLIX(const QString &dateiname, const OrlixContext &context,
                         OrlixResult &result);

/** The card lookup of the pre-conversion over the card table for the logged-in tenant. */
std::function<int(const QString &)> OrlixCardLookup(tuKarten &karten, int mandant);
