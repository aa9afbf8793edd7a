#pragma once

// The lists of the automatic-print administration without a window: the criteria of the driver
// list and their checks, the drivers with their automatic-print settings and the download
// terminals with their printers.

#include "tu_hlibTy.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class THvbConnection;

/** The criteria of the driver list; each range counts only when switched on. */
struct AutoDruckAuswahl
{
    bool name = false;
    QString nachnameVon, vornameVon, nachnameBis, vornameBis;
    bool kartenNr = false;
    QString kartenNrVon, kartenNrBis;
    bool gruppe[3] = {};
    QString gruppeVon[3], gruppeBis[3];
    bool datum = false;
    QDate datumVon, datumBis;
    /** 0 by name, 1 by card number, 2 by personnel number (ordered by name as well). */
    int sortierung = 0;
};

/** A failed check: the message and the objectName of the control it belongs to. */
struct AutoDruckPruefFehler
{
    QString text;
    QString control;
};

/** (082), (083), (121) to (123) and (050) for ranges whose start lies after their end. */
std::vector<AutoDruckPruefFehler> CheckAutoDruckAuswahl(const AutoDruckAuswahl &auswahl);

/** One driver of the list. */
struct AutoDruckFahrer
{
    int ID = 0;
    QString Nachname, Vorname, Kartennummer;
    int AutoDruckEnabled = 0;
    TDateTime LtzAutoDruck = 0;
};

/** The six cells of a driver's row: names, card, "Ja"/"Nein", last print and its weekday. */
QStringList AutoDruckFahrerZellen(const AutoDruckFahrer &fahrer);

/** Fills the access-list placeholders "{FROMACL}" and "{WHEREACL}" of a card select. */
using AutoDruckACL = std::function<QString(const QString &select)>;

/**
 * The tenant's and the public driver cards by the criteria; with `lokaleZeit` the day range of
 * the last print is meant in local time. `zeile` gets every row as it is read and may stop the
 * reading by returning false. With `acl` only the cards the user may read are listed; without,
 * the placeholders are dropped. False with the error text when the select fails.
 */
bool loadAutoPrintDrivers(THvbConnection *connection, const AutoDruckAuswahl &auswahl, int mandant,
                          bool lokaleZeit,
                          const std::function<bool(const AutoDruckFahrer &)> &zeile,
                          QString *fehler = nullptr, const AutoDruckACL &acl = {});

/** One download terminal of the printer list. */
struct AutoDruckTerminal
{
    int ID = 0;
    QString Terminal, TerminalBez, IPAdresse, AssociatedPrinter;
};

/** The download stations and terminals of every tenant (types 16 and 17). */
bool loadAutoPrintTerminals(THvbConnection *connection,
                            const std::function<bool(const AutoDruckTerminal &)> &zeile,
                            QString *fehler = nullptr);
