#pragma once

// The divisions of a structure window's splitters (the widths of its group boxes), kept per
// user and window in the properties store.

#include <QList>

class QSplitter;
class TfoAbsBasis;

/** Stores the state of each named splitter; nothing without a user or installation number. */
void saveDivisions(TfoAbsBasis &fenster, const QList<QSplitter *> &teilungen);
/** Gives each named splitter its stored state; a splitter without one keeps its own. */
void loadDivisions(TfoAbsBasis &fenster, const QList<QSplitter *> &teilungen);
