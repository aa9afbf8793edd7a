#pragma once

// What several import windows do alike beside their buttons.

class QLayout;
class QWidget;
class TDTGDaten;

namespace ImportWindow {

/**
 * Whether the held data may go: always once archived or when there are none, else when the
 * user says yes to message 8.
 */
bool DatenVerwerfen(const TDTGDaten &held);

/** The panel "paKartenDateiLesen" that takes the card frame, stretched in `daten`. */
QWidget *KartenPanel(QWidget *paDaten, QLayout *daten);

} // namespace ImportWindow
