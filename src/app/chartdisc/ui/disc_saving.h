#pragma once

// The saving of an evaluated chart disc that the import and the evaluation windows share: the
// sums, the overlap with the card's stored discs, the logbook and the writing.

#include "fo_Schaublattauswertung_logic.h"

class TfoAbsBasis;
class THvbConnection;

namespace SBAuswertung {

/** How saving a disc ended. */
enum class DiscSaving { Written, SumsWrong, Refused, WriteFailed };

/**
 * Saves the evaluated `disc` of `window`: with `summen` failed the sums dialog says why
 * (SumsWrong); where the card's stored discs overlap it, the answer state `antwort` or the check
 * dialog (on disc number `nummer`) decides whether it is saved (Refused) and whether the overlap
 * goes into the logbook; then it is written for the user's tenant, with its picture when `bild`
 * (WriteFailed: `ergebnis` tells why).
 */
DiscSaving SaveDisc(TfoAbsBasis &window, THvbConnection *connection, const TObjSchaublatt &disc,
                    const TSummenMeldung &summen, int nummer, TAntwort &antwort, bool bild,
                    TSchreibErgebnis &ergebnis);

} // namespace SBAuswertung
