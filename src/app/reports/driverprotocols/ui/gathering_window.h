#pragma once

// What the windows that gather the activities of a driver selection share (the activity
// protocol and the working-time check): the grid's header from a column table, the tenant's
// time display and archive mode, and the part of the selection their common controls hold.

#include "tu_hlibTy.h"

#include <QString>

#include <initializer_list>
#include <span>
#include <vector>

class DriverSelectionBox;
class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class THStringGrid;
class THvbConnection;
struct GatheringSelection;

namespace GatheringWindow {

/**
 * One column of a grid: caption ("~" separates the header lines), width in letters M,
 * alignment (0 left, 1 right, 2 centre) and cell kind (0 integer, 4 date, 5 time, 8 duration,
 * 9 text).
 */
struct Column
{
    const char *Titel;
    int Breite;
    int Ausrichtung;
    int Art;
};

/**
 * The activity columns both windows list, names `nameWidth` letters wide: surname, first name,
 * card, day, weekday, picture, kind, number, from, to, duration, team, registration, sources,
 * origin, the three groups and the personnel number; then the window's own columns.
 */
std::vector<Column> activityColumns(int nameWidth, std::initializer_list<Column> own);

/** A header row and one empty row with the columns' translated captions, widths and kinds. */
void initGrid(THStringGrid &grid, std::span<const Column> columns);
/** Writes a row's cells on white with the alignment and kind of their columns. */
void setRow(THStringGrid &grid, int row, std::span<const Column> columns,
            std::span<const QString> cells);

/** The time display (0 UTC, 1 local) and archive mode of the tenant's general settings. */
struct Settings
{
    int Zeitdarstellung = 0;
    int Archivmodus = 0;
};
Settings readSettings(THvbConnection *connection, int mandant, const QString &benutzer);

/** The controls the common part of the selection is read from. */
struct Controls
{
    const QComboBox &Sortierung;
    const QComboBox &Herkunft;
    const QCheckBox &Korrekturen;
    const DriverSelectionBox &Fahrer;
    const QCheckBox &Datum;
    const QDateEdit &DatumVon;
    const QDateEdit &DatumBis;
};

/**
 * The selection as the controls hold it: tenant, sort order, the origin among those of
 * `herkunftListe`, corrections, the driver ranges, the period, time display and archive mode.
 * The two options of manual and unknown times are the window's own.
 */
GatheringSelection readSelection(const Controls &controls, int herkunftListe, int mandant,
                                 const Settings &settings);

/** The day a date edit shows, at midnight. */
TDateTime dayOf(const QDateEdit &edit);
/** The date of a date-time, for a date edit. */
QDate dateOf(TDateTime value);

} // namespace GatheringWindow
