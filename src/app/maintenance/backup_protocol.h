#pragma once

#include <QString>

/**
 * A line of the protocol of a backup or a restore: an error as " Fehler! " and its text, any
 * other text behind the time it is written; an empty text gives an empty line.
 */
QString BackupProtocolLine(const QString &text, bool error);
