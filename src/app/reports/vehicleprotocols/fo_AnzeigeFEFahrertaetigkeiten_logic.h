#pragma once

// The daily printout of driver activities of a vehicle-unit download, built without a window:
// the numbered printout blocks as rows of four cells with texts and pictogram names.

#include "tu_hlib.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class TObjDTCO;

/** One cell of a printout row: text, pictograms drawn side by side, optional middle line. */
struct FEPrintoutCell
{
    QString Text;
    QStringList Bilder;
    int Ausrichtung = 0;     // text: 0 left, 2 centred
    int BildAusrichtung = 2; // 0 left, 1 right, 2 centred
    int BildRand = 0;
    bool Linie = false; // dashed line through the middle
    int LinieEinzug = 0;
    bool Info = false; // block header background
};

struct FEPrintoutRow
{
    FEPrintoutCell Zellen[4];
};

/** One day the download holds, as the day list shows it. */
struct FEPrintoutDay
{
    QString Datum;
    QString WoTag;
    QString KMStand;
    TDateTime Date = 0;
};

struct FEPrintout
{
    std::vector<FEPrintoutRow> Zeilen;
    /** Row of each block's header by button name ("sb1", "sb2", "sb3b", ... "sb13"). */
    QHash<QString, int> Bloecke;
};

/** The days of the model's day header records, in file order; empty without such records. */
std::vector<FEPrintoutDay> FEPrintoutDays(TObjDTCO &dtco);

/**
 * Blocks 1 to 8, 11, 12 and 13 of the day. Rebuilds the model's time line, activity sums and
 * event list (they stay so for other users of the model).
 */
FEPrintout FEPrintoutRows(TObjDTCO &dtco, const FEPrintoutDay &tag);

/** Pictograms of an event (ereignis true) or fault of the type code. */
QStringList FEPrintoutTypeGlyphs(int typ, bool ereignis);
