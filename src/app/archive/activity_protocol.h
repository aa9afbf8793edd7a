#pragma once

// The rows of the driver activity protocol built from the gathered events: twenty columns, the
// driver change with its jump list, the counts of the files that hold each activity and the
// remark of a correction.

#include "activity_gathering.h"

#include <QString>

#include <array>
#include <vector>

/** One row of the activity protocol. */
struct ProtokollZeile
{
    std::array<QString, 20> Zellen;
    bool Silber = false; ///< columns 0-2: a new driver
    bool Gelb = false;   ///< column 13: found in one card download type only
    int Bild = 0;        ///< 0 rest, 1 availability, 2 work, 3 driving, 4 unknown, 5 manual
    int Zeilen = 1;      ///< lines of the remark (row height in default heights)
    TObjUniEreignis *Ereignis = nullptr;
};

/** An entry of the jump list: the first row of a driver. */
struct ProtokollSprung
{
    QString Nachname, Vorname, KartenNr, PersonalNr;
    int Zeile = 0;
};

/**
 * The remark of an event: empty when not corrected; else "Ursprünglicher Typ %s" with the kind
 * before the correction, and ": " with the trimmed remark when it has one.
 */
QString GetBemerkung(const TRecUniEreignis &event);

/**
 * The cells an activity row of the protocol and of the working-time check share (of at least 19
 * cells): name, first name, card, date and weekday (0-4), number, begin, end, duration and crew
 * (7-11), the registration (12), the download counts as C/M/CR (13, empty when none), the origin
 * (14), the three groups and the personnel number (15-18).
 */
void FillActivityCells(QString *zellen, const TRecUniEreignis &e);

/**
 * A remark in lines joined by "~": up to `kurz` characters one line; else, while more than 45
 * characters are left, `schnitt` tells how many characters of the rest the next line takes.
 * Each line is trimmed; `zeilen` gets the number of lines.
 */
QString BreakRemark(const QString &text, int kurz,
                    const std::function<int(const QString &rest)> &schnitt, int *zeilen);

/**
 * The remark wrapped for a row: up to 30 characters one line; a longer text in lines joined by
 * "~", cut at 45 or at the nearest blank above 25 (25 when none), each line trimmed.
 */
QString UmbrecheBemerkung(const QString &text, int *zeilen);

/**
 * The rows of the events in list order. With `nurEineDatei` only events found in exactly one
 * file (one of the counts 1, the others 0) are listed. The event's remark becomes the row's
 * remark text, so that the print shows it as the row does.
 */
std::vector<ProtokollZeile> fillProtocol(const ActivityGathering &gathering, bool nurEineDatei,
                                         std::vector<ProtokollSprung> *sprung = nullptr);
