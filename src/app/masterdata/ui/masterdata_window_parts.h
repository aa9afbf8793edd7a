#pragma once

// Small parts that several master-data windows build alike.

class QBoxLayout;
class QWidget;
class TfoAbsBasis;
class TPrintGrid;

namespace MasterdataWindow {

/** The width of `n` letters "M" in the widget's font. */
int Breite(const QWidget *w, int n);
/** The box layout of the data panel, made when it has none. */
QBoxLayout *DatenLayout(QWidget *paDaten);
/** Prints the grid; a print failure is listed in the window's errors (false then). */
bool Drucke(TPrintGrid &druck, TfoAbsBasis &fenster);
/**
 * Before a window with a choice not yet taken over closes, message 89 asks: yes takes it over
 * (`result` becomes mrOk once the window's checks pass), no drops it (mrCancel). False when the
 * window stays open (cancelled, or the checks failed).
 */
bool askTakeOverBeforeClose(TfoAbsBasis &fenster, int &result);

} // namespace MasterdataWindow
