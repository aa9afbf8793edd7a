#pragma once

#include <QString>

class TfoAbsBasis;
class THvbConnection;

/**
 * Opens the disposition overview on one download file (archive-file mode, started at once)
 * with the opener's user, tenant and settings, and frees it afterwards.
 */
void ZeigeDisposition(TfoAbsBasis &besitzer, THvbConnection *verbindung, int herkunft,
                      const QString &datei, double letzterDownload);
