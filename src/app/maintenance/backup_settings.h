#pragma once

// The settings file as a backup carries it. A backup zip can be mailed, so it never holds what
// opens the database or an outside service: the stored passwords and the installation key that
// turns them back into plain text stay out; every other line is kept as it is.

#include <QByteArray>
#include <QString>

/**
 * The text of a settings file without the keys that hold a password, a key or a secret, and
 * without the section [Crypt]; all other lines, comments and line ends unchanged.
 */
QByteArray SettingsForBackup(const QByteArray &settings);

/** Writes SettingsForBackup of source into target (owner-only); false when either fails. */
bool WriteSettingsForBackup(const QString &source, const QString &target);
