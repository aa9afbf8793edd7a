#pragma once

// Files and folders of the user alone: what holds personal data or guards the program is made
// for the owner only, and a folder for the program's own marks is one no other local user can
// create first or write into.

#include <QIODevice>
#include <QString>

class QByteArray;
class QFileDevice;

/**
 * Creates a folder and its missing parents for the owner alone (mode 0700); folders that exist
 * keep their rights. 0 when the folder exists afterwards, -1 otherwise.
 */
int ForcePrivateDir(const QString &path);

/**
 * Creates an empty file for the owner alone (mode 0600) when none exists, so that what writes it
 * afterwards (truncating, not replacing it) keeps these rights; an existing file is left as it
 * is. True when the file exists afterwards.
 */
bool CreatePrivateFile(const QString &fileName);

/** Narrows an existing file to its owner (mode 0600); false when that fails. */
bool MakeFilePrivate(const QString &fileName);

/**
 * Makes the file that is to be written for its owner alone before its first byte: created empty
 * with mode 0600 when missing, narrowed to 0600 when there. For targets that another routine then
 * writes by truncating (copies). True when the file is private afterwards.
 */
bool PreparePrivateFile(const QString &fileName);

/**
 * Opens `file` (a QFile or a QSaveFile with its name set) for writing with `mode`, readable and
 * writable by its owner alone from its first byte: a QFile as PreparePrivateFile makes it, the
 * temporary file of a QSaveFile narrowed right after it is opened. False (nothing opened) on
 * failure.
 */
bool OpenPrivate(QFileDevice &file, QIODevice::OpenMode mode);

/**
 * A working folder of the program that holds personal data (downloads, exchange files, logs):
 * created with its missing parents for the owner alone (0700), or narrowed to 0700 when it
 * exists and belongs to the user. 0 when it exists afterwards, -1 otherwise.
 */
int MakePrivateWorkFolder(const QString &path);

/**
 * Writes `content` as the file `fileName`, readable and writable by its owner alone from its
 * first byte (a file already there is truncated and narrowed so); removed again when the write
 * fails. True when the whole content is written.
 */
bool WritePrivateFile(const QString &fileName, const QByteArray &content);

/**
 * The user's own folder `name`: below XDG_RUNTIME_DIR when that is set, else below the user's
 * cache folder in the home folder (never the shared temporary folder, where another local user
 * could take the name first). Created with mode 0700 when missing. Refused (empty, the reason in
 * errorText) when it is no real folder, belongs to another user or others may write into it.
 */
QString PrivateUserFolder(const QString &name, QString *errorText = nullptr);
