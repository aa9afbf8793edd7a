#pragma once

// The name rules of the file and directory edits without a window.

#include <QString>

/**
 * A usable file name: not empty, no forbidden character (/ * ? " < > |) in its name part, and
 * a folder part that is an existing folder. A bare name without folder is not usable. The
 * folder part may hold "/": it separates the folders of every path here.
 */
bool IsDateinameGueltig(const QString &name);

/** The name without one leading and one trailing double quote. */
QString WithoutQuotes(const QString &name);

/** The folder part of a file name ("" without one). */
QString FolderOf(const QString &name);

/**
 * The text of a directory edit after a folder was chosen: the selected part of the old text is
 * deleted; with multiple folders and text left the new folder is appended after ";", else it
 * replaces the text.
 */
QString JoinChosenDirectory(const QString &text, int selStart, int selLength, const QString &folder,
                            bool multiple);

/** The folder a dropped name stands for: the folder of an existing file, else the name. */
QString DroppedDirectory(const QString &name);

/** True when the name fits the maximum length (0 = unlimited). */
bool FitsLength(const QString &name, int maxLength);
