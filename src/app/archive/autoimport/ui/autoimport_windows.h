#pragma once

class WindowRegistry;

/**
 * Registers the automatic file import (AutoFileImport, kept beside the opener for the run).
 * Its state line stands at the foot of the start page, made with it. Its menu entry
 * "mmDatenAutoDateiimport" switches it on or off as the entry's check state says. The opener
 * tells it by name: "autoFileImportSettings" the settings were read (after a login, a user or
 * tenant switch, the settings window): the import is made on the first and takes the settings,
 * and the check that no maintenance runs when the preset's `Value` holds one (a
 * std::function<bool()>, true while none runs); "autoFileImportStartUp" the start-up's
 * automatic functions: switched on as set; "autoFileImportStartMessage" window message 0x13A8
 * with the wParam in the preset's `Selection.ID`, posted; "autoFileImportEnd" the run ends: the
 * timer stops. Each gives 1, or 0 before the settings made the import.
 */
void RegisterAutoImportWindows(WindowRegistry &registry);
