// The card half of the test helpers (the two models' headers do not mix in one unit).
#include "download_helpers.h"

#include "un_DTGDaten.h"
#include "un_DTGKarte.h"

void CardWithoutSignatureCheck(TDTGDaten &halter)
{
    // The sample card's files come without their signatures.
    halter.Karte->SetSignaturPruefung(false);
}
