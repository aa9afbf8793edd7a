#pragma once

// The published enumerations of the older time ray, shared by the ray and by the chart-disc
// views that carry its property names.

/** Ray or 24-hour disc. */
enum THSDrawStyle : int { HStrahl = 0, HScheibe = 1 };
/** Where the hour labels of the ray stand. */
enum THSTextPos : int { HSTextDown = 0, HSTextTop = 1, HSTextNone = 2 };
/** The finest tick marks drawn. */
enum THSLineStyle : int { HSLineNone, HSLineHour, HSLine30Min, HSLine15Min, HSLine5Min };
