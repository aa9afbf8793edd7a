#pragma once
// The driver and vehicle status panels and the info window of a monitor row as texts and
// colours, without widgets: what the grids show and the info window's HTML, with every value
// from the database escaped so that a name or address shows as text, never as markup.

#include "un_MonitorData.h"

#include <QColor>
#include <QString>

/** One value cell: its text and background; an invalid colour is the button face. */
struct TStatusCell
{
    QString Text;
    QColor Background;
};

/** The value cells of the driver grid: name, activity, driving-time status per driver. */
struct TDriverGrid
{
    TStatusCell Cells[2][3];
};
/** The value cells of the vehicle grid: moving, speed, odometer, engine speed. */
struct TVehicleGrid
{
    TStatusCell Moving;
    TStatusCell Speed;
    TStatusCell Odometer;
    TStatusCell EngineSpeed;
};

/** The activity short text of a code ("??" out of range). */
QString ActivityText(int code);
/** The driving-time status text and its colour (button face: invalid). */
QString DrivingStatusText(int code);
QColor DrivingStatusColour(int code);

/** The driver grid of a row; a null row (none or several selected) shows "-" everywhere. */
TDriverGrid BuildDriverGrid(const TMonitorData *row);
TVehicleGrid BuildVehicleGrid(const TMonitorData *row);

/** HTML escaping for text and for single-quoted attribute values. */
QString EscapeHtml(const QString &text);

/** The inputs of the info window that are not in the row. */
struct TInfoContext
{
    /** The text of the row's column 2 ("- - -" without position). */
    QString LastFixText;
    /** Attributes of the symbol and moving-status images (" src='…' width=… height=… "). */
    QString AvatarAttributes;
    QString MovingAttributes;
    double LocalOffsetDays = 0;
    TDateTime Now = 0;
};

/** The info window's HTML of a row. */
QString BuildInfoHtml(const TMonitorData &row, const QString &caption, const TInfoContext &context);

/** The image attributes of a PNG file: " src='file:///path' width=w height=h ". */
QString ImageAttributes(const QString &path, int width, int height);
