#pragma once

#include <QString>

/**
 * The mark of a repaired copy: true when the file's own name (not its folder) holds "_REP" as
 * the repair routine writes it, in capitals. Every reader that tells a repaired file ("Datei
 * nicht EU-konform !") asks this one rule.
 */
bool IsRepairedFileName(const QString &file);
