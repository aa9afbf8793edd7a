#pragma once

// The photos of the card file frame's photo panel: one drawn picture per card kind. The look
// is the program's own: a passport-style portrait for the cards that carry a holder's photo
// (driver and workshop cards), an emblem of the authority or the company for the others.

#include <QColor>
#include <QImage>
#include <QSize>

/** The colours a card kind's photo is drawn in. */
struct CardPhotoColours
{
    QColor Hintergrund; ///< the photo's background
    QColor Figur;       ///< portrait or emblem
    QColor Rahmen;      ///< the thin frame around the photo
};

/** The colours of a card kind (1 driver, 2 workshop, 3 control, 4 company; others as 1). */
CardPhotoColours CardPhotoFarben(int kartentyp);

/**
 * The photo of a card kind at the given size: background, frame and, centred, the portrait
 * (kinds 1 and 2), a shield (3) or a building (4) in the figure colour.
 */
QImage CardPhoto(int kartentyp, const QSize &size);
