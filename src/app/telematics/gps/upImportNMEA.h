#pragma once

// The GPS data import without its window: the six steps, the identification of a file source,
// the copy of a file with progress, the device and assignment look-ups and the storage of the
// positions read.

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class THvbConnection;

/** The steps of the import, 0 to 5. */
inline constexpr int ImportSchritte = 6;
/** "Warten auf Start" ... "Leeren des Loggers" (translated). */
QString ImportSchrittText(int schritt);
/** "Schritt n von 6:" for a step (0 gives "Schritt 1 von 6:"). */
QString ImportSchrittTitel(int schritt);

/** The identification of a file: its name cut before the first blank, "-", "." or "_". */
QString DateiIdentifikation(const QString &pfad);

/**
 * Copies a file into the stream in blocks of a hundredth of its size (at least 4096 bytes),
 * reporting the percentage after each block and 100 at the end; false when it cannot be read.
 */
bool readNmeaFile(const QString &pfad, QByteArray &stream,
                  const std::function<void(double)> &progress);

/**
 * The message of a file that gave no position: its lines that are no NMEA sentence, the first
 * twenty by number and the count of all (`zeilen` from 1, ascending).
 */
QString UngueltigeZeilenMeldung(const QString &pfad, const std::vector<int> &zeilen);

/** The device number of an identification; 0 when there is no such device. */
int GeraeteID(THvbConnection *connection, const QString &identifikation);
/** The device's name, the identification when the name is empty, empty without device. */
QString GeraeteBezeichnung(THvbConnection *connection, const QString &identifikation);
/** True when the device has an assignment in the tenant (an error counts as none). */
bool HatZuweisung(THvbConnection *connection, int geraetId, int mandant);

/** What saving needs from the window: the questions and editors it opens. */
struct TImportNMEADialoge
{
    /** A message (text with its message dialog kind). */
    std::function<void(const QString &, int)> Meldung;
    /** Runs the device editor for a new device; true when it ended with OK. */
    std::function<bool(const QString &identifikation, int geraetetypIndex)> NeuesGeraet;
    /** Runs the assignment editor for the device; true when it ended with OK. */
    std::function<bool(int geraetId)> NeueZuweisung;
};

/**
 * Saving: the device must exist ((388) offers a new one, else (389) and nothing is stored), an
 * assignment is asked for ((394); stored all the same), then the positions are merged into the
 * device's stored days. The number of new positions, -1 when nothing was stored.
 */
int storeNmea(THvbConnection *connection, int mandant, const QString &benutzer,
              const QString &identifikation, int geraetetypIndex, const QByteArray &stream,
              const TImportNMEADialoge &dialoge, const std::function<void(double)> &progress = {});
