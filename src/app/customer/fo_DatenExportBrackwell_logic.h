#pragma once

// The payroll workbook of the expense protocol: sheet "FA" with every driver day, per-driver
// sums and the supplement formulas, one page per driver; sheet "HR" with five booking lines
// per driver that refer to the driver's sums on "FA".

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <vector>

class THStringGrid;

/** What the export takes from the protocol. */
struct BrackwellExportInput
{
    THStringGrid *Grid = nullptr; ///< header in row 0; rows carry TObjSpesenTageswert
    TDateTime Von = 0;            ///< 0 when the protocol had no period
    TDateTime Bis = 0;            ///< the period's end, else today
    int Sortierung = 0;           ///< 0 name, 1 card number, 2 personnel number
};

/** One finished driver on "FA": group number, first detail row and footer row (1-based). */
struct BrackwellGroup
{
    int Gruppe = 0;
    int ErsteZeile = 0;
    int Fusszeile = 0;
};

/**
 * Numbers the drivers of the grid rows (row objects' Kennung, starting with 1): a new driver
 * begins where, by the sort, surname or first name (0), the card number (1) or the personnel
 * number (2) differ from the previous row's; any other sort leaves every row in group 0.
 */
void NummeriereGruppen(THStringGrid &grid, int sortierung);

/**
 * Writes the workbook to `fileName` (".xlsx"): into a temporary file beside it that replaces
 * the target only when complete, so a failure leaves no half file. False with the reason in
 * `fehler`. `gruppen` receives the drivers as written on "FA".
 */
bool WriteBrackwellWorkbook(const BrackwellExportInput &input, const QString &fileName,
                            QString &fehler, std::vector<BrackwellGroup> *gruppen = nullptr);

/** The column letters of a 0-based column ("A", "AT"). */
QString SpaltenName(int spalte);
