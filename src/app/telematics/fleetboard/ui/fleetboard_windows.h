#pragma once

#include <QString>

class WindowHost;
class WindowRegistry;

/**
 * Registers the FleetBoard takeover under "acDatenFleetboardImport": without a preset (or mode
 * 0) it opens by hand; with a fleet row's ID as the preset's mode it downloads that row
 * automatically in the kept window and returns the number of files archived. Other windows
 * open a tenant's account settings by the name "foMandantFleetboard" (the tenant's number and
 * name in the preset's selection). The main window's automatic functions run the automatic
 * downloads by the name "fleetboardAutoDownload" (the mode in the preset, see
 * FleetboardAutoDownload).
 */
void RegisterFleetboardWindows(WindowRegistry &registry);

/**
 * Opens the FleetBoard account settings of a tenant modally with the opener's session; the
 * fleet is selected when it is named. The tenant dialog and the takeover open them this way.
 */
void OpenFleetboardParameter(WindowHost &host, int mandant, const QString &mandantName,
                             const QString &flotte = QString());
