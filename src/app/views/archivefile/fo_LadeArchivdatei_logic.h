#pragma once

#include <QString>

/** Decisions of the archive file viewer that need no window. */
namespace loadArchiveFile {

/** The vehicle-unit frame shows origins 7, 8 and 12; every other origin the card frame. */
bool IstFahrzeugeinheit(int herkunft);

/**
 * The file to show: the stored name expanded under the archive root; when nothing exists
 * there, the file of the same name in the tenant's archive directory.
 */
QString findArchiveFile(const QString &dateiname, const QString &mandantVerzeichnis);

/** "Datei nicht EU-konform !" for a repaired copy ("_REP" in the name, case-sensitive). */
QString StatusText(const QString &dateiname);

} // namespace loadArchiveFile
