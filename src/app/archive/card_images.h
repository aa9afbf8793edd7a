#pragma once

// The images of a card's elementary files that the card row takes, from a parsed card.

struct TKartenAbbilder;
class TCTCard;

/** The images the card row needs, as the card holds them. */
TKartenAbbilder CardImages(TCTCard &card);
