#pragma once

// What the archive overview and the calendar of one card or vehicle do alike with a day cell:
// the enabling of the day menu by the program's windows, the preset of one day, the GPS route
// of the day, the loading of an archive file and the chart-disc detail view of a stored disc or
// of a downloaded day.

#include "list_preset.h"

#include <QString>

#include <functional>
#include <memory>

class TArchivTagMenue;
class TfoAbsBasis;
class TfoSchaublattDetailansicht;
class THvbConnection;
class TObjSchaublatt;
class TObjTag;
struct ArchiveViewInputs;

namespace ArchivAnzeige {
struct TTagMenue;
}

/** The preset of a list window for one day of a record. */
TRecVorgabenListenauswahl ArchiveDay(int id, double datum);
/**
 * Enables the fixed entries of the day menu `m` built for the day: each needs its window
 * among the opener's inputs; "Sonstige Zeiten" is a card's.
 */
void EnableArchiveDayMenu(TArchivTagMenue &menue, const ArchivAnzeige::TTagMenue &m,
                          const ArchiveViewInputs &inputs, bool fahrzeug);
/** The GPS route evaluation of the day of record `id`, with the day's file and device. */
void OpenArchiveGpsRoute(const TArchivTagMenue &menue, const ArchiveViewInputs &inputs, int id,
                         double datum, const TObjTag *tag, bool fahrzeug);
/**
 * "Laden": the archive file into the opener's download holder, asking first (message 8) when
 * its data are not archived.
 */
void LoadArchiveFile(TfoAbsBasis &window, const ArchiveViewInputs &inputs, int herkunft,
                     const QString &pfad);
/**
 * A stored chart disc in the detail view `view` gives (mode 0 show, 1 delete), kept in
 * `gezeigt` until the next; true when the view deleted it. A disc that cannot be read asks for
 * no view.
 */
bool ShowStoredDisc(const std::function<TfoSchaublattDetailansicht &()> &view,
                    THvbConnection *connection, bool lokal, int id, int modus, bool anzeigen,
                    std::unique_ptr<TObjSchaublatt> &gezeigt);
/** A downloaded day of an archive file as chart disc in the detail view. */
void ShowFileAsDisc(TfoSchaublattDetailansicht &view, const TfoAbsBasis &window, bool lokal,
                    int herkunft, const QString &pfad, bool anzeigen, double datum);
