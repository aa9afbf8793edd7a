#pragma once

// The raw display of a vehicle-unit download without a window: one text line per card
// insertion, card withdrawal and activity record of the file model, in file order.

#include <QStringList>

class TObjDTCO;

/**
 * The lines of the model's card insertion records (insertion and withdrawal line) and activity
 * records (one line), in the order of the records; empty without such records. The activities'
 * ends are those of the model's time line (`TObjDTCO::BuildLists`), as the views build it.
 */
QStringList RawTimelineLines(TObjDTCO &dtco);
