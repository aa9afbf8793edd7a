#pragma once

// The "K&opieren Server" button of the reading windows: the question, the copy into the server
// folder and its messages.

#include <QString>

#include <functional>

struct TEinstellungen;

/**
 * Asks whether the read file goes into the server folder and copies it there (with
 * `grossschreiben` under its upper-cased name). A missing server folder is reported. After a
 * copy `kopiert` runs (the window marks its files imported and its data archived), the copies
 * are counted and the copy is reported. True when the file was copied.
 */
bool CopyToServerFolderAsked(TEinstellungen &e, const QString &datei,
                             const std::function<void()> &kopiert, bool grossschreiben = false);

/**
 * The copy of a file read from a device: after the copy the file is marked imported and
 * `archiviert` is set.
 */
bool CopyReadFileToServer(TEinstellungen &e, const QString &datei, bool &archiviert);
