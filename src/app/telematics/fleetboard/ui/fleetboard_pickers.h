#pragma once

// The pick buttons beside the driver and vehicle ranges of the FleetBoard windows: one opens
// the cards or vehicles overview for "from", one for "to", one copies "from" into "to".

#include "fleetboard_run.h"

#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QHBoxLayout;
class QToolButton;
class QWidget;
class TfoAbsBasis;

namespace FleetboardPickers {

/**
 * A date edit of the FleetBoard windows (date and time, date or time alone) that shows no text
 * while it holds the zero date: a stored 0 is "no date", never 30.12.1899. Reading such an edit
 * gives 0 again.
 */
void showNoDateEmpty(QDateTimeEdit *edit);
/** The time edit beside such a date edit shows no text either while the date shows none. */
void showTimeEmptyWithDate(QDateTimeEdit *date, QDateTimeEdit *time);

/** Fills a range combo: the entries' texts, their keys as data and their row IDs. */
void fill(QComboBox *combo, const std::vector<FleetboardAuswahlEintrag> &entries,
          bool withKey = false);

/** Positions a range combo on the entry of a row ID; false when the list does not hold it. */
bool positionOnId(QComboBox *combo, int id);

/** A picker over the user overview: the chosen user's name, empty when none was taken. */
using UserPicker = std::function<QString(TfoAbsBasis *window)>;
/** A picker over the cards overview restricted to driver cards: the chosen card's ID or 0. */
using DriverCardPicker = std::function<int(TfoAbsBasis *window)>;
/**
 * The pickers the area that owns the user and card overviews sets once at start-up; unset,
 * the driver pickers use the card picker of the driver selections and the user picker stays off.
 */
void SetDefaultPickers(DriverCardPicker driverCards, UserPicker users);
UserPicker DefaultUserPicker();

/** The driver-card picker of the cards overview for a window (none: its buttons stay off). */
std::function<int()> driverPicker(TfoAbsBasis &window);
/** The vehicle picker of the vehicles overview for a window (none: its buttons stay off). */
std::function<int()> vehiclePicker(TfoAbsBasis &window);

/**
 * Puts the combo and its pick button `<prefix>Von` or `<prefix>Bis` into a row; the copy
 * button `<prefix>VonBis` goes behind the "from" combo. `pick` gives the chosen row's ID or 0.
 */
QHBoxLayout *rangeRow(QWidget *parent, QComboBox *combo, const QString &objectName,
                      const std::function<int()> &pick);
/** The button that copies the "from" choice into the "to" combo (by the entries' keys). */
QToolButton *copyButton(QWidget *parent, const QString &objectName, QComboBox *from, QComboBox *to);

} // namespace FleetboardPickers
