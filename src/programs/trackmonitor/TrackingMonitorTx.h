#pragma once
// The tracking monitor's tables and the rules of its configurator that need no window: list
// tags and groups, the validity texts of assignments, the counts of a monitor, the proposal
// and check of monitor names, tiling and stacking, and which assignment rows changed.

#include "tu_hlibTy.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

/** View styles of the lists: icons, small icons, list, report. */
struct tViewStyleDescriptionRec
{
    const char *Caption;
    int ViewStyle;
};
inline constexpr tViewStyleDescriptionRec ViewStyleDescriptions[4] = {
    {"große Symbole", 0}, {"kleine Symbole", 1}, {"kurze Liste", 2}, {"detaillierte Liste", 3}};

/** The list groups: 0 none, 1 vehicles, 2 drivers, 3 driver groups, 4 states. */
inline constexpr const char *ItemGroupHeaders[5] = {"", "Fahrzeuge", "Fahrer", "Fahrergruppe",
                                                    "Status"};

/** A list column: caption (translated), minimum width, width (-1 contents, -2 header). */
struct tColumnDescriptionRec
{
    const char *Caption;
    Qt::Alignment Alignment;
    int Width;
};
inline constexpr tColumnDescriptionRec AssignmentColumns[4] = {
    {"Objekt", Qt::AlignLeft, -1},
    {"Zuweisungsname", Qt::AlignLeft, -1},
    {"gültig von", Qt::AlignLeft, -2},
    {"gültig bis", Qt::AlignLeft, -2}};

/**
 * The custom colours the marker colour dialog offers, as colour values like a row's marker
 * colour (red in the low byte, blue in the high one: 255 is red).
 */
inline constexpr int IconColorCustomColours[16] = {
    0x000080, 0x800000, 0x008000, 0x808000, 0x008080, 0x800080, 0x808080, 0x606060,
    0x000040, 0x400000, 0x004000, 0x404000, 0x004040, 0x400040, 0x404040, 0x303030};
/** A colour value (red in the low byte) as a colour, and back. */
QColor ColourOfValue(int value);
int ValueOfColour(const QColor &colour);

/** The tags of the tracking lists: a monitor's object list, the configurator's assignments. */
inline constexpr int MonitorListTag = 15092009;
inline constexpr int AssignmentListTag = 16092009;

/** True when the tag is one of the two tracking lists (a drag from it is accepted). */
bool IsTrackingDragSource(int listTag);
bool IsTrackingListView(int listTag, int wanted);

/** The group of an assignment's area: 0 vehicles give 1, 1 drivers give 2, others 0. */
int GroupOfBereich(int bereich);

/**
 * A validity date as the lists show it: "unbegrenzt" (translated) outside 1 January 1800 and
 * 31 December 3999, else "dd/ MMM YYYY" (the slash the configured date separator) and the long
 * time.
 */
QString ValidityText(TDateTime value);

/** What a monitor window reports of itself. */
struct TMonitorCounts
{
    int Groups[5] = {0, 0, 0, 0, 0};
    int Total = 0;
    bool Visible = false;
};

/** "total (vehicles/drivers)". */
QString CountsText(const TMonitorCounts &counts);

/** The first "Monitor n" (n from 1) that none of the names has, compared without case. */
QString ProposeMonitorName(const QStringList &names, const QString &stem);
/** True when a name equals one of the names without regard to case. */
bool MonitorNameTaken(const QStringList &names, const QString &name);

/** Rows and columns of the tiling of n windows: rows grow first while they equal columns. */
struct TTileGrid
{
    int Rows = 1;
    int Columns = 1;
};
TTileGrid TileGrid(int n);
/** The rectangles of n tiled windows on an area of the size, in array order. */
std::vector<QRect> TileRects(int n, int width, int height);
/** The rectangles of n stacked windows, each moved by a step of at most the caption height. */
std::vector<QRect> StackRects(int n, int width, int height, int captionHeight);

/** One row of the assignment list as shown. */
struct TAssignmentRow
{
    int ID = 0;
    int Group = 0;
    QString Caption;
    QStringList SubItems;

    bool operator==(const TAssignmentRow &) const = default;
};

/**
 * The refresh rule of the assignment list: rows of the query update the shown row with the same
 * ID in place, walking the query until a row has no shown row. Returns true when the list must
 * be rebuilt (a row without shown row, or a different count); false when the in-place updates
 * were enough. Shown rows are changed in place in either case.
 */
bool ZuweisungenGeaendert(std::vector<TAssignmentRow> &shown,
                          const std::vector<TAssignmentRow> &rows);
