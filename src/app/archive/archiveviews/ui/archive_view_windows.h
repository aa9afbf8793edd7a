#pragma once

#include "archive_view_inputs.h"

class TfoAbsBasis;
class THvbConnection;
class WindowHost;
class WindowRegistry;
struct TRecAnzeigedaten;

/**
 * What a window that opens the archived data of a card or vehicle hands on: the host's held
 * download and the windows the archive views open with a preset, reached through their menu
 * entries or, where they have none, by the names their areas registered them under
 * ("foShowSonstigeZeiten", "foAuswertungNMEA", "foLadeArchivdatei").
 */
ArchiveViewInputs ArchiveViewInputsOf(WindowHost &host);

/**
 * Registers the archive overview of the vehicle units and of the driver cards; and, which other
 * areas' windows open by name, "foArchivUebersicht", the archive overview of the area `Mode` on
 * the month of `Selection.DatumVon` (0: the current one), and "foShowArchiv", the archived days
 * of the card or vehicle whose TRecAnzeigedaten is the preset's `Value`, over the preset's
 * opener.
 */
void RegisterArchiveViewWindows(WindowRegistry &registry);

/**
 * The archive overview, one window kept for the session (freed with the held download), of the
 * vehicle units (area 0), the driver cards (1) or the workshop cards (2), on the month of
 * `month` when given. The windows it opens with a preset are reached through the entries that
 * open them from the menu.
 */
void OpenArchiveOverview(WindowHost &host, int area, double month = 0);

/**
 * The archived days of one card or vehicle (`data`) in the archived-data window, modal over
 * `opener`, with its session and rights; the windows it opens with a preset are reached through
 * the host.
 */
void ShowArchivedDays(WindowHost &host, TfoAbsBasis &opener, const TRecAnzeigedaten &data);
/**
 * The archived days of one card or vehicle (`data`) in the archived-data window, modal over
 * `opener`, with its session and rights, reading from `connection`; `inputs` are the windows it
 * opens with a preset.
 */
void ShowArchivedDays(TfoAbsBasis &opener, THvbConnection *connection, ArchiveViewInputs inputs,
                      const TRecAnzeigedaten &data);
