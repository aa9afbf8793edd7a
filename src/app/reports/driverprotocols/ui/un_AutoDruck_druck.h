#pragma once

// The printing half of the automatic print of imported driver data: after a batch import has
// imported a card file from a download terminal, the driver's activity protocol is printed day
// by day since the card's last automatic print on the terminal's printer, without a window.

#include "fo_AbsBasis.h"
#include "tu_hlibTy.h"

#include <QString>

struct TRecDateiInfo;
class tuMandant;

/**
 * The hidden window of the automatic print: never shown, it only writes the logbook rows of
 * area "DRUCK" (with no user and tenant 0 when the opener gives it none).
 */
class TfoAutoDruck final : public TfoAbsBasis
{
    Q_OBJECT
public:
    explicit TfoAutoDruck(QWidget *parent = nullptr) : TfoAbsBasis(parent) {}
};

/**
 * Prints the protocol of the imported card's driver on the terminal's printer: every day from
 * the day of the card's last automatic print up to today on its own, or one message page when
 * no day has data. Success moves the card's last print to `jetzt`; a failed day leaves it, so
 * the next import prints those days again. Missing printer assignment, a faulty import and an
 * unknown card end with their logbook row. `jetzt` 0 means the current local time.
 */
void DruckeImportierteFahrerdaten(TfoAutoDruck &autoDruckWindow, const TRecDateiInfo &fileInfo,
                                  const TRecBenutzer &benutzer,
                                  const TRecSystemEinstellungen &einstellungen, tuMandant *mandant,
                                  TDateTime jetzt = 0);

/**
 * Prints the one-page message report with `text` on the printer at once; false when no printer
 * list is set, the printer is not installed or it failed.
 */
bool DruckeKeineDaten(const QString &text, const QString &drucker, const TRecBenutzer &benutzer,
                      const TRecSystemEinstellungen &einstellungen, tuMandant *mandant);

/**
 * Makes every batch import print imported cards automatically (through the hidden window) and
 * the system's printers the installed printers. Called once by the main program.
 */
void InstallAutomaticPrint();
