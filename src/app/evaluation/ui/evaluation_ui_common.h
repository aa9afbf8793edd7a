#pragma once

// What the windows of the rule sets and texts share: the connection they work on, the hand-over
// of the opener's user and settings, the status panel of the exchange windows.

#include "fo_AbsBasis.h"

#include <QString>

class QLabel;
class THvbConnection;

/** The connection a window works on: the one handed in, else the data module "dbHVABS". */
THvbConnection *DatenVerbindung(THvbConnection *gesetzt);

/** Copies the opener's user, tenant and system settings into a window and loads its state. */
void UebernehmeEinstellungen(TfoAbsBasis &ziel, const TfoAbsBasis &quelle);

/** The states of the status panel of the exchange windows. */
enum class TStatusArt { Normal, Arbeit, Fehler };

/** Colours and text of a status panel: silver/black, cyan/blue, red/yellow. */
void setStatusPanel(QLabel *panel, TStatusArt art, const QString &text);
