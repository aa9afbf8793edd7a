#pragma once

// The print of a vehicle unit's speed list, shared by the speed list windows.

#include <QString>

class THStringGrid;

/**
 * Prints the speed list under `titel`, scaled to the page width with a shaded header, into
 * `pdfDatei` (empty: the printer). False with the print's error text in `fehler`.
 */
bool PrintSpeedList(THStringGrid &grid, const QString &titel, const QString &pdfDatei,
                    QString &fehler);
