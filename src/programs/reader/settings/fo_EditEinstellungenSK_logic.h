#pragma once

// What the reduced reader's settings window decides without its controls: the card reader shown
// for the stored name and the check of the entries before they are taken.

#include "fo_DROVANA_SK_MainTy.h"

#include <QList>
#include <QString>
#include <QStringList>

/**
 * The reader shown for the stored name: that name when the list holds it, else the first
 * reader of the list; empty when there is none.
 */
QString chooseCardReader(const QStringList &leser, const QString &gespeichert);

/** The field an entry of the check belongs to (the control to focus). */
enum class EinstellungFeldSK { ServerVerzeichnis, EMailServer, EMailAbsender, EMailEmpfaenger };

/** One finding of the check: the numbered message and its field. */
struct EinstellungFehlerSK
{
    QString Text;
    EinstellungFeldSK Feld;
};

/**
 * The check of the entries, in order: with the server copy ticked the folder (215 empty, 216 not
 * there); with mail dispatch ticked the server name for SMTP (070), the sender (071) and the
 * recipient (072). Empty when the entries may be taken.
 */
QList<EinstellungFehlerSK> checkReaderSettings(const TEinstellungen &e);
