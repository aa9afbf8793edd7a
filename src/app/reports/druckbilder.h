#pragma once

#include <QImage>

/**
 * The pictures the print window hands to the reports (the hidden images of the print window):
 * the symbols of the activities as tachographs print them, drawn once at 32 x 32 pixels.
 */
enum class Druckbild {
    imPause,          ///< rest: a bed
    imBereitschaft,   ///< availability: a square crossed by a diagonal
    imArbeitszeit,    ///< work: two crossed hammers
    imLenkzeit,       ///< driving: a steering wheel
    imEventUnbekannt, ///< undetermined: a question mark
    imEventManuell,   ///< manually recorded other times: a hand-written "M"
};

/** The picture (a shared copy; drawn on first use, in the thread that asks first). */
QImage GetDruckbild(Druckbild bild);
