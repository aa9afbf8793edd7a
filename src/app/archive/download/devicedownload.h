#pragma once

#include <QString>

#include <cstdint>

class TDTGDaten;
struct TRecStatusdaten;

/**
 * What the device download windows share: loading a downloaded file into the download holder,
 * the signature rule that decides whether it may be archived, and the texts of reader errors.
 * The vehicle-unit and card halves live in two units (the two models' headers do not mix).
 */
namespace DeviceDownload {

/**
 * The status record of a file the holder has read: the import file's name, folder, date and
 * size, whether it is `geladen`, and then `herkunft` as its origin (none otherwise). Answers
 * `geladen`.
 */
bool TakeLoadedFile(TRecStatusdaten &status, const QString &pfad, bool geladen,
                    std::uint8_t herkunft);

/** Origins of downloads read directly from a vehicle unit. */
enum : std::uint8_t { OriginCardFromVu = 5, OriginVu = 7 };

/**
 * Loads a vehicle-unit download into the holder (signatures checked) and fills its status
 * record: file name and folder, date, size, loaded, origin. False when it cannot be loaded.
 */
bool LoadVuFile(TDTGDaten &halter, const QString &pfad, std::uint8_t herkunft);
/** The identification number of the loaded vehicle unit. */
QString VuVin(const TDTGDaten &halter);
/** Number of failed or impossible signature checks of the loaded vehicle-unit file. */
int VuSignatureFailures(const TDTGDaten &halter);
/**
 * The signature rule of vehicle-unit files: no failed check, or exactly one and that in the
 * detailed speed block.
 */
bool VuSignatureAccepted(const TDTGDaten &halter);

/** Loads a card download into the holder (signatures checked) and fills its status record. */
bool LoadCardFile(TDTGDaten &halter, const QString &pfad, std::uint8_t herkunft);
QString CardNumber(const TDTGDaten &halter);
/** First names, a blank and surname, trimmed. */
QString CardHolderName(const TDTGDaten &halter);
/** The signature rule of cards: no failed check at all. */
bool CardSignatureAccepted(const TDTGDaten &halter);

/** The additional text of reader errors 1 to 7 (empty for others). */
QString ReaderErrorText(int code);

/**
 * A free name for a file put aside: the name itself, or with "_1", "_2", ... before the
 * extension, the first that does not exist.
 */
QString FreeFileName(const QString &pfad);

/**
 * The text of an archiving failure by the area and code the holder reports (`LetzterFehler`).
 */
QString ArchiveFailureText(int bereich, int code);

} // namespace DeviceDownload
