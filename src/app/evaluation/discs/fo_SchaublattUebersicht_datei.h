#pragma once

// The archive-file mode of the disposition overview without widgets: the activities of one
// archived card download file become the driver's events, beside the other times and chart
// discs the archive holds for the card and period.

#include "tu_hlibTy.h"

#include <QString>

class ActivityGathering;
class THvbConnection;

/** The archive file a disposition is shown for in archive-file mode. */
struct DispositionArchiveFile
{
    int Satzart = 0; // data origin code: 3 to 6 card files, 7 and 8 vehicle-unit files
    QString Dateiname;
    TDateTime Zeit = 0; // the card's last download
};

/** What reading the archive file gave. */
enum class DispositionFileResult {
    Gelesen,    ///< a card file: its activities are listed
    KeineKarte, ///< a vehicle-unit file or another kind: no events, no message
    Fehlt,      ///< the file is missing (told with 068 when the file was handed over)
    Unlesbar,   ///< the file exists but does not load (133)
};

/**
 * Reads the card file of the record into the gathering (disposition variant): each visible
 * activity becomes an event of origin 4 with the card's number and names; manual entries
 * without an inserted card carry the manual mark, undetermined times the kind 4. With a
 * connection the other times and chart discs of the card in the gathering's period are read
 * first. kartennummer receives the card's number.
 */
DispositionFileResult readDispositionFile(ActivityGathering &gathering,
                                          const DispositionArchiveFile &datei,
                                          bool ungesteckteZeiten, THvbConnection *connection,
                                          QString *kartennummer = nullptr);
