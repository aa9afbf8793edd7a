/*
 * Turns the card's type number into the one activity file to look for and lets the card itself
 * answer.
 */
#include "un_DTGKarte_complete.h"

#include "un_CTCard.h"
#include "un_DTGKarte.h"

bool HasActivityData(TObjDTGKarte &karte)
{
    // Has to precede GetCard(), whose result is used below without another check.
    if (!karte.Geladen() || !karte.HatKarte())
        return false;
    const TCTCard &card = karte.GetCard();
    switch (karte.Kartentyp()) {
    case 1: // driver card
    case 2: // workshop card
        return card.DatenVorhanden(efDriverActivityData);
    case 3: // control card
        return card.DatenVorhanden(efControllerActivityData);
    case 4: // company card
        return card.DatenVorhanden(efCompanyActivityData);
    default:
        return true;
    }
}
