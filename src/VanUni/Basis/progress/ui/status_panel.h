#pragma once

// The coloured status panel of the series-update windows.

class QLabel;
class QString;
class QWidget;

namespace StatusPanel {

/** The kinds of a status panel; each has its colours. */
enum Kind : int {
    Idle = 1,    ///< black on silver
    Working = 2, ///< blue on aqua
    Aborted = 3, ///< yellow on blue
    Failed = 9,  ///< yellow on red
};

/** A centred panel "paStatus" two lines high, showing an idle kind without text. */
QLabel *New(QWidget *parent);
/** Shows `text` in the colours of `kind`; the panel's property "StatusArt" holds the kind. */
void Show(QLabel *panel, int kind, const QString &text);

} // namespace StatusPanel
