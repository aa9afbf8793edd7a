#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class THvbConnection;

/** What the serial change of the drivers' automatic print does. */
struct AutoDruckSerienAenderung
{
    /** 0 unchanged, 1 the last print becomes `Datum`. */
    int DatumModus = 0;
    QDateTime Datum;
    /** 0 unchanged, 1 switch on, 2 switch off. */
    int AutoEnable = 0;
};

/** The outcome of a serial change: the rows changed, the protocol lines, an error text. */
struct AutoDruckLauf
{
    int Anzahl = 0;
    QStringList Protokoll;
    QString Fehler;
};

/** (331) when the date lies after `now` (whatever the date mode says); else empty. */
QString CheckAutoDruckSerien(const QDateTime &datum, const QDateTime &now);

/**
 * The serial change of the automatic print of the cards with these IDs: switching on a card
 * never printed sets its last print to `now`. A card that cannot be read is skipped uncounted;
 * `abort` is asked before each card.
 */
AutoDruckLauf RunAutoDruckSerienEdit(THvbConnection *connection, const QList<int> &ids,
                                     const AutoDruckSerienAenderung &aenderung,
                                     const QDateTime &now, const std::function<bool()> &abort = {});

/** (332) when no printer is installed and the assignment is not to be removed; else empty. */
QString CheckPrinterAssociation(const QStringList &printers, bool deletePrinter);

/**
 * Assigns the printer (or none with `deletePrinter`) to the terminals with these IDs; a row
 * that already has it is left untouched but counted.
 */
AutoDruckLauf RunPrinterAssociation(THvbConnection *connection, const QList<int> &ids,
                                    const QString &printer, bool deletePrinter,
                                    const std::function<bool()> &abort = {});
